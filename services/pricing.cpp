/*
 * Builds net-price requests for a customer and sales organisation, sends them, and reads the
 * answers. It also holds helpers that decide who may see prices, which customer and sales
 * organisation the customer box selects, and how a net price is shown. PricingRequest collects
 * trimmed items. execute joins url and body into one gateway request and passes a status-200
 * answer to parsePricingResponse, which turns read failures into PricingError carrying the quoted
 * answer.
 */
#include "services/pricing.h"

#include "services/json.h"
#include "services/servicecall.h"
#include "services/serviceerrors.h"

#include <cmath>
#include <limits>

namespace kx {

namespace {
// Answers quoted in error messages beyond this length are cut.
constexpr qsizetype kQuotedAnswerChars = 10000;

// The request body is assembled as text, so every string value goes through JSON escaping inside
// quotes.
QString quoted(const QString& value)
{
    return QLatin1Char('"') + escapeJsonText(value) + QLatin1Char('"');
}

// "messages" may come as text, or as a structure the program does not show.
QString plainText(const QJsonValue& value)
{
    // Structured and null values give empty text, and a bool gives "true" or "false". Numbers and
    // strings are left to jsonText.
    if (value.isArray() || value.isObject() || value.isNull())
        return {};
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return jsonText(value, QStringLiteral("messages"));
}

PricingResponseItem readPriceItem(const QJsonObject& item)
{
    PricingResponseItem result;
    result.material = jsonTextMember(item, QStringLiteral("material"));
    result.iCode1 = jsonTextMember(item, QStringLiteral("icode1"));
    result.iCode2 = jsonTextMember(item, QStringLiteral("icode2"));
    result.net = jsonNumberMember(item, QStringLiteral("net"));
    result.currency = jsonTextMember(item, QStringLiteral("currency"));
    result.priceDate = jsonTextMember(item, QStringLiteral("pricedate"));
    // Rounds to the nearest whole number, with halves away from zero: 2.5 becomes 3. A value
    // outside int range throws JsonReadError, which parsePricingResponse reports as PricingError.
    const double quantity = std::round(jsonNumberMember(item, QStringLiteral("quantity")));
    if (quantity < std::numeric_limits<int>::min() || quantity > std::numeric_limits<int>::max())
        throw JsonReadError(QStringLiteral("Member \"quantity\" is out of range"));
    result.quantity = static_cast<int>(quantity);
    result.unit = jsonTextMember(item, QStringLiteral("unit"));
    result.messages = plainText(jsonMember(item, QStringLiteral("messages")));
    return result;
}
} // namespace

// Trimming keeps stray blanks out of both the URL path and the body.
PricingRequest::PricingRequest(const QString& customer, const QString& language, const QString& salesOrg)
    : m_customer(customer.trimmed()), m_language(language.trimmed()), m_salesOrg(salesOrg.trimmed())
{}

void PricingRequest::addItem(const QString& material, const QString& iCode1, int quantity,
                             const QString& iCode2)
{
    m_items.push_back({material.trimmed(), iCode1.trimmed(), iCode2.trimmed(), quantity});
}

// A slash is added only when missing, so "base" and "base/" both give
// "base/customer/123/salesorg/ORG".
QString PricingRequest::url(const QString& serviceUrl) const
{
    QString url = serviceUrl;
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url + QLatin1String("customer/") + m_customer + QLatin1String("/salesorg/") + m_salesOrg;
}

// Item numbers follow position as 10, 20, 30. They are quoted like the other strings, while
// quantity is written as a bare number. One item gives {"language": "EN","materials": {"item":
// [{"material": "M1","item": "10","icode1": "A","icode2": "","quantity": 2}]}}.
QByteArray PricingRequest::body() const
{
    QString body =
        QLatin1String("{\"language\": ") + quoted(m_language) + QLatin1String(",\"materials\": {\"item\": [");
    for (size_t i = 0; i < m_items.size(); ++i) {
        const PricingRequestItem& item = m_items[i];
        if (i > 0)
            body += QLatin1Char(',');
        body += QLatin1String("{\"material\": ") + quoted(item.material) + QLatin1String(",\"item\": ") +
                quoted(QString::number(10 * (i + 1))) + QLatin1String(",\"icode1\": ") + quoted(item.iCode1) +
                QLatin1String(",\"icode2\": ") + quoted(item.iCode2) + QLatin1String(",\"quantity\": ") +
                QString::number(item.quantity) + QLatin1Char('}');
    }
    body += QLatin1String("]}}");
    return body.toUtf8();
}

PricingResponse PricingRequest::execute(HttpTransport& transport, const QString& serviceUrl,
                                        const QString& key, const QString& userAgent) const
{
    const HttpResponse response =
        transport.send(gatewayRequest(url(serviceUrl), "application/json", key, userAgent, body()));
    // Any status other than 200 stops here with the status line, before the body is read.
    if (response.status != 200)
        throw ServiceError(QLatin1String("Error retrieving price: ") + statusLine(response));
    return parsePricingResponse(response.body);
}

PricingResponse parsePricingResponse(const QByteArray& answer)
{
    try {
        const QJsonObject root = parseJsonObject(answer);
        const QJsonObject materials = jsonObjectMember(
            jsonObjectMember(root, QStringLiteral("GetNetPriceResponse")), QStringLiteral("materials"));
        // The service sends one item as an object and several as an array. Any other kind of value
        // yields an empty item list.
        const QJsonValue item = jsonMember(materials, QStringLiteral("item"));
        PricingResponse response;
        if (item.isObject()) {
            response.items.push_back(readPriceItem(item.toObject()));
        } else if (item.isArray()) {
            for (const QJsonValue& element : item.toArray())
                response.items.push_back(readPriceItem(jsonObjectElement(element)));
        }
        return response;
    } catch (const JsonReadError&) {
        throw PricingError(QLatin1String("Error processing pricing service result: ") +
                           quotedAnswer(answer, kQuotedAnswerChars));
    }
}

bool customerBoxAllowed(bool internalMode, const QString& windowsUser, const QSet<QString>& priceUsers,
                        const QString& country)
{
    // Outside internal mode nobody sees prices.
    if (!internalMode)
        return false;
    // The user name is upper-cased before lookup because the set holds upper-case names.
    return priceUsers.contains(windowsUser.toUpper()) || country == QLatin1String("PL");
}

void SalesOrgTable::addLanguageEntry(const QString& shopLocale, const QString& salesOrg)
{
    // The country is the last two characters, so "de-de" gives "DE". Because the first entry for a
    // country wins, later entries for DE are ignored.
    const QString country = shopLocale.right(2).toUpper();
    if (!m_byCountry.contains(country))
        m_byCountry.insert(country, salesOrg);
}

CustomerChoice resolveCustomerAndSalesOrg(const QString& customerBoxText, const QString& country,
                                          const SalesOrgTable& salesOrgs)
{
    CustomerChoice choice;
    choice.salesOrg = salesOrgs.salesOrgFor(country);
    bool isNumber = false;
    // A box that parses as an int is taken whole as the customer, and the sales organisation comes
    // from the given country.
    customerBoxText.toInt(&isNumber);
    if (isNumber) {
        choice.customer = customerBoxText;
        return choice;
    }
    // For "Acme GmbH AT 4711" the customer is "4711". AT replaces the country's sales organisation
    // only when it has one in the table. An empty box leaves the customer empty.
    const QStringList fields = customerBoxText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.isEmpty())
        return choice;
    choice.customer = fields.last();
    if (fields.size() >= 2) {
        const QString lineCountry = fields.at(fields.size() - 2);
        const QString salesOrg = salesOrgs.salesOrgFor(lineCountry);
        // salesOrgFor gives an empty string for an unknown country, so an unknown code never
        // overrides the default.
        if (lineCountry.size() == 2 && !salesOrg.isEmpty())
            choice.salesOrg = salesOrg;
    }
    return choice;
}

QString separateCurrency(const QString& formatted, const QString& currency)
{
    if (currency.isEmpty())
        return formatted;
    // Only the first occurrence of the code is considered.
    const qsizetype at = formatted.indexOf(currency);
    if (at < 0)
        return formatted;
    QString result = formatted;
    const qsizetype after = at + currency.size();
    // A digit after the code puts the blank after it ("EUR12.50" becomes "EUR 12.50"). Otherwise,
    // a digit before it puts the blank in front ("12,50EUR" becomes "12,50 EUR").
    if (after < result.size() && result.at(after).isDigit())
        result.insert(after, QLatin1Char(' '));
    else if (at > 0 && result.at(at - 1).isDigit())
        result.insert(at, QLatin1Char(' '));
    return result;
}

QString formatNetPrice(double net, const QString& currency, const QLocale& locale)
{
    if (net == 0)
        return {};
    // Rounds to four decimals before the locale formats it, so 1.234567 is passed on as 1.2346.
    const double rounded = std::round(net * 10000.0) / 10000.0;
    return separateCurrency(locale.toCurrencyString(rounded, currency), currency);
}

} // namespace kx
