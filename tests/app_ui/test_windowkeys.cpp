// The Return key, the function keys and the search history of the real main window on the
// embedded sample catalogue: menus chosen and keys pressed as a person does, results read where
// a person sees them (clipboard, parts list, captions, search field, stored settings).
#include "app/ui/functionkeys.h"
#include "app/ui/mainwindow.h"
#include "app/ui/mainwindowkeys.h"
#include "app/ui/partslisttransfersadapter.h"
#include "app/ui/searchhistorymenu.h"
#include "base/images.h"
#include "base/settings.h"
#include "base/ui/icons.h"
#include "catalogue/builddata.h"
#include "mainwindowfixture.h"
#include "output/clipboardservice.h"
#include "output/ui/linklabel.h"
#include "output/ui/settingsdialog.h"
#include "partslist/partslistbook.h"
#include "partslist/ui/listpopupmenu.h"
#include "partslist/ui/massdownloadcontroller.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistoutput.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace kx;

namespace {

// Records the addresses the window hands to a browser instead of starting one.
struct RecordingOpener final : BrowserLauncher
{
    // Each call appends its address and browser target in call order, so the test reads the count
    // and the first pair.
    QList<QPair<QString, int>> browser;
    // Returns true for every call without starting anything; the recorded pair is the only effect.
    bool openInBrowser(const QString& url, int browserTarget) override
    {
        browser.append({url, browserTarget});
        return true;
    }
};

} // namespace

// Each slot builds its own window on a fresh QTemporaryDir, so no settings file carries over
// between slots; the restart tests open a second window on the same folder inside one slot, after
// the first has been destroyed.
class WindowKeysTest : public QObject
{
    Q_OBJECT

private:
    // Opens the window at a fixed size, shows it and waits until it is active. It returns nullptr
    // when activation fails, so each caller's QVERIFY(fixture) stops the slot before any key goes
    // to an inactive window.
    std::unique_ptr<test::MainWindowFixture> start(const QString& folder)
    {
        auto fixture = test::MainWindowFixture::start(folder);
        // With a settle time of zero, the test can read QApplication::clipboard() right after the
        // key that copies.
        fixture->window->clipboardService()->setSettleMilliseconds(0);
        fixture->window->resize(1200, 900);
        fixture->window->show();
        fixture->window->activateWindow();
        if (!QTest::qWaitForWindowActive(fixture->window.get())) {
            return nullptr;
        }
        return fixture;
    }

    static QAction* action(QObject* window, const QString& name) { return window->findChild<QAction*>(name); }

    static QLineEdit* editId1(MainWindow* window) { return window->searchBar()->editId1(); }

    // Reads only the book's current list, in list order, so repeated Return presses show up as
    // repeated part numbers.
    static QStringList entryPartNos(MainWindow* window)
    {
        QStringList partNos;
        for (const PartsListEntry& entry : window->partsList()->window()->book().current().entries) {
            partNos << entry.at(sub::PartNo);
        }
        return partNos;
    }

    // The part numbers of the first `count` articles of the list (headings left out).
    static QStringList articles(MainWindow* window, int count)
    {
        QStringList partNos;
        ProductListView* list = window->productList();
        // Stops once `count` articles are found or the rows run out, so fewer may come back;
        // callers check the size.
        for (int row = 0; row < list->model()->rowCount() && partNos.size() < count; ++row) {
            // Column 1 of the row is asked for its product row; a null result is skipped as well.
            const ProductRow* data = list->productModel()->rowAt(list->model()->index(row, 1));
            if (data && !data->data.isGroupHeading && !data->data.typeCode.isEmpty()) {
                partNos << data->data.partNo;
            }
        }
        return partNos;
    }

    static QString focusedPartNo(MainWindow* window)
    {
        // Empty when the product list has no current row.
        const ProductRow* row = window->productList()->currentRow();
        return row ? row->data.partNo : QString();
    }

    // Presses a key where the keyboard focus is, as the platform delivers it.
    static void press(Qt::Key key, QWidget* at)
    {
        // processEvents delivers the focus change before the key is sent. If another widget took
        // the focus, for example a focus proxy, the key goes to that widget instead.
        at->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : at, key);
    }

    // The caption of key n without the key name at its right.
    static QString keyCaption(MainWindow* window, int n)
    {
        // Keeps everything before the first tab of the menu title; a title without a tab comes
        // back whole.
        return window->keys()->functionKeys()->keyMenu(n)->title().section(u'\t', 0, 0);
    }

    static const QString kPartNo;

    // A value as the closed window left it in the settings file.
    template <class Key> static auto stored(const QString& folder, const Key& key)
    {
        // A new store reads the file from disk, so it sees only what the closed window wrote, not
        // the live settings of a running window.
        const SettingsStore store(folder + "/settings.ini");
        return store.read(key);
    }

private Q_SLOTS:
    void returnRunsTheCheckedItemsUnlessAGuardHolds()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        // Precondition for every comparison below: Return acts on the start article.
        QCOMPARE(focusedPartNo(window), kPartNo);
        // Turns on adding to the parts list and copying the part number; choosing a copy item also
        // shows its heading RET_CopyToClip as checked.
        action(window, "RET_PL")->trigger();
        action(window, "RET_PartNo")->trigger();
        QVERIFY(action(window, "RET_CopyToClip")->isChecked());

        // Both checked items run from the search field: one parts-list entry, and the part number
        // on the clipboard with CRLF.
        press(Qt::Key_Return, editId1(window));
        QCOMPARE(entryPartNos(window), QStringList{kPartNo});
        QCOMPARE(QApplication::clipboard()->text(), kPartNo + "\r\n");

        // The switch: off by a click on its button, whose picture follows.
        auto* button = window->findChild<QToolButton*>("ButtonActionOnReturn");
        QVERIFY(button);
        // The button and RET_Enabled share one state. A click unchecks the action, and the button
        // picture switches to the off image of the same icon cache.
        button->click();
        QVERIFY(!action(window, "RET_Enabled")->isChecked());
        QCOMPARE(button->icon().cacheKey(), icons::of(images::ReturnActionOff).cacheKey());
        press(Qt::Key_Return, editId1(window));
        // With the switch off, Return adds nothing and the list still holds one entry.
        QCOMPARE(entryPartNos(window).size(), 1);

        // Triggering the action, not the button, turns it back on, and the picture follows in this
        // direction too.
        action(window, "RET_Enabled")->trigger();
        QCOMPARE(button->icon().cacheKey(), icons::of(images::ReturnActionOn).cacheKey());
        // The product tree keeps Return for itself; the product list does not.
        press(Qt::Key_Return, window->productTree()->treeView());
        QCOMPARE(entryPartNos(window).size(), 1);
        press(Qt::Key_Return, window->productList());
        // Duplicates are not merged: the same part number is now in the list twice.
        QCOMPARE(entryPartNos(window), QStringList({kPartNo, kPartNo}));
        // A parts list with the focus keeps it too.
        press(Qt::Key_Return, window->partsList()->window()->currentView());
        QCOMPARE(entryPartNos(window).size(), 2);
    }

    // Skips start(): the window only needs to be exposed, not active, and it is kept small at 720
    // by 640.
    void switchesShowWholeAtTheOpeningSize()
    {
        QTemporaryDir dir;
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        window->resize(720, 640);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Text beside the icons widens every button; the short wait lets the layout settle before
        // the sizes are measured.
        window->applyButtonsWithText(true);
        QTest::qWait(20);
        for (const char* name : {"ButtonActionOnReturn", "ToolButton7", "ButtonHistory"}) {
            auto* button = window->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(button && button->isVisible(), name);
            // A visible region that equals the button's own rect means no parent or sibling clips
            // any part of it.
            QVERIFY2(button->visibleRegion().boundingRect() == button->rect(), name);
            const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
            // The button must also lie fully inside the window's rectangle.
            QVERIFY2(window->rect().contains(inWindow), name);
        }
        auto* bar = window->findChild<QToolBar*>("ToolBarKeys");
        // Qt shows this extension button only when toolbar items overflow. Absent or hidden means
        // every key button fits.
        auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(!extension || !extension->isVisible());
    }

    // The inner scope destroys the first window, and its settings file is written before the
    // second window starts.
    void returnChoicesAndSwitchSurviveARestart()
    {
        QTemporaryDir dir;
        {
            auto fixture = start(dir.path());
            QVERIFY(fixture);
            MainWindow* window = fixture->window.get();
            // The defaults: search on, no copy, the copy heading unchecked.
            QVERIFY(action(window, "RET_Search")->isChecked());
            QVERIFY(action(window, "RET_NoAction")->isChecked());
            QVERIFY(!action(window, "RET_CopyToClip")->isChecked());
            // The delivery-date item is named as the delivery-date button is.
            QCOMPARE(action(window, "RET_ShippingDate")->text(),
                     window->findChild<QToolButton*>("BtnDeliveryDate")->text());
            QVERIFY(action(window, "RET_ShippingDate")->text().contains(QStringLiteral("United Kingdom")));
            action(window, "RET_Type")->trigger();
            action(window, "RET_PDF")->trigger();
            // After these items are chosen, RET_NoAction is no longer checked, and unchecking
            // RET_Search does not check it again.
            action(window, "RET_Search")->trigger();
            QVERIFY(!action(window, "RET_NoAction")->isChecked());
            // Switches Return off, so the restart must bring back the off state too.
            action(window, "RET_Enabled")->trigger();
            window->close();
        }
        // The switch is stored as off, read straight from the file.
        QVERIFY(!stored(dir.path(), settings::ActionOnReturn));
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        QVERIFY(action(window, "RET_Type")->isChecked());
        QVERIFY(action(window, "RET_PDF")->isChecked());
        QVERIFY(!action(window, "RET_Search")->isChecked());
        QVERIFY(!action(window, "RET_NoAction")->isChecked());
        // The copy heading comes back checked, although it was never triggered, to follow the
        // restored choices.
        QVERIFY(action(window, "RET_CopyToClip")->isChecked());
        QVERIFY(!action(window, "RET_Enabled")->isChecked());
    }

    void dialogKeysMoveTheFocusAndCloseTheLargePictures()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        // Tab moves between just these two widgets, the search field and the product list, in both
        // directions.
        press(Qt::Key_Tab, editId1(window));
        QCOMPARE(QApplication::focusWidget(), window->productList());
        QTest::keyClick(window->productList(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), editId1(window));

        auto* symbol = window->findChild<QWidget*>("PanelSymHiRes");
        QVERIFY(symbol);
        // Shown by hand so that Escape has something to close; Escape from the product list hides
        // it again.
        symbol->show();
        press(Qt::Key_Escape, window->productList());
        QVERIFY(symbol->isHidden());
    }

    void functionKeyRunsItsChosenItemWithItsCaption()
    {
        QTemporaryDir dir;
        {
            auto fixture = start(dir.path());
            QVERIFY(fixture);
            MainWindow* window = fixture->window.get();
            // Every key starts with no action, its seven entries built.
            for (int n = 1; n <= 12; ++n) {
                QCOMPARE(keyCaption(window, n), QStringLiteral("[No action]"));
                QCOMPARE(window->keys()->functionKeys()->keyMenu(n)->actions().size(), 7);
            }
            // The caption is the menu path to the chosen item, heading and item joined by " > ".
            action(window, "F5_81")->trigger();
            QCOMPARE(keyCaption(window, 5), QStringLiteral("Copy to clipboard.. > Part no."));
            action(window, "F6_85")->trigger();
            action(window, "F6_333")->trigger();
            // Choosing another item of the key leaves only that one checked.
            QVERIFY(!action(window, "F6_85")->isChecked());
            QCOMPARE(keyCaption(window, 6), QStringLiteral("[No action]"));

            QApplication::clipboard()->setText(QStringLiteral("before"));
            editId1(window)->setFocus();
            // F6, now without an effect, leaves the clipboard as it was; F5 then copies the part
            // number with CRLF.
            QTest::keyRelease(editId1(window), Qt::Key_F6);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
            editId1(window)->setFocus();
            QTest::keyRelease(editId1(window), Qt::Key_F5);
            QCOMPARE(QApplication::clipboard()->text(), kPartNo + "\r\n");
            // A press alone does nothing; the key acts when it is released or repeats.
            QApplication::clipboard()->setText(QStringLiteral("before"));
            // Only the press is sent, and the clipboard must keep "before".
            QTest::keyPress(editId1(window), Qt::Key_F5);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
            // Sends the matching release so the key is not left down; its copy is not checked.
            QTest::keyRelease(editId1(window), Qt::Key_F5);
            window->close();
        }
        // Keys are stored as item codes under one settings entry per key number.
        QCOMPARE(stored(dir.path(), settings::functionKeyAction(5)), 81);
        QCOMPARE(stored(dir.path(), settings::functionKeyAction(6)), 200);
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        // After the restart the stored code checks its item again and rebuilds the same caption.
        QVERIFY(action(fixture->window.get(), "F5_81")->isChecked());
        QCOMPARE(keyCaption(fixture->window.get(), 5), QStringLiteral("Copy to clipboard.. > Part no."));
    }

    void functionKeysReachThePartsListsDownloadAndCadBasket()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        MassDownloadController* downloads = window->partsListTransfers()->controller();
        QStringList prompts;
        // Replaces the folder dialog. The lambda records the start folder it is offered and
        // returns an empty string, which the controller takes as a cancel.
        downloads->setFolderPrompt([&prompts](const QString& start) {
            prompts << start;
            return QString(); // cancelled
        });
        QStringList messages;
        // The title argument is dropped; only the message text is kept for the check.
        downloads->setMessageSink([&messages](const QString&, const QString& text) { messages << text; });

        action(window, "F8_1")->trigger();
        action(window, "F9_16")->trigger();
        action(window, "F10_14")->trigger();
        // Both captions share the part before " > ", so both items sit under the same heading.
        QCOMPARE(keyCaption(window, 9).section(QStringLiteral(" > "), 0, 0), keyCaption(window, 10).section(QStringLiteral(" > "), 0, 0));
        editId1(window)->setFocus();
        QTest::keyRelease(editId1(window), Qt::Key_F8);
        QCOMPARE(entryPartNos(window), QStringList{kPartNo});
        // The download asks for its folder; cancelled, it saves nothing.
        QTest::keyRelease(editId1(window), Qt::Key_F9);
        // One release gives exactly one folder prompt.
        QCOMPARE(prompts.size(), 1);
        // No basket tool installed: the CAD basket says it could not start one.
        QTest::keyRelease(editId1(window), Qt::Key_F10);
        QCOMPARE(messages.size(), 1);
        // QVERIFY2 prints the message it got when the prefix does not match.
        QVERIFY2(messages[0].startsWith(QStringLiteral("Couldn't start")), qPrintable(messages[0]));
    }

    // Writes raw values into the settings file before any window exists. sync() flushes them to
    // disk before the store's scope ends and the window reads the file.
    void storedCodesThatNameNoItemLoadAsNoAction()
    {
        QTemporaryDir dir;
        {
            SettingsStore store(dir.path() + "/settings.ini");
            store.write(settings::functionKeyAction(3), 4711);
            // The SAP copy is an internal command: outside the maker's domain it is no item.
            store.write(settings::functionKeyAction(4), 94);
            store.write(settings::functionKeyAction(7), 502);
            // A text value under this raw key name, where the number of an item would be; key 8
            // must still load as "[No action]".
            store.writeString(QStringLiteral("F8L"), QStringLiteral("garbage"));
            store.sync();
        }
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        QCOMPARE(keyCaption(window, 3), QStringLiteral("[No action]"));
        QCOMPARE(keyCaption(window, 4), QStringLiteral("[No action]"));
        QCOMPARE(keyCaption(window, 8), QStringLiteral("[No action]"));
        // The unknown code is not kept for key 4: it reads back as 200, the same code stored in
        // the F6 case above.
        QCOMPARE(window->keys()->functionKeys()->code(4), 200);
        // Code 502 names a real item under the options heading, so key 7 loads with its caption.
        QCOMPARE(keyCaption(window, 7), QStringLiteral("Options.. > Browser: Chrome"));
        editId1(window)->setFocus();
        QTest::keyRelease(editId1(window), Qt::Key_F7);
        // The release changes the live settings of the running window, seen through the fixture's
        // store.
        QCOMPARE(fixture->settings.read(settings::Browser), 2);
    }

    void functionKeysClickQuickStartsWithTheBrowserTheyChose()
    {
        QTemporaryDir dir;
        // A quick-start entry numbered 3 is written before the window opens, so the window finds
        // it while it starts.
        QFile settingsFile(dir.path() + "/AdditionalSettings.txt");
        QVERIFY(settingsFile.open(QIODevice::WriteOnly));
        settingsFile.write("[Settings]\nQuickStart3=https://erp.example/item?p=%partno%\n"
                           "QuickStart3Description=ERP\nCloseOnStart3=0\n");
        settingsFile.close();
        // A 16 by 16 picture is saved beside it under the name that matches entry 3.
        QImage(16, 16, QImage::Format_RGB32).save(dir.path() + "/QuickStart3.bmp");
        // Declared before the window, so that it outlives it.
        RecordingOpener opener;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        // The window keeps this pointer, which is why the opener must outlive the window.
        window->linkOpener()->setBrowserLauncher(&opener);

        // One item per quick-start button, named by its description.
        QAction* quickStart = action(window, "F10_303");
        QVERIFY(quickStart);
        QCOMPARE(quickStart->text(), QStringLiteral("ERP"));
        QVERIFY(!action(window, "F10_301"));
        quickStart->trigger();
        QCOMPARE(keyCaption(window, 10), QStringLiteral("Quick Start Buttons > ERP"));
        // The browser item goes on F11, which is released first, so the quick start then opens in
        // that browser.
        action(window, "F11_502")->trigger();

        editId1(window)->setFocus();
        QTest::keyRelease(editId1(window), Qt::Key_F11);
        // The quick start replaces %partno% in its address with the focused part number and passes
        // the browser chosen by F11.
        QTest::keyRelease(editId1(window), Qt::Key_F10);
        QCOMPARE(opener.browser.size(), 1);
        QCOMPARE(opener.browser.front().first, QStringLiteral("https://erp.example/item?p=") + kPartNo);
        // The target is the image enumerator for the browser F11 chose, as a plain int.
        QCOMPARE(opener.browser.front().second, int(images::Chrome));
    }

    void functionKeysSwitchLanguageAndPresetTheQuickAdd()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        auto* languages = window->findChild<QComboBox*>("LanguageCB");
        QVERIFY(languages && languages->count() > 5);
        const int other = languages->currentIndex() == 4 ? 5 : 4;
        // A language item's code is 100 plus its combo index.
        action(window, QStringLiteral("F9_%1").arg(100 + other))->trigger();
        editId1(window)->setFocus();
        QTest::keyRelease(editId1(window), Qt::Key_F9);
        QCOMPARE(languages->currentIndex(), other);
        // The menus follow the new language and keep the choice.
        QVERIFY(action(window, QStringLiteral("F9_%1").arg(100 + other))->isChecked());
        // The menus are rebuilt in the new language, so the caption is checked only for its
        // "heading > item" shape and not for its wording.
        QVERIFY(keyCaption(window, 9).contains(QStringLiteral(" > ")));

        // Quick add of part numbers only: the dialog opens with the columns preset.
        struct Seen
        {
            // Each default is the opposite of at least one expected value, so a check can only
            // pass once the runner has really read the dialog.
            bool partNo = false, type = true, quantity = true, opened = false;
        } seen;
        // Replaces the modal run. The lambda reads the three boxes and returns Rejected, so
        // nothing is added and no event loop blocks the test.
        window->partsListOutput()->setDialogRunner([&seen](QDialog& dialog) {
            seen.opened = true;
            seen.partNo = dialog.findChild<QCheckBox*>("QA_PartNo")->isChecked();
            seen.type = dialog.findChild<QCheckBox*>("QA_Type")->isChecked();
            seen.quantity = dialog.findChild<QCheckBox*>("QA_No")->isChecked();
            return int(QDialog::Rejected);
        });
        QApplication::clipboard()->clear();
        // 18 part numbers, 19 codes, 20 both; the quantity column is off in all three.
        for (const auto& [code, partNo, type] :
             {std::tuple{18, true, false}, std::tuple{19, false, true}, std::tuple{20, true, true}}) {
            // Resets the seen values before each round, so one round cannot pass on values left by
            // the last.
            seen = Seen{};
            action(window, QStringLiteral("F2_%1").arg(code))->trigger();
            editId1(window)->setFocus();
            // The same key gets a new item code each round, and the release opens the quick-add
            // dialog with that item's columns.
            QTest::keyRelease(editId1(window), Qt::Key_F2);
            QVERIFY(seen.opened);
            QCOMPARE(seen.partNo, partNo);
            QCOMPARE(seen.type, type);
            QVERIFY(!seen.quantity);
        }
    }

    void internalUserHasTheCustomerBoxReturnAndTheInternalKeys()
    {
        QTemporaryDir dir;
        // Inside the maker's domain on a computer in Poland: the customer box is shown.
        auto fixture = test::MainWindowFixture::start(
            dir.path(), true, {}, nullptr,
            SessionEnvironment{QStringLiteral("NORVANE"), QStringLiteral("tester"), QStringLiteral("ENG"),
                               QStringLiteral("XPL0042")});
        MainWindow* window = fixture->window.get();
        window->clipboardService()->setSettleMilliseconds(0);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* customers = window->findChild<QComboBox*>("CBCustNo");
        QVERIFY(customers);
        action(window, "RET_PL")->trigger();
        // CBKeyPress: Return in the customer box runs the return actions.
        press(Qt::Key_Return, customers);
        QCOMPARE(entryPartNos(window), QStringList{kPartNo});

        // The SAP copy is offered here, and the basket can go to the configure-price-quote cart.
        QVERIFY(action(window, "F4_94")->isVisible());
        QVERIFY(action(window, "F4_513")->isVisible());
        // Item 513 turns UseCpq on and UseOls off; item 512 then turns UseCpq off again, and only
        // that one value is checked afterwards.
        action(window, "F4_513")->trigger();
        editId1(window)->setFocus();
        QTest::keyRelease(editId1(window), Qt::Key_F4);
        QVERIFY(fixture->settings.read(settings::UseCpq));
        QVERIFY(!fixture->settings.read(settings::UseOls));
        action(window, "F4_512")->trigger();
        QTest::keyRelease(editId1(window), Qt::Key_F4);
        QVERIFY(!fixture->settings.read(settings::UseCpq));
    }

    void historyRecordsEachShownArticleOnceAndSearchesItAgain()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        SearchHistoryMenu* history = window->keys()->history();
        const QStringList partNos = articles(window, 3);
        QCOMPARE(partNos.size(), 3);
        // Two different articles are needed: `other` is the first of the first two that is not the
        // start article.
        const QString other = partNos.at(0) == kPartNo ? partNos.at(1) : partNos.at(0);

        // Every article change restarts the wait.
        history->timer()->stop();
        QVERIFY(window->selectArticle(other));
        QVERIFY(history->timer()->isActive());
        // Calling the timeout slot directly records the shown article at once and stops the timer.
        history->timerHistoryTimer();
        QVERIFY(!history->timer()->isActive());
        // Shown twice within the wait: one entry.
        QVERIFY(window->selectArticle(kPartNo));
        history->timerHistoryTimer();
        // A second timeout for the same article adds nothing: two entries, `other` and the start
        // article.
        history->timerHistoryTimer();
        QCOMPARE(history->history().entries().size(), size_t(2));
        const QList<QAction*> items = history->menu()->actions();
        QCOMPARE(items.size(), 2);
        QVERIFY(items.at(0)->text().contains(u"]   " + kPartNo + u'\t'));
        QVERIFY(items.at(1)->text().contains(u"]   " + other + u'\t'));

        // The button opens the list window; choosing the older line searches it again.
        window->findChild<QToolButton*>("ButtonHistory")->click();
        QWidget* list = history->menu()->listWindow();
        QVERIFY(list && list->isVisible());
        QVERIFY(history->menuOpen());
        auto* lines = list->findChild<QListWidget*>("PopupList");
        QCOMPARE(lines->count(), 2);
        // Row 1 is the older entry, `other`; Return chooses it and closes the list window.
        lines->setCurrentRow(1);
        QTest::keyClick(lines, Qt::Key_Return);
        QVERIFY(!history->menuOpen());
        QCOMPARE(focusedPartNo(window), other);
        // The search field holds the search text of the front history entry, and the focus moves
        // to the product list.
        QCOMPARE(editId1(window)->text(), history->history().entries().front().searchText);
        QCOMPARE(QApplication::focusWidget(), window->productList());

        // Clearing the history empties the menu and starts the timer again, so the article now
        // shown is recorded again later.
        action(window, "MnuDeleteHistory")->trigger();
        QVERIFY(history->menu()->actions().isEmpty());
        QVERIFY(history->timer()->isActive());
    }

    void historyRestoresTheNewestUpToTheLimitOfTheSettingsDialog_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("default 10 of 12") << 10;
        QTest::newRow("4 set in the dialog") << 4;
    }

    void historyRestoresTheNewestUpToTheLimitOfTheSettingsDialog()
    {
        QFETCH(int, limit);
        QTemporaryDir dir;
        {
            auto fixture = start(dir.path());
            QVERIFY(fixture);
            MainWindow* window = fixture->window.get();
            SearchHistoryMenu* history = window->keys()->history();
            history->timer()->stop();
            // Twelve entries, 700001 to 700012, with times 08:01 to 08:12 padded to two digits,
            // added oldest first.
            for (int i = 1; i <= 12; ++i) {
                history->addHistoryEntry(QString::number(700000 + i), QStringLiteral("TYPE-%1").arg(i),
                                         QStringLiteral("08:%1").arg(i, 2, 10, QChar(u'0')), QString(),
                                         QStringLiteral("TYPE-%1").arg(i));
            }
            if (limit != settings::MaxHistoryItems.defaultValue) {
                // The person changes the limit in the settings dialog.
                QTimer::singleShot(0, window, [window, limit] {
                    window->settingsDialog()
                        ->findChild<QSpinBox*>("SpinEditMaxHistoryItems")
                        ->setValue(limit);
                    window->settingsDialog()->accept();
                });
                window->settingsClick();
            }
            // Closing writes the history and the limit, which the second window reads back.
            window->close();
        }
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        SearchHistoryMenu* history = fixture->window->keys()->history();
        // Only the newest `limit` entries come back.
        QCOMPARE(history->history().entries().size(), size_t(limit));
        // Newest first in the menu: entry 12 on top, the oldest kept at the bottom.
        const QList<QAction*> items = history->menu()->actions();
        QCOMPARE(items.first()->text(), QStringLiteral("[08:12]   700012\tTYPE-12"));
        // The oldest entry kept is number 13 - limit. With limit 4 that is "[08:09]
        // 700009\tTYPE-9"; with 10 it is "[08:03]   700003\tTYPE-3".
        QCOMPARE(items.last()->text(), QStringLiteral("[08:%1]   %2\tTYPE-%3")
                                           .arg(13 - limit, 2, 10, QChar(u'0'))
                                           .arg(700000 + 13 - limit)
                                           .arg(13 - limit));
    }
};

// The start article's part number comes from the build data as a Latin-1 string.
const QString WindowKeysTest::kPartNo = QString::fromLatin1(builddata::kDefaultArticlePartNo);

KESTRIX_QTEST_MAIN(WindowKeysTest)
#include "test_windowkeys.moc"
