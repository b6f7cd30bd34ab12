#pragma once

#include "partslist/partslistbook.h"
#include "search/onlinesearchsteps.h"
#include "search/productlistextensions.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace kx {

class CatalogueList;
class ProductList;
struct ProductRow;

// The quick add turns a pasted block, one article per line, into parts-list entries: quantities,
// part numbers, type or identification codes, order identifiers or the customer's own numbers.

enum class QuickAddLayout
{
    QuantityFirst, // quantity, part number, code
    PartNoFirst,   // part number, quantity, code
    CustomerNumber // quantity, customer part number
};

struct QuickAddOptions
{
    QuickAddLayout layout = QuickAddLayout::QuantityFirst;
    QString separator = QStringLiteral("\t");
    // The columns of layouts 1 and 2 that are read.
    bool quantity = true;
    bool partNo = true;
    bool code = true;
    // The customer-number layout reads a quantity first only when asked to.
    bool customerQuantity = false;
    bool recommendedAccessories = false;
    bool allAccessories = false;
};

// What the pasted text itself says about its columns: the separator (";" wins over TAB; the
// given one when neither occurs) and, when the first line holds no separator, whether it is
// only part numbers (a whole number) or only codes. Boxes are only ever switched off by this.
struct QuickAddDetection
{
    QString separator;
    bool changedSeparator = false;
    bool partNumbersOnly = false;
    bool codesOnly = false;
};
QuickAddDetection detectQuickAddColumns(QStringView text, const QString& separator);

// The cells of one line before any look-up.
struct QuickAddFields
{
    QString quantity = QStringLiteral("1");
    QString partNo;
    QString code;
    QString code2;
    QString customerNo;
};
QuickAddFields readQuickAddFields(QStringView line, const QuickAddOptions& options);
// A quantity cell: without whitespace; not a whole number: the part before "." then before
// ","; still not a whole number: "1". An empty cell stays empty.
QString quickAddQuantity(QStringView cell);

// The two services the line reading asks, when a code is not in the list.
class QuickAddServices
{
public:
    virtual ~QuickAddServices() = default;
    // The material-information answer for an identification code, or a text containing "ERROR".
    virtual QString materialInfo(const QString& code, const QString& code2) = 0;
    // The article behind an order identifier (all empty when the service rejects it); throws
    // std::exception with the message to show when the service cannot be asked.
    virtual ItemsXmlArticle resolveOrderId(const QString& orderId) = 0;
};

// No services: identification codes are not decoded and order identifiers stay unknown.
class OfflineQuickAddServices final : public QuickAddServices
{
public:
    QString materialInfo(const QString&, const QString&) override { return QStringLiteral("ERROR"); }
    ItemsXmlArticle resolveOrderId(const QString&) override { return {}; }
};

// What the entries take from the program besides the product list.
struct QuickAddContext
{
    const ProductList* list = nullptr;
    // LBSTARTIDCODE, ZWEIZEILIGERIDCODE and ACCDATALINKTOACCARTICLEIDLISTKX; empty lists when absent.
    const CatalogueList* idCodePrefixes = nullptr;
    const CatalogueList* twoLineIdCodes = nullptr;
    const CatalogueList* accessoryLinks = nullptr;
    QList<SearchKeyRef> searchKeys;
    bool fastType = false;
    bool searchKeyPanelVisible = false;
    QColor customerNumberColour = Qt::white;
    QString deliveryTime; // caption of BtnDeliveryDate
    std::array<bool, 9> addInfoLoaded{};
    std::function<QColor(const ProductNodeData&)> additionalProductColour;
    std::function<QString(const QString& groupId)> accessoryGroupName;
    QString accessoriesWord;
};

// One entry a line made: its index in the list and whether it stands for a found article.
struct QuickAddMade
{
    int index = -1;
    bool found = false;
};

// Reads lines into a list. The look-ups of part numbers and codes are indexed once, when the
// reader is made, so that a block of thousands of lines costs a hash look-up per line.
class QuickAddReader
{
public:
    QuickAddReader(QuickAddContext context, QuickAddServices& services);
    ~QuickAddReader();

    // Reads one line and appends its entries (the article, then its accessories). A line
    // without anything in it adds nothing. Throws what the order-identifier service throws.
    std::vector<QuickAddMade> addLine(PartsList& list, QStringView line, const QuickAddOptions& options);

    // FindProductRow on the index: part numbers (leading "'", "-", '"' dropped) or upper-cased
    // type codes, headings and accessory rows excluded, first in display order.
    const ProductRow* findRow(QString text) const;

private:
    struct Index;
    const ProductRow* lookUpCode(QString& code, QString& code2, QString& partNo) const;
    void appendEntry(PartsList& list, const ProductRow& row, const QString& quantity, const QString& code,
                     const QString& code2, QString customerNo, const QString& remarks);
    std::vector<QuickAddMade> addAccessories(PartsList& list, const ProductRow& row, const QString& quantity,
                                             const QuickAddOptions& options);

    QuickAddContext m_context;
    QuickAddServices& m_services;
    std::unique_ptr<Index> m_index;
};

// The part of an identification line that holds the stroke: after a numeric second part the
// third part, otherwise the fourth; empty unless that part is a whole number.
QString strokeFromCode(const QString& code);

} // namespace kx
