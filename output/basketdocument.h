#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

class ProductListExtensions;
struct ProductNodeData;

// The basket handed to the maker's web shop, built in three steps (start, one line per article,
// finish) by the main window's selection and by the parts list alike. In online-shop mode it is
// an HTML page with a table and a form that adds everything to the shop's basket; in
// configure-price-quote mode a JSON document for the cart service.

enum class BasketMode
{
    OnlineShop,
    Cpq,
};

// What the document reads from the program around it.
struct BasketSite
{
    QString basketWord;        // interface string 25
    QString quantityWord;      // the hint of the quantity field
    QString partNoHeader;      // product-list column headers: part number,
    QString typeHeader;        //   type code
    QString designationHeader; //   and designation
    QString globalWebRoot;     // the maker's global web root (the logo's link)
    QString addToBasketRoot;   // ShopBaseUrl + "ols"
    QString chinaShopRoot;     // the China web shop's root, ending with "/"
    int languageEntry = -1;
    bool onlineShopChecked = true; // the settings dialog's online-shop option
    QString campaignCode;
    QString userName; // the Windows user name in upper case
};

// The language entry whose shop lives under the China root.
inline constexpr int kBasketChinaEntry = 61;

// The JSON string escaping of the cart document: backspace, tab, line feed, form feed, carriage
// return, double quote, slash and backslash get a backslash escape; any other character below 32
// or above 126 becomes "\u" and four upper-case hexadecimal digits.
QString escapeJsonString(const QString& text);
// Text for an HTML table cell or attribute value: & < > " ' escaped.
QString escapeHtml(const QString& text);
// With rounding on, the quantity raised to the next multiple of the packing unit; a quantity or
// unit that is not a whole number (or a unit below 1) leaves the quantity as it is.
QString roundedQuantity(const QString& quantity, const QString& packingUnit, bool roundUp);

class BasketDocument
{
public:
    BasketDocument(BasketMode mode, BasketSite site);

    BasketMode mode() const { return m_mode; }
    // RoundUpToPackingUnit: raise each line's quantity to whole packing units.
    void setRoundUpToPackingUnit(bool on) { m_roundUp = on; }
    bool roundUpToPackingUnit() const { return m_roundUp; }

    // Add2BasketHTMLPrepareHeader: starts a document (clearing the buffer); the title is the
    // heading above the table or the JSON description. Always true.
    bool prepareHeader(const QString& title);
    // Add2BasketHTMLAddLine.
    void addLine(int position, const QString& partNo, bool isLast, const QString& stroke,
                 const QString& packingUnit, const QString& id2, const QString& id1,
                 const QString& description, const QString& typeCode, const QString& quantity);
    // The closing lines of Add2BasketHTMLPrepareFooterAndSave; delivering the document (file
    // and browser, or upload) is the caller's.
    void prepareFooter();

    const QStringList& lines() const { return m_lines; }
    // The lines joined with CR LF, with a CR LF after the last, as UTF-8.
    QByteArray text() const;
    // "Export.html": the text with a UTF-8 byte-order mark.
    QByteArray htmlFile() const;

private:
    BasketMode m_mode;
    BasketSite m_site;
    bool m_roundUp = false;
    QStringList m_lines;
    QStringList m_inputs; // BasketInputs
    QStringList m_rows;   // BasketRows
};

// One article of a basket, as the three steps take it.
struct BasketLine
{
    QString partNo;
    QString stroke;
    QString packingUnit;
    QString id2;
    QString id1;
    QString description;
    QString typeCode;
    QString quantity;
};
// The lines of the main window's multi-selection, in list order, without the rows selections
// withhold (headings; while the additional products restrict selections, every other row).
// Quantity and packing unit are both the row's packing unit; no codes, no stroke.
QList<BasketLine> basketLinesOfRows(const std::vector<const ProductNodeData*>& rows,
                                    const ProductListExtensions& extensions);
// The whole document: header with the title, the lines at positions 1..n (the last one closes
// the list), footer.
void fillBasket(BasketDocument& document, const QString& title, const QList<BasketLine>& lines);

// The messages of a cart upload. title and text of a message box.
struct BasketMessage
{
    QString title;
    QString text;
};
// Status 201: success; anything else: failure, naming the service, the answer and the status.
BasketMessage cpqTransferMessage(int status, const QString& responseText, const QString& serviceRoot,
                                 int count, const QString& cpqCaption, const QString& userName);
inline constexpr int kCpqCreated = 201;

// The caption of the configure-price-quote option in the settings dialog.
inline constexpr char kCpqCaption[] = "CPQ";

} // namespace kx
