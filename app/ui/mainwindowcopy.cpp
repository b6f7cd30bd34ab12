#include "app/ui/mainwindowcopy.h"

#include "app/session.h"
#include "app/settingskeys.h"
#include "app/settingsstore.h"
#include "app/ui/mainwindow.h"
#include "output/ui/detailpanel.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "services/serviceconfig.h"

#include <QLineEdit>

namespace kx {

namespace {

// The first tree-node id of an additional product tells its data-folder list (1..8).
int dataFolderList(const ProductNodeData& row)
{
    return int(row.treeNodeIds[0]) - 8999;
}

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
    DisplayedArticle a;
    const SearchBar* search = m_window.searchBar();
    a.editId1 = search->editId1()->text();
    a.editId2 = search->editId2()->text();
    a.id2Visible = search->secondLineVisible();
    a.editX = search->editX()->text();
    a.addInfo = slots();
    const ProductRow* row = m_window.productList()->currentRow();
    if (!row) {
        return a;
    }
    const ProductNodeData& d = row->data;
    a.hasRow = true;
    a.partNo = m_window.detailPanel()->shownPartNo();
    a.typeCode = d.typeCode;
    a.description = d.description;
    a.packingUnit = d.packingUnit;
    a.editNo = d.packingUnit;
    a.kind = d.kindCode;
    a.coreRange = d.starCode == star::CoreRange;
    a.photoName = d.pictureName;
    a.symbolName = d.symbolName;
    for (int i = 0; i < 9; ++i) {
        a.addInfo[size_t(i)].value = d.addInfo[size_t(i)];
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
        const ProductNodeData& d = row->data;
        if (d.isGroupHeading) {
            continue;
        }
        TableRow r;
        r.partNo = partNoCellText(d, m_session.extensions());
        r.typeCode = d.typeCode;
        r.description = d.description;
        r.packingUnit = d.packingUnit;
        r.kind = d.kindCode;
        r.coreRange = d.starCode == star::CoreRange;
        r.listIndex = d.kindCode == kind::AdditionalProduct ? dataFolderList(d) : 0;
        r.photoName = d.pictureName;
        r.symbolName = d.symbolName;
        r.addInfo = d.addInfo;
        r.ownLink = d.kindCode == kind::AdditionalProduct ? d.docLink : QString();
        rows << r;
    }
    return rows;
}

ReportWords MainWindowCopySource::words() const
{
    const QString locale = m_session.programString(4);
    const QString country = locale.right(2);
    const bool stopwatch =
        country == QLatin1String("us") || country == QLatin1String("mx") || country == QLatin1String("ca");
    return ReportWords::fromProgramStrings([this](int n) { return m_session.programString(n); }, stopwatch);
}

ReportSite MainWindowCopySource::site() const
{
    ReportSite s;
    s.shopBaseUrl = readServiceConfig(m_session.settings()).webServerUrl;
    const QString locale = m_session.programString(4);
    s.shopCountryPath = locale.right(2) + u'/' + locale.left(2);
    return s;
}

TableContext MainWindowCopySource::tableContext() const
{
    TableContext c;
    c.slots = slots();
    const ProductListExtensions& extensions = m_session.extensions();
    for (int i = 0; i < 8; ++i) {
        c.listColours[size_t(i)] = extensions.groupBackColour(i + 1);
        c.listDescriptions[size_t(i)] = extensions.groupDescription(i + 1);
    }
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
