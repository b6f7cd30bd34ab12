/*
 * Tests the pricing client piece by piece. PricingRequest builds the URL and body and executes
 * through a fake transport, and parsePricingResponse reads the service answer. Free helpers decide
 * who sees the customer box, resolve customer and sales org from a free-text entry, and format net
 * prices. Failures are checked by type: an HTTP status error must be a ServiceError but not a
 * PricingError, while an unreadable answer is a PricingError that quotes the raw answer.
 */
#include "fakehttp.h"
#include "services/pricing.h"
#include "services/serviceerrors.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using test::FakeTransport;

// The first case shows that material values are trimmed of spaces and empty icodes serialize as
// "". Items are numbered 10, 20, … in the order they were added. The second case shows that quotes
// and backslashes in icodes are escaped and that a negative quantity passes through unchanged.
TEST(PricingRequest, BodyMatchesTheServiceFormat)
{
    // The customer and sales org never appear in the body; they only go into the URL.
    PricingRequest one(QStringLiteral(" 12345678 "), QStringLiteral("EN"), QStringLiteral("0760 "));
    one.addItem(QStringLiteral(" 1234567"), QString(), 500, QString());
    EXPECT_EQ(one.body(),
              QByteArray(R"({"language": "EN","materials": {"item": [{"material": "1234567","item": "10",)"
                         R"("icode1": "","icode2": "","quantity": 500}]}})"));

    PricingRequest two(QStringLiteral("1"), QStringLiteral("EN"), QStringLiteral("0002"));
    two.addItem(QStringLiteral("1"), QStringLiteral("QX-1\"A"), 1, QStringLiteral("B\\2"));
    two.addItem(QStringLiteral("2"), QString(), -3, QString());
    EXPECT_EQ(two.body(),
              QByteArray(R"({"language": "EN","materials": {"item": [{"material": "1","item": "10",)"
                         R"("icode1": "QX-1\"A","icode2": "B\\2","quantity": 1},{"material": "2",)"
                         R"("item": "20","icode1": "","icode2": "","quantity": -3}]}})"));
}

// A base URL with or without a trailing slash gives the same result: the base, then
// /customer/123/salesorg/0080.
TEST(PricingRequest, UrlGetsExactlyOneSlashBeforeCustomer)
{
    PricingRequest request(QStringLiteral("123"), QStringLiteral("EN"), QStringLiteral("0080"));
    const QString expected = QStringLiteral("https://gw/sales/prices/v2/products/customer/123/salesorg/0080");
    EXPECT_EQ(request.url(QStringLiteral("https://gw/sales/prices/v2/products")), expected);
    EXPECT_EQ(request.url(QStringLiteral("https://gw/sales/prices/v2/products/")), expected);
}

// With a blank last argument, the request carries only Content-type and Authorization, in that
// order, and the key is sent as the raw Authorization value.
TEST(PricingRequest, ExecuteSendsJsonWithoutUserAgentAndMapsStatus)
{
    FakeTransport transport;
    // Catching PricingError before ServiceError makes the test fail if the 401 were reported as
    // the result-processing error.
    transport.answer("Unauthorized", 401, QStringLiteral("Access Denied"));
    PricingRequest request(QStringLiteral("1"), QStringLiteral("EN"), QStringLiteral("2"));
    try {
        request.execute(transport, QStringLiteral("http://gw/p"), QStringLiteral("KEY"),
                        QStringLiteral("   "));
        FAIL() << "no error";
    } catch (const PricingError&) {
        FAIL() << "a transport failure is the general error";
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error retrieving price: 401 Access Denied"));
    }
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(test::headerNames(transport.requests[0]), (QList<QByteArray>{"Content-type", "Authorization"}));
    EXPECT_EQ(test::headerValue(transport.requests[0], "Authorization"), QByteArray("KEY"));
}

// A quantity of 499.6 is read as the integer 500. A string messages field is kept, while an array
// messages field becomes empty. An item that is a bare string such as "none" yields no items
// instead of an error.
TEST(PricingResponse, ReadsSingleObjectOrArray)
{
    const QByteArray item =
        R"({"material":"1234567","icode1":"","icode2":"","net":1234.5,"currency":"EUR","pricedate":"2025-09-01",)"
        R"("quantity":499.6,"unit":"PCE","messages":"ok"})";
    const PricingResponse single =
        parsePricingResponse(R"({"GetNetPriceResponse":{"materials":{"item":)" + item + "}}}");
    ASSERT_EQ(single.items.size(), 1u);
    EXPECT_EQ(single.items[0].quantity, 500);
    EXPECT_DOUBLE_EQ(single.items[0].net, 1234.5);
    EXPECT_EQ(single.items[0].messages, QStringLiteral("ok"));

    QByteArray withArrayMessages = item;
    withArrayMessages.replace(R"("messages":"ok")", R"("messages":[{"x":1}])");
    const PricingResponse list = parsePricingResponse(R"({"GetNetPriceResponse":{"materials":{"item":[)" +
                                                      item + "," + withArrayMessages + "]}}}");
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].messages, QString());

    EXPECT_TRUE(
        parsePricingResponse(R"({"GetNetPriceResponse":{"materials":{"item":"none"}}})").items.empty());
}

// The cases are: text that is not JSON, an item with missing fields, net given as the string "12",
// missing materials, an item array holding a number, and truncated JSON. Each must throw with the
// fixed prefix followed by the whole answer decoded as UTF-8.
TEST(PricingResponse, UnreadableAnswersRaisePricingErrorWithTheAnswer)
{
    const QByteArray cases[] = {
        "not json",
        R"({"GetNetPriceResponse":{"materials":{"item":[{"material":"1"}]}}})",
        R"({"GetNetPriceResponse":{"materials":{"item":{"material":"1","icode1":"","icode2":"","net":"12",)"
        R"("currency":"EUR","pricedate":"","quantity":1,"unit":"","messages":""}}}})",
        R"({"GetNetPriceResponse":{}})",
        R"({"GetNetPriceResponse":{"materials":{"item":[1]}}})",
        R"({"GetNetPriceRes)",
    };
    for (const QByteArray& answer : cases) {
        try {
            parsePricingResponse(answer);
            ADD_FAILURE() << "accepted " << answer.constData();
        } catch (const PricingError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Error processing pricing service result: ") +
                                       QString::fromUtf8(answer));
        }
    }
}

// The user name match ignores case, so "muellera" matches "MUELLERA". Country PL admits any user,
// but a false first argument denies even a listed user in PL.
TEST(PriceUsers, OnlyListedInternalUsersOrPolandSeeTheCustomerBox)
{
    const QSet<QString> users = {QStringLiteral("MUELLERA"), QStringLiteral("KOWAL1")};
    EXPECT_TRUE(customerBoxAllowed(true, QStringLiteral("muellera"), users, QStringLiteral("DE")));
    EXPECT_TRUE(customerBoxAllowed(true, QStringLiteral("someone"), users, QStringLiteral("PL")));
    EXPECT_FALSE(customerBoxAllowed(true, QStringLiteral("someone"), users, QStringLiteral("DE")));
    EXPECT_FALSE(customerBoxAllowed(false, QStringLiteral("MUELLERA"), users, QStringLiteral("PL")));
}

TEST(ResolveCustomerAndSalesOrg, UsesNumberOrCustomerLine)
{
    // Language entries map a key whose last part names a country to a sales org. When two keys
    // share a country, the first one added decides.
    SalesOrgTable table;
    table.addLanguageEntry(QStringLiteral("de_de"), QStringLiteral("0002"));
    table.addLanguageEntry(QStringLiteral("en-ae_ae"), QStringLiteral("0760"));
    table.addLanguageEntry(QStringLiteral("fr-de_de"), QStringLiteral("9999")); // first entry wins
    table.addLanguageEntry(QStringLiteral("pl_pl"), QStringLiteral("0500"));
    // A bare number takes the org of the given country (PL → 0500). A DE token in a longer line
    // overrides the country and gives 0002. Tokens such as DEU or XX fall back to the given
    // country AE, giving 0760. The customer is always the trailing number.
    const struct
    {
        QString box;
        QString country;
        QString customer;
        QString salesOrg;
    } cases[] = {
        {QStringLiteral("12345678"), QStringLiteral("PL"), QStringLiteral("12345678"),
         QStringLiteral("0500")},
        {QStringLiteral("Acme Machines GmbH DE 12345678"), QStringLiteral("PL"), QStringLiteral("12345678"),
         QStringLiteral("0002")},
        {QStringLiteral("Acme DEU 4711"), QStringLiteral("AE"), QStringLiteral("4711"),
         QStringLiteral("0760")},
        {QStringLiteral("Acme XX 4711"), QStringLiteral("AE"), QStringLiteral("4711"),
         QStringLiteral("0760")},
    };
    for (const auto& c : cases) {
        const CustomerChoice choice = resolveCustomerAndSalesOrg(c.box, c.country, table);
        EXPECT_EQ(choice.customer, c.customer) << c.box.toStdString();
        EXPECT_EQ(choice.salesOrg, c.salesOrg) << c.box.toStdString();
    }
}

// A blank is inserted between code and amount whether the code comes first or last. An existing
// blank is not doubled, and a leading minus stays in front of the code.
TEST(NetPriceText, BlankBetweenCurrencyAndAmount)
{
    const struct
    {
        QString formatted;
        QString expected;
    } cases[] = {
        {QStringLiteral("EUR1,234.50"), QStringLiteral("EUR 1,234.50")},
        {QStringLiteral("1.234,50EUR"), QStringLiteral("1.234,50 EUR")},
        {QStringLiteral("1.234,50 EUR"), QStringLiteral("1.234,50 EUR")},
        {QStringLiteral("-EUR5.00"), QStringLiteral("-EUR 5.00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(separateCurrency(c.formatted, QStringLiteral("EUR")), c.expected);

    // A zero amount is shown as an empty string rather than a price.
    EXPECT_EQ(formatNetPrice(0, QStringLiteral("EUR"), QLocale(QLocale::English, QLocale::UnitedStates)),
              QString());
    EXPECT_EQ(formatNetPrice(1234.5, QStringLiteral("EUR"), QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("EUR 1,234.50"));
    // The German result is checked only at its start and end and for "0EUR", since the locale may
    // put its own separator between the amount and the code.
    const QString german =
        formatNetPrice(1234.5, QStringLiteral("EUR"), QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(german.startsWith(QStringLiteral("1.234,50"))) << german.toStdString();
    EXPECT_TRUE(german.endsWith(QStringLiteral("EUR")));
    EXPECT_FALSE(german.contains(QStringLiteral("0EUR")));
}

} // namespace
} // namespace kx
