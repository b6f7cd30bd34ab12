#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QClipboard;
class QMenu;
class QTimer;
class QToolButton;

namespace kx {

class MainWindow;
class SearchBar;
class ServiceClients;
class Session;
class SettingsStore;
enum class ClipboardHit;

// The copy-back item of the clipboard actions (one of a radio group).
enum class CopyBack
{
    Nothing, // CB_DoNothing
    PartNo,
    PartNoType,
    PartNoTypeDesignation,
    PartNoTypeDesignationPu,
    Designation,
    Type,
    TypePartNo,
    TypePartNoDesignation,
    LineDrawing,
    Photo,
    Symbol,
    CopyAllSilently, // CB_FullProductinformation
    TableLine,       // CB_FullProductinformationTableLine
    WordTable,       // PR_Worddocument
    OutlookTable,    // PR_Outlookmailtableline
    OutlookReport    // PR_Outlookfullinfo
};

// The commands a clipboard action runs. The window's run the real commands; tests record.
class ClipboardActions
{
public:
    virtual ~ClipboardActions() = default;
    virtual void deliveryDate() = 0;
    virtual void copyBack(CopyBack item) = 0;
    virtual void addToSchemix() = 0;
    virtual void addToOnlineBasket() = 0;
    virtual void documentation() = 0;
    virtual void accessories() = 0;
    virtual void datasheet() = 0;
    virtual void spareParts() = 0;
    virtual void addToPartsList() = 0;
    // Local CAD, with the window brought back to the front two seconds later.
    virtual void localCad() = 0;
};

// The clipboard monitor of the main window: whenever the user copies text anywhere, the article
// it names is found and shown, the window reacts as chosen and the checked follow-up actions run.
// Owns the switch (ClipboardMonitoringOnOff, BtnClipBrdMonitoring) and the action menu
// PopupMenuActionOnClipboard, whose choices live in the settings.
class ClipboardMonitor : public QObject
{
    Q_OBJECT
public:
    // clipboard: nullptr takes the application's clipboard.
    // The switch goes to the end of the search bar's first line, beside the field it fills.
    ClipboardMonitor(MainWindow& window, Session& session, ServiceClients& services, SearchBar* searchBar,
                     QClipboard* clipboard = nullptr);
    ~ClipboardMonitor() override;

    // The menu's choices and the switch, from the settings (start) and back into them (close).
    void readSettings(const SettingsStore& store);
    void writeSettings(SettingsStore& store) const;

    bool monitoring() const;
    QToolButton* button() const { return m_button; }
    QMenu* menu() const { return m_menu; }
    // The item of the menu by its name (CB_PartNo, MNU_BringToFront ...).
    QAction* item(const char* name) const;
    // The checked copy-back item.
    CopyBack copyBack() const;
    // A clipboard action may run (cleared by a run, set again a second later).
    bool triggerReady() const { return m_trigger; }

    // Replacements for tests: the commands, and where the phased-out warning and the error of a
    // failing action go (title, text).
    using MessageSink = std::function<void(const QString& title, const QString& text)>;
    void setActions(std::unique_ptr<ClipboardActions> actions);
    void setWarningSink(MessageSink sink) { m_warning = std::move(sink); }
    void setErrorSink(MessageSink sink) { m_error = std::move(sink); }

    // The clipboard-update handler (QClipboard::dataChanged).
    void clipboardUpdate();

Q_SIGNALS:
    // A copied text was searched (not emitted when the change was ignored).
    void searched(kx::ClipboardHit hit);

private:
    void buildMenu();
    QAction* addItem(QMenu* menu, const char* name, const char* caption);
    // ClipboardMonitoringOnOffClick / BtnClipBrdMonitoringClick.
    void monitoringChanged();
    // ActionOnClipboard: the headings follow the items below them.
    void actionOnClipboard();
    bool ignoresChange() const;
    ClipboardHit searchCopiedText();
    void reactToFind();
    void runActions();
    bool checked(const char* name) const;

    MainWindow& m_window;
    Session& m_session;
    ServiceClients& m_services;
    QPointer<QClipboard> m_clipboard;
    std::unique_ptr<ClipboardActions> m_actions;
    MessageSink m_warning;
    MessageSink m_error;
    QToolButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_onOff = nullptr;
    QTimer* m_triggerTimer = nullptr;
    bool m_trigger = true;
};

} // namespace kx
