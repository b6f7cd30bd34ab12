#pragma once

// The numbers of the interface strings that code refers to by name: line n of a language entry's
// block (see interfacestrings.h). The caption table of the main window keeps its own numbers
// beside the control names; every other use takes its number from here, so that a string is
// renamed or renumbered in one place.

namespace kx::strings {

// Lines 0 to 8 of a block are values of the entry rather than words.
inline constexpr int LanguageNumbers = 2; // "product,node"
inline constexpr int SalesOrganisation = 3;
inline constexpr int ShopLocale = 4; // "en-gb_gb"
inline constexpr int LanguageCode = 5;
inline constexpr int DefaultCustomer = 6;
inline constexpr int WebDomain = 8;

inline constexpr int RightClick = 9; // "Right-click for more.."
inline constexpr int StrokeLength = 11;
inline constexpr int Language = 12;
inline constexpr int Search = 13;
inline constexpr int PartNo = 14;
inline constexpr int Quantity = 15;
inline constexpr int Documentation = 17;
inline constexpr int Datasheet = 18;
inline constexpr int Accessories = 19;
inline constexpr int Cad = 20;
inline constexpr int Photo = 21;
inline constexpr int Symbol = 23;
inline constexpr int SpareParts = 24;
inline constexpr int BasketWord = 25; // "Add to Online Basket"
inline constexpr int SearchPlaceholder = 27;
inline constexpr int Copy = 28;
inline constexpr int Manual = 29;
inline constexpr int CheckForNewVersion = 39;
inline constexpr int Ok = 42;
inline constexpr int Designation = 43;
inline constexpr int Type = 44;
inline constexpr int DeleteAll = 45;
inline constexpr int DeleteSelected = 46;
inline constexpr int PartsList = 53;
inline constexpr int WebShop = 74; // "Online Shop"
inline constexpr int OnRequest = 116;
inline constexpr int ShippingDate = 117;
inline constexpr int Cancel = 119;
inline constexpr int ShowPartsList = 133;
inline constexpr int HidePartsList = 134;
inline constexpr int AddToPartsList = 135;
inline constexpr int StopwatchRange = 138;
inline constexpr int CatalogueRange = 139;
inline constexpr int XLength = 140;
inline constexpr int Configurable = 141;
inline constexpr int Accessory = 142;
inline constexpr int PackagingUnit = 143;
inline constexpr int PackagingUnitShort = 144; // "PU", the column caption
inline constexpr int ProductsSelected = 150;
inline constexpr int MoveToTop = 151;
inline constexpr int MoveUp = 152;
inline constexpr int MoveDown = 153;
inline constexpr int MoveToBottom = 154;
inline constexpr int Rename = 169;
inline constexpr int NewName = 170;
inline constexpr int Consolidate = 171;
inline constexpr int OutdatedHint = 176; // "Phased-out - click here for alternatives"
inline constexpr int Links = 177;
inline constexpr int SelectAll = 181;
inline constexpr int OutdatedProducts = 182;
inline constexpr int QuickData = 184; // "data sheet values"
inline constexpr int PartsListAlignment = 186;
inline constexpr int AlignTop = 187;
inline constexpr int AlignLeft = 188;
inline constexpr int AlignRight = 189;
inline constexpr int AlignBottom = 190;
inline constexpr int AlignIntegrated = 191;
inline constexpr int AlignUndocked = 192;
inline constexpr int CurrentSelection = 198;
inline constexpr int CountryName = 202;
inline constexpr int Remarks = 206;
inline constexpr int Edit = 207;
inline constexpr int AutoFitColumnWidth = 209;
inline constexpr int ReallySortBy = 210;
inline constexpr int NoUndo = 211;
inline constexpr int CopyLink = 212;
inline constexpr int ReliabilityDatasheet = 216;
inline constexpr int ResetListNames = 220;
inline constexpr int Load = 223;
inline constexpr int Save = 224;
inline constexpr int SortBy = 228;
inline constexpr int SortAllByType = 229;
inline constexpr int DownloadSuccessful = 230;
inline constexpr int RestartNow = 231;
inline constexpr int Replace = 249;
inline constexpr int ReplaceWith = 250; // "with"
inline constexpr int Insert = 251;
inline constexpr int InsertAfter = 252; // "after"
inline constexpr int InPartsList = 253; // "in parts list"
inline constexpr int InsertAbove = 255; // "above"
inline constexpr int OnlyPackagingUnits = 260;
inline constexpr int PackSize = 276;
inline constexpr int QuicklyAvailable = 277;
inline constexpr int InsertInSchemix = 136;    // "Insert in Schemix"
// The engineering-suite exchange dialog: its two captions, the heading and the steps.
inline constexpr int TarvelExport = 157;       // "Transfer parts list to Tarvel basket"
inline constexpr int TarvelImport = 158;       // "Insert items from Tarvel basket"
inline constexpr int TarvelInstruction = 159;  // "Please do the following in your Tarvel basket:"
inline constexpr int TarvelSelectItems = 160;  // "Select the items"
inline constexpr int TarvelChooseAction = 161; // "Open menu: Choose action..."
inline constexpr int TarvelPaste = 162;        // "and choose: Paste from clipboard [Ctrl+V]"
inline constexpr int TarvelCopy = 163;         // "and choose: Copy selected items and place on clipboard [Ctrl+C]"

} // namespace kx::strings
