#include "app/ui/mainwindow.h"

#include "app/deliverysource.h"
#include "app/detailsession.h"
#include "app/quickstart.h"
#include "app/session.h"
#include "app/ui/brand.h"
#include "app/ui/captions.h"
#include "app/ui/languagebox.h"
#include "app/ui/mainwindowcopy.h"
#include "app/ui/splashscreen.h"
#include "app/ui/viewstate.h"
#include "app/windowplacement.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/builddata.h"
#include "catalogue/customernumbers.h"
#include "output/clipboardservice.h"
#include "output/copyoptionsstore.h"
#include "output/localisation.h"
#include "output/pictures.h"
#include "output/ui/copycontroller.h"
#include "output/ui/copymenus.h"
#include "output/ui/deliverydatecontroller.h"
#include "output/ui/detailpanel.h"
#include "output/ui/exportformmulit.h"
#include "output/ui/linklabel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "search/datafolderextensions.h"
#include "search/multiselection.h"
#include "search/productlistcolours.h"
#include "search/productlistmodel.h"
#include "search/producttree.h"
#include "search/searchtext.h"
#include "search/ui/colourlegend.h"
#include "search/ui/customernumberbox.h"
#include "search/ui/listfilterheader.h"
#include "search/ui/multiselectpanel.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"
#include "search/ui/searchbar.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/treefiltercontroller.h"
#include "services/httptransport.h"
#include "services/pdhdatasheet.h"
#include "services/serviceconfig.h"
#include "services/servicelanguage.h"
#include "services/servicesearchsteps.h"
#include "services/spareparts.h"

#include <QApplication>
#include <QCache>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kx {

namespace {
// Interface strings used here beyond the caption table.
constexpr int kStringPartNo = 14;
constexpr int kStringDesignation = 43;
constexpr int kStringType = 44;
constexpr int kStringPackingUnit = 144;
constexpr int kStringPackingUnitHint = 143;
constexpr int kStringProductsSelected = 150;
constexpr int kStringCatalogue = 139;
constexpr int kStringXStroke = 140;
constexpr int kStringConfigurable = 141;
constexpr int kStringAccessories = 142;
constexpr int kStringShopOption = 74;
constexpr int kStringSearchPlaceholder = 27;
constexpr int kStringSortBy = 228;
constexpr int kStringSortAllByType = 229;
constexpr int kStringOutdatedHint = 176;
constexpr int kStringSpareParts = 24;
constexpr int kStringCheckForNewVersion = 39;
constexpr int kStringDatasheetWord = 18;
constexpr int kStringDocumentationWord = 17;
constexpr int kTopSplitterMinimum = 132;
constexpr int kTopPanelLimit = 320;
} // namespace

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("MainForm"));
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
    setWindowIcon(QIcon(brand::logo(64)));

    m_toolBar = addToolBar(QStringLiteral("Main"));
    m_toolBar->setObjectName(QStringLiteral("ToolBarTop"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_logoButton = new QToolButton(m_toolBar);
    m_logoButton->setObjectName(QStringLiteral("ToolButtonLogo"));
    m_logoButton->setIcon(QIcon(brand::logo(48)));
    m_logoButton->setIconSize(QSize(28, 28));
    m_logoButton->setAutoRaise(true);
    // The versions of the local archives in use, one item each while the archive is there.
    auto* versions = new QMenu(m_logoButton);
    for (const char* name : {"MNUVersionPIC", "MNUVersionDAT", "MNUVersionCAT"}) {
        QAction* item = versions->addAction(QString());
        item->setObjectName(QLatin1String(name));
        item->setVisible(false);
    }
    m_logoButton->setMenu(versions);
    m_logoButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_toolBar->addWidget(m_logoButton);
    m_languageBox = new LanguageBox(this);
    m_languageBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_searchBar = new SearchBar(central);
    layout->addWidget(m_searchBar);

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
    m_splitterTop->setChildrenCollapsible(false);
    m_detailStack = new QStackedWidget(m_splitterTop);
    m_detailStack->setObjectName(QStringLiteral("PanelDetailArea"));
    m_detailStack->setMaximumHeight(kTopPanelLimit);
    m_detailPanel = new DetailPanel(m_detailStack);
    m_multiSelect = new MultiSelectPanel(m_detailStack);
    m_detailStack->addWidget(m_detailPanel);
    m_detailStack->addWidget(m_multiSelect);

    m_productList = new ProductListView(m_splitterTop);
    m_model = new ProductListModel(m_session.productList(), m_session.extensions(), this);
    m_productList->setProductModel(m_model);
    // Articles of the identification-code tool expand into the spare parts the maker's web server
    // lists for the code in the search fields; any failure just leaves them without children.
    m_model->setSparePartsLookup([this](const ProductNodeData&) {
        const QString id1 = m_searchBar->editId1()->text();
        const QString id2 = m_searchBar->editId2()->text();
        QString heading = m_session.programString(kStringSpareParts) + u' ' + id1;
        if (m_searchBar->secondLineVisible() && !id2.isEmpty()) {
            heading += QStringLiteral(" | ") + id2;
        }
        m_session.productList().setSparePartsHeading(heading);
        ServiceConfig config = readServiceConfig(m_session.settings());
        config.userAgent = m_session.clientIdentity();
        NetworkTransport transport(config.timeoutMs);
        std::vector<SparePart> parts;
        for (const SparePartRecord& record : requestIdentCodeSpareParts(transport, config, id1, id2)) {
            parts.push_back({record.partNo, record.typeCode, record.quantity, record.description});
        }
        return parts;
    });
    m_productList->setColumnHidden(14, true);
    for (int column = 5; column <= 13; ++column) {
        m_productList->setColumnHidden(column, true);
    }
    m_filterHeader = new ListFilterHeader(m_productList, m_productList->productDelegate(), this);
    m_treeFilter =
        new TreeFilterController(m_session.productList(), m_session.productTree(), m_session.extensions(),
                                 m_productList, m_productTree, m_filterHeader, this);
    ServiceConfig serviceConfig = readServiceConfig(m_session.settings());
    serviceConfig.userAgent = m_session.clientIdentity();
    SearchController::Hooks hooks;
    hooks.showArticleDetails = [this](bool keepSearchFields) {
        showArticleDetails(keepSearchFields);
    };
    hooks.leaveMultiSelection = [this] {
        m_detailStack->setCurrentWidget(m_detailPanel);
    };
    hooks.toolBarVisible = [this] {
        return m_toolBar->isVisible();
    };
    m_search = new SearchController(
        m_session.productList(), m_session.extensions(), m_session.catalogue(), m_searchBar, m_productList,
        std::make_unique<ServiceSearchSteps>(serviceConfig,
                                             std::make_unique<NetworkTransport>(serviceConfig.timeoutMs)),
        std::move(hooks), this);

    // The integrated parts list sits under the product list.
    m_panelPartsList = new QWidget(m_splitterTop);
    m_panelPartsList->setObjectName(QStringLiteral("PanelPartsList"));
    m_splitterTop->setStretchFactor(1, 1);
    m_splitterVertical->setStretchFactor(1, 1);
    layout->addWidget(m_splitterVertical, 1);
    setCentralWidget(central);

    m_legend = new ColourLegend(central);
    m_rowCounter = new QLabel(this);
    m_rowCounter->setObjectName(QStringLiteral("NoOfItemsInProductList"));
    statusBar()->addPermanentWidget(m_rowCounter);

    // Thumbnails and hover photos come from the pictures archive; decoded pictures are cached
    // because painting asks for the same few dozen thumbnails on every scroll step.
    auto thumbnails = std::make_shared<QCache<QString, QPixmap>>(2000);
    const auto picture = [this](const QString& partNo, PictureKind kind) {
        QPixmap pixmap;
        if (const std::optional<QByteArray> bytes = m_session.archives().localPicture(partNo, kind)) {
            pixmap.loadFromData(*bytes, "JPG");
        }
        return pixmap;
    };
    m_productList->productDelegate()->setThumbnailSource([thumbnails, picture](const QString& partNo) {
        if (QPixmap* cached = thumbnails->object(partNo)) {
            return *cached;
        }
        const QPixmap pixmap = picture(partNo, PictureKind::Thumbnail);
        thumbnails->insert(partNo, new QPixmap(pixmap));
        return pixmap;
    });
    m_productList->setPhotoSource(
        [picture](const QString& partNo) { return picture(partNo, PictureKind::Photo); });
    buildDetailSources();

    connect(m_productList, &ProductListView::rowsClicked, this, &MainWindow::productListClick);
    connect(m_productList, &ProductListView::selectAllRequested, this, [this] {
        if (m_productList->selectionModel()->selectedRows().size() < 10000) {
            productListClick();
        }
    });
    connect(m_productList, &ProductListView::searchTextTyped, this, [this](const QString& text) {
        m_searchBar->editId1()->setFocus();
        m_searchBar->editId1()->setText(text);
        m_searchBar->editId1()->end(false);
    });
    connect(m_productList, &ProductListView::tabPressed, this, [this] {
        m_searchBar->editId1()->setFocus();
        m_searchBar->editId1()->selectAll();
    });
    connect(m_productList, &ProductListView::markerColumnClicked, this, &MainWindow::showColourLegend);
    connect(m_productList, &ProductListView::otherColumnClicked, m_legend, &QWidget::hide);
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
    connect(m_treeFilter, &TreeFilterController::searchTextTyped, this, [this](const QString& text) {
        m_searchBar->editId1()->setFocus();
        m_searchBar->editId1()->setText(text);
        m_searchBar->editId1()->end(false);
    });
    connect(m_treeFilter, &TreeFilterController::shopPageRequested, this,
            &MainWindow::buttonSearchTreeNodeInFoxClick);
    connect(m_languageBox, &QComboBox::currentIndexChanged, this, &MainWindow::languageCbChange);

    auto* autoFit = new QAction(QStringLiteral("Auto-fit column widths"), this);
    autoFit->setObjectName(QStringLiteral("MNUAutoFitColumnWidthProductList"));
    connect(autoFit, &QAction::triggered, this, &MainWindow::autoFitColumns);
    m_productList->header()->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_productList->header()->addAction(autoFit);
    QAction* autoFitButton = m_toolBar->addAction(QStringLiteral("↔"));
    autoFitButton->setObjectName(QStringLiteral("ButtonAutoFitProductList"));
    autoFitButton->setToolTip(autoFit->text());
    connect(autoFitButton, &QAction::triggered, this, &MainWindow::autoFitColumns);

    m_partsList = new PartsListCommands(*this, m_session, m_toolBar, m_panelPartsList, m_splitterTop);
    setAcceptDrops(true);
    buildCopyCommands();
}

void MainWindow::buildCopyCommands()
{
    m_clipboard = std::make_unique<ClipboardService>();
    m_copySource = std::make_unique<MainWindowCopySource>(*this, m_session);
    m_copy = new CopyController(*m_copySource, *m_clipboard, this);
    m_copy->dialog()->setOptions(readCopyOptions(m_session.settings()));
    m_copyMenus = new CopyMenus(*m_copy, *m_copySource, this);
    m_copyMenus->setInternalMode(m_session.internalMode());
    m_copyMenus->attachToLabels(m_detailPanel);
    m_copyMenus->setSelectAlternatives([this](const QStringList& partNos) {
        for (const QString& partNo : partNos) {
            if (const ProductRow* row = m_session.productList().findArticleNode(partNo)) {
                m_productList->selectionModel()->select(m_model->indexOf(row), QItemSelectionModel::Select |
                                                                                   QItemSelectionModel::Rows);
            }
        }
    });

    // The copy button of the detail area and its twin in the multi-selection panel run the
    // report or the table; their menus hold the other copy-all forms.
    QToolButton* copyAllMulti = nullptr;
    if (auto* multiBar = m_multiSelect->findChild<QToolBar*>(QStringLiteral("ToolBarMulitSelect"))) {
        copyAllMulti = new QToolButton(multiBar);
        copyAllMulti->setObjectName(QStringLiteral("BtnCopyAllMulti"));
        copyAllMulti->setText(QStringLiteral("Copy"));
        multiBar->addWidget(copyAllMulti);
    }
    for (QToolButton* copyAll : {m_detailPanel->findChild<QToolButton*>(QStringLiteral("BtnCopyAll")), copyAllMulti}) {
        if (copyAll) {
            copyAll->setMenu(m_copyMenus->copyAllMenu());
            copyAll->setPopupMode(QToolButton::MenuButtonPopup);
            connect(copyAll, &QToolButton::clicked, m_copy, &CopyController::copyAllClick);
        }
    }
}

void MainWindow::formCreate()
{
    SettingsStore& settings = m_session.settings();
    const bool expanded = settings.readBool(QLatin1String(settings::TopPanelExpanded.name),
                                            settings::TopPanelExpanded.defaultValue);
    m_searchBar->setSecondLineVisible(expanded);
    m_detailStack->setMinimumHeight(kTopSplitterMinimum +
                                    (expanded ? m_searchBar->editId2()->sizeHint().height() : 0));

    buildQuickStartButtons();

    m_toolBar->addSeparator();
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addWidget(m_languageBox);
    {
        const QSignalBlocker blocker(m_languageBox);
        for (int i = 0; i < m_session.languageCount(); ++i) {
            m_languageBox->addItem(m_session.languageName(i));
        }
        m_languageBox->setCurrentIndex(m_session.languageIndex());
    }

    const ViewState viewState(settings);
    viewState.restoreColumnWidths(m_productList->header());
    viewState.restoreWindow(this);
    int treeWidth =
        settings.readInt(QLatin1String(settings::TreeWidth.name), settings::TreeWidth.defaultValue);
    if (treeWidth > settings::kTreeWidthLimit) {
        treeWidth = settings::TreeWidth.defaultValue;
    }
    m_treePanel->resize(treeWidth, m_treePanel->height());
    const int minimumTop = m_detailStack->minimumHeight();
    const int top = qBound(minimumTop, settings.read(settings::PanelSubTop, minimumTop), kTopPanelLimit);
    m_splitterTop->setSizes({top, qMax(200, height() - top)});

    m_detailPanel->setZoom(
        qBound(kZoomMin,
               settings.readInt(QLatin1String(settings::ZoomFactor.name), settings::ZoomFactor.defaultValue),
               kZoomMax));
    languageCbChange();
}

void MainWindow::buildQuickStartButtons()
{
    for (const QuickStartEntry& entry : m_session.additionalSettings().quickStarts) {
        auto* button = new QToolButton(m_toolBar);
        button->setObjectName(QStringLiteral("SpeedButtonAdd%1").arg(entry.number));
        button->setIcon(QIcon(entry.picturePath));
        button->setToolTip(entry.description);
        button->setText(entry.command);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        connect(button, &QToolButton::clicked, this, [this, entry] { speedButtonAddClick(entry); });
        m_toolBar->addWidget(button);
    }
}

void MainWindow::languageCbChange()
{
    const int index = m_languageBox->currentIndex();
    if (index < 0) {
        return;
    }
    leaveMultiSelection();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // The entry's values and its document archives.
    m_session.setLanguage(index);
    const LanguageValues& values = m_session.languageValues();
    if (m_quickDatasheet) {
        m_quickDatasheet->setLanguage(values.languageCode);
    }
    for (const QString& message : m_session.documentArchives().dateMessages()) {
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Kestrix"), message,
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }

    applyCaptions();

    // Persian and Hebrew read right to left.
    setLayoutDirection(values.leftToRight ? Qt::LeftToRight : Qt::RightToLeft);

    applyBasketTexts();
    applyArchiveVersions();
    if (!m_firstActivationPending) {
        showArticleDetails();
        // The rows already shown follow the language in one batch; the view repaints once.
        m_session.retranslateProductList();
        m_model->textsChanged();
        m_partsList->languageChanged();
        m_session.retranslateProductTree();
        m_productTree->treeView()->viewport()->update();
    }
    fillColourLegend();
    if (!m_firstActivationPending) {
        showArticleDetails();
    }
    QApplication::restoreOverrideCursor();
}

void MainWindow::applyArchiveVersions()
{
    const auto s = [this](int n) { return m_session.programString(n); };
    const QString checkCaption = s(kStringCheckForNewVersion);
    const auto versionItem = [&](const char* name, bool available, const std::optional<QDate>& date) {
        if (QAction* item = m_logoButton->menu()->findChild<QAction*>(QLatin1String(name))) {
            item->setVisible(available && date.has_value());
            if (date) {
                item->setText(checkCaption + QStringLiteral(" (") + QLocale().toString(*date, QLocale::ShortFormat) +
                              u')');
            }
        }
    };
    const DocumentArchives& archives = m_session.documentArchives();
    versionItem("MNUVersionDAT", archives.datasheetAvailable(), archives.datasheetDate());
    versionItem("MNUVersionCAT", archives.catalogueAvailable(), archives.catalogueDate());
    const LocalArchives& local = m_session.archives();
    versionItem("MNUVersionPIC", local.picturesAvailable(),
                local.picturesAvailable() ? std::optional<QDate>(local.picturesDate()) : std::nullopt);

    // A document button served from a local archive says so; otherwise its hint tells that the
    // right mouse button offers more.
    const QString hint = m_session.languageValues().rightClickHint;
    const auto documentButton = [&](const char* name, bool local, int word) {
        auto* button = m_detailPanel->findChild<QToolButton*>(QLatin1String(name));
        if (!button) {
            return;
        }
        button->setIcon(local ? style()->standardIcon(QStyle::SP_DriveHDIcon) : QIcon());
        button->setToolButtonStyle(local ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
        button->setToolTip(local ? s(word) : QString(s(word) + hint));
    };
    documentButton("BtnDataSheet", archives.datasheetAvailable(), kStringDatasheetWord);
    documentButton("BtnDocumentation", archives.catalogueAvailable(), kStringDocumentationWord);
}

void MainWindow::leaveMultiSelection()
{
    if (m_detailStack->currentWidget() != m_multiSelect) {
        return;
    }
    const QModelIndex current = m_productList->currentIndex();
    m_productList->selectionModel()->select(current,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_detailStack->setCurrentWidget(m_detailPanel);
}

void MainWindow::applyCaptions()
{
    const auto s = [this](int n) {
        return m_session.programString(n);
    };
    CaptionApplier(this, s, m_session.languageValues().rightClickHint, Session::programVersion())
        .apply(mainWindowCaptionRules());

    QStringList captions = defaultProductListCaptions();
    captions[1] = s(kStringType);
    captions[2] = s(kStringPartNo);
    captions[3] = s(kStringDesignation);
    captions[4] = s(kStringPackingUnit);
    m_model->setHeaderCaptions(captions);
    // Columns 0 to 3 and the information columns invite sorting by their header; the thumbnail
    // column sorts everything by type.
    QStringList toolTips;
    for (int column = 0; column < ProductList::ColumnCount; ++column) {
        const QString header = m_model->headerData(column, Qt::Horizontal).toString();
        toolTips << s(kStringSortBy) + u' ' + header;
    }
    toolTips[4] = s(kStringPackingUnitHint);
    toolTips[14] = s(kStringSortAllByType);
    m_model->setHeaderToolTips(toolTips);
    if (m_treeFilter) {
        m_treeFilter->setShopHintPrefix(s(kStringSearchPlaceholder) + QStringLiteral(" (") +
                                        s(kStringShopOption) + u')');
    }
}

void MainWindow::applyBasketTexts()
{
    QAction* multi = m_multiSelect->addToBasket();
    const bool cpq =
        m_session.settings().readBool(QLatin1String(settings::UseCpq.name), settings::UseCpq.defaultValue);
    const BasketTexts texts = basketTexts(
        m_session.programString(strings::BasketWord), m_session.languageValues().rightClickHint,
        m_session.languageValues().leftToRight, Session::dealerEdition(), cpq, QStringLiteral("CPQ"));
    multi->setVisible(texts.visible);
    multi->setText(texts.multiCaption);
    multi->setToolTip(texts.multiHint);
}

void MainWindow::fillColourLegend()
{
    const auto s = [this](int n) -> QString {
        return u' ' + m_session.programString(n);
    };
    m_legend->clear();
    m_legend->addEntry(QStringLiteral("LabelCatalogue"), s(kStringCatalogue), Qt::white,
                       colours::DefaultMarker);
    const CoreRangeWording coreRange = coreRangeWording(
        m_session.languageValues().shopLocale, m_session.programString(strings::StopwatchRange),
        m_session.programString(strings::QuicklyAvailable), m_session.globalWebRoot());
    m_legend->addEntry(QStringLiteral("LabelStandard"), coreRange.standardCaption,
                       colours::CoreRangeBackground, colours::CoreRangeMarker);
    m_legend->addEntry(QStringLiteral("LabelXStroke"), s(kStringXStroke), colours::LengthBackground,
                       colours::LengthMarker);
    m_legend->addEntry(QStringLiteral("LabelKonfigurierbar"), s(kStringConfigurable),
                       colours::ConfigurableBackground, colours::ConfigurableMarker);
    m_legend->addEntry(QStringLiteral("LabelZubehoer"), s(kStringAccessories),
                       colours::GroupHeadingBackground, colours::GroupHeadingMarker);
    if (m_session.outdatedProducts()) {
        m_legend->addEntry(QStringLiteral("LabelOutdated"), s(kStringOutdatedHint),
                           colours::OutdatedBackground, colours::OutdatedMarker);
    }
}

void MainWindow::showColourLegend(int globalY)
{
    m_legend->showAt(m_productList, globalY);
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
    if (event->type() == QEvent::WindowActivate && m_firstActivationPending) {
        QMetaObject::invokeMethod(this, &MainWindow::formActivate, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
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
    m_partsList->loadDroppedFiles(paths);
    event->acceptProposedAction();
}

void MainWindow::formActivate()
{
    if (!m_firstActivationPending) {
        return;
    }
    m_firstActivationPending = false;
    if (const QScreen* screen = this->screen()) {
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
    // A site's own logo beside the program replaces ours on the logo button.
    const QString logo = m_session.folders().exeFolder + QStringLiteral("Logo.jpg");
    if (QFileInfo::exists(logo)) {
        const QPixmap pixmap(logo);
        if (!pixmap.isNull()) {
            m_logoButton->setIcon(QIcon(pixmap));
        }
    }
    applyArchiveAvailability();
    applyArchiveVersions();
    m_search->setSearchKeys(m_session.dataFolderExtensions()
                                ? &m_session.dataFolderExtensions()->additionalSearchKeys()
                                : nullptr);
    const SettingsStore& settings = m_session.settings();
    m_search->setOptions(
        {settings.readBool(QLatin1String(settings::Matchcode.name), settings::Matchcode.defaultValue),
         settings.readBool(QLatin1String(settings::LiveIdSearch.name), settings::LiveIdSearch.defaultValue)});
    m_model->reset();
    m_productList->header()->setSortIndicator(1, Qt::AscendingOrder);
    restoreLastSearch();
    ViewState(m_session.settings()).restoreColumnOrder(m_productList->header());
    showExpiryNotices();
    // The tree comes after the last search is restored, so no node is focused yet and the
    // first filter pass leaves the whole list visible.
    showTree();
    setUpCustomerNumberBox();
    m_treeFilter->applyTreeFilter(true);
    updateRowCounter();
    m_partsList->formActivate();
    m_partsList->window()->setListFontSize(m_productList->font().pointSize());
    QApplication::restoreOverrideCursor();

    // The product area is ready: the splash screen goes.
    if (m_splash) {
        m_splash->close();
    }
    setAlwaysOnTop(m_session.settings().readBool(QLatin1String(settings::StayOnTop.name),
                                                 settings::StayOnTop.defaultValue));
    m_interfaceInitialised = true;
    productListClick();
    updateWindowTitle();
}

void MainWindow::applyArchiveAvailability()
{
    const bool pictures = m_session.archives().picturesAvailable();
    m_model->setThumbnailsAvailable(pictures);
    m_productList->setColumnHidden(14, !pictures);
    if (pictures) {
        m_productList->setColumnWidth(14, 34);
    }
    m_detailPanel->setLocalPicturesMissing(!pictures);
}

void MainWindow::showTree()
{
    m_treeFilter->treeBuilt();
    m_treePanel->show();
    int treeWidth = m_session.settings().readInt(QLatin1String(settings::TreeWidth.name),
                                                 settings::TreeWidth.defaultValue);
    if (treeWidth > settings::kTreeWidthLimit) {
        treeWidth = settings::TreeWidth.defaultValue;
    }
    m_splitterVertical->setSizes({treeWidth, qMax(200, m_splitterVertical->width() - treeWidth)});
}

void MainWindow::showExpiryNotices()
{
    const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions();
    if (!dataFolder) {
        return;
    }
    for (const ExpiryNotice& notice : dataFolder->expiryNotices()) {
        QMessageBox::information(this, notice.title, notice.message);
    }
}

void MainWindow::setUpDeliveryDate()
{
    auto* button = m_detailPanel->findChild<QToolButton*>(QStringLiteral("BtnDeliveryDate"));
    if (!button) {
        return;
    }
    DeliveryDateController::Sources sources;
    sources.input = [this] {
        DeliveryButtonInput input;
        const ProductRow* row = m_productList->currentRow();
        input.hasFocusedRow = row != nullptr;
        if (row) {
            input.isHeading = row->data.isGroupHeading;
            input.kindCode = row->data.kindCode;
            input.partNo = row->data.partNo;
            input.typeCode = row->data.typeCode;
        }
        input.editId1 = m_searchBar->editId1()->text();
        input.editId2 = m_searchBar->editId2()->text();
        input.editX = m_searchBar->editX()->text();
        input.quantityText = QString::number(m_searchBar->quantity()->value());
        return input;
    };
    sources.customerBox = [this] {
        return std::pair<bool, QString>(m_custNo && m_custNo->isVisible(), m_custNo ? m_custNo->currentText() : QString());
    };
    sources.fillLength = &fillLengthTemplate;
    m_deliveryDate =
        new DeliveryDateController(std::make_unique<SessionDeliverySource>(m_session), button, sources, this);
}

void MainWindow::setUpCustomerNumberBox()
{
    // Only the maker's staff who may see prices get the customer numbers.
    if (!m_session.internalMode() ||
        !m_session.catalogue().list(QStringLiteral("PRICEUSERS")).contains(m_session.userName().toUpper())) {
        return;
    }
    m_custNo = new CustomerNumberBox(m_toolBar);
    m_custNo->setCustomers(readCustomerNumbers(m_session.dataFolder()));
    m_custNo->setEditText(m_session.settings().readString(QLatin1String(settings::EditCustNo.name)));
    m_toolBar->insertWidget(m_toolBar->actions().value(0), m_custNo);
    // A new customer number means the shown date belongs to someone else.
    connect(m_custNo, &QComboBox::currentTextChanged, this, [this] {
        if (m_deliveryDate) {
            m_deliveryDate->showIdleCaption();
        }
    });
}

void MainWindow::buttonSearchTreeNodeInFoxClick(int nodeIndex)
{
    const LanguageValues& values = m_session.languageValues();
    const QString link =
        treeNodeShopLink(values.shopBaseUrl + values.shopCountryPath,
                         m_session.productTree().node(nodeIndex).data, m_session.campaign().query());
    QDesktopServices::openUrl(QUrl(link));
}

void MainWindow::setAlwaysOnTop(bool onTop)
{
    if (onTop != bool(windowFlags() & Qt::WindowStaysOnTopHint)) {
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (visible) {
            show();
        }
    }
}

void MainWindow::autoFitColumns()
{
    m_productList->autoFitColumns();
}

void MainWindow::restoreLastSearch()
{
    SettingsStore& settings = m_session.settings();
    m_searchBar->editId1()->setText(settings.readString(QLatin1String(settings::LastID1.name)));
    m_searchBar->editId2()->setText(settings.readString(QLatin1String(settings::LastID2.name)));
    m_searchBar->editX()->setText(settings.readString(QLatin1String(settings::LastX.name)));
    const QString lastPartNo =
        settings.read(settings::LastPartNo, QLatin1String(builddata::kDefaultArticlePartNo));
    if (!m_search->selectProductByQuery(lastPartNo, true, true)) {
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
    m_rowCounter->setText(QStringLiteral("%1/%2").arg(visible).arg(m_session.productList().rowCount()));
}

void MainWindow::updateWindowTitle()
{
    const DetailState& state = m_detailPanel->state();
    if (state.hasRow) {
        setWindowTitle(state.title);
    } else {
        setWindowTitle(QStringLiteral("Kestrix ") + Session::programVersion() + m_session.titleSuffix());
    }
    QApplication::setApplicationDisplayName(QString());
}

void MainWindow::productListClick()
{
    m_productList->hidePhotoPreview();
    const std::vector<ProductRow*> rows = m_productList->selectedRows();
    if (rows.size() > 1) {
        std::vector<const ProductNodeData*> data;
        data.reserve(rows.size());
        for (const ProductRow* row : rows) {
            data.push_back(&row->data);
        }
        m_multiSelect->showSummary(summarizeSelection(data, {}),
                                   m_session.programString(kStringProductsSelected));
        m_detailStack->setCurrentWidget(m_multiSelect);
        return;
    }
    m_detailStack->setCurrentWidget(m_detailPanel);
    if (rows.size() == 1 && !rows.front()->data.isGroupHeading) {
        m_searchBar->showTypeText(rows.front()->data.typeCode.toUpper());
        showArticleDetails();
    }
}

void MainWindow::buildDetailSources()
{
    m_detailSource = std::make_unique<DetailSessionSource>(m_session);
    setUpDeliveryDate();
    const SettingsStore& settings = m_session.settings();
    // Pictures wait only briefly; they arrive without blocking the window.
    const int pictureSeconds = qBound(1,
                                      settings.readInt(QLatin1String(settings::PictureTimeoutSeconds.name),
                                                       settings::PictureTimeoutSeconds.defaultValue),
                                      60);
    m_pictures = std::make_unique<ArticlePictures>(&m_session.archives(), nullptr);
    m_pictureNetwork = new QNetworkAccessManager(this);
    m_detailPanel->setWebPictures(m_pictureNetwork, m_session.clientIdentity(), pictureSeconds * 1000);
    m_detailPanel->setPictures(m_pictures.get());

    ServiceConfig config = readServiceConfig(settings);
    config.userAgent = m_session.clientIdentity();
    m_serviceTransport = std::make_unique<NetworkTransport>(config.timeoutMs);
    m_quickDatasheet = std::make_unique<PdhQuickDatasheetSource>(*m_serviceTransport, pdhEndpoint(config),
                                                                 QStringLiteral("EN"));
    m_detailPanel->setQuickDatasheetSource(m_quickDatasheet.get());
    m_detailPanel->setOnlineCheck([] {
        const QNetworkInformation* info = QNetworkInformation::instance();
        return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
    });

    m_linkOpener = std::make_unique<LinkOpener>(m_session.folders().exeFolder);
    m_linkOpener->setBrowserChoice(
        settings.readInt(QLatin1String(settings::Browser.name), settings::Browser.defaultValue));
    m_linkOpener->setNotice(
        [this](const QString& text) { QMessageBox::information(this, QStringLiteral("Kestrix"), text); });
    m_detailPanel->setLinkOpener(m_linkOpener.get());

    connect(m_detailPanel, &DetailPanel::zoomChanged, this, &MainWindow::trackBarZoomChange);
    connect(m_detailPanel, &DetailPanel::quickDatasheetDoubleClicked, this, [this] {
        if (LinkLabel* datasheet = m_detailPanel->linkLabel(QStringLiteral("LnkLabelDatasheet"))) {
            datasheet->openLink();
        }
    });
    connect(m_detailPanel, &DetailPanel::localPicturesRequested, this, &MainWindow::buttonGetLocalPicClick);
}

void MainWindow::trackBarZoomChange(int position, int widening)
{
    QFont font = m_productList->font();
    font.setPointSize(position);
    m_productList->setFont(font);
    QHeaderView* header = m_productList->header();
    if (widening != 0) {
        for (int column = 1; column <= 13; ++column) {
            if (column <= 4 || !m_productList->isColumnHidden(column)) {
                header->resizeSection(column, qMax(10, header->sectionSize(column) + widening));
            }
        }
    }
    if (const QModelIndex current = m_productList->currentIndex(); current.isValid()) {
        m_productList->scrollTo(current);
    }
    // The parts lists keep the size of the product views.
    if (m_partsList && m_partsList->window()) {
        m_partsList->window()->setListFontSize(position);
    }
}

void MainWindow::buttonGetLocalPicClick()
{
    const LinkHosts hosts = readLinkHosts(m_session.settings());
    const QString url =
        hosts.downloadServer + QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/Pictures.PIC");
    const QString folder = m_session.folders().localDataFolder;
    QDir().mkpath(folder);
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers.append({"User-Agent", m_session.clientIdentity().toUtf8()});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->showMessage(QStringLiteral("Pictures.PIC ..."));
    NetworkTransport transport(10 * 60 * 1000);
    transport.setMaxBodyBytes(2LL * 1024 * 1024 * 1024);
    const HttpResponse response = transport.send(request);
    statusBar()->clearMessage();
    QApplication::restoreOverrideCursor();
    if (response.status != 200 || response.body.isEmpty()) {
        return;
    }
    QSaveFile file(folder + QStringLiteral("Pictures.PIC"));
    if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() ||
        !file.commit()) {
        return;
    }
    QMessageBox::information(this, m_session.programString(230), m_session.programString(231));
    QProcess::startDetached(QApplication::applicationFilePath(), QApplication::arguments().mid(1));
    QApplication::quit();
}

SearchFieldValues MainWindow::searchFieldValues() const
{
    SearchFieldValues fields;
    fields.id1 = m_searchBar->editId1()->text();
    fields.id2 = m_searchBar->editId2()->text();
    fields.x = m_searchBar->editX()->text();
    fields.id2Visible = m_searchBar->secondLineVisible();
    fields.appStoreCaption = m_detailPanel->state().appStoreCaption;
    return fields;
}

void MainWindow::showArticleDetails(bool keepSearchFields)
{
    if (!m_detailSource) {
        return;
    }
    const ProductRow* row = m_productList->currentRow();
    const ProductNodeData* data = row ? &row->data : nullptr;
    DetailInput input = m_detailSource->input(data, keepSearchFields, searchFieldValues());
    if (row && row->data.partNo.startsWith(u'-')) {
        input.placeholderName = partNoCellText(row->data, m_session.extensions());
    }
    input.texts.id1Hint = m_searchBar->editId1()->placeholderText();
    const LinkBuilder links = m_detailSource->linkBuilder();
    const DetailState state = computeArticleDetails(input, links);

    // The search fields take what the refresh decided.
    {
        const QSignalBlocker b1(m_searchBar->editId1());
        const QSignalBlocker b2(m_searchBar->editId2());
        const QSignalBlocker b3(m_searchBar->editX());
        if (m_searchBar->editId1()->text() != state.id1) {
            m_searchBar->editId1()->setText(state.id1);
        }
        if (m_searchBar->editId2()->text() != state.id2) {
            m_searchBar->editId2()->setText(state.id2);
        }
        if (m_searchBar->editX()->text() != state.x) {
            m_searchBar->editX()->setText(state.x);
        }
    }
    m_searchBar->setSecondLineVisible(state.id2Visible);
    const auto paint = [](QWidget* widget, const QColor& colour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, colour);
        widget->setPalette(palette);
    };
    paint(m_searchBar->editId1(), state.id1Colour);
    paint(m_searchBar->editId2(), state.id2Colour);
    if (state.quantityChanged) {
        bool ok = false;
        const int quantity = state.quantity.toInt(&ok);
        const QSignalBlocker blocker(m_searchBar->quantity());
        m_searchBar->quantity()->setValue(ok && quantity > 0 ? quantity : 1);
        paint(m_searchBar->quantity(), state.quantityColour);
    }
    m_detailPanel->applyState(state, data, m_detailSource->pictureContext());
    if (m_deliveryDate) {
        m_deliveryDate->showIdleCaption();
    }
    updateWindowTitle();
}

void MainWindow::speedButtonAddClick(const QuickStartEntry& entry)
{
    QuickStartValues values;
    if (const ProductRow* row = m_productList->currentRow()) {
        values.partNo = row->data.partNo;
        values.typeCode = row->data.typeCode;
        values.additionalInformation = row->data.addInfo;
    }
    values.edit1 = m_searchBar->editId1()->text();
    values.edit2 = m_searchBar->editId2()->text();
    values.customerNo = m_searchBar->custNoBox()->currentText();
    QString exeFolder = m_session.folders().exeFolder;
    exeFolder.chop(1);
    values.exeFolder = exeFolder;
    QHash<QString, QString> environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString& key : system.keys()) {
        environment.insert(key.toUpper(), system.value(key));
    }
    const QString command = expandQuickStartCommand(entry.command, values, environment);
    bool started = false;
    switch (quickStartAction(command)) {
    case QuickStartAction::StartProcess: {
        QStringList arguments = splitCommandLine(command);
        if (!arguments.isEmpty()) {
            const QString program = arguments.takeFirst();
            started = QProcess::startDetached(program, arguments);
        }
        break;
    }
    case QuickStartAction::OpenDocument:
        started = QDesktopServices::openUrl(QFileInfo::exists(command) ? QUrl::fromLocalFile(command)
                                                                       : QUrl::fromUserInput(command));
        break;
    case QuickStartAction::OpenWebLink:
        started = QDesktopServices::openUrl(QUrl(command));
        break;
    }
    if (!started) {
        QMessageBox::warning(this, QStringLiteral("Kestrix"), QStringLiteral("Could not start: ") + command);
        return;
    }
    if (entry.closeOnStart) {
        close();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    formClose();
    event->accept();
}

void MainWindow::formClose()
{
    if (!m_interfaceInitialised) {
        return;
    }
    SettingsStore& settings = m_session.settings();
    ViewState viewState(settings);
    viewState.saveWindow(this);
    viewState.saveColumns(m_productList->header());
    if (m_treePanel->width() > 0 && m_treePanel->isVisible()) {
        settings.writeInt(QLatin1String(settings::TreeWidth.name), m_treePanel->width());
    }
    if (m_detailStack->height() > 0) {
        settings.write(settings::PanelSubTop, m_detailStack->height());
    }
    settings.writeBool(QLatin1String(settings::TopPanelExpanded.name), m_searchBar->secondLineVisible());
    settings.writeString(QLatin1String(settings::LastID1.name), m_searchBar->editId1()->text());
    settings.writeString(QLatin1String(settings::LastID2.name), m_searchBar->editId2()->text());
    settings.writeString(QLatin1String(settings::LastX.name), m_searchBar->editX()->text());
    if (m_session.internalMode() && m_custNo) {
        settings.writeString(QLatin1String(settings::EditCustNo.name), m_custNo->currentText());
    }
    if (const ProductRow* row = m_productList->currentRow()) {
        settings.write(settings::LastPartNo, row->data.partNo);
    }
    settings.write(settings::ProductRange, productRangeToSetting(m_session.productRange()));
    settings.write(settings::OutdatedProducts, m_session.outdatedProducts());
    settings.write(settings::ExePath, m_session.folders().exeFolder);
    m_partsList->formClose();
    writeCopyOptions(settings, m_copy->dialog()->options());
    if (!settings.sync()) {
        QMessageBox::warning(
            this, QStringLiteral("Kestrix"),
            QStringLiteral("The settings could not be saved to %1.").arg(settings.fileName()));
    }
}

} // namespace kx
