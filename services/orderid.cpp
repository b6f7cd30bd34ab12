/*
 * Turns an order identifier into the configured article it stands for. resolveOrderId posts the
 * trimmed identifier as a small JSON body to the gateway. parseOrderIdAnswer reads the JSON
 * envelope and its status, and readItemsXml pulls the four article nodes out of the embedded Items
 * XML. A non-200 answer becomes ServiceError, an unreadable envelope becomes OrderIdError, and a
 * rejected identifier gives an all-empty article.
 */
#include "services/orderid.h"

#include "services/json.h"
#include "services/servicecall.h"
#include "services/serviceerrors.h"
#include "services/xmlutil.h"

#include <memory>

namespace kx {

namespace {

// Caps how much of an unreadable answer is quoted into the OrderIdError message.
constexpr qsizetype kQuotedAnswerChars = 10000;

} // namespace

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
        // The status is upper-cased before the comparison, so "true" and "True" both count as
        // success.
        if (status.toUpper() != QLatin1String("TRUE")) {
            for (const QJsonValue& element : jsonArrayMember(root, QStringLiteral("MESSAGES")))
                jsonTextMember(jsonObjectElement(element), QStringLiteral("MESSAGE"));
            return {};
        }
    } catch (const JsonReadError&) {
        throw OrderIdError(QLatin1String("Error processing Order ID service result: ") +
                           quotedAnswer(answer, kQuotedAnswerChars));
    }
    // The Items XML is read outside the try block, so unreadable XML gives empty fields rather
    // than OrderIdError.
    return readItemsXml(itemsXml);
}

ItemsXmlArticle resolveOrderId(HttpTransport& transport, const QString& url, const QString& key,
                               const QString& orderId)
{
    // The trimmed identifier is used both in the request body and in the error message.
    const QString id = orderId.trimmed();
    const HttpResponse response =
        transport.send(gatewayRequest(url, "application/json", key, {}, orderIdBody(id)));
    if (response.status != 200)
        throw ServiceError(QLatin1String("Error retrieving ItemsXML for order ID ") + id +
                           QLatin1String(": ") + statusLine(response));
    return parseOrderIdAnswer(response.body);
}

} // namespace kx
