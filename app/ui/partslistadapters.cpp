/*
 * Two adapters give the parts list what it needs from the rest of the program. SessionPartsList
 * forwards each call to the session. MainWindowPartsList reads and drives the main window: the
 * search bar's fields, the product list view's selection and current row, and detail-panel widgets
 * looked up by object name. Its only state, m_entryOrderId, links showOrderIdentifier to a later
 * showEntryFields, which puts the order identifier back on the button after the details refresh.
 */
#include "app/ui/partslistadapters.h"

#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "output/ui/detailpanel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "search/ui/searchcontroller.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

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
    // isHidden reflects the button's own hidden flag, not whether its parents are shown; without
    // the button, both appquay fields keep their defaults.
    if (const auto* appquay = m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnAppquay"))) {
        fields.appquayVisible = !appquay->isHidden();
        fields.appquayCaption = appquay->text();
    }
    return fields;
}

std::vector<const ProductRow*> MainWindowPartsList::selectedRows() const
{
    const std::vector<ProductRow*> rows = m_window.productList()->selectedRows();
    // The view's pointers are converted to const pointers.
    return {rows.begin(), rows.end()};
}

void MainWindowPartsList::selectSearchText()
{
    m_window.searchBar()->editId1()->selectAll();
}

PartsListShownArticle MainWindowPartsList::shownArticle() const
{
    PartsListShownArticle article;
    const DetailPanel* panel = m_window.detailPanel();
    const auto text = [panel](const char* name) {
        const auto* label = panel->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    };
    // present follows the list's current row, while the texts come from the detail labels, each
    // empty when its label is missing.
    article.present = m_window.productList()->currentRow() != nullptr;
    article.partNo = text("LabelPartNo");
    article.typeCode = text("LabelTypeCode");
    article.description = text("LabelDESCRIPTION");
    return article;
}

bool MainWindowPartsList::configureButtonShown() const
{
    const auto* configure = m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnConfigure"));
    // Visibility is judged relative to the main window, so a hidden window does not by itself make
    // the button count as hidden.
    return configure && configure->isVisibleTo(&m_window);
}

PartsListConfigured MainWindowPartsList::configureAgain()
{
    // The button's own handler: offline or online as BtnOffline says, errors reported there.
    if (auto* configure = m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnConfigure"))) {
        // The fields below are read only after click() returns, so they show whatever the button's
        // handler has set by then.
        configure->click();
    }
    const PartsListShownArticle shown = shownArticle();
    return {m_window.searchBar()->editId1()->text(), m_window.searchBar()->editId2()->text(), shown.partNo,
            shown.typeCode};
}

void MainWindowPartsList::clearProductListSelection()
{
    ProductListView* list = m_window.productList();
    // Multi-selection is left first; then both the selection and the current index are cleared.
    m_window.leaveMultiSelection();
    list->clearSelection();
    list->selectionModel()->clearCurrentIndex();
}

bool MainWindowPartsList::selectArticle(const QString& query)
{
    // An empty query returns false without asking the window; the identification-code search below
    // works the same way.
    return !query.isEmpty() && m_window.selectArticle(query);
}

bool MainWindowPartsList::searchIdentificationCode(const QString& code)
{
    return !code.isEmpty() && m_window.searchController()->identificationCodeSearch(code);
}

bool MainWindowPartsList::showOrderIdentifier(const QString& orderId, const QString& partNo)
{
    m_window.detailPanel()->setAppStoreButton(orderId, 1);
    m_entryOrderId = orderId;
    // The part number goes into the first search field and the live search runs on it; the result
    // counts as found only if the current row has exactly that part number.
    m_window.searchBar()->editId1()->setText(partNo);
    // Not from the search field: the button keeps the order identifier.
    m_window.searchController()->runLiveSearch(false);
    const ProductRow* row = m_window.productList()->currentRow();
    const bool found = row && row->data.partNo == partNo;
    if (!found) {
        // A miss forgets the identifier, so a later showEntryFields does not reapply it.
        m_entryOrderId.clear();
    }
    return found;
}

void MainWindowPartsList::showEntryFields(const QString& id1, const QString& id2, const QString& stroke)
{
    SearchBar* bar = m_window.searchBar();
    bar->editX()->setText(stroke);
    bar->editId1()->setText(id1);
    bar->editId2()->setText(id2);
    // The second line is only ever opened here, never closed.
    if (!id2.isEmpty()) {
        bar->setSecondLineVisible(true);
    }
    m_window.showArticleDetails();
    // The identifier is reapplied after showArticleDetails and then cleared, so it holds for one
    // entry only.
    if (!m_entryOrderId.isEmpty()) {
        m_window.detailPanel()->setAppStoreButton(m_entryOrderId, 1);
        m_entryOrderId.clear();
    }
}

} // namespace kx
