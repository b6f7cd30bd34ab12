/*
 * Runs the command-line front end in process against a small test catalogue. It captures standard
 * output as bytes and the error text separately, then checks the exit codes and the tab-separated
 * rows that are printed.
 */
#include "app/cli/clirunner.h"
#include "minicatalogue.h"
#include "qtprinters.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kx;

class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keep the user's settings out of it.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("XDG_DATA_HOME", config.path().toUtf8());
        resources = test::miniCatalogue();
    }
    // Each run starts with empty buffers, so output and errors hold only that call's text. The
    // error stream is flushed so that errors is complete before it is read.
    int run(const QStringList& arguments)
    {
        output.clear();
        errors.clear();
        QBuffer out(&output);
        out.open(QIODevice::WriteOnly);
        QTextStream err(&errors);
        const int code = runCli(arguments, resources, out, err);
        err.flush();
        return code;
    }
    QTemporaryDir config;
    MapResources resources;
    QByteArray output;
    QString errors;
};

TEST_F(CliTest, ShowPrintsTheFirstRowOfAPartNumber)
{
    ASSERT_EQ(run({"show", "1001"}), CliOk) << errors.toStdString();
    // Fields are separated by tabs, and each row ends with a newline.
    EXPECT_EQ(output, "1001\tKSC-10-F\tValve (Size of pack:24)\t1\tF\tF\n");
    ASSERT_EQ(run({"--language", "4", "show", "100"}), CliOk);
    EXPECT_EQ(output, "100\tKSC-10\tZylinder\t1\t\tW\n") << "German: core range of DACH does not hold 100";
    // The same switch is accepted before or after the command.
    ASSERT_EQ(run({"show", "100", "--language", "10"}), CliOk) << "options after the command";
    EXPECT_EQ(output, "100\tKSC-10\tCylinder\t1\t\tA\n");
}

TEST_F(CliTest, RangeAndOutdatedDecideWhatIsFound)
{
    // Part 1001 is outside the DACH range, so it is not found there. Part 9001 is found only when
    // outdated articles are included.
    EXPECT_EQ(run({"show", "1001", "--range", "DACH"}), CliNotFound);
    EXPECT_EQ(errors, "not found\n");
    EXPECT_EQ(run({"show", "9001"}), CliNotFound);
    ASSERT_EQ(run({"show", "9001", "--outdated"}), CliOk);
    EXPECT_EQ(output, "9001\tOLD-1\tValve\t1\tO\tY\n");
}

TEST_F(CliTest, ResourceWritesExactBytes)
{
    // The resource name matches regardless of case, and the written bytes equal the stored ones
    // exactly.
    ASSERT_EQ(run({"resource", "partno_"}), CliOk);
    EXPECT_EQ(output, *resources.read("PARTNO_"));
    EXPECT_EQ(run({"resource", "NOPE"}), CliBadInput);
    EXPECT_FALSE(errors.isEmpty());
}

TEST_F(CliTest, BadUsage)
{
    // Each case is a usage error: no command, an unknown command, show without a number, an
    // unknown range, --language without a value, and language 67.
    const QStringList cases[] = {{}, {"frobnicate"}, {"show"}, {"show", "1", "--range", "MARS"},
                                 {"show", "1", "--language"}, {"show", "1", "--language", "67"}};
    for (const QStringList& arguments : cases) {
        EXPECT_EQ(run(arguments), CliBadInput) << arguments.join(' ').toStdString();
    }
    ASSERT_EQ(run({"--version"}), CliOk);
    EXPECT_TRUE(output.startsWith("kestrix-cli 20"));
}
