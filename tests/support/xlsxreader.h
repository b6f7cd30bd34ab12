#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace kx::test {

// Reads back what a test needs of a written .xlsx workbook: the sheet names, the cells of a
// sheet (text, number or empty, with their style index), the hyperlinks, row heights, the
// autofilter and the pictures. The archive is opened with libzip, the XML read with pugixml.
class XlsxReader
{
public:
    struct Cell
    {
        QString text;
        bool isString = false;
        bool isNumber = false;
        int style = 0;
    };

    explicit XlsxReader(const QString& path);

    bool isOpen() const { return m_open; }
    QStringList sheetNames() const { return m_sheets; }
    // An archive entry as it stands; empty when missing.
    QByteArray entry(const QString& name) const;

    // Sheet n counts from 1; refs are "B2".
    Cell cell(int sheet, const QString& ref) const;
    QString text(int sheet, const QString& ref) const { return cell(sheet, ref).text; }
    // The hyperlink target of a cell; empty when it has none.
    QString hyperlink(int sheet, const QString& ref) const;
    // The custom height of row r (1-based); 0 when it keeps the default.
    double rowHeight(int sheet, int row) const;
    QString autoFilter(int sheet) const;
    // The pictures of a sheet, by the cell of their top-left corner ("C2").
    QStringList pictureCells(int sheet) const;
    // The background (RGB hex, "FFDC9100" style without alpha) of a style index; empty for none.
    QString fillOfStyle(int style) const;

private:
    QByteArray sheetXml(int sheet) const;

    QString m_path;
    bool m_open = false;
    QStringList m_sheets;
    QStringList m_shared;
};

} // namespace kx::test
