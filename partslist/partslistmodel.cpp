/*
 * Shows a PartsList, held by reference and never copied, as a flat 21-column Qt table whose cells
 * come from PartsListEntry::column and setColumn. Each row is coloured from its links. Code that
 * changes the list outside setData must call reload so that views read it again. Captions and the
 * sort mark live only in the model and reach views through headerDataChanged. localisedCaptions
 * starts from defaultCaptions and overwrites only the captions for which a non-empty text exists.
 */
#include "partslist/partslistmodel.h"

#include "base/stringnumbers.h"
#include "search/productlistextensions.h"

namespace kx {

PartsListModel::PartsListModel(PartsList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_captions(defaultCaptions())
{}

QStringList PartsListModel::defaultCaptions()
{
    return {"no.",      "PartNo",   "Type",     "Designation", "ID1",        "ID2",      "Stroke",
            "Remarks",  "DelTime",  "AddInfo",  "AddInfo2",    "CustPartNo", "PU",       "AddInfo3",
            "AddInfo4", "AddInfo5", "AddInfo6", "AddInfo7",    "AddInfo8",   "AddInfo9", "#"};
}

QStringList PartsListModel::localisedCaptions(const std::function<QString(int)>& s,
                                              const ProductListExtensions& extensions)
{
    QStringList captions = PartsListModel::defaultCaptions();
    // A missing or empty translation keeps the default caption, so a header is never left blank.
    const auto set = [&](int column, int string) {
        if (!s(string).isEmpty()) {
            captions[column] = s(string);
        }
    };
    set(0, strings::Quantity);
    set(1, strings::PartNo);
    set(2, strings::Type);
    set(3, strings::Designation);
    // The stroke caption gets a blank on each side, e.g. "Stroke" becomes " Stroke ".
    if (!s(strings::StrokeLength).isEmpty()) {
        captions[6] = u' ' + s(strings::StrokeLength) + u' ';
    }
    set(7, strings::Remarks);
    set(8, strings::ShippingDate);
    set(12, strings::PackagingUnitShort);
    // The data folder names the information columns and the customer's own numbers.
    const auto named = [&](int column, const QString& description) {
        if (!description.isEmpty()) {
            captions[column] = description;
        }
    };
    named(9, extensions.addInfoDescription(1));
    named(10, extensions.addInfoDescription(2));
    named(11, extensions.searchKeyDescription());
    // Column 10 + i puts information 3..9 in columns 13..19, e.g. i = 3 gives 13. This skips 11
    // (customer numbers) and 12 (packing unit).
    for (int i = 3; i <= 9; ++i) {
        named(10 + i, extensions.addInfoDescription(i));
    }
    return captions;
}

int PartsListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : m_list.count();
}

int PartsListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kPartsListColumns;
}

QVariant PartsListModel::data(const QModelIndex& index, int role) const
{
    // A view may ask for a row past the end between a change of the list and reload; such rows
    // yield nothing.
    if (!index.isValid() || index.row() >= m_list.count()) {
        return {};
    }
    const PartsListEntry& entry = m_list.entries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry.column(index.column());
    case Qt::BackgroundRole:
        // Table columns are sub-item index plus one. The running-number column always takes its
        // fixed colour, and every other cell takes the row's stored colour.
        return fromColorValue(index.column() == sub::RunningNo + 1 ? rowcolour::RunningNumber
                                                                   : entry.links.color);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        if (index.column() == sub::PartNo + 1 || index.column() == sub::RunningNo + 1) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool PartsListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_list.count()) {
        return false;
    }
    PartsListEntry& entry = m_list.entries[size_t(index.row())];
    entry.setColumn(index.column(), value.toString());
    // Every in-place edit re-checks the quantity, whichever cell was edited.
    entry.quantity = validatedQuantity(entry.quantity);
    // The whole row is reported as changed, because validating the quantity can change column 0 as
    // well as the edited cell.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), kPartsListColumns - 1));
    return true;
}

QVariant PartsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kPartsListColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        // value() yields an empty caption when fewer than 21 captions were set.
        QString caption = m_captions.value(section);
        // The marked column gets an arrow, e.g. "PartNo ▲" when sorting ascending.
        if (section == m_sortColumn) {
            caption += m_sortAscending ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
        }
        return caption;
    }
    if (role == Qt::TextAlignmentRole && (section == 1 || section == 20)) {
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags PartsListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Every valid cell is editable, the running-number column included.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

void PartsListModel::reload()
{
    // A reset with nothing in between makes views drop their selection and read rowCount and data
    // afresh.
    beginResetModel();
    endResetModel();
}

void PartsListModel::setCaptions(const QStringList& captions)
{
    m_captions = captions;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kPartsListColumns - 1);
}

void PartsListModel::setSortMark(int column, bool ascending)
{
    // Column -1 matches no section, so no arrow is shown.
    m_sortColumn = column;
    m_sortAscending = ascending;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kPartsListColumns - 1);
}

} // namespace kx
