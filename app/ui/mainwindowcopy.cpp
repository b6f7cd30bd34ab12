/*
 * Answers the copy controller's questions by reading the main window's widgets at the moment of
 * each call: the product list's current and selected rows and column headers, the search bar's
 * fields, and named children of the detail panel such as labels, link labels, the quick-datasheet
 * grid and the picture labels. Links are built with the detail-session source's link builder,
 * overlaid with the search fields as they stand at that moment. MainWindowCopy wires this up. It
 * owns the clipboard service and the source, creates the controller and the menus with the window
 * as parent, loads the stored copy options into the controller's dialog, and connects the copy-all
 * buttons.
 */
#include "app/ui/mainwindowcopy.h"

#include "app/copycontext.h"
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "app/ui/toolscontroller.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/localarchives.h"
#include "output/articledetails.h"
#include "output/clipboardservice.h"
#include "output/copyoptionsstore.h"
#include "output/links.h"
#include "output/ui/copymenus.h"
#include "output/ui/detailpanel.h"
#include "output/ui/exportformmulit.h"
#include "output/ui/linklabel.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "services/httptransport.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace kx {

namespace {

// Model column of the first of the nine additional-info columns: slot i reads column 5 + i, so
// slot 0 is column 5 and slot 8 is column 13.
constexpr int kFirstInfoColumn = 5;

} // namespace

MainWindowCopySource::MainWindowCopySource(MainWindow& window, Session& session, ServiceClients& services)
    : m_window(window), m_session(session), m_services(services), m_detailSource(session)
{}

// Builds one slot per additional-info column. A slot is active while the list shows its column and
// takes the column's header as caption. The export permission and default text come from the
// add-info file numbered i + 1 (1 to 9), and keep the slot's defaults when that file is absent.
std::array<AddInfoSlot, 9> MainWindowCopySource::slots() const
{
    std::array<AddInfoSlot, 9> result;
    const ProductListView* list = m_window.productList();
    for (int i = 0; i < 9; ++i) {
        AddInfoSlot& slot = result[size_t(i)];
        slot.active = !list->isColumnHidden(kFirstInfoColumn + i);
        slot.caption = list->model()->headerData(kFirstInfoColumn + i, Qt::Horizontal).toString();
        // Columns marked "NotShowOnClipboard" or enciphered stay off the clipboard.
        if (const AdditionalInfoFile* file = m_session.extensions().addInfoFile(i + 1)) {
            slot.allowsExport = file->onClipboard();
            slot.defaultText = file->emptyValue;
        }
    }
    return result;
}

// Starts from the detail panel's state and the current row's data (null when no row is current),
// then overwrites fields with live widget values.
DisplayedArticle MainWindowCopySource::displayedArticle() const
{
    const ProductRow* row = m_window.productList()->currentRow();
    const DetailPanel* panel = m_window.detailPanel();
    DisplayedArticle a = displayedArticleFromState(m_session, panel->state(), row ? &row->data : nullptr);
    // The search fields as they stand now (the user may have typed since the refresh).
    const SearchBar* search = m_window.searchBar();
    a.editId1 = search->editId1()->text();
    a.editId2 = search->editId2()->text();
    a.id2Visible = search->secondLineVisible();
    a.editX = search->editX()->text();
    // The spin box value becomes text, e.g. a quantity of 3 gives "3".
    a.editNo = QString::number(search->quantity()->value());
    a.id1Hint = search->editId1()->placeholderText();
    // Without a current row, or for an additional product, the basket link stays as
    // displayedArticleFromState set it.
    if (row && row->data.kindCode != kind::AdditionalProduct) {
        // The basket link of the copy is the web shop's, built with the fields as they stand
        // now: a quantity typed after the refresh belongs in it.
        LinkFields fields = linkFieldsOf(panel->state(), m_session.settings().read(settings::Matchcode));
        fields.id1 = a.editId1;
        fields.id2 = a.editId2;
        fields.id2Visible = a.id2Visible;
        fields.x = a.editX;
        fields.quantity = a.editNo;
        a.links.add2Basket = m_detailSource.linkBuilder().add2BasketLink(a.partNo, fields);
    }
    // Only taken when the panel has a "LabelSearchSP" link label; otherwise the caption and link
    // stay as the state gave them.
    if (const LinkLabel* online = panel->linkLabel(QStringLiteral("LabelSearchSP"))) {
        a.onlineSearchCaption = online->text();
        a.onlineSearchLink = online->link();
    }
    // The search-key caption is emptied on every call.
    a.searchKeyCaption.clear();
    // Appends one name/value pair per grid row, with an empty string for a missing cell, so a grid
    // of 4 rows always adds 4 pairs.
    if (const auto* grid = panel->findChild<QTableWidget*>(QStringLiteral("QuickDatasheet"))) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QTableWidgetItem* name = grid->item(r, 0);
            const QTableWidgetItem* values = grid->item(r, 1);
            a.quickData << QuickDataPair{name ? name->text() : QString(),
                                         values ? values->text() : QString()};
        }
    }
    return a;
}

// Counts every selected row, group headings included, while selectedRows skips headings, so the
// two numbers can differ.
int MainWindowCopySource::selectedCount() const
{
    return int(m_window.productList()->selectedRows().size());
}

// The transport is non-null only when quick data is asked for; the link fields and the builder are
// read once and shared by all rows.
QList<TableRow> MainWindowCopySource::selectedRows(bool withQuickData)
{
    HttpTransport* transport = withQuickData ? &m_services.transport() : nullptr;
    // Every row's links are built with the current search fields.
    const LinkFields fields =
        linkFieldsOf(m_window.detailPanel()->state(), m_session.settings().read(settings::Matchcode));
    const LinkBuilder links = m_detailSource.linkBuilder();
    QList<TableRow> rows;
    for (const ProductRow* row : m_window.productList()->selectedRows()) {
        // Group headings carry no article and are left out of the table.
        if (row->data.isGroupHeading) {
            continue;
        }
        TableRow r = tableRowFor(m_session, *row, fields, links);
        // One request per row: the dialog offers this only below 101 rows.
        if (transport && !r.fastType && !r.protectedRow) {
            r.quickData = quickDataFor(m_session, row->data.partNo, *transport);
        }
        rows << r;
    }
    return rows;
}

// Returns an empty list when no row is current.
QList<QuickDataPair> MainWindowCopySource::quickData()
{
    const ProductRow* row = m_window.productList()->currentRow();
    if (!row) {
        return {};
    }
    // The report takes the label pairs of the photo panel, filled now for the focused row.
    DetailPanel* panel = m_window.detailPanel();
    panel->fillQuickDatasheet(row->data.partNo);
    QList<QuickDataPair> pairs;
    // k takes 1, 3, 5, 7 and 9, pairing Label1/Label2 up to Label9/Label10, so at most five pairs;
    // a pair with either label missing is skipped.
    for (int k = 1; k <= 9; k += 2) {
        const auto* name = panel->findChild<QLabel*>(QStringLiteral("Label%1").arg(k));
        const auto* value = panel->findChild<QLabel*>(QStringLiteral("Label%1").arg(k + 1));
        if (name && value) {
            pairs << QuickDataPair{name->text(), value->text()};
        }
    }
    return pairs;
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
    // The session's context, with the slots taken from the list's columns as they are shown now.
    TableContext c = tableContextFor(m_session);
    c.slots = slots();
    return c;
}

bool MainWindowCopySource::trsCopy() const
{
    return m_session.settings().read(settings::Otrs);
}

QString MainWindowCopySource::languageText() const
{
    return m_session.languageName(m_session.languageIndex());
}

// Only the selected part of each ID field; the second stays empty while the second search line is
// hidden.
QPair<QString, QString> MainWindowCopySource::idSelections() const
{
    const SearchBar* search = m_window.searchBar();
    return {search->editId1()->selectedText(),
            search->secondLineVisible() ? search->editId2()->selectedText() : QString()};
}

namespace {

// Tries the names in order and returns the first label pixmap that is not null, as an image; a
// null image if none matches.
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
        // The drawing prefers Image_SI0 and falls back to ImagePhoto, while the photo tries the
        // high-resolution label first.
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
        // The archive bytes are decoded as JPG; when no bytes exist or decoding fails, the
        // high-resolution symbol label is tried, then the small one.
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
    // Reached only for a value outside the three cases.
    return {};
}

// The message is written only on failure, so the caller must pass a valid pointer whenever the
// browser may fail to start.
bool MainWindowCopySource::openInBrowser(int target, const QString& url, QString* message)
{
    if (m_window.linkOpener()->openInBrowser(url, target)) {
        return true;
    }
    *message = QStringLiteral("Could not start the browser for ") + url;
    return false;
}

std::optional<QString> MainWindowCopySource::symbolDxfName(const QString& partNo)
{
    // No answer, no address: the copy does nothing, as with an article without symbol.
    return m_services.symbolDxfName(partNo);
}

MainWindowCopy::MainWindowCopy(MainWindow& window, Session& session, ServiceClients& services)
{
    // The clipboard and the source are made first because the controller and the menus are given
    // references to both.
    m_clipboard = std::make_unique<ClipboardService>();
    m_source = std::make_unique<MainWindowCopySource>(window, session, services);
    m_controller = new CopyController(*m_source, *m_clipboard, &window);
    // The stored copy options reach the dialog before the menus are built on the controller.
    m_controller->dialog()->setOptions(readCopyOptions(session.settings()));
    m_menus = new CopyMenus(*m_controller, *m_source, &window);
    m_menus->setInternalMode(session.internalMode());
    DetailPanel* panel = window.detailPanel();
    m_menus->attachToLabels(panel);
    m_menus->attachSearchMenu(window.searchBar()->searchLabel());
    // The window is captured by reference and its link opener is looked up at each call.
    m_menus->setOpenLink([&window](const QString& link) { window.linkOpener()->open(link); });
    m_menus->setCompareCad([&window](const QString& shown, const QString& alternative) {
        window.tools()->runCadCompare(shown, alternative);
    });
    // Part numbers found in the session's product list are added to the selection as whole rows,
    // and unknown ones are skipped. Select keeps the rows that were already selected.
    m_menus->setSelectAlternatives([&window, &session](const QStringList& partNos) {
        ProductListView* list = window.productList();
        for (const QString& partNo : partNos) {
            if (const ProductRow* row = session.productList().findArticleNode(partNo)) {
                list->selectionModel()->select(list->productModel()->indexOf(row),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    });

    // The copy button of the detail area and its twin in the multi-selection panel run the
    // report or the table; their menus hold the other copy-all forms.
    QToolButton* copyAllMulti = nullptr;
    // The twin button exists only when the multi-selection tool bar is found.
    if (auto* multiBar = window.findChild<QToolBar*>(QStringLiteral("ToolBarMulitSelect"))) {
        copyAllMulti = new QToolButton(multiBar);
        copyAllMulti->setObjectName(QStringLiteral("BtnCopyAllMulti"));
        copyAllMulti->setText(QStringLiteral("Copy"));
        multiBar->addWidget(copyAllMulti);
    }
    // Both buttons share one menu and one click handler; a button that is null, because it is
    // absent from the panel or was never created, is skipped.
    for (QToolButton* copyAll :
         {panel->findChild<QToolButton*>(QStringLiteral("BtnCopyAll")), copyAllMulti}) {
        if (copyAll) {
            copyAll->setMenu(m_menus->copyAllMenu());
            // Clicking the button runs copyAllClick, while its arrow opens the menu.
            copyAll->setPopupMode(QToolButton::MenuButtonPopup);
            QObject::connect(copyAll, &QToolButton::clicked, m_controller, &CopyController::copyAllClick);
        }
    }
}

MainWindowCopy::~MainWindowCopy() = default;

} // namespace kx
