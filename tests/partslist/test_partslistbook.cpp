/*
 * Tests that a PartsListBook, which holds PartsListBook::ListCount lists and a current list
 * number, survives a round trip through a SettingsStore file in a temporary directory. Each test
 * fills a book, saves it, and calls sync() on the store. A fresh store on the same file is then
 * passed to restore() on a new book, together with an info callback and a name prefix. restore()
 * returns the problems it met, which should be empty when all went well. The tests cover a full
 * round trip, a first start with no file, one damaged stored list, and older per-cell text keys.
 */
#include "base/settingsstore.h"
#include "partslist/partslistbook.h"
#include "qtprinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Info callback for restore() that gives no additional info for any part number and index.
QString noInfo(const QString&, int)
{
    return {};
}

// Every text column is derived from the part number, so a swapped or dropped column fails the
// comparison. The remarks carry a pipe and a non-ASCII arrow, and the designation carries an
// accented letter, so separators and Unicode must survive storage. useLink and colour go into the
// links triple together with the optional link text.
PartsListEntry entry(const QString& quantity, const QString& partNo, quint8 useLink, quint32 colour,
                     const QString& link = {})
{
    PartsListEntry e;
    e.quantity = quantity;
    e.at(sub::PartNo) = partNo;
    e.at(sub::TypeCode) = "T-" + partNo;
    e.at(sub::Designation) = "Désignation " + partNo;
    e.at(sub::Id1) = "T-" + partNo;
    e.at(sub::Remarks) = "A|B➡C";
    e.at(sub::CustPartNo) = "K" + partNo;
    e.at(sub::PackingUnit) = "5";
    e.links = {link, useLink, colour};
    return e;
}

// Each test gets its own temporary directory, so the settings file starts out absent and no test
// sees another's data.
class PartsListBookTest : public ::testing::Test
{
protected:
    QString storeFile() const { return dir.filePath("settings.ini"); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PartsListBookTest, TenListsSurviveCloseAndStart)
{
    PartsListBook book;
    // List n gets n entries, so every list has a different count and a list restored into the
    // wrong slot fails the count check.
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        PartsList& list = book.list(n);
        list.name = QStringLiteral("List %1 ✓").arg(n);
        for (int i = 0; i < n; ++i) {
            list.entries.push_back(
                entry(QString::number(i + 1), QString::number(100 + i), 0, rowcolour::CoreRange));
        }
        // Two column widths get per-list values, so mixing up widths between lists is caught.
        list.widths[3] = 300 + n;
        list.widths[20] = 30 + n;
    }
    // Every kind of entry: typed input, additional product with its own link, outdated,
    // configurable, odd quantities from the quick add.
    book.list(4).entries.push_back(entry("1", "KSC", 1, rowcolour::White));
    book.list(4).entries.push_back(entry("2", "-7", 1, 0x00123456, "https://example.invalid/p"));
    book.list(4).entries.push_back(entry("", "9001", 0, 0x00F3EBFF));
    book.list(4).entries.push_back(entry("-2", "1001", 0, rowcolour::Configurable));
    book.list(4).entries.push_back(entry("0", "12", 0, rowcolour::LengthToGive));
    // A current number other than the default checks that this number is stored too.
    book.setCurrentNumber(7);
    {
        // The store is scoped so it is destroyed before the second store opens the same file. If
        // sync() fails, the reading half would test nothing.
        SettingsStore store(storeFile());
        book.save(store);
        ASSERT_TRUE(store.sync());
    }

    SettingsStore store(storeFile());
    PartsListBook restored;
    EXPECT_TRUE(restored.restore(store, noInfo, "Parts list").isEmpty());
    EXPECT_EQ(restored.currentNumber(), 7);
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        const PartsList& before = book.list(n);
        const PartsList& after = restored.list(n);
        EXPECT_EQ(after.name, before.name);
        EXPECT_EQ(after.widths, before.widths) << "list " << n;
        ASSERT_EQ(after.count(), before.count()) << "list " << n;
        for (int i = 0; i < before.count(); ++i) {
            // Restored entries carry a running number equal to their 1-based position, which the
            // saved entries lacked, so the expected entry gets it before the whole entries are
            // compared.
            PartsListEntry expected = before.entries[size_t(i)];
            expected.at(sub::RunningNo) = QString::number(i + 1);
            EXPECT_EQ(after.entries[size_t(i)], expected) << "list " << n << " entry " << i;
        }
    }
}

TEST_F(PartsListBookTest, FirstStartGivesDefaultNamesAndEmptyLists)
{
    // With no file at all, restore() reports no problem. Each list is named from the prefix plus
    // its number, and the caption appends the entry count in brackets, so list 3 with 0 entries
    // gives "Parts list 3[0]". The expected width of column 20 is 25.
    SettingsStore store(storeFile());
    PartsListBook book;
    EXPECT_TRUE(book.restore(store, noInfo, "Parts list").isEmpty());
    EXPECT_EQ(book.list(3).name, "Parts list 3");
    EXPECT_EQ(book.caption(3), "Parts list 3[0]");
    EXPECT_EQ(book.currentNumber(), 1);
    EXPECT_EQ(book.list(10).widths[20], 25);
}

TEST_F(PartsListBookTest, ADamagedStoredListLeavesTheOthers)
{
    PartsListBook book;
    book.list(1).entries.push_back(entry("1", "100", 0, rowcolour::White));
    book.list(2).entries.push_back(entry("1", "200", 0, rowcolour::White));
    {
        SettingsStore store(storeFile());
        book.save(store);
        // After saving, the stored stream for list 2 is overwritten with four bytes that restore()
        // cannot read as a list. Only that one list should be affected.
        store.writeBytes("PartsListStream2", QByteArray("\x05\0\0\0", 4));
        ASSERT_TRUE(store.sync());
    }
    SettingsStore store(storeFile());
    PartsListBook restored;
    const QStringList problems = restored.restore(store, noInfo, "PL");
    ASSERT_EQ(problems.size(), 1);
    // The problem is labelled "Parts list 2:" although the prefix passed is "PL", so the label
    // does not come from the prefix.
    EXPECT_TRUE(problems.first().startsWith("Parts list 2:")) << problems.first().toStdString();
    EXPECT_EQ(restored.list(1).count(), 1);
    // The damaged list ends up empty rather than partly read, and list 1 keeps its entry.
    EXPECT_EQ(restored.list(2).count(), 0);
}

TEST_F(PartsListBookTest, LegacyTextValuesAreRead)
{
    {
        SettingsStore store(storeFile());
        // Only text keys are written, with no stream keys. Keys without a number prefix belong to
        // list 1: "ClpBrd_NoOfLines" gives the entry count and "SubItem<row>#<column>" gives one
        // cell. The expectations below tie #99 to the quantity, #1 to the type code, #30 to the
        // remarks, #22 to the packing unit, #21 to the colour name and #6 to the link.
        store.writeString("ClpBrd_NoOfLines", "2");
        store.writeString("SubItem0#99", "4");
        store.writeString("SubItem0#0", "100");
        store.writeString("SubItem0#1", "KSC-10");
        store.writeString("SubItem0#20", "x");
        store.writeString("SubItem0#21", "clWhite");
        store.writeString("SubItem0#30", "note");
        store.writeString("SubItem0#22", "10");
        store.writeString("SubItem1#0", "-1");
        store.writeString("SubItem1#6", "https://example.invalid");
        // A leading list number selects another list, here list 3, whose column #19 becomes the
        // customer part number.
        store.writeString("3ClpBrd_NoOfLines", "1");
        store.writeString("3SubItem0#0", "200");
        store.writeString("3SubItem0#19", "C-200");
        ASSERT_TRUE(store.sync());
    }
    SettingsStore store(storeFile());
    PartsListBook book;
    // The callback answers only for index 1, so the first entry's AddInfo1 is built from its part
    // number "100".
    book.restore(
        store, [](const QString& p, int i) { return i == 1 ? "info " + p : QString(); }, "PL");
    ASSERT_EQ(book.list(1).count(), 2);
    const PartsListEntry& first = book.list(1).entries[0];
    EXPECT_EQ(first.quantity, "4");
    EXPECT_EQ(first.at(sub::TypeCode), "KSC-10");
    EXPECT_EQ(first.at(sub::Remarks), "note");
    EXPECT_EQ(first.at(sub::PackingUnit), "10");
    EXPECT_EQ(first.at(sub::AddInfo1), "info 100");
    EXPECT_EQ(first.links, (OnlineLinks{"", 0, rowcolour::White}));
    const PartsListEntry& second = book.list(1).entries[1];
    // The second entry has no quantity key and reads as "1". It uses its own link from column 6,
    // and its running number is its position.
    EXPECT_EQ(second.quantity, "1");
    EXPECT_EQ(second.links, (OnlineLinks{"https://example.invalid", 1, rowcolour::White}));
    EXPECT_EQ(second.at(sub::RunningNo), "2");
    ASSERT_EQ(book.list(3).count(), 1);
    EXPECT_EQ(book.list(3).entries[0].at(sub::CustPartNo), "C-200");
}
