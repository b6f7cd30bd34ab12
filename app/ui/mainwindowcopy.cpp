#include "app/ui/mainwindowcopy.h"

#include "app/copycontext.h"
#include "app/session.h"
#include "app/settingskeys.h"
#include "app/settingsstore.h"
#include "app/ui/mainwindow.h"
#include "catalogue/localarchives.h"
#include "output/ui/detailpanel.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "services/httptransport.h"
#include "services/pdhdatasheet.h"
#include "services/serviceconfig.h"
#include "services/serviceerrors.h"

#include <QLabel>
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

QList<TableRow> MainWindowCopySource::selectedRows(bool withQuickData)
{
    std::unique_ptr<NetworkTransport> transport;
    if (withQuickData) {
        transport = std::make_unique<NetworkTransport>(readServiceConfig(m_session.settings()).timeoutMs);
    }
    QList<TableRow> rows;
    for (const ProductRow* row : m_window.productList()->selectedRows()) {
        if (row->data.isGroupHeading) {
            continue;
        }
        TableRow r = tableRowFor(m_session, *row);
        // One request per row: the dialog offers this only below 101 rows.
        if (transport && !r.fastType && !r.protectedRow) {
            r.quickData = quickDataFor(m_session, row->data.partNo, *transport);
        }
        rows << r;
    }
    return rows;
}

QList<QuickDataPair> MainWindowCopySource::quickData()
{
    const ProductRow* row = m_window.productList()->currentRow();
    if (!row) {
        return {};
    }
    NetworkTransport transport(readServiceConfig(m_session.settings()).timeoutMs);
    return quickDataFor(m_session, row->data.partNo, transport);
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

namespace {

QImage labelPicture(const QWidget* panel, const QStringList& names)
{
    for (const QString& name : names) {
        if (const auto* label = panel->findChild<QLabel*>(name)) {
            const QPixmap pixmap = label->pixmap();
            if (!pixmap.isNull()) {
                return pixmap.toImage();
            }
        }
    }
    return {};
}

} // namespace

QImage MainWindowCopySource::picture(CopyPicture which)
{
    const QWidget* panel = m_window.detailPanel();
    switch (which) {
    case CopyPicture::Drawing:
        return labelPicture(panel, {QStringLiteral("Image_SI0"), QStringLiteral("ImagePhoto")});
    case CopyPicture::Photo:
        return labelPicture(panel, {QStringLiteral("ImagePICHiRes"), QStringLiteral("Image_SI0"),
                                    QStringLiteral("ImagePhoto")});
    case CopyPicture::Symbol: {
        // Nothing without a small symbol; the large one comes from the archive when it is there.
        const QImage small = labelPicture(panel, {QStringLiteral("Image_Sym")});
        const ProductRow* row = m_window.productList()->currentRow();
        if (small.isNull() || !row) {
            return {};
        }
        if (const std::optional<QByteArray> bytes =
                m_session.archives().localPicture(row->data.partNo, PictureKind::Symbol)) {
            QImage large;
            if (large.loadFromData(*bytes, "JPG")) {
                return large;
            }
        }
        return labelPicture(panel, {QStringLiteral("ImageSymHiRes"), QStringLiteral("Image_Sym")});
    }
    }
    return {};
}

std::optional<QString> MainWindowCopySource::symbolDxfName(const QString& partNo)
{
    ServiceConfig config = readServiceConfig(m_session.settings());
    config.userAgent = m_session.clientIdentity();
    NetworkTransport transport(config.timeoutMs);
    try {
        return getAttributeText(transport, PdhUnitCache::shared(), pdhEndpoint(config), partNo);
    } catch (const ServiceError&) {
        // No answer, no address: the copy does nothing, as with an article without symbol.
        return std::nullopt;
    }
}

} // namespace kx
