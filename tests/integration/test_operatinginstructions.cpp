// The local operating instructions: an article's documents, the language list with its counts,
// the document rows and the preselected language.

#include "catalogue/cataloguelist.h"
#include "integration/operatinginstructions.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// docIds lines read "part number;document ids separated by commas". files starts with a header,
// then DocumentId;FileName;Language;Title;Edition;Kind per document.
class OperatingInstructionsTest : public ::testing::Test
{
protected:
    // "555; 7 , 8 ," must yield 7 and 8, so ids are trimmed and empty entries dropped. "777;"
    // yields no ids at all.
    CatalogueList docIds{QStringList{
        "1234;1,2,3",
        "123;4",
        "555; 7 , 8 ,",
        "777;",
    }};
    // Record 7 has only four fields. Record 9 is English but belongs to no part number.
    CatalogueList files{QStringList{
        "DocumentId;FileName;Language;Title;Edition;Kind",
        "1;1_de.pdf;de;Zylinder DSBC;2025-01;88",
        "2;2_de.pdf;de;Zylinder DSBC;2025-02;91",
        "3;3_en.pdf;en;Cylinder DSBC;2025-01;88",
        "4;4_fr.pdf;fr;Vérin;2025-03;95",
        "7;7_pl.pdf;pl;Siłownik",
        "8;8_zh.pdf;zh-CN;气缸;2025-05;89",
        "9;9_en.pdf;en;Not this article;2025-01;88",
    }};
    OperatingInstructions instructions{docIds, files};
};

// Matching is by the whole part number, not a prefix: "12" finds nothing although "123" and "1234"
// begin with it.
TEST_F(OperatingInstructionsTest, APartNumberMatchesOnlyItsOwnLine)
{
    EXPECT_EQ(instructions.documentIds("123"), QStringList{"4"});
    EXPECT_EQ(instructions.documentIds("1234"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(instructions.documentIds("555"), (QStringList{"7", "8"}));
    EXPECT_TRUE(instructions.documentIds("777").isEmpty());
    EXPECT_TRUE(instructions.documentIds("12").isEmpty());
    EXPECT_TRUE(instructions.documentIds("").isEmpty());
}

// Ids 1, 2 and 3 hold two de records and one en record. That gives "Deutsch [2]" and "English
// [1]", ordered by code.
TEST_F(OperatingInstructionsTest, LanguagesAreCountedAndSortedByCode)
{
    const QStringList ids = instructions.documentIds("1234");
    const QStringList entries = instructions.languageEntries(ids);
    EXPECT_EQ(entries, (QStringList{"Deutsch [2]", "English [1]"}));
    // The shop's language is preselected; else English; else the first entry.
    EXPECT_EQ(OperatingInstructions::preselectedEntry(entries, "gb/en"), 1);
    EXPECT_EQ(OperatingInstructions::preselectedEntry(entries, "de/de"), 0);
    // With no French entry the English one wins, at index 1.
    EXPECT_EQ(OperatingInstructions::preselectedEntry(entries, "fr/fr"), 1);
    // Neither the shop's language nor English is present, so the first entry, 0, is chosen.
    EXPECT_EQ(OperatingInstructions::preselectedEntry({"Français [1]"}, "de/de"), 0);
    EXPECT_EQ(OperatingInstructions::preselectedEntry({}, "de/de"), -1);
    // Chinese goes by its full code.
    const QStringList chinese = instructions.languageEntries(instructions.documentIds("555"));
    // Ids 7 (pl) and 8 (zh-CN): Polish has no name of its own and shows as English, as
    // languageName below confirms. It still sorts by its code pl ahead of zh-CN.
    EXPECT_EQ(chinese, (QStringList{"English [1]", "中文 (简体) [1]"}));
    // The language part zh of "cn/zh" picks the entry for zh-CN, at index 1.
    EXPECT_EQ(OperatingInstructions::preselectedEntry(chinese, "cn/zh"), 1);
}

TEST_F(OperatingInstructionsTest, RowsShowBothTextsAndTheKindNameOfTheRecordsLanguage)
{
    const QStringList ids = instructions.documentIds("1234");
    // Only records in the requested language become rows, so id 3 (en) is left out. Each text is
    // title, edition and kind name joined by tabs: kind 88 reads Betriebsanleitung and 91
    // Montageanleitung in German.
    const auto german = instructions.rows(ids, "de");
    ASSERT_EQ(german.size(), 2u);
    EXPECT_EQ(german[0].text, QStringLiteral("Zylinder DSBC\t2025-01\tBetriebsanleitung"));
    EXPECT_EQ(german[0].entryName, QStringLiteral("1_de.pdf"));
    EXPECT_EQ(german[1].text, QStringLiteral("Zylinder DSBC\t2025-02\tMontageanleitung"));
    // A kind without a name in the record's language shows its code; missing fields read empty.
    const auto french = instructions.rows(instructions.documentIds("123"), "fr");
    ASSERT_EQ(french.size(), 1u);
    EXPECT_EQ(french[0].text, QStringLiteral("Vérin\t2025-03\t95"));
    const auto polish = instructions.rows(instructions.documentIds("555"), "pl");
    ASSERT_EQ(polish.size(), 1u);
    // Record 7 lacks edition and kind, so both fields are empty but the two tabs remain.
    EXPECT_EQ(polish[0].text, QStringLiteral("Siłownik\t\t"));
    // No record is in ru, so there are no rows.
    EXPECT_TRUE(instructions.rows(ids, "ru").empty());
}

// languageCodeOf ignores a trailing count and surrounding spaces, and an unknown name gives an
// empty code. kindName falls back to the kind code when the language or the kind has no name.
TEST(OperatingInstructionsNames, LanguageNamesAndKindNamesBothWays)
{
    EXPECT_EQ(OperatingInstructions::languageName("tr"), QStringLiteral("Türkçe"));
    EXPECT_EQ(OperatingInstructions::languageName("pl"), QStringLiteral("English"));
    EXPECT_EQ(OperatingInstructions::languageCodeOf("Русский [3]"), QStringLiteral("ru"));
    EXPECT_EQ(OperatingInstructions::languageCodeOf(" Deutsch "), QStringLiteral("de"));
    EXPECT_EQ(OperatingInstructions::languageCodeOf("Klingon [1]"), QString());
    EXPECT_EQ(OperatingInstructions::kindName("91", "pl"), QStringLiteral("Instrukcja montazu"));
    EXPECT_EQ(OperatingInstructions::kindName("89", "pt"), QStringLiteral("89"));
    EXPECT_EQ(OperatingInstructions::kindName("x", "en"), QStringLiteral("x"));
}

TEST(OperatingInstructionsHostile, EmptyAndMalformedListsGiveEmptyResults)
{
    const CatalogueList noIds;
    const CatalogueList noFiles;
    const OperatingInstructions none(noIds, noFiles);
    EXPECT_TRUE(none.documentIds("1").isEmpty());
    EXPECT_TRUE(none.languageEntries({"1"}).isEmpty());
    // ";;;" has an empty part number. "1" has no semicolon, so it lists no documents for part 1.
    const CatalogueList ids{QStringList{";;;", "1"}};
    // Record "1" has only its id, so its empty language is named English and the empty language
    // filter still yields its single row.
    const CatalogueList files{QStringList{";;", ";", "", "1"}};
    const OperatingInstructions odd(ids, files);
    EXPECT_TRUE(odd.documentIds("1").isEmpty());
    EXPECT_EQ(odd.languageEntries({"1"}), QStringList{"English [1]"});
    EXPECT_EQ(odd.rows({"1"}, "").size(), 1u);
}

} // namespace
} // namespace kx
