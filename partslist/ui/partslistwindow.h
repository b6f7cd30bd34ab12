#pragma once

#include "partslist/partslistbook.h"
#include "partslist/partslistedit.h"
#include "partslist/ui/partslisthost.h"

#include <QTimer>
#include <QWidget>
#include <array>

class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

namespace kx {

class PartsListModel;
class PartsListSession;
class PartsListView;

// The parts-list window: ten lists on a tab strip, their tool bar, pop-up menu and dialogs,
// the progress panel of long loops, and the keeping of the lists in the settings store.
class PartsListWindow : public QWidget
{
    Q_OBJECT
public:
    // Placement choices of the alignment menu, in the order of their tags (1..6).
    enum Alignment
    {
        Integrated = 1,
        Top,
        Left,
        Right,
        Bottom,
        None
    };
    // Lists are saved to the store this long after the last change, so that a crash loses at
    // most the last few seconds of work.
    static constexpr int kAutosaveDelayMs = 2000;

    explicit PartsListWindow(PartsListSession& session, QWidget* parent = nullptr);
    ~PartsListWindow() override;

    PartsListBook& book() { return m_book; }
    PartsListView* view(int n) const { return m_views.at(size_t(n - 1)); }
    PartsListView* currentView() const { return view(m_book.currentNumber()); }
    PartsListModel* model(int n) const { return m_models.at(size_t(n - 1)); }
    QTabBar* tabs() const { return m_tabs; }

    // Start-up: reads the ten lists, names and active tab; refreshes captions from then on.
    void restoreLists();
    bool restored() const { return m_restored; }
    // Writes the ten lists to the settings store. At close the owner syncs the store and big
    // lists are announced; otherwise the store is synced here. False when it could not be written.
    bool saveLists(bool atClose);

    // After any change of a list: captions, counters, and the next save point.
    void listChanged(int n);
    void refreshCaptions();
    // Interface language: captions of the columns and controls, designations of the entries.
    void localise(const std::function<QString(const QString& partNo)>& description);
    void setListFontSize(int pointSize);
    void setCurrentList(int n);

    // Adding rows from the main window (position -1: the target list's selected entry).
    std::vector<int> add2PartsListNew(int listNumber, int position, bool insertBefore, bool insertAfter,
                                      const std::vector<const ProductNodeData*>& rows,
                                      const AddContext& context);
    // The exchange of the single selected entry of the current list; false when not possible.
    bool exchangeSelected(const ProductNodeData& row, const ExchangeContext& context);

    // Handlers of the window's own commands.
    void deleteSelectedClick();
    void delAllClick();
    void delAllPL(int n);
    void sortFirstClick();
    void sortUpClick();
    void sortDownClick();
    void sortLastClick();
    void sortByColumn(int column, bool ask = true);
    void multiplyQuantity(const QString& hint);
    void adjustToPackagingUnitsClick();
    void consolidateClick();
    void copyToList(int n);
    void autoFitClick();
    void editSelectedClick(const QPoint& viewportPos);
    void listViewDblClick(int column);
    void buttonSavePLClick();
    void buttonLoadPLClick();
    // Reads every ".KX+" file of a drop into the current list; others are ignored.
    void loadDroppedFiles(const QStringList& paths);
    // Reads one file into the current list and renames it; on error the list stays as it was.
    bool loadFileIntoCurrent(const QString& path);
    bool saveCurrentToFile(const QString& path);

    // The progress panel shared by long loops: each step lets the window process events and
    // reports whether the user pressed Cancel.
    void beginProgress(const QString& header, int total);
    bool progressStep(int done);
    void endProgress();
    bool cancelRequested() const { return m_cancel; }

    // Edit dialog hooks the main window fills in: fetching an article, configuring again.
    std::function<const ProductNodeData*(const QString& text)> findProductRow;
    std::function<ExchangeContext(const ProductNodeData& row)> exchangeContextForRow;
    // Places the edit dialog before it opens (the docked list makes room for it).
    std::function<void(QWidget& dialog)> placeEditDialog;
    // The main window's configure command behind the edit dialog's BtnConfigureAgain: whether
    // it is offered, and running it.
    std::function<bool()> configureOffered;
    std::function<PartsListConfigured()> configureAgain;
    // The caption of the main window's parts-list label (string 53).
    QString partsListLabel() const;

Q_SIGNALS:
    void articleRequested(const kx::PartsListEntry& entry);
    void selectionChanged(int selectedCount);
    void captionsRefreshed();
    void alignmentChosen(int alignment);
    void windowHidden();
    void progressCancelled();
    void saveFailed(const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildWidgets();
    void buildPopupMenu();
    void showPopupMenu(PartsListView* view, const QPoint& pos);
    void listViewSelectItem(PartsListView* view);
    void updateSelectionControls();
    void captureWidths(int n);
    void applyWidths(int n);
    void tabChanged(int index);
    void renameTab(int index);
    void afterMove(PartsListView* view, const std::vector<int>& selected);
    QString s(int n) const;

    PartsListSession& m_session;
    PartsListBook m_book;
    std::array<PartsListView*, PartsListBook::ListCount> m_views{};
    std::array<PartsListModel*, PartsListBook::ListCount> m_models{};
    QToolBar* m_toolBar = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_lineNo = nullptr;
    QLabel* m_itemCount = nullptr;
    QWidget* m_progressPanel = nullptr;
    QLabel* m_progressHeader = nullptr;
    QLabel* m_progressCounter = nullptr;
    int m_progressTotal = 0;
    QMenu* m_popup = nullptr;
    QToolButton* m_alignmentButton = nullptr;
    QPoint m_popupPoint;
    QTimer m_autosave;
    QTimer m_repeat;
    bool m_restored = false;
    bool m_moved = false;
    bool m_cancel = false;
    bool m_saveFailureShown = false;
    int m_sortColumn = 0;
    bool m_sortAscending = true;
    bool m_sortedOnce = false;
};

} // namespace kx
