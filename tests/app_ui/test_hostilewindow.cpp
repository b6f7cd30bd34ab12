// The window's delivery-date button against a gateway that misbehaves in every way it knows: the
// window keeps painting while it waits, the time-out ends the wait, the message is the service's,
// the caption stays as it was and the key shows nowhere.
#include "gatewayserver.h"
#include "mainwindowfixture.h"
#include "qtestmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kx;

namespace {

const QString kKey = QStringLiteral("KxWindowSecret-5e1d");

// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

} // namespace

class HostileWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deliveryButtonEndsEveryFaultWithItsMessage()
    {
        gateway::GatewayOptions options;
        options.key = kKey;
        options.today = QDate(2026, 12, 1);
        gateway::GatewayServer server(options);
        const int port = server.start(0);
        QVERIFY(port > 0);

        QTemporaryDir dir;
        {
            QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
            settings.setValue(QStringLiteral("ApiGatewayKey"), kKey);
            settings.setValue(QStringLiteral("ApiGatewayUrl"), QStringLiteral("http://127.0.0.1:%1").arg(port));
            settings.setValue(QStringLiteral("ServiceTimeoutSeconds"), 1);
        }
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        // Wide enough that the tool bar shows every button instead of an overflow menu.
        window->resize(1900, 1100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* button = window->findChild<QToolButton*>(QStringLiteral("BtnDeliveryDate"));
        QVERIFY(button);
        QVERIFY(button->isVisible());

        // Without a fault the button answers, so the faults below are what stop it.
        const QString idle = button->text();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(button->text() != idle, qPrintable(button->text()));
        const QString answered = button->text();

        const struct
        {
            gateway::Fault fault;
            const char* name;
            const char* prefix;
            bool waits = false; // the call waits for the time-out
        } faults[] = {
            {gateway::Fault::Silent, "silent", "Error retrieving delivery date: 0 No answer within 1 s", true},
            {gateway::Fault::Trickle, "trickle", "Error retrieving delivery date: 0 No answer within 1 s", true},
            {gateway::Fault::Drop, "drop", "Error retrieving delivery date: 0 "},
            {gateway::Fault::Close, "close", "Error retrieving delivery date: 0 "},
            {gateway::Fault::Endless, "endless", "Error retrieving delivery date: 0 "},
            {gateway::Fault::Status500, "500", "Error retrieving delivery date: 500 Internal Server Error"},
            {gateway::Fault::Redirect, "redirect",
             "Error retrieving delivery date: 0 Redirect refused: http://localhost:1/"},
            {gateway::Fault::Garbage, "garbage", "Error processing Delivery Date service result: "},
            {gateway::Fault::Malformed, "malformed", "Error processing Delivery Date service result: {"},
            {gateway::Fault::BadUtf8, "badutf8", "Error processing Delivery Date service result: {"},
            {gateway::Fault::WrongType, "wrongtype", "Error processing Delivery Date service result: <!DOCTYPE html>"},
        };
        PaintCounter counter;
        button->installEventFilter(&counter);
        for (const auto& f : faults) {
            server.setFault(f.fault, 2000);
            QString shown;
            QTimer answerBox;
            connect(&answerBox, &QTimer::timeout, this, [&shown] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    shown = box->text();
                    box->done(QMessageBox::Ok);
                }
            });
            answerBox.start(20);
            // A repaint asked for while the call waits must happen before it ends.
            // (A timer of this iteration: it must not fire into the next one.)
            int paintsAtRequest = -1;
            QTimer repaint;
            repaint.setSingleShot(true);
            connect(&repaint, &QTimer::timeout, this, [&] {
                paintsAtRequest = counter.paints;
                button->update();
            });
            repaint.start(300);
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(button, Qt::LeftButton);
            const qint64 ms = timer.elapsed();
            answerBox.stop();

            QVERIFY2(shown.startsWith(QLatin1String(f.prefix)), qPrintable(QString::fromLatin1(f.name) + u": " + shown.left(200)));
            QVERIFY2(!shown.contains(kKey), f.name);
            QVERIFY2(ms < 6000, qPrintable(QStringLiteral("%1: %2 ms").arg(QLatin1String(f.name)).arg(ms)));
            QCOMPARE(button->text(), answered);
            if (f.waits) {
                // The repaint asked for a third of the way into the wait happened during it.
                QVERIFY2(paintsAtRequest >= 0 && counter.paints > paintsAtRequest, f.name);
            }
        }
        server.stop();
    }
};

KESTRIX_QTEST_MAIN(HostileWindowTest)
#include "test_hostilewindow.moc"
