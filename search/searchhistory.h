#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

class SettingsStore;

// The mark put before a second identification code in the history's display text.
inline constexpr char16_t kHistorySecondCodeMark = u'\u23F9';

// One shown article of the search history (THistoryItem).
struct HistoryEntry
{
    QString time; // "hh:mm"
    QString partNo;
    QString display;     // what the menu shows after the part number
    QString displayCopy; // the display as it was given, before the search text replaced it
    QString searchText;  // identification code 1 (or the type code)
    QString secondCode;  // identification code 2, without its mark
};

// What the window shows when the history timer fires.
struct HistoryView
{
    QString partNo;   // LabelPartNo; empty when no article is shown
    QString typeCode; // LabelTypeCode
    QString editId1;
    QString editId2;
    bool editId2Visible = false;
};

// The articles shown during a run, oldest first, with the rules that decide what is recorded,
// how the menu lists it and how it is kept in the settings between runs.
class SearchHistory
{
public:
    // What a firing of the history timer did.
    enum class Step
    {
        MenuOpen,     // the menu is open: try again later
        NothingShown, // no article: wait for one (the timer keeps running)
        Unchanged,    // the same article and search text as last recorded
        Recorded      // a new entry; the timer stops until the next article change
    };

    // AddHistoryEntry: a given second code is marked; the display becomes the search text with
    // that marked code when there is a search text.
    void add(const QString& partNo, const QString& display, const QString& time, const QString& secondCode,
             const QString& searchText);
    // TimerHistory, steps 1 to 4; now: the time text of a new entry.
    Step record(const HistoryView& view, bool menuOpen, const QString& now);

    const std::vector<HistoryEntry>& entries() const { return m_entries; }
    // The entry behind line `line` of the menu (0 = newest); nullptr outside.
    const HistoryEntry* entryAtLine(int line) const;
    // The menu's lines, newest first: "[" time "]   " part number TAB display.
    QStringList menuLines() const;
    // MnuDeleteHistoryClick: the entries go; what was recorded last is still remembered, so the
    // article on the screen does not come straight back.
    void clear() { m_entries.clear(); }

    // Storage: the newest maxItems entries as HistPARTNO_<k> ... with k = 0 the oldest kept;
    // slots above them are emptied so that a later, larger limit brings back nothing stale.
    void save(SettingsStore& store, int maxItems) const;
    // Reads slots 0 to maxItems - 1; a slot without a part number is a gap and is skipped.
    void load(const SettingsStore& store, int maxItems);

    // The limit as the settings dialog allows it (0 to 99).
    static int clampLimit(int maxItems);

private:
    std::vector<HistoryEntry> m_entries;
    QString m_lastPartNo;
    QString m_lastSearchText;
};

} // namespace kx
