/*
 * Turns icon base names into rendered QIcons and maps image indexes and tool-button object names
 * to those base names. named loads an SVG from the ":/icons/" resources, puts the palette's active
 * window-text colour in place of "currentColor", renders it at three sizes and two pixel ratios,
 * and caches the result per name and colour. decorate walks a widget tree and gives icon-less
 * actions and tool buttons the icon their object name maps to. applyButtonsWithText then picks
 * each button's style and tool tip from whether it has an icon, keeping its state in two dynamic
 * properties on the button.
 */
#include "base/ui/icons.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>

namespace kx::icons {

namespace {

// The sizes the set is drawn for, and the pixel ratios of ordinary and high-density screens.
constexpr int kSizes[] = {16, 24, 32};
// Each size is drawn once per ratio, so an icon holds six pixmaps: 16, 24 and 32 device pixels at
// ratio 1, and 32, 48 and 64 at ratio 2.
constexpr qreal kRatios[] = {1.0, 2.0};

// Marks a button whose caption is information in itself (a delivery date), not a name.
constexpr char kCaptionAlways[] = "kxCaptionAlways";

// Marks a tool tip that only repeats the caption, so that a new caption replaces it.
constexpr char kCaptionTip[] = "kxCaptionTip";

QIcon render(const QString& name, const QColor& neutral)
{
    QFile file(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
    // An empty name returns before any file is read, and a name with no file in the resources
    // gives a null icon as well.
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray svg = file.readAll();
    // The colour goes in as "#rrggbb" text, so every neutral stroke in the file takes the
    // palette's text colour while accent colours stay as written.
    svg.replace("currentColor", neutral.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return {};
    }
    QIcon icon;
    for (int size : kSizes) {
        for (qreal ratio : kRatios) {
            // The pixmap holds size * ratio device pixels but, with its ratio set, counts as size
            // logical pixels, which is the rect the renderer draws into.
            QPixmap pixmap(QSize(size, size) * ratio);
            pixmap.setDevicePixelRatio(ratio);
            // A new QPixmap's contents are undefined, so it is cleared to transparent before
            // drawing.
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer.render(&painter, QRectF(0, 0, size, size));
            painter.end();
            icon.addPixmap(pixmap);
        }
    }
    return icon;
}

template <typename Index, size_t N>
QString lookUp(const std::pair<Index, const char*> (&table)[N], Index index)
{
    // Linear scan of a small static table: the first entry with the key wins, and an index not in
    // the table gives an empty string, which named turns into a null icon.
    for (const auto& [key, file] : table) {
        if (key == index) {
            return QLatin1String(file);
        }
    }
    return {};
}

} // namespace

QIcon named(const QString& name, const QPalette& palette)
{
    // Rendering is cheap but tool bars ask for the same icons on every language switch.
    static QHash<QString, QIcon> cache;
    const QColor neutral = palette.color(QPalette::Active, QPalette::WindowText);
    // The key joins the name and the colour, as in "basket|#000000", so the same file under a dark
    // palette is a separate entry.
    const QString key = name + u'|' + neutral.name();
    if (auto it = cache.constFind(key); it != cache.constEnd()) {
        return *it;
    }
    QIcon icon = render(name, neutral);
    // Null icons for missing files are stored too, so each missing name is looked up once per
    // colour; entries are never removed.
    cache.insert(key, icon);
    return icon;
}

QIcon named(const QString& name)
{
    // Renders with the application-wide palette rather than a particular widget's.
    return named(name, QApplication::palette());
}

QString fileFor(images::Switch index)
{
    using namespace images;
    static const std::pair<Switch, const char*> table[] = {
        {ClipboardMonitorOff, "monitor-off"},
        {ClipboardMonitorOn, "monitor-on"},
        {ReturnActionOff, "return-off"},
        {ReturnActionOn, "return-on"},
    };
    return lookUp(table, index);
}

QString fileFor(images::Menu index)
{
    using namespace images;
    static const std::pair<Menu, const char*> table[] = {
        {Copy, "copy"},
        {Mail, "mail"},
        {Firefox, "browser-firefox"},
        {Chrome, "browser-chrome"},
        {InternetExplorer, "browser-ie"},
        {Download, "download"},
        {Edge, "browser-edge"},
        {Link, "link"},
        {ConfigurationNotChecked, "config-unchecked"},
        {ConfigurationInconsistent, "config-inconsistent"},
        {ConfigurationConsistent, "config-consistent"},
        {QrCode, "qrcode"},
        {PdfInBrowser, "pdf-browser"},
        {SystemBrowser, "browser-system"},
    };
    return lookUp(table, index);
}

QString fileFor(images::Document index)
{
    using namespace images;
    static const std::pair<Document, const char*> table[] = {
        {Documentation, "documents"},
        {Datasheet, "datasheet"},
        {DocumentationLocal, "documents-local"},
        {DatasheetLocal, "datasheet-local"},
    };
    return lookUp(table, index);
}

QString fileFor(images::AppStore index)
{
    using namespace images;
    static const std::pair<AppStore, const char*> table[] = {
        {AppStoreCode, "appstore"},
        {OrderIdentifier, "order-id"},
    };
    return lookUp(table, index);
}

QString fileFor(images::Placement index)
{
    using namespace images;
    static const std::pair<Placement, const char*> table[] = {
        {PlacementLeft, "align-left"},
        {PlacementRight, "align-right"},
        {PlacementBottom, "align-bottom"},
        {PlacementNone, "align-none"},
        {PlacementIntegrated, "align-integrated"},
        {PlacementTop, "align-top"},
    };
    return lookUp(table, index);
}

QString fileFor(images::ExportButton index)
{
    using namespace images;
    // ExportCopyAll reuses the "copy" file, so it shares the cached icon with the Copy menu image
    // under the same palette.
    static const std::pair<ExportButton, const char*> table[] = {
        {ExportCopyAll, "copy"},
        {ExportSpreadsheet, "spreadsheet"},
    };
    return lookUp(table, index);
}

QString fileForButton(const QString& objectName)
{
    // The hash is built once, on the first call, by the immediately invoked lambda; several names,
    // such as a single and a Multi variant, point at the same file and so share one cached icon.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const std::pair<const char*, const char*> rows[] = {
            // The detail panel's document buttons.
            {"BtnDocumentation", "documents"},
            {"BtnDataSheet", "datasheet"},
            {"BtnRelDataSheet", "datasheet-reliability"},
            {"BtnUserManual", "manual"},
            {"BtnAccessories", "accessories"},
            {"BtnCAD", "cad"},
            {"BtnCADCompare", "cad-compare"},
            {"BtnSpareParts", "spare-parts"},
            {"BtnAdd2Basket", "basket"},
            {"BtnAdd2BasketMulti", "basket"},
            {"BtnCopyAll", "copy"},
            {"ButtonAdd2Schemix", "schemix"},
            {"ButtonAdd2SchemixMulti", "schemix"},
            {"BtnDeliveryDate", "delivery"},
            {"BtnFiori", "fiori"},
            {"BtnCompareMulti", "compare"},
            {"ButtonGetLocalPIC", "download"},
            // The parts-list commands of the main window.
            {"BtnAddToPartsList", "partslist-add"},
            {"BtnAddToPartsListMulti", "partslist-add"},
            {"BtnInsertBeforeInPartslist", "partslist-insert-before"},
            {"BtnInsertBeforeInPartslistMulti", "partslist-insert-before"},
            {"BtnInsertAfterInPartslist", "partslist-insert-after"},
            {"BtnInsertAfterInPartslistMulti", "partslist-insert-after"},
            {"BtnExchangeInPartslist", "partslist-replace"},
            {"ShowPartslist", "partslist-show"},
            {"ShowHidePartsListWindow", "partslist-show"},
            // The main window's own commands.
            {"ButtonAutoFitProductList", "autofit"},
            {"BtnSettings", "settings"},
            {"BtnHistory", "history"},
            {"BtnClipBrdMonitoring", "monitor-on"},
            {"ButtonActionOnReturn", "return-on"},
            {"BtnCheckConfiguration", "config-unchecked"},
            {"RightButton", "browser-system"},
            // The parts-list window's tool bar.
            {"ButtonSavePL", "partslist-save"},
            {"ButtonLoadPL", "partslist-open"},
            {"Cut", "cut"},
            {"DelAll", "delete"},
            {"SortFirst", "move-top"},
            {"BtnSortUp", "move-up"},
            {"BtnSortDown", "move-down"},
            {"SortLast", "move-bottom"},
            {"BtnRoundPackagingUnits", "round-up"},
            {"BtnConsolidate", "sum"},
            {"ButtonAutoFit", "autofit"},
            {"ButtonPartslistCompare", "compare"},
            {"ExcelRun", "spreadsheet"},
            {"Copy_Image", "copy"},
            {"Add2Schemix", "schemix"},
            {"BtnAddPartslistToOnlineBasket", "basket"},
            {"ButtonQuickStart", "quick-start"},
        };
        for (const auto& [button, file] : rows) {
            t.insert(QLatin1String(button), QLatin1String(file));
        }
        return t;
    }();
    // A name not in the table, an empty object name included, gives an empty string.
    return table.value(objectName);
}

void decorate(QWidget* root)
{
    if (!root) {
        return;
    }
    QList<QToolBar*> bars = root->findChildren<QToolBar*>();
    // findChildren searches descendants only, so root is added by hand when it is itself a tool
    // bar.
    if (auto* bar = qobject_cast<QToolBar*>(root)) {
        bars << bar;
    }
    for (QToolBar* bar : std::as_const(bars)) {
        for (QAction* action : bar->actions()) {
            const QString file = fileForButton(action->objectName());
            // An action that already has an icon keeps it; a new icon is rendered in the bar's
            // palette, so a bar with its own colours gets strokes to match.
            if (action->icon().isNull() && !file.isEmpty()) {
                action->setIcon(named(file, bar->palette()));
            }
        }
    }
    for (QToolButton* button : root->findChildren<QToolButton*>()) {
        // A button that already has any icon keeps it; only buttons whose name maps to a file and
        // whose icon is null are filled.
        if (!button->icon().isNull()) {
            continue;
        }
        const QString file = fileForButton(button->objectName());
        if (!file.isEmpty()) {
            button->setIcon(named(file, button->palette()));
        }
    }
}

void keepCaption(QToolButton* button)
{
    // The flag is a dynamic property read by applyButtonsWithText, so it has to be set before that
    // call for the layout to honour it.
    button->setProperty(kCaptionAlways, true);
}

void applyButtonsWithText(QToolButton* button, bool withText)
{
    const bool hasIcon = !button->icon().isNull();
    if (button->property(kCaptionAlways).toBool()) {
        // Caption-keeping buttons ignore withText: the text stands beside the icon, or alone when
        // there is no icon, and the tool tip is left untouched.
        button->setToolButtonStyle(hasIcon ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
        return;
    }
    if (!hasIcon) {
        // Nothing to show but the caption, whichever layout is chosen.
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        button->setToolButtonStyle(withText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    }
    // An icon alone says its caption in the tool tip; a hint of the button's own stays. A tool
    // bar's action button takes its tip from the action, which defaults to the caption.
    if (button->defaultAction()) {
        // A button driven by an action returns before the tool tip is touched, so the tip the
        // action supplies stays.
        return;
    }
    // kCaptionTip marks a tip this function wrote itself; without the mark, a tip set on an
    // earlier call would pass for a hand-written hint and a later caption change would not reach
    // it. An empty tip counts as free to fill.
    const bool tipIsCaption = button->toolTip().isEmpty() || button->property(kCaptionTip).toBool();
    if (tipIsCaption) {
        QString caption = button->text();
        // Removes the mnemonic markers, so the caption "&Save" becomes the tip "Save".
        caption.remove(u'&');
        button->setToolTip(caption);
        // The tip is written in both layouts and for icon-less buttons alike, so switching layouts
        // leaves nothing to clear.
        button->setProperty(kCaptionTip, true);
    }
}

void applyButtonsWithText(QWidget* root, bool withText)
{
    if (!root) {
        return;
    }
    QList<QToolButton*> buttons = root->findChildren<QToolButton*>();
    // As in decorate, root itself is added when it is a tool button, since findChildren leaves it
    // out.
    if (auto* button = qobject_cast<QToolButton*>(root)) {
        buttons << button;
    }
    for (QToolButton* button : std::as_const(buttons)) {
        // A tool bar's own buttons carry its actions and no name; Qt's helpers (the extension
        // arrow, scroll arrows) are named "qt_..." and left alone.
        const QString name = button->objectName();
        // An unnamed button counts only when its parent widget is a tool bar; an unnamed button
        // inside a plain frame is skipped.
        const bool actionButton = name.isEmpty() && qobject_cast<QToolBar*>(button->parentWidget());
        // Quick-start buttons are pictures of the site's own choosing, their captions commands.
        if ((name.isEmpty() && !actionButton) || name.startsWith(QLatin1String("qt_")) ||
            name.startsWith(QLatin1String("SpeedButtonAdd"))) {
            continue;
        }
        applyButtonsWithText(button, withText);
    }
}

} // namespace kx::icons
