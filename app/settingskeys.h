#pragma once

// Every value the program keeps in its settings store, with its type and default: the one place
// to look up a setting's name. Values whose default depends on the run (the product range, the
// outdated option, the export folder) say so and leave the default to the caller.

namespace kx::settings {

struct Bool
{
    const char* name;
    bool defaultValue;
};
struct Int
{
    const char* name;
    int defaultValue;
};
struct Text
{
    const char* name;
    const char* defaultValue;
};

// Main window
inline constexpr Int WindowPositionLeft{"WindowPositionLeft", 100};
inline constexpr Int WindowPositionTop{"WindowPositionTop", 100};
inline constexpr Int WindowWidth{"WindowWidth", 720};
inline constexpr Int WindowHeight{"WindowHeight", 640};
inline constexpr Int TreeWidth{"TreeWidth", 250};
inline constexpr int kTreeWidthLimit = 1000;
inline constexpr Int PanelPartsListHeight{"PanelPartsListHeight", 200};
inline constexpr const char* PanelSubTop = "PanelSubTop"; // default: the top splitter's minimum
inline constexpr Bool TopPanelExpanded{"TopPanelExpanded", false};
// "ColWidth0".."ColWidth4" default to these; 5..13 to 50. "ColPos<n>" defaults to n.
inline constexpr int kColumnWidthDefaults[] = {6, 175, 80, 180, 30};
inline constexpr int kInformationColumnWidth = 50;
inline constexpr const char* ColWidthPrefix = "ColWidth";
inline constexpr const char* ColPosPrefix = "ColPos";

// Search state
inline constexpr Text LastID1{"LastID1", ""};
inline constexpr Text LastID2{"LastID2", ""};
inline constexpr Text LastX{"LastX", ""};
inline constexpr const char* LastPartNo = "LastPartNo"; // default: the build's default article

// Identity and language
inline constexpr Text Guid{"GUID", "X"};
inline constexpr Bool OverwriteLanguage{"OverwriteLanguage2018_03", false};
inline constexpr Int OverwriteLanguageIndex{"OverwriteLanguageIndex", 6};
inline constexpr const char* ProductRange = "ProductRange"; // 2..10, default by language

// Options of the settings dialog and the action menus
inline constexpr Bool Otrs{"OTRS", false};
inline constexpr Bool UseOls{"UseOLS", true};
inline constexpr Bool UseCpq{"UseCPQ", false};
inline constexpr Bool UseOfflineConfigurator{"UseOfflineConfigurator", false};
inline constexpr Bool StayOnTop{"StayOnTopNew", false};
inline constexpr const char* OutdatedProducts = "OutdatedProducts"; // default: internal mode
inline constexpr Bool ButtonsWithText{"ButtonsWithText", false};
inline constexpr Bool Matchcode{"Matchcode", false};
inline constexpr Bool LiveIdSearch{"LiveIDSearch", true};
inline constexpr Int MaxHistoryItems{"MaxHistoryItems", 10};
inline constexpr Int MaxPhotoWidth{"MaxPhotoWidth", 300};
inline constexpr Int Browser{"Browser", 0};
inline constexpr Bool PlTop{"PL_TOP", false};
inline constexpr Bool PlBottom{"PL_BOTTOM", false};
inline constexpr Bool PlLeft{"PL_LEFT", false};
inline constexpr Bool PlRight{"PL_RIGHT", false};
inline constexpr Bool PlNone{"PL_NONE", false};
inline constexpr Bool PlIntegrated{"PL_INTEGRATED", true};
inline constexpr Bool ClipboardMonitoring{"ClipboardMonitoring", true};
inline constexpr Bool ActionOnReturn{"ActionOnReturn", true};
inline constexpr Int ZoomFactor{"ZoomFactor", 12};
inline constexpr Bool ShowPdfInBrowser{"ShowPDFInBrowser", true};
inline constexpr Bool ShowClipBoard{"Show_ClipBoard", false};
inline constexpr Bool WithLineNumbersMulti{"WithLineNumbersMulit", false};
inline constexpr Bool StarMulti{"CB_StarMulit", false};
inline constexpr Bool ColourCodesMulti{"CB_ColourCodesMulit", false};
// "MulitSelect1".."MulitSelect25": true for 1 to 5 and 17.
inline constexpr const char* MultiSelectPrefix = "MulitSelect";
inline constexpr const char* ExportPath = "Export_Path"; // default: the Downloads folder
inline constexpr const char* ExePath = "ExePath";
inline constexpr Text EditCustNo{"EditCustNo", ""};
inline constexpr Text EplanPat{"EPlanPAT", ""};
inline constexpr const char* LastUpdateChecked = "LastUpdateChecked"; // date, default 0

// Parts-list window and the ten lists
inline constexpr const char* ClpBrdLeft = "ClpBrdLeft"; // default: left of the main window
inline constexpr const char* ClpBrdTop = "ClpBrdTop";   // default: top of the main window
inline constexpr Int ClpBrdWidth{"ClpBrdWidth", 500};
inline constexpr Int ClpBrdHeight{"ClpBrdHeight", 350};
inline constexpr Int TabIndex{"TabIndex", 0};
inline constexpr Bool NewStylePartsList{"NewStylePartsList", false};
// "PartsList1".."PartsList10": names (default: the parts-list label + " 1".." 10");
// "PartsListStream1".."PartsListStream10": the lists as raw bytes;
// "1ColW20".."10ColW20": width of the running-number column (default 25).
inline constexpr const char* PartsListNamePrefix = "PartsList";
inline constexpr const char* PartsListStreamPrefix = "PartsListStream";
inline constexpr const char* ColW20Suffix = "ColW20";
// Host names of the web addresses the program builds (document links, pictures, downloads).
inline constexpr Text ShopBaseUrl{"ShopBaseUrl", "https://www.norvane.com/"};
inline constexpr Text ShopBaseUrlChina{"ShopBaseUrlChina", "https://www.norvane.com.cn/"};
inline constexpr Text DownloadServer{"DownloadServer", "https://downloads.norvane.com"};
inline constexpr Text EplanPortal{"EplanPortal", "https://dataportal.eplan.com"};
inline constexpr Text InternalCadService{"InternalCadService", "https://cad.intra.norvane.com/"};
// A picture that has not arrived after this many seconds stays empty; short, because the
// window waits for it.
inline constexpr Int PictureTimeoutSeconds{"PictureTimeoutSeconds", 4};

// The global web root behind the quick-delivery page of the core-range star.
inline constexpr Text GlobalWebRoot{"GlobalWebRoot", "https://www.norvane.com/"};

// Build data kept as settings so that a site can change it without a new build.
inline constexpr const char* ArchivePassword = "ArchivePassword";

} // namespace kx::settings
