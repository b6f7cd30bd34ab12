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
    // An entry's article: the row focused alone, the search fields from the entry, the details.
    virtual void showArticle(const ProductRow& row, const QString& id1, const QString& id2,
                             const QString& stroke) = 0;
};

} // namespace kx
