/*
 * Qt Test suite for the main window's parts-list commands on the sample catalogue, driven through
 * real clicks and button presses. Each test calls start() with a fresh temporary folder. It picks
 * catalogue rows with clickRows, presses buttons or actions looked up by object name, and reads
 * the result back through entryPartNos or hintOf. Expected orders are indexes into the list of
 * part numbers that clickRows returned, so they depend only on which rows were clicked and not on
 * their values.
 */
#include "app/ui/mainwindow.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistmodel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kx;

// The parts-list commands of the real main window on the embedded sample catalogue, driven
// through the widgets a user clicks.
class MainWindowPartsListTest : public QObject
{
    Q_OBJECT

private:
    // Returns null if the window never becomes exposed, so every caller checks the result with
    // QVERIFY before using it.
    std::unique_ptr<test::MainWindowFixture> start(const QString& folder)
    {
        auto fixture = test::MainWindowFixture::start(folder);
        fixture->window->resize(1200, 900);
        fixture->window->show();
        // The later clicks aim at visualRect centres, which only land on the intended rows once
        // the window is mapped and laid out.
        if (!QTest::qWaitForWindowExposed(fixture->window.get())) {
            return nullptr;
        }
        return fixture;
    }

    // Clicks the first `count` article rows from row `from` on, as a user does with Ctrl held.
    static QStringList clickRows(ProductListView* list, int from, int count)
    {
        QStringList partNos;
        int row = from;
        // Stops at the end of the model as well as at `count`, so it can return fewer part numbers
        // than asked for; callers compare against the returned list.
        while (partNos.size() < count && row < list->model()->rowCount()) {
            // `row` advances even when the row is then skipped, so headings don't stall the loop.
            const QModelIndex index = list->model()->index(row++, 1);
            const ProductRow* data = list->productModel()->rowAt(index);
            // Group headings and rows without data are passed over and do not count towards
            // `count`.
            if (!data || data->data.isGroupHeading) {
                continue;
            }
            // Scrolling first keeps visualRect inside the viewport for rows further down, such as
            // row 20.
            list->scrollTo(index);
            // The first click has no modifier and so replaces any earlier product selection; only
            // the later clicks use Ctrl to extend it.
            QTest::mouseClick(list->viewport(), Qt::LeftButton,
                              partNos.isEmpty() ? Qt::NoModifier : Qt::ControlModifier,
                              list->visualRect(index).center());
            partNos << data->data.partNo;
        }
        return partNos;
    }

    // Part numbers of the book's current list, in entry order.
    static QStringList entryPartNos(PartsListWindow* window)
    {
        QStringList partNos;
        for (const PartsListEntry& entry : window->book().current().entries) {
            partNos << entry.at(sub::PartNo);
        }
        return partNos;
    }

    static QToolButton* button(MainWindow* window, const char* name)
    {
        return window->findChild<QToolButton*>(QLatin1String(name));
    }

    // Sends a tooltip help event before reading toolTip(), so any hint text the button builds on
    // request is in place.
    static QString hintOf(QToolButton* b)
    {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(b, &help);
        return b->toolTip();
    }

private Q_SLOTS:
    void multiButtonsAddAndInsertEverySelectedRow_data()
    {
        QTest::addColumn<QString>("button");
        // Each index picks from the six part numbers clicked over the whole test.
        QTest::addColumn<QList<int>>("order"); // 0..2 the first rows, 3..5 the inserted ones
        QTest::newRow("add") << "BtnAddToPartsListMulti" << QList<int>{0, 1, 2, 3, 4, 5};
        // Each row goes in above the same entry, so the rows end up in reverse order.
        QTest::newRow("insert before") << "BtnInsertBeforeInPartslistMulti" << QList<int>{0, 5, 4, 3, 1, 2};
        // The three rows land after entry 1 in clicked order, so they sit between the first two
        // entries and the old third one.
        QTest::newRow("insert after") << "BtnInsertAfterInPartslistMulti" << QList<int>{0, 1, 3, 4, 5, 2};
    }

    void multiButtonsAddAndInsertEverySelectedRow()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, order);
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        ProductListView* list = window->productList();
        PartsListWindow* parts = window->partsList()->window();

        // The first three article rows become entries 0, 1 and 2 of the empty list.
        QStringList rows = clickRows(list, 0, 3);
        QToolButton* addMulti = MainWindowPartsListTest::button(window, "BtnAddToPartsListMulti");
        QVERIFY(addMulti);
        QVERIFY2(addMulti->isVisible(), "the multi-selection bar shows while several rows are selected");
        addMulti->click();
        QCOMPARE(entryPartNos(parts), rows);
        // Several rows: each entry takes the row's packing unit as its quantity.
        for (const PartsListEntry& entry : parts->book().current().entries) {
            QCOMPARE(entry.quantity, entry.at(sub::PackingUnit));
        }

        // The entry in the middle, then three more rows.
        parts->currentView()->selectEntries({1});
        // The plain first click replaces the product selection with rows from 20 on, while entry 1
        // stays selected in the parts list; `rows` now holds six part numbers.
        rows += clickRows(list, 20, 3);
        // The button under test comes from the data row's name.
        QToolButton* twin = MainWindowPartsListTest::button(window, button.toLatin1().constData());
        QVERIFY(twin);
        QVERIFY(twin->isVisible());
        twin->click();
        QStringList expected;
        for (int i : order) {
            expected << rows.at(i);
        }
        QCOMPARE(entryPartNos(parts), expected);
    }

    void aBlockAtTheListsEdgeMovesEntryByEntry_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("order");
        // From entries 0..3: the block {0,1} can't rise as a whole, so only entry 1 steps above
        // entry 0; inside the list, {1,2} rises together past entry 0.
        QTest::newRow("up at the top") << "BtnSortUp" << QList<int>{0, 1} << QList<int>{1, 0, 2, 3};
        QTest::newRow("down at the bottom") << "BtnSortDown" << QList<int>{2, 3} << QList<int>{0, 1, 3, 2};
        QTest::newRow("up inside") << "BtnSortUp" << QList<int>{1, 2} << QList<int>{1, 2, 0, 3};
    }

    void aBlockAtTheListsEdgeMovesEntryByEntry()
    {
        QFETCH(QString, action);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, order);
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        PartsListWindow* parts = window->partsList()->window();
        const QStringList rows = clickRows(window->productList(), 0, 4);
        MainWindowPartsListTest::button(window, "BtnAddToPartsListMulti")->click();
        QCOMPARE(entryPartNos(parts), rows);

        // selectEntries takes a std::vector, so the QList is copied into one.
        parts->currentView()->selectEntries(std::vector<int>(selected.begin(), selected.end()));
        QAction* move = parts->findChild<QAction*>(action);
        QVERIFY(move);
        // The action has to stay enabled even when the block touches the edge of the list.
        QVERIFY(move->isEnabled());
        move->trigger();
        QStringList expected;
        for (int i : order) {
            expected << rows.at(i);
        }
        QCOMPARE(entryPartNos(parts), expected);
        // The moved entries stay selected where they are now.
        const std::vector<int> after = parts->currentView()->selectedEntries();
        // Only the number of selected entries is checked, not their new positions.
        QCOMPARE(int(after.size()), selected.size());
    }

    void selectingAnEntryFindsItsArticleThroughItsCodes()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        ProductListView* list = window->productList();
        PartsListWindow* parts = window->partsList()->window();
        const QStringList rows = clickRows(list, 0, 2);
        MainWindowPartsListTest::button(window, "BtnAddToPartsListMulti")->click();
        // The session's node for the second clicked article supplies the type code used below.
        const ProductRow* second = fixture->session.productList().findArticleNode(rows.at(1));
        QVERIFY(second);

        PartsList& entries = parts->book().current();
        // An entry whose type code no longer exists: ID1, the other article's type code, finds it.
        entries.entries[0].at(sub::TypeCode) = QStringLiteral("NO-SUCH-TYPE");
        entries.entries[0].at(sub::Id1) = second->data.typeCode;
        // An order identifier in ID1 of a configured article: the app-store button shows it, the
        // part number finds the row.
        const ProductRow* configured = nullptr;
        // The first row that is not a heading and has kind code "F" serves as the configured
        // article.
        for (const auto& r : fixture->session.productList().rows()) {
            if (r->data.kindCode == QLatin1String("F") && !r->data.isGroupHeading) {
                configured = r.get();
                break;
            }
        }
        QVERIFY(configured);
        entries.entries[1].at(sub::PartNo) = configured->data.partNo;
        entries.entries[1].at(sub::Id1) = QStringLiteral("C1234567");
        // Clearing ID2 leaves the identifier in ID1 as the only code the entry carries besides its
        // part number.
        entries.entries[1].at(sub::Id2).clear();
        // The entries were edited directly, so the model is reloaded to show them.
        parts->model(parts->book().currentNumber())->reload();

        parts->currentView()->selectEntries({0});
        QVERIFY(list->currentRow());
        QCOMPARE(list->currentRow()->data.partNo, rows.at(1));
        // The search bar's ID1 field takes the type code that found the row.
        QCOMPARE(window->searchBar()->editId1()->text(), second->data.typeCode);

        parts->currentView()->selectEntries({1});
        QVERIFY(list->currentRow());
        QCOMPARE(list->currentRow()->data.partNo, configured->data.partNo);
        auto* appquay = window->detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnAppquay"));
        QVERIFY(appquay->isVisible());
        QCOMPARE(appquay->text(), QStringLiteral("C1234567"));
        QCOMPARE(window->searchBar()->editId1()->text(), QStringLiteral("C1234567"));

        // Adding the shown article now takes the order identifier as its first code.
        const int before = entries.count();
        // The product list gets its current row selected and the parts-list selection is cleared
        // before the click; the new entry is then expected at the end of the list.
        list->selectionModel()->select(list->currentIndex(),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        parts->currentView()->clearSelection();
        MainWindowPartsListTest::button(window, "BtnAddToPartsList")->click();
        QCOMPARE(entries.count(), before + 1);
        const PartsListEntry& added = entries.entries.back();
        QCOMPARE(added.at(sub::PartNo), configured->data.partNo);
        QCOMPARE(added.at(sub::Id1), QStringLiteral("C1234567"));
    }

    void partsListButtonHintsNameTheArticlesAndTheList()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        PartsListWindow* parts = window->partsList()->window();
        const QStringList rows = clickRows(window->productList(), 0, 1);
        const ProductRow* row = window->productList()->currentRow();
        QVERIFY(row);
        // The article part of each hint is part number, type code and description, each pair
        // separated by two spaces.
        const QString article =
            window->detailPanel()->findChild<QLabel*>(QStringLiteral("LabelPartNo"))->text() +
            QStringLiteral("  ") +
            window->detailPanel()->findChild<QLabel*>(QStringLiteral("LabelTypeCode"))->text() +
            QStringLiteral("  ") +
            window->detailPanel()->findChild<QLabel*>(QStringLiteral("LabelDESCRIPTION"))->text();
        // The caption is read at each call, from whichever list is current at that moment.
        const auto tab = [parts] {
            return parts->book().caption(parts->book().currentNumber());
        };

        // Lines in the hints are joined with CRLF, and the list caption sits between '>' and '<'.
        QCOMPARE(hintOf(button(window, "BtnAddToPartsList")),
                 QStringLiteral("Add to Parts List >") + tab() + QStringLiteral("<\r\n\r\n") + article);
        button(window, "BtnAddToPartsList")->click();
        parts->currentView()->selectEntries({0});
        const PartsListEntry& entry = parts->book().current().entries.front();
        const QString entryText = entry.at(sub::PartNo) + QStringLiteral("  ") + entry.at(sub::TypeCode) +
                                  QStringLiteral("  ") + entry.at(sub::Designation);
        // With entry 0 selected, the replace hint names that entry first and then the shown
        // article.
        QCOMPARE(hintOf(button(window, "BtnExchangeInPartslist")),
                 QStringLiteral("Replace\r\n") + entryText + QStringLiteral("\r\nwith\r\n") + article +
                     QStringLiteral("\r\n\r\nin parts list >") + tab() + u'<');

        // The plain first click replaces the single selection with two rows from row 10 on.
        const QStringList two = clickRows(window->productList(), 10, 2);
        QStringList lines;
        for (const QString& partNo : two) {
            // The node is used without a null check; each part number came from a row just
            // clicked.
            const ProductRow* r = fixture->session.productList().findArticleNode(partNo);
            lines << partNo + QStringLiteral("  ") + r->data.typeCode + QStringLiteral("  ") +
                         r->data.description;
        }
        QCOMPARE(hintOf(button(window, "BtnInsertBeforeInPartslistMulti")),
                 QStringLiteral("Insert\r\n") + lines.join(QStringLiteral("\r\n")) +
                     QStringLiteral("\r\nabove\r\n") + entryText + QStringLiteral("\r\n\r\nin parts list >") +
                     tab() + u'<');
        QCOMPARE(hintOf(button(window, "BtnAddToPartsListMulti")), QStringLiteral("Add to Parts List >") +
                                                                       tab() + QStringLiteral("<\r\n\r\n") +
                                                                       lines.join(QStringLiteral("\r\n")));
        // `rows` only served to select an article.
        Q_UNUSED(rows);
    }

    void editDialogMakesRoomInTheDockedList()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        PartsListWindow* parts = window->partsList()->window();
        clickRows(window->productList(), 0, 2);
        button(window, "BtnAddToPartsListMulti")->click();
        QWidget* panel = window->findChild<QWidget*>(QStringLiteral("PanelPartsList"));
        QVERIFY(panel && panel->isVisible());
        auto* splitter = window->findChild<QSplitter*>(QStringLiteral("SplitterTop"));
        QList<int> sizes = splitter->sizes();
        const int index = splitter->indexOf(panel);
        // The panel shrinks to 120 px and the widget before it takes the difference, so the total
        // stays the same; e.g. sizes [600, 250] become [730, 120]. This assumes the panel is not
        // the splitter's first widget.
        sizes[index - 1] += sizes[index] - 120;
        sizes[index] = 120;
        splitter->setSizes(sizes);
        // The panel has to start below the 300 px it should grow to.
        QVERIFY(panel->height() < 300);

        PartsListView* view = parts->currentView();
        view->selectEntries({1});
        int panelHeight = 0;
        QPoint dialogPos;
        QPoint corner;
        // mouseDClick blocks inside the modal dialog's event loop, so this zero-delay callback
        // runs while the dialog is open. It records the panel height and dialog position and then
        // rejects the dialog to let the click return. If no modal dialog is active, the values
        // stay zero and the checks below fail.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                panelHeight = panel->height();
                dialogPos = dialog->pos();
                corner = panel->mapToGlobal(QPoint(20, 20));
                dialog->reject();
            }
        });
        // Double-clicking column 2 of entry 1 opens the edit dialog.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                           view->visualRect(view->model()->index(1, 2)).center());
        // While the dialog is open, the docked panel should have grown to 300 px, and the dialog
        // should sit at the panel's point (20, 20) in global coordinates.
        QCOMPARE(panelHeight, 300);
        QCOMPARE(dialogPos, corner);
    }
};

// The macro supplies main() for this test class; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
KESTRIX_QTEST_MAIN(MainWindowPartsListTest)
#include "test_mainwindowpartslist.moc"
