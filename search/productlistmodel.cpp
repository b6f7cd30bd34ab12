/*
 * A Qt item model that presents a ProductList as a tree. Top-level rows reach the view through two
 * maps: m_visible maps a model row to a list position, and m_modelRowOfPosition maps a position
 * back to a model row. mapVisibleRows rebuilds both on construction, reset, sort and visibility
 * refresh. Each index carries its ProductRow as internal pointer, so parent() and the child rows
 * are read straight from the row tree, and a child's model row is its index in its parent.
 * Children are made lazily through fetchMore, which calls ProductList::expand. Cell colours and
 * part-number texts come from free functions that consult the extensions.
 */
#include "search/productlistmodel.h"

#include "search/productlistcolours.h"
#include "search/productlistextensions.h"

#include <QFont>
#include <functional>

namespace kx {

namespace {

// The group number of an additional product, taken from its first tree node id: 9000 gives group 1
// and 9003 gives group 4.
int additionalGroup(const ProductNodeData& row)
{
    return int(row.treeNodeIds[0]) - 8999;
}

// Rule 2 of the background: does an additional search key colour this row?
bool coloredBySearchKey(const ProductNodeData& row, const ProductListExtensions& extensions)
{
    // While the search-key box is hidden, no key colours a row, even when keys are loaded.
    if (!extensions.searchKeysShown()) {
        return false;
    }
    // A key without ID1 colours every row of its part number. A key with ID1 also colours rows of
    // other kinds. Configurable and length rows must match the key's type text as well: ID1 "A"
    // with ID2 "B" needs the type code A, the separator, then B.
    const bool variantKind = row.kindCode == kind::Configurable || row.kindCode == kind::LengthToGive;
    const QList<SearchKeyRef> keys = extensions.searchKeysForPartNo(row.partNo);
    for (const SearchKeyRef& key : keys) {
        if (key.id1.isEmpty() || !variantKind || row.typeCode == key.typeText()) {
            return true;
        }
    }
    return false;
}

} // namespace

// For column 0, the first matching rule gives the marker, in this order: additional product,
// outdated, configurable, length, fast type, core range, heading, search key, default. For other
// columns, later rules overwrite earlier ones: kind, core range, search key, additional product,
// heading, then an information file's empty-value colour. So a configurable core-range row gets
// the core-range background, and an additional-product heading gets the heading background.
QColor productCellBackground(const ProductNodeData& row, int column, const ProductListExtensions& extensions)
{
    const QString& k = row.kindCode;
    const QString& s = row.starCode;
    const bool keyColoured = coloredBySearchKey(row, extensions);

    if (column == 0) {
        if (k == kind::AdditionalProduct) {
            return extensions.groupBackColour(additionalGroup(row));
        }
        if (k == kind::Outdated) {
            return colours::OutdatedMarker;
        }
        if (k == kind::Configurable) {
            return colours::ConfigurableMarker;
        }
        if (k == kind::LengthToGive) {
            return colours::LengthMarker;
        }
        if (k == kind::FastType) {
            return extensions.searchKeyMarkerColour();
        }
        if (s == star::CoreRange) {
            return colours::CoreRangeMarker;
        }
        if (row.isGroupHeading) {
            return colours::GroupHeadingMarker;
        }
        if (keyColoured) {
            return extensions.searchKeyMarkerColour();
        }
        return colours::DefaultMarker;
    }

    // Stays invalid when no rule applies; data() then returns an empty QVariant and the view's
    // default background shows.
    QColor background;
    if (k == kind::Outdated) {
        background = colours::OutdatedBackground;
    } else if (k == kind::Configurable) {
        background = colours::ConfigurableBackground;
    } else if (k == kind::LengthToGive) {
        background = colours::LengthBackground;
    }
    if (s == star::CoreRange) {
        background = colours::CoreRangeBackground;
    }
    if (keyColoured) {
        background = extensions.searchKeyColour();
    }
    if (k == kind::AdditionalProduct) {
        // An additional-product row without a group id takes its group's font colour as
        // background; one with a group id takes the group's back colour.
        background = row.groupId.isEmpty() ? extensions.groupFontColour(additionalGroup(row))
                                           : extensions.groupBackColour(additionalGroup(row));
    }
    if (row.isGroupHeading) {
        background = colours::GroupHeadingBackground;
    }
    // Columns 5 to 13 are information columns 1 to 9: column 7 asks file 3 about addInfo[2]. An
    // empty-value colour overrides even the heading background.
    if (column >= 5 && column <= 13) {
        if (const std::optional<QColor> colour =
                extensions.addInfoEmptyColour(column - 4, row.addInfo[size_t(column - 5)])) {
            background = *colour;
        }
    }
    return background;
}

// A part number starting with '-' shows its group's description instead. In fast-type mode, a
// fast-type row shows the key of the first search key whose ID1 or full type text equals its type
// code, ahead of any group description.
QString partNoCellText(const ProductNodeData& row, const ProductListExtensions& extensions)
{
    QString text = row.partNo;
    if (row.partNo.startsWith(u'-')) {
        text = extensions.groupDescription(additionalGroup(row));
    }
    if (extensions.fastTypeMode() && row.kindCode == kind::FastType) {
        const QList<SearchKeyRef> keys = extensions.searchKeys();
        for (const SearchKeyRef& key : keys) {
            if (key.id1 == row.typeCode || key.typeText() == row.typeCode) {
                return key.key;
            }
        }
    }
    return text;
}

// Captions for columns 0 to 4, then nine empty captions for the information columns and one for
// column 14: fifteen entries, matching ColumnCount.
QStringList defaultProductListCaptions()
{
    QStringList captions = {QStringLiteral("★"), QStringLiteral("Type"), QStringLiteral("PartNo"),
                            QStringLiteral("Description"), QStringLiteral("PU")};
    for (int i = 1; i <= 9; ++i) {
        captions << QString();
    }
    captions << QString();
    return captions;
}

ProductListModel::ProductListModel(ProductList& list, const ProductListExtensions& extensions,
                                   QObject* parent)
    : QAbstractItemModel(parent), m_list(list), m_extensions(extensions),
      m_captions(defaultProductListCaptions())
{
    // Maps the rows present now; rows built into the list later reach the view only after reset().
    mapVisibleRows();
}

void ProductListModel::reset()
{
    beginResetModel();
    mapVisibleRows();
    endResetModel();
}

// Rebuilds both maps from scratch. Example: positions 0, 1 and 2 with position 1 hidden give
// m_visible {0, 2} and m_modelRowOfPosition {0, -1, 1}. It has to run after every change to row
// order, hidden flags or row count, because topLevelAt and modelRowOf read only these maps.
void ProductListModel::mapVisibleRows()
{
    const int count = m_list.rowCount();
    m_visible.clear();
    m_visible.reserve(size_t(count));
    m_modelRowOfPosition.assign(size_t(count), -1);
    for (int position = 0; position < count; ++position) {
        if (!m_list.row(position)->hidden) {
            m_modelRowOfPosition[size_t(position)] = int(m_visible.size());
            m_visible.push_back(position);
        }
    }
}

ProductRow* ProductListModel::topLevelAt(int modelRow) const
{
    if (modelRow < 0 || modelRow >= int(m_visible.size())) {
        return nullptr;
    }
    return m_list.row(m_visible[size_t(modelRow)]);
}

// positionOf gives -1 for children and for null, so only top-level rows map. A position beyond the
// map, as for a row added without remapping, also gives -1.
int ProductListModel::modelRowOf(const ProductRow* row) const
{
    const int position = m_list.positionOf(row);
    if (position < 0 || position >= int(m_modelRowOfPosition.size())) {
        return -1;
    }
    return m_modelRowOfPosition[size_t(position)];
}

// Used after hidden flags change. The row tree stays as it is; the visible rows are remapped and
// each persistent index moves to its row's new model row. Indexes of hidden top-level rows, and of
// the children below them, become invalid.
void ProductListModel::refreshVisibility()
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<ProductRow*, int>> targets;
    targets.reserve(size_t(before.size()));
    for (const QModelIndex& index : before) {
        targets.emplace_back(rowAt(index), index.column());
    }
    mapVisibleRows();
    QModelIndexList after;
    after.reserve(before.size());
    for (const auto& [row, col] : targets) {
        // Children stay where they are as long as their top-level row is shown.
        const ProductRow* top = row;
        // Climb to the top-level ancestor, because a child keeps its index only while that
        // ancestor is shown.
        while (top && top->parent) {
            top = top->parent;
        }
        if (!row || !top || top->hidden || modelRowOf(top) < 0) {
            after << QModelIndex();
        } else if (!row->parent) {
            after << createIndex(modelRowOf(row), col, row);
        } else {
            after << createIndex(row->indexInParent(), col, row);
        }
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

// The internal pointer is the ProductRow that index(), indexOf and the re-pointing code pass to
// createIndex.
ProductRow* ProductListModel::rowAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<ProductRow*>(index.internalPointer()) : nullptr;
}

QModelIndex ProductListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= ProductList::ColumnCount) {
        return {};
    }
    if (!parent.isValid()) {
        ProductRow* top = topLevelAt(row);
        return top ? createIndex(row, column, top) : QModelIndex();
    }
    // Children are not filtered by their hidden flag, so a child's model row is its position in
    // children.
    ProductRow* p = rowAt(parent);
    if (!p || row >= int(p->children.size())) {
        return {};
    }
    return createIndex(row, column, p->children[size_t(row)].get());
}

QModelIndex ProductListModel::indexOf(const ProductRow* row, int column) const
{
    if (!row) {
        return {};
    }
    if (!row->parent) {
        const int modelRow = modelRowOf(row);
        return modelRow < 0 ? QModelIndex() : createIndex(modelRow, column, const_cast<ProductRow*>(row));
    }
    return createIndex(row->indexInParent(), column, const_cast<ProductRow*>(row));
}

QModelIndex ProductListModel::parent(const QModelIndex& child) const
{
    const ProductRow* row = rowAt(child);
    if (!row || !row->parent) {
        return {};
    }
    return indexOf(row->parent);
}

// Only column 0 has children. Only children already made are counted, so a row with pending
// children reports 0 until fetchMore runs.
int ProductListModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        return int(m_visible.size());
    }
    if (parent.column() != 0) {
        return 0;
    }
    const ProductRow* row = rowAt(parent);
    return row ? int(row->children.size()) : 0;
}

int ProductListModel::columnCount(const QModelIndex&) const
{
    return ProductList::ColumnCount;
}

// Uses the row's hasChildren(), which is true while children are pending. The view therefore draws
// an expand button before any child exists and then calls canFetchMore and fetchMore.
bool ProductListModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        return !m_visible.empty();
    }
    const ProductRow* row = rowAt(parent);
    return parent.column() == 0 && row && row->hasChildren();
}

bool ProductListModel::canFetchMore(const QModelIndex& parent) const
{
    const ProductRow* row = rowAt(parent);
    return row && row->childrenPending;
}

void ProductListModel::fetchMore(const QModelIndex& parent)
{
    ProductRow* row = rowAt(parent);
    if (!row || !row->childrenPending) {
        return;
    }
    // Emitted before expand runs, which may call the spare-parts lookup.
    Q_EMIT childrenAboutToBeFetched(parent);
    // Expansion fills the children in one go; announce them afterwards as one insertion.
    m_list.expand(row, m_extensions, m_sparePartsLookup);
    const int count = int(row->children.size());
    if (count > 0) {
        // Moves the children out so that beginInsertRows sees an empty parent, then puts them back
        // between begin and end. Without this, the view would find the rows already present before
        // they were announced.
        std::vector<std::unique_ptr<ProductRow>> children = std::move(row->children);
        row->children.clear();
        // Announced on the column-0 sibling, because only column-0 indexes act as parents.
        beginInsertRows(parent.sibling(parent.row(), 0), 0, count - 1);
        row->children = std::move(children);
        endInsertRows();
    } else {
        // No children after all: the expand button has to go.
        Q_EMIT dataChanged(parent.sibling(parent.row(), 0),
                           parent.sibling(parent.row(), ProductList::ColumnCount - 1));
    }
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const
{
    const ProductRow* row = rowAt(index);
    if (!row) {
        return {};
    }
    const ProductNodeData& d = row->data;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 1:
            return d.typeCode;
        case 2:
            return partNoCellText(d, m_extensions);
        case 3:
            return d.description;
        case 4:
            return d.packingUnit;
        default:
            // Headings leave the information columns blank even when addInfo holds text.
            if (column >= 5 && column <= 13 && !d.isGroupHeading) {
                return d.addInfo[size_t(column - 5)];
            }
            return {};
        }
    case Qt::TextAlignmentRole:
        if (column >= 5 && column <= 13) {
            // Column 5 asks file 1. A column without a file aligns right, like the part number and
            // PU columns.
            const AdditionalInfoFile* file = m_extensions.addInfoFile(column - 4);
            return int((file && file->alignLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        }
        if (column == 2 || column == 4) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        const QColor colour = productCellBackground(d, column, m_extensions);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole:
        if (d.isGroupHeading) {
            return colours::GroupHeadingText;
        }
        // The type text turns the missing-alternatives colour when information 4 holds that file's
        // empty value.
        if (column == 1 && m_extensions.isMissingAlternative(d.addInfo[3])) {
            return colours::AlternativesMissingText;
        }
        return {};
    case Qt::FontRole:
        if (d.isGroupHeading) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case RowRole:
        // Lets delegates reach the row itself through the index without going through the model.
        return QVariant::fromValue(static_cast<const void*>(row));
    case MarkerRole:
        return productCellBackground(d, 0, m_extensions);
    case ThumbnailPartNoRole:
        // Only for catalogue-tree rows with a picture, while thumbnails are on and the row is not
        // a heading; otherwise an empty string rather than a null variant.
        if (m_thumbnails && !d.pictureName.isEmpty() && d.treeNodeIds[0] <= kLastCatalogueTreeNodeId &&
            !d.isGroupHeading) {
            return d.partNo;
        }
        return QString();
    case CoreRangeMarkRole:
        return d.starCode == star::CoreRange;
    case ProductFilterMarksRole: {
        QList<int> marks;
        // Filter flags 0 to 8 become filter numbers 1 to 9: flags set at 0 and 2 give {1, 3}.
        for (int i = 0; i < 9; ++i) {
            if (d.inProductFilter[size_t(i)]) {
                marks << i + 1;
            }
        }
        return QVariant::fromValue(marks);
    }
    case LevelRole:
        return row->level();
    default:
        return {};
    }
}

QVariant ProductListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ProductList::ColumnCount) {
        return {};
    }
    // QStringList::value gives an empty string for a section without a caption.
    if (role == Qt::DisplayRole) {
        return m_captions.value(section);
    }
    if (role == Qt::ToolTipRole) {
        if (!m_toolTips.value(section).isEmpty()) {
            return m_toolTips.value(section);
        }
        // Column 14 falls back to this tooltip when the caller has set none.
        if (section == 14) {
            return QStringLiteral("x");
        }
    }
    return {};
}

void ProductListModel::setHeaderToolTips(const QStringList& toolTips)
{
    m_toolTips = toolTips;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ProductList::ColumnCount - 1);
}

// Announces that display texts changed, as after a language switch: first one range over the
// top-level rows, then, recursively, one range for each row that already has children made.
void ProductListModel::textsChanged()
{
    const int lastColumn = ProductList::ColumnCount - 1;
    if (m_list.rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(m_list.rowCount() - 1, lastColumn), {Qt::DisplayRole});
    }
    // Children exist only below rows that were expanded; their texts changed too.
    const std::function<void(const ProductRow*)> children = [&](const ProductRow* row) {
        if (row->children.empty()) {
            return;
        }
        const QModelIndex parent = indexOf(row);
        Q_EMIT dataChanged(index(0, 0, parent), index(int(row->children.size()) - 1, lastColumn, parent),
                           {Qt::DisplayRole});
        for (const auto& child : row->children) {
            children(child.get());
        }
    };
    for (const auto& row : m_list.rows()) {
        children(row.get());
    }
}

void ProductListModel::setHeaderCaptions(const QStringList& captions)
{
    m_captions = captions;
    // Pads the captions to ColumnCount so every section has one; a longer list is kept as given.
    while (m_captions.size() < ProductList::ColumnCount) {
        m_captions << QString();
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ProductList::ColumnCount - 1);
}

// Out-of-range columns are ignored. Persistent indexes are recorded as pairs of row pointer and
// column, then re-created after sorting. Top-level rows go to their new model row, or become
// invalid when hidden. Children keep their index in parent, since only top-level rows are
// reordered.
void ProductListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ProductList::ColumnCount) {
        return;
    }
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Remember which row each persistent index pointed at, then re-point after sorting.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<ProductRow*, int>> targets;
    targets.reserve(size_t(before.size()));
    for (const QModelIndex& index : before) {
        targets.emplace_back(rowAt(index), index.column());
    }
    m_list.sort(column, order);
    mapVisibleRows();
    QModelIndexList after;
    after.reserve(before.size());
    for (const auto& [row, col] : targets) {
        if (row && !row->parent) {
            const int modelRow = modelRowOf(row);
            after << (modelRow < 0 ? QModelIndex() : createIndex(modelRow, col, row));
        } else {
            after << (row ? createIndex(row->indexInParent(), col, row) : QModelIndex());
        }
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace kx
