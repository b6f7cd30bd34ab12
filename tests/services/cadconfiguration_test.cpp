// The CAD-configuration request of the parts list's CAD basket: the address, the two reads of
// the answer, and answers that are not what they should be.
#include "fakehttp.h"
#include "services/cadconfiguration.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Account shared by the tests, in the order address, user (sent as xU), password (sent as xP, with
// an & so that encoding shows) and user agent.
CadConfigurationAccount account()
{
    return {QStringLiteral("http://shop/cat/tarvel/tarvel.asp"), QStringLiteral("LZQMRVB"),
            QStringLiteral("s3cr&t"), QStringLiteral("Kestrix2026[ENG];GUID")};
}

// Wraps the inner elements in the Tarvel document envelope, under which the answer's values are
// read.
QByteArray answer(const QByteArray& inner)
{
    return "<?xml version=\"1.0\"?><Tarvel:Document xmlns:Tarvel=\"urn:t\"><Tarvel:ApplicationParameter>"
           "<TarvelDocument>" +
           inner + "</TarvelDocument></Tarvel:ApplicationParameter></Tarvel:Document>";
}

TEST(CadConfiguration, TheRequestEncodesEveryValue)
{
    // An empty CAD address falls back to the shop address plus cat/tarvel/tarvel.asp, and a given
    // one is only trimmed.
    EXPECT_EQ(cadConfigurationServiceUrl(QString(), QStringLiteral("https://shop/")),
              "https://shop/cat/tarvel/tarvel.asp");
    EXPECT_EQ(cadConfigurationServiceUrl(QStringLiteral(" http://cad/x.asp "), QStringLiteral("https://shop/")),
              "http://cad/x.asp");
    // A part number read from a file cannot add a parameter of its own.
    EXPECT_EQ(cadConfigurationRequestUrl(account(), QStringLiteral("1&xU=x"), QStringLiteral("DSBC-32 ä"),
                                         QStringLiteral("")),
              "http://shop/cat/tarvel/tarvel.asp?xR=VESK3WebCadenasV2&xU=LZQMRVB&xP=s3cr%26t"
              "&IDCODE1=DSBC-32%20%E4&IDCODE2=&PartNo=1%26xU%3Dx&XMLOnly=X");

    // The fake transport queues the canned answer and records the request, so the test can check
    // that exactly one GET went out with the account's user agent.
    test::FakeTransport transport;
    transport.answer(answer("<CADParameters>A</CADParameters><CADIsConfigured>1</CADIsConfigured>"));
    requestCadConfiguration(transport, account(), QStringLiteral("8800101"), QStringLiteral("X"), QString());
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(transport.requests[0].method, "GET");
    EXPECT_EQ(test::headerValue(transport.requests[0], "User-Agent"), "Kestrix2026[ENG];GUID");
}

TEST(CadConfiguration, AnswersAreReadByTheirPathsAndNothingElse)
{
    // Values come from the first matching node inside the envelope, decoded once, so &amp;#x26;
    // becomes the text &#x26;. A wrong root, non-XML or binary bytes give empty values. Declared
    // entities stay literal, so the nested declarations cost nothing.
    const struct
    {
        const char* name;
        QByteArray body;
        const char* parameters;
        const char* configured;
    } cases[] = {
        {"both", answer("<CADParameters>PN=1&amp;#x26;C=2</CADParameters><CADIsConfigured>1</CADIsConfigured>"),
         "PN=1&#x26;C=2", "1"},
        {"no CADIsConfigured", answer("<CADParameters>P</CADParameters>"), "P", ""},
        {"first node only",
         answer("<CADParameters>first</CADParameters><CADParameters>second</CADParameters>"), "first", ""},
        {"wrong root", "<Document><CADParameters>P</CADParameters></Document>", "", ""},
        {"not XML", "<html><body>Server Error</body>", "", ""},
        {"binary", QByteArray("\x00\xff\xfe<\x01", 5), "", ""},
        {"entity declarations",
         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>" +
             answer("<CADParameters>&c;</CADParameters><CADIsConfigured>&c;</CADIsConfigured>"),
         "&c;", "&c;"},
    };
    for (const auto& c : cases) {
        const CadConfigurationValues values = parseCadConfigurationAnswer(c.body);
        EXPECT_EQ(values.parameters, QString::fromUtf8(c.parameters)) << c.name;
        EXPECT_EQ(values.configured, QString::fromUtf8(c.configured)) << c.name;
    }
}

TEST(CadConfiguration, OnlyA200IsReadAndNoAnswerIsAFailureWithoutThePassword)
{
    test::FakeTransport transport;
    // A 500 with a well-formed body is no failure, but its values are not read, so they are
    // incomplete.
    transport.answer(answer("<CADParameters>A</CADParameters><CADIsConfigured>1</CADIsConfigured>"), 500,
                     QStringLiteral("Internal Server Error"));
    CadConfigurationAnswer result = requestCadConfiguration(transport, account(), "1", "X", "");
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.status, 500);
    EXPECT_FALSE(result.values.complete());

    // Status 0 with an error text is a failure, and the encoded password inside that text is
    // replaced with ***.
    transport.answers.push_back({0, QStringLiteral("Error for ...&xP=s3cr%26t&...: refused"), {}});
    result = requestCadConfiguration(transport, account(), "1", "X", "");
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(*result.failure, "Error for ...&xP=***&...: refused");
}

} // namespace
} // namespace kx
