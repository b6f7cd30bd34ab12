#include "app/ui/mainwindowkeys.h"

#include "app/session.h"
#include "app/ui/functionkeys.h"
#include "app/ui/mainwindow.h"
#include "app/ui/returnactions.h"
#include "app/ui/searchhistorymenu.h"
#include "search/ui/searchbar.h"

#include <QToolBar>

namespace kx {

MainWindowKeys::MainWindowKeys(MainWindow& window, Session& session) : m_session(session), m_commands(window)
{
    // The switches sit at the end of the search line, whose keys they govern; they stay small
    // icons whatever the layout of the tool bars.
    auto* toolBar = new QToolBar(window.searchBar());
    toolBar->setObjectName(QStringLiteral("ToolBarKeys"));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->setIconSize(QSize(20, 20));
    window.searchBar()->addTrailingWidget(toolBar);
    m_return = new ReturnKeyActions(window, m_commands, toolBar);
    m_functionKeys = new FunctionKeyMenu(window, session, m_commands, toolBar);
    m_history = new SearchHistoryMenu(window, toolBar);
    m_return->readSettings(session.settings());
}

MainWindowKeys::~MainWindowKeys()
{
    // The helpers refer to the commands held here: they go first, and with them their filters.
    delete m_history;
    delete m_functionKeys;
    delete m_return;
}

void MainWindowKeys::formActivate()
{
    m_functionKeys->readSettings(m_session.settings());
    m_history->load(m_session.settings());
    m_active = true;
    m_history->restartHistoryTimer();
}

void MainWindowKeys::formClose(SettingsStore& store)
{
    m_return->writeSettings(store);
    if (m_active) {
        m_functionKeys->writeSettings(store);
        m_history->save(store);
    }
}

void MainWindowKeys::languageChanged()
{
    if (m_active) {
        m_functionKeys->languageChanged();
    }
}

void MainWindowKeys::restartHistoryTimer()
{
    if (m_active) {
        m_history->restartHistoryTimer();
    }
}

} // namespace kx
