/*
 * Appends the pieces of a copied report to two parallel buffers, plain text with CR LF line ends
 * and HTML, and each call writes both so they stay in step. Text values are HTML-escaped.
 * Addresses lose only the characters that could break out of an attribute.
 */
#include "output/reportbuffers.h"

namespace kx {

using reportstyle::kCellStyle;
using reportstyle::kCrLfText;
using reportstyle::kLinkStyle;

QString htmlText(const QString& value)
{
    return value.toHtmlEscaped();
}

// For example a"b<c becomes a%22b%3Cc, while a&b passes unchanged.
QString htmlAttribute(const QString& url)
{
    // Addresses keep their "&" separators (pasted reports have always carried them raw); only
    // what could end the attribute or open a tag is percent-encoded, which keeps the address valid.
    QString result;
    result.reserve(url.size());
    for (QChar c : url) {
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

// With a link, the text line reads "line --> link" and the HTML wraps the escaped line in an
// anchor opened by kLinkStyle. A named icon follows as an image under the icon base in both cases.
void ReportBuffers::appendReportLine(const QString& line, const QString& link, const QString& icon,
                                     const ReportSite& site)
{
    const QString image =
        icon.isEmpty() ? QString()
                       : QStringLiteral(" <img src=\"") + htmlAttribute(site.iconBase() + icon) + u"\">";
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
    const QString cell = QStringLiteral("<td style=\"") + kCellStyle + u"\">";
    html += u"<tr>" + cell + htmlText(caption) + u"</td>" + cell + htmlText(value) + u"</td>" + u"</tr>";
    text += caption + QStringLiteral(" : ") + value + kCrLfText;
}

// With trsCopy the row holds a single bordered cell with the text link. Otherwise an icon cell,
// whose link opens in a new tab, comes before the text link. The text buffer gets "caption -->
// link" either way.
void ReportBuffers::appendLinkRow(const QString& icon, const QString& caption, const QString& link,
                                  bool trsCopy, const ReportSite& site)
{
    const QString href = htmlAttribute(link);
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

} // namespace kx
