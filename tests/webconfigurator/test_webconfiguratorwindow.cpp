// The web configurator window with the real embedded browser: the main window's configure
// command posts the call to the local gateway's configurator page, the test presses the page's
// buttons with JavaScript, and the window takes over what the page posts back.

#include "app/ui/configurationcontroller.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "gatewayserver.h"
#include "integration/ui/webconfiguratorwindow.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "sampledata.h"
#include "search/ui/searchbar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace kx;

namespace {

// The gateway server in initTestCase and the ApiGatewayKey setting written in start get this same
// value, so both sides agree on the key.
const QString kKey = QStringLiteral("KEY");

// Waits until the page shows the configurator's buttons; false after the time-out.
bool waitForConfiguratorPage(WebConfiguratorWindow& window, int timeoutMs = 60000)
{
    // Each round asks the page whether an element 'finish' exists, waits up to 5 s for the answer,
    // then pauses 100 ms before asking again until the time-out.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        bool ready = false;
        bool answered = false;
        // runJavaScript answers through the callback on the event loop, so the flags change only
        // while QTest::qWait spins it.
        window.browser()->page()->runJavaScript(QStringLiteral("document.getElementById('finish') !== null"),
                                                [&](const QVariant& value) {
                                                    ready = value.toBool();
                                                    answered = true;
                                                });
        QElapsedTimer wait;
        wait.start();
        while (!answered && wait.elapsed() < 5000)
            QTest::qWait(20);
        // A page still loading, or one that gave no answer within 5 s, counts as not ready and is
        // asked again.
        if (ready)
            return true;
        QTest::qWait(100);
    }
    return false;
}

QString runScript(WebConfiguratorWindow& window, const QString& script)
{
    // Returns the script's value as text, or an empty string when no answer comes within 10 s; the
    // click scripts end in 'ok' so their last expression has a value.
    QString result;
    bool answered = false;
    window.browser()->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value.toString();
        answered = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < 10000)
        QTest::qWait(20);
    return result;
}

} // namespace

class WebConfiguratorWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<gateway::GatewayServer> m_server;
    int m_port = 0;

    std::unique_ptr<test::MainWindowFixture> start(const QTemporaryDir& dir, const QString& shopBaseUrl)
    {
        {
            // The inner scope syncs and destroys this store before the fixture opens the same
            // settings.ini.
            SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
            // The gateway URL uses the port that initTestCase got from the server.
            store.write(settings::ApiGatewayUrl, QStringLiteral("http://127.0.0.1:%1").arg(m_port));
            store.write(settings::ApiGatewayKey, kKey);
            store.write(settings::ServiceTimeoutSeconds, 10);
            // In these tests the configurator page is loaded from this base: the gateway for
            // finish and cancel, a silent socket in aPageThatNeverAnswersCanBeClosed.
            store.write(settings::ShopBaseUrl, shopBaseUrl);
            store.sync();
        }
        auto fixture = test::MainWindowFixture::start(dir.path());
        fixture->window->show();
        return fixture;
    }

    QString gatewayBase() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

private Q_SLOTS:
    void initTestCase()
    {
        gateway::GatewayOptions options;
        options.key = kKey;
        m_server = std::make_unique<gateway::GatewayServer>(options);
        // Port 0 lets the system pick a free port; the returned port goes into every URL, and this
        // one server serves all the tests.
        m_port = m_server->start(0);
        QVERIFY(m_port > 0);
    }

    void finishTakesOverTheConfiguredArticle()
    {
        QTemporaryDir dir;
        auto fixture = start(dir, gatewayBase());
        MainWindow* window = fixture->window.get();
        // The configurator is declared after the fixture and so is destroyed first, which is why
        // the window's pointer to it is cleared at the end of the test.
        WebEngineConfigurator configurator(&fixture->settings, window);
        QVERIFY(configurator.available());
        window->configuration()->setWebConfigurator(&configurator);

        // A code the configurator page configures as the other configurable article.
        QString code;
        // Counts up from QY-40-100-A until the gateway's sample decoder maps a code to article
        // 8800102; the loop has no upper bound and ends only when one is found.
        for (int n = 100; code.isEmpty(); ++n) {
            const QString candidate = QStringLiteral("QY-40-%1-A").arg(n);
            if (gateway::sampleDecode(candidate, {})->matNo == QLatin1String("8800102"))
                code = candidate;
        }
        // Starting from 8800101 lets the result tell the configured article apart from the
        // selected one.
        QVERIFY(window->selectArticle(QStringLiteral("8800101")));
        window->searchBar()->editId1()->setText(code);
        window->searchBar()->editId2()->setText(QStringLiteral("QY-3"));

        QString shownCall;
        bool pressed = false;
        // The click below returns only after this callback has run, as pressed is checked right
        // after it; a failing check inside returns from the callback alone, leaving pressed false.
        configurator.setWindowShown([&](WebConfiguratorWindow& shown) {
            QCOMPARE(shown.objectName(), QStringLiteral("TVKOrgBrowser_MainFForm_Edge"));
            QCOMPARE(shown.windowTitle(), QStringLiteral("VKOrgBrowser"));
            // The close panel stays hidden outside debug mode, unlike in
            // debugModeShowsCallAndResultAndWaitsForTheUser.
            QVERIFY(!shown.findChild<QWidget*>("PanelClose")->isVisible());
            QVERIFY(waitForConfiguratorPage(shown));
            // The call XML is read from the page before Finish is pressed, since the page handles
            // the click next.
            shownCall = runScript(shown, QStringLiteral("document.getElementById('callxml').textContent"));
            runScript(shown, QStringLiteral("document.getElementById('finish').click(); 'ok'"));
            pressed = true;
        });
        window->findChild<QToolButton*>("BtnConfigure")->click();
        QVERIFY(pressed);
        // The page received the call as the window posted it.
        QVERIFY2(shownCall.contains(QStringLiteral("<ORDERCODE_01>%1</ORDERCODE_01>").arg(code)),
                 qPrintable(shownCall));
        QVERIFY(shownCall.contains(QLatin1String("<ORDERCODE_02>QY-3</ORDERCODE_02>")));
        QVERIFY(shownCall.contains(QLatin1String("<CALLERID>BSK</CALLERID>")));
        // ... and the window took over the configured article.
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800102"));
        QCOMPARE(window->searchBar()->editId1()->text(), code);
        QCOMPARE(window->searchBar()->editId2()->text(), QStringLiteral("QY-3"));
        // Status 1 follows a finished configuration; the cancel test expects 0.
        QCOMPARE(
            window->findChild<QToolButton*>("BtnCheckConfiguration")->property("configurationStatus").toInt(),
            1);
        // Clears the window's pointer before the configurator on the stack goes out of scope.
        window->configuration()->setWebConfigurator(nullptr);
    }

    void cancelChangesNothing()
    {
        QTemporaryDir dir;
        auto fixture = start(dir, gatewayBase());
        MainWindow* window = fixture->window.get();
        WebEngineConfigurator configurator(&fixture->settings, window);
        window->configuration()->setWebConfigurator(&configurator);
        QVERIFY(window->selectArticle(QStringLiteral("8800101")));
        window->searchBar()->editId1()->setText(QStringLiteral("QX-40-100-A"));
        bool pressed = false;
        configurator.setWindowShown([&](WebConfiguratorWindow& shown) {
            QVERIFY(waitForConfiguratorPage(shown));
            // After Cancel the detail panel, the code and the status must stay as they were before
            // the click.
            runScript(shown, QStringLiteral("document.getElementById('cancel').click(); 'ok'"));
            pressed = true;
        });
        window->findChild<QToolButton*>("BtnConfigure")->click();
        QVERIFY(pressed);
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800101"));
        QCOMPARE(window->searchBar()->editId1()->text(), QStringLiteral("QX-40-100-A"));
        QCOMPARE(
            window->findChild<QToolButton*>("BtnCheckConfiguration")->property("configurationStatus").toInt(),
            0);
        window->configuration()->setWebConfigurator(nullptr);
    }

    void aPageThatNeverAnswersCanBeClosed()
    {
        // A configurator that accepts the connection and never answers.
        QTcpServer silent;
        // The server only listens and never answers, so the page never finishes loading.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QTemporaryDir dir;
        auto fixture = start(dir, QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
        MainWindow* window = fixture->window.get();
        WebEngineConfigurator configurator(&fixture->settings, window);
        window->configuration()->setWebConfigurator(&configurator);
        QVERIFY(window->selectArticle(QStringLiteral("8800101")));
        window->searchBar()->editId1()->setText(QStringLiteral("QX-40-100-A"));
        configurator.setWindowShown([&](WebConfiguratorWindow& shown) {
            // Half a second for the load attempt, then a manual close; the click must return
            // without taking over anything.
            QTest::qWait(500);
            shown.close();
        });
        window->findChild<QToolButton*>("BtnConfigure")->click();
        QCOMPARE(window->detailPanel()->shownPartNo(), QStringLiteral("8800101"));
        QCOMPARE(window->searchBar()->editId1()->text(), QStringLiteral("QX-40-100-A"));
        window->configuration()->setWebConfigurator(nullptr);
    }

    void debugModeShowsCallAndResultAndWaitsForTheUser()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
        WebConfiguratorCall call;
        // Built without a main window: the target comes from the gateway base and the call XML
        // from these arguments.
        call.targetUrl = webconfigurator::targetUrl(gatewayBase());
        call.callXml = webconfigurator::callXml(QStringLiteral("8800101"), QStringLiteral("QX-40-100-A"), {},
                                                {}, QStringLiteral("EN"), QStringLiteral("GB"),
                                                QStringLiteral("0080"), QStringLiteral("BSK"));
        call.debugMode = true;
        WebConfiguratorWindow window(call, &settings);
        window.show();
        QVERIFY(window.findChild<QWidget*>("PanelClose")->isVisible());
        // The memo shows the call XML with its "\r\n" line ends compared as "\n".
        QCOMPARE(window.findChild<QPlainTextEdit*>("MemoInput")->toPlainText(),
                 QString(call.callXml).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        QVERIFY(waitForConfiguratorPage(window));
        runScript(window, QStringLiteral("document.getElementById('finish').click(); 'ok'"));
        // The result posted by Finish arrives asynchronously, so closeResult is polled for up to
        // 20 s.
        QTRY_COMPARE_WITH_TIMEOUT(window.closeResult(), WebConfiguratorClose::Ok, 20000);
        const QString output = window.findChild<QPlainTextEdit*>("MemoOutput")->toPlainText();
        QVERIFY2(output.contains(QLatin1String("BeforeNavigate http://localhost")), qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("<MatNo>")), qPrintable(output));
        // The product id read from the result text must match what the sample decoder gives for
        // the code that was sent.
        QVERIFY(webconfigurator::readResultXml(webconfigurator::resultXmlOf(window.resultText())).productId ==
                gateway::sampleDecode(QStringLiteral("QX-40-100-A"), {})->matNo);
        // The window waits for the user; Execute again takes the next post again.
        QTest::qWait(300);
        QVERIFY(window.isVisible());
        // Execute Again sets closeResult back to Open, so the window takes the page's next post.
        window.findChild<QPushButton*>("ButtonExecuteAgain")->click();
        QCOMPARE(window.closeResult(), WebConfiguratorClose::Open);
        window.resize(400, 300);
        window.move(40, 30);
        window.findChild<QPushButton*>("ButtonCloseWindow")->click();
        // Closing gives Cancel and saves the window's position and size to the settings.
        QCOMPARE(window.result(), int(WebConfiguratorClose::Cancel));
        // The next window opens where this one was.
        QVERIFY(settings.read(settings::ConfiguratorWindowPlacement).has_value());
        WebConfiguratorWindow next(call, &settings);
        next.show();
        // The second window, built with the same settings, reads the saved placement back.
        QCOMPARE(next.pos(), window.pos());
        QCOMPARE(next.size(), QSize(400, 300));
        next.done(int(WebConfiguratorClose::Cancel));
    }
};

int main(int argc, char** argv)
{
    // Runs before QApplication is constructed, a point that a generated test main would not offer.
    WebEngineConfigurator::prepareApplication();
    QApplication app(argc, argv);
    WebConfiguratorWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_webconfiguratorwindow.moc"
