/*
 * Tests toolTarget, which turns a tool command name into a target. The target is either a labelled
 * web address built from the shop, country and campaign values of ToolLinkInput and the sites in
 * ToolSites, or a local program when that tool is installed. Flags and the language entry in the
 * input switch between alternative sites, and typeFamily supplies the short type used in searches.
 */
#include "integration/toollinks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx {
namespace {

// campaignQuery starts with "?" for addresses without a query, and campaignParam with "&" for
// those that already have one. The tests change languageEntry to 20 and 61 to reach other targets.
ToolLinkInput input()
{
    ToolLinkInput in;
    in.shopBaseUrl = QStringLiteral("https://shop.test/");
    in.countryPath = QStringLiteral("de/de");
    in.shopLocale = QStringLiteral("de_de");
    in.campaignQuery = QStringLiteral("?fwacid=Q");
    in.campaignParam = QStringLiteral("&fwacid=Q");
    in.countryWebRoot = QStringLiteral("https://www.norvane.de");
    in.globalWebRoot = QStringLiteral("https://global.test");
    in.languageEntry = 5;
    in.partNo = QStringLiteral("572342");
    in.typeCode = QStringLiteral("DSBC-32-100-PPVA-N3");
    return in;
}

// Every site has a distinct value, so an address shows which site it was built from.
ToolSites internalSites()
{
    ToolSites s;
    s.energySaving = QStringLiteral("https://ess.test/");
    s.energySavingChina = QStringLiteral("https://ess.test.cn/");
    s.downloadServer = QStringLiteral("https://dl.test");
    s.airSpring = QStringLiteral("https://air.intra/");
    s.solutionSearch = QStringLiteral("https://anr.intra/search");
    s.sparePartsSearch = QStringLiteral("https://rized.intra");
    s.crossReference = QStringLiteral("https://xref.intra/a");
    s.crossReferenceAlternative = QStringLiteral("https://xref.intra/b");
    s.materialTracking = QStringLiteral("https://fiori.intra/");
    s.supportChannel = QStringLiteral("https://support.intra/");
    s.supportMailSpanish = QStringLiteral("mailto:soporte@norvane.test");
    s.releaseNotes = QStringLiteral("https://intra/notes.pdf");
    return s;
}

TEST(ToolLinks, AddressesOfTheToolCommands)
{
    const ToolSites sites = internalSites();
    const struct
    {
        const char* name;
        const char* label;
        const char* address;
    } cases[] = {
        {"ConFinder", "Engineering", "https://shop.test/de/de/s/connectivity-finder/"},
        {"AirSpring1", "Engineering", "https://air.intra/?fwacid=Q"},
        {"MenuItemAnR", "Engineering", "https://anr.intra/search?searchquery=DSBC&searchfilterquery=solutions"},
        {"ImageRIZED", "LabelRIZED", "https://rized.intra/?searchquery=DSBC&searchfilterquery=spareparts"},
        {"CrossReferenceTool", "Engineering", "https://xref.intra/a"},
        {"BtnFiori", "LnkLabelCompareMulti", "https://fiori.intra/#Material-track&/Materials/Material:572342"},
        {"BtnAppquay", "Engineering", "https://global.test/appquay/?fwacid=Q"},
        {"LOGO", "LabelSearch", "https://www.norvane.de"},
        {"RB_NorvaneDotCom", "LabelSearch", "https://www.norvane.de"},
        {"Feedback", "LabelSearch", "https://shop.test/Contact"},
        {"ButtonWhatsNew", "LabelSearch",
         "https://dl.test/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/ReleaseNotes/ReleaseNotes.pdf"},
        {"ENG_DizOder", "Engineering", "https://shop.test/de/de/x/zerurevur-simulation/?fwacid=Q"},
        {"ENG_Greifer", "Engineering", "https://shop.test/de/de/s/gripper-sizing/?fwacid=Q"},
        {"ENG_Wartungs", "Engineering", "https://shop.test/cat/de_de/VESK3AirPrepSelection.asp?fwacid=Q"},
        {"END_Massentr", "Engineering", "https://shop.test/cat/de_de/VESK3MTM.asp?fwacid=Q"},
        {"ENG_ESS", "Engineering", "https://ess.test/de/de/?fwacid=Q"},
        {"ElectricMotionSizing1", "Engineering", "https://shop.test/de/de/s/electric-motion-sizing/#/?fwacid=Q"},
        {"ENG_PA", "Engineering", "https://shop.test/de/de/a/8146712/?&autoShowConfigurator=true&fwacid=Q"},
        {"ENG_DesignTool", "Engineering", "https://shop.test/x/norvane-design-tool?fwacid=Q"},
        {"ENG_Kinematics", "Engineering",
         "https://shop.test/net/de_de/SupportPortal/Details/8110544/Document.aspx?fwacid=Q"},
    };
    for (const auto& c : cases) {
        const ToolTarget target = toolTarget(QLatin1String(c.name), input(), sites);
        EXPECT_EQ(target.label, QLatin1String(c.label)) << c.name;
        EXPECT_EQ(target.address, QString::fromUtf8(c.address)) << c.name;
        // None of these is a local program.
        EXPECT_TRUE(target.program.isEmpty()) << c.name;
    }
    // An unknown name gives an empty target, not an error.
    EXPECT_TRUE(toolTarget(QStringLiteral("NoSuchTool"), input(), sites).isEmpty());
}

TEST(ToolLinks, ModeLanguageAndButtonStateChooseTheTarget)
{
    const ToolSites sites = internalSites();
    ToolLinkInput in = input();
    // In internal mode, Feedback and the release notes use their configured sites instead of the
    // shop contact page and the download server.
    in.internalMode = true;
    EXPECT_EQ(toolTarget(QStringLiteral("Feedback"), in, sites).address, sites.supportChannel);
    EXPECT_EQ(toolTarget(QStringLiteral("ButtonWhatsNew"), in, sites).address, sites.releaseNotes);
    // Language entry 20 sends feedback to the Spanish mail address, and entry 61 switches the
    // energy-saving tool to its China site.
    in.languageEntry = 20;
    EXPECT_EQ(toolTarget(QStringLiteral("Feedback"), in, sites).address, sites.supportMailSpanish);
    in.languageEntry = 61;
    EXPECT_EQ(toolTarget(QStringLiteral("ENG_ESS"), in, sites).address, QStringLiteral("https://ess.test.cn/de/de/?fwacid=Q"));
    in.crossReferenceAlternative = true;
    EXPECT_EQ(toolTarget(QStringLiteral("CrossReferenceTool"), in, sites).address, sites.crossReferenceAlternative);
    in.appquayShowsOrderId = true;
    in.appquayCaption = QStringLiteral("OID-12 3");
    // The caption is inserted as it is, space included, into the shop search instead of the
    // appquay page.
    EXPECT_EQ(toolTarget(QStringLiteral("BtnAppquay"), in, sites).address,
              QStringLiteral("https://shop.test/de/de/search/?text=OID-12 3&fwacid=Q"));
    in.partNo.clear();
    // Without a part number the material tracking link cannot be built, so there is no target.
    EXPECT_TRUE(toolTarget(QStringLiteral("BtnFiori"), in, sites).isEmpty());
}

// With default ToolSites, every tool that needs an internal site yields nothing.
TEST(ToolLinks, UnconfiguredInternalSitesHaveNoTarget)
{
    const ToolSites none;
    for (const char* name : {"AirSpring1", "FlowrateTool1", "WebRUZAR1", "MenuItem12", "MenuItemAnR", "ImageRIZED",
                             "CrossReferenceTool", "BtnFiori", "ENG_ESS"}) {
        EXPECT_TRUE(toolTarget(QLatin1String(name), input(), none).isEmpty()) << name;
    }
    // The public pages need no site of their own.
    EXPECT_FALSE(toolTarget(QStringLiteral("ConFinder"), input(), none).isEmpty());
}

TEST(ToolLinks, InstalledLocalToolsBeatTheirWebPages)
{
    QTemporaryDir dir;
    ToolSites sites;
    // The suite folder does not exist yet, so the first lookup falls back to the web page.
    sites.engineeringSuiteFolder = dir.filePath(QStringLiteral("tarvel"));
    EXPECT_FALSE(toolTarget(QStringLiteral("END_Massentr"), input(), sites).address.isEmpty());
    const QString mtm = sites.engineeringSuiteFolder + QStringLiteral("/Tools/MTM/MTM");
    QDir().mkpath(QFileInfo(mtm).absolutePath());
    QFile file(mtm);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Once Tools/MTM/MTM exists, the target is that program and carries no address.
    const ToolTarget local = toolTarget(QStringLiteral("END_Massentr"), input(), sites);
    EXPECT_EQ(local.program, mtm);
    EXPECT_TRUE(local.address.isEmpty());
}

TEST(ToolLinks, TypeFamilyIsTheTypeCodeUpToItsFirstDash)
{
    // typeFamily keeps the type code up to its first dash. Without a dash the whole code is kept,
    // and a leading dash leaves nothing.
    EXPECT_EQ(typeFamily(QStringLiteral("DSBC-32-100")), QStringLiteral("DSBC"));
    EXPECT_EQ(typeFamily(QStringLiteral("VUVG")), QStringLiteral("VUVG"));
    EXPECT_EQ(typeFamily(QStringLiteral("-X")), QString());
}

} // namespace
} // namespace kx
