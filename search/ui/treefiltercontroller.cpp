/*
 * Keeps the product list, its view and the product tree panel in step with the header filters and
 * the focused tree node. Tree clicks, released keys and header requests all lead into
 * applyTreeFilter. It lets the free function kx::applyTreeFilter decide which rows stay visible,
 * then moves focus, the shop button and the view to match; filterChange also hides the rows that
 * fail the header filter. m_filterMode is the shared state: set when a node filtered rows, it
 * stops productListFocusChanged from moving the tree selection, and only clearFilters or an
 * unreadable node clear it.
 */
#include "search/ui/treefiltercontroller.h"

#include "catalogue/productfilterfile.h"
#include "search/listfilter.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"
#include "search/productlistmodel.h"
#include "search/producttree.h"
#include "search/ui/listfilterheader.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

namespace kx {

TreeFilterController::TreeFilterController(ProductList& list, const ProductTree& tree,
                                           const ProductListExtensions& extensions, ProductListView* listView,
                                           ProductTreePanel* treePanel, ListFilterHeader* header,
                                           QObject* parent)
    : QObject(parent), m_list(list), m_tree(tree), m_extensions(extensions), m_listView(listView),
      m_treePanel(treePanel), m_header(header)
{
    m_treeModel = new ProductTreeModel(tree, extensions, this);
    ProductTreeView* view = m_treePanel->treeView();
    view->setModel(m_treeModel);
    connect(view, &ProductTreeView::nodeClicked, this, &TreeFilterController::nodeClicked);
    connect(view, &ProductTreeView::keyReleased, this, &TreeFilterController::treeKeyReleased);
    connect(view, &ProductTreeView::printableKeyTyped, this, &TreeFilterController::searchTextTyped);
    // Only a focused node of zero or above emits; a negative focusedNode counts as no node and the
    // click does nothing.
    connect(m_treePanel->shopButton(), &QToolButton::clicked, this, [this] {
        if (focusedNode() >= 0) {
            Q_EMIT shopPageRequested(focusedNode());
        }
    });
    connect(m_header, &ListFilterHeader::treeFilterRequested, this, &TreeFilterController::applyTreeFilter);
    connect(m_header, &ListFilterHeader::filterTextChanged, this, &TreeFilterController::filterChange);
}

void TreeFilterController::treeBuilt()
{
    m_treeModel->reset();
    m_header->configure(m_extensions);
    QLabel* link = m_treePanel->filter9Link();
    const ProductFilterFile* filter9 = m_extensions.productFilter(9);
    // The link is shown only when filter file 9 exists and has a link, but its text is filled
    // whenever the file exists.
    link->setVisible(filter9 != nullptr && !filter9->link.isEmpty());
    if (filter9) {
        const QString caption = filter9->shortDescription + u' ' + filter9->longDescription + u' ';
        link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(filter9->link.toHtmlEscaped(), caption.toHtmlEscaped()));
        link->setToolTip(filter9->showDescriptionOnImage ? filter9->hint : QString());
    }
    m_treePanel->treeView()->setFocus();
}

int TreeFilterController::focusedNode() const
{
    return m_treeModel->nodeAt(m_treePanel->treeView()->currentIndex());
}

void TreeFilterController::nodeClicked(const QModelIndex& index, bool onExpander)
{
    Q_EMIT treeNodeClicked();
    ProductTreeView* view = m_treePanel->treeView();
    // A click on the row text toggles expansion here; a click on the expander is not toggled here
    // and is left to the view.
    if (!onExpander) {
        view->setExpanded(index, !view->isExpanded(index));
    }
    applyTreeFilter(true);
}

void TreeFilterController::treeKeyReleased(int key)
{
    ProductTreeView* view = m_treePanel->treeView();
    // Return or Enter only ever expands, never collapses; every released key, arrows included,
    // then filters again for the node now current.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view->currentIndex().isValid()) {
        view->expand(view->currentIndex());
    }
    applyTreeFilter(true);
}

void TreeFilterController::refreshListView()
{
    m_listView->productModel()->refreshVisibility();
}

void TreeFilterController::focusFirstVisibleRow()
{
    const QModelIndex first = m_listView->model()->index(0, 0);
    if (first.isValid()) {
        m_listView->scrollTo(first, QAbstractItemView::PositionAtTop);
    }
}

void TreeFilterController::applyTreeFilter(bool updateSearchField)
{
    const int node = focusedNode();
    const ListFilter filter(m_header->state(), m_extensions);
    QToolButton* shopButton = m_treePanel->shopButton();
    TreeFilterOutcome outcome;
    try {
        if (node >= 0) {
            // Hidden for every real node before filtering; it is shown again below only when the
            // node filtered rows and is a plain tree node.
            shopButton->hide();
        }
        outcome = kx::applyTreeFilter(m_list, m_tree, node, filter, m_extensions);
    } catch (const std::exception&) {
        // The list stays as it was.
        return;
    }
    m_lastCount = outcome.count;

    if (outcome.kind == TreeFilterOutcome::RowsOfNode) {
        // Set before the focus moves, so that the tree keeps the clicked node.
        m_filterMode = true;
        const int id = m_tree.node(node).data.id;
        // No shop button for the search-keys node or for any node from FirstProductFilter to
        // LastProductFilter, both ends included.
        if (id != treeid::SearchKeys && (id < treeid::FirstProductFilter || id > treeid::LastProductFilter)) {
            shopButton->setToolTip(m_shopHintPrefix + QStringLiteral("\n\r\"") + m_tree.node(node).data.name +
                                   u'"');
            shopButton->show();
            shopButton->raise();
        }
        const ProductRow* current = m_listView->currentRow();
        refreshListView();
        if (m_listView->model()->rowCount() > 0) {
            // The focused row is kept only if its top-level ancestor is still visible; a child
            // under a hidden parent falls back to the model's first row.
            const ProductRow* top = current;
            while (top && top->parent) {
                top = top->parent;
            }
            if (!top || top->hidden) {
                current = m_listView->productModel()->rowAt(m_listView->model()->index(0, 0));
            }
            m_listView->focusRow(current);
            if (updateSearchField && current) {
                Q_EMIT searchFieldTextRequested(current->data.typeCode);
            }
            Q_EMIT detailsRefreshRequested();
        }
    } else {
        // Only an unreadable node ends filter mode and clears the tree selection; other outcomes
        // leave both as they were and just refresh the list.
        if (outcome.kind == TreeFilterOutcome::UnreadableNode) {
            m_filterMode = false;
            m_treePanel->treeView()->selectionModel()->clearSelection();
        }
        refreshListView();
        if (filter.anyActive()) {
            focusFirstVisibleRow();
        }
    }
    Q_EMIT rowCounterChanged();
}

void TreeFilterController::filterChange()
{
    // The wait cursor and the disabled updates bracket the whole run, so the list is painted once
    // at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_listView->setUpdatesEnabled(false);
    applyTreeFilter(true);
    // Built again from the header state as it is now, to hide the rows the tree filter left
    // visible but the header filter rejects.
    const ListFilter filter(m_header->state(), m_extensions);
    hideRowsFailingFilter(m_list, filter);
    refreshListView();
    focusFirstVisibleRow();
    m_listView->setUpdatesEnabled(true);
    Q_EMIT rowCounterChanged();
    QApplication::restoreOverrideCursor();
}

void TreeFilterController::productListFocusChanged()
{
    const ProductRow* row = m_listView->currentRow();
    ProductTreeView* view = m_treePanel->treeView();
    if (!row || m_filterMode || !m_treePanel->isVisible()) {
        return;
    }
    view->selectionModel()->clearSelection();
    // Only the row's first tree node id is followed; an id of zero or below leaves the tree with
    // nothing selected, since the selection was already cleared.
    const int id = row->data.treeNodeIds[0];
    if (id > 0) {
        const QModelIndex index = m_treeModel->indexOfNode(m_tree.findTreeNode(id));
        if (index.isValid()) {
            view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            view->scrollTo(index);
        }
    }
}

void TreeFilterController::clearFilters()
{
    m_header->releaseToggleButtons();
    bool changed = false;
    // Every row is unhidden; changed records whether any row was hidden before, so a list with all
    // rows already visible skips the refresh.
    for (const auto& row : m_list.rows()) {
        changed = changed || row->hidden;
        row->hidden = false;
    }
    m_filterMode = false;
    // Searching is typing: the list is laid out again only when rows came back.
    if (changed) {
        refreshListView();
    }
    Q_EMIT rowCounterChanged();
}

void TreeFilterController::switchOffColumnFilters()
{
    m_header->switchOffColumnFilters();
}

} // namespace kx
