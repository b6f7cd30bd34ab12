#include "app/ui/partslistadapters.h"

#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kx {

QString SessionPartsList::programString(int n) const
{
    return m_session.programString(n);
}

SettingsStore& SessionPartsList::settings()
{
    return m_session.settings();
}

const ProductList& SessionPartsList::productList() const
{
    return m_session.productList();
}

const ProductListExtensions& SessionPartsList::extensions() const
{
    return m_session.extensions();
}

QString SessionPartsList::exportFolder() const
{
    return m_session.folders().exportFolder;
}

QString SessionPartsList::localDataFolder() const
{
    return m_session.folders().localDataFolder;
}

QStringList SessionPartsList::startupFiles() const
{
    return m_session.startupOptions().partsListFiles;
}

QWidget* MainWindowPartsList::hostWindow()
{
    return &m_window;
}

PartsListSearchFields MainWindowPartsList::searchFields() const
{
    const SearchBar* bar = m_window.searchBar();
    PartsListSearchFields fields;
    fields.quantity = bar->quantity()->text();
    fields.id1 = bar->editId1()->text();
    fields.id2 = bar->editId2()->text();
    fields.id2Visible = bar->secondLineVisible();
    fields.x = bar->editX()->text();
    fields.chosenKey = bar->custNoBox()->currentIndex();
    fields.chosenKeyText = bar->custNoBox()->currentText();
    return fields;
}

std::vector<const ProductRow*> MainWindowPartsList::selectedRows() const
{
    const std::vector<ProductRow*> rows = m_window.productList()->selectedRows();
    return {rows.begin(), rows.end()};
}

void MainWindowPartsList::selectSearchText()
{
    m_window.searchBar()->editId1()->selectAll();
}

void MainWindowPartsList::showArticle(const ProductRow& row, const QString& id1, const QString& id2,
                                      const QString& stroke)
{
    m_window.productList()->clearSelection();
    m_window.productList()->focusRow(&row);
    SearchBar* bar = m_window.searchBar();
    bar->editX()->setText(stroke);
    bar->editId1()->setText(id1);
    bar->editId2()->setText(id2);
    m_window.showArticleDetails();
}

} // namespace kx
