#pragma once

#include "base/settings.h"
#include "partslist/partslistfile.h"

#include <QStringList>
#include <array>

namespace kx {

class SettingsStore;

// One of the ten parts lists: its name, its entries in display order and its column widths.
struct PartsList
{
    QString name;
    std::vector<PartsListEntry> entries;
    ColumnWidths widths = defaultWidths();

    int count() const { return int(entries.size()); }
    static ColumnWidths defaultWidths();
};

// The ten parts lists and which one is current, with their keeping in the settings store.
// Lists are numbered 1..10 as in the store; the current list is the active tab's.
class PartsListBook
{
public:
    static constexpr int ListCount = 10;
    // Lists above this size slow the next start down; the close warns about them.
    static constexpr int kLargeListNotice = 2500;
    static constexpr int kDefaultColumn20Width = settings::kColumn20Width;

    PartsListBook();

    PartsList& list(int n) { return m_lists.at(size_t(n - 1)); }
    const PartsList& list(int n) const { return m_lists.at(size_t(n - 1)); }
    int currentNumber() const { return m_current; }
    void setCurrentNumber(int n);
    PartsList& current() { return list(m_current); }
    const PartsList& current() const { return list(m_current); }

    // Name + "[" + count + "]": the tab caption and every menu text that names a list.
    QString caption(int n) const;
    // The default name of list n: the parts-list label, a blank and the number.
    static QString defaultName(const QString& label, int n)
    {
        return settings::partsListName(n, label).defaultValue;
    }

    // Reads the ten lists, names and the current tab from the store (the stream layout, or the
    // text values of older versions). A list whose stored value is missing starts empty; one
    // that cannot be read starts empty and its problem is returned.
    QStringList restore(const SettingsStore& store, const AddInfoLookup& lookup, const QString& label);
    // Writes the ten lists, their names, the current tab and the column-20 widths to the store
    // (in memory; the caller syncs).
    void save(SettingsStore& store) const;

    // Writes one list in the stream layout and its column-20 width, as the file save does.
    QByteArray writeList(int n, SettingsStore* store) const;

private:
    void readLegacyList(const SettingsStore& store, int n, const AddInfoLookup& lookup);

    std::array<PartsList, ListCount> m_lists;
    int m_current = 1;
};

} // namespace kx
