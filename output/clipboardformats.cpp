/*
 * Builds copied reports in two parallel forms: plain text with CR LF line ends, and HTML, both
 * appended step by step into one ReportBuffers pair. prepareHtmlAndTxtStrings writes a
 * single-article report: pictures, then a header from prepareHeaderForClipboard, then a
 * caption/value table, then link rows. prepareArticleTable writes a multi-row table followed by a
 * legend, and prepareLinkReport writes a short linked note. On the way into the HTML, text goes
 * through htmlText and addresses through htmlAttribute, while the text buffer gets them unchanged.
 * CopyOptions choose the parts, ReportWords supplies the captions and ReportSite the base
 * addresses.
 */
#include "output/clipboardformats.h"

#include "services/spareparts.h"

#include <QHash>
#include <cstdio>

namespace kx {

namespace {

// Line ending appended to the plain-text buffer after each report line.
const QString kCrLfText = QStringLiteral("\r\n");
// Deliberately left open after href=": callers append the encoded address and then close the tag
// with "\">".
const QString kLinkStyle = QStringLiteral("<a style=\"color: #0091DC;\" href=\"");
// Shared style of the data cells; callers close the style attribute themselves after appending it.
const QString kCellStyle =
    QStringLiteral("white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid");
// Opened after the picture row; prepareHtmlAndTxtStrings closes it in its final
// "</table></Font></body>".
const QString kFontOpen = QStringLiteral("<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">");
const QString kWhite = QStringLiteral("#FFFFFF");

// Drops every character QChar::isSpace accepts, not only blanks, so "AB 12\tC" becomes "AB12C";
// the header uses it for type codes.
QString withoutWhitespace(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace()) {
            result += c;
        }
    }
    return result;
}

// "#RRGGBB" in upper-case hexadecimal, as the table's cell colours have always been written.
QString colourCode(const QColor& colour)
{
    // Each channel is zero-padded to two hex digits before upper-casing, so red 0, green 145, blue
    // 220 gives "#0091DC".
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

QString ReportSite::iconBase() const
{
    // The result ends in '/', so callers append a bare icon file name such as "logo.png".
    return downloadServer + QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Pictures/icon/");
}

QString ReportSite::reportPictureUrl(const QString& pictureName) const
{
    // Photos and symbols share this address shape; no separator is inserted between shopBaseUrl
    // and "media/catalog/".
    return shopBaseUrl + QStringLiteral("media/catalog/") + pictureName + QStringLiteral("_378x283-j.jpg");
}

QString ReportSite::shopSearchLink(const QString& partNo) const
{
    // The part number is encoded with urlEncodeIdentCode before it enters the query, while
    // campaignParam is appended exactly as stored.
    return shopBaseUrl + shopCountryPath + QStringLiteral("/search/?text=") + urlEncodeIdentCode(partNo) +
           campaignParam;
}

QString DisplayedArticle::copyTypeCode() const
{
    // Picks the longer of the two codes, and typeCode on a tie, e.g. editId1 "AB-12X" beats
    // typeCode "AB-12".
    return editId1.size() > typeCode.size() ? editId1 : typeCode;
}

bool CopyOptions::anyLink() const
{
    // These nine options are the link options; prepareArticleTable adds its Links column only when
    // at least one is on.
    for (CopyOption o :
         {CopyOption::Doku, CopyOption::Manual, CopyOption::DataSheet, CopyOption::RelDataSheet,
          CopyOption::Acc, CopyOption::Cad, CopyOption::Eplan, CopyOption::Spare, CopyOption::Add2Basket}) {
        if (on(o)) {
            return true;
        }
    }
    return false;
}

CopyOptions CopyOptions::freshInstallation()
{
    // Starts from a default CopyOptions and switches on six options; every other option keeps its
    // default value.
    CopyOptions options;
    for (CopyOption o : {CopyOption::Drawing, CopyOption::Symbol, CopyOption::PartNo, CopyOption::Type,
                         CopyOption::Description, CopyOption::Doku}) {
        options.set(o, true);
    }
    return options;
}

ReportWords ReportWords::english()
{
    ReportWords w;
    w.copy = QStringLiteral("Copy");
    w.documentation = QStringLiteral("Documentation");
    w.manual = QStringLiteral("Operating instruct.");
    w.datasheet = QStringLiteral("Data sheet");
    w.relDatasheet = QStringLiteral("Datasheet Product Reliability");
    w.accessories = QStringLiteral("Accessories");
    w.cad = QStringLiteral("CAD");
    w.spareParts = QStringLiteral("Spare parts");
    w.add2Basket = QStringLiteral("Add to Online Basket");
    w.language = QStringLiteral("Language");
    w.outdated = QStringLiteral("Phased-out products");
    w.columnType = QStringLiteral("Type");
    w.columnPartNo = QStringLiteral("Part no.");
    w.columnDescription = QStringLiteral("Designation");
    w.columnPackingUnit = QStringLiteral("PU");
    w.photo = QStringLiteral("Photo");
    w.symbol = QStringLiteral("Symbol");
    w.links = QStringLiteral("Links");
    w.quickData = QStringLiteral("data sheet values");
    w.copyLink = QStringLiteral("Copy Link");
    w.standard = QStringLiteral("Quickly available and ready to ship");
    // The last two captions start with a space, like the ones fromProgramStrings builds, so the
    // legend lines read the same in both cases.
    w.configurable = QStringLiteral(" Configurable");
    w.xStroke = QStringLiteral(" X-Length");
    return w;
}

ReportWords ReportWords::fromProgramStrings(const std::function<QString(int)>& s, bool stopwatchCountry)
{
    ReportWords w;
    // Every caption is looked up in s by a fixed index; none of the looked-up texts is checked for
    // emptiness.
    w.copy = s(28);
    w.documentation = s(17);
    w.manual = s(29);
    w.datasheet = s(18);
    w.relDatasheet = s(216);
    w.accessories = s(19);
    w.cad = s(20);
    w.spareParts = s(24);
    w.add2Basket = s(25);
    w.language = s(12);
    w.outdated = s(182);
    w.columnType = s(44);
    w.columnPartNo = s(14);
    w.columnDescription = s(43);
    w.columnPackingUnit = s(144);
    w.photo = s(21);
    w.symbol = s(23);
    w.links = s(177);
    w.quickData = s(184);
    w.copyLink = s(212);
    // The choice of text depends on stopwatchCountry, and only that branch gets a leading space;
    // configurable and xStroke always get one.
    w.standard = stopwatchCountry ? u' ' + s(138) : s(277);
    w.configurable = u' ' + s(141);
    w.xStroke = u' ' + s(140);
    return w;
}

QString htmlText(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (QChar c : value) {
        // Replaces the four characters that could open a tag, start an entity or end a
        // double-quoted attribute, so `A<B & "C"` becomes `A&lt;B &amp; &quot;C&quot;`;
        // apostrophes pass through.
        switch (c.unicode()) {
        case u'&':
            result += QStringLiteral("&amp;");
            break;
        case u'<':
            result += QStringLiteral("&lt;");
            break;
        case u'>':
            result += QStringLiteral("&gt;");
            break;
        case u'"':
            result += QStringLiteral("&quot;");
            break;
        default:
            result += c;
        }
    }
    return result;
}

QString htmlAttribute(const QString& url)
{
    // Addresses keep their "&" separators (pasted reports have always carried them raw); only
    // what could end the attribute or open a tag is percent-encoded, which keeps the address valid.
    QString result;
    result.reserve(url.size());
    for (QChar c : url) {
        // For example `x?a=1&b="2"` becomes `x?a=1&b=%222%22`, keeping the raw "&".
        switch (c.unicode()) {
        case u'"':
            result += QStringLiteral("%22");
            break;
        case u'<':
            result += QStringLiteral("%3C");
            break;
        case u'>':
            result += QStringLiteral("%3E");
            break;
        default:
            result += c;
        }
    }
    return result;
}

void ReportBuffers::appendReportLine(const QString& line, const QString& link, const QString& icon,
                                     const ReportSite& site)
{
    // The icon appears only in the HTML, as an image after the line; the text buffer never
    // mentions it.
    const QString image =
        icon.isEmpty() ? QString()
                       : QStringLiteral(" <img src=\"") + htmlAttribute(site.iconBase() + icon) + u"\">";
    // With a link, the text line reads "line --> link" and the HTML wraps the escaped line in a
    // styled anchor; either way the HTML line ends in <br>.
    if (!link.isEmpty()) {
        text += line + QStringLiteral(" --> ") + link + kCrLfText;
        html += kLinkStyle + htmlAttribute(link) + u"\">" + htmlText(line) + u"</a>" + image + u"<br>";
    } else {
        text += line + kCrLfText;
        html += htmlText(line) + image + u"<br>";
    }
}

void ReportBuffers::prepareTableLine(const QString& caption, const QString& value)
{
    // Adds one two-cell row only; the surrounding table and tbody must already be open, and the
    // caller closes them.
    const QString cell = QStringLiteral("<td style=\"") + kCellStyle + u"\">";
    html += u"<tr>" + cell + htmlText(caption) + u"</td>" + cell + htmlText(value) + u"</td>" + u"</tr>";
    // Text form is "caption : value" on its own line.
    text += caption + QStringLiteral(" : ") + value + kCrLfText;
}

void ReportBuffers::appendLinkRow(const QString& icon, const QString& caption, const QString& link,
                                  bool trsCopy, const ReportSite& site)
{
    const QString href = htmlAttribute(link);
    // The trsCopy form is a single cell holding a styled link; the other form adds an icon cell
    // that links to the same address. The text line is identical in both forms.
    if (trsCopy) {
        html += u"<tr>" + QStringLiteral("<td style=\"border: currentColor\">") + kLinkStyle + href + u"\">" +
                htmlText(caption) + u"</a></td>" + u"</tr>";
    } else {
        html += u"<tr>" + QStringLiteral("<td><a href=\"") + href +
                QStringLiteral("\" target=\"_blank\"><img src=\"") + htmlAttribute(site.iconBase() + icon) +
                QStringLiteral("\"/></a></td>") + u"<td>" + kLinkStyle + href + u"\">" + htmlText(caption) +
                u"</a></td>" + u"</tr>";
    }
    text += caption + QStringLiteral(" --> ") + link + kCrLfText;
}

void prepareHeaderForClipboard(ReportBuffers& buffers, const DisplayedArticle& article,
                               const ReportSite& site)
{
    const QString& d = article.description;
    // Compares the first two characters of the two codes: editId1 "KX12-A" and typeCode "KX 12"
    // both start "KX", so the line reads "description KX 12".
    if (article.editId1.left(2) == article.typeCode.left(2)) {
        const QString line = d + u' ' + article.typeCode;
        buffers.appendReportLine(line, article.editId1.isEmpty() ? article.links.productPage : QString(), {},
                                 site);
    } else {
        buffers.appendReportLine(d, {}, {}, site);
    }
    // A blank text line after the description; the HTML counterpart is the bold section opened
    // next.
    buffers.text += kCrLfText;
    buffers.html += QStringLiteral("<b>");
    // Without a displayed row the header ends after the description line.
    if (!article.hasRow) {
        return;
    }
    const QString& page = article.links.productPage;
    // The row kind picks the code shown: "X" keeps typeCode as is, while "F" strips its
    // whitespace. Other kinds use editId1 when it differs from partNo, otherwise typeCode, and add
    // editId2 when it is visible and set.
    if (article.kind == QLatin1String("X")) {
        // The displayed type code of a length row is already completed with Edit_X.
        buffers.appendReportLine(article.typeCode, page, {}, site);
    } else if (article.kind == QLatin1String("F")) {
        buffers.appendReportLine(withoutWhitespace(article.typeCode), page, {}, site);
    } else {
        const QString code = article.editId1 != article.partNo ? article.editId1 : article.typeCode;
        buffers.appendReportLine(withoutWhitespace(code), page, {}, site);
        if (article.id2Visible && !article.editId2.isEmpty()) {
            buffers.appendReportLine(withoutWhitespace(article.editId2), page, {}, site);
        }
    }
    // The part number line carries no link; core-range articles get the blue icon after it.
    buffers.appendReportLine(article.partNo, {},
                             article.coreRange ? QStringLiteral("icon_seg_s_blue.png") : QString(), site);
    buffers.text += kCrLfText;
    buffers.html += QStringLiteral("</b><br>");
}

void prepareHtmlAndTxtStrings(ReportBuffers& buffers, const DisplayedArticle& article,
                              const CopyOptions& options, const ReportWords& words, const ReportSite& site,
                              bool trsCopy)
{
    // Clears first, so each call rebuilds both buffers from scratch. It then writes, in order: a
    // picture row table, the font and header, the data table, a dashed text separator and the link
    // table.
    buffers.clear();
    buffers.html = trsCopy
                       ? QStringLiteral("<body><br><table style=\"border: currentColor\" width=\"100%\"><tr>")
                       : QStringLiteral("<body><br><table border=\"0\"><tr>");
    QString photoUrl;
    // The photo needs both a name and the Drawing option; trsCopy gives a plain 100-high image,
    // otherwise a 150-high image linking to itself.
    if (!article.photoName.isEmpty() && options.on(CopyOption::Drawing)) {
        photoUrl = site.reportPictureUrl(article.photoName);
        const QString src = htmlAttribute(photoUrl);
        buffers.text += photoUrl + kCrLfText;
        buffers.html +=
            trsCopy
                ? QString(QStringLiteral("<td style=\"border: currentColor\"><img height = \"100\" src=\"") +
                          src + QStringLiteral("\"></td>"))
                : QString(QStringLiteral("<td><a href=\"") + src +
                          QStringLiteral("\" target=\"_blank\"><img height = \"150\" src=\"") + src +
                          QStringLiteral("\"></a></td>"));
    }
    // Same rule for the symbol: trsCopy gives a plain 60-high image, otherwise a bottom-aligned
    // 100-high image linking to itself.
    if (!article.symbolName.isEmpty() && options.on(CopyOption::Symbol)) {
        const QString url = site.reportPictureUrl(article.symbolName);
        const QString src = htmlAttribute(url);
        buffers.text += url + kCrLfText;
        buffers.html +=
            trsCopy
                ? QString(QStringLiteral("<td style=\"border: currentColor\"><img height = \"60\"  src=\"") +
                          src + QStringLiteral("\"/></td>"))
                : QString(QStringLiteral("<td valign=\"bottom\"><a href=\"") + src +
                          QStringLiteral("\" target=\"_blank\"><img height = \"100\"  src=\"") + src +
                          QStringLiteral("\"/></a></td>"));
    }
    if (!trsCopy) {
        // The logo leads to the maker's site rather than to a photo address that may be a bare
        // file name; without a site address the article's product page is the next best target.
        const QString logoLink = site.logoLink.isEmpty() ? article.links.productPage : site.logoLink;
        buffers.html += QStringLiteral("<td valign=\"top\"><a href=\"") + htmlAttribute(logoLink) +
                        QStringLiteral("\" align=\"right\" target=\"_blank\"><img src=\"") +
                        htmlAttribute(site.iconBase() + QStringLiteral("logo.png")) +
                        QStringLiteral("\"/></a></td>");
    }
    // Closes the picture row even when no picture cell was written, leaving an empty row.
    buffers.html += QStringLiteral("</tr></table><br><br>") + kFontOpen;
    prepareHeaderForClipboard(buffers, article, site);
    buffers.html +=
        QStringLiteral(
            "<table cellpadding=\"1\" style=\"white-space:nowrap;border-collapse:collapse;border-color:"
            "black;border-bottom:2px solid; color:#000000;font-family: "
            "Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\">") +
        QStringLiteral("<tbody>");

    // The data rows follow this order: part number, packing unit, the nine add-info slots, the
    // search key, then quick data.
    if (options.on(CopyOption::PartNo)) {
        buffers.prepareTableLine(words.columnPartNo, article.partNo);
    }
    if (options.on(CopyOption::PackagingUnit)) {
        // The packing unit column shows editNo, not a field named for packing units.
        buffers.prepareTableLine(words.columnPackingUnit, article.editNo);
    }
    for (int i = 0; i < 9; ++i) {
        const AddInfoSlot& slot = article.addInfo[size_t(i)];
        // A slot is listed only when it is active, has a value and its own addInfo option is on.
        if (slot.active && !slot.value.isEmpty() && options.addInfo(i)) {
            buffers.prepareTableLine(slot.caption, slot.value);
        }
    }
    // The search key row ignores CopyOptions and appears whenever it has a value.
    if (!article.searchKeyValue.isEmpty()) {
        buffers.prepareTableLine(article.searchKeyCaption, article.searchKeyValue);
    }
    if (options.on(CopyOption::QuickData)) {
        for (const QuickDataPair& pair : article.quickData) {
            // Pairs that miss a name or a value are skipped rather than written as half-empty
            // rows.
            if (!pair.name.isEmpty() && !pair.value.isEmpty()) {
                buffers.prepareTableLine(pair.name, pair.value);
            }
        }
    }
    buffers.html += QStringLiteral("</tbody> </table><br>");
    // Thirty-six dashes separate data from links in the text form only; the HTML shows the break
    // by closing one table and opening another.
    buffers.text += QString(36, u'-') + kCrLfText;
    buffers.html += trsCopy ? QStringLiteral("<table style=\"border: currentColor\" width=\"100%\">")
                            : QStringLiteral("<table border=\"0\">");

    const ArticleLinks& links = article.links;
    // Each row needs its option switched on; shown adds a per-article condition. The order of the
    // calls below fixes the order of the links.
    const auto row = [&](CopyOption option, const char* icon, const QString& caption, const QString& link,
                         bool shown = true) {
        if (options.on(option) && shown) {
            buffers.appendLinkRow(QString::fromLatin1(icon), caption, link, trsCopy, site);
        }
    };
    row(CopyOption::Doku, "icon_doc.gif", words.documentation, links.documentation);
    row(CopyOption::Manual, "icon_catalog.gif", words.manual, links.manual);
    row(CopyOption::DataSheet, "icon_file.gif", words.datasheet, links.datasheet);
    row(CopyOption::RelDataSheet, "icon_options.gif", words.relDatasheet, links.relDatasheet,
        article.relDatasheetShown);
    // This caption is fixed text rather than one from ReportWords, so it is never translated.
    row(CopyOption::Eplan, "icon_link_external.gif", QStringLiteral("EPLAN Data Portal"), links.eplan);
    row(CopyOption::Acc, "icon_accessories.gif", words.accessories, links.accessories);
    // The CAD caption always gets "/Eplan" appended.
    row(CopyOption::Cad, "icon_cad.gif", words.cad + QStringLiteral("/Eplan"), links.cad);
    row(CopyOption::Spare, "icon_tool.gif", words.spareParts, links.spareParts);
    row(CopyOption::Add2Basket, "icon_cart.gif", words.add2Basket, links.add2Basket, article.add2BasketShown);
    buffers.html += QStringLiteral("</table></Font></body>");
}

namespace {

// Wraps the two buffers and the site so that each cell is written in one call. plainCell and
// linkCell also append the value and a tab to the text, giving tab-separated columns. pictureCell
// writes to the HTML only, and headerCell writes to the text only when inText is set.
struct TableWriter
{
    // Both members are references, so a TableWriter must not outlive the buffers or the site it
    // was built with.
    ReportBuffers& b;
    const ReportSite& site;

    void plainCell(const QString& colour, const QString& value)
    {
        b.html += QStringLiteral("<td bgcolor=\"") + colour + QStringLiteral("\" style=\"") + kCellStyle +
                  u"\">" + htmlText(value) + u"</td>";
        b.text += value + u'\t';
    }
    void linkCell(const QString& link, const QString& value)
    {
        b.html += QStringLiteral("<td style=\"") + kCellStyle + u"\">" + kLinkStyle + htmlAttribute(link) +
                  u"\">" + htmlText(value) + u"</a></td>";
        b.text += value + u'\t';
    }
    void pictureCell(const QString& pictureName)
    {
        // An empty name still yields a blank white cell, so every row keeps the same column count
        // as the header.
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
    void headerCell(const QString& caption, bool inText)
    {
        b.html +=
            QStringLiteral("<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: "
                           "left; border-left:1px solid;border-right:1px solid;border-bottom:2px solid;\" "
                           "width=\"50%\"><b>") +
            htmlText(caption) + QStringLiteral("</b> </th>");
        // Header cells with inText false still take up an HTML column but add nothing to the text
        // header line.
        if (inText) {
            b.text += caption + u'\t';
        }
    }
};

bool exportedRow(const TableRow& row)
{
    // Rows marked fastType or protectedRow are left out. The quick-data pass and the row pass both
    // use this test, so quickValues.at(n - 1) lines up with the n-th written row.
    return !row.fastType && !row.protectedRow;
}

} // namespace

void prepareArticleTable(ReportBuffers& buffers, const QList<TableRow>& rows, const CopyOptions& options,
                         const ReportWords& words, const ReportSite& site, const TableContext& context)
{
    // Quick data: a matrix of at most 101 names (columns, in order of first appearance) by row.
    QStringList names;
    // Maps each name to its column index so a name seen again in a later row reuses its column.
    QHash<QString, int> columnOfName;
    QList<QHash<int, QString>> quickValues;
    if (options.on(CopyOption::QuickData)) {
        for (const TableRow& row : rows) {
            if (!exportedRow(row)) {
                continue;
            }
            QHash<int, QString> values;
            for (const QuickDataPair& pair : row.quickData) {
                if (pair.name.isEmpty() || pair.value.isEmpty()) {
                    continue;
                }
                // A new name opens a column only while fewer than kMaxQuickDataNames exist; values
                // for names past the cap are dropped, while known names still fill in.
                int column = columnOfName.value(pair.name, -1);
                if (column < 0) {
                    if (names.size() >= kMaxQuickDataNames) {
                        continue;
                    }
                    column = int(names.size());
                    names << pair.name;
                    columnOfName.insert(pair.name, column);
                }
                // If a row repeats a name, its later value overwrites the earlier one.
                values.insert(column, pair.value);
            }
            // One entry is pushed per exported row, even an empty one, to keep the indexes
            // aligned.
            quickValues << values;
        }
    }

    // The matrix is gathered before the header is written because its names become header columns.
    // The cells of each row must follow the same option order as the header.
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
        // The star column's header is a fixed symbol rather than a ReportWords caption.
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
    const auto slotShown = [&](int i) {
        // Uses the table-wide slot settings in context, not anything stored per row, so header and
        // cells agree.
        return context.slots[size_t(i)].active && options.addInfo(i);
    };
    for (int i = 0; i < 9; ++i) {
        if (slotShown(i)) {
            w.headerCell(context.slots[size_t(i)].caption, true);
        }
    }
    // Computed once, so every row gets a Links cell exactly when the header has one.
    const bool links = options.anyLink();
    if (links) {
        w.headerCell(words.links, true);
    }
    for (const QString& name : names) {
        w.headerCell(name, true);
    }
    buffers.text += kCrLfText;
    buffers.html += QStringLiteral("</tr></thead>") + QStringLiteral("<tbody>");

    // These flags record which markers were written, so only the legend lines for those markers
    // are added after the table.
    bool starSeen = false;
    std::array<bool, 8> listSeen{};
    bool outdatedSeen = false, configurableSeen = false, lengthSeen = false, fastTypeSeen = false;
    // n counts exported rows from 1; it feeds the line numbers, the ten-row limit and the
    // quick-data index.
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
            // The kind selects the marker and colour. "A" with listIndex 3 uses listColours[2] and
            // the marker "[3]". Unknown kinds, and "A" with listIndex outside 1..8, get an empty
            // white cell.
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
        const bool ownLinks = row.kind == QLatin1String("A");
        // Part number and type cells share one link: kind "A" rows use their own address, all
        // others a shop search for the part number.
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
            // Rows 1 to 10 always show the real value; from row 11 on, a slot without allowsExport
            // shows its defaultText instead.
            w.plainCell(kWhite, slot.allowsExport || n <= 10 ? row.addInfo[size_t(i)] : slot.defaultText);
        }
        if (links) {
            buffers.html += QStringLiteral("<td style=\"") + kCellStyle + u"\">";
            // For kinds "A" and "O", each enabled icon is replaced by spacing and nothing goes
            // into the text form.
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
                // Each written icon adds its address as one tab-separated field in the text form.
                buffers.text += link + u'\t';
            };
            const ArticleLinks& l = row.links;
            icon(CopyOption::Doku, "icon_doc.gif", l.documentation);
            icon(CopyOption::Manual, "icon_catalog.gif", l.manual);
            icon(CopyOption::DataSheet, "icon_file.gif", l.datasheet);
            // The reliability data sheet icon also needs the row to be on the reliability list.
            icon(CopyOption::RelDataSheet, "icon_options.gif", l.relDatasheet, row.inReliabilityList);
            icon(CopyOption::Acc, "icon_accessories.gif", l.accessories);
            icon(CopyOption::Cad, "icon_cad.gif", l.cad);
            icon(CopyOption::Eplan, "icon_link_external.gif", l.eplan);
            icon(CopyOption::Spare, "icon_tool.gif", l.spareParts);
            icon(CopyOption::Add2Basket, "icon_cart.gif", l.add2Basket);
            buffers.html += QStringLiteral("</td>");
        }
        if (!names.isEmpty()) {
            const QHash<int, QString>& values = quickValues.at(n - 1);
            for (int c = 0; c < names.size(); ++c) {
                // Every name gets a cell; a value the row lacks comes out as an empty string from
                // QHash::value.
                w.plainCell(kWhite, values.value(c));
            }
        }
        buffers.html += QStringLiteral("</tr>");
        buffers.text += kCrLfText;
    }
    buffers.html += QStringLiteral("</tbody></table>");

    // Legends go through appendReportLine after the closed table, so both buffers get them as
    // separate lines.
    const auto legend = [&](bool seen, const QString& line) {
        if (seen) {
            buffers.appendReportLine(line, {}, {}, site);
        }
    };
    // Legends follow a fixed order: core range, lists 1 to 8, phased-out, configurable, length and
    // fast type.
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

void prepareLinkReport(ReportBuffers& buffers, const QString& caption, const QString& url, bool withHeader,
                       const QString& extraLine, const QString& languageText, const DisplayedArticle& article,
                       const ReportWords& words, const ReportSite& site)
{
    // Only the text is cleared; the HTML is replaced by the font tag, so earlier contents vanish
    // from both buffers.
    buffers.text.clear();
    buffers.html = kFontOpen;
    if (withHeader) {
        prepareHeaderForClipboard(buffers, article, site);
    }
    // Three lines are always written: language, the linked caption and extraLine. An empty
    // extraLine still adds a blank line and a <br>.
    buffers.appendReportLine(words.language + QStringLiteral(": ") + languageText, {}, {}, site);
    buffers.appendReportLine(caption, url, {}, site);
    buffers.appendReportLine(extraLine, {}, {}, site);
}

QByteArray wrapClipboardHtml(const QByteArray& html)
{
    const qsizetype length = html.size();
    char header[128];
    // Each offset is padded by %.10d to ten digits, keeping the header at 105 bytes. For a 20-byte
    // fragment, EndFragment is 170 and EndHTML 202. The offsets count bytes, so html must already
    // be encoded.
    const int written =
        std::snprintf(header, sizeof header,
                      "Version:0.9\r\nStartHTML:%.10d\r\nEndHTML:%.10d\r\nStartFragment:%.10d\r\n"
                      "EndFragment:%.10d\r\n",
                      105, int(length + 182), 150, int(150 + length));
    QByteArray result(header, written);
    result += "<html><head></head><body><!--StartFragment-->";
    result += html;
    result += "<!--EndFragment-->";
    result += "</body></html>";
    return result;
}

QString mailSubject(const QString& prefix, const DisplayedArticle& article, bool trsCopy)
{
    QString subject;
    // The prefix and ": " appear only when the prefix is non-empty.
    if (!prefix.isEmpty()) {
        subject = prefix + QStringLiteral(": ");
    }
    // Description, type code and part number are each followed by a space, so the subject ends in
    // a space before any slots.
    subject += article.description + u' ' + article.typeCode + u' ' + article.partNo + u' ';
    if (trsCopy) {
        // Only the first four slots are checked, and each must be active and allow export. A space
        // follows slot 0 alone: with slots 0 and 1, the end reads "Cap0 Val0 Cap1 Val1".
        for (int i = 0; i < 4; ++i) {
            const AddInfoSlot& slot = article.addInfo[size_t(i)];
            if (!slot.active || !slot.allowsExport) {
                continue;
            }
            subject += slot.caption + u' ' + slot.value;
            if (i == 0) {
                subject += u' ';
            }
        }
    }
    return subject;
}

} // namespace kx
