#include "base/interfacestrings.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

// A table of kLanguageEntries blocks whose line n of block b reads "b/n".
QStringList table(int linesPerBlock)
{
    QStringList lines;
    for (int b = 0; b < kLanguageEntries; ++b) {
        for (int n = 0; n < linesPerBlock; ++n) {
            lines << QStringLiteral("%1/%2").arg(b).arg(n);
        }
    }
    return lines;
}

} // namespace

TEST(InterfaceStrings, BlockLengthComesFromTheTable)
{
    // A longer table is still read by blocks: no block length is built into the program.
    for (const int perBlock : {279, 300}) {
        SCOPED_TRACE(perBlock);
        const InterfaceStrings strings(table(perBlock));
        EXPECT_EQ(strings.linesPerLanguage(), perBlock);
        EXPECT_EQ(strings.string(5, perBlock - 1), QStringLiteral("5/%1").arg(perBlock - 1));
        EXPECT_EQ(strings.string(0, 0), "0/0");
        EXPECT_EQ(strings.string(66, 202), "66/202");
        EXPECT_TRUE(strings.hasString(perBlock - 1));
        EXPECT_FALSE(strings.hasString(perBlock));
    }
}

TEST(InterfaceStrings, NothingWithoutAnEntryOrBeyondTheTable)
{
    const InterfaceStrings strings(table(10));
    EXPECT_EQ(strings.string(-1, 3), "") << "no entry chosen";
    EXPECT_EQ(strings.string(kLanguageEntries, 3), "");
    EXPECT_EQ(strings.string(66, 10), "") << "past the last line";
    EXPECT_EQ(strings.string(3, -40), "") << "before the first line";

    const InterfaceStrings empty{QStringList()};
    EXPECT_EQ(empty.lineCount(), 0);
    EXPECT_FALSE(empty.hasString(0));
    EXPECT_EQ(empty.string(0, 0), "");
}

TEST(InterfaceStrings, ReadsAnyListThroughItsLineReader)
{
    // The reader is only asked for lines inside the table.
    const QStringList lines = table(20);
    QList<qsizetype> asked;
    const InterfaceStrings strings(lines.size(), [&](qsizetype i) {
        asked << i;
        return lines.at(i);
    });
    EXPECT_EQ(strings.string(2, 7), "2/7");
    EXPECT_EQ(strings.string(70, 7), "");
    EXPECT_EQ(strings.string(66, 25), "");
    EXPECT_EQ(asked, QList<qsizetype>{47});
}
