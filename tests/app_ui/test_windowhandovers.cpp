// Commands that join two parts of the program, through the real main window and parts-list
// window: configuring again from the parts list's edit dialog, what the data folder keeps out of
// the basket, EPLAN and Schemix hand-overs, the sibling programs start-up finds for the parts
// list, local CAD of a configured article through the offline configurator, and the CAD and
// EPLAN commands of the multi-selection. Program starts are recorded instead of run.
#include "app/session.h"
#include "app/ui/configurationcontroller.h"
#include "app/ui/mainwindow.h"
#include "app/ui/toolscontroller.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/textcipher.h"
#include "catalogue/builddata.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "partslist/partslistbook.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "testcomponents.h"
#include "testfiles.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace kx;

namespace {

using test::writeFile;

// Stands in for the tools' process starter: each request is appended to started and reported as a
// success, so no program runs and the tests read the program and arguments afterwards.
struct RecordingStarter : ProcessStarter
{
    // Requests in the order the commands made them; init clears the list before each test, so
    // indexes count from that test's first start.
    QList<Request> started;
    bool start(const Request& request) override
    {
        started << request;
        // Always reports the start as done, so the command under test never sees a failed start.
        return true;
    }
};

// Reads a whole file; a missing or unreadable file gives an empty array rather than an error, so
// checks on its text simply fail to match.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `act` on the next modal window named `name` once the command under test waits in it;
// any message box met on the way is recorded and closed, so that a failure cannot hang the test.
void onModal(const QString& name, std::function<void(QWidget*)> act, QStringList* messages = nullptr)
{
    // Parented to the application rather than to a window, so the timer outlives the dialog it
    // waits for and deletes itself once it has acted.
    auto* timer = new QTimer(qApp);
    // Polls every 20 ms; the command under test blocks in its modal event loop, which still
    // delivers these timeouts.
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, act, messages] {
        QWidget* modal = QApplication::activeModalWidget();
        // Message boxes are handled before the name check, so an unexpected error box is closed
        // instead of blocking the wait.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (messages) {
                *messages << box->text();
            }
            // Returning without stopping keeps the timer running, so the wanted dialog is still
            // caught if it follows the box.
            box->done(QMessageBox::Ok);
            return;
        }
        // The visibility check waits until the dialog is really shown, so act finds its widgets in
        // place.
        if (modal && modal->objectName() == name && modal->isVisible()) {
            // Stopped and scheduled for deletion before act runs, so the callback fires at most
            // once even if act opens a further modal loop.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// A PARTdataManager installation with the stand-in plug-in of the tests.
void writeCadInstallation(const QString& root)
{
    // The plug-in library and its ini file go into this folder, where the tests' installation
    // expects the API.
    const QString api = root + "/Data/23d-libs/norvane/script/vesk";
    // A do-nothing script stands in for the redirector program.
    writeFile(root + "/software/bin/x86/64/assistantredirector", "#!/bin/true\n", true);
    // The environment file derives the data folder from the folder the file itself sits in.
    writeFile(root + "/software/start.env",
              "[ENVIRONS]\nCADENAS=%DirOfThisFile%/..\nCADENAS_DATA=$CADENAS/Data\n");
    writeFile(api + "/Norvane.PartDataMgr.Api.ini", "");
    // QVERIFY in this void helper only returns from the helper on failure; the failure is recorded
    // and the calling test fails at its own later checks.
    QVERIFY(QFile::copy(QStringLiteral(KESTRIX_TEST_PDM_PLUGIN), api + "/Norvane.PartDataMgr.Api.so"));
}

// Builds the session's environment: an internal user gets a non-empty first field, an external one
// an empty string; the other three fields are fixed test values.
SessionEnvironment user(bool internal)
{
    return SessionEnvironment{internal ? QStringLiteral("NORVANE") : QString(), QStringLiteral("tester"),
                              QStringLiteral("ENG"), QStringLiteral("XDE0001")};
}

} // namespace

// Each test slot starts its own main window in a fresh temporary folder through start; init
// empties the recorded starts, desktop opens and messages, and cleanup destroys the window.
class WindowHandOversTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;
    // TMPDIR as it was before initTestCase, put back by cleanupTestCase.
    QByteArray m_oldTemp;
    // Owns the main window and session of the running test.
    std::unique_ptr<test::MainWindowFixture> fixture;
    // Handed by address to each new window's tools; it lives in the test object, which outlives
    // every fixture.
    RecordingStarter starter;
    // Targets handed to the desktop opener, in order, instead of being opened.
    QStringList desktop;
    // Title and text pairs the tools would have shown to the user.
    QList<QPair<QString, QString>> messages;

    // The settings are written and synced in an inner scope before the fixture starts, so the
    // store is flushed and closed by the time the program reads settings.ini.
    MainWindow* start(const QString& folder, const std::function<void(SettingsStore&)>& settings = {},
                      bool internal = false)
    {
        {
            SettingsStore store(folder + "/settings.ini");
            // No web service answers here.
            store.write(settings::ApiGatewayUrl, QStringLiteral("http://127.0.0.1:9"));
            // The callback may add keys or overwrite the gateway one written above.
            if (settings) {
                settings(store);
            }
            store.sync();
        }
        // Assigning a new fixture destroys any earlier one together with its window.
        fixture = test::MainWindowFixture::start(folder, true, {}, nullptr, user(internal));
        MainWindow* window = fixture->window.get();
        ToolsController* tools = window->tools();
        tools->setProcessStarter(&starter);
        tools->setMessageSink([this](const QString& title, const QString& text) {
            messages.append({title, text});
        });
        // Shift reads as released unless a test swaps this function, as the local CAD test does.
        tools->setShiftHeld([] { return false; });
        // Any token request gets a fixed answer, so no input dialog opens.
        tools->setTokenPrompt([](const QString&) -> std::optional<QString> { return QStringLiteral("pat"); });
        // Links the window would open are recorded instead; returning true reports the open as
        // done.
        window->linkOpener()->setDesktopOpener([this](const QString& target) {
            desktop << target;
            return true;
        });
        window->resize(1200, 900);
        // Shown so that widget visibility and modal dialogs behave as they do for a user.
        window->show();
        return window;
    }

    // Returns the first row, in list order, that is an article (not a group heading, non-empty
    // part number) and passes wanted; null when none does.
    const ProductRow* row(const std::function<bool(const ProductNodeData&)>& wanted) const
    {
        for (const auto& r : fixture->session.productList().rows()) {
            if (!r->data.isGroupHeading && !r->data.partNo.isEmpty() && wanted(r->data)) {
                return r.get();
            }
        }
        return nullptr;
    }
    // An article with no kind code whose part number does not start with a dash.
    const ProductRow* plainRow() const
    {
        return row(
            [](const ProductNodeData& d) { return d.kindCode.isEmpty() && !d.partNo.startsWith(u'-'); });
    }

    // Selects the given rows as one multi-selection; the first row becomes current, so rows must
    // not be empty.
    void selectRows(const std::vector<const ProductRow*>& rows)
    {
        ProductListView* list = fixture->window->productList();
        QItemSelection selection;
        for (const ProductRow* r : rows) {
            const QModelIndex index = list->productModel()->indexOf(r, 0);
            selection.select(index, index);
        }
        // The current index moves without changing the selection, so the following ClearAndSelect
        // alone decides which rows are selected.
        list->selectionModel()->setCurrentIndex(list->productModel()->indexOf(rows.front(), 0),
                                                QItemSelectionModel::NoUpdate);
        list->selectionModel()->select(selection,
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Searches the main window's children recursively by object name; with duplicate names it
    // returns one of them, and null when none exists.
    template <class T> T* named(const char* name) const
    {
        return fixture->window->findChild<T*>(QLatin1String(name));
    }

    // The text of the hand-over file the last recorded start received.
    QString handedOverFile() const
    {
        // Takes the last argument of the last start as a file path; empty when nothing was started
        // or that start had no arguments.
        return starter.started.isEmpty() || starter.started.last().arguments.isEmpty()
                   ? QString()
                   : QString::fromUtf8(fileBytes(starter.started.last().arguments.last()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Export.html and the hand-over files go to the temporary folder: this test's own.
        QVERIFY(m_temp.isValid());
        // Saved here so that cleanupTestCase can restore it.
        m_oldTemp = qgetenv("TMPDIR");
        // Set before any window starts, so QDir::tempPath resolves to this folder; the last test
        // compares a desktop target against it.
        qputenv("TMPDIR", m_temp.path().toUtf8());
    }
    void cleanupTestCase() { qputenv("TMPDIR", m_oldTemp); }
    // Runs before every test slot; the window itself is made inside each slot by start.
    void init()
    {
        starter.started.clear();
        desktop.clear();
        messages.clear();
    }
    // Destroys the window after every slot, so the next one starts from its own folder.
    void cleanup() { fixture.reset(); }

    void configureAgainFromTheEditDialogTakesOverTheConfiguredArticle()
    {
        QTemporaryDir dir;
        // Offline configuring needs both installations in the data folder; the slot stops if
        // either fails.
        QVERIFY(test::installTestConfigurator(dir.path()));
        QVERIFY(test::installTestMis(dir.path()));
        MainWindow* window =
            start(dir.path(), [](SettingsStore& s) { s.write(settings::UseOfflineConfigurator, true); });
        // Confirms the setting took effect before anything relies on offline configuring.
        QVERIFY(window->configuration()->offline());
        PartsListWindow* parts = window->partsList()->window();

        // An entry of the configurable article and one of a plain article.
        const ProductRow* plain = plainRow();
        // The configurable article is added first, so it is entry 0 and the plain one entry 1.
        for (const QString& partNo : {QStringLiteral("8800101"), plain->data.partNo}) {
            QVERIFY(window->selectArticle(partNo));
            // Each click adds the article the main window shows at that moment.
            window->findChild<QToolButton*>(QStringLiteral("BtnAddToPartsList"))->click();
        }
        PartsList& list = parts->book().current();
        QCOMPARE(list.count(), 2);

        // The main window shows the configurable article with codes the configurator completes
        // for the other configurable article.
        parts->currentView()->selectEntries({0});
        // The main window shows the same configurable article with new codes, which configuring
        // again takes over.
        QVERIFY(window->selectArticle(QStringLiteral("8800101")));
        window->searchBar()->editId1()->setText(QStringLiteral("QY-40-250-A"));
        window->searchBar()->editId2()->setText(QStringLiteral("QY-2"));
        QStringList boxes;
        bool offered = false;
        QStringList fields;
        // Set up before the double-click, because the dialog's modal loop blocks listViewDblClick
        // until the callback closes it.
        onModal(
            QStringLiteral("PartsListEditForm"),
            [&](QWidget* dialog) {
                auto* again = dialog->findChild<QPushButton*>(QStringLiteral("BtnConfigureAgain"));
                // Read before clicking; the second half expects the same button hidden for a plain
                // article.
                offered = again->isVisible();
                again->click();
                // Read after configuring again, so the fields hold what the configuration wrote
                // into the dialog.
                for (const char* name :
                     {"EditTableLineID1", "EditTableLineID2", "EditTableLinePTN", "EditTableLineTYP"}) {
                    fields << dialog->findChild<QLineEdit*>(QLatin1String(name))->text();
                }
                // OK writes the dialog's fields back into entry 0, as the checks on
                // list.entries[0] confirm.
                dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
            },
            &boxes);
        // Returns only once the callback has closed the dialog.
        parts->listViewDblClick(4);
        // Any message box met while the dialog was open fails the test with its text.
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
        QVERIFY(offered);
        const QString typeCode =
            window->detailPanel()->findChild<QLabel*>(QStringLiteral("LabelTypeCode"))->text();
        // The configurator completes the typed codes to the other configurable article, 8800102,
        // which the main window then shows.
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800102"));
        // Codes as typed, the completed part number and the type code the detail panel shows, in
        // the order the fields were read.
        QCOMPARE(fields, (QStringList{"QY-40-250-A", "QY-2", "8800102", typeCode}));
        QCOMPARE(list.entries[0].at(sub::PartNo), QStringLiteral("8800102"));
        QCOMPARE(list.entries[0].at(sub::Id1), QStringLiteral("QY-40-250-A"));
        QCOMPARE(list.entries[0].at(sub::Id2), QStringLiteral("QY-2"));

        // A plain article shows no configure button, and the dialog offers none.
        parts->currentView()->selectEntries({1});
        QVERIFY(window->selectArticle(plain->data.partNo));
        // Preset to true, so the check below proves that the callback ran and found the button
        // hidden.
        offered = true;
        onModal(
            QStringLiteral("PartsListEditForm"),
            [&](QWidget* dialog) {
                offered = dialog->findChild<QPushButton*>(QStringLiteral("BtnConfigureAgain"))->isVisible();
                // Rejected, so the entry keeps its values, as the last check confirms.
                qobject_cast<QDialog*>(dialog)->reject();
            },
            &boxes);
        parts->listViewDblClick(1);
        QVERIFY(!offered);
        QCOMPARE(list.entries[1].at(sub::PartNo), plain->data.partNo);
    }

    // Four rows: without a marker the products line stays plain text; with one it is enciphered
    // with the matching key.
    void encipheredAdditionalProductsKeepOtherRowsOutOfSelections_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("restricted");
        // Per-user and per-domain files restrict selections; one for everybody does not.
        QTest::newRow("plain") << QString() << false;
        QTest::newRow("user") << QStringLiteral("CryptedX") << true;
        QTest::newRow("domain") << QStringLiteral("DCryptedX") << true;
        QTest::newRow("everybody") << QStringLiteral("ECryptedX") << false;
    }
    void encipheredAdditionalProductsKeepOtherRowsOutOfSelections()
    {
        QFETCH(QString, marker);
        QFETCH(bool, restricted);
        QTemporaryDir dir;
        // A runnable client script in the data folder makes the multi-selection's basket and DXF
        // commands available.
        writeFile(dir.path() + "/EplanDataPortal/EplanDataPortalAPI", "#!/bin/true\n", true);
        const QString schemix = dir.path() + "/pro/schemix";
        writeFile(schemix, "#!/bin/true\n", true);
        // One additional product as a semicolon-separated line; its part number XV-77 is what
        // every hand-over is checked for.
        QByteArray products = "XV-77;XVT-77;Our own valve;;2";
        {
            const SettingsStore keysStore(dir.path() + "/settings.ini");
            // Keys are derived for the user name the session runs under, with an empty second
            // argument.
            const CipherKeys keys =
                Session::cipherKeysFor(keysStore, QStringLiteral("tester"), QString(), false);
            // The marker picks the key, e.g. DCryptedX takes keys.domain; with no marker the key
            // is computed but not used, as the line stays plain.
            const int key = marker == QLatin1String("CryptedX")    ? keys.user
                            : marker == QLatin1String("DCryptedX") ? keys.domain
                                                                   : keys.everybody;
            if (!marker.isEmpty()) {
                // The key is narrowed to 16 bits before enciphering.
                products = encryptDataText(QString::fromLatin1(products), quint16(key))->toLatin1();
            }
        }
        // The settings section gets the marker line only when there is a marker; all lines end in
        // CR LF.
        writeFile(dir.path() + "/AdditionalProducts.txt",
                  "[Settings]\r\n" + (marker.isEmpty() ? QByteArray() : marker.toLatin1() + "=1\r\n") +
                      "[Additional_Products]\r\n" + products + "\r\n");
        // The program path setting points at a do-nothing script, so the multi-selection's
        // hand-over command can start it.
        start(dir.path(),
              [&schemix](SettingsStore& s) { s.write(settings::SchemixProfessionalPath, schemix); });
        const ProductRow* plain = plainRow();
        const ProductRow* own =
            row([](const ProductNodeData& d) { return d.partNo == QLatin1String("XV-77"); });
        QVERIFY(plain && own);
        selectRows({plain, own});
        // With a restricted file only its own row is handed over, giving XV-77; alone, otherwise
        // the plain row comes first, each number ending in a semicolon.
        const QString handed =
            restricted ? QStringLiteral("XV-77;") : plain->data.partNo + QStringLiteral(";XV-77;");

        // EPLAN: the button and the menu entry of the multi-selection.
        named<QAction>("BtnEplanBasket")->trigger();
        named<QAction>("MenuItemEPLANDXF")->trigger();
        // One recorded start per command, in trigger order.
        QCOMPARE(starter.started.size(), 2);
        // The parts go into a single argument: a dash followed by the semicolon-ended numbers.
        QCOMPARE(starter.started[0].arguments,
                 (QStringList{"/Methode", "-AddToBasket", "/Parts", "-" + handed}));
        QCOMPARE(starter.started[1].arguments, (QStringList{"/Methode", "-GetDXF", "/Parts", "-" + handed}));

        // Schemix: the selected rows' items.
        named<QAction>("ButtonAdd2SchemixMulti")->trigger();
        QCOMPARE(starter.started.size(), 3);
        const QString document = handedOverFile();
        QVERIFY2(document.contains("part-no=\"XV-77\""), qPrintable(document));
        QCOMPARE(document.contains("part-no=\"" + plain->data.partNo + "\""), !restricted);

        // The online basket page of the multi-selection.
        desktop.clear();
        named<QAction>("BtnAdd2BasketMulti")->trigger();
        QCOMPARE(desktop.size(), 1);
        // The desktop target is a page file in the temporary folder; its form fields are read
        // back.
        const QString page = QString::fromUtf8(fileBytes(desktop[0]));
        // Fields are numbered from 1 in selection order, so XV-77 is m_1 when it is the only row
        // handed over and m_2 after the plain row.
        QVERIFY2(page.contains(QStringLiteral("name=\"m_%1\" value=\"XV-77\"").arg(restricted ? 1 : 2)),
                 qPrintable(page));
        QCOMPARE(page.contains("value=\"" + plain->data.partNo + "\""), !restricted);
        // No command may have reported a problem; the first message is printed on failure.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).second));
    }

    void schemixLeavesOutInformationThatMayNotLeaveTheProgram()
    {
        QTemporaryDir dir;
        // The build data's default article; its number also serves below as a number for the value
        // key.
        const QByteArray partNo = builddata::kDefaultArticlePartNo;
        // An unmarked information file; its description and value, Stock and 12 pcs, are expected
        // in every hand-over.
        writeFile(dir.path() + "/AdditionalInformation1.txt",
                  "[Settings]\r\nAdditionalInformationDescription=Stock\r\n[Additional_Information]\r\n" +
                      partNo + "=12 pcs\r\n");
        // Enciphered with a key from the part number and the default everybody key, and written to
        // a file marked ECryptedX; this value must not reach the hand-over.
        const QString secret =
            *encryptDataText(QStringLiteral("shelf 7"), valueKey(QString::fromLatin1(partNo).toLongLong(),
                                                                 settings::EverybodyKey.defaultValue));
        writeFile(dir.path() + "/AdditionalInformation3.txt",
                  "[Settings]\r\nAdditionalInformationDescription=Place\r\nECryptedX=1\r\n"
                  "[Additional_Information]\r\n" +
                      partNo + "=" + secret.toLatin1() + "\r\n");
        // The file marked NotShowOnClipboard; its description and value must stay out of the
        // hand-over.
        writeFile(dir.path() + "/AdditionalInformation5.txt",
                  "[Settings]\r\nAdditionalInformationDescription=Buyer\r\nNotShowOnClipboard=1\r\n"
                  "[Additional_Information]\r\n" +
                      partNo + "=Ms Smith\r\n");
        // The parts list starts Schemix itself: a stand-in that keeps the file it was given.
        const QString program = dir.filePath(QStringLiteral("schemix.sh"));
        // The script copies its first argument under a temporary name and then renames it, so
        // received.xml appears only when complete and the wait below never reads half a file.
        writeFile(program,
                  "#!/bin/sh\ncp \"$1\" \"" + dir.filePath("received.part").toUtf8() + "\"\nmv \"" +
                      dir.filePath("received.part").toUtf8() + "\" \"" +
                      dir.filePath("received.xml").toUtf8() + "\"\n",
                  true);
        MainWindow* window = start(dir.path(), [&program](SettingsStore& s) {
            s.write(settings::SchemixProfessionalPath, program);
        });
        QVERIFY(window->selectArticle(QString::fromLatin1(partNo)));
        // Shared by both hand-overs: only the unmarked file's attribute appears, and the other two
        // files leave neither description nor value.
        const auto checkAttribs = [](const QString& document) {
            QVERIFY2(document.contains("<attrib name=\"Stock\" value=\"12 pcs\"/>"), qPrintable(document));
            QVERIFY(!document.contains("Place") && !document.contains("shelf"));
            QVERIFY(!document.contains("Buyer") && !document.contains("Smith"));
        };

        // The main window's hand-over of the shown article.
        window->detailPanel()->findChild<QToolButton*>(QStringLiteral("ButtonAdd2Schemix"))->click();
        // The main window's command goes through the recording starter, so the file is found
        // through its arguments.
        QCOMPARE(starter.started.size(), 1);
        checkAttribs(handedOverFile());

        // The parts list's hand-over of its entries.
        window->findChild<QToolButton*>(QStringLiteral("BtnAddToPartsList"))->click();
        PartsListWindow* parts = window->partsList()->window();
        parts->findChild<QAction*>(QStringLiteral("PartsListAddToSchemix"))->trigger();
        // The parts list runs the script for real rather than through the recording starter, so
        // the test waits up to 10 s for its output file.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("received.xml"))), 10000);
        checkAttribs(QString::fromUtf8(fileBytes(dir.filePath(QStringLiteral("received.xml")))));
    }

    void siblingProgramsStartUpFindsReachThePartsList()
    {
        QTemporaryDir dir;
        // A runnable server in the suite's folder makes the parts list's three suite commands
        // visible.
        writeFile(dir.path() + "/tarvel/TarvelServer", "#!/bin/true\n", true);
        const QString professional = dir.path() + "/pro/schemix";
        const QString starterEdition = dir.path() + "/starter/schemix";
        writeFile(professional, "#!/bin/true\n", true);
        writeFile(starterEdition, "#!/bin/true\n", true);
        // Only the suite's folder is named; the Schemix editions are found in their places.
        MainWindow* window = start(dir.path(), [&dir](SettingsStore& s) {
            s.write(settings::TarvelBinDirectory, dir.path() + "/tarvel");
        });
        PartsListWindow* parts = window->partsList()->window();
        for (const char* name : {"Export_To_Tarvel", "Import_From_Tarvel", "ToolButton4"}) {
            // The name of a hidden command is printed on failure.
            QVERIFY2(parts->findChild<QAction*>(QLatin1String(name))->isVisible(), name);
        }
        QAction* partsStarter = parts->findChild<QAction*>(QStringLiteral("Schemix5Starter1"));
        QAction* partsProfessional = parts->findChild<QAction*>(QStringLiteral("Schemix5Professional1"));
        QVERIFY(!partsStarter->isEnabled() && !partsProfessional->isEnabled());
        // The first place list begins with a folder that does not exist before the professional
        // path; the second holds the starter edition alone.
        window->tools()->setSchemixSearchPlaces({{dir.path() + "/missing", professional}, {starterEdition}});
        // The new places take effect in the open parts list at once.
        QVERIFY(partsStarter->isEnabled());
        QVERIFY(partsProfessional->isEnabled());

        // Both windows have the edition menu under the same names; a look-up from the main window
        // finds its own, one from the parts list the parts list's.
        QAction* mainStarter = window->findChild<QAction*>(QStringLiteral("Schemix5Starter1"));
        // The same object name exists in both windows, so what a look-up finds depends on where it
        // starts.
        QVERIFY(mainStarter && mainStarter != partsStarter);
        QCOMPARE(mainStarter->parent(), window);
        bool inPartsList = false;
        // Walks up the parent chain, since the action can sit below menus rather than directly
        // under the parts list.
        for (QObject* o = partsStarter; o; o = o->parent()) {
            inPartsList = inPartsList || o == parts;
        }
        QVERIFY(inPartsList);
        auto* mainMenu = window->findChild<QMenu*>(QStringLiteral("PopupMenuSchemix"));
        QCOMPARE(mainMenu->parent(), window);
        QVERIFY(mainMenu->actions().contains(mainStarter));
        QVERIFY(
            parts->findChild<QMenu*>(QStringLiteral("PopupMenuSchemix"))->actions().contains(partsStarter));
        // An article is shown first so the main window's command has something to hand over.
        QVERIFY(window->selectArticle(plainRow()->data.partNo));
        mainStarter->trigger();
        QCOMPARE(starter.started.size(), 1);
        // The main window's starter-edition command starts the program found in the second place
        // list.
        QCOMPARE(starter.started[0].program, starterEdition);
    }

    void localCadOfAConfiguredArticleAsksTheOfflineConfigurator()
    {
        QTemporaryDir dir;
        // The CAD installation gets its own folder below the data folder.
        const QString cad = dir.path() + "/cad";
        writeCadInstallation(cad);
        QVERIFY(test::installTestConfigurator(dir.path()));
        QVERIFY(test::installTestMis(dir.path()));
        MainWindow* window = start(dir.path(), [&cad](SettingsStore& s) {
            s.write(settings::CadInstallDir, cad);
            s.write(settings::UseOfflineConfigurator, true);
        });
        QVERIFY(window->configuration()->offline());
        QVERIFY(window->selectArticle(QStringLiteral("8800101")));
        // Typed in lower case; the configurator hands it back upper-cased, as the logged calls
        // show.
        window->searchBar()->editId1()->setText(QStringLiteral("qx-40-100-a"));
        window->searchBar()->editId2()->setText(QStringLiteral("QY-1"));
        // PARTdataManager's calls of each local CAD command; HasCad comes only after a good check.
        const auto calls = [&cad] {
            // The plug-in's log, one call per line; empty lines are dropped and a missing log
            // gives an empty list.
            return QString::fromUtf8(fileBytes(cad + "/software/calls.log")).split(u'\n', Qt::SkipEmptyParts);
        };
        const auto hasCadCalls = [&calls] {
            // Counted over the whole log, so it stays at 1 while later calls stop before reaching
            // the plug-in.
            return calls().filter(QRegularExpression(QStringLiteral("^HasCad"))).size();
        };

        // Shift on the CAD button: the configurator checks the codes with all three options and
        // hands back the corrected configuration, which goes to PARTdataManager.
        window->tools()->setShiftHeld([] { return true; });
        window->detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnCAD"))->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).second));
        const QStringList log = calls();
        // Three calls; the second checks the CAD and the third opens it, both with options 111,
        // while the first is not checked here.
        QCOMPARE(log.size(), 3);
        QVERIFY2(log[1].startsWith("HasCad|8800101|0|<Items options=\"111\">"), qPrintable(log[1]));
        QVERIFY(log[1].contains("<OrderCode_01>QX-40-100-A</OrderCode_01>"));
        QVERIFY(log[2].startsWith("Open|8800101|0|<Items options=\"111\">"));
        // The configurator's last request, holding both codes as sent.
        const QString call = window->configuration()->commands().offlineCallXml();
        QVERIFY2(call.contains("<ORDERCODE_01>QX-40-100-A</ORDERCODE_01>", Qt::CaseInsensitive) &&
                     call.contains("<ORDERCODE_02>QY-1</ORDERCODE_02>"),
                 qPrintable(call));

        // An automatic call stops at a code the configurator finds not consistent, and at one it
        // fails on (its error is reported first).
        const struct
        {
            // The code typed into the first box.
            QString code;
            // How many messages that stop produces.
            int messages;
        } stops[] = {{QStringLiteral("QX-?-100-A"), 1}, {QStringLiteral("QX-FAIL"), 2}};
        for (const auto& stop : stops) {
            // Cleared for each code, so the count and the last message belong to this call.
            messages.clear();
            window->searchBar()->editId1()->setText(stop.code);
            // Called directly with false, the automatic variant, instead of through the button.
            window->tools()->btnLocalCadClick(false);
            // Still 1 from the shift click: no stopped code reaches the plug-in.
            QCOMPARE(hasCadCalls(), 1);
            QCOMPARE(messages.size(), stop.messages);
            QVERIFY2(messages.last().second.startsWith(QStringLiteral("Invalid Code:\r\n") + stop.code),
                     qPrintable(messages.last().second));
        }
        // After the loop the messages hold the QX-FAIL run, whose first one is the configurator's
        // error.
        QVERIFY2(messages.first().second.contains(QStringLiteral("Knowledge base not available")),
                 qPrintable(messages.first().second));

        // Online the consistency service is asked instead (here it does not answer).
        window->findChild<QToolButton*>(QStringLiteral("BtnOffline"))->click();
        QVERIFY(!window->configuration()->offline());
        messages.clear();
        window->searchBar()->editId1()->setText(QStringLiteral("QX-40-100-A"));
        window->tools()->btnLocalCadClick(false);
        // Unchanged, because the unanswered check stops the call before the plug-in.
        QCOMPARE(hasCadCalls(), 1);
        QVERIFY(!messages.isEmpty());
        QVERIFY(messages.last().second.startsWith(QStringLiteral("Invalid Code:")));
    }

    void onlineCadOfStaffOpensTheInternalServiceAndKeepsTheShopsPage()
    {
        QTemporaryDir dir;
        // The third argument makes the session internal.
        MainWindow* window = start(
            dir.path(),
            [](SettingsStore& s) {
                s.write(settings::InternalCadService, QStringLiteral("https://cad.intra.test/"));
            },
            true);
        const ProductRow* plain = plainRow();
        QVERIFY(window->selectArticle(plain->data.partNo));
        LinkLabel* cad = window->detailPanel()->linkLabel(QStringLiteral("LnkLabelCAD"));
        // Before the menu command the label links to the internal service.
        QVERIFY(cad->link().startsWith(QStringLiteral("https://cad.intra.test/")));
        // The menu command opens the internal service for the shown part through the desktop
        // opener.
        named<QAction>("MenuItemCADOnline")->trigger();
        QCOMPARE(desktop.size(), 1);
        QVERIFY2(desktop[0].startsWith("https://cad.intra.test/") &&
                     desktop[0].contains("partno=" + plain->data.partNo),
                 qPrintable(desktop[0]));
        // Afterwards the label's link is the shop page of the session's language, with the CAD
        // view turned on.
        const QString shop = fixture->session.languageValues().shopBaseUrl;
        QVERIFY2(cad->link().startsWith(shop) && cad->link().contains("autoShowCad=true"),
                 qPrintable(cad->link()));
    }

    void eplanButtonsAndTheCadOnlineEntryFollowTheEplanClient()
    {
        // Each pass starts its own window in a new folder; start replaces the previous fixture.
        for (const bool client : {false, true}) {
            QTemporaryDir dir;
            if (client) {
                // Only the client pass has the client program in the data folder.
                writeFile(dir.path() + "/EplanDataPortal/EplanDataPortalAPI", "#!/bin/true\n", true);
            }
            // With OutdatedProducts on, the list must contain an outdated row, which the QVERIFY
            // below checks.
            start(dir.path(), [](SettingsStore& s) { s.write(settings::OutdatedProducts, true); });
            for (const char* name :
                 {"BtnEplanBasket", "BtnEplanDXF", "MenuItemEPLANBasket", "MenuItemEPLANDXF"}) {
                // Both buttons and both menu entries are visible exactly when the client exists.
                QCOMPARE(named<QAction>(name)->isVisible(), client);
            }
            // An outdated article offers online CAD exactly when the EPLAN entries are there.
            const ProductRow* outdated =
                row([](const ProductNodeData& d) { return d.kindCode == kind::Outdated; });
            QVERIFY(outdated);
            QVERIFY(fixture->window->selectArticle(outdated->data.partNo));
            // Read from the detail panel's state record rather than from a widget.
            QCOMPARE(
                fixture->window->detailPanel()->state().widget(QStringLiteral("MenuItemCADOnline")).enabled,
                client);
            if (!client) {
                // Without the client there is no command left to run.
                continue;
            }
            const ProductRow* plain = plainRow();
            // A single row, still through the multi-selection.
            selectRows({plain});
            named<QAction>("BtnEplanDXF")->trigger();
            QCOMPARE(starter.started.size(), 1);
            QCOMPARE(starter.started[0].arguments,
                     (QStringList{"/Methode", "-GetDXF", "/Parts", "-" + plain->data.partNo + ";"}));
            // The command also opens the temporary folder, which initTestCase pointed at this
            // test's own folder.
            QCOMPARE(desktop, QStringList{QDir::tempPath()});
        }
    }
};

// Runs the test class through the project's own main macro.
KESTRIX_QTEST_MAIN(WindowHandOversTest)
#include "test_windowhandovers.moc"
