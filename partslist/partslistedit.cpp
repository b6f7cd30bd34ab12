/*
 * Edits a PartsList in place: adds catalogue rows as entries, exchanges an entry's article, and
 * deletes, moves, sorts, merges and scales entries. Index lists from the view go through
 * sortedUnique first, which sorts them, drops duplicates and drops indexes outside 0..count−1, so
 * callers may pass any selection. Functions that change positions return the affected entries' new
 * indexes, or -1 when nothing is left, so the caller can select them again. Row colours come from
 * the product row's kind and star codes through tableColour.
 */
#include "partslist/partslistedit.h"

#include "search/productlistcolours.h"
#include "search/productlistextensions.h"
#include "search/productnodedata.h"

#include <QLocale>
#include <algorithm>

namespace kx {

namespace {

QString section(const QString& text, int n)
{
    // Field n of a "|"-separated type code: "A|B" gives "A" for 0 and "B" for 1, and an empty
    // string past the end.
    return text.section(u'|', n, n);
}

quint32 tableColour(const ProductNodeData& row,
                    const std::function<QColor(const ProductNodeData&)>& additional, bool starBIsCoreRange)
{
    // Kind codes are checked before the star code, so an outdated or configurable row is never
    // coloured as core range.
    if (row.kindCode == kind::Outdated) {
        return toColorValue(colours::OutdatedBackground);
    }
    if (row.kindCode == kind::AdditionalProduct) {
        // Without a colour function an additional product stays white.
        return additional ? toColorValue(additional(row)) : rowcolour::White;
    }
    if (row.kindCode == kind::Configurable) {
        return rowcolour::Configurable;
    }
    if (row.kindCode == kind::LengthToGive) {
        return rowcolour::LengthToGive;
    }
    // starBIsCoreRange lets star "B" count as core range; exchangeEntry passes true, addRows
    // false.
    if (row.starCode == star::CoreRange || (starBIsCoreRange && row.starCode == QLatin1String("B"))) {
        return rowcolour::CoreRange;
    }
    return rowcolour::White;
}

std::vector<int> sortedUnique(std::vector<int> indexes, int count)
{
    // {5, 2, 2, -1, 9} with count 6 gives {2, 5}.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(
        std::remove_if(indexes.begin(), indexes.end(), [count](int i) { return i < 0 || i >= count; }),
        indexes.end());
    return indexes;
}

QString customerPartNo(const ProductNodeData& row, bool first, const AddContext& context)
{
    // No customer part number at all while the search-key panel is hidden.
    if (!context.searchKeyPanelVisible) {
        return {};
    }
    if (first) {
        // The first row always takes the number chosen in the panel.
        return context.chosenCustPartNo;
    }
    const bool configured = row.kindCode == kind::Configurable || row.kindCode == kind::LengthToGive;
    for (const SearchKeyRef& key : context.searchKeys) {
        if (key.partNo != row.partNo) {
            continue;
        }
        // For later rows the first key with the same part number wins; for configurable or length
        // rows a key that has an Id1 must also match the row's type code.
        if (key.id1.isEmpty() || !configured) {
            return key.key;
        }
        if (row.typeCode == key.typeText()) {
            return key.key;
        }
    }
    return {};
}

} // namespace

PartsListEntry typedEntry(const AddContext& context, int position)
{
    // Built when no catalogue row is given: the typed first code stands in as part number, type
    // code and Id1.
    PartsListEntry entry;
    entry.quantity = QStringLiteral("1");
    entry.at(sub::PartNo) = context.editId1;
    entry.at(sub::TypeCode) = context.editId1;
    entry.at(sub::Id1) = context.editId1;
    entry.at(sub::Id2) = context.editId2;
    entry.at(sub::RunningNo) = QString::number(position + 1);
    entry.links.useLink = 1;
    entry.links.color = rowcolour::White;
    return entry;
}

std::vector<int> addRows(PartsList& list, const std::vector<const ProductNodeData*>& rows, int position,
                         bool insertBefore, bool insertAfter, const AddContext& context)
{
    std::vector<int> made;
    if (rows.empty()) {
        // Without rows the typed entry is always appended at the end, whatever position says.
        list.entries.push_back(typedEntry(context, position));
        made.push_back(list.count() - 1);
        return made;
    }
    int counter = 0;
    for (const ProductNodeData* rowPointer : rows) {
        // Counted before the skip below, so first means the first row passed in; if that row is
        // skipped, no later row counts as first.
        ++counter;
        const ProductNodeData& row = *rowPointer;
        if (row.isGroupHeading ||
            (row.kindCode == kind::AdditionalProduct && context.additionalProductsEncrypted)) {
            continue;
        }
        const bool first = counter == 1;

        const SearchKeyRef* key = nullptr;
        // This key is matched by Id1 against the type code, unlike customerPartNo, which matches
        // by part number.
        if (context.searchKeyPanelVisible) {
            for (const SearchKeyRef& candidate : context.searchKeys) {
                if (candidate.id1 == row.typeCode) {
                    key = &candidate;
                    break;
                }
            }
        }

        int index = list.count();
        // insertAfter puts the nth row at position + n. insertBefore puts each row at position
        // itself, so rows A, B inserted before 3 end as B at 3 and A at 4. Otherwise rows are
        // appended.
        if (insertAfter) {
            index = position + counter;
        } else if (insertBefore && position >= 0) {
            index = position;
        }
        // An index past the end appends: position 8 + counter 3 = 11 on a 9-entry list becomes 9.
        index = qBound(0, index, list.count());

        PartsListEntry entry;
        // A single row takes the typed quantity; with several rows each takes its own packing
        // unit.
        entry.quantity = rows.size() == 1 ? context.quantity : row.packingUnit;
        entry.at(sub::PartNo) = key && context.fastType ? key->key : row.partNo;
        entry.at(sub::TypeCode) = row.typeCode;
        entry.at(sub::Designation) = row.description;

        QString id1;
        QString id2;
        QString stroke;
        // Only the first row uses the typed length, filled into the type code's template; later
        // rows split the type code like ordinary articles.
        if (row.kindCode == kind::LengthToGive) {
            if (first) {
                id1 = fillLengthTemplate(row.typeCode, context.editX);
                stroke = context.editX;
            } else {
                id1 = section(row.typeCode, 0);
                id2 = section(row.typeCode, 1).trimmed();
            }
        } else if (row.kindCode == kind::Configurable || row.kindCode == kind::AdditionalProduct) {
            if (first && context.appquayVisible) {
                id1 = context.appquayCaption;
            } else if (first) {
                id1 = context.editId1.trimmed();
                id2 = context.editId2.trimmed();
            } else {
                id1 = section(row.typeCode, 0).trimmed();
                id2 = section(row.typeCode, 1).trimmed();
            }
        } else if (row.kindCode == QLatin1String("FDT") || row.kindCode == QLatin1String("HGO")) {
            id1 = context.appquayCaption;
        } else {
            id1 = section(row.typeCode, 0);
            id2 = section(row.typeCode, 1).trimmed();
        }
        entry.at(sub::Id1) = id1;
        entry.at(sub::Id2) = id2;
        entry.at(sub::Stroke) = stroke;

        entry.links.color = tableColour(row, context.additionalProductColour, false);
        if (row.kindCode == kind::AdditionalProduct) {
            entry.links.useLink = 1;
            entry.links.link = row.docLink;
        }
        // A customer key overrides the kind colour and sets the link flag.
        if (key) {
            entry.links.color = toColorValue(context.customerNumberColour);
            entry.links.useLink = 1;
        }

        entry.at(sub::DeliveryTime) = context.deliveryDate;
        // Only columns whose additional information is loaded are written; the others are left as
        // the new entry holds them.
        for (int i = 1; i <= 9; ++i) {
            if (context.addInfoLoaded[size_t(i - 1)]) {
                entry.at(addInfoSubItem(i)) = row.addInfo[size_t(i - 1)];
            }
        }
        entry.at(sub::CustPartNo) = customerPartNo(row, first, context);
        entry.at(sub::PackingUnit) = row.packingUnit;
        // The running number is the insertion index + 1; entries already behind that place are not
        // renumbered here.
        entry.at(sub::RunningNo) = QString::number(index + 1);
        list.entries.insert(list.entries.begin() + index, std::move(entry));
        made.push_back(index);
    }
    return made;
}

bool canExchangeWith(const ProductNodeData& row)
{
    return !row.isGroupHeading && row.kindCode != kind::AdditionalProduct;
}

void exchangeEntry(PartsListEntry& entry, const ProductNodeData& row, const ExchangeContext& context,
                   bool writeRemarks)
{
    if (writeRemarks) {
        // The remark records old and new codes: old "A|B" exchanged for "C" with a hidden second
        // field gives "A|B➡C".
        QString remarks = entry.at(sub::Id1);
        if (!entry.at(sub::Id2).isEmpty()) {
            remarks += u'|' + entry.at(sub::Id2);
        }
        remarks += QStringLiteral("➡") + context.editId1;
        if (context.editId2Visible) {
            remarks += u'|' + context.editId2;
        }
        entry.at(sub::Remarks) = remarks;
    }
    entry.at(sub::PartNo) = context.partNo;
    entry.at(sub::TypeCode) = context.typeCode;
    entry.at(sub::Designation) = context.designation;
    entry.at(sub::Id1) = context.editId1;
    entry.at(sub::Id2) = context.editId2Visible ? context.editId2 : QString();
    entry.at(sub::Stroke) = context.editX;
    entry.links.link.clear();
    // The old link is dropped; only additional and outdated articles switch to using a link.
    entry.links.useLink = row.kindCode == kind::AdditionalProduct || row.kindCode == kind::Outdated ? 1 : 0;
    entry.links.color = tableColour(row, {}, true);
    entry.at(sub::DeliveryTime) = context.deliveryDate;
    for (int i = 1; i <= 9; ++i) {
        // Unlike addRows, columns that are not loaded are cleared, so no information of the
        // previous article stays.
        entry.at(addInfoSubItem(i)) =
            context.addInfoLoaded[size_t(i - 1)] ? row.addInfo[size_t(i - 1)] : QString();
    }
    entry.at(sub::CustPartNo) = context.custNo;
    entry.at(sub::PackingUnit) = row.packingUnit;
}

int deleteEntries(PartsList& list, std::vector<int> indexes)
{
    indexes = sortedUnique(std::move(indexes), list.count());
    if (indexes.empty()) {
        return -1;
    }
    const int first = indexes.front();
    // Erased from the back, so the indexes still to erase keep pointing at the same entries.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        list.entries.erase(list.entries.begin() + *it);
    }
    if (list.entries.empty()) {
        return -1;
    }
    // The index to select next: where the first deleted entry stood, or the new last entry when
    // that place is gone. Deleting 3 and 4 of five entries leaves three and returns 2.
    return first < list.count() ? first : list.count() - 1;
}

// An entry moves one place only when the place it moves to is not held by a selected entry
// that is already stuck at the edge: a selected block at the top stays as it is instead of
// trading places within itself.
namespace {
// One pass over the list, entry by entry, moving each selected entry one place (-1 up, +1
// down). An entry at the edge stays where it is and the next one still moves past it, so a
// block at the edge swaps rather than stopping whole. Returns where the selected entries are now.
std::vector<int> moveEachOnePlace(PartsList& list, const std::vector<int>& selected, int step)
{
    const int count = list.count();
    std::vector<char> marked(size_t(count), 0);
    for (int index : sortedUnique(selected, count)) {
        marked[size_t(index)] = 1;
    }
    const auto moveOne = [&](int index) {
        const int target = index + step;
        if (marked[size_t(index)] && target >= 0 && target < count) {
            std::swap(list.entries[size_t(index)], list.entries[size_t(target)]);
            // The mark travels with the entry, so the final scan reports where the selection
            // ended.
            std::swap(marked[size_t(index)], marked[size_t(target)]);
        }
    };
    // Moving up walks from the top and moving down from the bottom, so an entry that has just
    // moved is not met again in the same pass. With {1, 2} moved up, 1 swaps to 0, then 2 swaps to
    // 1.
    if (step < 0) {
        for (int index = 1; index < count; ++index) {
            moveOne(index);
        }
    } else {
        for (int index = count - 2; index >= 0; --index) {
            moveOne(index);
        }
    }
    std::vector<int> result;
    for (int index = 0; index < count; ++index) {
        if (marked[size_t(index)]) {
            result.push_back(index);
        }
    }
    return result;
}
} // namespace

std::vector<int> moveUp(PartsList& list, std::vector<int> selected)
{
    return moveEachOnePlace(list, selected, -1);
}

std::vector<int> moveDown(PartsList& list, std::vector<int> selected)
{
    return moveEachOnePlace(list, selected, 1);
}

namespace {
std::vector<int> moveTo(PartsList& list, std::vector<int> selected, bool toTop)
{
    selected = sortedUnique(std::move(selected), list.count());
    std::vector<bool> isSelected(list.entries.size(), false);
    for (int index : selected) {
        isSelected[size_t(index)] = true;
    }
    std::vector<PartsListEntry> chosen;
    std::vector<PartsListEntry> others;
    // The split keeps each group's order: entries 0..4 with {1, 3} moved to the top become 1, 3,
    // 0, 2, 4, and the result is {0, 1}.
    for (size_t i = 0; i < list.entries.size(); ++i) {
        (isSelected[i] ? chosen : others).push_back(std::move(list.entries[i]));
    }
    list.entries.clear();
    std::vector<int> result;
    auto& firstPart = toTop ? chosen : others;
    auto& secondPart = toTop ? others : chosen;
    for (PartsListEntry& entry : firstPart) {
        list.entries.push_back(std::move(entry));
    }
    for (PartsListEntry& entry : secondPart) {
        list.entries.push_back(std::move(entry));
    }
    // The moved entries start at 0 when moved to the top, and after all unselected ones when moved
    // to the end.
    const int start = toTop ? 0 : int(others.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
        result.push_back(start + int(i));
    }
    return result;
}
} // namespace

std::vector<int> moveFirst(PartsList& list, std::vector<int> selected)
{
    return moveTo(list, std::move(selected), true);
}

std::vector<int> moveLast(PartsList& list, std::vector<int> selected)
{
    return moveTo(list, std::move(selected), false);
}

int compareEntries(const PartsListEntry& a, const PartsListEntry& b, int column)
{
    const QString left = a.column(column);
    const QString right = b.column(column);
    const std::optional<qint64> x = wholeNumber(left);
    const std::optional<qint64> y = wholeNumber(right);
    // Two whole numbers compare by value, so "9" sorts before "10"; otherwise, including a number
    // against text, the case-insensitive text comparison decides.
    if (x && y) {
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    return left.compare(right, Qt::CaseInsensitive);
}

void sortList(PartsList& list, int column, bool ascending)
{
    // Stable, so entries that compare equal keep their present order; descending swaps the
    // arguments rather than reversing the result.
    std::stable_sort(list.entries.begin(), list.entries.end(),
                     [column, ascending](const PartsListEntry& a, const PartsListEntry& b) {
                         return ascending ? compareEntries(a, b, column) < 0
                                          : compareEntries(b, a, column) < 0;
                     });
}

void multiplyQuantities(PartsList& list, const std::vector<int>& indexes, qint64 factor)
{
    for (int index : sortedUnique(indexes, list.count())) {
        PartsListEntry& entry = list.entries[size_t(index)];
        // Quantities that are not whole numbers are left as they are.
        if (const std::optional<qint64> q = wholeNumber(entry.quantity)) {
            entry.quantity = QString::number(*q * factor);
        }
    }
}

void roundUpToPackingUnits(PartsList& list)
{
    for (PartsListEntry& entry : list.entries) {
        const std::optional<qint64> q = wholeNumber(entry.quantity);
        const std::optional<qint64> p = wholeNumber(entry.at(sub::PackingUnit));
        if (!q || !p || *p <= 0) {
            continue;
        }
        // Ceiling to whole packing units: quantity 7 with unit 5 becomes 10. A missing,
        // non-numeric or non-positive unit leaves the quantity unchanged.
        entry.quantity = QString::number(*p * ((*q + *p - 1) / *p));
    }
}

int consolidate(PartsList& list, bool onlyMultiplePackingUnits)
{
    int removed = 0;
    auto& entries = list.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t j = i + 1;
        // Each entry absorbs every later entry with the same non-empty Id1 and the same Id2
        // (case-insensitive) when both quantities are whole numbers; j only advances when nothing
        // was erased. Quantities 2 and 3 merge into 5 at the first entry's place.
        while (j < entries.size()) {
            PartsListEntry& a = entries[i];
            const PartsListEntry& b = entries[j];
            const bool same = !a.at(sub::Id1).isEmpty() &&
                              a.at(sub::Id1).compare(b.at(sub::Id1), Qt::CaseInsensitive) == 0 &&
                              a.at(sub::Id2).compare(b.at(sub::Id2), Qt::CaseInsensitive) == 0 &&
                              (!onlyMultiplePackingUnits || a.at(sub::PackingUnit) != QLatin1String("1"));
            const std::optional<qint64> qa = wholeNumber(a.quantity);
            const std::optional<qint64> qb = wholeNumber(b.quantity);
            if (same && qa && qb) {
                a.quantity = QString::number(*qa + *qb);
                entries.erase(entries.begin() + qsizetype(j));
                ++removed;
            } else {
                ++j;
            }
        }
    }
    return removed;
}

void copyEntries(const PartsList& from, const std::vector<int>& indexes, PartsList& to)
{
    std::vector<PartsListEntry> copies;
    // Copies are taken before anything is appended, so copying within the same list reads only the
    // original entries.
    for (int index : sortedUnique(indexes, from.count())) {
        copies.push_back(from.entries[size_t(index)]);
    }
    for (PartsListEntry& entry : copies) {
        to.entries.push_back(std::move(entry));
    }
}

void refreshDesignations(PartsList& list, const std::function<QString(const QString& partNo)>& description)
{
    for (PartsListEntry& entry : list.entries) {
        // Only entries that do not use a link get their designation again from the lookup.
        if (entry.links.useLink == 0) {
            entry.at(sub::Designation) = description(entry.at(sub::PartNo));
        }
    }
}

} // namespace kx
