/*
 * Checks the report and table commands, which print the text or HTML the copy commands put on the
 * clipboard, byte for byte against the six-article catalogue. SHOP and CAMPAIGN are joined into
 * the expected strings by literal concatenation, so each URL reads shop prefix, path, then the
 * campaign parameter last. Text output uses CRLF line ends, and --envelope output must equal
 * wrapClipboardHtml applied to the --html output. Every failing case must leave standard output
 * empty.
 */
#include "cli/clioptions.h"
#include "cli/runner.h"
#include "clitestbase.h"
#include "minicatalogue.h"
#include "output/clipboardformats.h"
#include "qtprinters.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

// The web shop of a fresh installation and the campaign of start language 10.
#define SHOP "https://www.norvane.com/gb/en"
#define CAMPAIGN "fwacid=74406663D3E1EC74"

// The report and table commands print what the copy commands put on the clipboard, for the
// six-article catalogue (interface strings "S<n>", shop locale "en-gb_gb").
class CopyCliTest : public test::CliTestBase
{
protected:
};

TEST_F(CopyCliTest, ReportTextOfAnOrdinaryArticle)
{
    // The text report: two image URLs, description and type, a search link for the type, the part
    // number, the S14 line and, after the separator, the catalogue PDF link.
    ASSERT_EQ(run({"report", "100", "--text"}), CliOk) << errors.toStdString();
    EXPECT_EQ(output, "https://www.norvane.com/media/catalog/5001_378x283-j.jpg\r\n"
                      "https://www.norvane.com/media/catalog/7001_378x283-j.jpg\r\n"
                      "Cylinder KSC-10\r\n"
                      "\r\n"
                      "KSC-10 --> " SHOP "/search/?text=KSC-10&" CAMPAIGN "\r\n"
                      "100\r\n"
                      "\r\n"
                      "S14 : 100\r\n"
                      "------------------------------------\r\n"
                      "S17 --> " SHOP "/a/100/?autoShowCatPDF=true&" CAMPAIGN "\r\n");
}

TEST_F(CopyCliTest, ReportHtmlEnvelopeAndCondensedLayout)
{
    ASSERT_EQ(run({"report", "100", "--html"}), CliOk);
    const QByteArray html = output;
    EXPECT_TRUE(html.startsWith("<body><br><table border=\"0\"><tr>"));
    EXPECT_TRUE(html.contains("100 <img src=\"")) << "core range of EMEA: the star icon";
    EXPECT_TRUE(html.endsWith("</table></Font></body>"));
    // The envelope is compared with the same function applied to the plain HTML, so the two
    // options cannot drift apart.
    ASSERT_EQ(run({"report", "100", "--envelope"}), CliOk);
    EXPECT_EQ(output, wrapClipboardHtml(html));
    // --trs switches to the condensed table style, which has no logo.
    ASSERT_EQ(run({"report", "100", "--trs", "--html"}), CliOk);
    EXPECT_TRUE(output.startsWith("<body><br><table style=\"border: currentColor\" width=\"100%\"><tr>"));
    EXPECT_FALSE(output.contains("logo.png"));
}

TEST_F(CopyCliTest, ReportFieldsOfATwoLineConfigurableArticle)
{
    // The blank in id2 "B 2" is percent-encoded as B%202 in the product link.
    ASSERT_EQ(run({"report", "1001", "--id1", "KSC-10-F-M5", "--id2", "B 2", "--text"}), CliOk);
    // Kind "F": the identification line is the type code without blanks.
    // Kind "F" with a longer code: the product page opens the configurator with both codes.
    EXPECT_TRUE(output.startsWith("https://www.norvane.com/media/catalog/5002_378x283-j.jpg\r\n"
                                  "Valve (Size of pack:24) KSC-10-F\r\n\r\n"
                                  "KSC-10-F --> " SHOP "/a/1001/?identCode1=KSC-10-F-M5&identCode2=B%202"
                                  "&autoShowConfigurator=true&" CAMPAIGN "\r\n"
                                  "1001\r\n\r\n"))
        << output.toStdString();
    // Article 200 with only id1: the code labels the link, but the link carries no id parameters.
    ASSERT_EQ(run({"report", "200", "--id1", "ZZ-9", "--text"}), CliOk);
    EXPECT_TRUE(output.contains("\r\nValve\r\n\r\nZZ-9 --> " SHOP "/a/200/?" CAMPAIGN "\r\n200\r\n\r\n"))
        << output.toStdString();
}

TEST_F(CopyCliTest, TableOfRowsInTheGivenOrder)
{
    // Rows follow the argument order, 12 before 100, under a header of four interface strings, and
    // each line ends in a TAB before CRLF.
    ASSERT_EQ(run({"table", "12", "100", "--text"}), CliOk) << errors.toStdString();
    EXPECT_EQ(output, "S14\tS44\tS43\tS177\t\r\n"
                      "12\tXYZ-18-    -A\tSensor\t" SHOP "/a/12/?autoShowCatPDF=true&" CAMPAIGN "\t\r\n"
                      "100\tKSC-10\tCylinder\t" SHOP "/a/100/?autoShowCatPDF=true&" CAMPAIGN "\t\r\n");
    // In HTML the type links to a search for the part number.
    ASSERT_EQ(run({"table", "100", "--html"}), CliOk);
    EXPECT_TRUE(output.startsWith("<table role=\"presentation\""));
    EXPECT_TRUE(output.contains("href=\"" SHOP "/search/?text=100&" CAMPAIGN "\">KSC-10</a>"));
    EXPECT_TRUE(output.endsWith("</tbody></table>")) << "no legend without colour codes";
}

TEST_F(CopyCliTest, UsageAndLookupErrors)
{
    struct Case
    {
        QStringList arguments;
        int exit;
    };
    // report needs one output format and refuses two; table refuses --envelope; one unknown number
    // in the list makes the whole table not found.
    const Case cases[] = {
        {{"report", "100"}, CliBadInput},
        {{"report", "--text"}, CliBadInput},
        {{"report", "100", "--text", "--html"}, CliBadInput},
        {{"report", "100", "--id1"}, CliBadInput},
        {{"report", "999", "--text"}, CliNotFound},
        {{"report", "9001", "--outdated", "--text"}, CliNotFound},
        {{"table", "100", "--envelope"}, CliBadInput},
        {{"table", "--text"}, CliBadInput},
        {{"table", "100", "999", "--text"}, CliNotFound},
    };
    // A failure prints nothing to standard output, not even part of a table.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments), c.exit) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(output.isEmpty()) << c.arguments.join(u' ').toStdString();
    }
}
