// Every online command of the main window, the parts-list window, the quick add and the detail
// panel's quick datasheet against a gateway that misbehaves in every way it knows. For each
// command and each fault: the window keeps painting while the command waits, the time-out ends
// the wait, the message is the command's own, nothing the command would have changed has changed,
// the key shows in no message, log, file or started program's command line, and a redirect to
// another host is not followed at all (so the key never reaches it).
#include "app/session.h"
#include "app/ui/configurationcontroller.h"
#include "app/ui/documentcommands.h"
#include "app/ui/mainwindow.h"
#include "app/ui/partslisttransfersadapter.h"
#include "app/ui/toolscontroller.h"
#include "base/busyindicator.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "catalogue/catalogue.h"
#include "gatewayserver.h"
#include "integration/webconfigurator.h"
#include "mainwindowfixture.h"
#include "recordinghost.h"
#include "sampledata.h"
#include "output/ui/copycontroller.h"
#include "output/ui/detailpanel.h"
#include "output/ui/exportformmulit.h"
#include "output/ui/linklabel.h"
#include "output/ui/settingsdialog.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistmodel.h"
#include "partslist/ui/massdownloadcontroller.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "partslist/ui/partslistview.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "testfiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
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

using test::writeFile;

using test::RecordingHost;

const QString kKey = QStringLiteral("KxHostileCommands-91c2");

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

// How many service calls are on their way (they nest while the window handles events).
struct CallsUnderway : BusyIndicator
{
    int depth = 0;
    void begin() override { ++depth; }
    void end() override { --depth; }
};
CallsUnderway g_calls;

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

// Every program the window starts, with its whole command line.
struct RecordingStarter : ProcessStarter
{
    QStringList commandLines;
    // The arguments of each start, for the files handed over.
    QList<QStringList> arguments;
    bool start(const Request& request) override
    {
        commandLines << (QStringList{request.program} + request.arguments).join(u' ');
        arguments << request.arguments;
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
    RecordingStarter starter;
    QStringList shown;
    QString downloads;
    LoggingPrompts* prompts = nullptr;
    // What the command of the current run works on, where prepare picks it anew each time.
    QString subject;

    MainWindow* window() const { return fixture->window.get(); }

    // setUp: files and settings a command needs before the window starts (a CAD installation,
    // a tool's path).
    bool start(const std::function<void(const QString& folder, SettingsStore& store)>& setUp = {})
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
            if (setUp) {
                setUp(dir.path(), store);
            }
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
        window()->tools()->setProcessStarter(&starter);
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

    // The first ordinary (empty kind) or configurable ("F") articles with a plain type code.
    QList<ProductNodeData> articles(int count, const QString& kind = {}) const
    {
        QList<ProductNodeData> found;
        for (const auto& row : fixture->session.productList().rows()) {
            const ProductNodeData& d = row->data;
            if (!d.isGroupHeading && d.kindCode == kind && !d.partNo.isEmpty() && !d.partNo.startsWith(u'-') &&
                !d.typeCode.isEmpty() && !d.typeCode.contains(u'|') && found.size() < count) {
                found << d;
            }
        }
        return found;
    }

    QTableWidget* quickDatasheet() const
    {
        return window()->detailPanel()->findChild<QTableWidget*>(QStringLiteral("QuickDatasheet"));
    }

    QToolButton* button(const char* name) const { return window()->findChild<QToolButton*>(QLatin1String(name)); }

    PartsListWindow* parts() const { return window()->partsList()->window(); }
    PartsList& list() const { return parts()->book().current(); }

    // Sets the current list's entries as a saved list would bring them.
    void setEntries(std::vector<PartsListEntry> entries) const
    {
        list().entries = std::move(entries);
        parts()->model(parts()->book().currentNumber())->reload();
        parts()->currentView()->selectEntries({});
    }

    // What a user sees of the window's state that a failed command must leave alone: everything
    // but the cells the command itself writes (ownColumns) and, for a command that is the
    // selection of an article, the article it selects with the search fields it fills and the
    // detail buttons that follow it.
    QString state(const QList<int>& ownColumns = {}, bool withShownArticle = true, bool withList = true,
                  bool withOpened = true) const
    {
        QStringList seen;
        if (withShownArticle) {
            seen << window()->detailPanel()->shownPartNo() << window()->searchBar()->editId1()->text()
                 << window()->searchBar()->editId2()->text();
        }
        // The detail buttons follow the shown article.
        for (const char* name : {"BtnDeliveryDate", "BtnCheckConfiguration", "BtnConfigure", "BtnAppquay"}) {
            if (const QToolButton* b = withShownArticle ? button(name) : nullptr) {
                seen << b->text() + (b->isVisible() ? QStringLiteral("+") : QStringLiteral("-"));
            }
        }
        for (const PartsListEntry& entry : withList ? list().entries : std::vector<PartsListEntry>{}) {
            QStringList cells{entry.quantity, QString::number(entry.links.color)};
            for (int column = 0; column < sub::Count; ++column) {
                cells << (ownColumns.contains(column) ? QStringLiteral("*") : entry.at(column));
            }
            seen << cells.join(u'|');
        }
        seen << QString::number(withList ? list().count() : 0);
        seen << QDir(downloads).entryList(QDir::Files | QDir::Hidden).join(u',');
        seen << (withOpened ? opener.opened.join(u',') : QString());
        return seen.join(u'\n');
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
// other box is logged as "title|text" and closed. A download's progress (a progress window or the
// parts list's progress panel) that stays open for five seconds is cancelled, as the person in
// front of it would.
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
                // The parts list's own progress panel (the mass download) has a Cancel button.
                auto* cancel = top->findChild<QPushButton*>(QStringLiteral("ButtonCancelQuickAdd"));
                if (cancel && cancel->isVisible() && m_started.elapsed() > 5000 && !m_panelCancelled) {
                    m_panelCancelled = true;
                    log->append(kCancelled);
                    cancel->click();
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
    bool m_panelCancelled = false;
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
    // The title of the command's messages when it is not the program's name (the parts-list
    // delivery dates use the hint of their button).
    std::function<QString(HostileWindow&)> title = {};
    // What the command itself leaves in the window when its service fails, beside or instead of a
    // message: the remarks it writes, the column it empties, the grid it clears, the entry it adds
    // without an article. The same probe after an answered run must read differently, so that it
    // shows the command did reach its service.
    std::function<QString(HostileWindow&)> outcome = {};
    QString outcomeOnFailure = {};
    // The parts-list cells (sub-items) that the command writes even when it fails.
    QList<int> ownColumns = {};
    // The command is the selection of an article: the shown article is its change.
    bool selects = false;
    // The command adds to the parts list even when its service fails (outcome shows what).
    bool adds = false;
    // Files and settings the window needs at start for this command.
    std::function<void(const QString& folder, SettingsStore& store)> setUp = {};
    // Faults under which the command by design says nothing and leaves the service's part out
    // (the CAD basket leaves out an article whose configuration answer is not 200); the outcome
    // still has to read as a failure.
    QStringList quietUnder = {};
    // A credential of the command's own, sent in its address: like the key, the other host never
    // sees it.
    QByteArray secret = {};
    // The command shows its folder whether it succeeds or not (the mass download): what it opens
    // is no change.
    bool opens = false;
};

void typeSearch(HostileWindow& w, const QString& text)
{
    QLineEdit* edit = w.window()->searchBar()->editId1();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

PartsListEntry entryOf(const ProductNodeData& d, const QString& quantity, const QString& id1 = {})
{
    PartsListEntry e = test::entryOfArticle(d, quantity, id1);
    e.at(sub::Remarks) = QStringLiteral("own remark");
    e.at(sub::DeliveryTime) = QStringLiteral("earlier date");
    return e;
}

// The cells of one column of the current list, joined.
QString columnOf(HostileWindow& w, int column)
{
    QStringList cells;
    for (const PartsListEntry& entry : w.list().entries) {
        cells << entry.at(column);
    }
    return cells.join(u'|');
}

// The quick add of a pasted block, as a user runs it: the block is on the clipboard (put there
// while the service still answers, so that the clipboard monitor's own search of it is over),
// the button opens the dialog with it, and Add runs it.
void pasteForQuickAdd(HostileWindow& w, const QString& block)
{
    w.setEntries({});
    if (QApplication::clipboard()->text() != block) {
        test::MonitorSearches searches(*w.window());
        QApplication::clipboard()->setText(block);
        QTRY_VERIFY_WITH_TIMEOUT(searches.count > 0, 10000);
    }
}

void runQuickAdd(HostileWindow& w)
{
    QTimer::singleShot(0, w.window(), [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* add = dialog->findChild<QPushButton*>(QStringLiteral("ButtonAdd"));
        QVERIFY(add && add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
    });
    w.parts()->findChild<QAction*>(QStringLiteral("QuickAddButton"))->trigger();
}

// The entries a quick add made: part number (empty without an article) and identification code.
QString quickAdded(HostileWindow& w)
{
    QStringList made;
    for (const PartsListEntry& entry : w.list().entries) {
        made << entry.at(sub::PartNo) + u'/' + entry.at(sub::Id1);
    }
    return made.join(u',');
}

// The article is shown and its quick datasheet is no longer on its way.
bool settledOn(HostileWindow& w, const QString& partNo)
{
    return w.window()->detailPanel()->shownPartNo() == partNo &&
           !w.window()->detailPanel()->quickDatasheetTimer()->isActive() && g_calls.depth == 0;
}

// The commands that look things up while the user edits: the parts-list window's checks, the
// quick add's lookups and the detail panel's quick datasheet.
QMap<QString, Command> listAndDetailCommands()
{
    QMap<QString, Command> all;
    // Every entry gets its own query; each that fails is counted in one message at the end, and
    // the column stays empty rather than keep a date the service did not give now.
    all.insert(QStringLiteral("parts-list delivery dates"),
               {[](HostileWindow& w) {
                    const auto a = w.articles(2);
                    QCOMPARE(a.size(), 2);
                    w.setEntries({entryOf(a[0], QStringLiteral("2")), entryOf(a[1], QStringLiteral("1"))});
                },
                [](HostileWindow& w) {
                    QTest::mouseClick(w.parts()->findChild<QToolButton*>(QStringLiteral("ButtonDeliveryDatePartsList")),
                                      Qt::LeftButton);
                },
                QStringLiteral("2 of 2 delivery dates could not be fetched:\nError retrieving delivery date: "),
                QStringLiteral("2 of 2 delivery dates could not be fetched:\nError processing Delivery Date service result: "),
                true, {}, {}, {},
                [](HostileWindow& w) {
                    return w.parts()->findChild<QToolButton*>(QStringLiteral("ButtonDeliveryDatePartsList"))->toolTip();
                },
                [](HostileWindow& w) { return columnOf(w, sub::DeliveryTime); }, QStringLiteral("|"),
                {sub::DeliveryTime}});
    // A configurable entry is checked online; a failed check reads "Server Error" in its remarks
    // and shows no message; the ordinary entry is not sent, its remark is emptied as at every check.
    all.insert(QStringLiteral("parts-list configuration check"),
               {[](HostileWindow& w) {
                    const auto f = w.articles(1, QStringLiteral("F"));
                    const auto a = w.articles(1);
                    QCOMPARE(f.size(), 1);
                    w.setEntries({entryOf(f[0], QStringLiteral("1"), QStringLiteral("QX-40-100-A")),
                                  entryOf(a[0], QStringLiteral("1"))});
                },
                [](HostileWindow& w) {
                    QTest::mouseClick(w.parts()->findChild<QToolButton*>(QStringLiteral("ButtonICCheck")),
                                      Qt::LeftButton);
                },
                QString(), QString(), true, {}, {}, {}, {},
                [](HostileWindow& w) { return columnOf(w, sub::Remarks); }, QStringLiteral("Server Error|"),
                {sub::Remarks}});
    // An order identifier in the pasted block is resolved online; a failure ends the run with the
    // service's message and adds nothing for that line.
    all.insert(QStringLiteral("quick add of an order identifier"),
               {[](HostileWindow& w) { pasteForQuickAdd(w, QStringLiteral("C12345-250/3")); }, runQuickAdd,
                QStringLiteral("Kestrix|Error retrieving ItemsXML for order ID C12345-250/3: "),
                QStringLiteral("Kestrix|Error processing Order ID service result: "), true, {}, {}, {}, {},
                quickAdded, QString()});
    // An identification code is looked up through the material information; without an answer the
    // line becomes an entry without an article, as for any code the catalogue does not know.
    all.insert(QStringLiteral("quick add of an identification code"),
               {[](HostileWindow& w) { pasteForQuickAdd(w, QStringLiteral("QX-40-100-A")); }, runQuickAdd,
                QString(), QString(), true, {}, {}, {}, {}, quickAdded, QStringLiteral("/QX-40-100-A"), {},
                false, true});
    // The focused article's quick datasheet: while it waits the grid shows nothing of the article
    // before, and after a failure it stays empty; no message.
    all.insert(QStringLiteral("quick datasheet"),
               {[](HostileWindow& w) {
                    // The article before shows its datasheet, so that a grid left standing would
                    // show. The gateway may still be busy with the faults before for a while.
                    const auto a = w.articles(3);
                    QCOMPARE(a.size(), 3);
                    for (int attempt = 0; attempt < 5; ++attempt) {
                        for (const ProductNodeData& article : {a[2], a[1]}) {
                            QVERIFY(w.window()->selectArticle(article.partNo));
                            QTRY_VERIFY_WITH_TIMEOUT(settledOn(w, article.partNo), 10000);
                        }
                        if (w.quickDatasheet()->rowCount() > 0) {
                            break;
                        }
                        QTest::qWait(500);
                    }
                    QVERIFY(w.quickDatasheet()->rowCount() > 0);
                },
                [](HostileWindow& w) {
                    int rowsWhileWaiting = -1;
                    QTimer probe;
                    probe.setSingleShot(true);
                    QObject::connect(&probe, &QTimer::timeout, [&] { rowsWhileWaiting = w.quickDatasheet()->rowCount(); });
                    probe.start(200);
                    const QString partNo = w.articles(1).value(0).partNo;
                    QVERIFY(w.window()->selectArticle(partNo));
                    QTRY_VERIFY_WITH_TIMEOUT(settledOn(w, partNo), 10000);
                    QVERIFY2(rowsWhileWaiting <= 0, "the grid showed the article before while waiting");
                },
                QString(), QString(), true, {}, {}, {}, {},
                [](HostileWindow& w) { return QString::number(w.quickDatasheet()->rowCount()); }, QStringLiteral("0"),
                {}, true});
    return all;
}

// A spare-parts product key with a correct check character; the gateway knows every such key.
const char kProductKey[] = "0123456789B";

// The article the product list has focused, empty for none.
QString focusedPartNo(HostileWindow& w)
{
    const ProductRow* row = w.window()->productList()->currentRow();
    return row ? row->data.partNo : QString();
}

// The gateway's configured articles, which its order identifiers, product keys and decoded
// identification codes stand for.
QString decodedOrNot(HostileWindow& w)
{
    const QString partNo = focusedPartNo(w);
    return partNo == QLatin1String("8800101") || partNo == QLatin1String("8800102") ? QStringLiteral("decoded")
                                                                                      : QStringLiteral("not decoded");
}

// Puts the text into the search field without a search, as typed up to its last character.
void typeAllButTheLast(HostileWindow& w, const QString& text)
{
    QVERIFY(w.window()->selectArticle(w.ordinaryArticle()));
    QLineEdit* edit = w.window()->searchBar()->editId1();
    edit->setFocus();
    edit->setText(text.chopped(1));
    edit->end(false);
}

void typeTheLast(HostileWindow& w, const QString& text)
{
    QTest::keyClick(w.window()->searchBar()->editId1(), text.back().toLatin1());
}

// The file the last started program was handed ("-job=" in front for the CAD basket tool), empty
// when nothing was started since the runs's preparation.
QString handedOver(HostileWindow& w)
{
    if (w.starter.arguments.isEmpty() || w.starter.arguments.last().isEmpty()) {
        return {};
    }
    QString path = w.starter.arguments.last().last();
    if (path.startsWith(QLatin1String("-job="))) {
        path = path.mid(5);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Forgets the programs started before, and removes the files they were handed.
void forgetStarts(HostileWindow& w)
{
    for (const QStringList& arguments : std::as_const(w.starter.arguments)) {
        if (!arguments.isEmpty()) {
            QFile::remove(QString(arguments.last()).remove(QRegularExpression(QStringLiteral("^-job="))));
        }
    }
    w.starter.arguments.clear();
}

QAction* partsListMenuItem(HostileWindow& w, const char* menu, const char* item)
{
    return w.parts()->findChild<QMenu*>(QLatin1String(menu))->findChild<QAction*>(QLatin1String(item));
}

// Whether the clipboard holds the quick data of the gateway's datasheets.
QString copiedQuickData(HostileWindow&)
{
    const QString text = QApplication::clipboard()->text();
    return text.isEmpty()                                      ? QStringLiteral("nothing copied")
           : text.contains(QLatin1String("Piston diameter")) ? QStringLiteral("with quick data")
                                                              : QStringLiteral("without quick data");
}

// The web configurator as the window sees it: keeps the calls and is closed without a result, so
// that what the command asked of the material information beforehand is all it does.
struct CancelledConfigurator final : WebConfiguratorView
{
    bool available() const override { return true; }
    WebConfiguratorClose exec(const WebConfiguratorCall& call, QString&) override
    {
        calls << call.callXml;
        return WebConfiguratorClose::Cancel;
    }
    QStringList calls;
};

// The commands that ask a service on the way to something else, in the main window: the search
// field's online steps, the spare parts of an expanded article, the online configure and the copy
// with quick data. None of them has a message of its own for a service that fails.
QMap<QString, Command> searchCommands()
{
    QMap<QString, Command> all;
    // Expanding an article of the identification-code tool lists the spare parts the web server
    // gives for the code in the search field; without an answer the article has none.
    all.insert(QStringLiteral("spare parts of an identification code"),
               {.prepare =
                    [](HostileWindow& w) {
                        // An article asks once, on its first expansion: each run takes a new one.
                        w.subject.clear();
                        const QString focused = focusedPartNo(w);
                        for (const QString& partNo :
                             w.fixture->session.catalogue().list(QStringLiteral("PARTNOIDCODETOOL")).lines()) {
                            const ProductRow* row = w.fixture->session.productList().findArticleNode(partNo);
                            if (row && row->childrenPending && partNo != focused) {
                                w.subject = partNo;
                                break;
                            }
                        }
                        QVERIFY(!w.subject.isEmpty());
                        // Focused first, so that the expansion asks with its code and changes
                        // nothing but its children.
                        QVERIFY(w.window()->selectArticle(w.subject));
                    },
                .run =
                    [](HostileWindow& w) {
                        ProductListView* list = w.window()->productList();
                        const QModelIndex index = list->productModel()->indexOf(
                            w.fixture->session.productList().findArticleNode(w.subject), list->treePosition());
                        QVERIFY(index.isValid());
                        list->scrollTo(index);
                        // The expand button sits in the indent in front of the type code.
                        const QPoint expander(list->header()->sectionViewportPosition(list->treePosition()) +
                                                  list->indentation() / 2,
                                              list->visualRect(index).center().y());
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, expander);
                        QCOMPARE(focusedPartNo(w), w.subject);
                    },
                .keyed = false,
                // A list cut at half its length still is a list of spare parts, only shorter.
                .succeedsUnder = {QStringLiteral("malformed")},
                .outcome =
                    [](HostileWindow& w) {
                        // The spare-parts heading comes before the catalogue's accessories.
                        const ProductRow* row = w.fixture->session.productList().findArticleNode(w.subject);
                        const QString heading = w.fixture->session.programString(strings::SpareParts) + u' ';
                        const bool listed =
                            row && !row->children.empty() && row->children.front()->data.isGroupHeading &&
                            row->children.front()->data.typeCode.startsWith(heading);
                        return listed ? QStringLiteral("spare parts listed") : QStringLiteral("no spare parts");
                    },
                .outcomeOnFailure = QStringLiteral("no spare parts"),
                .selects = true});
    // A product key typed into the search field is asked of the spare-parts web server; without an
    // answer it is a key that names no article: nothing is focused.
    all.insert(QStringLiteral("product key"),
               {.prepare = [](HostileWindow& w) { typeAllButTheLast(w, QLatin1String(kProductKey)); },
                .run = [](HostileWindow& w) { typeTheLast(w, QLatin1String(kProductKey)); },
                .keyed = false,
                .outcome = decodedOrNot,
                .outcomeOnFailure = QStringLiteral("not decoded"),
                .selects = true});
    // An identification code typed into the search field is decoded by the material information;
    // without an answer the search goes on with the code as plain text.
    all.insert(QStringLiteral("identification code decoded online"),
               {.prepare = [](HostileWindow& w) { typeAllButTheLast(w, QStringLiteral("QX-40-100-A")); },
                .run = [](HostileWindow& w) { typeTheLast(w, QStringLiteral("QX-40-100-A")); },
                .outcome = decodedOrNot,
                .outcomeOnFailure = QStringLiteral("not decoded"),
                .selects = true});
    // The online configure asks the material information which article the code in the search
    // field stands for and opens the web configurator on it; without an answer the configurator
    // opens on the shown article.
    auto configurator = std::make_shared<CancelledConfigurator>();
    all.insert(QStringLiteral("online configure"),
               {.prepare =
                    [configurator](HostileWindow& w) {
                        w.window()->configuration()->setWebConfigurator(configurator.get());
                        configurator->calls.clear();
                        // Shown: the configured article the code does not stand for.
                        const QString decoded = gateway::sampleDecode(QStringLiteral("QX-40-100-A"), {})->matNo;
                        QVERIFY(w.window()->selectArticle(decoded == QLatin1String("8800101")
                                                              ? QStringLiteral("8800102")
                                                              : QStringLiteral("8800101")));
                        w.window()->searchBar()->editId1()->setText(QStringLiteral("QX-40-100-A"));
                        w.window()->searchBar()->editId2()->setText(QString());
                    },
                .run = [](HostileWindow& w) { w.button("BtnConfigure")->click(); },
                .outcome =
                    [configurator](HostileWindow&) {
                        if (configurator->calls.size() != 1) {
                            return QStringLiteral("%1 calls").arg(configurator->calls.size());
                        }
                        const QString decoded = gateway::sampleDecode(QStringLiteral("QX-40-100-A"), {})->matNo;
                        return configurator->calls.front().contains(QStringLiteral("<HEADMATNO>%1<").arg(decoded))
                                   ? QStringLiteral("on the decoded article")
                                   : QStringLiteral("on the shown article");
                    },
                .outcomeOnFailure = QStringLiteral("on the shown article")});
    // The copy of several selected articles with their quick data asks the DID OzarEzu for each;
    // without an answer the table is copied without the values, and nothing is said.
    all.insert(QStringLiteral("copy with quick data"),
               {.prepare =
                    [](HostileWindow& w) {
                        QApplication::clipboard()->clear();
                        const auto a = w.articles(2);
                        QCOMPARE(a.size(), 2);
                        QVERIFY(w.window()->selectArticle(a[0].partNo));
                        ProductListView* list = w.window()->productList();
                        QItemSelection selection;
                        for (const ProductNodeData& d : a) {
                            const QModelIndex index = list->productModel()->indexOf(
                                w.fixture->session.productList().findArticleNode(d.partNo));
                            selection.select(index, index.sibling(index.row(), list->model()->columnCount() - 1));
                        }
                        list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                                      QItemSelectionModel::Rows);
                        QCOMPARE(int(list->selectedRows().size()), 2);
                        w.window()->copyController()->setDialogRunner([](ExportFormMulit& form) {
                            form.option(CopyOption::QuickData)->setChecked(true);
                            return int(ExportFormMulit::Clipboard);
                        });
                    },
                .run = [](HostileWindow& w) { w.button("BtnCopyAll")->click(); },
                .outcome = copiedQuickData,
                .outcomeOnFailure = QStringLiteral("without quick data")});
    return all;
}

// The hand-overs that ask a service first: the parts list's CAD basket, mass download and copy
// with quick data, Schemix and the copy of the symbol drawing's address. Only the CAD basket (for a request that got no answer at all) and
// the mass download (its summary) say something of a failing service.
QMap<QString, Command> handOverCommands()
{
    QMap<QString, Command> all;
    // The parts list's CAD basket asks the CAD-configuration service about a configured entry: an
    // answer other than 200 leaves the entry out of the job, a request without any answer ends
    // the command with its reason and starts nothing. The service's account is in the address.
    all.insert(QStringLiteral("CAD basket of the parts list"),
               {.prepare =
                    [](HostileWindow& w) {
                        forgetStarts(w);
                        const auto f = w.articles(1, QStringLiteral("F"));
                        const auto a = w.articles(1);
                        QCOMPARE(f.size(), 1);
                        w.subject = f[0].partNo;
                        w.setEntries({entryOf(a[0], QStringLiteral("1")),
                                      entryOf(f[0], QStringLiteral("1"), QStringLiteral("QX-40-100-A"))});
                    },
                .run = [](HostileWindow& w) { partsListMenuItem(w, "PopupMenuCADMultiPL", "MenuItemCADMultiPL")->trigger(); },
                .transport = QStringLiteral("Error|"),
                .outcome =
                    [](HostileWindow& w) {
                        return handedOver(w).contains(QStringLiteral("PN:=") + w.subject)
                                   ? QStringLiteral("configured entry sent")
                                   : QStringLiteral("configured entry left out");
                    },
                .outcomeOnFailure = QStringLiteral("configured entry left out"),
                .setUp =
                    [](const QString& folder, SettingsStore& store) {
                        const QString cad = folder + QStringLiteral("/cad");
                        const QString api = cad + QStringLiteral("/Data/23d-libs/norvane/script/vesk");
                        writeFile(cad + QStringLiteral("/software/bin/x86/64/assistantredirector"), "#!/bin/true\n",
                                  true);
                        writeFile(cad + QStringLiteral("/software/start.env"),
                                  "[ENVIRONS]\nCADENAS=%DirOfThisFile%/..\nCADENAS_DATA=$CADENAS/Data\n");
                        writeFile(cad + QStringLiteral("/CadStatus.ini"), "[CadSetup]\nVersion=2022\n");
                        writeFile(api + QStringLiteral("/Norvane.PartDataMgr.Api.ini"), "");
                        writeFile(api + QStringLiteral("/revidezuz"), "#!/bin/true\n", true);
                        store.write(settings::CadInstallDir, cad);
                    },
                .quietUnder = {QStringLiteral("500"), QStringLiteral("garbage"), QStringLiteral("malformed"),
                               QStringLiteral("badutf8"), QStringLiteral("wrongtype"), QStringLiteral("huge")},
                .secret = "LZQMRVB"});
    // The parts list's mass download of datasheets: every file that does not arrive is counted as
    // failed in the closing summary, nothing half is left in the folder, and the folder is shown
    // either way. A document that never ends keeps the progress up until the person cancels.
    all.insert(QStringLiteral("mass download of the datasheets"),
               {.prepare =
                    [](HostileWindow& w) {
                        const auto a = w.articles(1);
                        QCOMPARE(a.size(), 1);
                        w.setEntries({entryOf(a[0], QStringLiteral("1"))});
                        w.subject = w.dir.filePath(QStringLiteral("mass"));
                        QDir(w.subject).removeRecursively();
                        QVERIFY(QDir().mkpath(w.subject));
                        w.window()->partsListTransfers()->controller()->setFolderPrompt(
                            [folder = w.subject](const QString&) { return folder; });
                    },
                .run = [](HostileWindow& w) { partsListMenuItem(w, "PopupMenuMassDownload", "MassDownloadDataSheet")->trigger(); },
                .transport = QStringLiteral("Kestrix|"),
                .unreadable = QStringLiteral("Kestrix|"),
                .keyed = false,
                // A body cut short under a matching length is a whole answer to a download.
                .succeedsUnder = {QStringLiteral("malformed")},
                .success = QStringLiteral("Kestrix|1 files saved, 0 skipped, 0 failed."),
                .cancelledUnder = {QStringLiteral("endless"), QStringLiteral("trickle")},
                .outcome =
                    [](HostileWindow& w) {
                        const MassDownloadReport& report = w.window()->partsListTransfers()->controller()->lastReport();
                        return QStringLiteral("%1 saved, %2 files in the folder")
                            .arg(report.saved)
                            .arg(QDir(w.subject).entryList(QDir::Files | QDir::Hidden).size());
                    },
                .outcomeOnFailure = QStringLiteral("0 saved, 0 files in the folder"),
                .setUp = [](const QString&, SettingsStore& store) { store.write(settings::MassDownloadPauseMs, 0); },
                .opens = true});
    // The parts list's rich copy with the quick data of every entry: without an answer the entries
    // are copied without their values, and nothing is said.
    all.insert(QStringLiteral("parts-list copy with quick data"),
               {.prepare =
                    [](HostileWindow& w) {
                        QApplication::clipboard()->clear();
                        const auto a = w.articles(1);
                        QCOMPARE(a.size(), 1);
                        w.setEntries({entryOf(a[0], QStringLiteral("2"))});
                    },
                .run =
                    [](HostileWindow& w) {
                        QTimer::singleShot(0, w.window(), [] {
                            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                            QVERIFY(dialog);
                            dialog->findChild<QCheckBox*>(QStringLiteral("CB_QuickData"))->setChecked(true);
                            dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
                        });
                        w.parts()->findChild<QAction*>(QStringLiteral("PartsListCopyAll"))->trigger();
                    },
                .outcome = copiedQuickData,
                .outcomeOnFailure = QStringLiteral("without quick data")});
    // The copy of the address of the article's symbol drawing asks the DID OzarEzu for its name;
    // without an answer nothing is copied, as for an article without a symbol.
    all.insert(QStringLiteral("copy of the symbol drawing's address"),
               {.prepare =
                    [](HostileWindow& w) {
                        QApplication::clipboard()->clear();
                        QVERIFY(w.window()->selectArticle(w.articles(1).value(0).partNo));
                    },
                .run =
                    [](HostileWindow& w) { w.window()->findChild<QAction*>(QStringLiteral("Copy_SymbolDXF"))->trigger(); },
                .outcome =
                    [](HostileWindow&) {
                        return QApplication::clipboard()->text().contains(QLatin1String("CYL-DA-"))
                                   ? QStringLiteral("address copied")
                                   : QStringLiteral("nothing copied");
                    },
                .outcomeOnFailure = QStringLiteral("nothing copied")});
    // Schemix gets the focused article with the name of its circuit symbol, looked up in the
    // DID OzarEzu; without an answer it gets the article without a symbol, and no message.
    all.insert(QStringLiteral("Schemix with the circuit symbol"),
               {.prepare =
                    [](HostileWindow& w) {
                        forgetStarts(w);
                        QVERIFY(w.window()->selectArticle(w.articles(1).value(0).partNo));
                    },
                .run = [](HostileWindow& w) { w.button("ButtonAdd2Schemix")->click(); },
                .outcome =
                    [](HostileWindow& w) {
                        const QString file = handedOver(w);
                        return file.isEmpty()                               ? QStringLiteral("not started")
                               : file.contains(QLatin1String("CYL-DA-")) ? QStringLiteral("with symbol")
                                                                          : QStringLiteral("without symbol");
                    },
                .outcomeOnFailure = QStringLiteral("without symbol"),
                .setUp =
                    [](const QString& folder, SettingsStore& store) {
                        const QString schemix = folder + QStringLiteral("/schemix/schemix");
                        writeFile(schemix, "#!/bin/true\n", true);
                        store.write(settings::SchemixProfessionalPath, schemix);
                    }});
    return all;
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
    void initTestCase()
    {
        g_previousHandler = qInstallMessageHandler(keepLog);
        setBusyIndicator(&g_calls);
    }
    void cleanupTestCase()
    {
        setBusyIndicator(nullptr);
        qInstallMessageHandler(g_previousHandler);
    }

    // Four tables in four functions, so that each runs as a ctest entry of its own in reasonable time.
    void everyFaultEndsInTimeWithTheCommandsMessage_data() { addRows(commands()); }
    void everyFaultEndsInTimeWithTheCommandsMessage()
    {
        QFETCH(QString, command);
        runAgainstEveryFault(command, commands().value(command));
    }

    void everyFaultEndsTheListAndDetailLookupsInTime_data() { addRows(listAndDetailCommands()); }
    void everyFaultEndsTheListAndDetailLookupsInTime()
    {
        QFETCH(QString, command);
        runAgainstEveryFault(command, listAndDetailCommands().value(command));
    }

    void everyFaultEndsTheSearchLookupsInTime_data() { addRows(searchCommands()); }
    void everyFaultEndsTheSearchLookupsInTime()
    {
        QFETCH(QString, command);
        runAgainstEveryFault(command, searchCommands().value(command));
    }

    void everyFaultEndsTheHandOversInTime_data() { addRows(handOverCommands()); }
    void everyFaultEndsTheHandOversInTime()
    {
        QFETCH(QString, command);
        runAgainstEveryFault(command, handOverCommands().value(command));
    }

    // An article shown while the datasheet of the one before is still on its way (the clipboard
    // monitor searches a copied part number while the window waits) keeps its own datasheet.
    void aDatasheetArrivingLateLeavesTheArticleShownSince()
    {
        HostileWindow w;
        QVERIFY(w.start());
        const auto a = w.articles(3);
        QCOMPARE(a.size(), 3);
        const auto grid = [&w] {
            QStringList cells;
            QTableWidget* table = w.quickDatasheet();
            for (int r = 0; r < table->rowCount(); ++r) {
                cells << table->item(r, 0)->text() + u'=' + table->item(r, 1)->text();
            }
            return cells.join(u';');
        };
        QStringList answered;
        for (const ProductNodeData& article : a) {
            QVERIFY(w.window()->selectArticle(article.partNo));
            QTRY_VERIFY_WITH_TIMEOUT(settledOn(w, article.partNo), 10000);
            answered << grid();
        }
        QVERIFY(!answered[1].isEmpty() && answered[0] != answered[1]);
        // Every answer comes late, but within the time-out.
        w.server->setFault(gateway::Fault::Slow, 300);
        QTimer monitor;
        monitor.setSingleShot(true);
        connect(&monitor, &QTimer::timeout, this, [&] { QVERIFY(w.window()->selectArticle(a[1].partNo)); });
        monitor.start(100);
        QVERIFY(w.window()->selectArticle(a[0].partNo));
        QTRY_VERIFY_WITH_TIMEOUT(!monitor.isActive() && settledOn(w, a[1].partNo), 10000);
        QCOMPARE(grid(), answered[1]);
    }

private:
    static void addRows(const QMap<QString, Command>& table)
    {
        QTest::addColumn<QString>("command");
        for (const QString& name : table.keys()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void runAgainstEveryFault(const QString& command, const Command& c)
    {
        HostileWindow w;
        QVERIFY(w.start(c.setUp));
        PaintCounter counter;
        w.window()->installEventFilter(&counter);
        w.parts()->installEventFilter(&counter);
        if (c.outcome) {
            // Answered, the command leaves something else than when it fails, and says nothing but
            // its success message.
            w.server->setFault(gateway::Fault::None, 0);
            c.prepare(w);
            if (QTest::currentTestFailed()) {
                return;
            }
            w.shown.clear();
            {
                BoxAnswerer answerer(&w.shown);
                c.run(w);
                if (QTest::currentTestFailed()) {
                    return;
                }
                QTest::qWait(30);
            }
            QVERIFY2(c.outcome(w) != c.outcomeOnFailure, qPrintable(command + QStringLiteral(": ") + c.outcome(w)));
            if (c.success.contains(u'|')) {
                // A command that always reports, with its success message.
                QVERIFY2(w.shown.size() == 1 && w.shown[0].startsWith(c.success), qPrintable(w.shown.join(u'\n')));
            } else {
                QVERIFY2(w.shown.isEmpty(), qPrintable(w.shown.join(u'\n')));
            }
        }
        QStringList wrong;
        // Answers that arrived but could not be read; a gateway too busy to answer at all would
        // turn every fault into a time-out and prove nothing about the others.
        int unreadableShown = 0;
        for (const FaultCase& f : kFaults) {
            // Prepared anew each time: a search remembers what it found for the same text.
            w.server->setFault(gateway::Fault::None, 0);
            c.prepare(w);
            if (QTest::currentTestFailed()) {
                return;
            }
            const QString before = w.state(c.ownColumns, !c.selects, !c.adds, !c.opens);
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
                w.parts()->update();
            });
            repaint.start(300);
            QElapsedTimer timer;
            timer.start();
            c.run(w);
            if (QTest::currentTestFailed()) {
                return;
            }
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
            const QString title = c.title ? c.title(w) + u'|' : QString();
            const bool failedRightly =
                w.shown.size() == 1 && (shown.startsWith(title + c.transport) ||
                                        (unreadable && shown.startsWith(title + c.unreadable)));
            if (w.shown.size() == 1 && !c.unreadable.startsWith(c.transport) &&
                shown.startsWith(title + c.unreadable)) {
                ++unreadableShown;
            }
            bool right = false;
            if (c.cancelledUnder.contains(QLatin1String(f.name))) {
                // Cancelled, the command may still say how far it got.
                right = (w.shown.value(0) == kCancelled &&
                         (w.shown.size() == 1 || (w.shown.size() == 2 && w.shown[1].startsWith(title + c.transport)))) ||
                        failedRightly;
            } else if (c.transport.isEmpty()) {
                right = w.shown.isEmpty();
            } else if (c.quietUnder.contains(QLatin1String(f.name))) {
                right = w.shown.isEmpty() || failedRightly;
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
            QVERIFY2(ms < 8000 || w.shown.value(0) == kCancelled,
                     qPrintable(what + QStringLiteral(": %1 ms").arg(ms)));
            if (quietSuccess) {
                // The saved document is the whole change; it goes before the next fault.
                QFile::remove(w.downloads + u'/' + c.success);
            }
            const QString after = w.state(c.ownColumns, !c.selects, !c.adds, !c.opens);
            if (after != before) {
                wrong << what + QStringLiteral(" changed:\n") + after + QStringLiteral("\n  was:\n") + before;
            }
            if (c.outcome && !succeeded && c.outcome(w) != c.outcomeOnFailure) {
                wrong << what + QStringLiteral(" left: ") + c.outcome(w);
            }
            if (f.waits) {
                QVERIFY2(paintsAtRequest >= 0 && paintsAtEnd > paintsAtRequest, qPrintable(what));
            }
        }
        for (const QString& line : std::as_const(wrong)) {
            std::fprintf(stderr, "%s\n", qPrintable(line));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 outcomes differ (above)").arg(wrong.size())));
        if (!c.unreadable.isEmpty() && !c.unreadable.startsWith(c.transport)) {
            QVERIFY2(unreadableShown > 0, "no fault reached the command with an answer");
        }
        // Nothing the window opened or started has the key on its command line, which every user
        // of the machine can read.
        QVERIFY(!w.opener.opened.join(u'\n').contains(kKey));
        QVERIFY(!w.starter.commandLines.join(u'\n').contains(kKey));
        // The key never reached the other host; a command that carries it never asked it at all.
        QVERIFY(!w.other.received().contains(kKey.toUtf8()));
        QVERIFY(!w.other.received().contains("Authorization"));
        if (!c.secret.isEmpty()) {
            QVERIFY2(!w.other.received().contains(c.secret), w.other.received().left(300).constData());
        }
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
