/*
 * Watches the system clipboard and, while monitoring is on, runs the copied text through the main
 * window's search. A find can flash, restore or raise the window and warn about phased-out
 * products. Once per trigger interval it also runs the checked follow-up actions through a
 * replaceable ClipboardActions object. All switches live as check states of a tool button's popup
 * menu. They are read by object name through item() and checked(), and loaded and saved through
 * the item tables below. A copy-back marks its own clipboard change on the ClipboardService so
 * that the resulting dataChanged is ignored.
 */
#include "app/ui/clipboardmonitor.h"

#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/articledetailscontroller.h"
#include "app/ui/documentcommands.h"
#include "app/ui/mainwindow.h"
#include "app/ui/mainwindowexchange.h"
#include "app/ui/toolscontroller.h"
#include "base/images.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "base/ui/icons.h"
#include "output/articledetails.h"
#include "output/clipboardservice.h"
#include "output/ui/copycontroller.h"
#include "output/ui/deliverydatecontroller.h"
#include "output/ui/detailpanel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "search/clipboardsearch.h"
#include "search/datafolderextensions.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "search/ui/searchcontroller.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <span>

namespace kx {

namespace {

// Another program may still be writing the clipboard when the change is reported.
constexpr unsigned long kSettleMs = 10;
// Ten flashes of half a second.
constexpr int kFlashMs = 10 * 500;
// The copy-back a run makes must be seen (and ignored) before another run may start.
constexpr int kTriggerMs = 1000;

// One row of the copy-back submenu: its object name, its caption before a language is applied, the
// copy it makes and its stored setting.
struct CopyBackItem
{
    const char* name;
    const char* caption;
    CopyBack item;
    std::optional<settings::Bool> stored; // the no-action item is what is left unchecked
};

// Table order is the menu order and also the priority in copyBack() and readSettings(), where the
// first checked or stored entry wins.
const CopyBackItem kCopyBackItems[] = {
    {"CB_PartNo", "PartNo", CopyBack::PartNo, settings::CbPartNo},
    {"CB_PartNoType", "PartNo + Type", CopyBack::PartNoType, settings::CbPartNoType},
    {"CB_PartNotypeDesignation", "PartNo + Type + Designation", CopyBack::PartNoTypeDesignation,
     settings::CbPartNoTypeDesignation},
    {"CB_PartNoTypeDesignationPU", "PartNo + Type + Designation + PU", CopyBack::PartNoTypeDesignationPu,
     settings::CbPartNoTypeDesignationPu},
    {"CB_Type", "Type", CopyBack::Type, settings::CbType},
    {"CB_TypePartNo", "Type + PartNo", CopyBack::TypePartNo, settings::CbTypePartNo},
    {"CB_TypePartNoDesignation", "Type + PartNo + Designation", CopyBack::TypePartNoDesignation,
     settings::CbTypePartNoDesignation},
    {"CB_Designation", "Designation", CopyBack::Designation, settings::CbDesignation},
    {"CB_LineDrawing", "Photo \u25fb", CopyBack::LineDrawing, settings::CbLineDrawing},
    {"CB_Photo", "Photo \U0001f532", CopyBack::Photo, settings::CbPhoto},
    {"CB_Symbol", "Symbol", CopyBack::Symbol, settings::CbSymbol},
    {"CB_FullProductinformation", "Complete information", CopyBack::CopyAllSilently,
     settings::CbFullProductInformation},
    {"CB_FullProductinformationTableLine", "Complete information  [Table line]", CopyBack::TableLine,
     settings::CbFullProductInformationTableLine},
    {"PR_Worddocument", "Word [Table line]", CopyBack::WordTable, settings::PrWordDocument},
    {"PR_Outlookfullinfo", "Outlook [Complete information]", CopyBack::OutlookReport,
     settings::PrOutlookFullInfo},
    {"PR_Outlookmailtableline", "Outlook [Table line]", CopyBack::OutlookTable,
     settings::PrOutlookMailTableLine},
    {"CB_DoNothing", "[No action]", CopyBack::Nothing, std::nullopt},
};

// A plain checkable item together with the boolean setting it is saved under.
struct SwitchItem
{
    const char* name;
    const char* caption;
    settings::Bool stored;
};

const SwitchItem kFoundItems[] = {
    {"AT_ShippingDate", "Shipping date", settings::AtShippingDate},
    {"AT_Partslist", "Add to Parts List", settings::AtPartsList},
    {"AT_OnlineBasket", "Add to Online Basket", settings::AtOnlineBasket},
    {"AT_Schemix", "Open in Schemix", settings::AtSchemix},
};

const SwitchItem kShowItems[] = {
    {"DO_Documentation", "Documentation", settings::DoDocumentation},
    {"DO_Datasheet", "Data sheet", settings::DoDatasheet},
    {"DO_Spareparts", "Spare parts", settings::DoSpareparts},
    {"DO_Accessories", "Accessories", settings::DoAccessories},
    {"DO_LocalCAD", "CAD", settings::DoLocalCad},
};

const SwitchItem kWindowItems[] = {
    {"MNU_WindowFlash", "Make the Window flash", settings::MnuWindowFlash},
    {"MNU_BringToFront", "Bring Window to front (focused)", settings::MnuBringToFront},
    {"MNU_BringToFrontNotFocused", "Bring Window to front (unfocused)", settings::MnuBringToFrontNotFocused},
    {"MNU_ShowMessageWhenPhasedOut", "Show Messagebox when Phased-Out",
     settings::MnuShowMessageWhenPhasedOut},
};

// Spans over the three static arrays, so readSettings and writeSettings cover every switch in one
// loop without copying.
std::array<std::span<const SwitchItem>, 3> switchItems()
{
    return {kFoundItems, kShowItems, kWindowItems};
}

// The real commands of the main window.
class WindowClipboardActions final : public ClipboardActions
{
public:
    explicit WindowClipboardActions(MainWindow& window) : m_window(window) {}

    // Does nothing when the details controller has no delivery-date controller.
    void deliveryDate() override
    {
        if (DeliveryDateController* delivery = m_window.articleDetails()->deliveryDate()) {
            delivery->btnDeliveryDateClick();
        }
    }

    // Maps each copy-back choice to exactly one CopyController call; Nothing does nothing.
    void copyBack(CopyBack item) override
    {
        CopyController& copy = *m_window.copyController();
        switch (item) {
        case CopyBack::Nothing:
            break;
        case CopyBack::PartNo:
            copy.copyShort(ShortCopy::PartNo);
            break;
        case CopyBack::PartNoType:
            copy.copyShort(ShortCopy::PartNoAndType);
            break;
        case CopyBack::PartNoTypeDesignation:
            copy.copyShort(ShortCopy::PartNoAndTypeAndRest);
            break;
        case CopyBack::PartNoTypeDesignationPu:
            copy.copyShort(ShortCopy::PartNoAndTypeAndRestAndPU);
            break;
        case CopyBack::Designation:
            copy.copyShort(ShortCopy::Description);
            break;
        case CopyBack::Type:
            copy.copyShort(ShortCopy::TypeCode);
            break;
        case CopyBack::TypePartNo:
            copy.copyShort(ShortCopy::TypeAndPartNo);
            break;
        case CopyBack::TypePartNoDesignation:
            copy.copyShort(ShortCopy::TypeAndPartNoAndRest);
            break;
        case CopyBack::LineDrawing:
            copy.copyPicture(CopyPicture::Drawing);
            break;
        case CopyBack::Photo:
            copy.copyPicture(CopyPicture::Photo);
            break;
        case CopyBack::Symbol:
            copy.copyPicture(CopyPicture::Symbol);
            break;
        case CopyBack::CopyAllSilently:
            // Hands over the selected text of whichever search field has focus, or nullopt when
            // neither has it.
            copy.copyAllWithoutSender(focusedFieldSelection());
            break;
        case CopyBack::TableLine:
            copy.copyTableLineClick();
            break;
        case CopyBack::WordTable:
            copy.copyArticlesReport(2, false);
            break;
        case CopyBack::OutlookTable:
            copy.copyOutlookTableLineClick();
            break;
        case CopyBack::OutlookReport:
            copy.outlookCopyAllClick();
            break;
        }
    }

    void addToSchemix() override { m_window.tools()->buttonAdd2SchemixClick(false); }
    void addToOnlineBasket() override { m_window.exchange()->btnAdd2BasketClick(); }
    void documentation() override { m_window.documentCommands()->btnDocumentationClick(); }
    void accessories() override { m_window.documentCommands()->btnAccessoriesClick(); }
    void datasheet() override { m_window.documentCommands()->btnDataSheetClick(); }
    void spareParts() override { m_window.documentCommands()->btnSparePartsClick(); }
    void addToPartsList() override { m_window.partsList()->add2PartslistClick(); }
    void localCad() override { m_window.tools()->localCadAutomatic(); }

private:
    // The selection of the search field that has the focus, if one has.
    std::optional<QString> focusedFieldSelection() const
    {
        const SearchBar* bar = m_window.searchBar();
        // A focused field with no selection returns an empty string rather than nullopt.
        for (const QLineEdit* field : {bar->editId1(), bar->editId2()}) {
            if (QApplication::focusWidget() == field) {
                return field->selectedText();
            }
        }
        return std::nullopt;
    }

    MainWindow& m_window;
};

} // namespace

// A null clipboard argument falls back to the application clipboard. The actions default to the
// window's real commands until setActions replaces them. Warnings and errors go through stored
// callbacks that show message boxes on the window.
ClipboardMonitor::ClipboardMonitor(MainWindow& window, Session& session, ServiceClients& services,
                                   SearchBar* searchBar, QClipboard* clipboard)
    : QObject(&window), m_window(window), m_session(session), m_services(services),
      m_clipboard(clipboard ? clipboard : QGuiApplication::clipboard()),
      m_actions(std::make_unique<WindowClipboardActions>(window))
{
    m_warning = [this](const QString& title, const QString& text) {
        QMessageBox::warning(&m_window, title, text);
    };
    m_error = [this](const QString& title, const QString& text) {
        QMessageBox::critical(&m_window, title, text);
    };
    m_button = new QToolButton(searchBar);
    m_button->setObjectName(QStringLiteral("BtnClipBrdMonitoring"));
    m_button->setToolTip(QStringLiteral("Clipboard monitoring on/off"));
    m_button->setPopupMode(QToolButton::MenuButtonPopup);
    m_button->setAutoRaise(true);
    // In a grid layout the button takes a new column in row 0. Any other layout gets it appended,
    // and a search bar without a layout leaves it unplaced.
    if (auto* grid = qobject_cast<QGridLayout*>(searchBar->layout())) {
        grid->addWidget(m_button, 0, grid->columnCount());
    } else if (searchBar->layout()) {
        searchBar->layout()->addWidget(m_button);
    }
    buildMenu();
    m_button->setMenu(m_menu);
    connect(m_button, &QToolButton::clicked, this, [this] {
        // BtnClipBrdMonitoringClick: the button toggles the menu's switch.
        m_onOff->trigger();
    });

    // A single-shot timer. Each run clears m_trigger, and only this timeout sets it again,
    // kTriggerMs later.
    m_triggerTimer = new QTimer(this);
    m_triggerTimer->setObjectName(QStringLiteral("TimerTriggerClipboard"));
    m_triggerTimer->setInterval(kTriggerMs);
    m_triggerTimer->setSingleShot(true);
    connect(m_triggerTimer, &QTimer::timeout, this, [this] { m_trigger = true; });

    if (m_clipboard) {
        connect(m_clipboard, &QClipboard::dataChanged, this, &ClipboardMonitor::clipboardUpdate);
    }
    // Brings the button icon and the heading checks in line with the menu's initial checks before
    // any settings are read.
    monitoringChanged();
    actionOnClipboard();
}

ClipboardMonitor::~ClipboardMonitor() = default;

// Every item reruns actionOnClipboard when triggered, so the heading checks follow the user's
// clicks.
QAction* ClipboardMonitor::addItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, &ClipboardMonitor::actionOnClipboard);
    return action;
}

// Builds the menu in this order: the on/off switch, a separator, three submenus, a separator, then
// the window items. The object names set here are what item() searches for and what the caption
// rules target. Monitoring starts switched on.
void ClipboardMonitor::buildMenu()
{
    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("PopupMenuActionOnClipboard"));
    m_onOff = m_menu->addAction(QStringLiteral("Clipboard monitoring on/off"));
    m_onOff->setObjectName(QStringLiteral("ClipboardMonitoringOnOff"));
    m_onOff->setCheckable(true);
    m_onOff->setChecked(true);
    connect(m_onOff, &QAction::toggled, this, &ClipboardMonitor::monitoringChanged);
    m_menu->addSeparator();

    // The headings open their items; each shows a check while any item below it is checked.
    const auto heading = [this](const char* name, const char* caption) {
        QMenu* sub = m_menu->addMenu(QString::fromUtf8(caption));
        // The submenu gets the name plus "Menu", while its menuAction carries the bare name. The
        // bare name therefore leads item() to the checkable heading action.
        sub->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
        sub->menuAction()->setObjectName(QLatin1String(name));
        sub->menuAction()->setCheckable(true);
        return sub;
    };
    QMenu* found = heading("AT_Addto", "If a product is found on clipboard..");
    for (const SwitchItem& item : kFoundItems) {
        addItem(found, item.name, item.caption);
    }
    QMenu* copyBack = heading("CB_Copybacktoclipboard", "Copy back to clipboard..");
    // An exclusive group, so checking one copy-back item unchecks the one checked before and at
    // most one is ever checked. Initially only CB_DoNothing is.
    auto* group = new QActionGroup(copyBack);
    group->setExclusive(true);
    for (const CopyBackItem& item : kCopyBackItems) {
        QAction* action = addItem(copyBack, item.name, item.caption);
        group->addAction(action);
        action->setChecked(item.item == CopyBack::Nothing);
    }
    QMenu* show = heading("DO_DirectlyOpen", "Show..");
    for (const SwitchItem& item : kShowItems) {
        addItem(show, item.name, item.caption);
    }
    m_menu->addSeparator();
    for (const SwitchItem& item : kWindowItems) {
        addItem(m_menu, item.name, item.caption);
    }
    // Flashing is on by default.
    item("MNU_WindowFlash")->setChecked(true);
    // MNU_BringToFrontClick and MNU_BringToFrontNotFocusedClick: the two exclude each other.
    QAction* focused = item("MNU_BringToFront");
    QAction* unfocused = item("MNU_BringToFrontNotFocused");
    // This is mutual exclusion by hand, so both items may also be off together. triggered fires on
    // clicks and trigger() but not on setChecked, which is why readSettings resolves its own
    // conflicts.
    connect(focused, &QAction::triggered, this, [unfocused](bool on) {
        if (on) {
            unfocused->setChecked(false);
        }
    });
    connect(unfocused, &QAction::triggered, this, [focused](bool on) {
        if (on) {
            focused->setChecked(false);
        }
    });
}

// findChild searches below the menu recursively, so submenu items and heading actions are found
// too. An unknown name gives null, which checked() treats as unchecked.
QAction* ClipboardMonitor::item(const char* name) const
{
    return m_menu->findChild<QAction*>(QLatin1String(name));
}

bool ClipboardMonitor::checked(const char* name) const
{
    const QAction* action = item(name);
    return action && action->isChecked();
}

bool ClipboardMonitor::monitoring() const
{
    return m_onOff->isChecked();
}

// Returns the first checked entry in table order, or Nothing when none is checked.
CopyBack ClipboardMonitor::copyBack() const
{
    for (const CopyBackItem& entry : kCopyBackItems) {
        if (checked(entry.name)) {
            return entry.item;
        }
    }
    return CopyBack::Nothing;
}

// The previous actions object is destroyed.
void ClipboardMonitor::setActions(std::unique_ptr<ClipboardActions> actions)
{
    m_actions = std::move(actions);
}

// The button icon follows the on/off switch.
void ClipboardMonitor::monitoringChanged()
{
    const bool on = m_onOff->isChecked();
    m_button->setIcon(icons::of(on ? images::ClipboardMonitorOn : images::ClipboardMonitorOff));
    m_button->setChecked(on);
}

// The Found and Show headings are checked while any of their items is checked. The copy-back
// heading is checked whenever the no-action item is not.
void ClipboardMonitor::actionOnClipboard()
{
    const auto anyChecked = [this](const auto& items) {
        return std::any_of(std::begin(items), std::end(items),
                           [this](const auto& entry) { return checked(entry.name); });
    };
    item("AT_Addto")->setChecked(anyChecked(kFoundItems));
    item("CB_Copybacktoclipboard")->setChecked(!checked("CB_DoNothing"));
    item("DO_DirectlyOpen")->setChecked(anyChecked(kShowItems));
}

// The order matters: first the switches, then the bring-to-front conflict, then the copy-back
// choice, and last the headings. setChecked emits no triggered, so the headings would not follow
// on their own.
void ClipboardMonitor::readSettings(const SettingsStore& store)
{
    m_onOff->setChecked(store.read(settings::ClipboardMonitoring));
    for (const std::span<const SwitchItem> items : switchItems()) {
        for (const SwitchItem& entry : items) {
            item(entry.name)->setChecked(store.read(entry.stored));
        }
    }
    // A store that names both bring-to-front modes keeps the focused one.
    if (checked("MNU_BringToFront")) {
        item("MNU_BringToFrontNotFocused")->setChecked(false);
    }
    // The first stored copy-back item wins; none stored leaves "[No action]".
    item("CB_DoNothing")->setChecked(true);
    // Checking an item through the exclusive group unchecks CB_DoNothing. If CbType and
    // CbDesignation were both stored true, CB_Type wins because it comes first in the table.
    for (const CopyBackItem& entry : kCopyBackItems) {
        if (entry.stored && store.read(*entry.stored)) {
            item(entry.name)->setChecked(true);
            break;
        }
    }
    actionOnClipboard();
}

// Every copy-back setting is written, true only for the checked item. All false means no action,
// which has no setting of its own.
void ClipboardMonitor::writeSettings(SettingsStore& store) const
{
    store.write(settings::ClipboardMonitoring, monitoring());
    for (const std::span<const SwitchItem> items : switchItems()) {
        for (const SwitchItem& entry : items) {
            store.write(entry.stored, checked(entry.name));
        }
    }
    for (const CopyBackItem& entry : kCopyBackItems) {
        if (entry.stored) {
            store.write(*entry.stored, checked(entry.name));
        }
    }
}

// Any one of these conditions makes the change be ignored. A pending own change is the clipboard
// write this program made when copying back.
bool ClipboardMonitor::ignoresChange() const
{
    ClipboardService* service = m_window.clipboardService();
    // A modal dialog stands for the disabled main window of the original form.
    return !m_window.isEnabled() || QApplication::activeModalWidget() != nullptr || !monitoring() ||
           service->ownChangePending() || service->copyInProgress();
}

// Runs the search and the reaction inside a try. searched is always emitted, actions run only
// while the trigger is armed, and the current list row is restored at the end.
void ClipboardMonitor::clipboardUpdate()
{
    if (ignoresChange()) {
        // Called for every ignored change, which also clears a pending own-change mark so the next
        // foreign change is handled.
        m_window.clipboardService()->consumeOwnChange();
        return;
    }
    // Returns without consuming the mark and without emitting searched.
    if (m_window.firstActivationPending()) {
        return;
    }
    ProductListView* list = m_window.productList();
    // An index that the list invalidates itself should the search ever remove rows.
    const QPersistentModelIndex remembered(list->currentIndex());
    // Blocks the GUI thread for kSettleMs before the clipboard is read.
    QThread::msleep(kSettleMs);

    ClipboardHit hit = ClipboardHit::None;
    try {
        hit = searchCopiedText();
        if (hit != ClipboardHit::None) {
            reactToFind();
        }
    } catch (...) {
        // Whatever another program left on the clipboard must not reach the user as an error.
        hit = ClipboardHit::None;
    }
    Q_EMIT searched(hit);

    // Finds that come within kTriggerMs of a run, including the change a copy-back causes, run no
    // actions.
    if (hit != ClipboardHit::None && m_trigger) {
        m_trigger = false;
        m_triggerTimer->start();
        runActions();
    }
    // Restores the remembered row only when the list ended up with no current row and that row
    // still exists.
    if (!list->currentRow() && remembered.isValid()) {
        list->selectionModel()->setCurrentIndex(remembered, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    }
}

// Non-text content, or text that clipboardQuery rejects, returns None before any search starts.
// The callback tells runProgramSearch whether something was found, and it carries the result out
// through hit, which is captured by reference.
ClipboardHit ClipboardMonitor::searchCopiedText()
{
    const QMimeData* mime = m_clipboard ? m_clipboard->mimeData() : nullptr;
    if (!mime || !mime->hasText()) {
        return ClipboardHit::None;
    }
    const std::optional<ClipboardQuery> query = clipboardQuery(mime->text());
    if (!query) {
        return ClipboardHit::None;
    }
    SearchController* controller = m_window.searchController();
    const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions();
    const AdditionalSearchKeys* keys = dataFolder ? &dataFolder->additionalSearchKeys() : nullptr;
    ClipboardHit hit = ClipboardHit::None;
    controller->runProgramSearch([&](SearchEngine& engine) {
        ClipboardSearch search(engine, *controller, m_services.searchSteps(), m_session.productList());
        // The data folder's extra search keys are used only when they are loaded. Choosing one
        // shows the search fields first.
        if (keys && keys->loaded()) {
            search.setSearchKeys(&keys->keys(), [controller](int index) {
                controller->showFields();
                controller->chooseSearchKey(index);
            });
        }
        hit = search.search(*query);
        return hit != ClipboardHit::None;
    });
    return hit;
}

// Runs in this order: flash, restore from minimised, raise, phased-out warning, then focus the
// list and its current row.
void ClipboardMonitor::reactToFind()
{
    if (checked("MNU_WindowFlash")) {
        QApplication::alert(&m_window, kFlashMs);
    }
    // Clearing only the minimised bit keeps a maximised or full-screen state.
    if (m_window.isMinimized() && (checked("MNU_BringToFront") || checked("MNU_BringToFrontNotFocused"))) {
        m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
        m_window.show();
    }
    if (checked("MNU_BringToFront")) {
        m_window.raise();
        m_window.activateWindow();
    } else if (checked("MNU_BringToFrontNotFocused")) {
        // On top of the other windows without taking the keyboard from the program the user
        // copied in.
        m_window.raise();
    }
    if (checked("MNU_ShowMessageWhenPhasedOut")) {
        const DetailState& state = m_window.detailPanel()->state();
        if (state.widget(QStringLiteral("PanelOutdatedProducts")).visible &&
            state.outdatedBack == detailcolour::OutdatedMarker) {
            const QString word = m_session.programString(strings::OutdatedProducts);
            m_warning(word, word + u'\n' + state.description + u' ' + state.partNoLabel + u' ' +
                                m_window.searchBar()->editId1()->text());
        }
    }
    ProductListView* list = m_window.productList();
    list->setFocus();
    if (ProductRow* row = list->currentRow()) {
        list->focusRow(row);
    }
}

// The own change is marked before any action runs, so clipboardUpdate ignores the clipboard write
// the copy-back causes. The actions run in this fixed order, and the first exception skips all
// that follow it.
void ClipboardMonitor::runActions()
{
    const CopyBack copy = copyBack();
    if (copy != CopyBack::Nothing) {
        m_window.clipboardService()->markOwnChange();
    }
    try {
        if (checked("AT_ShippingDate")) {
            m_actions->deliveryDate();
        }
        if (copy != CopyBack::Nothing) {
            m_actions->copyBack(copy);
        }
        if (checked("AT_Schemix")) {
            m_actions->addToSchemix();
        }
        if (checked("AT_OnlineBasket")) {
            m_actions->addToOnlineBasket();
        }
        if (checked("DO_Documentation")) {
            m_actions->documentation();
        }
        if (checked("DO_Accessories")) {
            m_actions->accessories();
        }
        if (checked("DO_Datasheet")) {
            m_actions->datasheet();
        }
        if (checked("DO_Spareparts")) {
            m_actions->spareParts();
        }
        if (checked("AT_Partslist")) {
            m_actions->addToPartsList();
        }
        if (checked("DO_LocalCAD")) {
            m_actions->localCad();
        }
    } catch (const std::exception& e) {
        // A failing action ends the run; its message reaches the user as any command's does.
        m_error(QStringLiteral("Kestrix"), QString::fromUtf8(e.what()));
    }
}

} // namespace kx
