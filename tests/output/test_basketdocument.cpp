/*
 * Tests the basket output and the CPQ cart helpers. They cover JSON string escaping, rounding
 * quantities up to whole packing units, the two document modes (CPQ JSON and online-shop HTML
 * form), the form address chosen for entry 61, and the messages and HTTP request of a CPQ
 * transfer. Each document test builds a BasketDocument from the site() fixture and then calls
 * prepareHeader, addLine once per item and prepareFooter, in that order. Only after that does it
 * compare lines() or text().
 */
#include "output/basketdocument.h"
#include "qtprinters.h"
#include "services/cpqcart.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Fixture with fixed captions and roots, so expected strings can be written out literally. The
// entry defaults to 10; the entry-61 test passes 61 to reach the China branch.
BasketSite site(int entry = 10)
{
    BasketSite s;
    s.basketWord = "Add to Online Basket";
    s.quantityWord = "Quantity";
    s.partNoHeader = "Part no.";
    s.typeHeader = "Type";
    s.designationHeader = "Designation";
    s.globalWebRoot = "https://www.example.invalid/";
    // Base of the HTML form action: the expected action is this root plus "/addtobasket/wrap".
    s.addToBasketRoot = "https://shop.example.invalid/ols";
    // Only used for entry 61 with onlineShopChecked set; then the form action is this root plus
    // "ols/addtobasket/wrap".
    s.chinaShopRoot = "https://shop.example.cn/";
    s.languageEntry = entry;
    // Campaign code that ends up in the hidden fwacid input, followed by a space.
    s.campaignCode = "ABC";
    // Written as the JSON userId and named in the CPQ messages.
    s.userName = "TESTER";
    return s;
}

// Returns the run of lines from the first `from` through the first `to` at or after it, both
// included. It returns an empty list when either is missing. Example: for [a, b, c, d], slice(b,
// c) gives [b, c].
QStringList slice(const QStringList& lines, const QString& from, const QString& to)
{
    const qsizetype start = lines.indexOf(from);
    const qsizetype end = lines.indexOf(to, start);
    return start < 0 || end < 0 ? QStringList() : lines.mid(start, end - start + 1);
}

} // namespace

TEST(BasketDocument, EscapeStringFollowsTheCartRules)
{
    const struct
    {
        QString in;
        QString out;
    } cases[] = {{"a/b", "a\\/b"},
                 {QString::fromUtf8("ä"), "\\u00E4"},
                 {"\b\t\n\f\r\"\\", "\\b\\t\\n\\f\\r\\\"\\\\"},
                 {QString(QChar(1)) + QChar(0x7F), "\\u0001\\u007F"},
                 {QString::fromUtf8("😀"), "\\uD83D\\uDE00"},
                 {"plain ~ text", "plain ~ text"}};
    for (const auto& c : cases) {
        // Streaming the input labels the failing case in the test output.
        EXPECT_EQ(escapeJsonString(c.in), c.out) << c.in.toStdString();
    }
}

// Cases: 7 with unit 5 rises to 10, and 10 is already whole. A non-numeric quantity or unit, a
// unit of 0, a unit like "1;24" and a switched-off flag all return the quantity unchanged. The
// largest 64-bit value with unit 2 also comes back unchanged instead of overflowing.
TEST(BasketDocument, RoundsUpToWholePackingUnitsOnlyWhenAsked)
{
    const struct
    {
        const char* quantity;
        const char* unit;
        bool on;
        const char* result;
    } cases[] = {{"7", "5", true, "10"},    {"10", "5", true, "10"},
                 {"abc", "5", true, "abc"}, {"7", "x", true, "7"},
                 {"7", "0", true, "7"},     {"7", "5", false, "7"},
                 {"1", "1;24", true, "1"},  {"9223372036854775807", "2", true, "9223372036854775807"}};
    for (const auto& c : cases) {
        EXPECT_EQ(roundedQuantity(c.quantity, c.unit, c.on), QString(c.result))
            << c.quantity << " " << c.unit;
    }
}

// CPQ mode writes one header line, then each item as an object spread over several lines, then
// "]}". Items are separated by "}," and the last ends with "}". A numeric quantity is rounded (7
// in units of 5 gives 10) and written bare, while a non-numeric one stays quoted. xstroke is 0
// when the third argument is false, and the given number when it is true.
TEST(BasketDocument, CpqDocumentIsValidJsonWithTheItemsAsTheCartReadsThem)
{
    BasketDocument doc(BasketMode::Cpq, site());
    doc.setRoundUpToPackingUnit(true);
    doc.prepareHeader(QString::fromUtf8("Bäsket"));
    doc.addLine(1, "123", false, "", "5", "", "A/B", "Cylinder", "T\"1", "7");
    doc.addLine(2, "456", true, "200", "1", "Q\tY", "C", "Valve", "V", "abc");
    doc.prepareFooter();
    EXPECT_EQ(
        doc.lines(),
        QStringList(
            {"{\"userId\":\"TESTER\",\"Source\":\"Kestrix\",\"Description\":\"B\\u00E4sket\",\"items\":[",
             "{", "\"materialNumber\":\"123\",", "\"orderCode1\":\"A\\/B\",", "\"orderCode2\":\"\",",
             "\"xstroke\":0,", "\"quantity\":10,", "\"typeCode\":\"T\\\"1\"", "},", "{",
             "\"materialNumber\":\"456\",", "\"orderCode1\":\"C\",", "\"orderCode2\":\"Q\\tY\",",
             "\"xstroke\":200,", "\"quantity\":\"abc\",", "\"typeCode\":\"V\"", "}", "]}"}));
    // text() must join the lines into a document that Qt's parser accepts as a whole.
    QJsonParseError error;
    QJsonDocument::fromJson(doc.text(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    // The joined text ends each line, the last included, with CRLF.
    EXPECT_TRUE(doc.text().endsWith("]}\r\n"));
}

// HTML mode escapes the title and every cell. Hidden inputs are numbered by position: m_N holds
// the part number, ic1_N and ic2_N the two order codes and q_N the quantity. xm_N is added only
// for a line whose flag is set. The table shows the ninth argument under Type, the description
// under Designation and the order codes under ID1 and ID2.
TEST(BasketDocument, HtmlPageEscapesEveryValueAndNamesTheFieldsByPosition)
{
    BasketDocument doc(BasketMode::OnlineShop, site());
    doc.prepareHeader("Parts <list> & more");
    doc.addLine(1, "100", false, "", "1", "", "KSC-10", "Cylinder", "KSC-10", "2");
    doc.addLine(2, "200", true, "50", "1", "x\"y", "<script>", "a & b", "T'1", "3");
    doc.prepareFooter();
    const QStringList& lines = doc.lines();
    EXPECT_EQ(lines.first(),
              "<html><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"><head>");
    EXPECT_TRUE(
        lines.contains("<h2 style=\"width: 100%; margin-top:0px\">Parts &lt;list&gt; &amp; more</h2>"));
    EXPECT_TRUE(
        lines.contains("<form method=\"GET\" action=\"https://shop.example.invalid/ols/addtobasket/wrap\">"));
    EXPECT_EQ(slice(lines, "<input name=\"m_2\" value=\"200\" type=\"hidden\">",
                    "<input name=\"fwacid\" value=\"ABC \" type=\"hidden\">"),
              QStringList({"<input name=\"m_2\" value=\"200\" type=\"hidden\">",
                           "<input name=\"ic1_2\" value=\"&lt;script&gt;\" type=\"hidden\">",
                           "<input name=\"ic2_2\" value=\"x&quot;y\" type=\"hidden\">",
                           "<input name=\"q_2\" value=\"3\" type=\"hidden\">",
                           "<input name=\"xm_2\" value=\"50\" type=\"hidden\">", "",
                           "<input name=\"fwacid\" value=\"ABC \" type=\"hidden\">"}));
    EXPECT_EQ(slice(lines, "<tr class=\"table-header\">", "</html>"),
              QStringList({"<tr class=\"table-header\">",
                           "<td>No.</td>",
                           "<td>Quantity</td>",
                           "<td>Part no.</td>",
                           "<td>Type</td>",
                           "<td>Designation</td>",
                           "<td>ID1</td>",
                           "<td>ID2</td>",
                           "</tr>",
                           "<tr>",
                           "<td>",
                           "1",
                           "</td>",
                           "<td>2</td>",
                           "<td>100</td>",
                           "<td>KSC-10</td>",
                           "<td>Cylinder</td>",
                           "<td>KSC-10</td>",
                           "<td></td>",
                           "</tr>",
                           "<tr>",
                           "<td>",
                           "2",
                           "</td>",
                           "<td>3</td>",
                           "<td>200</td>",
                           "<td>T&#39;1</td>",
                           "<td>a &amp; b</td>",
                           "<td>&lt;script&gt;</td>",
                           "<td>x&quot;y</td>",
                           "</tr>",
                           "</tbody>",
                           "</table>",
                           "</div></div>",
                           "</body>",
                           "</html>"}));
    // Neither the hidden inputs nor the table may carry the raw tag through.
    EXPECT_FALSE(doc.text().contains("<script>"));
    // htmlFile() prefixes the UTF-8 byte order mark to the same page.
    EXPECT_TRUE(doc.htmlFile().startsWith("\xEF\xBB\xBF<html>"));
}

// Entry 61 with the shop checked points the form at the China root; unchecked, it uses
// addToBasketRoot. Both entry-61 forms have a space after "action=" and the entry-10 form does
// not, so the strings are compared exactly.
TEST(BasketDocument, FormOfTheChinaEntryFollowsTheShopChoice)
{
    const struct
    {
        int entry;
        bool onlineShop;
        const char* form;
    } cases[] = {
        {61, true, "<form method=\"GET\" action= \"https://shop.example.cn/ols/addtobasket/wrap\">"},
        {61, false, "<form method=\"GET\" action= \"https://shop.example.invalid/ols/addtobasket/wrap\">"},
        {10, true, "<form method=\"GET\" action=\"https://shop.example.invalid/ols/addtobasket/wrap\">"},
    };
    for (const auto& c : cases) {
        BasketSite s = site(c.entry);
        s.onlineShopChecked = c.onlineShop;
        BasketDocument doc(BasketMode::OnlineShop, s);
        doc.prepareHeader("t");
        doc.prepareFooter();
        EXPECT_TRUE(doc.lines().contains(c.form)) << c.entry << c.onlineShop;
    }
}

// A 201 status gives the finished title and a count of positions. A 500 gives the failed title and
// joins the service URL, the body with the status, and the user name with CRLF. cpqServiceRoot
// appends the service path without doubling a trailing slash. The request posts to the cart-items
// path and sends four headers, with User-Agent first.
TEST(BasketDocument, CartMessagesAndRequest)
{
    const BasketMessage ok =
        cpqTransferMessage(201, "", "https://h/cpp/camosWebAPIService", 3, "CPQ", "TESTER");
    EXPECT_EQ(ok.title, "Transfer to CPQ shopping cart finished");
    EXPECT_EQ(ok.text, "3 position(s) successfully transferred to CPQ basket of TESTER");
    const BasketMessage failed =
        cpqTransferMessage(500, "boom", "https://h/cpp/camosWebAPIService", 3, "CPQ", "TESTER");
    EXPECT_EQ(failed.title, "Transfer to CPQ shopping cart failed");
    EXPECT_EQ(failed.text, "https://h/cpp/camosWebAPIService\r\nboom 500\r\nUser name: TESTER");

    EXPECT_EQ(cpqServiceRoot("http://127.0.0.1:8080/"), "http://127.0.0.1:8080/cpp/camosWebAPIService");
    const HttpRequest request = cpqCartRequest(cpqServiceRoot("http://h"), "Kestrix 1.0", "{}");
    EXPECT_EQ(request.url, "http://h/cpp/camosWebAPIService/api/stateless/v1.0.0/cart-items");
    EXPECT_EQ(request.method, "POST");
    ASSERT_EQ(request.headers.size(), 4);
    EXPECT_EQ(request.headers.at(0), (QPair<QByteArray, QByteArray>("User-Agent", "Kestrix 1.0")));
    EXPECT_EQ(request.headers.at(3), (QPair<QByteArray, QByteArray>("CWA_STATELESS_CMDLN", "CPQConnect")));
}
