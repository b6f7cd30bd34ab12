/*
 * Builds the product list's context menu and keeps its items in step with the detail panel. Most
 * items do no work themselves: on trigger they look up a button or action of the main window by
 * objectName and click or trigger it, so the panel's own handlers run for one row or for the
 * selection. The copy item calls the copy controller directly, and one item opens a link label of
 * the detail panel. Before each showing, refresh gathers the panel state, the selection size and
 * the multi-selection CAD action, hands them to detailsPopupItems, and shows or hides each item by
 * its objectName.
 */
#include "app/ui/detailsmenu.h"

#include "app/ui/mainwindow.h"
#include "output/articledetails.h"
#include "output/shortcopies.h"
#include "output/ui/copycontroller.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "search/ui/productlistview.h"

#include <QAbstractButton>
#include <QMenu>
#include <QToolBar>

namespace kx {

// The window is the Qt parent, so this object is destroyed with the window that m_window refers
// to.
DetailsMenu::DetailsMenu(MainWindow& window, CopyController& copy, QMenu* addToLists, bool dealerEdition)
    : QObject(&window), m_window(window), m_dealerEdition(dealerEdition)
{
    m_menu = new QMenu(&window);
    m_menu->setObjectName(QStringLiteral("PopupMenuDetails"));
    // Each item name given here must match an entry of the table in refresh, or that item keeps
    // whatever visibility it last had.
    addButtonItem("DMSchemix", QStringLiteral("Schemix"), "ButtonAdd2Schemix");
    addButtonItem("DMAdd2Basket", QStringLiteral("Add to Online Basket"), "BtnAdd2Basket");
    QAction* copyItem = m_menu->addAction(QStringLiteral("Copy"));
    copyItem->setObjectName(QStringLiteral("DMCopy"));
    connect(copyItem, &QAction::triggered, &copy, &CopyController::copyAllClick);
    m_menu->addSeparator();
    addButtonItem("DMDocumenation", QStringLiteral("Documentation"), "BtnDocumentation");
    addButtonItem("DMCAD", QStringLiteral("CAD"), "BtnCAD");
    addButtonItem("DMDatasheet", QStringLiteral("Data sheet"), "BtnDataSheet");
    addButtonItem("DMManual", QStringLiteral("Operating instructions"), "BtnUserManual");
    addButtonItem("DMSpareparts", QStringLiteral("Spare parts"), "BtnSpareParts");
    addButtonItem("DMAccessories", QStringLiteral("Accessories"), "BtnAccessories");
    QAction* eplan = m_menu->addAction(QStringLiteral("EPLAN Data Portal"));
    eplan->setObjectName(QStringLiteral("DMEPLAN"));
    // The label is looked up at each trigger; when the panel has no label of that name, the item
    // does nothing.
    connect(eplan, &QAction::triggered, this, [this] {
        if (LinkLabel* link = m_window.detailPanel()->linkLabel(QStringLiteral("LnkLabelEPLAN"))) {
            link->openLink();
        }
    });
    addButtonItem("DMCompare", QStringLiteral("Compare"), "BtnCompareMulti");
    addButtonItem("DMCADBasket", QStringLiteral("CAD"), "BtnCADMulti");
    m_menu->addSeparator();
    // addToLists may be null; m_addToLists then stays null and refresh leaves the submenu alone.
    if (addToLists) {
        // addMenu returns the action that opens the shared submenu, and that action is what gets
        // the name and the caption here.
        m_addToLists = m_menu->addMenu(addToLists);
        m_addToLists->setObjectName(QStringLiteral("Add2PL"));
        m_addToLists->setText(QStringLiteral("Add to Parts List.."));
    }
    // Running refresh before every showing makes visibility follow the current selection and panel
    // state, not the state at construction.
    connect(m_menu, &QMenu::aboutToShow, this, &DetailsMenu::refresh);

    ProductListView* list = window.productList();
    // With CustomContextMenu the list emits a position in viewport coordinates, which has to be
    // mapped to global coordinates for popup.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& pos) { m_menu->popup(list->viewport()->mapToGlobal(pos)); });
}

// The target name is copied into the lambda and looked up at trigger time, so a button created
// after this menu is still found. A QAbstractButton of that name wins over a QAction of the same
// name; when neither exists, the item does nothing.
QAction* DetailsMenu::addButtonItem(const char* name, const QString& caption, const char* button)
{
    QAction* item = m_menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    const QString target = QLatin1String(button);
    connect(item, &QAction::triggered, this, [this, target] {
        // The button itself does the work, for one row or for the selection; the multi-selection
        // bar holds its commands as actions.
        if (auto* b = m_window.findChild<QAbstractButton*>(target)) {
            b->click();
        } else if (auto* a = m_window.findChild<QAction*>(target)) {
            a->trigger();
        }
    });
    return item;
}

void DetailsMenu::refresh()
{
    const DetailState& state = m_window.detailPanel()->state();
    // A button counts only when it is both visible and enabled; a hidden but enabled button
    // disables its item.
    const auto enabled = [&state](const char* name) {
        const WidgetState w = state.widget(QLatin1String(name));
        return w.visible && w.enabled;
    };
    DetailsPopupState s;
    s.selectedRows = int(m_window.productList()->selectedRows().size());
    s.drawingEnabled = enabled("ButtonAdd2Schemix");
    s.basketEnabled = enabled("BtnAdd2Basket");
    s.dealerEdition = m_dealerEdition;
    s.copyAllEnabled = enabled("BtnCopyAll");
    s.documentationEnabled = enabled("BtnDocumentation");
    s.cadEnabled = enabled("BtnCAD");
    s.datasheetEnabled = enabled("BtnDataSheet");
    s.manualEnabled = enabled("BtnUserManual");
    s.sparePartsEnabled = enabled("BtnSpareParts");
    s.accessoriesEnabled = enabled("BtnAccessories");
    // For the main tool bar only visibility matters, not whether it is enabled.
    s.toolBarMainVisible = state.widget(QStringLiteral("ToolBarMain")).visible;
    const QAction* multiCad = m_window.findChild<QAction*>(QStringLiteral("BtnCADMulti"));
    // A missing multi-selection CAD action counts as hidden.
    s.multiCadVisible = multiCad && multiCad->isVisible();
    // detailsPopupItems makes every choice; this method only collects its inputs and applies its
    // results.
    const DetailsPopupItems items = detailsPopupItems(s);
    const std::pair<const char*, bool> shown[] = {
        {"DMSchemix", items.addToDrawing},
        {"DMAdd2Basket", items.addToBasket},
        {"DMCopy", items.copy},
        {"DMDocumenation", items.documentation},
        {"DMCAD", items.cad},
        {"DMDatasheet", items.datasheet},
        {"DMManual", items.manual},
        {"DMSpareparts", items.spareParts},
        {"DMAccessories", items.accessories},
        {"DMEPLAN", items.eplan},
        {"DMCompare", items.compare},
        {"DMCADBasket", items.cadBasket},
    };
    // Names with no matching action in the menu are skipped without error.
    for (const auto& [name, visible] : shown) {
        if (QAction* item = m_menu->findChild<QAction*>(QLatin1String(name))) {
            item->setVisible(visible);
        }
    }
    if (m_addToLists) {
        m_addToLists->setVisible(items.addToPartsLists);
    }
}

} // namespace kx
