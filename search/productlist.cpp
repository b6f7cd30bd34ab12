/*
 * Builds and keeps the product list's row tree. ProductRowMaker turns catalogue articles,
 * additional products and outdated entries into ProductNodeData. build() appends top-level rows in
 * a fixed order: additional products on top, catalogue articles each followed by their search-key
 * rows, additional products at the end, then outdated rows; it finishes by sorting by column 1.
 * sort() reorders the rows stably, and indexRows() renumbers positions, bumps m_generation and
 * invalidates the part-number index that findTopLevelRow rebuilds lazily. Children are made once,
 * on demand, by expand(). The count of expanded rows kept by setExpanded and collapseAll lets
 * findArticleNode use the index while nothing is expanded.
 */
#include "search/productlist.h"

#include "catalogue/catalogue.h"
#include "search/naturalcompare.h"
#include "search/productlistextensions.h"

#include <algorithm>

namespace kx {

// Counts ancestors: a top-level row gives 0, a child of a top-level row gives 1.
int ProductRow::level() const
{
    int depth = 0;
    for (const ProductRow* p = parent; p; p = p->parent) {
        ++depth;
    }
    return depth;
}

// Searches the parent's children by pointer; top-level rows have no parent and give -1.
int ProductRow::indexInParent() const
{
    if (!parent) {
        return -1;
    }
    const auto& siblings = parent->children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return int(i);
        }
    }
    return -1;
}

ProductList::ProductList() = default;
ProductList::~ProductList() = default;

// Only stores the options. expand() reads nodeLanguage from them, rows already built keep their
// texts, and the next build() replaces them with its own argument.
void ProductList::setLanguageOptions(int productLanguage, int nodeLanguage, const QString& packSizeLabel,
                                     ProductRange coreRangeRegion)
{
    m_options.productLanguage = productLanguage;
    m_options.nodeLanguage = nodeLanguage;
    m_options.packSizeLabel = packSizeLabel;
    m_options.coreRangeRegion = coreRangeRegion;
}

// Bumping m_generation means a generation stored before the clear no longer matches the list.
void ProductList::clear()
{
    m_rows.clear();
    m_firstRowOfPartNo.clear();
    m_partNoIndexValid = false;
    m_expandedCount = 0;
    ++m_generation;
}

// The core-range list for the configured region and the PARTNOIDCODETOOL list are fetched once
// here, so per-row lookups do not repeat them.
ProductRowMaker::ProductRowMaker(const Catalogue& catalogue, const ProductListOptions& options,
                                 const ProductListExtensions& extensions)
    : m_catalogue(catalogue), m_options(options), m_extensions(extensions),
      m_coreRange(catalogue.coreRangeList(options.coreRangeRegion)),
      m_idCodeTool(catalogue.list(QStringLiteral("PARTNOIDCODETOOL")))
{
}

// Product filter i (1 to 9) lands in inProductFilter[i - 1]; both the filters and the information
// columns are looked up by part number.
void ProductRowMaker::addDataFolderColumns(ProductNodeData& d) const
{
    for (int i = 1; i <= 9; ++i) {
        d.inProductFilter[size_t(i - 1)] = m_extensions.inProductFilter(d.partNo, i);
    }
    m_extensions.addInfoColumns(d.partNo, d.addInfo);
}

// r is a catalogue article index. The star code is the kind code, or Ordinary when that is empty;
// membership in the core-range list overrides either. hasChildren may be null when the caller
// needs no such answer.
ProductNodeData ProductRowMaker::catalogueRow(int r, int sortShift, bool* hasChildren) const
{
    const Catalogue& catalogue = m_catalogue;
    ProductNodeData d;
    d.partNo = catalogue.partNo(r);
    d.typeCode = catalogue.typeCode(r);
    d.kindCode = catalogue.kindCode(r);
    d.starCode = d.kindCode.isEmpty() ? star::Ordinary : d.kindCode;
    if (m_coreRange.contains(d.partNo)) {
        d.starCode = star::CoreRange;
    }
    // With three additional products on top, build() passes a shift of 2, which is added to every
    // catalogue key.
    d.sortKey = catalogue.sortKey(r) + sortShift;
    d.pictureName = catalogue.pictureStem(r);
    d.symbolName = catalogue.symbolStem(r);
    d.groupId = catalogue.designationId(r);
    d.accessoryLinks = catalogue.accessoryLinks(r);
    for (int k = 1; k <= 5; ++k) {
        d.treeNodeIds[size_t(k - 1)] = quint16(catalogue.treeNode(r, k));
    }
    addDataFolderColumns(d);
    // Designation texts are cached per group id, so articles sharing a designation read the text
    // from the catalogue only once.
    auto cached = m_designations.constFind(d.groupId);
    if (cached == m_designations.constEnd()) {
        cached = m_designations.insert(d.groupId, catalogue.designationText(d.groupId, m_options.productLanguage));
    }
    // withPackSize combines the designation with the article's packing value and label, giving
    // both the description and the packing-unit column.
    const Catalogue::Description description =
        Catalogue::withPackSize(*cached, catalogue.packingUnitValue(r), m_options.packSizeLabel);
    d.description = description.text;
    d.packingUnit = description.packingUnit;
    if (hasChildren) {
        // Identification-code articles expand into the spare parts of the code in the search fields.
        *hasChildren = !d.accessoryLinks.isEmpty() || m_idCodeTool.contains(d.partNo);
    }
    return d;
}

// An empty kind code becomes AdditionalProduct, which is what makes expand() read the row's
// groupId as a list of references.
ProductNodeData ProductRowMaker::additionalProduct(ProductNodeData d, int sortKey, const QString& starCode) const
{
    d.sortKey = sortKey;
    d.starCode = starCode;
    if (d.kindCode.isEmpty()) {
        d.kindCode = kind::AdditionalProduct;
    }
    addDataFolderColumns(d);
    return d;
}

// Line k of OUTDATEDPRODUCTS holds part number, type code and description separated by ';'.
// Missing fields become empty strings through value(). The sort key kOutdatedSortKeyBase + k keeps
// file order.
ProductNodeData ProductRowMaker::outdatedRow(int k) const
{
    const QStringList fields = m_catalogue.list(QStringLiteral("OUTDATEDPRODUCTS")).line(k).split(u';');
    ProductNodeData d;
    d.partNo = fields.value(0);
    d.typeCode = fields.value(1);
    d.description = m_catalogue.translateOutdatedDescription(fields.value(2), m_options.productLanguage);
    d.packingUnit = QStringLiteral("1");
    d.sortKey = kOutdatedSortKeyBase + k;
    d.kindCode = kind::Outdated;
    d.starCode = star::Outdated;
    d.treeNodeIds[0] = kOutdatedTreeNodeId;
    addDataFolderColumns(d);
    return d;
}

// Only configurable and length-to-give articles get search-key rows. Each key with a non-empty id1
// adds a copy of the article carrying the key's type text. The star code keeps the article's kind
// code, while the kind code becomes FastType in fast-type mode. The copy keeps the article's sort
// key, so a stable sort by column 1 leaves these rows right behind their article.
void ProductList::addSearchKeyRows(const ProductNodeData& article, const QString& packSize,
                                   const ProductListExtensions& extensions)
{
    if (article.kindCode != kind::Configurable && article.kindCode != kind::LengthToGive) {
        return;
    }
    const QList<SearchKeyRef> keys = extensions.searchKeysForPartNo(article.partNo);
    for (const SearchKeyRef& key : keys) {
        if (key.id1.isEmpty()) {
            continue;
        }
        auto row = std::make_unique<ProductRow>();
        row->data = article;
        ProductNodeData& d = row->data;
        d.typeCode = key.typeText();
        // Only the first four information columns come from the key; the other five keep the
        // article's values.
        for (size_t i = 0; i < 4; ++i) {
            d.addInfo[i] = key.addInfo[i];
        }
        d.kindCode = extensions.fastTypeMode() ? kind::FastType : article.kindCode;
        d.starCode = article.kindCode;
        if (!key.photoPath.isEmpty()) {
            d.pictureName = key.photoPath;
        }
        if (!packSize.isEmpty()) {
            d.description += u' ' + packSize;
        }
        row->childrenPending = !d.accessoryLinks.isEmpty();
        m_rows.push_back(std::move(row));
    }
}

// Products get consecutive sort keys from sortBase in the given order, e.g. base 0 and three
// products give 0, 1, 2.
void ProductList::addAdditionalProducts(std::vector<ProductNodeData> products, int sortBase,
                                        const QString& starCode, const ProductRowMaker& maker)
{
    int sortKey = sortBase;
    for (ProductNodeData& product : products) {
        auto row = std::make_unique<ProductRow>();
        row->data = maker.additionalProduct(std::move(product), sortKey++, starCode);
        row->childrenPending = !row->data.accessoryLinks.isEmpty();
        m_rows.push_back(std::move(row));
    }
}

void ProductList::addOutdatedRows(const ProductRowMaker& maker)
{
    const int count = m_catalogue->list(QStringLiteral("OUTDATEDPRODUCTS")).count();
    for (int k = 0; k < count; ++k) {
        auto row = std::make_unique<ProductRow>();
        row->data = maker.outdatedRow(k);
        m_rows.push_back(std::move(row));
    }
}

void ProductList::build(const Catalogue& catalogue, const ProductListOptions& options,
                        const ProductListExtensions& extensions)
{
    clear();
    m_catalogue = &catalogue;
    m_options = options;
    const ProductRowMaker maker(catalogue, m_options, extensions);

    std::vector<ProductNodeData> additional = extensions.additionalProducts();
    const bool onTop = extensions.additionalProductsOnTop();
    int sortShift = 0;
    // When the extensions return no additional products, nothing goes on top and the shift stays
    // 0.
    if (onTop && !additional.empty()) {
        const int count = int(additional.size());
        addAdditionalProducts(std::move(additional), 0, star::AdditionalOnTop, maker);
        additional.clear();
        sortShift = count - 1;
    }

    ProductRange range = options.range;
    // A limited part-number set from the extensions overrides the configured range.
    const std::optional<QSet<QString>> limited = extensions.limitedPartNumbers();
    if (limited) {
        range = ProductRange::Limited;
    }
    const std::vector<int> articles = catalogue.articlesInRange(range, limited.value_or(QSet<QString>()));
    // The 20000 only sizes the reserve for the outdated rows; the count actually comes from the
    // catalogue list.
    m_rows.reserve(m_rows.size() + articles.size() + (options.outdatedProducts ? 20000 : 0));
    const bool withKeys = extensions.searchKeysShown();
    for (const int r : articles) {
        auto row = std::make_unique<ProductRow>();
        row->data = maker.catalogueRow(r, sortShift, &row->childrenPending);
        // The pointer is taken before the move, because the unique_ptr is empty afterwards while
        // the row itself keeps its address inside m_rows.
        const ProductRow* added = row.get();
        m_rows.push_back(std::move(row));
        if (withKeys) {
            // The packing value's text after its first ';' is appended to the search-key rows'
            // descriptions, e.g. "A;B" gives "B"; a value without ';' appends nothing.
            const QString packing = catalogue.packingUnitValue(r);
            const qsizetype separator = packing.indexOf(u';');
            addSearchKeyRows(added->data, separator < 0 ? QString() : packing.mid(separator + 1), extensions);
        }
    }

    if (!onTop) {
        addAdditionalProducts(std::move(additional), kAdditionalAtEndSortKeyBase, star::AdditionalAtEnd, maker);
    }
    if (options.outdatedProducts) {
        addOutdatedRows(maker);
    }
    // The list always starts sorted ascending by sort key, which restores the build order of
    // additional, catalogue and search-key rows by key.
    m_sortColumn = 1;
    m_sortOrder = Qt::AscendingOrder;
    sort(m_sortColumn, m_sortOrder);
}

// Column 0 compares kind codes plainly and column 1 compares sort keys numerically. Columns 2 to 4
// and 14 compare in natural order, and columns 5 to 13 are information columns 1 to 9. Every other
// column reports equality.
int ProductList::compare(const ProductNodeData& a, const ProductNodeData& b, int column)
{
    switch (column) {
    case 0:
        return a.kindCode.compare(b.kindCode);
    case 1:
        return a.sortKey < b.sortKey ? -1 : (a.sortKey > b.sortKey ? 1 : 0);
    case 2:
        return naturalCompare(a.partNo, b.partNo);
    case 3:
        return naturalCompare(a.description, b.description);
    case 4:
        return naturalCompare(a.packingUnit, b.packingUnit);
    case 14:
        return naturalCompare(a.typeCode, b.typeCode);
    default:
        if (column >= 5 && column <= 13) {
            return naturalCompare(a.addInfo[size_t(column - 5)], b.addInfo[size_t(column - 5)]);
        }
        return 0;
    }
}

namespace {
// The text a column sorts by; empty for the columns that sort by other means.
const QString& sortText(const ProductNodeData& d, int column)
{
    // A static empty string keeps the returned reference valid after the call.
    static const QString none;
    switch (column) {
    case 2:
        return d.partNo;
    case 3:
        return d.description;
    case 4:
        return d.packingUnit;
    case 14:
        return d.typeCode;
    default:
        return column >= 5 && column <= 13 ? d.addInfo[size_t(column - 5)] : none;
    }
}
} // namespace

// Sorts a permutation of indices stably, then moves the rows into that order. Ties keep their
// current order, also in descending order. For a column that sortText does not know, every key is
// empty, so the order stays unchanged.
void ProductList::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    const bool descending = order == Qt::DescendingOrder;
    const size_t n = m_rows.size();
    std::vector<size_t> permutation(n);
    for (size_t i = 0; i < n; ++i) {
        permutation[i] = i;
    }
    const auto ordered = [descending](int c) {
        return descending ? c > 0 : c < 0;
    };
    // The sort keys are copied into a plain vector, so the comparisons read ints instead of
    // following row pointers.
    if (column == 1) {
        std::vector<int> keys(n);
        for (size_t i = 0; i < n; ++i) {
            keys[i] = m_rows[i]->data.sortKey;
        }
        std::stable_sort(permutation.begin(), permutation.end(), [&](size_t a, size_t b) {
            return descending ? keys[a] > keys[b] : keys[a] < keys[b];
        });
    } else if (column == 0) {
        std::stable_sort(permutation.begin(), permutation.end(), [&](size_t a, size_t b) {
            return ordered(compare(m_rows[a]->data, m_rows[b]->data, column));
        });
    } else {
        // Natural order through precomputed keys: one key per row instead of two per comparison.
        std::vector<QString> keys(n);
        for (size_t i = 0; i < n; ++i) {
            keys[i] = naturalSortKey(sortText(m_rows[i]->data, column));
        }
        std::stable_sort(permutation.begin(), permutation.end(),
                         [&](size_t a, size_t b) { return ordered(keys[a].compare(keys[b])); });
    }
    // Rows are moved into the new vector; m_rows holds only empty pointers until it is replaced.
    std::vector<std::unique_ptr<ProductRow>> sorted;
    sorted.reserve(n);
    for (const size_t i : permutation) {
        sorted.push_back(std::move(m_rows[i]));
    }
    m_rows = std::move(sorted);
    // Positions have to be renumbered after any reorder, and the part-number index points at old
    // positions until it is rebuilt.
    indexRows();
}

// position is the index of a top-level row in m_rows; child rows are not numbered here.
void ProductList::indexRows()
{
    ++m_generation;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->position = int(i);
    }
    m_partNoIndexValid = false;
}

// Rebuilds the index on first use after a change. Walking from the last row to the first makes the
// last insert for a part number come from its lowest index. For example, with rows 3 and 7 sharing
// a part number, the lookup answers row 3.
ProductRow* ProductList::findTopLevelRow(const QString& partNo) const
{
    if (!m_partNoIndexValid) {
        m_firstRowOfPartNo.clear();
        m_firstRowOfPartNo.reserve(qsizetype(m_rows.size()));
        for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
            m_firstRowOfPartNo.insert(m_rows[size_t(i)]->data.partNo, i);
        }
        m_partNoIndexValid = true;
    }
    const auto it = m_firstRowOfPartNo.constFind(partNo);
    return it == m_firstRowOfPartNo.constEnd() ? nullptr : m_rows[size_t(*it)].get();
}

ProductRow* ProductList::findArticleNode(const QString& partNo) const
{
    // Without expanded rows the display order is the top-level order, which the index answers.
    if (m_expandedCount == 0) {
        return findTopLevelRow(partNo);
    }
    // With rows expanded, display order puts an expanded row's children before the next top-level
    // row, so the first match may be a child row.
    return findInDisplayOrder([&partNo](const ProductRow& row) { return row.data.partNo == partNo; });
}

namespace {
// Depth-first: a row is tested before its children, and only expanded rows are descended into.
ProductRow* findIn(const std::vector<std::unique_ptr<ProductRow>>& rows,
                   const std::function<bool(const ProductRow&)>& predicate)
{
    for (const auto& row : rows) {
        if (predicate(*row)) {
            return row.get();
        }
        if (row->expanded) {
            if (ProductRow* child = findIn(row->children, predicate)) {
                return child;
            }
        }
    }
    return nullptr;
}
} // namespace

ProductRow* ProductList::findInDisplayOrder(const std::function<bool(const ProductRow&)>& predicate) const
{
    return findIn(m_rows, predicate);
}

// The counter changes only when the state actually flips, so repeated calls keep m_expandedCount
// right; a null row is ignored.
void ProductList::setExpanded(ProductRow* row, bool expanded)
{
    if (row && row->expanded != expanded) {
        row->expanded = expanded;
        m_expandedCount += expanded ? 1 : -1;
    }
}

void ProductList::collapseAll()
{
    if (m_expandedCount == 0) {
        return;
    }
    // A std::function is needed because the lambda calls itself; every row at every depth is
    // reset.
    const std::function<void(const std::vector<std::unique_ptr<ProductRow>>&)> collapse = [&](const auto& rows) {
        for (const auto& row : rows) {
            row->expanded = false;
            collapse(row->children);
        }
    };
    collapse(m_rows);
    m_expandedCount = 0;
}

// Copies the data of whatever row findArticleNode finds for the part number, and returns null when
// none is found. Type text and quantity replace the copied values only when non-empty. An
// accessory with accessory links of its own can be expanded again.
std::unique_ptr<ProductRow> ProductList::accessoryChild(const QString& partNo, const QString& typeText,
                                                        const QString& quantity) const
{
    const ProductRow* source = findArticleNode(partNo);
    if (!source) {
        return nullptr;
    }
    auto child = std::make_unique<ProductRow>();
    child->data = source->data;
    child->data.partNo = partNo;
    if (!typeText.isEmpty()) {
        child->data.typeCode = typeText;
    }
    if (!quantity.isEmpty()) {
        child->data.packingUnit = quantity;
    }
    child->data.isAccessory = true;
    child->childrenPending = !child->data.accessoryLinks.isEmpty();
    return child;
}

// childrenPending is cleared first, so each row is expanded at most once, even when no child is
// added.
void ProductList::expand(ProductRow* row, const ProductListExtensions& extensions,
                         const SparePartsLookup& sparePartsLookup)
{
    if (!row || !row->childrenPending) {
        return;
    }
    row->childrenPending = false;
    const ProductNodeData& d = row->data;
    // Null children from failed lookups are dropped here.
    auto adopt = [row](std::unique_ptr<ProductRow> child) {
        if (child) {
            child->parent = row;
            row->children.push_back(std::move(child));
        }
    };
    auto heading = [](const QString& name) {
        auto child = std::make_unique<ProductRow>();
        child->data.typeCode = name;
        child->data.isGroupHeading = true;
        return child;
    };

    // groupId holds comma-separated entries of the form reference|quantity, e.g. "A|2,B" gives A
    // with quantity 2 and B with "1". A reference equal to a search key's key copies the first
    // top-level row whose type code is that key's type text. Any other reference is looked up as a
    // part number.
    if (d.kindCode == kind::AdditionalProduct && !d.groupId.isEmpty()) {
        const QStringList entries = d.groupId.split(u',', Qt::SkipEmptyParts);
        const QList<SearchKeyRef> keys = extensions.searchKeys();
        for (const QString& entry : entries) {
            const QStringList parts = entry.trimmed().split(u'|');
            const QString reference = parts.value(0).trimmed();
            const QString quantity = parts.size() > 1 ? parts.at(1).trimmed() : QStringLiteral("1");
            const auto key = std::find_if(keys.begin(), keys.end(),
                                          [&reference](const SearchKeyRef& k) { return k.key == reference; });
            if (key != keys.end()) {
                const QString typeText = key->typeText();
                const auto match = std::find_if(m_rows.begin(), m_rows.end(), [&typeText](const auto& r) {
                    return r->data.typeCode == typeText;
                });
                if (match != m_rows.end()) {
                    auto child = std::make_unique<ProductRow>();
                    child->data = (*match)->data;
                    // The copied packing unit is kept unless the entry names a quantity.
                    if (parts.size() > 1) {
                        child->data.packingUnit = quantity;
                    }
                    child->data.isAccessory = true;
                    child->childrenPending = !child->data.accessoryLinks.isEmpty();
                    adopt(std::move(child));
                }
            } else {
                adopt(accessoryChild(reference, QString(), quantity));
            }
        }
        // Additional products expanded through references get neither spare parts nor accessory
        // groups.
        return;
    }
    if (d.isGroupHeading || (d.isAccessory && d.accessoryLinks.isEmpty())) {
        return;
    }

    // Spare parts come only for articles in PARTNOIDCODETOOL and only when a lookup is supplied;
    // an empty answer adds no heading.
    if (sparePartsLookup && m_catalogue &&
        m_catalogue->list(QStringLiteral("PARTNOIDCODETOOL")).contains(d.partNo)) {
        const std::vector<SparePart> parts = sparePartsLookup(d);
        if (!parts.empty()) {
            adopt(heading(m_sparePartsHeading));
            for (const SparePart& part : parts) {
                std::unique_ptr<ProductRow> child = accessoryChild(part.partNo, part.typeCode, part.quantity);
                if (!child) {
                    // Spare parts the catalogue does not know still show what the service said.
                    child = std::make_unique<ProductRow>();
                    child->data.partNo = part.partNo;
                    child->data.typeCode = part.typeCode;
                    child->data.packingUnit = part.quantity;
                    child->data.description = part.description;
                    child->data.isAccessory = true;
                }
                adopt(std::move(child));
            }
        }
    }

    if (!m_catalogue) {
        return;
    }
    const CatalogueList& links = m_catalogue->list(QStringLiteral("ACCDATALINKTOACCARTICLEIDLISTKX"));
    const QStringList ids = d.accessoryLinks.split(u',', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        bool ok = false;
        const int e = id.trimmed().toInt(&ok);
        if (!ok) {
            continue;
        }
        const QStringList fields = links.line(e + 1).split(u',');
        if (fields.isEmpty() || fields.first().isEmpty()) {
            continue;
        }
        adopt(heading(accessoryGroupName(*m_catalogue, fields.first(), m_options.nodeLanguage)));
        for (qsizetype f = 1; f < fields.size(); ++f) {
            adopt(accessoryChild(fields.at(f).trimmed(), QString(), QString()));
        }
    }
}

QString accessoryGroupName(const Catalogue& catalogue, const QString& groupId, int nodeLanguage)
{
    const int g = catalogue.list(QStringLiteral("ACCGROUPID")).indexOf(groupId);
    const CatalogueList& texts = catalogue.list(QStringLiteral("ACCTXT"));
    const int line = (g - 1) * 26 + nodeLanguage;
    if (g < 1 || line >= texts.count()) {
        return QStringLiteral("Error");
    }
    return texts.line(line);
}

} // namespace kx
