/*
 * Builds the clipboard copy of a parts list as an HTML table and a matching tab-separated text in
 * one pass. buildRichCopy settles which entries to copy, fetches datasheet values for them, and
 * turns the export options into an ordered vector of RichColumn descriptors. The heading line and
 * every row walk that same vector, so each HTML cell has exactly one text field beside it. The
 * ExportSource supplies captions, pictures, links and copy permissions, and a basket link built
 * from the same entries may follow the table.
 */
#include "partslist/richcopy.h"

#include "search/productnodedata.h"

#include <QStringList>
#include <QUrl>

namespace kx {

namespace {

const char kTableStyle[] =
    "white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px solid; "
    "color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;";
const char kHeadStyle[] = "white-space:nowrap;padding-left:3px;padding-right:3px;text-align: left; "
                          "border-left:1px solid;border-right:1px solid;border-bottom:2px solid;";
const char kCellStyle[] = "white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid";
const char kLinkColour[] = "#0091DC";
// Link icon file names, indexed by link kind. A Link column reads kIcons[kind], so every link kind
// it is given must be below 12.
const char* const kIcons[12] = {"icon_doc.gif",         "icon_catalog.gif",       "icon_file.gif",
                                "icon_accessories.gif", "icon_cad.gif",           "icon_image.gif",
                                "icon_options.gif",     "icon_product.gif",       "icon_tool.gif",
                                "icon_cart.gif",        "icon_link_external.gif", "icon_file.gif"};

// Link kinds that get one extra column for each extra language enabled in the options; any other
// kind gets only its default column.
bool languageKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 8 || kind == 11;
}

// The low byte is written first, then the middle and high bytes, each as two upper-case hex
// digits: 0x00FF8000 gives "#0080FF".
QString hexColour(quint32 bgr)
{
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// A value of the basket address: anything but letters, digits and "-._~" is percent-encoded.
QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The href is escaped here, but inner is inserted as given, so callers pass markup they have
// already escaped.
QString anchor(const QString& url, const QString& inner)
{
    return QStringLiteral("<a href=\"") + escaped(url) + QStringLiteral("\" style=\"color:") +
           QLatin1String(kLinkColour) + QStringLiteral("\">") + inner + QStringLiteral("</a>");
}

// Maps a value column to the additional-info number whose copy permission applies to it. Columns 9
// and 10 give 1 and 2, columns 13 to 19 give 3 to 9 (15 gives 5), and any other column gives 0,
// meaning no restriction.
int addInfoOfColumn(int column)
{
    if (column == 9 || column == 10) {
        return column - 8;
    }
    if (column >= 13 && column <= 19) {
        return column - 10;
    }
    return 0;
}

// One output column. kind chooses how a cell is filled; index is the picture type, value column,
// link kind or datasheet attribute number, depending on kind; language is an index into
// linkLanguages(), or -1 for the default link.
struct RichColumn
{
    enum Kind
    {
        Colour,
        LineNo,
        Picture,
        Value,
        Link,
        Attribute
    } kind;
    int index = 0;
    int language = -1;
    QString heading;
};

} // namespace

RichCopy buildRichCopy(const std::vector<PartsListEntry>& entries, const std::vector<int>& indexes,
                       const ExportOptions& o, ExportSource& source)
{
    // An empty selection means every entry, in list order.
    std::vector<int> chosenEntries = indexes;
    if (chosenEntries.empty()) {
        for (int e = 0; e < int(entries.size()); ++e) {
            chosenEntries.push_back(e);
        }
    }
    const ExportCaptions captions = source.captions();

    DatasheetTable datasheet;
    // The limit is checked against the size of the whole list, not the number of chosen entries.
    // Datasheet rows are keyed by the position n in chosenEntries.
    const bool withDatasheet = o.datasheet && int(entries.size()) < kRichCopyDatasheetLimit;
    if (withDatasheet) {
        for (int n = 0; n < int(chosenEntries.size()); ++n) {
            datasheet.add(n, source.quickData(entries[size_t(chosenEntries[size_t(n)])]));
        }
    }

    // Column order is colour, line number, pictures, chosen value columns, then links (each
    // followed by its language variants), then datasheet attributes. The header and the rows both
    // iterate this vector, so the order is the same in both.
    std::vector<RichColumn> columns;
    if (o.colourCodes) {
        columns.push_back({RichColumn::Colour, 0, -1, QString()});
    }
    if (o.lineNumbers) {
        columns.push_back({RichColumn::LineNo, 0, -1, QStringLiteral("#")});
    }
    if (o.photo) {
        columns.push_back({RichColumn::Picture, int(ExportPicture::Photo), -1, captions.photo});
    }
    if (o.smallPicture) {
        columns.push_back({RichColumn::Picture, int(ExportPicture::SmallPicture), -1, captions.smallPicture});
    }
    if (o.symbol) {
        columns.push_back({RichColumn::Picture, int(ExportPicture::Symbol), -1, captions.symbol});
    }
    for (const int column : o.chosenColumns()) {
        columns.push_back({RichColumn::Value, column, -1, captions.columns[size_t(column)]});
    }
    for (const int kind : o.chosenLinks()) {
        columns.push_back({RichColumn::Link, kind, -1, captions.links[size_t(kind)]});
        if (!languageKind(kind)) {
            continue;
        }
        for (int n = 0; n < ExportOptions::LanguageCount; ++n) {
            if (o.extraLanguage[size_t(n)]) {
                const int language = o.extraLanguageIndex[size_t(n)];
                // The heading is the link caption followed by the trimmed language entry in
                // brackets: caption "Datasheet" with entry " DE " gives "Datasheet [DE]".
                columns.push_back({RichColumn::Link, kind, language,
                                   captions.links[size_t(kind)] + QStringLiteral(" [") +
                                       linkLanguages()[size_t(language)].entry.trimmed() + u']'});
            }
        }
    }
    // One attribute column for each name the datasheet collected.
    for (int a = 0; a < datasheet.names().size(); ++a) {
        columns.push_back({RichColumn::Attribute, a, -1, datasheet.names().at(a)});
    }

    RichCopy copy;
    QString& html = copy.html;
    QString& text = copy.text;
    html += QStringLiteral("<table style=\"") + QLatin1String(kTableStyle) +
            QStringLiteral("\" cellspacing=\"0\" cellpadding=\"10\" border=\"0\">");
    // The text gets a heading line only when the HTML gets a header row, so the text and the table
    // keep the same number of rows.
    if (o.tableHeader) {
        QStringList headings;
        html += QStringLiteral("<tr>");
        for (const RichColumn& column : columns) {
            html += QStringLiteral("<th style=\"") + QLatin1String(kHeadStyle) + QStringLiteral("\"><b>") +
                    escaped(column.heading) + QStringLiteral("</b></th>");
            headings << column.heading;
        }
        html += QStringLiteral("</tr>");
        text += headings.join(u'\t') + QStringLiteral("\r\n");
    }

    for (int n = 0; n < int(chosenEntries.size()); ++n) {
        const int e = chosenEntries[size_t(n)];
        const PartsListEntry& entry = entries[size_t(e)];
        // Without colour codes every cell is white. The Colour column instead uses the strong
        // variant of the entry's colour and leaves its text empty.
        const QString background = o.colourCodes ? hexColour(entry.links.color) : QStringLiteral("#FFFFFF");
        QStringList cells;
        html += QStringLiteral("<tr>");
        for (const RichColumn& column : columns) {
            QString inner;
            QString plain;
            QString cellBackground = background;
            switch (column.kind) {
            case RichColumn::Colour:
                cellBackground = hexColour(strongColourCode(entry.links.color));
                break;
            case RichColumn::LineNo:
                // The number is the entry's position in the whole list plus one, not its position
                // in the copy: copying entries 4 and 7 numbers them 5 and 8.
                plain = QString::number(e + 1);
                inner = plain;
                break;
            case RichColumn::Picture: {
                const QString url = source.pictureLink(ExportPicture(column.index), entry, true);
                plain = url;
                if (!url.isEmpty()) {
                    inner = QStringLiteral("<center><img src=\"") + escaped(url) +
                            QStringLiteral("\" height=\"30\"></center>");
                }
                break;
            }
            case RichColumn::Value: {
                const int info = addInfoOfColumn(column.index);
                // Additional-info values are blanked from list row kUncopyableRows onward when the
                // source says that info may not be copied. Earlier rows, and columns that map to
                // 0, always show the value.
                plain = info > 0 && e >= kUncopyableRows && !source.addInfoCopyable(info)
                            ? QString()
                            : entry.column(column.index);
                inner = escaped(plain);
                // A non-empty column 4 value is linked to the product page, but only when the
                // source returns an address for it.
                if (column.index == 4 && !plain.isEmpty()) {
                    const QString url = source.productPageLink(entry);
                    if (!url.isEmpty()) {
                        inner = anchor(url, inner);
                    }
                }
                break;
            }
            case RichColumn::Link: {
                // A language column passes that language's country path to the source; the default
                // column passes an empty path.
                const QString path =
                    column.language >= 0 ? linkLanguages()[size_t(column.language)].countryPath : QString();
                plain = source.link(column.index, entry, path);
                // When there is no link the cell stays empty. Otherwise the cell holds a linked
                // icon, and the link's text is the alt text.
                if (!plain.isEmpty()) {
                    inner =
                        anchor(plain, QStringLiteral("<img src=\"") + escaped(source.iconBase()) +
                                          QLatin1String(kIcons[column.index]) + QStringLiteral("\" alt=\"") +
                                          escaped(captions.linkTexts[size_t(column.index)]) +
                                          QStringLiteral("\" border=\"0\">"));
                }
                break;
            }
            case RichColumn::Attribute:
                // Datasheet rows were added by position n in chosenEntries, so they are looked up
                // by n, not by the list index e.
                plain = datasheet.value(n, column.index);
                inner = escaped(plain);
                break;
            }
            html += QStringLiteral("<td bgcolor=\"") + cellBackground + QStringLiteral("\" style=\"") +
                    QLatin1String(kCellStyle) + QStringLiteral(";background-color:") + cellBackground +
                    QStringLiteral("\">") + inner + QStringLiteral("</td>");
            // A line break inside a value would start a new row in the text.
            cells << QString(plain).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        }
        html += QStringLiteral("</tr>");
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    html += QStringLiteral("</table>");

    // Basket parameters are numbered by position in the copy, starting at 1. Two entries give m_1,
    // q_1, m_2 and q_2. A length-to-give article adds xm_n, and a configurable article adds ic1_n
    // and ic2_n.
    if (o.basketLink) {
        QStringList parameters;
        for (int n = 0; n < int(chosenEntries.size()); ++n) {
            const PartsListEntry& entry = entries[size_t(chosenEntries[size_t(n)])];
            const QString number = QString::number(n + 1);
            parameters << QStringLiteral("m_") + number + u'=' + encoded(entry.at(sub::PartNo))
                       << QStringLiteral("q_") + number + u'=' + encoded(entry.quantity);
            const QString kind = source.kind(entry);
            if (kind == kind::LengthToGive) {
                parameters << QStringLiteral("xm_") + number + u'=' + encoded(entry.at(sub::Stroke));
            } else if (kind == kind::Configurable) {
                parameters << QStringLiteral("ic1_") + number + u'=' + encoded(entry.at(sub::Id1))
                           << QStringLiteral("ic2_") + number + u'=' + encoded(entry.at(sub::Id2));
            }
        }
        // The campaign query is appended exactly as the source returns it, after the last
        // parameter. The text copy ends with the bare address.
        const QString url = source.shopBaseUrl() + QStringLiteral("ols/addtobasket/wrap?") +
                            parameters.join(u'&') + source.campaignQuery();
        html += QStringLiteral("<br>") +
                anchor(url, QStringLiteral("<img src=\"") + escaped(source.iconBase()) +
                                QStringLiteral("icon_cart.gif\" border=\"0\"> ") + escaped(captions.basket));
        text += url + QStringLiteral("\r\n");
    }
    return copy;
}

} // namespace kx
