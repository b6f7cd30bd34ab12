#pragma once

#include <QAbstractItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

class QLabel;
class QToolButton;

namespace kx {

class ProductListExtensions;
class ProductTree;

// The product tree as an item model: the nodes of a ProductTree, hidden special nodes left out.
// Names, fonts and colours follow the node id ranges.
class ProductTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Roles
    {
        NodeIndexRole = Qt::UserRole + 1, // int: index of the node in the ProductTree
        StripColourRole,                  // QColor of the strip at the left edge, when it has one
        TextIndentRole,                   // int: pixels the text starts right of its usual place
    };

    ProductTreeModel(const ProductTree& tree, const ProductListExtensions& extensions,
                     QObject* parent = nullptr);
    // After ProductTree::build.
    void reset();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QModelIndex indexOfNode(int nodeIndex) const;
    int nodeAt(const QModelIndex& index) const; // -1 for none

private:
    const ProductTree& m_tree;
    const ProductListExtensions& m_extensions;
    std::vector<int> m_topLevel; // visible top-level nodes
};

// Paints the strips and indents of the special nodes.
class ProductTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    static constexpr int StripWidth = 9;
    // The zoom's row height; 0 leaves the style's.
    void setRowHeight(int height) { m_rowHeight = height; }

private:
    int m_rowHeight = 0;
};

// The tree view "ProductTree": reports clicks (telling whether the expand button was hit) and
// key releases so that the filter can follow.
class ProductTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit ProductTreeView(QWidget* parent = nullptr);

Q_SIGNALS:
    void nodeClicked(const QModelIndex& index, bool onExpander);
    void keyReleased(int key);
    void printableKeyTyped(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool m_pressOnExpander = false;
};

// The panel beside the product list: the tree, the web-shop button of the focused node and the
// link label of product filter 9.
class ProductTreePanel : public QWidget
{
    Q_OBJECT
public:
    explicit ProductTreePanel(QWidget* parent = nullptr);

    ProductTreeView* treeView() const { return m_view; }
    QToolButton* shopButton() const { return m_shopButton; }
    QLabel* filter9Link() const { return m_filter9Link; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeShopButton();

    ProductTreeView* m_view = nullptr;
    QToolButton* m_shopButton = nullptr;
    QLabel* m_filter9Link = nullptr;
};

} // namespace kx
