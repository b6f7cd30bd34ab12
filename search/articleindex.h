#pragma once

#include "search/productlist.h"
#include "search/productnodedata.h"

#include <QAnyStringView>
#include <optional>
#include <vector>

namespace kx {

class AdditionalTree;
class Catalogue;
class ProductListExtensions;

// Answers "the first product-list row of this part number" without building the list. A freshly
// built list is sorted by the Type column, stably, so a row's place in display order follows from
// its sort key and its place in the build alone; the index keeps, per part number, the row that
// comes first by those two and makes only that row when asked. One-article answers (the
// command-line tool's show, scripts calling it once per article) then decode a handful of lines
// instead of building and sorting ~35,500 rows.
//
// The answer is the record ProductList::findArticleNode gives after build() with the same
// catalogue, options and extensions (and the additional tree's nodes assigned), before any
// re-sort or expansion.
class ArticleIndex
{
public:
    // additionalTree: the data folder's tree whose node ids the list assigns after its build.
    ArticleIndex(const Catalogue& catalogue, const ProductListOptions& options,
                 const ProductListExtensions& extensions, const AdditionalTree* additionalTree = nullptr);
    ~ArticleIndex();
    ArticleIndex(const ArticleIndex&) = delete;
    ArticleIndex& operator=(const ArticleIndex&) = delete;

    // The record of the first row with exactly this part number (letter case counts); nullopt
    // when the list has none.
    std::optional<ProductNodeData> firstRow(const QString& partNo) const;

private:
    enum class Source : quint8 { Catalogue, Additional, Outdated };
    struct Entry
    {
        int sortKey;
        int order; // place in the build
        Source source;
        int item; // article row, additional product or outdated line
    };
    void build();
    void offer(QAnyStringView partNo, const Entry& entry);
    QAnyStringView partNoOf(const Entry& entry) const;
    int find(QAnyStringView partNo) const;

    const Catalogue& m_catalogue;
    const ProductListOptions m_options;
    const ProductListExtensions& m_extensions;
    const AdditionalTree* m_additionalTree;
    const ProductRowMaker m_maker;
    std::vector<ProductNodeData> m_additional;
    bool m_additionalOnTop = false;
    int m_sortShift = 0;
    std::vector<Entry> m_entries;
    // Open addressing over m_entries (-1 = empty slot); size a power of two.
    std::vector<int> m_slots;
};

} // namespace kx
