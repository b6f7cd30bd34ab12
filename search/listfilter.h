#pragma once

#include <QString>
#include <array>

namespace kx {

class ProductList;
class ProductListExtensions;
class ProductTree;
struct ProductNodeData;

// The filter pattern of the list's text filters: the text is upper-cased and wrapped in "*";
// "*" stands for any run of characters, "?" for exactly one, anything else for itself. The
// pattern has to cover the whole text, so an empty filter text matches everything.
class FilterPattern
{
public:
    explicit FilterPattern(const QString& filterText = {});
    bool matches(const QString& text) const;

private:
    QString m_pattern;       // upper-cased, runs of "*" folded into one
    int m_minimumLength = 0; // characters the text needs at least
};

// Which filters of the list header are switched on, with their texts.
struct ListFilterState
{
    bool typeOn = false;
    QString typeText;
    bool designationOn = false;
    QString designationText;
    std::array<bool, 9> addInfoOn{};
    std::array<QString, 9> addInfoText;
    bool coreRange = false;
    std::array<bool, 9> productFilter{};
    bool searchKeys = false;
};

// The filters of a state, ready to test rows. A filter counts as active only when its control
// can be shown: an information filter needs its file to offer one, a product filter its file.
class ListFilter
{
public:
    ListFilter(const ListFilterState& state, const ProductListExtensions& extensions);

    bool anyActive() const { return m_anyActive; }
    // True when the row passes every active filter.
    bool passes(const ProductNodeData& row) const;

private:
    const ProductListExtensions& m_extensions;
    bool m_type = false;
    FilterPattern m_typePattern;
    bool m_designation = false;
    FilterPattern m_designationPattern;
    std::array<bool, 9> m_addInfo{};
    std::array<FilterPattern, 9> m_addInfoPatterns;
    bool m_coreRange = false;
    std::array<bool, 9> m_productFilter{};
    bool m_searchKeys = false;
    bool m_anyActive = false;
};

// True when some additional search key belongs to the row: same part number and an empty ID1,
// or its type text equal to the row's type code.
bool rowHasSearchKey(const ProductNodeData& row, const ProductListExtensions& extensions);

// What the tree filter did, for the view to follow up on.
struct TreeFilterOutcome
{
    enum Kind
    {
        NoNode,        // no tree node focused
        RowsOfNode,    // rows of a node's subtree, of a product filter or of the search keys
        UnreadableNode // the node of an additional-tree line that could not be read (id 0)
    };
    Kind kind = NoNode;
    int nodeIndex = -1;
    int count = 0; // visible top-level rows afterwards
};

// The row part of the common filter routine: decides which top-level rows of the list are
// hidden for the focused tree node (-1: none) and the active filters.
TreeFilterOutcome applyTreeFilter(ProductList& list, const ProductTree& tree, int focusedNode,
                                  const ListFilter& filter, const ProductListExtensions& extensions);

// The walk after a change of a filter text: hides the visible rows that fail the active filters.
void hideRowsFailingFilter(ProductList& list, const ListFilter& filter);

int visibleRowCount(const ProductList& list);

} // namespace kx
