#pragma once

#include "partslist/partslistedit.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMainWindow;
class QSplitter;
class QToolBar;
class QToolButton;
class QWidget;

namespace kx {

class PartsListHost;
class PartsListSession;
class PartsListWindow;
struct PartsListEntry;

// The parts list as the main window sees it: the add, insert and exchange commands, the
// show/hide button with its list menus, the placement of the window (docked beside the main
// window, free, or integrated under the product list) and the start and close of the lists.
// The main window is reached only through PartsListHost.
class PartsListCommands : public QObject
{
    Q_OBJECT
public:
    // panel: PanelPartsList, the integrated place under the product list, in `splitter`.
    PartsListCommands(PartsListHost& host, PartsListSession& session, QToolBar* toolBar, QWidget* panel,
                      QSplitter* splitter);
    ~PartsListCommands() override;

    PartsListWindow* window() const { return m_window; }
    // DMAdd2Partslist1..10: the menu of the add button, also offered by the product list's menu.
    QMenu* addToListMenu() const;

    // First activation: lists, window size and position, visibility and placement.
    void formActivate();
    // Close: window state and the lists into the store (the main window syncs it).
    void formClose();
    void languageChanged();
    void loadDroppedFiles(const QStringList& paths);
    // The files named on the command line, read into the current list one after the other;
    // queued by formActivate. A file that cannot be read is reported and changes nothing.
    void openStartupFiles();

    // The twins of the add and insert buttons on the multi-selection tool bar.
    void addMultiSelectionButtons(QToolBar* toolBar);

    // Add the product list's selection (Add2PartslistClick and its variants).
    void add2PartslistClick(int listNumber = 0);
    // before: above the selected entry, else after it. multi: every selected row; the single
    // "after" button works only while exactly one row is selected.
    void insertClick(bool before, bool multi = false);
    void exchangeClick();
    // What an add and an exchange take from the main window as it stands now.
    AddContext currentAddContext() const;
    ExchangeContext currentExchangeContext(const ProductNodeData& row) const;
    void showPartslistClick();

    void applyPartsListPlacement();
    void dockPartsListWindow();
    // The placement chosen in the settings (one of PartsListWindow::Alignment).
    int placement() const;
    void setPlacement(int alignment);

protected:
    // ApplicationEvents1ShowHint: the hints of the parts-list buttons are composed as they show.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString buttonHint(const QString& name) const;
    void placeEditDialog(QWidget& dialog);
    void refreshMainCaptions();
    void showEntryArticle(const PartsListEntry& entry);
    void selectionCountChanged(int count);
    void setToolVisible(QToolButton* button, bool visible);

    PartsListHost& m_host;
    QWidget* m_main;
    PartsListSession& m_session;
    QPointer<PartsListWindow> m_window;
    QWidget* m_panel;
    QSplitter* m_splitter;
    QToolButton* m_addButton = nullptr;
    QToolButton* m_showButton = nullptr;
    QToolButton* m_insertBefore = nullptr;
    QToolButton* m_insertAfter = nullptr;
    QToolButton* m_exchange = nullptr;
    QToolButton* m_addMulti = nullptr;
    QToolButton* m_insertBeforeMulti = nullptr;
    QToolButton* m_insertAfterMulti = nullptr;
    QHash<QToolButton*, QAction*> m_toolActions;
    // The list items of the add, show and delete menus, by list number.
    QHash<int, QList<QAction*>> m_listActions;
    QAction* m_deleteCurrent = nullptr;
    bool m_toBeShown = false;
};

} // namespace kx
