#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

class SettingsStore;

// The roots of the web tools around the catalogue. The internal sites are empty unless a site
// names them; their commands stay hidden while they are.
struct ToolSites
{
    QString energySaving;      // energy-saving services, public
    QString energySavingChina; // its variant for the China entry of the language list
    QString downloadServer;    // no trailing "/"
    QString airSpring;         // internal configurator sites
    QString flowRate;
    QString configuratorPortal;
    QString servoPneumatics;
    QString solutionSearch;    // the internal solution-search page
    QString sparePartsSearch;  // the internal spare-parts search (RIZED)
    QString crossReference;    // the cross-reference tool, and its second address
    QString crossReferenceAlternative;
    QString materialTracking;  // the material-tracking site (Fiori)
    QString supportChannel;    // the internal support channel
    QString supportMailSpanish;// "mailto:" address of the Spanish support
    QString releaseNotes;      // the internal release-notes document
    QString serviceSite;       // the fixed service site of the engineering menu
    // Folders of the locally installed tools; empty: not installed.
    QString engineeringSuiteFolder;
    QString kinematicsToolFolder;
    QString valveTerminalToolFolder;
};
ToolSites readToolSites(const SettingsStore& store);

// The engineering suite (Tarvel): its program folder and its server program "TarvelServer",
// whose presence shows the parts list's exchange buttons. Found by the setting naming the server,
// then the setting naming the folder, then the usual install folders; empty when none holds it.
struct EngineeringSuite
{
    QString binDirectory;
    QString server;
    bool installed() const { return !server.isEmpty(); }
};
// /opt/norvane/tarvel/bin and /opt/tarvel/bin.
QStringList usualEngineeringSuiteFolders();
EngineeringSuite discoverEngineeringSuite(const SettingsStore& store, const QStringList& usualFolders);

// What the tool commands read of the window: the address parts of the language and the article.
struct ToolLinkInput
{
    QString shopBaseUrl;     // B
    QString countryPath;     // C
    QString shopLocale;      // L
    QString campaignQuery;   // Q
    QString campaignParam;   // P
    QString countryWebRoot;  // the language's own web root
    QString globalWebRoot;   // the maker's global web root
    int languageEntry = -1;
    bool internalMode = false;
    QString partNo;          // caption of LabelPartNo
    QString typeCode;        // the focused article's type code
    // BtnAppquay: its caption, and whether it shows an order identifier (image 1).
    QString appquayCaption;
    bool appquayShowsOrderId = false;
    // Chooses the second cross-reference address.
    bool crossReferenceAlternative = false;
};

// Where a command goes: a local program (started without arguments) or an address opened
// through the named link label of the window. Both empty: the command has no target.
struct ToolTarget
{
    QString label;
    QString address;
    QString program;
    bool isEmpty() const { return address.isEmpty() && program.isEmpty(); }
};

// One item of the engineering menu.
struct EngineeringItem
{
    int tag;
    const char* name; // objectName of the menu item
};
const std::vector<EngineeringItem>& engineeringItems();

// Engineering_Click for an item's tag; a local tool beats its web page when it is installed.
ToolTarget engineeringTarget(int tag, const ToolLinkInput& in, const ToolSites& sites);

// A tool command by its handler's name without "Click" ("ConFinder", "CrossReferenceTool",
// "ImageRIZED", "LOGO" ...) or an engineering item's name ("ENG_Greifer"); empty when the name is
// unknown or the site behind it is not configured.
ToolTarget toolTarget(const QString& name, const ToolLinkInput& in, const ToolSites& sites);
// Every name toolTarget() knows, for help and the menus.
QStringList toolNames();

// The type code up to its first "-" (the family the internal searches look for).
QString typeFamily(const QString& typeCode);

} // namespace kx
