/*
 * Builds and runs the parts-list window: a toolbar, a tab bar over a stack with one PartsListView
 * and PartsListModel per list of m_book, a quick-add progress panel and a status line. Each
 * command changes m_book's lists through helper calls, reloads the affected model, then calls
 * listChanged. listChanged refreshes the captions and restarts the single-shot autosave timer.
 * Captions and saving stay idle until restoreLists has run, so an early save cannot overwrite the
 * stored lists with empty ones. Single lists are written to and read from files through dialogs or
 * dropped files.
 */
#include "partslist/ui/partslistwindow.h"

#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "partslist/partslistmodel.h"
#include "partslist/ui/partslistdialogs.h"
#include "partslist/ui/partslisthost.h"
#include "search/productnodedata.h"
#include "partslist/ui/partslistview.h"
#include "search/productlistextensions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kx {

namespace {
// Used both for the auto-repeat delay and interval of the up and down buttons and for m_repeat's
// interval.
constexpr int kRepeatMs = 350;
const char kFileFilter[] = "Kestrix parts list files (*.KX+)";

// An empty program string falls back to the built-in English text, so captions are never blank.
QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}
} // namespace

PartsListWindow::PartsListWindow(PartsListSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("PartListForm"));
    setWindowTitle(QStringLiteral("Partslist"));
    // A free window without minimise and maximise buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    // Default names are given before anything is read back, so the tabs built below have captions.
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        m_book.list(n).name = PartsListBook::defaultName(partsListLabel(), n);
    }
    buildWidgets();
    m_autosave.setSingleShot(true);
    m_autosave.setInterval(kAutosaveDelayMs);
    // The autosave passes false, so a failed sync is reported instead of being skipped as at
    // close.
    connect(&m_autosave, &QTimer::timeout, this, [this] { saveLists(false); });
    m_repeat.setInterval(kRepeatMs);
    resize(500, 350);
}

PartsListWindow::~PartsListWindow() = default;

QString PartsListWindow::s(int n) const
{
    return m_session.programString(n);
}

QString PartsListWindow::partsListLabel() const
{
    return orDefault(s(strings::PartsList), "Parts list");
}

void PartsListWindow::buildWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBarPartsList"));
    // The object names given here are used later by findChild lookups in updateSelectionControls
    // and localise; renaming one silently stops those updates.
    const auto addButton = [this](const char* name, const QString& text, auto handler) {
        QAction* action = m_toolBar->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    addButton("ButtonSavePL", orDefault(s(strings::Save), "Save"), &PartsListWindow::buttonSavePLClick);
    addButton("ButtonLoadPL", orDefault(s(strings::Load), "Load"), &PartsListWindow::buttonLoadPLClick);
    m_toolBar->addSeparator();
    addButton("Cut", QStringLiteral("✂"), &PartsListWindow::deleteSelectedClick);
    addButton("DelAll", QStringLiteral("✖"), &PartsListWindow::delAllClick);
    m_toolBar->addSeparator();
    addButton("SortFirst", QStringLiteral("⤒"), &PartsListWindow::sortFirstClick);
    QAction* up = addButton("BtnSortUp", QStringLiteral("↑"), &PartsListWindow::sortUpClick);
    QAction* down = addButton("BtnSortDown", QStringLiteral("↓"), &PartsListWindow::sortDownClick);
    addButton("SortLast", QStringLiteral("⤓"), &PartsListWindow::sortLastClick);
    // Holding the arrows moves on every 350 ms.
    for (QAction* action : {up, down}) {
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action))) {
            button->setAutoRepeat(true);
            button->setAutoRepeatDelay(kRepeatMs);
            button->setAutoRepeatInterval(kRepeatMs);
        }
    }
    m_toolBar->addSeparator();
    addButton("BtnRoundPackagingUnits", QStringLiteral("⌈n⌉"), &PartsListWindow::adjustToPackagingUnitsClick);
    addButton("BtnConsolidate", QStringLiteral("Σ"), &PartsListWindow::consolidateClick);
    addButton("ButtonAutoFit", QStringLiteral("↔"), &PartsListWindow::autoFitClick);

    m_alignmentButton = new QToolButton(m_toolBar);
    m_alignmentButton->setObjectName(QStringLiteral("ButtonPLAlignment"));
    m_alignmentButton->setText(QStringLiteral("⊞"));
    m_alignmentButton->setPopupMode(QToolButton::InstantPopup);
    auto* alignmentMenu = new QMenu(m_alignmentButton);
    alignmentMenu->setObjectName(QStringLiteral("PopupMenuPartListAlignment"));
    const struct
    {
        const char* name;
        int tag;
        int string;
    } choices[] = {{"MNU_Integrated", Integrated, strings::AlignIntegrated},
                   {"MNU_Top", Top, strings::AlignTop},
                   {"MNU_Left", Left, strings::AlignLeft},
                   {"MNU_Right", Right, strings::AlignRight},
                   {"MNU_Bottom", Bottom, strings::AlignBottom},
                   {"MNU_None", None, strings::AlignUndocked}};
    for (const auto& choice : choices) {
        // choice.name + 4 skips the "MNU_" prefix, so the fallback caption of "MNU_Top" is "Top".
        QAction* action = alignmentMenu->addAction(orDefault(s(choice.string), choice.name + 4));
        action->setObjectName(QLatin1String(choice.name));
        const int tag = choice.tag;
        // The tag is copied into the lambda, so each menu entry emits its own alignment value.
        connect(action, &QAction::triggered, this, [this, tag] { Q_EMIT alignmentChosen(tag); });
    }
    m_alignmentButton->setMenu(alignmentMenu);
    m_toolBar->addWidget(m_alignmentButton);
    layout->addWidget(m_toolBar);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("SmartTabs"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_stack = new QStackedWidget(this);
    // Views and models are stored at index n - 1 and each model works directly on m_book.list(n).
    // Widths are applied only after setModel, once the view has columns.
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        m_tabs->addTab(m_book.caption(n));
        auto* view = new PartsListView(n, m_stack);
        auto* model = new PartsListModel(m_book.list(n), this);
        view->setModel(model);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        m_views[size_t(n - 1)] = view;
        m_models[size_t(n - 1)] = model;
        m_stack->addWidget(view);
        applyWidths(n);
        connect(view, &PartsListView::entriesClicked, this, [this, view] {
            updateSelectionControls();
            Q_UNUSED(view);
        });
        // This connects to the selection model that setModel created, so it must come after
        // setModel.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, view] { listViewSelectItem(view); });
        connect(view, &PartsListView::deleteKeyPressed, this, &PartsListWindow::deleteSelectedClick);
        connect(view, &PartsListView::entryDoubleClicked, this, &PartsListWindow::listViewDblClick);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& pos) { showPopupMenu(view, pos); });
        connect(view->header(), &QHeaderView::sectionClicked, this,
                [this](int column) { sortByColumn(column); });
        // Cell edits inside the model reach the book through dataChanged and start the same
        // caption refresh and autosave as commands.
        connect(model, &QAbstractItemModel::dataChanged, this, [this, n] { listChanged(n); });
    }
    connect(m_tabs, &QTabBar::currentChanged, this, &PartsListWindow::tabChanged);
    connect(m_tabs, &QTabBar::tabBarDoubleClicked, this, &PartsListWindow::renameTab);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);

    m_progressPanel = new QWidget(this);
    m_progressPanel->setObjectName(QStringLiteral("PanelQuickAddInProgress"));
    auto* progressLayout = new QHBoxLayout(m_progressPanel);
    m_progressHeader = new QLabel(m_progressPanel);
    m_progressCounter = new QLabel(m_progressPanel);
    m_progressCounter->setObjectName(QStringLiteral("LabelQuickAddCounter"));
    auto* cancel = new QPushButton(orDefault(s(strings::Cancel), "Cancel"), m_progressPanel);
    cancel->setObjectName(QStringLiteral("ButtonCancelQuickAdd"));
    // Sets m_cancel, which the next progressStep returns as false, so a running quick add stops at
    // its next line.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_progressPanel->hide();
        m_cancel = true;
        Q_EMIT progressCancelled();
    });
    progressLayout->addWidget(m_progressHeader, 1);
    progressLayout->addWidget(m_progressCounter);
    progressLayout->addWidget(cancel);
    m_progressPanel->hide();
    layout->addWidget(m_progressPanel);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 2, 4, 2);
    m_lineNo = new QLabel(bottom);
    m_lineNo->setObjectName(QStringLiteral("LblLineNo"));
    m_itemCount = new QLabel(bottom);
    m_itemCount->setObjectName(QStringLiteral("LblNoOfItemsInPartslist"));
    bottomLayout->addWidget(m_lineNo);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(m_itemCount);
    layout->addWidget(bottom);

    auto* deleteAll = new QAction(this);
    deleteAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // With this context, Ctrl+X deletes all only while focus is inside this window.
    deleteAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(deleteAll, &QAction::triggered, this, &PartsListWindow::delAllClick);
    addAction(deleteAll);

    buildPopupMenu();
    updateSelectionControls();
}

void PartsListWindow::buildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenuPartsList"));
    const auto add = [this](QMenu* menu, const char* name, const QString& text, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(m_popup, "MNUAutoFitColumnWidthPartsList",
        orDefault(s(strings::AutoFitColumnWidth), "AutoFit column width"), &PartsListWindow::autoFitClick);
    // Edit uses the point stored by showPopupMenu, so it opens the cell that was right-clicked,
    // not the one under the current mouse position.
    add(m_popup, "PartsListEdit", QStringLiteral("Edit"), [this] { editSelectedClick(m_popupPoint); });
    m_popup->addSeparator();
    add(m_popup, "PartsListCut", QStringLiteral("Delete Selected"), &PartsListWindow::deleteSelectedClick)
        ->setShortcut(QKeySequence(Qt::Key_Delete));
    add(m_popup, "PartsListDeleteAll", QStringLiteral("Delete All"), &PartsListWindow::delAllClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_popup->addSeparator();
    QMenu* copyTo = m_popup->addMenu(QStringLiteral("Copy to"));
    copyTo->menuAction()->setObjectName(QStringLiteral("CopyToList"));
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        QAction* action = copyTo->addAction(m_book.caption(n));
        action->setObjectName(QStringLiteral("CopyToList%1").arg(n));
        action->setData(n);
        connect(action, &QAction::triggered, this, [this, n] { copyToList(n); });
    }
    QMenu* quantity = m_popup->addMenu(QStringLiteral("Quantity"));
    quantity->menuAction()->setObjectName(QStringLiteral("CurrentSelectionQuantity"));
    const struct
    {
        const char* text;
        const char* hint;
    } factors[] = {{"x   2", "2"}, {"x   3", "3"}, {"x   4", "4"}, {"x   5", "5"}, {"x 10", "10"}};
    for (const auto& factor : factors) {
        QAction* action = quantity->addAction(QLatin1String(factor.text));
        const QString hint = QLatin1String(factor.hint);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, [this, hint] { multiplyQuantity(hint); });
    }
    quantity->addSeparator();
    QAction* ask = quantity->addAction(QStringLiteral("x ...."));
    ask->setToolTip(QStringLiteral("0"));
    connect(ask, &QAction::triggered, this, [this] { multiplyQuantity(QStringLiteral("0")); });
    m_popup->addSeparator();
    add(m_popup, "ConsolidateSameItems", QStringLiteral("Consolidate Same Items"),
        &PartsListWindow::consolidateClick);
    add(m_popup, "AdjusttoPackagingUnits", QStringLiteral("Roundup Quantity to Packaging Unit"),
        &PartsListWindow::adjustToPackagingUnitsClick);
    m_popup->addSeparator();
    add(m_popup, "First", orDefault(s(strings::MoveToTop), "Move to Top"), &PartsListWindow::sortFirstClick);
    add(m_popup, "SortUp", orDefault(s(strings::MoveUp), "Move Up"), &PartsListWindow::sortUpClick);
    add(m_popup, "SortDown", orDefault(s(strings::MoveDown), "Move Down"), &PartsListWindow::sortDownClick);
    add(m_popup, "Last", orDefault(s(strings::MoveToBottom), "Move to Bottom"),
        &PartsListWindow::sortLastClick);
}

void PartsListWindow::showPopupMenu(PartsListView* view, const QPoint& pos)
{
    // The captions are rebuilt on each opening with the selection count: with three rows selected,
    // " [3]" is appended to the delete caption and to both submenu captions. Edit is disabled when
    // nothing is selected.
    m_popupPoint = pos;
    const int selected = int(view->selectedEntries().size());
    const QString count = QStringLiteral(" [%1]").arg(selected);
    const QString selection = orDefault(s(strings::CurrentSelection), "Current selection..");
    m_popup->findChild<QAction*>(QStringLiteral("PartsListCut"))
        ->setText(orDefault(s(strings::DeleteSelected), "Delete selected items") + count);
    m_popup->findChild<QAction*>(QStringLiteral("PartsListEdit"))->setEnabled(selected > 0);
    if (QAction* copyTo = m_popup->findChild<QAction*>(QStringLiteral("CopyToList"))) {
        copyTo->setText(selection + count + QStringLiteral(" > ") + partsListLabel() + QStringLiteral(".."));
    }
    if (QAction* quantity = m_popup->findChild<QAction*>(QStringLiteral("CurrentSelectionQuantity"))) {
        // The quantity submenu is captioned with the header of column 0 of this view's model.
        quantity->setText(selection + count + QStringLiteral(" > ") +
                          model(view->number())->headerData(0, Qt::Horizontal).toString() +
                          QStringLiteral(".."));
    }
    m_popup->popup(view->viewport()->mapToGlobal(pos));
}

void PartsListWindow::restoreLists()
{
    // Restore problems are collected and shown together once the lists are visible, instead of
    // stopping at the first one.
    const QStringList problems =
        m_book.restore(m_session.settings(), addInfoLookup(m_session.extensions()), partsListLabel());
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        model(n)->reload();
        applyWidths(n);
    }
    // m_restored is set before setCurrentList, because refreshCaptions returns early and
    // listChanged skips the autosave while it is false.
    m_restored = true;
    setCurrentList(m_book.currentNumber());
    refreshCaptions();
    if (!problems.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Kestrix"), problems.join(u'\n'));
    }
}

bool PartsListWindow::saveLists(bool atClose)
{
    if (!m_restored) {
        // Before the lists are read back, saving would replace them with empty ones.
        return true;
    }
    // A pending autosave is dropped, since this call saves everything anyway.
    m_autosave.stop();
    SettingsStore& store = m_session.settings();
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        // Widths are captured from the headers first, so column resizes made by the user are saved
        // too.
        captureWidths(n);
        if (atClose && m_book.list(n).count() > PartsListBook::kLargeListNotice) {
            QMessageBox::information(
                this, QStringLiteral("Please Note"),
                QStringLiteral("Parts list \"%1\" contains %2 items.\nThis will slow down "
                               "the next application start.")
                    .arg(m_book.list(n).name)
                    .arg(m_book.list(n).count()));
        }
    }
    m_book.save(store);
    // At close the store is written without a sync and nothing is reported.
    if (atClose) {
        return true;
    }
    // saveFailed is emitted on every failed sync, but the warning box appears only once until a
    // sync succeeds again and clears m_saveFailureShown.
    if (!store.sync()) {
        const QString message =
            QStringLiteral("The parts lists could not be saved to %1; the previous version is "
                           "kept.")
                .arg(store.fileName());
        Q_EMIT saveFailed(message);
        if (!m_saveFailureShown) {
            m_saveFailureShown = true;
            QMessageBox::warning(this, QStringLiteral("Kestrix"), message);
        }
        return false;
    }
    m_saveFailureShown = false;
    return true;
}

void PartsListWindow::listChanged(int n)
{
    Q_UNUSED(n);
    refreshCaptions();
    if (m_restored) {
        // Each change restarts the single-shot timer, so a run of quick edits ends in one save
        // kDelayMs after the last one, and nothing is saved before the restore.
        m_autosave.start();
    }
}

void PartsListWindow::refreshCaptions()
{
    if (!m_restored) {
        return;
    }
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        const QString caption = m_book.caption(n);
        m_tabs->setTabText(n - 1, caption);
        if (QAction* action = m_popup->findChild<QAction*>(QStringLiteral("CopyToList%1").arg(n))) {
            action->setText(caption);
        }
    }
    updateSelectionControls();
    // The window title follows the current list's caption.
    setWindowTitle(partsListLabel() + QStringLiteral(" - ") + m_book.caption(m_book.currentNumber()));
    Q_EMIT captionsRefreshed();
}

void PartsListWindow::updateSelectionControls()
{
    PartsListView* view = currentView();
    // The status line shows the first selected row counted from 1 and selected/total. With rows
    // {4, 7} selected in a list of 12 entries, it reads "5" and "2/12 ".
    const std::vector<int> selected = view->selectedEntries();
    const bool any = !selected.empty();
    for (const char* name : {"Cut", "SortFirst", "BtnSortUp", "BtnSortDown", "SortLast"}) {
        if (QAction* action = m_toolBar->findChild<QAction*>(QLatin1String(name))) {
            action->setEnabled(any);
        }
    }
    for (const char* name : {"SortUp", "SortDown", "First", "Last"}) {
        if (QAction* action = m_popup->findChild<QAction*>(QLatin1String(name))) {
            action->setEnabled(any);
        }
    }
    m_lineNo->setText(any ? QString::number(selected.front() + 1) : QString());
    m_itemCount->setText(QStringLiteral("%1/%2 ").arg(selected.size()).arg(m_book.current().count()));
    Q_EMIT selectionChanged(int(selected.size()));
}

void PartsListWindow::listViewSelectItem(PartsListView* view)
{
    // Selection changes in hidden views are ignored; only the visible list drives the controls and
    // article requests.
    if (view != currentView()) {
        return;
    }
    updateSelectionControls();
    // m_moved marks a selection restored by the code after a move or multiply, so no article is
    // requested for it.
    if (m_moved) {
        m_moved = false;
        return;
    }
    const std::vector<int> selected = view->selectedEntries();
    // Only a single selected entry is sent on as the article to show.
    if (selected.size() == 1) {
        Q_EMIT articleRequested(m_book.current().entries[size_t(selected.front())]);
    }
}

void PartsListWindow::captureWidths(int n)
{
    QHeaderView* header = view(n)->header();
    for (int column = 0; column < kPartsListColumns; ++column) {
        // Column sizes are written back into the book, which is what saveLists and file writes
        // store.
        m_book.list(n).widths[size_t(column)] = header->sectionSize(column);
    }
}

void PartsListWindow::applyWidths(int n)
{
    for (int column = 0; column < kPartsListColumns; ++column) {
        // Widths come from files too: keep them usable.
        view(n)->setColumnWidth(column, qBound(0, m_book.list(n).widths[size_t(column)], 2000));
    }
}

void PartsListWindow::setCurrentList(int n)
{
    // The tab and the stack are set from the number the book holds after setting it, not from n
    // directly.
    m_book.setCurrentNumber(n);
    // The tab index is the list number minus one; it is changed only when it differs, so the
    // currentChanged round trip through tabChanged stays short.
    if (m_tabs->currentIndex() != m_book.currentNumber() - 1) {
        m_tabs->setCurrentIndex(m_book.currentNumber() - 1);
    }
    m_stack->setCurrentWidget(currentView());
    refreshCaptions();
    updateSelectionControls();
}

void PartsListWindow::tabChanged(int index)
{
    // A tab bar left without tabs reports -1, which is ignored.
    if (index >= 0) {
        setCurrentList(index + 1);
    }
}

void PartsListWindow::renameTab(int index)
{
    if (index < 0) {
        return;
    }
    bool ok = false;
    const QString name = QInputDialog::getText(this, orDefault(s(strings::Rename), "Rename"),
                                               orDefault(s(strings::NewName), "New Name"), QLineEdit::Normal,
                                               m_book.list(index + 1).name, &ok);
    // Cancel leaves the name unchanged; an accepted empty text is stored as the new name.
    if (ok) {
        m_book.list(index + 1).name = name;
        listChanged(index + 1);
    }
}

void PartsListWindow::localise(const std::function<QString(const QString& partNo)>& description)
{
    // The column captions come from the program strings and extensions and are handed to every
    // model.
    const QStringList captions =
        PartsListModel::localisedCaptions([this](int n) { return s(n); }, m_session.extensions());
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        model(n)->setCaptions(captions);
        // Part descriptions are refreshed only when a lookup is given, so a caption-only
        // relocalise leaves the entries unchanged.
        if (description) {
            refreshDesignations(m_book.list(n), description);
            model(n)->reload();
        }
    }
    if (QAction* action = m_toolBar->findChild<QAction*>(QStringLiteral("ButtonSavePL"))) {
        action->setText(orDefault(s(strings::Save), "Save"));
    }
    if (QAction* action = m_toolBar->findChild<QAction*>(QStringLiteral("ButtonLoadPL"))) {
        action->setText(orDefault(s(strings::Load), "Load"));
    }
    const struct
    {
        const char* name;
        int string;
        const char* fallback;
    } hints[] = {{"Cut", strings::DeleteSelected, "Delete selected items"},
                 {"DelAll", strings::DeleteAll, "Delete all items"},
                 {"SortFirst", strings::MoveToTop, "Move to Top"},
                 {"BtnSortUp", strings::MoveUp, "Move Up"},
                 {"BtnSortDown", strings::MoveDown, "Move Down"},
                 {"SortLast", strings::MoveToBottom, "Move to Bottom"},
                 {"BtnConsolidate", strings::Consolidate, "Consolidate same items"},
                 {"BtnRoundPackagingUnits", strings::PackagingUnit, "Packaging Unit"},
                 {"ButtonAutoFit", strings::AutoFitColumnWidth, "AutoFit column width"}};
    for (const auto& hint : hints) {
        if (QAction* action = m_toolBar->findChild<QAction*>(QLatin1String(hint.name))) {
            action->setToolTip(orDefault(s(hint.string), hint.fallback));
        }
    }
    m_alignmentButton->setToolTip(orDefault(s(strings::PartsListAlignment), "Parts List Alignment"));
    refreshCaptions();
}

void PartsListWindow::setListFontSize(int pointSize)
{
    for (PartsListView* view : m_views) {
        QFont font = view->font();
        // Sizes below 6 points are raised to 6, so a 4 gives 6-point text.
        font.setPointSize(qMax(6, pointSize));
        view->setFont(font);
    }
}

std::vector<int> PartsListWindow::add2PartsListNew(int listNumber, int position, bool insertBefore,
                                                   bool insertAfter,
                                                   const std::vector<const ProductNodeData*>& rows,
                                                   const AddContext& context)
{
    // An out-of-range list number is clamped: 0 becomes list 1.
    listNumber = qBound(1, listNumber, PartsListBook::ListCount);
    PartsListView* target = view(listNumber);
    if (position < 0) {
        // A negative position means the insert goes at the first selected entry, or -1 when
        // nothing is selected, and addRows decides what that means.
        position = target->firstSelected();
    }
    // The wait cursor is restored before scrolling, whatever addRows added.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<int> made =
        addRows(m_book.list(listNumber), rows, position, insertBefore, insertAfter, context);
    model(listNumber)->reload();
    QApplication::restoreOverrideCursor();
    if (!made.empty()) {
        // The view scrolls to the last entry made, so the whole added block has been passed
        // through.
        target->scrollTo(model(listNumber)->index(made.back(), 0));
    }
    listChanged(listNumber);
    return made;
}

bool PartsListWindow::exchangeSelected(const ProductNodeData& row, const ExchangeContext& context)
{
    const std::vector<int> selected = currentView()->selectedEntries();
    // Exchange needs exactly one selected entry and a row that canExchangeWith accepts; otherwise
    // nothing changes.
    if (selected.size() != 1 || !canExchangeWith(row)) {
        return false;
    }
    exchangeEntry(m_book.current().entries[size_t(selected.front())], row, context);
    model(m_book.currentNumber())->reload();
    // Reselecting after reload keeps the exchanged entry highlighted.
    currentView()->selectEntries(selected);
    listChanged(m_book.currentNumber());
    return true;
}

void PartsListWindow::deleteSelectedClick()
{
    // While any list has a cell editor open, Delete clears the editor's text instead of deleting
    // entries.
    for (PartsListView* view : m_views) {
        if (view->isEditingCell()) {
            view->clearCellEditor();
            return;
        }
    }
    PartsListView* view = currentView();
    const std::vector<int> selected = view->selectedEntries();
    if (selected.empty()) {
        return;
    }
    // deleteEntries returns the entry to select next, or a negative value when none is left to
    // select.
    const int next = deleteEntries(m_book.current(), selected);
    model(m_book.currentNumber())->reload();
    listChanged(m_book.currentNumber());
    if (next >= 0) {
        view->selectEntries({next});
    }
}

void PartsListWindow::delAllClick()
{
    // Open edits are committed first, so a cell typed into is not lost before the lists are
    // emptied.
    for (PartsListView* view : m_views) {
        view->commitCellEdit();
    }
    QStringList captions;
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        captions << m_book.caption(n);
    }
    PartsListDeleteAllDialog dialog(
        captions, m_book.currentNumber(), [this](int n) { return s(n); }, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Only ticked lists are emptied. With resetNames checked, the label is followed by the list
    // number, for example "Parts list3".
    const std::array<bool, 10> ticked = dialog.ticked();
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        if (!ticked[size_t(n - 1)]) {
            continue;
        }
        m_book.list(n).entries.clear();
        if (dialog.resetNames()) {
            m_book.list(n).name = partsListLabel() + QString::number(n);
        }
        model(n)->reload();
    }
    // listChanged is called once, for the current list; it refreshes every caption and starts the
    // one autosave.
    listChanged(m_book.currentNumber());
}

void PartsListWindow::delAllPL(int n)
{
    if (n < 1 || n > PartsListBook::ListCount) {
        return;
    }
    m_book.list(n).entries.clear();
    model(n)->reload();
    listChanged(n);
}

// Moves return the new row numbers of the moved entries, which are reselected. m_moved covers the
// reselection, so listViewSelectItem requests no article for it.
void PartsListWindow::afterMove(PartsListView* view, const std::vector<int>& selected)
{
    model(view->number())->reload();
    m_moved = true;
    view->selectEntries(selected);
    m_moved = false;
    listChanged(view->number());
}

void PartsListWindow::sortFirstClick()
{
    PartsListView* view = currentView();
    afterMove(view, moveFirst(m_book.current(), view->selectedEntries()));
    view->scrollToTop();
}

void PartsListWindow::sortUpClick()
{
    PartsListView* view = currentView();
    afterMove(view, moveUp(m_book.current(), view->selectedEntries()));
}

void PartsListWindow::sortDownClick()
{
    PartsListView* view = currentView();
    afterMove(view, moveDown(m_book.current(), view->selectedEntries()));
}

void PartsListWindow::sortLastClick()
{
    PartsListView* view = currentView();
    afterMove(view, moveLast(m_book.current(), view->selectedEntries()));
    view->scrollToBottom();
}

void PartsListWindow::sortByColumn(int column, bool ask)
{
    if (column < 0 || column >= kPartsListColumns) {
        return;
    }
    const QString caption = model(m_book.currentNumber())->headerData(column, Qt::Horizontal).toString();
    if (ask) {
        const QString question = orDefault(s(strings::ReallySortBy), "Really sort by") +
                                 QStringLiteral(" >") + caption + QStringLiteral("<\n") +
                                 orDefault(s(strings::NoUndo), "Note: there is no undo possible");
        if (QMessageBox::question(this, QStringLiteral("Kestrix"), question) != QMessageBox::Yes) {
            return;
        }
    }
    // A second click on the same column flips the direction, and any other column starts
    // ascending: column 3 sorts ascending, again descending, then column 5 ascending.
    m_sortAscending = m_sortedOnce && column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    m_sortedOnce = true;
    // Only the current list is sorted, but every model shows the sort mark.
    sortList(m_book.current(), column, m_sortAscending);
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        model(n)->setSortMark(column, m_sortAscending);
    }
    model(m_book.currentNumber())->reload();
    listChanged(m_book.currentNumber());
}

void PartsListWindow::multiplyQuantity(const QString& hint)
{
    QString factorText = hint;
    if (hint == QLatin1String("0")) {
        QString title = orDefault(s(strings::CurrentSelection), "Current selection..");
        // '&' is taken out because the program string may carry a menu accelerator mark that would
        // show literally in a dialog title.
        title.remove(u'&');
        bool ok = false;
        factorText =
            QInputDialog::getText(this, title, QStringLiteral("x"), QLineEdit::Normal, QString(), &ok);
        if (!ok) {
            return;
        }
    }
    // A factor that wholeNumber cannot read does nothing.
    const std::optional<qint64> factor = wholeNumber(factorText);
    if (!factor) {
        return;
    }
    multiplyQuantities(m_book.current(), currentView()->selectedEntries(), *factor);
    // The selection is read before reload, which can clear it, and is restored under m_moved.
    const std::vector<int> selected = currentView()->selectedEntries();
    model(m_book.currentNumber())->reload();
    m_moved = true;
    currentView()->selectEntries(selected);
    m_moved = false;
    listChanged(m_book.currentNumber());
}

void PartsListWindow::adjustToPackagingUnitsClick()
{
    roundUpToPackingUnits(m_book.current());
    model(m_book.currentNumber())->reload();
    listChanged(m_book.currentNumber());
}

void PartsListWindow::consolidateClick()
{
    const QString title = orDefault(s(strings::Consolidate), "Consolidate same items") + u'?';
    QMessageBox box(QMessageBox::Question, title, title, QMessageBox::Ok | QMessageBox::Cancel, this);
    // The message box owns the checkbox, so the checkbox is freed with the box.
    auto* onlyUnits = new QCheckBox(QStringLiteral("Only items with packaging units > 1"), &box);
    if (!s(strings::OnlyPackagingUnits).isEmpty()) {
        onlyUnits->setText(s(strings::OnlyPackagingUnits));
    }
    box.setCheckBox(onlyUnits);
    if (box.exec() != QMessageBox::Ok) {
        return;
    }
    consolidate(m_book.current(), onlyUnits->isChecked());
    model(m_book.currentNumber())->reload();
    listChanged(m_book.currentNumber());
}

void PartsListWindow::copyToList(int n)
{
    if (n < 1 || n > PartsListBook::ListCount) {
        return;
    }
    // The selected entries of the current list are appended to list n, and only that list is
    // reloaded.
    copyEntries(m_book.current(), currentView()->selectedEntries(), m_book.list(n));
    model(n)->reload();
    listChanged(n);
}

void PartsListWindow::autoFitClick()
{
    currentView()->autoFitColumns();
    // The fitted widths are captured at once, so they are saved with the next autosave.
    captureWidths(m_book.currentNumber());
}

void PartsListWindow::editSelectedClick(const QPoint& viewportPos)
{
    if (!currentView()->selectedEntries().empty()) {
        currentView()->editAt(viewportPos);
    }
}

void PartsListWindow::listViewDblClick(int column)
{
    PartsListView* view = currentView();
    // The dialog edits the first selected entry; index moves with Previous and Next.
    int index = view->firstSelected();
    if (index < 0) {
        return;
    }
    PartsList& list = m_book.current();
    PartsListEditDialog dialog(this);
    dialog.load(list.entries[size_t(index)], index, true);
    dialog.focusColumn(column);
    // The lambdas below capture index, list and dialog by reference; this is valid only because
    // the dialog runs modally inside this method.
    const auto storeBack = [&] {
        dialog.store(list.entries[size_t(index)]);
        model(m_book.currentNumber())->reload();
    };
    // Each step stores the shown entry first. At either end of the list it stops after storing, so
    // the dialog stays on the same entry.
    const auto step = [&](int delta) {
        storeBack();
        const int next = index + delta;
        if (next < 0 || next >= list.count()) {
            return;
        }
        // The focused column is kept across the step, so stepping continues editing the same
        // field.
        const int focused = dialog.focusedColumn();
        index = next;
        view->selectEntries({index});
        dialog.load(list.entries[size_t(index)], index, false);
        dialog.focusColumn(focused);
    };
    connect(&dialog, &PartsListEditDialog::previousRequested, &dialog, [&] { step(-1); });
    connect(&dialog, &PartsListEditDialog::nextRequested, &dialog, [&] { step(1); });
    // A text with no matching product, or no lookup set, clears the article fields. A match
    // replaces the entry's article at once, with its identifiers taken from the found row and the
    // custom fields emptied.
    const auto fetch = [&](const QString& text) {
        const ProductNodeData* row = findProductRow ? findProductRow(text) : nullptr;
        if (!row) {
            dialog.clearArticleFields();
            return;
        }
        ExchangeContext context = exchangeContextForRow ? exchangeContextForRow(*row) : ExchangeContext();
        context.partNo = row->partNo;
        context.typeCode = row->typeCode;
        context.designation = row->description;
        context.editId1 = row->typeCode;
        context.editId2.clear();
        context.editId2Visible = false;
        context.editX.clear();
        context.custNo.clear();
        exchangeEntry(list.entries[size_t(index)], *row, context, false);
        model(m_book.currentNumber())->reload();
        view->selectEntries({index});
        dialog.load(list.entries[size_t(index)], index, false);
    };
    connect(&dialog, &PartsListEditDialog::fetchByPartNoRequested, &dialog, fetch);
    connect(&dialog, &PartsListEditDialog::fetchByTypeRequested, &dialog, fetch);
    // Configure again is shown only when both callbacks are set and the offer callback agrees.
    dialog.setConfigureAgainVisible(configureOffered && configureAgain && configureOffered());
    connect(&dialog, &PartsListEditDialog::configureAgainRequested, &dialog, [&] {
        if (configureAgain) {
            const PartsListConfigured configured = configureAgain();
            dialog.takeConfigured(configured.id1, configured.id2, configured.partNo, configured.typeCode);
        }
    });
    if (placeEditDialog) {
        placeEditDialog(dialog);
    }
    if (dialog.exec() == QDialog::Accepted) {
        storeBack();
    }
    // Reselection and listChanged run even after Cancel, since Previous, Next and fetch may
    // already have stored changes.
    view->selectEntries({index});
    listChanged(m_book.currentNumber());
}

void PartsListWindow::buttonSavePLClick()
{
    SettingsStore& store = m_session.settings();
    // The start folder is the last save folder from the settings, or the session's export folder
    // when none is stored.
    QString folder = store.read(settings::ExportPath, m_session.exportFolder());
    const QString proposed = QDir(folder).filePath(m_book.current().name + QStringLiteral(".KX+"));
    QString path = QFileDialog::getSaveFileName(this, QString(), proposed, QLatin1String(kFileFilter));
    if (path.isEmpty()) {
        return;
    }
    // The extension is matched without regard to case, so "a.kx+" is kept and "a" becomes "a.KX+".
    if (!path.endsWith(QLatin1String(".KX+"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".KX+");
    }
    if (saveCurrentToFile(path)) {
        // The folder is remembered only after a successful write.
        store.write(settings::ExportPath, QFileInfo(path).absolutePath());
    }
}

bool PartsListWindow::saveCurrentToFile(const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Widths are captured first, so the file holds the columns as they are now shown.
    captureWidths(m_book.currentNumber());
    const QString error =
        savePartsListFile(path, m_book.writeList(m_book.currentNumber(), &m_session.settings()));
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Kestrix"), error);
        return false;
    }
    return true;
}

void PartsListWindow::buttonLoadPLClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), m_session.localDataFolder(),
                                                      QLatin1String(kFileFilter));
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        loadFileIntoCurrent(path);
    }
}

bool PartsListWindow::loadFileIntoCurrent(const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PartsListStreamContent content;
    // On a read error the wait cursor is restored before the message box, and the current list
    // stays unchanged.
    try {
        content = loadPartsListFile(path, addInfoLookup(m_session.extensions()));
    } catch (const PartsListReadError& e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::warning(this, QStringLiteral("Kestrix"), e.message());
        return false;
    }
    const int n = m_book.currentNumber();
    PartsList& list = m_book.list(n);
    list.entries = std::move(content.entries);
    // The file's widths are optional; without them the list keeps its present widths.
    if (content.widths) {
        std::copy(content.widths->begin(), content.widths->end(), list.widths.begin());
    }
    // Column 20's width comes from the settings for this list number, not from the file.
    list.widths[20] = m_session.settings().read(settings::partsListColumn20Width(n));
    // The list takes its name from the file.
    list.name = listNameFromFile(path);
    model(n)->reload();
    applyWidths(n);
    QApplication::restoreOverrideCursor();
    listChanged(n);
    return true;
}

void PartsListWindow::loadDroppedFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        // Names that are not parts-list files are skipped; each accepted file replaces the current
        // list in turn, so the last one stays.
        if (isPartsListFileName(path)) {
            loadFileIntoCurrent(path);
        }
    }
}

void PartsListWindow::beginProgress(const QString& header, int total)
{
    // m_cancel is reset, so a Cancel from an earlier run does not stop this one.
    m_cancel = false;
    m_progressTotal = total;
    m_progressHeader->setText(header);
    m_progressCounter->setText(QStringLiteral("0/%1").arg(total));
    m_progressPanel->show();
}

bool PartsListWindow::progressStep(int done)
{
    m_progressCounter->setText(QStringLiteral("%1/%2").arg(done).arg(m_progressTotal));
    // Processing events here repaints the counter and lets a Cancel click run. progressStep
    // returns false once Cancel has been pressed.
    QCoreApplication::processEvents();
    return !m_cancel;
}

void PartsListWindow::endProgress()
{
    m_progressPanel->hide();
}

void PartsListWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window; the lists stay.
    hide();
    event->ignore();
    Q_EMIT windowHidden();
}

void PartsListWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying URLs is accepted here; non-local and non-parts-list files are filtered out
    // on drop.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void PartsListWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        // Only local files can be loaded; other URLs are dropped.
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    loadDroppedFiles(paths);
    event->acceptProposedAction();
}

} // namespace kx
