#include "app/ui/productfindermenu.h"

#include "app/detailsession.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "output/links.h"
#include "output/ui/linklabel.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QVariant>

namespace kx {

namespace {
// The product finder's items in menu order; their captions come from the window's caption table.
constexpr const char* kCategoryItems[] = {
    "PFCylMetr",      "PFGuidedDrives",   "PFRodless",      "PFSwivel",           "PFGreifer",      "PF_Vakuumerz",
    "PF_VakuumGreifer", "PF_Ventilinsel", "PFElectricalValves", "PFManualValves", "PFMediaValves",  "PFAirPrep",
    "PFFittings",     "PFTubes",          "PFSensors",      "PFIndSensors",
};

// "item=id;item=id" into the given table; a pair without "=" is skipped.
void readCategoryIds(const QString& text, QHash<QString, QString>& ids)
{
    for (const QString& pair : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals > 0) {
            ids.insert(pair.left(equals).trimmed(), pair.mid(equals + 1).trimmed());
        }
    }
}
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
    // The built-in ids first, then what the site changed; an item left without an id has no page
    // to open and is not offered.
    QHash<QString, QString> ids;
    readCategoryIds(QLatin1String(settings::ProductFinderCategories.defaultValue), ids);
    readCategoryIds(session.settings().read(settings::ProductFinderCategories), ids);
    for (const char* name : kCategoryItems) {
        const QString tag = ids.value(QLatin1String(name));
        if (tag.isEmpty()) {
            continue;
        }
        QAction* item = m_menu->addAction(QLatin1String(name));
        item->setObjectName(QLatin1String(name));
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
