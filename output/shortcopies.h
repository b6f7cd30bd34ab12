#pragma once

#include "output/reportinput.h"

#include <optional>

namespace kx {

// The one-line copies of the copy menus: which fields, in which order, and whether the change is
// marked as the program's own (the clipboard monitor then ignores it).
enum class ShortCopy
{
    PartNo,                    // CopyPartNoToClipboard
    PartNoAndType,             // CopyPartNoandTypeToClipboard
    PartNoAndTypeAndRest,      // CopyPartNoandTypeAndRestToClipboard
    PartNoAndTypeAndRestAndPU, // the clipboard action only
    TypeCode,                  // CopyTypeCodeToClipboard
    TypeAndPartNo,             // CopyTypeAndPartNoToClipboard
    TypeAndPartNoAndRest,      // CopyTypeAndPartNoAndRestToClipboard
    TypeCodeShort,             // CopyTypeCodeShortToClipboard
    Description,               // CopyDescriptionToClipboard, CopySMC2..CopySMC5 (tag 1..5)
    DescrAndPartNoAndType,     // CopyDescrAndPartNoAndTypeToClipboard
    DescrAndTypeAndPartNo,     // CopyDescrAndTypeAndPartNoToClipboard
    AddInfo,                   // MenuItemCopyAddInfo, MenuItemCopyAddInfo2..9 (tag = slot 1..9)
    Id1Code,                   // ID1CopyCode
    Id1MatchCode               // CopyID1MatchCode (internal mode)
};

// A text for CopyTextToClipboard and whether the change is the program's own.
struct ClipboardText
{
    QString text;
    bool markOwn = true;
};

// The text a short copy puts on the clipboard (before CopyTextToClipboard adds its CR LF);
// nothing when the command copies nothing.
std::optional<ClipboardText> shortCopy(ShortCopy which, const DisplayedArticle& article, int tag = 1);

// The caption a copy-menu item shows before the menu opens; empty when the item is hidden.
QString shortCopyPreview(ShortCopy which, const DisplayedArticle& article, const QString& copyWord,
                         int tag = 1);

// The parts of a description split at "|".
QStringList descriptionParts(const QString& description);
// The type code without "-", "/", " " and ".".
QString shortTypeCode(const QString& typeCode);
// An identification code without "+", "-", "/", " ", "." and ",".
QString idMatchCode(const QString& code);

// The SAP form: seven lines of 120 characters from ID1 (and seven from ID2 in two-field mode),
// each followed by CR LF, as the hidden memo copies them.
QString sapLines(const DisplayedArticle& article);

// Quick-datasheet copies: row n (1-based) as "name : values"; all rows each followed by CR LF.
QString quickDataLine(const QList<QuickDataPair>& rows, int n);
QString quickDataAll(const QList<QuickDataPair>& rows);
// The menu captions of the quick-datasheet items: one per row (at most five) and the "all" item
// (empty when there is at most one row).
QStringList quickDataCaptions(const QList<QuickDataPair>& rows, const QString& copyWord);
QString quickDataAllCaption(const QList<QuickDataPair>& rows, const QString& copyWord);

// The alternatives of the fourth slot: fields 1, 3, 5 and 7 of its ";"-separated value.
QStringList alternativePartNumbers(const QString& slotValue);

// One alternative article of information column 4: its part number and type code.
struct AlternativePair
{
    QString partNo;
    QString type;
};
// "PN1;T1;PN2;T2;PN3;T3;PN4;T4": up to four pairs, missing fields empty. fillLength, when given,
// completes each type with the current length.
std::array<AlternativePair, 4>
alternativePairs(const QString& slotValue, const std::function<QString(const QString&)>& fillLength = {});
// The text of Label_Add_Info4 for the pairs under the column's description D: "D: T1", or
// "D 1: T1" CR LF "D 2: T2" with " 3:T3" and " 4:T4" appended when present.
QString alternativesLabelText(const QString& description, const std::array<AlternativePair, 4>& pairs);

// Addresses copied by the picture items.
QString largeSymbolAddress(const QString& shopBaseUrl, const QString& symbolName);
// The photo's addresses: the medium one of the drawing-link item (168 x 126) and the large one of
// the photo-link item (540 x 625). Empty without a photo.
QString mediumPhotoAddress(const QString& shopBaseUrl, const QString& photoName);
QString largePhotoAddress(const QString& shopBaseUrl, const QString& photoName);
QString symbolDxfAddress(const QString& downloadServer, const QString& dxfName);

// PopupMenuDetailsPopup, the product list's context menu: what the window's buttons allow.
struct DetailsPopupState
{
    int selectedRows = 0;
    bool drawingEnabled = false; // ButtonAdd2Schemix
    bool basketEnabled = false;  // BtnAdd2Basket
    bool dealerEdition = false;
    bool copyAllEnabled = false;
    bool documentationEnabled = false;
    bool cadEnabled = false;
    bool datasheetEnabled = false;
    bool manualEnabled = false;
    bool sparePartsEnabled = false;
    bool accessoriesEnabled = false;
    bool toolBarMainVisible = false;
    bool multiCadVisible = false;
};

struct DetailsPopupItems
{
    bool addToDrawing = false;
    bool addToBasket = false;
    bool copy = false;
    bool documentation = false;
    bool cad = false;
    bool datasheet = false;
    bool manual = false;
    bool spareParts = false;
    bool accessories = false;
    bool eplan = false;
    bool compare = false;
    bool cadBasket = false;
    bool addToPartsLists = false; // the ten add-to-parts-list items
};

DetailsPopupItems detailsPopupItems(const DetailsPopupState& state);

// The search-copy menus and what their items send.
// PopupMenuSearch: the description is EditID1's hint, " (", the web-shop option's caption, "):",
// LF CR (in this order), EditID1 and, in two-field mode, LF CR and EditID2.
QString searchDescription(const QString& id1Hint, const QString& shopCaption,
                          const DisplayedArticle& article);
// PopupMenuSearchForOnline (no article shown): the hint, " (Support Portal):", then as above.
QString onlineSearchDescription(const QString& id1Hint, const DisplayedArticle& article);
// The captions of a search menu's items: the copy, Outlook and browser targets.
struct SearchMenuCaptions
{
    QString copy;
    QString outlook;
    QString firefox;
    QString chrome;
    QString internetExplorer;
    QString edge;
};
SearchMenuCaptions searchMenuCaptions(const QString& lead, const QString& copyWord);

} // namespace kx
