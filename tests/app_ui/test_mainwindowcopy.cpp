/*
 * Drives the main window's copy commands through a fixture started in a fresh temporary folder,
 * then checks what reaches the system clipboard or the link opener. Every test goes through start,
 * which sets the clipboard service's settle time to zero and replaces the copy controller's export
 * dialog with a runner that answers Clipboard without showing the form. Context menus are opened
 * by sending a synthetic right-click event, found by object name and driven by triggering their
 * actions directly. test::MonitorSearches counts what the clipboard monitor takes up. The
 * program's own copies count zero and copied addresses count one.
 */
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/builddata.h"
#include "catalogue/resourcesource.h"
#include "mainwindowfixture.h"
#include "output/clipboardservice.h"
#include "output/mailorword.h"
#include "output/reportinput.h"
#include "output/ui/copycontroller.h"
#include "output/ui/detailpanel.h"
#include "output/ui/exportformmulit.h"
#include "output/ui/linklabel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kx;

// The copy commands in the real window on the embedded sample catalogue.
class MainWindowCopyTest : public QObject
{
    Q_OBJECT

private:
    // Returns the fixture with a settle time of 0 ms, so the tests read the clipboard right after
    // a click. The installed runner returns ExportFormMulit::Clipboard without touching the form.
    // Tests that need form options, such as the basket checkbox, install their own runner
    // afterwards.
    std::unique_ptr<test::MainWindowFixture> start(const QString& folder)
    {
        // Each call starts a new window on `folder`, so settings written there by an earlier
        // fixture are read again.
        auto fixture = test::MainWindowFixture::start(folder);
        fixture->window->clipboardService()->setSettleMilliseconds(0);
        fixture->window->copyController()->setDialogRunner(
            [](ExportFormMulit&) { return int(ExportFormMulit::Clipboard); });
        return fixture;
    }

    // A right click's context menu on `widget`; returns the menu that opened.
    static QMenu* openContextMenu(MainWindow* window, QWidget* widget, const char* menuName)
    {
        // Uses the mouse reason, with the widget point (3, 3) and its global position, as a real
        // right click at that spot would produce.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), widget->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(widget, &event);
        // Looks the menu up by object name anywhere under the window. It counts as opened only
        // while visible, so a click that shows nothing gives nullptr for the caller's QVERIFY.
        auto* menu = window->findChild<QMenu*>(QLatin1String(menuName));
        return menu && menu->isVisible() ? menu : nullptr;
    }

    // Finds an action by object name among the menu's children, or nullptr when none matches.
    static QAction* item(QMenu* menu, const char* name)
    {
        return menu->findChild<QAction*>(QLatin1String(name));
    }

    // Finds any widget under the window by object name, or nullptr when none matches.
    static QWidget* widget(MainWindow* window, const char* name)
    {
        return window->findChild<QWidget*>(QLatin1String(name));
    }

private Q_SLOTS:
    // BtnCopyAll must carry a drop-down menu, and its plain click copies the shown article's
    // report in both HTML and text form.
    void copyButtonPutsTheReportOfTheShownArticle()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        MainWindow* window = fixture->window.get();
        auto* button = window->findChild<QToolButton*>(QStringLiteral("BtnCopyAll"));
        QVERIFY(button);
        QVERIFY(button->menu());
        // Counting starts only here, so just the click below is measured.
        test::MonitorSearches searches(*window);
        button->click();
        const QString partNo = QString::fromLatin1(builddata::kDefaultArticlePartNo);
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        const QByteArray html = mime->data(QStringLiteral("text/html"));
        // The HTML form starts with the report table. The text form carries a 'Part no. : ' line
        // that ends in CRLF.
        QVERIFY(html.startsWith("<body><br><table border=\"0\"><tr>"));
        QVERIFY(html.contains(QByteArray("Documentation</a>")));
        // The documentation link holds the part number as a path segment plus the autoShowCatPDF
        // query. It is checked against the raw HTML bytes.
        const QByteArray documentation = "/a/" + partNo.toLatin1() + "/?autoShowCatPDF=true&fwacid=";
        QVERIFY2(html.contains(documentation), html.constData());
        QVERIFY(mime->text().contains(QStringLiteral("Part no. : ") + partNo + QStringLiteral("\r\n")));
        QCOMPARE(searches.count, 0); // the program's own copy: the monitor leaves it alone

        // A quantity typed after the article was shown goes into the web shop's basket link.
        window->copyController()->setDialogRunner([](ExportFormMulit& form) {
            // This runner ticks CB_Add2Basket before answering Clipboard, so the next copy
            // includes the shop's basket link.
            form.findChild<QCheckBox*>(QStringLiteral("CB_Add2Basket"))->setChecked(true);
            return int(ExportFormMulit::Clipboard);
        });
        // The quantity is set after the article is already shown. The copy still picks up the
        // value 7 for q_1.
        window->searchBar()->quantity()->setValue(7);
        button->click();
        const QByteArray basket = QApplication::clipboard()->mimeData()->data(QStringLiteral("text/html"));
        const QByteArray expected = QByteArray("ols/addtobasket/wrap?m_1=") + partNo.toLatin1();
        // Accepts either an HTML-escaped or a bare ampersand between m_1 and q_1. For example,
        // with part number P the link reads either m_1=P&amp;q_1=7 or m_1=P&q_1=7.
        QVERIFY2(basket.contains(QByteArray(expected + "&amp;q_1=7")) ||
                     basket.contains(QByteArray(expected + "&q_1=7")),
                 basket.constData());
    }

    // Selects rows 0..2 across columns 0..14 with ClearAndSelect|Rows. copyTableLineClick then
    // copies them as tab-separated lines joined by CRLF.
    void tableOfTheSelectedRows()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        ProductListView* list = fixture->window->productList();
        list->selectionModel()->select(
            QItemSelection(list->model()->index(0, 0), list->model()->index(2, 14)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        fixture->window->copyController()->copyTableLineClick();
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        // The text ends in CRLF, so split leaves an empty string after the third row.
        QCOMPARE(lines.size(), 5); // header, three rows, the empty rest
        // Each header caption is followed by a tab, so the header line ends with one.
        QCOMPARE(lines.at(0), QStringLiteral("Part no.\tType\tDesignation\tLinks\t"));
        // The first field of the first data line matches the part number of the first selected
        // row.
        QCOMPARE(lines.at(1).split(u'\t').at(0), list->selectedRows().front()->data.partNo);
    }

    // The copy dialog's choices are written when the window closes and are read back by a second
    // window on the same folder.
    void dialogChoicesSurviveARestart()
    {
        // Both windows share `dir`. The inner block destroys the first fixture before the second
        // starts.
        QTemporaryDir dir;
        {
            auto fixture = start(dir.path());
            ExportFormMulit* dialog = fixture->window->copyController()->dialog();
            // A fresh folder starts with Add2Basket unticked, so the restarted state below can
            // only come from the saved settings.
            QVERIFY(!dialog->option(CopyOption::Add2Basket)->isChecked());
            dialog->option(CopyOption::Add2Basket)->setChecked(true);
            dialog->starBox()->setChecked(true);
            // Closing the window writes the choices. Afterwards the settings key MulitSelect25
            // reads true.
            fixture->window->close();
            QVERIFY(fixture->settings.readBool(QStringLiteral("MulitSelect25"), false));
        }
        auto fixture = start(dir.path());
        ExportFormMulit* dialog = fixture->window->copyController()->dialog();
        QVERIFY(dialog->option(CopyOption::Add2Basket)->isChecked());
        QVERIFY(dialog->starBox()->isChecked());
        // Doku is ticked in the restarted dialog even though this test never set it.
        QVERIFY(dialog->option(CopyOption::Doku)->isChecked());
    }

    // The product list's context menu shows copy, documentation and the parts-list submenu for a
    // small selection. For a selection of a hundred rows or more it hides the drawing, basket,
    // parts-list and comparison entries.
    void productListMenuOffersWhatTheButtonsAllow()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        MainWindow* window = fixture->window.get();
        ProductListView* list = window->productList();
        // The click goes to the viewport, the widget that receives mouse events in an item view.
        QMenu* menu = openContextMenu(window, list->viewport(), "PopupMenuDetails");
        QVERIFY2(menu, "a right click on the product list opens its menu");
        QVERIFY(item(menu, "DMCopy")->isVisible());
        QVERIFY(item(menu, "DMDocumenation")->isVisible());
        // The ten parts lists of the add button are offered here too.
        QMenu* addToLists = window->partsList()->addToListMenu();
        // The submenu is the parts list's own QMenu, inserted through its menuAction. It holds
        // entries up to DMAdd2Partslist10.
        QVERIFY(menu->actions().contains(addToLists->menuAction()));
        QVERIFY(addToLists->menuAction()->isVisible());
        QVERIFY(addToLists->findChild<QAction*>(QStringLiteral("DMAdd2Partslist10")));

        // DMCopy copies the report of the current row. The part number is read from currentRow
        // after the trigger.
        item(menu, "DMCopy")->trigger();
        const QString partNo = list->currentRow()->data.partNo;
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Part no. : ") + partNo));
        // Hidden so that the visibility check in the next openContextMenu reflects a newly shown
        // menu.
        menu->hide();

        // A hundred rows or more: no drawing, no basket, no parts lists, no comparison.
        list->selectionModel()->select(
            QItemSelection(list->model()->index(0, 0), list->model()->index(119, 14)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Indexes 0..119 select 120 rows. The menu is opened again so its entries reflect the new
        // selection.
        menu = openContextMenu(window, list->viewport(), "PopupMenuDetails");
        QVERIFY(menu);
        QVERIFY(!addToLists->menuAction()->isVisible());
        QVERIFY(!item(menu, "DMSchemix")->isVisible());
        QVERIFY(!item(menu, "DMAdd2Basket")->isVisible());
        QVERIFY(!item(menu, "DMCompare")->isVisible());
        // DMCopy stays visible at every selection size checked here.
        QVERIFY(item(menu, "DMCopy")->isVisible());
        menu->hide();
    }

    // The photo and symbol menus copy image addresses as plain text followed by CRLF.
    void pictureMenusCopyThePicturesAndTheirAddresses()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        MainWindow* window = fixture->window.get();
        DetailPanel* panel = window->detailPanel();
        // linkTarget gives the address behind LabelPhoto. For the sample article it is the 540x625
        // image.
        const QString photo = panel->linkTarget(QStringLiteral("LabelPhoto"));
        QVERIFY(photo.endsWith(QStringLiteral("_540x625-j.jpg")));

        QMenu* photoMenu = openContextMenu(window, widget(window, "Image_SI0"), "PopupMenuCopyPhoto");
        QVERIFY2(photoMenu, "a right click on the photo opens its copy menu");
        QCOMPARE(item(photoMenu, "CopyLinkPhoto")->text(), QStringLiteral("Photo -> Copy Link"));
        // Counting starts right before the address copy.
        test::MonitorSearches searches(*window);
        item(photoMenu, "CopyLinkPhoto")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), photo + QStringLiteral("\r\n"));
        QVERIFY2(searches.count == 1, "a copied address is left to the monitor");
        // CopyItemDrawingLink copies the same address at the smaller size. For example, a name
        // ending _540x625-j.jpg becomes one ending _168x126-j.jpg.
        item(photoMenu, "CopyItemDrawingLink")->trigger();
        QString medium = photo;
        medium.replace(QStringLiteral("_540x625-j.jpg"), QStringLiteral("_168x126-j.jpg"));
        QCOMPARE(QApplication::clipboard()->text(), medium + QStringLiteral("\r\n"));
        photoMenu->hide();

        // The symbol menu copies the address behind LabelSymbol in the same CRLF-terminated form.
        QMenu* symbolMenu = openContextMenu(window, widget(window, "Image_Sym"), "PopupMenuCopySymbol");
        QVERIFY2(symbolMenu, "a right click on the symbol opens its copy menu");
        item(symbolMenu, "Copy_SymbolPhoto")->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 panel->linkTarget(QStringLiteral("LabelSymbol")) + QStringLiteral("\r\n"));
        symbolMenu->hide();
    }

    // Rows written straight into the QuickDatasheet grid become numbered menu entries in the form
    // 'name : value'.
    void quickDatasheetMenuCopiesItsRows()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        MainWindow* window = fixture->window.get();
        auto* grid = window->findChild<QTableWidget*>(QStringLiteral("QuickDatasheet"));
        QVERIFY(grid);
        // With two rows, entry 3 is hidden and the entry for all rows reads 'Copy 1..2'.
        grid->setRowCount(2);
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Stroke")));
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("100 mm")));
        grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Piston")));
        grid->setItem(1, 1, new QTableWidgetItem(QStringLiteral("32 mm")));
        QMenu* menu = openContextMenu(window, grid->viewport(), "PopupMenuCopyQuickDataSheet");
        QVERIFY2(menu, "a right click on the quick datasheet opens its copy menu");
        QCOMPARE(item(menu, "CopyQuickDataSheet2")->text(), QStringLiteral("Copy 2: 'Piston : 32 mm'"));
        QVERIFY(!item(menu, "CopyQuickDataSheet3")->isVisible());
        QCOMPARE(item(menu, "CopyQuickDataSheetAll")->text(), QStringLiteral("Copy 1..2"));
        item(menu, "CopyQuickDataSheet2")->trigger();
        // A single row copies as 'Piston : 32 mm' followed by CRLF.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Piston : 32 mm\r\n"));
        item(menu, "CopyQuickDataSheetAll")->trigger();
        // All rows: each row ends in CRLF and one more CRLF follows, so two rows give three CRLFs.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Stroke : 100 mm\r\nPiston : 32 mm\r\n\r\n"));
        menu->hide();
    }

    // The search label's menu copies the product page link, sends it to a browser by target number
    // or writes a mail draft. With no current row, the online search label links to a search for
    // the typed text.
    void searchMenusSendTheProductPageAndTheOnlineSearch()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        MainWindow* window = fixture->window.get();
        QStringList opened;
        // Desktop opens are recorded so the end of the test can confirm that none happened.
        window->linkOpener()->setDesktopOpener([&opened](const QString& target) {
            opened << target;
            return true;
        });
        // The browser targets of the menus go to the chosen browser's starter; recorded here.
        struct : BrowserLauncher
        {
            // Each call is kept as (url, browserTarget). FFSearch is expected with target 2 and
            // CHOnlineSearchFor with target 3.
            QList<QPair<QString, int>> started;
            bool openInBrowser(const QString& url, int browserTarget) override
            {
                started.append({url, browserTarget});
                return true;
            }
        } browsers;
        // `browsers` lives on this stack frame, so it must stay alive while the window can still
        // launch.
        window->linkOpener()->setBrowserLauncher(&browsers);
        QList<QUrl> drafts;
        // The draft writer records the file URL it is handed and reports success. The test folder
        // is passed as the second argument, and the draft is read back below.
        window->copyController()->setMailOrWord(std::make_unique<MailOrWord>(
            [&drafts](const QUrl& file, QString*) {
                drafts << file;
                return true;
            },
            dir.path()));
        const QString id1 = window->searchBar()->editId1()->text();
        const QString hint = window->searchBar()->editId1()->placeholderText();
        const QString productPage = window->detailPanel()->state().productPageLink;
        QVERIFY(!productPage.isEmpty());

        QMenu* search = openContextMenu(window, window->searchBar()->searchLabel(), "PopupMenuSearch");
        QVERIFY2(search, "a right click on the search label opens the search menu");
        // Entry texts begin with the ID1 field's placeholder, then ' (Online Shop):', a \n\r pair
        // and the typed ID1.
        const QString lead = hint + QStringLiteral(" (Online Shop):\n\r") + id1;
        QCOMPARE(item(search, "CopySearch")->text(), lead + QStringLiteral(" -> Copy"));
        QCOMPARE(item(search, "EDSearch")->text(), lead + QStringLiteral(" -> Edge"));
        item(search, "CopySearch")->trigger();
        const QByteArray html = QApplication::clipboard()->mimeData()->data(QStringLiteral("text/html"));
        // The copied HTML carries both the product page link and the placeholder text.
        QVERIFY2(html.contains(productPage.toUtf8()), html.constData());
        QVERIFY(html.contains(hint.toUtf8()));
        item(search, "FFSearch")->trigger();
        // FFSearch opens the product page once, with browser target 2.
        QCOMPARE(browsers.started, (QList<QPair<QString, int>>{{productPage, 2}}));
        // OutlookSearch writes exactly one draft, whose file contains a Subject: header.
        item(search, "OutlookSearch")->trigger();
        QCOMPARE(drafts.size(), 1);
        QFile draft(drafts.front().toLocalFile());
        QVERIFY(draft.open(QIODevice::ReadOnly));
        QVERIFY(draft.readAll().contains("Subject:"));
        search->hide();

        // No row: the support-portal search of what was typed.
        window->productList()->selectionModel()->clearCurrentIndex();
        // Clearing the current index and showing the details again makes the panel show
        // LabelSearchSP.
        window->showArticleDetails();
        auto* online = window->detailPanel()->linkLabel(QStringLiteral("LabelSearchSP"));
        QVERIFY(online->isVisibleTo(window));
        QMenu* onlineMenu = openContextMenu(window, online, "PopupMenuSearchForOnline");
        QVERIFY2(onlineMenu, "a right click on the online search opens its menu");
        QCOMPARE(item(onlineMenu, "CHOnlineSearchFor")->text(),
                 online->text() + QStringLiteral(" -> Chrome"));
        item(onlineMenu, "CHOnlineSearchFor")->trigger();
        QCOMPARE(browsers.started.size(), 2);
        // After the product page, the second launch is the label's own link with target 3.
        QCOMPARE(browsers.started.back(), (QPair<QString, int>{online->link(), 3}));
        // No target went to the desktop opener at any point in the test.
        QVERIFY(opened.isEmpty());
        QVERIFY(online->link().contains(QStringLiteral("/search/?text=")));
        onlineMenu->hide();
    }

    // A double click on each detail label copies its text followed by CRLF, and the monitor counts
    // nothing. The label's single-click menu must not open.
    void doubleClickOnADetailLabelCopiesItsText()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        MainWindow* window = fixture->window.get();
        const char* labels[] = {"LabelPartNo", "LabelTypeCode", "LabelDESCRIPTION"};
        for (const char* name : labels) {
            auto* label = window->detailPanel()->findChild<QLabel*>(QLatin1String(name));
            QVERIFY(label && !label->text().isEmpty());
            // Cleared so that text left over from the previous label cannot match.
            QApplication::clipboard()->clear();
            // A new monitor per label, so each count starts at zero.
            test::MonitorSearches searches(*window);
            QTest::mouseDClick(label, Qt::LeftButton);
            QCOMPARE(QApplication::clipboard()->text(), label->text() + QStringLiteral("\r\n"));
            QCOMPARE(searches.count, 0);
        }
        // The first click of the double click opens no menu.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // After waiting past the double-click interval plus 50 ms, a menu opened by the first
        // click would already be visible.
        QVERIFY(!window->findChild<QMenu*>(QStringLiteral("PopupMenuCopyPartNo"))->isVisible());

        // A single click still opens the label's menu, once no second click can follow.
        QTest::mouseClick(window->detailPanel()->findChild<QLabel*>(QStringLiteral("LabelPartNo")),
                          Qt::LeftButton);
        // Polls until the menu shows, since it appears only after the double-click interval has
        // run out.
        QTRY_VERIFY(window->findChild<QMenu*>(QStringLiteral("PopupMenuCopyPartNo"))->isVisible());
        window->findChild<QMenu*>(QStringLiteral("PopupMenuCopyPartNo"))->hide();
    }

    // Clicking ImageFoto and then ImageDraw passes the photo and drawing addresses, in that order,
    // to the desktop opener. The drawing address ends in the 90x67 size.
    void photoAndDrawingButtonsOpenTheirLinks()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        MainWindow* window = fixture->window.get();
        QStringList opened;
        window->linkOpener()->setDesktopOpener([&opened](const QString& target) {
            opened << target;
            return true;
        });
        DetailPanel* panel = window->detailPanel();
        qobject_cast<QToolButton*>(widget(window, "ImageFoto"))->click();
        qobject_cast<QToolButton*>(widget(window, "ImageDraw"))->click();
        QCOMPARE(opened, (QStringList{panel->linkTarget(QStringLiteral("LabelPhoto")),
                                      panel->linkTarget(QStringLiteral("LabelDrawing"))}));
        QVERIFY(opened.back().endsWith(QStringLiteral("_90x67-j.jpg")));
    }
};

KESTRIX_QTEST_MAIN(MainWindowCopyTest)
#include "test_mainwindowcopy.moc"
