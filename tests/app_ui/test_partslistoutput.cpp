/*
 * Drives the parts-list window's quick add, Excel export and copy-as-image commands through a
 * started main window, and checks the result the user receives: entries in the lists, the written
 * workbook, the clipboard and the opened files. Each modal dialog is answered by a zero-delay
 * timer that is queued before the command runs. That timer fires inside the dialog's own event
 * loop, so it can tick boxes and press buttons by object name. init gives each test a fresh
 * temporary folder and fixture. It swaps the desktop opener and the message sink for lambdas that
 * record into opened and messages, so nothing is launched or shown. cleanup tears the fixture down
 * before the folder.
 */
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "mainwindowfixture.h"
#include "output/ui/linklabel.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistmodel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistoutput.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "xlsxreader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kx;

// The exports and the quick add of the parts-list window, driven through the real main window
// by the names of their buttons, with what the user ends up with: the written workbook, the
// clipboard, the opened files.
class PartsListOutputTest : public QObject
{
    Q_OBJECT

private:
    // Each test starts with its own settings and lists.
    std::unique_ptr<QTemporaryDir> dir;
    // Owns the started main window and its session, which were started on dir's path. It is reset
    // before dir in cleanup so the window goes away before its folder does.
    std::unique_ptr<test::MainWindowFixture> fixture;
    // Each target the desktop opener was asked to open, in order. Cleared in init, so a count here
    // covers one test only.
    QStringList opened;
    // Text of each message the parts-list output reported through its sink; the first argument of
    // the sink is dropped.
    QStringList messages;

    // Only valid between init and cleanup; fixture is null outside them.
    MainWindow* window() const { return fixture->window.get(); }
    // Reached through the main window's parts-list part, so the tests act on the same window the
    // user sees.
    PartsListWindow* parts() const { return window()->partsList()->window(); }

    // Ordinary catalogue articles: part number and type code.
    QList<QPair<QString, QString>> articles(int count) const
    {
        // Walks the session's product rows in order and collects at most count of them.
        QList<QPair<QString, QString>> found;
        for (const auto& row : fixture->session.productList().rows()) {
            const ProductNodeData& d = row->data;
            // Skips group headings, rows with a kind code, rows without a type code, and type
            // codes containing '|'. Only plain rows remain, which a pasted line can name by part
            // number or by type code.
            if (!d.isGroupHeading && d.kindCode.isEmpty() && !d.typeCode.isEmpty() &&
                !d.typeCode.contains(u'|')) {
                found.append({d.partNo, d.typeCode});
                // Stops as soon as count rows are found. If the catalogue has fewer matches, the
                // list returned is shorter than count.
                if (found.size() == count) {
                    break;
                }
            }
        }
        return found;
    }

    // Searches all descendants of the parts-list window by object name and returns null when none
    // matches.
    QAction* action(const char* name) const { return parts()->findChild<QAction*>(QLatin1String(name)); }

    // Runs `then` on the modal dialog that the next command opens.
    static void onDialog(std::function<void(QDialog*)> then)
    {
        // A zero timer fires only once an event loop runs. The next such loop is the modal loop
        // the command opens, so the dialog is already the active modal widget when this looks for
        // it.
        QTimer::singleShot(0, [then] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failing QVERIFY here returns from the lambda only. The failure is recorded, but
            // the test function keeps going, which is why the tests carry results out in captured
            // variables.
            QVERIFY(dialog);
            then(dialog);
        });
    }

    static void click(QDialog* dialog, const char* name)
    {
        // Looks the button up by object name among the dialog's descendants.
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY(button);
        // click() emits clicked as a mouse press would, so the dialog reacts exactly as it does to
        // the user.
        button->click();
    }

    // Adds articles to list n with the quick add, as a user pastes them.
    void quickAdd(const QString& block)
    {
        // The quick-add dialog starts with the clipboard text in its memo, so the block must be on
        // the clipboard before the command runs.
        QApplication::clipboard()->setText(block);
        // Queued before trigger, so it runs inside the dialog's modal loop and presses ButtonAdd
        // there.
        onDialog([](QDialog* dialog) { click(dialog, "ButtonAdd"); });
        // trigger returns only after the dialog has closed and the entries are added.
        action("QuickAddButton")->trigger();
    }

private Q_SLOTS:
    void init()
    {
        // A new folder per test, so settings and lists written by one test are never read by the
        // next.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // The fixture reads and writes its settings and lists under this path.
        fixture = test::MainWindowFixture::start(dir->path());
        fixture->window->show();
        // Keyboard and mouse events sent before the window is exposed may not reach it.
        QVERIFY(QTest::qWaitForWindowExposed(fixture->window.get()));
        opened.clear();
        messages.clear();
        // Returning true reports the open as done; the target is only recorded.
        window()->linkOpener()->setDesktopOpener([this](const QString& target) {
            opened << target;
            return true;
        });
        // The first argument of the sink is ignored; only the message text is kept.
        window()->partsListOutput()->setMessageSink(
            [this](const QString&, const QString& text) { messages << text; });
    }

    void cleanup()
    {
        // Fixture first: the window must go before the folder its files live in is removed.
        fixture.reset();
        dir.reset();
    }

    void quickAddReadsThePastedBlockIntoTheCurrentList()
    {
        const auto known = articles(2);
        // Line one has quantity "2,5" and a part number. Line two gives only a type code. The
        // empty line is skipped. Line three names a type code that is not in the catalogue. The
        // checks show "2,5" stored as "2", the type code resolved to its part number, and the
        // unknown code kept as a third entry.
        quickAdd(
            QStringLiteral("2,5\t%1\t\n3\t\t%2\n\n1\t\tNOPE-4711\n").arg(known[0].first, known[1].second));
        const PartsList& list = parts()->book().current();
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.entries[0].quantity, QStringLiteral("2"));
        QCOMPARE(list.entries[0].at(sub::PartNo), known[0].first);
        QCOMPARE(list.entries[1].at(sub::PartNo), known[1].first);
        QCOMPARE(list.entries[1].at(sub::Id1), known[1].second);
        QCOMPARE(list.entries[2].at(sub::Id1), QStringLiteral("NOPE-4711"));
        // The unresolved entry is marked with this fixed colour value in its links.
        QCOMPARE(list.entries[2].links.color, 0x00C0C0C0u);
        // The view's model for the current list has the same rows as the book, so the display
        // follows the paste.
        QCOMPARE(parts()->model(parts()->book().currentNumber())->rowCount(), 3);
        // The dialog's choices are kept.
        QVERIFY(fixture->settings.read(settings::FieldSeparatorTab));
        QVERIFY(fixture->settings.read(settings::QuickAddRb1));

        // A block of part numbers alone leaves only the part-number column on.
        QApplication::clipboard()->setText(known[0].first + "\n" + known[1].first + "\n");
        bool onlyPartNumbers = false;
        // The dialog is only inspected and then rejected, so nothing is added and the list stays
        // at 3 entries.
        onDialog([&](QDialog* dialog) {
            auto* memo = dialog->findChild<QPlainTextEdit*>(QStringLiteral("QuickAddMemo"));
            // Checked inside the dialog but kept in a bool, because a failed check inside the
            // lambda would not stop the test.
            onlyPartNumbers = memo->toPlainText().startsWith(known[0].first) &&
                              dialog->findChild<QCheckBox*>(QStringLiteral("QA_PartNo"))->isChecked() &&
                              !dialog->findChild<QCheckBox*>(QStringLiteral("QA_No"))->isChecked() &&
                              !dialog->findChild<QCheckBox*>(QStringLiteral("QA_Type"))->isChecked();
            // Semicolons win over tabs.
            memo->setPlainText(QStringLiteral("1;%1\t\n").arg(known[0].first));
            // Changing the memo text picks the separator again at once; the radio button already
            // shows semicolon.
            QVERIFY(dialog->findChild<QAbstractButton*>(QStringLiteral("RBSemicolon"))->isChecked());
            // Rejecting closes the dialog without adding anything.
            dialog->reject();
        });
        action("QuickAddButton")->trigger();
        // Read only after trigger returns, when the lambda has surely run.
        QVERIFY(onlyPartNumbers);
        QCOMPARE(list.count(), 3);
    }

    void quickAddCancelStopsBeforeTheNextLineAndKeepsWhatWasAdded()
    {
        const auto known = articles(1);
        QString block;
        // 30000 identical lines, so the run lasts long enough to be cancelled partway through.
        for (int i = 0; i < 30000; ++i) {
            block += QStringLiteral("1\t%1\n").arg(known[0].first);
        }
        // The user presses Cancel once the counter passes 500.
        QElapsedTimer sinceCancel;
        // An interval of 0 fires on every pass of the event loop that the running quick add keeps
        // turning. It reads the counter label, whose text begins with the count before a '/'.
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* counter = parts()->findChild<QLabel*>(QStringLiteral("LabelQuickAddCounter"));
            // sinceCancel only becomes valid at the first press, so Cancel is clicked once, and
            // the timer then measures how long the run takes to stop.
            if (counter && counter->text().section(u'/', 0, 0).toInt() >= 500 && !sinceCancel.isValid()) {
                sinceCancel.start();
                parts()->findChild<QPushButton*>(QStringLiteral("ButtonCancelQuickAdd"))->click();
            }
        });
        watch.start();
        QuickAddOptions options;
        // Called directly, without the dialog, and returns only when the run has stopped or
        // finished.
        window()->partsListOutput()->runQuickAdd(block, options);
        const qint64 latency = sinceCancel.elapsed();
        watch.stop();
        const int added = parts()->book().current().count();
        // The press comes once the counter shows 500 or more, so at least 499 entries must be
        // kept. Fewer than 30000 shows the run really stopped early.
        QVERIFY2(added >= 499 && added < 30000, qPrintable(QString::number(added)));
        // The stop must take effect within 200 ms of the press, well before the remaining lines
        // could be added.
        QVERIFY2(latency < 200, qPrintable(QString::number(latency)));
        // The progress panel is hidden again after a cancelled run.
        QVERIFY(!parts()->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"))->isVisible());
        // Exactly one message, the size warning with the line count. The cancel adds no message of
        // its own.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.front(), QStringLiteral("You are about to add 30000 items to the parts list."));
    }

    void excelRunWritesTheTickedListsAndOpensTheWorkbook()
    {
        const auto known = articles(3);
        // Two entries go into list 1, the current list at this point, as the "(2)" in its sheet
        // name later shows.
        quickAdd(QStringLiteral("2\t%1\t\n1\t%2\t\n").arg(known[0].first, known[1].first));
        // The slash does not reach the sheet name: the first sheet is "ValvesHall 3 (2)", with the
        // entry count in brackets.
        parts()->book().list(1).name = QStringLiteral("Valves/Hall 3");
        parts()->setCurrentList(2);
        quickAdd(QStringLiteral("5\t%1\t\n").arg(known[2].first));
        // Back to list 1, so the export dialog opens with list 1 ticked.
        parts()->setCurrentList(1);

        // Set only inside the dialog lambda and verified after the command returns.
        bool rules = false;
        onDialog([&](QDialog* dialog) {
            auto box = [dialog](const char* name) {
                return dialog->findChild<QCheckBox*>(QLatin1String(name));
            };
            // The current list is pre-ticked. With only one list ticked, the all-in-one-tab option
            // cannot be chosen.
            QVERIFY(box("CBPartslist1")->isChecked());
            QVERIFY(!box("CBAllInOneTab")->isEnabled());
            box("CBPartslist2")->setChecked(true);
            const bool enabledWithTwo = box("CBAllInOneTab")->isEnabled();
            // Ticking CB_QuickData after CB_QuickData_SingleCell must clear the single-cell box;
            // datasheetRule records that it did.
            box("CB_QuickData_SingleCell")->setChecked(true);
            box("CB_QuickData")->setChecked(true);
            const bool datasheetRule = !box("CB_QuickData_SingleCell")->isChecked();
            // Choosing In_Row must tick the all-in-one tab and clear CB_QuickData; placementRule
            // records both.
            box("In_Row")->setChecked(true);
            const bool placementRule = box("CBAllInOneTab")->isChecked() && !box("CB_QuickData")->isChecked();
            // Unticked again so each list gets its own sheet.
            box("CBAllInOneTab")->setChecked(false);
            box("CB_ColourCodes")->setChecked(true);
            box("CB_Photo_SMALL")->setChecked(false);
            box("CB_Symbol")->setChecked(false);
            // The delivery time after ID1, and the datasheet link.
            auto* columns = dialog->findChild<QListWidget*>(QStringLiteral("CBExport"));
            // Index 8 is added to the columns that are already on. The settings check below reads
            // it back as exportColumn(8).
            columns->item(8)->setCheckState(Qt::Checked);
            dialog->findChild<QListWidget*>(QStringLiteral("CBExportLinks"))
                ->item(2)
                ->setCheckState(Qt::Checked);
            rules = enabledWithTwo && datasheetRule && placementRule;
            // OK writes the workbook and hands its path to the desktop opener.
            click(dialog, "ButtonOK");
        });
        // trigger returns after the dialog has closed and the file is written.
        action("ExcelRun")->trigger();
        QVERIFY(rules);
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.front().endsWith(QLatin1String(".xlsx")));
        // Reads back the very file the opener was given.
        test::XlsxReader x(opened.front());
        QVERIFY(x.isOpen());
        // One sheet per ticked list, in list order, each named after its list with the entry
        // count.
        QCOMPARE(x.sheetNames(),
                 (QStringList{QStringLiteral("ValvesHall 3 (2)"), QStringLiteral("Parts list 2 (1)")}));
        // A: colour code, B..F: the first five columns, G: delivery time, H: datasheet link.
        QCOMPARE(x.text(1, "C2"), known[0].first);
        QCOMPARE(x.text(1, "C3"), known[1].first);
        // F2 is a hyperlink cell within the first five columns.
        QVERIFY(!x.hyperlink(1, "F2").isEmpty());
        // The datasheet link in column H names the row's part number.
        QVERIFY(x.hyperlink(1, "H2").contains(known[0].first));
        QCOMPARE(x.text(2, "C2"), known[2].first);
        // The quantity is written as a number, not as text.
        QVERIFY(x.cell(2, "B2").isNumber);
        // The filter covers columns A to H and rows 1 to 3: the headings plus list 1's two
        // entries.
        QCOMPARE(x.autoFilter(1), QStringLiteral("A1:H3"));
        // The choices are kept for the next time.
        QVERIFY(fixture->settings.read(settings::ColourCodes));
        QVERIFY(!fixture->settings.read(settings::ExpDrw));
        QVERIFY(fixture->settings.read(settings::exportLink(2)));
        QVERIFY(fixture->settings.read(settings::exportColumn(8)));
        // A successful export reports nothing through the message sink.
        QVERIFY(messages.isEmpty());

        // The pop-up menu offers the same with its short-cut.
        QAction* menuItem = parts()->findChild<QAction*>(QStringLiteral("PartsListExporttoExcel"));
        QVERIFY(menuItem);
        QCOMPARE(menuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        // Ctrl+E in the list opens the dialog again; cancelled, nothing is written.
        bool shown = false;
        onDialog([&shown](QDialog* dialog) {
            shown = dialog->objectName() == QLatin1String("ExportForm");
            dialog->reject();
        });
        // Key events reach shortcuts only in the active window, so the parts-list window is made
        // active and its view gets focus.
        QApplication::setActiveWindow(parts()->window());
        parts()->currentView()->setFocus();
        // The shortcut opens the export dialog, which the queued lambda checks and rejects.
        QTest::keyClick(parts()->currentView(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(shown);
        // Still the single file from the first run; the cancelled dialog opened nothing.
        QCOMPARE(opened.size(), 1);
    }

    void copyImagePutsTheRichCopyOnTheClipboardAndHandsItOver()
    {
        const auto known = articles(3);
        quickAdd(QStringLiteral("2\t%1\t\n1\t%2\t\n4\t%3\t\n")
                     .arg(known[0].first, known[1].first, known[2].first));
        // Selects the second entry, the one with known[1].
        parts()->currentView()->selectEntries({1});
        onDialog([](QDialog* dialog) {
            auto* selected = dialog->findChild<QCheckBox*>(QStringLiteral("CBSelectedOnly"));
            QVERIFY(selected->isVisible());
            // The caption ends with the number of selected entries in brackets.
            QVERIFY(selected->text().endsWith(QLatin1String(" [1]")));
            // The multi-line option is hidden in this dialog.
            QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("CBMultiLine"))->isVisible());
            selected->setChecked(true);
            // The basket link is turned off for this copy.
            dialog->findChild<QCheckBox*>(QStringLiteral("CBBasketLink"))->setChecked(false);
            click(dialog, "ButtonOK");
        });
        // The clipboard copy opens no file, as the check on opened shows.
        action("Copy_Image")->trigger();
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        // Some platforms report HTML through hasHtml and others only by the raw format name, so
        // either is accepted.
        QVERIFY(mime->hasHtml() || mime->hasFormat(QStringLiteral("text/html")));
        // Rows are separated by CR LF. Empty parts are dropped, so a trailing separator adds no
        // row.
        const QStringList lines = mime->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2); // headings and the selected entry
        // The small picture and the symbol come first (as addresses), then quantity and part number.
        const QStringList cells = lines[1].split(u'\t');
        // Cells 2 and 3 are the quantity and part number of the selected entry, behind the two
        // picture addresses.
        QCOMPARE(cells.mid(2, 2), (QStringList{QStringLiteral("1"), known[1].first}));
        // The first cell is the small picture's address, which contains this path fragment.
        QVERIFY2(cells[0].contains(QLatin1String("media/catalog/")), qPrintable(cells[0]));
        const QString html = QString::fromUtf8(mime->data(QStringLiteral("text/html")));
        QVERIFY(html.contains(known[1].first));
        // Only the selected entry reaches the HTML; the unselected first entry is absent.
        QVERIFY(!html.contains(known[0].first));
        QVERIFY(opened.isEmpty());

        // Word: the same table in a document the desktop opens.
        onDialog([](QDialog* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("CBSelectedOnly"))->setChecked(false);
            click(dialog, "ButtonWord");
        });
        action("Copy_Image")->trigger();
        // The document is handed to the desktop opener rather than placed on the clipboard.
        QCOMPARE(opened.size(), 1);
        QFile document(opened.front());
        QVERIFY(document.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(document.readAll());
        // Without the selection limit, every entry's part number appears in the document.
        for (const auto& article : known) {
            QVERIFY(written.contains(article.first));
        }
        // Compared with the stored BasketLink setting rather than a fixed value, so this holds
        // whether or not the earlier untick was kept.
        QVERIFY(written.contains(QStringLiteral("addtobasket")) ==
                fixture->settings.read(settings::BasketLink));
    }
};

// Provides the test program's entry point for this class.
KESTRIX_QTEST_MAIN(PartsListOutputTest)
#include "test_partslistoutput.moc"
