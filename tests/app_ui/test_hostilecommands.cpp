// Every online command of the main window and the parts-list window against a gateway that
// misbehaves in every way it knows. For each command and each fault: the window keeps painting
// while the command waits, the time-out ends the wait, the message is the command's own, nothing
// the command would have changed has changed, the key shows in no message, and a redirect to
// another host is not followed at all (so the key never reaches it).
#include "app/session.h"
#include "app/ui/documentcommands.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "gatewayserver.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "output/ui/settingsdialog.h"
#include "partslist/partslistbook.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace kx;

namespace {

const QString kKey = QStringLiteral("KxHostileCommands-91c2");

// The "other host" a hostile redirect points at: accepts every connection on 127.0.0.1 and keeps
// what was sent. A command that followed the redirect would show up here.
class RecordingHost
{
public:
    RecordingHost()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~RecordingHost()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;
    int port() const { return m_port; }
    QByteArray received() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void serve()
    {
        while (!m_stopping) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            char buffer[8192];
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n > 0) {
                std::lock_guard lock(m_mutex);
                m_received.append(buffer, n);
            }
            static const char answer[] = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                         "Content-Length: 2\r\nConnection: close\r\n\r\n{}";
            ::send(connection, answer, sizeof answer - 1, MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    QByteArray m_received;
    std::thread m_thread;
};

// Everything the program logs while the commands run.
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;
void keepLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_log << text;
    if (g_previousHandler) {
        g_previousHandler(type, context, text);
    }
}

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

// Everything the window opens, as the desktop or a browser would receive it.
struct RecordingOpener : BrowserLauncher
{
    QStringList opened;
    bool openInBrowser(const QString& url, int) override
    {
        opened << url;
        return true;
    }
};

// The document commands' questions: messages go to the same log as the message boxes.
struct LoggingPrompts : DocumentPrompts
{
    QStringList* shown;
    QString saveAs;
    explicit LoggingPrompts(QStringList* log) : shown(log) {}
    void message(Icon, const QString& title, const QString& text) override { shown->append(title + u'|' + text); }
    bool question(const QString& title, const QString& text) override
    {
        shown->append(title + u'|' + text);
        return false;
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return saveAs; }
    int runDialog(QDialog&) override { return 0; }
};

enum class Kind
{
    Transport,  // nothing usable arrived: time-out, dropped, refused redirect, error status
    Unreadable, // an answer arrived but is not the service's
};

struct FaultCase
{
    gateway::Fault fault;
    const char* name;
    Kind kind;
    bool waits = false; // the command waits for the time-out
};

const FaultCase kFaults[] = {
    {gateway::Fault::Silent, "silent", Kind::Transport, true},
    {gateway::Fault::Slow, "slow", Kind::Transport, true},
    {gateway::Fault::Trickle, "trickle", Kind::Transport, true},
    {gateway::Fault::Drop, "drop", Kind::Transport},
    {gateway::Fault::Close, "close", Kind::Transport},
    {gateway::Fault::Endless, "endless", Kind::Transport},
    {gateway::Fault::Status500, "500", Kind::Transport},
    {gateway::Fault::Redirect, "redirect", Kind::Transport},
    {gateway::Fault::Huge, "huge", Kind::Unreadable},
    {gateway::Fault::Garbage, "garbage", Kind::Unreadable},
    {gateway::Fault::Malformed, "malformed", Kind::Unreadable},
    {gateway::Fault::BadUtf8, "badutf8", Kind::Unreadable},
    {gateway::Fault::WrongType, "wrongtype", Kind::Unreadable},
};

// The window of one command's run: the gateway, the other host, the window and what it showed.
struct HostileWindow
{
    QTemporaryDir dir;
    RecordingHost other;
    std::unique_ptr<gateway::GatewayServer> server;
    std::unique_ptr<test::MainWindowFixture> fixture;
    RecordingOpener opener;
    QStringList shown;
    QString downloads;
    LoggingPrompts* prompts = nullptr;

    MainWindow* window() const { return fixture->window.get(); }

    bool start()
    {
        gateway::GatewayOptions options;
        options.key = kKey;
        options.today = QDate(2026, 12, 1);
        options.latestVersion = QStringLiteral("2099.01");
        options.redirectTo = QStringLiteral("http://localhost:%1").arg(other.port());
        server = std::make_unique<gateway::GatewayServer>(options);
        const int port = server->start(0);
        if (port <= 0) {
            return false;
        }
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        {
            SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
            store.write(settings::ApiGatewayUrl, base);
            store.write(settings::ApiGatewayKey, kKey);
            store.write(settings::ShopBaseUrl, base + u'/');
            store.write(settings::DownloadServer, base);
            store.write(settings::SparePartsWebServer, base + u'/');
            store.write(settings::CpqServiceHost, base);
            store.write(settings::UseCpq, true);
            store.write(settings::UseOls, false);
            store.write(settings::ServiceTimeoutSeconds, 1);
            store.sync();
        }
        QFile::copy(QStringLiteral(KESTRIX_ARCHIVE_DIR "/Pictures.PIC"), dir.filePath(QStringLiteral("Pictures.PIC")));
        // An internal user, so that the cart upload and the price on the delivery button are offered.
        const SessionEnvironment internal{QStringLiteral("NORVANE"), QStringLiteral("tester"), QStringLiteral("ENG"),
                                          QStringLiteral("XDE0001")};
        fixture = test::MainWindowFixture::start(dir.path(), true, {}, nullptr, internal);
        window()->resize(1900, 1100);
        window()->show();
        if (!QTest::qWaitForWindowExposed(window())) {
            return false;
        }
        window()->linkOpener()->setBrowserLauncher(&opener);
        window()->linkOpener()->setDesktopOpener([this](const QString& target) {
            opener.opened << target;
            return true;
        });
        auto recording = std::make_unique<LoggingPrompts>(&shown);
        prompts = recording.get();
        window()->documentCommands()->setPrompts(std::move(recording));
        downloads = dir.filePath(QStringLiteral("downloads"));
        QDir().mkpath(downloads);
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        window()->documentCommands()->setDownloadsFolder(downloads);
        window()->documentCommands()->setTempFolder(dir.filePath(QStringLiteral("tmp")));
        return true;
    }

    // The first ordinary article (no kind, no heading).
    QString ordinaryArticle() const
    {
        for (const auto& row : fixture->session.productList().rows()) {
            const ProductNodeData& d = row->data;
            if (!d.isGroupHeading && d.kindCode.isEmpty() && !d.partNo.isEmpty() && !d.partNo.startsWith(u'-')) {
                return d.partNo;
            }
        }
        return {};
    }

    QToolButton* button(const char* name) const { return window()->findChild<QToolButton*>(QLatin1String(name)); }

    // What a user sees of the window's state that a failed command must leave alone.
    QString state() const
    {
        QStringList parts;
        parts << window()->detailPanel()->shownPartNo() << window()->searchBar()->editId1()->text()
              << window()->searchBar()->editId2()->text();
        for (const char* name : {"BtnDeliveryDate", "BtnCheckConfiguration", "BtnConfigure", "BtnAppquay"}) {
            if (const QToolButton* b = button(name)) {
                parts << b->text() + (b->isVisible() ? QStringLiteral("+") : QStringLiteral("-"));
            }
        }
        parts << QString::number(window()->partsList()->window()->book().current().count());
        parts << QDir(downloads).entryList(QDir::Files | QDir::Hidden).join(u',');
        parts << opener.opened.join(u',');
        return parts.join(u'\n');
    }
};

// The requests that reached a host, less the article pictures the window loads beside every
// command: those carry no credentials (checked separately) and may follow a redirect anywhere.
QByteArray withoutPictureRequests(const QByteArray& received)
{
    QByteArray result;
    qsizetype from = 0;
    while (from < received.size()) {
        qsizetype end = received.indexOf("\r\n\r\n", from);
        end = end < 0 ? received.size() : end + 4;
        const QByteArray request = received.mid(from, end - from);
        if (!request.startsWith("GET /media/catalog/")) {
            result += request;
        }
        from = end;
    }
    return result;
}

// What the answerer logs when it cancels a download that shows no end.
const QString kCancelled = QStringLiteral("progress|cancelled");

// Answers every message box while a command runs: the cart's rounding question is confirmed, every
// other box is logged as "title|text" and closed. A download's progress that stays open for five
// seconds is cancelled, as the person in front of it would.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QStringList* log)
    {
        m_started.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this, log] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(top);
                if (progress && progress->objectName() == QLatin1String("DownloadProgress") &&
                    progress->isVisible() && !progress->wasCanceled() && m_started.elapsed() > 5000) {
                    log->append(kCancelled);
                    progress->cancel();
                }
            }
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                return;
            }
            if (box->objectName() == QLatin1String("TaskDialogBasket")) {
                box->button(QMessageBox::Ok)->click();
                return;
            }
            log->append(box->windowTitle() + u'|' + box->text());
            box->done(QMessageBox::Ok);
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_started;
};

QAction* menuItem(MainWindow* window, const char* button, const char* item)
{
    QMenu* menu = window->documentCommands()->menuOf(QLatin1String(button));
    if (!menu) {
        return nullptr;
    }
    Q_EMIT menu->aboutToShow();
    return menu->findChild<QAction*>(QLatin1String(item));
}

// One online command: how the user gets to it (prepare: the article and fields it needs; run:
// the click) and the messages it gives when nothing usable arrives (transport: time-out, dropped
// connection, error status, refused redirect) and when what arrived is not its service's answer
// (unreadable). An empty transport message: the command's failure shows no message (the search
// field simply finds nothing). keyed: its requests carry the gateway key, so no redirect to
// another host is followed at all; a request without credentials may follow one, as a download
// server's links to a mirror are followed.
struct Command
{
    std::function<void(HostileWindow&)> prepare;
    std::function<void(HostileWindow&)> run;
    QString transport;
    QString unreadable;
    bool keyed = true;
    // Faults under which the service's status said yes, so that the command rightly reports
    // success (the cart service's 201 before a cut body), with the success message.
    QStringList succeedsUnder = {};
    QString success = {};
    // Faults under which the command shows its progress until the person cancels it (a document
    // that never ends keeps arriving, so no time-out ends it).
    QStringList cancelledUnder = {};
};

void typeSearch(HostileWindow& w, const QString& text)
{
    QLineEdit* edit = w.window()->searchBar()->editId1();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QMap<QString, Command> commands()
{
    QMap<QString, Command> all;
    all.insert(QStringLiteral("delivery date"),
               {[](HostileWindow& w) { QVERIFY(w.window()->selectArticle(w.ordinaryArticle())); },
                [](HostileWindow& w) { QTest::mouseClick(w.button("BtnDeliveryDate"), Qt::LeftButton); },
                QStringLiteral("Kestrix|Error retrieving delivery date: "),
                QStringLiteral("Kestrix|Error processing Delivery Date service result: ")});
    all.insert(QStringLiteral("configuration check"),
               {[](HostileWindow& w) {
                    QVERIFY(w.window()->selectArticle(QStringLiteral("8800101")));
                    w.window()->searchBar()->editId1()->setText(QStringLiteral("QX-40- 100-A"));
                    w.window()->searchBar()->editId2()->setText(QStringLiteral("QY-1"));
                },
                [](HostileWindow& w) { w.button("BtnCheckConfiguration")->click(); },
                QStringLiteral("Kestrix|Config check error: "),
                QStringLiteral("Kestrix|Error processing ConsistencyCheck service result: ")});
    all.insert(QStringLiteral("order identifier"),
               {[](HostileWindow& w) { typeSearch(w, QStringLiteral("C12345-250/3")); },
                [](HostileWindow& w) { QTest::keyClick(w.window()->searchBar()->editId1(), Qt::Key_Return); },
                QString(), QString()});
    all.insert(QStringLiteral("datasheet download"),
               {[](HostileWindow& w) {
                    QVERIFY(w.window()->selectArticle(w.ordinaryArticle()));
                    w.prompts->saveAs = w.downloads + QStringLiteral("/sheet.pdf");
                },
                [](HostileWindow& w) { menuItem(w.window(), "BtnDataSheet", "DownloadDatasheet")->trigger(); },
                QStringLiteral("Kestrix|"), QStringLiteral("Kestrix|"), false,
                // A body cut short under a matching length is a whole answer to the download.
                {QStringLiteral("malformed")}, QStringLiteral("sheet.pdf"),
                // A trickling document keeps its progress open too once it takes longer than
                // the person waits (a slow machine, a sanitizer build).
                {QStringLiteral("endless"), QStringLiteral("trickle")}});
    all.insert(QStringLiteral("documentation"),
               {[](HostileWindow& w) { QVERIFY(w.window()->selectArticle(w.ordinaryArticle())); },
                [](HostileWindow& w) {
                    w.window()->detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnDocumentation"))->click();
                },
                QStringLiteral("Kestrix|Error retrieving media assets from DID OzarEzu: HTTP request failed: "),
                QStringLiteral("Kestrix|Error retrieving media assets from DID OzarEzu: Error processing JSON: ")});
    all.insert(QStringLiteral("archive version"),
               {[](HostileWindow& w) { QTRY_VERIFY(w.window()->findChild<QAction*>("MNUVersionPIC")->isVisible()); },
                [](HostileWindow& w) { w.window()->findChild<QAction*>("MNUVersionPIC")->trigger(); },
                QStringLiteral("Kestrix|Cannot access page: "),
                QStringLiteral("Kestrix|Sorry, unable to check for new version online: "), false});
    all.insert(QStringLiteral("version check"),
               {[](HostileWindow&) {},
                [](HostileWindow& w) {
                    QTimer::singleShot(0, w.window(), [] {
                        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
                        QVERIFY(dialog);
                        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ButtonCheckforNewVersion")),
                                          Qt::LeftButton);
                        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
                    });
                    w.window()->findChild<QAction*>(QStringLiteral("BtnSettings"))->trigger();
                },
                QStringLiteral("Kestrix|Sorry, unable to check for new version online."),
                QStringLiteral("Kestrix|Sorry, unable to check for new version online."), false});
    all.insert(QStringLiteral("cart upload of the article"),
               {[](HostileWindow& w) { QVERIFY(w.window()->selectArticle(w.ordinaryArticle())); },
                [](HostileWindow& w) { w.button("BtnAdd2Basket")->click(); },
                QStringLiteral("Transfer to CPQ shopping cart failed|"),
                QStringLiteral("Transfer to CPQ shopping cart failed|"), false,
                {QStringLiteral("malformed"), QStringLiteral("close")},
                QStringLiteral("Transfer to CPQ shopping cart finished|")});
    all.insert(QStringLiteral("cart upload of the parts list"),
               {[](HostileWindow& w) {
                    QVERIFY(w.window()->selectArticle(w.ordinaryArticle()));
                    w.button("BtnAddToPartsList")->click();
                },
                [](HostileWindow& w) {
                    w.window()->partsList()->window()->findChild<QAction*>(QStringLiteral("PartsListAdd2Basket"))->trigger();
                },
                QStringLiteral("Transfer to CPQ shopping cart failed|"),
                QStringLiteral("Transfer to CPQ shopping cart failed|"), false,
                {QStringLiteral("malformed"), QStringLiteral("close")},
                QStringLiteral("Transfer to CPQ shopping cart finished|")});
    return all;
}

} // namespace

class HostileCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(keepLog); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void everyFaultEndsInTimeWithTheCommandsMessage_data()
    {
        QTest::addColumn<QString>("command");
        for (const QString& name : commands().keys()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void everyFaultEndsInTimeWithTheCommandsMessage()
    {
        QFETCH(QString, command);
        const Command c = commands().value(command);
        HostileWindow w;
        QVERIFY(w.start());
        PaintCounter counter;
        w.window()->installEventFilter(&counter);
        QStringList wrong;
        for (const FaultCase& f : kFaults) {
            // Prepared anew each time: a search remembers what it found for the same text.
            w.server->setFault(gateway::Fault::None, 0);
            c.prepare(w);
            if (QTest::currentTestFailed()) {
                return;
            }
            const QString before = w.state();
            w.server->setFault(f.fault, 3000);
            w.shown.clear();
            BoxAnswerer answerer(&w.shown);
            // A repaint asked for while the command waits must happen before it ends.
            int paintsAtRequest = -1;
            QTimer repaint;
            repaint.setSingleShot(true);
            connect(&repaint, &QTimer::timeout, this, [&] {
                paintsAtRequest = counter.paints;
                w.window()->update();
            });
            repaint.start(300);
            QElapsedTimer timer;
            timer.start();
            c.run(w);
            const qint64 ms = timer.elapsed();
            const int paintsAtEnd = counter.paints;
            QTest::qWait(30);
            const QString what = command + u'/' + QLatin1String(f.name);
            const QString shown = w.shown.value(0);
            const bool succeeded = c.succeedsUnder.contains(QLatin1String(f.name));
            // A download that succeeds says nothing; the saved file shows it.
            const bool quietSuccess = succeeded && !c.success.contains(u'|');
            // Garbage, a huge or a cut answer may also end in the time-out on a busy machine; a
            // fault that sends nothing usable never gives the unreadable message, except the
            // other host's answer to a redirect that a request without credentials followed.
            const bool unreadable =
                f.kind == Kind::Unreadable || (!c.keyed && f.fault == gateway::Fault::Redirect);
            const bool failedRightly =
                w.shown.size() == 1 &&
                (shown.startsWith(c.transport) || (unreadable && shown.startsWith(c.unreadable)));
            bool right = false;
            if (c.cancelledUnder.contains(QLatin1String(f.name))) {
                right = w.shown == QStringList{kCancelled} || failedRightly;
            } else if (c.transport.isEmpty()) {
                right = w.shown.isEmpty();
            } else if (quietSuccess) {
                right = w.shown.isEmpty() || failedRightly;
            } else {
                right = failedRightly || (succeeded && w.shown.size() == 1 && shown.startsWith(c.success));
            }
            if (!right) {
                wrong << what + QStringLiteral(": ") + w.shown.join(u'\n').left(300);
            }
            QVERIFY2(!w.shown.join(u'\n').contains(kKey), qPrintable(what));
            // One second per call; a command makes at most a few calls before it gives up.
            // (A cancelled download ends when the person cancels it, not by a time-out.)
            QVERIFY2(ms < 8000 || w.shown == QStringList{kCancelled},
                     qPrintable(what + QStringLiteral(": %1 ms").arg(ms)));
            if (quietSuccess) {
                // The saved document is the whole change; it goes before the next fault.
                QFile::remove(w.downloads + u'/' + c.success);
            }
            if (w.state() != before) {
                wrong << what + QStringLiteral(" changed:\n") + w.state() + QStringLiteral("\n  was:\n") + before;
            }
            if (f.waits) {
                QVERIFY2(paintsAtRequest >= 0 && paintsAtEnd > paintsAtRequest, qPrintable(what));
            }
        }
        for (const QString& line : std::as_const(wrong)) {
            std::fprintf(stderr, "%s\n", qPrintable(line));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 outcomes differ (above)").arg(wrong.size())));
        // The key never reached the other host; a command that carries it never asked it at all.
        QVERIFY(!w.other.received().contains(kKey.toUtf8()));
        QVERIFY(!w.other.received().contains("Authorization"));
        if (c.keyed) {
            QCOMPARE(withoutPictureRequests(w.other.received()), QByteArray());
        }
        w.server->stop();
        // The key is in the settings and nowhere else: no log line, no other file of the program's.
        QVERIFY(!g_log.join(u'\n').contains(kKey));
        QDirIterator files(w.dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (QFileInfo(path).fileName() == QLatin1String("settings.ini")) {
                continue;
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(kKey.toUtf8()), qPrintable(path));
        }
    }
};

KESTRIX_QTEST_MAIN(HostileCommandsTest)
#include "test_hostilecommands.moc"
