#pragma once

#include "search/productlist.h"
#include "search/searchengine.h"

namespace kx {

// A search without a window: the focus and the rows of the list are all a search leaves behind.
// Whatever a window would show besides (details, tree, buttons, history) has no place here, so
// those steps do nothing. The command-line tool, the benchmarks and the fuzz harness search
// through it, so they all see the same rows the window would focus.
class HeadlessSearchView final : public SearchView
{
public:
    explicit HeadlessSearchView(ProductList& list) : m_list(list) {}

    ProductRow* focusedRow() const override { return m_focused; }
    void focusRow(ProductRow* row) override { m_focused = row; }
    void reset() { m_focused = nullptr; }

    // The whole list again, as the window shows it after its filters go off.
    void resetFilters() override
    {
        for (const auto& row : m_list.rows()) {
            row->hidden = false;
        }
    }
    // No selection; the focus stays as a window's does.
    void collapseAndUnselectAll() override {}
    void switchOffColumnFilters() override {}
    void showArticleDetails(bool) override {}
    void updateTreeForFocus() override {}
    void restartHistoryTimer() override {}
    // No additional-search-key box.
    bool searchKeyPanelVisible() const override { return false; }
    void hideAppquay() override {}
    void showAppquay(const QString&) override {}
    void clearAppquay() override {}
    void productKeyFound(const QString&) override {}
    void productKeyNotFound(const QString&) override {}

private:
    ProductList& m_list;
    ProductRow* m_focused = nullptr;
};

} // namespace kx
