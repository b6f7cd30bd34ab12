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

// Connects the search fields, the additional-search-key box and the product list to the search
// engine: the key handling of EditID1, EditID2 and Edit_X, the deferred search of order
// identifiers, the drawing and choice of CustNoCB, and what a search does to the list.
class SearchController : public QObject, public SearchView
{
    Q_OBJECT
public:
    struct Hooks
    {
        // The detail refresh of the focused row.
        std::function<void(bool keepSearchFields)> showArticleDetails;
        // Back from multi-selection to the single-article panels.
        std::function<void()> leaveMultiSelection;
        // The toolbar is shown (Tab then goes to the quantity field).
        std::function<bool()> toolBarVisible;
    };

    SearchController(ProductList& list, const ProductListExtensions& extensions, const Catalogue& catalogue,
                     SearchBar* searchBar, ProductListView* view, std::unique_ptr<OnlineSearchSteps> online,
                     Hooks hooks, QObject* parent = nullptr);
    ~SearchController() override;

    SearchEngine& engine() { return *m_engine; }
    void setOptions(const SearchOptions& options) { m_engine->setOptions(options); }
    // Fills CustNoCB from the keys of the data folder; hidden when there is no key file.
    void setSearchKeys(const AdditionalSearchKeys* keys);
    bool deferredSearch() const { return m_deferredSearch; }

    // What the window calls: the search of the search field, and a selection by the program.
    void runLiveSearch();
    bool selectProductByQuery(const QString& query, bool selectMode, bool keepSearchText = false);
    // Edit_X changed: range check, colours and the filled type code.
    void lengthChanged();
    // A key of CustNoCB was chosen.
    void chooseSearchKey(int index);

    // SearchView
    ProductRow* focusedRow() const override;
    void focusRow(ProductRow* row) override;
    void resetFilters() override;
    void collapseAndUnselectAll() override;
    void showArticleDetails(bool keepSearchFields) override;
    bool searchKeyPanelVisible() const override;
    void productKeyFound(const QString& key) override;
    void productKeyNotFound(const QString& key) override;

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
    std::unique_ptr<OnlineSearchSteps> m_online;
    std::unique_ptr<SearchEngine> m_engine;
    Hooks m_hooks;
    const AdditionalSearchKeys* m_keys = nullptr;
    bool m_deferredSearch = false;
    bool m_ctrlDown = false;
    QString m_searchHint;
};

} // namespace kx
