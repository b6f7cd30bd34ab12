/*
 * Lets each function key be bound to one action, chosen from a menu of checkable items under a
 * tool-bar button, and runs that action when the key is released anywhere in the application.
 * buildKey fills each key's sub-menu with groups whose captions come from the main window's
 * caption rules, the parts-list window, the settings dialog and the session. The bound action is
 * the code stored in the data of the key's single checked item. readSettings and writeSettings
 * move these codes to and from the settings store. languageChanged reads the codes before
 * rebuilding, so the choices survive the new captions. An application-wide event filter turns key
 * releases into runFunctionKeyAction.
 */
#include "app/ui/functionkeys.h"

#include "app/session.h"
#include "app/ui/captions.h"
#include "app/ui/mainwindow.h"
#include "app/ui/windowcommands.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "output/settingslayout.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "output/ui/settingsdialog.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace kx {

namespace {

// A built key menu has six groups plus the do-nothing item, i.e. seven top-level entries.
// runFunctionKeyAction ignores a key with fewer entries, such as one not yet built.
constexpr int kEntriesPerKey = 7;
// The item's action code lives in its data; the key number in the key menu's action.
constexpr char kKeyProperty[] = "kxFunctionKey";

// The captions of the copy group are those of the clipboard monitor's items.
const std::pair<int, const char*> kCopyCaptions[] = {
    {81, "CB_PartNo"},
    {82, "CB_PartNoType"},
    {83, "CB_PartNotypeDesignation"},
    {99, "CB_PartNoTypeDesignationPU"},
    {84, "CB_Designation"},
    {85, "CB_Type"},
    {97, "CB_TypePartNo"},
    {98, "CB_TypePartNoDesignation"},
    {86, "CB_LineDrawing"},
    {87, "CB_Photo"},
    {88, "CB_Symbol"},
    {89, "CB_FullProductinformation"},
    {90, "CB_FullProductinformationTableLine"},
    {91, "PR_Worddocument"},
    {92, "PR_Outlookmailtableline"},
    {93, "PR_Outlookfullinfo"},
};

// The parts-list window's controls whose hints name the parts-list group's items.
const std::pair<int, const char*> kPartsListHints[] = {
    {11, "DelAll"},
    {13, "Copy_Image"},
    {14, "BtnREVIdezuz"},
    {15, "ButtonDeliveryDatePartsList"},
    {16, "DownloadAllDatasheets"},
    {22, "ExcelRun"},
    {23, "BtnAddPartslistToOnlineBasket"},
    {24, "Add2Schemix"},
};

// Evaluates the main window's caption rules outside the window, for captions that copy another
// control's caption.
class RuleSource final : public CaptionSource
{
public:
    // Only s() yields text. A rule that composes from the other sources gets empty parts for them.
    explicit RuleSource(const Session& session) : m_session(session) {}
    QString s(int n) const override { return m_session.programString(n); }
    QString rightClickHint() const override { return {}; }
    QString programVersion() const override { return {}; }
    QString captionOf(const QString&) const override { return {}; }

private:
    const Session& m_session;
};

// The tool tip is preferred over the text; an object that is neither an action nor a button gives
// an empty string.
QString textOf(QObject* control)
{
    if (auto* action = qobject_cast<QAction*>(control)) {
        return action->toolTip().isEmpty() ? action->text() : action->toolTip();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->toolTip().isEmpty() ? button->text() : button->toolTip();
    }
    return {};
}

QString withoutAccelerator(QString text)
{
    return text.remove(u'&');
}

} // namespace

FunctionKeyMenu::FunctionKeyMenu(MainWindow& window, Session& session, WindowArticleCommands& commands,
                                 QToolBar* toolBar)
    : QObject(&window), m_window(window), m_session(session), m_commands(commands)
{
    m_menu = new QMenu(&window);
    m_menu->setObjectName(QStringLiteral("PopupMenuActionOnF"));
    // Each key's number is kept in its menu action's data, and the menu itself is kept in m_keys
    // at index n - 1.
    for (int n = 1; n <= kFunctionKeyCount; ++n) {
        QMenu* key = m_menu->addMenu(QStringLiteral("F%1").arg(n));
        key->setObjectName(QStringLiteral("F%1").arg(n));
        key->menuAction()->setData(n);
        m_keys[size_t(n - 1)] = key;
    }
    m_button = new QToolButton(toolBar);
    m_button->setObjectName(QStringLiteral("ToolButton7"));
    m_button->setText(QStringLiteral("F1..F12"));
    m_button->setToolTip(QStringLiteral("Action on function key"));
    m_button->setMenu(m_menu);
    m_button->setPopupMode(QToolButton::InstantPopup);
    toolBar->addWidget(m_button);
    // Installed on the application, so it sees every object's events; the destructor removes it.
    qApp->installEventFilter(this);
}

FunctionKeyMenu::~FunctionKeyMenu()
{
    // A window that outlives the application has no filter left to remove.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

QString FunctionKeyMenu::s(int n) const
{
    return m_session.programString(n);
}

// Results are cached by objectName until build clears the cache. A name with no caption rule gives
// the name itself, e.g. "AT_Partslist".
QString FunctionKeyMenu::ruleCaption(const char* objectName) const
{
    // Twelve keys ask for the same few captions: each is composed once per build.
    if (const auto it = m_captions.constFind(QByteArray(objectName)); it != m_captions.constEnd()) {
        return *it;
    }
    const RuleSource source(m_session);
    QString caption = QLatin1String(objectName);
    for (const CaptionRule& rule : mainWindowCaptionRules()) {
        if (rule.role == CaptionRole::Caption && rule.objectName == objectName) {
            caption = withoutAccelerator(rule.compose ? rule.compose(source) : source.s(rule.string));
            break;
        }
    }
    m_captions.insert(QByteArray(objectName), caption);
    return caption;
}

QString FunctionKeyMenu::partsListHint(const char* objectName) const
{
    // With no parts-list window, every hint is empty.
    PartsListWindow* lists = m_window.partsList()->window();
    if (!lists) {
        return {};
    }
    const QString name = QLatin1String(objectName);
    // An action of that name is looked for first, then a button.
    QObject* control = lists->findChild<QAction*>(name);
    if (!control) {
        control = lists->findChild<QAbstractButton*>(name);
    }
    return control ? withoutAccelerator(textOf(control)) : QString();
}

QAction* FunctionKeyMenu::addItem(QMenu* group, int n, int code, const QString& caption)
{
    QAction* item = group->addAction(caption);
    // The objectName combines key and code, e.g. key 3 with code 51 gives "F3_51". The data holds
    // the action code that code() and buildKey read back.
    item->setObjectName(QStringLiteral("F%1_%2").arg(n).arg(code));
    item->setData(code);
    item->setCheckable(true);
    item->setProperty(kKeyProperty, n);
    // Picking an item makes it the key's only checked item and renews the key's caption.
    connect(item, &QAction::triggered, this, [this, n, item] { setFMenuCaptions(n, item); });
    return item;
}

void FunctionKeyMenu::buildKey(int n, int chosen)
{
    QMenu* key = keyMenu(n);
    // The groups of the previous build go at once: their items must not answer to their names.
    for (QMenu* group : key->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        delete group;
    }
    // This removes the remaining top-level entries, including the old do-nothing item.
    key->clear();
    const auto group = [&](const QString& caption, const QString& name) {
        QMenu* menu = key->addMenu(caption);
        menu->setObjectName(QStringLiteral("F%1_%2").arg(n).arg(name));
        return menu;
    };

    QMenu* add = group(QStringLiteral("Add.."), QStringLiteral("Add"));
    addItem(add, n, 1, ruleCaption("AT_Partslist"));
    addItem(add, n, 2, ruleCaption("AT_OnlineBasket"));
    addItem(add, n, 3, ruleCaption("AT_Schemix"));
    addItem(add, n, 95, QStringLiteral("Check ID Code"));

    QMenu* partsList =
        group(ruleCaption("Label_PartsList") + QStringLiteral(".."), QStringLiteral("PartsList"));
    const QString quickAdd = partsListHint("QuickAddButton");
    for (const int code : functionKeyGroupCodes(FunctionKeyGroup::PartsList)) {
        QString caption;
        switch (code) {
        // Codes 18 to 20 take the quick-add button's hint followed by one or two program strings
        // in brackets, e.g. hint + " [" + s(14) + "]".
        case 18:
            caption = quickAdd + QStringLiteral(" [") + s(14) + u']';
            break;
        case 19:
            caption = quickAdd + QStringLiteral(" [") + s(44) + u']';
            break;
        case 20:
            caption = quickAdd + QStringLiteral(" [") + s(14) + QStringLiteral(" + ") + s(44) + u']';
            break;
        default:
            // A code missing from the table gets an empty caption.
            for (const auto& [c, control] : kPartsListHints) {
                if (c == code) {
                    caption = partsListHint(control);
                }
            }
        }
        QAction* item = addItem(partsList, n, code, caption);
        // A tool this build's parts-list window lacks is not offered.
        item->setVisible(m_commands.available(functionKeyAction(code, 0).command));
    }

    QMenu* documents = group(ruleCaption("DO_DirectlyOpen"), QStringLiteral("Documents"));
    addItem(documents, n, 51, ruleCaption("AT_ShippingDate"));
    addItem(documents, n, 52, ruleCaption("DO_Documentation"));
    addItem(documents, n, 53, ruleCaption("DO_Accessories"));
    addItem(documents, n, 54, ruleCaption("DO_Datasheet"));
    addItem(documents, n, 55, ruleCaption("DO_Spareparts"));
    addItem(documents, n, 56, ruleCaption("RET_PDM"));
    addItem(documents, n, 96, ruleCaption("RET_UserManual"));

    QMenu* copy = group(ruleCaption("CB_Copybacktoclipboard"), QStringLiteral("Copy"));
    for (const int code : functionKeyGroupCodes(FunctionKeyGroup::Copy)) {
        if (code == kFunctionKeySapCopy) {
            // Shown only in internal mode, so a saved choice of it falls back to doing nothing
            // elsewhere (see the choice below).
            addItem(copy, n, code, QStringLiteral("IC -> SAP =*"))->setVisible(m_session.internalMode());
            continue;
        }
        for (const auto& [c, name] : kCopyCaptions) {
            if (c == code) {
                // Copy codes missing from kCopyCaptions get no item.
                addItem(copy, n, code, ruleCaption(name));
            }
        }
    }

    QMenu* quickStarts = group(QStringLiteral("Quick Start Buttons"), QStringLiteral("QuickStart"));
    for (int i = 1; i <= kQuickStartButtonCount; ++i) {
        // A button exists only for an entry with its picture; the tool bar may fold it away.
        const auto* button = m_window.findChild<QToolButton*>(QStringLiteral("SpeedButtonAdd%1").arg(i));
        if (button) {
            addItem(quickStarts, n, kFunctionKeyQuickStartBase + i, button->toolTip());
        }
    }
    // The group is disabled when no quick-start button was found.
    quickStarts->menuAction()->setEnabled(!quickStarts->isEmpty());

    SettingsDialog* dialog = m_window.settingsDialog();
    // The settings dialog must exist here, because it is dereferenced without a check.
    QMenu* settingsGroup = group(dialog->windowTitle() + QStringLiteral(".."), QStringLiteral("Settings"));
    const char* const browsers[] = {"Firefox", "Chrome", "Internet Explorer", "Edge"};
    for (int i = 1; i <= 4; ++i) {
        addItem(settingsGroup, n, kFunctionKeyBrowserBase + i,
                QStringLiteral("Browser: ") + QLatin1String(browsers[i - 1]));
    }
    // The basket targets where the settings dialog offers them.
    const auto* basket = m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnAdd2Basket"));
    const bool targetOffered = basketTargetOffered(m_session.internalMode(), basket && !basket->isHidden());
    const auto* shopLink = dialog->findChild<QGroupBox*>(QStringLiteral("GroupBox_ShopLink"));
    for (const auto& [code, name] :
         {std::pair{kFunctionKeyWebShop, "RB_OLS"}, std::pair{kFunctionKeyCpq, "RB_CPQ"}}) {
        const auto* option = dialog->findChild<QRadioButton*>(QLatin1String(name));
        // Each option needs both the group box and its radio button; it is hidden unless the
        // basket target is offered.
        if (shopLink && option) {
            QAction* item = addItem(settingsGroup, n, code,
                                    withoutAccelerator(shopLink->title()) + QStringLiteral(": ") +
                                        withoutAccelerator(option->text()));
            item->setVisible(targetOffered);
        }
    }
    for (int i = 0; i < m_session.languageCount(); ++i) {
        // One item per language, with code = base + the language's index.
        addItem(settingsGroup, n, kFunctionKeyLanguageBase + i, m_session.languageName(i));
    }

    // Placed at key level, not in a group, with its own tag; code() maps this tag back to
    // kFunctionKeyNoAction.
    QAction* none = addItem(key, n, kFunctionKeyNoActionTag, ruleCaption("CB_DoNothing"));

    // The last visible item whose code matches is checked. An unknown code, a hidden item or
    // kFunctionKeyNoAction leaves the do-nothing item checked, so such a saved choice reads back
    // as no action.
    QAction* choice = none;
    for (QAction* item : leaves(n)) {
        if (chosen != kFunctionKeyNoAction && item->data().toInt() == chosen && item->isVisible()) {
            choice = item;
        }
    }
    for (QAction* item : leaves(n)) {
        item->setChecked(item == choice);
    }
}

// Looks one level deep: the key's plain entries plus the direct items of each group, skipping
// separators. The groups hold only items, so this covers every choice.
QList<QAction*> FunctionKeyMenu::leaves(int n) const
{
    QList<QAction*> result;
    for (QAction* entry : keyMenu(n)->actions()) {
        if (QMenu* group = entry->menu()) {
            result << group->actions();
        } else if (!entry->isSeparator()) {
            result << entry;
        }
    }
    return result;
}

void FunctionKeyMenu::build(const std::array<int, kFunctionKeyCount>& codes)
{
    // The captions of the language in force now.
    m_captions.clear();
    for (int n = 1; n <= kFunctionKeyCount; ++n) {
        buildKey(n, codes[size_t(n - 1)]);
    }
    updateKeyCaptions();
}

void FunctionKeyMenu::readSettings(const SettingsStore& store)
{
    std::array<int, kFunctionKeyCount> codes{};
    for (int n = 1; n <= kFunctionKeyCount; ++n) {
        // Each key's code is read on its own and handed to build, which also checks the matching
        // item.
        codes[size_t(n - 1)] = store.read(settings::functionKeyAction(n));
    }
    build(codes);
}

void FunctionKeyMenu::writeSettings(SettingsStore& store) const
{
    for (int n = 1; n <= kFunctionKeyCount; ++n) {
        store.write(settings::functionKeyAction(n), code(n));
    }
}

int FunctionKeyMenu::code(int n) const
{
    // No checked item means no action; if more than one were checked, the last would count.
    int chosen = kFunctionKeyNoAction;
    for (QAction* item : leaves(n)) {
        if (item->isChecked()) {
            chosen = item->data().toInt();
        }
    }
    return chosen == kFunctionKeyNoActionTag ? kFunctionKeyNoAction : chosen;
}

void FunctionKeyMenu::languageChanged()
{
    std::array<int, kFunctionKeyCount> codes{};
    for (int n = 1; n <= kFunctionKeyCount; ++n) {
        // The codes must be read before build, because build deletes the items that hold them.
        codes[size_t(n - 1)] = code(n);
    }
    build(codes);
}

void FunctionKeyMenu::setFMenuCaptions(int n, QAction* item)
{
    // The items sit in different sub-menus, so exclusivity is kept here by hand rather than by an
    // action group.
    for (QAction* leaf : leaves(n)) {
        leaf->setChecked(leaf == item);
    }
    updateKeyCaptions();
}

void FunctionKeyMenu::updateKeyCaptions()
{
    for (int n = 1; n <= kFunctionKeyCount; ++n) {
        // Each checked item replaces the default; an item at key level passes an empty group title
        // to functionKeyCaption.
        QString caption = ruleCaption("CB_DoNothing");
        for (QAction* item : leaves(n)) {
            if (!item->isChecked()) {
                continue;
            }
            auto* group = qobject_cast<QMenu*>(item->parent());
            caption =
                functionKeyCaption(group && group != keyMenu(n) ? group->title() : QString(), item->text());
        }
        // The key's name stands at the right, where menus show short-cuts.
        keyMenu(n)->setTitle(caption + QStringLiteral("\tF%1").arg(n));
    }
}

void FunctionKeyMenu::runFunctionKeyAction(int n)
{
    // Ignores numbers out of range and keys whose menus are not built yet.
    if (n < 1 || n > kFunctionKeyCount || keyMenu(n)->actions().size() < kEntriesPerKey) {
        return;
    }
    const int chosen = code(n);
    // The language count is needed to map language codes to a language index.
    const FunctionKeyAction action = functionKeyAction(chosen, m_session.languageCount());
    using Kind = FunctionKeyAction::Kind;
    switch (action.kind) {
    case Kind::None:
        return;
    case Kind::Command:
        // A command is run only when it is available in this build.
        if (m_commands.available(action.command)) {
            m_commands.run(action.command);
        }
        return;
    case Kind::Language:
        if (auto* box = m_window.findChild<QComboBox*>(QStringLiteral("LanguageCB"));
            box && box->currentIndex() != action.index) {
            // The language switch refreshes the article itself.
            box->setCurrentIndex(action.index);
        } else {
            m_window.showArticleDetails();
        }
        return;
    case Kind::QuickStart:
        if (auto* button =
                m_window.findChild<QToolButton*>(QStringLiteral("SpeedButtonAdd%1").arg(action.index))) {
            button->click();
        }
        return;
    case Kind::Browser:
        // The choice is both stored in the settings and applied to the link opener at once.
        m_session.settings().write(settings::Browser, action.index);
        m_window.linkOpener()->setBrowserChoice(action.index);
        return;
    case Kind::BasketTarget:
        // Index 1 gives true; any other index gives false.
        m_window.setBasketTarget(action.index == 1);
        return;
    }
}

bool FunctionKeyMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // A key that is not a function key gives 0 and is passed on untouched.
    const int n = functionKeyNumber(key->key());
    if (n == 0 || !watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    // A key event travels from the focused control up to its window; it runs the action once.
    QWidget* focus = QApplication::focusWidget();
    const auto* widget = static_cast<QWidget*>(watched);
    // With focus in a line edit, only the line edit's release counts, not its parents'. With no
    // focus anywhere, the window itself counts.
    const bool first = focus ? widget == focus : widget->isWindow();
    // While a dialog or a menu is open the keys wait: an action would open its own on top.
    if (first && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        // An exception is shown as a warning instead of leaving the Qt event dispatch.
        try {
            runFunctionKeyAction(n);
        } catch (const std::exception& e) {
            QMessageBox::warning(&m_window, QStringLiteral("Kestrix"), QString::fromUtf8(e.what()));
        }
    }
    // The event is never consumed, so the key still reaches its target.
    return QObject::eventFilter(watched, event);
}

} // namespace kx
