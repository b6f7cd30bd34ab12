// The clipboard monitor in the real main window: the offscreen platform's clipboard reports every
// change, as X11 and Wayland do for the program's own and other programs' copies.

#include "app/ui/clipboardmonitor.h"
#include "app/ui/mainwindow.h"
#include "base/images.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "base/ui/icons.h"
#include "mainwindowfixture.h"
#include "output/clipboardservice.h"
#include "output/ui/copycontroller.h"
#include "partslist/partslistfile.h"
#include "partslist/partslistmodel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/clipboardsearch.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "services/httptransport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace kx;

namespace {

// Writes down the commands in the order the monitor runs them; one of them may fail.
class RecordingActions final : public ClipboardActions
{
public:
    // The log is held by reference, so each recorded text lands in the caller's list, which must
    // outlive the recorder.
    explicit RecordingActions(QStringList& log) : m_log(log) {}
    // Compared with every recorded text: once it equals one, that command throws right after
    // logging itself.
    QString failing;

    // Logged as "delivery date", which the monitor runs first among all the commands.
    void deliveryDate() override { record("delivery date"); }
    // The copy-back writes to the clipboard as the real one does, unless told it found nothing.
    ClipboardService* board = nullptr;
    // Set to stand for a copy-back that had nothing to copy, so the clipboard is left untouched.
    bool copyFindsNothing = false;

    // Logs the enum as its integer, so CopyBack::OutlookReport appears as "copy " plus its number.
    // Then it writes through ClipboardService::copyText rather than QClipboard, and the test
    // expects that change to be recognised as the program's own.
    void copyBack(CopyBack item) override
    {
        record(QStringLiteral("copy %1").arg(int(item)));
        if (board && !copyFindsNothing) {
            board->copyText(QStringLiteral("copied back"), true);
        }
    }
    void addToSchemix() override { record("Schemix"); }
    void addToOnlineBasket() override { record("basket"); }
    void documentation() override { record("documentation"); }
    void accessories() override { record("accessories"); }
    void datasheet() override { record("datasheet"); }
    void spareParts() override { record("spare parts"); }
    void addToPartsList() override { record("parts list"); }
    void localCad() override { record("local CAD"); }

private:
    // Logging happens before the throw, so the failing command is still in the log. With
    // "documentation" failing, the log holds the first five expected entries: delivery date, copy,
    // Schemix, basket, documentation.
    void record(const QString& what)
    {
        m_log << what;
        if (what == failing) {
            // This message is what the monitor's error sink receives as its text.
            throw std::runtime_error("the service did not answer");
        }
    }
    QStringList& m_log;
};

// The order-identifier service of the gateway, answering every identifier with one configured article.
class OrderIdService final : public HttpTransport
{
public:
    // One body per order-identifier request, so a test can count the requests and look for the
    // identifier that was sent.
    QStringList bodies;

    // Any URL without "orderid" in it, in any case, gets status 0 and an empty body; only
    // order-identifier requests are recorded and answered.
    HttpResponse send(const HttpRequest& request) override
    {
        if (!request.url.contains(QLatin1String("orderid"), Qt::CaseInsensitive)) {
            return {0, QStringLiteral("not offered here"), {}};
        }
        bodies << QString::fromUtf8(request.body);
        // One article in the reply: material number 543210 with two order codes, which the test
        // expects in the two ID fields of the search bar.
        const QString items = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Items><Item_Norvane><MatNo>543210</MatNo>"
            "<SAP_Configuration><OrderCode_01>KSC-32-100-PPV-A-Q</OrderCode_01>"
            "<OrderCode_02>Z2</OrderCode_02></SAP_Configuration></Item_Norvane></Items>");
        // The XML travels as a string inside a compact JSON object with STATUS, ITEMSXML and an
        // empty MESSAGES array, under status 200.
        const QJsonObject answer{{QStringLiteral("STATUS"), QStringLiteral("true")},
                                 {QStringLiteral("ITEMSXML"), items},
                                 {QStringLiteral("MESSAGES"), QJsonArray{}}};
        return {200, QStringLiteral("OK"), QJsonDocument(answer).toJson(QJsonDocument::Compact)};
    }
};

} // namespace

// Each test starts its own main window on a fresh temporary folder, so settings and files never
// carry over between tests.
class ClipboardMonitorTest : public QObject
{
    Q_OBJECT

private:
    // What start() hands back: the fixture that owns the window and its monitor, plus every result
    // the monitor's searched signal reported, in order.
    struct Started
    {
        std::unique_ptr<test::MainWindowFixture> fixture;
        MainWindow* window = nullptr;
        ClipboardMonitor* monitor = nullptr;
        QList<ClipboardHit> hits;
    };

    // Settle time 0 lets each test check a copy's result right after the copy, with no waiting.
    // The lambda captures the raw pointer because the Started object is on the heap and keeps its
    // address when the unique_ptr is returned. Tying the connection to the window drops it when
    // the window goes.
    std::unique_ptr<Started> start(const QString& folder)
    {
        auto s = std::make_unique<Started>();
        s->fixture = test::MainWindowFixture::start(folder);
        s->window = s->fixture->window.get();
        s->window->clipboardService()->setSettleMilliseconds(0);
        s->monitor = s->window->clipboardMonitor();
        Started* raw = s.get();
        connect(s->monitor, &ClipboardMonitor::searched, s->window,
                [raw](ClipboardHit hit) { raw->hits << hit; });
        return s;
    }

    // Empty when the product list has no current row.
    static QString focusedPartNo(MainWindow* window)
    {
        const ProductRow* row = window->productList()->currentRow();
        return row ? row->data.partNo : QString();
    }

    // An ordinary article of the sample catalogue other than the one shown.
    static QString otherPartNo(MainWindow* window, Session& session)
    {
        // Takes the first row with no kind code, a type code and no group heading that isn't
        // already focused, so a later copy visibly moves the focus. Phased-out rows carry kind
        // code "O" and are skipped. Gives an empty string when no row qualifies.
        for (const auto& row : session.productList().rows()) {
            if (row->data.kindCode.isEmpty() && !row->data.typeCode.isEmpty() && !row->data.isGroupHeading &&
                row->data.partNo != focusedPartNo(window)) {
                return row->data.partNo;
            }
        }
        return {};
    }

    // Goes straight to QClipboard and bypasses ClipboardService, so the monitor sees it as a copy
    // made by the user.
    static void userCopies(const QString& text) { QApplication::clipboard()->setText(text); }

private Q_SLOTS:
    // Choosing the part-number copy-back item makes it the monitor's copy-back kind.
    void copiedPartNumberIsShownAndCopyBackIsNotSearchedAgain()
    {
        QTemporaryDir dir;
        auto s = start(dir.path());
        const QString partNo = otherPartNo(s->window, s->fixture->session);
        QVERIFY(!partNo.isEmpty());
        s->monitor->item("CB_PartNo")->trigger();
        QCOMPARE(int(s->monitor->copyBack()), int(CopyBack::PartNo));

        // The "000" prefix still leads to the plain part number, as the focus check below expects.
        userCopies(QStringLiteral("000") + partNo);
        QCOMPARE(focusedPartNo(s->window), partNo);
        QCOMPARE(s->hits, QList<ClipboardHit>{ClipboardHit::PartNoOrType});
        // The part number went back to the clipboard, and that change was the program's own.
        QCOMPARE(QApplication::clipboard()->text(), partNo + QStringLiteral("\r\n"));
        QVERIFY(!s->window->clipboardService()->ownChangePending());
        QVERIFY(!s->window->clipboardService()->copyInProgress());

        // A copy command of the program starts no search either.
        s->window->copyController()->copyShort(ShortCopy::TypeCode);
        // Still the single hit from the user's copy.
        QCOMPARE(s->hits.size(), 1);

        // "[No action]": nothing is copied back, the next copy of the user is searched.
        s->monitor->item("CB_DoNothing")->trigger();
        // An article number the sample catalogue holds.
        const QString shown = QStringLiteral("543210");
        userCopies(shown);
        QCOMPARE(focusedPartNo(s->window), shown);
        QCOMPARE(QApplication::clipboard()->text(), shown);
        // Exactly one more hit: this copy was searched and nothing was copied back.
        QCOMPARE(s->hits.size(), 2);
    }

    void ignoredWhileSwitchedOffOrADialogIsOpen()
    {
        QTemporaryDir dir;
        auto s = start(dir.path());
        const QString partNo = otherPartNo(s->window, s->fixture->session);
        // The button is found by object name, and its drop-down is the monitor's own menu.
        QToolButton* button = s->window->findChild<QToolButton*>(QStringLiteral("BtnClipBrdMonitoring"));
        QVERIFY(button);
        QCOMPARE(button->menu(), s->monitor->menu());
        QCOMPARE(button->menu()->objectName(), QStringLiteral("PopupMenuActionOnClipboard"));
        // Icons are compared by cache key, so the button must carry the very icon that icons::of
        // returns.
        QCOMPARE(button->icon().cacheKey(), icons::of(images::ClipboardMonitorOn).cacheKey());

        // One click switches monitoring off, as the unchecked on/off item and the "off" icon show.
        button->click();
        QVERIFY(!s->monitor->item("ClipboardMonitoringOnOff")->isChecked());
        QCOMPARE(button->icon().cacheKey(), icons::of(images::ClipboardMonitorOff).cacheKey());
        userCopies(partNo);
        QVERIFY(focusedPartNo(s->window) != partNo);
        QVERIFY(s->hits.isEmpty());

        // A second click switches it back on; the modal dialog then has to keep copies from being
        // searched.
        button->click();
        QDialog dialog(s->window);
        dialog.setModal(true);
        dialog.show();
        userCopies(partNo);
        QVERIFY(s->hits.isEmpty());
        dialog.close();

        // Once the dialog is closed, the same copy is searched again and focuses the article.
        userCopies(partNo);
        QCOMPARE(focusedPartNo(s->window), partNo);
    }

    // Pictures, huge texts and broken UTF-16 never hold the window up.
    void badClipboardContents()
    {
        QTemporaryDir dir;
        auto s = start(dir.path());
        const QString shown = focusedPartNo(s->window);

        // A picture gives one hit of kind None: the monitor still reports, but searches nothing.
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QApplication::clipboard()->setImage(image);
        QCOMPARE(s->hits, QList<ClipboardHit>{ClipboardHit::None});

        QElapsedTimer timer;
        timer.start();
        // 50 × 1024 × 1024 UTF-16 characters of 2 bytes each come to 100 MB, which must be turned
        // down in under 3 seconds.
        userCopies(QString(50 * 1024 * 1024, u'1')); // 100 MB of UTF-16
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(s->hits.last(), ClipboardHit::None);
        // 399 characters take 798 bytes, and the 2-byte terminator brings the block to 800; this
        // is also turned down, and the focus stays where it was.
        userCopies(QString(399, u'1')); // a memory block of exactly 800 bytes
        QCOMPARE(s->hits.last(), ClipboardHit::None);
        QCOMPARE(focusedPartNo(s->window), shown);

        const QString partNo = otherPartNo(s->window, s->fixture->session);
        // A lone low surrogate in front and a lone high surrogate behind; the part number between
        // them must still be found.
        userCopies(QString(QChar(0xDC00)) + partNo + QChar(0xD800));
        QCOMPARE(s->hits.last(), ClipboardHit::PartNoOrType);
        QCOMPARE(focusedPartNo(s->window), partNo);
    }

    void checkedActionsRunInOrderOncePerSecond()
    {
        QTemporaryDir dir;
        auto s = start(dir.path());
        QStringList log;
        auto recorder = std::make_unique<RecordingActions>(log);
        RecordingActions* actions = recorder.get();
        actions->board = s->window->clipboardService();
        s->monitor->setActions(std::move(recorder));
        // Items are checked in reverse order, so the order in the log comes from the monitor and
        // not from the checking. PR_Outlookfullinfo chooses the Outlook report copy-back.
        for (const char* name :
             {"DO_LocalCAD", "AT_Partslist", "DO_Spareparts", "DO_Datasheet", "DO_Accessories",
              "DO_Documentation", "AT_OnlineBasket", "AT_Schemix", "PR_Outlookfullinfo", "AT_ShippingDate"}) {
            s->monitor->item(name)->trigger();
        }
        const QStringList order{"delivery date", QStringLiteral("copy %1").arg(int(CopyBack::OutlookReport)),
                                "Schemix",       "basket",
                                "documentation", "accessories",
                                "datasheet",     "spare parts",
                                "parts list",    "local CAD"};
        const QString partNo = otherPartNo(s->window, s->fixture->session);
        userCopies(partNo);
        QCOMPARE(log, order);
        // The copy-back's change is the program's own: seen, and not searched.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied back\r\n"));
        // Retried, because the program's own change may be noticed a little after the write.
        QTRY_VERIFY(!s->window->clipboardService()->ownChangePending());
        QCOMPARE(focusedPartNo(s->window), partNo);

        // Within the second the article is shown but no action runs again.
        log.clear();
        // Still inside the one-second timer: the article is shown, but no action runs.
        userCopies(QStringLiteral("543210"));
        QCOMPARE(focusedPartNo(s->window), QStringLiteral("543210"));
        QVERIFY(log.isEmpty());
        QVERIFY(!s->monitor->triggerReady());
        auto* trigger = s->monitor->findChild<QTimer*>(QStringLiteral("TimerTriggerClipboard"));
        QVERIFY(trigger && trigger->isActive());
        // The timer runs once for 1000 ms; waiting up to 2000 ms for it to expire leaves room for
        // scheduling.
        QCOMPARE(trigger->interval(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(s->monitor->triggerReady(), 2000);

        // Nothing found: nothing runs.
        userCopies(QStringLiteral("no such article"));
        QVERIFY(log.isEmpty());

        // A failing action ends the run.
        QString error;
        // Only the message text is kept; the title is ignored.
        s->monitor->setErrorSink([&](const QString&, const QString& text) { error = text; });
        actions->failing = QStringLiteral("documentation");
        userCopies(partNo);
        // The run stops at the failing command, which is the fifth, so the later ones never run.
        QCOMPARE(log, order.mid(0, 5));
        QCOMPARE(error, QStringLiteral("the service did not answer"));

        // A copy-back that finds nothing to copy leaves no marker behind that would swallow the
        // user's next copy.
        actions->failing.clear();
        // The wait lets the trigger from the failed run expire before the next copy.
        actions->copyFindsNothing = true;
        QTRY_VERIFY_WITH_TIMEOUT(s->monitor->triggerReady(), 2000);
        log.clear();
        userCopies(partNo);
        QCOMPARE(log, order);
        // With nothing copied back, no own-change marker is left waiting, so the user's next copy
        // would still be searched.
        QVERIFY(!s->window->clipboardService()->ownChangePending());
    }

    void headingsAndBringToFrontItems()
    {
        QTemporaryDir dir;
        auto s = start(dir.path());
        ClipboardMonitor* m = s->monitor;
        // Defaults: all three headings are unchecked, "[No action]" is the chosen copy-back, and
        // window flashing is on.
        QVERIFY(!m->item("AT_Addto")->isChecked());
        QVERIFY(!m->item("CB_Copybacktoclipboard")->isChecked());
        QVERIFY(!m->item("DO_DirectlyOpen")->isChecked());
        QVERIFY(m->item("CB_DoNothing")->isChecked());
        QVERIFY(m->item("MNU_WindowFlash")->isChecked());

        // Checking any child item also checks its heading; choosing a copy-back kind unchecks "[No
        // action]".
        m->item("AT_Schemix")->trigger();
        m->item("CB_Symbol")->trigger();
        m->item("DO_Datasheet")->trigger();
        QVERIFY(m->item("AT_Addto")->isChecked());
        QVERIFY(m->item("CB_Copybacktoclipboard")->isChecked());
        QVERIFY(!m->item("CB_DoNothing")->isChecked());
        QVERIFY(m->item("DO_DirectlyOpen")->isChecked());
        // Unchecking the only checked add-to item clears its heading, and choosing "[No action]"
        // clears both the copy-back kind and its heading.
        m->item("AT_Schemix")->trigger();
        m->item("CB_DoNothing")->trigger();
        QVERIFY(!m->item("AT_Addto")->isChecked());
        QVERIFY(!m->item("CB_Copybacktoclipboard")->isChecked());
        QVERIFY(!m->item("CB_Symbol")->isChecked());

        QAction* focused = m->item("MNU_BringToFront");
        QAction* unfocused = m->item("MNU_BringToFrontNotFocused");
        // The two bring-to-front items exclude each other, yet both may be off. Trace: focused on,
        // unfocused on turns focused off; focused on turns unfocused off; unfocused twice is on
        // then off, leaving both off.
        focused->trigger();
        unfocused->trigger();
        QVERIFY(!focused->isChecked());
        QVERIFY(unfocused->isChecked());
        focused->trigger();
        QVERIFY(focused->isChecked());
        QVERIFY(!unfocused->isChecked());
        unfocused->trigger();
        unfocused->trigger();
        QVERIFY(!focused->isChecked() && !unfocused->isChecked());
    }

    void choicesSurviveARestart()
    {
        QTemporaryDir dir;
        {
            auto s = start(dir.path());
            for (const char* name :
                 {"ClipboardMonitoringOnOff", "AT_Partslist", "DO_LocalCAD", "CB_PartNoTypeDesignationPU",
                  "MNU_WindowFlash", "MNU_BringToFrontNotFocused"}) {
                // Each trigger flips a default: monitoring and window flashing off, the parts-list
                // and local CAD actions on, one copy-back kind chosen, and bring-to-front without
                // focus on.
                s->monitor->item(name)->trigger();
            }
            // The settings are read only after the close, which is when they are expected to be
            // stored.
            s->window->close();
            const SettingsStore& store = s->fixture->settings;
            QVERIFY(!store.read(settings::ClipboardMonitoring));
            QVERIFY(store.read(settings::AtPartsList));
            QVERIFY(store.read(settings::DoLocalCad));
            QVERIFY(store.read(settings::CbPartNoTypeDesignationPu));
            // Choosing a copy-back kind stores false for the one chosen before, the part-number
            // kind.
            QVERIFY(!store.read(settings::CbPartNo));
            QVERIFY(!store.read(settings::MnuWindowFlash));
            QVERIFY(store.read(settings::MnuBringToFrontNotFocused));
        }
        // Same folder, so the new window reads the store the old one wrote.
        auto s = start(dir.path());
        ClipboardMonitor* m = s->monitor;
        QVERIFY(!m->monitoring());
        QVERIFY(m->item("AT_Partslist")->isChecked());
        // The heading is not stored under a key of its own here; it comes back checked because its
        // child is checked.
        QVERIFY(m->item("AT_Addto")->isChecked());
        QVERIFY(m->item("DO_LocalCAD")->isChecked());
        QCOMPARE(int(m->copyBack()), int(CopyBack::PartNoTypeDesignationPu));
        QVERIFY(!m->item("MNU_WindowFlash")->isChecked());
        QVERIFY(m->item("MNU_BringToFrontNotFocused")->isChecked());
        // A restart with monitoring off shows the "off" icon on the button.
        QCOMPARE(
            s->window->findChild<QToolButton*>(QStringLiteral("BtnClipBrdMonitoring"))->icon().cacheKey(),
            icons::of(images::ClipboardMonitorOff).cacheKey());
    }

    // The real commands: the article goes to the current parts list; "Complete information"
    // while the search field has the focus copies its selection and leaves the monitor working.
    void realCommandsRun()
    {
        QTemporaryDir dir;
        auto s = start(dir.path());
        // The window must be shown and active for the focus checks to mean anything.
        s->window->show();
        QVERIFY(QTest::qWaitForWindowActive(s->window));
        const QString partNo = otherPartNo(s->window, s->fixture->session);
        s->monitor->item("AT_Partslist")->trigger();
        s->monitor->item("CB_FullProductinformation")->trigger();
        PartsListWindow* lists = s->window->partsList()->window();
        const int before = lists->book().current().count();

        QLineEdit* id1 = s->window->searchBar()->editId1();
        // The search field has the focus while the user copies; the find still adds the article to
        // the current parts list.
        id1->setFocus();
        userCopies(partNo);
        QCOMPARE(lists->book().current().count(), before + 1);
        QCOMPARE(lists->book().current().entries.back().at(sub::PartNo), partNo);
        // The product list took the focus on the find; back to the field with a selection.
        id1->setFocus();
        QCOMPARE(QApplication::focusWidget(), id1);
        // The first three characters are selected, which the copy command below receives as its
        // text.
        id1->setSelection(0, 3);
        const QString selection = id1->selectedText();
        QVERIFY(!selection.isEmpty());
        s->window->copyController()->copyAllWithoutSender(selection);
        QCOMPARE(QApplication::clipboard()->text(), selection);
        // The copy leaves no copy marker behind.
        QVERIFY2(!s->window->clipboardService()->copyInProgress(), "the short-cut path clears its marker");
        const int hits = s->hits.size();
        // Once the trigger has expired, a user copy is searched again, which shows the monitor
        // still works after the program's own copy.
        QTRY_VERIFY_WITH_TIMEOUT(s->monitor->triggerReady(), 2000);
        userCopies(QStringLiteral("543210"));
        QCOMPARE(s->hits.size(), hits + 1);
        QCOMPARE(focusedPartNo(s->window), QStringLiteral("543210"));
    }

    void bringToFrontFocused()
    {
        QTemporaryDir dir;
        auto s = start(dir.path());
        s->window->show();
        // A separate top-level widget plays another program's window and takes the activation away
        // from the main window.
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!s->window->isActiveWindow());
        s->monitor->item("MNU_BringToFront")->trigger();
        userCopies(otherPartNo(s->window, s->fixture->session));
        // Retried because activation arrives asynchronously; the focus has to end up in the
        // product list.
        QTRY_VERIFY(s->window->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), s->window->productList());
    }

    void orderIdentifierThroughTheService()
    {
        QTemporaryDir dir;
        auto transport = std::make_unique<OrderIdService>();
        OrderIdService* service = transport.get();
        auto fixture = test::MainWindowFixture::start(dir.path(), true, {}, std::move(transport));
        MainWindow* window = fixture->window.get();
        // Another article is selected first, so that moving to 543210 shows the service's answer
        // was used.
        window->selectArticle(otherPartNo(window, fixture->session));
        // The tab-separated line with its line end must lead to exactly one order-identifier
        // request carrying the identifier.
        QApplication::clipboard()->setText(QStringLiteral("1\tC123456-7/8\r\n"));
        QCOMPARE(service->bodies.size(), 1);
        QVERIFY(service->bodies.first().contains(QLatin1String("C123456-7/8")));
        QCOMPARE(focusedPartNo(window), QStringLiteral("543210"));
        QCOMPARE(window->searchBar()->editId1()->text(), QStringLiteral("KSC-32-100-PPV-A-Q"));
        QCOMPARE(window->searchBar()->editId2()->text(), QStringLiteral("Z2"));
    }

    void phasedOutWarning()
    {
        QTemporaryDir dir;
        {
            // The settings file is written and synced in its own scope before the window starts,
            // so the store is closed before the fixture opens the same file.
            SettingsStore store(dir.filePath("settings.ini"));
            store.write(settings::OutdatedProducts, true);
            QVERIFY(store.sync());
        }
        auto s = start(dir.path());
        QString outdated;
        // The first row with kind code "O" serves as the phased-out article.
        for (const auto& row : s->fixture->session.productList().rows()) {
            if (row->data.kindCode == QLatin1String("O")) {
                outdated = row->data.partNo;
                break;
            }
        }
        QVERIFY(!outdated.isEmpty());
        QStringList warnings;
        s->monitor->setWarningSink(
            [&](const QString& title, const QString& text) { warnings << title << text; });
        userCopies(outdated);
        QCOMPARE(focusedPartNo(s->window), outdated);
        // With the menu option off, a phased-out article is focused but no warning is given.
        QVERIFY2(warnings.isEmpty(), "only when chosen");

        s->monitor->item("MNU_ShowMessageWhenPhasedOut")->trigger();
        // The wait lets the trigger from the earlier copy expire, so the next copies run their
        // actions.
        QTRY_VERIFY_WITH_TIMEOUT(s->monitor->triggerReady(), 2000);
        userCopies(QStringLiteral("543210"));
        QVERIFY2(warnings.isEmpty(), "a current article");
        userCopies(outdated);
        // One warning adds two entries, title then text.
        QCOMPARE(warnings.size(), 2);
        const QString word = s->fixture->session.programString(strings::OutdatedProducts);
        QCOMPARE(warnings[0], word);
        const ProductRow* row = s->window->productList()->currentRow();
        // The text is the program's word, a line break, then the description, the part number and
        // the first ID field, separated by spaces.
        QCOMPARE(warnings[1], word + u'\n' + row->data.description + u' ' + outdated + u' ' +
                                  s->window->searchBar()->editId1()->text());
    }

    // Parts-list files dropped on the window go into the current tab; other files are ignored.
    void droppedPartsListFile()
    {
        QTemporaryDir dir;
        auto s = start(dir.path());
        PartsListEntry entry;
        entry.quantity = "3";
        entry.at(sub::PartNo) = "543210";
        // Three identical entries, each with quantity "3"; the list's count below counts entries,
        // not quantity.
        const QByteArray stream = writePartsListStream({entry, entry, entry}, PartsList::defaultWidths());
        // An empty string from savePartsListFile means the file was written.
        QCOMPARE(savePartsListFile(dir.filePath("Press line.KX+"), stream), QString());
        QCOMPARE(savePartsListFile(dir.filePath("other.kx+"), stream), QString());
        QFile text(dir.filePath("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("543210\n");
        text.close();

        // The drag-enter must be accepted before the drop is sent, as it would be in a real drag.
        const auto drop = [&](const QStringList& names) {
            QMimeData mime;
            QList<QUrl> urls;
            for (const QString& name : names) {
                urls << QUrl::fromLocalFile(dir.filePath(name));
            }
            mime.setUrls(urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s->window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s->window, &dropped);
        };
        PartsListWindow* lists = s->window->partsList()->window();
        const int current = lists->book().currentNumber();
        // Neither the text file nor the file ending in lower-case ".kx+" puts anything into the
        // current tab.
        drop({QStringLiteral("notes.txt"), QStringLiteral("other.kx+")});
        QCOMPARE(lists->book().current().count(), 0);
        drop({QStringLiteral("notes.txt"), QStringLiteral("Press line.KX+")});
        // The file goes into the tab that was current, not into a new one, and the tab takes the
        // file's base name.
        QCOMPARE(lists->book().currentNumber(), current);
        QCOMPARE(lists->book().current().count(), 3);
        QCOMPARE(lists->book().current().name, QStringLiteral("Press line"));
        // currentNumber counts from 1, while tab indices start at 0.
        QVERIFY(lists->tabs()->tabText(current - 1).startsWith(QStringLiteral("Press line")));
        // No override cursor may be left after the import.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

// Builds the test program's main function for this class.
KESTRIX_QTEST_MAIN(ClipboardMonitorTest)
#include "test_clipboardmonitor.moc"
