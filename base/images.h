#pragma once

// The pictures of the program's image lists, by the index the windows and menus store. Code names
// a picture here instead of writing its number: a menu item's index doubles as the target of a
// shared link (copy 0, mail 1, browsers 2, 3, 4, 7), so the numbers themselves must not change.
namespace kx::images {

// The switches of the clipboard monitor and the Return key (BtnClipBrdMonitoring,
// ButtonActionOnReturn).
enum Switch : int
{
    ClipboardMonitorOff = 0,
    ClipboardMonitorOn = 1,
    ReturnActionOff = 2,
    ReturnActionOn = 3,
};

// The document menus' items, the search button's browser, and the status of the configuration
// check (ImageListPopUpMenu).
enum Menu : int
{
    Copy = 0,
    Mail = 1,
    Firefox = 2,
    Chrome = 3,
    InternetExplorer = 4,
    Download = 5,
    Edge = 7,
    Link = 8,
    ConfigurationNotChecked = 9,
    ConfigurationInconsistent = 10,
    ConfigurationConsistent = 11,
    QrCode = 22,
    PdfInBrowser = 23,
    SystemBrowser = 30,
};

// The documentation and datasheet buttons: online, or served from a local archive.
enum Document : int
{
    Documentation = 0,
    Datasheet = 1,
    DocumentationLocal = 12,
    DatasheetLocal = 13,
};

// The app-store button: an app-store code, or an order identifier it carries.
enum AppStore : int
{
    AppStoreNone = -1,
    AppStoreCode = 0,
    OrderIdentifier = 1,
};

// The logo button outside the maker's own domain.
enum Logo : int
{
    ExternalLogo = 2,
};

// The parts-list window's placement button (ButtonPLAlignment).
enum Placement : int
{
    PlacementLeft = 4,
    PlacementRight = 6,
    PlacementBottom = 8,
    PlacementNone = 10,
    PlacementIntegrated = 12,
    PlacementTop = 14,
};

// The OK button of the export dialog: copy-all or spreadsheet.
enum ExportButton : int
{
    ExportCopyAll = 2,
    ExportSpreadsheet = 3,
};

} // namespace kx::images
