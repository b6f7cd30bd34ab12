/*
 * Builds the targets of the tool and engineering commands from the configured site roots, the
 * address parts of the window and the install folders of local tools. readToolSites() reads the
 * settings once and fixes the trailing slashes that later concatenation relies on. toolTarget()
 * maps a command name to a target and, for names it does not handle itself, looks them up in
 * engineeringItems() and passes the tag to engineeringTarget(). engineeringTarget() covers fixed
 * tags in a switch and the remaining tags through the kBranded table; there, an installed local
 * program takes the place of the web address. discoverEngineeringSuite() finds the suite's server
 * program separately, from settings and the usual folders.
 */
#include "integration/toollinks.h"

#include "base/settings.h"
#include "base/settingsstore.h"

#include <QDir>
#include <QFileInfo>

namespace kx {

namespace {

// The fixed filter values of the two internal searches.
const QString kSolutionFilter = QStringLiteral("solutions");
const QString kSparePartsFilter = QStringLiteral("spareparts");
// The selection pages of the web catalogue for feed separators and rotary indexing tables.
const QString kFeedSeparatorPage = QStringLiteral("VESK3FSSelection.asp");
const QString kRotaryTablePage = QStringLiteral("VESK3RTSelection.asp");
// Language entries with their own targets.
constexpr int kSpanishEntry = 20;
constexpr int kChinaEntry = 61;

// A '/' is added only when it is missing, so "r" and "r/" both give "r/"; an empty root stays
// empty, so the target stays empty instead of becoming "/".
QString withSlash(QString root)
{
    if (!root.isEmpty() && !root.endsWith(u'/')) {
        root += u'/';
    }
    return root;
}

// Removes every trailing '/', so "srv//" gives "srv"; the callers then add their own "/" before
// the path.
QString withoutSlash(QString root)
{
    while (root.endsWith(u'/')) {
        root.chop(1);
    }
    return root;
}

// A local tool's program when its folder holds it.
QString localProgram(const QString& folder, const QString& relative)
{
    // An empty folder means not installed; without this check QDir would resolve the relative path
    // against the current directory.
    if (folder.isEmpty()) {
        return {};
    }
    const QString path = QDir(folder).filePath(relative);
    // Only a regular file counts; a missing file or a folder of that name gives an empty string,
    // which callers read as "not installed".
    return QFileInfo(path).isFile() ? path : QString();
}

// The branded services of the engineering menu: a sizing page, a fixed article's configurator,
// a local tool with a support-portal document, the design tool or the service site.
enum class Shape { Page, Configurator, LocalTool, DesignTool, ServiceSite };
// A tag here matches an EngineeringItem tag, and shape decides how value is read; DesignTool and
// ServiceSite ignore value.
struct Branded
{
    int tag;
    Shape shape;
    const char* value; // tool slug, part number, or support document number
};
// None of these tags has a case in engineeringTarget's switch, so the switch reaches its default
// and they are resolved through this table.
const Branded kBranded[] = {
    {17, Shape::LocalTool, "8110544"},        {18, Shape::Page, "cylinder-sizing"},
    {20, Shape::Configurator, "8146712"},     {21, Shape::LocalTool, "8121034"},
    {22, Shape::DesignTool, ""},              {24, Shape::Page, "tubing-calculator"},
    {25, Shape::Configurator, "8146713"},     {26, Shape::Configurator, "8146714"},
    {27, Shape::Configurator, "8146715"},     {30, Shape::ServiceSite, ""},
};

} // namespace

// Only the energy-saving roots gain a slash and only the download server and the spare-parts
// search lose theirs, to match how each is concatenated later; every other value is used as read.
ToolSites readToolSites(const SettingsStore& store)
{
    ToolSites s;
    s.energySaving = withSlash(store.read(settings::EnergySavingSite));
    s.energySavingChina = withSlash(store.read(settings::EnergySavingSiteChina));
    s.downloadServer = withoutSlash(store.read(settings::DownloadServer));
    s.airSpring = store.read(settings::AirSpringSite);
    s.flowRate = store.read(settings::FlowRateSite);
    s.configuratorPortal = store.read(settings::ConfiguratorPortalSite);
    s.servoPneumatics = store.read(settings::ServoPneumaticsSite);
    s.solutionSearch = store.read(settings::SolutionSearchPage);
    s.sparePartsSearch = withoutSlash(store.read(settings::InternalSparePartsSearch));
    s.crossReference = store.read(settings::CrossReferenceSite);
    s.crossReferenceAlternative = store.read(settings::CrossReferenceSiteAlternative);
    s.materialTracking = store.read(settings::MaterialTrackingSite);
    s.supportChannel = store.read(settings::InternalSupportChannel);
    s.supportMailSpanish = store.read(settings::SpanishSupportMail);
    s.releaseNotes = store.read(settings::InternalReleaseNotes);
    s.serviceSite = store.read(settings::EngineeringServiceSite);
    s.engineeringSuiteFolder = store.read(settings::TarvelBinDirectory);
    s.kinematicsToolFolder = store.read(settings::KinematicsToolBin);
    s.valveTerminalToolFolder = store.read(settings::ValveTerminalToolBin);
    return s;
}

QStringList usualEngineeringSuiteFolders()
{
    return {QStringLiteral("/opt/norvane/tarvel/bin"), QStringLiteral("/opt/tarvel/bin")};
}

EngineeringSuite discoverEngineeringSuite(const SettingsStore& store, const QStringList& usualFolders)
{
    // The server setting wins only when it names an existing file, and that file's folder becomes
    // binDirectory.
    const QString server = store.read(settings::TarvelServerPath);
    if (!server.isEmpty() && QFileInfo(server).isFile()) {
        return {QFileInfo(server).absolutePath(), server};
    }
    QStringList folders = usualFolders;
    const QString configured = store.read(settings::TarvelBinDirectory);
    if (!configured.isEmpty()) {
        // The configured folder is searched before the usual ones, and the first folder that holds
        // the server program is returned.
        folders.prepend(configured);
    }
    for (const QString& folder : folders) {
        const QString candidate = localProgram(folder, QStringLiteral("TarvelServer"));
        if (!candidate.isEmpty()) {
            return {folder, candidate};
        }
    }
    // Nothing found: both fields are empty and installed() is false.
    return {};
}

const std::vector<EngineeringItem>& engineeringItems()
{
    // Built once on first call; this order is the order toolNames() lists. Every tag listed here
    // has either a case in engineeringTarget's switch or a kBranded entry.
    static const std::vector<EngineeringItem> items = {
        {1, "ENG_DizOder"},   {2, "ENG_Vereinz"},     {3, "ENG_Greifer"},
        {7, "ENG_Stossd"},    {8, "ENG_Wartungs"},    {9, "ENG_Luftverb"},
        {10, "END_Massentr"}, {11, "ENG_Rundschalt"}, {13, "ENG_ESS"},
        {15, "ENG_Vacuum"},   {16, "Media_Res"},      {23, "ENGPneuSizing"},
        {28, "ElectricMotionSizing1"}, {29, "ENGFlowRate"},
        {17, "ENG_Kinematics"}, {18, "ENG_CylinderSizing"}, {20, "ENG_PA"},
        {21, "ENG_ValveTerminalTool"}, {22, "ENG_DesignTool"}, {24, "ENG_Tubing"},
        {25, "ENG_PA2"},        {26, "ENG_PA3"},            {27, "ENG_PA4"},
        {30, "ENG_Service"},
    };
    return items;
}

QString typeFamily(const QString& typeCode)
{
    // "AB-32-100" gives "AB"; a code without '-' is returned whole, and a leading '-' gives an
    // empty family.
    const qsizetype dash = typeCode.indexOf(u'-');
    return dash < 0 ? typeCode : typeCode.left(dash);
}

ToolTarget engineeringTarget(int tag, const ToolLinkInput& in, const ToolSites& sites)
{
    const QString& b = in.shopBaseUrl;
    const QString& c = in.countryPath;
    const QString& l = in.shopLocale;
    const QString& q = in.campaignQuery;
    ToolTarget t;
    t.label = QStringLiteral("Engineering");
    // With base "S", country "/de" and query "?c=1", the slug "gripper-sizing" gives
    // "S/de/s/gripper-sizing/?c=1".
    const auto page = [&](const QString& slug) -> QString { return b + c + QStringLiteral("/s/") + slug + u'/' + q; };
    switch (tag) {
    case 1:
        t.address = b + c + QStringLiteral("/x/zerurevur-simulation/") + q;
        return t;
    case 2:
        t.address = b + QStringLiteral("cat/") + l + u'/' + kFeedSeparatorPage + q;
        return t;
    case 3:
        t.address = page(QStringLiteral("gripper-sizing"));
        return t;
    case 7:
        t.address = page(QStringLiteral("shock-absorber"));
        return t;
    case 8:
        t.address = b + QStringLiteral("cat/") + l + QStringLiteral("/VESK3AirPrepSelection.asp") + q;
        return t;
    case 9:
        t.address = page(QStringLiteral("air-consumption"));
        return t;
    case 10:
        // The local program is preferred; only when it is missing is the web page set, so a target
        // never carries both.
        t.program = localProgram(sites.engineeringSuiteFolder, QStringLiteral("Tools/MTM/MTM"));
        if (t.program.isEmpty()) {
            t.address = b + QStringLiteral("cat/") + l + QStringLiteral("/VESK3MTM.asp") + q;
        }
        return t;
    case 11:
        t.address = b + QStringLiteral("cat/") + l + u'/' + kRotaryTablePage + q;
        return t;
    case 13: {
        // Language entry 61 selects the China root; an empty root leaves the target empty, so the
        // command has no target.
        const QString site = in.languageEntry == kChinaEntry ? sites.energySavingChina : sites.energySaving;
        if (!site.isEmpty()) {
            t.address = site + c + u'/' + q;
        }
        return t;
    }
    case 15:
        t.address = page(QStringLiteral("smart-vacuum"));
        return t;
    case 16:
        t.address = page(QStringLiteral("media-resistance"));
        return t;
    case 23:
        t.address = page(QStringLiteral("zerurevur-sizing"));
        return t;
    case 28:
        t.address = b + c + QStringLiteral("/s/electric-motion-sizing/#/") + q;
        return t;
    case 29:
        t.address = page(QStringLiteral("flowrate-calculation"));
        return t;
    // Tags without a case fall through to kBranded; a tag found in neither leaves only the label
    // set, so isEmpty() is true.
    default:
        break;
    }
    // The loop does not stop at a match; each tag appears once in kBranded, so at most one entry
    // applies.
    for (const Branded& item : kBranded) {
        if (item.tag != tag) {
            continue;
        }
        const QString value = QLatin1String(item.value);
        switch (item.shape) {
        case Shape::Page:
            t.address = page(value);
            break;
        case Shape::Configurator:
            // campaignParam is used here instead of campaignQuery, because the address already
            // carries its own "?&" parameters.
            t.address = b + c + QStringLiteral("/a/") + value + QStringLiteral("/?&autoShowConfigurator=true") +
                        in.campaignParam;
            break;
        case Shape::LocalTool: {
            // Only tags 17 and 21 are LocalTool entries; 17 takes the kinematics folder and
            // program, and any other tag takes the valve-terminal ones.
            const QString& folder = tag == 17 ? sites.kinematicsToolFolder : sites.valveTerminalToolFolder;
            const QString program = tag == 17 ? QStringLiteral("KinematicsTool") : QStringLiteral("ValveTerminalTool");
            t.program = localProgram(folder, program);
            if (t.program.isEmpty()) {
                // When the program is not installed, the target falls back to the support-portal
                // document page of the entry's document number.
                t.address = b + QStringLiteral("net/") + l + QStringLiteral("/SupportPortal/Details/") + value +
                            QStringLiteral("/Document.aspx") + q;
            }
            break;
        }
        case Shape::DesignTool:
            t.address = b + QStringLiteral("x/norvane-design-tool") + q;
            break;
        case Shape::ServiceSite:
            // The service site is used as read, so the target is empty when the setting is unset.
            t.address = sites.serviceSite;
            break;
        }
    }
    return t;
}

QStringList toolNames()
{
    // Fixed command names come first, then the engineering item names in engineeringItems() order.
    QStringList names = {QStringLiteral("ConFinder"),   QStringLiteral("AirSpring1"),
                         QStringLiteral("FlowrateTool1"), QStringLiteral("WebRUZAR1"),
                         QStringLiteral("MenuItem12"),  QStringLiteral("MenuItemAnR"),
                         QStringLiteral("ImageRIZED"),  QStringLiteral("CrossReferenceTool"),
                         QStringLiteral("BtnFiori"),    QStringLiteral("BtnAppquay"),
                         QStringLiteral("LOGO"),        QStringLiteral("RB_NorvaneDotCom"),
                         QStringLiteral("Feedback"),    QStringLiteral("ButtonWhatsNew")};
    for (const EngineeringItem& item : engineeringItems()) {
        names << QLatin1String(item.name);
    }
    return names;
}

ToolTarget toolTarget(const QString& name, const ToolLinkInput& in, const ToolSites& sites)
{
    const QString& b = in.shopBaseUrl;
    const QString& c = in.countryPath;
    const QString& q = in.campaignQuery;
    // An empty root gives a target that has the label but no address, so isEmpty() is true and the
    // command stays hidden; otherwise the address is root followed by rest.
    const auto site = [](const QString& label, const QString& root, const QString& rest) {
        return root.isEmpty() ? ToolTarget{label, {}, {}} : ToolTarget{label, root + rest, {}};
    };
    const QString engineering = QStringLiteral("Engineering");
    const QString search = QStringLiteral("LabelSearch");
    if (name == QLatin1String("ConFinder")) {
        // Built only from window parts, so this target always has an address, whatever the
        // settings.
        return {engineering, b + c + QStringLiteral("/s/connectivity-finder/"), {}};
    }
    if (name == QLatin1String("AirSpring1")) {
        return site(engineering, sites.airSpring, q);
    }
    if (name == QLatin1String("FlowrateTool1")) {
        return site(engineering, sites.flowRate, q);
    }
    if (name == QLatin1String("WebRUZAR1")) {
        return site(engineering, sites.configuratorPortal, q);
    }
    if (name == QLatin1String("MenuItem12")) {
        return site(engineering, sites.servoPneumatics, q);
    }
    if (name == QLatin1String("MenuItemAnR")) {
        // Type code "AB-32-100" appends "?searchquery=AB&searchfilterquery=solutions" to the
        // solution-search page.
        return site(engineering, sites.solutionSearch,
                    QStringLiteral("?searchquery=") + typeFamily(in.typeCode) +
                        QStringLiteral("&searchfilterquery=") + kSolutionFilter);
    }
    if (name == QLatin1String("ImageRIZED") || name == QLatin1String("MenuItemRizedPlus")) {
        return site(QStringLiteral("LabelRIZED"), sites.sparePartsSearch,
                    QStringLiteral("/?searchquery=") + typeFamily(in.typeCode) +
                        QStringLiteral("&searchfilterquery=") + kSparePartsFilter);
    }
    if (name == QLatin1String("CrossReferenceTool")) {
        return site(engineering,
                    in.crossReferenceAlternative ? sites.crossReferenceAlternative : sites.crossReference, {});
    }
    if (name == QLatin1String("BtnFiori")) {
        // Without a part number the result is fully empty, label included.
        if (in.partNo.isEmpty()) {
            return {};
        }
        return site(QStringLiteral("LnkLabelCompareMulti"), sites.materialTracking,
                    QStringLiteral("#Material-track&/Materials/Material:") + in.partNo);
    }
    if (name == QLatin1String("BtnAppquay")) {
        // When the BtnAppquay button shows an order identifier, its caption becomes the shop's
        // search text; otherwise the target is a fixed page under the global web root.
        if (in.appquayShowsOrderId) {
            return {engineering, b + c + QStringLiteral("/search/?text=") + in.appquayCaption + in.campaignParam, {}};
        }
        return {engineering, withSlash(in.globalWebRoot) + QStringLiteral("appquay/") + q, {}};
    }
    if (name == QLatin1String("LOGO") || name == QLatin1String("RB_NorvaneDotCom")) {
        return {search, in.countryWebRoot, {}};
    }
    if (name == QLatin1String("Feedback")) {
        // Outside internal mode everyone gets the contact page; internally, language entry 20 gets
        // the Spanish support mail and every other entry gets the support channel.
        if (!in.internalMode) {
            return {search, b + QStringLiteral("Contact"), {}};
        }
        return {search, in.languageEntry == kSpanishEntry ? sites.supportMailSpanish : sites.supportChannel, {}};
    }
    if (name == QLatin1String("ButtonWhatsNew")) {
        if (in.internalMode) {
            return {search, sites.releaseNotes, {}};
        }
        // Outside internal mode the release notes come from the download server, so without a
        // server the result is empty.
        if (sites.downloadServer.isEmpty()) {
            return {};
        }
        return {search,
                sites.downloadServer +
                    QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/ReleaseNotes/ReleaseNotes.pdf"),
                {}};
    }
    // Engineering names are tried last; a name matching nothing gives an empty target.
    for (const EngineeringItem& item : engineeringItems()) {
        if (name == QLatin1String(item.name)) {
            return engineeringTarget(item.tag, in, sites);
        }
    }
    return {};
}

} // namespace kx
