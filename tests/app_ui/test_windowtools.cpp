// The commands that reach outside the program, through the real main window: browsers, the
// engineering menu and tool commands, local CAD through a stand-in plug-in, the CAD basket and
// comparison, the EPLAN hand-over and the 3-D preview. Every program start is recorded instead
// of run; every message is recorded instead of shown.
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "app/ui/toolscontroller.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/textcipher.h"
#include "integration/ui/cadpreviewwindow.h"
#include "integration/ui/pdmnotfoundform.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "search/productlistmodel.h"
#include "search/searchtext.h"
#include "search/ui/searchbar.h"
#include "search/ui/productlistview.h"
#include "testfiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStringDecoder>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kx;

namespace {

using test::writeFile;

// Records each start request and reports success, so the code after a successful start still runs
// while nothing is executed; tests read `started` for the program, arguments and environment, and
// init() clears it.
struct RecordingStarter : ProcessStarter
{
    QList<Request> started;
    bool start(const Request& request) override
    {
        started << request;
        return true;
    }
};

// Gives the preview window a plain widget to embed and keeps every URL it is asked to load; the
// widget is parented to the given parent, so Qt deletes it together with that parent.
struct RecordingBrowser : PreviewBrowser
{
    explicit RecordingBrowser(QWidget* parent) : m_widget(new QWidget(parent)) {}
    QWidget* widget() override { return m_widget; }
    void load(const QUrl& url) override { loaded << url; }
    QList<QUrl> loaded;
    QWidget* m_widget;
};

// Writes settings.ini into the folder before start() so the window reads it on start; QVERIFY here
// returns only from this helper on failure, while the calling test carries on.
void writeSettings(const QString& folder, const std::function<void(SettingsStore&)>& write)
{
    SettingsStore store(folder + "/settings.ini");
    write(store);
    QVERIFY(store.sync());
}

// A PARTdataManager installation with the stand-in plug-in, a basket tool and the compare script.
QString writeInstallation(const QString& root)
{
    // Returns this script folder; later tests expect the basket tool and compare.vbb here, and the
    // plug-in's calls.log under the installation's software folder.
    const QString api = root + "/Data/23d-libs/norvane/script/vesk";
    writeFile(root + "/software/bin/x86/64/assistantredirector", "#!/bin/true\n", true);
    writeFile(root + "/software/start.env", "[ENVIRONS]\nCADENAS=%DirOfThisFile%/..\nCADENAS_DATA=$CADENAS/Data\n");
    // CadStatus.ini marks the folder as an installation: pointing the not-found dialog at a folder
    // without it is refused.
    writeFile(root + "/CadStatus.ini", "[CadSetup]\nVersion=2022\n");
    writeFile(api + "/Norvane.PartDataMgr.Api.ini", "");
    writeFile(api + "/revidezuz", "#!/bin/true\n", true);
    writeFile(api + "/compare.vbb", "");
    QFile::copy(QStringLiteral(KESTRIX_TEST_PDM_PLUGIN), api + "/Norvane.PartDataMgr.Api.so");
    return api;
}

} // namespace

// Each test builds its own temporary folder and main window through start(); the recorders below
// outlive single tests, so init() empties them and cleanup() destroys the window.
class WindowToolsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::MainWindowFixture> fixture;
    // One recorder shared by all tests; start() hands its address to each new window's tools
    // controller.
    RecordingStarter starter;
    // Targets handed to the desktop opener, in order, such as web addresses opened by menu
    // entries.
    QStringList desktop;
    // Pairs of title and text from the message sink, in order.
    QList<QPair<QString, QString>> messages;

    // Replaces every outward hook of the tools controller right after the window is built: process
    // starts, browser search places, messages, the Shift state (not held by default) and the
    // desktop opener, which records and reports success. Any click must come after this call.
    MainWindow* start(const QString& folder)
    {
        fixture = test::MainWindowFixture::start(folder);
        MainWindow* window = fixture->window.get();
        ToolsController* tools = window->tools();
        tools->setProcessStarter(&starter);
        // Only the test folder's bin is searched, so a browser counts as found only when a test
        // writes it there.
        tools->setBrowserSearchPlaces({{folder + "/bin"}, {}});
        tools->setMessageSink([this](const QString& title, const QString& text) { messages.append({title, text}); });
        tools->setShiftHeld([] { return false; });
        window->linkOpener()->setDesktopOpener([this](const QString& target) {
            desktop << target;
            return true;
        });
        return window;
    }

    // Returns the first row in list order with this kind code, skipping group headings, part
    // numbers starting with '-' and the part number in `except`; nullptr if none. An empty kind
    // matches rows with an empty kind code, and passing the first result as `except` yields a
    // second, different article.
    const ProductRow* rowOfKind(const QString& kindCode, const QString& except = {}) const
    {
        for (const auto& row : fixture->session.productList().rows()) {
            if (row->data.kindCode == kindCode && !row->data.isGroupHeading && !row->data.partNo.startsWith(u'-') &&
                row->data.partNo != except) {
                return row.get();
            }
        }
        return nullptr;
    }

    // Selects whole rows and replaces any earlier selection; the first row becomes current without
    // touching the selection (NoUpdate). `rows` must not be empty, since front() is read.
    void selectRows(const std::vector<const ProductRow*>& rows)
    {
        ProductListView* list = fixture->window->productList();
        QItemSelection selection;
        for (const ProductRow* row : rows) {
            const QModelIndex index = list->productModel()->indexOf(row, 0);
            selection.select(index, index);
        }
        list->selectionModel()->setCurrentIndex(list->productModel()->indexOf(rows.front(), 0),
                                                QItemSelectionModel::NoUpdate);
        list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Searches all descendants of the main window and returns the first match by object name; a
    // missing name is printed as a warning, so the output shows which one was absent.
    template <class T> T* named(const char* name) const
    {
        T* found = fixture->window->findChild<T*>(QLatin1String(name));
        if (!found) {
            qWarning("no %s", name);
        }
        return found;
    }

private Q_SLOTS:
    // Runs before each test, since the recorders are members and keep entries from the test
    // before.
    void init()
    {
        starter.started.clear();
        desktop.clear();
        messages.clear();
    }
    // Destroys the fixture and its main window after each test, so the next start() begins fresh.
    void cleanup() { fixture.reset(); }

    // Browser setting 1 with its program in bin: the logo button gives exactly one start, with the
    // country web root as the only argument, and nothing goes to the desktop opener or the
    // messages.
    void theChosenBrowserOpensTheLogosAddress()
    {
        QTemporaryDir dir;
        writeSettings(dir.path(), [](SettingsStore& s) { s.write(settings::Browser, 1); });
        writeFile(dir.path() + "/bin/firefox", "#!/bin/true\n", true);
        MainWindow* window = start(dir.path());
        named<QToolButton>("ToolButtonLogo")->click();
        QCOMPARE(starter.started.size(), 1);
        QCOMPARE(starter.started[0].program, dir.path() + "/bin/firefox");
        QCOMPARE(starter.started[0].arguments, QStringList{fixture->session.languageValues().countryWebRoot});
        QVERIFY(desktop.isEmpty());
        QVERIFY(messages.isEmpty());
        Q_UNUSED(window);
    }

    // Browser setting 2 with no program written: nothing starts or opens, and one message asks for
    // another browser.
    void aMissingBrowserIsReportedAndNothingOpens()
    {
        QTemporaryDir dir;
        writeSettings(dir.path(), [](SettingsStore& s) { s.write(settings::Browser, 2); });
        start(dir.path());
        named<QAction>("Feedback")->trigger();
        QVERIFY(starter.started.isEmpty());
        QVERIFY(desktop.isEmpty());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].second, QStringLiteral("Couldn't start Chrome - please change Browser."));
    }

    // Only the flow-rate site is configured: sites without a setting stay hidden, while entries
    // with built-in targets are shown.
    void engineeringMenuOpensItsToolsAndHidesUnconfiguredSites()
    {
        QTemporaryDir dir;
        writeSettings(dir.path(), [](SettingsStore& s) {
            s.write(settings::FlowRateSite, QStringLiteral("https://flow.intra/"));
        });
        start(dir.path());
        QMenu* menu = named<QMenu>("PopupMenuEngineering");
        QVERIFY(menu);
        // Emitting aboutToShow runs the menu's visibility update without opening a popup.
        Q_EMIT menu->aboutToShow();
        QVERIFY(named<QAction>("ENG_Greifer")->isVisible());
        QVERIFY(named<QAction>("ConFinder")->isVisible());
        QVERIFY(named<QAction>("FlowrateTool1")->isVisible());
        QVERIFY(!named<QAction>("AirSpring1")->isVisible());
        QVERIFY(!named<QAction>("CrossReferenceTool")->isVisible());

        const LanguageValues& values = fixture->session.languageValues();
        named<QAction>("ENG_Greifer")->trigger();
        QCOMPARE(desktop.size(), 1);
        // The gripper tool is opened on the desktop from the shop address plus a fwacid query.
        QVERIFY2(desktop[0].startsWith(values.shopBaseUrl + values.shopCountryPath + "/s/gripper-sizing/?fwacid="),
                 qPrintable(desktop[0]));
        named<QAction>("FlowrateTool1")->trigger();
        QVERIFY2(desktop.last().startsWith("https://flow.intra/?fwacid="), qPrintable(desktop.last()));
        // The last opened link is also shown on the "Engineering" link label.
        QCOMPARE(fixture->window->findChild<LinkLabel*>("Engineering")->link(), desktop.last());
    }

    void localCadOpensTheArticleThroughThePlugIn()
    {
        QTemporaryDir dir;
        const QString cad = dir.path() + "/cad";
        writeInstallation(cad);
        writeSettings(dir.path(), [&cad](SettingsStore& s) { s.write(settings::CadInstallDir, cad); });
        MainWindow* window = start(dir.path());
        // Availability follows from CadInstallDir pointing at the written installation.
        QVERIFY(window->tools()->cad().localCadAvailable());
        const ProductRow* plain = rowOfKind(QString());
        QVERIFY(window->selectArticle(plain->data.partNo));

        // Shift on the CAD button starts the local CAD at once.
        window->tools()->setShiftHeld([] { return true; });
        QToolButton* cadButton = window->detailPanel()->findChild<QToolButton*>("BtnCAD");
        QVERIFY(cadButton->isEnabled());
        cadButton->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).second));
        QFile log(cad + "/software/calls.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The plug-in logs one line per call; three are expected, and the middle one is not
        // checked.
        const QStringList calls = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls[0], "SetSoftwareDir|" + cad + "/software");
        // The last call opens the part number with the last two letters of the shop country path
        // in capitals; a path ending in "de" gives "DE".
        QCOMPARE(calls[2], QStringLiteral("Open|%1|0||%2||0")
                               .arg(plain->data.partNo,
                                    fixture->session.languageValues().shopCountryPath.right(2).toUpper()));
        QVERIFY(messages.isEmpty());

        // Without Shift the button offers local and online CAD, and so does hovering over it; the
        // online entry opens the CAD page.
        window->tools()->setShiftHeld([] { return false; });
        // Direct children only, so the menu owned by the main window itself is found.
        QMenu* cadMenu = window->findChild<QMenu*>("PopupMenuCADOnlineOffline", Qt::FindDirectChildrenOnly);
        // Sending an Enter event to the button simulates hovering; that alone pops up the menu.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(cadButton, &enter);
        QVERIFY(cadMenu->isVisible());
        // Hidden between checks so the click's own popup is shown to come from the click.
        cadMenu->hide();
        cadButton->click();
        QVERIFY(cadMenu->isVisible());
        cadMenu->hide();
        named<QAction>("MenuItemCADOnline")->trigger();
        // The online entry sends the CAD link label's target to the desktop opener; the next check
        // makes sure the compared target is not just empty.
        QCOMPARE(desktop, QStringList{window->detailPanel()->linkTarget("LnkLabelCAD")});
        QVERIFY(!desktop[0].isEmpty());
    }

    // A configurable article whose model has a drilling template: the question comes first, and
    // its answer decides which model opens; cancelling it opens nothing.
    void localCadOfAConfigurableArticleAsksForTheDrillTemplate()
    {
        QTemporaryDir dir;
        const QString cad = dir.path() + "/cad";
        writeInstallation(cad);
        writeSettings(dir.path(), [&cad](SettingsStore& s) {
            s.write(settings::CadInstallDir, cad);
            // Nothing listens here: the configuration check fails at once and is only reported.
            s.write(settings::ApiGatewayUrl, QStringLiteral("http://127.0.0.1:9"));
        });
        MainWindow* window = start(dir.path());
        // A configurable article here is one with kind "F" and an all-numeric part number, as
        // toInt reports.
        const ProductRow* configurable = nullptr;
        for (const auto& row : fixture->session.productList().rows()) {
            bool number = false;
            row->data.partNo.toInt(&number);
            if (row->data.kindCode == QLatin1String("F") && number && !row->data.isGroupHeading) {
                configurable = row.get();
                break;
            }
        }
        QVERIFY(configurable);
        // Writing the part number into software/drill gives this article a drilling template, so
        // the question appears.
        writeFile(cad + "/software/drill", configurable->data.partNo.toUtf8() + "\n");
        QVERIFY(window->selectArticle(configurable->data.partNo));
        window->tools()->setShiftHeld([] { return true; });
        QToolButton* cadButton = window->detailPanel()->findChild<QToolButton*>("BtnCAD");

        // Each case chooses an answer in the question dialog and the call the plug-in must log
        // last; a null choice cancels.
        const struct
        {
            const char* choice; // the radio button to check, nullptr: cancel the dialog
            const char* call;   // the plug-in's last call afterwards
        } cases[] = {{"CBDrillTemplate", "OpenWithDrillTemplate|"}, {"CBFullCAD", "Open|"}, {nullptr, nullptr}};
        for (const auto& c : cases) {
            // The log is removed each round so only this round's calls are read; a missing log
            // reads as empty text below.
            QFile::remove(cad + "/software/calls.log");
            QString title;
            // The dialog is modal, so the click blocks in its event loop; this zero timer, queued
            // before the click, runs inside that loop and answers it. Any other modal widget is
            // ignored, the title stays empty and the comparison fails.
            QTimer::singleShot(0, window, [&title, &c] {
                auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!form || form->objectName() != QLatin1String("DrillTempForm")) {
                    return;
                }
                title = form->windowTitle();
                if (!c.choice) {
                    form->findChild<QAbstractButton*>("ButtonCancel")->click();
                    return;
                }
                form->findChild<QAbstractButton*>(QLatin1String(c.choice))->click();
                form->findChild<QAbstractButton*>("ButtonOK")->click();
            });
            cadButton->click();
            QCOMPARE(title, QStringLiteral("CAD"));
            QFile log(cad + "/software/calls.log");
            const QString calls = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
            if (c.call) {
                QVERIFY2(calls.split(u'\n', Qt::SkipEmptyParts).last().startsWith(QLatin1String(c.call)),
                         qPrintable(calls));
            } else {
                // After cancelling, no call containing "Open" may appear; other calls are allowed.
                QVERIFY2(!calls.contains(QLatin1String("Open")), qPrintable(calls));
            }
        }
    }

    void withoutAnInstallationTheNotFoundDialogLetsTheUserPointToOne()
    {
        QTemporaryDir dir;
        MainWindow* window = start(dir.path());
        window->tools()->setShiftHeld([] { return true; });
        // With no installation, a Shift-click on CAD shows the not-found form instead of opening
        // anything.
        window->detailPanel()->findChild<QToolButton*>("BtnCAD")->click();
        PdmNotFoundForm* form = window->tools()->notFoundForm();
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("No valid installation of PartDataManager found."));

        // A folder without CadStatus.ini is refused.
        window->tools()->setFolderPrompt([&dir] { return dir.path(); });
        Q_EMIT form->findChild<QLabel*>("LabelFindPDMInstallation")->linkActivated(QStringLiteral("#"));
        QCOMPARE(messages.last().second,
                 "The file >CadStatus.ini< cannot be found in the directory " + dir.path());
        // A refused folder also hides the form.
        QVERIFY(!form->isVisible());

        const QString cad = dir.path() + "/cad";
        writeInstallation(cad);
        window->tools()->setFolderPrompt([&cad] { return cad; });
        Q_EMIT form->findChild<QLabel*>("LabelFindPDMInstallation")->linkActivated(QStringLiteral("#"));
        QCOMPARE(messages.last().second, QStringLiteral("Sucessfully connected PARTdataManager with Kestrix. "
                                                        "Please restart Kestrix to finalize."));
        // A fresh store reads the file while the window is still open, so the accepted folder is
        // written at once.
        QCOMPARE(SettingsStore(dir.path() + "/settings.ini").read(settings::CadInstallDir), cad);
    }

    void cadBasketAndCompareStartTheToolsWithArgumentLists()
    {
        QTemporaryDir dir;
        const QString cad = dir.path() + "/cad";
        const QString api = writeInstallation(cad);
        writeSettings(dir.path(), [&cad](SettingsStore& s) { s.write(settings::CadInstallDir, cad); });
        start(dir.path());
        const ProductRow* first = rowOfKind(QString());
        const ProductRow* second = rowOfKind(QString(), first->data.partNo);
        const ProductRow* configurable = rowOfKind(QStringLiteral("F"));
        QVERIFY(first && second && configurable);

        // A configurable article between two plain ones: only the plain ones may reach the basket.
        selectRows({first, configurable, second});
        QVERIFY(named<QAction>("MenuItemCADMulti")->isVisible());
        // No EPLAN client: the button itself runs the basket and drops no menu.
        QVERIFY(!named<QAction>("BtnCADMulti")->menu());
        named<QAction>("BtnCADMulti")->trigger();
        QCOMPARE(starter.started.size(), 1);
        QCOMPARE(starter.started[0].program, api + "/revidezuz");
        QCOMPARE(starter.started[0].arguments.size(), 1);
        // The only argument is "-job=" followed by the job file's path; mid(5) strips those five
        // characters.
        const QString argument = starter.started[0].arguments[0];
        QVERIFY(argument.startsWith("-job="));
        QFile job(argument.mid(5));
        QVERIFY(job.open(QIODevice::ReadOnly));
        // The job file must not be readable by group or others.
        QVERIFY(!(job.permissions() & (QFile::ReadOther | QFile::ReadGroup)));
        // The text is read with the system locale codec before comparing.
        QStringDecoder decoder(QStringConverter::System);
        const QString text = decoder.decode(job.readAll());
        // Lines end in CRLF; each plain part number has its own PN:= line and the configurable one
        // has none.
        QVERIFY(text.startsWith("FILETYPE=REVIdezuz_Tool_ASCII_File\r\nSTART:\r\n"));
        QVERIFY(text.contains("PN:=" + first->data.partNo + "\r\n"));
        QVERIFY(text.contains("PN:=" + second->data.partNo + "\r\n"));
        QVERIFY(!text.contains("PN:=" + configurable->data.partNo + "\r\n"));
        QCOMPARE(text.count("START:"), 2);
        // Removed here, as no tool ever reads it.
        job.remove();

        // Two plain articles are compared; a configurable one gets the instructions instead.
        starter.started.clear();
        selectRows({first, second});
        named<QAction>("BtnCADCompare")->trigger();
        QCOMPARE(starter.started.size(), 1);
        // Compare starts the installation's program with the script and both part numbers, in
        // selection order.
        QCOMPARE(starter.started[0].program, cad + "/software/bin/x86/64/pdatamgr");
        QCOMPARE(starter.started[0].arguments,
                 (QStringList{"-script", api + "/compare.vbb", "-TNR1", first->data.partNo, "-TNR2", second->data.partNo}));
        selectRows({configurable, second});
        named<QAction>("BtnCADCompare")->trigger();
        // With a configurable article selected, the count stays at one: nothing starts and a
        // message explains instead.
        QCOMPARE(starter.started.size(), 1);
        QCOMPARE(messages.last().first, QStringLiteral("Compare configurable products"));
    }

    void cadCommandsHideWithoutAnInstallation()
    {
        QTemporaryDir dir;
        MainWindow* window = start(dir.path());
        QVERIFY(!named<QAction>("MenuItemCADMulti")->isVisible());
        QVERIFY(!named<QAction>("BtnCADMulti")->isVisible());
        // isHidden checks the button's own hidden flag, which holds whether or not the detail
        // panel itself is shown.
        QVERIFY(window->detailPanel()->findChild<QToolButton*>("BtnCADCompare")->isHidden());
    }

    void eplanHandOverKeepsTheTokenOffTheCommandLine()
    {
        QTemporaryDir dir;
        // The client file in this folder makes the basket entry appear and gives BtnCADMulti a
        // menu.
        writeFile(dir.path() + "/EplanDataPortal/EplanDataPortalAPI", "#!/bin/true\n", true);
        MainWindow* window = start(dir.path());
        const ProductRow* first = rowOfKind(QString());
        const ProductRow* second = rowOfKind(QString(), first->data.partNo);
        selectRows({first, second});
        QVERIFY(named<QAction>("MenuItemEPLANBasket")->isVisible());
        QVERIFY(named<QAction>("BtnCADMulti")->menu());

        // The "unset" mark shows that the prompt ran and was handed an empty preset, as no token
        // was stored.
        QString preset = QStringLiteral("unset");
        window->tools()->setTokenPrompt([&preset](const QString& shown) -> std::optional<QString> {
            preset = shown;
            // The token holds a quote and a semicolon; it must arrive unchanged in the EPLAN_PAT
            // environment entry, while the arguments carry only the method and the parts.
            return QStringLiteral("pat-123\"; echo");
        });
        named<QAction>("MenuItemEPLANBasket")->trigger();
        QCOMPARE(preset, QString());
        QCOMPARE(starter.started.size(), 1);
        const ProcessStarter::Request& request = starter.started[0];
        QCOMPARE(request.program, dir.path() + "/EplanDataPortal/EplanDataPortalAPI");
        // Parts are joined after a leading '-', each followed by ';': parts A and B give "-A;B;".
        QCOMPARE(request.arguments, (QStringList{"/Methode", "-AddToBasket", "/Parts",
                                                 "-" + first->data.partNo + ";" + second->data.partNo + ";"}));
        QCOMPARE(request.environment.value("EPLAN_PAT"), QStringLiteral("pat-123\"; echo"));

        // A token with a line break is refused; the one before stays and is offered again.
        window->tools()->setTokenPrompt([&preset](const QString& shown) -> std::optional<QString> {
            preset = shown;
            return QStringLiteral("a\nb");
        });
        // Another entry prompts again with the stored token as preset; a token with a line break
        // is refused, nothing starts and the stored one stays.
        named<QAction>("MenuItemEPLANDXF")->trigger();
        QCOMPARE(preset, QStringLiteral("pat-123\"; echo"));
        QCOMPARE(starter.started.size(), 1);
        QCOMPARE(messages.last().second, QStringLiteral("The EPLAN access token must be a single line."));

        // Cancelled: nothing starts.
        window->tools()->setTokenPrompt([](const QString&) -> std::optional<QString> { return std::nullopt; });
        // A cancelled prompt starts nothing, so the count stays at one.
        named<QAction>("MenuItemEPLANBasket")->trigger();
        QCOMPARE(starter.started.size(), 1);

        // Stored enciphered at close, read back at the next start.
        window->close();
        fixture.reset();
        const SettingsStore stored(dir.path() + "/settings.ini");
        const QString enciphered = stored.read(settings::EplanPat);
        QVERIFY(!enciphered.isEmpty());
        QVERIFY(!enciphered.contains("pat-123"));
        // No file the program wrote holds the token in clear, and no message showed it.
        QDirIterator files(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("pat-123"), qPrintable(file.fileName()));
        }
        for (const auto& message : messages) {
            QVERIFY(!QString(message.first + message.second).contains(QLatin1String("pat-123")));
        }
        // Decrypting with the password stored under SettingsCipherPassword gives back the exact
        // token; a failed decryption yields an empty string and fails the comparison.
        QCOMPARE(decryptSettingText(enciphered, stored.read(settings::SettingsCipherPassword)).value_or(QString()),
                 QStringLiteral("pat-123\"; echo"));
        // A new start reads the stored token back.
        QCOMPARE(start(dir.path())->tools()->eplanToken(), QStringLiteral("pat-123\"; echo"));
    }

    void theFormerEplanClientAsksForTheUpdate()
    {
        QTemporaryDir dir;
        // Only the older client file exists: the hand-over asks for the update instead of starting
        // anything.
        writeFile(dir.path() + "/EplanDataPortal/EplanDataPortalExtern", "#!/bin/true\n", true);
        start(dir.path());
        selectRows({rowOfKind(QString())});
        named<QAction>("MenuItemEPLANBasket")->trigger();
        QVERIFY(starter.started.isEmpty());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].first, QStringLiteral("EPLAN Data Portal - update needed"));
        QCOMPARE(desktop.size(), 1);
        // Besides the message, one download address goes to the desktop opener.
        QVERIFY(desktop[0].endsWith("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/EPLAN/"));
    }

    void previewShowsTheArticlesPreviewPageBesideTheWindow()
    {
        QTemporaryDir dir;
        MainWindow* window = start(dir.path());
        // A fixed geometry gives the docking check below a known frame.
        window->setGeometry(10, 10, 300, 300);
        RecordingBrowser* browser = nullptr;
        // The factory keeps the browser it makes, so the test can read its loaded URLs.
        window->tools()->setPreviewBrowserFactory([&browser](QWidget* parent, const QString&) {
            auto made = std::make_unique<RecordingBrowser>(parent);
            browser = made.get();
            return std::unique_ptr<PreviewBrowser>(std::move(made));
        });
        const ProductRow* plain = rowOfKind(QString());
        QVERIFY(window->selectArticle(plain->data.partNo));
        QToolButton* button = named<QToolButton>("ButtonCADPreview");
        // The label shows one form while the preview is closed and another while it is open.
        QCOMPARE(button->text(), QStringLiteral("\u25BA\n3D\n\u25BA"));
        button->click();
        CadPreviewWindow* preview = window->tools()->previewWindow();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(button->text(), QStringLiteral("\u25C4\n3D\n\u25C4"));
        // The page loads only after the event loop runs, so QTRY_VERIFY polls until a URL arrives.
        QTRY_VERIFY(browser && !browser->loaded.isEmpty());
        const LanguageValues& values = fixture->session.languageValues();
        const QString expected = values.shopBaseUrl + "eap/" + values.shopLocale + "/VESK3CAD2Preview/start.do?part=" +
                                 plain->data.partNo + "&id1=";
        QVERIFY2(browser->loaded[0].toString().startsWith(expected), qPrintable(browser->loaded[0].toString()));
        QVERIFY(browser->loaded[0].toString().contains("&fwacid="));
        QVERIFY(preview->windowTitle().startsWith(plain->data.partNo + " | "));
        // Docked at the right edge of the main window.
        QCOMPARE(preview->pos().x(), window->frameGeometry().right() + 1);

        button->click();
        QVERIFY(!preview->isVisible());
        QCOMPARE(button->text(), QStringLiteral("\u25BA\n3D\n\u25BA"));
        // Closing the preview stores its width in the settings.
        QCOMPARE(fixture->settings.read(settings::Window3DPreviewWidth), preview->width());
    }

    void schemixHandOverOfALengthArticle()
    {
        QTemporaryDir dir;
        const QString professional = dir.path() + "/pro/schemix";
        const QString starterEdition = dir.path() + "/starter/schemix";
        writeFile(professional, "#!/bin/true\n", true);
        writeFile(starterEdition, "#!/bin/true\n", true);
        writeSettings(dir.path(), [&](SettingsStore& s) {
            // No datasheet service answers here: the symbol stays empty.
            s.write(settings::ApiGatewayUrl, QStringLiteral("http://127.0.0.1:9"));
            s.write(settings::SchemixProfessionalPath, professional);
            s.write(settings::SchemixStarterPath, starterEdition);
        });
        MainWindow* window = start(dir.path());
        const ProductRow* length = rowOfKind(QStringLiteral("X"));
        QVERIFY(length);
        QVERIFY(window->selectArticle(length->data.partNo));
        // The length 250 is typed into the search bar's X field and ends up as the stroke value.
        window->searchBar()->editX()->setText(QStringLiteral("250"));
        QToolButton* button = window->detailPanel()->findChild<QToolButton*>("ButtonAdd2Schemix");
        QVERIFY(button->isEnabled());
        button->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).second));
        QCOMPARE(starter.started.size(), 1);
        QCOMPARE(starter.started[0].program, professional);
        QCOMPARE(starter.started[0].arguments.size(), 1);
        // The only argument is a temporary file whose name starts with "tmp", unreadable by group
        // and others.
        QFile file(starter.started[0].arguments[0]);
        QVERIFY(QFileInfo(file.fileName()).fileName().startsWith("tmp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!(file.permissions() & (QFile::ReadOther | QFile::ReadGroup)));
        const QString text = QString::fromUtf8(file.readAll());
        // The id1 value is the article's type code template filled with the same length.
        const QString filled = fillLengthTemplate(length->data.typeCode, QStringLiteral("250"));
        QVERIFY2(text.contains(" x-stroke=\"250\" id1=\"" + filled + "\" >"), qPrintable(text));
        // The part number written is the one shown on the detail panel's label.
        QVERIFY(text.contains("part-no=\"" + window->detailPanel()->state().partNoLabel + "\""));

        // The edition menu changes the program for this and later hand-overs.
        // The parts-list window has edition items of the same names; the main window's menu and
        // items are its own children and found first.
        QMenu* editions = window->findChild<QMenu*>("PopupMenuSchemix");
        // The parent check makes sure the main window's own menu was found, not the parts-list
        // window's.
        QVERIFY(editions && editions->parent() == window);
        QAction* starterItem = window->findChild<QAction*>("Schemix5Starter1");
        QVERIFY(editions->actions().contains(starterItem));
        // Choosing the starter edition also hands the article over again, so a second start
        // follows with the new program, which the controller now keeps.
        starterItem->trigger();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).second));
        QCOMPARE(starter.started.size(), 2);
        QCOMPARE(starter.started[1].program, starterEdition);
        QCOMPARE(window->tools()->schemixPath(), starterEdition);
    }
};

KESTRIX_QTEST_MAIN(WindowToolsTest)
#include "test_windowtools.moc"
