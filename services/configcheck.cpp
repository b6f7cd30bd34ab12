/*
 * Builds the online consistency-check request and reads its answer. checkConsistency copies the
 * request's fields into a CallXmlBuilder, which fills an XML template; consistencyBody wraps that
 * XML and three flags into JSON text, which is posted through the given transport as a gateway
 * request. A 200 answer is read by parseConsistencyAnswer into the result, a 400 marks the result
 * not consistent, and any other status throws ServiceError. The result passed in supplies starting
 * values that the answer may leave untouched.
 */
#include "services/configcheck.h"

#include "services/json.h"
#include "services/servicecall.h"
#include "services/serviceerrors.h"
#include "services/xmlutil.h"

namespace kx {

namespace {
// Length limit passed to quotedAnswer when an unreadable answer is quoted in the error message.
constexpr qsizetype kQuotedAnswerChars = 10000;

// The service takes its switches as the quoted words "True" and "False", not as JSON booleans.
QString flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

// The default template is used unless the caller replaces the public templateXml afterwards.
CallXmlBuilder::CallXmlBuilder() : templateXml(defaultTemplate()) {}

QString CallXmlBuilder::defaultTemplate()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<Y25VPC_EXT_CONF_CALL><SY_INFOS><FUNCTION2CALL>NEW</FUNCTION2CALL></SY_INFOS>"
                          "<SD_ITEM><ORDERCODE_01/><ORDERCODE_02/><OID/></SD_ITEM></Y25VPC_EXT_CONF_CALL>");
}

// The template is parsed again on each call, so building never changes the builder. The root check
// comes first because every path below starts at Y25VPC_EXT_CONF_CALL.
QString CallXmlBuilder::buildCallXml() const
{
    pugi::xml_document document;
    if (!xml::load(document, templateXml, true))
        throw ServiceError(QStringLiteral("Invalid call XML"));
    if (!document.child("Y25VPC_EXT_CONF_CALL"))
        throw ServiceError(QStringLiteral("Invalid call XML, cannot update"));
    xml::setOrRemoveNode(document, QStringLiteral("/Y25VPC_EXT_CONF_CALL/SY_INFOS/CALLERID"), m_callerId);
    // TYPEFINDING always gets a one-letter value, Y or N, while the other elements depend on their
    // trimmed setter values; a value of blanks only counts as empty.
    xml::setOrRemoveNode(document, QStringLiteral("/Y25VPC_EXT_CONF_CALL/SY_INFOS/TYPEFINDING"),
                         typeFinding ? QStringLiteral("Y") : QStringLiteral("N"));
    xml::setOrRemoveNode(document, QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/HEADMATNO"), m_headMatNo);
    xml::setOrRemoveNode(document, QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01"),
                         m_orderCode1);
    xml::setOrRemoveNode(document, QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_02"),
                         m_orderCode2);
    xml::setOrRemoveNode(document, QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/OID"), m_oid);
    return xml::serialize(document);
}

// The JSON is assembled by hand, and only callXml needs escaping because the flags are fixed
// words. For example, all three flags true except ReturnItemsXMLOnError gives {"Characteristics":
// "True","ReturnItemsXMLOnError": "False","VariantConditions": "True","callXml":"..."}.
QByteArray consistencyBody(const ConsistencyRequest& request, const QString& callXml)
{
    const QString body = QLatin1String("{\"Characteristics\": \"") + flag(request.characteristics) +
                         QLatin1String("\",\"ReturnItemsXMLOnError\": \"") +
                         flag(request.returnItemsXmlOnError) + QLatin1String("\",\"VariantConditions\": \"") +
                         flag(request.variantConditions) + QLatin1String("\",\"callXml\":\"") +
                         escapeJsonText(callXml) + QLatin1String("\"}");
    return body.toUtf8();
}

void parseConsistencyAnswer(const QByteArray& answer, ConsistencyResult& result)
{
    try {
        const QJsonObject root = parseJsonObject(answer);
        const QString status = jsonTextMember(root, QStringLiteral("status"));
        // itemsXML is copied only when present, so otherwise the caller's starting value survives.
        if (root.contains(QStringLiteral("itemsXML")))
            result.itemsXml = jsonTextMember(root, QStringLiteral("itemsXML"));
        // The status comparison ignores case: "true", "True" and "TRUE" all mean consistent.
        result.consistent = status.toUpper() == QLatin1String("TRUE");
        if (result.consistent) {
            result.errorText.clear();
        } else if (root.contains(QStringLiteral("errors"))) {
            QString text;
            for (const QJsonValue& element : jsonArrayMember(root, QStringLiteral("errors")))
                text += jsonTextMember(jsonObjectElement(element), QStringLiteral("message")) +
                        QLatin1String("\r\n");
            result.errorText = text;
        }
    } catch (const JsonReadError&) {
        throw ConfigCheckError(QLatin1String("Error processing ConsistencyCheck service result: ") +
                               quotedAnswer(answer, kQuotedAnswerChars));
    }
}

ConsistencyResult checkConsistency(HttpTransport& transport, const QString& url, const QString& key,
                                   const QString& userAgent, const ConsistencyRequest& request,
                                   ConsistencyResult result)
{
    CallXmlBuilder builder;
    builder.setCallerId(request.callerId);
    builder.typeFinding = request.typeFinding;
    builder.setHeadMatNo(request.headMatNo);
    builder.setOrderCode1(request.orderCode1);
    builder.setOrderCode2(request.orderCode2);
    builder.setOid(request.oid);
    const QByteArray body = consistencyBody(request, builder.buildCallXml());

    const HttpResponse response =
        transport.send(gatewayRequest(url, "application/json", key, userAgent, body));
    // A 400 clears itemsXml but leaves errorText as the caller passed it.
    if (response.status == 200) {
        parseConsistencyAnswer(response.body, result);
    } else if (response.status == 400) {
        result.itemsXml.clear();
        result.consistent = false;
    } else {
        throw ServiceError(QLatin1String("Config check error: ") + statusLine(response));
    }
    return result;
}

} // namespace kx
