/*
 * Drives the main window and the icon helpers through Qt Test to check that the tool bars show
 * every visible command and that icons exist, scale and follow the palette. ToolBarsTest starts a
 * MainWindowFixture on a temporary directory and fixes the window size. It then switches the
 * language and the caption mode and measures each visible tool button with visibleButtons and
 * checkBarShowsEverything. IconsTest calls icons::fileFor, fileForButton, named and
 * applyButtonsWithText directly, on image indexes, button names and a standalone QToolButton.
 * runToolBarTests builds one QApplication, runs IconsTest and then ToolBarsTest, and ORs their
 * exit codes into one result.
 */
#include "app/ui/mainwindow.h"
#include "base/images.h"
#include "base/ui/icons.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "qtestmain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace kx;

namespace {

// These are indexes into the LanguageCB combo box: the test selects one and expects kRightToLeft's
// entry to switch the window to Qt::RightToLeft, and kEnglish's entry to Qt::LeftToRight.
constexpr int kEnglish = 10;
constexpr int kRightToLeft = 26;

// The tool buttons a user can see on a bar: its own (named or carrying an action), not Qt's
// helpers.
QList<QToolButton*> visibleButtons(QWidget* bar)
{
    QList<QToolButton*> buttons;
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        // isVisibleTo(window) judges visibility relative to the window, so hidden buttons are
        // dropped whatever the window's own state; the qt_ prefix drops Qt's internal children
        // such as qt_toolbar_ext_button.
        if (button->isVisibleTo(bar->window()) && !button->objectName().startsWith(QLatin1String("qt_"))) {
            buttons << button;
        }
    }
    return buttons;
}

// Every visible button lies inside its bar, the bar inside the window, and no bar hides a
// button behind its extension arrow.
void checkBarShowsEverything(QWidget* bar)
{
    QVERIFY(bar);
    QWidget* window = bar->window();
    // The bar's rectangle is translated into window coordinates so it can be compared with
    // window->rect(), which starts at 0,0; the failure message carries the right edge to show how
    // far it overflows.
    const QRect barInWindow(bar->mapTo(window, QPoint(0, 0)), bar->size());
    QVERIFY2(window->rect().contains(barInWindow),
             qPrintable(bar->objectName() + u' ' + QString::number(barInWindow.right())));
    if (auto* toolBar = qobject_cast<QToolBar*>(bar)) {
        auto* extension = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        // A shown extension button means the QToolBar ran out of room and moved some buttons into
        // its overflow menu, where a user no longer sees them directly.
        QVERIFY2(!extension || !extension->isVisible(), qPrintable(bar->objectName()));
    }
    const QList<QToolButton*> buttons = visibleButtons(bar);
    // An empty list would let the loop below pass without checking anything, for example when the
    // bar exists but all its buttons are hidden.
    QVERIFY(!buttons.isEmpty());
    for (QToolButton* button : buttons) {
        const QRect inBar(button->mapTo(bar, QPoint(0, 0)), button->size());
        const QString what = bar->objectName() + u'/' + button->objectName() + u'/' + button->text();
        QVERIFY2(bar->rect().contains(inBar), qPrintable(what));
        // Not cut off by a panel or splitter around the bar either.
        QVERIFY2(button->visibleRegion().boundingRect() == button->rect(), qPrintable(what));
    }
}

} // namespace

// The tool bars of the main window at the size it opens with: every command a user can see is on
// screen, in both layouts and in both reading directions.
class ToolBarsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Four rows, the cross product of caption mode and reading direction; QFETCH in the test reads
    // the columns back by these names and types.
    void everyVisibleButtonIsOnScreen_data()
    {
        QTest::addColumn<bool>("withText");
        QTest::addColumn<int>("language");
        QTest::newRow("icons, English") << false << kEnglish;
        QTest::newRow("captions, English") << true << kEnglish;
        QTest::newRow("icons, right to left") << false << kRightToLeft;
        QTest::newRow("captions, right to left") << true << kRightToLeft;
    }

    void everyVisibleButtonIsOnScreen()
    {
        QFETCH(bool, withText);
        QFETCH(int, language);
        // The directory is passed to the fixture as its folder and is removed, with the copied
        // archives, when dir goes out of scope at the end of the row.
        QTemporaryDir dir;
        // With the local archives, as an installed program has them: the pictures fill the panel
        // and the document buttons show their local-archive icons.
        for (const char* archive : {"Pictures.PIC", "Catalog.EN.CAT", "Datasheets.EN.DAT"}) {
            // A failed copy stops the row here, before the window starts without the archives;
            // KESTRIX_ARCHIVE_DIR is a string literal joined to "/" by literal concatenation.
            QVERIFY(QFile::copy(QStringLiteral(KESTRIX_ARCHIVE_DIR "/") + QLatin1String(archive),
                                dir.path() + u'/' + QLatin1String(archive)));
        }
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        // The size is set before show and compared again after the language and caption switch, so
        // a bar cannot pass by growing the window.
        window->resize(720, 640);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Changing the index is what flips the layout direction, which the next line confirms
        // before any geometry is checked.
        window->findChild<QComboBox*>(QStringLiteral("LanguageCB"))->setCurrentIndex(language);
        QCOMPARE(window->layoutDirection(), language == kRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        window->applyButtonsWithText(withText);
        // The short wait runs the event loop so layouts settle after the style change before
        // buttons are measured.
        QTest::qWait(20);
        QCOMPARE(window->size(), QSize(720, 640));

        auto* documents = window->findChild<QWidget*>(QStringLiteral("ToolBarMain"));
        auto* top = window->findChild<QToolBar*>(QStringLiteral("ToolBarTop"));
        checkBarShowsEverything(documents);
        checkBarShowsEverything(top);
        auto* add = window->findChild<QToolButton*>(QStringLiteral("BtnAddToPartsList"));
        QVERIFY(add && add->isVisible());
        // The add button must count as one of ToolBarTop's own visible buttons, not merely be
        // visible somewhere in the window.
        QVERIFY(visibleButtons(top).contains(add));
        // The article's document buttons are all there to be seen.
        // Right-to-left languages have no add-to-basket button.
        auto* basket = documents->findChild<QToolButton*>(QStringLiteral("BtnAdd2Basket"));
        QVERIFY(basket);
        // The basket button exists in both directions but is visible only when the language is not
        // kRightToLeft.
        QCOMPARE(visibleButtons(documents).contains(basket), language != kRightToLeft);
        for (const char* name : {"BtnDocumentation", "BtnDataSheet", "BtnUserManual", "BtnCAD",
                                 "BtnSpareParts", "BtnAdd2Basket", "BtnCopyAll", "ButtonAdd2Schemix"}) {
            // The basket is skipped for right to left because it is expected hidden there, as
            // checked above.
            if (language == kRightToLeft && QLatin1String(name) == QLatin1String("BtnAdd2Basket")) {
                continue;
            }
            auto* button = documents->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(button && visibleButtons(documents).contains(button), name);
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->toolButtonStyle(),
                     withText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
            // The caption stays set in icon-only mode as well; only the style decides whether it
            // is drawn.
            QVERIFY(!button->text().isEmpty());
            if (!withText) {
                // The icon alone carries the caption as its tool tip, or the button's own hint.
                QVERIFY2(!button->toolTip().isEmpty(), name);
            }
        }
        // The add button lives on ToolBarTop, yet it must follow the same caption style as the
        // document buttons.
        QCOMPARE(add->toolButtonStyle(), withText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);

        // For a look at the window: KESTRIX_RENDER_DIR=folder.
        if (const QString renderDir = qEnvironmentVariable("KESTRIX_RENDER_DIR"); !renderDir.isEmpty()) {
            // Saves the rendered window per row, for example window-captions-26.png for captions
            // with language 26.
            window->grab().save(
                renderDir +
                QStringLiteral("/window-%1-%2.png").arg(withText ? "captions" : "icons").arg(language));
        }
    }

    // Narrower than it opens, the document buttons wrap into more rows and the add button stays.
    void narrowWindowWrapsAndKeepsTheAddButton()
    {
        // No archives are copied here, so this test runs on an empty folder.
        QTemporaryDir dir;
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        window->resize(720, 640);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::qWait(20);
        auto* documents = window->findChild<QWidget*>(QStringLiteral("ToolBarMain"));
        // The height at 720 wide is the baseline: at 560 the bar must be strictly taller, which
        // shows it wrapped into more rows, and checkBarShowsEverything then rules out clipped or
        // hidden buttons.
        const int wideHeight = documents->height();
        window->resize(560, 640);
        QTest::qWait(20);
        QVERIFY(documents->height() > wideHeight);
        checkBarShowsEverything(documents);
        auto* top = window->findChild<QToolBar*>(QStringLiteral("ToolBarTop"));
        QVERIFY(visibleButtons(top).contains(
            window->findChild<QToolButton*>(QStringLiteral("BtnAddToPartsList"))));
        // The add button's rectangle is mapped into ToolBarTop's coordinates, so the check fails
        // if the narrower window pushes it past the bar's edge.
        const QRect add(
            window->findChild<QToolButton*>(QStringLiteral("BtnAddToPartsList"))->mapTo(top, QPoint()),
            window->findChild<QToolButton*>(QStringLiteral("BtnAddToPartsList"))->size());
        QVERIFY(top->rect().contains(add));
    }
};

// The icon set behind the image indexes, on light and dark windows, and without its files.
class IconsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyImageIndexHasAnIcon()
    {
        using namespace images;
        // Each entry is an icon name for icons::named; the last five are given as names directly,
        // not through an index.
        const QStringList files = {icons::fileFor(ClipboardMonitorOff),
                                   icons::fileFor(ClipboardMonitorOn),
                                   icons::fileFor(ReturnActionOff),
                                   icons::fileFor(ReturnActionOn),
                                   icons::fileFor(Copy),
                                   icons::fileFor(Mail),
                                   icons::fileFor(Firefox),
                                   icons::fileFor(Chrome),
                                   icons::fileFor(InternetExplorer),
                                   icons::fileFor(Download),
                                   icons::fileFor(Edge),
                                   icons::fileFor(Link),
                                   icons::fileFor(ConfigurationNotChecked),
                                   icons::fileFor(ConfigurationInconsistent),
                                   icons::fileFor(ConfigurationConsistent),
                                   icons::fileFor(QrCode),
                                   icons::fileFor(PdfInBrowser),
                                   icons::fileFor(SystemBrowser),
                                   icons::fileFor(Documentation),
                                   icons::fileFor(Datasheet),
                                   icons::fileFor(DocumentationLocal),
                                   icons::fileFor(DatasheetLocal),
                                   icons::fileFor(AppStoreCode),
                                   icons::fileFor(OrderIdentifier),
                                   icons::fileFor(PlacementLeft),
                                   icons::fileFor(PlacementRight),
                                   icons::fileFor(PlacementBottom),
                                   icons::fileFor(PlacementNone),
                                   icons::fileFor(PlacementIntegrated),
                                   icons::fileFor(PlacementTop),
                                   icons::fileFor(ExportCopyAll),
                                   icons::fileFor(ExportSpreadsheet),
                                   QStringLiteral("kestrix"),
                                   QStringLiteral("history"),
                                   QStringLiteral("settings"),
                                   QStringLiteral("quick-start"),
                                   QStringLiteral("word-processor")};
        for (const QString& file : files) {
            // fileFor returns an empty string for an index without a picture, as the checks after
            // the loop show, so an empty entry flags a listed index that has no file.
            QVERIFY2(!file.isEmpty(), "an index without a file");
            const QIcon icon = icons::named(file);
            QVERIFY2(!icon.isNull(), qPrintable(file));
            for (int size : {16, 24, 32}) {
                // actualSize is never larger than the request, so equality at 16, 24 and 32 means
                // each size is fully covered, not drawn smaller.
                QCOMPARE(icon.actualSize(QSize(size, size)), QSize(size, size));
                // Crisp at twice the pixels: a pixmap drawn for the high-density size, not scaled.
                QCOMPARE(icon.pixmap(QSize(size, size), 2.0).size(), QSize(size, size) * 2);
            }
        }
        // Indexes a list does not hold have no picture.
        QVERIFY(icons::fileFor(Menu(6)).isEmpty());
        // AppStoreNone, like the out-of-list Menu(6), maps to no file.
        QVERIFY(icons::fileFor(AppStoreNone).isEmpty());
    }

    void everyNamedButtonHasAnIconFile()
    {
        for (const char* name : {"BtnDocumentation",
                                 "BtnDataSheet",
                                 "BtnRelDataSheet",
                                 "BtnUserManual",
                                 "BtnAccessories",
                                 "BtnCAD",
                                 "BtnSpareParts",
                                 "BtnAdd2Basket",
                                 "BtnCopyAll",
                                 "ButtonAdd2Schemix",
                                 "BtnAddToPartsList",
                                 "BtnInsertBeforeInPartslist",
                                 "BtnInsertAfterInPartslist",
                                 "BtnExchangeInPartslist",
                                 "ShowPartslist",
                                 "ButtonSavePL",
                                 "ButtonLoadPL",
                                 "Cut",
                                 "DelAll",
                                 "SortFirst",
                                 "BtnSortUp",
                                 "BtnSortDown",
                                 "SortLast",
                                 "BtnRoundPackagingUnits",
                                 "BtnConsolidate",
                                 "ButtonAutoFit",
                                 "BtnSettings",
                                 "BtnClipBrdMonitoring",
                                 "ButtonActionOnReturn",
                                 "BtnHistory"}) {
            // fileForButton maps a button's object name to an icon name; the name must be
            // non-empty and must also resolve to a non-null icon.
            const QString file = icons::fileForButton(QLatin1String(name));
            QVERIFY2(!file.isEmpty(), name);
            QVERIFY2(!icons::named(file).isNull(), name);
        }
    }

    // The neutral strokes follow the palette: dark on a light window, light on a dark one.
    void neutralStrokesFollowThePalette()
    {
        // Only pixels with alpha above 200 count, which leaves out the transparent background and
        // faint anti-aliased edges. With no such pixel the result stays {0, 255}, which fails both
        // checks below.
        const auto brightestAndDarkest = [](const QPalette& palette) {
            const QImage image = icons::named(QStringLiteral("copy"), palette).pixmap(32).toImage();
            int lightest = 0;
            int darkest = 255;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() > 200) {
                        lightest = std::max(lightest, c.lightness());
                        darkest = std::min(darkest, c.lightness());
                    }
                }
            }
            return std::pair{lightest, darkest};
        };
        QPalette light;
        // Only WindowText is set on each palette, so any change in the strokes can come only from
        // that role.
        light.setColor(QPalette::WindowText, Qt::black);
        QPalette dark;
        dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        // On black text the darkest opaque pixel must be below 40 of 255; on 0xEE text the
        // lightest must be above 200.
        QVERIFY(brightestAndDarkest(light).second < 40);
        QVERIFY(brightestAndDarkest(dark).first > 200);
    }

    // A missing icon leaves the button its caption in either layout.
    void missingIconShowsTheCaption()
    {
        // Both an unknown name and an empty name give a null icon rather than a placeholder
        // picture.
        QVERIFY(icons::named(QStringLiteral("no-such-icon")).isNull());
        QVERIFY(icons::named(QString()).isNull());
        QToolButton button;
        button.setObjectName(QStringLiteral("BtnCAD"));
        button.setText(QStringLiteral("CAD"));
        button.setIcon(icons::named(QStringLiteral("no-such-icon")));
        // Without an icon both modes fall back to text only, so the button never shows an empty
        // picture.
        for (bool withText : {false, true}) {
            icons::applyButtonsWithText(&button, withText);
            QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextOnly);
            QCOMPARE(button.text(), QStringLiteral("CAD"));
        }
        // With its icon it turns icon-only and says the caption as tool tip; a new caption follows.
        button.setIcon(icons::named(icons::fileForButton(button.objectName())));
        // With a real icon and captions off, the style becomes icon-only and the caption moves
        // into the tool tip.
        icons::applyButtonsWithText(&button, false);
        QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(button.toolTip(), QStringLiteral("CAD"));
        // The tool tip is rebuilt on each call and drops the mnemonic marker, so "&Drawing" gives
        // "Drawing".
        button.setText(QStringLiteral("&Drawing"));
        icons::applyButtonsWithText(&button, false);
        QCOMPARE(button.toolTip(), QStringLiteral("Drawing"));
        // A hint of the button's own stays.
        button.setToolTip(QStringLiteral("CAD and drawings (right-click for more)"));
        // With kxCaptionTip set to false, the next call keeps the tool tip that was set just
        // before instead of replacing it with the caption.
        button.setProperty("kxCaptionTip", false);
        icons::applyButtonsWithText(&button, false);
        QCOMPARE(button.toolTip(), QStringLiteral("CAD and drawings (right-click for more)"));
    }
};

namespace {

// Both classes share one application object, as they did when this file was a program of its own.
int runToolBarTests(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Each qExec returns zero only when its class passed, so ORing the two makes the result
    // non-zero if either class failed.
    int status = 0;
    {
        // Each test object is destroyed in its own scope before the next one runs, while app
        // outlives both; IconsTest runs first.
        IconsTest icons;
        status |= QTest::qExec(&icons, argc, argv);
    }
    {
        ToolBarsTest bars;
        status |= QTest::qExec(&bars, argc, argv);
    }
    return status;
}

} // namespace

// The runner macro from qtestmain.h receives runToolBarTests, which takes argc and argv and
// returns the combined status.
KESTRIX_QTEST_RUNNER(runToolBarTests)
#include "test_toolbars.moc"
