/*
 * Paints and drives the product tree. The delegate draws the column-0 marker strip, the core-range
 * clock and product-filter captions inside the Type column, and thumbnails in column 14, using
 * slot widths and captions set from outside. The view installs that delegate and puts the tree in
 * column 1. It turns key, mouse and wheel input into signals, makes a row current before its
 * children are fetched, and shows a large photo in a frameless window while the pointer rests on a
 * thumbnail.
 */
#include "search/ui/productlistview.h"

#include "search/productlistcolours.h"
#include "search/productlistmodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace kx {

namespace {
// Drawn along the bottom and right edge of every cell, giving the list its grid.
const QColor kGridColour(0xE0, 0xE0, 0xE0);
} // namespace

ProductListDelegate::ProductListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ProductListDelegate::paintClockMark(QPainter* painter, const QRect& rect)
{
    // Drawn rather than written: the stopwatch character is missing from many desktop fonts.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(colours::CoreRangeMarker, 1.4);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The face leaves room at the top for the crown bar drawn at rect.top() + 0.5. The hands run
    // from the centre upward and rightward, each stopping 2.5 px short of the rim.
    const QRectF face = QRectF(rect).adjusted(0.5, 1.5, -0.5, -0.5);
    painter->drawEllipse(face);
    const QPointF centre = face.center();
    painter->drawLine(centre, QPointF(centre.x(), face.top() + 2.5));
    painter->drawLine(centre, QPointF(face.right() - 2.5, centre.y()));
    painter->drawLine(QPointF(centre.x() - 1.5, rect.top() + 0.5),
                      QPointF(centre.x() + 1.5, rect.top() + 0.5));
    painter->restore();
}

void ProductListDelegate::setProductFilterMarks(QStringList captions, QList<QColor> colours)
{
    m_filterCaptions = std::move(captions);
    m_filterColours = std::move(colours);
}

void ProductListDelegate::setMarkSlots(int coreRangeWidth, QList<int> filterWidths)
{
    m_coreRangeSlot = coreRangeWidth;
    m_filterSlots = std::move(filterWidths);
}

QSize ProductListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every row is RowHeight (19) px tall whatever the font or content, matching the view's
    // uniform row heights.
    size.setHeight(RowHeight);
    return size;
}

void ProductListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const int column = index.column();
    const QRect rect = option.rect;
    painter->save();
    // Column 0 gets no text: only the model's marker colour, plus a 2-px highlight stripe at its
    // right edge when selected.
    if (column == 0) {
        painter->fillRect(rect, index.data(ProductListModel::MarkerRole).value<QColor>());
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(rect.adjusted(rect.width() - 2, 0, 0, 0), option.palette.highlight());
        }
    } else {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (column == 1) {
            QStyledItemDelegate::paint(painter, opt, index);
            // With slots set, the marks line up under the header buttons. Without slots, only the
            // clock is drawn, 2 px in from the cell's right edge.
            if (m_coreRangeSlot > 0) {
                // Slots from the cell's right edge leftwards, as the buttons sit on the header.
                int slotRight = rect.left() + rect.width() - 1;
                if (index.data(ProductListModel::CoreRangeMarkRole).toBool()) {
                    const int side = qMin(rect.height() - 6, 12);
                    // Centres the clock in its slot. For example, a cell at x=100 of width 200
                    // gives slotRight 299. A 20-px slot in a 19-px row gives side = min(13, 12) =
                    // 12, so x = 299 - 20 + 4 = 283.
                    const int x = slotRight - m_coreRangeSlot + (m_coreRangeSlot - side) / 2;
                    paintClockMark(painter, QRect(x, rect.center().y() - side / 2, side, side));
                }
                slotRight -= m_coreRangeSlot;
                const QList<int> marks =
                    index.data(ProductListModel::ProductFilterMarksRole).value<QList<int>>();
                // Filters are numbered from 1, matching the values in ProductFilterMarksRole. Each
                // slot's width is subtracted even when nothing is drawn in it, so later marks stay
                // under their own buttons. In the example, a first slot of 30 px spans x 249 to
                // 279.
                for (int filter = 1; filter <= m_filterSlots.size(); ++filter) {
                    const int width = m_filterSlots.at(filter - 1);
                    const QString caption = m_filterCaptions.value(filter - 1);
                    // A mark needs a visible slot, a caption and the row's own flag for that
                    // filter. A missing colour falls back to black.
                    if (width > 0 && !caption.isEmpty() && marks.contains(filter)) {
                        painter->setPen(m_filterColours.value(filter - 1, Qt::black));
                        painter->drawText(QRect(slotRight - width, rect.top(), width, rect.height()),
                                          Qt::AlignCenter, caption);
                    }
                    slotRight -= width;
                }
            } else {
                int right = rect.right() - 2;
                if (index.data(ProductListModel::CoreRangeMarkRole).toBool()) {
                    const int side = qMin(rect.height() - 6, 12);
                    paintClockMark(painter, QRect(right - side, rect.center().y() - side / 2, side, side));
                }
            }
        } else if (column == 14) {
            QStyledItemDelegate::paint(painter, opt, index);
            const QString partNo = index.data(ProductListModel::ThumbnailPartNoRole).toString();
            // Needs both a part number and a source. The thumbnail is drawn as a square of row
            // height at the cell's left, over what the base delegate painted.
            if (!partNo.isEmpty() && m_thumbnails) {
                const QPixmap thumbnail = m_thumbnails(partNo);
                if (!thumbnail.isNull()) {
                    const int side = rect.height();
                    painter->drawPixmap(QRect(rect.left(), rect.top(), side, side), thumbnail);
                }
            }
        } else {
            QStyledItemDelegate::paint(painter, opt, index);
        }
    }
    // Drawn last and for every column, so neither a marker fill nor a thumbnail covers the grid.
    painter->setPen(kGridColour);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->restore();
}

ProductListView::ProductListView(QWidget* parent)
    : QTreeView(parent), m_delegate(new ProductListDelegate(this))
{
    setObjectName(QStringLiteral("ProductList"));
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setMouseTracking(true);
    setIndentation(8);
    setRootIsDecorated(true);
    // Expand buttons and the indent of accessories sit in the Type column; column 0 is only the
    // narrow marker strip.
    setTreePosition(1);
    setExpandsOnDoubleClick(true);
    setSortingEnabled(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->setSectionsMovable(true);
    header()->setSortIndicatorShown(true);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(4);
    header()->setFirstSectionMovable(true);

    // Has no parent and is a frameless tool-tip window, so the photo can extend beyond the list's
    // bounds.
    m_preview = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_preview->setObjectName(QStringLiteral("PanelDetails"));
    m_preview->setStyleSheet(QStringLiteral("background: white; border: 1px solid #9aa5ae;"));
    m_preview->hide();

    // A re-sort can move the current row, so the view scrolls it back to the middle.
    connect(header(), &QHeaderView::sortIndicatorChanged, this, [this] {
        if (currentIndex().isValid()) {
            scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
        }
    });
}

ProductListView::~ProductListView()
{
    // The preview is a top-level tool window, so it has no parent to delete it.
    delete m_preview;
}

void ProductListView::setProductModel(ProductListModel* model)
{
    m_model = model;
    setModel(model);
    // Before the first expansion makes the children, and at every later one.
    connect(model, &ProductListModel::childrenAboutToBeFetched, this, &ProductListView::rowExpanding);
    connect(this, &QTreeView::expanded, this, &ProductListView::rowExpanding);
    // The marker column is a narrow strip; the thumbnail column never grows past 300.
    header()->setSectionResizeMode(14, QHeaderView::Interactive);
    header()->setMaximumSectionSize(10000);
}

ProductRow* ProductListView::currentRow() const
{
    return m_model ? m_model->rowAt(currentIndex()) : nullptr;
}

std::vector<ProductRow*> ProductListView::selectedRows() const
{
    std::vector<ProductRow*> rows;
    if (!m_model || !selectionModel()) {
        return rows;
    }
    QModelIndexList indexes = selectionModel()->selectedRows(0);
    // Selected indexes are sorted by the top of their on-screen rectangles, so the result follows
    // the display. Row number orders siblings.
    std::sort(indexes.begin(), indexes.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return visualRect(a).top() < visualRect(b).top() || (a.parent() == b.parent() && a.row() < b.row());
    });
    for (const QModelIndex& index : indexes) {
        rows.push_back(m_model->rowAt(index));
    }
    return rows;
}

void ProductListView::focusRow(const ProductRow* row)
{
    if (!m_model) {
        return;
    }
    const QModelIndex index = m_model->indexOf(row);
    if (!index.isValid()) {
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void ProductListView::rowExpanding(const QModelIndex& index)
{
    // Uses the column-0 sibling, so any cell of the row counts. Both the fetch signal and
    // expanded() call this method. Because of the "already current" check, the second call returns
    // early, and a row that is already focused emits no rowsClicked.
    const QModelIndex row = index.sibling(index.row(), 0);
    if (!row.isValid() || currentIndex().sibling(currentIndex().row(), 0) == row) {
        return;
    }
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Q_EMIT rowsClicked();
}

void ProductListView::autoFitColumns(int filterMarksWidth)
{
    const QFontMetrics metrics(header()->font());
    // Hidden columns keep their width. From column 2 on, a column is at least its caption plus 20
    // px, so an 80-px caption gives at least 100 px.
    for (int column = 0; column < header()->count(); ++column) {
        if (isColumnHidden(column)) {
            continue;
        }
        resizeColumnToContents(column);
        if (column >= 2) {
            const QString caption = model()->headerData(column, Qt::Horizontal).toString();
            if (!caption.isEmpty()) {
                setColumnWidth(column, qMax(columnWidth(column), metrics.horizontalAdvance(caption) + 20));
            }
        }
    }
    // Runs after the loop, so it adds to the content width of column 1: 50 px plus the room the
    // filter marks take.
    setColumnWidth(1, columnWidth(1) + 50 + filterMarksWidth);
    setColumnWidth(14, qMin(columnWidth(14), 300));
}

void ProductListView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    QTreeView::drawBranches(painter, rect, index);
    // Nested accessories get a stripe at every second level so that deep lists stay readable.
    const int level = index.data(ProductListModel::LevelRole).toInt();
    // Stripes sit at every even level, 4 px wide and centred on the indent boundary. With
    // indentation 8, a level-4 row gets stripes at rect.left()+14 and +30.
    for (int k = 2; k <= level; k += 2) {
        painter->fillRect(QRect(rect.left() + indentation() * k - 2, rect.top(), 4, rect.height()),
                          colours::AccessoryStripe);
    }
}

void ProductListView::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Tab is consumed and reported instead of moving focus.
    if (event->key() == Qt::Key_Tab) {
        Q_EMIT tabPressed();
        event->accept();
        return;
    }
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_A) {
        // The base class selects everything first, so listeners of selectAllRequested see the full
        // selection.
        QTreeView::keyPressEvent(event);
        Q_EMIT selectAllRequested();
        return;
    }
    // A printable ASCII character without Ctrl or Alt, typed while exactly one row is selected,
    // starts a new search and never reaches the tree's own keyboard search.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 &&
        text.at(0).unicode() >= 32 && text.at(0).unicode() <= 126 &&
        selectionModel()->selectedRows().size() == 1) {
        Q_EMIT searchTextTyped(text);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ProductListView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    // Emitted after the base class has moved the current row, and only for Up and Down.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        Q_EMIT rowsClicked();
    }
}

void ProductListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press left of the row's text in column 0 of a row with children is the expander.
    m_pressOnExpander = false;
    // The flag is reset on every press so a previous press never affects this one's release. Only
    // rows with children can count as expander presses.
    if (index.isValid() && model()->hasChildren(index.sibling(index.row(), 0))) {
        // The expand button lies in the indent in front of the tree column's text.
        const QRect cell = visualRect(index.sibling(index.row(), treePosition()));
        m_pressOnExpander = header()->logicalIndexAt(event->position().toPoint().x()) == treePosition() &&
                            event->position().x() < cell.left();
    }
    // The flag is set before the base class handles the press, which may expand the row.
    // mouseReleaseEvent reads the flag to skip rowsClicked.
    QTreeView::mousePressEvent(event);
    if (index.isValid()) {
        if (index.column() == 0) {
            // A press on empty space below the rows emits neither signal.
            Q_EMIT markerColumnClicked(event->globalPosition().toPoint().y());
        } else {
            Q_EMIT otherColumnClicked();
        }
    }
}

void ProductListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (!m_pressOnExpander && indexAt(event->position().toPoint()).isValid()) {
        Q_EMIT rowsClicked();
    }
}

void ProductListView::mouseMoveEvent(QMouseEvent* event)
{
    QTreeView::mouseMoveEvent(event);
    updatePhotoPreview(event->position().toPoint());
}

void ProductListView::leaveEvent(QEvent* event)
{
    QTreeView::leaveEvent(event);
    hidePhotoPreview();
}

bool ProductListView::viewportEvent(QEvent* event)
{
    // The preview is hidden when the pointer leaves the viewport as well as the view itself.
    if (event->type() == QEvent::Leave) {
        hidePhotoPreview();
    }
    return QTreeView::viewportEvent(event);
}

void ProductListView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel zooms instead of scrolling. A delta of 240 gives 2 steps. A delta under 120
        // gives 0 and is swallowed without zooming or scrolling.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0) {
            Q_EMIT zoomRequested(steps);
        }
        event->accept();
        return;
    }
    QTreeView::wheelEvent(event);
}

void ProductListView::hidePhotoPreview()
{
    m_preview->hide();
    m_previewPartNo.clear();
}

void ProductListView::updatePhotoPreview(const QPoint& viewportPos)
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid() || index.column() != 14 || !m_photos) {
        hidePhotoPreview();
        return;
    }
    const QString partNo = index.data(ProductListModel::ThumbnailPartNoRole).toString();
    if (partNo.isEmpty()) {
        hidePhotoPreview();
        return;
    }
    // Moving within the same thumbnail keeps the shown photo instead of fetching it on every move.
    if (partNo == m_previewPartNo && m_preview->isVisible()) {
        return;
    }
    const QPixmap photo = m_photos(partNo);
    if (photo.isNull()) {
        hidePhotoPreview();
        return;
    }
    m_previewPartNo = partNo;
    m_preview->setPixmap(photo);
    m_preview->resize(photo.size());
    // Beside the thumbnail, below the row; above it when the window has no room below.
    const QRect cell = visualRect(index);
    const int h = cell.height();
    const QPoint cellTopLeft = viewport()->mapToGlobal(cell.topLeft());
    const QWidget* top = window();
    const QPoint windowBottom = top->mapToGlobal(QPoint(0, top->height()));
    // Example: a 19-px row whose top maps to y=500, a 300-px photo and a window ending at y=700.
    // Since 519 + 300 exceeds 700, y becomes 200. The x offset of h + 18 clears the square
    // thumbnail of side h.
    int y = cellTopLeft.y() + h;
    if (y + photo.height() > windowBottom.y()) {
        y = cellTopLeft.y() - photo.height();
    }
    m_preview->move(cellTopLeft.x() + h + 18, y);
    m_preview->show();
}

} // namespace kx
