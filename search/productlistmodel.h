#pragma once

#include "search/productlist.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QStringList>
#include <array>

namespace kx {

class ProductListExtensions;

// Background of one product-list cell, by the row's kind, core range, search keys, group and
// information-column rules. Column 0 gets the row's marker colour instead.
QColor productCellBackground(const ProductNodeData& row, int column, const ProductListExtensions& extensions);

// The text shown in the PartNo column: the group description for additional products without
// a part number, the customer's key for fast-type rows, else the part number.
QString partNoCellText(const ProductNodeData& row, const ProductListExtensions& extensions);

// The product list as a tree model: top-level rows in display order, accessory children made
// when a row is first expanded. Cell texts and colours come from the row record only.
class ProductListModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Roles
    {
        RowRole = Qt::UserRole + 1, // const ProductRow*
        MarkerRole,                 // QColor of the column-0 marker
        ThumbnailPartNoRole,        // part number whose thumbnail column 14 shows, or empty
        CoreRangeMarkRole,          // bool: draw the clock mark in column 1
        ProductFilterMarksRole,     // QList<int>: product filters (1..9) whose mark column 1 shows
        LevelRole,                  // int: depth of the row (0 = top level)
    };

    ProductListModel(ProductList& list, const ProductListExtensions& extensions, QObject* parent = nullptr);

    // Rebuild notification after ProductList::build.
    void reset();
    // The rows' hidden flags changed: hidden top-level rows leave the model, shown ones come
    // back in display order. Selection and expanded rows that stay visible are kept.
    void refreshVisibility();
    // Visible top-level rows.
    int visibleRowCount() const { return int(m_visible.size()); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    ProductRow* rowAt(const QModelIndex& index) const;
    QModelIndex indexOf(const ProductRow* row, int column = 0) const;

    void setHeaderCaptions(const QStringList& captions);
    // Tool tips of the column headers, by column.
    void setHeaderToolTips(const QStringList& toolTips);
    // The rows' texts changed in place (a language switch): one repaint, selection and expansion
    // kept.
    void textsChanged();
    void setSparePartsLookup(ProductList::SparePartsLookup lookup) { m_sparePartsLookup = std::move(lookup); }
    // Column 14 shows thumbnails only while the pictures archive is there.
    void setThumbnailsAvailable(bool available) { m_thumbnails = available; }

Q_SIGNALS:
    // A row is about to get its children (its first expansion); they are made from what the
    // window shows at this moment.
    void childrenAboutToBeFetched(const QModelIndex& parent);

private:
    void mapVisibleRows();
    // A top-level row of the list by its position in the model, and back.
    ProductRow* topLevelAt(int modelRow) const;
    int modelRowOf(const ProductRow* row) const;

    ProductList& m_list;
    // Display positions of the visible top-level rows, and the model row of each position
    // (-1 when hidden).
    std::vector<int> m_visible;
    std::vector<int> m_modelRowOfPosition;
    const ProductListExtensions& m_extensions;
    ProductList::SparePartsLookup m_sparePartsLookup;
    QStringList m_captions;
    QStringList m_toolTips;
    bool m_thumbnails = false;
};

// Captions of the delivered layout, before the language is applied.
QStringList defaultProductListCaptions();

} // namespace kx
