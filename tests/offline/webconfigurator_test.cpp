/*
 * Tests the web configurator helpers: building the call document and target URL, form-value
 * encoding and decoding, reading both result forms from a posted body under size and entity
 * limits, recognising the sentinel and cancel addresses, and runWebConfigurator driving a window.
 * ScriptedView takes the window's place, so the run logic is checked without a browser: each exec
 * records the call it received and returns a scripted close and result text. The local itemsXml
 * builds result documents for the reading tests.
 */
#include "integration/webconfigurator.h"
#include "services/serviceerrors.h"

#include <QUrl>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kx;
using namespace kx::webconfigurator;

namespace {

// The window, as the logic sees it: records what it was given and closes as told.
struct ScriptedView final : WebConfiguratorView
{
    bool available() const override { return true; }
    // Records every call so that later checks can index calls by run, then hands back the scripted
    // text and close kind.
    WebConfiguratorClose exec(const WebConfiguratorCall& call, QString& resultText) override
    {
        calls.append(call);
        resultText = answer;
        return close;
    }
    QList<WebConfiguratorCall> calls;
    WebConfiguratorClose close = WebConfiguratorClose::Ok;
    QString answer;
};

// Same layout as the sample plugins' items document but without escaping; the arguments used here
// hold no markup.
QString itemsXml(const QString& matNo, const QString& code1, const QString& code2)
{
    return QStringLiteral(
               "<Items><Item_Norvane><MatNo>%1</MatNo><SAP_Configuration><OrderCode_01>%2</OrderCode_01>"
               "<OrderCode_02>%3</OrderCode_02></SAP_Configuration></Item_Norvane></Items>")
        .arg(matNo, code1, code2);
}

} // namespace

TEST(WebConfiguratorCall, FillsThePlaceholdersOfTheTemplate)
{
    // The fixed path is appended directly after the base, which carries the trailing slash.
    EXPECT_EQ(targetUrl(QStringLiteral("https://shop.example/")),
              QStringLiteral("https://shop.example/cfp/npc-csl/NpcCsl.do"));
    const QString xml =
        callXml(QStringLiteral("8800101"), QStringLiteral("QX-40-100-A"), QStringLiteral("QY-1"), QString(),
                QStringLiteral("EN"), QStringLiteral("AE"), QStringLiteral("0080"), QStringLiteral("BSK"));
    // The exact template with CRLF line ends; the empty fourth argument leaves OID empty, and
    // POST_URL is the address that isSentinel accepts below.
    EXPECT_EQ(xml, QStringLiteral(
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Y25VPC_EXT_CONF_CALL>\r\n"
                       "<SY_INFOS>\r\n<CALLERID>BSK</CALLERID>\r\n<POST_URL>http://localhost</POST_URL>\r\n"
                       "<POST_TARGET>_self</POST_TARGET>\r\n<COUNTRY>AE</COUNTRY>\r\n"
                       "<LANGUAGE_GUI>EN</LANGUAGE_GUI>\r\n<TYPEFINDING>Y</TYPEFINDING>\r\n</SY_INFOS>\r\n"
                       "<SD_HEAD>\r\n<VBAK>\r\n<SALES_ORG>0080</SALES_ORG>\r\n</VBAK>\r\n</SD_HEAD>\r\n"
                       "<SD_ITEM>\r\n<HEADMATNO>8800101</HEADMATNO>\r\n<OID></OID>\r\n"
                       "<ORDERCODE_01>QX-40-100-A</ORDERCODE_01>\r\n<ORDERCODE_02>QY-1</ORDERCODE_02>\r\n"
                       "</SD_ITEM>\r\n</Y25VPC_EXT_CONF_CALL>"));
    // captionOf reads the Value of the VKORG property under Price; a call document has none, so it
    // gives empty.
    EXPECT_TRUE(captionOf(xml).isEmpty());
    EXPECT_EQ(captionOf(QStringLiteral(
                  "<Parameters><Price><Property Name=\"VKORG\" Value=\"0300\"/></Price></Parameters>")),
              QStringLiteral("0300"));
    // A code part that holds markup characters stays a value.
    const QString odd = callXml({}, QStringLiteral("A<B&C"), {}, {}, {}, {}, {}, {});
    EXPECT_TRUE(odd.contains(QLatin1String("<ORDERCODE_01>A&lt;B&amp;C</ORDERCODE_01>")));
}

TEST(WebConfiguratorForm, EncodesAndDecodesFormValues)
{
    struct Case
    {
        const char* text;
        const char* encoded;
    };
    // Space becomes '+', the listed punctuation and alphanumerics stay, everything else is
    // percent-encoded in lower-case hex per UTF-8 byte, so "ä" gives "%c3%a4"; each case also
    // checks that decoding round-trips.
    for (const Case& c : {Case{"a b", "a+b"}, Case{"!$'()*-.09@AZ_az", "!$'()*-.09@AZ_az"},
                          Case{"<x/>&=~", "%3cx%2f%3e%26%3d%7e"}, Case{"\xc3\xa4\r\n", "%c3%a4%0d%0a"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(urlEncodeFormValue(QString::fromUtf8(c.text)), QByteArray(c.encoded));
        EXPECT_EQ(urlDecodeFormValue(c.encoded), QString::fromUtf8(c.text));
    }
    struct Decoded
    {
        const char* body;
        const char* text;
    };
    // These fix when a second decoding pass applies; bad or cut escapes such as "%G1", "%4" and a
    // trailing "%" pass through unchanged, and both hex cases decode.
    for (const Decoded& c : {Decoded{"%253Cx%253E", "%3Cx%3E"}, // "<" encoded twice: decoded once only
                             Decoded{"a%2541%253C", "aA<"},     // other double encodings are undone
                             Decoded{"%C3%A4+%e2%82%ac", "\xc3\xa4 \xe2\x82\xac"}, Decoded{"100%", "100%"},
                             Decoded{"%G1%4", "%G1%4"}, Decoded{"", ""}}) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(urlDecodeFormValue(c.body), QString::fromUtf8(c.text));
    }
}

TEST(WebConfiguratorResultBody, ReadsBothResultFormsAfterThePrefix)
{
    const QString items =
        itemsXml(QStringLiteral("8800102"), QStringLiteral("QY-40-250-A"), QStringLiteral("QY-2"));
    // The items form sits behind the xmlParam= field.
    const WebConfiguratorResult fromItems = readResultBody("xmlParam=" + urlEncodeFormValue(items));
    EXPECT_EQ(fromItems.productId, QStringLiteral("8800102"));
    EXPECT_EQ(fromItems.code1, QStringLiteral("QY-40-250-A"));
    EXPECT_EQ(fromItems.code2, QStringLiteral("QY-2"));

    const QString parameters = QStringLiteral(
        "<?xml version=\"1.0\"?><Parameters><Product><Property Name=\"PRODUCTID\" Value=\"8800101\"/>"
        "<IDCODE1>QX-1</IDCODE1><IDCODE2>QY-9</IDCODE2></Product></Parameters>");
    // The parameters form comes from the contentxml field even after another field, with the
    // product in a PRODUCTID property and codes in IDCODE1 and IDCODE2.
    const WebConfiguratorResult fromParameters =
        readResultBody("session=1&contentxml=" + urlEncodeFormValue(parameters));
    EXPECT_EQ(fromParameters.productId, QStringLiteral("8800101"));
    EXPECT_EQ(fromParameters.code1, QStringLiteral("QX-1"));
    EXPECT_EQ(fromParameters.code2, QStringLiteral("QY-9"));

    // Plain XML without a form prefix is returned unchanged.
    EXPECT_EQ(resultXmlOf(QStringLiteral("<a/>")), QStringLiteral("<a/>"));
    // An empty body or an unknown root yields an empty result instead of an error.
    EXPECT_TRUE(readResultBody({}).productId.isEmpty());
    EXPECT_TRUE(readResultXml(QStringLiteral("<Other/>")).productId.isEmpty());
}

TEST(WebConfiguratorResultBody, HostileBodiesNeverOverflowOrExpand)
{
    // Malformed XML and an oversized body of 10 MiB both raise ServiceError rather than giving a
    // partial result.
    EXPECT_THROW(readResultBody("xmlParam=not+xml"), ServiceError);
    EXPECT_THROW(readResultBody(QByteArray(10 * 1024 * 1024, 'a')), ServiceError);
    // Entities are never expanded: a declared one is not even accepted as a value.
    const WebConfiguratorResult entity = readResultXml(
        QStringLiteral("<!DOCTYPE Items [<!ENTITY e \"8800101\">]><Items><Item_Norvane><MatNo>&e;</MatNo>"
                       "</Item_Norvane></Items>"));
    EXPECT_NE(entity.productId, QStringLiteral("8800101"));

    // Longer texts are cut to the result's capacities, surrogate pairs kept whole.
    const QString longCode(20000, u'Q');
    const QString body = itemsXml(QString(40, u'7'), longCode, QString(16383, u'R'));
    // The '+' padding decodes to trailing spaces after the document, making the body huge; the
    // 40-character product id is cut to 31, the 20000-character code to 16383, and a code already
    // at 16383 is kept whole.
    const WebConfiguratorResult cut = readResultBody("xmlParam=" + urlEncodeFormValue(body) +
                                                     QByteArray(10 * 1024 * 1024 - body.size(), '+'));
    EXPECT_EQ(cut.productId, QString(31, u'7'));
    EXPECT_EQ(cut.code1.size(), 16383);
    EXPECT_EQ(cut.code2.size(), 16383);
    // Thirty digits plus a four-byte UTF-8 sequence, which becomes a surrogate pair, make 32
    // units; cutting at the capacity would split the pair, so the whole pair is dropped, leaving
    // 30.
    const QString pair = QString(30, u'1') + QString::fromUtf8("\xf0\x9f\x98\x80");
    EXPECT_EQ(fitCapacity(pair, kProductIdCapacity), QString(30, u'1'));
    EXPECT_EQ(fitCapacity(QString(31, u'1'), kProductIdCapacity), QString(31, u'1'));
}

TEST(WebConfiguratorResultBody, PrettyPrintsForTheDebugOutput)
{
    // The declaration is rewritten with encoding utf-8, children are indented by two spaces and a
    // final newline is added; an unclosed element throws.
    EXPECT_EQ(formatResultXml(QStringLiteral("<?xml version=\"1.0\"?><A><B>1</B></A>")),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<A>\n  <B>1</B>\n</A>\n"));
    EXPECT_THROW(formatResultXml(QStringLiteral("<A>")), ServiceError);
}

TEST(WebConfiguratorAddresses, OnlyTheExactSentinelOriginCounts)
{
    struct Case
    {
        const char* url;
        bool sentinel;
        bool cancel;
    };
    // A sentinel needs scheme http, host localhost in any case, port 80 given or omitted, and no
    // user part; https, other ports, longer host names and localhost inside a query do not count.
    // The cancel page must be the last path segment exactly, not a suffix or a query.
    for (const Case& c :
         {Case{"http://localhost", true, false}, Case{"http://localhost/", true, false},
          Case{"http://LOCALHOST:80/result", true, false}, Case{"http://localhost:8080/", false, false},
          Case{"https://localhost/", false, false}, Case{"http://localhost.example.com/", false, false},
          Case{"https://shop.example/x?next=http://localhost", false, false},
          Case{"http://user@localhost/", false, false},
          Case{"https://shop.example/cfp/onloadclose.html", false, true},
          Case{"https://shop.example/onloadclose.html.evil", false, false},
          Case{"https://shop.example/x?onloadclose.html", false, false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isSentinel(QUrl(QString::fromLatin1(c.url))), c.sentinel);
        EXPECT_EQ(isCancelPage(QUrl(QString::fromLatin1(c.url))), c.cancel);
    }
}

TEST(RunWebConfigurator, HandsTheCallToTheWindowAndReadsItsResult)
{
    ScriptedView view;
    view.answer =
        QStringLiteral("xmlParam=") + itemsXml(QStringLiteral("8800102"), QStringLiteral("QY-1"), QString());
    // Debug level 0 gives debugMode false, and the base address is used as given to form the
    // target URL.
    WebConfiguratorResult result = runWebConfigurator(
        view, 0, QStringLiteral("http://127.0.0.1:1/"), QStringLiteral("8800101"), QStringLiteral("QX-1"),
        QString(), QStringLiteral("EN"), QStringLiteral("GB"), QStringLiteral("0080"), QStringLiteral("BSK"));
    ASSERT_EQ(view.calls.size(), 1);
    EXPECT_EQ(view.calls.at(0).targetUrl, QStringLiteral("http://127.0.0.1:1/cfp/npc-csl/NpcCsl.do"));
    EXPECT_FALSE(view.calls.at(0).debugMode);
    EXPECT_TRUE(view.calls.at(0).callXml.contains(QLatin1String("<HEADMATNO>8800101</HEADMATNO>")));
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.productId, QStringLiteral("8800102"));
    EXPECT_EQ(result.code1, QStringLiteral("QY-1"));

    // A cancelled window is a failure without error text and without product.
    view.close = WebConfiguratorClose::Cancel;
    // A nonzero debug level sets debugMode on the second recorded call.
    result = runWebConfigurator(view, 1, {}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_TRUE(view.calls.at(1).debugMode);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.errorText.isEmpty());
    EXPECT_TRUE(result.productId.isEmpty());

    view.close = WebConfiguratorClose::Ok;
    // The answer has no xmlParam= prefix and is taken as plain XML; broken XML is reported in
    // errorText rather than thrown as readResultBody does.
    view.answer = QStringLiteral("<Items><broken");
    result = runWebConfigurator(view, 0, {}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_FALSE(result.success);
    EXPECT_THAT(result.errorText.toStdString(), ::testing::HasSubstr("not XML"));
}
