#pragma once

#include "base/stringnumbers.h"
#include "catalogue/cataloguelist.h"
#include "catalogue/ziparchive.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx {

class Catalogue;
class ProductList;

// The two web-shop roots (configuration; both end with "/").
struct ShopRoots
{
    QString global;
    QString china;
};

// Everything a language entry decides besides its interface strings.
struct LanguageValues
{
    int entry = -1;
    int productLanguage = 6;
    int nodeLanguage = 4;
    QString shopBaseUrl;
    QString shopLocale;      // "en-gb_gb"
    QString shopCountryPath; // "gb/en"
    QString languageCode;    // "EN", "PT_BR"
    QString catalogueLanguage;
    QString defaultSalesOrg;
    QString defaultCustomer;
    QString countryWebRoot; // "https://www." + web domain
    QString rightClickHint; // CR LF + string 9, appended to hints of buttons with a context menu
    QString lengthCaption;  // " " + string 11 + " "
    bool leftToRight = true;
};

// Interface string n of the entry being applied.
using StringSource = std::function<QString(int)>;

LanguageValues languageValuesFor(int entry, const StringSource& s, const ShopRoots& roots, bool internalMode);

// The catalogue archive exists for fewer languages than the datasheets: everything else reads
// the English catalogue.
QString catalogueLanguageFor(const QString& languageCode);
// Persian and Hebrew read right to left.
bool isRightToLeftEntry(int entry);
// Line 2 of a block: "product,node"; out-of-range numbers fall back to English (6, 4).
std::pair<int, int> parseLanguageNumbers(const QString& line);

// The campaign identifier appended to web links; chosen once at start by the start language.
struct Campaign
{
    QString code;
    QString query() const { return QStringLiteral("?fwacid=") + code; }
    QString param() const { return QStringLiteral("&fwacid=") + code; }
};
// The start language's code from the table of the link builders; the last two entries have none.
QString defaultCampaignCode(int entry);

// The core-range legend and star: America's countries advertise the stopwatch range with a link
// to the quick-delivery page, everyone else the plain "quickly available" wording.
struct CoreRangeWording
{
    bool linked = false;
    QString link;            // the quick-delivery page, empty without link
    QString standardCaption; // LabelStandard
    QString star3Caption;    // LabelStar3; also the hint of the core-range filter button
    QString starHint;        // hint of LabelStar3, LabelStar2 and LabelStar
};
// America's countries (the shop locale ends with "us", "mx" or "ca").
bool isStopwatchCountry(const QString& shopLocale);
CoreRangeWording coreRangeWording(const QString& shopLocale, const QString& stopwatchRange,
                                  const QString& quicklyAvailable, const QString& globalWebRoot);

// Add-to-basket buttons: hidden for right-to-left entries and in a dealer edition that shows its
// picture; with the configure-price-quote target the basket word says so.
struct BasketTexts
{
    bool visible = true;
    QString singleHint;
    QString singleCaption;
    QString multiHint;
    QString multiCaption;
    QString menuCaption;
};
BasketTexts basketTexts(const QString& basketWord, const QString& rightClickHint, bool leftToRight,
                        bool dealerPictureShown, bool cpqTarget, const QString& cpqCaption);

// The local datasheet and catalogue archives of a language: "Datasheets.<code>.DAT" and
// "Catalog.<catalogue language>.CAT" beside the program. Either may be missing or damaged; the
// documents are then taken online and nothing is reported.
class DocumentArchives
{
public:
    DocumentArchives();
    ~DocumentArchives();
    DocumentArchives(const DocumentArchives&) = delete;
    DocumentArchives& operator=(const DocumentArchives&) = delete;

    // Closes the previous language's archives and opens this one's. The archives are opened on
    // the first question about them: their key derivation is the costliest step of a start, and
    // commands that never look at a document should not pay for it.
    void open(const QString& exeFolder, const QString& languageCode, const QByteArray& password);
    void close();

    static QString datasheetFileName(const QString& languageCode);
    static QString catalogueFileName(const QString& catalogueLanguage);

    bool datasheetAvailable() const { return opened().m_datasheet != nullptr; }
    bool catalogueAvailable() const { return opened().m_catalogue != nullptr; }
    const ZipArchive* datasheet() const { return opened().m_datasheet.get(); }
    const ZipArchive* catalogue() const { return opened().m_catalogue.get(); }
    // "PDF.TXT" and "PARTNO_.TXT" of the catalogue archive, line k of one belonging to line k of the
    // other.
    const CatalogueList& cataloguePdfIndex() const { return opened().m_pdfIndex; }
    const CatalogueList& cataloguePartNoIndex() const { return opened().m_partNoIndex; }
    // The version dates; nullopt when the archive is missing or its date cannot be read.
    std::optional<QDate> datasheetDate() const { return opened().m_datasheetDate; }
    std::optional<QDate> catalogueDate() const { return opened().m_catalogueDate; }
    // Messages of available archives whose version date could not be read, for the caller to show.
    QStringList dateMessages() const { return opened().m_messages; }

private:
    struct Pending
    {
        QString exeFolder;
        QString languageCode;
        QByteArray password;
    };
    const DocumentArchives& opened() const;
    void openNow(const Pending& pending) const;

    mutable std::optional<Pending> m_pending;
    mutable std::unique_ptr<ZipArchive> m_datasheet;
    mutable std::unique_ptr<ZipArchive> m_catalogue;
    mutable CatalogueList m_pdfIndex;
    mutable CatalogueList m_partNoIndex;
    mutable std::optional<QDate> m_datasheetDate;
    mutable std::optional<QDate> m_catalogueDate;
    mutable QStringList m_messages;
};

// The pack-size suffix of a description rebuilt with a new label: "Zylinder (Size of pack:10)"
// gives " (Gebindegröße:10)". Empty when the old description has no "(...:...)" part.
QString rebuildPackSizeSuffix(const QString& oldDescription, const QString& packSizeLabel);

// Re-translates the descriptions of every row (children included, in tree order) that carries a
// designation id. Rows of additional products keep their own text: their designation-id field
// holds their accessory list, and the catalogue has no translation of a site's own product.
// Returns the number of rows changed.
int retranslateProductRows(ProductList& list, const Catalogue& catalogue, int productLanguage,
                           const QString& packSizeLabel);

// Product-tree names after a switch. Ids 8000..8509 and 9000..9010 name nodes of the data folder
// and keep their names, as does any other node not from the catalogue's tree list (line < 0);
// 9999 is the outdated-products node and takes that caption.
bool keepsTreeNodeName(int id);
QString treeRootName(const CatalogueList& nodeNames, int rootLine, int nodeLanguage,
                     const QString& programVersion);
QString retranslatedTreeNodeName(const CatalogueList& nodeNames, int id, int line, int nodeLanguage,
                                 const QString& currentName, const QString& outdatedCaption);
// The same for a whole tree given as a list in tree order, root first.
struct TreeNodeName
{
    int id = 0;
    int line = 0;
    QString name;
};
void retranslateTreeNames(std::vector<TreeNodeName>& nodes, const CatalogueList& nodeNames, int nodeLanguage,
                          const QString& outdatedCaption, const QString& programVersion);

// Menu short-cut text with the keyboard layout's name of the Ctrl key in place of the first
// "Ctrl" (exact letter case); unchanged when the layout has no name of its own.
QString withCtrlKeyName(const QString& shortcutText, const QString& ctrlKeyName);

} // namespace kx
