/*
 * Builds the detail area's copy menus once and wires each item to the CopyController. These are
 * the menus of the part-number, type-code and description labels, nine information-slot menus, and
 * the quick-datasheet, photo, symbol, copy-all and two search menus. Captions and visibility are
 * not fixed at construction: each menu's aboutToShow runs refresh, which recomputes them from the
 * shown article. For slot 4 it also rebuilds the alternative items and stores in each action's
 * data the text that action copies. attachToLabels and attachSearchMenu tie the menus to widgets:
 * a label opens its menu through a single-shot timer after the double-click interval, so a double
 * click can copy the label instead, while pictures and search widgets use context menus.
 */
#include "output/ui/copymenus.h"

#include "output/shortcopies.h"
#include "output/ui/copycontroller.h"
#include "search/searchtext.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace kx {

namespace {

// These are dynamic property names for the ShortCopy value and the tag. refresh tells short-copy
// items from all others by whether the first one is set.
const char kShortCopy[] = "kxShortCopy";
const char kTag[] = "kxTag";

} // namespace

CopyMenus::CopyMenus(CopyController& controller, CopySource& source, QWidget* parent)
    : QObject(parent), m_controller(controller), m_source(source)
{
    // refresh and refreshAlternatives later find items by object name, so the names must stay
    // unique within each menu.
    m_partNo = addMenu(QStringLiteral("PopupMenuCopyPartNo"));
    addShortItem(m_partNo, QStringLiteral("CopyPartNoToClipboard"), int(ShortCopy::PartNo));
    addShortItem(m_partNo, QStringLiteral("CopyPartNoandTypeToClipboard"), int(ShortCopy::PartNoAndType));
    addShortItem(m_partNo, QStringLiteral("CopyPartNoandTypeAndRestToClipboard"),
                 int(ShortCopy::PartNoAndTypeAndRest));
    addReportItems(m_partNo, QStringLiteral("P"));

    m_typeCode = addMenu(QStringLiteral("PopupMenuCopyTypeCode"));
    addShortItem(m_typeCode, QStringLiteral("CopyTypeCodeToClipboard"), int(ShortCopy::TypeCode));
    addShortItem(m_typeCode, QStringLiteral("CopyTypeAndPartNoToClipboard"), int(ShortCopy::TypeAndPartNo));
    addShortItem(m_typeCode, QStringLiteral("CopyTypeAndPartNoAndRestToClipboard"),
                 int(ShortCopy::TypeAndPartNoAndRest));
    addShortItem(m_typeCode, QStringLiteral("CopyTypeCodeShortToClipboard"), int(ShortCopy::TypeCodeShort));
    addShortItem(m_typeCode, QStringLiteral("ID1CopyCode"), int(ShortCopy::Id1Code));
    addShortItem(m_typeCode, QStringLiteral("CopyID1MatchCode"), int(ShortCopy::Id1MatchCode));
    // This item carries no short-copy property, so refresh never changes its caption or
    // visibility.
    QAction* sap = m_typeCode->addAction(QStringLiteral("SAP"));
    sap->setObjectName(QStringLiteral("CopyIDforSAP"));
    connect(sap, &QAction::triggered, &m_controller, &CopyController::copySap);
    addReportItems(m_typeCode, QStringLiteral("T"));

    m_description = addMenu(QStringLiteral("PopupMenuCopyDescription"));
    // The five description items share one ShortCopy and differ only by their tag, 1 to 5.
    addShortItem(m_description, QStringLiteral("CopyDescriptionToClipboard"), int(ShortCopy::Description), 1);
    for (int tag = 2; tag <= 5; ++tag) {
        addShortItem(m_description, QStringLiteral("CopySMC%1").arg(tag), int(ShortCopy::Description), tag);
    }
    addShortItem(m_description, QStringLiteral("CopyDescrAndPartNoAndTypeToClipboard"),
                 int(ShortCopy::DescrAndPartNoAndType));
    addShortItem(m_description, QStringLiteral("CopyDescrAndTypeAndPartNoToClipboard"),
                 int(ShortCopy::DescrAndTypeAndPartNo));
    addReportItems(m_description, QStringLiteral("D"));

    // Each slot menu is stored at index slot - 1. Its short item carries the slot number as its
    // tag, and refresh uses that tag to read the slot's active flag.
    for (int slot = 1; slot <= 9; ++slot) {
        QMenu* menu = addMenu(slot == 1 ? QStringLiteral("PopupMenuCopyAddInfo")
                                        : QStringLiteral("PopupMenuCopyAddInfo%1").arg(slot));
        addShortItem(menu,
                     slot == 1 ? QStringLiteral("MenuItemCopyAddInfo")
                               : QStringLiteral("MenuItemCopyAddInfo%1").arg(slot),
                     int(ShortCopy::AddInfo), slot);
        m_addInfo[slot - 1] = menu;
    }
    // Slot 4 may carry alternatives: item i copies alternative i's type, its part number, or
    // both; CopyA4/CopyA4O select them in the list and run the table copy or the Outlook report.
    QMenu* slot4 = m_addInfo[3];
    if (QAction* first = slot4->findChild<QAction*>(QStringLiteral("MenuItemCopyAddInfo4"))) {
        // Removes the plain slot copy that addShortItem connected. The replacement copies the
        // alternative type that refreshAlternatives stored in the data, unmarked, and falls back
        // to the slot copy when the data is null.
        disconnect(first, &QAction::triggered, nullptr, nullptr);
        connect(first, &QAction::triggered, this, [this, first] {
            if (first->data().isValid()) {
                m_controller.copyText(first->data().toString(), false);
            } else {
                m_controller.copyShort(ShortCopy::AddInfo, 4);
            }
        });
    }
    // The extra items start hidden and without captions; refreshAlternatives sets their text, data
    // and visibility. Each one copies its data string unmarked.
    const auto copyItem = [this, slot4](const QString& name) {
        QAction* item = slot4->addAction(QString());
        item->setObjectName(name);
        item->setVisible(false);
        connect(item, &QAction::triggered, this,
                [this, item] { m_controller.copyText(item->data().toString(), false); });
        return item;
    };
    // Alternative 1's type is copied by MenuItemCopyAddInfo4, so type items exist only for
    // alternatives 2 to 4.
    for (int i = 2; i <= 4; ++i) {
        copyItem(QStringLiteral("MenuItemCopyAlternative%1").arg(i));
    }
    for (int i = 1; i <= 4; ++i) {
        copyItem(QStringLiteral("MenuItemCopyPNAlternative%1").arg(i));
        copyItem(QStringLiteral("MenuItemCopyAllAlternative%1").arg(i));
    }
    // MNUAlternativesCAD<i>: the 3-D comparison of the shown article with alternative i.
    for (int i = 1; i <= 4; ++i) {
        QAction* cad = slot4->addAction(QString());
        cad->setObjectName(QStringLiteral("MNUAlternativesCAD%1").arg(i));
        cad->setVisible(false);
        // m_compareCad and m_openLink are optional callbacks, and these items do nothing while
        // they are unset. The CAD item's data holds alternative i's part number.
        connect(cad, &QAction::triggered, this, [this, cad] {
            if (m_compareCad) {
                m_compareCad(m_source.displayedArticle().partNo, cad->data().toString());
            }
        });
    }
    QAction* separator1 = slot4->addSeparator();
    separator1->setObjectName(QStringLiteral("N_AlternativesSeparator1"));
    separator1->setVisible(false);
    QAction* compare = slot4->addAction(QString());
    compare->setObjectName(QStringLiteral("MNUAlternativesCompare"));
    compare->setVisible(false);
    connect(compare, &QAction::triggered, this, [this] {
        if (m_openLink) {
            m_openLink(m_source.displayedArticle().alternativesCompareLink);
        }
    });
    QAction* compareCopy = slot4->addAction(QString());
    compareCopy->setObjectName(QStringLiteral("MNUAlternativesCompareCOPY"));
    compareCopy->setVisible(false);
    connect(compareCopy, &QAction::triggered, this,
            [this] { m_controller.copyText(m_source.displayedArticle().alternativesCompareLink, false); });
    QAction* separator2 = slot4->addSeparator();
    separator2->setObjectName(QStringLiteral("N_AlternativesSeparator2"));
    separator2->setVisible(false);
    QAction* a4 = m_addInfo[3]->addAction(QStringLiteral("Copy"));
    a4->setObjectName(QStringLiteral("CopyA4"));
    // If the window provides the callback, it first selects the alternatives' part numbers, fields
    // 1, 3, 5 and 7 of slot 4's value. The copy then runs in any case.
    connect(a4, &QAction::triggered, this, [this] {
        if (m_selectAlternatives) {
            m_selectAlternatives(alternativePartNumbers(m_source.displayedArticle().addInfo[3].value));
        }
        m_controller.copyAllClick();
    });
    QAction* a4o = m_addInfo[3]->addAction(QStringLiteral("Outlook"));
    a4o->setObjectName(QStringLiteral("CopyA4O"));
    connect(a4o, &QAction::triggered, this, [this] {
        if (m_selectAlternatives) {
            m_selectAlternatives(alternativePartNumbers(m_source.displayedArticle().addInfo[3].value));
        }
        m_controller.outlookCopyAllClick();
    });

    m_quickData = addMenu(QStringLiteral("PopupMenuCopyQuickDataSheet"));
    // There are five row items with tags 1 to 5 and an "all" item with tag 0, matching
    // copyQuickData. All their captions come from refresh.
    for (int tag = 1; tag <= 5; ++tag) {
        QAction* item = m_quickData->addAction(QString());
        item->setObjectName(QStringLiteral("CopyQuickDataSheet%1").arg(tag));
        connect(item, &QAction::triggered, this, [this, tag] { m_controller.copyQuickData(tag); });
    }
    QAction* all = m_quickData->addAction(QString());
    all->setObjectName(QStringLiteral("CopyQuickDataSheetAll"));
    connect(all, &QAction::triggered, this, [this] { m_controller.copyQuickData(0); });

    m_photo = addMenu(QStringLiteral("PopupMenuCopyPhoto"));
    const auto picture = [this](QMenu* menu, const char* name, auto slot) {
        QAction* item = menu->addAction(QString::fromLatin1(name));
        item->setObjectName(QString::fromLatin1(name));
        // slot may be a lambda or a CopyController member function; either way the controller is
        // the receiver, so the connection ends with the controller.
        connect(item, &QAction::triggered, &m_controller, slot);
    };
    picture(m_photo, "CopyItemDrawing", [this] { m_controller.copyPicture(CopyPicture::Drawing); });
    picture(m_photo, "CopyItemDrawingLink", [this] { m_controller.copyPhotoAddress(false); });
    picture(m_photo, "Copy_Photo", [this] { m_controller.copyPicture(CopyPicture::Photo); });
    picture(m_photo, "CopyLinkPhoto", [this] { m_controller.copyPhotoAddress(true); });
    m_symbol = addMenu(QStringLiteral("PopupMenuCopySymbol"));
    picture(m_symbol, "Copy_Symbol", [this] { m_controller.copyPicture(CopyPicture::Symbol); });
    picture(m_symbol, "Copy_SymbolPhoto", &CopyController::copySymbolPhotoAddress);
    picture(m_symbol, "Copy_SymbolDXF", &CopyController::copySymbolDxfAddress);

    m_copyAll = addMenu(QStringLiteral("PopupMenuCopyAll"));
    // The empty suffix selects the four copy-all items in addReportItems.
    addReportItems(m_copyAll, QString());

    m_search = addMenu(QStringLiteral("PopupMenuSearch"));
    addSendLinkItems(m_search, QStringLiteral("Search"), &CopyController::copySearchClick);
    m_onlineSearch = addMenu(QStringLiteral("PopupMenuSearchForOnline"));
    addSendLinkItems(m_onlineSearch, QStringLiteral("OnlineSearchFor"),
                     &CopyController::copyOnlineSearchForClick);

    // This single-shot timer delays the label menus so that a double click can cancel them; see
    // eventFilter.
    m_labelClick = new QTimer(this);
    m_labelClick->setSingleShot(true);
    connect(m_labelClick, &QTimer::timeout, this, &CopyMenus::popupLabelMenu);
}

namespace {
// The items of a menu that sends a link, with the image index SendLink takes as its target.
struct SendLinkItem
{
    const char* prefix;
    int target;
};
// The numbers must match sendLink's switch, where 7 is also a browser and 5 and 6 do not occur.
const SendLinkItem kSendLinkItems[] = {{"Copy", 0}, {"Outlook", 1}, {"FF", 2},
                                       {"CH", 3},   {"IE", 4},      {"ED", 7}};
} // namespace

// Each item is named by prefix plus suffix, for example FF and Search give FFSearch. refresh sets
// captions by position, so these items must stay first in the menu and in this order.
void CopyMenus::addSendLinkItems(QMenu* menu, const QString& suffix, void (CopyController::*send)(int))
{
    for (const SendLinkItem& item : kSendLinkItems) {
        // This needs m_onlineSearch to be assigned already, and the constructor assigns it before
        // making this call.
        if (menu == m_onlineSearch && item.target == 7) {
            // The online search offers no Edge item.
            continue;
        }
        QAction* action = menu->addAction(QString());
        action->setObjectName(QLatin1String(item.prefix) + suffix);
        const int target = item.target;
        // The controller is the receiver: the item talks to it alone and goes quiet with it.
        CopyController* controller = &m_controller;
        connect(action, &QAction::triggered, controller,
                [controller, send, target] { (controller->*send)(target); });
    }
}

QMenu* CopyMenus::addInfoMenu(int slot) const
{
    // Any slot outside 1..9 gives null, and eventFilter then opens no menu.
    return slot >= 1 && slot <= 9 ? m_addInfo[slot - 1] : nullptr;
}

QMenu* CopyMenus::addMenu(const QString& name)
{
    // The menu's parent is the parent widget, not this object. Each menu recomputes its items just
    // before it shows.
    auto* menu = new QMenu(qobject_cast<QWidget*>(parent()));
    menu->setObjectName(name);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { refresh(menu); });
    return menu;
}

void CopyMenus::addShortItem(QMenu* menu, const QString& name, int which, int tag)
{
    // The object name serves as the caption until the first refresh. which is stored as an int so
    // that it fits a property.
    QAction* item = menu->addAction(name);
    item->setObjectName(name);
    item->setProperty(kShortCopy, which);
    item->setProperty(kTag, tag);
    connect(item, &QAction::triggered, this,
            [this, which, tag] { m_controller.copyShort(ShortCopy(which), tag); });
}

void CopyMenus::addReportItems(QMenu* menu, const QString& suffix)
{
    // Every menu gets a separator first. A non-empty suffix adds just two items, such as CopyP1
    // and CopyP2 for the part-number menu.
    menu->addSeparator();
    const auto add = [&](const QString& name, const QString& caption, auto slot) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        connect(item, &QAction::triggered, &m_controller, slot);
    };
    if (suffix.isEmpty()) {
        add(QStringLiteral("CopyAll"), QStringLiteral("Copy"), &CopyController::copyAllClick);
        add(QStringLiteral("OutlookCopyAll"), QStringLiteral("Outlook"),
            &CopyController::outlookCopyAllClick);
        add(QStringLiteral("CopyTableLine"), QStringLiteral("Table line"),
            &CopyController::copyTableLineClick);
        add(QStringLiteral("CopyOutlookTableLine"), QStringLiteral("Outlook [Table line]"),
            &CopyController::copyOutlookTableLineClick);
        return;
    }
    add(QStringLiteral("Copy") + suffix + u'1', QStringLiteral("Copy"), &CopyController::copyAllClick);
    add(QStringLiteral("Copy") + suffix + u'2', QStringLiteral("Copy -> Outlook"),
        &CopyController::outlookCopyAllClick);
}

void CopyMenus::refresh(QMenu* menu)
{
    // The article and the words are read fresh each time, so the captions follow the current
    // detail area.
    const DisplayedArticle article = m_source.displayedArticle();
    const ReportWords words = m_source.words();
    for (QAction* item : menu->actions()) {
        const QVariant which = item->property(kShortCopy);
        if (!which.isValid()) {
            continue;
        }
        const ShortCopy copy = ShortCopy(which.toInt());
        const int tag = item->property(kTag).toInt();
        const QString caption = shortCopyPreview(copy, article, words.copy, tag);
        item->setText(caption);
        // By default an item shows only when its preview is non-empty; the branches below override
        // this for three kinds.
        bool visible = !caption.isEmpty();
        if (copy == ShortCopy::Id1MatchCode) {
            visible = visible && m_internal;
        } else if (copy == ShortCopy::AddInfo) {
            // A slot item follows only the slot's active flag, so it shows even with an empty
            // caption; tag 4 reads index 3.
            visible = article.addInfo[size_t(tag - 1)].active;
        } else if (copy == ShortCopy::PartNoAndTypeAndRestAndPU) {
            // This item shows whenever there is a row, whatever its caption.
            visible = article.hasRow;
        }
        item->setVisible(visible);
    }
    if (menu == m_photo || menu == m_symbol) {
        const auto caption = [menu](const char* name, const QString& text) {
            if (QAction* item = menu->findChild<QAction*>(QString::fromLatin1(name))) {
                item->setText(text);
            }
        };
        caption("CopyItemDrawing", words.photo + QStringLiteral(" -> ") + words.copy);
        caption("Copy_Photo", words.photo + QStringLiteral(" -> ") + words.copy);
        caption("Copy_Symbol", words.symbol + QStringLiteral(" -> ") + words.copy);
        caption("Copy_SymbolPhoto", words.symbol + QStringLiteral(" [jpg] -> ") + words.copyLink);
        caption("Copy_SymbolDXF", words.symbol + QStringLiteral(" [dxf] -> ") + words.copyLink);
    }
    if (menu == m_search || menu == m_onlineSearch) {
        // The online menu takes the article's caption as it stands. The search menu builds its
        // lead with the web-shop caption when there is a row, and in the form without an article
        // when there is none.
        QString lead;
        if (menu == m_onlineSearch) {
            lead = article.onlineSearchCaption;
        } else if (article.hasRow) {
            lead = searchDescription(article.id1Hint, words.webShop, article);
        } else {
            lead = onlineSearchDescription(article.id1Hint, article);
        }
        const SearchMenuCaptions captions = searchMenuCaptions(lead, words.copy);
        const QString texts[] = {captions.copy,   captions.outlook,          captions.firefox,
                                 captions.chrome, captions.internetExplorer, captions.edge};
        const QList<QAction*> items = menu->actions();
        // The online menu has only five items because its last target is skipped, so the last
        // caption is never set there.
        for (int i = 0; i < items.size() && i < 6; ++i) {
            items.at(i)->setText(texts[i]);
        }
    }
    if (menu == m_photo || menu == m_symbol) {
        // Only the photo menu holds these items, and in the symbol menu findChild simply finds
        // none. They show only with a photo name, which is also the only case in which the address
        // functions return anything.
        if (QAction* item = menu->findChild<QAction*>(QStringLiteral("CopyItemDrawingLink"))) {
            item->setText(words.photo + QStringLiteral(" -> ") + words.copyLink);
            item->setVisible(!article.photoName.isEmpty());
        }
        if (QAction* item = menu->findChild<QAction*>(QStringLiteral("CopyLinkPhoto"))) {
            item->setText(words.photo + QStringLiteral(" -> ") + words.copyLink);
            item->setVisible(!article.photoName.isEmpty());
        }
    }
    if (menu == m_quickData) {
        const QStringList captions = quickDataCaptions(article.quickData, words.copy);
        for (int tag = 1; tag <= 5; ++tag) {
            QAction* item = menu->findChild<QAction*>(QStringLiteral("CopyQuickDataSheet%1").arg(tag));
            if (!item) {
                continue;
            }
            // Rows beyond the caption count are hidden: with two captions, items 3 to 5 hide.
            // quickDataCaptions yields at most five.
            item->setVisible(tag <= captions.size());
            item->setText(tag <= captions.size() ? captions.at(tag - 1) : QString());
        }
        if (QAction* all = menu->findChild<QAction*>(QStringLiteral("CopyQuickDataSheetAll"))) {
            const QString caption = quickDataAllCaption(article.quickData, words.copy);
            all->setText(caption);
            all->setVisible(!caption.isEmpty());
        }
    }
    if (menu == m_addInfo[3]) {
        // This runs after the short-item loop, so its settings for MenuItemCopyAddInfo4 override
        // that loop's.
        refreshAlternatives(menu, article, words);
    }
}

void CopyMenus::refreshAlternatives(QMenu* menu, const DisplayedArticle& article, const ReportWords& words)
{
    const QString& copyWord = words.copy;
    const auto item = [menu](const QString& name) {
        return menu->findChild<QAction*>(name);
    };
    std::function<QString(const QString&)> fill;
    // Types get the current length filled in only for kind X with a non-empty EditX value. Without
    // the alternatives flag, all four pairs stay empty.
    if (article.kind == QLatin1String("X") && !article.editX.isEmpty()) {
        fill = [&article](const QString& type) {
            return fillLengthTemplate(type, article.editX);
        };
    }
    const std::array<AlternativePair, 4> pairs = article.alternatives
                                                     ? alternativePairs(article.addInfo[3].value, fill)
                                                     : std::array<AlternativePair, 4>{};
    // The first part number decides everything. Example: "P1;T1;P2;T2" shows items for
    // alternatives 1 and 2 and hides 3 and 4, while an empty first field hides every alternative
    // item even if later fields are filled.
    const bool shown = !pairs[0].partNo.isEmpty();
    const QString& d = article.alternativesDescription;
    for (int i = 1; i <= 4; ++i) {
        const AlternativePair& pair = pairs[size_t(i - 1)];
        const bool present = shown && !pair.partNo.isEmpty();
        QAction* copy = item(i == 1 ? QStringLiteral("MenuItemCopyAddInfo4")
                                    : QStringLiteral("MenuItemCopyAlternative%1").arg(i));
        // Items 2 to 4 are always updated and so hide when no alternatives are shown. Item 1 is
        // then left to refresh's slot rule and only loses its data. Example caption: description
        // Alt and type T2 at i 2 give "Alt 2: T2".
        if (copy && (shown || i > 1)) {
            copy->setVisible(present);
            copy->setText(d + QStringLiteral(" %1: ").arg(i) + pair.type);
            copy->setData(pair.type);
        } else if (copy) {
            // No alternatives: the item copies the label as every information item does.
            copy->setData(QVariant());
        }
        if (QAction* partNo = item(QStringLiteral("MenuItemCopyPNAlternative%1").arg(i))) {
            partNo->setVisible(present);
            partNo->setText(copyWord + QStringLiteral(": '") + pair.partNo + u'\'');
            partNo->setData(pair.partNo);
        }
        if (QAction* both = item(QStringLiteral("MenuItemCopyAllAlternative%1").arg(i))) {
            both->setVisible(present);
            both->setText(copyWord + QStringLiteral(": '") + pair.partNo + u' ' + pair.type + u'\'');
            // The data is the part number and type joined by a space, the same text the caption
            // shows between quotes.
            both->setData(QString(pair.partNo + u' ' + pair.type));
        }
        if (QAction* cad = item(QStringLiteral("MNUAlternativesCAD%1").arg(i))) {
            cad->setVisible(present);
            // The first item's arrows carry the emoji presentation selector, as the others do not.
            cad->setText(words.cad + QStringLiteral(":  ") + article.typeCode +
                         (i == 1 ? QStringLiteral(" \U0001F504\uFE0F") : QStringLiteral(" \U0001F504 ")) +
                         pair.type);
            cad->setData(pair.partNo);
        }
    }
    for (const char* name : {"N_AlternativesSeparator1", "N_AlternativesSeparator2", "MNUAlternativesCompare",
                             "MNUAlternativesCompareCOPY"}) {
        if (QAction* action = item(QLatin1String(name))) {
            action->setVisible(shown);
        }
    }
    if (QAction* compare = item(QStringLiteral("MNUAlternativesCompare"))) {
        compare->setText(article.alternativesCompareCaption);
    }
    if (QAction* compareCopy = item(QStringLiteral("MNUAlternativesCompareCOPY"))) {
        // The copy-link item gets an empty caption when there is no compare caption.
        compareCopy->setText(article.alternativesCompareCaption.isEmpty()
                                 ? QString()
                                 : words.copyLink + QStringLiteral(" >") +
                                       article.alternativesCompareCaption);
    }
    if (QAction* outlook = item(QStringLiteral("CopyA4O"))) {
        // The mail item of the slot menu is hidden while alternatives are shown.
        outlook->setVisible(!shown);
    }
}

void CopyMenus::attachToLabels(QWidget* panel)
{
    // Filters the three main labels and every label whose name starts with Label_Add_Info, helper
    // labels included; eventFilter gives the helpers no menu. attachContextMenu skips any widget
    // that the panel lacks.
    static const QStringList names{QStringLiteral("LabelPartNo"), QStringLiteral("LabelTypeCode"),
                                   QStringLiteral("LabelDESCRIPTION")};
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (names.contains(label->objectName()) ||
            label->objectName().startsWith(QStringLiteral("Label_Add_Info"))) {
            label->installEventFilter(this);
        }
    }
    attachContextMenu(panel->findChild<QWidget*>(QStringLiteral("Image_SI0")), m_photo);
    attachContextMenu(panel->findChild<QWidget*>(QStringLiteral("Image_Sym")), m_symbol);
    attachContextMenu(panel->findChild<QWidget*>(QStringLiteral("QuickDatasheet")), m_quickData);
    attachContextMenu(panel->findChild<QWidget*>(QStringLiteral("LabelSearchSP")), m_onlineSearch);
}

void CopyMenus::attachSearchMenu(QWidget* widget)
{
    attachContextMenu(widget, m_search);
}

void CopyMenus::attachContextMenu(QWidget* widget, QMenu* menu)
{
    if (!widget) {
        return;
    }
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context, so the connection ends with the menu.
    connect(widget, &QWidget::customContextMenuRequested, menu, [widget, menu](const QPoint& pos) {
        // A scroll area reports the position in its viewport.
        const auto* area = qobject_cast<QAbstractScrollArea*>(widget);
        // For a scroll area, pos is mapped from the viewport, since that is where a scroll area
        // reports it.
        menu->popup((area ? area->viewport() : widget)->mapToGlobal(pos));
    });
}

void CopyMenus::popupLabelMenu()
{
    if (m_pendingMenu) {
        // The menu opens where the cursor is when the timer fires, not where the click was.
        // Clearing it afterwards means one armed click opens at most one menu.
        m_pendingMenu->popup(QCursor::pos());
    }
    m_pendingMenu = nullptr;
}

bool CopyMenus::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    // Only a left double click on the three main labels is handled and consumed; every other event
    // is passed on.
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (name == QLatin1String("LabelPartNo") || name == QLatin1String("LabelTypeCode") ||
         name == QLatin1String("LabelDESCRIPTION"))) {
        // LabelDblClickToCopy: the label's text as it stands; the menu of the first click stays shut.
        m_labelClick->stop();
        m_pendingMenu = nullptr;
        if (const auto* label = qobject_cast<QLabel*>(watched); label && !label->text().isEmpty()) {
            m_controller.copyText(label->text(), true);
        }
        return true;
    }
    if (event->type() != QEvent::MouseButtonRelease) {
        return QObject::eventFilter(watched, event);
    }
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button != Qt::LeftButton) {
        return QObject::eventFilter(watched, event);
    }
    QMenu* menu = nullptr;
    if (name == QLatin1String("LabelPartNo")) {
        menu = m_partNo;
    } else if (name == QLatin1String("LabelTypeCode")) {
        menu = m_typeCode;
    } else if (name == QLatin1String("LabelDESCRIPTION")) {
        menu = m_description;
    } else if (name.startsWith(QLatin1String("Label_Add_Info")) && !name.endsWith(QLatin1String("_Helper"))) {
        bool ok = false;
        // The slot number follows the 14-character prefix: Label_Add_Info7 gives 7. A bare
        // Label_Add_Info does not parse and opens slot 1, and numbers outside 1..9 open no menu.
        const int slot = name.mid(14).toInt(&ok);
        menu = addInfoMenu(ok ? slot : 1);
    }
    if (menu) {
        // Restarting the timer replaces any menu still pending, and the menu opens only if no
        // double click arrives within the interval.
        m_pendingMenu = menu;
        m_labelClick->start(QApplication::doubleClickInterval());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kx
