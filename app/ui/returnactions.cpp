/*
 * Puts a switch with a drop-down menu into the tool bar and turns the Return key of the main
 * window into a run of article commands. buildMenu fills the menu from returnItemsInMenuOrder,
 * with copy items in an exclusive sub-menu that ends in "[No action]". readSettings and
 * writeSettings carry each item's check and the switch through kItemSettings. An application-wide
 * event filter sees key presses for this window's focused widget first: Tab hops between the first
 * search field and the product list, Return calls runReturnActions, and Escape closes the large
 * pictures. runReturnActions snapshots the guards and the checked items and passes the commands
 * that returnCommands picks to ArticleCommands one by one.
 */
#include "app/ui/returnactions.h"

#include "app/ui/mainwindow.h"
#include "base/images.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/ui/icons.h"
#include "output/ui/detailpanel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"
#include "search/ui/searchbar.h"
#include "search/ui/searchcontroller.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace kx {

namespace {

// The stored value of each item (the names on disk differ from a few item names in case only).
const std::pair<const char*, const settings::Bool*> kItemSettings[] = {
    {"RET_Search", &settings::RetSearch},
    {"RET_ShippingDate", &settings::RetShippingDate},
    {"RET_PDF", &settings::RetPdf},
    {"RET_CAD", &settings::RetCad},
    {"RET_Accessories", &settings::RetAccessories},
    {"RET_Datasheet", &settings::RetDatasheet},
    {"RET_Add2Basket", &settings::RetAdd2Basket},
    {"RET_SPC", &settings::RetSpc},
    {"RET_PL", &settings::RetPl},
    {"RET_PDM", &settings::RetPdm},
    {"RET_Schemix", &settings::RetSchemix},
    {"RET_UserManual", &settings::RetUserManual},
    {"RET_PartNo", &settings::RetPartNo},
    {"RET_PartNoType", &settings::RetPartNoType},
    {"RET_PartNoTypeDes", &settings::RetPartNoTypeDes},
    {"RET_PartNoTypeDesPU", &settings::RetPartNoTypeDesPu},
    {"RET_Type", &settings::RetType},
    {"RET_Des", &settings::RetDes},
    {"RET_Photo", &settings::RetPhoto},
    {"RET_LineDrawing", &settings::RetLineDrawing},
    {"RET_Symbol", &settings::RetSymbol},
    {"RET_OutlookComplete", &settings::RetOutlookComplete},
    {"RET_Complete", &settings::RetComplete},
    {"RET_CompleteTableline", &settings::RetCompleteTableLine},
    {"RET_WordComplete", &settings::RetWordComplete},
    {"RET_OutlookTableLine", &settings::RetOutlookTableLine},
};

// The combo box a focused widget belongs to (its line edit or the box itself).
QComboBox* comboOf(QWidget* widget)
{
    // Walks up from the focused widget so the line edit inside an editable combo box is matched to
    // its box. The widget that is a window is still checked, but the walk stops there, so parents
    // beyond a dialog or popup are not searched.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            return combo;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return nullptr;
}

// Unlike comboOf, this walk goes on past window boundaries to the top-level parent, so a widget in
// a child window of a T still counts as inside it.
template <class T> bool inside(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<T*>(w)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The menu is built first because the button takes it as its drop-down.
ReturnKeyActions::ReturnKeyActions(MainWindow& window, ArticleCommands& commands, QToolBar* toolBar)
    : QObject(&window), m_window(window), m_commands(commands)
{
    buildMenu();
    m_button = new QToolButton(toolBar);
    m_button->setObjectName(QStringLiteral("ButtonActionOnReturn"));
    m_button->setPopupMode(QToolButton::MenuButtonPopup);
    m_button->setMenu(m_menu);
    m_button->setToolTip(QStringLiteral("Action on ENTER"));
    toolBar->addWidget(m_button);
    // Clicking the main part of the button flips the switch; the arrow part opens the menu.
    connect(m_button, &QToolButton::clicked, this, [this] { setEnabled(!isEnabled()); });
    // Starts switched on; readSettings sets the stored state whenever it is called.
    setEnabled(true);
    // Installed on the whole application so key presses reach eventFilter before the focused
    // control handles them.
    qApp->installEventFilter(this);
}

ReturnKeyActions::~ReturnKeyActions()
{
    // A window that outlives the application has no filter left to remove.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

// Items that are not copy items go into the main menu in returnItemsInMenuOrder's order. Copy
// items go into the sub-menu, in one exclusive group with "[No action]", so at most one of them is
// checked at a time.
void ReturnKeyActions::buildMenu()
{
    m_menu = new QMenu(&m_window);
    m_menu->setObjectName(QStringLiteral("PopupMenuActionOnReturn"));
    m_enabled = m_menu->addAction(QStringLiteral("Action on ENTER"));
    m_enabled->setObjectName(QStringLiteral("RET_Enabled"));
    m_enabled->setCheckable(true);
    connect(m_enabled, &QAction::triggered, this, [this](bool on) { setEnabled(on); });
    m_menu->addSeparator();

    m_copyMenu = new QMenu(QStringLiteral("Copy to clipboard.."), m_menu);
    m_copyMenu->setObjectName(QStringLiteral("PopupMenuReturnCopy"));
    // The sub-menu's own entry in the main menu is made checkable so it can show whether any copy
    // item is chosen.
    QAction* heading = m_copyMenu->menuAction();
    heading->setObjectName(QStringLiteral("RET_CopyToClip"));
    heading->setCheckable(true);
    auto* copyGroup = new QActionGroup(m_copyMenu);
    copyGroup->setExclusive(true);
    for (const ReturnItem* entry : returnItemsInMenuOrder()) {
        QMenu* target = entry->copyItem ? m_copyMenu : m_menu;
        QAction* action = target->addAction(QLatin1String(entry->name));
        action->setObjectName(QLatin1String(entry->name));
        action->setCheckable(true);
        if (entry->copyItem) {
            copyGroup->addAction(action);
            connect(action, &QAction::toggled, this, &ReturnKeyActions::updateCopyHeading);
        }
    }
    m_noAction = m_copyMenu->addAction(QStringLiteral("[No action]"));
    m_noAction->setObjectName(QLatin1String(kReturnNoAction));
    m_noAction->setCheckable(true);
    // Checked before its toggled signal is connected, so the group has its single choice from the
    // start.
    m_noAction->setChecked(true);
    copyGroup->addAction(m_noAction);
    connect(m_noAction, &QAction::toggled, this, &ReturnKeyActions::updateCopyHeading);
    m_menu->addSeparator();
    m_menu->addMenu(m_copyMenu);
    // RET_Search is the main item checked by default; item() finds it by the object name set
    // above.
    item(QStringLiteral("RET_Search"))->setChecked(true);
    // Called by hand because the check at the "[No action]" item came before its connection, so
    // the heading would not follow it otherwise.
    updateCopyHeading();
}

// findChild searches all of the main menu's descendants, so this also finds items inside the copy
// sub-menu; an unknown name gives null.
QAction* ReturnKeyActions::item(const QString& name) const
{
    return m_menu->findChild<QAction*>(name);
}

void ReturnKeyActions::updateCopyHeading()
{
    m_copyMenu->menuAction()->setChecked(!m_noAction->isChecked());
}

// Worked example: if two copy items, A and then B in kItemSettings order, are both stored on, A is
// checked and B is skipped. If no copy item is stored on, "[No action]" is checked.
void ReturnKeyActions::readSettings(const SettingsStore& store)
{
    bool copyChosen = false;
    for (const auto& [name, key] : kItemSettings) {
        QAction* action = item(QLatin1String(name));
        const bool on = store.read(*key);
        // Being in the exclusive group is what marks a copy item; main items belong to no group.
        const bool copy = action->actionGroup() != nullptr;
        // Of several copy items stored as chosen (an edited file), the first keeps the choice.
        if (copy && (!on || copyChosen)) {
            continue;
        }
        action->setChecked(on);
        copyChosen = copyChosen || (copy && on);
    }
    // Checking "[No action]" also clears any copy item the group still held, and the heading
    // follows through its toggled signal.
    if (!copyChosen) {
        m_noAction->setChecked(true);
    }
    // The switch is read last, after all the items.
    setEnabled(store.read(settings::ActionOnReturn));
}

void ReturnKeyActions::writeSettings(SettingsStore& store) const
{
    // Every listed item is written, so each copy item stores whether it is the group's choice.
    // "[No action]" is not stored; on reading it follows from no copy item being on.
    for (const auto& [name, key] : kItemSettings) {
        store.write(*key, item(QLatin1String(name))->isChecked());
    }
    store.write(settings::ActionOnReturn, isEnabled());
}

void ReturnKeyActions::setEnabled(bool on)
{
    // The menu's RET_Enabled check is the only record of the state that isEnabled reads; the
    // button's icon is kept in step with it.
    m_enabled->setChecked(on);
    m_button->setIcon(icons::of(on ? images::ReturnActionOn : images::ReturnActionOff));
}

bool ReturnKeyActions::isEnabled() const
{
    return m_enabled->isChecked();
}

ReturnGuards ReturnKeyActions::guards() const
{
    // A snapshot taken when Return is handled. returnCommands decides what each of these flags
    // blocks.
    ReturnGuards g;
    g.enabled = isEnabled();
    QWidget* focus = QApplication::focusWidget();
    // Without a parts list window, no editing cell is counted.
    if (PartsListWindow* lists = m_window.partsList()->window()) {
        // Any parts list view with a cell being edited sets the flag.
        for (const PartsListView* view : lists->findChildren<PartsListView*>()) {
            g.partsListEditing = g.partsListEditing || view->isEditingCell();
        }
    }
    g.partsListFocused = inside<PartsListView>(focus);
    g.productTreeFocused = inside<ProductTreeView>(focus);
    return g;
}

void ReturnKeyActions::runReturnActions()
{
    if (m_running) {
        return;
    }
    m_running = true;
    // The command list is fixed here from the guards and the current checks, so a command that
    // changes a check does not alter this run.
    const std::vector<ArticleCommand> commands =
        returnCommands(guards(), [this](const QString& name) { return item(name)->isChecked(); });
    try {
        for (const ArticleCommand command : commands) {
            m_commands.run(command);
        }
    } catch (const std::exception& e) {
        // A failing action ends the run; the rest would act on a state the person did not see.
        QMessageBox::warning(&m_window, QStringLiteral("Kestrix"), QString::fromUtf8(e.what()));
    }
    // Reset on both the normal path and the caught path, so after a failed run Return works again.
    m_running = false;
}

bool ReturnKeyActions::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses delivered to the focused widget itself are handled, so the same event
    // passed on to its parents is not acted on twice.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) {
        return QObject::eventFilter(watched, event);
    }
    auto* focus = static_cast<QWidget*>(watched);
    // Keys in other windows, such as dialogs a command opened, are left alone.
    if (focus->window() != &m_window) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed so Enter on the numeric keypad counts as an unmodified key.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Tab:
        if (modifiers != Qt::NoModifier) {
            break;
        }
        // Returning true swallows the Tab, so Qt's normal focus chain does not move the focus a
        // second time.
        if (focus == m_window.searchBar()->editId1()) {
            m_window.productList()->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (focus == m_window.productList()) {
            // Back to the search field, ready to be typed over.
            m_window.searchBar()->editId1()->setFocus(Qt::TabFocusReason);
            m_window.searchBar()->editId1()->selectAll();
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Auto-repeat is ignored, so holding Return down runs the actions once.
        if (key->isAutoRepeat() || modifiers != Qt::NoModifier) {
            break;
        }
        if (QComboBox* combo = comboOf(focus)) {
            // CBKeyPress: the customer-number box runs them; other boxes keep Return for their
            // own choice.
            if (combo->objectName() == QLatin1String("CBCustNo")) {
                runReturnActions();
            }
            break;
        }
        // Multi-line editors keep Return for a new line.
        if (qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus)) {
            break;
        }
        // An order identifier waits for Return to be searched at all; that search comes first.
        if (m_window.searchController()->deferredSearch()) {
            break;
        }
        // Reached from any other focused control in the main window, including the product list.
        runReturnActions();
        break;
    }
    case Qt::Key_Escape:
        // Escape is not swallowed: after the pictures close, the key still goes on to the focused
        // control.
        m_window.detailPanel()->closeLargePictures();
        break;
    default:
        break;
    }
    // Every path that does not return true lets the key through, so Return also reaches the
    // focused control after the actions have run.
    return QObject::eventFilter(watched, event);
}

} // namespace kx
