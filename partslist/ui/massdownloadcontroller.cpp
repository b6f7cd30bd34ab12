/*
 * Builds the parts-list window's download and CAD tool buttons with their menus, and runs the
 * commands behind them. The constructor creates both menus and buttons, puts them on the
 * ToolBarPartsList toolbar when the window has one, and adds a CAD item to the list pop-up.
 * retranslate then swaps the design captions for interface-language ones, and copyMainWindowState
 * later applies the host's CAD visibility flags. A mass download copies the current list's
 * entries, asks for a folder, and plans the files with planMassDownload. It then hands them to a
 * MassDownloadRun that pauses through wait and reports to the window's progress panel, while
 * m_running keeps a second download from starting.
 */
#include "partslist/ui/massdownloadcontroller.h"

#include "base/stringnumbers.h"
#include "partslist/partslistbook.h"
#include "partslist/ui/partslisthost.h"
#include "partslist/ui/partslistwindow.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace kx {

namespace {

// One download-menu entry: the object name that retranslate looks captions up by, the tag that is
// stored as action data and passed to massDownloadClick, and the caption shown until retranslate
// finds a language.
struct MenuItem
{
    const char* name;
    int tag;
    const char* designCaption;
};
// PopupMenuMassDownload in menu order; a separator before the two combined items.
constexpr MenuItem kItems[] = {
    {"MassDownloadDataSheet", 1, "Datasheet"},
    {"MassDownloadRelDataSheet", 2, "RelDataSheet"},
    {"DownloadPhoto", 4, "Photo[jpg]"},
    {"DownloadLineDrawing", 5, "LineDrawing [PNG]"},
    {"DownloadSymbol", 6, "Symbol [PNG]"},
    {"MassDownloadData_and_RelDataSheet", 3, "Data+RelData"},
    {"MassDownload_Images", 7, ""},
};

// The wait cursor for as long as the scope lives, also when a step throws.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

MassDownloadController::MassDownloadController(PartsListWindow& window, PartsListSession& session,
                                               MassDownloadHost& host)
    : QObject(&window), m_window(window), m_session(session), m_host(host)
{
    auto* toolBar = window.findChild<QToolBar*>(QStringLiteral("ToolBarPartsList"));

    m_downloadMenu = new QMenu(&window);
    m_downloadMenu->setObjectName(QStringLiteral("PopupMenuMassDownload"));
    for (const MenuItem& item : kItems) {
        // The separator is keyed on tag 3, not on position, so reordering kItems moves it together
        // with that item.
        if (item.tag == 3) {
            m_downloadMenu->addSeparator();
        }
        // The last item's design caption is empty, so it shows no text until retranslate runs with
        // a loaded language.
        QAction* action = m_downloadMenu->addAction(QLatin1String(item.designCaption));
        action->setObjectName(QLatin1String(item.name));
        // massDownloadClick finds the clicked item's caption through this data to use as the
        // progress header.
        action->setData(item.tag);
        const int tag = item.tag;
        // Each lambda captures its own copy of the tag, so every item calls massDownloadClick with
        // its own number.
        connect(action, &QAction::triggered, this, [this, tag] { massDownloadClick(tag); });
    }
    // Without the toolbar the buttons are parented to the window itself, so retranslate and
    // copyMainWindowState can still reach them.
    m_downloadButton = new QToolButton(toolBar ? static_cast<QWidget*>(toolBar) : &window);
    m_downloadButton->setObjectName(QStringLiteral("DownloadAllDatasheets"));
    m_downloadButton->setText(QStringLiteral("⇩"));
    m_downloadButton->setPopupMode(QToolButton::InstantPopup);
    m_downloadButton->setMenu(m_downloadMenu);

    m_cadMenu = new QMenu(&window);
    m_cadMenu->setObjectName(QStringLiteral("PopupMenuCADMultiPL"));
    QAction* basket = m_cadMenu->addAction(QStringLiteral("Norvane CAD Basket"));
    basket->setObjectName(QStringLiteral("MenuItemCADMultiPL"));
    connect(basket, &QAction::triggered, this, &MassDownloadController::revIdezuzClick);
    m_cadMenu->addSeparator();
    QAction* dxf = m_cadMenu->addAction(QStringLiteral("EPLAN DXF Download"));
    dxf->setObjectName(QStringLiteral("MenuItemEPLANDXFPL"));
    // Hidden until copyMainWindowState applies the host's eplanDxfVisible flag; the basket item
    // below waits for eplanBasketVisible in the same way.
    dxf->setVisible(false);
    connect(dxf, &QAction::triggered, this, [this] { eplanClick(false); });
    QAction* eplanBasket = m_cadMenu->addAction(QStringLiteral("EPLAN Basket"));
    eplanBasket->setObjectName(QStringLiteral("MenuItemEPLANBasketPL"));
    eplanBasket->setVisible(false);
    connect(eplanBasket, &QAction::triggered, this, [this] { eplanClick(true); });
    m_cadButton = new QToolButton(toolBar ? static_cast<QWidget*>(toolBar) : &window);
    m_cadButton->setObjectName(QStringLiteral("BtnREVIdezuz"));
    m_cadButton->setText(QStringLiteral("CAD"));
    m_cadButton->setPopupMode(QToolButton::InstantPopup);
    m_cadButton->setMenu(m_cadMenu);
    // Without a menu (no EPLAN basket) a click runs the CAD basket.
    connect(m_cadButton, &QToolButton::clicked, this, [this] {
        // The menu is read at click time, so this follows whatever copyMainWindowState last set on
        // the button.
        if (!m_cadButton->menu()) {
            revIdezuzClick();
        }
    });

    // m_downloadAction and m_cadAction stay null without a toolbar; copyMainWindowState then shows
    // or hides the button itself.
    if (toolBar) {
        toolBar->addSeparator();
        m_downloadAction = toolBar->addWidget(m_downloadButton);
        m_cadAction = toolBar->addWidget(m_cadButton);
        // Hidden until the main window's first activation shows what the installation offers.
        m_cadAction->setVisible(false);
    } else {
        // Off the toolbar the CAD button starts hidden until copyMainWindowState may show it.
        m_cadButton->hide();
    }

    // The CAD entry is added only if the window already owns a menu with this name when the
    // controller is built.
    if (auto* popup = window.findChild<QMenu*>(QStringLiteral("PopupMenuPartsList"))) {
        QAction* cad = popup->addAction(QStringLiteral("CAD"));
        cad->setObjectName(QStringLiteral("MNUCAD"));
        connect(cad, &QAction::triggered, this, &MassDownloadController::revIdezuzClick);
    }
    // Applies interface-language captions at once when a language is loaded; otherwise the design
    // captions stay until a later call.
    retranslate();
}

MassDownloadController::~MassDownloadController() = default;

// Returns program string n, or the fallback when the session's text is empty, e.g.
// s(strings::Datasheet, "Datasheet") gives "Datasheet" before any language loads.
QString MassDownloadController::s(int n, const char* fallback) const
{
    const QString text = m_session.programString(n);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

void MassDownloadController::retranslate()
{
    if (m_session.programString(strings::Datasheet).isEmpty()) {
        return; // no language yet: the design captions stay
    }
    const QString datasheet = s(strings::Datasheet, "Datasheet");
    const QString reliability = s(strings::ReliabilityDatasheet, "RelDataSheet");
    // These three captions come from the main window's controls, not from program strings, which
    // is why copyMainWindowState calls this again once that window is complete.
    const QString photo = m_host.mainWindowCaption(QStringLiteral("CB_Photo"));
    const QString drawing = m_host.mainWindowCaption(QStringLiteral("CB_LineDrawing"));
    const QString symbol = m_host.mainWindowCaption(QStringLiteral("CB_Symbol"));
    // Keyed by action object name, so an action with another name keeps its text. Example: with
    // datasheet "Datasheet" and reliability "RelDataSheet", the combined item reads "Datasheet +
    // RelDataSheet".
    const QHash<QString, QString> captions = {
        {QStringLiteral("MassDownloadDataSheet"), datasheet},
        {QStringLiteral("MassDownloadRelDataSheet"), reliability},
        {QStringLiteral("DownloadPhoto"), photo + QStringLiteral(" [jpg]")},
        {QStringLiteral("DownloadLineDrawing"), drawing + QStringLiteral(" [jpg]")},
        {QStringLiteral("DownloadSymbol"), symbol + QStringLiteral(" [jpg]")},
        {QStringLiteral("MassDownloadData_and_RelDataSheet"), datasheet + QStringLiteral(" + ") + reliability},
        {QStringLiteral("MassDownload_Images"),
         photo + QStringLiteral(" + ") + drawing + QStringLiteral(" + ") + symbol},
    };
    for (QAction* action : m_downloadMenu->actions()) {
        if (captions.contains(action->objectName())) {
            action->setText(captions.value(action->objectName()));
        }
    }
    // The tooltip is two lines joined by CR LF, one for each datasheet kind.
    m_downloadButton->setToolTip(datasheet + QStringLiteral(" -> Download\r\n") + reliability +
                                 QStringLiteral(" -> Download"));
}

void MassDownloadController::copyMainWindowState()
{
    // The main window's captions are complete from now on.
    retranslate();
    const PartsListCadControls controls = m_host.cadControls();
    // Each flag of the host's snapshot goes to the item with the matching object name; the
    // separator and any other action keep their state.
    for (QAction* action : m_cadMenu->actions()) {
        if (action->objectName() == QLatin1String("MenuItemEPLANDXFPL")) {
            action->setVisible(controls.eplanDxfVisible);
        } else if (action->objectName() == QLatin1String("MenuItemEPLANBasketPL")) {
            action->setVisible(controls.eplanBasketVisible);
        } else if (action->objectName() == QLatin1String("MenuItemCADMultiPL")) {
            action->setVisible(controls.cadBasketVisible);
        }
    }
    // Without the EPLAN basket the menu would offer only the CAD basket: the button runs it.
    m_cadButton->setMenu(controls.eplanBasketVisible ? m_cadMenu : nullptr);
    m_cadButton->setPopupMode(controls.eplanBasketVisible ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
    // A widget added to a toolbar is shown and hidden through its toolbar action; without a
    // toolbar there is no action, so the button itself is toggled.
    if (m_cadAction) {
        m_cadAction->setVisible(controls.cadButtonVisible);
    } else {
        m_cadButton->setVisible(controls.cadButtonVisible);
    }
    m_cadButton->setToolTip(controls.cadButtonCaption);
}

// Goes to the test sink when one is set; otherwise a modal box over the window, with a warning
// icon only for the exact title "Error", as revIdezuzClick passes it.
void MassDownloadController::message(const QString& title, const QString& text)
{
    if (m_message) {
        m_message(title, text);
        return;
    }
    QMessageBox box(title == QLatin1String("Error") ? QMessageBox::Warning : QMessageBox::Information, title, text,
                    QMessageBox::Ok, &m_window);
    box.exec();
}

// Starts at the session's export folder; an empty result means the user cancelled, and
// massDownloadClick then stops.
QString MassDownloadController::chooseFolder()
{
    const QString start = m_session.exportFolder();
    if (m_folderPrompt) {
        return m_folderPrompt(start);
    }
    return QFileDialog::getExistingDirectory(&m_window, QString(), start);
}

// Returns false when a cancel was requested before or during the pause. A local event loop quits
// on the single-shot timer or on the window's progressCancelled signal, whichever fires first. The
// cancel connection is dropped before returning; the timer's connection ends with the local
// objects.
bool MassDownloadController::wait(int ms)
{
    // The pause keeps the window painted and its Cancel working.
    QEventLoop loop;
    QTimer done;
    done.setSingleShot(true);
    connect(&done, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QMetaObject::Connection cancel =
        connect(&m_window, &PartsListWindow::progressCancelled, &loop, &QEventLoop::quit);
    done.start(ms);
    // An already requested cancel skips the loop, so the pause is not waited out.
    if (!m_window.cancelRequested()) {
        loop.exec();
    }
    disconnect(cancel);
    return !m_window.cancelRequested();
}

void MassDownloadController::massDownloadClick(int tag)
{
    // Re-entry guard, because the event loops inside wait and the transfer let a second menu click
    // arrive while a download runs.
    if (m_running) {
        return;
    }
    const MassDownloadChoice choice = MassDownloadChoice::fromTag(tag);
    // A copy: the lists stay editable while the files arrive.
    const std::vector<PartsListEntry> entries = m_window.book().current().entries;
    // An empty list, or a tag that fromTag maps to no choice, ends the click before any folder
    // prompt.
    if (entries.empty() || !choice.any()) {
        return;
    }
    const QString folder = chooseFolder();
    if (folder.isEmpty()) {
        // Nothing was chosen, so there is no folder to show either.
        return;
    }
    m_running = true;
    // Whatever ends the walk, the panel goes and the next download may start.
    const auto done = qScopeGuard([this] {
        m_window.endProgress();
        m_running = false;
    });
    MassDownloadReport report;
    {
        // The wait cursor covers only planning and transfer; it is restored before the summary box
        // opens.
        const WaitCursor busy;
        const MassDownloadSources sources = m_host.massDownloadSources();
        const std::vector<MassDownloadFile> files = planMassDownload(entries, choice, sources);
        // The transfer gets the host's identity and stall timeout, and polls the window's cancel
        // flag through the callback below.
        NetworkMassDownloadTransfer web(m_host.clientIdentity(), m_host.downloadTimeoutMs());
        web.setCancelRequested([this] { return m_window.cancelRequested(); });
        // The progress panel's Cancel must be reachable while a file arrives.
        web.setInputAllowed([] { return true; });
        MassDownloadRun run(folder, sources, web);
        // Each pause between files uses the host's length and goes through wait, which also
        // returns false once a cancel is requested.
        run.setPause(m_host.downloadPauseMs(), [this](int ms) { return wait(ms); });
        // The run receives progressStep's result; the total is ignored because beginProgress
        // already got the file count.
        run.setProgress([this](int done, int) { return m_window.progressStep(done); });
        QString header;
        // The header is the caption of the item whose data equals the clicked tag; the loop keeps
        // the last match.
        for (QAction* action : m_downloadMenu->actions()) {
            if (action->data().toInt() == tag) {
                header = action->text();
            }
        }
        m_window.beginProgress(header, int(files.size()));
        report = run.run(files);
        m_window.endProgress();
    }
    // Kept for lastReport(), so tests can read the counts after the summary.
    m_lastReport = report;
    message(QStringLiteral("Kestrix"), report.summary());
    // The folder is opened only if it still exists as a directory after the run.
    if (QFileInfo(folder).isDir()) {
        m_host.exploreFolder(folder);
    }
}

void MassDownloadController::revIdezuzClick()
{
    // A copy of the current list's entries; an empty list does nothing.
    const std::vector<PartsListEntry> entries = m_window.book().current().entries;
    if (entries.empty()) {
        return;
    }
    // The lambda scopes the wait cursor to the host call, so the cursor is restored before any
    // error box appears.
    const QString failure = [&] {
        const WaitCursor busy;
        return m_host.runCadBasket(entries);
    }();
    if (!failure.isEmpty()) {
        message(QStringLiteral("Error"), failure);
    }
}

void MassDownloadController::eplanClick(bool basket)
{
    // Every entry, in list order; unlike the main window's commands nothing is left out.
    QString parts;
    // Example: part numbers A1 and B2 give "A1;B2;", with a trailing separator; an empty list
    // still calls the host, with an empty string.
    for (const PartsListEntry& entry : m_window.book().current().entries) {
        parts += entry.at(sub::PartNo) + u';';
    }
    if (basket) {
        // The basket hand-over passes openFolder false; the DXF download passes true.
        m_host.runEplanPortal(QStringLiteral("AddToBasket"), parts, false);
    } else {
        m_host.runEplanPortal(QStringLiteral("GetDXF"), parts, true);
    }
}

} // namespace kx
