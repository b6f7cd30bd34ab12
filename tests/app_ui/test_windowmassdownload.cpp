// The parts-list window's mass download, CAD basket and EPLAN items through the real main
// window, with the local gateway as shop, media folder and CAD-configuration service. The
// folder picker, the messages, the desktop and every program start are recorded instead.
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "app/ui/partslisttransfersadapter.h"
#include "app/ui/toolscontroller.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/builddata.h"
#include "catalogue/ziparchive.h"
#include "gatewayserver.h"
#include "mainwindowfixture.h"
#include "output/ui/linklabel.h"
#include "partslist/partslistbook.h"
#include "partslist/ui/massdownloadcontroller.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "testfiles.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace kx;

namespace {

using test::writeFile;

// Records every start request instead of running a program. The value of result is what start
// reports, so a test can make the tool fail to start without any real process.
struct RecordingStarter : ProcessStarter
{
    // Requests in call order. Tests read arguments[0] of an entry to find the job file the window
    // wrote.
    QList<Request> started;
    // Returned by every start call. The fixture's start sets it back to true, so a failure set in
    // one test does not carry into the next.
    bool result = true;
    bool start(const Request& request) override
    {
        started << request;
        return result;
    }
};

// Paint events of a widget: how long the window went without one.
class PaintRecorder : public QObject
{
public:
    // Must be started before the walk begins. Until then, elapsed() readings are not meaningful,
    // so gaps are only trusted from the moment the test starts it.
    QElapsedTimer clock;
    // A value of -1 means no paint has been seen yet. The first paint therefore only sets the
    // baseline and adds no gap. For example, paints at 10, 35 and 300 ms give gaps of 25 and 265,
    // so longestGap becomes 265.
    qint64 last = -1;
    qint64 longestGap = 0;
    int paints = 0;

    // Only observes. Paint events are timed and counted, then every event goes on to the base
    // implementation, so the watched widget still paints as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock.elapsed();
            if (last >= 0) {
                longestGap = std::max(longestGap, now - last);
            }
            last = now;
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Every slot calls start for a fresh folder and window. The gateway server is created in the first
// start and kept for all later slots. cleanup drops the window before its folder, so the window is
// gone before the files it was started on are deleted.
class WindowMassDownloadTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Listens on a port the system picks. shop holds its address, and every start writes that
    // address into the new settings file.
    std::unique_ptr<gateway::GatewayServer> server;
    std::unique_ptr<test::MainWindowFixture> fixture;
    // Installed as the tools' process starter after each window start. Any program start in a test
    // lands here instead of running.
    RecordingStarter starter;
    // Messages from both the tools and the mass-download controller go into this one list, in the
    // order they were sent.
    QList<QPair<QString, QString>> messages;
    QStringList desktop;
    QString shop;

    // These accessors only work after start has created the fixture.
    MainWindow* window() const { return fixture->window.get(); }
    PartsListWindow* parts() const { return window()->partsList()->window(); }
    MassDownloadController* controller() const { return window()->partsListTransfers()->controller(); }

    // Looks the name up among the children of the parts-list window only. When nothing matches,
    // the warning names the missing object before a caller uses the null result.
    template <class T> T* named(const char* name) const
    {
        T* found = parts()->findChild<T*>(QLatin1String(name));
        if (!found) {
            qWarning("no %s", name);
        }
        return found;
    }

    // Whether the parts-list tool bar shows a button (its action; the bar lays it out when shown).
    bool offered(QToolButton* button) const
    {
        // Returns false when no action of ToolBarPartsList has this button as its widget.
        auto* bar = named<QToolBar>("ToolBarPartsList");
        for (QAction* action : bar->actions()) {
            if (bar->widgetForAction(action) == button) {
                return action->isVisible();
            }
        }
        return false;
    }

    // A window on its own folder; prepare writes files into the folder first.
    void start(const std::function<void(SettingsStore&)>& settings = {},
               const std::function<void(const QString& folder)>& prepare = {})
    {
        // Each call gets a new folder. The previous QTemporaryDir is destroyed here, after cleanup
        // has already dropped the window that used it.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // The server exists only once per test run. Starting it with port 0 lets the system choose
        // a free port, and a return of 0 or less fails the test.
        if (!server) {
            server = std::make_unique<gateway::GatewayServer>(gateway::GatewayOptions{});
            const int port = server->start(0);
            QVERIFY(port > 0);
            shop = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        }
        // Clears any fault an earlier slot left set, such as Silent. Otherwise the new window's
        // first requests would go unanswered.
        server->setFault(gateway::Fault::None, 0);
        {
            // The block ends the store after sync. The settings file is therefore complete on disk
            // before the window reads it at start-up.
            SettingsStore store(dir->path() + "/settings.ini");
            store.write(settings::ShopBaseUrl, shop);
            // No pause between downloads, so walks finish quickly. The cancel test overrides this
            // value through its settings callback.
            store.write(settings::MassDownloadPauseMs, 0);
            // Long enough for a machine busy with other work; the silent server waits it out once.
            store.write(settings::ServiceTimeoutSeconds, 10);
            // Runs after the defaults, so a test can overwrite any of them. For example,
            // theArchivesAreUsed... points ShopBaseUrl at port 1 on the local host.
            if (settings) {
                settings(store);
            }
            // A failed sync would start the window with other settings than the test expects, so
            // it stops the test here.
            QVERIFY(store.sync());
        }
        // Runs after the settings file exists and before the window starts. Files it places there,
        // such as archives or a CAD tree, are present when the session looks for them at start-up.
        if (prepare) {
            prepare(dir->path());
        }
        // The recorders are cleared for the new window. A test that calls start again, or runs
        // after another, sees only its own messages, desktop targets and starts.
        messages.clear();
        desktop.clear();
        starter.started.clear();
        starter.result = true;
        // The sinks and the opener below can only be installed on the window this creates.
        // Anything the window shows during start-up itself is not recorded.
        fixture = test::MainWindowFixture::start(dir->path());
        window()->tools()->setProcessStarter(&starter);
        window()->tools()->setMessageSink(
            [this](const QString& title, const QString& text) { messages.append({title, text}); });
        controller()->setMessageSink([this](const QString& title, const QString& text) { messages.append({title, text}); });
        // Records the target and reports success, so the window behaves as if the folder or link
        // had opened.
        window()->linkOpener()->setDesktopOpener([this](const QString& target) {
            desktop << target;
            return true;
        });
    }

    // Catalogue rows of a kind ("" ordinary) that have a photo, and symbol when asked.
    std::vector<const ProductNodeData*> rows(const QString& kindCode, int count, bool withSymbol = false,
                                             bool withPicture = true) const
    {
        // Walks the product list in order and keeps the first count matches. It can return fewer
        // when the catalogue lacks them, so callers compare the size. With count 0 the size never
        // equals count after a push, so every match is returned.
        std::vector<const ProductNodeData*> found;
        for (const auto& row : fixture->session.productList().rows()) {
            const ProductNodeData& d = row->data;
            // The kind must match exactly, so "" selects ordinary rows only. Headings, accessories
            // and part numbers starting with '-' are left out. A picture is required unless
            // withPicture is false, and a symbol only when withSymbol is true.
            if (!d.isGroupHeading && !d.isAccessory && d.kindCode == kindCode &&
                (!withPicture || !d.pictureName.isEmpty()) &&
                (!withSymbol || !d.symbolName.isEmpty()) && !d.partNo.startsWith(u'-')) {
                found.push_back(&d);
                if (int(found.size()) == count) {
                    break;
                }
            }
        }
        return found;
    }

    void fillList(const std::vector<const ProductNodeData*>& articles)
    {
        // Adds all articles to the current list in one call. The count check that follows assumes
        // the current list was empty before.
        parts()->add2PartsListNew(parts()->book().currentNumber(), -1, false, false, articles, AddContext{});
        QCOMPARE(parts()->book().current().count(), int(articles.size()));
    }

    // Runs one menu item of PopupMenuMassDownload into a new folder; returns the folder.
    QString massDownload(const char* item)
    {
        // The folder is named after the item, for example <dir>/out-DownloadPhoto. The first test
        // later reads files back from these paths.
        const QString folder = dir->path() + "/out-" + QLatin1String(item);
        QDir().mkpath(folder);
        QStringList shown;
        // Answers the folder picker with the prepared folder and no dialog. shown records each
        // start path, so the number of times the picker was asked can be checked. The lambda keeps
        // references to folder and shown, which live only for this call.
        controller()->setFolderPrompt([&folder, &shown](const QString& start) {
            shown << start;
            return folder;
        });
        QAction* action = named<QMenu>("PopupMenuMassDownload")->findChild<QAction*>(QLatin1String(item));
        if (!action) {
            qWarning("no %s", item);
            return folder;
        }
        // The folder and lastReport are read as soon as trigger returns, so the walk completes
        // inside this call. The cancel test's timer fires during it, which shows the walk still
        // processes events.
        action->trigger();
        // Exactly one picker per item is expected. Anything else only warns, and the file checks
        // that follow then fail on the folder contents.
        if (shown.size() != 1) {
            qWarning("the folder picker was not shown");
        }
        return folder;
    }

private Q_SLOTS:
    void cleanup()
    {
        // The window goes first, while the folder it was started on still exists.
        fixture.reset();
        dir.reset();
    }

    void everyMenuItemSavesItsFilesFromTheWebAndShowsTheFolder()
    {
        start();
        // Three ordinary articles that have both a photo and a symbol. The images item then yields
        // all three picture kinds for each article.
        const std::vector<const ProductNodeData*> articles = rows(QString(), 3, true);
        QCOMPARE(int(articles.size()), 3);
        fillList(articles);
        // A customer part number leads the document names.
        parts()->book().current().entries[0].at(sub::CustPartNo) = QStringLiteral("K/7");
        const QString a = articles[0]->partNo;
        const QString b = articles[1]->partNo;
        const QString c = articles[2]->partNo;
        // The first two letters of the shop locale, upper-cased; for example de_DE gives DE. The
        // reliability loop uses it to recognise language datasheets by their ending language +
        // ".pdf".
        const QString language = fixture->session.languageValues().shopLocale.left(2).toUpper();
        const QString locale = fixture->session.languageValues().shopLocale;
        // The expected datasheet name comes from massDownloadDocumentName, fed with the entry's
        // customer part number, part number, Id1 and the full shop locale.
        const auto document = [&](int i) {
            const PartsListEntry& e = parts()->book().current().entries[size_t(i)];
            return massDownloadDocumentName(e.at(sub::CustPartNo), e.at(sub::PartNo), e.at(sub::Id1), locale);
        };

        // Each item with the exact set of files it must leave. The images item combines photo,
        // line drawing and symbol, so three articles give nine files.
        const struct
        {
            const char* item;
            QStringList files;
        } cases[] = {
            {"MassDownloadDataSheet", {document(0), document(1), document(2)}},
            {"DownloadPhoto", {a + ".jpg", b + ".jpg", c + ".jpg"}},
            {"DownloadLineDrawing", {a + "_S.jpg", b + "_S.jpg", c + "_S.jpg"}},
            {"DownloadSymbol", {a + "_SYM.jpg", b + "_SYM.jpg", c + "_SYM.jpg"}},
            {"MassDownload_Images",
             {a + ".jpg", a + "_S.jpg", a + "_SYM.jpg", b + ".jpg", b + "_S.jpg", b + "_SYM.jpg", c + ".jpg",
              c + "_S.jpg", c + "_SYM.jpg"}},
        };
        for (const auto& item : cases) {
            messages.clear();
            desktop.clear();
            const QString folder = massDownload(item.item);
            // Sorted so the list matches the name-ordered listing of the folder.
            QStringList expected = item.files;
            expected.sort();
            // Hidden files are listed too, so any extra file written into the folder fails the
            // comparison. On failure, the first message is printed.
            QVERIFY2(QDir(folder).entryList(QDir::Files | QDir::Hidden) == expected,
                     qPrintable(messages.value(0).second));
            QCOMPARE(messages.size(), 1);
            // One summary message per item, counting the expected files. For the images item it
            // reads "9 files saved, 0 skipped, 0 failed.".
            QCOMPARE(messages[0].second, QStringLiteral("%1 files saved, 0 skipped, 0 failed.").arg(expected.size()));
            // Each item opens its folder on the desktop once.
            QCOMPARE(desktop, QStringList{folder});
            // The progress panel must be gone again once the walk has ended.
            QVERIFY(named<QWidget>("PanelQuickAddInProgress")->isHidden());
        }
        QFile photo(dir->path() + "/out-DownloadPhoto/" + a + ".jpg");
        QVERIFY(photo.open(QIODevice::ReadOnly));
        // The saved bytes must begin like a JPEG file, and the datasheet must begin like a PDF
        // file. This shows real content was stored rather than an error page.
        QVERIFY(photo.readAll().startsWith("\xff\xd8\xff"));
        QFile pdf(dir->path() + "/out-MassDownloadDataSheet/" + document(0));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));

        // The reliability datasheet exists only for some articles: the others are counted as skipped.
        for (const char* item : {"MassDownloadRelDataSheet", "MassDownloadData_and_RelDataSheet"}) {
            messages.clear();
            const QString folder = massDownload(item);
            const MassDownloadReport& report = controller()->lastReport();
            // Character 12 tells the two items apart: it is 'R' in "MassDownloadRelDataSheet" and
            // 'D' in "MassDownloadData_and_RelDataSheet". The first item makes 3 attempts, one per
            // article; the combined item makes 6, two per article.
            QCOMPARE(report.saved + report.skipped, item[12] == 'R' ? 3 : 6);
            QCOMPARE(report.failed, 0);
            // Only saved files reach the folder. Skipped articles leave nothing behind.
            QCOMPARE(int(QDir(folder).entryList(QDir::Files).size()), report.saved);
            for (const QString& name : QDir(folder).entryList(QDir::Files)) {
                // A file is either a reliability sheet, named with the R_ prefix, or an ordinary
                // datasheet in the interface language.
                QVERIFY(name.startsWith("R_") || name.endsWith(language + ".pdf"));
            }
        }

        // Captions follow the main window's picture captions.
        const auto caption = [this](const char* item) {
            return named<QMenu>("PopupMenuMassDownload")->findChild<QAction*>(QLatin1String(item))->text();
        };
        // The photo caption must begin with the session's program string 21. An empty string would
        // make the startsWith check pass trivially, so emptiness is ruled out first.
        const QString photoWord = fixture->session.programString(21);
        QVERIFY(!photoWord.isEmpty());
        QVERIFY(caption("DownloadPhoto").startsWith(photoWord) && caption("DownloadPhoto").endsWith(" [jpg]"));
        // The combined caption is two program strings joined by " + ", and the images caption has
        // three parts, hence two separators.
        QCOMPARE(caption("MassDownloadData_and_RelDataSheet"),
                 fixture->session.programString(18) + " + " + fixture->session.programString(216));
        QCOMPARE(caption("MassDownload_Images").count(" + "), 2);
        // The button's tool tip is checked for the " -> Download" line ending in CRLF.
        QVERIFY(named<QToolButton>("DownloadAllDatasheets")->toolTip().contains(" -> Download\r\n"));
    }

    void theArchivesAreUsedWhenPresentAndNothingIsAskedOfTheWeb()
    {
        // The shop address points at port 1 on the local host. Any web fetch is expected to fail
        // there and would then count as failed, so a failed count of 0 shows everything came from
        // the archives.
        start(
            [](SettingsStore& s) { s.write(settings::ShopBaseUrl, QStringLiteral("http://127.0.0.1:1/")); },
            [](const QString& folder) {
                // Both archives are copied into the folder before the window starts, so the
                // session finds them at start-up.
                for (const char* archive : {"Pictures.PIC", "Datasheets.EN.DAT"}) {
                    QVERIFY(QFile::copy(QStringLiteral(KESTRIX_ARCHIVE_DIR "/") + QLatin1String(archive),
                                        folder + u'/' + QLatin1String(archive)));
                }
            });
        // Confirms the session picked up the picture archive. Otherwise the later checks would
        // test the web path instead.
        QVERIFY(fixture->session.archives().picturesAvailable());
        const std::vector<const ProductNodeData*> articles = rows(QString(), 4);
        fillList(articles);
        const QString folder = massDownload("MassDownload_Images");
        const MassDownloadReport& report = controller()->lastReport();
        QCOMPARE(report.failed, 0);
        QVERIFY(report.saved > 0);
        // Photo and line drawing are the same picture of the archive.
        for (const ProductNodeData* article : articles) {
            QFile photo(folder + u'/' + article->partNo + ".jpg");
            QFile drawing(folder + u'/' + article->partNo + "_D.jpg");
            if (photo.open(QIODevice::ReadOnly)) {
                QVERIFY(drawing.open(QIODevice::ReadOnly));
                QCOMPARE(drawing.readAll(), photo.readAll());
            }
        }
        // Datasheets come from the archive: the ones it lacks are skipped, none fails.
        const QString documents = massDownload("MassDownloadDataSheet");
        QCOMPARE(controller()->lastReport().failed, 0);
        // The test opens the same archive itself, with the default password, to learn which
        // datasheets it really holds.
        const std::unique_ptr<ZipArchive> archive = ZipArchive::open(
            dir->path() + "/Datasheets.EN.DAT", builddata::kDefaultArchivePassword);
        QVERIFY(archive);
        // Saved exactly when the archive holds <partNo>.pdf. Every other result must be skipped
        // rather than failed.
        for (const MassDownloadResult& result : controller()->lastReport().results) {
            QCOMPARE(result.status == MassDownloadResult::Status::Saved,
                     archive->contains(result.file.partNo + ".pdf"));
        }
        Q_UNUSED(documents);
    }

    void cancelStopsTheWalkAndTheWindowKeepsPainting()
    {
        // A pause that blocked the window would leave it unpainted for 300 ms at a time.
        start([](SettingsStore& s) { s.write(settings::MassDownloadPauseMs, 300); });
        // Forty articles at a 300 ms pause take about 12 s uncancelled. The cancel at 900 ms
        // therefore lands in the middle of the walk.
        fillList(rows(QString(), 40));
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // The parts-list window may start hidden. It must be visible for paint events to reach the
        // recorder.
        if (!parts()->isVisible()) {
            window()->partsList()->showPartslistClick();
        }
        QTRY_VERIFY(parts()->isVisible());
        PaintRecorder recorder;
        parts()->installEventFilter(&recorder);
        // Something in the window wants repainting all the time; it gets it only while the
        // walk lets the window work.
        QTimer repaint;
        // Asks for a repaint every 20 ms. Each paint that arrives proves the event loop ran
        // between downloads.
        connect(&repaint, &QTimer::timeout, parts(), [this] { parts()->update(); });
        repaint.start(20);
        // Fires during massDownload below. A failing QVERIFY here only leaves this lambda, so the
        // cancel click is then skipped and the later checks fail instead.
        QTimer::singleShot(900, this, [this] {
            auto* cancel = named<QPushButton>("ButtonCancelQuickAdd");
            QVERIFY(cancel && cancel->isVisible());
            // A look at the window in the middle of the walk, when asked for.
            if (qEnvironmentVariableIsSet("KESTRIX_TEST_GRAB")) {
                // Saved to the path the environment variable names.
                window()->grab().save(qEnvironmentVariable("KESTRIX_TEST_GRAB"));
            }
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        // Started right before the walk, so paints before it are not counted and the first paint
        // only sets the baseline.
        recorder.clock.start();
        QElapsedTimer walk;
        walk.start();
        const QString folder = massDownload("DownloadPhoto");
        const qint64 took = walk.elapsed();
        repaint.stop();
        parts()->removeEventFilter(&recorder);
        const MassDownloadReport& report = controller()->lastReport();
        // The walk stopped early: at least one photo was saved and not all forty were. Each saved
        // photo is also on disk.
        QVERIFY(report.cancelled);
        QVERIFY(report.saved > 0 && report.saved < 40);
        QCOMPARE(int(QDir(folder).entryList(QDir::Files).size()), report.saved);
        // The cancel message is printed if the check fails.
        QVERIFY2(messages.value(0).second.startsWith("The download was cancelled."), qPrintable(messages.value(0).second));
        // About 25 ms here; the margin is for a machine busy with other work.
        QVERIFY2(recorder.longestGap < 250, qPrintable(QString::number(recorder.longestGap)));
        // On average more than one paint per 100 ms of walk. For example, a 1000 ms walk needs
        // over 10 paints.
        QVERIFY(recorder.paints > took / 100);
        qInfo("walk %lld ms, %d paints, longest gap %lld ms", took, recorder.paints, recorder.longestGap);
    }

    void anEmptyListAsksForNoFolder()
    {
        start();
        bool asked = false;
        // An empty folder from the prompt counts as a cancelled picker.
        controller()->setFolderPrompt([&asked](const QString&) {
            asked = true;
            return QString();
        });
        // With no entries the item ends before asking for a folder, so asked stays false.
        named<QMenu>("PopupMenuMassDownload")->findChild<QAction*>("MassDownloadDataSheet")->trigger();
        QVERIFY(!asked);
        fillList(rows(QString(), 1));
        named<QMenu>("PopupMenuMassDownload")->findChild<QAction*>("MassDownloadDataSheet")->trigger();
        // A cancelled picker: nothing is written and no folder is shown.
        QVERIFY(asked);
        QVERIFY(desktop.isEmpty());
        QVERIFY(messages.isEmpty());
    }

    void cadBasketWritesTheJobAndStartsTheTool()
    {
        QString api;
        // The lambda reads dir, which start has already replaced with this test's new folder. The
        // install directory is therefore inside it.
        start(
            [this](SettingsStore& s) { s.write(settings::CadInstallDir, dir->path() + "/cad"); },
            [&api](const QString& folder) {
                // Builds, inside the folder, the files this window's start-up looks for: a CAD
                // tree whose tool the basket runs, and a data-portal program. With the data-portal
                // program present, the button gets a menu.
                const QString cad = folder + "/cad";
                api = cad + "/Data/23d-libs/norvane/script/vesk";
                writeFile(cad + "/software/bin/x86/64/assistantredirector", "#!/bin/true\n", true);
                writeFile(cad + "/software/start.env",
                          "[ENVIRONS]\nCADENAS=%DirOfThisFile%/..\nCADENAS_DATA=$CADENAS/Data\n");
                writeFile(cad + "/CadStatus.ini", "[CadSetup]\nVersion=2022\n");
                writeFile(api + "/Norvane.PartDataMgr.Api.ini", "");
                writeFile(api + "/revidezuz", "#!/bin/true\n", true);
                writeFile(folder + "/EplanDataPortal/EplanDataPortalAPI", "#!/bin/true\n", true);
            });
        // The button must be offered, the data-portal basket item visible, and the button's menu
        // must be PopupMenuCADMultiPL.
        auto* button = named<QToolButton>("BtnREVIdezuz");
        QVERIFY(button && offered(button));
        QVERIFY(named<QMenu>("PopupMenuCADMultiPL")->findChild<QAction*>("MenuItemEPLANBasketPL")->isVisible());
        QCOMPARE(button->menu(), named<QMenu>("PopupMenuCADMultiPL"));

        const ProductNodeData* plain = rows(QString(), 1).front();
        // A kind-F article without requiring a picture. It is added twice so entry 2 can carry an
        // incomplete code.
        const ProductNodeData* configurable = rows(QStringLiteral("F"), 1, false, false).front();
        fillList({plain, configurable, configurable});
        std::vector<PartsListEntry>& entries = parts()->book().current().entries;
        // Entry 0 gets a stroke and an AddInfo2 text. Entry 1 gets a complete code and entry 2 a
        // code containing '?'.
        entries[0].at(sub::Stroke) = QStringLiteral("50");
        entries[0].at(sub::AddInfo2) = QStringLiteral("CNS 1");
        entries[1].at(sub::Id1) = QStringLiteral("QX-40-100-A");
        entries[2].at(sub::Id1) = QStringLiteral("QX-?");
        // A copy of entry 0 with an unknown part number, pushed straight into the entries so the
        // list holds four lines.
        PartsListEntry unknown = entries[0];
        unknown.at(sub::PartNo) = QStringLiteral("99999999");
        entries.push_back(unknown);

        named<QMenu>("PopupMenuPartsList")->findChild<QAction*>("MNUCAD")->trigger();
        // One start of revidezuz from the CAD folder, with a single argument of the form
        // -job=<path>. mid(5) drops the five characters of "-job=".
        QCOMPARE(starter.started.size(), 1);
        QCOMPARE(starter.started[0].program, api + "/revidezuz");
        QCOMPARE(starter.started[0].arguments.size(), 1);
        const QString argument = starter.started[0].arguments[0];
        QVERIFY(argument.startsWith("-job="));
        QFile job(argument.mid(5));
        QVERIFY(job.open(QIODevice::ReadOnly));
        // The job file lies in the system temp folder and is closed to group and others.
        QVERIFY(QFileInfo(job).absolutePath() == QFileInfo(QDir::tempPath()).absoluteFilePath());
        QCOMPARE(job.permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther | QFile::WriteGroup),
                 QFile::Permissions());
        // Read with the system codec, then deleted so the temp folder keeps no job files.
        const QString text = QStringDecoder(QStringConverter::System).decode(job.readAll());
        job.remove();
        // Only entries 0 and 1 get a START/END block; the '?' entry and the unknown part number
        // are left out. Entry 0 takes XH from its stroke (50) and CA from AddInfo2. Entry 1 has an
        // empty XH and a PN/CODE query in CA, with CODE2 added only when Id2 is not empty.
        QCOMPARE(text, "FILETYPE=REVIdezuz_Tool_ASCII_File\r\n"
                       "START:\r\nPN:=" + plain->partNo + "\r\nO1:=" + entries[0].at(sub::Id1) + "\r\nO2:=" +
                           entries[0].at(sub::Id2) + "\r\nFA:=" + entries[0].at(sub::TypeCode) + "\r\nTB:=" +
                           entries[0].at(sub::TypeCode) + "\r\nXH:=50\r\nCA:=customer_number_cns=CNS 1\r\nEND:\r\n"
                       "START:\r\nPN:=" + configurable->partNo + "\r\nO1:=QX-40-100-A\r\nO2:=" +
                           entries[1].at(sub::Id2) + "\r\nFA:=" + entries[1].at(sub::TypeCode) + "\r\nTB:=" +
                           entries[1].at(sub::TypeCode) + "\r\nXH:=\r\nCA:=PN=" + configurable->partNo +
                           "&CODE=QX-40-100-A" + (entries[1].at(sub::Id2).isEmpty() ? QString() : "&CODE2=" + entries[1].at(sub::Id2)) +
                           "\r\nEND:\r\n");
        QVERIFY(messages.isEmpty());

        // The tool does not start: the message names it.
        starter.result = false;
        named<QMenu>("PopupMenuCADMultiPL")->findChild<QAction*>("MenuItemCADMultiPL")->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0], qMakePair(QStringLiteral("Error"), QStringLiteral("Couldn't start revidezuz")));
        QFile::remove(starter.started.last().arguments[0].mid(5));

        // No answer from the configuration service: no job file, no start, the reason shown.
        starter.result = true;
        starter.started.clear();
        messages.clear();
        // With the Silent fault the server does not answer. The 10-second ServiceTimeoutSeconds
        // set in start bounds how long the item waits.
        server->setFault(gateway::Fault::Silent, 0);
        named<QMenu>("PopupMenuCADMultiPL")->findChild<QAction*>("MenuItemCADMultiPL")->trigger();
        // Reset at once, so the later items reach the server again.
        server->setFault(gateway::Fault::None, 0);
        QVERIFY(starter.started.isEmpty());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].first, QStringLiteral("Error"));
        QVERIFY2(messages[0].second.startsWith("No answer within"), qPrintable(messages[0].second));

        // The EPLAN items hand every entry on, each followed by ";".
        starter.started.clear();
        // The token prompt answers without a dialog, so the data-portal items go ahead.
        window()->tools()->setTokenPrompt([](const QString&) -> std::optional<QString> { return QStringLiteral("PAT"); });
        named<QMenu>("PopupMenuCADMultiPL")->findChild<QAction*>("MenuItemEPLANBasketPL")->trigger();
        QCOMPARE(starter.started.size(), 1);
        // Every entry's part number, duplicates and the unknown number included, in list order,
        // each followed by ';'.
        const QString parts = plain->partNo + u';' + configurable->partNo + u';' + configurable->partNo + u';' +
                              QStringLiteral("99999999;");
        QCOMPARE(starter.started[0].arguments, (QStringList{"/Methode", "-AddToBasket", "/Parts", "-" + parts}));
        desktop.clear();
        // The DXF item also opens one desktop target, recorded in desktop.
        named<QMenu>("PopupMenuCADMultiPL")->findChild<QAction*>("MenuItemEPLANDXFPL")->trigger();
        QCOMPARE(starter.started[1].arguments, (QStringList{"/Methode", "-GetDXF", "/Parts", "-" + parts}));
        QCOMPARE(desktop.size(), 1);
    }

    void withoutEplanTheButtonRunsTheBasketDirectly()
    {
        // The same CAD tree without the data-portal program.
        start([this](SettingsStore& s) { s.write(settings::CadInstallDir, dir->path() + "/cad"); },
              [](const QString& folder) {
                  const QString cad = folder + "/cad";
                  const QString api = cad + "/Data/23d-libs/norvane/script/vesk";
                  writeFile(cad + "/software/bin/x86/64/assistantredirector", "#!/bin/true\n", true);
                  writeFile(cad + "/software/start.env",
                            "[ENVIRONS]\nCADENAS=%DirOfThisFile%/..\nCADENAS_DATA=$CADENAS/Data\n");
                  writeFile(cad + "/CadStatus.ini", "[CadSetup]\nVersion=2022\n");
                  writeFile(api + "/Norvane.PartDataMgr.Api.ini", "");
                  writeFile(api + "/revidezuz", "#!/bin/true\n", true);
              });
        auto* button = named<QToolButton>("BtnREVIdezuz");
        QVERIFY(offered(button));
        // With no data-portal program the button has no menu, and a click runs the basket
        // directly.
        QVERIFY(!button->menu());
        // Unknown part numbers only: the header line alone, and the tool still starts.
        PartsListEntry unknown;
        // The only entry has an unknown part number. The job file then holds just its header line,
        // and the tool still starts.
        unknown.at(sub::PartNo) = QStringLiteral("99999999");
        parts()->book().current().entries.push_back(unknown);
        button->click();
        QCOMPARE(starter.started.size(), 1);
        QFile job(starter.started[0].arguments[0].mid(5));
        QVERIFY(job.open(QIODevice::ReadOnly));
        QCOMPARE(job.readAll(), QByteArray("FILETYPE=REVIdezuz_Tool_ASCII_File\r\n"));
        job.remove();
    }

    void withoutACadInstallationTheButtonStaysHidden()
    {
        start();
        // No CadInstallDir is set, so the button's action stays hidden.
        QVERIFY(!offered(named<QToolButton>("BtnREVIdezuz")));
    }
};

KESTRIX_QTEST_MAIN(WindowMassDownloadTest)
#include "test_windowmassdownload.moc"
