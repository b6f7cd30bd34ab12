/*
 * Turns a parts list into the lines of several exchange formats: a comma-separated shop list, a
 * tab-separated project-system file and clipboard table, quick part-number lists, an engineering
 * table, item records with attributes, and basket lines. Each builder walks list.entries in order,
 * reads sub-items through e.at and numbers items through position. clipboardText ends every line
 * with CR LF. crLfText and utf8WithMark encode that text as UTF-8, and windows1252Text maps it to
 * single bytes through windows1252Byte.
 */
#include "partslist/exchangeformats.h"

namespace kx {

namespace {

// A column outside the captions yields an empty string, because QStringList::value returns a
// default value there.
QString caption(const ListCaptions& captions, int column)
{
    return captions.value(column);
}

// Item numbers step by ten, starting at 10: index 0 gives "10" and index 4 gives "50"; the product
// is computed in qint64.
QString position(int index)
{
    return QString::number(10 * qint64(index + 1));
}

// Windows-1252 bytes 0x80..0x9F; zero marks the five bytes the code page leaves undefined.
constexpr char16_t kHighHalf[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are the same byte in Windows-1252. Any other code
// point is looked up in the table, and the index of a matching entry gives the byte 0x80 + index.
// Zero entries are skipped so that they match nothing, and a code point with no match has no byte.
std::optional<char> windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return char(c);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighHalf[i] != 0 && kHighHalf[i] == c) {
            return char(0x80 + i);
        }
    }
    return std::nullopt;
}

} // namespace

QStringList shopCsvLines(const PartsList& list, const ListCaptions& captions)
{
    QStringList lines;
    // The header's captions are picked by list-view column (column k is sub-item k - 1) so that
    // they follow the order of the row fields.
    lines << QStringLiteral("Position Number,") + caption(captions, 1) + u',' + caption(captions, 0) + u',' +
                 caption(captions, 11) + QStringLiteral(",ID1,ID2,") + caption(captions, 6);
    for (int k = 0; k < list.count(); ++k) {
        const PartsListEntry& e = list.entries[size_t(k)];
        QString id1 = e.at(sub::Id1);
        // Fields are not quoted, so a comma inside ID1 would split the row; it is written as a dot
        // instead.
        id1.replace(u',', u'.');
        lines << QStringList{position(k), e.at(sub::PartNo), e.quantity,       e.at(sub::CustPartNo),
                             id1,         e.at(sub::Id2),    e.at(sub::Stroke)}
                     .join(u',');
    }
    return lines;
}

QString sapSupplier(const QString& designation)
{
    // Example: "Pump [North]" leaves "North]" after the "[", and the final "]" is dropped, giving
    // "North". For "X [B][C]", the text "B][C]" is cut at the second "[" to "B]" and then to "B".
    // Only a "]" that is the very last character is removed.
    const qsizetype open = designation.indexOf(u'[');
    if (open < 0) {
        return QStringLiteral("Norvane");
    }
    QString supplier = designation.mid(open + 1);
    const qsizetype next = supplier.indexOf(u'[');
    if (next >= 0) {
        supplier.truncate(next);
    }
    if (supplier.endsWith(u']')) {
        supplier.chop(1);
    }
    return supplier;
}

QStringList sapFileLines(const PartsList& list)
{
    QStringList lines;
    for (int k = 0; k < list.count(); ++k) {
        const PartsListEntry& e = list.entries[size_t(k)];
        const QString& stroke = e.at(sub::Stroke);
        const QString& id2 = e.at(sub::Id2);
        // Fields 12 to 14 depend on the stroke: without a stroke they are ID1, ID2 and "0"; with a
        // stroke they are "X", ID2 and the stroke. In both cases an empty ID2 is written as "X".
        lines << QStringList{QStringLiteral("17"),
                             QStringLiteral("0"),
                             position(k),
                             e.at(sub::PartNo),
                             sapSupplier(e.at(sub::Designation)),
                             e.at(sub::Designation) + u' ' + e.at(sub::TypeCode),
                             QStringLiteral("0"),
                             e.quantity,
                             QStringLiteral("PCE"),
                             QStringLiteral("0"),
                             QString(),
                             stroke.isEmpty() ? e.at(sub::Id1) : QStringLiteral("X"),
                             id2.isEmpty() ? QStringLiteral("X") : id2,
                             stroke.isEmpty() ? QStringLiteral("0") : stroke}
                     .join(u'\t');
    }
    return lines;
}

QStringList sapStarLines(const PartsList& list, const QString& partNoCaption, const QString& quantityCaption)
{
    QStringList lines;
    lines << QStringList{QStringLiteral("Item"), partNoCaption, quantityCaption, QString(),
                         QStringLiteral("Line"), partNoCaption, quantityCaption, QStringLiteral("ID1"),
                         QStringLiteral("ID2")}
                 .join(u'\t');
    for (int k = 0; k < list.count(); ++k) {
        const PartsListEntry& e = list.entries[size_t(k)];
        const QString line = QString::number(k + 1);
        // An entry whose type code equals ID1 gets a short row of seven fields. Otherwise the item
        // carries "=*" in place of the part number, and the line repeats the part number together
        // with ID1 and ID2.
        if (e.at(sub::TypeCode) == e.at(sub::Id1)) {
            lines << QStringList{position(k), e.at(sub::PartNo), e.quantity, QString(),
                                 line,        e.at(sub::PartNo), e.quantity}
                         .join(u'\t');
        } else {
            lines << QStringList{position(k),       QStringLiteral("=*"), e.quantity,     QString(),     line,
                                 e.at(sub::PartNo), e.quantity,           e.at(sub::Id1), e.at(sub::Id2)}
                         .join(u'\t');
        }
    }
    return lines;
}

QStringList quickListLines(const PartsList& list, QuickList kind)
{
    // Any kind other than Sap uses ", ".
    const QString separator = kind == QuickList::Sap ? QStringLiteral("\t") : QStringLiteral(", ");
    QStringList lines;
    for (const PartsListEntry& e : list.entries) {
        lines << e.at(sub::PartNo) + separator + e.quantity;
    }
    return lines;
}

QStringList tarvelExportLines(const PartsList& list)
{
    QStringList lines;
    for (const PartsListEntry& e : list.entries) {
        // The third field is left empty, which puts two tabs between the quantity and additional
        // information 2.
        lines << QStringList{e.at(sub::PartNo),   e.quantity,     QString(),
                             e.at(sub::AddInfo2), e.at(sub::Id1), e.at(sub::Id2)}
                     .join(u'\t');
    }
    return lines;
}

QString schemixStroke(const QString& id1)
{
    // Fewer than three parts gives an empty result. For "A-25-40-P" the third part is "40"; the
    // number is printed by QString::number, so it carries no leading zeros.
    const QStringList parts = id1.split(u'-');
    if (parts.size() < 3) {
        return {};
    }
    const std::optional<qint64> number = wholeNumber(parts.at(2));
    return number ? QString::number(*number) : QString();
}

QList<SchemixItem> schemixItems(const PartsList& list, const ListCaptions& captions,
                                const std::array<bool, 9>& copyable)
{
    QList<SchemixItem> items;
    for (const PartsListEntry& e : list.entries) {
        SchemixItem item;
        item.quantity = e.quantity;
        item.partNo = e.at(sub::PartNo);
        item.typeCode = e.at(sub::TypeCode);
        const QString& id1 = e.at(sub::Id1);
        const QString stroke = schemixStroke(id1);
        // Each optional attribute is added only when its value is not empty. ID1 and ID2 go
        // through schemixQuoted, while the stroke and the customer part number do not.
        if (!stroke.isEmpty()) {
            item.optionalAttributes += schemixAttribute(QStringLiteral("x-stroke"), stroke);
        }
        if (!id1.isEmpty()) {
            item.optionalAttributes += schemixAttribute(QStringLiteral("id1"), schemixQuoted(id1));
        }
        if (!e.at(sub::Id2).isEmpty()) {
            item.optionalAttributes += schemixAttribute(QStringLiteral("id2"), schemixQuoted(e.at(sub::Id2)));
        }
        if (!e.at(sub::CustPartNo).isEmpty()) {
            item.optionalAttributes +=
                schemixAttribute(QStringLiteral("cust-part-no"), e.at(sub::CustPartNo));
        }
        // Remarks are always emitted, even when empty; captions are looked up at sub-item + 1
        // because column 0 holds the quantity.
        item.attribs << SchemixAttrib{caption(captions, sub::Remarks + 1), e.at(sub::Remarks)};
        for (int n = 1; n <= 9; ++n) {
            // copyable[n - 1] gates information n, so copyable[0] controls additional information
            // 1.
            if (copyable[size_t(n - 1)]) {
                const int subItem = addInfoSubItem(n);
                item.attribs << SchemixAttrib{caption(captions, subItem + 1), e.at(subItem)};
            }
        }
        items << item;
    }
    return items;
}

QList<BasketLine> basketLinesOfList(const PartsList& list)
{
    QList<BasketLine> lines;
    for (const PartsListEntry& e : list.entries) {
        // The fields are passed by position, so this order must match the member order of
        // BasketLine.
        lines << BasketLine{e.at(sub::PartNo), e.at(sub::Stroke),      e.at(sub::PackingUnit), e.at(sub::Id2),
                            e.at(sub::Id1),    e.at(sub::Designation), e.at(sub::TypeCode),    e.quantity};
    }
    return lines;
}

QByteArray crLfText(const QStringList& lines)
{
    return clipboardText(lines).toUtf8();
}

QString clipboardText(const QStringList& lines)
{
    // An empty list gives empty text; otherwise every line, the last included, gets "\r\n".
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

QByteArray utf8WithMark(const QStringList& lines)
{
    // The three bytes are the UTF-8 byte-order mark.
    return QByteArray("\xEF\xBB\xBF") + crLfText(lines);
}

AnsiText windows1252Text(const QStringList& lines)
{
    AnsiText result;
    const QString text = clipboardText(lines);
    // Each UTF-16 unit yields at most one byte, so the text length is an upper bound.
    result.bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A valid surrogate pair is one character outside the Basic Multilingual Plane: both units
        // are consumed, and a single "?" is written and counted once.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            result.bytes += '?';
            ++result.replaced;
            continue;
        }
        if (const std::optional<char> byte = windows1252Byte(c)) {
            result.bytes += *byte;
        } else {
            result.bytes += '?';
            ++result.replaced;
        }
    }
    return result;
}

} // namespace kx
