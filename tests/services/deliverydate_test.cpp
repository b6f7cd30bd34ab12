/*
 * Checks the delivery-date service against a scripted transport: how DeliveryDateRequest writes
 * items, how parseDeliveryDateResponse reads and rejects answers, and how queryDeliveryDateText,
 * deliveryButtonCaption and deliveryIdleCaption turn a context and the answers into caption text.
 * The helpers build a canned answer, two user contexts and a gateway config that the tests share.
 * Each test queues its FakeTransport answers in the order the code sends requests, so the price
 * tests queue the price answer before the delivery answer. Each test then checks the recorded
 * requests for URL, header order and body bytes.
 */
#include "fakehttp.h"
#include "services/deliverydate.h"
#include "services/serviceerrors.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using test::FakeTransport;

// Builds a one-item delivery answer. xLength is pasted in raw, so the caller decides whether
// XLENGTH is a JSON number or a quoted string; the default is the quoted text "0". The first arg
// call fills %1 and %2 together, and the second fills %3 with the return code.
QByteArray deliveryAnswer(const QString& date, int retCode, const QByteArray& xLength = "\"0\"")
{
    return QStringLiteral(R"({"ITEMS":[{"MATERIAL":"1234567","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":%1,)"
                          R"("REQ_QTY":500,"SAP_DLV_DATE":"%2","SAP_DLV_PLANT":"DE01","SAP_MESSAGE":"",)"
                          R"("SAP_RETCODE":%3}],"SAP_RETURN_MESSAGES":[]})")
        .arg(QString::fromUtf8(xLength), date)
        .arg(retCode)
        .toUtf8();
}

// The default customer and sales org set here are what the query tests expect in the request body,
// and formatDate fixes the dd.MM.yyyy shape of every expected caption.
DeliveryContext externalUser()
{
    DeliveryContext context;
    context.defaultCustomer = QStringLiteral("12345678");
    context.defaultSalesOrg = QStringLiteral("0080");
    context.onRequestText = QStringLiteral("On request");
    context.shippingDateText = QStringLiteral("Shipping date");
    context.countryName = QStringLiteral("United Kingdom");
    context.formatDate = [](const QDate& date) {
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    };
    return context;
}

// Turns externalUser into an internal user with a visible customer box. In the price test the
// requests use customer 4711, the number that ends customerBoxText, and sales org 0002 from the
// de_de entry, not the defaults 12345678 and 0080.
DeliveryContext internalPriceUser()
{
    DeliveryContext context = externalUser();
    context.internalMode = true;
    context.customerBoxVisible = true;
    context.customerBoxText = QStringLiteral("Acme GmbH DE 4711");
    context.country = QStringLiteral("PL");
    context.salesOrgs.addLanguageEntry(QStringLiteral("de_de"), QStringLiteral("0002"));
    // The en_US locale makes the expected price use a comma for thousands and a point for
    // decimals, so a net of 1234.5 shows as 1,234.50.
    context.priceLocale = QLocale(QLocale::English, QLocale::UnitedStates);
    return context;
}

// gatewayUrl is the prefix of every expected request URL; the apiKey and userAgent values are not
// checked in this file.
ServiceConfig testConfig()
{
    ServiceConfig config;
    config.gatewayUrl = QStringLiteral("http://gw/");
    config.apiKey = QStringLiteral("KEY");
    config.userAgent = QStringLiteral("Kestrix2026.[ENG];ABCDEF01");
    return config;
}

// Item numbers go up by ten (10, 20), and quantities and lengths are sent as strings. IDENTCODE1,
// IDENTCODE2 and XLENGTH are left out when empty or zero. The full case shows an identcode trimmed
// (" QX-10 " becomes "QX-10") and a single quote sent as \'.
TEST(DeliveryDateRequest, BodyOmitsEmptyCodesAndZeroLength)
{
    DeliveryDateRequest plain(QStringLiteral("12345678"), QStringLiteral("EN"), QStringLiteral("0760"));
    plain.addItem(QStringLiteral("1234567"), QString(), 500, 0, QString());
    EXPECT_EQ(plain.body(), QByteArray(R"({"HEADER": {"CUSTOMER_NUMBER": "12345678","SALES_ORG": "0760",)"
                                       R"("MESSAGE_LANGUAGE_ISO": "EN"},"ITEMS": [{"ITM_NUMBER": "10",)"
                                       R"("MATERIAL": "1234567","REQ_QTY": "500"}]})"));

    DeliveryDateRequest full(QStringLiteral("1"), QStringLiteral("EN"), QStringLiteral("2"));
    full.addItem(QStringLiteral("1"), QStringLiteral(" QX-10 "), 2, 1500, QStringLiteral("Y'2"));
    full.addItem(QStringLiteral("2"), QString(), 1, 0, QStringLiteral("only2"));
    EXPECT_EQ(full.body(),
              QByteArray(R"({"HEADER": {"CUSTOMER_NUMBER": "1","SALES_ORG": "2",)"
                         R"("MESSAGE_LANGUAGE_ISO": "EN"},"ITEMS": [{"ITM_NUMBER": "10","MATERIAL": "1",)"
                         R"("REQ_QTY": "2","IDENTCODE1": "QX-10","IDENTCODE2": "Y\'2","XLENGTH": "1500"},)"
                         R"({"ITM_NUMBER": "20","MATERIAL": "2","REQ_QTY": "1","IDENTCODE2": "only2"}]})"));
}

// XLENGTH may come as a number or as a quoted string; text that is not a number, the empty string
// included, reads as 0.
TEST(DeliveryDateResponse, XLengthAsNumberOrTextAndNonNumericAsZero)
{
    const struct
    {
        QByteArray xLength;
        int expected;
    } cases[] = {{"1500", 1500}, {"\"1500\"", 1500}, {"\"abc\"", 0}, {"\"\"", 0}};
    for (const auto& c : cases) {
        const DeliveryDateResponse response =
            parseDeliveryDateResponse(deliveryAnswer("2025-09-15", 0, c.xLength));
        ASSERT_EQ(response.items.size(), 1u);
        EXPECT_EQ(response.items[0].xLength, c.expected) << c.xLength.constData();
        EXPECT_EQ(response.items[0].sapDlvDate, QStringLiteral("2025-09-15"));
    }
    // SAP_RETURN_MESSAGES is read into messages with an integer messageNumber even when ITEMS is
    // empty.
    const DeliveryDateResponse withMessage = parseDeliveryDateResponse(
        R"({"ITEMS":[],"SAP_RETURN_MESSAGES":[{"MESSAGE_ID":"V1","MESSAGE_NUMBER":154,"MESSAGE_TEXT":"t",)"
        R"("MESSAGE_TYPE":"E","SAP_SYSTEM":"P01"}]})");
    ASSERT_EQ(withMessage.messages.size(), 1u);
    EXPECT_EQ(withMessage.messages[0].messageNumber, 154);
}

// Each case is wrong in one way: not JSON, no SAP_RETURN_MESSAGES, ITEMS as an object, REQ_QTY as
// a string, a fractional SAP_RETCODE, or text cut at 40 bytes. Every case must throw a
// DeliveryDateError whose message is the fixed prefix followed by the whole answer.
TEST(DeliveryDateResponse, UnreadableAnswersRaiseDeliveryDateError)
{
    QByteArray quantityAsText = deliveryAnswer("2025-09-15", 0);
    quantityAsText.replace("\"REQ_QTY\":500", "\"REQ_QTY\":\"500\"");
    QByteArray retCodeFraction = deliveryAnswer("2025-09-15", 0);
    retCodeFraction.replace("\"SAP_RETCODE\":0", "\"SAP_RETCODE\":0.5");
    const QByteArray cases[] = {
        "<html>502</html>", R"({"ITEMS":[]})", R"({"ITEMS":{},"SAP_RETURN_MESSAGES":[]})",
        quantityAsText,     retCodeFraction,   deliveryAnswer("2025-09-15", 0).left(40),
    };
    for (const QByteArray& answer : cases) {
        try {
            parseDeliveryDateResponse(answer);
            ADD_FAILURE() << "accepted " << answer.constData();
        } catch (const DeliveryDateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Error processing Delivery Date service result: ") +
                                       QString::fromUtf8(answer));
        }
    }
}

// A 10 MiB unterminated answer must still throw, but the answer quoted in the message is cut and
// ends in "...", which keeps the message under 10100 characters.
TEST(DeliveryDateResponse, HugeAnswerGivesAShortMessage)
{
    const QByteArray huge = "{\"ITEMS\":[\"" + QByteArray(10 * 1024 * 1024, 'x');
    try {
        parseDeliveryDateResponse(huge);
        FAIL();
    } catch (const DeliveryDateError& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Error processing Delivery Date service result: {\"ITEMS\":[\"xxx")));
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("xxx...")));
        EXPECT_LT(e.message().size(), 10100);
    }
}

// Without a default customer the caption is the on-request text and no request is sent at all.
TEST(QueryDeliveryDateText, NoDefaultCustomerSendsNothing)
{
    FakeTransport transport;
    DeliveryContext context = externalUser();
    context.defaultCustomer.clear();
    EXPECT_EQ(queryDeliveryDateText(transport, testConfig(), context, QStringLiteral("500"),
                                    QStringLiteral("1234567"), false, QString(), QString(), QString()),
              QStringLiteral("On request"));
    EXPECT_TRUE(transport.requests.empty());
}

// Return code 0 gives the formatted date plus a trailing space. Return code 4 gives the on-request
// text, with a trailing space only for an internal user. Every case sends exactly one request to
// order_simulate, with Content-type before Authorization and the context's default customer and
// sales org in the body.
TEST(QueryDeliveryDateText, CaptionByReturnCodeAndUser)
{
    const struct
    {
        const char* name;
        bool internal;
        int retCode;
        QString expected;
    } cases[] = {
        {"date found", false, 0, QStringLiteral("15.09.2025 ")},
        {"no date, external", false, 4, QStringLiteral("On request")},
        {"no date, internal without price", true, 4, QStringLiteral("On request ")},
    };
    for (const auto& c : cases) {
        FakeTransport transport;
        transport.answer(deliveryAnswer("2025-09-15", c.retCode));
        DeliveryContext context = externalUser();
        context.internalMode = c.internal;
        EXPECT_EQ(queryDeliveryDateText(transport, testConfig(), context, QStringLiteral("500"),
                                        QStringLiteral("1234567"), false, QStringLiteral("x"), QString(),
                                        QString()),
                  c.expected)
            << c.name;
        ASSERT_EQ(transport.requests.size(), 1u);
        const HttpRequest& request = transport.requests[0];
        EXPECT_EQ(request.url, QStringLiteral("http://gw/sales/sales-document/v1/order_simulate"));
        EXPECT_EQ(test::headerNames(request), (QList<QByteArray>{"Content-type", "Authorization"})) << c.name;
        EXPECT_TRUE(request.body.contains(R"("CUSTOMER_NUMBER": "12345678","SALES_ORG": "0080")"));
    }
}

// For a price user the price request goes first and the delivery request second, so the answers
// are queued in that order. The caption is the date, a space, then the currency and the amount
// formatted with priceLocale.
TEST(QueryDeliveryDateText, PriceUserGetsPriceAfterDateAndCustomerFromTheBox)
{
    FakeTransport transport;
    transport.answer(
        R"({"GetNetPriceResponse":{"materials":{"item":{"material":"1234567","icode1":"","icode2":"",)"
        R"("net":1234.5,"currency":"EUR","pricedate":"","quantity":5,"unit":"","messages":""}}}})");
    transport.answer(deliveryAnswer("2025-09-15", 0));
    const QString text =
        queryDeliveryDateText(transport, testConfig(), internalPriceUser(), QStringLiteral("5"),
                              QStringLiteral("1234567"), false, QString(), QString(), QString());
    EXPECT_EQ(text, QStringLiteral("15.09.2025 EUR 1,234.50"));
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(transport.requests[0].url,
              QStringLiteral("http://gw/sales/prices/v2/products/customer/4711/salesorg/0002"));
    EXPECT_TRUE(transport.requests[1].body.contains(R"("CUSTOMER_NUMBER": "4711","SALES_ORG": "0002")"));

    // With the sixth argument true and return code 4, only the delivery request is sent and the
    // caption is the on-request text with a trailing space.
    FakeTransport suppressed;
    suppressed.answer(deliveryAnswer("2025-09-15", 4));
    EXPECT_EQ(queryDeliveryDateText(suppressed, testConfig(), internalPriceUser(), QStringLiteral("5"),
                                    QStringLiteral("1234567"), true, QString(), QString(), QString()),
              QStringLiteral("On request "));
    EXPECT_EQ(suppressed.requests.size(), 1u);
}

// A net price of 0 puts the on-request text after the date in place of an amount.
TEST(QueryDeliveryDateText, ZeroPriceShowsOnRequest)
{
    FakeTransport transport;
    transport.answer(R"({"GetNetPriceResponse":{"materials":{"item":{"material":"1","icode1":"","icode2":"",)"
                     R"("net":0,"currency":"EUR","pricedate":"","quantity":5,"unit":"","messages":""}}}})");
    transport.answer(deliveryAnswer("2025-09-15", 0));
    EXPECT_EQ(queryDeliveryDateText(transport, testConfig(), internalPriceUser(), QStringLiteral("5"),
                                    QStringLiteral("1"), false, QString(), QString(), QString()),
              QStringLiteral("15.09.2025 On request"));
}

// A 401 from the transport must come out as a ServiceError that carries the status code and text.
// The first handler fails the test if the error is a DeliveryDateError, so only the ServiceError
// handler checks the message.
TEST(QueryDeliveryDateText, FailuresRaiseTheRightError)
{
    FakeTransport unauthorized;
    unauthorized.answer("", 401, QStringLiteral("Unauthorized"));
    try {
        queryDeliveryDateText(unauthorized, testConfig(), externalUser(), QStringLiteral("500"),
                              QStringLiteral("1"), false, QString(), QString(), QString());
        FAIL();
    } catch (const DeliveryDateError&) {
        FAIL() << "transport failures are general errors";
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error retrieving delivery date: 401 Unauthorized"));
    }

    // A quantity that is not a number, an answer with no item, and a date that cannot exist must
    // each throw a ServiceError.
    const struct
    {
        const char* name;
        QString quantity;
        QByteArray answer;
    } failures[] = {
        {"quantity not a number", QStringLiteral("5x"), deliveryAnswer("2025-09-15", 0)},
        {"no item", QStringLiteral("5"), R"({"ITEMS":[],"SAP_RETURN_MESSAGES":[]})"},
        {"bad date", QStringLiteral("5"), deliveryAnswer("2025-13-45", 0)},
    };
    for (const auto& f : failures) {
        FakeTransport transport;
        transport.answer(f.answer);
        EXPECT_THROW(queryDeliveryDateText(transport, testConfig(), externalUser(), f.quantity,
                                           QStringLiteral("1"), false, QString(), QString(), QString()),
                     ServiceError)
            << f.name;
    }
}

// A focused heading row gives no caption and sends no request. For other rows kindCode picks the
// codes sent: F sends both edit fields as identcodes, X sends the fill result of typeCode and
// editX as IDENTCODE1, and no kind sends no identcode. XLENGTH from editX is sent in all three
// cases.
TEST(DeliveryButton, HeadingRowDoesNothingAndKindSelectsCodes)
{
    FakeTransport transport;
    DeliveryButtonInput heading;
    heading.hasFocusedRow = true;
    heading.isHeading = true;
    EXPECT_FALSE(deliveryButtonCaption(transport, testConfig(), externalUser(), heading, {}).has_value());
    EXPECT_TRUE(transport.requests.empty());

    // Joins type and length with '=', so the body shows which values the X kind passed in:
    // "KSC-32-" and "250" give "KSC-32-=250".
    const auto fill = [](const QString& type, const QString& length) -> QString {
        return type + QLatin1Char('=') + length;
    };
    const struct
    {
        QString kind;
        QByteArray expectedCodes;
    } cases[] = {
        {QStringLiteral("F"), R"("IDENTCODE1": "QX-1","IDENTCODE2": "QY-2","XLENGTH": "250")"},
        {QStringLiteral("X"), R"("IDENTCODE1": "KSC-32-=250","XLENGTH": "250")"},
        {QString(), R"("REQ_QTY": "7","XLENGTH": "250")"},
    };
    for (const auto& c : cases) {
        FakeTransport one;
        one.answer(deliveryAnswer("2025-09-15", 0));
        DeliveryButtonInput input;
        input.hasFocusedRow = true;
        input.kindCode = c.kind;
        input.partNo = QStringLiteral("543210");
        input.typeCode = QStringLiteral("KSC-32-");
        input.editId1 = QStringLiteral("QX-1");
        input.editId2 = QStringLiteral("QY-2");
        input.editX = QStringLiteral("250");
        input.quantityText = QStringLiteral("7");
        EXPECT_EQ(deliveryButtonCaption(one, testConfig(), externalUser(), input, fill),
                  QStringLiteral("15.09.2025 "));
        ASSERT_EQ(one.requests.size(), 1u);
        EXPECT_TRUE(one.requests[0].body.contains(c.expectedCodes)) << one.requests[0].body.constData();
    }
}

// With no customer text the caption names the country in brackets, and a visible box alone changes
// nothing. Once the box holds text, the caption shows that text after a fixed symbol, padded with
// two spaces instead of brackets.
TEST(DeliveryIdleCaption, ShowsCustomerOrCountry)
{
    DeliveryContext context = externalUser();
    EXPECT_EQ(deliveryIdleCaption(context), QStringLiteral("Shipping date [United Kingdom]"));
    context.customerBoxVisible = true;
    EXPECT_EQ(deliveryIdleCaption(context), QStringLiteral("Shipping date [United Kingdom]"));
    context.customerBoxText = QStringLiteral("4711");
    EXPECT_EQ(deliveryIdleCaption(context), QStringLiteral("Shipping date  ") +
                                                QString::fromUtf16(u"\U0001F4B2") + QStringLiteral("4711  "));
}

} // namespace
} // namespace kx
