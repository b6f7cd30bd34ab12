/*
 * Tests the configuration-check services: the call XML builder filling its template, the path
 * rules for setting or removing XML nodes, the JSON body of the consistency request and how
 * checkConsistency reads answers and statuses. A FakeTransport stands in for the network; it
 * queues canned answers and records each request, so the headers can be checked. The tests also
 * pin which error class is thrown. A bad HTTP status gives a ServiceError that is not a
 * ConfigCheckError, and an answer that cannot be read as a consistency result gives a
 * ConfigCheckError.
 */
#include "fakehttp.h"
#include "services/configcheck.h"
#include "services/serviceerrors.h"
#include "services/xmlutil.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using test::FakeTransport;

TEST(CallXmlBuilder, FillsTemplateAndRemovesEmptyElements)
{
    CallXmlBuilder builder;
    // The caller id is trimmed and typeFinding is written as Y. Elements left empty are removed
    // from the template, so SD_ITEM holds only ORDERCODE_01 and HEADMATNO.
    builder.setCallerId(QStringLiteral(" KXP "));
    builder.typeFinding = true;
    builder.setOrderCode1(QStringLiteral("QX-40-250-A"));
    builder.setHeadMatNo(QStringLiteral("8800101"));
    const QString xml = builder.buildCallXml();
    EXPECT_TRUE(
        xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<Y25VPC_EXT_CONF_CALL><SY_INFOS><FUNCTION2CALL>NEW</FUNCTION2CALL>"
                                    "<CALLERID>KXP</CALLERID><TYPEFINDING>Y</TYPEFINDING></SY_INFOS>"
                                    "<SD_ITEM><ORDERCODE_01>QX-40-250-A</ORDERCODE_01>"
                                    "<HEADMATNO>8800101</HEADMATNO></SD_ITEM></Y25VPC_EXT_CONF_CALL>")))
        << xml.toStdString();

    // With nothing else set, TYPEFINDING still reads N, and the order code is XML-escaped (< and &
    // become entities).
    CallXmlBuilder minimal;
    minimal.setOrderCode2(QStringLiteral("a<b&c"));
    const QString escaped = minimal.buildCallXml();
    EXPECT_TRUE(escaped.contains(QStringLiteral("<TYPEFINDING>N</TYPEFINDING>")));
    EXPECT_TRUE(
        escaped.contains(QStringLiteral("<SD_ITEM><ORDERCODE_02>a&lt;b&amp;c</ORDERCODE_02></SD_ITEM>")));
}

TEST(CallXmlBuilder, BrokenTemplates)
{
    // A template that does not parse gives Invalid call XML, and one that parses but lacks the
    // expected root gives the longer message about updating.
    const struct
    {
        QString templateXml;
        QString message;
    } cases[] = {
        {QStringLiteral("<Y25VPC_EXT_CONF_CALL>"), QStringLiteral("Invalid call XML")},
        {QStringLiteral("<OTHER/>"), QStringLiteral("Invalid call XML, cannot update")},
    };
    for (const auto& c : cases) {
        CallXmlBuilder builder;
        builder.templateXml = c.templateXml;
        try {
            builder.buildCallXml();
            ADD_FAILURE();
        } catch (const ServiceError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

TEST(SetOrRemoveXmlNode, PathRules)
{
    pugi::xml_document document;
    ASSERT_TRUE(xml::load(document, QStringLiteral("<A><B>old</B></A>")));
    xml::setOrRemoveNode(document, QStringLiteral("/A/C/D"), QStringLiteral("new"));
    xml::setOrRemoveNode(document, QStringLiteral("/A/B"), QStringLiteral("x"));
    xml::setOrRemoveNode(document, QStringLiteral("/A/Missing/Deeper"), QString());
    EXPECT_EQ(xml::serialize(document), QStringLiteral("<A><B>x</B><C><D>new</D></C></A>"));
    xml::setOrRemoveNode(document, QStringLiteral("/A/C"), QString());
    EXPECT_EQ(xml::serialize(document), QStringLiteral("<A><B>x</B></A>"));
    for (const char* path : {"A/B", "/", ""})
        EXPECT_THROW(xml::setOrRemoveNode(document, QString::fromLatin1(path), QStringLiteral("v")),
                     ServiceError);
}

TEST(CheckConsistency, BodyIsOneLineWithTheEscapedCallXml)
{
    ConsistencyRequest request;
    request.characteristics = false;
    request.variantConditions = false;
    // The body is one JSON line with the flags as "True" or "False" strings, and the call XML is
    // escaped as a JSON string, including its quotes and newline.
    EXPECT_EQ(
        consistencyBody(request, QStringLiteral("X")),
        QByteArray(
            R"({"Characteristics": "False","ReturnItemsXMLOnError": "False","VariantConditions": "False",)"
            R"("callXml":"X"})"));
    request.returnItemsXmlOnError = true;
    EXPECT_EQ(
        consistencyBody(request, QStringLiteral("<a b=\"1\">\n</a>")),
        QByteArray(
            R"({"Characteristics": "False","ReturnItemsXMLOnError": "True","VariantConditions": "False",)"
            R"("callXml":"<a b=\"1\">\n</a>"})"));
}

TEST(CheckConsistency, AnswersAndStatuses)
{
    // Every call passes true, a previous items XML and a caller text. The status is compared
    // without regard to case. An errors array becomes one CRLF-ended line per message. A false
    // status without errors keeps the caller text. A true status without itemsXML keeps the
    // previous items XML, and a 400 gives an inconsistent result with empty items XML instead of
    // throwing.
    const struct
    {
        const char* name;
        int status;
        QByteArray answer;
        bool consistent;
        QString itemsXml;
        QString errorText;
    } cases[] = {
        {"errors listed", 200, R"({"status":"false","errors":[{"message":"A"},{"message":"B"}]})", false,
         QStringLiteral("previous"), QStringLiteral("A\r\nB\r\n")},
        {"true keeps items xml", 200, R"({"status":"TRUE"})", true, QStringLiteral("previous"), QString()},
        {"true with items xml", 200, R"({"status":"true","itemsXML":"<Items/>"})", true,
         QStringLiteral("<Items/>"), QString()},
        {"false without errors", 200, R"({"status":"false"})", false, QStringLiteral("previous"),
         QStringLiteral("caller text")},
        {"400 is not consistent", 400, "bad", false, QString(), QStringLiteral("caller text")},
    };
    for (const auto& c : cases) {
        FakeTransport transport;
        transport.answer(c.answer, c.status, QStringLiteral("Bad Request"));
        ConsistencyRequest request;
        request.orderCode1 = QStringLiteral("QX-1");
        const ConsistencyResult result = checkConsistency(
            transport, QStringLiteral("http://gw/c"), QStringLiteral("K"), QStringLiteral("UA"), request,
            {true, QStringLiteral("previous"), QStringLiteral("caller text")});
        EXPECT_EQ(result.consistent, c.consistent) << c.name;
        EXPECT_EQ(result.itemsXml, c.itemsXml) << c.name;
        EXPECT_EQ(result.errorText, c.errorText) << c.name;
        // Each request carries exactly these three headers in this order.
        EXPECT_EQ(test::headerNames(transport.requests[0]),
                  (QList<QByteArray>{"Content-type", "Authorization", "User-Agent"}));
    }
}

TEST(CheckConsistency, ErrorsOfTheRightClass)
{
    FakeTransport transport;
    // A 500 throws a general ServiceError whose message holds the status and its reason text.
    transport.answer("", 500, QStringLiteral("Internal Server Error"));
    try {
        checkConsistency(transport, QStringLiteral("http://gw/c"), QStringLiteral("K"), QString(), {});
        FAIL();
    } catch (const ConfigCheckError&) {
        FAIL() << "status errors are general errors";
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Config check error: 500 Internal Server Error"));
    }
    // Each of these answers throws a ConfigCheckError that quotes the raw answer: errors given as
    // an object, errors without a message, a bare array, and an answer with no status.
    for (const QByteArray& answer : {QByteArray(R"({"status":"false","errors":{"message":"A"}})"),
                                     QByteArray(R"({"status":"false","errors":[{"text":"A"}]})"),
                                     QByteArray("[]"), QByteArray(R"({"itemsXML":"<Items/>"})")}) {
        transport.answer(answer);
        try {
            checkConsistency(transport, QStringLiteral("http://gw/c"), QStringLiteral("K"), QString(), {});
            ADD_FAILURE() << answer.constData();
        } catch (const ConfigCheckError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Error processing ConsistencyCheck service result: ") +
                                       QString::fromUtf8(answer));
        }
    }
}

} // namespace
} // namespace kx
