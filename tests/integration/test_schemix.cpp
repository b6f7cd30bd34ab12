/*
 * Tests the item export: how one article or a set of selected rows becomes item entries whose
 * start tag carries quantity, part number, type, symbol and kind-dependent attributes, how items
 * are written as XML lines, and how installed editions are found from the settings or from search
 * places. The helpers build rows with a fixed symbol and pull an item's start tag out of the
 * generated lines.
 */
#include "base/settings.h"
#include "base/settingsstore.h"
#include "integration/schemix.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx {
namespace {

// With no first argument the generated lines hold the single item's start tag at index 2.
QString startTag(const SchemixItem& item)
{
    return schemixXmlLines(std::nullopt, {item}).at(2);
}

// Every row gets the symbol "SYM", so only part number, type code and kind vary between cases.
SchemixRow row(const char* partNo, const char* typeCode, const char* kind)
{
    SchemixRow r;
    r.partNo = QLatin1String(partNo);
    r.typeCode = QLatin1String(typeCode);
    r.kindCode = QLatin1String(kind);
    r.symbol = QStringLiteral("SYM");
    return r;
}

TEST(Schemix, SingleArticleAttributesFollowTheKindAndTheKeyMode)
{
    SchemixFields fields;
    fields.quantity = QStringLiteral("3");
    fields.shownPartNo = QStringLiteral("PN");
    fields.shownTypeCode = QStringLiteral("T\"1");
    fields.editId1 = QStringLiteral(" A B\"C ");
    fields.editId2 = QStringLiteral("D E");
    fields.editX = QStringLiteral("250");
    fields.filledTypeCode = QStringLiteral("DSBC-32-250");
    // The tag takes the shown part number and type ("PN", "T\"1"), not the row's. Kind "" adds
    // nothing. "X" adds x-stroke from editX and id1 from filledTypeCode. "F", or key mode with
    // kind "", adds id1 and id2 with every space removed, so " A B\"C " becomes AB&quot;C. Kind
    // "T" in key mode adds nothing.
    const struct
    {
        const char* kind;
        bool keyMode;
        const char* tag;
    } cases[] = {
        {"", false, "<item quantity=\"3\" part-no=\"PN\" type=\"T&quot;1\" symbol=\"SYM\" >"},
        {"X", false,
         "<item quantity=\"3\" part-no=\"PN\" type=\"T&quot;1\" symbol=\"SYM\"  x-stroke=\"250\" id1=\"DSBC-32-250\" >"},
        {"F", false,
         "<item quantity=\"3\" part-no=\"PN\" type=\"T&quot;1\" symbol=\"SYM\"  id1=\"AB&quot;C\" id2=\"DE\">"},
        {"", true, "<item quantity=\"3\" part-no=\"PN\" type=\"T&quot;1\" symbol=\"SYM\"  id1=\"AB&quot;C\" id2=\"DE\">"},
        {"T", true, "<item quantity=\"3\" part-no=\"PN\" type=\"T&quot;1\" symbol=\"SYM\" >"},
    };
    for (const auto& c : cases) {
        fields.keyMode = c.keyMode;
        const std::optional<SchemixItem> item = schemixSingleItem(row("1", "T", c.kind), fields);
        ASSERT_TRUE(item.has_value()) << c.kind;
        EXPECT_EQ(startTag(*item), QString::fromUtf8(c.tag)) << c.kind << c.keyMode;
    }
    fields.keyMode = false;
    // With the key panel shown outside key mode, the chosen key is appended as cust-part-no.
    fields.keyPanelShown = true;
    fields.chosenKey = QStringLiteral("K-7");
    EXPECT_TRUE(startTag(*schemixSingleItem(row("1", "T", ""), fields)).endsWith(QStringLiteral(" cust-part-no=\"K-7\">")));

    // Group headings and withheld rows produce no item at all.
    SchemixRow heading = row("1", "T", "");
    heading.isGroupHeading = true;
    EXPECT_FALSE(schemixSingleItem(heading, fields).has_value());
    SchemixRow withheld = row("1", "T", "");
    withheld.withheld = true;
    EXPECT_FALSE(schemixSingleItem(withheld, fields).has_value());
}

TEST(Schemix, SelectedRowsTakeQuantityOneAndTheLastKeyOfTheirPartNumber)
{
    SchemixRow first = row("100", "A-1", "");
    first.attribs = {{QStringLiteral("Info"), QStringLiteral("v")}};
    // The row of kind "O" is dropped, leaving two items. Each selected item gets quantity "1"
    // whatever the fields say.
    const QList<SchemixRow> rows = {first, row("200", "B", "O"), row("300", "C", "F")};
    const QList<SchemixKey> keys = {{QStringLiteral("100"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("K1")},
                                    {QStringLiteral("100"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("K2")}};
    const QList<SchemixItem> plain = schemixMultiItems(rows, false, keys);
    ASSERT_EQ(plain.size(), 2);
    EXPECT_EQ(plain[0].quantity, QStringLiteral("1"));
    EXPECT_EQ(plain[1].partNo, QStringLiteral("300"));
    EXPECT_TRUE(plain[0].optionalAttributes.isEmpty());
    const QStringList lines = schemixXmlLines(std::nullopt, plain);
    // A row's attribs are written as their own attrib line right after the start tag, not into
    // optionalAttributes.
    EXPECT_EQ(lines.at(3), QStringLiteral("<attrib name=\"Info\" value=\"v\"/>"));

    const QList<SchemixItem> keyed = schemixMultiItems(rows, true, keys);
    // Part 100 has two keys, and the last one (c, d, K2) is used. Part 300 has no key, so it gets
    // no attributes.
    EXPECT_EQ(keyed[0].optionalAttributes, QStringLiteral(" id1=\"c\" id2=\"d\" cust-part-no=\"K2\" "));
    EXPECT_TRUE(keyed[1].optionalAttributes.isEmpty());
}

TEST(Schemix, EditionsFromTheSettingsOrTheUsualPlaces)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    const QString starter = dir.filePath(QStringLiteral("starter/schemix"));
    QDir().mkpath(dir.filePath(QStringLiteral("starter")));
    QFile file(starter);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Two lists of candidate paths, professional first and starter second. The professional
    // candidate is never created.
    const SchemixSearchPlaces places{{dir.filePath(QStringLiteral("pro/schemix"))}, {starter}};
    // Not executable yet: not found.
    EXPECT_EQ(discoverSchemix(store, places).defaultPath(), QString());
    // The starter only counts once its owner may execute it.
    file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    SchemixEditions editions = discoverSchemix(store, places);
    EXPECT_EQ(editions.starter, starter);
    EXPECT_EQ(editions.defaultPath(), starter);
    // A professional path stored in the settings takes precedence over the starter found on disk,
    // although the test never creates that path.
    store.write(settings::SchemixProfessionalPath, QStringLiteral("/opt/pro/schemix"));
    editions = discoverSchemix(store, places);
    EXPECT_EQ(editions.defaultPath(), QStringLiteral("/opt/pro/schemix"));
}

} // namespace
} // namespace kx
