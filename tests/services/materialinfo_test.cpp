/*
 * Tests the material-info service: filling the request XML from its template, reading one
 * element's text from an answer by tag name, re-indenting XML, and the query that posts to the
 * gateway or, in offline mode, hands the indented request to a callback. A fake transport records
 * every request and returns a canned answer. This lets the tests check the URL, headers and body
 * that were sent. It also lets them check how refused or non-XML answers come back: as empty or as
 * the text ERROR, never as a thrown error.
 */
#include "fakehttp.h"
#include "search/searchtext.h"
#include "services/materialinfo.h"
#include "services/serviceerrors.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using test::FakeTransport;

// Canned answer with padded numbers and an empty Part2. These let the tagText cases check zero
// stripping and empty elements against one text.
const char kAnswer[] =
    "<?xml version=\"1.0\"?><Envelope><Result><Optimal>000001234567</Optimal>"
    "<Variant>0008800101</Variant><Part1>QX-40-250-A</Part1><Part2></Part2></Result></Envelope>";

// The user agent is set to something that must not appear: the online test expects only
// Content-type and Authorization as headers.
ServiceConfig testConfig()
{
    ServiceConfig config;
    config.gatewayUrl = QStringLiteral("http://gw");
    config.apiKey = QStringLiteral("K");
    config.userAgent = QStringLiteral("not sent by this service");
    return config;
}

// Only Part1 is set. The Ordercode block therefore keeps Part1 alone, which shows that the
// elements of unset fields are removed, and Materials stays as an empty element.
TEST(MisRequestXmlBuilder, FillsAndRemovesElements)
{
    MisRequestXmlBuilder builder;
    builder.part1 = QStringLiteral("QX-40-250-A");
    const QString xml = builder.buildMisRequestXml();
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<Request><Value>Ordercode</Value><Value>Materials</Value>"
                                    "<Value>Characteristics</Value><Value>OrderProcess</Value></Request>")));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<Data><Ordercode><Part1>QX-40-250-A</Part1></Ordercode><Materials/></Data>")))
        << xml.toStdString();

    // A cut-off template is not XML and throws. A well-formed template that lacks the expected
    // elements also throws, with the fixed message checked below.
    builder.templateXml = QStringLiteral("<Envelope");
    EXPECT_THROW(builder.buildMisRequestXml(), ServiceError);
    builder.templateXml = QStringLiteral("<Other/>");
    try {
        builder.buildMisRequestXml();
        FAIL();
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid call XML, cannot update"));
    }
}

// Leading zeros are stripped, text without them passes unchanged, and both an empty element and an
// absent tag give a null QString.
TEST(TagText, TextBetweenTheFirstTwoMarkers)
{
    const struct
    {
        const char* name;
        QString expected;
    } cases[] = {{"Optimal", QStringLiteral("1234567")},
                 {"Variant", QStringLiteral("8800101")},
                 {"Part1", QStringLiteral("QX-40-250-A")},
                 {"Part2", QString()},
                 {"Missing", QString()}};
    for (const auto& c : cases)
        EXPECT_EQ(tagText(QString::fromLatin1(kAnswer), QString::fromLatin1(c.name)), c.expected) << c.name;
    // Stripping keeps one digit, so 000 gives 0 rather than an empty string.
    EXPECT_EQ(tagText(QStringLiteral("<Optimal>000</Optimal>"), QStringLiteral("Optimal")),
              QStringLiteral("0"));
    // With no opening bracket and no closing marker, the text after the first "Optimal>" runs to
    // the end of the string, and 0042 gives 42.
    EXPECT_EQ(tagText(QStringLiteral("x Optimal>0042"), QStringLiteral("Optimal")), QStringLiteral("42"));
}

TEST(FormatXmlIndented, IndentsWithoutDeclaration)
{
    // Whitespace alone gives an empty result. The XML declaration is dropped, each level is
    // indented by two spaces and a newline ends the output. Mismatched tags throw ServiceError.
    EXPECT_EQ(formatXmlIndented(QStringLiteral("  \r\n ")), QString());
    EXPECT_EQ(formatXmlIndented(QStringLiteral("<?xml version=\"1.0\"?><a><b>1</b></a>")),
              QStringLiteral("<a>\n  <b>1</b>\n</a>\n"));
    EXPECT_THROW(formatXmlIndented(QStringLiteral("<a><b></a>")), ServiceError);
}

TEST(QueryMaterialInfo, OnlineRequestAndItsFailureModes)
{
    FakeTransport transport;
    transport.answer(kAnswer);
    const QString answer = queryMaterialInfo(transport, testConfig(), QString(),
                                             QStringLiteral("QX-40-250-A"), QString(), false);
    // The answer comes back re-indented without its declaration, so it starts with the bare root
    // element and a newline.
    EXPECT_TRUE(answer.startsWith(QStringLiteral("<Envelope>\n"))) << answer.toStdString();
    EXPECT_EQ(tagText(answer, QStringLiteral("Optimal")), QStringLiteral("1234567"));
    ASSERT_EQ(transport.requests.size(), 1u);
    const HttpRequest& request = transport.requests[0];
    EXPECT_EQ(request.url, QStringLiteral("http://gw/products/config/mis/v1/materialinfo"));
    EXPECT_EQ(test::headerNames(request), (QList<QByteArray>{"Content-type", "Authorization"}));
    EXPECT_EQ(test::headerValue(request, "Content-type"), QByteArray("application/xml"));
    EXPECT_TRUE(request.body.contains("<Part1>QX-40-250-A</Part1>"));
    // The requested-variant argument is empty here, so no Requested element is sent.
    EXPECT_FALSE(request.body.contains("<Requested"));

    // A refused request is an empty answer, not an error.
    transport.answer("<Envelope/>", 500, QStringLiteral("Internal Server Error"));
    // A 500 status gives an empty string, both from the full query and from the raw
    // requestMaterialInfo call.
    EXPECT_EQ(queryMaterialInfo(transport, testConfig(), QString(), QStringLiteral("QX"), QString(), false),
              QString());
    EXPECT_EQ(requestMaterialInfo(transport, QStringLiteral("http://gw/m"), QStringLiteral("K"),
                                  QStringLiteral("<x/>")),
              QString());
    // An answer that is not XML cannot be formatted.
    transport.answer("ERROR: code not known <");
    // The formatter's ServiceError does not escape. The query returns the text ERROR instead.
    EXPECT_EQ(queryMaterialInfo(transport, testConfig(), QString(), QStringLiteral("QX"), QString(), false),
              QStringLiteral("ERROR"));
}

TEST(QueryMaterialInfo, OfflineComponentGetsTheIndentedRequest)
{
    FakeTransport transport;
    QString seen;
    // The true flag sends the request to the callback instead of the transport, and the callback's
    // text is the answer.
    const QString answer =
        queryMaterialInfo(transport, testConfig(), QStringLiteral("8800101"), QStringLiteral("QX"),
                          QStringLiteral("QY"), true, [&](const QString& request) {
                              seen = request;
                              return QString::fromLatin1(kAnswer);
                          });
    EXPECT_TRUE(transport.requests.empty());
    // The callback sees the indented form: Requested sits three levels deep, six spaces in.
    EXPECT_TRUE(seen.contains(QStringLiteral("\n      <Requested>8800101</Requested>")))
        << seen.toStdString();
    EXPECT_EQ(tagText(answer, QStringLiteral("Variant")), QStringLiteral("8800101"));
    // Offline mode with no callback gives ERROR and still sends nothing.
    EXPECT_EQ(
        queryMaterialInfo(transport, testConfig(), QString(), QStringLiteral("QX"), QString(), true, {}),
        QStringLiteral("ERROR"));
}

} // namespace
} // namespace kx
