/*
 * Converts between row colours and their text and numeric forms, and checks the whole numbers used
 * for quantities and packing units. Colours are 32-bit values with red in the lowest byte, green
 * next and blue above. colorToText and colorFromText are the text pair the parts-list stream uses,
 * and colorFromText also accepts forms that colorToText never writes.
 */
#include "partslist/partslistentry.h"

#include <iterator>

namespace kx {

namespace {
struct NamedColour
{
    const char* name;
    quint32 value;
};
// The symbolic colour names older lists were written with. The writer uses the first block
// (the colours with a name of their own); the reader also knows the two special values.
constexpr NamedColour kNamedColours[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};
// Looked up only by colorFromText, so a list may contain these names but is always written back
// with a "$" number.
constexpr NamedColour kSpecialColours[] = {{"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000}};
} // namespace

// Columns outside 0..sub::Count are ignored rather than written.
void PartsListEntry::setColumn(int column, const QString& text)
{
    if (column == 0) {
        quantity = text;
    } else if (column >= 1 && column <= sub::Count) {
        at(column - 1) = text;
    }
}

// Alpha is dropped; for example QColor(255, 0, 0) gives 0x000000FF, which colorToText writes as
// "clRed".
quint32 toColorValue(const QColor& colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

QColor fromColorValue(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The first table entry with an equal value wins; any other value is padded to eight digits, so
// 0x00F7FFF0 becomes "$00F7FFF0".
QString colorToText(quint32 value)
{
    for (const NamedColour& named : kNamedColours) {
        if (named.value == value) {
            return QLatin1String(named.name);
        }
    }
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// Names are checked before numbers, and ignoring case, so " clwhite " gives 0x00FFFFFF.
std::optional<quint32> colorFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const NamedColour& named : kNamedColours) {
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            return named.value;
        }
    }
    for (const NamedColour& named : kSpecialColours) {
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            return named.value;
        }
    }
    bool ok = false;
    qint64 number = 0;
    if (trimmed.startsWith(u'$')) {
        number = trimmed.mid(1).toLongLong(&ok, 16);
    } else if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        number = trimmed.mid(2).toLongLong(&ok, 16);
    } else {
        number = trimmed.toLongLong(&ok, 10);
    }
    // Colour values are 32-bit; negative decimal values are the same bits written signed.
    if (!ok || number > 0xFFFFFFFFLL || number < -0x80000000LL) {
        return std::nullopt;
    }
    return quint32(number);
}

// Text that is not a base-10 integer, such as "" or "2.5", gives nullopt.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

QString validatedQuantity(const QString& quantity)
{
    const std::optional<qint64> number = wholeNumber(quantity);
    // The original text is kept when valid; "0", "-3" and "abc" all become "1".
    return number && *number > 0 ? quantity : QStringLiteral("1");
}

} // namespace kx
