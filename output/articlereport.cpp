/*
 * Builds the plain-text and HTML reports of the displayed article into one ReportBuffers, keeping
 * `text` and `html` in step. prepareHtmlAndTxtStrings clears the buffers and then writes, in
 * order, a picture row (photo, symbol, logo), the bold header from prepareHeaderForClipboard, a
 * table of data lines picked by CopyOptions, and a table of link rows. prepareLinkReport reuses
 * the same header for a report about a single link. mailSubject builds a subject line from the
 * same article fields. The trsCopy flag switches the HTML to bordered full-width tables with
 * smaller, unlinked pictures and no logo.
 */
#include "output/articlereport.h"

namespace kx {

namespace {

using reportstyle::kCrLfText;
using reportstyle::kLinkStyle;

const QString kFontOpen = QStringLiteral("<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">");

// Drops every character that QChar::isSpace reports, including tabs and line breaks, so "AB 12\t3"
// becomes "AB123". The result is never longer than the input, so one reserve is enough.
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

} // namespace

// Writes the description line first. Only when a row exists does it go on to the order codes and
// the part number, closing the bold block it opened.
void prepareHeaderForClipboard(ReportBuffers& buffers, const DisplayedArticle& article,
                               const ReportSite& site)
{
    const QString& d = article.description;
    // The type code joins the description only when Edit_ID1 starts with the same two characters
    // as the type code. For example, "DSB..." against "DSN..." matches, while a differing prefix
    // leaves the description on its own.
    if (article.editId1.left(2) == article.typeCode.left(2)) {
        const QString line = d + u' ' + article.typeCode;
        buffers.appendReportLine(line, article.editId1.isEmpty() ? article.links.productPage : QString(), {},
                                 site);
    } else {
        buffers.appendReportLine(d, {}, {}, site);
    }
    buffers.text += kCrLfText;
    buffers.html += QStringLiteral("<b>");
    if (!article.hasRow) {
        return;
    }
    const QString& page = article.links.productPage;
    // Codes are chosen by row kind. Kind "X" keeps its blanks, kind "F" and the other kinds have
    // whitespace stripped, and only the other kinds may add a second line for ID2.
    if (article.kind == QLatin1String("X")) {
        // The displayed type code of a length row is already completed with Edit_X.
        buffers.appendReportLine(article.typeCode, page, {}, site);
    } else if (article.kind == QLatin1String("F")) {
        buffers.appendReportLine(withoutWhitespace(article.typeCode), page, {}, site);
    } else {
        // An Edit_ID1 that differs from the part number is what the user entered, so it is
        // preferred. Otherwise the catalogue type code is shown.
        const QString code = article.editId1 != article.partNo ? article.editId1 : article.typeCode;
        buffers.appendReportLine(withoutWhitespace(code), page, {}, site);
        if (article.id2Visible && !article.editId2.isEmpty()) {
            buffers.appendReportLine(withoutWhitespace(article.editId2), page, {}, site);
        }
    }
    // The part number line has no link; core-range articles carry the blue icon next to it.
    buffers.appendReportLine(article.partNo, {},
                             article.coreRange ? QStringLiteral("icon_seg_s_blue.png") : QString(), site);
    buffers.text += kCrLfText;
    buffers.html += QStringLiteral("</b><br>");
}

void prepareHtmlAndTxtStrings(ReportBuffers& buffers, const DisplayedArticle& article,
                              const CopyOptions& options, const ReportWords& words, const ReportSite& site,
                              bool trsCopy)
{
    // Clearing first means that repeated copies never accumulate output from an earlier call.
    buffers.clear();
    buffers.html = trsCopy
                       ? QStringLiteral("<body><br><table style=\"border: currentColor\" width=\"100%\"><tr>")
                       : QStringLiteral("<body><br><table border=\"0\"><tr>");
    QString photoUrl;
    // Each picture needs both a file name and its copy option. The plain text gets the bare URL on
    // its own line, while the HTML embeds the picture, linked to itself outside trsCopy.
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
    // Only the normal copy has a logo cell. The trsCopy layout ends the picture row without it.
    if (!trsCopy) {
        // The logo leads to the maker's site rather than to a photo address that may be a bare
        // file name; without a site address the article's product page is the next best target.
        const QString logoLink = site.logoLink.isEmpty() ? article.links.productPage : site.logoLink;
        buffers.html += QStringLiteral("<td valign=\"top\"><a href=\"") + htmlAttribute(logoLink) +
                        QStringLiteral("\" align=\"right\" target=\"_blank\"><img src=\"") +
                        htmlAttribute(site.iconBase() + QStringLiteral("logo.png")) +
                        QStringLiteral("\"/></a></td>");
    }
    // The font tag opened here stays open across the header and both tables and is closed at the
    // end of the body.
    buffers.html += QStringLiteral("</tr></table><br><br>") + kFontOpen;
    prepareHeaderForClipboard(buffers, article, site);
    buffers.html +=
        QStringLiteral(
            "<table cellpadding=\"1\" style=\"white-space:nowrap;border-collapse:collapse;border-color:"
            "black;border-bottom:2px solid; color:#000000;font-family: "
            "Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\">") +
        QStringLiteral("<tbody>");

    if (options.on(CopyOption::PartNo)) {
        buffers.prepareTableLine(words.columnPartNo, article.partNo);
    }
    if (options.on(CopyOption::PackagingUnit)) {
        buffers.prepareTableLine(words.columnPackingUnit, article.editNo);
    }
    // The slot index i is also the index that options.addInfo checks, so slot and option must stay
    // aligned for all nine columns.
    for (int i = 0; i < 9; ++i) {
        const AddInfoSlot& slot = article.addInfo[size_t(i)];
        // Columns marked "NotShowOnClipboard", and enciphered ones, stay off the clipboard.
        if (slot.active && slot.allowsExport && !slot.value.isEmpty() && options.addInfo(i)) {
            buffers.prepareTableLine(slot.caption, slot.value);
        }
    }
    if (!article.searchKeyValue.isEmpty()) {
        buffers.prepareTableLine(article.searchKeyCaption, article.searchKeyValue);
    }
    // Quick-data pairs are listed in their stored order, and a pair is skipped when its name or
    // its value is empty.
    if (options.on(CopyOption::QuickData)) {
        for (const QuickDataPair& pair : article.quickData) {
            if (!pair.name.isEmpty() && !pair.value.isEmpty()) {
                buffers.prepareTableLine(pair.name, pair.value);
            }
        }
    }
    buffers.html += QStringLiteral("</tbody> </table><br>");
    // A line of 36 dashes separates the data lines from the link lines in the plain text, standing
    // in for the HTML table break.
    buffers.text += QString(36, u'-') + kCrLfText;
    buffers.html += trsCopy ? QStringLiteral("<table style=\"border: currentColor\" width=\"100%\">")
                            : QStringLiteral("<table border=\"0\">");

    const ArticleLinks& links = article.links;
    // Adds a link row only when the option is on and `shown` is true. Because `shown` defaults to
    // true, only the reliability datasheet and the add-to-basket rows depend on the article.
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
    // The EPLAN caption is fixed rather than taken from the localised words.
    row(CopyOption::Eplan, "icon_link_external.gif", QStringLiteral("EPLAN Data Portal"), links.eplan);
    row(CopyOption::Acc, "icon_accessories.gif", words.accessories, links.accessories);
    row(CopyOption::Cad, "icon_cad.gif", words.cad + QStringLiteral("/Eplan"), links.cad);
    row(CopyOption::Spare, "icon_tool.gif", words.spareParts, links.spareParts);
    row(CopyOption::Add2Basket, "icon_cart.gif", words.add2Basket, links.add2Basket, article.add2BasketShown);
    buffers.html += QStringLiteral("</table></Font></body>");
}

// Resets only `text` and `html`, without calling clear(). The output is the optional header, then
// the language line, the linked caption and the extra line, in that order.
void prepareLinkReport(ReportBuffers& buffers, const QString& caption, const QString& url, bool withHeader,
                       const QString& extraLine, const QString& languageText, const DisplayedArticle& article,
                       const ReportWords& words, const ReportSite& site)
{
    buffers.text.clear();
    buffers.html = kFontOpen;
    if (withHeader) {
        prepareHeaderForClipboard(buffers, article, site);
    }
    buffers.appendReportLine(words.language + QStringLiteral(": ") + languageText, {}, {}, site);
    buffers.appendReportLine(caption, url, {}, site);
    buffers.appendReportLine(extraLine, {}, {}, site);
}

// For example, prefix "Offer", description "Valve", type code "VX" and part number "123" give
// "Offer: Valve VX 123 ", with a trailing space. With an empty prefix the colon is left out.
QString mailSubject(const QString& prefix, const DisplayedArticle& article, bool trsCopy)
{
    QString subject;
    if (!prefix.isEmpty()) {
        subject = prefix + QStringLiteral(": ");
    }
    subject += article.description + u' ' + article.typeCode + u' ' + article.partNo + u' ';
    // trsCopy also appends up to four additional-info slots, skipping inactive or non-exportable
    // ones. An extra space follows only slot 0.
    if (trsCopy) {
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
