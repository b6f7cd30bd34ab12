/*
 * Checks localisation: program strings read in blocks from the embedded table, the values each
 * language entry gets, campaign codes, wording helpers, the document archives of a language, and
 * retranslation of product rows and tree names. It ends with a Session that switches language. The
 * helpers in the anonymous namespace load the string table once. Through languageValuesFor they
 * give each test the values of one entry, with two example shop roots.
 */
#include "app/session.h"
#include "base/interfacestrings.h"
#include "base/settingsstore.h"
#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"
#include "encryptedzip.h"
#include "minicatalogue.h"
#include "output/localisation.h"
#include "qtprinters.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// The first root is the ordinary shop and the second is the one entry 61 receives.
const ShopRoots kRoots{QStringLiteral("https://shop.example/"), QStringLiteral("https://shop.example.cn/")};

// The delivered string table, read once.
const CatalogueList& programStrings()
{
    // The static is set up on the first call and kept for the whole test run. The catalogue lives
    // only inside the lambda, and the list it returns is what the static holds.
    static const CatalogueList list = [] {
        Catalogue catalogue(EmbeddedResources::instance());
        catalogue.loadProgramStrings();
        return catalogue.list(QStringLiteral("PROGRAMSTRINGS"));
    }();
    return list;
}

QString programString(int entry, int n)
{
    const CatalogueList& lines = programStrings();
    // Wraps the lines in a new InterfaceStrings on each call. Its callback reads line i, so
    // string(entry, n) picks line n from the block of that entry.
    return InterfaceStrings(lines.count(), [&lines](qsizetype i) { return lines.line(int(i)); })
        .string(entry, n);
}

LanguageValues valuesOf(int entry, bool internalMode = false)
{
    // The callback is bound to the same entry, so languageValuesFor reads the strings of that
    // language only.
    return languageValuesFor(
        entry, [entry](int n) { return programString(entry, n); }, kRoots, internalMode);
}

void writeZip(const QString& path, const std::map<QString, QByteArray>& entries)
{
    // The writer returns an empty string on success. A failed ASSERT here leaves only this helper,
    // and the test goes on.
    ASSERT_EQ(test::writeEncryptedZip(path, entries, "pw"), QString());
}

} // namespace

TEST(ProgramStrings, BlocksOfTheDeliveredTable)
{
    Catalogue catalogue(EmbeddedResources::instance());
    catalogue.loadProgramStrings();
    const InterfaceStrings strings = catalogue.interfaceStrings();
    // 67 blocks of 279 lines make 18693 lines, so entries run from 0 to 66. Entry 67, just past
    // the end, gives an empty string, as does -1.
    EXPECT_EQ(strings.lineCount(), 18693);
    EXPECT_EQ(strings.linesPerLanguage(), 279);
    EXPECT_EQ(strings.string(10, strings::RightClick), "Right-click for more..");
    EXPECT_EQ(strings.string(4, strings::RightClick), "Rechtsklick für mehr..");
    EXPECT_EQ(catalogue.list(QStringLiteral("PROGRAMSTRINGS")).line(1125), "Rechtsklick für mehr..");
    EXPECT_EQ(strings.string(-1, strings::RightClick), "") << "no entry chosen";
    EXPECT_EQ(strings.string(67, strings::RightClick), "");
    // A catalogue whose program strings were never loaded gives empty strings even for a valid
    // entry.
    EXPECT_EQ(Catalogue(EmbeddedResources::instance()).interfaceStrings().string(10, 9), "") << "not loaded";
}

TEST(LanguageValues, PerEntryValues)
{
    struct Case
    {
        int entry;
        const char* shopBaseUrl;
        const char* shopLocale;
        const char* countryPath;
        const char* languageCode;
        const char* catalogueLanguage;
        const char* salesOrg;
        int productLanguage;
        int nodeLanguage;
        bool leftToRight;
    };
    // Entry 61 is the one that takes the China shop root. Entry 64 pairs an English locale with ZH
    // codes. Entries 48 and 62 have their own language codes but share a catalogue language.
    // Entries 26 and 35 are right to left. Entry 51's node language falls back to 4 while its
    // product language stays 22.
    const Case cases[] = {
        {10, "https://shop.example/", "en-gb_gb", "gb/en", "EN", "EN", "0080", 6, 4, true},
        {61, "https://shop.example.cn/", "zh-cn_cn", "cn/zh", "ZH", "ZH", "0400", 30, 25, true},
        {64, "https://shop.example/", "en-sg_sg", "sg/en", "ZH", "ZH", "0330", 30, 25, true},
        {48, "https://shop.example/", "pt-br_br", "br/pt", "PT_BR", "PT", "0220", 20, 16, true},
        {9, "https://shop.example/", "en-ca_ca", "ca/en", "EN_US", "EN_US", "0210", 6, 4, true},
        {62, "https://shop.example/", "zh-tw_tw", "tw/zh", "ZH_TW", "ZH", "0420", 31, 26, true},
        {0, "https://shop.example/", "en-ae_ae", "ae/en", "EN", "EN", "0760", 7, 5, true},
        {4, "https://shop.example/", "de_de", "de/de", "DE", "DE", "0002", 4, 3, true},
        {26, "https://shop.example/", "en-gb_gb", "gb/en", "EN", "EN", "0760", 7, 5, false},
        {35, "https://shop.example/", "en-il_il", "il/en", "EN", "EN", "0680", 6, 4, false},
        {51, "https://shop.example/", "ru_ru", "ru/ru", "EN", "EN", "0560", 22, 4, true},
        {60, "https://shop.example/", "vi_vn", "vn/vi", "VN", "EN", "0335", 29, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const LanguageValues v = valuesOf(c.entry);
        EXPECT_EQ(v.shopBaseUrl, c.shopBaseUrl);
        EXPECT_EQ(v.shopLocale, c.shopLocale);
        EXPECT_EQ(v.shopCountryPath, c.countryPath);
        EXPECT_EQ(v.languageCode, c.languageCode);
        EXPECT_EQ(v.catalogueLanguage, c.catalogueLanguage);
        EXPECT_EQ(v.defaultSalesOrg, c.salesOrg);
        EXPECT_EQ(v.productLanguage, c.productLanguage);
        EXPECT_EQ(v.nodeLanguage, c.nodeLanguage);
        EXPECT_EQ(v.leftToRight, c.leftToRight);
    }
    // Some values are program strings of the entry: the hint starts with a line break, and the
    // caption keeps its surrounding spaces.
    const LanguageValues gb = valuesOf(10);
    EXPECT_EQ(gb.countryWebRoot, "https://www.norvane.co.uk");
    EXPECT_EQ(gb.rightClickHint, "\r\nRight-click for more..");
    EXPECT_EQ(gb.lengthCaption, " Stroke length ");
    EXPECT_EQ(valuesOf(4).lengthCaption, " Hublänge ");
}

TEST(LanguageValues, DefaultCustomerOutsideInternalMode)
{
    // Countries bg, in, mx, pe, il, kr and th get no delivery dates unless the user is internal.
    for (int entry : {1, 12, 23, 24, 35, 39, 57}) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(valuesOf(entry).defaultCustomer.isEmpty());
        EXPECT_FALSE(valuesOf(entry, true).defaultCustomer.isEmpty());
    }
    // These entries have a default customer even outside internal mode.
    for (int entry : {4, 10, 17, 61}) {
        SCOPED_TRACE(entry);
        EXPECT_FALSE(valuesOf(entry).defaultCustomer.isEmpty());
    }
}

TEST(LanguageValues, CatalogueLanguageAndNumbers)
{
    // Codes without a catalogue of their own fall back to EN; ZH_TW and PT_BR fall back to their
    // base languages, and an empty code gives EN.
    const std::pair<const char*, const char*> languages[] = {
        {"DE", "DE"}, {"EN_US", "EN_US"}, {"ZH", "ZH"}, {"ZH_TW", "ZH"}, {"PT_BR", "PT"}, {"PT", "PT"},
        {"FR", "EN"}, {"NL", "EN"},       {"SK", "SK"}, {"TR", "TR"},    {"", "EN"},
    };
    for (const auto& [code, catalogue] : languages) {
        EXPECT_EQ(catalogueLanguageFor(code), catalogue) << code;
    }
    // Spaces around the numbers are ignored. A pair out of range, or an empty text, gives (6, 4),
    // the pair entry 10 uses.
    EXPECT_EQ(parseLanguageNumbers("12,10"), std::make_pair(12, 10));
    EXPECT_EQ(parseLanguageNumbers(" 7 , 5"), std::make_pair(7, 5));
    EXPECT_EQ(parseLanguageNumbers("40,30"), std::make_pair(6, 4)) << "out of range falls back to English";
    EXPECT_EQ(parseLanguageNumbers(""), std::make_pair(6, 4));
}

TEST(Campaign, OneCodePerStartLanguage)
{
    // Entries 0 and 64 get 16-character codes and 4 and 5 get different ones. Indexes 65, 66 and
    // -1 give an empty code.
    EXPECT_EQ(defaultCampaignCode(0).size(), 16);
    EXPECT_EQ(defaultCampaignCode(64).size(), 16);
    EXPECT_NE(defaultCampaignCode(4), defaultCampaignCode(5));
    EXPECT_TRUE(defaultCampaignCode(65).isEmpty());
    EXPECT_TRUE(defaultCampaignCode(66).isEmpty());
    EXPECT_TRUE(defaultCampaignCode(-1).isEmpty());
    const Campaign campaign{QStringLiteral("ABC")};
    // query() starts the query string with "?" and param() adds to one with "&".
    EXPECT_EQ(campaign.query(), "?fwacid=ABC");
    EXPECT_EQ(campaign.param(), "&fwacid=ABC");
}

TEST(CoreRangeWording, StopwatchOnlyInAmerica)
{
    for (int entry = 0; entry < kLanguageEntries; ++entry) {
        SCOPED_TRACE(entry);
        const LanguageValues v = valuesOf(entry);
        const QString s138 = programString(entry, strings::StopwatchRange);
        const QString s277 = programString(entry, strings::QuicklyAvailable);
        const CoreRangeWording w = coreRangeWording(v.shopLocale, s138, s277, "https://www.example/");
        // Only entries 9, 17, 23 and 30 get the linked stopwatch wording. They put string 138 with
        // the stopwatch sign in the captions and add string 277 to the hint. Every other entry
        // uses string 277 alone.
        const bool america = entry == 9 || entry == 17 || entry == 23 || entry == 30;
        EXPECT_EQ(w.linked, america);
        if (america) {
            EXPECT_EQ(w.link, "https://www.example/fast");
            EXPECT_EQ(w.standardCaption, ' ' + s138);
            EXPECT_EQ(w.star3Caption, "⏱ " + s138);
            EXPECT_EQ(w.starHint, "⏱ " + s138 + "\r\n" + s277);
        } else {
            EXPECT_TRUE(w.link.isEmpty());
            EXPECT_EQ(w.standardCaption, s277);
            EXPECT_EQ(w.star3Caption, "⏱ " + s277);
            EXPECT_EQ(w.starHint, s277);
        }
    }
}

TEST(BasketTexts, TargetsAndVisibility)
{
    // The arguments are read here as caption, hint suffix, left-to-right, dealer picture, CPQ mode
    // and CPQ label. Only the single-article hint gets the suffix.
    const BasketTexts shop = basketTexts("Basket", "\r\nmore", true, false, false, "CPQ");
    EXPECT_TRUE(shop.visible);
    EXPECT_EQ(shop.singleHint, "Basket\r\nmore");
    EXPECT_EQ(shop.singleCaption, "Basket");
    EXPECT_EQ(shop.multiCaption, "Basket");
    EXPECT_EQ(shop.multiHint, "Basket");
    // In CPQ mode the single-article caption and hint get the label in brackets and lose the
    // suffix; the multi texts stay plain.
    const BasketTexts cpq = basketTexts("Basket", "\r\nmore", true, false, true, "CPQ");
    EXPECT_EQ(cpq.singleHint, "Basket (CPQ)");
    EXPECT_EQ(cpq.singleCaption, "Basket (CPQ)");
    EXPECT_EQ(cpq.multiHint, "Basket");
    // The button is hidden for right-to-left entries and whenever the dealer picture is shown.
    EXPECT_FALSE(basketTexts("B", "", false, false, false, "").visible) << "right to left";
    EXPECT_FALSE(basketTexts("B", "", true, true, false, "").visible) << "dealer picture";
}

TEST(DocumentArchives, OpensTheArchivesOfTheLanguage)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    const QByteArray version = "\xEF\xBB\xBF"
                               "2025-06-30\r\n";
    // The datasheet archive is matched on the full language code PT_BR. The catalogue comes from
    // the catalogue language PT.
    writeZip(folder + "Datasheets.PT_BR.DAT", {{"Version.txt", version}, {"100.pdf", "%PDF"}});
    writeZip(
        folder + "Catalog.PT.CAT",
        {{"Version.txt", version}, {"PDF.TXT", "a.pdf\r\nb.pdf\r\n"}, {"PARTNO_.TXT", "100\r\n200\r\n"}});
    // The EN catalogue has no PARTNO_.TXT index, so FR, whose catalogue language is EN, finds it
    // unusable.
    writeZip(folder + "Catalog.EN.CAT", {{"Version.txt", version}, {"PDF.TXT", "a.pdf\r\n"}});
    writeZip(folder + "Datasheets.DE.DAT", {{"100.pdf", "%PDF"}});
    // A file that is not a zip stands in the place of the DE catalogue.
    QFile broken(folder + "Catalog.DE.CAT");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a zip");
    broken.close();

    DocumentArchives archives;
    // Each archive must open with the password, and the catalogue needs both index lists; the
    // version date is read from Version.txt.
    archives.open(folder, "PT_BR", "pw");
    EXPECT_TRUE(archives.datasheetAvailable());
    EXPECT_TRUE(archives.catalogueAvailable());
    EXPECT_EQ(archives.datasheet()->path(), folder + "Datasheets.PT_BR.DAT");
    EXPECT_EQ(archives.catalogue()->path(), folder + "Catalog.PT.CAT");
    EXPECT_EQ(archives.cataloguePartNoIndex().line(1), "200");
    EXPECT_EQ(archives.cataloguePdfIndex().line(1), "b.pdf");
    EXPECT_EQ(archives.catalogueDate(), QDate(2025, 6, 30));
    EXPECT_TRUE(archives.dateMessages().isEmpty());

    // An index list missing: the catalogue goes online; a missing datasheet archive likewise.
    archives.open(folder, "FR", "pw");
    EXPECT_FALSE(archives.catalogueAvailable());
    EXPECT_FALSE(archives.datasheetAvailable());
    // Opening another language clears the indexes of the previous one, even when nothing new
    // opens.
    EXPECT_TRUE(archives.cataloguePartNoIndex().isEmpty()) << "nothing left of the previous language";

    // A damaged catalogue is unavailable; a datasheet archive without a version date stays usable
    // but reports it.
    archives.open(folder, "DE", "pw");
    EXPECT_FALSE(archives.catalogueAvailable());
    EXPECT_TRUE(archives.datasheetAvailable());
    EXPECT_FALSE(archives.datasheetDate());
    ASSERT_EQ(archives.dateMessages().size(), 1);
    EXPECT_EQ(archives.dateMessages().first(),
              "Version.txt not found in file: " + folder + "Datasheets.DE.DAT");

    // The wrong password opens nothing usable.
    archives.open(folder, "PT_BR", "other");
    EXPECT_FALSE(archives.catalogueAvailable());
}

TEST(Retranslation, PackSizeSuffix)
{
    // The suffix is rebuilt from the first bracketed group that holds a colon before its ")",
    // using the new label and the number after the colon. If that first group has no colon, or is
    // never closed, the suffix is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Cylinder (Size of pack:10)", " (Gebindegröße:10)"},
        {"Cylinder (Size of pack:10) 10", " (Gebindegröße:10)"},
        {"Valve (DN 8) (Size of pack:5)", ""}, // the first "(...)" has no ":" before its ")"
        {"Valve (a:b", ""},
        {"Plain", ""},
        {"Odd ) (x:1)", " (Gebindegröße:1)"},
    };
    for (const auto& [old, suffix] : cases) {
        EXPECT_EQ(rebuildPackSizeSuffix(old, "Gebindegröße"), suffix) << old;
    }
}

TEST(Retranslation, RowsFollowTheProductLanguage)
{
    const MapResources resources = test::miniCatalogue();
    Catalogue catalogue(resources);
    catalogue.loadAll();
    ProductList list;
    ProductListOptions options;
    options.range = ProductRange::World;
    const ProductListExtensions extensions;
    list.build(catalogue, options, extensions);
    ProductRow* packed = list.findArticleNode("1001");
    ASSERT_NE(packed, nullptr);
    ASSERT_EQ(packed->data.description, "Valve (Size of pack:24)");
    ProductRow* withAccessories = list.findArticleNode("100");
    list.expand(withAccessories, extensions);
    ASSERT_FALSE(withAccessories->children.empty());

    // A row whose designation is unknown, and an additional product whose designation field
    // holds its accessory list.
    ProductRow* unknown = list.findArticleNode("3");
    // Group "0999" has no designation in the catalogue, so the row gets the text "XXX".
    unknown->data.groupId = "0999";
    ProductRow* additional = list.findArticleNode("12");
    // An additional product's group field holds its accessory list, so retranslation has to leave
    // its own description alone.
    additional->data.kindCode = kind::AdditionalProduct;
    additional->data.groupId = "100|2";
    additional->data.description = "Our own product";

    // Product language 4 is German, which entry 4 uses; language 6 further down is English, as
    // entry 10 uses.
    retranslateProductRows(list, catalogue, 4, "Gebindegröße");
    EXPECT_EQ(packed->data.description, "Ventil (Gebindegröße:24)");
    EXPECT_EQ(withAccessories->data.description, "Zylinder");
    // Child rows with a group are retranslated too; rows without a group id are skipped by the
    // check.
    for (const auto& child : withAccessories->children) {
        if (!child->data.groupId.isEmpty()) {
            EXPECT_NE(child->data.description.left(3), "Cyl") << "children follow too";
            EXPECT_FALSE(child->data.description.startsWith("Valve")) << child->data.partNo.toStdString();
        }
    }
    EXPECT_EQ(unknown->data.description, "XXX");
    EXPECT_EQ(additional->data.description, "Our own product");

    // And back: nothing of the German text remains.
    retranslateProductRows(list, catalogue, 6, "Size of pack");
    EXPECT_EQ(packed->data.description, "Valve (Size of pack:24)");
}

TEST(Retranslation, TreeNames)
{
    QStringList names;
    // Each node index gets 26 names "N<node>-L<language>", so every name shows which node and
    // which language slot was read.
    for (int node = 0; node < 4; ++node) {
        for (int b = 1; b <= 26; ++b) {
            names << QStringLiteral("N%1-L%2").arg(node).arg(b);
        }
    }
    const CatalogueList nodeNames(names);
    std::vector<TreeNodeName> tree = {
        {1, 0, "root"},        {10, 1, "old"},   {8000, 2, "Site node"},  {9010, 3, "Site node 2"},
        {9999, 3, "Outdated"}, {8510, 2, "old"}, {9500, -1, "Group 501"},
    };
    // The second field is the node index into the names. Ids 8000 and 9010 keep their site names,
    // 9999 gets the outdated caption, and index -1 keeps its group name.
    retranslateTreeNames(tree, nodeNames, 3, "Ausgelaufene Produkte", "2026.12");
    EXPECT_EQ(tree[0].name, "N0-L3 2026.12") << "the root keeps the version behind its name";
    EXPECT_EQ(tree[1].name, "N1-L3");
    EXPECT_EQ(tree[2].name, "Site node");
    EXPECT_EQ(tree[3].name, "Site node 2");
    EXPECT_EQ(tree[4].name, "Ausgelaufene Produkte");
    EXPECT_EQ(tree[5].name, "N2-L3");
    EXPECT_EQ(tree[6].name, "Group 501") << "a data-folder group has no catalogue name";
}

TEST(SessionLanguage, SwitchRetranslatesTheBuiltList)
{
    QTemporaryDir dir;
    const MapResources resources = test::miniCatalogue();
    SettingsStore store(dir.filePath("s.ini"));
    Session session(resources, store, SessionFolders{dir.path() + '/', dir.path() + "/local/", {}});
    // The "ENG" environment starts the session on entry 10, which is why the campaign equals
    // defaultCampaignCode(10).
    session.create({}, SessionEnvironment{"", "user", "ENG"});
    session.activate();
    const QString startCampaign = session.campaign().code;
    EXPECT_EQ(startCampaign, defaultCampaignCode(10));
    const ProductRow* row = session.productList().findArticleNode("1001");
    ASSERT_EQ(row->data.description, "Valve (Size of pack:24)");

    // setLanguage only records the new entry. Rows keep their old text until
    // retranslateProductList runs, which also stores the product language and pack-size label in
    // the list options.
    session.setLanguage(4);
    EXPECT_EQ(row->data.description, "Valve (Size of pack:24)") << "rows change only when asked";
    session.retranslateProductList();
    EXPECT_EQ(row->data.description, "Ventil (Gebindegröße:24)");
    EXPECT_EQ(session.productList().options().productLanguage, 4);
    EXPECT_EQ(session.productList().options().packSizeLabel, "Gebindegröße");
    // The campaign stays that of the start language, while the core-range region follows the new
    // language.
    EXPECT_EQ(session.campaign().code, startCampaign) << "a switch keeps the start language's campaign";
    EXPECT_EQ(session.coreRangeRegion(), ProductRange::DACH);
}

TEST(ShortcutText, CtrlKeyNameOfTheLayout)
{
    // Only the first exact "Ctrl" is replaced, and letter case must match. An empty key name
    // leaves the text unchanged.
    EXPECT_EQ(withCtrlKeyName("Ctrl+C", "Strg"), "Strg+C");
    EXPECT_EQ(withCtrlKeyName("Ctrl+Shift+Ctrl", "Strg"), "Strg+Shift+Ctrl") << "first occurrence only";
    EXPECT_EQ(withCtrlKeyName("ctrl+C", "Strg"), "ctrl+C") << "exact letter case";
    EXPECT_EQ(withCtrlKeyName("Ctrl+C", ""), "Ctrl+C");
    EXPECT_EQ(withCtrlKeyName("F5", "Strg"), "F5");
}
