/*
 * Keeps the articles shown during a run in a list ordered oldest first, with every entry added
 * through add, whether by the history timer or by load. record lets a timer firing add an entry
 * only when the part number or search text has changed. It remembers what it recorded separately
 * from the list, so clear does not reset that memory. The menu and entryAtLine both count newest
 * first, and save and load share numbered slots with slot 0 the oldest kept.
 */
#include "search/searchhistory.h"

#include "base/settings.h"
#include "base/settingsstore.h"

#include <algorithm>

namespace kx {

namespace {

// The most slots the settings dialog lets a person keep.
constexpr int kLimitMaximum = 99;
// A stored field longer than this is not something the program wrote; the menu shows one line.
constexpr int kFieldLimit = 256;

// A stored field as the menu can show it: one line, no TAB (the menu's column break), bounded.
QString storedField(const SettingsStore& store, const settings::TextAt& key)
{
    // A missing key gives an empty text, which load treats as a gap.
    if (!store.contains(key.name)) {
        return {};
    }
    QString value = store.read(key);
    // Every code unit below 32, TAB included, becomes a blank, so "a\tb" reads "a b" and cannot
    // break the menu's column.
    for (QChar& c : value) {
        if (c.unicode() < 32) {
            c = u' ';
        }
    }
    return value.left(kFieldLimit).trimmed();
}

} // namespace

void SearchHistory::add(const QString& partNo, const QString& display, const QString& time,
                        const QString& secondCode, const QString& searchText)
{
    // The display is rebuilt from the search text and the marked second code only when there is a
    // search text; otherwise the given display stands.
    const QString markedCode = secondCode.isEmpty() ? QString() : kHistorySecondCodeMark + secondCode;
    HistoryEntry entry;
    entry.time = time;
    entry.partNo = partNo;
    entry.displayCopy = display;
    entry.display = searchText.isEmpty() ? display : searchText + markedCode;
    entry.searchText = searchText;
    entry.secondCode = secondCode;
    m_entries.push_back(std::move(entry));
}

SearchHistory::Step SearchHistory::record(const HistoryView& view, bool menuOpen, const QString& now)
{
    if (menuOpen) {
        return Step::MenuOpen;
    }
    if (view.partNo.isEmpty()) {
        return Step::NothingShown;
    }
    // Both must match to skip: the same article reached through a different search text is
    // recorded again.
    if (view.partNo == m_lastPartNo && view.editId1 == m_lastSearchText) {
        return Step::Unchanged;
    }
    // Remembered before adding, so the next firing on the same screen returns Unchanged.
    m_lastPartNo = view.partNo;
    m_lastSearchText = view.editId1;
    // A search by part number says nothing the part number does not: the type code is more useful.
    const QString searchText = view.editId1 == view.partNo ? view.typeCode : view.editId1;
    add(view.partNo, view.typeCode, now, view.editId2Visible ? view.editId2 : QString(), searchText);
    return Step::Recorded;
}

const HistoryEntry* SearchHistory::entryAtLine(int line) const
{
    if (line < 0 || line >= int(m_entries.size())) {
        return nullptr;
    }
    return &m_entries[m_entries.size() - 1 - size_t(line)];
}

QStringList SearchHistory::menuLines() const
{
    QStringList lines;
    lines.reserve(qsizetype(m_entries.size()));
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        lines << u'[' + it->time + QStringLiteral("]   ") + it->partNo + u'\t' + it->display;
    }
    return lines;
}

int SearchHistory::clampLimit(int maxItems)
{
    return std::clamp(maxItems, 0, kLimitMaximum);
}

void SearchHistory::save(SettingsStore& store, int maxItems) const
{
    const int limit = clampLimit(maxItems);
    const int kept = std::min(limit, int(m_entries.size()));
    // Only the newest entries are written: 5 entries and a limit of 3 give first = 2, so entries
    // 2, 3 and 4 go to slots 0, 1 and 2.
    const size_t first = m_entries.size() - size_t(kept);
    for (int k = 0; k < kept; ++k) {
        const HistoryEntry& entry = m_entries[first + size_t(k)];
        store.write(settings::histPartNo(k), entry.partNo);
        store.write(settings::histType(k), entry.display);
        store.write(settings::histId1(k), entry.searchText);
        store.write(settings::histId2(k), entry.secondCode);
        store.write(settings::histTimestamp(k), entry.time);
    }
    // Slots from kept up to 98 are emptied whatever the limit, so a limit raised later finds
    // nothing left over.
    for (int k = kept; k < kLimitMaximum; ++k) {
        for (const settings::TextAt& key :
             {settings::histPartNo(k), settings::histType(k), settings::histId1(k), settings::histId2(k),
              settings::histTimestamp(k)}) {
            if (store.contains(key.name)) {
                store.remove(key.name);
            }
        }
    }
}

void SearchHistory::load(const SettingsStore& store, int maxItems)
{
    const int limit = clampLimit(maxItems);
    for (int k = 0; k < limit; ++k) {
        const QString partNo = storedField(store, settings::histPartNo(k));
        // Entries are appended to what the list already holds, in slot order, so the oldest stays
        // first; add makes the stored display the displayCopy and rebuilds display from the stored
        // search text.
        if (partNo.isEmpty() || partNo == QLatin1String(settings::kHistoryEmpty)) {
            continue;
        }
        add(partNo, storedField(store, settings::histType(k)), storedField(store, settings::histTimestamp(k)),
            storedField(store, settings::histId2(k)), storedField(store, settings::histId1(k)));
    }
}

} // namespace kx
