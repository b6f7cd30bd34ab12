/*
 * Tests the parts list inside a full main window that the test fixture starts on a temporary
 * folder. That folder holds the settings store. Rows are added by selecting product rows and using
 * the add commands. The tests check the tab and menu captions, the article shown in the main
 * window, and the entries kept in the settings. Several tests close the window and start a new
 * fixture on the same folder to check what was stored. Others read the store directly or load .KX+
 * files. Message boxes are answered by a timer, because they would otherwise block the test.
 */
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "mainwindowfixture.h"
#include "partslist/partslistfile.h"
#include "partslist/partslistmodel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kx;

// The parts list inside the main window on the embedded catalogue, with a settings store of its own.
class PartsListWindowTest : public QObject
{
    Q_OBJECT

private:
    // Starts a main window whose settings live in the given folder, so a later start on the same
    // folder sees what this one stored.
    std::unique_ptr<test::MainWindowFixture> start(const QString& folder)
    {
        auto fixture = test::MainWindowFixture::start(folder);
        return fixture;
    }

    static PartsListWindow* lists(const test::MainWindowFixture& f)
    {
        return f.window->partsList()->window();
    }

    // Replaces the product list selection with whole rows first through first + count - 1. For
    // example, (0, 3) selects rows 0 to 2. A count below 1 gives an inverted range.
    static void selectProductRows(const test::MainWindowFixture& f, int first, int count)
    {
        ProductListView* view = f.window->productList();
        QItemSelection selection(view->model()->index(first, 0), view->model()->index(first + count - 1, 0));
        view->selectionModel()->select(selection,
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Answers the next message box, which would otherwise wait for a click.
    static void closeNextModal(QString* text)
    {
        // The timer fires from inside the message box's own event loop, 200 ms after the box
        // opens.
        QTimer::singleShot(200, [text] {
            // If no modal widget is active when the timer fires, nothing is closed and text is
            // left as it was.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (text) {
                    *text = modal->findChild<QWidget*>("qt_msgbox_label")
                                ? modal->findChild<QWidget*>("qt_msgbox_label")->property("text").toString()
                                : QString();
                }
                modal->close();
            }
        });
    }

private Q_SLOTS:
    void addedRowsSurviveCloseAndStart()
    {
        QTemporaryDir dir;
        QStringList partNos;
        {
            auto f = start(dir.path());
            QCOMPARE(lists(*f)->book().currentNumber(), 1);
            selectProductRows(*f, 0, 3);
            f->window->findChild<QToolButton*>("BtnAddToPartsList")->click();
            const PartsList& list = lists(*f)->book().list(1);
            QCOMPARE(list.count(), 3);
            for (const PartsListEntry& entry : list.entries) {
                partNos << entry.at(sub::PartNo);
                // A new entry's quantity is its packing unit.
                QCOMPARE(entry.quantity, entry.at(sub::PackingUnit));
            }
            // Both the tab and the button that shows the parts list end with the entry count.
            QVERIFY(lists(*f)->tabs()->tabText(0).endsWith("[3]"));
            QVERIFY(f->window->findChild<QToolButton*>("ShowPartslist")->text().endsWith("[3]"));
            f->window->close();
        }
        auto f = start(dir.path());
        const PartsList& restored = lists(*f)->book().list(1);
        QCOMPARE(restored.count(), 3);
        for (int i = 0; i < 3; ++i) {
            // The restored list keeps the order in which the rows were added.
            QCOMPARE(restored.entries[size_t(i)].at(sub::PartNo), partNos.at(i));
        }
        QVERIFY(lists(*f)->tabs()->tabText(0).endsWith("[3]"));
    }

    void selectingAnEntryShowsItsArticleInTheMainWindow()
    {
        QTemporaryDir dir;
        auto f = start(dir.path());
        selectProductRows(*f, 20, 1);
        const QString partNo = f->window->productList()->selectedRows().front()->data.partNo;
        f->window->findChild<QToolButton*>("BtnAddToPartsList")->click();
        // Moving the main window to another article lets the check below show that selecting the
        // entry moves it back.
        QVERIFY(f->window->selectArticle(f->session.productList().row(0)->data.partNo));
        QVERIFY(f->window->productList()->currentRow()->data.partNo != partNo);

        PartsListView* view = lists(*f)->currentView();
        view->selectionModel()->select(view->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        const PartsListEntry& entry = lists(*f)->book().list(1).entries.front();
        QCOMPARE(f->window->productList()->currentRow()->data.partNo, partNo);
        QCOMPARE(f->window->findChild<QLabel*>("LabelPartNo")->text(), partNo);
        // The search bar's first ID field shows the entry's Id1 value.
        QCOMPARE(f->window->searchBar()->editId1()->text(), entry.at(sub::Id1));
    }

    void listMenusCarryTheListCaptions()
    {
        QTemporaryDir dir;
        auto f = start(dir.path());
        selectProductRows(*f, 0, 2);
        f->window->findChild<QToolButton*>("BtnAddToPartsList")->click();
        lists(*f)->setCurrentList(3);
        const PartsListBook& book = lists(*f)->book();
        const auto item = [&f](const QString& name) {
            return f->window->findChild<QAction*>(name);
        };
        for (int n : {1, 3, 10}) {
            // For lists 1, 3 and 10, each per-list menu action is named with the list number, and
            // its text is that list's caption.
            for (const char* name : {"PL%1", "DMAdd2Partslist%1", "DelAllPL%1"}) {
                QAction* action = item(QString::fromLatin1(name).arg(n));
                QVERIFY(action);
                QCOMPARE(action->text(), book.caption(n));
            }
        }
        QVERIFY(book.caption(1).endsWith("[2]"));
        QVERIFY2(item("DelAllItemsPartsList")->text().endsWith(" > " + book.caption(3)),
                 qPrintable(item("DelAllItemsPartsList")->text()));
        // The "delete all" item follows the current list: its text ends with list 3's caption, and
        // its data is 3.
        QCOMPARE(item("DelAllItemsPartsList")->data().toInt(), 3);
    }

    void aChangeIsSavedWithoutWaitingForTheClose()
    {
        QTemporaryDir dir;
        auto f = start(dir.path());
        selectProductRows(*f, 10, 1);
        // The first spin box in the window sets the quantity used when adding.
        f->window->findChild<QSpinBox*>()->setValue(4);
        lists(*f)->setCurrentList(6);
        // List 6 must be current before adding, because the add goes to the current list.
        f->window->partsList()->add2PartslistClick();
        QCOMPARE(lists(*f)->book().list(6).count(), 1);
        // Waits past the autosave delay without closing the window.
        QTest::qWait(PartsListWindow::kAutosaveDelayMs + 500);
        // What a crash now would leave: the store on disk.
        SettingsStore onDisk(dir.path() + "/settings.ini");
        const std::optional<QByteArray> stored = onDisk.readBytes("PartsListStream6");
        QVERIFY(stored.has_value());
        const PartsListStreamContent content = readPartsListStream(*stored, {});
        QCOMPARE(int(content.entries.size()), 1);
        QCOMPARE(content.entries[0].quantity, QStringLiteral("4"));
        // List numbers start at 1 and tab indexes at 0, so list 6 is stored as index 5.
        QCOMPARE(onDisk.readInt("TabIndex", 0), 5);
    }

    void droppedFilesLoadIntoTheCurrentList()
    {
        QTemporaryDir dir;
        auto f = start(dir.path());
        PartsListEntry entry;
        entry.quantity = "2";
        entry.at(sub::PartNo) = "100";
        const QByteArray stream = writePartsListStream({entry, entry}, PartsList::defaultWidths());
        QCOMPARE(savePartsListFile(dir.filePath("list.KX+"), stream), QString());
        QCOMPARE(savePartsListFile(dir.filePath("lower.kx+"), stream), QString());

        lists(*f)->loadDroppedFiles({dir.filePath("lower.kx+")});
        // The file with the lower-case extension loads nothing, so the extension check is
        // case-sensitive.
        QCOMPARE(lists(*f)->book().current().count(), 0);
        lists(*f)->loadDroppedFiles({dir.filePath("list.KX+")});
        QCOMPARE(lists(*f)->book().current().count(), 2);
        // The list takes the file's base name, followed by its count.
        QCOMPARE(lists(*f)->tabs()->tabText(0), QStringLiteral("list[2]"));
        // Loaded entries are renumbered: the second one gets running number "2".
        QCOMPARE(lists(*f)->book().current().entries[1].at(sub::RunningNo), QStringLiteral("2"));

        QFile damaged(dir.filePath("damaged.KX+"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Cutting 3 bytes off the stream is enough to make the load fail.
        damaged.write(stream.left(stream.size() - 3));
        damaged.close();
        QString message;
        closeNextModal(&message);
        QVERIFY(!lists(*f)->loadFileIntoCurrent(dir.filePath("damaged.KX+")));
        QVERIFY2(message.contains("damaged.KX+"), qPrintable(message));
        // A failed load leaves both the entries and the name of the current list as they were.
        QCOMPARE(lists(*f)->book().current().count(), 2);
        QCOMPARE(lists(*f)->book().current().name, QStringLiteral("list"));
    }

    // Opening a ".KX+" file from the desktop starts the program with the file as argument.
    void aFileArgumentOpensInTheCurrentListOnceStarted()
    {
        QTemporaryDir dir;
        PartsListEntry entry;
        entry.quantity = "3";
        entry.at(sub::PartNo) = "100";
        const QByteArray stream = writePartsListStream({entry}, PartsList::defaultWidths());
        const QString good = dir.filePath("My Plant.KX+");
        QCOMPARE(savePartsListFile(good, stream), QString());
        const QString damaged = dir.filePath("damaged.KX+");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stream.left(stream.size() - 5));
        file.close();
        {
            auto f = start(dir.path());
            lists(*f)->setCurrentList(4);
            selectProductRows(*f, 0, 2);
            f->window->partsList()->add2PartslistClick();
            // A free window, left hidden.
            f->window->partsList()->setPlacement(PartsListWindow::None);
            f->window->close();
        }

        // Neither a damaged file nor a missing one may touch the restored list 4 or show the
        // window.
        for (const QString& bad : {damaged, dir.filePath("missing.KX+")}) {
            StartupOptions options;
            options.partsListFiles = {bad};
            auto f = test::MainWindowFixture::start(dir.path(), true, options);
            // The file is read once events run again, so the message box comes after this.
            QString message;
            closeNextModal(&message);
            QTRY_VERIFY2(!message.isEmpty(), "the program reports the file");
            QVERIFY2(message.contains(QFileInfo(bad).fileName()), qPrintable(message));
            QCOMPARE(lists(*f)->book().currentNumber(), 4);
            QCOMPARE(lists(*f)->book().current().count(), 2);
            QVERIFY(!f->window->firstActivationPending());
            QVERIFY(!lists(*f)->isVisible());
            f->window->close();
        }

        StartupOptions options;
        options.partsListFiles = {good};
        auto f = test::MainWindowFixture::start(dir.path(), true, options);
        // Read only after the first activation, so the restored lists do not overwrite it.
        QCOMPARE(lists(*f)->book().current().count(), 2);
        QVERIFY(!lists(*f)->isVisible());
        // Once the first activation has run, the file replaces those rows.
        QTRY_COMPARE(lists(*f)->book().current().count(), 1);
        QVERIFY2(lists(*f)->isVisible(), "the list asked for is shown");
        QCOMPARE(lists(*f)->book().currentNumber(), 4);
        QCOMPARE(lists(*f)->book().current().entries[0].quantity, QStringLiteral("3"));
        // Tab index 3 is list 4, and its caption uses the file's base name, space included.
        QCOMPARE(lists(*f)->tabs()->tabText(3), QStringLiteral("My Plant[1]"));
    }

    void editingACellRevalidatesTheQuantity()
    {
        QTemporaryDir dir;
        auto f = start(dir.path());
        PartsListWindow* w = lists(*f);
        selectProductRows(*f, 0, 2);
        f->window->partsList()->add2PartslistClick();
        PartsListModel* model = w->model(1);
        // A quantity of "0" is forced directly into the entry, bypassing the model.
        model->list().entries[0].quantity = "0";
        QVERIFY(model->setData(model->index(0, 7), "remark"));
        // Any setData runs the quantity check: editing the remarks (column 7) also turns "0" into
        // "1".
        QCOMPARE(model->list().entries[0].quantity, QStringLiteral("1"));
        QVERIFY(model->setData(model->index(1, 0), "abc"));
        // Non-numeric text written to column 0 also ends with a quantity of "1".
        QCOMPARE(model->list().entries[1].quantity, QStringLiteral("1"));
        QCOMPARE(model->list().entries[0].at(sub::Remarks), QStringLiteral("remark"));

        // Deleting the first of two selects the one that moved up.
        w->currentView()->selectEntries({0});
        w->deleteSelectedClick();
        QCOMPARE(w->book().current().count(), 1);
        // After the deletion, the entry that moved up to row 0 is selected.
        QCOMPARE(w->currentView()->selectedEntries(), std::vector<int>{0});
        QVERIFY(w->tabs()->tabText(0).endsWith("[1]"));
    }
};

KESTRIX_QTEST_MAIN(PartsListWindowTest)
#include "test_partslistwindow.moc"
