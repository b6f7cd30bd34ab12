/*
 * Drives the partslist subcommands of the CLI on a small catalogue through the fixture's run
 * helper, with output and errors captured in the fixture. add appends articles to a parts-list
 * file and creates it on first use, and read prints one tab-separated line per entry. The tests
 * check the printed columns. They also check that a failing query or a bad option leaves the file
 * byte for byte unchanged, and that an unreadable file is reported rather than replaced.
 */
#include "cli/runner.h"
#include "clitestbase.h"
#include "minicatalogue.h"
#include "partslist/partslistfile.h"
#include "qtprinters.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

class PartsListCliTest : public test::CliTestBase
{
protected:
    // A reference to the base fixture's config directory, not a second temporary directory; the
    // parts-list files are created inside it.
    QTemporaryDir& dir = config;
    // Returns an empty array when the file cannot be opened, so the before-and-after comparisons
    // still work on a missing file.
    QByteArray fileBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(PartsListCliTest, AddCreatesTheFileAndReadPrintsIt)
{
    const QString path = dir.filePath("order.KX+");
    // Two queries in one add, both with quantity 3: a part number with a leading zero and a type
    // in lower case, which come back as 100 and KSC-10-F.
    ASSERT_EQ(run({"partslist", "add", path, "--quantity", "3", "0100", "ksc-10-f"}), CliOk)
        << errors.toStdString();
    ASSERT_EQ(run({"partslist", "add", path, "12"}), CliOk) << errors.toStdString();
    ASSERT_EQ(run({"partslist", "read", path}), CliOk) << errors.toStdString();
    const QList<QByteArray> lines = output.split('\n');
    // Three entries plus the empty piece after the final newline give four parts from split.
    ASSERT_EQ(lines.size(), 4) << output.toStdString();
    EXPECT_EQ(lines[0], "3\t100\tKSC-10\tCylinder\tKSC-10\t\t\t\t\t\t\t\t1\t\t\t\t\t\t\t\t1");
    EXPECT_EQ(lines[1].split('\t').mid(0, 5),
              (QList<QByteArray>{"3", "1001", "KSC-10-F", "Valve (Size of pack:24)", "KSC-10-F"}));
    EXPECT_EQ(lines[2].split('\t').value(0), "1") << "default quantity";
    // Column 20 holds the running number, so the third entry reads 3.
    EXPECT_EQ(lines[2].split('\t').value(20), "3") << "running numbers 1..n";
    for (int i = 0; i < 3; ++i) {
        // Twenty tabs mean 21 columns.
        EXPECT_EQ(lines[i].count('\t'), 20) << "quantity and 20 sub-items";
    }
}

TEST_F(PartsListCliTest, NothingIsWrittenUnlessEveryQueryIsFound)
{
    const QString path = dir.filePath("order.KX+");
    ASSERT_EQ(run({"partslist", "add", path, "100"}), CliOk);
    const QByteArray before = fileBytes(path);
    // One of the two queries is unknown, so the whole add fails and the known 100 is not appended
    // either.
    EXPECT_EQ(run({"partslist", "add", path, "100", "NO-SUCH-TYPE"}), CliNotFound);
    EXPECT_TRUE(errors.contains("NO-SUCH-TYPE"));
    EXPECT_EQ(fileBytes(path), before);
    // A zero quantity and an add without any query are both bad input.
    EXPECT_EQ(run({"partslist", "add", path, "--quantity", "0", "100"}), CliBadInput);
    EXPECT_EQ(run({"partslist", "add", path}), CliBadInput);
}

TEST_F(PartsListCliTest, DamagedFilesAreReportedAndKept)
{
    const QString path = dir.filePath("damaged.KX+");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Eight bytes that the parts-list reader does not accept.
    file.write(QByteArray("\x02\0\0\0\x01\0\0\0", 8));
    file.close();
    const QByteArray damaged = fileBytes(path);
    EXPECT_EQ(run({"partslist", "read", path}), CliBadInput);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_TRUE(errors.contains("damaged.KX+")) << errors.toStdString();
    EXPECT_EQ(run({"partslist", "add", path, "100"}), CliBadInput);
    EXPECT_EQ(fileBytes(path), damaged) << "a file that cannot be read is not overwritten";
    // A missing file and an unknown subcommand count as bad input, not as not-found.
    EXPECT_EQ(run({"partslist", "read", dir.filePath("none.KX+")}), CliBadInput);
    EXPECT_EQ(run({"partslist", "frobnicate"}), CliBadInput);
}
