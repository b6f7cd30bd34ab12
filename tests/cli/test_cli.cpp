/*
 * Drives the command line runner through CliTestBase::run, which captures standard output as bytes
 * and the error stream as text, and checks each command's printed row or links and its exit code
 * against the six-article catalogue. Each test starts from its own empty config folder, and run
 * clears output and errors before every call, so each expectation sees only the last command. Rows
 * are tab-separated and end in a newline. A miss writes "not found" to the error stream and
 * returns CliNotFound, while usage mistakes return CliBadInput.
 */
#include "cli/runner.h"
#include "clitestbase.h"
#include "minicatalogue.h"
#include "qtprinters.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

// Empty subclass so the tests are grouped under CliTest; all state comes from CliTestBase.
class CliTest : public test::CliTestBase
{
};

TEST_F(CliTest, ShowPrintsTheFirstRowOfAPartNumber)
{
    // The error text is streamed only when the assertion fails. The expected row is part number,
    // type and description, followed by three more tab-separated columns.
    ASSERT_EQ(run({"show", "1001"}), CliOk) << errors.toStdString();
    EXPECT_EQ(output, "1001\tKSC-10-F\tValve (Size of pack:24)\t1\tF\tF\n");
    // Global options may come before the command. The last column changes with the language (W
    // under 4, A under 10), which the message ties to the language's core range.
    ASSERT_EQ(run({"--language", "4", "show", "100"}), CliOk);
    EXPECT_EQ(output, "100\tKSC-10\tZylinder\t1\t\tW\n") << "German: core range of DACH does not hold 100";
    ASSERT_EQ(run({"show", "100", "--language", "10"}), CliOk) << "options after the command";
    EXPECT_EQ(output, "100\tKSC-10\tCylinder\t1\t\tA\n");
}

TEST_F(CliTest, RangeAndOutdatedDecideWhatIsFound)
{
    // --range DACH hides 1001 although the default run finds it; the miss goes to the error
    // stream, not to output.
    EXPECT_EQ(run({"show", "1001", "--range", "DACH"}), CliNotFound);
    EXPECT_EQ(errors, "not found\n");
    // 9001 is only found when outdated articles are included.
    EXPECT_EQ(run({"show", "9001"}), CliNotFound);
    ASSERT_EQ(run({"show", "9001", "--outdated"}), CliOk);
    EXPECT_EQ(output, "9001\tOLD-1\tValve\t1\tO\tY\n");
}

TEST_F(CliTest, ResourceWritesExactBytes)
{
    // The resource name is matched without regard to case (partno_ reads PARTNO_), and the output
    // must equal the stored bytes exactly.
    ASSERT_EQ(run({"resource", "partno_"}), CliOk);
    EXPECT_EQ(output, *resources.read("PARTNO_"));
    // An unknown resource is bad input rather than not found, and some message is written.
    EXPECT_EQ(run({"resource", "NOPE"}), CliBadInput);
    EXPECT_FALSE(errors.isEmpty());
}

TEST_F(CliTest, BadUsage)
{
    // Each case must fail as bad usage: no command, an unknown command, a missing part number, an
    // unknown range, an option without its value and a language that is not accepted.
    const QStringList cases[] = {{},
                                 {"frobnicate"},
                                 {"show"},
                                 {"show", "1", "--range", "MARS"},
                                 {"show", "1", "--language"},
                                 {"show", "1", "--language", "67"}};
    for (const QStringList& arguments : cases) {
        EXPECT_EQ(run(arguments), CliBadInput) << arguments.join(' ').toStdString();
    }
    // --version needs no command; only the prefix is checked, not the version itself.
    ASSERT_EQ(run({"--version"}), CliOk);
    EXPECT_TRUE(output.startsWith("kestrix-cli 20"));
}

TEST_F(CliTest, LinksPrintsEveryTargetAndTakesTheGivenFields)
{
    // The id codes contain blanks on purpose; the checks below show where blanks are removed and
    // where they are percent-encoded.
    ASSERT_EQ(run({"links", "1001", "--id1", "KSC-10 -F", "--id2", "Z 9", "--quantity", "4"}), CliOk)
        << errors.toStdString();
    // Each line is name, TAB, URL; empty pieces are dropped so the trailing newline adds no entry.
    const QStringList lines = QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
    QStringList names;
    for (const QString& line : lines) {
        names << line.section('\t', 0, 0);
    }
    // All fourteen names in this order, including those whose link comes out empty.
    EXPECT_EQ(names, QStringList({"documentation", "catalogue", "datasheet", "reldatasheet", "manual",
                                  "accessories", "cad", "photo", "drawing", "symbol", "spareparts", "basket",
                                  "eplan", "productpage"}));
    // Returns everything after the first TAB for a name, or "?" when the name is missing, so a
    // missing line differs from an empty link.
    const auto link = [&lines](const QString& name) {
        for (const QString& line : lines) {
            if (line.section('\t', 0, 0) == name) {
                return line.section('\t', 1);
            }
        }
        return QString("?");
    };
    // cad and basket take the codes with blanks removed: "KSC-10 -F" becomes KSC-10-F and "Z 9"
    // becomes Z9.
    EXPECT_TRUE(link("cad").contains("?identCode1=KSC-10-F&identCode2=Z9&autoShowCad=true"));
    EXPECT_TRUE(link("basket").contains("m_1=1001&q_1=4&ic1_1=KSC-10-F&ic2_1=Z9"));
    // spareparts keeps the blanks as %20 and joins both codes with "|".
    EXPECT_TRUE(link("spareparts").contains("?search=KSC-10%20-F|Z%209")) << "1001 has the id-code tool";
    EXPECT_EQ(link("symbol"), "") << "1001 has no symbol";
    EXPECT_EQ(link("reldatasheet"), "") << "1001 is not in the reliability list";
    EXPECT_TRUE(link("documentation").startsWith("https://www.norvane.com/gb/en/a/1001/"));

    // Without options q_1 is 1 for article 100, and the empty id codes still appear as empty
    // parameters.
    ASSERT_EQ(run({"links", "100"}), CliOk);
    EXPECT_TRUE(
        output.contains("basket\thttps://www.norvane.com/ols/addtobasket/wrap?m_1=100&q_1=1&ic1_1=&ic2_1=&"))
        << "without options the quantity is the packing unit";
    EXPECT_TRUE(output.contains("reldatasheet\thttps://www.norvane.com/gb/en/x/reliability-datasheet/100?"));

    // 4711 is not in the catalogue; a flag lacking its value and a missing part number are usage
    // errors.
    EXPECT_EQ(run({"links", "4711"}), CliNotFound);
    EXPECT_EQ(run({"links", "100", "--id1"}), CliBadInput);
    EXPECT_EQ(run({"links"}), CliBadInput);
}

TEST_F(CliTest, SearchPrintsTheFocusedRow)
{
    // A partial type code with a trailing hyphen finds the row, printed in the same format as
    // show.
    ASSERT_EQ(run({"search", "ksc-10-"}), CliOk) << errors.toStdString();
    EXPECT_EQ(output, "1001\tKSC-10-F\tValve (Size of pack:24)\t1\tF\tF\n");
    // A code with a blank is not found by default; --matchcode turns on the retry that finds
    // 543210.
    EXPECT_EQ(run({"search", "KSC 32"}), CliNotFound);
    EXPECT_EQ(errors, "not found\n");
    ASSERT_EQ(run({"search", "--matchcode", "KSC 32"}), CliOk) << "the matchcode retry";
    EXPECT_TRUE(output.startsWith("543210\t"));
    EXPECT_EQ(run({"search"}), CliBadInput);
}

TEST_F(CliTest, LookupAnswersEveryLineFromAFreshState)
{
    // Standard input mixes CRLF and LF endings, an empty line and a last line without newline;
    // each line is answered on its own, with the query echoed before a TAB.
    ASSERT_EQ(run({"lookup"}, "54\r\nnothing\n\n12\nxyz-18-100-a"), CliOk) << errors.toStdString();
    const QList<QByteArray> lines = output.split('\n');
    // Five answers plus the empty piece after the last newline make six.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("54\t543210\tKSC-32-100-PPV-A\t"));
    EXPECT_EQ(lines[1], "nothing\tNOT FOUND");
    EXPECT_EQ(lines[2], "\tNOT FOUND");
    // 12 finds article 12 right after a miss, so no state carries over between lines.
    EXPECT_TRUE(lines[3].startsWith("12\t12\t"));
    EXPECT_EQ(lines[4], "xyz-18-100-a\tNOT FOUND") << "the search field does not read lengths";
    EXPECT_EQ(lines[5], "");
}

TEST_F(CliTest, DataFolderReachesTheSearch)
{
    // The file maps the extra key 77001 to article 1001 with the type code MY-CODE.
    QTemporaryDir data;
    QFile file(data.filePath("AdditionalSearchkey.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nShowFastType=1\n[Additional_SearchKey]\n77001=1001;MY-CODE\n");
    file.close();
    // Without --data-folder the key is unknown; with it the row shows MY-CODE in the type column.
    EXPECT_EQ(run({"search", "77001"}), CliNotFound);
    ASSERT_EQ(run({"--data-folder", data.path(), "search", "77001"}), CliOk) << errors.toStdString();
    EXPECT_TRUE(output.startsWith("1001\tMY-CODE\t"));
}
