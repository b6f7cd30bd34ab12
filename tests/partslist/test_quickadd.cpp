/*
 * Exercises quick add, which turns pasted text lines into parts-list entries. quickAddQuantity and
 * detectQuickAddColumns interpret the raw text, and readQuickAddFields splits a line by layout.
 * QuickAddReader::addLine looks the line up in a product list built from a small catalogue and
 * appends entries to a PartsList. Lookups the catalogue cannot answer go through QuickAddServices,
 * here a fake that answers from tables and logs every call, so tests can check the entries and the
 * services asked.
 */
#include "minicatalogue.h"
#include "partslist/quickadd.h"
#include "qtprinters.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace kx;

namespace {

// The services as a test wants them: answers by code, a rejected or failing order identifier.
struct FakeServices : QuickAddServices
{
    // Material-service answers keyed by the first code; any other code gets an ERROR result.
    QHash<QString, QString> materialAnswers;
    QHash<QString, ItemsXmlArticle> orders;
    // When set, every order lookup throws, as an unreachable service would.
    bool orderServiceDown = false;
    // Every service call in order, as "mis:code|code2" or "order:id", so a test can check which
    // lookups happened.
    QStringList asked;

    QString materialInfo(const QString& code, const QString& code2) override
    {
        asked << "mis:" + code + "|" + code2;
        return materialAnswers.value(code, QStringLiteral("<Result>ERROR</Result>"));
    }
    ItemsXmlArticle resolveOrderId(const QString& orderId) override
    {
        asked << "order:" + orderId;
        if (orderServiceDown) {
            throw std::runtime_error("Order ID service not reachable");
        }
        // An unknown identifier yields a default-constructed article with empty fields, which the
        // reader handles as a rejected order.
        return orders.value(orderId);
    }
};

// Builds the product list once per test from the loaded mini catalogue; target keeps growing
// across add calls unless a test clears it.
struct QuickAddTest : test::LoadedMiniCatalogue, ::testing::Test
{
    ProductListExtensions extensions;
    ProductList list;
    FakeServices services;
    PartsList target;

    QuickAddTest() { list.build(*catalogue, ProductListOptions(), extensions); }

    // Points the context at lists owned by the catalogue, so the fixture must outlive any reader
    // made from it; the group-name callback prefixes "name of " so accessory remarks are
    // predictable.
    QuickAddContext context() const
    {
        QuickAddContext c;
        c.list = &list;
        c.idCodePrefixes = &catalogue->list(QStringLiteral("LBSTARTIDCODE"));
        c.twoLineIdCodes = &catalogue->list(QStringLiteral("ZWEIZEILIGERIDCODE"));
        c.accessoryLinks = &catalogue->list(QStringLiteral("ACCDATALINKTOACCARTICLEIDLISTKX"));
        c.deliveryTime = QStringLiteral("in 2 days");
        c.accessoryGroupName = [](const QString& group) {
            return "name of " + group;
        };
        c.accessoriesWord = QStringLiteral("Accessories");
        return c;
    }

    // Makes a fresh reader for each call, on the custom context when one is given, and appends to
    // the shared target.
    std::vector<QuickAddMade> add(const QString& line, const QuickAddOptions& options = {},
                                  const QuickAddContext* custom = nullptr)
    {
        QuickAddReader reader(custom ? *custom : context(), services);
        return reader.addLine(target, line, options);
    }

    const PartsListEntry& last() const { return target.entries.back(); }
};

} // namespace

TEST(QuickAddQuantity, KeepsWholeNumbersAndCutsTheRest)
{
    // Cases cover commas and points (only the whole part stays), inner and outer spaces and a
    // leading sign. Text with no number and a number too large both give "1", and blank input
    // stays empty.
    const struct
    {
        const char* cell;
        const char* quantity;
    } cases[] = {{"2,5", "2"},         {"3.7", "3"},   {"abc", "1"}, {"", ""},
                 {" 4 ", "4"},         {"1e9", "1"},   {"-5", "-5"}, {"1 000", "1000"},
                 {"99999999999", "1"}, {"7.5,2", "7"}, {"\t\n", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(quickAddQuantity(QString::fromUtf8(c.cell)), QString::fromUtf8(c.quantity)) << c.cell;
    }
}

TEST(QuickAddDetection, SemicolonWinsAndTheFirstLineDecidesTheColumns)
{
    const struct
    {
        const char* text;
        const char* separator;
        bool partNumbersOnly;
        bool codesOnly;
    } cases[] = {
        {"1\tKSC-10;x\n", ";", false, false},     // both: ";" wins; the first line holds it
        {"2\t100\tKSC-10\n", "\t", false, false}, // TAB only
        {"100\n200\n", "\t", true, false},        // whole numbers without separator
        {"KSC-10\nACC-1\n", "\t", false, true},   // codes without separator
        {"-12\r\nKSC\n", "\t", true, false},      // a sign is part of a whole number
    };
    for (const auto& c : cases) {
        // TAB is passed as the fallback separator, which is what the cases without any separator
        // get back.
        const QuickAddDetection d = detectQuickAddColumns(QString::fromUtf8(c.text), QStringLiteral("\t"));
        EXPECT_EQ(d.separator, QString::fromLatin1(c.separator)) << c.text;
        EXPECT_EQ(d.partNumbersOnly, c.partNumbersOnly) << c.text;
        EXPECT_EQ(d.codesOnly, c.codesOnly) << c.text;
    }
}

TEST(QuickAddFields, LayoutsReadTheirColumnsInOrder)
{
    QuickAddOptions one;
    // Default options read quantity, part number, then a code field that splits at bars into first
    // and second code; a third bar part is dropped.
    QuickAddFields f = readQuickAddFields(u"3\t 00100 \tKSC-10|SECOND|third", one);
    EXPECT_EQ(f.quantity, "3");
    EXPECT_EQ(f.partNo, "100") << "whitespace and leading zeros go";
    EXPECT_EQ(f.code, "KSC-10");
    EXPECT_EQ(f.code2, "SECOND") << "up to a further bar";

    QuickAddOptions two;
    two.layout = QuickAddLayout::PartNoFirst;
    f = readQuickAddFields(u"100\t4\tKSC-10\tLINE2", two);
    EXPECT_EQ(f.partNo, "100");
    EXPECT_EQ(f.quantity, "4");
    EXPECT_EQ(f.code2, "LINE2") << "the next token is the second code";

    QuickAddOptions codesOnly;
    // With quantity and part number off, the whole line is the code and the quantity defaults to
    // 1.
    codesOnly.quantity = codesOnly.partNo = false;
    f = readQuickAddFields(u"KSC-10", codesOnly);
    EXPECT_EQ(f.quantity, "1");
    EXPECT_EQ(f.code, "KSC-10");

    QuickAddOptions customer;
    customer.layout = QuickAddLayout::CustomerNumber;
    customer.customerQuantity = true;
    // In the customer-number layout with a quantity column, the first token is the quantity and
    // the second the customer number.
    f = readQuickAddFields(u"6\tACME-7", customer);
    EXPECT_EQ(f.quantity, "6");
    EXPECT_EQ(f.customerNo, "ACME-7");
}

TEST_F(QuickAddTest, EveryLookupStepFindsItsArticle)
{
    // The answer for ABC-X carries 000012, which becomes part number 12.
    services.materialAnswers.insert("ABC-X",
                                    "<Answer><Optimal>000012</Optimal><Optimal>1</Optimal></Answer>");
    const struct
    {
        const char* line;
        const char* partNo;
        const char* id1;
        const char* stroke;
    } cases[] = {
        {"1\t00100\t", "100", "KSC-10", ""},             // part number, leading zeros dropped
        {"1\t\tksc-10", "100", "ksc-10", ""},            // type code in any letter case, kept as typed
        {"1\t\tKSC 10", "100", "KSC-10", ""},            // separator-blind: T takes the row's type
        {"1\t\tXYZ18250A", "12", "XYZ-18-250-A", "250"}, // length template filled, stroke read
        {"1\t\tABC-X", "12", "ABC-X", ""},               // identification code decoded
    };
    for (const auto& c : cases) {
        // Each case starts from an empty list, so its single new entry is running number 1.
        target.entries.clear();
        const std::vector<QuickAddMade> made = add(QString::fromUtf8(c.line));
        ASSERT_EQ(made.size(), 1u) << c.line;
        EXPECT_TRUE(made.front().found) << c.line;
        EXPECT_EQ(last().at(sub::PartNo), QString::fromLatin1(c.partNo)) << c.line;
        EXPECT_EQ(last().at(sub::Id1), QString::fromLatin1(c.id1)) << c.line;
        EXPECT_EQ(last().at(sub::Stroke), QString::fromLatin1(c.stroke)) << c.line;
        EXPECT_EQ(last().at(sub::DeliveryTime), "in 2 days");
        EXPECT_EQ(last().at(sub::RunningNo), "1");
    }
    // The material service is asked with an empty second code when the line has only one.
    EXPECT_TRUE(services.asked.contains("mis:ABC-X|")) << qPrintable(services.asked.join(", "));
    EXPECT_FALSE(services.asked.contains("mis:KSC 10|")) << "a found code asks no service";
}

TEST_F(QuickAddTest, UnknownLinesBecomeGreyEntriesWithTheirCodes)
{
    // Part 4711 and both codes match nothing, yet the line still becomes an entry keeping its
    // quantity, part number and codes.
    const std::vector<QuickAddMade> made = add(QStringLiteral("2,5\t4711\tNOPE-1|NOPE-2"));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made.front().found);
    EXPECT_EQ(last().quantity, "2");
    EXPECT_EQ(last().at(sub::PartNo), "4711");
    EXPECT_EQ(last().at(sub::TypeCode), "NOPE-1");
    EXPECT_EQ(last().at(sub::Id1), "NOPE-1");
    EXPECT_EQ(last().at(sub::Id2), "NOPE-2");
    EXPECT_EQ(last().at(sub::Designation), "");
    EXPECT_EQ(last().links.useLink, 1);
    EXPECT_EQ(last().links.color, 0x00C0C0C0u);
    EXPECT_TRUE(add(QStringLiteral("   ")).empty()) << "an empty line adds nothing";
}

TEST_F(QuickAddTest, SecondCodeIsKeptOnlyForTwoLineArticles)
{
    // The second code after the bar survives only here; for KSC-10 below it is dropped.
    add(QStringLiteral("1\t\tKSC-10-F|LINE-2"));
    EXPECT_EQ(last().at(sub::Id2), "LINE-2") << "1001 is in the two-line list";
    EXPECT_EQ(last().links.color, rowcolour::Configurable);
    add(QStringLiteral("1\t\tKSC-10|LINE-2"));
    EXPECT_EQ(last().at(sub::Id2), "");
    // A length template with blanks still in it marks the row LengthToGive.
    add(QStringLiteral("1\t\tXYZ-18-    -A"));
    EXPECT_EQ(last().links.color, rowcolour::LengthToGive);
}

TEST_F(QuickAddTest, OrderIdentifiersResolveRejectAndFail)
{
    // The first order names all codes; the second gives only part number and stroke, so the reader
    // has to build the code.
    services.orders.insert("C123456", ItemsXmlArticle{"1001", "KSC-10-F-ZZ", "SECOND", ""});
    services.orders.insert("C200000", ItemsXmlArticle{"12", "", "", "300"});
    add(QStringLiteral("1\t\tC123456"));
    EXPECT_EQ(last().at(sub::PartNo), "1001");
    EXPECT_EQ(last().at(sub::Id1), "KSC-10-F-ZZ");
    EXPECT_EQ(last().at(sub::Id2), "SECOND");

    add(QStringLiteral("1\t\tC200000"));
    EXPECT_EQ(last().at(sub::PartNo), "12");
    EXPECT_EQ(last().at(sub::Id1), "XYZ-18-300-A") << "the stroke goes into the length template";
    EXPECT_EQ(last().at(sub::Stroke), "300");

    // Rejected: the service's empty answer replaces part number and codes.
    const std::vector<QuickAddMade> rejected = add(QStringLiteral("1\t\tC999999"));
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_FALSE(rejected.front().found);
    EXPECT_EQ(last().at(sub::PartNo), "");
    EXPECT_EQ(last().at(sub::Id1), "");

    const int before = target.count();
    services.orderServiceDown = true;
    // The reader does not catch the service's exception.
    EXPECT_THROW(add(QStringLiteral("1\t\tC123456")), std::runtime_error);
    EXPECT_EQ(target.count(), before) << "the failing line adds nothing; earlier entries stay";
}

TEST_F(QuickAddTest, CustomerNumbersFindTheArticleOfTheKey)
{
    QuickAddContext c = context();
    // A search key mapping customer number ACME-7 to part 1001 with its two codes; the two
    // trailing fields stay empty.
    c.searchKeys = {SearchKeyRef{"ACME-7", "1001", "KSC-10-F-CUST", "CUST-2", {}, {}}};
    c.searchKeyPanelVisible = true;
    c.customerNumberColour = QColor(0xFF, 0xFF, 0xCE);
    QuickAddOptions options;
    options.layout = QuickAddLayout::CustomerNumber;
    options.customerQuantity = true;
    const std::vector<QuickAddMade> made = add(QStringLiteral("3\tACME-7"), options, &c);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made.front().found);
    EXPECT_EQ(last().quantity, "3");
    EXPECT_EQ(last().at(sub::PartNo), "1001");
    EXPECT_EQ(last().at(sub::Id1), "KSC-10-F-CUST");
    EXPECT_EQ(last().at(sub::Id2), "CUST-2");
    EXPECT_EQ(last().at(sub::CustPartNo), "ACME-7");
    // The row colour is the configured customer-number colour, converted to the stored colour
    // value.
    EXPECT_EQ(last().links.color, toColorValue(QColor(0xFF, 0xFF, 0xCE)));
}

TEST_F(QuickAddTest, AccessoryOptionsChooseTheGroups)
{
    // 100 links to RECOMMENDED (200, 3, and 999 unknown); 200 links to "Ventile" (3).
    const struct
    {
        const char* line;
        bool recommended;
        bool all;
        QStringList partNos;
    } cases[] = {
        {"2\t100", true, false, {"100", "200", "3"}}, {"2\t100", false, true, {"100"}},
        {"2\t200", false, true, {"200", "3"}},        {"2\t200", true, false, {"200"}},
        {"2\t200", true, true, {"200", "3"}},
    };
    // Recommended follows only the RECOMMENDED group and all follows only the other groups, so 100
    // with all alone adds nothing, and the unknown 999 is skipped.
    for (const auto& c : cases) {
        target.entries.clear();
        QuickAddOptions options;
        // Code column off, so the line reads as quantity and part number.
        options.code = false;
        options.recommendedAccessories = c.recommended;
        options.allAccessories = c.all;
        add(QString::fromUtf8(c.line), options);
        QStringList partNos;
        for (const PartsListEntry& e : target.entries) {
            partNos << e.at(sub::PartNo);
        }
        EXPECT_EQ(partNos, c.partNos) << c.line << c.recommended << c.all;
        for (size_t i = 1; i < target.entries.size(); ++i) {
            EXPECT_EQ(target.entries[i].quantity, "2") << "accessories keep the line's quantity";
            // Each accessory's remark starts with the main article's type code and the group name
            // in brackets.
            EXPECT_TRUE(target.entries[i]
                            .at(sub::Remarks)
                            .startsWith(target.entries[0].at(sub::TypeCode) + " [name of "))
                << qPrintable(target.entries[i].at(sub::Remarks));
        }
    }
}

TEST_F(QuickAddTest, HostileLinesNeverThrowOrAddMoreThanALine)
{
    QuickAddOptions options;
    // A megabyte-long line, control and high bytes with every separator kind, only tabs, a lone
    // bar, punctuation in the fields, and a lone surrogate.
    const QString hostile[] = {
        QString(1 << 20, QChar(u'x')),  QString::fromLatin1(QByteArray("\x01\x02\xff\xfe\t\t\t|||;;;", 13)),
        QStringLiteral("\t\t\t\t\t\t"), QStringLiteral("|"),
        QStringLiteral("1\t-\t'"),      QString(QChar(0xD800))};
    for (const QString& line : hostile) {
        const std::vector<QuickAddMade> made = add(line, options);
        // Any exception here fails the test just as more than one entry would.
        EXPECT_LE(made.size(), 1u);
    }
}
