#pragma once

#include <QString>

// Every value the program keeps in its settings store, with its type and default: the one place
// that spells a setting's name and its default. Read and write them through SettingsStore:
//
//     const int items = store.read(settings::MaxHistoryItems);
//     store.write(settings::MaxHistoryItems, 12);
//     store.read(settings::colWidth(3));                       // numbered families
//     store.read(settings::OutdatedProducts, internalMode);    // default known only at run time
//
// A few defaults are only known while the program runs (the internal mode, the language, the
// window geometry, the Downloads folder, the build's data). Those keys are "ByRun" keys: the
// caller passes the default at every read, and the comment on the key says what it is.

namespace kx::settings {

// How a value is stored and what a read gives.
struct BoolType
{
    using Value = bool;
    using Default = bool;
};
struct IntType
{
    using Value = int;
    using Default = int;
};
struct TextType
{
    using Value = QString;
    using Default = const char*;
};
// Days since 30 December 1899, the time of day as fraction.
struct DateType
{
    using Value = double;
    using Default = double;
};

// A value with a fixed name and a fixed default.
template <class T> struct Key
{
    using Type = T;
    const char* name;
    typename T::Default defaultValue;
};
// A value whose default is only known at run time: every read passes it.
template <class T> struct KeyByRun
{
    using Type = T;
    const char* name;
};
// One member of a numbered family ("ColWidth3", "PartsList7"): made by the functions below.
template <class T> struct FamilyKey
{
    using Type = T;
    QString name;
    typename T::Value defaultValue;
};
// Raw bytes; a read gives nothing when the value is missing or not stored as bytes.
struct BytesKey
{
    QString name;
};

using Bool = Key<BoolType>;
using Int = Key<IntType>;
using Text = Key<TextType>;
using Date = Key<DateType>;
using BoolByRun = KeyByRun<BoolType>;
using IntByRun = KeyByRun<IntType>;
using TextByRun = KeyByRun<TextType>;
using BoolAt = FamilyKey<BoolType>;
using IntAt = FamilyKey<IntType>;
using TextAt = FamilyKey<TextType>;

// ---------------------------------------------------------------------------------------------
// Main window

inline constexpr Int WindowPositionLeft{"WindowPositionLeft", 100};
inline constexpr Int WindowPositionTop{"WindowPositionTop", 100};
inline constexpr Int WindowWidth{"WindowWidth", 720};
inline constexpr Int WindowHeight{"WindowHeight", 640};
inline constexpr Int TreeWidth{"TreeWidth", 250};
// A stored tree width above this is a leftover of a huge screen: the default replaces it.
inline constexpr int kTreeWidthLimit = 1000;
inline constexpr Int PanelPartsListHeight{"PanelPartsListHeight", 200};
// Default (and minimum): the minimum size of the top splitter, which depends on the second line.
inline constexpr IntByRun PanelSubTop{"PanelSubTop"};
inline constexpr Bool TopPanelExpanded{"TopPanelExpanded", false};

// "ColWidth0".."ColWidth13": the product-list columns 0..4, then the nine additional-information
// columns; "ColPos0".."ColPos14": the display position of each column (default: its number).
inline constexpr int kColumnWidthDefaults[] = {6, 175, 80, 180, 30};
inline constexpr int kInformationColumnWidth = 50;
IntAt colWidth(int column);
IntAt colPos(int column);

// ---------------------------------------------------------------------------------------------
// Search state

inline constexpr Text LastID1{"LastID1", ""};
inline constexpr Text LastID2{"LastID2", ""};
inline constexpr Text LastX{"LastX", ""};
// Default: the build's default article.
inline constexpr TextByRun LastPartNo{"LastPartNo"};

// History entry k (0 = oldest kept) in five values; "X" marks an empty slot.
inline constexpr const char* kHistoryEmpty = "X";
TextAt histPartNo(int k);
TextAt histType(int k);
TextAt histId1(int k);
TextAt histId2(int k);
TextAt histTimestamp(int k);

// ---------------------------------------------------------------------------------------------
// Identity and language

// "X" means not yet created: the first start draws one and stores it.
inline constexpr Text Guid{"GUID", "X"};
inline constexpr Bool OverwriteLanguage{"OverwriteLanguage2018_03", false};
inline constexpr Int OverwriteLanguageIndex{"OverwriteLanguageIndex", 6};
// Coded 2..10 (1 counts as 7); 0, the default, means "the default range of the language".
inline constexpr Int ProductRange{"ProductRange", 0};

// ---------------------------------------------------------------------------------------------
// Options of the settings dialog and the action menus

inline constexpr Bool Otrs{"OTRS", false};
inline constexpr Bool UseOls{"UseOLS", true};
inline constexpr Bool UseCpq{"UseCPQ", false};
inline constexpr Bool UseOfflineConfigurator{"UseOfflineConfigurator", false};
inline constexpr Bool StayOnTop{"StayOnTopNew", false};
// Default: the internal mode of this run.
inline constexpr BoolByRun OutdatedProducts{"OutdatedProducts"};
inline constexpr Bool ButtonsWithText{"ButtonsWithText", false};
inline constexpr Bool Matchcode{"Matchcode", false};
inline constexpr Bool LiveIdSearch{"LiveIDSearch", true};
inline constexpr Int MaxHistoryItems{"MaxHistoryItems", 10};
inline constexpr Int MaxPhotoWidth{"MaxPhotoWidth", 300};
// 0 system default, 1 Firefox, 2 Chrome, 3 Internet Explorer, 4 Edge.
inline constexpr Int Browser{"Browser", 0};
inline constexpr Bool PlTop{"PL_TOP", false};
inline constexpr Bool PlBottom{"PL_BOTTOM", false};
inline constexpr Bool PlLeft{"PL_LEFT", false};
inline constexpr Bool PlRight{"PL_RIGHT", false};
inline constexpr Bool PlNone{"PL_NONE", false};
inline constexpr Bool PlIntegrated{"PL_INTEGRATED", true};
inline constexpr Int ZoomFactor{"ZoomFactor", 12};
inline constexpr Bool ShowPdfInBrowser{"ShowPDFInBrowser", true};
inline constexpr Bool ShowClipBoard{"Show_ClipBoard", false};

// Clipboard monitoring: master switch, window reactions, copy-back formats and further actions.
inline constexpr Bool ClipboardMonitoring{"ClipboardMonitoring", true};
inline constexpr Bool MnuWindowFlash{"MNU_WindowFlash", true};
inline constexpr Bool MnuBringToFront{"MNU_BringToFront", false};
inline constexpr Bool MnuBringToFrontNotFocused{"MNU_BringToFrontNotFocused", false};
inline constexpr Bool MnuShowMessageWhenPhasedOut{"MNU_ShowMessageWhenPhasedOut", false};
inline constexpr Bool CbPartNo{"CB_PartNo", false};
inline constexpr Bool CbPartNoType{"CB_PartNoType", false};
inline constexpr Bool CbDesignation{"CB_Designation", false};
inline constexpr Bool CbPartNoTypeDesignation{"CB_PartNotypeDesignation", false};
inline constexpr Bool CbPartNoTypeDesignationPu{"CB_PartNotypeDesignationPU", false};
inline constexpr Bool CbType{"CB_Type", false};
inline constexpr Bool CbTypePartNo{"CB_TypePartNo", false};
inline constexpr Bool CbTypePartNoDesignation{"CB_TypePartNoDesignation", false};
inline constexpr Bool CbLineDrawing{"CB_LineDrawing", false};
inline constexpr Bool CbPhoto{"CB_Photo", false};
inline constexpr Bool CbSymbol{"CB_Symbol", false};
inline constexpr Bool CbFullProductInformation{"CB_FullProductinformation", false};
inline constexpr Bool CbFullProductInformationTableLine{"CB_FullProductinformationTableLine", false};
inline constexpr Bool PrWordDocument{"PR_Worddocument", false};
inline constexpr Bool PrOutlookMailTableLine{"PR_Outlookmailtableline", false};
inline constexpr Bool PrOutlookFullInfo{"PR_Outlookfullinfo", false};
inline constexpr Bool AtShippingDate{"AT_ShippingDate", false};
inline constexpr Bool AtSchemix{"AT_Schemix", false};
inline constexpr Bool AtOnlineBasket{"AT_OnlineBasket", false};
inline constexpr Bool AtPartsList{"AT_PartsList", false};
inline constexpr Bool DoDocumentation{"DO_Documentation", false};
inline constexpr Bool DoAccessories{"DO_Accessories", false};
inline constexpr Bool DoDatasheet{"DO_Datasheet", false};
inline constexpr Bool DoSpareparts{"DO_Spareparts", false};
inline constexpr Bool DoLocalCad{"DO_LocalCAD", false};

// Action on Return: master switch, search, and the further actions.
inline constexpr Bool ActionOnReturn{"ActionOnReturn", true};
inline constexpr Bool RetSearch{"RET_Search", true};
inline constexpr Bool RetShippingDate{"RET_ShippingDate", false};
inline constexpr Bool RetPdf{"RET_PDF", false};
inline constexpr Bool RetCad{"RET_CAD", false};
inline constexpr Bool RetAccessories{"RET_Accessories", false};
inline constexpr Bool RetDatasheet{"RET_Datasheet", false};
inline constexpr Bool RetAdd2Basket{"RET_Add2Basket", false};
inline constexpr Bool RetSpc{"RET_SPC", false};
inline constexpr Bool RetPl{"RET_PL", false};
inline constexpr Bool RetPdm{"RET_PDM", false};
inline constexpr Bool RetSchemix{"RET_Schemix", false};
inline constexpr Bool RetUserManual{"RET_UserManual", false};
inline constexpr Bool RetPartNo{"RET_PartNo", false};
inline constexpr Bool RetPartNoType{"RET_PartNoType", false};
inline constexpr Bool RetPartNoTypeDes{"RET_PartNoTypeDes", false};
inline constexpr Bool RetPartNoTypeDesPu{"RET_PartNoTypeDesPU", false};
inline constexpr Bool RetType{"RET_Type", false};
inline constexpr Bool RetDes{"RET_Des", false};
inline constexpr Bool RetPhoto{"RET_Photo", false};
inline constexpr Bool RetLineDrawing{"RET_LineDrawing", false};
inline constexpr Bool RetSymbol{"RET_Symbol", false};
inline constexpr Bool RetOutlookComplete{"RET_OutlookComplete", false};
inline constexpr Bool RetComplete{"RET_Complete", false};
inline constexpr Bool RetCompleteTableLine{"RET_CompleteTableLine", false};
inline constexpr Bool RetWordComplete{"RET_WordComplete", false};
inline constexpr Bool RetOutlookTableLine{"RET_OutlookTableline", false};

// "F1L".."F12L": the action code of function key n; 200 is "no action".
inline constexpr int kNoFunctionKeyAction = 200;
IntAt functionKeyAction(int n);

// Quick-add dialog: TAB (else ";") as field separator, layout 1 (else 2).
inline constexpr Bool FieldSeparatorTab{"FieldSeparatorTAB", true};
inline constexpr Bool QuickAddRb1{"QuickAddRB1", true};

// Multi-selection copy: the three table extras and "MulitSelect1".."MulitSelect25", the columns
// in the order of the copy options (true for 1 to 5 and 17).
inline constexpr Bool WithLineNumbersMulti{"WithLineNumbersMulit", false};
inline constexpr Bool StarMulti{"CB_StarMulit", false};
inline constexpr Bool ColourCodesMulti{"CB_ColourCodesMulit", false};
inline constexpr int kMultiSelectCount = 25;
BoolAt multiSelect(int n);

// Default: the user's Downloads folder.
inline constexpr TextByRun ExportPath{"Export_Path"};
// The program folder, written at every close for other programs; never read back.
inline constexpr Text ExePath{"ExePath", ""};
// Internal mode only.
inline constexpr Text EditCustNo{"EditCustNo", ""};
// Enciphered EPLAN access token.
inline constexpr Text EplanPat{"EPlanPAT", ""};
inline constexpr Date LastUpdateChecked{"LastUpdateChecked", 0.0};

// ---------------------------------------------------------------------------------------------
// Export dialog

inline constexpr Bool ExpPhoto{"ExpPhoto", false};
inline constexpr Bool ExpDrw{"ExpDrw", true};
inline constexpr Bool ExpSym{"ExpSym", true};
inline constexpr Bool AsLinks{"AsLinks", false};
inline constexpr Bool TypeLink{"TypeLink", true};
inline constexpr Bool QrCode{"QRCode", false};
inline constexpr Bool QrCodeType{"QRCodeType", false};
inline constexpr Bool QrCodePartNo{"QRCodePartNo", false};
inline constexpr Bool MultiLine{"MultiLine", false};
inline constexpr Bool QuickData{"QuickData", false};
inline constexpr Bool QuickDataSingleCell{"QuickDataSingleCell", false};
inline constexpr Bool WithTableHeader{"WithTableHeader", true};
inline constexpr Bool BasketLink{"CBBasketLink", true};
inline constexpr Bool WithLineNumbers{"WithLineNumbers", false};
inline constexpr Bool ColourCodes{"ColourCodes", false};
// "AddLinkLanguage1".."4" (ticked, default no) and "AddLinkLanguageItemIndex1".."4" (the chosen
// language, default 5, 6, 9, 10).
inline constexpr int kAddLinkLanguageCount = 4;
BoolAt addLinkLanguage(int n);
IntAt addLinkLanguageItemIndex(int n);
// "Exp0".."Exp19": export column i ticked (default yes for 0 to 4); "SortExp<i>": the column at
// position i (default i); "ExpL0".."ExpL11": link kind i ticked (default no).
inline constexpr int kExportColumnCount = 20;
inline constexpr int kExportLinkCount = 12;
BoolAt exportColumn(int i);
IntAt exportSortPosition(int i);
BoolAt exportLink(int i);

// ---------------------------------------------------------------------------------------------
// CAD preview window

inline constexpr Bool Window3DAligned{"3DWindowAlligned", true};
// Default: the main window's left + 100 and top + 100.
inline constexpr IntByRun Window3DPreviewLeft{"Window3DPreviewLeft"};
inline constexpr IntByRun Window3DPreviewTop{"Window3DPreviewTop"};
inline constexpr Int Window3DPreviewWidth{"Window3DPreviewWidth", 450};
inline constexpr Int Window3DPreviewHeight{"Window3DPreviewHeight", 450};
inline constexpr int kWindow3DPreviewMinimumSize = 50;

// ---------------------------------------------------------------------------------------------
// Parts-list window and the ten lists

// Default: left of the main window (minus the window's width) and the main window's top.
inline constexpr IntByRun ClpBrdLeft{"ClpBrdLeft"};
inline constexpr IntByRun ClpBrdTop{"ClpBrdTop"};
inline constexpr Int ClpBrdWidth{"ClpBrdWidth", 500};
inline constexpr Int ClpBrdHeight{"ClpBrdHeight", 350};
inline constexpr Int TabIndex{"TabIndex", 0};
// False: the lists are still in the old one-value-per-cell form.
inline constexpr Bool NewStylePartsList{"NewStylePartsList", false};
// "PartsList1".."PartsList10": list names, default the parts-list label of the language + " n".
TextAt partsListName(int n, const QString& label);
// "PartsListStream1".."PartsListStream10": the lists as raw bytes.
BytesKey partsListStream(int n);

// The web configurator window's placement (its saved geometry), written when it closes.
inline const BytesKey ConfiguratorWindowPlacement{QStringLiteral("VKOrgBrowser_MainFForm_Placement")};
// "1ColW20".."10ColW20": width of the running-number column.
inline constexpr int kColumn20Width = 25;
IntAt partsListColumn20Width(int n);

// ---------------------------------------------------------------------------------------------
// Site settings: host names, keys and time-outs that a site may change without a new build.

// Host names of the web addresses the program builds (document links, pictures, downloads).
inline constexpr Text ShopBaseUrl{"ShopBaseUrl", "https://www.norvane.com/"};
inline constexpr Text ShopBaseUrlChina{"ShopBaseUrlChina", "https://www.norvane.com.cn/"};
inline constexpr Text DownloadServer{"DownloadServer", "https://downloads.norvane.com"};
inline constexpr Text EplanPortal{"EplanPortal", "https://dataportal.eplan.com"};
inline constexpr Text InternalCadService{"InternalCadService", "https://cad.intra.norvane.com/"};
// The web shop's category id of each product-finder item, "item=id" separated by ";". A site's
// value changes only the items it names; an item named with an empty id is not shown.
inline constexpr Text ProductFinderCategories{
    "ProductFinderCategories",
    "PFCylMetr=150411;PFGuidedDrives=150427;PFRodless=150419;PFSwivel=150431;PFGreifer=150502;"
    "PF_Vakuumerz=150611;PF_VakuumGreifer=150617;PF_Ventilinsel=150703;PFElectricalValves=150715;"
    "PFManualValves=150722;PFMediaValves=150738;PFAirPrep=150804;PFFittings=150912;PFTubes=150920;"
    "PFSensors=151006;PFIndSensors=151013"};
// The global web root behind the quick-delivery page of the core-range star.
inline constexpr Text GlobalWebRoot{"GlobalWebRoot", "https://www.norvane.com/"};
// The administrators who see and may change the country of the price rules (EditCountry):
// user names separated by "," or ";". Empty: nobody.
inline constexpr Text CountryAdministrators{"CountryAdministrators", ""};
// A picture that has not arrived after this many seconds stays empty; short, because the
// window waits for it.
inline constexpr Int PictureTimeoutSeconds{"PictureTimeoutSeconds", 4};

// The maker's web site that publishes the new executable for the self-update (ends with "/").
// The version request goes to the shop address of the language (ShopBaseUrl).
inline constexpr Text UpdateServer{"UpdateServer", "https://www.norvane.com/"};
// A PEM public key; when set, the self-update installs only a download whose checksum file is
// signed with it (".sha256.sig", Base64). Empty: the published SHA-256 alone is checked.
inline constexpr Text UpdateSigningKey{"UpdateSigningKey", ""};

// Base address of the maker's API gateway; the service paths are appended to it.
inline constexpr Text ApiGatewayUrl{"ApiGatewayUrl", "https://api.norvane.com"};
// Subscription key sent as the complete Authorization value of every gateway call.
inline constexpr Text ApiGatewayKey{"ApiGatewayKey", "Qh7TmLx2RbVn4KpZ8dWc3JfYs6NeA9Ug"};
// The maker's web server that answers the spare-parts requests (ends with "/").
inline constexpr Text SparePartsWebServer{"SparePartsWebServer", "https://www.norvane.com/"};
// A call that has no complete answer after this many seconds fails with the service's
// transport error instead of blocking the window for ever.
inline constexpr Int ServiceTimeoutSeconds{"ServiceTimeoutSeconds", 30};

// Host of the internal configure-price-quote service; its cart service lives below it.
inline constexpr Text CpqServiceHost{"CpqServiceHost", "https://cpq.intra.norvane.com"};
// The programs the parts list hands its exchange formats to, where start-up finds none: the two
// Schemix editions and the engineering suite's server (its presence shows the suite's buttons).
inline constexpr Text SchemixStarterPath{"SchemixStarterPath", ""};
inline constexpr Text SchemixProfessionalPath{"SchemixProfessionalPath", ""};
inline constexpr Text TarvelServerPath{"TarvelServerPath", ""};

// The password of the optional archives. Default: the password the build put into them.
inline constexpr TextByRun ArchivePassword{"ArchivePassword"};

// The key numbers of the data-text cipher (data-folder files) and the password of the settings
// cipher (the stored EPLAN token). Files and tokens enciphered elsewhere read only with the same
// values, so a site may set them; they are never shown or printed.
inline constexpr Int EverybodyKey{"EverybodyKey", 5839};
inline constexpr Int InternalKey{"InternalKey", 7264};
// The user and domain numbers when a name gives no number of its own.
inline constexpr Int UserNumberFallback{"UserNumberFallback", 3917};
inline constexpr Int DomainNumberFallback{"DomainNumberFallback", 6152};
inline constexpr Text SettingsCipherPassword{"SettingsCipherPassword", "Kx7#N\u00f6rv!"};

// ---------------------------------------------------------------------------------------------
// Engineering tools, CAD and sibling programs

// The maker's energy-saving-services site and its China variant.
inline constexpr Text EnergySavingSite{"EnergySavingSite", "https://ess.norvane.com/"};
inline constexpr Text EnergySavingSiteChina{"EnergySavingSiteChina", "https://ess.norvane.com.cn/"};
// Sites inside the maker's network: empty until a site names them, and their commands stay
// hidden until then.
inline constexpr Text AirSpringSite{"AirSpringSite", ""};
inline constexpr Text FlowRateSite{"FlowRateSite", ""};
inline constexpr Text ConfiguratorPortalSite{"ConfiguratorPortalSite", ""};
inline constexpr Text ServoPneumaticsSite{"ServoPneumaticsSite", ""};
inline constexpr Text SolutionSearchPage{"SolutionSearchPage", ""};
inline constexpr Text InternalSparePartsSearch{"InternalSparePartsSearch", ""};
inline constexpr Text CrossReferenceSite{"CrossReferenceSite", ""};
inline constexpr Text CrossReferenceSiteAlternative{"CrossReferenceSiteAlternative", ""};
inline constexpr Text MaterialTrackingSite{"MaterialTrackingSite", ""};
inline constexpr Text InternalSupportChannel{"InternalSupportChannel", ""};
inline constexpr Text SpanishSupportMail{"SpanishSupportMail", ""};
inline constexpr Text InternalReleaseNotes{"InternalReleaseNotes", ""};
inline constexpr Text EngineeringServiceSite{"EngineeringServiceSite", "https://service.norvane.com/"};
// Folders of locally installed engineering programs; empty: look in the usual places only.
inline constexpr Text TarvelBinDirectory{"TarvelBinDirectory", ""};
inline constexpr Text KinematicsToolBin{"KinematicsToolBin", ""};
inline constexpr Text ValveTerminalToolBin{"ValveTerminalToolBin", ""};
// The PARTdataManager installation the user pointed the program to, and its catalogue version.
inline constexpr Text CadInstallDir{"CadInstallDir", ""};
inline constexpr Text CadVersion{"CadVersion", ""};
// The maker's CAD-configuration service that the parts list's CAD basket asks about configured
// articles, and the account it is asked with. Empty address: the shop of the language +
// "cat/tarvel/tarvel.asp".
inline constexpr Text CadConfigurationService{"CadConfigurationService", ""};
inline constexpr Text CadConfigurationUser{"CadConfigurationUser", "LZQMRVB"};
inline constexpr Text CadConfigurationPassword{"CadConfigurationPassword", "LZQMRVB"};
// The pause after every download of the parts list's mass download, which spares the maker's
// server a burst of hundreds of requests.
inline constexpr Int MassDownloadPauseMs{"MassDownloadPauseMs", 1000};

} // namespace kx::settings
