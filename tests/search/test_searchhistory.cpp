// The search history: what a firing of its timer records, how the menu lists it, and how it
// survives a restart with its limit, gaps and whatever else a settings file may hold.
#include "base/settings.h"
#include "base/settingsstore.h"
#include "search/searchhistory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

HistoryView shown(const QString& partNo, const QString& type, const QString& id1, const QString& id2 = {},
                  bool id2Visible = false)
{
    return {partNo, type, id1, id2, id2Visible};
}

} // namespace

TEST(SearchHistory, AnEntryShowsItsSearchTextWithTheMarkedSecondCode)
{
    struct Case
    {
        const char* what;
        QString display, secondCode, searchText;
        QString expectedDisplay;
    };
    const Case cases[] = {
        {"search text and second code", "TYPE", "ABC", "ID-1", QStringLiteral("ID-1\u23F9ABC")},
        {"search text alone", "TYPE", "", "ID-1", "ID-1"},
        {"no search text keeps the display", "TYPE", "ABC", "", "TYPE"},
    };
    for (const Case& c : cases) {
        SearchHistory history;
        history.add("1234", c.display, "09:15", c.secondCode, c.searchText);
        ASSERT_EQ(history.entries().size(), 1u) << c.what;
        const HistoryEntry& entry = history.entries().front();
        EXPECT_EQ(entry.display, c.expectedDisplay) << c.what;
        // The code itself stays unmarked: it goes back into EditID2 as it was.
        EXPECT_EQ(entry.secondCode, c.secondCode) << c.what;
        EXPECT_EQ(entry.searchText, c.searchText) << c.what;
    }
}

TEST(SearchHistory, TimerStepsRecordEachShownArticleOnce)
{
    SearchHistory history;
    EXPECT_EQ(history.record(shown("100", "T-100", "T-100"), true, "10:00"), SearchHistory::Step::MenuOpen);
    EXPECT_EQ(history.record(shown("", "", "ABC"), false, "10:00"), SearchHistory::Step::NothingShown);
    EXPECT_TRUE(history.entries().empty());

    EXPECT_EQ(history.record(shown("100", "T-100", "T-100"), false, "10:01"), SearchHistory::Step::Recorded);
    // The same article within the wait: nothing new.
    EXPECT_EQ(history.record(shown("100", "T-100", "T-100"), false, "10:02"), SearchHistory::Step::Unchanged);
    // The same article found by another search text is a new entry.
    EXPECT_EQ(history.record(shown("100", "T-100", "ID-CODE", "SECOND", true), false, "10:03"),
              SearchHistory::Step::Recorded);
    // Searched by its part number: the type code is the text to search again; a hidden second
    // line gives no second code.
    EXPECT_EQ(history.record(shown("200", "T-200", "200", "HIDDEN", false), false, "10:04"),
              SearchHistory::Step::Recorded);

    ASSERT_EQ(history.entries().size(), 3u);
    EXPECT_EQ(history.entries()[1].searchText, "ID-CODE");
    EXPECT_EQ(history.entries()[1].secondCode, "SECOND");
    EXPECT_EQ(history.entries()[2].searchText, "T-200");
    EXPECT_EQ(history.entries()[2].secondCode, "");
    EXPECT_EQ(history.menuLines(),
              QStringList({"[10:04]   200\tT-200", QStringLiteral("[10:03]   100\tID-CODE\u23F9SECOND"),
                           "[10:01]   100\tT-100"}));
    EXPECT_EQ(history.entryAtLine(0)->partNo, "200");
    EXPECT_EQ(history.entryAtLine(2)->partNo, "100");
    EXPECT_EQ(history.entryAtLine(3), nullptr);
    EXPECT_EQ(history.entryAtLine(-1), nullptr);

    // Emptied, the article on the screen does not come straight back.
    history.clear();
    EXPECT_EQ(history.record(shown("200", "T-200", "200"), false, "10:05"), SearchHistory::Step::Unchanged);
}

TEST(SearchHistory, StorageKeepsTheNewestUpToTheLimit)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path() + "/s.ini");
    SearchHistory history;
    for (int i = 1; i <= 12; ++i) {
        history.add(QString::number(1000 + i), "T" + QString::number(i),
                    QStringLiteral("10:%1").arg(i, 2, 10, QChar('0')),
                    i % 2 ? QStringLiteral("C%1").arg(i) : QString(), "S" + QString::number(i));
    }
    history.save(store, 10);
    // k = 0 is the oldest kept: entry 3.
    EXPECT_EQ(store.read(settings::histPartNo(0)), "1003");
    EXPECT_EQ(store.read(settings::histPartNo(9)), "1012");
    EXPECT_FALSE(store.contains(settings::histPartNo(10).name));

    SearchHistory restored;
    restored.load(store, 10);
    ASSERT_EQ(restored.entries().size(), 10u);
    for (size_t k = 0; k < 10; ++k) {
        const HistoryEntry& a = restored.entries()[k];
        const HistoryEntry& b = history.entries()[k + 2];
        EXPECT_EQ(a.partNo, b.partNo);
        EXPECT_EQ(a.display, b.display);
        EXPECT_EQ(a.searchText, b.searchText);
        EXPECT_EQ(a.secondCode, b.secondCode);
        EXPECT_EQ(a.time, b.time);
    }

    // A smaller limit keeps fewer and empties the slots above, so a larger limit later brings
    // nothing stale back.
    restored.save(store, 3);
    EXPECT_FALSE(store.contains(settings::histPartNo(3).name));
    SearchHistory later;
    later.load(store, 10);
    ASSERT_EQ(later.entries().size(), 3u);
    EXPECT_EQ(later.entries().back().partNo, "1012");

    // Limit 0 keeps nothing.
    later.save(store, 0);
    SearchHistory none;
    none.load(store, 10);
    EXPECT_TRUE(none.entries().empty());
}

TEST(SearchHistory, GapsAndGarbageInTheSettingsLoadAsEmptySlots)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path() + "/s.ini");
    // Slot 0 missing, slot 1 the empty mark, slot 2 a blank part number, slot 3 good but with
    // only its part number, slot 4 fields with line breaks and TABs, slot 5 beyond the limit.
    store.writeString("HistPARTNO_1", "X");
    store.writeString("HistPARTNO_2", "   ");
    store.writeString("HistPARTNO_3", "555");
    store.writeString("HistPARTNO_4", "777");
    store.writeString("HistTYPE_4", "A\tB\r\nC");
    store.writeString("HistID1_4", QString(5000, QChar('Z')));
    store.writeString("HistPARTNO_5", "999");
    store.writeInt("HistID2_3", 42);

    SearchHistory history;
    history.load(store, 5);
    ASSERT_EQ(history.entries().size(), 2u);
    const HistoryEntry& bare = history.entries()[0];
    EXPECT_EQ(bare.partNo, "555");
    // Missing fields are empty, not the "X" of an empty slot.
    EXPECT_EQ(bare.time, "");
    EXPECT_EQ(bare.display, "");
    EXPECT_EQ(bare.searchText, "");
    const HistoryEntry& messy = history.entries()[1];
    EXPECT_FALSE(messy.display.contains('\t'));
    EXPECT_FALSE(messy.searchText.contains('\n'));
    EXPECT_LE(messy.searchText.size(), 256);
    EXPECT_EQ(history.menuLines().first().count('\t'), 1);

    // Out-of-range limits behave as the settings dialog's bounds.
    SearchHistory negative;
    negative.load(store, -7);
    EXPECT_TRUE(negative.entries().empty());
    EXPECT_EQ(SearchHistory::clampLimit(1000), 99);
}
