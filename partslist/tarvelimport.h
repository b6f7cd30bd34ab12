#pragma once

#include "partslist/partslistentry.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace kx {

struct ProductNodeData;

// The engineering suite's clipboard table read back into a parts list: a header line, then one
// article per line with the part number in field 1, the quantity in field 2, ID1 in field 5 and
// ID2 in field 6 (TAB-separated; fields 3 and 4 are not used).

struct TarvelLine
{
    QString partNo;
    QString quantity;
    QString id1;
    QString id2;
};

// The suite's baskets are small; a longer text is something else that happened to be on the
// clipboard, so it is left alone.
inline constexpr int kTarvelMaxLines = 199;

// The article lines of a pasted text, split as a text box splits it (CR LF, LF or CR; a break at
// the end starts no further line; a NUL ends the text). nullopt when the text has fewer than 2 or
// more than 199 lines: then nothing is imported. Empty lines and lines with an empty first field
// are skipped; missing fields read as empty.
std::optional<QList<TarvelLine>> parseTarvelTable(const QString& text);

// The length the search fields take from ID1: when its second "-"-separated part is a whole
// number, the third part, otherwise the fourth, each only when it is a whole number; else empty.
QString tarvelStroke(const QString& id1);

// What the main window shows after it selected the line's article.
struct TarvelShown
{
    QString editX; // Edit_X
    bool editId2Visible = false;
    QString editId2;      // EditID2
    QString deliveryDate; // caption of BtnDeliveryDate
    bool addInfo1Shown = false;
    bool addInfo2Shown = false;
    std::array<QString, 7> addInfoLabels; // Label_Add_Info3 .. Label_Add_Info9
};

// The entry of a line whose article the main window found (index: where it goes in the list).
PartsListEntry tarvelEntryFromRow(const ProductNodeData& row, const TarvelLine& line,
                                  const TarvelShown& shown, int index);
// The grey entry of a line the catalogue does not know.
PartsListEntry tarvelUnknownEntry(const TarvelLine& line, int index);

// Grey: lines the catalogue does not know.
inline constexpr quint32 kTarvelUnknownColour = 0x00C0C0C0;

} // namespace kx
