/*
 * Builds one context menu per document button of the detail panel and opens it on a right click of
 * that button. Each menu can copy the document link, send it to a target through the copy
 * controller, or show the link as a QR code in a sub-menu that is drawn on opening and can be
 * copied as a picture. Depending on its layout row, a menu also gets download, PDF-viewer-settings
 * and archive-version items. Links and part numbers are fetched from DocumentCommands each time an
 * item fires, so menus built once in the constructor follow the current article. m_menus is keyed
 * by button objectName; m_words is keyed by the item-name suffix.
 */
#include "app/ui/documentmenus.h"

#include "app/detailsession.h"
#include "app/session.h"
#include "app/ui/documentcommands.h"
#include "app/ui/mainwindow.h"
#include "base/images.h"
#include "base/stringnumbers.h"
#include "base/ui/icons.h"
#include "output/clipboardservice.h"
#include "output/links.h"
#include "output/qrcode.h"
#include "output/ui/copycontroller.h"
#include "output/ui/detailpanel.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace kx {

namespace {

// The items of a document menu that send its link, with the image index SendLink takes as target.
struct SendItem
{
    // The start of the item's objectName; the menu's suffix is appended, e.g. "Outlook" +
    // "DataSheet" gives "OutlookDataSheet".
    const char* prefix;
    // Passed unchanged to CopyController::sendLink and also used to choose the item's icon with
    // images::Menu.
    int target;
};
// Items appear in the menu in this order; the one with target 0 is renamed for the comparison menu
// in buildMenu.
const SendItem kSendItems[] = {{"Copy", 0}, {"Outlook", 1}, {"FF", 2}, {"CH", 3}, {"IE", 4}, {"ED", 7}};

// The same value is used for the code shown in the sub-menu and the code copied to the clipboard,
// so both images have the same size.
constexpr int kQrModule = 3;

} // namespace

// One row per menu: download adds a datasheet download item, viewerSettings reuses the window's
// ShowPDFIn action, and a set version adds a check-for-new-version item for that archive kind.
struct DocumentMenus::MenuLayout
{
    const char* which;  // the suffix of the menu's item names, e.g. "DataSheet"
    const char* button; // the button whose context menu it is
    int word;           // the interface string of its caption word
    bool download = false;
    bool viewerSettings = false;
    std::optional<ArchiveKind> version;
};

DocumentMenus::DocumentMenus(MainWindow& window, Session& session, CopyController& copy,
                             DocumentCommands& commands)
    : QObject(&window), m_window(window), m_session(session), m_copy(copy), m_commands(commands)
{
    // The window's detail panel must already exist, because buildMenus dereferences it to find the
    // buttons.
    buildMenus();
}

QMenu* DocumentMenus::menuOf(const QString& button) const
{
    // An unknown button name gives nullptr, the QHash default.
    return m_menus.value(button);
}

void DocumentMenus::buildMenus()
{
    // The button name and the suffix can differ, as in the comparison row ("BtnCompareMulti" and
    // "ProductCompare"), so menuOf takes the button name while the other methods take the suffix.
    const MenuLayout layouts[] = {
        {"Documentation", "BtnDocumentation", strings::Documentation, false, true, ArchiveKind::Catalogue},
        {"DataSheet", "BtnDataSheet", strings::Datasheet, true, false, ArchiveKind::Datasheets},
        {"RelDataSheet", "BtnRelDataSheet", strings::ReliabilityDatasheet, true, false, std::nullopt},
        {"UserManual", "BtnUserManual", strings::Manual, false, false, ArchiveKind::OperatingInstructions},
        {"SpareParts", "BtnSpareParts", strings::SpareParts, false, false, std::nullopt},
        {"Accessories", "BtnAccessories", strings::Accessories, false, false, std::nullopt},
        {"CAD", "BtnCAD", strings::Cad, false, false, std::nullopt},
        {"Add2Basket", "BtnAdd2Basket", strings::BasketWord, false, false, std::nullopt},
        {"ProductCompare", "BtnCompareMulti", strings::CompareProducts, false, false, std::nullopt},
    };
    DetailPanel* panel = m_window.detailPanel();
    for (const MenuLayout& layout : layouts) {
        QMenu* menu = buildMenu(layout);
        m_menus.insert(QLatin1String(layout.button), menu);
        m_words.insert(QLatin1String(layout.which), layout.word);
        auto* button = panel->findChild<QToolButton*>(QLatin1String(layout.button));
        // The menu is still registered when its button is missing, so menuOf returns it anyway. A
        // button that already uses a custom context menu keeps its existing handler and gets no
        // second popup connection.
        if (!button || button->contextMenuPolicy() == Qt::CustomContextMenu) {
            continue;
        }
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // pos is in the button's coordinates, hence mapToGlobal. The menu is the connection's
        // context, so the connection ends when the menu is deleted.
        connect(button, &QWidget::customContextMenuRequested, menu,
                [button, menu](const QPoint& pos) { menu->popup(button->mapToGlobal(pos)); });
    }
}

QString DocumentMenus::menuWord(const QString& which) const
{
    // An unknown suffix reads the hash's default int 0.
    QString word = m_session.programString(m_words.value(which));
    // Menu captions show no accelerator.
    return word.remove(u'&');
}

void DocumentMenus::sendFromMenu(const QString& which, int target)
{
    const QString link = m_commands.documentLink(which);
    QString caption = menuWord(which);
    if (which == QLatin1String("ProductCompare")) {
        // The selected part numbers are appended comma-separated, e.g. the caption word followed
        // by " A1,B2".
        caption += u' ' + m_commands.selectedPartNos().join(u',');
    }
    // Every document goes with the article's header except the datasheet.
    m_copy.sendLink(caption, link, which != QLatin1String("DataSheet"), target);
}

QMenu* DocumentMenus::buildMenu(const MenuLayout& layout)
{
    const QString which = QLatin1String(layout.which);
    auto* menu = new QMenu(&m_window);
    menu->setObjectName(QStringLiteral("PopupMenu") + which);

    // The caption is left empty here and filled in the first time the menu is shown.
    QAction* link = menu->addAction(icons::of(images::Link), QString());
    link->setObjectName(QStringLiteral("CopyLink") + which);
    connect(link, &QAction::triggered, this, [this, which] {
        // Left to the clipboard monitor: a copied address is something the user may search.
        m_copy.copyText(m_commands.documentLink(which), false);
    });
    for (const SendItem& item : kSendItems) {
        QAction* action = menu->addAction(icons::of(images::Menu(item.target)), QString());
        // The comparison's copy item has a name of its own.
        action->setObjectName(item.target == 0 && which == QLatin1String("ProductCompare")
                                  ? QStringLiteral("MenuItemProductCompare")
                                  : QLatin1String(item.prefix) + which);
        // Copied out so the lambda captures the target by value.
        const int target = item.target;
        connect(action, &QAction::triggered, this, [this, which, target] { sendFromMenu(which, target); });
    }

    // QRCodeMainMenuClick: the code is drawn when the sub-menu opens, sized to the code.
    QMenu* qr = menu->addMenu(icons::of(images::QrCode), QStringLiteral("QR code"));
    qr->setObjectName(QStringLiteral("QRCode") + which);
    // refreshQr finds this label as the first QLabel child of the sub-menu, so it must stay the
    // sub-menu's only label.
    auto* image = new QLabel(qr);
    image->setObjectName(QStringLiteral("QRImage") + which);
    image->setAlignment(Qt::AlignCenter);
    auto* imageItem = new QWidgetAction(qr);
    imageItem->setDefaultWidget(image);
    qr->addAction(imageItem);
    QAction* qrCopy = qr->addAction(icons::of(images::Copy), QStringLiteral("Copy"));
    qrCopy->setObjectName(QStringLiteral("QRCopy") + which);
    // The text is worked out again at each opening, so the code follows the current article or
    // selection.
    connect(qr, &QMenu::aboutToShow, this, [this, qr, which] {
        // The comparison's code shows the selected articles in the web shop.
        const QString text =
            which == QLatin1String("ProductCompare")
                ? DetailSessionSource(m_session).linkBuilder().showOnlineLink(m_commands.selectedPartNos())
                : m_commands.documentLink(which);
        refreshQr(qr, text);
    });
    // The shown code is redrawn first, so the picture in the menu matches the copied one. A null
    // image, when no code could be made, copies nothing.
    connect(qrCopy, &QAction::triggered, this, [this, qr, which] {
        const QString text =
            which == QLatin1String("ProductCompare")
                ? DetailSessionSource(m_session).linkBuilder().showOnlineLink(m_commands.selectedPartNos())
                : m_commands.documentLink(which);
        refreshQr(qr, text);
        const QImage code = qrCodeImage(text, kQrModule);
        if (!code.isNull()) {
            m_window.clipboardService()->copyImage(code);
        }
    });

    if (layout.download) {
        QAction* download = menu->addAction(icons::of(images::Download), QStringLiteral("Download"));
        // Only the DataSheet and RelDataSheet rows set download, so any other suffix here means
        // the reliability datasheet.
        download->setObjectName(which == QLatin1String("DataSheet") ? QStringLiteral("DownloadDatasheet")
                                                                    : QStringLiteral("DownloadRelDatasheet"));
        connect(download, &QAction::triggered, &m_commands,
                which == QLatin1String("DataSheet") ? &DocumentCommands::downloadDatasheetClick
                                                    : &DocumentCommands::downloadRelDatasheetClick);
    }
    if (layout.viewerSettings) {
        // The existing action is added, not a copy, so it also stays in its place in the window.
        // When it is not found, the menu goes without it.
        if (auto* settings = m_window.findChild<QAction*>(QStringLiteral("ShowPDFIn"))) {
            menu->addAction(settings);
        }
    }
    if (layout.version) {
        QAction* version = menu->addAction(QString());
        version->setObjectName(QStringLiteral("Version") + which);
        const ArchiveKind kind = *layout.version;
        // The item's caption stays empty until the menu is shown.
        connect(version, &QAction::triggered, this, [this, kind] { m_commands.checkArchiveVersion(kind); });
    }

    // The link, send, QR-copy and download items take their captions from the window's caption
    // table at every language switch; the version item names the archive of the moment.
    connect(menu, &QMenu::aboutToShow, this, [this, link] {
        // The copy-link items read their word from a holder the window may not have.
        if (link->text().isEmpty()) {
            link->setText(m_session.programString(strings::CopyLink));
        }
    });
    if (layout.version) {
        // The layout row is copied into the lambda, so nothing depends on the local array after
        // buildMenus returns. The item is hidden when no local archive is present; otherwise it
        // reads like "<word> (<fileName> <date>)".
        connect(menu, &QMenu::aboutToShow, this, [this, menu, which, layout] {
            if (QAction* item = menu->findChild<QAction*>(QStringLiteral("Version") + which)) {
                const LocalArchiveState local =
                    localArchiveState(*layout.version, m_session.archives(), m_session.documentArchives(),
                                      m_session.languageValues());
                item->setVisible(local.present);
                item->setText(m_session.programString(strings::CheckForNewVersion) + QStringLiteral(" (") +
                              local.fileName + u' ' + archiveDateText(local.date) + u')');
            }
        });
    }
    return menu;
}

void DocumentMenus::refreshQr(QMenu* qrMenu, const QString& link)
{
    // A sub-menu without a label is left untouched.
    auto* image = qrMenu->findChild<QLabel*>();
    if (!image) {
        return;
    }
    // QRMeasureItem and QRAdvancedDrawItem: the item takes the code's size and shows it centred.
    const QImage code = qrCodeImage(link, kQrModule);
    image->setPixmap(QPixmap::fromImage(code));
    // The label is the code plus 4 pixels on each side. A null code gives 0×0, so the item takes
    // no room.
    image->setFixedSize(code.isNull() ? QSize(0, 0) : code.size() + QSize(8, 8));
}

} // namespace kx
