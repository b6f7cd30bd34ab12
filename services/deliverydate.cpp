/*
 * Builds delivery-date and price queries and turns their answers into button captions.
 * DeliveryDateRequest collects items, body writes the JSON by hand, execute posts it through a
 * gateway request, and parseDeliveryDateResponse reads the 200 answer. queryDeliveryDateText ties
 * the two queries together: for an internal user with a filled customer box it first fetches the
 * net price through PricingRequest and takes customer and sales organisation from that box, then
 * asks for the date of a single item. deliveryButtonCaption picks the identification codes from
 * the focused row, and deliveryIdleCaption gives the caption shown before any query.
 */
#include "services/deliverydate.h"

#include "base/busyindicator.h"
#include "services/json.h"
#include "services/servicecall.h"
#include "services/serviceerrors.h"

namespace kx {

namespace {
// Length limit passed to quotedAnswer when an unreadable answer is quoted in the error message.
constexpr qsizetype kQuotedAnswerChars = 10000;

// Writes one "name": "value" pair; the value is always an escaped JSON string, so numbers such as
// REQ_QTY and XLENGTH also go out quoted.
QString member(const char* name, const QString& value)
{
    return QLatin1Char('"') + QLatin1String(name) + QLatin1String("\": \"") + escapeJsonText(value) +
           QLatin1Char('"');
}

// Empty or non-numeric text gives 0; this is used for optional values such as the length.
int integerOr0(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// The number conversion error of the program's own parsing, worded as the user knows it.
int requireInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // An empty quantity also fails here, with the message "'' is not a valid integer value".
    if (!ok)
        throw ServiceError(QLatin1Char('\'') + text + QLatin1String("' is not a valid integer value"));
    return value;
}
} // namespace

DeliveryDateRequest::DeliveryDateRequest(const QString& customer, const QString& language,
                                         const QString& salesOrg)
    : m_customer(customer.trimmed()), m_language(language.trimmed()), m_salesOrg(salesOrg.trimmed())
{}

// The parameter order differs from the item's field order: quantity comes before xLength, and
// identCode2 comes last.
void DeliveryDateRequest::addItem(const QString& material, const QString& identCode1, double quantity,
                                  int xLength, const QString& identCode2)
{
    m_items.push_back({material.trimmed(), identCode1.trimmed(), identCode2.trimmed(), xLength, quantity});
}

QByteArray DeliveryDateRequest::body() const
{
    QString body = QLatin1String("{\"HEADER\": {") + member("CUSTOMER_NUMBER", m_customer) +
                   QLatin1Char(',') + member("SALES_ORG", m_salesOrg) + QLatin1Char(',') +
                   member("MESSAGE_LANGUAGE_ISO", m_language) + QLatin1String("},\"ITEMS\": [");
    for (size_t i = 0; i < m_items.size(); ++i) {
        const DeliveryDateRequestItem& item = m_items[i];
        if (i > 0)
            body += QLatin1Char(',');
        // Item numbers are derived from the position: the first item is "10", the third is "30".
        body += QLatin1Char('{') + member("ITM_NUMBER", QString::number(10 * (i + 1))) + QLatin1Char(',') +
                member("MATERIAL", item.material) + QLatin1Char(',') +
                member("REQ_QTY", jsonNumberText(item.quantity));
        // Empty codes are left out of the item rather than sent as empty strings.
        if (!item.identCode1.isEmpty())
            body += QLatin1Char(',') + member("IDENTCODE1", item.identCode1);
        if (!item.identCode2.isEmpty())
            body += QLatin1Char(',') + member("IDENTCODE2", item.identCode2);
        // A length of 0 means no length, so the member is omitted and a zero length is never sent.
        if (item.xLength != 0)
            body += QLatin1Char(',') + member("XLENGTH", QString::number(item.xLength));
        body += QLatin1Char('}');
    }
    body += QLatin1String("]}");
    return body.toUtf8();
}

DeliveryDateResponse DeliveryDateRequest::execute(HttpTransport& transport, const QString& url,
                                                  const QString& key, const QString& userAgent) const
{
    const HttpResponse response =
        transport.send(gatewayRequest(url, "application/json", key, userAgent, body()));
    // Only a 200 answer is parsed; any other status throws with the response's status line.
    if (response.status != 200)
        throw ServiceError(QLatin1String("Error retrieving delivery date: ") + statusLine(response));
    return parseDeliveryDateResponse(response.body);
}

DeliveryDateResponse parseDeliveryDateResponse(const QByteArray& answer)
{
    try {
        const QJsonObject root = parseJsonObject(answer);
        DeliveryDateResponse response;
        for (const QJsonValue& element : jsonArrayMember(root, QStringLiteral("ITEMS"))) {
            const QJsonObject object = jsonObjectElement(element);
            DeliveryDateResponseItem item;
            item.material = jsonTextMember(object, QStringLiteral("MATERIAL"));
            item.identCode1 = jsonTextMember(object, QStringLiteral("IDENTCODE1"));
            item.identCode2 = jsonTextMember(object, QStringLiteral("IDENTCODE2"));
            item.sapDlvDate = jsonTextMember(object, QStringLiteral("SAP_DLV_DATE"));
            item.sapDlvPlant = jsonTextMember(object, QStringLiteral("SAP_DLV_PLANT"));
            item.sapMessage = jsonTextMember(object, QStringLiteral("SAP_MESSAGE"));
            item.reqQty = jsonNumberMember(object, QStringLiteral("REQ_QTY"));
            item.sapRetCode = jsonIntMember(object, QStringLiteral("SAP_RETCODE"));
            // XLENGTH arrives as text and becomes 0 when it is not an integer.
            item.xLength = integerOr0(jsonTextMember(object, QStringLiteral("XLENGTH")));
            response.items.push_back(item);
        }
        for (const QJsonValue& element : jsonArrayMember(root, QStringLiteral("SAP_RETURN_MESSAGES"))) {
            const QJsonObject object = jsonObjectElement(element);
            DeliveryDateResponseMsg message;
            message.messageId = jsonTextMember(object, QStringLiteral("MESSAGE_ID"));
            message.messageNumber = jsonIntMember(object, QStringLiteral("MESSAGE_NUMBER"));
            message.messageText = jsonTextMember(object, QStringLiteral("MESSAGE_TEXT"));
            message.messageType = jsonTextMember(object, QStringLiteral("MESSAGE_TYPE"));
            message.sapSystem = jsonTextMember(object, QStringLiteral("SAP_SYSTEM"));
            response.messages.push_back(message);
        }
        return response;
    } catch (const JsonReadError&) {
        throw DeliveryDateError(QLatin1String("Error processing Delivery Date service result: ") +
                                quotedAnswer(answer, kQuotedAnswerChars));
    }
}

QString fetchNetPrice(HttpTransport& transport, const ServiceConfig& config, const DeliveryContext& context,
                      const QString& partNo, const QString& code1, const QString& code2,
                      const QString& quantityText)
{
    // Without a part number, no request is sent and the result is empty.
    if (partNo.isEmpty())
        return {};
    const CustomerChoice choice =
        resolveCustomerAndSalesOrg(context.customerBoxText, context.country, context.salesOrgs);
    // The message language is fixed to EN.
    PricingRequest request(choice.customer, QStringLiteral("EN"), choice.salesOrg);
    // The quantity goes through integerOr0 here, so a non-numeric quantity is priced as 0, while
    // the date query rejects the same text.
    request.addItem(partNo, code1, integerOr0(quantityText), code2);
    const PricingResponse response =
        request.execute(transport, gatewayUrl(config, GatewayService::Prices), config.apiKey, {});
    if (response.items.empty())
        throw ServiceError(QStringLiteral("The price answer holds no item"));
    const PricingResponseItem& item = response.items.front();
    const QString price = formatNetPrice(item.net, item.currency, context.priceLocale);
    // An empty formatted price falls back to the on-request text.
    return price.isEmpty() ? context.onRequestText : price;
}

// code2 comes before code1 in the parameter list, the reverse of fetchNetPrice.
QString queryDeliveryDateText(HttpTransport& transport, const ServiceConfig& config,
                              const DeliveryContext& context, const QString& quantityText,
                              const QString& partNo, bool suppressPrice, const QString& lengthText,
                              const QString& code2, const QString& code1)
{
    QString priceText;
    QString customer = context.defaultCustomer;
    QString salesOrg = context.defaultSalesOrg;
    QString result = context.onRequestText;

    // The price is fetched only when all five conditions hold; in that case the customer box then
    // overrides the default customer and sales organisation.
    if (context.customerBoxVisible && !context.customerBoxText.isEmpty() && !context.country.isEmpty() &&
        !suppressPrice && context.internalMode) {
        priceText = fetchNetPrice(transport, config, context, partNo, code1, code2, quantityText);
        result = priceText;
        const CustomerChoice choice =
            resolveCustomerAndSalesOrg(context.customerBoxText, context.country, context.salesOrgs);
        customer = choice.customer;
        salesOrg = choice.salesOrg;
    }
    // With no customer, no date query is sent; the result is the price text if one was fetched,
    // otherwise the on-request text.
    if (customer.isEmpty())
        return result;

    BusyScope busy;
    DeliveryDateRequest request(customer, QStringLiteral("EN"), salesOrg);
    const int length = integerOr0(lengthText);
    // Unlike the length, the quantity must be a valid integer; otherwise ServiceError is thrown
    // before anything is sent.
    const int quantity = requireInteger(quantityText);
    request.addItem(partNo, code1, quantity, length, code2);
    const DeliveryDateResponse response =
        request.execute(transport, gatewayUrl(config, GatewayService::DeliveryDate), config.apiKey, {});
    if (response.items.empty())
        throw ServiceError(QStringLiteral("The delivery-date answer holds no item"));
    const DeliveryDateResponseItem& item = response.items.front();
    if (item.sapRetCode == 0) {
        const QString& text = item.sapDlvDate;
        // The date is cut at fixed positions of YYYY-MM-DD: characters 0–3 are the year, 5–6 the
        // month and 8–9 the day. Unparseable parts become 0, which gives an invalid date and the
        // error below.
        const QDate date(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
        if (!date.isValid())
            throw ServiceError(QLatin1Char('\'') + text + QLatin1String("' is not a valid date"));
        const QString dateText = context.formatDate ? context.formatDate(date)
                                                    : QLocale::system().toString(date, QLocale::ShortFormat);
        // When no price was fetched, priceText is empty and the caption ends in a blank.
        return dateText + QLatin1Char(' ') + priceText;
    }
    // A non-zero return code means no date was found; internal users still see the price after the
    // on-request text.
    if (context.internalMode)
        return context.onRequestText + QLatin1Char(' ') + priceText;
    return context.onRequestText;
}

std::optional<QString>
deliveryButtonCaption(HttpTransport& transport, const ServiceConfig& config, const DeliveryContext& context,
                      const DeliveryButtonInput& input,
                      const std::function<QString(const QString&, const QString&)>& fillLengthTemplate)
{
    // Nothing is queried for no focused row or a heading row, and the caller then keeps its
    // caption.
    if (!input.hasFocusedRow || input.isHeading)
        return std::nullopt;
    BusyScope busy;
    QString code1;
    QString code2;
    // Kind F sends both edit identification codes. Kind X sends the type code with the length
    // filled in, or the bare type code when no callback is given. Any other kind sends no codes.
    if (input.kindCode == QLatin1String("F")) {
        code1 = input.editId1;
        code2 = input.editId2;
    } else if (input.kindCode == QLatin1String("X")) {
        code1 = fillLengthTemplate ? fillLengthTemplate(input.typeCode, input.editX) : input.typeCode;
    }
    // The button never suppresses the price, and editX is also passed on as the length text.
    return queryDeliveryDateText(transport, config, context, input.quantityText, input.partNo, false,
                                 input.editX, code2, code1);
}

QString deliveryIdleCaption(const DeliveryContext& context)
{
    // With a visible, filled customer box, the caption shows the shipping text, a dollar-sign
    // symbol and the customer; otherwise it shows the country name in brackets.
    if (context.customerBoxVisible && !context.customerBoxText.isEmpty())
        return context.shippingDateText + QLatin1String("  ") + QString::fromUtf16(u"\U0001F4B2") +
               context.customerBoxText + QLatin1String("  ");
    return context.shippingDateText + QLatin1String(" [") + context.countryName + QLatin1Char(']');
}

} // namespace kx
