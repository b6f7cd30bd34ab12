/*
 * Assembles the basket for the web shop as a list of lines: an HTML page in online-shop mode or a
 * JSON document in configure-price-quote mode. The caller must call prepareHeader, then addLine
 * once per article, then prepareFooter, which is the order fillBasket uses. In HTML mode addLine
 * does not write to the lines directly. It gathers table rows and hidden form inputs in two
 * separate lists, because the footer writes the form before the table; prepareFooter then splices
 * both lists in and clears them. text and htmlFile join the lines, and the free helpers escape
 * values for JSON and HTML and round quantities.
 */
#include "output/basketdocument.h"

#include "search/productlistextensions.h"
#include "search/productlistmodel.h"
#include "search/productnodedata.h"

#include <limits>

namespace kx {

namespace {

// Written one rule per line inside the style element of the HTML header.
const char* const kStyleSheet[] = {
    "body {margin-top: 0px; font: 1.2em/1.25 \"Trebuchet MS\";background-color: rgb(243, 244, "
    "246);min-width: "
    "980px;}",
    "h2 {font-size: 24px;line-height: 20px;font-weight: normal;}",
    "table {min-width: 760px;font-size: 16px;border-collapse: collapse;border-spacing: 0;max-width: "
    "1440px;background-color: white;}",
    "tr {height: 48px;color: #333333;border-top: 2px solid #F2F3F5;border-bottom: 1px solid rgba(0, 0, 0, "
    "0.12);}",
    "tr:first-child {font-weight: bold;}",
    "td {height: 48px;font-size: 16px;padding: 14px 12px;}",
    "td:first-child {padding-left: 25px;}",
    "button {font: 1.2em/1.25 \"Trebuchet MS\";position: relative;min-width: 64px;min-height: 32px;height: "
    "48px;padding: 4px 16px;border: none;border-radius: 4px;background-color: #0091DC;font-size: "
    "16px;line-height: "
    "24px;color: #FFFFFF;cursor: pointer;}",
    "button:hover {background-color: #0587CB;color: #EAEAEA; fill:#EAEAEA;}}",
    "button:active {background-color: #0A7EBA;color: #D6D6D6; fill:#D6D6D6;}",
    "button:disabled {background-color: #F3F5F6;color: #B9BABB; fill:#B9BABB;cursor: unset;}",
    "button.typo-icon {padding-left:20px;color:#FFFFFF; fill:#FFFFFF}",
    "button > img {position: absolute;left: 24px;top: 12px;height: 24px;width: 24px;}",
    "button.tertiary {color: #333333;border: 1px solid #E5E8EB;background-color: #FFFFFF;outline: none;}",
    "button.tertiary:hover {color: #0091DC;background-color: #FFFFFF;outline: none;}",
    "button.tertiary:active {color: #0091DC;background-color: #FFFFFF;outline: none;}",
    "button.tertiary:disabled {color: #B9BABB;}",
    "img.header-image {height: 20px;}",
    ".st0{clip-path:url(#SVGID_2_);fill:#0091dc;}",
};

// Our own mark: a square with a cut-through "N" and a chevron beside it, filled in the shop's
// blue through the "st0" rule and clipped to its box.
const char kLogo[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 56 20\" height=\"20px\" width=\"56px\">"
    "<defs><clipPath id=\"SVGID_2_\"><rect x=\"0\" y=\"0\" width=\"56\" height=\"20\"/></clipPath></defs>"
    "<path class=\"st0\" d=\"M0 0h20v20H0z M4 16V4h3l6 7.5V4h3v12h-3L7 8.5V16z\" fill-rule=\"evenodd\"/>"
    "<path class=\"st0\" d=\"M24 4h4l5 9 5-9h4l-7.5 12h-3z M46 4h10v3H46z M46 13h10v3H46z\"/>"
    "</svg>";

// Written line by line inside the submit button in the footer.
const char* const kBasketIcon[] = {
    "<svg viewBox=\"0 0 24 24\" width=\"24px\" height=\"20px\">",
    "<path fill=\"none\" d=\"M0 0h24v24H0z\"/>",
    "<g>",
    "<circle cx=\"9\" cy=\"20\" r=\"2\"/>",
    "<circle cx=\"19\" cy=\"20\" r=\"2\"/>",
    "<path d=\"M24 6h-2V4h-1v2h-2v1h2v2h1V7h2V6zM20.694 10.919A4.48 4.48 0 0 1 17.05 7H6L5 4H0v2h3.704l3.703 "
    "11H20v-2H8.8l-.45-2H20Z\"/>",
    "</g>",
    "</svg>",
};

QString cell(const QString& value)
{
    return QStringLiteral("<td>") + escapeHtml(value) + QStringLiteral("</td>");
}

// The field name gets the position as a suffix; for example ("q", 3, "10") gives name "q_3" and
// value "10", which keeps each article's fields apart in the GET form.
QString hiddenField(const QString& name, int position, const QString& value)
{
    return QStringLiteral("<input name=\"") + name + u'_' + QString::number(position) +
           QStringLiteral("\" value=\"") + escapeHtml(value) + QStringLiteral("\" type=\"hidden\">");
}

// Stroke and quantity go into the JSON without quotes. A value that is not a plain number would
// make the whole document unreadable, so it is sent as an escaped string instead and the service
// can name it.
QString jsonNumberOrString(const QString& value)
{
    static const auto isNumber = [](const QString& text) {
        if (text.isEmpty() || text.size() > 18) {
            return false;
        }
        // A lone "-" leaves nothing after the sign and is rejected.
        qsizetype i = text.startsWith(u'-') ? 1 : 0;
        if (i == text.size()) {
            return false;
        }
        for (; i < text.size(); ++i) {
            // isDigit also accepts digits of other scripts, so codes above 127 are rejected to
            // keep only ASCII 0-9.
            if (!text.at(i).isDigit() || text.at(i).unicode() > 127) {
                return false;
            }
        }
        return true;
    };
    // For example "12" is written bare, while "12.5" and "" become the quoted strings "\"12.5\""
    // and "\"\"".
    return isNumber(value) ? value : u'"' + escapeJsonString(value) + u'"';
}

} // namespace

QString escapeJsonString(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'\b':
            result += QStringLiteral("\\b");
            break;
        case u'\t':
            result += QStringLiteral("\\t");
            break;
        case u'\n':
            result += QStringLiteral("\\n");
            break;
        case u'\f':
            result += QStringLiteral("\\f");
            break;
        case u'\r':
            result += QStringLiteral("\\r");
            break;
        case u'"':
            result += QStringLiteral("\\\"");
            break;
        case u'/':
            result += QStringLiteral("\\/");
            break;
        case u'\\':
            result += QStringLiteral("\\\\");
            break;
        default:
            if (c < 32 || c > 126) {
                result += QStringLiteral("\\u") +
                          QStringLiteral("%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper();
            } else {
                result += ch;
            }
        }
    }
    return result;
}

QString escapeHtml(const QString& text)
{
    // The apostrophe too, so that a value is safe inside any attribute.
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

QString roundedQuantity(const QString& quantity, const QString& packingUnit, bool roundUp)
{
    if (!roundUp) {
        return quantity;
    }
    bool quantityOk = false;
    bool unitOk = false;
    const qint64 q = quantity.toLongLong(&quantityOk);
    const qint64 unit = packingUnit.toLongLong(&unitOk);
    // A unit of 0 has no multiples; huge values would overflow the sum.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 4;
    // Both values are capped at a quarter of the qint64 range, so q + unit - 1 cannot overflow.
    // For example quantity "7" with unit "5" gives (7 + 4) / 5 * 5 = 10, while "abc" or unit "0"
    // returns the quantity unchanged.
    if (!quantityOk || !unitOk || unit < 1 || q > kLimit || q < -kLimit || unit > kLimit) {
        return quantity;
    }
    return QString::number((q + unit - 1) / unit * unit);
}

BasketDocument::BasketDocument(BasketMode mode, BasketSite site) : m_mode(mode), m_site(std::move(site)) {}

bool BasketDocument::prepareHeader(const QString& title)
{
    // All three lists are cleared, so one object can build several documents in a row.
    m_lines.clear();
    m_inputs.clear();
    m_rows.clear();
    // Opens the JSON object and its items array, with the user name as userId and the title as the
    // description.
    if (m_mode == BasketMode::Cpq) {
        m_lines << QStringLiteral("{\"userId\":\"") + escapeJsonString(m_site.userName) +
                       QStringLiteral("\",\"Source\":\"Kestrix\",\"Description\":\"") +
                       escapeJsonString(title) + QStringLiteral("\",\"items\":[");
        return true;
    }
    // The HTML header ends inside open divs, which prepareFooter's form and table complete and
    // close.
    m_lines << QStringLiteral(
        "<html><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"><head>");
    m_lines << QStringLiteral("<title>") + escapeHtml(m_site.basketWord) + QStringLiteral("</title><style>");
    for (const char* rule : kStyleSheet) {
        m_lines << QString::fromUtf8(rule);
    }
    m_lines << QStringLiteral("</style></head><body>");
    m_lines << QStringLiteral(
        "<div style=\"background: white; width: 100%; height: 60px; position: fixed;\"></div>");
    m_lines << QStringLiteral("<div style=\"display: flex; flex-direction:row; justify-content: center; "
                              "align-items: center;\"><div>");
    m_lines << QStringLiteral("<div class=\"norvane-logo\"style=\"display: flex; flex-direction:row; "
                              "justify-content: flex-end; margin-bottom: 52px; margin-top: 20px\">");
    m_lines << QStringLiteral("<a href=\"") + escapeHtml(m_site.globalWebRoot) +
                   QStringLiteral("\" style=\"z-index: 1\">");
    m_lines << QString::fromUtf8(kLogo);
    m_lines << QStringLiteral("</a>");
    m_lines << QStringLiteral("</div>");
    m_lines << QStringLiteral("<div style=\"display: flex;\">");
    m_lines << QStringLiteral("<h2 style=\"width: 100%; margin-top:0px\">") + escapeHtml(title) +
                   QStringLiteral("</h2>");
    m_lines << QStringLiteral(
        "<div style=\"display: flex; justify-content: flex-end; margin-bottom: 32px; width: 100%\">");
    return true;
}

void BasketDocument::addLine(int position, const QString& partNo, bool isLast, const QString& stroke,
                             const QString& packingUnit, const QString& id2, const QString& id1,
                             const QString& description, const QString& typeCode, const QString& quantity)
{
    // Rounded once for both modes, so the JSON quantity, the table cell and the hidden "q" field
    // carry the same value.
    const QString q = roundedQuantity(quantity, packingUnit, m_roundUp);
    if (m_mode == BasketMode::Cpq) {
        m_lines << QStringLiteral("{");
        m_lines << QStringLiteral("\"materialNumber\":\"") + escapeJsonString(partNo) + QStringLiteral("\",");
        m_lines << QStringLiteral("\"orderCode1\":\"") + escapeJsonString(id1) + QStringLiteral("\",");
        m_lines << QStringLiteral("\"orderCode2\":\"") + escapeJsonString(id2) + QStringLiteral("\",");
        // An empty stroke is sent as 0.
        m_lines << QStringLiteral("\"xstroke\":") +
                       jsonNumberOrString(stroke.isEmpty() ? QStringLiteral("0") : stroke) + u',';
        m_lines << QStringLiteral("\"quantity\":") + jsonNumberOrString(q) + u',';
        m_lines << QStringLiteral("\"typeCode\":\"") + escapeJsonString(typeCode) + u'"';
        // A comma follows every item except the one marked last, so exactly the final line must be
        // marked, as fillBasket does.
        m_lines << (isLast ? QStringLiteral("}") : QStringLiteral("},"));
        return;
    }
    // Buffered rather than written, because the footer places the table after the form.
    m_rows << QStringLiteral("<tr>") << QStringLiteral("<td>") << QString::number(position)
           << QStringLiteral("</td>");
    for (const QString* value : {&q, &partNo, &typeCode, &description, &id1, &id2}) {
        m_rows << cell(*value);
    }
    m_rows << QStringLiteral("</tr>");
    // The trailing empty string puts a blank line after each article's group of inputs once text()
    // joins the lines.
    m_inputs << hiddenField(QStringLiteral("m"), position, partNo)
             << hiddenField(QStringLiteral("ic1"), position, id1)
             << hiddenField(QStringLiteral("ic2"), position, id2)
             << hiddenField(QStringLiteral("q"), position, q)
             << hiddenField(QStringLiteral("xm"), position, stroke) << QString();
}

void BasketDocument::prepareFooter()
{
    // Closes the items array and the object; the row and input lists are not used in this mode and
    // are only cleared.
    if (m_mode == BasketMode::Cpq) {
        m_lines << QStringLiteral("]}");
        m_inputs.clear();
        m_rows.clear();
        return;
    }
    const QString root = escapeHtml(m_site.addToBasketRoot);
    // The China entry uses the China shop root only while the online-shop option is checked; every
    // other case posts to the add-to-basket root.
    if (m_site.languageEntry == kBasketChinaEntry && m_site.onlineShopChecked) {
        m_lines << QStringLiteral("<form method=\"GET\" action= \"") + escapeHtml(m_site.chinaShopRoot) +
                       QStringLiteral("ols/addtobasket/wrap\">");
    } else if (m_site.languageEntry == kBasketChinaEntry) {
        m_lines << QStringLiteral("<form method=\"GET\" action= \"") + root +
                       QStringLiteral("/addtobasket/wrap\">");
    } else {
        m_lines << QStringLiteral("<form method=\"GET\" action=\"") + root +
                       QStringLiteral("/addtobasket/wrap\">");
    }
    m_lines << QStringLiteral("<button id=\"addToBasket\" type=\"submit\" class=\"typo-icon\">");
    for (const char* line : kBasketIcon) {
        m_lines << QString::fromUtf8(line);
    }
    m_lines << QStringLiteral("<span>") + escapeHtml(m_site.basketWord) + QStringLiteral("</span>");
    m_lines << QStringLiteral("</button>");
    // The inputs sit inside the form, so submitting sends every article's fields as query
    // parameters.
    m_lines << m_inputs;
    m_lines << QStringLiteral("<input name=\"fwacid\" value=\"") + escapeHtml(m_site.campaignCode) +
                   QStringLiteral(" \" type=\"hidden\">");
    m_lines << QStringLiteral("</form>") << QStringLiteral("</div></div><table border=\"0\"><tbody>")
            << QStringLiteral("<tr class=\"table-header\">");
    for (const QString& header :
         {QStringLiteral("No."), m_site.quantityWord, m_site.partNoHeader, m_site.typeHeader,
          m_site.designationHeader, QStringLiteral("ID1"), QStringLiteral("ID2")}) {
        m_lines << cell(header);
    }
    m_lines << QStringLiteral("</tr>");
    // The buffered article rows follow the header row.
    m_lines << m_rows;
    m_lines << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</div></div>")
            << QStringLiteral("</body>") << QStringLiteral("</html>");
    // Cleared so that a later document does not repeat these rows and inputs.
    m_inputs.clear();
    m_rows.clear();
}

QByteArray BasketDocument::text() const
{
    QString text;
    for (const QString& line : m_lines) {
        text += line;
        // CR LF follows every line, including the last.
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QByteArray BasketDocument::htmlFile() const
{
    // The UTF-8 byte-order mark goes before the text.
    return QByteArray("\xEF\xBB\xBF") + text();
}

QList<BasketLine> basketLinesOfRows(const std::vector<const ProductNodeData*>& rows,
                                    const ProductListExtensions& extensions)
{
    QList<BasketLine> lines;
    for (const ProductNodeData* row : rows) {
        // Rows that selections withhold are skipped.
        if (extensions.withheldFromSelections(*row)) {
            continue;
        }
        BasketLine line;
        line.partNo = partNoCellText(*row, extensions);
        line.packingUnit = row->packingUnit;
        // The quantity defaults to one packing unit, which rounding leaves unchanged when that
        // unit is a positive whole number. Stroke and codes stay empty, so in
        // configure-price-quote mode xstroke is 0 and the order codes are empty strings.
        line.quantity = row->packingUnit;
        line.description = row->description;
        line.typeCode = row->typeCode;
        lines << line;
    }
    return lines;
}

void fillBasket(BasketDocument& document, const QString& title, const QList<BasketLine>& lines)
{
    document.prepareHeader(title);
    // Positions start at 1. An empty list writes only the header and footer, which in
    // configure-price-quote mode gives an empty items array.
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const BasketLine& l = lines.at(k);
        document.addLine(int(k + 1), l.partNo, k + 1 == lines.size(), l.stroke, l.packingUnit, l.id2, l.id1,
                         l.description, l.typeCode, l.quantity);
    }
    document.prepareFooter();
}

BasketMessage cpqTransferMessage(int status, const QString& responseText, const QString& serviceRoot,
                                 int count, const QString& cpqCaption, const QString& userName)
{
    // Only 201 counts as success; every other status, including other 2xx codes, gives the failure
    // message.
    if (status == kCpqCreated) {
        return {QStringLiteral("Transfer to ") + cpqCaption + QStringLiteral(" shopping cart finished"),
                QString::number(count) + QStringLiteral(" position(s) successfully transferred to ") +
                    cpqCaption + QStringLiteral(" basket of ") + userName};
    }
    return {QStringLiteral("Transfer to ") + cpqCaption + QStringLiteral(" shopping cart failed"),
            serviceRoot + QStringLiteral("\r\n") + responseText + u' ' + QString::number(status) +
                QStringLiteral("\r\nUser name: ") + userName};
}

} // namespace kx
