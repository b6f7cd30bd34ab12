#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace kx {

class ProductList;
class ProductListExtensions;
class SettingsStore;
struct ProductRow;

// What the parts list reads from the program: the interface strings of the current language,
// the settings store, the product list with its data-folder extensions, and the folders.
class PartsListSession
{
public:
    virtual ~PartsListSession() = default;
    virtual QString programString(int n) const = 0;
    virtual SettingsStore& settings() = 0;
    virtual const ProductList& productList() const = 0;
    // Replaced at the first activation, so asked for each time.
    virtual const ProductListExtensions& extensions() const = 0;
    virtual QString exportFolder() const = 0;
    virtual QString localDataFolder() const = 0;
    // The parts-list files named on the program's command line.
    virtual QStringList startupFiles() const = 0;
};

// The search fields of the main window as the parts-list commands read them.
struct PartsListSearchFields
{
    QString quantity;
    QString id1;
    QString id2;
    bool id2Visible = false;
    QString x;
    // The additional-search-key box: the chosen item (-1 none) and its text.
    int chosenKey = -1;
    QString chosenKeyText;
    // BtnAppquay: shown for articles of the app store or an order identifier, its caption the code.
    bool appquayVisible = false;
    QString appquayCaption;
};

// The article the detail area shows, as the hints of the parts-list buttons name it.
struct PartsListShownArticle
{
    bool present = false;
    QString partNo;
    QString typeCode;
    QString description;
};

// What the main window shows after its configure command: the codes and the article.
struct PartsListConfigured
{
    QString id1;
    QString id2;
    QString partNo;
    QString typeCode;
};

// The main window as the parts-list commands see it: nothing more than they read and do.
class PartsListHost
{
public:
    virtual ~PartsListHost() = default;
    // The window the parts-list window belongs to and docks beside.
    virtual QWidget* hostWindow() = 0;
    virtual PartsListSearchFields searchFields() const = 0;
    // The product list's selected rows, in display order.
    virtual std::vector<const ProductRow*> selectedRows() const = 0;
    // After an add the search text is selected, ready for the next article.
    virtual void selectSearchText() = 0;
    virtual PartsListShownArticle shownArticle() const = 0;

    // Showing the article of a parts-list entry, step by step as the main window searches.
    // The product list loses its focus and selection first.
    virtual void clearProductListSelection() = 0;
    // SelectProductByQuery in select mode: the row of a type code or part number.
    virtual bool selectArticle(const QString& query) = 0;
    // IDCodeSearch: the article an identification code ("ID1|ID2" for two lines) stands for.
    virtual bool searchIdentificationCode(const QString& code) = 0;
    // An order identifier: BtnAppquay shows it (image 1), EditID1 the part number, and the live
    // search runs with the button kept.
    virtual bool showOrderIdentifier(const QString& orderId, const QString& partNo) = 0;
    // Found: the search fields take the entry's codes and length, and the details are refreshed.
    virtual void showEntryFields(const QString& id1, const QString& id2, const QString& stroke) = 0;

    // The edit dialog's BtnConfigureAgain follows the detail area's BtnConfigure: shown with it,
    // and running its command; then EditID1, EditID2, LabelPartNo and LabelTypeCode are read.
    virtual bool configureButtonShown() const = 0;
    virtual PartsListConfigured configureAgain() = 0;
};

} // namespace kx
