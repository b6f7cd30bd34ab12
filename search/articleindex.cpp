/*
 * Builds, at construction, a hash table from part number to the one product-list row that would
 * come first for it, and makes only that row when asked. build() walks the sources in the list's
 * build order, giving each row an Entry with a sort key and a running order. offer() keeps, per
 * part number, the entry with the smaller sort key, or the earlier one when keys are equal.
 * Entries hold only indices: partNoOf() reads their part numbers back, and firstRow() passes the
 * winning entry to the ProductRowMaker.
 */
#include "search/articleindex.h"

#include "catalogue/catalogue.h"
#include "search/productlistextensions.h"
#include "search/producttree.h"

#include <QSet>
#include <type_traits>

namespace kx {

namespace {

constexpr size_t kHashStart = 1469598103934665603ull;
constexpr size_t kHashPrime = 1099511628211ull;

template <typename Unit>
size_t hashUnits(const Unit* data, qsizetype size)
{
    size_t hash = kHashStart;
    for (qsizetype i = 0; i < size; ++i) {
        // Each unit is widened to char16_t before mixing. With the uchar casts below, a byte such
        // as 0xE9 mixes as 0x00E9 and not sign-extended, so it hashes like the same UTF-16 unit.
        hash = (hash ^ char16_t(data[i])) * kHashPrime;
    }
    return hash;
}

// FNV-1a over the UTF-16 units of the text, whatever form the text is kept in.
size_t textHash(QAnyStringView text)
{
    return text.visit([](auto view) -> size_t {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            return hashUnits(view.utf16(), view.size());
        } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
            return hashUnits(reinterpret_cast<const uchar*>(view.data()), view.size());
        } else {
            // In UTF-8, ASCII bytes equal their UTF-16 units and are hashed in place. A byte of
            // 0x80 or more starts a multi-byte sequence, so the text is decoded first, and its
            // hash matches the same text held as a QString.
            for (const char c : view) {
                if (uchar(c) >= 0x80) {
                    const QString decoded = view.toString();
                    return hashUnits(decoded.utf16(), decoded.size());
                }
            }
            return hashUnits(reinterpret_cast<const uchar*>(view.data()), view.size());
        }
    });
}

// The text before the first ";" (all of it when there is none), as the outdated rows split it.
QAnyStringView firstField(QAnyStringView line)
{
    return line.visit([](auto view) -> QAnyStringView {
        for (qsizetype i = 0; i < view.size(); ++i) {
            // A unit comparison serves all view kinds, since the byte ';' never occurs inside a
            // UTF-8 multi-byte sequence. Example: "AB12;old" gives "AB12".
            if (view.data()[i] == ';') {
                return view.first(i);
            }
        }
        return view;
    });
}

} // namespace

ArticleIndex::ArticleIndex(const Catalogue& catalogue, const ProductListOptions& options,
                           const ProductListExtensions& extensions, const AdditionalTree* additionalTree)
    : m_catalogue(catalogue), m_options(options), m_extensions(extensions), m_additionalTree(additionalTree),
      m_maker(catalogue, m_options, extensions)
{
    build();
}

ArticleIndex::~ArticleIndex() = default;

void ArticleIndex::build()
{
    // The rows in the order build() adds them; only part numbers and sort keys are read.
    m_additional = m_extensions.additionalProducts();
    const bool onTop = m_extensions.additionalProductsOnTop();
    m_additionalOnTop = onTop;
    const int additionalCount = int(m_additional.size());

    ProductRange range = m_options.range;
    // A limited part-number set from the extensions overrides the configured range; without one,
    // an empty set goes with the unchanged range.
    const std::optional<QSet<QString>> limited = m_extensions.limitedPartNumbers();
    if (limited) {
        range = ProductRange::Limited;
    }
    const std::vector<int> articles = m_catalogue.articlesInRange(range, limited.value_or(QSet<QString>()));
    const CatalogueList& outdated = m_catalogue.list(QStringLiteral("OUTDATEDPRODUCTS"));
    const int outdatedCount = m_options.outdatedProducts ? outdated.count() : 0;

    const size_t expected = size_t(additionalCount) + articles.size() + size_t(outdatedCount);
    m_entries.reserve(expected);
    // The slot count is the smallest power of two, at least 16, that reaches twice the possible
    // entries. The table is then at most half full, so every probe loop meets an empty slot.
    // Example: 100 expected entries give 256 slots.
    size_t capacity = 16;
    while (capacity < expected * 2) {
        capacity *= 2;
    }
    m_slots.assign(capacity, -1);

    int order = 0;
    if (onTop && additionalCount > 0) {
        for (int i = 0; i < additionalCount; ++i) {
            offer(m_additional[size_t(i)].partNo, {i, order++, Source::Additional, i});
        }
        // With additional products on top, catalogue keys are raised by additionalCount - 1, and
        // firstRow() passes the same shift to catalogueRow().
        m_sortShift = additionalCount - 1;
    }
    // Search-key rows follow their article with its sort key, so they never come first.
    const CatalogueList& partNos = m_catalogue.list(QStringLiteral("PARTNO_"));
    for (const int r : articles) {
        offer(partNos.lineText(r), {m_catalogue.sortKey(r) + m_sortShift, order++, Source::Catalogue, r});
    }
    if (!onTop) {
        for (int i = 0; i < additionalCount; ++i) {
            offer(m_additional[size_t(i)].partNo,
                  {kAdditionalAtEndSortKeyBase + i, order++, Source::Additional, i});
        }
    }
    for (int k = 0; k < outdatedCount; ++k) {
        offer(firstField(outdated.lineText(k)), {kOutdatedSortKeyBase + k, order++, Source::Outdated, k});
    }
}

QAnyStringView ArticleIndex::partNoOf(const Entry& entry) const
{
    switch (entry.source) {
    case Source::Catalogue:
        return m_catalogue.list(QStringLiteral("PARTNO_")).lineText(entry.item);
    case Source::Additional:
        return m_additional[size_t(entry.item)].partNo;
    case Source::Outdated:
        break;
    }
    // Outdated entries reach this line past the switch; only their first field is the part number,
    // as in build().
    return firstField(m_catalogue.list(QStringLiteral("OUTDATEDPRODUCTS")).lineText(entry.item));
}

// Linear probing from the hash. An empty slot takes a new entry. A slot holding the same part
// number (exact, case-sensitive) is a duplicate, which replaces the held entry in place only when
// its sort key is strictly smaller. The slot stays valid because the part number is unchanged.
void ArticleIndex::offer(QAnyStringView partNo, const Entry& entry)
{
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = textHash(partNo) & mask;; slot = (slot + 1) & mask) {
        const int existing = m_slots[slot];
        if (existing < 0) {
            m_slots[slot] = int(m_entries.size());
            m_entries.push_back(entry);
            return;
        }
        Entry& held = m_entries[size_t(existing)];
        if (QAnyStringView::equal(partNoOf(held), partNo)) {
            // The sort is stable: a later row comes first only with a smaller sort key.
            if (entry.sortKey < held.sortKey) {
                held = entry;
            }
            return;
        }
    }
}

int ArticleIndex::find(QAnyStringView partNo) const
{
    const size_t mask = m_slots.size() - 1;
    // Follows the same probe sequence as offer() and returns the entry index, or -1 at the first
    // empty slot.
    for (size_t slot = textHash(partNo) & mask;; slot = (slot + 1) & mask) {
        const int existing = m_slots[slot];
        if (existing < 0 || QAnyStringView::equal(partNoOf(m_entries[size_t(existing)]), partNo)) {
            return existing;
        }
    }
}

std::optional<ProductNodeData> ArticleIndex::firstRow(const QString& partNo) const
{
    const int found = find(partNo);
    if (found < 0) {
        return std::nullopt;
    }
    const Entry& entry = m_entries[size_t(found)];
    ProductNodeData row;
    switch (entry.source) {
    case Source::Catalogue:
        // The row is made only now from the winner's source. Additional products keep the sort key
        // they were offered with, plus the star for their placement.
        row = m_maker.catalogueRow(entry.item, m_sortShift);
        break;
    case Source::Additional:
        row = m_maker.additionalProduct(m_additional[size_t(entry.item)], entry.sortKey,
                                        m_additionalOnTop ? star::AdditionalOnTop : star::AdditionalAtEnd);
        break;
    case Source::Outdated:
        row = m_maker.outdatedRow(entry.item);
        break;
    }
    if (m_additionalTree) {
        assignAdditionalTreeNodes(row, *m_additionalTree);
    }
    return row;
}

} // namespace kx
