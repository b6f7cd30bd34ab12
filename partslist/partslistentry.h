#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>

namespace kx {

// The record every parts-list entry carries besides its texts: a link of its own, whether the
// entry stands for something other than a plain catalogue article, and its row colour.
struct OnlineLinks
{
    QString link;
    quint8 useLink = 0;
    // Blue-green-red byte order, as the colour values in the ".KX+" file.
    quint32 color = 0x00FFFFFF;

    bool operator==(const OnlineLinks&) const = default;
};

// The 20 text cells of an entry, in column order 1..20 of the list.
namespace sub {
enum : int
{
    PartNo = 0,
    TypeCode = 1,
    Designation = 2,
    Id1 = 3,
    Id2 = 4,
    Stroke = 5,
    Remarks = 6,
    DeliveryTime = 7,
    AddInfo1 = 8,
    AddInfo2 = 9,
    CustPartNo = 10,
    PackingUnit = 11,
    AddInfo3 = 12, // .. AddInfo9 = 18
    RunningNo = 19,
    Count = 20,
};
} // namespace sub

// Sub-item that holds additional information i (1..9).
constexpr int addInfoSubItem(int i)
{
    return i <= 2 ? sub::AddInfo1 + i - 1 : sub::AddInfo3 + i - 3;
}

// One line of a parts list: the quantity, exactly 20 text cells and the record.
struct PartsListEntry
{
    QString quantity;
    std::array<QString, sub::Count> subItems;
    OnlineLinks links;

    QString& at(int subItem) { return subItems[size_t(subItem)]; }
    const QString& at(int subItem) const { return subItems[size_t(subItem)]; }
    // Column 0 is the quantity, column k the sub-item k - 1.
    QString column(int column) const { return column == 0 ? quantity : at(column - 1); }
    void setColumn(int column, const QString& text);

    bool operator==(const PartsListEntry&) const = default;
};

// The fixed row colours (blue-green-red).
namespace rowcolour {
inline constexpr quint32 White = 0x00FFFFFF;
inline constexpr quint32 Configurable = 0x00F7FFF0; // light green
inline constexpr quint32 LengthToGive = 0x00F0F7FF; // light orange
inline constexpr quint32 CoreRange = 0x00FCF8F2;    // light blue
inline constexpr quint32 RunningNumber = 0x00F3F3F3;
} // namespace rowcolour

quint32 toColorValue(const QColor& colour);
QColor fromColorValue(quint32 value);

// The colour as text: a symbolic name for the standard colours ("clWhite"), otherwise "$" and
// eight upper-case hexadecimal digits.
QString colorToText(quint32 value);
// Accepts the symbolic names, "$" hexadecimal and decimal numbers; nullopt for anything else.
std::optional<quint32> colorFromText(const QString& text);

// A whole number as the parts list understands quantities and packing units.
std::optional<qint64> wholeNumber(const QString& text);
// The quantity after an edit: anything but a whole number above 0 becomes "1".
QString validatedQuantity(const QString& quantity);

} // namespace kx
