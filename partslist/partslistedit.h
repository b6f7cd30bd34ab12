#pragma once

#include "partslist/partslistbook.h"
#include "search/searchtext.h"

#include <QColor>
#include <QList>
#include <functional>
#include <vector>

namespace kx {

class ProductListExtensions;
struct ProductNodeData;
struct SearchKeyRef;

// What the main window shows at the moment an entry is made from product-list rows.
struct AddContext
{
    QString quantity; // EditNo
    QString editId1;  // EditID1
    QString editId2;  // EditID2
    bool editId2Visible = false;
    QString editX; // Edit_X
    bool appquayVisible = false;
    QString appquayCaption; // BtnAppquay
    QString deliveryDate;   // caption of BtnDeliveryDate
    std::array<bool, 9> addInfoLoaded{};
    bool additionalProductsEncrypted = false;
    // The additional-search-key panel and the key chosen in CustNoCB (empty: none chosen).
    bool searchKeyPanelVisible = false;
    QString chosenCustPartNo;
    bool fastType = false;
    QList<SearchKeyRef> searchKeys;
    QColor customerNumberColour = Qt::white;
    // Background of a product-list row of kind "A" (the row's own colour in the list).
    std::function<QColor(const ProductNodeData&)> additionalProductColour;
};

// The entry made from typed identification codes when no product-list row is selected.
PartsListEntry typedEntry(const AddContext& context, int position);

// Adds product-list rows to a list (append, or insert before/after entry `position`; -1 means
// none selected). Headings and, while the file is encrypted, additional products are skipped.
// Returns the indexes the new entries were put at, in the order they were made.
std::vector<int> addRows(PartsList& list, const std::vector<const ProductNodeData*>& rows, int position,
                         bool insertBefore, bool insertAfter, const AddContext& context);

// What the main window shows for the exchange of an entry.
struct ExchangeContext
{
    QString partNo;      // LabelPartNo
    QString typeCode;    // LabelTypeCode
    QString designation; // LabelDESCRIPTION
    QString editId1;
    QString editId2;
    bool editId2Visible = false;
    QString editX;
    QString deliveryDate;
    std::array<bool, 9> addInfoLoaded{};
    // CustNoCB's text when the search-key panel is visible and a key is chosen, else empty.
    QString custNo;
};
// Replaces entry `index` by the shown article; quantity and running number stay.
void exchangeEntry(PartsListEntry& entry, const ProductNodeData& row, const ExchangeContext& context,
                   bool writeRemarks = true);
// Exchange only applies to an ordinary product row.
bool canExchangeWith(const ProductNodeData& row);

// Deletes the entries at `indexes`; returns the index to select afterwards (-1: none).
int deleteEntries(PartsList& list, std::vector<int> indexes);

// Moves: each returns the new indexes of the moved (still selected) entries.
std::vector<int> moveUp(PartsList& list, std::vector<int> selected);
std::vector<int> moveDown(PartsList& list, std::vector<int> selected);
std::vector<int> moveFirst(PartsList& list, std::vector<int> selected);
std::vector<int> moveLast(PartsList& list, std::vector<int> selected);

// Sorts by list column `column` (0 quantity, k sub-item k-1): whole numbers by value,
// otherwise text without regard to case. Stable.
void sortList(PartsList& list, int column, bool ascending);
int compareEntries(const PartsListEntry& a, const PartsListEntry& b, int column);

// Multiplies the quantities of the given entries; entries without a whole-number quantity stay.
void multiplyQuantities(PartsList& list, const std::vector<int>& indexes, qint64 factor);
// Raises every quantity to whole packing units; unusable quantities or units stay.
void roundUpToPackingUnits(PartsList& list);
// Merges entries with equal ID1/ID2 (ignoring case) into the first, adding the quantities.
// Returns the number of entries removed.
int consolidate(PartsList& list, bool onlyMultiplePackingUnits);

// Appends copies of the given entries of `from` to `to` (which may be the same list).
void copyEntries(const PartsList& from, const std::vector<int>& indexes, PartsList& to);

// After a language switch: the designation of every catalogue entry in the new language.
void refreshDesignations(PartsList& list, const std::function<QString(const QString& partNo)>& description);

} // namespace kx
