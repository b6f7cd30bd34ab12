/*
 * Presents a ProductTree as a one-column Qt item model and shows it in a tree view with its own
 * painting and click reporting. ProductTreeModel stores each node's ProductTree index in the
 * QModelIndex internal id, so index, parent, rowCount and data look the node up again through
 * m_tree. Only the top level is filtered, by each node's visible flag, and reset must run again
 * after the tree changes. The model's custom roles feed ProductTreeDelegate, which paints a
 * background, a left strip and an indented text. ProductTreeView turns presses, releases and
 * printable keys into signals, and ProductTreePanel stacks the view over a link label and floats a
 * shop button over the view's top right corner.
 */
#include "search/ui/producttreeview.h"

#include "catalogue/productfilterfile.h"
#include "search/productlistcolours.h"
#include "search/productlistextensions.h"
#include "search/producttree.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kx {

namespace {
// Pixels by which the text of nodes with ids from treeid::SearchKeys to treeid::Outdated is moved
// right; it is wider than ProductTreeDelegate::StripWidth, so their text starts beside the strip.
constexpr int kSpecialTextIndent = 11;
} // namespace

ProductTreeModel::ProductTreeModel(const ProductTree& tree, const ProductListExtensions& extensions,
                                   QObject* parent)
    : QAbstractItemModel(parent), m_tree(tree), m_extensions(extensions)
{
    // Fills m_topLevel before any view asks for rows.
    reset();
}

void ProductTreeModel::reset()
{
    // The begin/end pair tells attached views that every index is stale, so they drop their
    // expansion and selection state.
    beginResetModel();
    m_topLevel.clear();
    // Only top-level nodes are filtered; children are taken as they stand in their parent's
    // children list.
    for (const int index : m_tree.topLevel()) {
        if (m_tree.node(index).visible) {
            m_topLevel.push_back(index);
        }
    }
    endResetModel();
}

int ProductTreeModel::nodeAt(const QModelIndex& index) const
{
    // An invalid index stands for the root and maps to -1; any valid one carries its node index in
    // internalId, set by createIndex in index and indexOfNode.
    return index.isValid() ? int(index.internalId()) : -1;
}

QModelIndex ProductTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 exists; a row past the end also yields an invalid index instead of reading
    // past the vector.
    if (row < 0 || column != 0) {
        return {};
    }
    if (!parent.isValid()) {
        return row < int(m_topLevel.size()) ? createIndex(row, 0, quintptr(m_topLevel[size_t(row)]))
                                            : QModelIndex();
    }
    // Under a parent, row r is the parent's r-th child; e.g. children {12, 40} make row 1 the
    // index of node 40.
    const std::vector<int>& children = m_tree.node(nodeAt(parent)).children;
    return row < int(children.size()) ? createIndex(row, 0, quintptr(children[size_t(row)])) : QModelIndex();
}

QModelIndex ProductTreeModel::indexOfNode(int nodeIndex) const
{
    // Out-of-range node numbers, including the -1 parent of a top-level node, give the root index;
    // parent relies on this.
    if (nodeIndex < 0 || nodeIndex >= m_tree.nodeCount()) {
        return {};
    }
    const ProductTree::Node& node = m_tree.node(nodeIndex);
    if (node.parent < 0) {
        // A top-level node's row is its position among the visible ones, so a hidden top-level
        // node gets no index at all.
        const auto it = std::find(m_topLevel.begin(), m_topLevel.end(), nodeIndex);
        return it == m_topLevel.end() ? QModelIndex()
                                      : createIndex(int(it - m_topLevel.begin()), 0, quintptr(nodeIndex));
    }
    // Child rows come from ProductTree::indexInParent and must agree with the order of
    // Node::children that index uses.
    return createIndex(m_tree.indexInParent(nodeIndex), 0, quintptr(nodeIndex));
}

QModelIndex ProductTreeModel::parent(const QModelIndex& child) const
{
    const int node = nodeAt(child);
    if (node < 0) {
        return {};
    }
    return indexOfNode(m_tree.node(node).parent);
}

int ProductTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        return int(m_topLevel.size());
    }
    return int(m_tree.node(nodeAt(parent)).children.size());
}

int ProductTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ProductTreeModel::data(const QModelIndex& index, int role) const
{
    const int nodeIndex = nodeAt(index);
    if (nodeIndex < 0) {
        return {};
    }
    const ProductTree::Node& node = m_tree.node(nodeIndex);
    const int id = node.data.id;
    // The role cases below test these range flags and single ids in a fixed order, and the first
    // match decides.
    const bool additional = id >= treeid::AdditionalRoot && id <= treeid::LastAdditional;
    const bool productFilter = id >= treeid::FirstProductFilter && id <= treeid::LastProductFilter;
    const bool group = id >= treeid::FirstAdditionalGroup && id <= treeid::LastAdditionalGroup;
    switch (role) {
    case Qt::DisplayRole:
        return node.data.name;
    case Qt::ToolTipRole:
        return node.data.name;
    case Qt::FontRole: {
        QFont font;
        // Levels 0 and 1 are bold and nodes without children are italic, so one node can be both.
        font.setBold(node.level <= 1);
        font.setItalic(!node.data.hasChildren);
        return font;
    }
    case Qt::ForegroundRole:
        if (additional) {
            return m_tree.additionalColour();
        }
        if (productFilter) {
            // A product filter for which ProductListExtensions returns no entry keeps the default
            // text colour.
            if (const ProductFilterFile* filter = m_extensions.productFilter(id - treeid::SearchKeys)) {
                return filter->colour;
            }
        }
        // An empty QVariant leaves the style's default for this role.
        return {};
    case Qt::BackgroundRole:
        if (group) {
            // Group numbers passed on start at 1: the id treeid::FirstAdditionalGroup asks for
            // group 1, the next id for group 2.
            return m_extensions.groupFontColour(id - treeid::FirstAdditionalGroup + 1);
        }
        if (id == treeid::Outdated) {
            return colours::OutdatedBackground;
        }
        if (id == treeid::SearchKeys) {
            return m_extensions.searchKeyColour();
        }
        return {};
    case StripColourRole:
        if (group) {
            return m_extensions.groupBackColour(id - treeid::FirstAdditionalGroup + 1);
        }
        if (id == treeid::Outdated) {
            return colours::OutdatedMarker;
        }
        // Of the product filters only treeid::LastProductFilter gets a strip, taken from the back
        // colour of filter 9.
        if (id == treeid::LastProductFilter) {
            if (const ProductFilterFile* filter = m_extensions.productFilter(9)) {
                return filter->backColour;
            }
        }
        // Reached only when none of the cases above returned, so those take precedence for ids
        // that match several.
        if (additional) {
            return m_tree.additionalColour();
        }
        if (id == treeid::SearchKeys) {
            return m_extensions.searchKeyMarkerColour();
        }
        return {};
    case TextIndentRole:
        return id >= treeid::SearchKeys && id <= treeid::Outdated ? kSpecialTextIndent : 0;
    case NodeIndexRole:
        // Lets a holder of a view index recover the ProductTree node without going through the
        // model.
        return nodeIndex;
    default:
        return {};
    }
}

void ProductTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    // Works on a copy so the indent below moves only the text rectangle, while background and
    // strip use the unshifted option.rect.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid()) {
        painter->fillRect(option.rect, background.value<QColor>());
    }
    // The strip belongs to the background; the text is drawn over it.
    const QVariant strip = index.data(ProductTreeModel::StripColourRole);
    if (strip.isValid()) {
        // The strip is StripWidth pixels wide at the row's left edge and spans the full row
        // height.
        painter->fillRect(QRect(option.rect.left(), option.rect.top(), StripWidth, option.rect.height()),
                          strip.value<QColor>());
    }
    const int indent = index.data(ProductTreeModel::TextIndentRole).toInt();
    // Only the left edge moves; an indent of 0, as for every node outside the special id range,
    // leaves the rect unchanged.
    opt.rect.adjust(indent, 0, 0, 0);
    QStyledItemDelegate::paint(painter, opt, index);
}

QSize ProductTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A positive m_rowHeight replaces only the height and the width stays the style's; with
    // uniform row heights the view takes one row's hint for all rows.
    if (m_rowHeight > 0) {
        size.setHeight(m_rowHeight);
    }
    return size;
}

ProductTreeView::ProductTreeView(QWidget* parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("ProductTree"));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    // The view owns the delegate through the parent pointer.
    setItemDelegate(new ProductTreeDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click toggles the node itself; a double click would toggle it twice.
    setExpandsOnDoubleClick(false);
    setIndentation(14);
}

void ProductTreeView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Anything left of the item's visual rect is the branch area with the expand button; e.g. with
    // the rect starting at x 42, a press at x 30 counts as on the expander.
    m_pressOnExpander = index.isValid() && event->position().x() < visualRect(index).left();
    if (m_pressOnExpander) {
        // The expand button only focuses and selects the node here; the release toggles.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void ProductTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base release runs first, so selection and Qt's click signals are done before
    // nodeClicked; a release over empty space emits nothing but still clears the flag.
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        Q_EMIT nodeClicked(index, m_pressOnExpander);
    }
    // Reset so that a later release without an expander press is reported as a plain click.
    m_pressOnExpander = false;
}

// Routed through mousePressEvent, so the second press of a double click sets m_pressOnExpander
// afresh and the release that follows emits nodeClicked again.
void ProductTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Every click of a double click already counts as a click.
    mousePressEvent(event);
}

void ProductTreeView::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Only a single character from '!' to '~' without Ctrl or Alt counts; space, control
    // characters, non-ASCII text and shortcuts go to QTreeView. E.g. "k" is emitted, Ctrl+K is
    // not.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 &&
        text.at(0).unicode() > 32 && text.at(0).unicode() <= 126) {
        Q_EMIT printableKeyTyped(text);
        // Accepting and returning keeps QTreeView's own keyboard search from jumping to a matching
        // row.
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ProductTreeView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    // Auto-repeated releases are dropped, so a held key reports only its final release.
    if (!event->isAutoRepeat()) {
        Q_EMIT keyReleased(event->key());
    }
}

ProductTreePanel::ProductTreePanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new ProductTreeView(this);
    layout->addWidget(m_view, 1);
    m_filter9Link = new QLabel(this);
    m_filter9Link->setObjectName(QStringLiteral("LnkLabelFilter9"));
    m_filter9Link->setOpenExternalLinks(true);
    m_filter9Link->setWordWrap(true);
    // The label and the shop button start hidden; other code shows them through filter9Link and
    // shopButton.
    m_filter9Link->hide();
    layout->addWidget(m_filter9Link);
    // The button is not added to the layout; it floats over the view, and placeShopButton
    // positions it.
    m_shopButton = new QToolButton(this);
    m_shopButton->setObjectName(QStringLiteral("ButtonSearchTreeNodeInFox"));
    m_shopButton->setText(QStringLiteral("🔎"));
    m_shopButton->setAutoRaise(true);
    m_shopButton->hide();
}

void ProductTreePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Runs after the base resize, so width() already holds the new size.
    placeShopButton();
}

void ProductTreePanel::placeShopButton()
{
    // At the tree's right edge, clear of its vertical scroll bar.
    const int scrollBar = m_view->verticalScrollBar()->sizeHint().width();
    m_shopButton->adjustSize();
    // E.g. a width of 300, a button 24 wide and a scroll bar hint of 16 put the button at x 260, y
    // 0; the hint is subtracted even when the bar is hidden.
    m_shopButton->move(width() - m_shopButton->width() - scrollBar, 0);
    // Raised so it stays above the view it overlaps.
    m_shopButton->raise();
}

} // namespace kx
