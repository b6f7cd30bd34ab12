#pragma once

#include "search/searchengine.h"

#include <QObject>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace kx {

class AdditionalSearchKeys;
class ProductListView;
class SearchBar;

// What a search needs from the window around the search bar and the list: the detail area,
// the filters and the tree, the app-store button and the history. The main window implements
// it; each step is the window's to carry out, none is skipped silently.
class SearchHost
{
public:
    virtual ~SearchHost() = default;
    // The detail refresh of the focused row.
    virtual void showArticleDetails(bool keepSearchFields) = 0;
    // Back from multi-selection to the single-article panels.
    virtual void leaveMultiSelection() = 0;
    // The toolbar is shown (Tab then goes to the quantity field).
    virtual bool toolBarVisible() const = 0;
    // Filter buttons released, every row visible again, filter mode off; list and counter follow.
    virtual void resetFilters() = 0;
    // The type, designation and information filters off, the key filter button released.
    virtual void switchOffColumnFilters() = 0;
    // The product tree follows the focused row.
    virtual void updateTreeForFocus() = 0;
    virtual void restartHistoryTimer() = 0;
    // The app-store button: hidden, showing an order identifier, or emptied.
    virtual void hideAppquay() = 0;
    virtual void showAppquay(const QString& orderId) = 0;
    virtual void clearAppquay() = 0;
    // The length field filled a new length into the focused row's type code: the detail area
    // shows it.
    virtual void showLengthTypeCode(const QString& typeCode) = 0;
    // A spare-parts product key was searched: the online-search labels point at the key itself,
    // found or not.
    virtual void pointLinksAtProductKey(const QString& key) = 0;
};

// Connects the search fields, the additional-search-key box and the product list to the search
// engine: the key handling of EditID1, EditID2 and Edit_X, the deferred search of order
// identifiers, the drawing and choice of CustNoCB, and what a search does to the list.
class SearchController : public QObject, public SearchView
{
    Q_OBJECT
public:
    SearchController(ProductList& list, const ProductListExtensions& extensions, const Catalogue& catalogue,
                     SearchBar* searchBar, ProductListView* view, OnlineSearchSteps& online, SearchHost& host,
                     QObject* parent = nullptr);
    ~SearchController() override;

    SearchEngine& engine() { return *m_engine; }
    void setOptions(const SearchOptions& options) { m_engine->setOptions(options); }
    // Fills CustNoCB from the keys of the data folder; hidden when there is no key file.
    void setSearchKeys(const AdditionalSearchKeys* keys);
    bool deferredSearch() const { return m_deferredSearch; }

    // What the window calls: the search of the search field, and a selection by the program.
    // fromSearchField false: the program runs it, and BtnAppquay keeps what it shows.
    void runLiveSearch(bool fromSearchField = true);
    bool selectProductByQuery(const QString& query, bool selectMode, bool keepSearchText = false);
    // Searches the program runs on a text it was handed (the clipboard monitor): the fields are
    // read before and shown after, as around every search. showFields shows them in between,
    // before a handler that reads them from the window (the key box's change handler).
    bool runProgramSearch(const std::function<bool(SearchEngine&)>& steps);
    void showFields() { writeFields(); }
    // IDCodeSearch: selects the article an identification code stands for.
    bool identificationCodeSearch(const QString& code);
    // Edit_X changed: range check, colours and the filled type code.
    void lengthChanged();
    // A key of CustNoCB was chosen.
    void chooseSearchKey(int index);
    // BtnAdditionalSearchDocumentation: the documentation of the key chosen in CustNoCB.
    void keyDocumentationClick();
    // Every refresh of the detail area ends a deferred order-identifier search.
    void detailsRefreshed() { m_deferredSearch = false; }

    // A search of the engine is running: the focus moves it makes are its own, not the user's.
    bool searching() const { return m_searching > 0; }

    // SearchView
    ProductRow* focusedRow() const override;
    void focusRow(ProductRow* row) override;
    void resetFilters() override;
    void collapseAndUnselectAll() override;
    void switchOffColumnFilters() override;
    void showArticleDetails(bool keepSearchFields) override;
    void updateTreeForFocus() override;
    void restartHistoryTimer() override;
    bool searchKeyPanelVisible() const override;
    void hideAppquay() override;
    void showAppquay(const QString& orderId) override;
    void clearAppquay() override;
    void productKeyFound(const QString& key) override;
    void productKeyNotFound(const QString& key) override;

Q_SIGNALS:
    // The chosen key's documentation link, to be opened.
    void keyDocumentationRequested(const QString& link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readFields();
    void writeFields();
    template <typename F> auto withFields(F&& step);

    ProductList& m_list;
    const Catalogue& m_catalogue;
    SearchBar* m_searchBar;
    ProductListView* m_view;
    SearchHost& m_host;
    std::unique_ptr<SearchEngine> m_engine;
    int m_searching = 0;
    const AdditionalSearchKeys* m_keys = nullptr;
    bool m_deferredSearch = false;
    bool m_ctrlDown = false;
    QString m_searchHint;
};

} // namespace kx
