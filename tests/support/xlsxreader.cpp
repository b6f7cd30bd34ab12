/*
 * Reads parts of a written .xlsx archive back for test assertions. The constructor reads the sheet
 * names and the shared string table once. Every other query reopens the archive through entry(),
 * parses the sheet, styles or relationship XML again with pugixml, and searches it by cell
 * reference, row number or index. A missing entry or unreadable XML yields an empty document, so
 * lookups then return empty text or zero.
 */
#include "xlsxreader.h"

#include <pugixml.hpp>
#include <zip.h>

namespace kx::test {

namespace {

// On empty or unparsable input the document stays empty; every child() chain on it gives null
// nodes, so the callers' loops simply find nothing.
pugi::xml_document parse(const QByteArray& xml)
{
    pugi::xml_document doc;
    doc.load_buffer(xml.constData(), size_t(xml.size()));
    return doc;
}

QString nodeText(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

// Spreadsheet letters with no zero digit: 0 gives "A", 25 gives "Z"; 26 gives c=27, r=0 ("A"),
// c=1, r=0 ("A"), so "AA". An input of -1 gives an empty name.
QString columnName(int zeroBased)
{
    QString name;
    int c = zeroBased + 1;
    while (c > 0) {
        const int r = (c - 1) % 26;
        name.prepend(QChar(u'A' + r));
        c = (c - 1) / 26;
    }
    return name;
}

} // namespace

XlsxReader::XlsxReader(const QString& path) : m_path(path)
{
    const QByteArray workbook = entry(QStringLiteral("xl/workbook.xml"));
    // False when the archive cannot be opened or has no workbook.xml, since entry() returns empty
    // bytes in both cases.
    m_open = !workbook.isEmpty();
    const pugi::xml_document doc = parse(workbook);
    for (const pugi::xml_node sheet : doc.child("workbook").child("sheets").children("sheet")) {
        m_sheets << QString::fromUtf8(sheet.attribute("name").value());
    }
    const pugi::xml_document shared = parse(entry(QStringLiteral("xl/sharedStrings.xml")));
    for (const pugi::xml_node si : shared.child("sst").children("si")) {
        QString value;
        // Collects every text run under the entry, including rich-text runs, and joins them into
        // one string.
        for (const pugi::xpath_node t : si.select_nodes(".//t")) {
            value += nodeText(t.node());
        }
        // The position in m_shared is the shared-string index that cell() looks up for type "s".
        m_shared << value;
    }
}

QByteArray XlsxReader::entry(const QString& name) const
{
    int error = 0;
    // No handle is kept between calls; each lookup opens and closes the archive again.
    zip_t* archive = zip_open(m_path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive) {
        return {};
    }
    QByteArray bytes;
    zip_stat_t stat;
    // The stat gives the uncompressed size, so the buffer can be allocated before reading.
    if (zip_stat(archive, name.toUtf8().constData(), 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(archive, name.toUtf8().constData(), 0)) {
            bytes.resize(qsizetype(stat.size));
            const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
            // Trims to the bytes actually read; a failed read (-1) gives an empty result.
            bytes.resize(read < 0 ? 0 : qsizetype(read));
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return bytes;
}

QByteArray XlsxReader::sheetXml(int sheet) const
{
    return entry(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
}

XlsxReader::Cell XlsxReader::cell(int sheet, const QString& ref) const
{
    const pugi::xml_document doc = parse(sheetXml(sheet));
    Cell result;
    for (const pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
        for (const pugi::xml_node c : row.children("c")) {
            // References are compared as exact text, so "b2" does not find "B2".
            if (QString::fromUtf8(c.attribute("r").value()) != ref) {
                continue;
            }
            // A cell without an "s" attribute reads as style 0.
            result.style = c.attribute("s").as_int();
            const QString type = QString::fromUtf8(c.attribute("t").value());
            const QString value = nodeText(c.child("v"));
            if (type == QLatin1String("s")) {
                result.isString = true;
                // The "v" text is a shared-string index; an index out of range gives an empty
                // string.
                result.text = m_shared.value(value.toInt());
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                result.isString = true;
                // Inline strings keep their text in is/t rather than in v.
                result.text = value.isEmpty() ? nodeText(c.child("is").child("t")) : value;
            } else if (!value.isEmpty()) {
                result.isNumber = true;
                result.text = value;
            }
            return result;
        }
    }
    return result;
}

QString XlsxReader::hyperlink(int sheet, const QString& ref) const
{
    const pugi::xml_document doc = parse(sheetXml(sheet));
    QString id;
    for (const pugi::xml_node link : doc.child("worksheet").child("hyperlinks").children("hyperlink")) {
        if (QString::fromUtf8(link.attribute("ref").value()) == ref) {
            // The last matching hyperlink wins because the loop does not stop; the id is resolved
            // in the sheet's relationship file.
            id = QString::fromUtf8(link.attribute("r:id").value());
        }
    }
    if (id.isEmpty()) {
        return {};
    }
    const pugi::xml_document rels =
        parse(entry(QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(sheet)));
    for (const pugi::xml_node rel : rels.child("Relationships").children("Relationship")) {
        if (QString::fromUtf8(rel.attribute("Id").value()) == id) {
            return QString::fromUtf8(rel.attribute("Target").value());
        }
    }
    return {};
}

double XlsxReader::rowHeight(int sheet, int row) const
{
    const pugi::xml_document doc = parse(sheetXml(sheet));
    for (const pugi::xml_node r : doc.child("worksheet").child("sheetData").children("row")) {
        if (r.attribute("r").as_int() == row) {
            // A row height counts only when customHeight is set; otherwise the result is 0, the
            // same as for a missing row.
            return r.attribute("customHeight").as_bool() ? r.attribute("ht").as_double() : 0;
        }
    }
    return 0;
}

QString XlsxReader::autoFilter(int sheet) const
{
    const pugi::xml_document doc = parse(sheetXml(sheet));
    return QString::fromUtf8(doc.child("worksheet").child("autoFilter").attribute("ref").value());
}

QStringList XlsxReader::pictureCells(int sheet) const
{
    const pugi::xml_document rels =
        parse(entry(QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(sheet)));
    QString drawing;
    for (const pugi::xml_node rel : rels.child("Relationships").children("Relationship")) {
        const QString target = QString::fromUtf8(rel.attribute("Target").value());
        // The last drawing relationship wins, and only its file name is kept, because the drawing
        // is looked up under xl/drawings/.
        if (target.contains(QLatin1String("drawings/"))) {
            drawing = target.section(u'/', -1);
        }
    }
    QStringList cells;
    if (drawing.isEmpty()) {
        return cells;
    }
    const pugi::xml_document doc = parse(entry(QStringLiteral("xl/drawings/") + drawing));
    for (const pugi::xpath_node anchor :
         doc.select_nodes("//*[local-name()='twoCellAnchor' or local-name()='oneCellAnchor']")) {
        const pugi::xml_node from = anchor.node().find_child([](const pugi::xml_node& n) {
            return QString::fromUtf8(n.name()).endsWith(QLatin1String("from"));
        });
        int col = -1;
        int row = -1;
        for (const pugi::xml_node n : from.children()) {
            const QString name = QString::fromUtf8(n.name());
            if (name.endsWith(QLatin1String(":col"))) {
                col = nodeText(n).toInt();
            } else if (name.endsWith(QLatin1String(":row"))) {
                row = nodeText(n).toInt();
            }
        }
        // Drawing coordinates are zero-based: col 2, row 1 gives "C2". An anchor without a from
        // element gives "0".
        cells << columnName(col) + QString::number(row + 1);
    }
    return cells;
}

QString XlsxReader::fillOfStyle(int style) const
{
    const pugi::xml_document doc = parse(entry(QStringLiteral("xl/styles.xml")));
    int index = 0;
    int fillId = -1;
    for (const pugi::xml_node x : doc.child("styleSheet").child("cellXfs").children("xf")) {
        // The xf at position style gives the fill index; a style past the end leaves fillId at -1,
        // and then no fill matches.
        if (index++ == style) {
            fillId = x.attribute("fillId").as_int();
        }
    }
    index = 0;
    for (const pugi::xml_node fill : doc.child("styleSheet").child("fills").children("fill")) {
        if (index++ == fillId) {
            const QString rgb =
                QString::fromUtf8(fill.child("patternFill").child("fgColor").attribute("rgb").value());
            // An eight-digit ARGB value drops its alpha pair, so "FFDC9100" becomes "DC9100";
            // other lengths are returned as they stand.
            return rgb.size() == 8 ? rgb.mid(2) : rgb;
        }
    }
    return {};
}

} // namespace kx::test
