#pragma once

#include "search/onlinesearchsteps.h"
#include "search/productlist.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx {

class Catalogue;
class ProductListExtensions;

// The texts of the search fields as the search reads and writes them. The window copies its
// fields in before a search and shows them afterwards.
struct SearchFields
{
    QString id1;
    QString id2;
    QString x;
    bool id2Visible = false;
};

struct SearchOptions
{
    bool matchcode = false;   // "Matchcode"
    bool liveIdSearch = true; // "LiveIDSearch"
};

// What a search does to the window around the list. Every hook is pure: each view says what the
// step means for it, even when that is nothing (the command-line tool has no buttons).
class SearchView
{
public:
    virtual ~SearchView() = default;
    virtual ProductRow* focusedRow() const = 0;
    // Focus, select and scroll into view.
    virtual void focusRow(ProductRow* row) = 0;
    // Filter buttons released, every row visible again, filter mode off.
    virtual void resetFilters() = 0;
    virtual void collapseAndUnselectAll() = 0;
    // The type, designation and information filters off, the key filter button released.
    virtual void switchOffColumnFilters() = 0;
    virtual void showArticleDetails(bool keepSearchFields) = 0;
    // The product tree follows the focused row.
    virtual void updateTreeForFocus() = 0;
    virtual void restartHistoryTimer() = 0;
    // The additional-search-key panel is on screen.
    virtual bool searchKeyPanelVisible() const = 0;
    // The app-store button: hidden, showing an order identifier, or emptied.
    virtual void hideAppquay() = 0;
    virtual void showAppquay(const QString& orderId) = 0;
    virtual void clearAppquay() = 0;
    // A spare-parts product key was resolved / could not be resolved (the detail area is reset).
    virtual void productKeyFound(const QString& key) = 0;
    virtual void productKeyNotFound(const QString& key) = 0;
};

// The search of the search field: classifies the typed text, runs the passes over the rows of
// the product list in display order and focuses the first match. It never builds a hit list.
// No widgets: the window is reached through SearchView, the services through OnlineSearchSteps.
class SearchEngine
{
public:
    SearchEngine(ProductList& list, const ProductListExtensions& extensions, const Catalogue& catalogue,
                 SearchView& view, OnlineSearchSteps& online);
    ~SearchEngine();

    SearchFields& fields() { return m_fields; }
    const SearchFields& fields() const { return m_fields; }
    void setOptions(const SearchOptions& options) { m_options = options; }
    const SearchOptions& options() const { return m_options; }

    // The search-field pipeline: product key, order identifier, the passes, the match-code
    // retry and identification codes, then the detail refresh.
    void runLiveSearch(bool fromSearchField = true);
    // Finds the row of a part number or type code and focuses it. Select mode (the program
    // selects an article) fills the search fields from the row; search mode (the user typed)
    // clears the filters first and also accepts prefixes.
    bool selectProductByQuery(const QString& query, bool selectMode, bool keepSearchText = false);
    // Decodes an identification code and selects the article it stands for.
    bool idCodeSearch(const QString& text);

    // The row count remembered by the last search in search mode.
    int lastRowCount() const { return m_lastRowCount; }

    // The first row a query would focus, without touching the window or the fields: the passes
    // of selectProductByQuery in search mode. For tools and benchmarks.
    ProductRow* findFirst(const QString& query) const;

private:
    enum class Pass
    {
        None,
        Exact,
        Prefix,
        SearchKey,
        Type,
        SeparatorBlind,
        Length
    };
    struct Located
    {
        ProductRow* row = nullptr;
        Pass pass = Pass::None;
        QString length; // found by the length pass
    };
    class Rows;
    const Rows& rows() const;
    // Step 3 of the passes: trimmed, then one leading "'", "-" and '"' removed.
    static QString normaliseQuery(const QString& query);
    Located locate(const QString& query, bool selectMode) const;
    bool isIdCodePrefix(const QString& text) const;
    bool tryDecodedAnswer(const QString& answer);

    ProductList& m_list;
    const ProductListExtensions& m_extensions;
    const Catalogue& m_catalogue;
    SearchView& m_view;
    OnlineSearchSteps& m_online;
    SearchFields m_fields;
    SearchOptions m_options;
    int m_lastRowCount = 0;
    mutable std::unique_ptr<Rows> m_rows;
};

} // namespace kx
