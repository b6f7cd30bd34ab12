#pragma once

#include <QString>
#include <QStringList>

namespace kx {

class SettingsStore;

// Paths inside a PARTdataManager installation and its catalogue data, as this system names them.
namespace cadpaths {
// Below the installation folder.
inline constexpr char kRedirector[] = "software/bin/x86/64/assistantredirector";
inline constexpr char kStartEnv[] = "software/start.env";
inline constexpr char kCadStatus[] = "CadStatus.ini";
// Below the catalogue data folder: the folder of the maker's API and tools.
inline constexpr char kApiFolder[] = "23d-libs/norvane/script/vesk";
inline constexpr char kApiIni[] = "Norvane.PartDataMgr.Api.ini";
inline constexpr char kApiPlugin[] = "Norvane.PartDataMgr.Api.so";
inline constexpr char kBasketTool[] = "revidezuz";
inline constexpr char kCompareScript[] = "compare.vbb";
// The installation delivered next to the program.
inline constexpr char kBesideProgram[] = "CAD";
inline constexpr char kDefaultVersion[] = "2022";
} // namespace cadpaths

// What start-up found of a local PARTdataManager.
struct CadInstallation
{
    QString installDir;      // CadInstallDir
    QString redirectorPath;  // CadRedirectorPath: empty when none was found
    QString dataDir;         // CadDataDir
    QString revIdezuzPath;   // RevIdezuzPath: the CAD basket tool, empty when not offered
    QString compareScript;   // CadCompareScript
    QString version;         // CadVersion
    bool compareAvailable = false; // BtnCADCompare shows

    // Local CAD is offered when the redirector exists.
    bool localCadAvailable() const;
    // MenuItemCADMulti shows exactly when the basket tool is known.
    bool basketAvailable() const { return !revIdezuzPath.isEmpty(); }
    // The part-data manager itself, started for the comparison.
    QString pdataManagerPath() const;
};

// Where discovery looks.
struct CadSearchPlaces
{
    QString exeFolder;        // the program's folder, ending with "/"
    QStringList usualFolders; // the usual install locations, in order
};
// /opt/cadenas, /opt/PARTdataManager, /usr/local/cadenas, ~/cadenas.
QStringList usualCadFolders();

// DiscoverCadInstallation: the installation named by the settings (written by the not-found
// dialog), then the one delivered next to the program (recorded in the settings as version
// "2022"), then the usual install locations; then the data folder from "start.env", the basket
// tool (versions below 2023 only) and the compare script.
CadInstallation discoverCadInstallation(SettingsStore& store, const CadSearchPlaces& places);

// The catalogue version as a number; a version that is not a whole number counts as new, so the
// basket tool of the old versions is not offered for it.
int cadVersionNumber(const QString& version);

// The not-found dialog's choice of a folder: records it when it holds "CadStatus.ini".
struct CadFolderChoice
{
    bool accepted = false;
    QString message;
};
CadFolderChoice chooseCadFolder(SettingsStore& store, const QString& folder);

} // namespace kx
