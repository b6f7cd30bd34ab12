#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>

class QLabel;

namespace kx {

class ProductListModel;
struct ProductRow;

// Supplies article pictures from the local archive, by part number (null pixmap: none).
using PictureSource = std::function<QPixmap(const QString& partNo)>;

// Paints what the model cannot say with text and colours alone: the marker column, the
// thumbnails, the core-range and filter marks and the stripes of nested accessories.
class ProductListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ProductListDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void setThumbnailSource(PictureSource source) { m_thumbnails = std::move(source); }
    // Captions and font colours of the visible product-filter buttons, drawn as marks in column 1.
    void setProductFilterMarks(QStringList captions, QList<QColor> colours);
    // Widths of the core-range button and of the nine filter buttons (0 when hidden) on the
    // header: each mark is drawn in its button's slot so that the marks line up under them.
    void setMarkSlots(int coreRangeWidth, QList<int> filterWidths);
    static constexpr int RowHeight = 19;
    // The core-range mark: a small stopwatch in the core-range blue.
    static void paintClockMark(QPainter* painter, const QRect& rect);

private:
    PictureSource m_thumbnails;
    QStringList m_filterCaptions;
    QList<QColor> m_filterColours;
    int m_coreRangeSlot = 0;
    QList<int> m_filterSlots;
};

// The product list: one row per article, lazily expanded accessories, multi-selection.
class ProductListView : public QTreeView
{
    Q_OBJECT
public:
    explicit ProductListView(QWidget* parent = nullptr);
    ~ProductListView() override;

    void setProductModel(ProductListModel* model);
    ProductListModel* productModel() const { return m_model; }
    ProductListDelegate* productDelegate() const { return m_delegate; }
    // The large photo shown while the pointer rests on a thumbnail.
    void setPhotoSource(PictureSource source) { m_photos = std::move(source); }

    ProductRow* currentRow() const;
    std::vector<ProductRow*> selectedRows() const; // in display order
    void focusRow(const ProductRow* row);

    // Sizes every column to its contents, then widens captioned columns to their caption;
    // column 1 also makes room for the filter marks.
    void autoFitColumns(int filterMarksWidth = 0);
    void hidePhotoPreview();

Q_SIGNALS:
    // A click on a row (not its expand button), or Up/Down: the selection changed by hand.
    void rowsClicked();
    // A printable character typed while one row is selected: start a new search with it.
    void searchTextTyped(const QString& text);
    void tabPressed();
    void markerColumnClicked(int globalY);
    void otherColumnClicked();
    void zoomRequested(int steps);
    void selectAllRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void updatePhotoPreview(const QPoint& viewportPos);
    // A row being expanded becomes the focused row first, as if clicked, so that what its
    // children are made from (the search fields) is its own.
    void rowExpanding(const QModelIndex& index);

    ProductListModel* m_model = nullptr;
    ProductListDelegate* m_delegate = nullptr;
    PictureSource m_photos;
    QLabel* m_preview = nullptr;
    QString m_previewPartNo;
    bool m_pressOnExpander = false;
};

} // namespace kx
