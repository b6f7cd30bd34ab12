// kestrix-cli search and lookup with the list filters a user switched on before typing.
#include "catalogue/resourcesource.h"
#include "cli/runner.h"
#include "qtprinters.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace kx;

namespace {
// What one in-process CLI run leaves behind: the exit code, the standard output bytes and the
// standard error text.
struct CliRun
{
    int code = 0;
    QByteArray out;
    QString err;
    // Empty parts are dropped, so the trailing newline adds no line.
    QStringList lines() const { return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts); }
};

// Runs the CLI in-process with the demo data folder appended to every argument list, feeds input
// as standard input, and captures both outputs.
CliRun run(QStringList arguments, const QByteArray& input = {})
{
    arguments << "--data-folder" << QStringLiteral(KESTRIX_DEMO_DATA);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    QString errText;
    QTextStream err(&errText);
    CliRun result;
    result.code = runCli(arguments, EmbeddedResources::instance(), out, err, &in);
    // Flushing makes everything written to err reach errText before it is copied into the result.
    err.flush();
    result.out = out.data();
    result.err = errText;
    return result;
}

// The filter settings of the cases; the query is an article that none of them lets through.
const QStringList kFilterSets[] = {
    {"--node", "8001", "--product-filter", "2"},
    {"--node", "8501", "--type", "ksc-8-*s2"},
    {"--core-range", "--designation", "valve*"},
    {"--product-filter", "1", "--product-filter", "2"},
};
// The plain search for this query gives exactly one line, as the first test checks, and every
// filter set hides that article.
const char kQuery[] = "ksc-10-";
} // namespace

TEST(SearchWithFilters, FindsTheRowOutsideTheFiltersAndPrintsTheCounterOfTheWholeList)
{
    const CliRun plain = run({"search", kQuery});
    ASSERT_EQ(plain.code, CliOk) << plain.err.toStdString();
    ASSERT_EQ(plain.lines().size(), 1);
    // The first tab-separated field of the hit is taken as the part number.
    const QString partNo = plain.lines().first().section(u'\t', 0, 0);

    for (const QStringList& filters : kFilterSets) {
        const std::string name = filters.join(u' ').toStdString();
        // The filters alone hide the article.
        const CliRun filtered = run(QStringList{"filter"} + filters);
        ASSERT_EQ(filtered.code, CliOk) << name;
        ASSERT_FALSE(filtered.lines().mid(1).contains(partNo)) << name;
        // The first line of filter output is a counter with '/', and the part after it is the size
        // of the whole list.
        const QString all = filtered.lines().first().section(u'/', 1, 1);

        const CliRun searched = run(QStringList{"search", kQuery} + filters);
        ASSERT_EQ(searched.code, CliOk) << name << searched.err.toStdString();
        const QStringList lines = searched.lines();
        ASSERT_EQ(lines.size(), 2) << name;
        EXPECT_EQ(lines[0], plain.lines().first()) << name;
        // With filters given, search adds a second line whose counter shows the whole list's size
        // on both sides.
        EXPECT_EQ(lines[1], all + u'/' + all) << name << ": the search switched the filters off";
    }
}

TEST(SearchWithFilters, WithoutFilterOptionsTheOutputStaysOneLine)
{
    const CliRun searched = run({"search", kQuery});
    ASSERT_EQ(searched.code, CliOk);
    EXPECT_EQ(searched.out.count('\n'), 1);
    // Without filters there is no counter line, so no '/' appears.
    EXPECT_FALSE(searched.out.contains('/'));
}

TEST(SearchWithFilters, LookupFindsEveryLineAsWithoutFilters)
{
    // Three lines: the query the filters hide, a number, and text that finds nothing; the filtered
    // output must match the plain output byte for byte.
    const QByteArray queries = QByteArray(kQuery) + "\n543210\nnothing-like-this\n";
    const CliRun plain = run({"lookup"}, queries);
    ASSERT_EQ(plain.code, CliOk);
    for (const QStringList& filters : kFilterSets) {
        const CliRun filtered = run(QStringList{"lookup"} + filters, queries);
        ASSERT_EQ(filtered.code, CliOk) << filters.join(u' ').toStdString();
        EXPECT_EQ(filtered.out, plain.out) << filters.join(u' ').toStdString();
    }
}

TEST(SearchWithFilters, BadFilterOptionsAreReportedBeforeAnySearch)
{
    struct Case
    {
        QStringList arguments;
        int code;
    };
    const Case cases[] = {
        {{"search", kQuery, "--node", "4242"}, CliNotFound},
        {{"search", kQuery, "--node", "x"}, CliBadInput},
        {{"search", kQuery, "--product-filter", "5"}, CliBadInput},
        {{"search", kQuery, "--product-filter", "10"}, CliBadInput},
        {{"lookup", "--node", "4242"}, CliNotFound},
        {{"lookup", "--product-filter", "0"}, CliBadInput},
    };
    for (const Case& c : cases) {
        // Input is fed for every case so that lookup has a query to read; an empty output shows
        // the options were rejected before any query was answered.
        const CliRun result = run(c.arguments, QByteArray(kQuery) + '\n');
        EXPECT_EQ(result.code, c.code) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << c.arguments.join(u' ').toStdString();
    }
}
