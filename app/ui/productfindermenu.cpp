#include "app/ui/productfindermenu.h"

#include "app/detailsession.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "output/links.h"
#include "output/ui/linklabel.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QVariant>

namespace kx {

namespace {
// The product finder's categories: the menu item and the category's id in the web shop.
struct ShopCategory
{
    const char* item;
    const char* tag;
};
constexpr ShopCategory kCategories[] = {
    {"PFCylMetr", "150411"},        {"PFGuidedDrives", "150427"}, {"PFRodless", "150419"},
    {"PFSwivel", "150431"},         {"PFGreifer", "150502"},      {"PF_Vakuumerz", "150611"},
    {"PF_VakuumGreifer", "150617"}, {"PF_Ventilinsel", "150703"}, {"PFElectricalValves", "150715"},
    {"PFManualValves", "150722"},   {"PFMediaValves", "150738"},  {"PFAirPrep", "150804"},
    {"PFFittings", "150912"},       {"PFTubes", "150920"},        {"PFSensors", "151006"},
    {"PFIndSensors", "151013"},
};
} // namespace

ProductFinderMenu::ProductFinderMenu(MainWindow& window, Session& session, QStatusBar* statusBar)
    : QObject(&window), m_window(window), m_session(session)
{
    m_button = new QToolButton(statusBar);
    m_button->setAutoRaise(true);
    m_button->setObjectName(QStringLiteral("PF_DropDown"));
    m_button->setText(QStringLiteral("Product Finder"));
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("PopupMenuPF"));
    // The captions come from the window's caption table at every language switch; the tag is
    // the category's id in the web shop and stays the same in every language.
    for (const ShopCategory& category : kCategories) {
        QAction* item = m_menu->addAction(QLatin1String(category.item));
        item->setObjectName(QLatin1String(category.item));
        const QString tag = QLatin1String(category.tag);
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { pfClick(tag); });
    }
    m_button->setMenu(m_menu);
    statusBar->addWidget(m_button);
}

void ProductFinderMenu::pfClick(const QString& tag)
{
    // Built at the click: the language may have changed since the menu was made.
    m_window.linkOpener()->open(DetailSessionSource(m_session).linkBuilder().productCategoryLink(tag));
}

} // namespace kx
