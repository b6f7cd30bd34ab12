/*
 * Embeds the parts-list window in the main window and gives it its tool buttons: add, insert above
 * or below, replace, and a show button whose menus pick, show or empty one of the lists. The
 * window sits either as a pane in the splitter under the product list or as its own top-level
 * window docked to a side of the main window, as chosen by one of six boolean settings.
 * formActivate reads size, placement and visibility from the settings and applies them; formClose
 * writes them back. The add, insert and replace clicks build their context from the host's search
 * fields and pass it, with the selected product rows, to the window. The window's signals feed
 * back into the captions and into which edit buttons are visible, and each edit button's tooltip
 * is worked out when it is hovered.
 */
#include "partslist/ui/partslistcommands.h"

#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "base/ui/icons.h"
#include "partslist/findproductrow.h"
#include "partslist/partslistedit.h"
#include "partslist/partslisthints.h"
#include "partslist/ui/partslisthost.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "search/productlistextensions.h"
#include "search/productlistmodel.h"
#include "search/searchtext.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kx {

namespace {
// Links one window alignment to the boolean setting that stores it, the number of its caption in
// the program strings and its icon.
struct PlacementSetting
{
    int alignment;
    const settings::Bool* setting;
    int string;
    images::Placement image;
};
// The order matters: placement() returns the first entry whose setting reads true, so Integrated
// wins when several are set.
const PlacementSetting kPlacements[] = {
    {PartsListWindow::Integrated, &settings::PlIntegrated, strings::AlignIntegrated,
     images::PlacementIntegrated},
    {PartsListWindow::Top, &settings::PlTop, strings::AlignTop, images::PlacementTop},
    {PartsListWindow::Left, &settings::PlLeft, strings::AlignLeft, images::PlacementLeft},
    {PartsListWindow::Right, &settings::PlRight, strings::AlignRight, images::PlacementRight},
    {PartsListWindow::Bottom, &settings::PlBottom, strings::AlignBottom, images::PlacementBottom},
    {PartsListWindow::None, &settings::PlNone, strings::AlignUndocked, images::PlacementNone},
};

// An empty program string falls back to the English text; for example, an empty ShowPartsList
// string gives "Show Parts List Window".
QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}
} // namespace

// The commands and the window are both children of the host window, so they live as long as it
// does; the panel stays hidden until applyPartsListPlacement decides where the window goes.
PartsListCommands::PartsListCommands(PartsListHost& host, PartsListSession& session, QToolBar* toolBar,
                                     QWidget* panel, QSplitter* splitter)
    : QObject(host.hostWindow()), m_host(host), m_main(host.hostWindow()), m_session(session), m_panel(panel),
      m_splitter(splitter)
{
    m_window = new PartsListWindow(session, m_main);
    // applyPartsListPlacement later adds the window through m_panel->layout(), so the panel must
    // have this layout before any placement is applied.
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panel->hide();

    const auto button = [this, toolBar](const char* name, const QString& text) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        // A tool bar shows and hides its widgets through their actions.
        m_toolActions.insert(b, toolBar->addWidget(b));
        return b;
    };
    toolBar->addSeparator();
    m_addButton = button("BtnAddToPartsList", QStringLiteral("+ Parts list"));
    m_addButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* addMenu = new QMenu(m_addButton);
    // Each list number gets one action in the add menu, the show menu and the delete menu; all
    // three are kept in m_listActions[n] so that refreshMainCaptions can rename them together.
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        QAction* action = addMenu->addAction(QString());
        action->setObjectName(QStringLiteral("DMAdd2Partslist%1").arg(n));
        m_listActions[n] << action;
        connect(action, &QAction::triggered, this, [this, n] { add2PartslistClick(n); });
    }
    m_addButton->setMenu(addMenu);
    // Called without a list number, and add2PartslistClick then uses the current list, because
    // only a positive number picks one.
    connect(m_addButton, &QToolButton::clicked, this, [this] { add2PartslistClick(); });
    m_insertBefore = button("BtnInsertBeforeInPartslist", QStringLiteral("Insert▲"));
    connect(m_insertBefore, &QToolButton::clicked, this, [this] { insertClick(true); });
    m_insertAfter = button("BtnInsertAfterInPartslist", QStringLiteral("Insert▼"));
    connect(m_insertAfter, &QToolButton::clicked, this, [this] { insertClick(false); });
    m_exchange = button("BtnExchangeInPartslist", QStringLiteral("Replace"));
    connect(m_exchange, &QToolButton::clicked, this, &PartsListCommands::exchangeClick);
    // Insert and replace stay hidden until selectionCountChanged reports exactly one selected
    // parts-list entry.
    for (QToolButton* b : {m_insertBefore, m_insertAfter, m_exchange}) {
        setToolVisible(b, false);
    }
    // The filter lets eventFilter build each tooltip at the moment of hovering, from the selection
    // as it stands then.
    for (QToolButton* b : {m_addButton, m_insertBefore, m_insertAfter, m_exchange}) {
        b->installEventFilter(this);
    }

    // refreshMainCaptions replaces this text with the current list's caption.
    m_showButton = button("ShowPartslist", QStringLiteral("Sss"));
    m_showButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* showMenu = new QMenu(m_showButton);
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        QAction* action = showMenu->addAction(QString());
        action->setObjectName(QStringLiteral("PL%1").arg(n));
        m_listActions[n] << action;
        // A list picked from the menu only opens the window when it is hidden, because
        // showPartslistClick toggles and would otherwise close a window that is already open.
        connect(action, &QAction::triggered, this, [this, n] {
            m_window->setCurrentList(n);
            if (!m_window->isVisible()) {
                showPartslistClick();
            }
        });
    }
    showMenu->addSeparator();
    QMenu* deleteMenu = showMenu->addMenu(QStringLiteral("Delete all items"));
    deleteMenu->menuAction()->setObjectName(QStringLiteral("DeleteAllEntriesInPartsList"));
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        QAction* action = deleteMenu->addAction(QString());
        action->setObjectName(QStringLiteral("DelAllPL%1").arg(n));
        m_listActions[n] << action;
        connect(action, &QAction::triggered, this, [this, n] { m_window->delAllPL(n); });
    }
    // The list is read when the action fires, so it always empties the list that is current at
    // that moment, whatever was current when the menu was built.
    m_deleteCurrent = showMenu->addAction(QString());
    m_deleteCurrent->setObjectName(QStringLiteral("DelAllItemsPartsList"));
    connect(m_deleteCurrent, &QAction::triggered, this,
            [this] { m_window->delAllPL(m_window->book().currentNumber()); });
    m_showButton->setMenu(showMenu);
    connect(m_showButton, &QToolButton::clicked, this, &PartsListCommands::showPartslistClick);

    connect(m_window, &PartsListWindow::captionsRefreshed, this, &PartsListCommands::refreshMainCaptions);
    connect(m_window, &PartsListWindow::selectionChanged, this, &PartsListCommands::selectionCountChanged);
    connect(m_window, &PartsListWindow::articleRequested, this, &PartsListCommands::showEntryArticle);
    // When the window is closed by its own frame, m_toBeShown is cleared so that a later change of
    // placement does not reopen it, and the tooltip goes back to offering to show it.
    connect(m_window, &PartsListWindow::windowHidden, this, [this] {
        m_toBeShown = false;
        m_showButton->setToolTip(
            orDefault(m_session.programString(strings::ShowPartsList), "Show Parts List Window"));
    });
    // A new alignment is first stored in the settings, because applyPartsListPlacement reads it
    // back through placement().
    connect(m_window, &PartsListWindow::alignmentChosen, this, [this](int alignment) {
        setPlacement(alignment);
        applyPartsListPlacement();
    });
    // These callbacks let the window reach the product list and the host's configure commands.
    m_window->findProductRow = [this](const QString& text) -> const ProductNodeData* {
        const ProductRow* row = kx::findProductRow(m_session.productList(), text);
        return row ? &row->data : nullptr;
    };
    m_window->placeEditDialog = [this](QWidget& dialog) {
        placeEditDialog(dialog);
    };
    m_window->configureOffered = [this] {
        return m_host.configureButtonShown();
    };
    m_window->configureAgain = [this] {
        return m_host.configureAgain();
    };
    // The row is not used: every add-info flag is set as loaded and all other fields keep their
    // defaults.
    m_window->exchangeContextForRow = [](const ProductNodeData&) {
        ExchangeContext context;
        context.addInfoLoaded.fill(true);
        return context;
    };
}

PartsListCommands::~PartsListCommands() = default;

QMenu* PartsListCommands::addToListMenu() const
{
    return m_addButton->menu();
}

// A second set of add and insert buttons for the multi-selection tool bar; they share the hover
// filter and the m_toolActions visibility of the first set.
void PartsListCommands::addMultiSelectionButtons(QToolBar* toolBar)
{
    const auto button = [this, toolBar](const char* name, const QString& text) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_toolActions.insert(b, toolBar->addWidget(b));
        b->installEventFilter(this);
        return b;
    };
    toolBar->addSeparator();
    m_addMulti = button("BtnAddToPartsListMulti", QStringLiteral("+ Parts list"));
    connect(m_addMulti, &QToolButton::clicked, this, [this] { add2PartslistClick(); });
    m_insertBeforeMulti = button("BtnInsertBeforeInPartslistMulti", QStringLiteral("Insert▲"));
    connect(m_insertBeforeMulti, &QToolButton::clicked, this, [this] { insertClick(true, true); });
    m_insertAfterMulti = button("BtnInsertAfterInPartslistMulti", QStringLiteral("Insert▼"));
    connect(m_insertAfterMulti, &QToolButton::clicked, this, [this] { insertClick(false, true); });
    // The insert twins start visible only when the current list has entries and the
    // single-selection insert button is visible at this point.
    const bool oneEntry = m_window->currentView() && m_window->book().current().count() > 0 &&
                          m_insertBefore && m_toolActions.value(m_insertBefore)->isVisible();
    setToolVisible(m_insertBeforeMulti, oneEntry);
    setToolVisible(m_insertAfterMulti, oneEntry);
    refreshMainCaptions();
}

// Only the integrated, visible panel is adjusted. For example, splitter sizes [500, 120] give grow
// = 180 and become [320, 300]; the dialog is moved only when the panel started lower than 300.
void PartsListCommands::placeEditDialog(QWidget& dialog)
{
    // Docked under the product list, a low panel would leave the entry hidden behind the
    // dialog: the panel grows to 300 pixels and the dialog sits just inside its corner.
    if (placement() != PartsListWindow::Integrated || !m_panel->isVisible()) {
        return;
    }
    if (m_panel->height() < 300) {
        QList<int> sizes = m_splitter->sizes();
        const int index = m_splitter->indexOf(m_panel);
        // The pane above the panel gives up the room, so the panel must not be the splitter's
        // first widget.
        if (index > 0 && index < sizes.size()) {
            const int grow = 300 - sizes[index];
            sizes[index] = 300;
            sizes[index - 1] = qMax(0, sizes[index - 1] - grow);
            m_splitter->setSizes(sizes);
        }
        if (m_panel->height() < 300) {
            // The splitter had no room to give: the window grows instead.
            QWidget* top = m_panel->window();
            top->resize(top->width(), top->height() + 300 - m_panel->height());
            m_splitter->setSizes(sizes);
        }
        // mapToGlobal turns the panel's corner into screen coordinates, because the dialog is a
        // window of its own.
        dialog.move(m_panel->mapToGlobal(QPoint(20, 20)));
    }
}

// A button with no recorded tool-bar action is left as it is.
void PartsListCommands::setToolVisible(QToolButton* button, bool visible)
{
    if (QAction* action = m_toolActions.value(button)) {
        action->setVisible(visible);
    }
}

// Each setting is read with its own default, and the first one that is true wins; when none is
// true, the result is Integrated.
int PartsListCommands::placement() const
{
    const SettingsStore& store = m_session.settings();
    for (const PlacementSetting& p : kPlacements) {
        if (store.readBool(QLatin1String(p.setting->name), p.setting->defaultValue)) {
            return p.alignment;
        }
    }
    return PartsListWindow::Integrated;
}

// Exactly the matching setting is written true. An alignment not in the table writes all six as
// false, which placement() then reads back as Integrated.
void PartsListCommands::setPlacement(int alignment)
{
    SettingsStore& store = m_session.settings();
    for (const PlacementSetting& p : kPlacements) {
        store.writeBool(QLatin1String(p.setting->name), p.alignment == alignment);
    }
}

// Size comes from the settings. Position is read only for the undocked placement, and by default
// it puts the window just left of the main window, one frame width apart.
void PartsListCommands::formActivate()
{
    SettingsStore& store = m_session.settings();
    m_window->resize(
        store.readInt(QLatin1String(settings::ClpBrdWidth.name), settings::ClpBrdWidth.defaultValue),
        store.readInt(QLatin1String(settings::ClpBrdHeight.name), settings::ClpBrdHeight.defaultValue));
    if (placement() == PartsListWindow::None) {
        const int frame = m_main->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int left = store.read(settings::ClpBrdLeft, m_main->x() - m_window->width() - frame);
        const int top = store.read(settings::ClpBrdTop, m_main->y());
        m_window->move(left, top);
    }
    // The lists are restored before localise, and languageChanged does nothing until this restore
    // has taken place.
    m_window->restoreLists();
    m_window->localise({});
    const bool integrated = placement() == PartsListWindow::Integrated;
    m_panel->hide();
    // The integrated placement always shows the list, whatever the stored ShowClipBoard says.
    m_toBeShown = store.read(settings::ShowClipBoard) || integrated;
    if (integrated) {
        // The integrated list takes its stored height from the product list above it.
        QList<int> sizes = m_splitter->sizes();
        const int index = m_splitter->indexOf(m_panel);
        if (index > 0 && index < sizes.size()) {
            const int wanted = store.readInt(QLatin1String(settings::PanelPartsListHeight.name),
                                             settings::PanelPartsListHeight.defaultValue);
            const int available = sizes[index - 1] + sizes[index];
            // For example, with wanted 250 and available 600, the sizes become [350, 250]. With
            // wanted 700 and available 600, the height becomes max(30, 300) = 300. The limit of 30
            // keeps a usable pane above the list.
            const int height = wanted < available - 30 ? wanted : qMax(30, available / 2);
            sizes[index] = height;
            sizes[index - 1] = qMax(0, available - height);
            m_splitter->setSizes(sizes);
        }
    }
    applyPartsListPlacement();
    if (!m_session.startupFiles().isEmpty()) {
        // After the first activation has finished and the splash screen has gone, so that the
        // message about a file that cannot be read is not hidden behind it.
        QMetaObject::invokeMethod(this, &PartsListCommands::openStartupFiles, Qt::QueuedConnection);
    }
}

// loaded is put after the || so that the call is made for every file; with it first, the loop
// would stop loading once one file had succeeded.
void PartsListCommands::openStartupFiles()
{
    bool loaded = false;
    for (const QString& path : m_session.startupFiles()) {
        loaded = m_window->loadFileIntoCurrent(path) || loaded;
    }
    if (loaded && !m_toBeShown) {
        // The person asked for this list: show it even where the window was left hidden.
        m_toBeShown = true;
        applyPartsListPlacement();
    }
}

// Geometry is saved only for a separate window, since inside the panel the window's position is
// relative to the panel. The panel height is kept only when the panel is showing and has a real
// height.
void PartsListCommands::formClose()
{
    SettingsStore& store = m_session.settings();
    const bool integrated = placement() == PartsListWindow::Integrated;
    store.writeBool(QLatin1String(settings::ShowClipBoard.name), m_window->isVisible());
    if (!integrated) {
        store.write(settings::ClpBrdLeft, m_window->x());
        store.write(settings::ClpBrdTop, m_window->y());
        store.writeInt(QLatin1String(settings::ClpBrdWidth.name), m_window->width());
        store.writeInt(QLatin1String(settings::ClpBrdHeight.name), m_window->height());
    }
    if (m_panel->isVisible() && m_panel->height() > 0) {
        store.writeInt(QLatin1String(settings::PanelPartsListHeight.name), m_panel->height());
    }
    // Writing the current placement back leaves exactly one of the six settings true.
    setPlacement(placement());
    m_window->saveLists(true);
}

// Descriptions are looked up again by part number in the product list, and a part that is not
// found gets an empty description; re-applying the placement renews the alignment button's tooltip
// in the new language.
void PartsListCommands::languageChanged()
{
    if (!m_window->restored()) {
        return;
    }
    m_window->localise([this](const QString& partNo) {
        const ProductRow* row = m_session.productList().findArticleNode(partNo);
        return row ? row->data.description : QString();
    });
    applyPartsListPlacement();
}

void PartsListCommands::loadDroppedFiles(const QStringList& paths)
{
    m_window->loadDroppedFiles(paths);
}

namespace {
// Copies the host's search fields into the add context. The chosen search key is used only when
// the key panel shows and its index is in range. The colour callback refers to extensions, so it
// holds only while that object lives.
AddContext addContext(const PartsListSearchFields& fields, const ProductListExtensions& extensions)
{
    AddContext context;
    context.quantity = fields.quantity;
    context.editId1 = fields.id1;
    context.editId2 = fields.id2;
    context.editId2Visible = fields.id2Visible;
    context.editX = fields.x;
    context.appquayVisible = fields.appquayVisible;
    context.appquayCaption = fields.appquayCaption;
    context.addInfoLoaded.fill(true);
    context.searchKeyPanelVisible = extensions.searchKeysShown();
    context.searchKeys = extensions.searchKeys();
    context.fastType = extensions.fastTypeMode();
    context.customerNumberColour = extensions.searchKeyColour();
    if (context.searchKeyPanelVisible && fields.chosenKey >= 0 &&
        fields.chosenKey < context.searchKeys.size()) {
        context.chosenCustPartNo = context.searchKeys.at(fields.chosenKey).key;
    }
    context.additionalProductColour = [&extensions](const ProductNodeData& row) {
        return productCellBackground(row, 1, extensions);
    };
    return context;
}

// The pointers lead into the host's selected rows and are valid only while those rows exist.
std::vector<const ProductNodeData*> selectedData(const PartsListHost& host)
{
    std::vector<const ProductNodeData*> rows;
    for (const ProductRow* row : host.selectedRows()) {
        rows.push_back(&row->data);
    }
    return rows;
}
} // namespace

// A list number of 0 or less means the current list. Selecting the search text afterwards lets the
// next typing replace it.
void PartsListCommands::add2PartslistClick(int listNumber)
{
    const int target = listNumber > 0 ? listNumber : m_window->book().currentNumber();
    m_window->add2PartsListNew(target, -1, false, false, selectedData(m_host),
                               addContext(m_host.searchFields(), m_session.extensions()));
    m_host.selectSearchText();
}

// The single-selection "insert below" needs exactly one selected product row; "insert above" and
// the multi-selection buttons pass any number of rows. Only after these last two is the search
// text selected.
void PartsListCommands::insertClick(bool before, bool multi)
{
    const std::vector<const ProductNodeData*> rows = selectedData(m_host);
    if (!multi && !before && rows.size() != 1) {
        return;
    }
    m_window->add2PartsListNew(m_window->book().currentNumber(), -1, before, !before, rows,
                               addContext(m_host.searchFields(), m_session.extensions()));
    if (multi || before) {
        m_host.selectSearchText();
    }
}

// A replacement needs exactly one selected product row.
void PartsListCommands::exchangeClick()
{
    const std::vector<const ProductRow*> rows = m_host.selectedRows();
    if (rows.size() != 1) {
        return;
    }
    const ProductNodeData& row = rows.front()->data;
    m_window->exchangeSelected(row, currentExchangeContext(row));
}

AddContext PartsListCommands::currentAddContext() const
{
    return addContext(m_host.searchFields(), m_session.extensions());
}

// For a LengthToGive article, the type code template is filled with the X field. The customer
// number is taken only when search keys are shown and a key is chosen, from the chosen key's text.
ExchangeContext PartsListCommands::currentExchangeContext(const ProductNodeData& row) const
{
    const PartsListSearchFields fields = m_host.searchFields();
    const ProductListExtensions& extensions = m_session.extensions();
    ExchangeContext context;
    context.partNo = partNoCellText(row, extensions);
    context.typeCode =
        row.kindCode == kind::LengthToGive ? fillLengthTemplate(row.typeCode, fields.x) : row.typeCode;
    context.designation = row.description;
    context.editId1 = fields.id1;
    context.editId2 = fields.id2;
    context.editId2Visible = fields.id2Visible;
    context.editX = fields.x;
    context.addInfoLoaded.fill(true);
    if (extensions.searchKeysShown() && fields.chosenKey >= 0) {
        context.custNo = fields.chosenKeyText;
    }
    return context;
}

// Toggles the window. Showing it also clears a minimised state, raises it and docks it; the
// tooltip then names the opposite action.
void PartsListCommands::showPartslistClick()
{
    const bool show = !m_window->isVisible();
    m_toBeShown = show;
    if (show) {
        m_window->show();
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->raise();
        dockPartsListWindow();
    } else {
        m_window->hide();
    }
    m_showButton->setToolTip(
        show ? orDefault(m_session.programString(strings::HidePartsList), "Hide Parts List Window")
             : orDefault(m_session.programString(strings::ShowPartsList), "Show Parts List Window"));
}

// In the integrated placement, the window is moved into the panel's layout and always shown, and
// the show button is hidden. Otherwise the window becomes a top-level window with a title and
// close button, and it is shown only if m_toBeShown.
void PartsListCommands::applyPartsListPlacement()
{
    if (!m_window) {
        return;
    }
    const int choice = placement();
    if (choice == PartsListWindow::Integrated) {
        m_toBeShown = true;
        if (m_window->parentWidget() != m_panel) {
            m_window->setParent(m_panel, Qt::Widget);
            m_panel->layout()->addWidget(m_window);
        }
        m_window->show();
        setToolVisible(m_showButton, false);
        m_panel->show();
    } else {
        if (m_window->parentWidget() != m_main || !m_window->isWindow()) {
            // setParent hides the widget, so the flag is kept across the call and the wish to show
            // the window survives the move.
            const bool wasShown = m_toBeShown;
            m_window->setParent(m_main, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                            Qt::WindowCloseButtonHint);
            m_toBeShown = wasShown;
        }
        if (m_toBeShown) {
            m_window->show();
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        }
        setToolVisible(m_showButton, true);
        m_panel->hide();
    }
    // The alignment button's tooltip names the chosen placement; a missing icon leaves the old one
    // in place.
    for (const PlacementSetting& p : kPlacements) {
        if (p.alignment == choice) {
            if (QToolButton* alignment =
                    m_window->findChild<QToolButton*>(QStringLiteral("ButtonPLAlignment"))) {
                alignment->setToolTip(
                    orDefault(m_session.programString(strings::PartsListAlignment), "Parts List Alignment") +
                    QStringLiteral(": ") + m_session.programString(p.string));
                const QIcon icon = icons::of(p.image);
                if (!icon.isNull()) {
                    alignment->setIcon(icon);
                }
            }
        }
    }
    dockPartsListWindow();
}

// Only a visible top-level window is moved, flush against the chosen side of the main window's
// frame. For example, with the main window at x = 100 and a window 300 wide, Left puts it at x =
// -200. The undocked and integrated placements are not moved.
void PartsListCommands::dockPartsListWindow()
{
    if (!m_window || !m_window->isVisible() || !m_window->isWindow()) {
        return;
    }
    const QRect main = m_main->frameGeometry();
    const QRect own = m_window->frameGeometry();
    switch (placement()) {
    case PartsListWindow::Left:
        m_window->move(main.left() - own.width(), main.top());
        break;
    case PartsListWindow::Right:
        m_window->move(main.left() + main.width(), main.top());
        break;
    case PartsListWindow::Top:
        m_window->move(main.left(), main.top() - own.height());
        break;
    case PartsListWindow::Bottom:
        m_window->move(main.left(), main.top() + main.height());
        break;
    default:
        break;
    }
}

// Called whenever the window refreshes its captions and when the multi-selection bar is added;
// every list action takes the caption of its list number.
void PartsListCommands::refreshMainCaptions()
{
    const PartsListBook& book = m_window->book();
    const QString current = book.caption(book.currentNumber());
    m_showButton->setText(current);
    m_addButton->setText(book.current().name);
    m_addButton->setToolTip(orDefault(m_session.programString(strings::AddToPartsList), "Add to Parts List"));
    m_insertBefore->setText(orDefault(m_session.programString(strings::Insert), "Insert") +
                            QStringLiteral("▲"));
    m_insertAfter->setText(orDefault(m_session.programString(strings::Insert), "Insert") +
                           QStringLiteral("▼"));
    m_exchange->setText(orDefault(m_session.programString(strings::Replace), "Replace"));
    if (m_addMulti) {
        // The twins on the multi-selection bar read like the buttons they stand for.
        m_addMulti->setText(m_addButton->text());
        m_insertBeforeMulti->setText(m_insertBefore->text());
        m_insertAfterMulti->setText(m_insertAfter->text());
    }
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        const QString caption = book.caption(n);
        for (QAction* action : m_listActions.value(n)) {
            action->setText(caption);
        }
    }
    // The entry reads "Delete all items > " followed by the current caption; its data holds the
    // current list number.
    m_deleteCurrent->setText(orDefault(m_session.programString(strings::DeleteAll), "Delete all items") +
                             QStringLiteral(" > ") + current);
    m_deleteCurrent->setData(book.currentNumber());
}

// The edit buttons show only for exactly one selected parts-list entry; the multi-selection twins
// are skipped until addMultiSelectionButtons creates them.
void PartsListCommands::selectionCountChanged(int count)
{
    for (QToolButton* b :
         {m_insertBefore, m_insertAfter, m_exchange, m_insertBeforeMulti, m_insertAfterMulti}) {
        if (b) {
            setToolVisible(b, count == 1);
        }
    }
}

// The hint is rebuilt at each tooltip event. Returning true for an empty hint swallows the event,
// so no tooltip appears at all.
bool PartsListCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (auto* button = qobject_cast<QToolButton*>(watched)) {
            const QString hint = buttonHint(button->objectName());
            button->setToolTip(hint);
            if (hint.isEmpty()) {
                // Nothing to say: no hint at all rather than an old one.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Gathers the words, the current tab's caption, the article shown in the main window, the selected
// rows that are not group headings, and the first selected entry of the current list. It then
// picks the hint by the button's object name; an unknown name gets an empty hint.
QString PartsListCommands::buttonHint(const QString& name) const
{
    const auto word = [this](int n, const char* fallback) {
        return orDefault(m_session.programString(n), fallback);
    };
    PartsListHintWords words;
    words.add = word(strings::AddToPartsList, "Add to Parts List");
    words.replace = word(strings::Replace, "Replace");
    words.with = word(strings::ReplaceWith, "with");
    words.insert = word(strings::Insert, "Insert");
    words.after = word(strings::InsertAfter, "after");
    words.above = word(strings::InsertAbove, "above");
    words.target = word(strings::InPartsList, "in parts list");

    const PartsListBook& book = m_window->book();
    const QString tab = book.caption(book.currentNumber());
    const PartsListShownArticle shown = m_host.shownArticle();
    const QString article =
        shown.present ? hintItem(shown.partNo, shown.typeCode, shown.description) : QString();
    QStringList articles;
    for (const ProductRow* row : m_host.selectedRows()) {
        if (!row->data.isGroupHeading) {
            articles << hintItem(row->data.partNo, row->data.typeCode, row->data.description);
        }
    }
    QString entry;
    const PartsList& list = book.current();
    if (const PartsListView* view = m_window->currentView()) {
        const int index = view->firstSelected();
        // firstSelected can be negative or beyond the list, for instance with no selection, and
        // then no entry is named.
        if (index >= 0 && index < list.count()) {
            const PartsListEntry& e = list.entries[size_t(index)];
            entry = hintItem(e.at(sub::PartNo), e.at(sub::TypeCode), e.at(sub::Designation));
        }
    }
    if (name == QLatin1String("BtnAddToPartsList")) {
        return addHint(words, tab, article);
    }
    if (name == QLatin1String("BtnAddToPartsListMulti")) {
        return addMultiHint(words, tab, articles);
    }
    if (name == QLatin1String("BtnExchangeInPartslist")) {
        return exchangeHint(words, tab, entry, article);
    }
    if (name == QLatin1String("BtnInsertBeforeInPartslist") ||
        name == QLatin1String("BtnInsertAfterInPartslist")) {
        // Before and after share one hint, told apart by "Before" in the object name.
        return insertHint(words, tab, name.contains(QLatin1String("Before")),
                          article.isEmpty() ? QStringList() : QStringList{article}, entry);
    }
    if (name == QLatin1String("BtnInsertBeforeInPartslistMulti") ||
        name == QLatin1String("BtnInsertAfterInPartslistMulti")) {
        return insertHint(words, tab, name.contains(QLatin1String("Before")), articles, entry);
    }
    return {};
}

// The product-list selection is cleared first, so a search that fails leaves nothing selected.
void PartsListCommands::showEntryArticle(const PartsListEntry& entry)
{
    // The entry's article as the main window would find it from its codes: two lines of an
    // identification code; an order identifier; else type code, then ID1, then ID1 decoded.
    const QString id1 = entry.at(sub::Id1);
    const QString id2 = entry.at(sub::Id2);
    m_host.clearProductListSelection();
    bool found = false;
    // A non-empty ID2 means an identification code of two lines, searched as id1 and id2 joined by
    // '|'.
    if (!id2.isEmpty()) {
        found = m_host.searchIdentificationCode(id1 + u'|' + id2);
    } else if (isOrderId(id1)) {
        found = m_host.showOrderIdentifier(id1, entry.at(sub::PartNo));
    } else {
        // The searches stop at the first one that succeeds, so the type code is tried before ID1
        // and the decoded ID1.
        found = m_host.selectArticle(entry.at(sub::TypeCode)) || m_host.selectArticle(id1) ||
                m_host.searchIdentificationCode(id1);
    }
    // The entry's fields are copied into the main window only when its article was found.
    if (found) {
        m_host.showEntryFields(id1, id2, entry.at(sub::Stroke));
    }
}

} // namespace kx
