#pragma once

#include "app/ui/windowcommands.h"

namespace kx {

class FunctionKeyMenu;
class MainWindow;
class ReturnKeyActions;
class SearchHistoryMenu;
class Session;
class SettingsStore;

// The main window's keyboard helpers in one place: the Return key, the function keys and the
// search history, with the commands they run. The window calls it at start, close, language
// switch and article change.
class MainWindowKeys
{
public:
    MainWindowKeys(MainWindow& window, Session& session);
    ~MainWindowKeys();

    ReturnKeyActions* returnKeys() const { return m_return; }
    FunctionKeyMenu* functionKeys() const { return m_functionKeys; }
    SearchHistoryMenu* history() const { return m_history; }
    WindowArticleCommands& commands() { return m_commands; }

    // First activation: the stored choices and history, once the window offers every command.
    void formActivate();
    void formClose(SettingsStore& store);
    void languageChanged();
    void restartHistoryTimer();

private:
    Session& m_session;
    WindowArticleCommands m_commands;
    ReturnKeyActions* m_return = nullptr;
    FunctionKeyMenu* m_functionKeys = nullptr;
    SearchHistoryMenu* m_history = nullptr;
    bool m_active = false;
};

} // namespace kx
