/*
 * Builds the Schemix parts list as separate lines, then joins them into file bytes.
 * schemixXmlLines decides the content and schemixXmlBytes only the encoding and line ends, so
 * callers can inspect or change the lines in between.
 */
#include "partslist/schemixxml.h"

namespace kx {

QString schemixAttribute(const QString& name, const QString& value)
{
    return u' ' + name + QStringLiteral("=\"") + value + u'"';
}

QString schemixQuoted(const QString& value)
{
    QString result = value;
    return result.replace(u'"', QStringLiteral("&quot;"));
}

QStringList schemixXmlLines(const std::optional<QString>& listName, const QList<SchemixItem>& items)
{
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    QString root = QStringLiteral("<parts-list creator=\"Kestrix\"");
    if (listName) {
        root += schemixAttribute(QStringLiteral("name"), *listName);
    }
    lines << root + u'>';
    for (const SchemixItem& item : items) {
        QString start = QStringLiteral("<item quantity=\"") + item.quantity +
                        QStringLiteral("\" part-no=\"") + item.partNo + QStringLiteral("\" type=\"") +
                        schemixQuoted(item.typeCode) + QStringLiteral("\" ");
        if (item.symbol) {
            start += QStringLiteral("symbol=\"") + *item.symbol + QStringLiteral("\" ");
        }
        // OPTIONAL follows the blank that ends the last fixed attribute, so an empty one gives a
        // start tag ending in "\" >".
        lines << start + item.optionalAttributes + u'>';
        for (const SchemixAttrib& attrib : item.attribs) {
            // Each attrib is one self-closing line between its item's start and end tags.
            lines << QStringLiteral("<attrib name=\"") + attrib.name + QStringLiteral("\" value=\"") +
                         attrib.value + QStringLiteral("\"/>");
        }
        lines << QStringLiteral("</item>");
    }
    lines << QStringLiteral("</parts-list>");
    return lines;
}

QByteArray schemixXmlBytes(const QStringList& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace kx
