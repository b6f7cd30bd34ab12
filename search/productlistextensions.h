#pragma once

#include "base/textrules.h"
#include "catalogue/additionalinformation.h"
#include "catalogue/additionaltree.h"
#include "catalogue/productfilterfile.h"
#include "search/productnodedata.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace kx {

// An additional search key as the product list needs it: the maker's part number it belongs
// to and the customer's ordering code.
struct SearchKeyRef
{
    QString key;
    QString partNo;
    QString id1;
    QString id2;
    std::array<QString, 4> addInfo; // information columns 1 to 4 of the key's rows
    QString photoPath;
    // "ID1" or "ID1 | ID2": the type text of the row made from the key.
    QString typeText() const { return id2.isEmpty() ? id1 : id1 + kKeySeparator + id2; }
};

// The message of an article from the additional-message file, its link already defaulted to
// the file's "DocumentLink".
struct AdditionalMessage
{
    QString value;
    QString link;
};

// What the data-folder files add to the product list: additional products, additional search
// keys, information columns, product filters and a part-number limit. The base class adds
// nothing, which is the program without a data folder.
class ProductListExtensions
{
public:
    virtual ~ProductListExtensions() = default;

    // Information column i (1..9) for a part number; empty when the column has no file.
    virtual QString addInfo(const QString& partNo, int i) const;
    // Information file i (1..9) with its settings; nullptr when the column has no file.
    virtual const AdditionalInfoFile* addInfoFile(int i) const;
    // The description of information file i (1..9); empty when the column has no file.
    virtual QString addInfoDescription(int i) const;
    // The additional message of a part number, when a message file is loaded and lists it.
    virtual std::optional<AdditionalMessage> additionalMessage(const QString& partNo) const;
    virtual bool inProductFilter(const QString& partNo, int i) const;
    // The part numbers the list is limited to, when a limit file exists.
    virtual std::optional<QSet<QString>> limitedPartNumbers() const;

    virtual std::vector<ProductNodeData> additionalProducts() const;
    virtual bool additionalProductsOnTop() const;
    virtual QColor groupBackColour(int group) const;
    virtual QColor groupFontColour(int group) const;
    // The description shown instead of the part number of group rows without one.
    virtual QString groupDescription(int group) const;

    // Additional search keys, when their box is shown.
    virtual bool searchKeysShown() const;
    virtual bool fastTypeMode() const;
    virtual QList<SearchKeyRef> searchKeys() const;
    virtual QList<SearchKeyRef> searchKeysForPartNo(const QString& partNo) const;
    virtual QColor searchKeyColour() const;
    virtual QColor searchKeyMarkerColour() const;

    // Colour of an information cell holding the file's empty value; nullopt when none applies.
    virtual std::optional<QColor> addInfoEmptyColour(int i, const QString& value) const;
    // True when column 4 shows alternatives and the value is that file's empty value.
    virtual bool isMissingAlternative(const QString& addInfo4) const;

    // Product filter i (1..9) from its file; nullptr when the filter has no file (no button).
    virtual const ProductFilterFile* productFilter(int i) const;
    // The tree a data-folder file adds below the catalogue tree; nullptr when there is none.
    virtual const AdditionalTree* additionalTree() const;
    // Information column i (1..9) offers a filter panel: its file is loaded and asks for one.
    virtual bool addInfoFilterOffered(int i) const;
    // The name of the customer's numbering, and whether its rows get a tree node.
    virtual QString searchKeyDescription() const;
    virtual bool searchKeysShowInTree() const;
    // Whether the additional-product groups get tree nodes.
    virtual bool additionalProductsShowInTree() const;
    // The additional-products file is enciphered so that selections hand on only its products.
    virtual bool additionalProductsRestrictSelections() const;

    // Information column i (1..9) may leave the program with an article's data (clipboard,
    // Schemix): its file is loaded, not marked "NotShowOnClipboard" and not enciphered.
    bool addInfoCopyable(int i) const;
    // A selected row that the basket, EPLAN and Schemix hand-overs leave out: a heading, or any
    // row but an additional product while the additional products restrict selections.
    bool withheldFromSelections(const ProductNodeData& row) const;
};

} // namespace kx
