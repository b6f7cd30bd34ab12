#pragma once

#include "partslist/partslistbook.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace kx {

class ProductListExtensions;

// One parts list as a 21-column table: quantity, the 20 sub-items, row colours, and in-place
// edits that re-validate the quantity.
class PartsListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PartsListModel(PartsList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    PartsList& list() { return m_list; }
    // Tells the views that the entries changed wholesale (after an operation on the list).
    void reload();
    void setCaptions(const QStringList& captions);
    // Sort arrow of the header: column and direction, or -1 for none.
    void setSortMark(int column, bool ascending);

    static QStringList defaultCaptions();
    // The captions in the interface language (string n from s) with the names the data folder
    // gives the information columns and the customer's numbers.
    static QStringList localisedCaptions(const std::function<QString(int)>& s,
                                         const ProductListExtensions& extensions);

private:
    PartsList& m_list;
    QStringList m_captions;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};

} // namespace kx
