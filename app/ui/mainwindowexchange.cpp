/*
 * Runs the main window's add-to-basket command and serves as the host that the parts list's
 * exchange calls into. A click takes one of three routes: several selected rows become a basket
 * document, a single article in CPQ mode becomes a one-line document, and otherwise the shop's
 * add-to-basket link is opened. deliverBasket writes an online-shop document to an HTML file in
 * the temporary folder and opens it, or posts any other document to the CPQ service and shows the
 * answer. For imports, selectForImport and showArticleForImport drive the window the way a user's
 * search would and read back what it then shows.
 */
#include "app/ui/mainwindowexchange.h"

#include "app/basketsite.h"
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "app/ui/toolscontroller.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "output/clipboardservice.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "services/cpqcart.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSaveFile>
#include <QSpinBox>
#include <QToolButton>

namespace kx {

namespace {

// Empty text when the parent has no QLabel child of that name.
QString labelText(const QWidget* parent, const char* name)
{
    const auto* label = parent->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

} // namespace

MainWindowExchange::MainWindowExchange(MainWindow& window, Session& session, ServiceClients& services,
                                       PartsListSession& partsListSession)
    : QObject(&window), m_window(window), m_session(session), m_services(services), m_detailSource(session)
{
    // The exchange gets this object as its host, so its calls land in the methods below.
    m_exchange = new PartsListExchange(*window.partsList()->window(), partsListSession, *this);
    // Each trigger is connected only if it exists; the single button and the multi-selection
    // action share one handler.
    if (auto* single = window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnAdd2Basket"))) {
        connect(single, &QToolButton::clicked, this, &MainWindowExchange::btnAdd2BasketClick);
    }
    if (auto* multi = window.findChild<QAction*>(QStringLiteral("BtnAdd2BasketMulti"))) {
        connect(multi, &QAction::triggered, this, &MainWindowExchange::btnAdd2BasketClick);
    }
}

// Applies what start-up has found so far at once, then again each time the tools report sibling
// programs.
void MainWindowExchange::followSiblingPrograms(ToolsController& tools)
{
    const auto apply = [this, &tools] {
        m_exchange->setSchemixEditions(tools.schemixEditions().starter, tools.schemixEditions().professional);
        m_exchange->setEngineeringSuiteInstalled(tools.engineeringSuite().installed());
    };
    connect(&tools, &ToolsController::siblingProgramsFound, this, apply);
    apply();
}

void MainWindowExchange::btnAdd2BasketClick()
{
    ProductListView* list = m_window.productList();
    // Nothing happens without a current row, whatever the selection.
    if (!list->currentRow()) {
        return;
    }
    const std::vector<ProductRow*> selected = list->selectedRows();
    const DetailPanel* panel = m_window.detailPanel();
    const SearchBar* bar = m_window.searchBar();
    const QString quantity = QString::number(bar->quantity()->value());
    // More than one selected row takes the multi route from the row data; otherwise the detail
    // panel's labels describe the article.
    if (selected.size() > 1) {
        std::vector<const ProductNodeData*> rows;
        for (const ProductRow* row : selected) {
            rows.push_back(&row->data);
        }
        const QList<BasketLine> lines = basketLinesOfRows(rows, m_session.extensions());
        BasketDocument document(basketMode(), basketSite());
        // The multi-selection label's text heads the document, and the count passed on is the
        // number of basket lines.
        fillBasket(document, labelText(&m_window, "LabelMultiSelect"), lines);
        deliverBasket(document, int(lines.size()));
        return;
    }
    const QString partNo = labelText(panel, "LabelPartNo");
    const QString typeCode = labelText(panel, "LabelTypeCode");
    const auto* xPanel = panel->findChild<QWidget*>(QStringLiteral("Panel_XLength"));
    // The X length goes into the line only when its panel exists and is not hidden.
    const bool xShown = xPanel && !xPanel->isHidden();
    if (basketMode() == BasketMode::Cpq) {
        BasketDocument document(BasketMode::Cpq, basketSite());
        BasketLine line{partNo,
                        xShown ? bar->editX()->text() : QString(),
                        quantity,
                        bar->secondLineVisible() ? bar->editId2()->text() : QString(),
                        bar->editId1()->text(),
                        labelText(panel, "LabelDESCRIPTION"),
                        typeCode,
                        quantity};
        // The type code heads the one-line document.
        fillBasket(document, typeCode, {line});
        deliverBasket(document, 1);
        return;
    }
    // The shop takes a single article by its add-to-basket link, with the fields as they stand.
    LinkFields fields = linkFieldsOf(panel->state(), m_session.settings().read(settings::Matchcode));
    fields.id1 = bar->editId1()->text();
    fields.id2 = bar->editId2()->text();
    fields.x = bar->editX()->text();
    fields.quantity = quantity;
    const QString link = m_detailSource.linkBuilder().add2BasketLink(partNo, fields);
    // The wait cursor covers the opening of the link and is restored afterwards.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without the panel's link label, a hidden label of that name on the window opens the link.
    if (LinkLabel* label = panel->linkLabel(QStringLiteral("LabelAdd2OnlineBasket"))) {
        label->setLink(link);
        label->openLink();
    } else {
        openThroughLinkLabel(QStringLiteral("LabelAdd2OnlineBasket"), link);
    }
    QApplication::restoreOverrideCursor();
}

void MainWindowExchange::copyLines(const QString& text)
{
    m_window.clipboardService()->copyLines(text);
}

bool MainWindowExchange::internalMode() const
{
    return m_session.internalMode();
}

bool MainWindowExchange::basketButtonVisible() const
{
    // Visible only for left-to-right languages and outside the dealer edition.
    return m_session.languageValues().leftToRight && !Session::dealerEdition();
}

QString MainWindowExchange::add2BasketText() const
{
    // The multi-selection action's caption when it exists, else the program's basket word.
    if (const auto* multi = m_window.findChild<QAction*>(QStringLiteral("BtnAdd2BasketMulti"))) {
        return multi->text();
    }
    return m_session.programString(strings::BasketWord);
}

BasketMode MainWindowExchange::basketMode() const
{
    return basketModeFor(m_session);
}

BasketSite MainWindowExchange::basketSite() const
{
    BasketSite site = basketSiteFor(m_session);
    // The quantity word is the quantity spin box's tool tip.
    site.quantityWord = m_window.searchBar()->quantity()->toolTip();
    return site;
}

void MainWindowExchange::deliverBasket(const BasketDocument& document, int count)
{
    // Only the online-shop mode writes a file; every other mode posts to the CPQ service.
    if (document.mode() == BasketMode::OnlineShop) {
        // A fixed name in the temporary folder, so each delivery replaces the previous page.
        const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("Export.html"));
        QSaveFile file(path);
        const QByteArray bytes = document.htmlFile();
        // QSaveFile only replaces the file on commit; a failed open, short write or commit shows a
        // warning and nothing is opened.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            QMessageBox::warning(&m_window, QStringLiteral("Kestrix"),
                                 QStringLiteral("Cannot write %1: %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString()));
            return;
        }
        openThroughLinkLabel(QStringLiteral("LnkLabelCompareMulti"), path);
        return;
    }
    const QString root = cpqServiceRootFor(m_session);
    // The post returns its answer directly; the wait cursor is shown until it arrives.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CpqCartAnswer answer =
        postCpqCart(m_services.transport(), root, m_session.clientIdentity(), document.text());
    QApplication::restoreOverrideCursor();
    // The answer is always shown in a warning box, success or not, with text built from the
    // status, reply, service root, line count and user name.
    const BasketMessage message = cpqTransferMessage(answer.status, answer.text, root, count,
                                                     QLatin1String(kCpqCaption), basketSite().userName);
    QMessageBox box(QMessageBox::Warning, message.title, message.text, QMessageBox::Ok, &m_window);
    box.setObjectName(QStringLiteral("MessageCpqTransfer"));
    box.exec();
}

QString MainWindowExchange::partNoCaption() const
{
    // The caption of the product list's column 2.
    return m_window.productList()->model()->headerData(2, Qt::Horizontal).toString();
}

QString MainWindowExchange::quantityHint() const
{
    return m_window.searchBar()->quantity()->toolTip();
}

const ProductNodeData* MainWindowExchange::selectForImport(const QString& partNo, const QString& stroke,
                                                           const QString& id1, const QString& id2)
{
    // A line the catalogue does not know must not take the article of the line before.
    ProductListView* list = m_window.productList();
    // Leaving multi-selection and clearing the selection and the current index makes currentRow
    // null when partNo is empty or selectArticle finds nothing, so nullptr is returned.
    m_window.leaveMultiSelection();
    list->clearSelection();
    list->selectionModel()->clearCurrentIndex();
    if (!partNo.isEmpty()) {
        m_window.selectArticle(partNo);
    }
    SearchBar* bar = m_window.searchBar();
    bar->editX()->setText(stroke);
    // ID 1 is set only when visible in the window; ID 2 is always set.
    if (bar->editId1()->isVisibleTo(&m_window)) {
        bar->editId1()->setText(id1);
    }
    bar->editId2()->setText(id2);
    const ProductRow* row = list->currentRow();
    // A group heading counts as no article.
    return row && !row->data.isGroupHeading ? &row->data : nullptr;
}

TarvelShown MainWindowExchange::showArticleForImport()
{
    SearchBar* bar = m_window.searchBar();
    TarvelShown shown;
    // The fields hold what the import put there; the refresh keeps them as a fresh search does.
    shown.editX = bar->editX()->text();
    shown.editId2Visible = bar->secondLineVisible();
    shown.editId2 = bar->editId2()->text();
    m_window.showArticleDetails(true);
    const DetailPanel* panel = m_window.detailPanel();
    if (const auto* date = panel->findChild<QAbstractButton*>(QStringLiteral("BtnDeliveryDate"))) {
        shown.deliveryDate = date->text();
    }
    // Info labels 1 and 2 report only whether they are visible. Labels 3 to 9 give their text into
    // addInfoLabels[0] to [6]. A missing label counts as hidden or as empty text.
    const auto shownLabel = [panel](int i) {
        const auto* label = panel->findChild<QLabel*>(QStringLiteral("Label_Add_Info%1").arg(i));
        return label && !label->isHidden();
    };
    shown.addInfo1Shown = shownLabel(1);
    shown.addInfo2Shown = shownLabel(2);
    for (int i = 3; i <= 9; ++i) {
        const auto* label = panel->findChild<QLabel*>(QStringLiteral("Label_Add_Info%1").arg(i));
        shown.addInfoLabels[size_t(i - 3)] = label ? label->text() : QString();
    }
    return shown;
}

void MainWindowExchange::openThroughLinkLabel(const QString& name, const QString& link)
{
    // Reuses the window's link label of that name or creates a hidden one, which later calls then
    // find. The opener and the link are set on every call.
    auto* label = m_window.findChild<LinkLabel*>(name);
    if (!label) {
        label = new LinkLabel(name, &m_window);
        label->hide();
    }
    label->setOpener(m_window.linkOpener());
    label->setLink(link);
    label->openLink();
}

} // namespace kx
