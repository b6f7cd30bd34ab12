/*
 * Builds the multi-article table as HTML and tab-separated text at the same time. A first pass
 * over the exported rows gathers the quick-data names as extra columns, with one value map per
 * row. After that the buffers are cleared and a header row is written with the chosen columns.
 * Each row then goes through TableWriter, which appends every cell to both buffers. Flags record
 * which marks the rows used, and once the table is closed a legend line is appended for each of
 * those marks only.
 */
#include "output/articletable.h"

#include <QHash>

namespace kx {

namespace {

using reportstyle::kCellStyle;
using reportstyle::kCrLfText;
using reportstyle::kLinkStyle;

// Background of plain cells, empty picture cells and blank mark cells.
const QString kWhite = QStringLiteral("#FFFFFF");

// "#RRGGBB" in upper-case hexadecimal, as the table's cell colours have always been written.
QString colourCode(const QColor& colour)
{
    // Each component is padded to two hex digits before upper-casing; for example QColor(0, 145,
    // 220) gives "#0091dc" and then "#0091DC".
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Cell writer bound to the report's buffers and site; each cell method appends HTML, and all but
// pictureCell also append the value and a tab to the text, so each text row ends with a tab.
struct TableWriter
{
    ReportBuffers& b;
    const ReportSite& site;

    void plainCell(const QString& colour, const QString& value)
    {
        b.html += QStringLiteral("<td bgcolor=\"") + colour + QStringLiteral("\" style=\"") + kCellStyle +
                  u"\">" + htmlText(value) + u"</td>";
        b.text += value + u'\t';
    }
    // The link goes through htmlAttribute and the shown value through htmlText; the text buffer
    // gets only the value, never the link.
    void linkCell(const QString& link, const QString& value)
    {
        b.html += QStringLiteral("<td style=\"") + kCellStyle + u"\">" + kLinkStyle + htmlAttribute(link) +
                  u"\">" + htmlText(value) + u"</a></td>";
        b.text += value + u'\t';
    }
    // Writes HTML only. An empty name gives a blank white cell; otherwise the same picture URL
    // serves as the link target and as a 30-pixel-high image.
    void pictureCell(const QString& pictureName)
    {
        if (pictureName.isEmpty()) {
            b.html += QStringLiteral("<td bgcolor=\"") + kWhite + QStringLiteral("\" style=\"") + kCellStyle +
                      QStringLiteral("\"></td>");
            return;
        }
        const QString url = htmlAttribute(site.reportPictureUrl(pictureName));
        b.html += QStringLiteral("<td valign=\"center\" style=\"") + kCellStyle +
                  QStringLiteral("\"><a href=\"") + url +
                  QStringLiteral("\" target=\"_blank\"><img height=\"30\" src=\"") + url +
                  QStringLiteral("\"/></a>") + QStringLiteral("</td>");
    }
    // HTML always gets the header cell; inText decides whether the caption also enters the text
    // header line.
    void headerCell(const QString& caption, bool inText)
    {
        b.html +=
            QStringLiteral("<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: "
                           "left; border-left:1px solid;border-right:1px solid;border-bottom:2px solid;\" "
                           "width=\"50%\"><b>") +
            htmlText(caption) + QStringLiteral("</b> </th>");
        if (inText) {
            b.text += caption + u'\t';
        }
    }
};

// Fast-type and protected rows are skipped by both passes, so quickValues and the row counter n
// stay in step.
bool exportedRow(const TableRow& row)
{
    return !row.fastType && !row.protectedRow;
}

} // namespace

void prepareArticleTable(ReportBuffers& buffers, const QList<TableRow>& rows, const CopyOptions& options,
                         const ReportWords& words, const ReportSite& site, const TableContext& context)
{
    // Quick data: a matrix of at most 101 names (columns, in order of first appearance) by row.
    QStringList names;
    QHash<QString, int> columnOfName;
    QList<QHash<int, QString>> quickValues;
    // Every exported row appends one map, even an empty one, so quickValues.at(n - 1) later finds
    // that row's values.
    if (options.on(CopyOption::QuickData)) {
        for (const TableRow& row : rows) {
            if (!exportedRow(row)) {
                continue;
            }
            QHash<int, QString> values;
            for (const QuickDataPair& pair : row.quickData) {
                // A pair with an empty name or value creates no column and fills no cell.
                if (pair.name.isEmpty() || pair.value.isEmpty()) {
                    continue;
                }
                int column = columnOfName.value(pair.name, -1);
                if (column < 0) {
                    // Once 101 names are known, new names are dropped for all later rows, while
                    // values of known names are still recorded; a name repeated in one row keeps
                    // its last value, because insert replaces.
                    if (names.size() >= kMaxQuickDataNames) {
                        continue;
                    }
                    column = int(names.size());
                    names << pair.name;
                    columnOfName.insert(pair.name, column);
                }
                values.insert(column, pair.value);
            }
            quickValues << values;
        }
    }

    // Cleared only now: the quick-data pass reads rows and writes nothing to the buffers.
    buffers.clear();
    TableWriter w{buffers, site};
    buffers.html =
        QStringLiteral(
            "<table role=\"presentation\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
            "style=\"white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px "
            "solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\">") +
        QStringLiteral("<thead><tr>");
    if (options.lineNumbers) {
        w.headerCell({}, false);
    }
    if (options.star) {
        w.headerCell(QStringLiteral("⏱ "), false);
    }
    if (options.colourCodes) {
        w.headerCell({}, false);
    }
    if (options.on(CopyOption::Drawing)) {
        w.headerCell(words.photo, false);
    }
    if (options.on(CopyOption::Symbol)) {
        w.headerCell(words.symbol, false);
    }
    if (options.on(CopyOption::PartNo)) {
        w.headerCell(words.columnPartNo, true);
    }
    if (options.on(CopyOption::Type)) {
        w.headerCell(words.columnType, true);
    }
    if (options.on(CopyOption::Description)) {
        w.headerCell(words.columnDescription, true);
    }
    if (options.on(CopyOption::PackagingUnit)) {
        w.headerCell(words.columnPackingUnit, true);
    }
    // A slot needs both the context's activity and the option bit; the header loop and the row
    // loop use this same test, so the cells line up with their captions.
    const auto slotShown = [&](int i) {
        return context.slots[size_t(i)].active && options.addInfo(i);
    };
    for (int i = 0; i < 9; ++i) {
        if (slotShown(i)) {
            w.headerCell(context.slots[size_t(i)].caption, true);
        }
    }
    const bool links = options.anyLink();
    if (links) {
        w.headerCell(words.links, true);
    }
    for (const QString& name : names) {
        w.headerCell(name, true);
    }
    buffers.text += kCrLfText;
    buffers.html += QStringLiteral("</tr></thead>") + QStringLiteral("<tbody>");

    // Legend flags, set only when the matching mark cell is written.
    bool starSeen = false;
    std::array<bool, 8> listSeen{};
    bool outdatedSeen = false, configurableSeen = false, lengthSeen = false, fastTypeSeen = false;
    int n = 0;
    for (const TableRow& row : rows) {
        if (!exportedRow(row)) {
            continue;
        }
        ++n;
        buffers.html += QStringLiteral("<tr>");
        if (options.lineNumbers) {
            w.plainCell(kWhite, QString::number(n));
        }
        if (options.star) {
            if (row.coreRange) {
                w.plainCell(QStringLiteral("#0091DC"), QStringLiteral("[S]"));
                starSeen = true;
            } else {
                w.plainCell(kWhite, {});
            }
        }
        if (options.colourCodes) {
            if (row.kind == QLatin1String("O")) {
                w.plainCell(QStringLiteral("#D00019"), QStringLiteral("[X]"));
                outdatedSeen = true;
            } else if (row.kind == QLatin1String("F")) {
                w.plainCell(QStringLiteral("#00963C"), QStringLiteral("[C]"));
                configurableSeen = true;
            } else if (row.kind == QLatin1String("X")) {
                w.plainCell(QStringLiteral("#FF9600"), QStringLiteral("[V]"));
                lengthSeen = true;
            } else if (row.kind == QLatin1String("T")) {
                w.plainCell(QStringLiteral("#FFEBF3"), QStringLiteral("[T]"));
                fastTypeSeen = true;
            } else if (row.kind == QLatin1String("A") && row.listIndex >= 1 && row.listIndex <= 8) {
                w.plainCell(colourCode(context.listColours[size_t(row.listIndex - 1)]),
                            u'[' + QString::number(row.listIndex) + u']');
                listSeen[size_t(row.listIndex - 1)] = true;
            } else {
                w.plainCell(kWhite, {});
            }
        }
        if (options.on(CopyOption::Drawing)) {
            w.pictureCell(row.photoName);
        }
        if (options.on(CopyOption::Symbol)) {
            w.pictureCell(row.symbolName);
        }
        // Kind "A" rows link part number and type to their own link; all others link to the shop
        // search for the part number.
        const bool ownLinks = row.kind == QLatin1String("A");
        const QString rowLink = ownLinks ? row.ownLink : site.shopSearchLink(row.partNo);
        if (options.on(CopyOption::PartNo)) {
            w.linkCell(rowLink, row.partNo);
        }
        if (options.on(CopyOption::Type)) {
            w.linkCell(rowLink, row.typeCode);
        }
        if (options.on(CopyOption::Description)) {
            w.plainCell(kWhite, row.description);
        }
        if (options.on(CopyOption::PackagingUnit)) {
            w.plainCell(kWhite, row.packingUnit);
        }
        for (int i = 0; i < 9; ++i) {
            if (!slotShown(i)) {
                continue;
            }
            const AddInfoSlot& slot = context.slots[size_t(i)];
            // Slots that forbid export still show real values in the first ten exported rows; from
            // row 11 on they show the slot's default text.
            w.plainCell(kWhite, slot.allowsExport || n <= 10 ? row.addInfo[size_t(i)] : slot.defaultText);
        }
        if (links) {
            buffers.html += QStringLiteral("<td style=\"") + kCellStyle + u"\">";
            // For kinds "A" and "O", each enabled icon becomes two spaces in HTML and adds nothing
            // to the text.
            const bool noLinks = row.kind == QLatin1String("A") || row.kind == QLatin1String("O");
            const auto icon = [&](CopyOption option, const char* iconName, const QString& link,
                                  bool applies = true) {
                if (!options.on(option) || !applies) {
                    return;
                }
                if (noLinks) {
                    buffers.html += QStringLiteral("&nbsp;&nbsp;");
                    return;
                }
                buffers.html += QStringLiteral("<a href=\"") + htmlAttribute(link) +
                                QStringLiteral("\" target=\"_blank\"><img src=\"") +
                                htmlAttribute(site.iconBase() + QString::fromLatin1(iconName)) +
                                QStringLiteral("\"/></a>&nbsp;&nbsp;");
                buffers.text += link + u'\t';
            };
            const ArticleLinks& l = row.links;
            icon(CopyOption::Doku, "icon_doc.gif", l.documentation);
            icon(CopyOption::Manual, "icon_catalog.gif", l.manual);
            icon(CopyOption::DataSheet, "icon_file.gif", l.datasheet);
            // The reliability data sheet icon appears only for rows in the reliability list; for
            // other rows nothing is written, not even the spacer.
            icon(CopyOption::RelDataSheet, "icon_options.gif", l.relDatasheet, row.inReliabilityList);
            icon(CopyOption::Acc, "icon_accessories.gif", l.accessories);
            icon(CopyOption::Cad, "icon_cad.gif", l.cad);
            icon(CopyOption::Eplan, "icon_link_external.gif", l.eplan);
            icon(CopyOption::Spare, "icon_tool.gif", l.spareParts);
            icon(CopyOption::Add2Basket, "icon_cart.gif", l.add2Basket);
            buffers.html += QStringLiteral("</td>");
        }
        // Missing values give empty cells, because value(c) returns an empty string for a column
        // the row did not fill.
        if (!names.isEmpty()) {
            const QHash<int, QString>& values = quickValues.at(n - 1);
            for (int c = 0; c < names.size(); ++c) {
                w.plainCell(kWhite, values.value(c));
            }
        }
        buffers.html += QStringLiteral("</tr>");
        buffers.text += kCrLfText;
    }
    buffers.html += QStringLiteral("</tbody></table>");

    // Legend lines follow the table in a fixed order: star, lists 1..8, outdated, configurable,
    // length, fast type.
    const auto legend = [&](bool seen, const QString& line) {
        if (seen) {
            buffers.appendReportLine(line, {}, {}, site);
        }
    };
    legend(starSeen, QStringLiteral("[S]= ") + words.standard);
    for (int i = 0; i < 8; ++i) {
        legend(listSeen[size_t(i)],
               u'[' + QString::number(i + 1) + QStringLiteral("]= ") + context.listDescriptions[size_t(i)]);
    }
    legend(outdatedSeen, QStringLiteral("[X]= ") + words.outdated);
    legend(configurableSeen, QStringLiteral("[C]= ") + words.configurable);
    legend(lengthSeen, QStringLiteral("[V]= ") + words.xStroke);
    legend(fastTypeSeen, QStringLiteral("[T]= Fast Type"));
}

} // namespace kx
