#include "app/ui/mainwindowcopy.h"

#include "app/copycontext.h"
#include "app/session.h"
#include "app/settingskeys.h"
#include "app/settingsstore.h"
#include "app/ui/mainwindow.h"
#include "output/ui/detailpanel.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QLineEdit>

namespace kx {

namespace {

constexpr int kFirstInfoColumn = 5;

} // namespace

MainWindowCopySource::MainWindowCopySource(MainWindow& window, Session& session)
    : m_window(window), m_session(session)
{}

std::array<AddInfoSlot, 9> MainWindowCopySource::slots() const
{
    std::array<AddInfoSlot, 9> result;
    const ProductListView* list = m_window.productList();
    for (int i = 0; i < 9; ++i) {
        AddInfoSlot& slot = result[size_t(i)];
        slot.active = !list->isColumnHidden(kFirstInfoColumn + i);
        slot.caption = list->model()->headerData(kFirstInfoColumn + i, Qt::Horizontal).toString();
    }
    return result;
}

DisplayedArticle MainWindowCopySource::displayedArticle() const
{
    const SearchBar* search = m_window.searchBar();
    CopyFields fields;
    fields.id1 = search->editId1()->text();
    fields.id2 = search->editId2()->text();
    fields.id2Visible = search->secondLineVisible();
    fields.x = search->editX()->text();
    DisplayedArticle a;
    if (const ProductRow* row = m_window.productList()->currentRow()) {
        fields.editNo = row->data.packingUnit;
        a = displayedArticleFor(m_session, *row, m_window.detailPanel()->shownPartNo(), fields);
    } else {
        a.editId1 = fields.id1;
        a.editId2 = fields.id2;
        a.id2Visible = fields.id2Visible;
        a.editX = fields.x;
    }
    const std::array<AddInfoSlot, 9> shown = slots();
    for (int i = 0; i < 9; ++i) {
        a.addInfo[size_t(i)].active = shown[size_t(i)].active;
        a.addInfo[size_t(i)].caption = shown[size_t(i)].caption;
    }
    return a;
}

int MainWindowCopySource::selectedCount() const
{
    return int(m_window.productList()->selectedRows().size());
}

QList<TableRow> MainWindowCopySource::selectedRows(bool)
{
    QList<TableRow> rows;
    for (const ProductRow* row : m_window.productList()->selectedRows()) {
        if (!row->data.isGroupHeading) {
            rows << tableRowFor(m_session, *row);
        }
    }
    return rows;
}

ReportWords MainWindowCopySource::words() const
{
    return reportWordsFor(m_session);
}

ReportSite MainWindowCopySource::site() const
{
    return reportSiteFor(m_session);
}

TableContext MainWindowCopySource::tableContext() const
{
    TableContext c = tableContextFor(m_session);
    c.slots = slots();
    return c;
}

bool MainWindowCopySource::trsCopy() const
{
    return m_session.settings().readBool(QLatin1String(settings::Otrs.name), settings::Otrs.defaultValue);
}

QString MainWindowCopySource::languageText() const
{
    return m_session.languageName(m_session.languageIndex());
}

QPair<QString, QString> MainWindowCopySource::idSelections() const
{
    const SearchBar* search = m_window.searchBar();
    return {search->editId1()->selectedText(),
            search->secondLineVisible() ? search->editId2()->selectedText() : QString()};
}

} // namespace kx
