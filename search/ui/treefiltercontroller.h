#pragma once

#include <QObject>
#include <QString>

namespace kx {

class ListFilterHeader;
class ProductList;
class ProductListExtensions;
class ProductListView;
class ProductTree;
class ProductTreeModel;
class ProductTreePanel;

// Ties the product tree and the header filters to the product list: tree clicks and keys and
// every filter control run the common filter routine here; the row decisions themselves are
// made by the filter logic, this class only moves focus, selection and the view along.
class TreeFilterController : public QObject
{
    Q_OBJECT
public:
    TreeFilterController(ProductList& list, const ProductTree& tree, const ProductListExtensions& extensions,
                         ProductListView* listView, ProductTreePanel* treePanel, ListFilterHeader* header,
                         QObject* parent = nullptr);

    // After the tree was built: shows it and the filter controls the data folder provides.
    void treeBuilt();
    // The common filter routine for the focused tree node and the active filters.
    void applyTreeFilter(bool updateSearchField);
    // A filter text changed: filter again, then hide the visible rows that fail the filters.
    void filterChange();
    // The product list's focus moved: the tree follows unless a tree filter is applied.
    void productListFocusChanged();
    // A search took over: filter buttons released, every row visible, no filter mode.
    void clearFilters();
    // After a search found its row: the column filters off (their texts stay).
    void switchOffColumnFilters();

    bool filterMode() const { return m_filterMode; }
    int focusedNode() const;
    ProductTreeModel* treeModel() const { return m_treeModel; }
    // First part of the web-shop button's hint: the search field's hint + " (" + shop option + ")".
    void setShopHintPrefix(const QString& prefix) { m_shopHintPrefix = prefix; }
    // The count of the last tree filter (rows under the node).
    int lastCount() const { return m_lastCount; }

Q_SIGNALS:
    // A click on a tree node, before the node filters the list.
    void treeNodeClicked();
    void searchFieldTextRequested(const QString& typeCode);
    // Leave multi-selection mode and show the focused row's details.
    void detailsRefreshRequested();
    void rowCounterChanged();
    // The web-shop button was clicked for the focused node.
    void shopPageRequested(int nodeIndex);
    void searchTextTyped(const QString& text);

private:
    void nodeClicked(const QModelIndex& index, bool onExpander);
    void treeKeyReleased(int key);
    void refreshListView();
    void focusFirstVisibleRow();

    ProductList& m_list;
    const ProductTree& m_tree;
    const ProductListExtensions& m_extensions;
    ProductListView* m_listView = nullptr;
    ProductTreePanel* m_treePanel = nullptr;
    ListFilterHeader* m_header = nullptr;
    ProductTreeModel* m_treeModel = nullptr;
    bool m_filterMode = false;
    bool m_movingTree = false;
    int m_lastCount = 0;
    QString m_shopHintPrefix;
};

} // namespace kx
