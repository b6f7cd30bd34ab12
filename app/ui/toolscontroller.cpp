/*
 * Connects the toolbar, menus and detail-panel buttons of the main window to outside tools: web
 * tools, local and online CAD, the CAD basket and compare, the EPLAN client, a 3-D preview window
 * and the Schemix hand-over. The constructor reads tool sites and finds the installed programs,
 * builds the menus and wires their actions. formActivate later re-reads the CAD installation and
 * sets what is shown, and formClose stores a changed EPLAN token enciphered. Programs are started
 * through m_starter, and warnings go through message(). Two nested adapters let the browser and
 * local-CAD code call back into this controller.
 */
#include "app/ui/toolscontroller.h"

#include "app/detailsession.h"
#include "app/serviceclients.h"
#include "app/ui/configurationcontroller.h"
#include "app/session.h"
#include "app/toollinkinput.h"
#include "app/ui/mainwindow.h"
#include "base/images.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/textcipher.h"
#include "integration/cadbasket.h"
#include "integration/eplanportal.h"
#include "integration/localcad.h"
#include "integration/partdatamanager.h"
#include "partslist/schemixhandover.h"
#include "search/datafolderextensions.h"
#include "search/searchtext.h"
#include "integration/ui/drilltempform.h"
#include "integration/ui/pdmnotfoundform.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "search/productlist.h"
#include "services/configcheck.h"
#include "services/serviceconfig.h"
#include "services/spareparts.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <tuple>

namespace kx {

namespace {

// The installer's folder on the public download server.
const QString kInstallerFolder = QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/PARTdataManager/");
// After an automatic local CAD start the program comes back to the front after this time.
constexpr int kBringToFrontMs = 2000;

// Used wherever a row's part number goes into a local CAD request or a preview address.
QString realPartNo(const ProductNodeData& row)
{
    return row.partNo;
}

} // namespace

// Opens addresses in the browser the settings chose, through StartBrowser; a missing browser is
// reported with the program's message and nothing is opened.
class ToolsController::WindowBrowserLauncher final : public BrowserLauncher
{
public:
    explicit WindowBrowserLauncher(ToolsController& tools) : m_tools(tools) {}
    bool openInBrowser(const QString& url, int browserTarget) override
    {
        // Only these four browser targets are started here; for any other target this returns
        // false and opens nothing.
        if (browserTarget != 2 && browserTarget != 3 && browserTarget != 4 && browserTarget != 7) {
            return false;
        }
        m_tools.startBrowser(browserTarget, url);
        // Started, or the user was told which browser is missing: either way this is handled.
        return true;
    }

private:
    ToolsController& m_tools;
};

// The window's side of the local CAD command.
class ToolsController::WindowCadHost final : public LocalCadHost
{
public:
    explicit WindowCadHost(ToolsController& tools) : m_tools(tools) {}

    // Goes to the controller's not-found form, which is created on first use and reused
    // afterwards.
    void showCadNotFound() override { m_tools.showNotFound(); }
    void showCadError(const QString& text) override { m_tools.message(QStringLiteral("Error"), text); }
    void clearClipboard() override { QGuiApplication::clipboard()->clear(); }
    bool askDrillTemplate(bool& drillTemplate) override
    {
        // A prompt hook, when set, replaces the dialog entirely. Either way false means cancelled,
        // and drillTemplate is written only when the answer is accepted.
        if (m_tools.m_drillPrompt) {
            return m_tools.m_drillPrompt(drillTemplate);
        }
        const Session& session = m_tools.m_session;
        // The form fetches its texts by number through this lambda. The session is captured by
        // reference, and it outlives the modal exec below.
        DrillTempForm form([&session](int n) { return session.programString(n); }, &m_tools.m_window);
        if (form.exec() != QDialog::Accepted) {
            return false;
        }
        drillTemplate = form.drillTemplate();
        return true;
    }
    // Returns whether the configured article's codes are consistent, and fills itemsXml from the
    // offline configurator or the online check. An exception from either is shown to the user and
    // counts as not consistent.
    bool checkConfiguredArticle(bool buttonCall, QString& itemsXml) override
    {
        MainWindow& window = m_tools.m_window;
        // Offline, the installed configurator checks the codes and hands back the configuration.
        if (ConfigurationController* configuration = window.configuration();
            configuration && configuration->offline()) {
            // The wait cursor is restored on the normal path and in the catch, so a throwing check
            // cannot leave it stuck. The online branch below does the same.
            try {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                const bool consistent = configuration->commands().checkOfflineForLocalCad(itemsXml);
                QApplication::restoreOverrideCursor();
                return consistent;
            } catch (const std::exception& e) {
                QApplication::restoreOverrideCursor();
                m_tools.message(QStringLiteral("Error"), QString::fromUtf8(e.what()));
                return false;
            }
        }
        const DetailState& state = window.detailPanel()->state();
        // An article shown by order identifier has no offline CAD, so the user is told to go
        // online and the check fails without calling the service.
        if (state.appStoreImage == images::OrderIdentifier) {
            m_tools.message(QStringLiteral("Kestrix"),
                            QStringLiteral("There is no offline CAD available for OrderID: ") + state.appStoreCaption +
                                QStringLiteral("\r\n\r\nPlease go Online for CAD data."));
            return false;
        }
        ConsistencyRequest request;
        // A button call asks the service to send the items XML back even when the check fails.
        request.returnItemsXmlOnError = buttonCall;
        request.orderCode1 = window.searchBar()->editId1()->text();
        request.orderCode2 = window.searchBar()->editId2()->text();
        try {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ServiceClients& services = m_tools.m_services;
            // The gateway address, API key and user agent all come from the shared service
            // configuration. The order codes above are taken from the search bar as they stand
            // now.
            const ConsistencyResult result =
                checkConsistency(services.transport(), gatewayUrl(services.config(), GatewayService::ConsistencyCheck),
                                 services.config().apiKey, services.config().userAgent, request);
            QApplication::restoreOverrideCursor();
            // itemsXml is taken from the result before returning, whether the check passed or not.
            itemsXml = result.itemsXml;
            return result.consistent;
        } catch (const std::exception& e) {
            QApplication::restoreOverrideCursor();
            m_tools.message(QStringLiteral("Error"), QString::fromUtf8(e.what()));
            return false;
        }
    }

private:
    ToolsController& m_tools;
};

// Settings-based discovery of CAD folders, tool sites, the engineering suite, Schemix and the
// stored token happens once here. The CAD installation itself is only read in formActivate. The
// sites are read before buildToolBar, which uses them to decide whether the RIZED button is shown.
ToolsController::ToolsController(MainWindow& window, Session& session, ServiceClients& services, QToolBar* toolBar)
    : QObject(&window), m_window(window), m_session(session), m_services(services),
      m_starter(&defaultProcessStarter()), m_browsers(std::make_unique<BrowserFinder>()),
      m_launcher(std::make_unique<WindowBrowserLauncher>(*this)), m_cadHost(std::make_unique<WindowCadHost>(*this)),
      m_loader(std::make_unique<PartDataManagerLoader>())
{
    m_cadPlaces.exeFolder = m_session.folders().exeFolder;
    m_cadPlaces.usualFolders = usualCadFolders();
    m_sites = readToolSites(m_session.settings());
    m_suite = discoverEngineeringSuite(m_session.settings(), usualEngineeringSuiteFolders());
    // A folder set in the settings wins. Only when none is set does the bin directory of the
    // discovered suite fill the gap.
    if (m_sites.engineeringSuiteFolder.isEmpty()) {
        m_sites.engineeringSuiteFolder = m_suite.binDirectory;
    }
    // Shift is queried from the system because the click signal that reaches btnCadSelectMenuItem
    // carries no modifiers. Keeping it in a member lets it be replaced, and btnCadSelectMenuItem
    // also accepts it being empty.
    m_shiftHeld = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); };
    // The link opener receives the window's launcher, which sends the browser targets it accepts
    // through startBrowser.
    window.linkOpener()->setBrowserLauncher(m_launcher.get());
    // These hidden labels exist only to open addresses. openInLabel finds them by object name in
    // m_labels, and they all share the window's link opener.
    for (const char* name : {"Engineering", "LabelSearch", "LabelRIZED", "LnkLabelCompareMulti"}) {
        auto* link = new LinkLabel(QLatin1String(name), &window);
        link->hide();
        link->setOpener(window.linkOpener());
        m_labels.insert(link->objectName(), link);
    }
    // The stored token, deciphered; one that does not decipher is as good as none.
    const QString stored = m_session.settings().read(settings::EplanPat);
    if (!stored.isEmpty()) {
        m_eplanToken =
            decryptSettingText(stored, m_session.settings().read(settings::SettingsCipherPassword)).value_or(QString());
    }
    // Finds the Schemix editions in the usual places. The same setter can run again with other
    // places and emits siblingProgramsFound each time.
    setSchemixSearchPlaces(usualSchemixPlaces());
    buildToolBar(toolBar);
    buildCadMenus();
    buildSchemixMenus();
    connectDetailPanel();
}

void ToolsController::setSchemixSearchPlaces(const SchemixSearchPlaces& places)
{
    m_schemix = discoverSchemix(m_session.settings(), places);
    // The default edition is used until the user picks one in an edition menu, which overwrites
    // m_schemixPath.
    m_schemixPath = m_schemix.defaultPath();
    Q_EMIT siblingProgramsFound();
}

ToolsController::~ToolsController()
{
    // Both windows are children of the main window. Deleting a child QObject detaches it from its
    // parent, so the parent will not delete them a second time.
    delete m_preview;
    delete m_notFound;
}

void ToolsController::setBrowserSearchPlaces(const BrowserSearchPlaces& places)
{
    // Replaces the finder, so later startBrowser calls search the given places.
    m_browsers = std::make_unique<BrowserFinder>(places);
}

void ToolsController::message(const QString& title, const QString& text)
{
    // A message hook, when set, takes every message instead of a warning box.
    if (m_message) {
        m_message(title, text);
        return;
    }
    QMessageBox::warning(&m_window, title, text);
}

bool ToolsController::start(const ProcessStarter::Request& request)
{
    return m_starter->start(request);
}

LinkLabel* ToolsController::label(const QString& name)
{
    // Returns null for a name that is not among the labels created in the constructor.
    return m_labels.value(name);
}

bool ToolsController::openInLabel(const QString& labelName, const QString& address)
{
    LinkLabel* link = label(labelName);
    if (!link || address.isEmpty()) {
        return false;
    }
    link->setLink(address);
    return link->openLink();
}

// Adds the engineering drop-down, the RIZED button and the preview button to the toolbar, and
// extends the logo's menu when the toolbar has one. Action object names double as the tool names
// toolTarget resolves, so renaming an action changes what it opens.
void ToolsController::buildToolBar(QToolBar* toolBar)
{
    // The engineering menu: the maker's sizing tools, then the other tool commands.
    auto* engineering = new QToolButton(toolBar);
    engineering->setObjectName(QStringLiteral("Engineering_DropDown"));
    engineering->setText(QStringLiteral("Engineering"));
    engineering->setPopupMode(QToolButton::InstantPopup);
    m_engineeringMenu = new QMenu(engineering);
    m_engineeringMenu->setObjectName(QStringLiteral("PopupMenuEngineering"));
    for (const EngineeringItem& item : engineeringItems()) {
        QAction* action = m_engineeringMenu->addAction(QLatin1String(item.name));
        action->setObjectName(QLatin1String(item.name));
        // The tag is copied per item, so each lambda keeps its own item's tag.
        const int tag = item.tag;
        connect(action, &QAction::triggered, this, [this, tag] { engineeringClick(tag); });
    }
    m_engineeringMenu->addSeparator();
    // Each object name is also the tool name passed to openTool, and the caption is the visible
    // text.
    for (const auto& [name, caption] :
         {std::pair{"ConFinder", "Connectivity finder"}, std::pair{"AirSpring1", "Air spring"},
          std::pair{"FlowrateTool1", "Flow rate tool"}, std::pair{"WebRUZAR1", "Configurator portal"},
          std::pair{"MenuItem12", "Servo-pneumatics"}, std::pair{"CrossReferenceTool", "Cross reference"}}) {
        QAction* action = m_engineeringMenu->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        const QString tool = QLatin1String(name);
        connect(action, &QAction::triggered, this, [this, tool] { openTool(tool); });
    }
    // Engineering_DropDownMouseDown: a fresh menu starts without an old link.
    connect(m_engineeringMenu, &QMenu::aboutToShow, this, [this] {
        // label() is used without a null check: the "Engineering" label is created in the
        // constructor, before this menu can ever open.
        label(QStringLiteral("Engineering"))->setLink(QString());
        // Items are shown or hidden for the focused row each time the menu opens, not once at
        // build time.
        updateToolVisibility();
    });
    engineering->setMenu(m_engineeringMenu);
    toolBar->addWidget(engineering);

    // The spare-parts search of the maker's staff with its menu of internal tools.
    m_imageRized = new QToolButton(toolBar);
    m_imageRized->setObjectName(QStringLiteral("ImageRIZED"));
    m_imageRized->setText(QStringLiteral("RIZED"));
    // In this mode a click on the button itself opens the spare-parts search (ImageRIZED below),
    // while the arrow opens the menu of internal tools.
    m_imageRized->setPopupMode(QToolButton::MenuButtonPopup);
    m_toolsMenu = new QMenu(m_imageRized);
    m_toolsMenu->setObjectName(QStringLiteral("PopupMenuNorvaneTools"));
    QAction* rizedPlus = m_toolsMenu->addAction(QStringLiteral("RIZED+"));
    rizedPlus->setObjectName(QStringLiteral("MenuItemRizedPlus"));
    QAction* solutions = m_toolsMenu->addAction(QStringLiteral("Solution Database"));
    solutions->setObjectName(QStringLiteral("MenuItemAnR"));
    connect(rizedPlus, &QAction::triggered, this, [this] { openTool(QStringLiteral("MenuItemRizedPlus")); });
    connect(solutions, &QAction::triggered, this, [this] { openTool(QStringLiteral("MenuItemAnR")); });
    connect(m_toolsMenu, &QMenu::aboutToShow, this, [this, rizedPlus, solutions] {
        // PopupMenuNorvaneToolsPopup: the items name the family they search for.
        const QString family = typeFamily(toolInput().typeCode);
        // The family comes from the focused row's type code, each time the menu opens. For
        // example, a family "ABC" gives the text "RIZED+ ->ABC".
        rizedPlus->setText(QStringLiteral("RIZED+ ->") + family);
        solutions->setText(QStringLiteral("Solution Database ->") + family);
        updateToolVisibility();
    });
    m_imageRized->setMenu(m_toolsMenu);
    connect(m_imageRized, &QToolButton::clicked, this, [this] { openTool(QStringLiteral("ImageRIZED")); });
    QAction* rizedAction = toolBar->addWidget(m_imageRized);
    rizedAction->setObjectName(QStringLiteral("ImageRIZEDAction"));
    // Set on the toolbar's action for the widget, since that action, not the widget, controls
    // visibility in a toolbar. The button is shown only in internal mode with a spare-parts search
    // site set, and this is decided once at build time.
    rizedAction->setVisible(m_session.internalMode() && !m_sites.sparePartsSearch.isEmpty());

    // The 3-D preview beside the window.
    m_previewButton = new QToolButton(toolBar);
    m_previewButton->setObjectName(QStringLiteral("ButtonCADPreview"));
    connect(m_previewButton, &QToolButton::clicked, this, &ToolsController::buttonCadPreviewClick);
    toolBar->addWidget(m_previewButton);
    // Sets the starting text; no preview window exists yet, so the text is the closed form.
    updatePreviewButton();

    // LOGOClick and the web pages of the logo's menu.
    if (auto* logo = toolBar->findChild<QToolButton*>(QStringLiteral("ToolButtonLogo"))) {
        // The logo button is made elsewhere. When the toolbar has none, neither the logo click nor
        // these extra web pages are wired, and when it has no menu, only the click is wired.
        connect(logo, &QToolButton::clicked, this, [this] { openTool(QStringLiteral("LOGO")); });
        if (QMenu* menu = logo->menu()) {
            menu->addSeparator();
            for (const auto& [name, caption] :
                 {std::pair{"RB_NorvaneDotCom", "norvane.com"}, std::pair{"Feedback", "Feedback"},
                  std::pair{"ButtonWhatsNew", "What's new"}}) {
                QAction* action = menu->addAction(QLatin1String(caption));
                action->setObjectName(QLatin1String(name));
                const QString tool = QLatin1String(name);
                connect(action, &QAction::triggered, this, [this, tool] {
                    // The wait cursor covers the open and is restored once openTool returns.
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    openTool(tool);
                    QApplication::restoreOverrideCursor();
                });
            }
        }
    }
}

// Builds the online/offline choice menu for BtnCAD and the multi-selection menu, adds stand-alone
// EPLAN buttons to the multi-selection toolbar, and wires every BtnCADMulti and BtnCADCompare
// action in the window.
void ToolsController::buildCadMenus()
{
    // PopupMenuCADOnlineOffline of the CAD button.
    m_cadMenu = new QMenu(&m_window);
    m_cadMenu->setObjectName(QStringLiteral("PopupMenuCADOnlineOffline"));
    QAction* local = m_cadMenu->addAction(QStringLiteral("PARTdataManager"));
    local->setObjectName(QStringLiteral("MenuItemCADLocal"));
    QAction* online = m_cadMenu->addAction(QStringLiteral("CAD online"));
    online->setObjectName(QStringLiteral("MenuItemCADOnline"));
    // The menu's local item is not a button call, so btnLocalCadClick gets false.
    connect(local, &QAction::triggered, this, [this] { btnLocalCadClick(false); });
    connect(online, &QAction::triggered, this, &ToolsController::btnCadClick);

    // The CAD basket and EPLAN entries of BtnCADMulti.
    m_cadMultiMenu = new QMenu(&m_window);
    m_cadMultiMenu->setObjectName(QStringLiteral("PopupMenuCADMulti"));
    QAction* basket = m_cadMultiMenu->addAction(QStringLiteral("Norvane CAD Basket"));
    basket->setObjectName(QStringLiteral("MenuItemCADMulti"));
    connect(basket, &QAction::triggered, this, &ToolsController::btnCadMultiClick);
    m_cadMultiMenu->addSeparator();
    QAction* dxf = m_cadMultiMenu->addAction(QStringLiteral("EPLAN DXF Download"));
    dxf->setObjectName(QStringLiteral("MenuItemEPLANDXF"));
    connect(dxf, &QAction::triggered, this, [this] { btnEplanClick(QStringLiteral("GetDXF"), true); });
    QAction* eplanBasket = m_cadMultiMenu->addAction(QStringLiteral("EPLAN Basket"));
    eplanBasket->setObjectName(QStringLiteral("MenuItemEPLANBasket"));
    connect(eplanBasket, &QAction::triggered, this, [this] { btnEplanClick(QStringLiteral("AddToBasket"), false); });
    // BtnEplanBasket and BtnEplanDXF: the two EPLAN hand-overs also as buttons of their own
    // beside the CAD basket of the multi-selection.
    if (auto* multiBar = m_window.findChild<QToolBar*>(QStringLiteral("ToolBarMulitSelect"))) {
        // before ends as the action after the last BtnCADMulti. It stays null when that action is
        // absent or last, and insertAction then appends at the end. For example, [A, BtnCADMulti,
        // C] puts the new buttons between BtnCADMulti and C.
        QAction* before = nullptr;
        const QList<QAction*> actions = multiBar->actions();
        for (qsizetype i = 0; i + 1 < actions.size(); ++i) {
            if (actions.at(i)->objectName() == QLatin1String("BtnCADMulti")) {
                before = actions.at(i + 1);
            }
        }
        for (const auto& [name, caption, method, openFolder] :
             {std::tuple{"BtnEplanBasket", "EPLAN Basket", "AddToBasket", false},
              std::tuple{"BtnEplanDXF", "EPLAN DXF", "GetDXF", true}}) {
            auto* button = new QAction(QLatin1String(caption), multiBar);
            button->setObjectName(QLatin1String(name));
            // Both buttons go in before the same action, so they keep the listed order: the basket
            // button first, then DXF.
            multiBar->insertAction(before, button);
            // Copied out of the structured binding, because a lambda cannot capture structured
            // bindings before C++20.
            const QString methodName = QLatin1String(method);
            const bool open = openFolder;
            connect(button, &QAction::triggered, this,
                    [this, methodName, open] { btnEplanClick(methodName, open); });
        }
    }
    // Without an EPLAN client the menu would hold the CAD basket alone: the button then runs it
    // on a click and has no drop-down.
    const bool eplanClient = eplanClientIn(m_session.folders().exeFolder) != EplanClientKind::None;
    for (QAction* action : m_window.findChildren<QAction*>(QStringLiteral("BtnCADMulti"))) {
        if (eplanClient) {
            action->setMenu(m_cadMultiMenu);
        }
        // Triggering the action itself runs the basket, with or without a drop-down, but only when
        // a basket program was found.
        connect(action, &QAction::triggered, this, [this] {
            if (m_cad.basketAvailable()) {
                btnCadMultiClick();
            }
        });
    }
    for (QAction* action : m_window.findChildren<QAction*>(QStringLiteral("BtnCADCompare"))) {
        connect(action, &QAction::triggered, this, &ToolsController::btnCadCompareClick);
    }
    // m_cad has not been read yet at this point. formActivate fills it and calls this again.
    updateCadVisibility();
}

// Wires the detail panel's buttons by object name, and skips any that the panel lacks.
void ToolsController::connectDetailPanel()
{
    DetailPanel* panel = m_window.detailPanel();
    const auto button = [panel](const char* name) { return panel->findChild<QToolButton*>(QLatin1String(name)); };
    if (QToolButton* cad = button("BtnCAD")) {
        connect(cad, &QToolButton::clicked, this, &ToolsController::btnCadSelectMenuItem);
        // Lets eventFilter pop up the CAD menu when the mouse enters this button.
        cad->installEventFilter(this);
    }
    if (QToolButton* compare = button("BtnCADCompare")) {
        connect(compare, &QToolButton::clicked, this, &ToolsController::btnCadCompareClick);
    }
    if (QToolButton* fiori = button("BtnFiori")) {
        connect(fiori, &QToolButton::clicked, this, [this] { openTool(QStringLiteral("BtnFiori")); });
    }
    if (QToolButton* appquay = button("BtnAppquay")) {
        connect(appquay, &QToolButton::clicked, this, [this] { openTool(QStringLiteral("BtnAppquay")); });
    }
}

// Reads the CAD installation again on every activation, so programs installed meanwhile are picked
// up. It then reapplies visibility and the compare button's state.
void ToolsController::formActivate()
{
    m_cad = discoverCadInstallation(m_session.settings(), m_cadPlaces);
    updateCadVisibility();
    detailsRefreshed();
}

// Writes only when runEplanPortal accepted a token during this run. The token is stored enciphered
// with the settings' cipher password.
void ToolsController::formClose()
{
    if (!m_eplanTokenChanged) {
        return;
    }
    SettingsStore& settings = m_session.settings();
    settings.write(settings::EplanPat,
                   encryptSettingText(m_eplanToken, settings.read(settings::SettingsCipherPassword)));
}

void ToolsController::detailsRefreshed()
{
    // The refresh decides whether the compare is enabled; whether it is offered at all is ours.
    if (auto* compare = m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnCADCompare"))) {
        // This only ever hides the button. Showing it and enabling it stay with the detail panel's
        // refresh.
        if (!m_cad.compareAvailable) {
            compare->hide();
        }
    }
}

// For example, with a basket program but no EPLAN client, BtnCADMulti stays visible, its menu
// shows only the basket item, and both EPLAN buttons are hidden. With neither, BtnCADMulti is
// hidden too.
void ToolsController::updateCadVisibility()
{
    const bool eplan = eplanClientIn(m_session.folders().exeFolder) != EplanClientKind::None;
    const bool basket = m_cad.basketAvailable();
    for (QAction* action : m_cadMultiMenu->actions()) {
        if (action->objectName() == QLatin1String("MenuItemCADMulti")) {
            action->setVisible(basket);
        } else if (action->objectName().startsWith(QLatin1String("MenuItemEPLAN"))) {
            // The prefix matches both EPLAN items. Separators have no object name and are left
            // alone.
            action->setVisible(eplan);
        }
    }
    for (QAction* action : m_window.findChildren<QAction*>(QStringLiteral("BtnCADMulti"))) {
        action->setVisible(basket || eplan);
    }
    for (const char* name : {"BtnEplanBasket", "BtnEplanDXF"}) {
        for (QAction* action : m_window.findChildren<QAction*>(QLatin1String(name))) {
            action->setVisible(eplan);
        }
    }
    for (QAction* action : m_window.findChildren<QAction*>(QStringLiteral("BtnCADCompare"))) {
        action->setVisible(m_cad.compareAvailable);
    }
}

// Starts from the link input built from the session and the focused row. It then overrides the
// part number and the order-identifier fields with what the detail panel shows now.
ToolLinkInput ToolsController::toolInput() const
{
    const ProductRow* row = m_window.productList()->currentRow();
    ToolLinkInput in = toolLinkInput(m_session, row ? &row->data : nullptr);
    const DetailState& state = m_window.detailPanel()->state();
    // Without a focused row the part number is empty, even if the panel still shows one.
    in.partNo = row ? state.partNoLabel : QString();
    in.appquayCaption = state.appStoreCaption;
    in.appquayShowsOrderId = state.appStoreImage == images::OrderIdentifier;
    return in;
}

void ToolsController::updateToolVisibility()
{
    const ToolLinkInput in = toolInput();
    for (QMenu* menu : {m_engineeringMenu, m_toolsMenu}) {
        for (QAction* action : menu->actions()) {
            // Separators and unnamed actions keep their visibility.
            if (!action->isSeparator() && !action->objectName().isEmpty()) {
                // An item is visible exactly when its name resolves to a non-empty target for the
                // current input.
                action->setVisible(!toolTarget(action->objectName(), in, m_sites).isEmpty());
            }
        }
    }
}

// Any message from the outcome is shown, such as a missing browser. The return value tells whether
// a browser was actually started.
bool ToolsController::startBrowser(int target, const QString& address)
{
    const BrowserStartOutcome outcome = kx::startBrowser(*m_browsers, *m_starter, target, address);
    if (!outcome.message.isEmpty()) {
        message(QStringLiteral("Kestrix"), outcome.message);
    }
    return outcome.started;
}

// A target with a program is started with no arguments. Otherwise its address is opened through
// the label it names, which does nothing for an unknown label or an empty address.
void ToolsController::engineeringClick(int tag)
{
    label(QStringLiteral("Engineering"))->setLink(QString());
    const ToolTarget target = engineeringTarget(tag, toolInput(), m_sites);
    if (!target.program.isEmpty()) {
        start({target.program, {}, {}, {}});
        return;
    }
    openInLabel(target.label, target.address);
}

// Resolves a tool the same way as engineeringClick, but by action name instead of tag.
void ToolsController::openTool(const QString& name)
{
    const ToolTarget target = toolTarget(name, toolInput(), m_sites);
    if (!target.program.isEmpty()) {
        start({target.program, {}, {}, {}});
        return;
    }
    openInLabel(target.label, target.address);
}

// ---- CAD --------------------------------------------------------------------------------------

void ToolsController::btnCadSelectMenuItem()
{
    // A Shift-click forces local CAD as a button call. When online CAD is disabled, a plain click
    // goes local too. Only when both are possible does the choice menu open under the button.
    if (m_shiftHeld && m_shiftHeld()) {
        btnLocalCadClick(true);
        return;
    }
    const WidgetState online = m_window.detailPanel()->state().widget(QStringLiteral("MenuItemCADOnline"));
    if (!online.enabled) {
        btnLocalCadClick(false);
        return;
    }
    QWidget* button = m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnCAD"));
    // Falls back to the cursor position when the button cannot be found.
    m_cadMenu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

bool ToolsController::eventFilter(QObject* watched, QEvent* event)
{
    // BtnCADMouseEnter: hovering offers the menu of local and online CAD. Only the menu: a CAD
    // program that started because the mouse passed over the button would surprise the user.
    if (event->type() == QEvent::Enter && watched->objectName() == QLatin1String("BtnCAD") &&
        static_cast<QWidget*>(watched)->isEnabled() && !m_cadMenu->isVisible() &&
        m_window.detailPanel()->state().widget(QStringLiteral("MenuItemCADOnline")).enabled) {
        auto* button = static_cast<QWidget*>(watched);
        m_cadMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
    }
    // The event is never consumed, so the button still gets its own enter handling.
    return QObject::eventFilter(watched, event);
}

// Gathers the focused row, the search bar's codes, the chosen customer key and the shown part
// number into a LocalCadRequest. runLocalCad then works with it and reports back through
// m_cadHost, which may open dialogs while the wait cursor is on.
void ToolsController::btnLocalCadClick(bool buttonCall)
{
    const ProductRow* row = m_window.productList()->currentRow();
    LocalCadRequest request;
    request.hasFocusedRow = row != nullptr;
    if (row) {
        request.isGroupHeading = row->data.isGroupHeading;
        request.partNo = realPartNo(row->data);
        request.kindCode = row->data.kindCode;
    }
    SearchBar* search = m_window.searchBar();
    request.lengthText = search->editX()->text();
    request.editId1 = search->editId1()->text();
    request.editId2 = search->editId2()->text();
    request.editId2Visible = search->secondLineVisible();
    request.shownPartNo = m_window.detailPanel()->state().partNoLabel;
    request.language = m_session.languageValues().shopCountryPath;
    // A customer part number is passed only while the key box is shown and has a selection.
    if (QComboBox* keys = search->custNoBox(); keys && keys->isVisible() && keys->currentIndex() >= 0) {
        request.customerPartNo = keys->currentText();
    }
    request.buttonCall = buttonCall;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runLocalCad(request, m_cad, *m_loader, *m_cadHost);
    QApplication::restoreOverrideCursor();
}

void ToolsController::localCadAutomatic()
{
    btnLocalCadClick(false);
    // TimerBringToFrontAfterLocalCAD: PARTdataManager took the focus; the user came from here.
    QTimer::singleShot(kBringToFrontMs, &m_window, [this] {
        m_window.raise();
        m_window.activateWindow();
    });
}

// Builds the CAD address from the detail panel's state together with the search bar's current
// codes, and opens it through the panel's LnkLabelCAD. Nothing happens without that label or
// without a focused row.
void ToolsController::btnCadClick()
{
    LinkLabel* cad = m_window.detailPanel()->linkLabel(QStringLiteral("LnkLabelCAD"));
    if (!cad || !m_window.productList()->currentRow()) {
        return;
    }
    // Built from the fields as they stand now: the user may have typed since the refresh.
    const DetailState& state = m_window.detailPanel()->state();
    SearchBar* search = m_window.searchBar();
    // The matchcode setting goes into the fields along with the panel state. The id codes, their
    // visibility and the length are then replaced with the live values.
    LinkFields fields = linkFieldsOf(state, m_session.settings().read(settings::Matchcode));
    fields.id1 = search->editId1()->text();
    fields.id2 = search->editId2()->text();
    fields.id2Visible = search->secondLineVisible();
    fields.x = search->editX()->text();
    const LinkBuilder links = DetailSessionSource(m_session).linkBuilder();
    const QString publicLink = links.publicCadLink(state.partNoLabel, fields);
    if (m_session.internalMode()) {
        // Staff open the internal CAD service; the label then keeps the shop's page, which is
        // the one that means something to whoever a copied link reaches.
        cad->setLink(links.cadLink(state.partNoLabel, fields));
        cad->openLink();
        cad->setLink(publicLink);
        return;
    }
    cad->setLink(publicLink);
    cad->openLink();
}

// Writes the selected rows that the basket accepts into a job file and starts the basket program
// with it. A write that fails and a start that fails give the same message.
void ToolsController::btnCadMultiClick()
{
    // Needs both a focused row and a found basket program; otherwise it returns silently.
    if (!m_window.productList()->currentRow() || m_cad.revIdezuzPath.isEmpty()) {
        return;
    }
    std::vector<CadBasketArticle> articles;
    for (const ProductRow* row : m_window.productList()->selectedRows()) {
        if (cadBasketTakesRow(row->data.kindCode, row->data.isGroupHeading)) {
            // Only the part number and type code are filled; the other four fields stay default.
            articles.push_back({row->data.partNo, row->data.typeCode, {}, {}, {}, {}});
        }
    }
    const QString file = writeCadBasketJobFile(cadBasketJobText(articles));
    if (file.isEmpty() || !start({m_cad.revIdezuzPath, cadBasketArguments(file), {}, {}})) {
        message(QStringLiteral("Error"), QStringLiteral("Couldn't start REVIdezuz.exe"));
    }
}

// Exactly two selected rows are needed, and any other count does nothing. If either row is a
// heading, configurable or an additional product, the user gets the manual steps instead. A
// length-to-give row is still compared, after a note for each such row.
void ToolsController::btnCadCompareClick()
{
    const std::vector<ProductRow*> rows = m_window.productList()->selectedRows();
    if (rows.size() != 2) {
        return;
    }
    const ProductNodeData& first = rows[0]->data;
    const ProductNodeData& second = rows[1]->data;
    const bool firstPlain = !first.isGroupHeading && first.kindCode != kind::Configurable &&
                            first.kindCode != kind::AdditionalProduct;
    const bool secondPlain = !second.isGroupHeading && second.kindCode != kind::Configurable &&
                             second.kindCode != kind::AdditionalProduct;
    if (!firstPlain || !secondPlain) {
        showConfigurableCompareNotice();
        return;
    }
    for (const ProductNodeData* row : {&first, &second}) {
        if (row->kindCode == kind::LengthToGive) {
            message(QStringLiteral("Please note"),
                    QStringLiteral("Please edit stroke in PARTdataManager for \r\n") + row->typeCode);
        }
    }
    runCadCompare(first.partNo, second.partNo);
}

void ToolsController::showConfigurableCompareNotice()
{
    message(QStringLiteral("Compare configurable products"),
            QStringLiteral("To compare configurable products, please proceed as following\r\n\r\n"
                           "1. Start PARTdataManager with first product\r\n"
                           "2. Right-click on 3D: Part comparison > load as first part\r\n"
                           "3. Start PARTdataManager with second product\r\n"
                           "4. Right-click on 3D: Part comparison > load as second part"));
}

// An empty path and a failed start both end in the error message, which names the path (nothing
// when it is empty).
void ToolsController::runCadCompare(const QString& first, const QString& second)
{
    const QString program = m_cad.pdataManagerPath();
    if (program.isEmpty() || !start({program, cadCompareArguments(m_cad.compareScript, first, second), {}, {}})) {
        message(QStringLiteral("Error"), QStringLiteral("Couldn't start pdatamgr.exe ") + program);
    }
}

// The form is created once and kept. Later calls only show it and raise it again.
void ToolsController::showNotFound()
{
    if (!m_notFound) {
        m_notFound = new PdmNotFoundForm(&m_window);
        connect(m_notFound, &PdmNotFoundForm::downloadFolderRequested, this, [this] {
            // The download server is read from the settings again here, not taken from m_sites,
            // and the installer folder is appended to it.
            openInLabel(QStringLiteral("Engineering"),
                        readToolSites(m_session.settings()).downloadServer + kInstallerFolder);
        });
        connect(m_notFound, &PdmNotFoundForm::chooseFolderRequested, this, &ToolsController::chooseCadFolder);
    }
    m_notFound->show();
    m_notFound->raise();
}

// A folder-prompt hook replaces the directory dialog when set. Cancelling gives an empty folder,
// which changes no setting but still closes the not-found form.
void ToolsController::chooseCadFolder()
{
    const QString folder =
        m_folderPrompt ? m_folderPrompt()
                       : QFileDialog::getExistingDirectory(
                             m_notFound, QStringLiteral("Select your PARTdataManager Directory (containing "
                                                        "subfolders \\eula, \\software and \\data)"));
    if (!folder.isEmpty()) {
        const CadFolderChoice choice = kx::chooseCadFolder(m_session.settings(), folder);
        m_session.settings().sync();
        message(choice.accepted ? QStringLiteral("Kestrix") : QStringLiteral("Error"), choice.message);
    }
    if (m_notFound) {
        m_notFound->close();
    }
}

// ---- EPLAN ------------------------------------------------------------------------------------

void ToolsController::btnEplanClick(const QString& method, bool openFolder)
{
    // The selected rows in list order, without headings; while the additional products restrict
    // selections only their own rows are handed on.
    QStringList partNos;
    const ProductListExtensions& extensions = m_session.extensions();
    for (const ProductRow* row : m_window.productList()->selectedRows()) {
        if (!extensions.withheldFromSelections(row->data)) {
            partNos << row->data.partNo;
        }
    }
    // Also runs when no row qualifies; the text built from the empty list is handed on as it is.
    runEplanPortal(method, eplanPartsText(partNos), openFolder);
}

// Without a client it returns silently. An older client gets an update notice and the download
// folder. A current client asks for the token (prefilled with the last one), checks it, keeps it,
// starts the client, and optionally opens the temporary folder.
void ToolsController::runEplanPortal(const QString& method, const QString& parts, bool openFolder)
{
    const QString exeFolder = m_session.folders().exeFolder;
    switch (eplanClientIn(exeFolder)) {
    case EplanClientKind::None:
        return;
    case EplanClientKind::Former:
        message(eplanUpdateNeededTitle(), eplanUpdateNeededText());
        openInLabel(QStringLiteral("Engineering"),
                    readToolSites(m_session.settings()).downloadServer + QLatin1String(eplan::kDownloadFolder));
        return;
    case EplanClientKind::Current:
        break;
    }
    const QString title = QStringLiteral("EPLAN Personal Access Token (PAT)");
    std::optional<QString> token;
    // A token-prompt hook replaces the password dialog, and an empty optional from it counts as
    // cancel.
    if (m_tokenPrompt) {
        token = m_tokenPrompt(m_eplanToken);
    } else {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(&m_window, title, title, QLineEdit::Password, m_eplanToken, &ok);
        // On cancel token stays empty, so the run ends below and the kept token is unchanged.
        if (ok) {
            token = answer;
        }
    }
    if (!token) {
        return;
    }
    if (const QString problem = eplanTokenProblem(*token); !problem.isEmpty()) {
        message(QStringLiteral("Error"), problem);
        return;
    }
    // The token is kept only after it passes the check, and formClose then saves it. It stays kept
    // even when the start below fails.
    m_eplanToken = *token;
    m_eplanTokenChanged = true;
    if (!start(eplanClientRequest(exeFolder, m_eplanToken, method, parts))) {
        message(QStringLiteral("Error"), QStringLiteral("Couldn't start EPLANDataPortalAPI.exe"));
        return;
    }
    if (openFolder) {
        // The client saves its downloads in the temporary folder.
        m_window.linkOpener()->open(QDir::tempPath());
    }
}

// ---- 3-D preview ------------------------------------------------------------------------------

void ToolsController::updatePreviewButton()
{
    // The text points one way while the preview is visible and the other way when it is hidden or
    // not yet created.
    const bool shown = m_preview && m_preview->isVisible();
    m_previewButton->setText(shown ? QStringLiteral("\u25C4\n3D\n\u25C4") : QStringLiteral("\u25BA\n3D\n\u25BA"));
}

// Returns an invalid QUrl when there is no focused row or it is a heading, which callers treat as
// nothing to show. Otherwise the address is the shop base, "eap/", the locale and the preview
// path. When the panel shows an order ID, the panel's part number and that ID replace the row's
// part number and the two search codes.
QUrl ToolsController::previewUrl(QString* caption) const
{
    const ProductRow* row = m_window.productList()->currentRow();
    if (!row || row->data.isGroupHeading) {
        return {};
    }
    const ToolLinkInput in = toolInput();
    SearchBar* search = m_window.searchBar();
    const QString id1 = search->editId1()->text();
    // id2 counts only while the second line is visible; otherwise it is empty in both the address
    // and the caption.
    const QString id2 = search->secondLineVisible() ? search->editId2()->text() : QString();
    QString address = in.shopBaseUrl + QStringLiteral("eap/") + in.shopLocale +
                      QStringLiteral("/VESK3CAD2Preview/start.do?part=");
    QString first = id1;
    if (in.appquayShowsOrderId) {
        address += in.partNo + QStringLiteral("&id1=") + urlEncodeIdentCode(in.appquayCaption);
        first = in.appquayCaption;
    } else {
        address += realPartNo(row->data) + QStringLiteral("&id1=") + urlEncodeIdentCode(id1) + QStringLiteral("&id2=") +
                   urlEncodeIdentCode(id2);
    }
    address += in.campaignParam;
    // For example, panel part "P2", id1 "A" and id2 "B" give "P2 | A | B". With order ID "X" shown
    // it is "P2 | X". An empty panel part falls back to the row's part number.
    if (caption) {
        *caption = (in.partNo.isEmpty() ? row->data.partNo : in.partNo) + QStringLiteral(" | ") + first +
                   (!in.appquayShowsOrderId && !id2.isEmpty() ? QStringLiteral(" | ") + id2 : QString());
    }
    return QUrl(address);
}

void ToolsController::placePreview()
{
    if (!m_preview->aligned()) {
        return;
    }
    const QRect outer = m_window.frameGeometry();
    // Only an aligned preview is docked, with its top-left just right of the main window's frame
    // and the top edges level. A frame whose right() is 999 puts the preview at x 1000.
    m_preview->move(outer.right() + 1, outer.top());
}

// Toggles the preview. The window is created on first use, with its size, position and alignment
// read from the settings. Hiding writes its geometry back. Showing docks it when aligned, pulls it
// onto the screen and loads the focused row.
void ToolsController::buttonCadPreviewClick()
{
    SettingsStore& settings = m_session.settings();
    if (!m_preview) {
        m_preview = new CadPreviewWindow(m_session.clientIdentity(), m_previewFactory, &m_window);
        const QRect main = m_window.geometry();
        // Width and height are never below the minimum size constant, whatever is stored.
        m_preview->resize(qMax(settings::kWindow3DPreviewMinimumSize, settings.read(settings::Window3DPreviewWidth)),
                          qMax(settings::kWindow3DPreviewMinimumSize, settings.read(settings::Window3DPreviewHeight)));
        // Without a stored position it opens 100 pixels right of and below the main window's
        // corner.
        m_preview->move(settings.read(settings::Window3DPreviewLeft, main.left() + 100),
                        settings.read(settings::Window3DPreviewTop, main.top() + 100));
        m_preview->setAligned(settings.read(settings::Window3DAligned));
        if (auto* update = m_preview->findChild<QToolButton*>(QStringLiteral("ButtonUpdatePreview"))) {
            update->setToolTip(m_session.programString(226));
        }
        if (auto* align = m_preview->findChild<QToolButton*>(QStringLiteral("BtnAlign3DWindow"))) {
            align->setToolTip(m_session.programString(227));
        }
        // The preview's own update button reloads the focused row. An invalid URL leaves the shown
        // preview as it is.
        connect(m_preview, &CadPreviewWindow::updateRequested, this, [this] {
            QString caption;
            const QUrl url = previewUrl(&caption);
            if (url.isValid()) {
                m_preview->showPreview(url, caption);
            }
        });
        // A change of alignment is stored at once, and turning it on docks the window immediately.
        connect(m_preview, &CadPreviewWindow::alignChanged, this, [this](bool aligned) {
            m_session.settings().write(settings::Window3DAligned, aligned);
            placePreview();
        });
    }
    if (m_preview->isVisible()) {
        settings.write(settings::Window3DPreviewLeft, m_preview->x());
        settings.write(settings::Window3DPreviewTop, m_preview->y());
        settings.write(settings::Window3DPreviewWidth, m_preview->width());
        settings.write(settings::Window3DPreviewHeight, m_preview->height());
        m_preview->hide();
    } else {
        m_preview->show();
        // Clears a minimised state, so that showing really brings the window up.
        m_preview->setWindowState(m_preview->windowState() & ~Qt::WindowMinimized);
        placePreview();
        if (const QScreen* screen = m_window.screen()) {
            // Keep it on the screen.
            const QRect area = screen->availableGeometry();
            QRect frame = m_preview->frameGeometry();
            // Right and bottom are pulled in first, then left and top, so a window larger than the
            // screen ends with its top-left on it. For example, an area 0..1919 and a frame
            // 1800..2399 end at 1320..1919.
            frame.moveRight(qMin(frame.right(), area.right()));
            frame.moveBottom(qMin(frame.bottom(), area.bottom()));
            frame.moveLeft(qMax(frame.left(), area.left()));
            frame.moveTop(qMax(frame.top(), area.top()));
            m_preview->move(frame.topLeft());
        }
        QString caption;
        const QUrl url = previewUrl(&caption);
        if (url.isValid()) {
            m_preview->showPreview(url, caption);
        }
    }
    updatePreviewButton();
}

} // namespace kx

namespace kx {

// ---- Schemix ----------------------------------------------------------------------------------

void ToolsController::buildSchemixMenus()
{
    // PopupMenuSchemix and PopupMenuSchemixMulti: the edition, then the hand-over.
    const auto menu = [this](const char* name, const char* professional, const char* starter, bool multi) {
        // The parts-list window has its own edition menu under the same names. Menu and items
        // are direct children of this window, so that a look-up from here finds these first
        // (findChild returns the most direct match) and never the parts list's twins.
        auto* popup = new QMenu(&m_window);
        popup->setObjectName(QLatin1String(name));
        auto* pro = new QAction(QStringLiteral("Schemix Professional"), &m_window);
        pro->setObjectName(QLatin1String(professional));
        popup->addAction(pro);
        auto* basic = new QAction(QStringLiteral("Schemix Starter"), &m_window);
        basic->setObjectName(QLatin1String(starter));
        popup->addAction(basic);
        connect(pro, &QAction::triggered, this, [this, multi] { schemixEditionClick(true, multi); });
        connect(basic, &QAction::triggered, this, [this, multi] { schemixEditionClick(false, multi); });
        // An edition that was not found is disabled; this is checked each time the menu opens.
        connect(popup, &QMenu::aboutToShow, this, [this, pro, basic] {
            pro->setEnabled(!m_schemix.professional.isEmpty());
            basic->setEnabled(!m_schemix.starter.isEmpty());
        });
        return popup;
    };
    QMenu* single = menu("PopupMenuSchemix", "Schemix5Professional1", "Schemix5Starter1", false);
    QMenu* multi = menu("PopupMenuSchemixMulti", "Schemix5ProfessionalMulti", "Schemix5StarterMulti", true);
    if (auto* button = m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("ButtonAdd2Schemix"))) {
        connect(button, &QToolButton::clicked, this, [this] { buttonAdd2SchemixClick(false); });
        // ButtonSchemixSelectMenuClick: the edition menu at the mouse.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // Right-click opens the single-row edition menu. A plain click hands over with whichever
        // edition path is current.
        connect(button, &QWidget::customContextMenuRequested, single, [single] { single->popup(QCursor::pos()); });
    }
    for (QAction* action : m_window.findChildren<QAction*>(QStringLiteral("ButtonAdd2SchemixMulti"))) {
        // Here the drop-down picks the edition, while triggering the action itself hands over with
        // the current path.
        action->setMenu(multi);
        connect(action, &QAction::triggered, this, [this] { buttonAdd2SchemixClick(true); });
    }
}

// The chosen edition stays in m_schemixPath, so later plain clicks use it too.
void ToolsController::schemixEditionClick(bool professional, bool multi)
{
    m_schemixPath = professional ? m_schemix.professional : m_schemix.starter;
    buttonAdd2SchemixClick(multi);
}

// The symbol DXF name is looked up only for rows that are neither headings nor withheld. A look-up
// that yields nothing leaves it empty.
SchemixRow ToolsController::schemixRow(const ProductNodeData& data)
{
    SchemixRow row = schemixRowOf(data, m_session.extensions());
    if (!data.isGroupHeading && !row.withheld) {
        row.symbol = m_services.symbolDxfName(data.partNo).value_or(QString());
    }
    return row;
}

// Needs a focused row, even in multi mode. Items come either from the selected rows or from the
// focused row plus the search-bar fields. They are then written to a temporary XML file, and the
// current edition is started with that file.
void ToolsController::buttonAdd2SchemixClick(bool multi)
{
    const ProductRow* focused = m_window.productList()->currentRow();
    if (!focused) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QComboBox* keysBox = m_window.searchBar()->custNoBox();
    // A visible customer-key box switches both paths into key mode.
    const bool keyPanel = keysBox && keysBox->isVisible();
    QList<SchemixItem> items;
    if (multi) {
        QList<SchemixRow> rows;
        for (const ProductRow* row : m_window.productList()->selectedRows()) {
            rows << schemixRow(row->data);
        }
        QList<SchemixKey> keys;
        if (const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions()) {
            // In multi mode every additional search key of the data folder is passed along.
            // Without a data folder the key list stays empty.
            for (const AddSearchKey& key : dataFolder->additionalSearchKeys().keys()) {
                keys.append({key.partNo, key.id1, key.id2, key.key});
            }
        }
        items = schemixMultiItems(rows, keyPanel, keys);
    } else {
        const DetailState& state = m_window.detailPanel()->state();
        SearchBar* search = m_window.searchBar();
        SchemixFields fields;
        fields.quantity = QString::number(search->quantity()->value());
        fields.shownPartNo = state.partNoLabel;
        fields.shownTypeCode = state.typeCodeLabel;
        fields.editId1 = search->editId1()->text();
        fields.editId2 = search->editId2()->text();
        fields.editX = search->editX()->text();
        // The type code's length template is filled with the length typed in the search bar.
        fields.filledTypeCode = fillLengthTemplate(focused->data.typeCode, fields.editX);
        fields.keyMode = keyPanel;
        fields.keyPanelShown = keyPanel;
        fields.chosenKey = keyPanel && keysBox->currentIndex() >= 0 ? keysBox->currentText() : QString();
        // When no item comes back, nothing is handed over, and the run ends quietly below.
        if (const std::optional<SchemixItem> item = schemixSingleItem(schemixRow(focused->data), fields)) {
            items << *item;
        }
    }
    // The cursor is restored before the early return, so no path leaves it on.
    QApplication::restoreOverrideCursor();
    if (items.isEmpty()) {
        return;
    }
    // The shared writer puts the document into a new "tmp" file readable by the user only; an
    // empty program name makes it write without starting, and the start goes through ours.
    const SchemixStart written =
        startSchemix(QString(), schemixXmlBytes(schemixXmlLines(std::nullopt, items)), QDir::tempPath());
    // A failed write, a missing edition path and a failed start all give the same message.
    if (written.file.isEmpty() || m_schemixPath.isEmpty() || !start({m_schemixPath, {written.file}, {}, {}})) {
        message(QStringLiteral("Error"), QStringLiteral("Couldn't start Schemix"));
    }
}

} // namespace kx
