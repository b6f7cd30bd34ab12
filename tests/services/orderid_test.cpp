/*
 * Tests the order-ID service. resolveOrderId posts the trimmed identifier as JSON, and
 * parseOrderIdAnswer reads the answer's STATUS, ITEMSXML and MESSAGES. readItemsXml then pulls the
 * material number, order codes and stroke out of the items XML. The cases cover a normal answer,
 * identifiers the service rejects (empty results), answers that cannot be read (OrderIdError
 * quoting the answer), HTTP status errors (the general ServiceError) and DTDs that try entity
 * expansion or external entities.
 */
#include "fakehttp.h"
#include "services/orderid.h"
#include "services/serviceerrors.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace kx {
namespace {

using test::FakeTransport;

// The CDATA section inside OrderCode_01 must join its surrounding text, giving QX-40-250-A as one
// order code.
const char kItemsXml[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><Items><Item_Norvane><MatNo>8800101</MatNo>)"
    R"(<SAP_Configuration><OrderCode_01>QX-40-<![CDATA[250]]>-A</OrderCode_01>)"
    R"(<OrderCode_02>QY-2</OrderCode_02></SAP_Configuration><External_Configuration>)"
    R"(<ConfigAttributes><ConfigAttribute><Name>DIA</Name><Values><Value><ID>40</ID></Value></Values>)"
    R"(</ConfigAttribute><ConfigAttribute><Name>HUB</Name><Values><Value><ID>250</ID></Value>)"
    R"(</Values></ConfigAttribute></ConfigAttributes></External_Configuration></Item_Norvane></Items>)";

// A compact JSON answer with STATUS as a string and an empty MESSAGES array, which the parser
// accepts.
QByteArray orderIdAnswer(const QString& status, const QString& itemsXml)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("STATUS"), status},
                                     {QStringLiteral("ITEMSXML"), itemsXml},
                                     {QStringLiteral("MESSAGES"), QJsonArray{}}})
        .toJson(QJsonDocument::Compact);
}

TEST(ResolveOrderId, SendsOnlyTheIdentifierAndReadsTheItemsXml)
{
    FakeTransport transport;
    // STATUS is lower-case here and upper-case in the broken-XML case, so both spellings count as
    // a valid status.
    transport.answer(orderIdAnswer(QStringLiteral("true"), QString::fromUtf8(kItemsXml)));
    const ItemsXmlArticle article =
        resolveOrderId(transport, QStringLiteral("http://gw/products/config/orderid/v2/XML4OID"),
                       QStringLiteral("K"), QStringLiteral(" C1234 "));
    EXPECT_EQ(article.matNo, QStringLiteral("8800101"));
    EXPECT_EQ(article.orderCode1, QStringLiteral("QX-40-250-A"));
    EXPECT_EQ(article.orderCode2, QStringLiteral("QY-2"));
    EXPECT_EQ(article.stroke, QStringLiteral("250"));
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(transport.requests[0].body, QByteArray(R"({"orderid":"C1234"})"));
    EXPECT_EQ(test::headerNames(transport.requests[0]), (QList<QByteArray>{"Content-type", "Authorization"}));
}

TEST(ResolveOrderId, RejectedIdentifierGivesEmptyResults)
{
    // A false status with a MESSAGE entry is a rejection, not an error: every field comes back
    // empty.
    EXPECT_EQ(
        parseOrderIdAnswer(R"({"STATUS":"false","ITEMSXML":"","MESSAGES":[{"MESSAGE":"unknown"}]})").matNo,
        QString());
    // A valid status whose items XML is not XML reads as empty nodes, as a DOM load failure does.
    EXPECT_EQ(
        parseOrderIdAnswer(orderIdAnswer(QStringLiteral("TRUE"), QStringLiteral("<Items><broken"))).matNo,
        QString());
}

TEST(ResolveOrderId, UnreadableAnswersAndStatusErrors)
{
    // Each of these must throw OrderIdError with the whole answer quoted: false with no MESSAGES,
    // a message without a MESSAGE key, a JSON boolean instead of the string status, a missing
    // STATUS, and truncated JSON.
    const QByteArray cases[] = {
        R"({"STATUS":"false","ITEMSXML":""})",
        R"({"STATUS":"false","ITEMSXML":"","MESSAGES":[{"TEXT":"x"}]})",
        R"({"STATUS":true,"ITEMSXML":""})",
        R"({"ITEMSXML":""})",
        "{\"STATUS\":\"TR",
    };
    for (const QByteArray& answer : cases) {
        try {
            parseOrderIdAnswer(answer);
            ADD_FAILURE() << answer.constData();
        } catch (const OrderIdError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Error processing Order ID service result: ") +
                                       QString::fromUtf8(answer));
        }
    }

    FakeTransport transport;
    // A 404 must come out as the general ServiceError. OrderIdError is caught first, so a subclass
    // would be caught there and fail the test.
    transport.answer("", 404, QStringLiteral("Not Found"));
    try {
        resolveOrderId(transport, QStringLiteral("http://gw/x"), QStringLiteral("K"),
                       QStringLiteral("C1234-1"));
        FAIL();
    } catch (const OrderIdError&) {
        FAIL() << "a status error is the general error";
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Error retrieving ItemsXML for order ID C1234-1: 404 Not Found"));
    }
}

TEST(ReadItemsXml, EntityBombStaysUnexpanded)
{
    // Entity a is 10 characters and each of e1 to e11 repeats the one before ten times. e1 is 100
    // characters and e11 would be 10^12, so any expansion would blow the one-second and
    // hundred-character limits.
    QString bomb = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE Items [<!ENTITY a \"aaaaaaaaaa\">");
    for (int i = 1; i < 12; ++i)
        bomb += QStringLiteral("<!ENTITY e%1 \"&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;\">")
                    .arg(i)
                    .arg(i - 1);
    // The loop writes &e0; into e1, and this points it at a instead.
    bomb.replace(QStringLiteral("&e0;"), QStringLiteral("&a;"));
    bomb += QStringLiteral("]><Items><Item_Norvane><MatNo>&e11;</MatNo></Item_Norvane></Items>");
    QElapsedTimer timer;
    timer.start();
    const ItemsXmlArticle article = readItemsXml(bomb);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_LT(article.matNo.size(), 100);

    // A SYSTEM entity names a local file, and its content must not end up in MatNo.
    const QString external = QStringLiteral("<!DOCTYPE Items [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                            "<Items><Item_Norvane><MatNo>&x;</MatNo></Item_Norvane></Items>");
    EXPECT_FALSE(readItemsXml(external).matNo.contains(QStringLiteral("root")));
}

} // namespace
} // namespace kx
