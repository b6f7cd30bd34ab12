// The parts list's exchange formats and the online basket, driven through the real main window
// and parts-list window: files written through the save dialog, clipboard texts, the
// engineering-suite dialogs, Schemix started with its file, the basket page opened and the cart
// service of the local gateway.

#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "gatewayserver.h"
#include "mainwindowfixture.h"
#include "output/clipboardservice.h"
#include "output/ui/linklabel.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistmodel.h"
#include "partslist/tarvelimport.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace kx;

namespace {

// Everything the window opens, as the desktop or a browser would receive it.
struct RecordingOpener : BrowserLauncher
{
    // Browser and desktop targets share one list in call order. The browser target number is
    // dropped.
    QStringList opened;
    bool openInBrowser(const QString& url, int) override
    {
        opened << url;
        return true;
    }
    // The desktop lambda captures `this`, so the recorder must outlive any command that can still
    // open something.
    void attachTo(LinkOpener* opener)
    {
        opener->setBrowserLauncher(this);
        opener->setDesktopOpener([this](const QString& target) {
            opened << target;
            return true;
        });
    }
};

// The first field is non-empty only for internal sessions. That is the one switch the tests use to
// show or hide internal-only commands. The other three fields are fixed test values.
SessionEnvironment user(bool internal)
{
    return SessionEnvironment{internal ? QStringLiteral("NORVANE") : QString(), QStringLiteral("tester"),
                              QStringLiteral("ENG"), QStringLiteral("XDE0001")};
}

// Returns an empty array when the file cannot be opened, so a missing export fails the byte
// comparison instead of stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `act` on the next modal window named `name` once the command under test waits in it.
void onModal(const QString& name, std::function<void(QWidget*)> act)
{
    // The timer is parented to the application and polls every 20 ms. A name that never shows
    // keeps it polling.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    // Polling works while the command under test blocks in exec, because the modal's nested event
    // loop still delivers timer events.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name && modal->isVisible()) {
            // Stopped and scheduled for deletion before `act` runs. An `act` that blocks in a
            // further modal, or arms a nested onModal, therefore cannot fire this handler twice.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// The file dialog reads its folder in the background and fills its name field afterwards; a
// name typed before that would be overwritten.
void settle(QFileDialog* dialog)
{
    // A fixed 200 ms wait with events processed. The dialog itself is not inspected.
    QTest::qWait(200);
    Q_UNUSED(dialog);
}

// The user types the full path into the dialog's name field.
void typeFileName(QFileDialog* dialog, const QString& path)
{
    // fileNameEdit is the name field of Qt's non-native file dialog. The full path typed there is
    // what accept takes.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(path);
}

// The first ordinary catalogue articles (no kind, no heading).
QList<const ProductNodeData*> ordinaryArticles(const Session& session, int count)
{
    // Scans every row in list order and keeps at most `count` of them, fewer if the catalogue has
    // fewer. The pointers refer into the session's product list.
    QList<const ProductNodeData*> rows;
    for (const auto& row : session.productList().rows()) {
        const ProductNodeData& d = row->data;
        if (!d.isGroupHeading && d.kindCode.isEmpty() && !d.partNo.isEmpty() && rows.size() < count) {
            rows << &d;
        }
    }
    return rows;
}

} // namespace

// Each test starts its own window on a fresh folder. TMPDIR points at one shared folder for the
// whole run.
class MainWindowExchangeTest : public QObject
{
    Q_OBJECT

private:
    // Set as TMPDIR in initTestCase. Export.html and the drawing program's file are looked for
    // here.
    QTemporaryDir m_temp;
    // The TMPDIR found at start, put back in cleanupTestCase.
    QByteArray m_oldTemp;

    // Settings are written to settings.ini in the folder and synced before the fixture starts, so
    // the window reads them at start-up. The window is shown at 1200x900 and returned only once
    // exposed, otherwise nullptr, which each test checks with QVERIFY.
    std::unique_ptr<test::MainWindowFixture> start(const QString& folder, bool internal = false,
                                                   const std::function<void(SettingsStore&)>& settings = {})
    {
        if (settings) {
            SettingsStore store(folder + "/settings.ini");
            settings(store);
            store.sync();
        }
        auto fixture = test::MainWindowFixture::start(folder, true, {}, nullptr, user(internal));
        fixture->window->resize(1200, 900);
        fixture->window->show();
        if (!QTest::qWaitForWindowExposed(fixture->window.get())) {
            return nullptr;
        }
        return fixture;
    }

    // The articles added through the main window's add button, one after the other.
    static QStringList addArticles(MainWindow* window, const QList<const ProductNodeData*>& rows)
    {
        // Selects each article and clicks BtnAddToPartsList, so list order follows `rows`. Returns
        // the part numbers in that order.
        QStringList partNos;
        for (const ProductNodeData* row : rows) {
            window->selectArticle(row->partNo);
            window->findChild<QToolButton*>(QStringLiteral("BtnAddToPartsList"))->click();
            partNos << row->partNo;
        }
        return partNos;
    }

    static QAction* action(PartsListWindow* parts, const char* name)
    {
        return parts->findChild<QAction*>(QLatin1String(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Export.html and the Schemix files go to the temporary folder: this test's own.
        QVERIFY(m_temp.isValid());
        // On Unix, QDir::tempPath follows TMPDIR, so the window's temporary files land in m_temp.
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toUtf8());
        // Menu animation is turned off so menus appear at once.
        QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    }

    void cleanupTestCase() { qputenv("TMPDIR", m_oldTemp); }

    // ButtonSaveNorvaneFormat writes the current list as a CSV file through a save dialog. It
    // stores the chosen folder as ExportPath and leaves the list untouched.
    void shopCsvGoesThroughTheSaveDialogAndMovesTheExportFolder()
    {
        QTemporaryDir dir;
        auto fixture =
            start(dir.path(), false, [&dir](SettingsStore& s) { s.write(settings::ExportPath, dir.path()); });
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        PartsListWindow* parts = window->partsList()->window();
        QAction* save = action(parts, "ButtonSaveNorvaneFormat");
        QVERIFY(save);

        // An empty list asks nothing.
        save->trigger();
        // With no entries, the trigger returns without opening any modal.
        QVERIFY(!QApplication::activeModalWidget());

        const QStringList partNos = addArticles(window, ordinaryArticles(fixture->session, 2));
        // Entry 1's ID1 holds a decimal comma. The file shows it as ABC-XY-12.5, while the list
        // keeps the comma.
        parts->book().current().entries[1].at(sub::Id1) = QStringLiteral("ABC-XY-12,5");
        const std::vector<PartsListEntry> before = parts->book().current().entries;
        // The target sits in a subfolder, so ExportPath has to move from dir to dir/shop.
        const QString target = dir.filePath(QStringLiteral("shop/list.csv"));
        QDir().mkpath(dir.filePath(QStringLiteral("shop")));
        QString proposed;
        // Armed before the trigger, because the handler fires from inside the dialog's own event
        // loop.
        onModal(QStringLiteral("SaveDialog"), [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            settle(dialog);
            // The proposed name is read before typing: the list name plus .csv in the old export
            // folder.
            proposed = dialog->selectedFiles().value(0);
            typeFileName(dialog, target);
            static_cast<QDialog*>(dialog)->accept();
        });
        save->trigger();
        QCOMPARE(QFileInfo(proposed).fileName(), parts->book().current().name + QStringLiteral(".csv"));
        QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        const QByteArray csv = fileBytes(target);
        const PartsListModel* model = parts->model(1);
        const auto caption = [model](int c) {
            return model->headerData(c, Qt::Horizontal).toString();
        };
        // Seven header fields. Each row matches them; for example, entry 1 gives 20,<part
        // no>,<quantity>,,ABC-XY-12.5,, with positions counted in steps of 10.
        const QString header = QStringLiteral("Position Number,") + caption(1) + u',' + caption(0) + u',' +
                               caption(11) + QStringLiteral(",ID1,ID2,") + caption(6);
        const PartsList& list = parts->book().current();
        QCOMPARE(csv, QByteArray("\xEF\xBB\xBF") + header.toUtf8() + "\r\n" +
                          QStringLiteral("10,%1,%2,,%3,,\r\n20,%4,%5,,ABC-XY-12.5,,\r\n")
                              .arg(partNos.at(0), list.entries[0].quantity, list.entries[0].at(sub::Id1),
                                   partNos.at(1), list.entries[1].quantity)
                              .toUtf8());
        // The stored export folder becomes the target's folder, dir/shop.
        QCOMPARE(fixture->settings.read(settings::ExportPath, QString()), QFileInfo(target).absolutePath());
        QVERIFY(parts->book().current().entries == before);

        // Cancelled: nothing written, and the export folder becomes the empty folder of the
        // proposed name.
        onModal(QStringLiteral("SaveDialog"),
                [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        // The 'unset' default shows that an empty ExportPath was actually written after the
        // cancel.
        save->trigger();
        QCOMPARE(fixture->settings.read(settings::ExportPath, QStringLiteral("unset")), QString());
        // The cancelled save adds no file, so shop still holds only list.csv.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("shop"))).entryList(QDir::Files).size(), 1);
    }

    // The SAPXLS_Export and PartsListExportToSap actions are hidden for a non-internal session and
    // shown for an internal one. Characters the file's code page cannot hold are replaced and
    // counted in a message.
    void sapFileIsForInternalUsersAndCountsWhatTheAnsiPageCannotHold()
    {
        {
            // The non-internal window lives only in this block and is gone before the internal one
            // starts.
            QTemporaryDir dir;
            auto fixture = start(dir.path(), false);
            QVERIFY(fixture);
            PartsListWindow* parts = fixture->window->partsList()->window();
            QVERIFY(!action(parts, "SAPXLS_Export")->isVisible());
            QVERIFY(!action(parts, "PartsListExportToSap")->isVisible());
        }
        QTemporaryDir dir;
        auto fixture = start(dir.path(), true);
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        PartsListWindow* parts = window->partsList()->window();
        QAction* sap = action(parts, "SAPXLS_Export");
        QVERIFY(sap->isVisible());
        QAction* menu = action(parts, "PartsListExportToSap");
        QVERIFY(menu->isVisible());
        // The menu text is the list caption from book().caption(1) followed by the export title.
        // The shortcut is Ctrl+S.
        QCOMPARE(menu->text(),
                 parts->book().caption(1) + QStringLiteral(" > Norvane SAP Export - PS Module"));
        QCOMPARE(menu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

        addArticles(window, ordinaryArticles(fixture->session, 1));
        PartsListEntry& entry = parts->book().current().entries[0];
        // The CJK character becomes '?' in the file and is counted as one replacement. The
        // bracketed name ACME also fills field 4, and field 5 is the designation, a space and the
        // type code.
        entry.at(sub::Designation) = QString::fromUtf8("中 Ø Zylinder [ACME]");
        entry.at(sub::Stroke) = QStringLiteral("200");
        const QString target = dir.filePath(QStringLiteral("sap.xls"));
        QString told;
        // The message handler is armed inside the save handler, so it starts polling only once the
        // save dialog is up and catches the box shown after writing.
        onModal(QStringLiteral("SaveDialog"), [&](QWidget* modal) {
            onModal(QStringLiteral("MessageAnsiReplaced"), [&](QWidget* box) {
                told = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QDialog*>(box)->accept();
            });
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            settle(dialog);
            typeFileName(dialog, target);
            static_cast<QDialog*>(dialog)->accept();
        });
        menu->trigger();
        // The file is one tab-separated line of 14 fields. The last field is the stroke 200
        // followed by CRLF.
        const QList<QByteArray> fields = fileBytes(target).split('\t');
        QCOMPARE(fields.size(), 14);
        QCOMPARE(fields.at(4), QByteArray("ACME"));
        QCOMPARE(fields.at(5), QByteArray("? \xD8 Zylinder [ACME] ") + entry.at(sub::TypeCode).toUtf8());
        QCOMPARE(fields.at(11), QByteArray("X"));
        QCOMPARE(fields.at(13), QByteArray("200\r\n"));
        // The message starts with the replacement count, here '1 characters'.
        QVERIFY2(told.startsWith(QStringLiteral("1 characters")), qPrintable(told));
    }

    // Three clipboard layouts of the same list. With parts P0, P1 and quantities q0, q1:
    // PartListCopyForSAP gives 'P0<tab>q0' lines, and PartListCopyForOSP gives 'P0, q0' lines,
    // each ending in CRLF.
    void clipboardListsForSapAndTheOrderPortal()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        PartsListWindow* parts = window->partsList()->window();
        const QStringList partNos = addArticles(window, ordinaryArticles(fixture->session, 2));
        PartsList& list = parts->book().current();
        list.entries[1].at(sub::Id1) = QStringLiteral("CONFIGURED-1");
        list.entries[1].at(sub::Id2) = QStringLiteral("Q");
        const QString q0 = list.entries[0].quantity;
        const QString q1 = list.entries[1].quantity;

        QVERIFY(parts->findChild<QToolButton*>(QStringLiteral("Copy_Image")));
        // Both copies are the program's own, so the monitor stays at zero.
        test::MonitorSearches searches(*window);
        action(parts, "PartListCopyForSAP")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), partNos.at(0) + u'\t' + q0 + QStringLiteral("\r\n") +
                                                        partNos.at(1) + u'\t' + q1 + QStringLiteral("\r\n"));
        QCOMPARE(searches.count, 0); // the program's own copy
        action(parts, "PartListCopyForOSP")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), partNos.at(0) + QStringLiteral(", ") + q0 +
                                                        QStringLiteral("\r\n") + partNos.at(1) +
                                                        QStringLiteral(", ") + q1 + QStringLiteral("\r\n"));
        // Header, two entry lines and the empty rest make four parts. The entry given ID1
        // CONFIGURED-1 has =* as its second field with ID1 and ID2 appended. The other line ends
        // after seven fields.
        action(parts, "PartListCopyForSAPStar")->trigger();
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0).split(u'\t').mid(0, 3),
                 QStringList({QStringLiteral("Item"),
                              window->productList()->model()->headerData(2, Qt::Horizontal).toString(),
                              window->searchBar()->quantity()->toolTip()}));
        QCOMPARE(lines.at(1), QStringLiteral("10\t%1\t%2\t\t1\t%1\t%2").arg(partNos.at(0), q0));
        QCOMPARE(lines.at(2),
                 QStringLiteral("20\t=*\t%2\t\t2\t%1\t%2\tCONFIGURED-1\tQ").arg(partNos.at(1), q1));
    }

    // The engineering-suite actions are shown only when TarvelServerPath is set; here it names an
    // empty file the test creates. Export copies the list as a table, and import reads a table
    // back from the clipboard.
    void engineeringSuiteExportAndImportThroughItsDialog()
    {
        QTemporaryDir dir;
        const QString suite = dir.filePath(QStringLiteral("TarvelServer.exe"));
        QFile(suite).open(QIODevice::WriteOnly);
        {
            QTemporaryDir none;
            auto fixture = start(none.path());
            QVERIFY(fixture);
            PartsListWindow* parts = fixture->window->partsList()->window();
            QVERIFY(!action(parts, "Export_To_Tarvel")->isVisible());
            QVERIFY(!action(parts, "Import_From_Tarvel")->isVisible());
            QVERIFY(!action(parts, "ToolButton4")->isVisible());
        }
        auto fixture = start(dir.path(), false,
                             [&suite](SettingsStore& s) { s.write(settings::TarvelServerPath, suite); });
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        PartsListWindow* parts = window->partsList()->window();
        QAction* toSuite = action(parts, "Export_To_Tarvel");
        QAction* fromSuite = action(parts, "Import_From_Tarvel");
        QVERIFY(toSuite->isVisible());
        QVERIFY(fromSuite->isVisible());

        const QList<const ProductNodeData*> rows = ordinaryArticles(fixture->session, 2);
        addArticles(window, rows);
        PartsList& list = parts->book().current();
        list.entries[0].at(sub::AddInfo2) = QStringLiteral("info");
        QStringList steps;
        QString caption;
        // Records the dialog's title and the texts of its LabelStep labels, then accepts.
        onModal(QStringLiteral("TarvelImportExport"), [&](QWidget* dialog) {
            caption = dialog->windowTitle();
            for (const QLabel* step : dialog->findChildren<QLabel*>()) {
                if (step->objectName().startsWith(QStringLiteral("LabelStep"))) {
                    steps << step->text();
                }
            }
            qobject_cast<QDialog*>(dialog)->accept();
        });
        toSuite->trigger();
        // The dialog title is program string 157. Export shows two steps.
        QCOMPARE(caption, fixture->session.programString(157));
        QCOMPARE(steps.size(), 2);
        // Each exported line reads part no, quantity, empty, AddInfo2, ID1, empty, then CRLF.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("%1\t%2\t\tinfo\t%3\t\r\n%4\t%5\t\t\t%6\t\r\n")
                     .arg(list.entries[0].at(sub::PartNo), list.entries[0].quantity,
                          list.entries[0].at(sub::Id1), list.entries[1].at(sub::PartNo),
                          list.entries[1].quantity, list.entries[1].at(sub::Id1)));

        // The suite's table comes back: a known article, an unknown line, an empty first field.
        QApplication::clipboard()->setText(QStringLiteral("Part\tQty\ta\tb\tID1\tID2\r\n%1\t6\t\t\t%2\t\r\n"
                                                          "NO-SUCH-PART\t2\t\t\tFOO-1-2\tBAR\r\n\t1\r\n")
                                               .arg(rows.at(1)->partNo, rows.at(1)->typeCode));
        // Of the four lines, only the known and the unknown article are added. The known one takes
        // catalogue data and the next running number; for example, with 2 entries before it gets
        // RunningNo 3. The unknown line keeps its ID1 as type code.
        const int before = list.count();
        steps.clear();
        onModal(QStringLiteral("TarvelImportExport"), [&](QWidget* dialog) {
            for (const QLabel* step : dialog->findChildren<QLabel*>()) {
                if (step->objectName().startsWith(QStringLiteral("LabelStep"))) {
                    steps << step->text();
                }
            }
            qobject_cast<QDialog*>(dialog)->accept();
        });
        fromSuite->trigger();
        // Import shows three steps, against two for export.
        QCOMPARE(steps.size(), 3);
        QCOMPARE(list.count(), before + 2);
        const PartsListEntry& known = list.entries[size_t(before)];
        QCOMPARE(known.quantity, QStringLiteral("6"));
        QCOMPARE(known.at(sub::PartNo), rows.at(1)->partNo);
        QCOMPARE(known.at(sub::Designation), rows.at(1)->description);
        QCOMPARE(known.at(sub::PackingUnit), rows.at(1)->packingUnit);
        QCOMPARE(known.at(sub::RunningNo), QString::number(before + 1));
        const PartsListEntry& unknown = list.entries[size_t(before + 1)];
        QCOMPARE(unknown.at(sub::TypeCode), QStringLiteral("FOO-1-2"));
        // The colour is stored on the entry. The model paints column 1 of that row with the C0C0C0
        // background.
        QCOMPARE(unknown.links.color, kTarvelUnknownColour);
        QCOMPARE(
            parts->model(1)->data(parts->model(1)->index(before + 1, 1), Qt::BackgroundRole).value<QColor>(),
            QColor(0xC0, 0xC0, 0xC0));

        // Cancelled, or a table of 200 lines: nothing changes.
        onModal(QStringLiteral("TarvelImportExport"),
                [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
        // Rejecting the dialog adds nothing.
        fromSuite->trigger();
        // A header plus 199 lines, 200 in all, is also refused, so the count stays at before + 2.
        QString tooLong = QStringLiteral("header");
        for (int i = 1; i < 200; ++i) {
            tooLong += QStringLiteral("\r\n") + rows.at(0)->partNo + QStringLiteral("\t1");
        }
        QApplication::clipboard()->setText(tooLong);
        onModal(QStringLiteral("TarvelImportExport"),
                [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); });
        fromSuite->trigger();
        QCOMPARE(list.count(), before + 2);
    }

    // The drawing program's path points to a shell script. It writes its argument count and
    // arguments to args.txt.part, copies $1 to received.xml, then renames the first file, so
    // args.txt appears only once both are complete.
    void schemixStartsWithTheFileAsItsOnlyArgument()
    {
        QTemporaryDir dir;
        // A stand-in for Schemix that records its arguments and the file it was given.
        const QString program = dir.filePath(QStringLiteral("schemix.sh"));
        {
            QFile script(program);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + dir.filePath("args.txt").toUtf8() +
                         ".part\"\ncp \"$1\" \"" + dir.filePath("received.xml").toUtf8() + "\"\nmv \"" +
                         dir.filePath("args.txt").toUtf8() + ".part\" \"" +
                         dir.filePath("args.txt").toUtf8() + "\"\n");
            // Owner execute permission lets the script be started directly.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        auto fixture = start(dir.path(), false, [&program](SettingsStore& s) {
            s.write(settings::SchemixProfessionalPath, program);
        });
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        PartsListWindow* parts = window->partsList()->window();
        const QStringList partNos = addArticles(window, ordinaryArticles(fixture->session, 1));
        PartsList& list = parts->book().current();
        list.name = QStringLiteral("Cell \"7\"");
        list.entries[0].at(sub::TypeCode) = QStringLiteral("T\"1");
        list.entries[0].at(sub::Id1) = QStringLiteral("ABC-32-0100-XY");
        list.entries[0].at(sub::Remarks) = QStringLiteral("a<b&c");
        parts->listChanged(1);

        QAction* professional = parts->findChild<QAction*>(QStringLiteral("Schemix5Professional1"));
        QVERIFY(professional->isEnabled());
        QVERIFY(!parts->findChild<QAction*>(QStringLiteral("Schemix5Starter1"))->isEnabled());
        professional->trigger();
        // Polls for up to 10 s for args.txt, which the script creates last.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("args.txt"))), 10000);
        const QStringList args = QString::fromUtf8(fileBytes(dir.filePath(QStringLiteral("args.txt"))))
                                     .split(u'\n', Qt::SkipEmptyParts);
        // Exactly one argument. It is a file in the TMPDIR folder whose name starts with tmp, and
        // it still exists after the program has run.
        QCOMPARE(args.size(), 2);
        QCOMPARE(args.at(0), QStringLiteral("1"));
        QCOMPARE(QFileInfo(args.at(1)).absolutePath(), QFileInfo(m_temp.path()).absoluteFilePath());
        QVERIFY(QFileInfo(args.at(1)).fileName().startsWith(QStringLiteral("tmp")));
        QVERIFY2(QFile::exists(args.at(1)), "the file stays for the program");
        // The remarks are written as an attrib named after the caption of model column 7.
        const QString remarks = parts->model(1)->headerData(7, Qt::Horizontal).toString();
        QByteArray expected = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                              "<parts-list creator=\"Kestrix\" name=\"Cell \"7\"\">\r\n";
        expected += QStringLiteral("<item quantity=\"%1\" part-no=\"%2\" type=\"T&quot;1\"  x-stroke=\"100\" "
                                   "id1=\"ABC-32-0100-XY\">\r\n<attrib name=\"%3\" value=\"a<b&c\"/>\r\n")
                        .arg(list.entries[0].quantity, partNos.at(0), remarks)
                        .toUtf8();
        QVERIFY(fileBytes(dir.filePath(QStringLiteral("received.xml"))).startsWith(expected));
        QVERIFY(
            fileBytes(dir.filePath(QStringLiteral("received.xml"))).endsWith("</item>\r\n</parts-list>\r\n"));

        // The menu entry takes the edition chosen last; a program that cannot start is reported.
        QFile::remove(dir.filePath(QStringLiteral("args.txt")));
        // PartsListAddToSchemix reuses the edition triggered last, the professional one, so the
        // script runs again.
        QAction* menu = action(parts, "PartsListAddToSchemix");
        QCOMPARE(menu->text(), parts->book().caption(1) + QStringLiteral(" > Schemix"));
        menu->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("args.txt"))), 10000);
        // With the script gone, the next trigger cannot start and reports through
        // MessageSchemixNotStarted.
        QFile::remove(program);
        QString title;
        QString text;
        onModal(QStringLiteral("MessageSchemixNotStarted"), [&](QWidget* box) {
            title = box->windowTitle();
            text = qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QDialog*>(box)->accept();
        });
        menu->trigger();
        QCOMPARE(title, QStringLiteral("Error"));
        QCOMPARE(text, QStringLiteral("Couldn't start Schemix"));
    }

    // BtnAddPartslistToOnlineBasket writes Export.html into TMPDIR and passes its path to the
    // opener. Several selected main-window rows get their own page, and a single row gets the shop
    // link.
    void onlineShopBasketPageIsWrittenAndOpened()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        RecordingOpener opener;
        opener.attachTo(window->linkOpener());
        PartsListWindow* parts = window->partsList()->window();
        const QList<const ProductNodeData*> rows = ordinaryArticles(fixture->session, 2);
        addArticles(window, rows);
        PartsList& list = parts->book().current();
        // Markup in a designation must come out HTML-escaped inside a table cell, and no script
        // tag may appear anywhere in the page.
        list.entries[0].at(sub::Designation) = QStringLiteral("<script>alert(1)</script>");
        list.entries[0].quantity = QStringLiteral("3");

        QAction* basket = action(parts, "BtnAddPartslistToOnlineBasket");
        QVERIFY(basket->isVisible());
        basket->trigger();
        // The page is opened by its file path, and it is the only target opened.
        const QString page = QDir(m_temp.path()).filePath(QStringLiteral("Export.html"));
        QCOMPARE(opener.opened, QStringList{page});
        QVERIFY(fileBytes(page).startsWith("\xEF\xBB\xBF<html>"));
        const QString html = QString::fromUtf8(fileBytes(page));
        QVERIFY(html.contains(QStringLiteral("<h2 style=\"width: 100%; margin-top:0px\">") +
                              parts->book().caption(1).toHtmlEscaped() + QStringLiteral("</h2>")));
        // Hidden inputs are numbered from 1: m_2 carries the second entry's part number and q_1
        // the first entry's quantity 3.
        QVERIFY(html.contains(
            QStringLiteral("<input name=\"m_2\" value=\"%1\" type=\"hidden\">").arg(rows.at(1)->partNo)));
        QVERIFY(html.contains(QStringLiteral("<input name=\"q_1\" value=\"3\" type=\"hidden\">")));
        QVERIFY(html.contains(QStringLiteral("<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>")));
        QVERIFY(!html.contains(QStringLiteral("<script>")));

        // Several rows of the main window: quantity = packing unit, the selection's caption as title.
        opener.opened.clear();
        // Removed so the next checks read a page written by the multi-row command.
        QFile::remove(page);
        ProductListView* productList = window->productList();
        QList<const ProductNodeData*> clicked;
        // Group headings are skipped. The first article is clicked plainly and the second with
        // Ctrl, leaving two rows selected.
        for (int row = 0; clicked.size() < 2 && row < productList->model()->rowCount(); ++row) {
            const QModelIndex index = productList->model()->index(row, 1);
            const ProductRow* data = productList->productModel()->rowAt(index);
            if (!data || data->data.isGroupHeading) {
                continue;
            }
            // Scrolling first keeps the row on screen, so visualRect gives a point inside the
            // viewport.
            productList->scrollTo(index);
            QTest::mouseClick(productList->viewport(), Qt::LeftButton,
                              clicked.isEmpty() ? Qt::NoModifier : Qt::ControlModifier,
                              productList->visualRect(index).center());
            clicked << &data->data;
        }
        QCOMPARE(int(productList->selectedRows().size()), 2);
        window->findChild<QAction*>(QStringLiteral("BtnAdd2BasketMulti"))->trigger();
        QCOMPARE(opener.opened, QStringList{page});
        const QString multi = QString::fromUtf8(fileBytes(page));
        for (int k = 0; k < 2; ++k) {
            // Each q_k carries the packing unit of the k-th clicked article, HTML-escaped.
            QVERIFY(multi.contains(QStringLiteral("<input name=\"q_%1\" value=\"%2\" type=\"hidden\">")
                                       .arg(k + 1)
                                       .arg(clicked.at(k)->packingUnit.toHtmlEscaped())));
        }

        // One row: the shop's add-to-basket link with the fields as they stand.
        opener.opened.clear();
        // One selected row and quantity 4 open the shop link with m_1 set to the part number and
        // q_1=4, not a page.
        window->selectArticle(rows.at(0)->partNo);
        productList->selectionModel()->select(
            productList->currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        window->searchBar()->quantity()->setValue(4);
        window->findChild<QToolButton*>(QStringLiteral("BtnAdd2Basket"))->click();
        QCOMPARE(opener.opened.size(), 1);
        QVERIFY2(
            opener.opened.front().contains(QStringLiteral("ols/addtobasket/wrap?m_1=") + rows.at(0)->partNo),
            qPrintable(opener.opened.front()));
        QVERIFY2(opener.opened.front().contains(QStringLiteral("q_1=4")), qPrintable(opener.opened.front()));
    }

    // A local GatewayServer serves the cart. Settings turn the CPQ path on and the other shop path
    // off, with a 2 s timeout.
    void cpqBasketAsksForRoundingAndReportsTheCartsAnswer()
    {
        gateway::GatewayOptions options;
        options.key = QStringLiteral("k");
        gateway::GatewayServer server(options);
        // Port 0 asks for any free port. start returns the one bound, and the test requires it to
        // be positive.
        const int port = server.start(0);
        QVERIFY(port > 0);
        QTemporaryDir dir;
        auto fixture = start(dir.path(), true, [port](SettingsStore& s) {
            s.write(settings::UseCpq, true);
            s.write(settings::UseOls, false);
            s.write(settings::CpqServiceHost, QStringLiteral("http://127.0.0.1:%1").arg(port));
            s.write(settings::ServiceTimeoutSeconds, 2);
        });
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        PartsListWindow* parts = window->partsList()->window();
        addArticles(window, ordinaryArticles(fixture->session, 2));
        PartsList& list = parts->book().current();
        list.entries[0].quantity = QStringLiteral("7");
        list.entries[0].at(sub::PackingUnit) = QStringLiteral("5");

        QString question;
        QString title;
        QString text;
        // Answers the basket question by setting CheckRoundUp and clicking OK. The result-message
        // handler is armed before OK, so it is already polling when the result appears.
        const auto answerDialogs = [&](bool roundUp) {
            onModal(QStringLiteral("TaskDialogBasket"), [&, roundUp](QWidget* box) {
                question = qobject_cast<QMessageBox*>(box)->text();
                box->findChild<QCheckBox*>(QStringLiteral("CheckRoundUp"))->setChecked(roundUp);
                onModal(QStringLiteral("MessageCpqTransfer"), [&](QWidget* message) {
                    title = message->windowTitle();
                    text = qobject_cast<QMessageBox*>(message)->text();
                    qobject_cast<QDialog*>(message)->accept();
                });
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            });
        };
        answerDialogs(true);
        action(parts, "PartsListAdd2Basket")->trigger();
        // The session user 'tester' appears as TESTER in the question and in the result.
        QCOMPARE(question, QStringLiteral("Transfer 2 positions to CPQ basket of TESTER"));
        QCOMPARE(title, QStringLiteral("Transfer to CPQ shopping cart finished"));
        QCOMPARE(text, QStringLiteral("2 position(s) successfully transferred to CPQ basket of TESTER"));
        // The list itself is not rounded.
        QCOMPARE(list.entries[0].quantity, QStringLiteral("7"));

        // Status500 makes the service answer 500. The failure text is the service URL, the body
        // with its status and the user name, joined by CRLF.
        server.setFault(gateway::Fault::Status500, 0);
        answerDialogs(false);
        // BtnAddPartslistToOnlineBasket also reaches the cart here, because UseCpq is on and
        // UseOls off.
        action(parts, "BtnAddPartslistToOnlineBasket")->trigger();
        QCOMPARE(title, QStringLiteral("Transfer to CPQ shopping cart failed"));
        QCOMPARE(text, QStringLiteral(
                           "http://127.0.0.1:%1/cpp/camosWebAPIService\r\n{\"message\":\"Internal Server "
                           "Error\"} 500\r\nUser name: TESTER")
                           .arg(port));

        // The task dialog closed another way stops the transfer.
        title.clear();
        // Rejecting the question leaves the title empty: no result message is shown.
        onModal(QStringLiteral("TaskDialogBasket"),
                [](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
        action(parts, "PartsListAdd2Basket")->trigger();
        QVERIFY(title.isEmpty());

        // The main window's single article goes to the cart as one item.
        server.setFault(gateway::Fault::None, 0);
        // Only the result handler is armed, so the single-article transfer through BtnAdd2Basket
        // shows no question dialog.
        window->selectArticle(list.entries[1].at(sub::PartNo));
        onModal(QStringLiteral("MessageCpqTransfer"), [&](QWidget* message) {
            title = message->windowTitle();
            text = qobject_cast<QMessageBox*>(message)->text();
            qobject_cast<QDialog*>(message)->accept();
        });
        window->findChild<QToolButton*>(QStringLiteral("BtnAdd2Basket"))->click();
        QCOMPARE(title, QStringLiteral("Transfer to CPQ shopping cart finished"));
        QCOMPARE(text, QStringLiteral("1 position(s) successfully transferred to CPQ basket of TESTER"));
    }
};

KESTRIX_QTEST_MAIN(MainWindowExchangeTest)
#include "test_mainwindowexchange.moc"
