#pragma once

#include "search/keyactions.h"

#include <QObject>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace kx {

class MainWindow;
class SettingsStore;

// The Return key of the main window: the switch ButtonActionOnReturn with its menu
// PopupMenuActionOnReturn, RunReturnActions, and the window's dialog keys (Tab between EditID1
// and the product list, Return, Escape for the large pictures).
class ReturnKeyActions : public QObject
{
    Q_OBJECT
public:
    // commands: what the checked items run; toolBar: where the switch goes.
    ReturnKeyActions(MainWindow& window, ArticleCommands& commands, QToolBar* toolBar);
    ~ReturnKeyActions() override;

    QMenu* menu() const { return m_menu; }
    QToolButton* button() const { return m_button; }

    // The items and the switch from the settings, and back at close.
    void readSettings(const SettingsStore& store);
    void writeSettings(SettingsStore& store) const;

    // RunReturnActions (also CBKeyPress): the checked items in their order, unless a guard holds.
    void runReturnActions();
    // RET_EnabledClick / ButtonActionOnReturnClick: the switch's image follows.
    void setEnabled(bool on);
    bool isEnabled() const;

protected:
    // The dialog keys: the application's filter sees a key before the focused control does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    // The copy heading shows checked unless "[No action]" is.
    void updateCopyHeading();
    ReturnGuards guards() const;
    QAction* item(const QString& name) const;

    MainWindow& m_window;
    ArticleCommands& m_commands;
    QToolButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_copyMenu = nullptr;
    QAction* m_enabled = nullptr;
    QAction* m_noAction = nullptr;
    // Guards against Return reaching RunReturnActions again from a dialog a command opened.
    bool m_running = false;
};

} // namespace kx
