/*
 * Checks how links are built: the two percent-encoders, the helpers that turn a locale into a path
 * and a start language into a campaign code, the choice between desktop and browser when opening a
 * link, and each address LinkBuilder makes. LinkBuilderTest loads the mini catalogue with its
 * outdated rows and sets a fixed LinkContext. Its builder() pairs that context with LinkSources
 * whose callbacks read catalogue lists. Each case builds one string and compares it with the full
 * expected text. The free functions are tested without the fixture.
 */
#include "catalogue/catalogue.h"
#include "minicatalogue.h"
#include "output/linkopening.h"
#include "output/links.h"
#include "qtprinters.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

#include <gtest/gtest.h>

using namespace kx;

// The two encoders differ on purpose. The ident-code encoder writes a space as %20 and escapes ( )
// * ! ' while the query encoder writes "+" and leaves those five as they are. Both keep ~ . _ -
// and escape / and |. An empty text stays empty under both.
TEST(UrlEncoders, IdentCodeAndQueryEncodeDifferently)
{
    struct Case
    {
        QString text;
        QString identCode;
        QString query;
    };
    const Case cases[] = {
        {"KSC-32 ä", "KSC-32%20%E4", "KSC-32+%C3%A4"},
        {"a€b", "a%20ACb", "a%E2%82%ACb"},
        {"(x)*!'~._-", "%28x%29%2A%21%27~._-", "(x)*!'~._-"},
        {"1/2|3", "1%2F2%7C3", "1%2F2%7C3"},
        {"", "", ""},
    };
    // Both encoders run on each case, and the streamed text names the input that failed.
    for (const Case& c : cases) {
        EXPECT_EQ(urlEncodeIdentCode(c.text), c.identCode) << c.text.toStdString();
        EXPECT_EQ(urlEncodeQuery(c.text), c.query) << c.text.toStdString();
    }
}

TEST(LinkParts, CountryPathSparePartsLocaleAndCampaign)
{
    const struct
    {
        const char* locale;
        const char* country;
        const char* spareParts;
    } cases[] = {{"en-us_us", "us/en", "en_us"}, {"en-ae_ae", "ae/en", "en_ae"}, {"de_de", "de/de", "de_de"}};
    // A locale is turned country first: "en-us_us" gives "us/en". sparePartsLocale turns that path
    // back into "en_us". A locale without a separate region, "de_de", gives "de/de".
    for (const auto& c : cases) {
        EXPECT_EQ(shopCountryPath(c.locale), c.country);
        EXPECT_EQ(sparePartsLocale(shopCountryPath(c.locale)), c.spareParts);
    }
    // A known start language gets a 16-character code, and neighbouring indexes 0 and 1 get
    // different codes. Indexes 65 and 66 give an empty code.
    EXPECT_EQ(campaignIdentifier(0).size(), 16);
    EXPECT_NE(campaignIdentifier(0), campaignIdentifier(1));
    EXPECT_TRUE(campaignIdentifier(65).isEmpty());
    EXPECT_TRUE(campaignIdentifier(66).isEmpty());

    // The second host is the one the China language index takes as its shop root; the other hosts
    // are not checked here.
    const LinkHosts hosts{"https://shop/", "https://shop.cn/", "https://dl", "https://eplan", "https://cad/"};
    // The third argument is the start language. The campaign query comes from it (3), not from the
    // China index.
    const LinkContext china = makeLinkContext(hosts, kChinaLanguageIndex, 3, "zh_cn", false);
    EXPECT_EQ(china.shopBaseUrl, "https://shop.cn/");
    EXPECT_EQ(china.campaignQuery(), "?fwacid=" + campaignIdentifier(3)) << "the start language decides";
    // Any other language index, here 10, with the same start language stays on the first shop
    // root.
    EXPECT_EQ(makeLinkContext(hosts, 10, 3, "en-gb_gb", false).shopBaseUrl, "https://shop/");
}

TEST(LinkOpening, ExeDirAndBrowserChoice)
{
    // The placeholder takes the directory without its trailing slash, so "/opt/kx/" followed by
    // "\doc.pdf" gives "/opt/kx\doc.pdf".
    EXPECT_EQ(expandExeDir("%EXEDIR%\\doc.pdf", "/opt/kx/"), "/opt/kx\\doc.pdf");
    // Choice 0 means no browser was picked, so the link goes through the desktop.
    const LinkOpenPlan desktop = planLinkOpen("https://a/b", 0, {});
    EXPECT_TRUE(desktop.viaDesktop);
    // Browser choices 1 to 4 map to targets 2, 3, 4 and 7, looked up as targets[choice - 1].
    const int targets[] = {2, 3, 4, 7};
    for (int choice = 1; choice <= 4; ++choice) {
        const LinkOpenPlan plan = planLinkOpen("https://a/b", choice, {});
        EXPECT_FALSE(plan.viaDesktop);
        EXPECT_EQ(plan.browserTarget, targets[choice - 1]);
    }
    // A page named Export.html goes to the desktop even when browser choice 2 is set.
    EXPECT_TRUE(planLinkOpen("https://x/Export.html", 2, {}).viaDesktop)
        << "exported pages go to the desktop";
}

// The six-article catalogue with its outdated rows, under a fixed context.
class LinkBuilderTest : public ::testing::Test, protected test::LoadedMiniCatalogue
{
protected:
    void SetUp() override
    {
        ProductListOptions options;
        options.outdatedProducts = true;
        list.build(*catalogue, options, extensions);
        context.shopBaseUrl = "https://shop/";
        context.shopLocale = "en-us_us";
        context.campaignId = "C0FFEE";
        context.downloadServer = "https://dl";
        context.eplanPortal = "https://eplan";
        context.internalCadService = "https://cad/";
    }
    // Works on a copy of the context, so each call can pick internal mode without changing the
    // fixture. The list callbacks capture this and read the loaded catalogue each time they are
    // called.
    LinkBuilder builder(bool internal = false)
    {
        LinkContext c = context;
        c.internalMode = internal;
        LinkSources sources;
        sources.productList = &list;
        sources.inReliabilityList = [this](const QString& p) {
            return catalogue->list("RELDATASHEET").contains(p);
        };
        sources.inIdCodeToolList = [this](const QString& p) {
            return catalogue->list("PARTNOIDCODETOOL").contains(p);
        };
        // Puts the length into the four-space gap of a type code; with x "250" this gives the
        // "XYZ-18-250-A" expected in the "cad, length" case.
        sources.fillLength = [](const QString& type, const QString& x) {
            return QString(type).replace("    ", x);
        };
        // Only the shown number "CUST-1" maps to a real part, "100"; any other number gives an
        // empty string. The "manual, key mode" case relies on this to expect the page of part 100.
        sources.realPartNo = [](const QString& shown) {
            return shown == "CUST-1" ? QString("100") : QString();
        };
        return LinkBuilder(c, sources);
    }
    // The part must be in the list, because the found node is dereferenced straight away.
    const ProductNodeData* row(const QString& partNo) const { return &list.findArticleNode(partNo)->data; }

    ProductListExtensions extensions;
    ProductList list;
    LinkContext context;
};

TEST_F(LinkBuilderTest, EveryBuilderAddress)
{
    const LinkBuilder b = builder();
    // A nine-character id1 gives the plain manual page. A ten-character id1 adds identCode1 and
    // identCode2, with the space in id2 encoded as %20.
    LinkFields nine;
    nine.id1 = "123456789";
    LinkFields ten;
    ten.id1 = "1234567890";
    ten.id2 = "a b";
    // A visible app-store code takes the place of the part number in the manual and spare-parts
    // searches, and becomes identCode1 in the CAD link.
    LinkFields app;
    app.appStoreCode = "Appquay";
    app.appStoreVisible = true;
    app.quantity = "3";
    // The CAD and basket links drop the spaces from the id codes ("KSC-10 -F-X" gives
    // "KSC-10-F-X"). The spare-parts search keeps them as %20 and joins id1 and id2 with "|".
    LinkFields configured;
    configured.id1 = "KSC-10 -F-X";
    configured.id2 = "Z 9";
    configured.quantity = "2";
    LinkFields length;
    length.x = "250";
    length.quantity = "1";
    // Even with an empty id2 the spare-parts search keeps the separator and ends in "C12345-1|".
    LinkFields orderId;
    orderId.id1 = "C12345-1";
    orderId.id2 = "";

    // Every link is built while the array is set up, before any comparison. A part missing from
    // the list gives no CAD link, but the basket link is still built, with an empty length.
    const struct
    {
        const char* name;
        QString actual;
        const char* expected;
    } cases[] = {
        {"documentation", b.documentationLink("100", false),
         "https://shop/us/en/a/100/?autoShowCatPDF=true&fwacid=C0FFEE"},
        {"documentation outdated", b.documentationLink("9001", true),
         "https://dl/Public/ZERUREVUR/SOFTWARE_SERVICE/Documentation/9001.html"},
        {"category", b.productCategoryLink("77"), "https://shop/us/en/c/-id_pim77"},
        {"datasheet", b.datasheetLink("100", false),
         "https://shop/us/en/a/download-document/datasheet/100/?fwacid=C0FFEE"},
        {"datasheet outdated", b.datasheetLink("9001", true),
         "https://dl/Public/ZERUREVUR/SOFTWARE_SERVICE/DataSheet/9001.html"},
        {"manual, 9 characters", b.manualLink("100", nine),
         "https://shop/us/en/a/100/"
         "?tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation"
         "&fwacid=C0FFEE"},
        {"manual, 10 characters", b.manualLink("100", ten),
         "https://shop/us/en/a/100/"
         "?identCode1=1234567890&identCode2=a%20b&tab=SUPPORT_PORTAL&jumpToAnchor=true"
         "&supportPortalTab=technical_documentation&fwacid=C0FFEE"},
        {"manual, app store", b.manualLink("100", app),
         "https://shop/us/en/search/?text=Appquay&fwacid=C0FFEE"},
        {"manual, key mode", b.manualLink("CUST-1", nine),
         "https://shop/us/en/a/100/"
         "?tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation"
         "&fwacid=C0FFEE"},
        {"accessories", b.accessoriesLink("100"),
         "https://shop/us/en/a/100/?tab=ACCESSORIES&jumpToAnchor=true&fwacid=C0FFEE"},
        {"cad, ordinary", b.cadLink("100", nine), "https://shop/us/en/a/100/?autoShowCad=true&fwacid=C0FFEE"},
        {"cad, configured", b.cadLink("1001", configured),
         "https://shop/us/en/a/1001/?identCode1=KSC-10-F-X&identCode2=Z9&autoShowCad=true&fwacid=C0FFEE"},
        {"cad, length", b.cadLink("12", length),
         "https://shop/us/en/a/12/"
         "?identCode1=XYZ-18-250-A&fwacid=C0FFEE&identCode2=&autoShowCad=true&fwacid=C0FFEE"},
        {"cad, app store", b.cadLink("100", app),
         "https://shop/us/en/a/100/?identCode1=Appquay&identCode2=&autoShowCad=true&fwacid=C0FFEE"},
        {"cad, not in the list", b.cadLink("4711", nine), ""},
        {"cad, internal", builder(true).cadLink("1001", configured),
         "https://cad/en-us_us/cad/?partno=1001&IDCODE1=KSC-10-F-X&IDCODE2=Z9"},
        {"photo", b.photoLink("100"), "https://shop/media/catalog/5001_540x625-j.jpg"},
        {"drawing", b.drawingLink("100"), "https://shop/media/catalog/5001_90x67-j.jpg"},
        {"symbol", b.symbolLink("100"), "https://shop/media/catalog/7001_378x283-j.jpg"},
        {"symbol, none", b.symbolLink("1001"), ""},
        {"photo, unknown", b.photoLink("4711"), ""},
        {"spare parts", b.sparePartsLink("100", nine),
         "https://shop/spc/en_us/SparePartsCatalogue/?search=100&fwacid=C0FFEE"},
        {"spare parts, app store", b.sparePartsLink("100", app),
         "https://shop/spc/en_us/SparePartsCatalogue/?search=Appquay&fwacid=C0FFEE"},
        {"spare parts, id-code tool", b.sparePartsLink("1001", configured),
         "https://shop/spc/en_us/SparePartsCatalogue/?search=KSC-10%20-F-X|Z%209&fwacid=C0FFEE"},
        {"spare parts, order id", b.sparePartsLink("100", orderId),
         "https://shop/spc/en_us/SparePartsCatalogue/?search=C12345-1|&fwacid=C0FFEE"},
        {"basket, ordinary", b.add2BasketLink("100", app),
         "https://shop/ols/addtobasket/wrap?m_1=100&q_1=3&ic1_1=&ic2_1=&xm_1=&fwacid=C0FFEE"},
        {"basket, configured", b.add2BasketLink("1001", configured),
         "https://shop/ols/addtobasket/wrap?m_1=1001&q_1=2&ic1_1=KSC-10-F-X&ic2_1=Z9&xm_1=&fwacid=C0FFEE"},
        {"basket, length", b.add2BasketLink("12", length),
         "https://shop/ols/addtobasket/wrap?m_1=12&q_1=1&ic1_1=&ic2_1=&xm_1=250&fwacid=C0FFEE"},
        {"basket, not in the list", b.add2BasketLink("4711", length),
         "https://shop/ols/addtobasket/wrap?m_1=4711&q_1=1&ic1_1=&ic2_1=&xm_1=&fwacid=C0FFEE"},
        {"eplan", b.eplanLink("100"), "https://eplan/part-details/NVN.100"},
        {"compare", b.compareLink({"100", "200", "3"}),
         "https://shop/us/en/article-comparison/?articles=100,200,3&fwacid=C0FFEE"},
        {"show online", b.showOnlineLink({"100", "3"}),
         "https://shop/us/en/search/specific/?article=100,3&fwacid=C0FFEE"},
        {"support search", b.supportPortalSearchLink("a b/ä"),
         "https://shop/us/en/search/?text=a+b%2F%C3%A4&tab=DOWNLOADS&supportPortalTab=technical_documentation"
         "&fwacid=C0FFEE"},
        {"support article", b.supportPortalArticleLink("9 001"),
         "https://shop/us/en/a/9%20001?tab=DOWNLOADS&supportPortalTab=technical_documentation/"
         "?fwacid=C0FFEE"},
    };
    // The expected texts are UTF-8 literals, so they are turned into QString before the
    // comparison.
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.name;
    }
}

// With a visible app-store code, a configurable article's basket link puts the encoded code in
// ic1_1 and leaves out ic2_1. The id1 value is not used.
TEST_F(LinkBuilderTest, BasketOfConfigurableArticleWithAppStoreCode)
{
    LinkFields fields;
    fields.appStoreCode = "A B";
    fields.appStoreVisible = true;
    fields.quantity = "1";
    fields.id1 = "ignored";
    EXPECT_EQ(builder().add2BasketLink("1001", fields),
              "https://shop/ols/addtobasket/wrap?m_1=1001&q_1=1&ic1_1=A%20B&xm_1=&fwacid=C0FFEE");
}

// The part must be in the RELDATASHEET list. The third argument picks the PDF path. The family
// part number gives a link whatever type code is passed.
TEST_F(LinkBuilderTest, ReliabilityDatasheetNeedsTheListAndAReference)
{
    const LinkBuilder b = builder();
    EXPECT_EQ(b.relDatasheetLink("100", "KSC-10", false),
              "https://shop/us/en/x/reliability-datasheet/100?fwacid=C0FFEE")
        << "an ordinary article is its own reference";
    EXPECT_EQ(b.relDatasheetLink("100", "KSC-10", true),
              "https://shop/us/en/x/pdf-reliability-datasheet/100?fwacid=C0FFEE");
    EXPECT_EQ(b.relDatasheetLink("200", "ACC-1", false), "") << "not in the list";
    EXPECT_EQ(b.relDatasheetLink(kReliabilityFamilyPartNo, "whatever", false),
              QString("https://shop/us/en/x/reliability-datasheet/") + kReliabilityFamilyPartNo +
                  "?fwacid=C0FFEE");
    // referenceTypeFor ignores letter case and maps a type with a suffix to its reference type
    // ("clam-10-cpx-32-e" gives "CLAM-10-REF-CPX"). A plain type code gets no reference type.
    EXPECT_EQ(referenceTypeFor("1", "clam-10-cpx-32-e").typeCode, "CLAM-10-REF-CPX");
    EXPECT_EQ(referenceTypeFor("1", "CLAM-10-PN-8").typeCode, "CLAM-10-REF-PN");
    EXPECT_TRUE(referenceTypeFor("1", "KSC-10").isEmpty());
}

TEST_F(LinkBuilderTest, ProductPageByRowAndFields)
{
    const LinkBuilder b = builder();
    // An id1 equal to the row's type code gives a search for it. Different text gives the article
    // page, unless matchcodeOption is set; then the typed text is searched, with its space as %20.
    LinkFields same;
    same.id1 = "KSC-10";
    LinkFields other;
    other.id1 = "KSC 10";
    LinkFields matchcodeOn = other;
    matchcodeOn.matchcodeOption = true;
    // A visible id2 with a full configured code opens the configurator with both codes. The
    // shorter "KSC-1" falls back to the plain article page.
    LinkFields configurator;
    configurator.id1 = "KSC-10-F-99";
    configurator.id2 = "L2";
    configurator.id2Visible = true;
    LinkFields shortF;
    shortF.id1 = "KSC-1";
    // With the length panel visible, a length row opens the configurator with identCode1 only.
    LinkFields length;
    length.id1 = "XYZ-18-250-A";
    length.x = "250";
    length.xPanelVisible = true;

    const struct
    {
        const char* name;
        QString actual;
        const char* expected;
    } cases[] = {
        {"type code typed", b.productPageLink(row("100"), same, {}),
         "https://shop/us/en/search/?text=KSC-10&fwacid=C0FFEE"},
        {"other text", b.productPageLink(row("100"), other, {}), "https://shop/us/en/a/100/?fwacid=C0FFEE"},
        {"matchcode option", b.productPageLink(row("100"), matchcodeOn, {}),
         "https://shop/us/en/search/?text=KSC%2010&fwacid=C0FFEE"},
        {"configurator", b.productPageLink(row("1001"), configurator, {}),
         "https://shop/us/en/a/1001/"
         "?identCode1=KSC-10-F-99&identCode2=L2&autoShowConfigurator=true&fwacid=C0FFEE"},
        {"configurable, short code", b.productPageLink(row("1001"), shortF, {}),
         "https://shop/us/en/a/1001/?fwacid=C0FFEE"},
        {"length row", b.productPageLink(row("12"), length, {}),
         "https://shop/us/en/a/12/?identCode1=XYZ-18-250-A&autoShowConfigurator=true&fwacid=C0FFEE"},
        {"outdated", b.productPageLink(row("9001"), same, "https://sp"), "https://sp"},
        {"no row", b.productPageLink(nullptr, same, {}), ""},
    };
    // The outdated row "9001" returns the spare address passed in, unchanged; a null row gives an
    // empty string.
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.name;
    }
}

// Placeholder %1 takes the part number, %2 the length and %3 the type code, all in one pass. A "%"
// with no number after it, and the unknown "%4", stay as they are. In "%%1" the first "%" is kept
// and "%1" is filled.
TEST(DealerArticleLink, FillsPartNumberLengthAndTypeCodeOnce)
{
    struct Case
    {
        const char* pattern;
        const char* length;
        const char* expected;
    };
    const Case cases[] = {
        {"https://dealer.example/item?pn=%1&len=%2&type=%3", "125",
         "https://dealer.example/item?pn=543210&len=125&type=KSC-%2-A"},
        {"https://dealer.example/item?pn=%1&len=%2", "", "https://dealer.example/item?pn=543210&len="},
        {"https://dealer.example/%3/%3", "", "https://dealer.example/KSC-%2-A/KSC-%2-A"},
        {"https://dealer.example/100%", "", "https://dealer.example/100%"},
        {"https://dealer.example/%4%%1", "", "https://dealer.example/%4%543210"},
    };
    for (const Case& c : cases) {
        // A type code holding "%2" stays as it is: the link is filled in one pass.
        EXPECT_EQ(dealerArticleLink(c.pattern, "543210", c.length, "KSC-%2-A"), QString(c.expected))
            << c.pattern;
    }
}
