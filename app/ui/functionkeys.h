#pragma once

#include "search/keyactions.h"

#include <QHash>
#include <QObject>
#include <array>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace kx {

class MainWindow;
class Session;
class SettingsStore;
class WindowArticleCommands;

// The function keys F1 to F12: the menu PopupMenuActionOnF (one sub-menu of seven entries per
// key) on the tool button ToolButton7, the keys' captions, their storage, and the application
// filter that runs a key's action on its release and while it repeats.
class FunctionKeyMenu : public QObject
{
    Q_OBJECT
public:
    FunctionKeyMenu(MainWindow& window, Session& session, WindowArticleCommands& commands, QToolBar* toolBar);
    ~FunctionKeyMenu() override;

    QMenu* menu() const { return m_menu; }
    // The sub-menu of key n (1 to 12).
    QMenu* keyMenu(int n) const { return m_keys.at(size_t(n - 1)); }

    // Builds every key's sub-menu from what the window offers now and checks each key's choice;
    // a stored code that names no item of the key is no action. Also after a language switch.
    void build(const std::array<int, kFunctionKeyCount>& codes);
    // The stored choices "F1L" to "F12L", and back at close.
    void readSettings(const SettingsStore& store);
    void writeSettings(SettingsStore& store) const;
    // The chosen code of key n; 200 for no action.
    int code(int n) const;
    // The language switch: captions of the new language, choices kept.
    void languageChanged();

    // SetFMenuCaptions: item becomes key n's only checked item; then every key's caption.
    void setFMenuCaptions(int n, QAction* item);
    // RunFunctionKeyAction(n): the action of the key's checked item.
    void runFunctionKeyAction(int n);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString s(int n) const;
    QString ruleCaption(const char* objectName) const;
    QString partsListHint(const char* objectName) const;
    QAction* addItem(QMenu* group, int n, int code, const QString& caption);
    void buildKey(int n, int chosen);
    void updateKeyCaptions();
    // The leaves of key n's menu in menu order.
    QList<QAction*> leaves(int n) const;

    MainWindow& m_window;
    Session& m_session;
    WindowArticleCommands& m_commands;
    QToolButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
    std::array<QMenu*, kFunctionKeyCount> m_keys{};
    mutable QHash<QByteArray, QString> m_captions;
};

} // namespace kx
