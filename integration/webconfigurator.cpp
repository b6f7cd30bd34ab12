/*
 * Builds the XML call that opens the maker's web configurator, encodes and decodes the form bodies
 * exchanged with it, and reads the product id and code parts out of the result it posts back.
 * runWebConfigurator ties these together: it fills the call template, hands the call to a
 * WebConfiguratorView, and on an Ok close takes the result XML out of the text the view returns
 * and parses it. The view tells the result post and the cancel page apart from other navigations
 * with isSentinel and isCancelPage. readResultBody runs the same decode, extract and parse path on
 * a raw post body.
 */
#include "integration/webconfigurator.h"

#include "services/serviceerrors.h"
#include "services/xmlutil.h"

#include <QUrl>
#include <sstream>

namespace kx {

namespace webconfigurator {

namespace {

// callXml replaces the placeholders between @ signs. POST_URL holds the sentinel origin, so the
// configurator posts its result there instead of to a real page.
const char kCallTemplate[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<Y25VPC_EXT_CONF_CALL>\r\n"
                             "<SY_INFOS>\r\n"
                             "<CALLERID>@CALLER_ID@</CALLERID>\r\n"
                             "<POST_URL>http://localhost</POST_URL>\r\n"
                             "<POST_TARGET>_self</POST_TARGET>\r\n"
                             "<COUNTRY>@COUNTRY@</COUNTRY>\r\n"
                             "<LANGUAGE_GUI>@LANGUAGE@</LANGUAGE_GUI>\r\n"
                             "<TYPEFINDING>Y</TYPEFINDING>\r\n"
                             "</SY_INFOS>\r\n"
                             "<SD_HEAD>\r\n"
                             "<VBAK>\r\n"
                             "<SALES_ORG>@VKORG@</SALES_ORG>\r\n"
                             "</VBAK>\r\n"
                             "</SD_HEAD>\r\n"
                             "<SD_ITEM>\r\n"
                             "<HEADMATNO>@PRODUCTID@</HEADMATNO>\r\n"
                             "<OID>@ORDERID@</OID>\r\n"
                             "<ORDERCODE_01>@IDCODE1@</ORDERCODE_01>\r\n"
                             "<ORDERCODE_02>@IDCODE2@</ORDERCODE_02>\r\n"
                             "</SD_ITEM>\r\n"
                             "</Y25VPC_EXT_CONF_CALL>";

// Gives the value of one hex digit in either case and -1 for anything else, which lets
// urlDecodeFormValue leave a malformed escape as typed.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Bytes that urlEncodeFormValue writes unchanged; the blank is handled separately there.
bool keptInForm(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           QByteArrayView("!$'()*-.@_").contains(char(c));
}

pugi::xml_document parsed(const QString& text)
{
    pugi::xml_document document;
    // Text that does not parse ends the whole read with ServiceError instead of giving empty
    // fields.
    if (!xml::load(document, text))
        throw ServiceError(QStringLiteral("The configurator's result is not XML"));
    return document;
}

} // namespace

QString targetUrl(const QString& shopBaseUrl)
{
    return shopBaseUrl + QLatin1String("cfp/npc-csl/NpcCsl.do");
}

QString callXml(const QString& partNo, const QString& code1, const QString& code2, const QString& orderId,
                const QString& language, const QString& country, const QString& salesOrg,
                const QString& callerId)
{
    // A value is escaped before it goes in, so a code "a<b" is inserted as "a&lt;b"; replace
    // substitutes every occurrence of a placeholder, not just the first.
    QString xml = QString::fromLatin1(kCallTemplate);
    const std::pair<const char*, const QString*> values[] = {
        {"@PRODUCTID@", &partNo}, {"@IDCODE1@", &code1},     {"@IDCODE2@", &code2},
        {"@ORDERID@", &orderId},  {"@LANGUAGE@", &language}, {"@COUNTRY@", &country},
        {"@VKORG@", &salesOrg},   {"@CALLER_ID@", &callerId}};
    for (const auto& [placeholder, value] : values)
        xml.replace(QLatin1String(placeholder), value->toHtmlEscaped());
    return xml;
}

QString captionOf(const QString& callXml)
{
    pugi::xml_document document;
    if (!xml::load(document, callXml))
        return {};
    // Only a call rooted at Parameters with a Price property named VKORG has a caption. The
    // program's own template has another root and gives empty text, as does a call that does not
    // parse.
    return xml::selectText(document, "/Parameters/Price/Property[@Name=\"VKORG\"]/@Value");
}

QByteArray urlEncodeFormValue(const QString& text)
{
    static const char digits[] = "0123456789abcdef";
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    // Three bytes per input byte is the most any byte needs; "<" becomes "%3c".
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (keptInForm(c)) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high nibble is written first, then the low one, so the byte 0xC3 becomes "%c3".
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
    return out;
}

QString urlDecodeFormValue(const QByteArray& body)
{
    QByteArray text = body;
    // Double encoding is judged from the first '%' only. A body whose first escape is "%253C" is
    // decoded once, so it ends as "%3C". Any other body containing a '%' first has every "%25"
    // turned into '%', so "%2541" ends as "A".
    const qsizetype percent = text.indexOf('%');
    if (percent >= 0 && text.mid(percent, 5) != "%253C")
        text.replace("%25", "%");
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // An escape needs two hex digits after it; "%zz", or "%4" at the very end, is copied as
        // typed.
        if (c == '%' && i + 2 < text.size() && hexValue(text.at(i + 1)) >= 0 &&
            hexValue(text.at(i + 2)) >= 0) {
            bytes += char(hexValue(text.at(i + 1)) * 16 + hexValue(text.at(i + 2)));
            i += 2;
        } else if (c == '+') {
            bytes += ' ';
        } else {
            bytes += c;
        }
    }
    return QString::fromUtf8(bytes);
}

QString resultXmlOf(const QString& decodedBody)
{
    static const QString xmlParam = QStringLiteral("xmlParam=");
    // The "xmlParam=" prefix is cut off; the rest is taken as the XML.
    if (decodedBody.startsWith(xmlParam))
        return decodedBody.mid(xmlParam.size());
    const qsizetype content = decodedBody.indexOf(QLatin1String("contentxml=<?xml "));
    // 11 is the length of "contentxml=", so the result starts at "<?xml " and keeps the
    // declaration.
    if (content >= 0)
        return decodedBody.mid(content + 11);
    return decodedBody;
}

QString formatResultXml(const QString& xmlText)
{
    pugi::xml_document document = parsed(xmlText);
    std::ostringstream stream;
    // The parsed declaration is dropped and a fixed one is written in front, so the output
    // declares utf-8 whatever the input declared.
    document.save(stream, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") +
           QString::fromStdString(stream.str());
}

QString fitCapacity(const QString& text, int capacity)
{
    // Room is kept for the terminating zero. With capacity 32, a 40-character text becomes 31
    // characters, or 30 if character 31 is a high surrogate. A text of exactly 32 characters is
    // cut too.
    if (text.size() < capacity)
        return text;
    qsizetype size = capacity - 1;
    if (size > 0 && text.at(size - 1).isHighSurrogate())
        --size;
    return text.left(size);
}

WebConfiguratorResult readResultXml(const QString& resultXml)
{
    WebConfiguratorResult result;
    // An empty text, which is what a cancel passes in, is never parsed and so never throws.
    if (resultXml.isEmpty())
        return result;
    const pugi::xml_document document = parsed(resultXml);
    QString productId = xml::selectText(document, "/Parameters/Product/Property[@Name=\"PRODUCTID\"]/@Value");
    QString code1;
    QString code2;
    // The parameter form is tried first. When it has no PRODUCTID, the items form supplies the id
    // and both codes.
    if (productId.isEmpty()) {
        productId = xml::selectText(document, "/Items/Item_Norvane/MatNo");
        code1 = xml::selectText(document, "/Items/Item_Norvane/SAP_Configuration/OrderCode_01");
        code2 = xml::selectText(document, "/Items/Item_Norvane/SAP_Configuration/OrderCode_02");
    } else {
        code1 = xml::selectText(document, "/Parameters/Product/IDCODE1");
        code2 = xml::selectText(document, "/Parameters/Product/IDCODE2");
    }
    result.productId = fitCapacity(productId, kProductIdCapacity);
    result.code1 = fitCapacity(code1, kCodePartCapacity);
    result.code2 = fitCapacity(code2, kCodePartCapacity);
    return result;
}

WebConfiguratorResult readResultBody(const QByteArray& body)
{
    // A raw post body takes the same path as the window's decoded text: form-decode it, take out
    // the XML, then read it.
    return readResultXml(resultXmlOf(urlDecodeFormValue(body)));
}

bool isSentinel(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("http") &&
           url.host() == QLatin1String("localhost") && url.port(80) == 80 && url.userInfo().isEmpty();
}

bool isCancelPage(const QUrl& url)
{
    // Only the last path segment counts, and the host may be anything.
    return url.isValid() && url.fileName() == QLatin1String(kCancelPage);
}

} // namespace webconfigurator

WebConfiguratorResult runWebConfigurator(WebConfiguratorView& view, int mode, const QString& shopBaseUrl,
                                         const QString& partNo, const QString& code1, const QString& code2,
                                         const QString& language, const QString& country,
                                         const QString& salesOrg, const QString& callerId)
{
    // The call is always built with an empty order id.
    WebConfiguratorResult result;
    try {
        WebConfiguratorCall call;
        call.targetUrl = webconfigurator::targetUrl(shopBaseUrl);
        call.callXml =
            webconfigurator::callXml(partNo, code1, code2, QString(), language, country, salesOrg, callerId);
        call.debugMode = mode != 0;
        call.caption = webconfigurator::captionOf(call.callXml);
        QString resultText;
        const bool ok = view.exec(call, resultText) == WebConfiguratorClose::Ok;
        // Any close other than Ok reads an empty text, which gives empty fields with no error
        // text; that is how a cancel shows.
        result = webconfigurator::readResultXml(ok ? webconfigurator::resultXmlOf(resultText) : QString());
        result.success = ok;
    } catch (const std::exception& e) {
        result = {};
        result.errorText = QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace kx
