// The configure and check buttons of the detail area and the offline switch, through the real
// main window: online against the local gateway, offline through the test components installed
// into the window's program folder, the web configurator through a scripted view.

#include "app/ui/configurationcontroller.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "gatewayserver.h"
#include "integration/webconfigurator.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "qtestmain.h"
#include "sampledata.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "search/ui/searchcontroller.h"
#include "testcomponents.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace kx;

namespace {

// The gateway server and the window's settings both get this key, so the window's requests carry
// the key the server expects.
const QString kKey = QStringLiteral("KEY");

// Every message box the window opens while a command runs: its title and text, then closed.
struct MessageRecorder
{
    // A message box run with exec blocks the command until it closes; this timer fires inside that
    // nested event loop every 10 ms, records the box and ends it, so the command returns.
    explicit MessageRecorder(QObject* owner)
    {
        timer = new QTimer(owner);
        QObject::connect(timer, &QTimer::timeout, [this] {
            // Only a QMessageBox is recorded and closed; any other modal widget is left open and
            // not counted.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages.append({box->windowTitle(), box->text()});
                // done(Ok) ends the box's exec, so the command that opened it continues as if the
                // user had pressed OK.
                box->done(QMessageBox::Ok);
            }
        });
        timer->start(10);
    }
    // The timer has an owner, but it is deleted here, so a recorder stops at the end of the test
    // that made it and never records boxes from a later test.
    ~MessageRecorder() { delete timer; }
    // The lambda captures this and the destructor deletes the timer, so a copy would share that
    // pointer; copying is therefore deleted.
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    QList<QPair<QString, QString>> messages;
    QTimer* timer;
};

// The web configurator as the logic sees it: records the calls and closes as told.
struct ScriptedConfigurator final : WebConfiguratorView
{
    bool available() const override { return true; }
    // Each call is kept, resultText gets whatever answer holds, and the close value is returned;
    // the tests set answer and close before each click.
    WebConfiguratorClose exec(const WebConfiguratorCall& call, QString& resultText) override
    {
        calls.append(call);
        resultText = answer;
        return close;
    }
    QList<WebConfiguratorCall> calls;
    WebConfiguratorClose close = WebConfiguratorClose::Ok;
    QString answer;
};

// QString::arg with three strings fills %1 to %3 in one pass; for example ("8800101",
// "QX-40-250-A", "QY-7") gives one Item with MatNo 8800101 and order codes QX-40-250-A and QY-7.
QString itemsXml(const QString& matNo, const QString& code1, const QString& code2)
{
    return QStringLiteral(
               "<Items><Item_Norvane><MatNo>%1</MatNo><SAP_Configuration><OrderCode_01>%2</OrderCode_01>"
               "<OrderCode_02>%3</OrderCode_02></SAP_Configuration></Item_Norvane></Items>")
        .arg(matNo, code1, code2);
}

// Whether a tool bar offers the button (its action is visible).
bool offered(QToolButton* button)
{
    // Whether a tool bar shows a widget is decided by the visibility of its action, so the action
    // is found by mapping each of the bar's actions to its widget.
    auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
    for (QAction* action : bar->actions()) {
        if (bar->widgetForAction(action) == button)
            return action->isVisible();
    }
    // A button that no action of the bar maps to counts as not offered.
    return false;
}

} // namespace

// A single gateway server is started for the whole class; each test builds its own temporary
// folder, settings and main window against it.
class ConfigurationTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<gateway::GatewayServer> m_server;
    int m_port = 0;

    // Returns nullptr when the test components cannot be installed, so callers that install them
    // check the fixture first.
    std::unique_ptr<test::MainWindowFixture> start(const QTemporaryDir& dir, bool components, bool offline)
    {
        if (components) {
            if (!test::installTestConfigurator(dir.path()) || !test::installTestMis(dir.path()))
                return nullptr;
        }
        {
            SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
            store.write(settings::ApiGatewayUrl, QStringLiteral("http://127.0.0.1:%1").arg(m_port));
            store.write(settings::ApiGatewayKey, kKey);
            store.write(settings::ServiceTimeoutSeconds, 10);
            // The shop URL carries a trailing slash; the web configurator's target address
            // asserted later is built from it.
            store.write(settings::ShopBaseUrl, QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
            // This only requests the offline configurator; the switch test shows that without
            // installed components the window still runs online.
            store.write(settings::UseOfflineConfigurator, offline);
            store.sync();
        }
        auto fixture = test::MainWindowFixture::start(dir.path());
        fixture->window->show();
        return fixture;
    }

    static void enter(MainWindow* window, const QString& partNo, const QString& id1, const QString& id2)
    {
        QVERIFY(window->selectArticle(partNo));
        window->searchBar()->editId1()->setText(id1);
        window->searchBar()->editId2()->setText(id2);
    }

    static QToolButton* button(MainWindow* window, const char* name)
    {
        return window->findChild<QToolButton*>(QLatin1String(name));
    }

    static QString header(MainWindow* window, int column)
    {
        return window->productList()->model()->headerData(column, Qt::Horizontal).toString();
    }

    // Both buttons carry configurationStatus. Where the two disagree the result is -1, so every
    // comparison with 0 (unchecked), 1 (checked) or 2 (refused) also proves the two agree.
    static int status(MainWindow* window)
    {
        const int check = button(window, "BtnCheckConfiguration")->property("configurationStatus").toInt();
        const int configure = button(window, "BtnConfigure")->property("configurationStatus").toInt();
        return check == configure ? check : -1;
    }

private Q_SLOTS:
    // Port 0 lets the system pick a free port; start returns the chosen port, and anything not
    // above zero means the server did not start.
    void initTestCase()
    {
        gateway::GatewayOptions options;
        options.key = kKey;
        m_server = std::make_unique<gateway::GatewayServer>(options);
        m_port = m_server->start(0);
        QVERIFY(m_port > 0);
    }

    void offlineSwitchIsOfferedExactlyWhenTheConfiguratorIsInstalled()
    {
        QTemporaryDir plain;
        // The offline setting is true here, but no components are installed, so the switch stays
        // hidden and the configuration stays online.
        auto without = start(plain, false, true);
        QVERIFY(!offered(button(without->window.get(), "BtnOffline")));
        QVERIFY(!without->window->configuration()->offline());

        QTemporaryDir dir;
        auto fixture = start(dir, true, false);
        QVERIFY(fixture);
        QToolButton* offline = button(fixture->window.get(), "BtnOffline");
        QVERIFY(offered(offline));
        QCOMPARE(offline->text(), QStringLiteral("\u2714Online"));
        // One click switches to offline and stores that choice, which the fixture's settings read
        // back below.
        offline->click();
        QCOMPARE(offline->text(), QStringLiteral("\u2716Offline"));
        // The Offline text colour is the same one the refused check shows later.
        QCOMPARE(offline->palette().color(QPalette::ButtonText), QColor(0xD0, 0x00, 0x19));
        QVERIFY(fixture->window->configuration()->offline());
        QVERIFY(fixture->settings.read(settings::UseOfflineConfigurator));
    }

    void onlineCheckCorrectsTheCodeAndReportsWhatChanged()
    {
        QTemporaryDir dir;
        auto fixture = start(dir, false, false);
        MainWindow* window = fixture->window.get();
        // Created after the window so its timer runs while the check command waits on its message
        // box.
        MessageRecorder recorder(this);
        QToolButton* check = button(window, "BtnCheckConfiguration");

        // A code the service corrects for the same article, and one whose correction is another.
        QString same;
        QString moved;
        // Tries codes with an inner space, e.g. n = 100 gives "QX-40- 100-A", whose corrected form
        // is "QX-40-100-A"; the loop stops once the sample check has given both an answer for
        // 8800101 and one for another article.
        for (int n = 100; n < 200 && (same.isEmpty() || moved.isEmpty()); ++n) {
            // The conditional yields a reference to same or moved, so each code is stored in
            // whichever string matches its sample check result.
            const QString code = QStringLiteral("QX-40- %1-A").arg(n);
            (gateway::sampleCheck({}, code, QStringLiteral("QY-1")).matNo == QLatin1String("8800101")
                 ? same
                 : moved) = code;
        }
        const auto corrected = [](QString code) {
            return code.remove(u' ');
        };
        enter(window, QStringLiteral("8800101"), same, QStringLiteral("QY-1"));
        QVERIFY(check->isVisibleTo(window));
        QCOMPARE(status(window), 0);
        // Success replaces the first field with the corrected code, keeps the second, and sets
        // status 1 with image index 11.
        check->click();
        QCOMPARE(window->searchBar()->editId1()->text(), corrected(same));
        QCOMPARE(window->searchBar()->editId2()->text(), QStringLiteral("QY-1"));
        QCOMPARE(status(window), 1);
        QCOMPARE(check->property("imageIndex").toInt(), 11);
        QCOMPARE(check->palette().color(QPalette::ButtonText), QColor(0x00, 0x96, 0x3C));
        QCOMPARE(button(window, "BtnConfigure")->text(),
                 QStringLiteral(" Configure ") + corrected(same) + QStringLiteral("|QY-1"));
        // The recorder closes boxes on its timer, so the count is awaited rather than compared at
        // once.
        QTRY_COMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages.at(0).first, header(window, 1));
        // A correction within one article lists the old and the new code under the same part
        // number, separated by a blank line.
        QCOMPARE(recorder.messages.at(0).second, QStringLiteral("\u2716 8800101\r\n") + same +
                                                     QStringLiteral("  QY-1\r\n\r\n\u2714 8800101\r\n") +
                                                     corrected(same) + QStringLiteral("  QY-1"));

        // The correction belongs to the other configurable article: the window moves there.
        enter(window, QStringLiteral("8800101"), moved, QStringLiteral("QY-1"));
        check->click();
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800102"));
        QCOMPARE(status(window), 1);
        QTRY_COMPARE(recorder.messages.size(), 2);
        QCOMPARE(recorder.messages.at(1).first, header(window, 2));
        // When the article changes, each line has the form part number, " - ", code, so the old
        // and new articles can be told apart.
        QCOMPARE(recorder.messages.at(1).second, QStringLiteral("\u2716 8800101 - ") + moved +
                                                     QStringLiteral("  QY-1\r\n\u2714 8800102 - ") +
                                                     corrected(moved) + QStringLiteral("  QY-1"));

        // Not consistent, and a code the service refuses (400): red, codes unchanged, no message.
        for (const QString& code : {QStringLiteral("QX-?-100-A"), QStringLiteral(" ")}) {
            enter(window, QStringLiteral("8800101"), code, QString());
            check->click();
            QCOMPARE(status(window), 2);
            QCOMPARE(check->property("imageIndex").toInt(), 10);
            QCOMPARE(check->palette().color(QPalette::ButtonText), QColor(0xD0, 0x00, 0x19));
            QCOMPARE(window->searchBar()->editId1()->text(), code);
        }
        // Waiting 50 ms gives the recorder several ticks, so a box opened late by the failed
        // checks would still be counted.
        QTest::qWait(50);
        QCOMPARE(recorder.messages.size(), 2);

        // A new article starts unchecked.
        QVERIFY(window->selectArticle(QStringLiteral("8800102")));
        // Choosing another article resets both buttons to status 0 and the check image to index 9.
        QCOMPARE(status(window), 0);
        QCOMPARE(check->property("imageIndex").toInt(), 9);
    }

    void offlineCheckAsksTheComponents()
    {
        QTemporaryDir dir;
        auto fixture = start(dir, true, true);
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        MessageRecorder recorder(this);
        QVERIFY(window->configuration()->offline());
        QToolButton* check = button(window, "BtnCheckConfiguration");

        // The material information names the other article; its corrected code is then checked.
        enter(window, QStringLiteral("8800101"), QStringLiteral("QY-40-100-A"), QStringLiteral("QY-1"));
        check->click();
        // The offline check also ends with a message box, so the move to 8800102 is asserted only
        // after the message has been recorded.
        QTRY_COMPARE(recorder.messages.size(), 1);
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800102"));
        QCOMPARE(status(window), 1);
        QCOMPARE(recorder.messages.at(0).second,
                 QStringLiteral("\u2716 8800101 - QY-40-100-A  QY-1\r\n\u2714 8800102 - QY-40-100-A  QY-1"));

        enter(window, QStringLiteral("8800101"), QStringLiteral("QX-?-100-A"), QString());
        check->click();
        QCOMPARE(status(window), 2);

        // A component that fails: the error is shown, the window goes on.
        enter(window, QStringLiteral("8800101"), QStringLiteral("QX-FAIL"), QString());
        check->click();
        QTRY_COMPARE(recorder.messages.size(), 2);
        QVERIFY2(recorder.messages.at(1).second.startsWith(
                     QStringLiteral("Unexpected error during configuration: ")),
                 qPrintable(recorder.messages.at(1).second));
        QVERIFY(window->isVisible());
    }

    void offlineSwitchSendsIdentificationCodesToTheComponent()
    {
        // A code the online service decodes as 8800101 and the test component as 8800102.
        QString code;
        // This search has no upper bound: it runs until the sample decode gives 8800101 for some
        // code.
        for (int n = 100; code.isEmpty(); ++n) {
            const QString candidate = QStringLiteral("QY-40-%1-A").arg(n);
            if (gateway::sampleDecode(candidate, {})->matNo == QLatin1String("8800101"))
                code = candidate;
        }
        QTemporaryDir dir;
        auto fixture = start(dir, true, false);
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        // The same code is searched twice: online it leads to 8800101, and after the switch to
        // offline it leads to 8800102.
        QVERIFY(window->searchController()->identificationCodeSearch(code));
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800101"));
        button(window, "BtnOffline")->click();
        QVERIFY(window->searchController()->identificationCodeSearch(code));
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800102"));
    }

    void offlineConfigureTakesOverTheConfiguredArticle()
    {
        QTemporaryDir dir;
        auto fixture = start(dir, true, true);
        QVERIFY(fixture);
        MainWindow* window = fixture->window.get();
        MessageRecorder recorder(this);
        QToolButton* configure = button(window, "BtnConfigure");

        // The offline configure moves to 8800102 and keeps both codes as entered.
        enter(window, QStringLiteral("8800101"), QStringLiteral("QY-40-250-A"), QStringLiteral("QY-2"));
        configure->click();
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800102"));
        QCOMPARE(window->searchBar()->editId1()->text(), QStringLiteral("QY-40-250-A"));
        QCOMPARE(window->searchBar()->editId2()->text(), QStringLiteral("QY-2"));
        QCOMPARE(status(window), 1);
        const QString call = window->configuration()->commands().offlineCallXml();
        // The offline call names the head material 8800102 and the country in lower case, while
        // the online call asserts "GB".
        QVERIFY2(call.contains(QLatin1String("<HEADMATNO>8800102</HEADMATNO>")), qPrintable(call));
        QVERIFY(call.contains(QLatin1String("<COUNTRY>gb</COUNTRY>")));

        // Ended without result: nothing changes.
        enter(window, QStringLiteral("8800101"), QStringLiteral("QX-CANCEL"), QString());
        // "QX-CANCEL" ends the component without a result, so the status stays at 0 for the
        // article shown.
        configure->click();
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800101"));
        QCOMPARE(window->searchBar()->editId1()->text(), QStringLiteral("QX-CANCEL"));
        QCOMPARE(status(window), 0);

        // A code of 15 characters or more goes to the configurator as it is; this one makes the
        // component throw inside the call.
        enter(window, QStringLiteral("8800101"), QStringLiteral("QX-CRASH-123456"), QString());
        configure->click();
        QTRY_COMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages.at(0).second,
                 QStringLiteral("The offline configurator failed: access violation inside the configurator"));
        QVERIFY(window->isVisible());
        QCOMPARE(status(window), 0);
    }

    void onlineConfigureRunsTheWebConfiguratorAndTakesOverItsResult()
    {
        QTemporaryDir dir;
        auto fixture = start(dir, false, false);
        MainWindow* window = fixture->window.get();
        MessageRecorder recorder(this);
        QToolButton* configure = button(window, "BtnConfigure");

        // Without a browser the command says so.
        enter(window, QStringLiteral("8800101"), QStringLiteral("QX-40-100-A"), QString());
        // No web configurator has been set yet, so the command only reports an error titled
        // "Error" and opens nothing.
        configure->click();
        QTRY_COMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages.at(0).first, QStringLiteral("Error"));

        ScriptedConfigurator view;
        window->configuration()->setWebConfigurator(&view);
        // The scripted answer is "xmlParam=" followed by the Items XML, the form in which the
        // configure command takes over a result.
        view.answer =
            QStringLiteral("xmlParam=") +
            itemsXml(QStringLiteral("8800101"), QStringLiteral("QX-40-250-A"), QStringLiteral("QY-7"));
        configure->click();
        QCOMPARE(view.calls.size(), 1);
        const WebConfiguratorCall& call = view.calls.at(0);
        // The target address is the shop base URL from the settings with the configurator path
        // appended.
        QCOMPARE(call.targetUrl, QStringLiteral("http://127.0.0.1:%1/cfp/npc-csl/NpcCsl.do").arg(m_port));
        QVERIFY(!call.debugMode);
        // The head material is what the material information names for the code.
        const QString head = gateway::sampleDecode(QStringLiteral("QX-40-100-A"), {})->matNo;
        QVERIFY2(call.callXml.contains(QStringLiteral("<HEADMATNO>%1</HEADMATNO>").arg(head)),
                 qPrintable(call.callXml));
        for (const char* element : {"<ORDERCODE_01>QX-40-100-A</ORDERCODE_01>", "<CALLERID>BSK</CALLERID>",
                                    "<LANGUAGE_GUI>EN</LANGUAGE_GUI>", "<COUNTRY>GB</COUNTRY>"}) {
            QVERIFY2(call.callXml.contains(QLatin1String(element)), element);
        }
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800101"));
        QCOMPARE(window->searchBar()->editId1()->text(), QStringLiteral("QX-40-250-A"));
        QCOMPARE(window->searchBar()->editId2()->text(), QStringLiteral("QY-7"));
        QCOMPARE(status(window), 1);

        // Another article: found through its ordering code, which the material information decodes.
        QString otherCode;
        // Looks for an ordering code that the sample decode maps to 8800102; the answer below
        // names that article.
        for (int n = 100; otherCode.isEmpty(); ++n) {
            const QString code = QStringLiteral("QY-40-%1-A").arg(n);
            if (gateway::sampleDecode(code, {})->matNo == QLatin1String("8800102"))
                otherCode = code;
        }
        view.answer = QStringLiteral("xmlParam=") +
                      itemsXml(QStringLiteral("8800102"), otherCode, QStringLiteral("QY-2"));
        enter(window, QStringLiteral("8800101"), QStringLiteral("QX-40-100-A"), QString());
        configure->click();
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800102"));
        QCOMPARE(status(window), 1);

        // Cancelled: nothing changes, no message.
        view.close = WebConfiguratorClose::Cancel;
        enter(window, QStringLiteral("8800101"), QStringLiteral("QX-40-100-A"), QString());
        configure->click();
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800101"));
        QCOMPARE(window->searchBar()->editId1()->text(), QStringLiteral("QX-40-100-A"));
        QCOMPARE(status(window), 0);

        // A result that is not XML is reported under "Exception".
        view.close = WebConfiguratorClose::Ok;
        // An answer that is not well-formed XML is reported in a box titled "Exception" rather
        // than taken over.
        view.answer = QStringLiteral("xmlParam=<Items><broken");
        configure->click();
        QTRY_COMPARE(recorder.messages.size(), 2);
        QCOMPARE(recorder.messages.at(1).first, QStringLiteral("Exception"));

        // An order identifier goes onto the app-store button.
        view.answer =
            QStringLiteral("xmlParam=") + itemsXml(QStringLiteral("8800101"), QStringLiteral("C123456"), {});
        configure->click();
        QCOMPARE(button(window, "BtnAppquay")->text(), QStringLiteral("C123456"));
        QCOMPARE(status(window), 1);
        // The view is a local that is destroyed before the fixture, so the window is handed
        // nullptr first.
        window->configuration()->setWebConfigurator(nullptr);
    }
};

KESTRIX_QTEST_MAIN(ConfigurationTest)
#include "test_configuration.moc"
