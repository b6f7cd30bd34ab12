/*
 * Checks how catalogue resources are decoded, stored, validated and queried. Raw resource bytes
 * become lines through decodeResourceLines, or are viewed in place through CatalogueList. The mini
 * catalogue fixture loads its resources into a Catalogue whose columns, descriptions and product
 * ranges are queried by 1-based article row. validateResources and loadAll reject damaged sets.
 * IniFile, colour parsing, expiry checks and data file lookup cover the plain text files of the
 * data folder.
 */
#include "catalogue/catalogue.h"
#include "catalogue/datafolder.h"
#include "catalogue/inifile.h"
#include "catalogue/resourcesource.h"
#include "minicatalogue.h"
#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kx;

// A UTF-8 byte order mark selects UTF-8, and no mark means 8-bit text. A line ending after the
// last value adds no empty line, but an empty line before it does. Empty input and a mark alone
// both give no lines.
TEST(ResourceDecoding, LineBreaksAndMarks)
{
    struct Case
    {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF" "a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},              // lone CR ends a line as CR LF does
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},        // an empty line in the middle is kept
        {"a\r\n\r\n", {"a", ""}},                   // an empty last value still counts
        {"", {}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB\xBF" "Gr\xC3\xB6\xC3\x9F" "e", {QStringLiteral("Größe")}},
        {"caf\xE9", {QStringLiteral("café")}},      // no mark: 8-bit text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeResourceLines(c.bytes), c.lines) << c.bytes.toHex().constData();
    }
    EXPECT_EQ(decodeResourceLines(test::utf16Resource({"9001;Ä", "x"})), (QStringList{"9001;Ä", "x"}));
}

// indexOf compares without regard to case and returns the earliest line that matches. The appended
// "ALPHA" therefore still yields row 0, and an appended line is found in a copy of the list as
// well. line() returns an empty string for an index past the end.
TEST(CatalogueList, FindsFirstEqualLineIgnoringCase)
{
    CatalogueList list({"alpha", "Beta", "BETA", "gamma"});
    EXPECT_EQ(list.indexOf("beta"), 1);
    EXPECT_EQ(list.indexOf("GAMMA"), 3);
    EXPECT_EQ(list.indexOf("delta"), CatalogueList::NotFound);
    list.append("delta");
    list.append("ALPHA");
    EXPECT_EQ(list.indexOf("Delta"), 4);
    EXPECT_EQ(list.indexOf("alpha"), 0) << "an appended duplicate must not shadow the first line";
    const CatalogueList copy = list;
    EXPECT_EQ(copy.indexOf("delta"), 4);
    EXPECT_EQ(list.line(99), QString());
}

// A list reads its lines straight from the resource bytes: the text views point into the
// caller's buffer, and every way of reading a line agrees with the decoded line.
TEST(CatalogueList, ReadsLinesInPlaceInEveryEncoding)
{
    const QByteArray resources[] = {
        QByteArray("\xEF\xBB\xBF" "sortTypeNumber\r\n12\r\n\r\n007\r\n-3\r\n 4\r\nx1\r\n"),
        QByteArray("\xEF\xBB\xBF" "Gr\xC3\xB6\xC3\x9F" "e\r\nGR\xC3\x96\xC3\x9F" "E\nz\rcaf\xC3\xA9"),
        QByteArray("caf\xE9\r\nCAF\xC9\n42"),
        test::utf16Resource({"9001;\u00c4", "x"}),
    };
    for (const QByteArray& bytes : resources) {
        // fromRawData does not copy, so views the list keeps point into bytes. That lets the
        // address check below prove lines are read in place.
        const QByteArray mapped = QByteArray::fromRawData(bytes.constData(), bytes.size());
        const CatalogueList list = CatalogueList::fromResource(mapped);
        const QStringList decoded = decodeResourceLines(bytes);
        ASSERT_EQ(list.count(), decoded.size()) << bytes.toHex().constData();
        for (int i = 0; i < list.count(); ++i) {
            SCOPED_TRACE(decoded.at(i).toStdString());
            EXPECT_EQ(list.line(i), decoded.at(i));
            EXPECT_EQ(list.lineText(i).toString(), decoded.at(i));
            bool ok = false;
            bool expectedOk = false;
            // Number parsing must agree with QString::toInt on both the value and the ok flag,
            // which covers "007", "-3", " 4", "x1" and the empty line.
            EXPECT_EQ(list.lineNumber(i, &ok), decoded.at(i).toInt(&expectedOk));
            EXPECT_EQ(ok, expectedOk);
            int firstEqual = 0;
            // This scan always stops, at i at the latest, because every line equals itself.
            while (decoded.at(firstEqual).compare(decoded.at(i), Qt::CaseInsensitive) != 0) {
                ++firstEqual;
            }
            EXPECT_EQ(list.indexOf(decoded.at(i)), firstEqual) << "the first line equal ignoring case";
        }
        // UTF-16 resources, which start with FF FE, are left out of the address check.
        if (!bytes.startsWith("\xFF\xFE")) {
            const char* text = static_cast<const char*>(list.lineText(list.count() - 1).data());
            EXPECT_TRUE(text >= bytes.constData() && text < bytes.constData() + bytes.size())
                << "8-bit and UTF-8 lines are read where the bytes are";
        }
        EXPECT_EQ(list.lineView(0).toString(), decoded.first()) << "the whole-list view still decodes";
        // Asking for the line one past the last gives an empty view, not an error.
        EXPECT_EQ(list.lineText(list.count()).toString(), QString());
    }
}

// Names are looked up without regard to case, and content with embedded NUL bytes comes back byte
// for byte. A cut blob may still count as valid, but then reading TYPE_, the last entry, must
// fail.
TEST(EmbeddedResources, PackedBlobRoundTripsAndRejectsDamage)
{
    const QByteArray blob = packResources({{"PARTNO_", "abc"}, {"Type_", QByteArray("\0x\0", 3)}});
    const EmbeddedResources resources(blob.constData(), blob.size());
    ASSERT_TRUE(resources.isValid());
    EXPECT_EQ(resources.read("partno_"), QByteArray("abc"));
    EXPECT_EQ(resources.read("TYPE_"), QByteArray("\0x\0", 3));
    EXPECT_FALSE(resources.read("missing").has_value());

    for (qsizetype cut : {qsizetype(3), qsizetype(10), blob.size() - 1}) {
        const EmbeddedResources truncated(blob.constData(), cut);
        EXPECT_FALSE(truncated.isValid() && truncated.read("TYPE_").has_value()) << cut;
    }
}

class MiniCatalogueTest : public ::testing::Test, protected test::LoadedMiniCatalogue
{};

// Rows are counted from 1 below the header line "partnoAsString", so row 3 is "12". Tree node
// values that are empty or not numbers read as 0.
TEST_F(MiniCatalogueTest, LoadsEveryColumnAndAppendsTheFixedBuildLines)
{
    EXPECT_TRUE(validateResources(resources).isEmpty()) << validateResources(resources).join("; ").toStdString();
    EXPECT_EQ(catalogue->articleCount(), 6);
    EXPECT_EQ(catalogue->partNo(3), "12");
    EXPECT_EQ(catalogue->typeCode(3), "XYZ-18-    -A");
    EXPECT_EQ(catalogue->kindCode(2), "F");
    EXPECT_EQ(catalogue->treeNode(1, 1), 10);
    EXPECT_EQ(catalogue->treeNode(3, 1), 0) << "empty value";
    EXPECT_EQ(catalogue->treeNode(5, 1), 0) << "not a number";
    EXPECT_EQ(catalogue->list("ZWEIZEILIGERIDCODE").count(), 3);
    EXPECT_EQ(catalogue->list("LBSTARTIDCODE").count(), 6);
    ASSERT_EQ(catalogue->xLengths().size(), 2u) << "the header line makes an entry too";
    EXPECT_EQ(catalogue->xLengths()[1].partNo, "12");
    EXPECT_EQ(catalogue->xLengths()[1].maxValue, "500.5");
    EXPECT_EQ(catalogue->list("treenode1").count(), 6) << "names are looked up without regard to case";
}

// The language number picks the text, and the pack-size label passed in is used in the appended
// "(label:24)" suffix. An article whose designation id is missing from BNN_ID gets "XXX".
TEST_F(MiniCatalogueTest, DescriptionsFollowTheProductLanguageAndPackSize)
{
    EXPECT_EQ(catalogue->articleDescription(1, 6, "Size of pack").text, "Cylinder");
    EXPECT_EQ(catalogue->articleDescription(1, 4, "Gebindegröße").text, "Zylinder");
    const Catalogue::Description packed = catalogue->articleDescription(2, 4, "Gebindegröße");
    EXPECT_EQ(packed.text, "Ventil (Gebindegröße:24)");
    EXPECT_EQ(packed.packingUnit, "1");
    EXPECT_EQ(catalogue->articleDescription(5, 6, "x").text, "XXX") << "designation id not in BNN_ID";
}

// Language 6 is the English text itself, so it passes through unchanged, and so does a text that
// English does not list.
TEST_F(MiniCatalogueTest, OutdatedDescriptionsTranslateOnlyWhenEnglishKnowsThem)
{
    EXPECT_EQ(catalogue->translateOutdatedDescription("Valve", 4), "Ventil");
    EXPECT_EQ(catalogue->translateOutdatedDescription("Gone thing", 4), "Gone thing");
    EXPECT_EQ(catalogue->translateOutdatedDescription("Valve", 6), "Valve");
}

TEST_F(MiniCatalogueTest, RangesSelectTheirArticlesInPartNumberOrder)
{
    EXPECT_EQ(catalogue->articlesInRange(ProductRange::World), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(catalogue->articlesInRange(ProductRange::DACH), (std::vector<int>{1, 3, 5}))
        << "the first line of the regional list belongs to the range";
    // "200" is row 4 and "543210" row 6, and "nope" matches no row, so it is ignored.
    EXPECT_EQ(catalogue->articlesInRange(ProductRange::Limited, {"200", "543210", "nope"}), (std::vector<int>{4, 6}));
}

TEST(CatalogueRanges, RegionalLineOutOfOrderEndsTheMatch)
{
    MapResources resources = test::miniCatalogue();
    resources.set("ARTICLES_DACH", test::utf8Resource({"12", "100", "3"}));
    Catalogue catalogue(resources);
    // The regional list is matched in a single forward pass over PARTNO_. "12" is row 3, and "100"
    // is row 1, which lies behind it, so the pass ends before "3", row 5.
    catalogue.loadCreatePhase();
    // "12" matches row 3; "100" never comes again in PARTNO_ order, so "3" is not reached.
    EXPECT_EQ(catalogue.articlesInRange(ProductRange::DACH), (std::vector<int>{3}));
}

TEST(CatalogueRanges, CoreRangeRegionByLanguage)
{
    const std::pair<int, ProductRange> cases[] = {
        {4, ProductRange::DACH}, {31, ProductRange::DACH}, {17, ProductRange::NAM}, {48, ProductRange::SAM},
        {39, ProductRange::NAS}, {12, ProductRange::IN},   {64, ProductRange::SEA}, {62, ProductRange::GCN},
        {10, ProductRange::EMEA}, {0, ProductRange::EMEA},
    };
    // Both 0 and 10 fall to EMEA.
    for (const auto& [language, region] : cases) {
        EXPECT_EQ(Catalogue::coreRangeRegion(language), region) << language;
    }
}

TEST(CatalogueValidation, ReportsMissingAndMisshapenResources)
{
    MapResources resources = test::miniCatalogue();
    resources.set("TYPE_", test::utf8Resource({"type", "only one"}));
    resources.set("PARTNO_", test::utf8Resource({"wrong header", "100", "1001", "12", "200", "3", "543210"}));
    MapResources incomplete;
    for (const QString& name : resources.names()) {
        if (name != "NODEPIC") {
            incomplete.set(name, *resources.read(name));
        }
    }
    // Problems come in a fixed order: missing resources first, then wrong headers, then line-count
    // checks. A missing NODEPIC is therefore reported twice. TYPE_ has one data line under its
    // header against six part numbers.
    EXPECT_EQ(validateResources(incomplete),
              (QStringList{"NODEPIC: missing", "PARTNO_: the first line must be \"partnoAsString\"",
                           "TYPE_: 1 articles, but PARTNO_ has 6", "NODEPIC: expected one line per tree node"}));

    Catalogue catalogue(incomplete);
    // loadAll refuses the same incomplete set by throwing, rather than loading what it can.
    EXPECT_THROW(catalogue.loadAll(), CatalogueError);

    // Headers and line counts are read in whatever encoding a resource comes in.
    MapResources utf16 = test::miniCatalogue();
    for (const char* name : {"PARTNO_", "TYPE_", "PRODUCTSTRINGS"}) {
        utf16.set(name, test::utf16Resource(decodeResourceLines(*utf16.read(name))));
    }
    EXPECT_EQ(validateResources(utf16), QStringList());
    utf16.set("VALMAX", test::utf16Resource({"valueMaxWConvertedString", "1", "2"}));
    // VALMAX has two data lines, which does not match X_PARTNO, so the check fails however the
    // resource is encoded.
    EXPECT_EQ(validateResources(utf16), QStringList{"VALMAX: expected as many lines as X_PARTNO"});
}

// Key names are trimmed and compared without regard to case, but values keep their spaces.
// sectionLines returns raw lines, so "Key=Value" is not split. decodeTextFile accepts both 8-bit
// and unmarked UTF-8 text.
TEST(IniFile, ValuesAreVerbatimAndNamesIgnoreCase)
{
    const IniFile ini = IniFile::parse({"; comment", "[Settings]", "QuickStart1=C:\\Tools\\run.exe a,b",
                                        "folderlocation = /data ", "[Additional_Products]", "1;ABC;desc",
                                        "Key=Value"});
    EXPECT_EQ(ini.value("settings", "QUICKSTART1"), "C:\\Tools\\run.exe a,b");
    EXPECT_EQ(ini.value("Settings", "FolderLocation"), " /data ");
    EXPECT_EQ(ini.value("Settings", "Missing", "default"), "default");
    EXPECT_EQ(ini.sectionLines("additional_products"), (QStringList{"1;ABC;desc", "Key=Value"}));
    EXPECT_EQ(decodeTextFile("caf\xE9"), QStringLiteral("café"));
    EXPECT_EQ(decodeTextFile("caf\xC3\xA9"), QStringLiteral("café"));
}

TEST(DataFolderFiles, ColoursInEveryWrittenForm)
{
    // A "$" value is hex with blue in the middle pair and red last. "$00A8A800" gives red 00,
    // green A8 and blue A8. A decimal number such as 255 fills red first. Names with the "cl"
    // prefix match without regard to case and surrounding spaces.
    const std::pair<const char*, QColor> cases[] = {
        {"$0000FFFF", QColor(0xFF, 0xFF, 0x00)}, {"$00CEFFFF", QColor(0xFF, 0xFF, 0xCE)},
        {"$00A8A800", QColor(0x00, 0xA8, 0xA8)}, {"255", QColor(255, 0, 0)},
        {"clBlack", QColor(0, 0, 0)},           {" clyellow ", QColor(255, 255, 0)},
    };
    for (const auto& [text, colour] : cases) {
        EXPECT_EQ(parseDataFileColour(QString::fromLatin1(text)).value_or(QColor()), colour) << text;
    }
    for (const char* bad : {"", "$GG", "clNoSuchColour", "-5"}) {
        EXPECT_FALSE(parseDataFileColour(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

TEST(DataFolderFiles, ExpiryOnlyAfterTheDate)
{
    const IniFile ini = IniFile::parse({"[Settings]", "ExpirationDate=12-12-2026", "ExpirationMessage=Old keys"});
    EXPECT_FALSE(checkExpiry(ini, "/data", "Keys.txt", QDate(2026, 12, 12)).has_value()) << "the day itself is fine";
    const std::optional<ExpiryNotice> notice = checkExpiry(ini, "/data", "Keys.txt", QDate(2026, 12, 13));
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->title, "Information");
    EXPECT_EQ(notice->message, "Old keys\r\n\r\n/data/Keys.txt");
    const IniFile defaults = IniFile::parse({"[Settings]", "ExpirationDate=01-01-2020"});
    EXPECT_EQ(checkExpiry(defaults, "/d/", "F.txt", QDate(2026, 1, 1))->message, "F.txt is expired\r\n\r\n/d/F.txt");
    EXPECT_FALSE(checkExpiry(IniFile::parse({"[Settings]"}), "/d", "F.txt", QDate(2026, 1, 1)).has_value());
}

TEST(DataFolderFiles, FirstMatchingNameOfTheListing)
{
    QTemporaryDir dir;
    for (const char* name : {"AdditionalSearchkey_Acme.TXT", "notes.txt", "ProductFilter3-old.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This directory begins with the prefix too, yet the lookup must not return it, and a missing
    // folder gives an empty name.
    QDir(dir.path()).mkdir("AdditionalSearchkeyFolder.txt");
    EXPECT_EQ(findDataFile(dir.path(), "AdditionalSearchkey"), "AdditionalSearchkey_Acme.TXT");
    EXPECT_EQ(findDataFile(dir.path(), "ProductFilter3"), "ProductFilter3-old.txt");
    EXPECT_EQ(findDataFile(dir.path(), "ProductFilter1"), "");
    EXPECT_EQ(findDataFile(dir.path() + "/missing", "x"), "");
}
