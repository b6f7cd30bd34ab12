/*
 * Keeps the main window's search history and its list menu. restartHistoryTimer starts a repeating
 * timer. Each timeout takes a snapshot of the shown article and the search fields and lets
 * SearchHistory decide: while the menu is open the timer waits another interval, and once an entry
 * is recorded it stops and the menu is rebuilt. The button opens the list under itself and marks
 * the menu as open until the list window is destroyed. Choosing a line puts its texts back into
 * the search fields and searches again, and load and save pass the entries through the settings
 * store.
 */
#include "app/ui/searchhistorymenu.h"

#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/ui/icons.h"
#include "output/ui/detailpanel.h"
#include "partslist/ui/listpopupmenu.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "search/ui/searchcontroller.h"

#include <QLineEdit>
#include <QMenu>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace kx {

SearchHistoryMenu::SearchHistoryMenu(MainWindow& window, QToolBar* toolBar)
    : QObject(&window), m_window(window)
{
    // The history list belongs to the window. The button's own drop-down is the separate extras
    // menu, so the button's main part shows the history and its arrow shows the delete item.
    m_menu = new ListPopupMenu(&window);
    m_menu->setObjectName(QStringLiteral("PopupMenuHistory"));
    m_menu->setDisplayStyle(ListPopupMenu::ListWindow);
    m_menu->setVisibleCount(kVisibleLines);
    m_menu->setOwnerWindow(&window);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerHistory"));
    // Not single-shot: the timer fires every interval until something stops it.
    m_timer->setInterval(kRecordDelayMs);
    connect(m_timer, &QTimer::timeout, this, &SearchHistoryMenu::timerHistoryTimer);

    auto* extras = new QMenu(&window);
    extras->setObjectName(QStringLiteral("PopupMenuHistoryExtras"));
    QAction* deleteAll = extras->addAction(QStringLiteral("History - Delete all items"));
    deleteAll->setObjectName(QStringLiteral("MnuDeleteHistory"));
    connect(deleteAll, &QAction::triggered, this, &SearchHistoryMenu::mnuDeleteHistoryClick);

    m_button = new QToolButton(toolBar);
    m_button->setObjectName(QStringLiteral("ButtonHistory"));
    m_button->setText(QStringLiteral("&History"));
    m_button->setIcon(icons::named(QStringLiteral("history")));
    m_button->setMenu(extras);
    m_button->setPopupMode(QToolButton::MenuButtonPopup);
    toolBar->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, &SearchHistoryMenu::buttonHistoryClick);
}

void SearchHistoryMenu::restartHistoryTimer()
{
    m_timer->start();
}

void SearchHistoryMenu::timerHistoryTimer()
{
    HistoryView view;
    view.partNo = m_window.detailPanel()->shownPartNo();
    view.typeCode = m_window.detailPanel()->state().typeCodeLabel;
    view.editId1 = m_window.searchBar()->editId1()->text();
    view.editId2 = m_window.searchBar()->editId2()->text();
    view.editId2Visible = m_window.searchBar()->secondLineVisible();
    // The time goes in as hours and minutes, for example "14:05". The open flag lets SearchHistory
    // hold back while the list is showing.
    switch (m_history.record(view, m_menuOpen, QTime::currentTime().toString(QStringLiteral("hh:mm")))) {
    case SearchHistory::Step::MenuOpen:
        // start restarts the full interval, so recording is tried again after another
        // kRecordDelayMs.
        m_timer->start();
        return;
    case SearchHistory::Step::Recorded:
        m_timer->stop();
        rebuildMenu();
        return;
    case SearchHistory::Step::NothingShown:
    // The timer is left running on these steps, so it keeps checking every 3000 ms until something
    // is recorded or it is stopped.
    case SearchHistory::Step::Unchanged:
        return;
    }
}

void SearchHistoryMenu::addHistoryEntry(const QString& partNo, const QString& display, const QString& time,
                                        const QString& secondCode, const QString& searchText)
{
    m_history.add(partNo, display, time, secondCode, searchText);
    rebuildMenu();
}

void SearchHistoryMenu::rebuildMenu()
{
    m_menu->clear();
    const QStringList lines = m_history.menuLines();
    // Each item keeps its line index, with 0 as the newest. Because the lambdas capture that
    // index, the menu is rebuilt after every change to keep lines and entries matched.
    for (int line = 0; line < lines.size(); ++line) {
        QAction* item = m_menu->addAction(lines.at(line));
        item->setObjectName(QStringLiteral("HistoryItem%1").arg(line));
        item->setData(line);
        connect(item, &QAction::triggered, this, [this, line] { chooseEntry(line); });
    }
}

void SearchHistoryMenu::buttonHistoryClick()
{
    // Opens just below the button's bottom-left corner.
    m_menu->popupAt(m_button->mapToGlobal(QPoint(0, m_button->height())));
    m_menuOpen = true;
    if (QWidget* list = m_menu->listWindow()) {
        // Closed without a choice: the history records again.
        connect(list, &QObject::destroyed, this, [this] { m_menuOpen = false; });
    } else {
        // When there is no list window, nothing signals the closing, so the flag is cleared at
        // once.
        m_menuOpen = false;
    }
}

void SearchHistoryMenu::chooseEntry(int line)
{
    m_menuOpen = false;
    const HistoryEntry* entry = m_history.entryAtLine(line);
    if (!entry) {
        return;
    }
    // The entry goes before the search changes the history.
    const HistoryEntry chosen = *entry;
    SearchBar* bar = m_window.searchBar();
    bar->editId1()->setText(chosen.searchText);
    bar->editId2()->setText(chosen.secondCode);
    SearchController* search = m_window.searchController();
    // If the query selects no product, the search falls back to an identification code search of
    // both texts joined by ";". For example, "ABC" and "X1" become "ABC;X1".
    if (!search->selectProductByQuery(chosen.searchText, true)) {
        search->identificationCodeSearch(chosen.searchText + u';' + chosen.secondCode);
    }
    ProductListView* list = m_window.productList();
    list->setFocus();
    // The whole current row is selected, so the list shows what the search landed on.
    if (list->currentIndex().isValid()) {
        list->selectionModel()->select(list->currentIndex(),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void SearchHistoryMenu::mnuDeleteHistoryClick()
{
    m_timer->stop();
    m_history.clear();
    rebuildMenu();
    // Restarted after clearing, so the article still shown is recorded again once the delay has
    // passed.
    m_timer->start();
}

void SearchHistoryMenu::load(const SettingsStore& store)
{
    // The limit is read from the store on every call, not kept.
    m_history.load(store, store.read(settings::MaxHistoryItems));
    rebuildMenu();
}

void SearchHistoryMenu::save(SettingsStore& store) const
{
    m_history.save(store, store.read(settings::MaxHistoryItems));
}

} // namespace kx
