/*
 * Filters the rows of the product list. FilterPattern turns a filter text into an upper-case
 * wildcard pattern, where "*" is any run and "?" one character, that matches anywhere in a text.
 * ListFilter keeps only the filters that are switched on and backed by loaded extensions, and
 * passes tests one row against them. applyTreeFilter rewrites every row's hidden flag from the
 * focused tree node and the filter and reports the visible count. hideRowsFailingFilter can only
 * hide further rows.
 */
#include "search/listfilter.h"

#include "search/productlist.h"
#include "search/productlistextensions.h"
#include "search/producttree.h"

#include <bitset>
#include <memory>

namespace kx {

// The text is wrapped in stars so that it matches as a substring, and runs of stars collapse into
// one. For example, "ab**c" becomes "*AB*C*" with a minimum length of 3, since "?" counts and "*"
// does not. An empty text becomes "*", which matches every text.
FilterPattern::FilterPattern(const QString& filterText)
{
    const QString wrapped = u'*' + filterText.toUpper() + u'*';
    m_pattern.reserve(wrapped.size());
    for (const QChar c : wrapped) {
        if (c == u'*' && m_pattern.endsWith(u'*')) {
            continue;
        }
        m_pattern.append(c);
        if (c != u'*') {
            ++m_minimumLength;
        }
    }
}

// Characters are compared exactly: passes upper-cases the description and the additional
// information, but matches the type code as stored.
bool FilterPattern::matches(const QString& text) const
{
    // Each non-star character takes one character of the text, so a long pattern rejects a
    // short text at once, however it is made.
    if (text.size() < m_minimumLength) {
        return false;
    }
    const QChar* p = m_pattern.constData();
    const qsizetype pn = m_pattern.size();
    const QChar* t = text.constData();
    const qsizetype tn = text.size();
    qsizetype pi = 0;
    qsizetype ti = 0;
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    // Greedy walk with a return to the last star: enough for "*" and "?" alone.
    while (ti < tn) {
        if (pi < pn && (p[pi] == u'?' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (pi < pn && p[pi] == u'*') {
            starPattern = pi++;
            starText = ti;
        } else if (starPattern >= 0) {
            pi = starPattern + 1;
            ti = ++starText;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern take no characters.
    while (pi < pn && p[pi] == u'*') {
        ++pi;
    }
    return pi == pn;
}

// The nine information and product-filter slots are numbered from 1 by the extensions, hence i +
// 1. A slot counts only when the state switches it on and its file is offered or loaded. The
// patterns of inactive slots stay default and are never used. m_anyActive lets passes return at
// once when nothing is on.
ListFilter::ListFilter(const ListFilterState& state, const ProductListExtensions& extensions)
    : m_extensions(extensions)
{
    m_type = state.typeOn;
    if (m_type) {
        m_typePattern = FilterPattern(state.typeText);
    }
    m_designation = state.designationOn;
    if (m_designation) {
        m_designationPattern = FilterPattern(state.designationText);
    }
    m_anyActive = m_type || m_designation;
    for (size_t i = 0; i < 9; ++i) {
        m_addInfo[i] = state.addInfoOn[i] && extensions.addInfoFilterOffered(int(i) + 1);
        if (m_addInfo[i]) {
            m_addInfoPatterns[i] = FilterPattern(state.addInfoText[i]);
        }
        m_productFilter[i] = state.productFilter[i] && extensions.productFilter(int(i) + 1) != nullptr;
        m_anyActive = m_anyActive || m_addInfo[i] || m_productFilter[i];
    }
    m_coreRange = state.coreRange;
    m_searchKeys = state.searchKeys;
    m_anyActive = m_anyActive || m_coreRange || m_searchKeys;
}

// Returns at the first failing test. Flag checks come first, then the patterns, and last the
// search-key test, which asks the extensions.
bool ListFilter::passes(const ProductNodeData& row) const
{
    if (!m_anyActive) {
        return true;
    }
    if (m_coreRange && row.starCode != star::CoreRange) {
        return false;
    }
    for (size_t i = 0; i < 9; ++i) {
        if (m_productFilter[i] && !row.inProductFilter[i]) {
            return false;
        }
    }
    if (m_type && !m_typePattern.matches(row.typeCode)) {
        return false;
    }
    if (m_designation && !m_designationPattern.matches(row.description.toUpper())) {
        return false;
    }
    for (size_t i = 0; i < 9; ++i) {
        if (m_addInfo[i] && !m_addInfoPatterns[i].matches(row.addInfo[i].toUpper())) {
            return false;
        }
    }
    if (m_searchKeys && !rowHasSearchKey(row, m_extensions)) {
        return false;
    }
    return true;
}

// A key with an empty id1 marks every row of its part number. Any other key must have a typeText
// equal to the row's type code. A part number without keys gives false.
bool rowHasSearchKey(const ProductNodeData& row, const ProductListExtensions& extensions)
{
    const QList<SearchKeyRef> keys = extensions.searchKeysForPartNo(row.partNo);
    for (const SearchKeyRef& key : keys) {
        if (key.id1.isEmpty() || key.typeText() == row.typeCode) {
            return true;
        }
    }
    return false;
}

int visibleRowCount(const ProductList& list)
{
    int count = 0;
    for (const auto& row : list.rows()) {
        count += row->hidden ? 0 : 1;
    }
    return count;
}

TreeFilterOutcome applyTreeFilter(ProductList& list, const ProductTree& tree, int focusedNode,
                                  const ListFilter& filter, const ProductListExtensions& extensions)
{
    TreeFilterOutcome outcome;
    outcome.nodeIndex = focusedNode;
    const auto& rows = list.rows();
    // An out-of-range node gives -1; 0 is the id of an unreadable line.
    const int id = focusedNode >= 0 && focusedNode < tree.nodeCount() ? tree.node(focusedNode).data.id : -1;

    if (id < 0 || id == 0) {
        // Without a node (and on the node of an unreadable line) the list shows what the
        // filters let through; with no filter on, every row. Rows a previous filter hid must
        // come back when the filters go off, so this also runs without a node.
        outcome.kind = id == 0 ? TreeFilterOutcome::UnreadableNode : TreeFilterOutcome::NoNode;
        for (const auto& row : rows) {
            row->hidden = !filter.passes(row->data);
        }
    } else if (id == treeid::SearchKeys) {
        outcome.kind = TreeFilterOutcome::RowsOfNode;
        for (const auto& row : rows) {
            row->hidden = !rowHasSearchKey(row->data, extensions);
        }
    } else if (id >= treeid::FirstProductFilter && id <= treeid::LastProductFilter) {
        outcome.kind = TreeFilterOutcome::RowsOfNode;
        // Gives slot 0 for FirstProductFilter only when that id equals SearchKeys + 1. The
        // search-key and product-filter nodes ignore the list filter.
        const size_t i = size_t(id - treeid::SearchKeys - 1);
        for (const auto& row : rows) {
            row->hidden = !row->data.inProductFilter[i];
        }
    } else {
        outcome.kind = TreeFilterOutcome::RowsOfNode;
        // Row tree-node ids are 16-bit: one bit per possible id marks the subtree.
        auto inSubtree = std::make_unique<std::bitset<65536>>();
        for (const int index : tree.subtree(focusedNode)) {
            const int nodeId = tree.node(index).data.id;
            if (nodeId > 0 && nodeId < 65536) {
                inSubtree->set(size_t(nodeId));
            }
        }
        for (const auto& row : rows) {
            bool under = false;
            for (const quint16 nodeId : row->data.treeNodeIds) {
                if (nodeId != 0 && inSubtree->test(nodeId)) {
                    under = true;
                    break;
                }
            }
            row->hidden = !under || !filter.passes(row->data);
        }
    }
    outcome.count = visibleRowCount(list);
    return outcome;
}

// Only hides rows and never shows them again; with no filter active, no row is touched.
void hideRowsFailingFilter(ProductList& list, const ListFilter& filter)
{
    if (!filter.anyActive()) {
        return;
    }
    for (const auto& row : list.rows()) {
        if (!row->hidden && !filter.passes(row->data)) {
            row->hidden = true;
        }
    }
}

} // namespace kx
