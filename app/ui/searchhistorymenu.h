#pragma once

#include "search/searchhistory.h"

#include <QObject>

class QAction;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace kx {

class ListPopupMenu;
class MainWindow;
class SettingsStore;

// The search history of the main window: TimerHistory records an article a few seconds after it
// is shown, ButtonHistory opens PopupMenuHistory as a list window (newest first), choosing a
// line searches it again, MnuDeleteHistory empties it; the entries are kept between runs.
class SearchHistoryMenu : public QObject
{
    Q_OBJECT
public:
    // The wait before a shown article counts as looked at.
    static constexpr int kRecordDelayMs = 3000;
    // Lines the list window shows before it scrolls.
    static constexpr int kVisibleLines = 30;

    SearchHistoryMenu(MainWindow& window, QToolBar* toolBar);

    const SearchHistory& history() const { return m_history; }
    ListPopupMenu* menu() const { return m_menu; }
    QTimer* timer() const { return m_timer; }
    bool menuOpen() const { return m_menuOpen; }

    // RestartHistoryTimer: every article change.
    void restartHistoryTimer();
    // TimerHistory.
    void timerHistoryTimer();
    // AddHistoryEntry, with the menu relabelled.
    void addHistoryEntry(const QString& partNo, const QString& display, const QString& time,
                         const QString& secondCode, const QString& searchText);
    // ButtonHistoryClick: the list below the button.
    void buttonHistoryClick();
    // A line of the menu (0 = newest) was chosen.
    void chooseEntry(int line);
    // MnuDeleteHistoryClick.
    void mnuDeleteHistoryClick();

    // Start and close: the newest MaxHistoryItems entries (read from the settings each time, so
    // a change in the settings dialog counts at the next close).
    void load(const SettingsStore& store);
    void save(SettingsStore& store) const;

private:
    void rebuildMenu();

    MainWindow& m_window;
    SearchHistory m_history;
    ListPopupMenu* m_menu = nullptr;
    QToolButton* m_button = nullptr;
    QTimer* m_timer = nullptr;
    bool m_menuOpen = false;
};

} // namespace kx
