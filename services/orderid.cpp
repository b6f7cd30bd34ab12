#include "services/orderid.h"

#include "services/json.h"
#include "services/servicecall.h"
#include "services/serviceerrors.h"
#include "services/xmlutil.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <memory>
#include <pcre2.h>

namespace kx {

namespace {

constexpr qsizetype kQuotedAnswerChars = 10000;

class OrderIdPattern
{
public:
    OrderIdPattern()
    {
        // The optional digit groups only count after their separator: written as independent
        // optional groups they would let "C" plus 13 to 24 digits pass as an identifier.
        static const char pattern[] = R"(^C\d{4,12}(?:-\d{0,6})?(?:/\d{0,6})?$)";
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF,
                               &errorCode, &errorOffset, nullptr);
    }
    ~OrderIdPattern() { pcre2_code_free(m_code); }
    OrderIdPattern(const OrderIdPattern&) = delete;
    OrderIdPattern& operator=(const OrderIdPattern&) = delete;

    bool matches(const QString& text) const
    {
        if (!m_code)
            return false;
        const QByteArray utf8 = text.toUtf8();
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(m_code, nullptr);
        // Invalid UTF-8 cannot come from a QString, so the check is not needed.
        const int rc = pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(utf8.constData()),
                                   static_cast<PCRE2_SIZE>(utf8.size()), 0, 0, data, nullptr);
        pcre2_match_data_free(data);
        return rc >= 0;
    }

private:
    pcre2_code* m_code = nullptr;
};

} // namespace

bool isOrderId(const QString& text)
{
    static const OrderIdPattern pattern;
    return pattern.matches(text);
}

ItemsXmlArticle readItemsXml(const QString& itemsXml)
{
    pugi::xml_document document;
    ItemsXmlArticle article;
    if (!xml::load(document, itemsXml))
        return article;
    article.matNo = xml::selectText(document, "/Items/Item_Norvane/MatNo");
    article.orderCode1 = xml::selectText(document, "/Items/Item_Norvane/SAP_Configuration/OrderCode_01");
    article.orderCode2 = xml::selectText(document, "/Items/Item_Norvane/SAP_Configuration/OrderCode_02");
    article.stroke = xml::selectText(document, "/Items/Item_Norvane/External_Configuration/ConfigAttributes/"
                                               "ConfigAttribute[Name=\"HUB\"]/Values/Value/ID");
    return article;
}

QByteArray orderIdBody(const QString& orderId)
{
    return (QLatin1String("{\"orderid\":\"") + escapeJsonText(orderId) + QLatin1String("\"}")).toUtf8();
}

ItemsXmlArticle parseOrderIdAnswer(const QByteArray& answer)
{
    QString itemsXml;
    try {
        const QJsonObject root = parseJsonObject(answer);
        const QString status = jsonTextMember(root, QStringLiteral("STATUS"));
        itemsXml = jsonTextMember(root, QStringLiteral("ITEMSXML"));
        if (status.toUpper() != QLatin1String("TRUE")) {
            for (const QJsonValue& element : jsonArrayMember(root, QStringLiteral("MESSAGES")))
                jsonTextMember(jsonObjectElement(element), QStringLiteral("MESSAGE"));
            return {};
        }
    } catch (const JsonReadError&) {
        throw OrderIdError(QLatin1String("Error processing Order ID service result: ") +
                           quotedAnswer(answer, kQuotedAnswerChars));
    }
    return readItemsXml(itemsXml);
}

ItemsXmlArticle resolveOrderId(HttpTransport& transport, const QString& url, const QString& key,
                               const QString& orderId)
{
    const QString id = orderId.trimmed();
    const HttpResponse response =
        transport.send(gatewayRequest(url, "application/json", key, {}, orderIdBody(id)));
    if (response.status != 200)
        throw ServiceError(QLatin1String("Error retrieving ItemsXML for order ID ") + id +
                           QLatin1String(": ") + statusLine(response));
    return parseOrderIdAnswer(response.body);
}

} // namespace kx
