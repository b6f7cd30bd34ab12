#pragma once

#include "catalogue/productrange.h"
#include "search/productnodedata.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kx {

class Catalogue;
class CatalogueList;
class ProductListExtensions;

// One row of the product list with its lazily made children.
struct ProductRow
{
    ProductNodeData data;
    ProductRow* parent = nullptr;
    std::vector<std::unique_ptr<ProductRow>> children;
    // The row shows an expand button; its real children are made on first expansion.
    bool childrenPending = false;
    // Hidden by a filter.
    bool hidden = false;
    // Shown expanded in the view: its children count in display order.
    bool expanded = false;

    int level() const;
    // Position among the top-level rows in display order (-1 for children).
    int position = -1;
    int indexInParent() const;
    bool hasChildren() const { return childrenPending || !children.empty(); }
};

// What decides the rows of a freshly built list.
struct ProductListOptions
{
    ProductRange range = ProductRange::World;
    int productLanguage = 6;
    int nodeLanguage = 4;
    // The localised "size of pack" word appended to descriptions.
    QString packSizeLabel = QStringLiteral("Size of pack");
    // The region whose core range is marked (follows the interface language).
    ProductRange coreRangeRegion = ProductRange::EMEA;
    bool outdatedProducts = false;
};

// Online spare parts of an identification-code article, asked for when such a row expands.
struct SparePart
{
    QString partNo;
    QString typeCode;
    QString quantity;
    QString description;
};

// Makes the records of the rows build() makes, one at a time. The list and the article index both
// make their rows here, so a row made on its own is the row the whole list holds.
class ProductRowMaker
{
public:
    ProductRowMaker(const Catalogue& catalogue, const ProductListOptions& options,
                    const ProductListExtensions& extensions);

    // The row of article r (1..N); sortShift moves its sort key behind additional products on
    // top. hasChildren: it shows an expand button.
    ProductNodeData catalogueRow(int articleRow, int sortShift, bool* hasChildren = nullptr) const;
    // An additional product of the data folder at its place in the list.
    ProductNodeData additionalProduct(ProductNodeData product, int sortKey, const QString& starCode) const;
    // Line k (from 0) of the outdated articles.
    ProductNodeData outdatedRow(int line) const;

private:
    void addDataFolderColumns(ProductNodeData& d) const;

    const Catalogue& m_catalogue;
    const ProductListOptions& m_options;
    const ProductListExtensions& m_extensions;
    const CatalogueList& m_coreRange;
    const CatalogueList& m_idCodeTool;
    // Many articles share a designation: look each one up once.
    mutable QHash<QString, QString> m_designations;
};

// The product list's rows: built once from the catalogue, sorted by any column, expanded
// lazily, and searched by part number. No widgets; the view model sits on top of it.
class ProductList
{
public:
    static constexpr int ColumnCount = 15;

    ProductList();
    ~ProductList();

    void build(const Catalogue& catalogue, const ProductListOptions& options,
               const ProductListExtensions& extensions);
    void clear();

    const std::vector<std::unique_ptr<ProductRow>>& rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    ProductRow* row(int index) const { return m_rows.at(size_t(index)).get(); }

    // Sorts the top-level rows (stable, so equal keys keep their previous order).
    void sort(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    static int compare(const ProductNodeData& a, const ProductNodeData& b, int column);

    // Position of a top-level row in display order; -1 for children and unknown rows.
    int positionOf(const ProductRow* row) const { return row && !row->parent ? row->position : -1; }

    // The first row in display order (top-level rows and the children of expanded rows) with
    // exactly this part number, or nullptr.
    ProductRow* findArticleNode(const QString& partNo) const;
    // The first top-level row with this part number, or nullptr.
    ProductRow* findTopLevelRow(const QString& partNo) const;
    // The first row in display order for which the predicate holds.
    ProductRow* findInDisplayOrder(const std::function<bool(const ProductRow&)>& predicate) const;

    // The view reports expansion here, so that display order includes the children it shows.
    void setExpanded(ProductRow* row, bool expanded);
    void collapseAll();

    // Changes whenever the rows or their order change; caches of the display order compare it.
    quint64 generation() const { return m_generation; }

    // Makes the real children of a row that shows an expand button: catalogue accessories,
    // search-key rows of an additional product's list, and the online spare parts that
    // sparePartsLookup returns (called only for identification-code articles).
    using SparePartsLookup = std::function<std::vector<SparePart>(const ProductNodeData&)>;
    void expand(ProductRow* row, const ProductListExtensions& extensions,
                const SparePartsLookup& sparePartsLookup = {});

    // Heading text of the spare-parts children ("Spare parts" + search text), set by the caller.
    void setSparePartsHeading(const QString& heading) { m_sparePartsHeading = heading; }

    const Catalogue* catalogue() const { return m_catalogue; }
    const ProductListOptions& options() const { return m_options; }
    // A language switch: rows expanded or built from now on use these (the rows already built are
    // re-translated by the caller).
    void setLanguageOptions(int productLanguage, int nodeLanguage, const QString& packSizeLabel,
                            ProductRange coreRangeRegion);

private:
    void addSearchKeyRows(const ProductNodeData& article, const QString& packSize,
                          const ProductListExtensions& extensions);
    void addOutdatedRows(const ProductRowMaker& maker);
    void addAdditionalProducts(std::vector<ProductNodeData> products, int sortBase, const QString& starCode,
                               const ProductRowMaker& maker);
    void indexRows();
    std::unique_ptr<ProductRow> accessoryChild(const QString& partNo, const QString& typeText,
                                               const QString& quantity) const;

    const Catalogue* m_catalogue = nullptr;
    ProductListOptions m_options;
    std::vector<std::unique_ptr<ProductRow>> m_rows;
    // Part number -> position of its first row in display order; rebuilt after every sort.
    // Part number -> first top-level row; built on the first look-up after a sort, because a
    // sort by the user is far more frequent than a look-up right after it.
    mutable QHash<QString, int> m_firstRowOfPartNo;
    mutable bool m_partNoIndexValid = false;
    int m_expandedCount = 0;
    quint64 m_generation = 0;
    int m_sortColumn = 1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QString m_sparePartsHeading;
};

// The display name of an accessory group in a node language ("" when the group is unknown).
QString accessoryGroupName(const Catalogue& catalogue, const QString& groupId, int nodeLanguage);

} // namespace kx
