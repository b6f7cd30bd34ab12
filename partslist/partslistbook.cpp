/*
 * Keeps the ten parts lists of a PartsListBook in the settings store and reads them back. save
 * writes each list through writeList, which also stores that list's column-20 width under its own
 * key, then the list names, the zero-based tab index and a flag marking the stream layout. restore
 * checks that flag to choose between the stream reader and readLegacyList's per-cell text values.
 * After either path, column 20's width and the name are read from their own keys, so those keys
 * win over anything a stream carried.
 */
#include "partslist/partslistbook.h"

#include "base/settings.h"
#include "base/settingsstore.h"

namespace kx {

ColumnWidths PartsList::defaultWidths()
{
    // Twenty-one widths, one for each column index 0..20; index 20 is the one also kept under its
    // own settings key.
    return {40, 80, 110, 220, 130, 60, 50, 120, 70, 70, 70, 80, 40, 70, 70, 70, 70, 70, 70, 70, 25};
}

PartsListBook::PartsListBook() = default;

void PartsListBook::setCurrentNumber(int n)
{
    // A stored tab index out of range still names a list: 14 + 1 = 15 becomes 10, and -1 + 1 = 0
    // becomes 1.
    m_current = qBound(1, n, ListCount);
}

QString PartsListBook::caption(int n) const
{
    const PartsList& l = list(n);
    // A list named "Project" with 3 entries gives "Project[3]".
    return l.name + u'[' + QString::number(l.count()) + u']';
}

QByteArray PartsListBook::writeList(int n, SettingsStore* store) const
{
    const PartsList& l = list(n);
    // Without a store only the stream is produced; column 20's width is additionally kept under
    // its own key, which restore reads last.
    if (store) {
        store->write(settings::partsListColumn20Width(n), l.widths[20]);
    }
    return writePartsListStream(l.entries, l.widths);
}

void PartsListBook::save(SettingsStore& store) const
{
    for (int n = 1; n <= ListCount; ++n) {
        store.write(settings::partsListStream(n), writeList(n, &store));
        store.write(settings::partsListName(n, {}), list(n).name);
    }
    // Stored zero-based; restore adds 1 back before setCurrentNumber clamps it.
    store.write(settings::TabIndex, m_current - 1);
    // Marks the stream layout, so a later restore does not fall back to readLegacyList.
    store.write(settings::NewStylePartsList, true);
}

QStringList PartsListBook::restore(const SettingsStore& store, const AddInfoLookup& lookup,
                                   const QString& label)
{
    QStringList problems;
    const bool streams = store.read(settings::NewStylePartsList);
    for (int n = 1; n <= ListCount; ++n) {
        PartsList& l = list(n);
        // Cleared first, so a list whose stream is missing or unreadable starts empty instead of
        // keeping the book's earlier entries.
        l.entries.clear();
        if (streams) {
            if (const std::optional<QByteArray> bytes = store.read(settings::partsListStream(n))) {
                try {
                    PartsListStreamContent content = readPartsListStream(*bytes, lookup);
                    l.entries = std::move(content.entries);
                    if (content.widths) {
                        // The stream's widths overwrite from column 0 on; column 20 is then
                        // replaced again from its own key.
                        std::copy(content.widths->begin(), content.widths->end(), l.widths.begin());
                    }
                } catch (const PartsListReadError& e) {
                    // The failing list stays empty and is reported; the remaining lists are still
                    // read.
                    problems << QStringLiteral("Parts list %1: %2").arg(n).arg(e.message());
                }
            }
        } else {
            readLegacyList(store, n, lookup);
        }
        // Read after the stream so this key alone decides column 20's width.
        l.widths[20] = store.read(settings::partsListColumn20Width(n));
        // The label only feeds the default name used when no name is stored.
        l.name = store.read(settings::partsListName(n, label));
    }
    setCurrentNumber(store.read(settings::TabIndex) + 1);
    return problems;
}

void PartsListBook::readLegacyList(const SettingsStore& store, int n, const AddInfoLookup& lookup)
{
    // Older versions kept every cell as a text value; list 1 without a number in the names.
    const QString prefix = n == 1 ? QString() : QString::number(n);
    // A missing count reads 0, so a list that was never stored stays empty.
    const int count = store.readInt(prefix + QStringLiteral("ClpBrd_NoOfLines"), 0);
    PartsList& l = list(n);
    for (int j = 0; j < count; ++j) {
        const QString base = prefix + QStringLiteral("SubItem") + QString::number(j) + u'#';
        const auto value = [&](int k, const QString& fallback = {}) {
            return store.readString(base + QString::number(k), fallback);
        };
        PartsListEntry entry;
        entry.quantity = value(99, QStringLiteral("1"));
        for (int i = 0; i <= 5; ++i) {
            entry.at(i) = value(i);
        }
        // An empty cell 20 means the row uses the link held in cell 6.
        if (value(20).isEmpty()) {
            entry.links.useLink = 1;
            entry.links.link = value(6);
        }
        // An unreadable colour text falls back to white.
        entry.links.color = colorFromText(value(21, QStringLiteral("$00FFFFFF"))).value_or(rowcolour::White);
        entry.at(sub::Remarks) = value(30);
        entry.at(sub::CustPartNo) = value(19);
        entry.at(sub::PackingUnit) = value(22);
        // The additional-information columns are not taken from stored cells but looked up again
        // by part number.
        if (lookup) {
            for (int i = 1; i <= 9; ++i) {
                entry.at(addInfoSubItem(i)) = lookup(entry.at(sub::PartNo), i);
            }
        }
        // Running numbers are renumbered 1..count in stored order.
        entry.at(sub::RunningNo) = QString::number(j + 1);
        l.entries.push_back(std::move(entry));
    }
}

} // namespace kx
