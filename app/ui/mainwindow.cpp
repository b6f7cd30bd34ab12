/*
 * Builds and runs the main window: search bar, product tree, detail area, product list, integrated
 * parts list and the controllers that act on them. The constructor only builds the widgets and
 * applies stored view state. The heavy start waits for formActivate, which is queued from the
 * first show or activation and guarded by m_firstActivationPending; it loads the session, restores
 * the last search and shows the tree. Several handlers skip work while that flag is set.
 * languageCbChange reapplies the texts, and formClose writes the view state and choices back to
 * the settings store.
 */
#include "app/ui/mainwindow.h"

#include "app/newproductslink.h"
#include "app/pricevisibility.h"
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/articledetailscontroller.h"
#include "app/ui/brand.h"
#include "app/ui/clipboardmonitor.h"
#include "app/ui/configurationcontroller.h"
#include "app/ui/detailsmenu.h"
#include "app/ui/documentcommands.h"
#include "app/ui/maintoolbar.h"
#include "app/ui/mainwindowcopy.h"
#include "app/ui/mainwindowexchange.h"
#include "app/ui/mainwindowtexts.h"
#include "app/ui/partslistadapters.h"
#include "app/ui/partslistchecksadapter.h"
#include "app/ui/partslistoutputadapter.h"
#include "app/ui/searchkeydialog.h"
#include "app/ui/splashscreen.h"
#include "app/ui/toolscontroller.h"
#include "app/ui/viewstate.h"
#include "app/windowplacement.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "base/ui/icons.h"
#include "catalogue/builddata.h"
#include "catalogue/customernumbers.h"
#include "output/copyoptionsstore.h"
#include "output/ui/deliverydatecontroller.h"
#include "output/ui/detailpanel.h"
#include "output/ui/exportformmulit.h"
#include "output/ui/linklabel.h"
#include "output/ui/settingsdialog.h"
#include "partslist/ui/partslistcheckcommands.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "search/datafolderextensions.h"
#include "search/multiselection.h"
#include "search/productlistmodel.h"
#include "search/ui/colourlegend.h"
#include "search/ui/customernumberbox.h"
#include "search/ui/listfilterheader.h"
#include "search/ui/multiselectpanel.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"
#include "search/ui/searchbar.h"
#include "search/ui/treefiltercontroller.h"
#include "services/ui/newversiondialog.h"
#include "services/ui/versioncheckcontroller.h"
#include "services/pricing.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kx {

namespace {
// Base minimum height of the detail area; formCreate adds the second search line's height to it
// when that line is shown.
constexpr int kTopSplitterMinimum = 132;
constexpr int kDetailMinimumWidth = 320;
// Upper bound on the detail area's height, used both as its maximum and when reading the stored
// top-panel height.
constexpr int kTopPanelLimit = 320;
} // namespace

MainWindow::MainWindow(Session& session, ServiceClients& services, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_services(services)
{
    setObjectName(QStringLiteral("MainForm"));
    // The widgets must exist first: formCreate reads settings into the widgets and controllers
    // that buildWidgets creates.
    buildWidgets();
    formCreate();
}

MainWindow::~MainWindow() = default;

void MainWindow::setSplashScreen(SplashScreen* splash)
{
    m_splash = splash;
}

void MainWindow::buildWidgets()
{
    // The program's icon file; the drawn mark stands in should the resource be unreadable.
    const QIcon programIcon = icons::named(QStringLiteral("kestrix"));
    setWindowIcon(programIcon.isNull() ? QIcon(brand::logo(64)) : programIcon);

    m_toolBar = new MainToolBar(this);
    addToolBar(m_toolBar);
    m_languageBox = m_toolBar->languageBox();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_searchBar = new SearchBar(central);
    layout->addWidget(m_searchBar);

    // Despite its name, this splitter lays its children side by side: the tree panel on the left
    // and SplitterTop on the right.
    m_splitterVertical = new QSplitter(Qt::Horizontal, central);
    m_splitterVertical->setObjectName(QStringLiteral("SplitterVertikal"));
    m_treePanel = new QWidget(m_splitterVertical);
    m_treePanel->setObjectName(QStringLiteral("PanelTree"));
    // The product tree fills this panel once it is built; until then it takes no room.
    m_treePanel->hide();
    auto* treeLayout = new QVBoxLayout(m_treePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    m_productTree = new ProductTreePanel(m_treePanel);
    treeLayout->addWidget(m_productTree);

    m_splitterTop = new QSplitter(Qt::Vertical, m_splitterVertical);
    m_splitterTop->setObjectName(QStringLiteral("SplitterTop"));
    // The user cannot drag any of SplitterTop's panes down to zero height.
    m_splitterTop->setChildrenCollapsible(false);
    m_detailStack = new QStackedWidget(m_splitterTop);
    m_detailStack->setObjectName(QStringLiteral("PanelDetailArea"));
    m_detailStack->setMaximumHeight(kTopPanelLimit);
    // The detail area gives way to the window, not the other way round: its pictures and long
    // captions may be cut, but they never widen the window beyond the size it was given.
    m_detailStack->setMinimumWidth(kDetailMinimumWidth);
    m_detailPanel = new DetailPanel(m_detailStack);
    // Whenever the detail panel's needed height changes, keepDetailPanelWhole readjusts the
    // splitter.
    connect(m_detailPanel, &DetailPanel::neededHeightChanged, this, &MainWindow::keepDetailPanelWhole);
    m_multiSelect = new MultiSelectPanel(m_detailStack);
    m_detailStack->addWidget(m_detailPanel);
    m_detailStack->addWidget(m_multiSelect);

    buildProductList(m_splitterTop);

    // The integrated parts list sits under the product list.
    m_panelPartsList = new QWidget(m_splitterTop);
    m_panelPartsList->setObjectName(QStringLiteral("PanelPartsList"));
    // Index 1 is the product list in SplitterTop and the right side in the horizontal splitter;
    // both take any extra space.
    m_splitterTop->setStretchFactor(1, 1);
    m_splitterVertical->setStretchFactor(1, 1);
    layout->addWidget(m_splitterVertical, 1);
    setCentralWidget(central);

    m_legend = new ColourLegend(central);
    m_rowCounter = new QLabel(this);
    m_rowCounter->setObjectName(QStringLiteral("NoOfItemsInProductList"));
    statusBar()->addPermanentWidget(m_rowCounter);

    // The details controller needs m_productList, so buildProductList must run before this line.
    m_details =
        new ArticleDetailsController(m_session, m_services, this, m_searchBar, m_productList, m_detailPanel);
    connect(m_details, &ArticleDetailsController::listFontSizeChanged, this, [this](int pointSize) {
        // The parts lists keep the size of the product views.
        if (m_partsList && m_partsList->window()) {
            m_partsList->window()->setListFontSize(pointSize);
        }
    });
    connect(m_detailPanel, &DetailPanel::zoomChanged, this, &MainWindow::trackBarZoomChange);
    // Quick-start web links go through the details controller's link opener, which the lambda
    // reads at call time.
    m_toolBar->setWebLinkOpener([this](const QString& link) { return m_details->linkOpener()->open(link); });
    QAction* newProducts = m_toolBar->addAction(QStringLiteral("&New products"));
    newProducts->setObjectName(QStringLiteral("ButtonNewProducts"));
    connect(newProducts, &QAction::triggered, this, &MainWindow::buttonNewProducts2Click);
    // Where PDFs go: opened in the browser, or saved to the Downloads folder and opened there.
    QMenu* pdfViewer = m_toolBar->logoButton()->menu()->addMenu(QStringLiteral("PDF Viewer Settings.."));
    pdfViewer->menuAction()->setObjectName(QStringLiteral("ShowPDFIn"));
    auto* pdfTargets = new QActionGroup(pdfViewer);
    for (const auto& [name, caption] :
         {std::pair{"MNUShowPDFInBrowser", "Show in Default Browser"},
          std::pair{"MNUShowPDFInDownloadsFolder", "Save to Downloads Folder and Show"}}) {
        QAction* item = pdfViewer->addAction(QLatin1String(caption));
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        pdfTargets->addAction(item);
    }
    m_labelNewProducts = new LinkLabel(QStringLiteral("LabelNewProducts"), this);
    m_labelNewProducts->hide();
    // The new-products label opens its links through the same opener as the article details.
    m_labelNewProducts->setOpener(m_details->linkOpener());
    // MainWindowTexts takes the model, the tree filter and the filter header, so it must follow
    // buildProductList.
    m_texts = std::make_unique<MainWindowTexts>(
        m_session, MainWindowTexts::Widgets{this, m_toolBar->logoButton(), m_model, m_treeFilter,
                                            m_detailPanel, m_multiSelect, m_legend, m_filterHeader});
    connectProductList();
    // languageCbChange uses m_texts and m_partsList. addLanguageBox blocks this signal while
    // filling the box, and formCreate then calls the handler once directly.
    connect(m_languageBox, &QComboBox::currentIndexChanged, this, &MainWindow::languageCbChange);

    auto* autoFit = new QAction(QStringLiteral("Auto-fit column widths"), this);
    autoFit->setObjectName(QStringLiteral("MNUAutoFitColumnWidthProductList"));
    const auto autoFitColumns = [this] {
        // The Type column keeps room for the marks of the product filters.
        m_productList->autoFitColumns(2 * m_filterHeader->productFilterCaptionsWidth());
    };
    connect(autoFit, &QAction::triggered, this, autoFitColumns);
    // With ActionsContextMenu, right-clicking the column header shows the header's actions, here
    // the auto-fit entry.
    m_productList->header()->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_productList->header()->addAction(autoFit);
    connect(m_toolBar, &MainToolBar::autoFitRequested, this, autoFitColumns);
    connect(m_toolBar, &MainToolBar::closeRequested, this, &QWidget::close);

    m_partsListSession = std::make_unique<SessionPartsList>(m_session);
    m_partsListHost = std::make_unique<MainWindowPartsList>(*this);
    m_partsList = new PartsListCommands(*m_partsListHost, *m_partsListSession, m_toolBar, m_panelPartsList,
                                        m_splitterTop);
    m_partsList->addMultiSelectionButtons(m_multiSelect->toolBar());
    m_partsListOutputHost = std::make_unique<MainWindowPartsListOutput>(*this, m_session, m_services);
    m_partsListOutput = new PartsListOutput(*m_partsList->window(), *m_partsListSession, *m_partsListOutputHost);
    // Icons are applied after the parts-list commands have been given the tool bar and their
    // window.
    icons::decorate(m_toolBar);
    icons::decorate(m_partsList->window());
    setAcceptDrops(true);
    m_copy = std::make_unique<MainWindowCopy>(*this, m_session, m_services);
    m_exchange = new MainWindowExchange(*this, m_session, m_services, *m_partsListSession);
    m_detailsMenu =
        new DetailsMenu(*this, *m_copy->controller(), m_partsList->addToListMenu(), Session::dealerEdition());
    m_tools = new ToolsController(*this, m_session, m_services, m_toolBar);
    m_exchange->followSiblingPrograms(*m_tools);
    // The parts list's checks, alternatives and comparisons (a child of the parts-list window).
    new PartsListCheckCommands(*m_partsList->window(), *m_partsListSession, *m_partsListHost, *m_partsList,
                               *new MainWindowPartsListChecks(*this, m_session, m_services));
    buildSettings();
    m_documents = new DocumentCommands(*this, m_session, m_services, *m_copy->controller());
    m_configuration = new ConfigurationController(*this, m_session, m_services, m_toolBar);
    m_clipboardMonitor = new ClipboardMonitor(*this, m_session, m_services, m_searchBar);
    // The clipboard monitor's choices are read here and written back in formClose.
    m_clipboardMonitor->readSettings(m_session.settings());
    // Both offline callbacks ask the configuration controller at call time, so they follow its
    // current state.
    m_services.setOfflineDecoding([this] { return m_configuration->offline(); },
                                  [this](const QString& request) { return m_configuration->queryOfflineMis(request); });
}

void MainWindow::buildProductList(QWidget* parent)
{
    m_productList = new ProductListView(parent);
    m_model = new ProductListModel(m_session.productList(), m_session.extensions(), this);
    m_productList->setProductModel(m_model);
    // Articles of the identification-code tool expand into the spare parts the maker's web server
    // lists for the code in the search fields; any failure just leaves them without children.
    m_model->setSparePartsLookup([this](const ProductNodeData&) {
        const QString id1 = m_searchBar->editId1()->text();
        const QString id2 = m_searchBar->editId2()->text();
        // Example: with ids AB and CD and the second line shown, the heading is the spare-parts
        // string, a space, then "AB | CD"; with the line hidden or id2 empty, it ends with "AB"
        // alone.
        QString heading = m_session.programString(strings::SpareParts) + u' ' + id1;
        if (m_searchBar->secondLineVisible() && !id2.isEmpty()) {
            heading += QStringLiteral(" | ") + id2;
        }
        m_session.productList().setSparePartsHeading(heading);
        return m_services.identCodeSpareParts(id1, id2);
    });
    // Column 14 is shown later only when pictures are available (applyArchiveAvailability).
    // Columns from 5 on are the information columns, each shown only when its file exists
    // (applyInformationColumns).
    m_productList->setColumnHidden(14, true);
    for (int column = 5; column <= 13; ++column) {
        m_productList->setColumnHidden(column, true);
    }
    // The filter header and tree filter need the view, its delegate and m_productTree, which
    // buildWidgets creates before calling this.
    m_filterHeader = new ListFilterHeader(m_productList, m_productList->productDelegate(), this);
    m_treeFilter =
        new TreeFilterController(m_session.productList(), m_session.productTree(), m_session.extensions(),
                                 m_productList, m_productTree, m_filterHeader, this);
    m_search = new SearchController(m_session.productList(), m_session.extensions(), m_session.catalogue(),
                                    m_searchBar, m_productList, m_services.searchSteps(), *this, this);
}

void MainWindow::connectProductList()
{
    // Text typed in the list or tree moves into the first search field; end(false) puts the cursor
    // after it without selecting anything.
    const auto startSearchWith = [this](const QString& text) {
        m_searchBar->editId1()->setFocus();
        m_searchBar->editId1()->setText(text);
        m_searchBar->editId1()->end(false);
    };
    connect(m_productList, &ProductListView::rowsClicked, this, &MainWindow::productListClick);
    connect(m_productList, &ProductListView::selectAllRequested, this, [this] {
        // With 10000 or more selected rows, select-all leaves the detail area as it was.
        if (m_productList->selectionModel()->selectedRows().size() < 10000) {
            productListClick();
        }
    });
    connect(m_productList, &ProductListView::searchTextTyped, this, startSearchWith);
    connect(m_productList, &ProductListView::tabPressed, this, [this] {
        m_searchBar->editId1()->setFocus();
        m_searchBar->editId1()->selectAll();
    });
    connect(m_productList, &ProductListView::markerColumnClicked, this,
            [this](int globalY) { m_legend->showAt(m_productList, globalY); });
    connect(m_productList, &ProductListView::otherColumnClicked, m_legend, &QWidget::hide);
    // Each change of the current row refreshes the details and lets the tree follow the list's
    // focus.
    connect(m_productList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        showArticleDetails();
        m_treeFilter->productListFocusChanged();
    });
    connect(m_treeFilter, &TreeFilterController::rowCounterChanged, this, &MainWindow::updateRowCounter);
    connect(m_treeFilter, &TreeFilterController::searchFieldTextRequested, this,
            [this](const QString& typeCode) { m_searchBar->showTypeText(typeCode); });
    connect(m_treeFilter, &TreeFilterController::detailsRefreshRequested, this, [this] {
        m_detailStack->setCurrentWidget(m_detailPanel);
        showArticleDetails();
    });
    connect(m_treeFilter, &TreeFilterController::treeNodeClicked, this, &MainWindow::hideAppquay);
    connect(m_treeFilter, &TreeFilterController::searchTextTyped, this, startSearchWith);
    connect(m_treeFilter, &TreeFilterController::shopPageRequested, this,
            &MainWindow::buttonSearchTreeNodeInFoxClick);
    connect(m_searchBar, &SearchBar::searchButtonClicked, this, [this] {
        // The dealer edition searches at its fixed web address; every other edition passes an
        // empty string.
        m_details->buttonSearchClick(Session::dealerEdition() ? QLatin1String(builddata::kDealerWebAddress)
                                                              : QString());
    });
    m_searchKeyDialog = new SearchKeyDialog(*this, m_session);
    // The search-key dialog is created once and reopened by the search bar's button.
    connect(m_searchBar->addToSearchKeysButton(), &QToolButton::clicked, m_searchKeyDialog,
            &SearchKeyDialog::open);
    connect(m_search, &SearchController::keyDocumentationRequested, this, [this](const QString& link) {
        m_details->openThroughLinkLabel(QStringLiteral("LnkLabelAddSearchKeyDocu"), link);
    });
}

void MainWindow::formCreate()
{
    const ViewState viewState(m_session.settings());
    const bool expanded = viewState.secondSearchLineVisible();
    m_searchBar->setSecondLineVisible(expanded);
    // Example: with the second line shown and an edit height hint of 22, the detail minimum
    // becomes 132 + 22 = 154; with the line hidden, it stays 132.
    m_detailMinimum = kTopSplitterMinimum + (expanded ? m_searchBar->editId2()->sizeHint().height() : 0);
    // Sets the detail area's minimum height now, because the stored top height read below takes
    // that minimum.
    keepDetailPanelWhole();

    m_toolBar->addQuickStarts(m_session.additionalSettings().quickStarts,
                              [this] { return quickStartValues(); });
    QStringList languages;
    for (int i = 0; i < m_session.languageCount(); ++i) {
        languages << m_session.languageName(i);
    }
    m_toolBar->addLanguageBox(languages, m_session.languageIndex());
    m_settingsDialog->setLanguages(languages);
    m_settingsDialog->setOutdatedProducts(m_session.outdatedProducts());
    const CipherKeys keys = m_session.cipherKeys();
    // The identity shows the two cipher-key numbers and the language abbreviation. In internal
    // mode, a hyphen and the user name are appended to the abbreviation.
    m_settingsDialog->setIdentity(QString::number(keys.domain), QString::number(keys.user),
                                  m_session.languageAbbreviation() +
                                      (m_session.internalMode() ? u'-' + m_session.userName() : QString()));
    m_buttonsWithText = m_session.settings().read(settings::ButtonsWithText);

    viewState.restoreColumnWidths(m_productList->header());
    viewState.restoreWindow(this);
    m_treePanel->resize(viewState.treeWidth(), m_treePanel->height());
    const int top = viewState.topPanelHeight(m_detailStack->minimumHeight(), kTopPanelLimit);
    // The stored top height is read with the detail minimum and kTopPanelLimit. The product list
    // gets the rest of the window height, but at least 200.
    m_splitterTop->setSizes({top, qMax(200, height() - top)});
    m_detailPanel->setZoom(viewState.zoom(kZoomMin, kZoomMax));
    m_configuration->applyOfflineAvailability();
    // Run once by hand, because filling the box emitted no change signal.
    languageCbChange();
}

void MainWindow::languageCbChange()
{
    const int index = m_languageBox->currentIndex();
    // An index of -1 means the box is empty, so there is nothing to apply.
    if (index < 0) {
        return;
    }
    // Any multi-selection is left first: only the current row stays selected, and the detail panel
    // returns.
    returnToSingleSelection();
    // The wait cursor covers the whole switch; no path between here and its restore returns early.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // The entry's values and its document archives.
    m_session.setLanguage(index);
    const LanguageValues& values = m_session.languageValues();
    m_services.quickDatasheet().setLanguage(values.languageCode);

    m_texts->applyCaptions();
    retranslateSettings();

    // Persian and Hebrew read right to left.
    setLayoutDirection(values.leftToRight ? Qt::LeftToRight : Qt::RightToLeft);

    m_texts->applyBasketTexts();
    if (!m_firstActivationPending) {
        // During the start this waits for the first article (formActivate).
        showDocumentArchives();
        showArticleDetails();
        // The rows already shown follow the language in one batch; the view repaints once.
        m_session.retranslateProductList();
        m_model->textsChanged();
        m_partsList->languageChanged();
        m_session.retranslateProductTree();
        m_productTree->treeView()->viewport()->update();
    }
    m_texts->fillColourLegend();
    if (!m_firstActivationPending) {
        showArticleDetails();
    }
    // The captions changed: icon-only buttons take them as tool tips.
    applyButtonsWithText(m_buttonsWithText);
    QApplication::restoreOverrideCursor();
}

void MainWindow::keepDetailPanelWhole()
{
    // The detail area opens as tall as its texts and its (possibly wrapped) document buttons need,
    // at least at the stored minimum. Only the splitter moves: a window minimum that followed the
    // wrapping would grow the window while its layout is still narrow and never give it back.
    m_detailStack->setMinimumHeight(m_detailMinimum);
    const int needed = std::max(m_detailMinimum, m_detailPanel->neededHeight());
    QList<int> sizes = m_splitterTop->sizes();
    // This compares against the previous needed height, so it must be read before m_detailNeeded
    // is overwritten on the next line.
    const bool satAtNeeded = sizes.value(0) == m_detailNeeded;
    m_detailNeeded = needed;
    // With the multi-selection panel shown, the sizes stay untouched, but m_detailNeeded is still
    // updated for the next call.
    if (sizes.size() < 2 || m_detailStack->currentWidget() != m_detailPanel) {
        return;
    }
    // Example: a need of 180 with panes of 150 and 500 gives 180 and 470. If the detail pane sat
    // exactly at the old need of 200 and the need drops to 180, it shrinks to 180. A size the user
    // dragged elsewhere only ever grows here.
    if (sizes[0] < needed || (satAtNeeded && sizes[0] > needed)) {
        // max with 0 keeps the second pane from going negative when the need exceeds both panes
        // together.
        sizes[1] = std::max(0, sizes[1] + sizes[0] - needed);
        sizes[0] = needed;
        m_splitterTop->setSizes(sizes);
    }
}

void MainWindow::applyButtonsWithText(bool withText)
{
    // Stored so that languageCbChange can reapply it after the captions change.
    m_buttonsWithText = withText;
    m_detailPanel->setButtonsWithText(withText);
    icons::applyButtonsWithText(m_toolBar, withText);
    if (PartsListWindow* window = m_partsList->window()) {
        icons::applyButtonsWithText(window->findChild<QToolBar*>(QStringLiteral("ToolBarPartsList")),
                                    withText);
    }
    // The toggles on the tool bars show the option as their check mark.
    for (int n = 1; n <= 10; ++n) {
        if (QAction* item = findChild<QAction*>(QStringLiteral("ButtonsWithText%1").arg(n))) {
            item->setChecked(withText);
        }
    }
}

void MainWindow::returnToSingleSelection()
{
    // Nothing to do unless the multi-selection panel is the one shown.
    if (m_detailStack->currentWidget() != m_multiSelect) {
        return;
    }
    const QModelIndex current = m_productList->currentIndex();
    // ClearAndSelect with Rows leaves only the current row selected.
    m_productList->selectionModel()->select(current,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_detailStack->setCurrentWidget(m_detailPanel);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_firstActivationPending) {
        // Let the window appear before the catalogue loads.
        QMetaObject::invokeMethod(this, &MainWindow::formActivate, Qt::QueuedConnection);
    }
}

bool MainWindow::event(QEvent* event)
{
    // Activation may come before the show event or without one; both queue formActivate, and its
    // flag check makes any second call return at once.
    if (event->type() == QEvent::WindowActivate && m_firstActivationPending) {
        QMetaObject::invokeMethod(this, &MainWindow::formActivate, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The parts-list window is redocked only after the start, and on moves only while this window
    // is active.
    if (!m_firstActivationPending && isActiveWindow()) {
        m_partsList->dockPartsListWindow();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!m_firstActivationPending) {
        m_partsList->dockPartsListWindow();
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drops carrying URLs are accepted; dropEvent then keeps just the local files among them.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    // Non-local URLs are left out; the list may be empty and is still passed on.
    m_partsList->loadDroppedFiles(paths);
    event->acceptProposedAction();
}

void MainWindow::formActivate()
{
    if (!m_firstActivationPending) {
        return;
    }
    // Cleared before anything else, so a second queued call returns at once, and move, resize and
    // language handling act as after the start.
    m_firstActivationPending = false;
    if (const QScreen* screen = this->screen()) {
        // The restored geometry is fitted into the screen's available area.
        setGeometry(fitIntoWorkArea(geometry(), screen->availableGeometry()));
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Archives, the remaining catalogue columns and the product list.
        m_session.activate();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(this, QStringLiteral("Kestrix"), QString::fromUtf8(e.what()));
        return;
    }
    // Logo.jpg sits in the program folder; setSiteLogo ignores a file that is missing or
    // unreadable.
    m_toolBar->setSiteLogo(m_session.folders().exeFolder + QStringLiteral("Logo.jpg"));
    applyArchiveAvailability();
    // The data folder is read now: its key file adds a legend line.
    m_texts->fillColourLegend();
    // Null when there are no data-folder extensions, so the search then runs without additional
    // keys.
    m_search->setSearchKeys(m_session.dataFolderExtensions()
                                ? &m_session.dataFolderExtensions()->additionalSearchKeys()
                                : nullptr);
    const SettingsStore& settings = m_session.settings();
    m_search->setOptions({settings.read(settings::Matchcode), settings.read(settings::LiveIdSearch)});
    // The model is reset once the session holds its rows; sorting then starts on column 1,
    // ascending.
    m_model->reset();
    m_productList->header()->setSortIndicator(1, Qt::AscendingOrder);
    // Restoring the last search selects an article; if the stored one is not found, the built-in
    // default article is used.
    restoreLastSearch();
    ViewState(m_session.settings()).restoreColumnOrder(m_productList->header());
    applyInformationColumns();
    showExpiryNotices();
    // The tree comes after the last search is restored, so no node is focused yet and the
    // first filter pass leaves the whole list visible.
    showTree();
    setUpCustomerNumberBox();
    m_treeFilter->applyTreeFilter(true);
    // After the first filter pass, the counter counts the rows that remain visible.
    updateRowCounter();
    m_partsList->formActivate();
    m_tools->formActivate();
    // The parts list takes the product list's font size, as it does later on each
    // listFontSizeChanged.
    m_partsList->window()->setListFontSize(m_productList->font().pointSize());
    QApplication::restoreOverrideCursor();

    // The product area is ready: the splash screen goes.
    if (m_splash) {
        m_splash->close();
    }
    applyStayOnTop(settings.read(settings::StayOnTop));
    m_settingsDialog->setProductRange(m_session.productRange());
    // In the dealer edition, both arguments are the fixed dealer address. Otherwise the page is
    // built from the shop base URL and locale, and the second argument is empty.
    m_versionCheck->dialog()->setDownloadPage(
        Session::dealerEdition() ? QString::fromUtf8(builddata::kDealerDownloadAddress)
                                 : QString(m_session.languageValues().shopBaseUrl + QStringLiteral("net/") +
                                           m_session.languageValues().shopLocale +
                                           QStringLiteral("/SupportPortal/Downloads/363471/Kestrix.exe")),
        Session::dealerEdition() ? QString::fromUtf8(builddata::kDealerDownloadAddress) : QString());
    // In the background: the window never waits for the answer.
    m_versionCheck->startAutomaticCheck(m_session.settings());
    m_detailPanel->setMaxPhotoWidth(settings.read(settings::MaxPhotoWidth));
    const bool pdfInBrowser = settings.read(settings::ShowPdfInBrowser);
    // Exactly one of the two PDF items is checked at start; formClose stores only the browser
    // item.
    findChild<QAction*>(QStringLiteral("MNUShowPDFInBrowser"))->setChecked(pdfInBrowser);
    findChild<QAction*>(QStringLiteral("MNUShowPDFInDownloadsFolder"))->setChecked(!pdfInBrowser);
    // From here on, formClose saves the view state; before this point, a close only releases the
    // offline components.
    m_interfaceInitialised = true;
    // The first click handler call fills the detail area for the restored article.
    productListClick();
    m_details->updateWindowTitle();
    // The document archives open once the first article is on the screen: every entry they read
    // costs a key derivation, and only the logo menu and the document buttons' icons show them.
    QTimer::singleShot(0, this, &MainWindow::showDocumentArchives);
}

void MainWindow::showDocumentArchives()
{
    for (const QString& message : m_session.documentArchives().dateMessages()) {
        // Each date message gets its own non-modal box that deletes itself on close, so several
        // can be open without blocking the start.
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Kestrix"), message,
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    m_texts->applyArchiveVersions();
}

void MainWindow::trackBarZoomChange(int position)
{
    // The tree one point smaller than the list; both views, their headers and the filter
    // controls take the tree font's row height.
    ProductTreeView* tree = m_productTree->treeView();
    QFont treeFont = tree->font();
    // Example: zoom position 10 gives the tree 9-point text; zoomRowHeight derives the row height
    // from that font's line height.
    treeFont.setPointSize(position - 1);
    tree->setFont(treeFont);
    const int rowHeight = zoomRowHeight(QFontMetrics(treeFont).height());
    // Stored for applyArchiveAvailability, which sets the thumbnail column to this width.
    m_rowHeight = rowHeight;
    if (auto* treeDelegate = qobject_cast<ProductTreeDelegate*>(tree->itemDelegate())) {
        treeDelegate->setRowHeight(rowHeight);
    }
    m_productList->productDelegate()->setRowHeight(rowHeight);
    m_productList->header()->setMinimumHeight(rowHeight);
    m_filterHeader->setZoom(rowHeight, position);
    // The thumbnail column is made as wide as a row is tall.
    m_productList->setColumnWidth(14, rowHeight);
    // Both views lay out their items again so the new row heights take effect at once.
    m_productList->doItemsLayout();
    tree->doItemsLayout();
}

void MainWindow::applyArchiveAvailability()
{
    const bool pictures = m_session.archives().picturesAvailable();
    m_model->setThumbnailsAvailable(pictures);
    // Without local pictures, the thumbnail column is hidden and the detail panel is told the
    // pictures are missing.
    m_productList->setColumnHidden(14, !pictures);
    if (pictures) {
        m_productList->setColumnWidth(14, m_rowHeight);
    }
    m_detailPanel->setLocalPicturesMissing(!pictures);
}

void MainWindow::showTree()
{
    // The tree filter is told the tree exists before the panel, hidden since buildWidgets, is
    // shown.
    m_treeFilter->treeBuilt();
    m_treePanel->show();
    const int treeWidth = ViewState(m_session.settings()).treeWidth();
    // The stored tree width goes to the left pane; the right pane gets the rest, but at least 200
    // pixels.
    m_splitterVertical->setSizes({treeWidth, qMax(200, m_splitterVertical->width() - treeWidth)});
}

void MainWindow::applyInformationColumns()
{
    // The captions of the information columns come from their files, read only now.
    m_texts->applyProductListCaptions();
    const ViewState view(m_session.settings());
    QHeaderView* header = m_productList->header();
    for (int i = 1; i <= AdditionalInfoFile::Count; ++i) {
        // Information file i sits in column 4 + i, so file 1 is column 5.
        const int column = 4 + i;
        const AdditionalInfoFile* file = m_session.extensions().addInfoFile(i);
        // A missing file hides its column; a file that exists gets its column's stored width.
        m_productList->setColumnHidden(column, !file);
        if (!file) {
            continue;
        }
        view.restoreInformationColumnWidth(header, column);
        // A forced position moves the column visually; a position of 0, or one at or past the
        // column count, leaves it where it is.
        if (file->forcedPosition > 0 && file->forcedPosition < header->count()) {
            header->moveSection(header->visualIndex(column), file->forcedPosition);
        }
    }
}

void MainWindow::showExpiryNotices()
{
    const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions();
    if (!dataFolder) {
        return;
    }
    for (const ExpiryNotice& notice : dataFolder->expiryNotices()) {
        // Each notice is a modal box, so they appear one after another during the start.
        QMessageBox::information(this, notice.title, notice.message);
    }
}

void MainWindow::setUpCustomerNumberBox()
{
    // Outside internal mode, no country field or customer box is made; m_custNo stays unset, which
    // quickStartValues and formClose check.
    if (!m_session.internalMode()) {
        return;
    }
    // The country of the price rules: from the computer's name; shown to its administrators only.
    m_editCountry = new QLineEdit(countryFromComputerName(m_session.computerName()), m_toolBar);
    m_editCountry->setObjectName(QStringLiteral("EditCountry"));
    m_editCountry->setMaximumWidth(40);
    // Inserted before the bar's first action, so the field sits at the left end.
    QAction* countryAction = m_toolBar->insertWidget(m_toolBar->actions().value(0), m_editCountry);
    // The field exists in every internal-mode session, but it is visible only when mayEditCountry
    // accepts the user against the CountryAdministrators setting.
    countryAction->setVisible(
        mayEditCountry(m_session.userName(), m_session.settings().read(settings::CountryAdministrators)));
    // The details controller reads the country at call time, so edits in the field apply to the
    // next request.
    m_details->setCountry([this] { return m_editCountry->text().trimmed(); });

    // Only the maker's staff who may see prices get the customer numbers.
    const QStringList priceUsers = m_session.catalogue().list(QStringLiteral("PRICEUSERS")).lines();
    // The catalogue's PRICEUSERS lines become a set of user names, which is checked together with
    // the country in the field.
    if (!customerBoxAllowed(true, m_session.userName(), QSet<QString>(priceUsers.begin(), priceUsers.end()),
                            m_editCountry->text())) {
        return;
    }
    m_custNo = new CustomerNumberBox(m_toolBar);
    m_custNo->setObjectName(QStringLiteral("CBCustNo"));
    m_custNo->setCustomers(readCustomerNumbers(m_session.dataFolder()));
    m_custNo->setEditText(ViewState(m_session.settings()).customerNumber());
    // Inserted before the then-first action, which puts it left of the country field.
    m_toolBar->insertWidget(m_toolBar->actions().value(0), m_custNo);
    // Visibility is passed with the text, so a hidden box can be told apart from an empty one.
    m_details->setCustomerBox(
        [this] { return std::pair<bool, QString>(m_custNo->isVisible(), m_custNo->currentText()); });
    // A new customer number means the shown date belongs to someone else.
    connect(m_custNo, &QComboBox::currentTextChanged, this, [this] {
        if (m_details->deliveryDate()) {
            m_details->deliveryDate()->showIdleCaption();
        }
    });
}

void MainWindow::buttonNewProducts2Click()
{
    const LanguageValues& values = m_session.languageValues();
    const auto* button = findChild<QAction*>(QStringLiteral("ButtonNewProducts"));
    // The link carries the shop address, the button's current caption, the program version and the
    // campaign parameter; without the button, the caption is empty.
    m_labelNewProducts->setLink(newProductsLink(values.shopBaseUrl, values.shopCountryPath,
                                                button ? button->text() : QString(),
                                                Session::programVersion(), m_session.campaign().param()));
    m_labelNewProducts->openLink();
}

void MainWindow::buttonSearchTreeNodeInFoxClick(int nodeIndex)
{
    const LanguageValues& values = m_session.languageValues();
    // The shop link joins the base URL and country path with the node's data and the campaign
    // query.
    const QString link =
        treeNodeShopLink(values.shopBaseUrl + values.shopCountryPath,
                         m_session.productTree().node(nodeIndex).data, m_session.campaign().query());
    m_details->linkOpener()->open(link);
}

void MainWindow::setAlwaysOnTop(bool onTop)
{
    // The flags change only on a real switch; setting a window flag hides the window, so a visible
    // window is shown again.
    if (onTop != bool(windowFlags() & Qt::WindowStaysOnTopHint)) {
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (visible) {
            show();
        }
    }
}

void MainWindow::restoreLastSearch()
{
    const LastSearch last = ViewState(m_session.settings()).lastSearch();
    m_searchBar->editId1()->setText(last.id1);
    m_searchBar->editId2()->setText(last.id2);
    m_searchBar->editX()->setText(last.x);
    // If the stored part number selects nothing, the built-in default article is selected and its
    // type code fills the first field.
    if (!m_search->selectProductByQuery(last.partNo, true, true)) {
        m_search->selectProductByQuery(QLatin1String(builddata::kDefaultArticlePartNo), true, true);
        m_searchBar->editId1()->setText(QLatin1String(builddata::kDefaultArticleTypeCode));
    }
}

bool MainWindow::selectArticle(const QString& partNo)
{
    return m_search->selectProductByQuery(partNo, true);
}

void MainWindow::updateRowCounter()
{
    int visible = 0;
    for (const auto& row : m_session.productList().rows()) {
        if (!row->hidden) {
            ++visible;
        }
    }
    // Counts the rows not hidden; the text reads visible/total, e.g. 42/300.
    m_rowCounter->setText(QStringLiteral("%1/%2").arg(visible).arg(m_session.productList().rowCount()));
}

void MainWindow::productListClick()
{
    m_productList->hidePhotoPreview();
    const std::vector<ProductRow*> rows = m_productList->selectedRows();
    // Two or more rows show the multi-selection summary instead of single-article details.
    if (rows.size() > 1) {
        std::vector<const ProductNodeData*> data;
        data.reserve(rows.size());
        for (const ProductRow* row : rows) {
            data.push_back(&row->data);
        }
        m_multiSelect->showSummary(summarizeSelection(data, {}),
                                   m_session.programString(strings::ProductsSelected));
        m_detailStack->setCurrentWidget(m_multiSelect);
        return;
    }
    m_detailStack->setCurrentWidget(m_detailPanel);
    // With no row, or a single group-heading row, the detail panel stays up without new details.
    if (rows.size() == 1 && !rows.front()->data.isGroupHeading) {
        m_searchBar->showTypeText(rows.front()->data.typeCode.toUpper());
        showArticleDetails();
    }
}

LinkOpener* MainWindow::linkOpener() const
{
    return m_details->linkOpener();
}

CopyController* MainWindow::copyController() const
{
    return m_copy->controller();
}

CopyMenus* MainWindow::copyMenus() const
{
    return m_copy->menus();
}

ClipboardService* MainWindow::clipboardService() const
{
    return m_copy->clipboard();
}

void MainWindow::showArticleDetails(bool keepSearchFields)
{
    // Each of the four pointers is checked, so the call also works before all the controllers
    // exist; the details refresh first and the others follow.
    if (m_details) {
        m_details->showArticleDetails(keepSearchFields, m_search && m_search->searching());
    }
    if (m_tools) {
        m_tools->detailsRefreshed();
    }
    if (m_configuration) {
        m_configuration->articleShown();
    }
    if (m_search) {
        m_search->detailsRefreshed();
    }
}

void MainWindow::leaveMultiSelection()
{
    m_detailStack->setCurrentWidget(m_detailPanel);
}

bool MainWindow::toolBarVisible() const
{
    return m_toolBar->isVisible();
}

void MainWindow::resetFilters()
{
    // Buttons released, rows back, filter mode off; the counter follows the list.
    m_treeFilter->clearFilters();
}

void MainWindow::switchOffColumnFilters()
{
    m_treeFilter->switchOffColumnFilters();
}

void MainWindow::updateTreeForFocus()
{
    m_treeFilter->productListFocusChanged();
}

void MainWindow::restartHistoryTimer()
{
    // The window keeps no search history yet; the timer that records it comes with the history.
}

void MainWindow::hideAppquay()
{
    // Hiding keeps the current caption but switches to no icon; clearAppquay empties the caption
    // as well.
    m_detailPanel->setAppStoreButton(m_detailPanel->state().appStoreCaption, images::AppStoreNone);
}

void MainWindow::showAppquay(const QString& orderId)
{
    m_detailPanel->setAppStoreButton(orderId, images::OrderIdentifier);
}

void MainWindow::clearAppquay()
{
    m_detailPanel->setAppStoreButton(QString(), images::AppStoreNone);
}

void MainWindow::showLengthTypeCode(const QString& typeCode)
{
    m_detailPanel->showTypeCode(typeCode);
}

void MainWindow::pointLinksAtProductKey(const QString& key)
{
    m_details->pointLinksAtProductKey(key);
}

QuickStartValues MainWindow::quickStartValues() const
{
    QuickStartValues values;
    if (const ProductRow* row = m_productList->currentRow()) {
        values.partNo = row->data.partNo;
        values.typeCode = row->data.typeCode;
        values.additionalInformation = row->data.addInfo;
        if (const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions()) {
            for (const AddSearchKey& key : dataFolder->additionalSearchKeys().keys()) {
                // The additional search key is the first one whose part number matches the current
                // row's, ignoring case.
                if (key.partNo.compare(row->data.partNo, Qt::CaseInsensitive) == 0) {
                    values.additionalSearchKey = key.key;
                    break;
                }
            }
        }
    }
    values.edit1 = m_searchBar->editId1()->text();
    values.edit2 = m_searchBar->editId2()->text();
    // Empty outside internal mode, where no customer box is created.
    values.customerNo = m_custNo ? m_custNo->currentText() : QString();
    values.exeFolder = m_session.folders().exeFolder;
    // The program folder is passed without its last character.
    values.exeFolder.chop(1);
    return values;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    formClose();
    event->accept();
}

void MainWindow::formClose()
{
    // Released on every close, even before the start has finished; everything below needs a
    // completed start.
    m_configuration->releaseOfflineComponents();
    if (!m_interfaceInitialised) {
        return;
    }
    SettingsStore& settings = m_session.settings();
    ViewState viewState(settings);
    viewState.saveWindow(this);
    viewState.saveColumns(m_productList->header());
    viewState.saveTreeWidth(m_treePanel);
    // The detail stack's current height becomes the top-panel height at the next start.
    viewState.saveTopPanelHeight(m_detailStack->height());
    viewState.saveSecondSearchLineVisible(m_searchBar->secondLineVisible());
    viewState.saveZoom(m_detailPanel->zoom());
    const ProductRow* row = m_productList->currentRow();
    // Stores the three search fields and the current row's part number, or an empty part number
    // when there is no current row.
    viewState.saveLastSearch({m_searchBar->editId1()->text(), m_searchBar->editId2()->text(),
                              m_searchBar->editX()->text(), row ? row->data.partNo : QString()});
    if (m_session.internalMode() && m_custNo) {
        viewState.saveCustomerNumber(m_custNo->currentText());
    }
    // The dialog's choices, which act at the next start.
    settings.write(settings::ProductRange, productRangeToSetting(m_settingsDialog->productRange()));
    settings.write(settings::OutdatedProducts, m_settingsDialog->outdatedProducts());
    settings.write(settings::ExePath, m_session.folders().exeFolder);
    // Only the browser item is stored; the other item is set as its inverse at the next start.
    settings.write(settings::ShowPdfInBrowser,
                   findChild<QAction*>(QStringLiteral("MNUShowPDFInBrowser"))->isChecked());
    m_partsList->formClose();
    m_tools->formClose();
    writeCopyOptions(settings, m_copy->controller()->dialog()->options());
    m_clipboardMonitor->writeSettings(settings);
    // A single sync covers everything written above; a failure only warns with the settings file
    // name, and the close goes on.
    if (!settings.sync()) {
        QMessageBox::warning(
            this, QStringLiteral("Kestrix"),
            QStringLiteral("The settings could not be saved to %1.").arg(settings.fileName()));
    }
}

} // namespace kx
