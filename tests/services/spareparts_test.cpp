/*
 * Tests the spare-parts services: reading the part number and search texts from a legacy XML
 * answer, and sending the product-key request. It also covers percent-encoding ident codes into
 * the check URL and turning a semicolon-separated parts list into merged records. FakeTransport
 * stands in for the server: answer() sets the next reply and requests keeps what was sent. Each
 * call uses up the reply, so a second call without a new answer() meets no answer at all.
 */
#include "fakehttp.h"
#include "services/spareparts.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using test::FakeTransport;

// The part number must come from the dataset named Parts; the Other dataset before it holds 999 to
// show that the first ROW is not simply taken.
const char kLegacyAnswer[] =
    "<Tarvel:Document xmlns:Tarvel=\"urn:tarvel\">\r\n<Tarvel:ApplicationParameter><TarvelDocument>\r\n"
    "<Main_InputProductKey Value=\"QX-40-250-A\"/><Main_Input2ProductKey Value=\"QY-2\"/>"
    "<Note>Driver's cab</Note>"
    "<TarvelDataset Name=\"Other\"><DATAPACKET><ROWDATA><ROW "
    "PARTNO_=\"999\"/></ROWDATA></DATAPACKET></TarvelDataset>"
    "<TarvelDataset Name=\"Parts\"><DATAPACKET><ROWDATA><ROW PARTNO_=\"8800101\"/></ROWDATA></DATAPACKET>"
    "</TarvelDataset></TarvelDocument></Tarvel:ApplicationParameter></Tarvel:Document>";

TEST(PartsLegacyXml, ReadsPartNumberAndSearchTexts)
{
    const std::optional<ProductKeyArticle> article = parsePartsLegacyXml(kLegacyAnswer);
    ASSERT_TRUE(article.has_value());
    EXPECT_EQ(article->partNo, QStringLiteral("8800101"));
    EXPECT_EQ(article->id1, QStringLiteral("QX-40-250-A"));
    EXPECT_EQ(article->id2, QStringLiteral("QY-2"));

    // No article comes from an empty document, from one whose dataset has another name, or from
    // text that is not well-formed XML.
    EXPECT_FALSE(parsePartsLegacyXml("<Tarvel:Document/>").has_value());
    EXPECT_FALSE(parsePartsLegacyXml(QByteArray(kLegacyAnswer).replace("Name=\"Parts\"", "Name=\"Spare\""))
                     .has_value());
    EXPECT_FALSE(parsePartsLegacyXml("not xml at all <").has_value());
}

TEST(PartsLegacyXml, RequestIsAGetWithClientIdentityAndFailsQuietly)
{
    ServiceConfig config;
    config.webServerUrl = QStringLiteral("http://web");
    // The configured user agent is the one header the request carries.
    config.userAgent = QStringLiteral("Kestrix2026.[ENG];ABC");
    FakeTransport transport;
    transport.answer(kLegacyAnswer);
    EXPECT_TRUE(requestProductKey(transport, config, QStringLiteral("0123456789B")).has_value());
    const HttpRequest& request = transport.requests[0];
    EXPECT_EQ(request.method, QByteArray("GET"));
    // The ident code is appended as the item1 query value after a fixed path under the web server
    // URL.
    EXPECT_EQ(request.url,
              QStringLiteral(
                  "http://web/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml?item1=0123456789B"));
    EXPECT_EQ(test::headerNames(request), QList<QByteArray>{"User-Agent"});

    transport.answer(kLegacyAnswer, 500, QStringLiteral("Internal Server Error"));
    EXPECT_FALSE(requestProductKey(transport, config, QStringLiteral("X")).has_value());
    // The 500 reply was used up by the call before, so this call finds no reply.
    EXPECT_FALSE(requestProductKey(transport, config, QStringLiteral("X")).has_value()); // no answer at all
}

TEST(UrlEncodeIdentCode, KeepsUnreservedCharacters)
{
    // As the cases show, letters, digits and - . _ ~ stay, and any other character becomes a
    // percent sign and the hex of its code point, not UTF-8 bytes. So ä (U+00E4) gives %E4 and €
    // (U+20AC) gives %20AC.
    const struct
    {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral("QX-40.250_A~z"), QStringLiteral("QX-40.250_A~z")},
        {QStringLiteral("A B"), QStringLiteral("A%20B")},
        {QStringLiteral("ä"), QStringLiteral("%E4")},
        {QStringLiteral("€"), QStringLiteral("%20AC")},
        {QStringLiteral("1/2&3"), QStringLiteral("1%2F2%263")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(urlEncodeIdentCode(c.input), c.expected);
    // The trailing slash of the web server URL is not doubled, and an empty second code still
    // appears as item2=.
    EXPECT_EQ(identCodeSparePartsUrl(QStringLiteral("http://web/"), QStringLiteral("QX 1"), QString()),
              QStringLiteral(
                  "http://web/spc/de_de/spare-parts-catalogue-backend/v1/checkExternalService?item1=QX%201"
                  "&item2=&typeOfService=IDENTCODE"));
}

TEST(IdentCodeSpareParts, MergesRecordsOfSameTypeAndPartNumber)
{
    // The first line is a header. The two SEAL-40 lines with part 1111 merge into one record with
    // quantity 1 + 2 = 3, keeping the first position's order, and the quantity x of part 3333
    // counts as 0.
    const QString answer = QStringLiteral("TYPE;POS;PARTNO;DESCRIPTION;QTY\r\n"
                                          "SEAL-40;1;1111;Seal kit;1\r\n"
                                          "PISTON-40;2;2222;Piston;1\r\n"
                                          "SEAL-40;3;1111;Seal kit;2\r\n"
                                          "SEAL-40;4;3333;Seal kit other;x\r\n");
    const std::vector<SparePartRecord> records = parseIdentCodeSpareParts(answer);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].typeCode, QStringLiteral("SEAL-40"));
    EXPECT_EQ(records[0].partNo, QStringLiteral("1111"));
    EXPECT_EQ(records[0].quantity, QStringLiteral("3"));
    EXPECT_EQ(records[0].description, QStringLiteral("Seal kit"));
    EXPECT_EQ(records[1].partNo, QStringLiteral("2222"));
    EXPECT_EQ(records[2].quantity, QStringLiteral("0"));

    EXPECT_TRUE(parseIdentCodeSpareParts(QStringLiteral("HEAD\r\nSEAL;1;1111;Seal;1\r\n")).empty());
    EXPECT_TRUE(parseIdentCodeSpareParts(QString()).empty());
}

TEST(IdentCodeSpareParts, AnAnswerThatIsNotTextListsNothing)
{
    ServiceConfig config;
    config.webServerUrl = QStringLiteral("http://web");
    FakeTransport transport;
    // The first description holds ü as two UTF-8 bytes and the second a tab; each case below swaps
    // the ü bytes for others.
    const QByteArray list = "TYPE;POS;PARTNO;DESCRIPTION;QTY\r\nSEAL-40;1;1111;Dichtungssatz f\xC3\xBCr;1\r\n"
                            "PISTON-40;2;2222;Piston\tround;1\r\n";
    const struct
    {
        const char* what;
        QByteArray from;
        QByteArray to;
        size_t parts;
    } cases[] = {
        {"UTF-8", {}, {}, 2},
        // An 8-bit description is still a list, as it always was.
        {"8-bit text", "\xC3\xBC", "\xFC", 2},
        // Lines of binary noise are no spare parts, however many line ends it holds.
        {"a NUL byte", "\xC3\xBC", QByteArray("\x00\x80", 2), 0},
        {"control characters", "\xC3\xBC", "\x1B\x02", 0},
    };
    // The UTF-8 list, a single Latin-1 byte and a tab all still count as text and give two
    // records. A NUL byte or the ESC and STX characters make the whole answer count as not text,
    // so it gives none.
    for (const auto& c : cases) {
        QByteArray answer = list;
        if (!c.from.isEmpty())
            answer.replace(c.from, c.to);
        transport.answer(answer);
        EXPECT_EQ(requestIdentCodeSpareParts(transport, config, QStringLiteral("QX-40"), QString()).size(), c.parts)
            << c.what;
    }
}

} // namespace
} // namespace kx
