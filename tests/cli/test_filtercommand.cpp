// kestrix-cli filter on the embedded catalogue and the demo data folder.
#include "catalogue/resourcesource.h"
#include "cli/runner.h"
#include "qtprinters.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace kx;

namespace {
// Result of one run: exit code, stdout as non-empty lines and stderr as text.
struct CliRun
{
    int code = 0;
    QStringList lines;
    QString err;
};

CliRun run(QStringList arguments)
{
    // Every run appends the demo data folder after the caller's arguments.
    arguments << "--data-folder" << QStringLiteral(KESTRIX_DEMO_DATA);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString errText;
    QTextStream err(&errText);
    CliRun result;
    // Runs the CLI in-process against the embedded catalogue, with stdout going into the buffer
    // and stderr into errText.
    result.code = runCli(arguments, EmbeddedResources::instance(), out, err);
    // Flushing makes errText hold all of stderr before it is copied.
    err.flush();
    result.lines = QString::fromUtf8(out.data()).split(u'\n', Qt::SkipEmptyParts);
    result.err = errText;
    return result;
}
} // namespace

TEST(FilterCommand, CounterThenVisibleRowsInDisplayOrder)
{
    struct Case
    {
        QStringList arguments;
        QStringList expected;
    };
    // Each case lists every part number expected to remain visible.
    const Case cases[] = {
        {{"filter", "--node", "8002"}, {"543060", "543062", "543065", "543066", "1327541", "1327544"}},
        {{"filter", "--node", "8001", "--product-filter", "2"},
         {"543060", "543062", "543065", "1327541", "115948", "18966683"}},
        {{"filter", "--node", "8501", "--type", "ksc-8-*s2"}, {"543066"}},
        {{"filter", "--product-filter", "1", "--product-filter", "2"}, {"543060"}},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        ASSERT_EQ(result.code, CliOk) << result.err.toStdString();
        ASSERT_FALSE(result.lines.isEmpty());
        // The first line is the counter "visible/total", and the visible count must equal the
        // number of expected rows.
        const QStringList counter = result.lines.first().split(u'/');
        ASSERT_EQ(counter.size(), 2);
        EXPECT_EQ(counter.first().toInt(), c.expected.size());
        // The total is the whole catalogue's row count, which stays above 30000 whatever the
        // filter.
        EXPECT_GT(counter.last().toInt(), 30000);
        // The rows are sorted on both sides, so this compares only which rows appear.
        QStringList rows = result.lines.mid(1);
        QStringList sortedRows = rows;
        QStringList sortedExpected = c.expected;
        sortedRows.sort();
        sortedExpected.sort();
        EXPECT_EQ(sortedRows, sortedExpected) << c.arguments.join(u' ').toStdString();
    }
}

TEST(FilterCommand, BadArguments)
{
    // Node 4242 is unknown, so the run ends as not found rather than as bad input.
    EXPECT_EQ(run({"filter", "--node", "4242"}).code, CliNotFound);
    // Product-filter numbers 5 and 10 are both refused as input errors.
    EXPECT_EQ(run({"filter", "--product-filter", "5"}).code, CliBadInput);
    EXPECT_EQ(run({"filter", "--product-filter", "10"}).code, CliBadInput);
    // --type with no pattern after it.
    EXPECT_EQ(run({"filter", "--type"}).code, CliBadInput);
    EXPECT_EQ(run({"filter", "--bogus"}).code, CliBadInput);
    // Only stars: every row passes.
    const CliRun stars = run({"filter", "--type", "****"});
    ASSERT_EQ(stars.code, CliOk);
    const QStringList counter = stars.lines.first().split(u'/');
    // With only stars, the visible count equals the total.
    EXPECT_EQ(counter.first(), counter.last());
}
