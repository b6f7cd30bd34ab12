// The settings dialog, the buttons-with-text and stay-on-top toggles, the version check and the
// self-update, all reached through the main window as a user reaches them.

#include "app/session.h"
#include "app/ui/documentcommands.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/textcipher.h"
#include "gatewayserver.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "output/ui/settingsdialog.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "services/ui/newversiondialog.h"
#include "services/ui/versioncheckcontroller.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

using namespace kx;

namespace {

// Index into both language combo boxes. The tests only compare it with what the window and session
// report back.
constexpr int kGerman = 4;

// Finds a descendant by object name and type. A miss logs the missing name and returns null, so
// the log says what was not found.
template <class T> T* child(QObject* root, const char* name)
{
    T* found = root->findChild<T*>(QLatin1String(name));
    if (!found) {
        qWarning("no %s", name);
    }
    return found;
}

// Clicks BtnSettings; `inside` runs while the modal dialog is open, then ButtonOK closes it.
void throughSettingsDialog(MainWindow* window, const std::function<void(SettingsDialog*)>& inside)
{
    // Proves the lambda ran. A timer that never found a modal dialog leaves it false, and the
    // check below fails.
    bool ran = false;
    // With window as context, the callback is dropped if the window is destroyed before the timer
    // fires.
    QTimer::singleShot(0, window, [&] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        inside(dialog);
        ran = true;
        // A real mouse click on OK closes the dialog, which ends the modal loop that trigger is
        // waiting in.
        QTest::mouseClick(child<QPushButton>(dialog, "ButtonOK"), Qt::LeftButton);
    });
    // Returns only after the dialog has closed, so inside() has run by then.
    child<QAction>(window, "BtnSettings")->trigger();
    QVERIFY(ran);
}

// The texts of the message boxes the window opens while `action` runs; each is closed with OK.
QStringList messagesDuring(const std::function<void()>& action)
{
    QStringList shown;
    // A repeating timer that looks for a message box every 10 ms while the action runs, including
    // inside the boxes' own modal loops.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            // done(Ok) closes the box and returns from its exec, so the action can carry on to the
            // next box.
            box->done(QMessageBox::Ok);
        }
    });
    boxes.start(10);
    action();
    // Keeps the timer polling for 30 ms after the action returns, so a box opened right at its end
    // is still recorded and closed.
    QTest::qWait(30);
    // The timer is destroyed on return, which stops the polling.
    return shown;
}

// A check box reacts to a click on its box or caption, not on the empty rest of its width.
void clickBox(QAbstractButton* box)
{
    // Six pixels from the left edge lies on the box itself. A click at the widget's centre can
    // land on empty space that does not toggle the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

QRect geometryOf(QWidget* dialog, const char* name)
{
    // The geometry is in the coordinates of the widget's parent, not of the dialog.
    return child<QWidget>(dialog, name)->geometry();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A failure here returns from writeFile only; the caller goes on, and a later content check
    // fails instead.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so content comparisons fail instead of
    // aborting.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SettingsWindowTest : public QObject
{
    Q_OBJECT

private:
    // The settings written before the window starts, so that it reads them at start.
    static void presetSettings(const QString& folder, const std::function<void(SettingsStore&)>& write)
    {
        // The same settings.ini in the folder the fixture is later started on.
        SettingsStore store(folder + "/settings.ini");
        write(store);
        // Flushed to disk before the window starts, or the window could read older values.
        store.sync();
    }

    // A window whose web site is the local gateway. daysSinceCheck: when the last automatic check
    // started; the default keeps the window from checking at start.
    struct Online
    {
        // The local gateway that serves the version answers and the update file.
        std::unique_ptr<gateway::GatewayServer> server;
        // Base address that both the shop and the update server settings are pointed at.
        QString site;
        std::unique_ptr<test::MainWindowFixture> fixture;
        MainWindow* window = nullptr;
        // Targets handed to the desktop opener, recorded instead of opened.
        QStringList opened;
        // Each executable the version check asked to restart; empty means no restart was
        // requested.
        QStringList restarted;
    };
    static std::unique_ptr<Online> startOnline(const QString& folder, gateway::GatewayOptions options,
                                               double daysSinceCheck = 0, const QString& signingKey = {})
    {
        auto online = std::make_unique<Online>();
        // No artificial delay, so answers arrive as soon as the server produces them.
        options.delayMs = 0;
        online->server = std::make_unique<gateway::GatewayServer>(options);
        // The value returned by start is used as the port in the site address.
        online->site = QStringLiteral("http://127.0.0.1:%1/").arg(online->server->start(0));
        presetSettings(folder, [&](SettingsStore& store) {
            store.write(settings::ShopBaseUrl, online->site);
            store.write(settings::UpdateServer, online->site);
            // Generous: a loaded machine must not turn a slow answer into a failed check.
            store.write(settings::ServiceTimeoutSeconds, 10);
            // Empty unless a test asks for a key, in which case the update must also carry a
            // signature.
            store.write(settings::UpdateSigningKey, signingKey);
            // Stored as today's day number minus daysSinceCheck. With 3, the last check lies three
            // days back, which automaticCheckAtStart expects to trigger a check. With the default
            // 0, no check happens at start.
            store.write(settings::LastUpdateChecked,
                        SettingsStore::toDays(QDateTime::currentDateTime()) - daysSinceCheck);
        });
        online->fixture = test::MainWindowFixture::start(folder, false);
        online->window = online->fixture->window.get();
        // The lambdas capture the raw pointer. Returning moves only the unique_ptr, so the Online
        // object keeps its address for as long as the caller holds it.
        Online* o = online.get();
        online->window->linkOpener()->setDesktopOpener([o](const QString& target) {
            o->opened << target;
            return true;
        });
        // Records the executable instead of starting a new process, so the test run keeps going.
        online->window->versionCheck()->setRestarter(
            [o](const QString& executable) { o->restarted << executable; });
        online->window->show();
        // The first activation, where the automatic version check may start.
        online->window->formActivate();
        return online;
    }

    // ButtonCheckforNewVersion in the settings dialog; the messages it showed. title: the
    // version dialog's caption while the settings dialog is still open.
    static QStringList checkForNewVersion(MainWindow* window, QString* title = nullptr)
    {
        QStringList messages;
        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            // The button is clicked while the settings dialog is open, and every message box it
            // raises is recorded and closed.
            messages = messagesDuring([&] {
                QTest::mouseClick(child<QPushButton>(dialog, "ButtonCheckforNewVersion"), Qt::LeftButton);
            });
            if (title) {
                *title = child<QWidget>(window, "NewVersiondialog")->windowTitle();
            }
        });
        return messages;
    }

    // The program file the self-update replaces: the running program's name in the program folder.
    static QString programFile(const QString& folder)
    {
        // Same file name as the running test program, but inside folder, so the self-update
        // replaces a copy and never the test itself.
        return folder + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }

private Q_SLOTS:
    // SettingsClick: outside internal mode the basket target and TRS_Copy take no room; the groups
    // stack 5 pixels apart and the bottom strip hangs from the height.
    void dialogStacksItsGroups_data()
    {
        QTest::addColumn<bool>("internal");
        QTest::newRow("external user") << false;
        QTest::newRow("internal mode") << true;
    }
    void dialogStacksItsGroups()
    {
        QFETCH(bool, internal);
        QTemporaryDir dir;
        SessionEnvironment environment = test::MainWindowFixture::defaultEnvironment();
        if (internal) {
            // A user domain in the environment is what turns this row into internal mode.
            environment.userDomain = QStringLiteral("NORVANE");
        }
        // Started with the changed environment, so the dialog's layout and labels follow from it.
        auto fixture = test::MainWindowFixture::start(dir.path(), true, {}, nullptr, environment);
        MainWindow* window = fixture->window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The basket button in the main window shows in both rows.
        QVERIFY(!window->findChild<QToolButton*>("BtnAdd2Basket")->isHidden());

        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
            // The copy option and the basket-target group are visible only in internal mode.
            QCOMPARE(child<QWidget>(dialog, "TRS_Copy")->isVisible(), internal);
            QCOMPARE(child<QWidget>(dialog, "GroupBox_ShopLink")->isVisible(), internal);
            // Outside internal mode the hidden group also has zero height, so it takes no room in
            // the stack.
            QCOMPARE(geometryOf(dialog, "GroupBox_ShopLink").height() > 0, internal);
            const char* order[] = {"GroupBoxOfflineFiles",     "GroupBoxMatchCode", "GroupBoxProductRange",
                                   "GroupBoxLanguageSettings", "GroupBox_ShopLink", "GroupBox_PL_Alignment"};
            // QRect::bottom() is top + height − 1, hence the +1. A group from top 10 with height
            // 50 has bottom 59, so the next one starts at 59 + 1 + 5 = 65.
            for (int i = 1; i < 6; ++i) {
                QCOMPARE(geometryOf(dialog, order[i]).top(),
                         geometryOf(dialog, order[i - 1]).bottom() + 1 + 5);
            }
            const int h = dialog->height();
            // The dialog's height is measured from the last group's top, so the whole bottom strip
            // moves with the groups above it.
            QCOMPARE(h, geometryOf(dialog, "GroupBox_PL_Alignment").top() + 230);
            // The controls in the bottom strip are placed at fixed distances up from the dialog's
            // height.
            QCOMPARE(geometryOf(dialog, "ButtonOK").top(), h - 65);
            QCOMPARE(geometryOf(dialog, "CheckBoxOutdatedProducts").top(), h - 150);
            for (const char* name : {"CheckBoxStayOnTop", "SpinEditMaxHistoryItems", "CBBrowser"}) {
                QCOMPARE(geometryOf(dialog, name).top(), h - 130);
            }
            // The photo width field sits 2 pixels below the history field, not at a fixed distance
            // from the bottom.
            QCOMPARE(geometryOf(dialog, "SpinEditMaxPhotoWidth").top(),
                     geometryOf(dialog, "SpinEditMaxHistoryItems").bottom() + 1 + 2);
            QCOMPARE(geometryOf(dialog, "CheckBoxButtonsWithText").top(), h - 110);
            QCOMPARE(geometryOf(dialog, "TRS_Copy").top(), h - 90);
            QCOMPARE(geometryOf(dialog, "LabelUserDomain").top(), h - 80);
            QCOMPARE(geometryOf(dialog, "LabelUserID").top(), h - 65);
            QCOMPARE(geometryOf(dialog, "LabelWindowsLanguageID").top(), h - 50);
            // Internal mode appends the user name to the language label.
            QCOMPARE(child<QLabel>(dialog, "LabelWindowsLanguageID")->text(),
                     internal ? QStringLiteral("ENG-tester") : QStringLiteral("ENG"));
            // The key numbers the enciphered data files of this user and domain are read with.
            const SettingsStore& store = fixture->session.settings();
            // The number shown is computed from the user name and the stored fallback, with the
            // same function the test calls.
            QCOMPARE(child<QLabel>(dialog, "LabelUserID")->text(),
                     QString::number(userKeyNumber(QStringLiteral("tester"), store.read(settings::UserNumberFallback))));
            // The domain number carries a "D-" prefix.
            QCOMPARE(child<QLabel>(dialog, "LabelUserDomain")->text(),
                     "D-" + QString::number(domainKeyNumber(environment.userDomain,
                                                            store.read(settings::DomainNumberFallback))));
            QCOMPARE(child<QGroupBox>(dialog, "GroupBox_ShopLink")->title(),
                     internal ? QStringLiteral("Add to Online Basket Link Target")
                              : QStringLiteral("Online Shop"));
            QCOMPARE(child<QCheckBox>(dialog, "CheckBoxMatchcode")->text(),
                     QStringLiteral("Matchcode (KSC-32-100-PPV-A  ->  KSC32100PPVA)"));
            // Every control inside the dialog, none cut off by its group.
            for (QWidget* w : dialog->findChildren<QWidget*>()) {
                if (w->isVisible() && w->parentWidget()) {
                    QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
                }
            }
            // Screenshots are saved only when KESTRIX_SHOT_DIR is set.
            const QString shots = qEnvironmentVariable("KESTRIX_SHOT_DIR");
            if (!shots.isEmpty()) {
                dialog->grab().save(shots + (internal ? "/settings-internal.png" : "/settings.png"));
            }
        });
    }

    // Every option changed in the dialog acts where it is read: search, photo width, browser,
    // stay on top and buttons with text at once, language and parts-list placement on closing.
    void optionsActWhenTheDialogCloses()
    {
        QTemporaryDir dir;
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        // A fixed size, so the tool bars and lists have the same room in every run.
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Empty when the list has no current row.
        const auto focusedPartNo = [&] {
            const ProductRow* row = window->productList()->currentRow();
            return row ? row->data.partNo : QString();
        };
        // selectAll before typing makes each search replace the previous text instead of appending
        // to it.
        const auto search = [&](const QString& text) {
            QLineEdit* edit = window->searchBar()->editId1();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        // The separator-blind search is off: the matchcode of the default article finds nothing.
        window->selectArticle(fixture->session.productList().row(20)->data.partNo);
        const QString elsewhere = focusedPartNo();
        search("KSC32100PPV");
        // With the separator-blind matching off, the search does not reach the article with part
        // number 543210.
        QVERIFY(focusedPartNo() != QStringLiteral("543210"));
        auto* partsListButton = child<QToolButton>(window, "BtnAddToPartsList");
        // Icons only before the dialog, so the change below can be seen.
        QCOMPARE(partsListButton->toolButtonStyle(), Qt::ToolButtonIconOnly);

        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            child<QCheckBox>(dialog, "CheckBoxMatchcode")->setChecked(true);
            auto* photo = child<QSpinBox>(dialog, "SpinEditMaxPhotoWidth");
            // The photo width is clamped to 100..750: 5000 reads back as 750 and 20 as 100.
            photo->setValue(5000);
            QCOMPARE(photo->value(), 750);
            photo->setValue(20);
            QCOMPARE(photo->value(), 100);
            photo->setValue(450);
            auto* history = child<QSpinBox>(dialog, "SpinEditMaxHistoryItems");
            // The history limit is clamped to 0..99: 120 reads back as 99 and -4 as 0.
            history->setValue(120);
            QCOMPARE(history->value(), 99);
            history->setValue(-4);
            QCOMPARE(history->value(), 0);
            history->setValue(25);
            child<QComboBox>(dialog, "CBBrowser")->setCurrentIndex(1);
            // PL_NONE moves the parts list into its own window, as the checks after closing show.
            child<QRadioButton>(dialog, "PL_NONE")->click();
            // These two act while the dialog is still open.
            clickBox(child<QCheckBox>(dialog, "CheckBoxStayOnTop"));
            QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
            clickBox(child<QCheckBox>(dialog, "CheckBoxButtonsWithText"));
            QCOMPARE(partsListButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            // The language list is usable only while the override is ticked.
            auto* languages = child<QComboBox>(dialog, "LanguageCB_Settings");
            QVERIFY(!languages->isEnabled());
            clickBox(child<QCheckBox>(dialog, "OverwriteLanguage"));
            QVERIFY(languages->isEnabled());
            // Possible only now that the override is ticked; the window applies it when the dialog
            // closes.
            languages->setCurrentIndex(kGerman);
        });

        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        // The value kept in the spin box after the clamping checks is the one applied.
        QCOMPARE(window->detailPanel()->maxPhotoWidth(), 450);
        QCOMPARE(window->linkOpener()->browserChoice(), 1);
        QCOMPARE(child<QComboBox>(window, "LanguageCB")->currentIndex(), kGerman);
        QCOMPARE(fixture->session.languageIndex(), kGerman);
        // programString(49) is the session's text for the new language. The next line only needs
        // it to differ from the English title seen before.
        QCOMPARE(child<QAction>(window, "BtnSettings")->toolTip(), fixture->session.programString(49));
        QVERIFY(fixture->session.programString(49) != QStringLiteral("Options"));
        QCOMPARE(window->settingsDialog()->windowTitle(), fixture->session.programString(49));
        QCOMPARE(partsListButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // With PL_NONE the parts list is a window of its own, and the docked panel is hidden.
        QVERIFY(window->partsList()->window()->isWindow());
        QVERIFY(child<QWidget>(window, "PanelPartsList")->isHidden());
        search("KSC32100PPV");
        // Now that separator-blind matching is on, the same typed text reaches 543210.
        QCOMPARE(focusedPartNo(), QStringLiteral("543210"));
        const SettingsStore& store = fixture->settings;
        // 25 is stored, the last value set after the out-of-range attempts.
        QCOMPARE(store.read(settings::MaxHistoryItems), 25);
        QVERIFY(store.read(settings::PlNone) && !store.read(settings::PlIntegrated));
        QVERIFY(store.read(settings::OverwriteLanguage));
        QCOMPARE(store.read(settings::OverwriteLanguageIndex), kGerman);

        // Opened again it shows the options as they stand; without the override the language
        // stays as it is, and is applied again.
        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            QVERIFY(child<QCheckBox>(dialog, "CheckBoxMatchcode")->isChecked());
            QVERIFY(child<QCheckBox>(dialog, "CheckBoxStayOnTop")->isChecked());
            QVERIFY(child<QRadioButton>(dialog, "PL_NONE")->isChecked());
            QCOMPARE(child<QSpinBox>(dialog, "SpinEditMaxPhotoWidth")->value(), 450);
            // Unticks the override. Index 10 is then chosen in the disabled list, and the window's
            // language must stay kGerman.
            clickBox(child<QCheckBox>(dialog, "OverwriteLanguage"));
            child<QComboBox>(dialog, "LanguageCB_Settings")->setCurrentIndex(10);
            // Unticking stay-on-top removes the hint again.
            clickBox(child<QCheckBox>(dialog, "CheckBoxStayOnTop"));
            // PL_INTEGRATED puts the parts list back into the main window's panel.
            child<QRadioButton>(dialog, "PL_INTEGRATED")->click();
        });
        QCOMPARE(child<QComboBox>(window, "LanguageCB")->currentIndex(), kGerman);
        QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!window->partsList()->window()->isWindow());
        QVERIFY(!child<QWidget>(window, "PanelPartsList")->isHidden());
    }

    // The product range and the outdated products act at the next start: the hint says so, and
    // closing the window stores the choice.
    void rangeAndOutdatedProductsActAtTheNextStart()
    {
        QTemporaryDir dir;
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        window->show();
        // Compared again after closing the dialog to show that the range did not change in this
        // session.
        const ProductRange before = fixture->session.productRange();
        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            auto* hint = child<QLabel>(dialog, "LabelHint");
            QVERIFY(!hint->isVisible());
            // The EMEA button is ticked exactly when the session's range is EMEA.
            QCOMPARE(child<QRadioButton>(dialog, "PR_EMEA")->isChecked(), before == ProductRange::EMEA);
            QVERIFY(!child<QWidget>(dialog, "RBLimited")->isVisible());
            // A real mouse click, so the hint appears through the same signal the user triggers.
            QTest::mouseClick(child<QRadioButton>(dialog, "PR_DACH"), Qt::LeftButton);
            QVERIFY(hint->isVisible());
            QCOMPARE(hint->text(), QStringLiteral("Please restart to apply changes."));
            child<QCheckBox>(dialog, "CheckBoxOutdatedProducts")->setChecked(true);
        });
        // The session keeps its range until the next start; only the hint reports the change.
        QCOMPARE(fixture->session.productRange(), before);
        // Closing the window writes the chosen range and the outdated-products option.
        window->close();
        // PR_DACH is stored as the value 3.
        QCOMPARE(fixture->settings.read(settings::ProductRange), 3);
        // Read with false as default, so a missing key fails the check.
        QVERIFY(fixture->settings.read(settings::OutdatedProducts, false));
    }

    // ButtonsWithTextClick from a tool bar's menu: the layout flips, every toggle shows it, and a
    // second click restores the icons with the captions as tool tips.
    void buttonsWithTextToggles()
    {
        QTemporaryDir dir;
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        window->show();
        auto* button = child<QToolButton>(window, "BtnAddToPartsList");
        // Three toggles belong to the main window's tool bars and the fourth to the parts-list
        // window; all four must stay in step.
        const QList<QAction*> toggles = {child<QAction>(window, "ButtonsWithText1"),
                                         child<QAction>(window, "ButtonsWithText2"),
                                         child<QAction>(window, "ButtonsWithText3"),
                                         child<QAction>(window->partsList()->window(), "ButtonsWithText4")};
        for (QAction* toggle : toggles) {
            QVERIFY(toggle && !toggle->isChecked());
            QCOMPARE(toggle->text(), QStringLiteral("Buttons with Text"));
        }
        auto* documents = child<QWidget>(window, "ToolBarMain");
        // Icons-only height before the switch, compared with 57 after it.
        QVERIFY(documents->minimumHeight() >= 40);
        // The filter buttons on the list's header are placed again after the switch.
        auto* coreRange = child<QToolButton>(window, "BtnFilterCoreRange");
        const QRect coreRangePlace = coreRange->geometry();
        // Moved out of place so the test can see that the switch puts it back.
        coreRange->move(0, 0);
        toggles.at(0)->trigger();
        // The filter button is back at its old geometry after the layout flip.
        QCOMPARE(coreRange->geometry(), coreRangePlace);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(documents->minimumHeight() >= 57);
        for (QAction* toggle : toggles) {
            QVERIFY(toggle->isChecked());
        }
        QVERIFY(fixture->settings.read(settings::ButtonsWithText));
        // The dialog shows the option ticked. Closing it with OK leaves the layout as it is, as
        // the next check shows.
        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            QVERIFY(child<QCheckBox>(dialog, "CheckBoxButtonsWithText")->isChecked());
        });
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // The parts-list window's toggle switches every toggle and the main window back.
        toggles.at(3)->trigger();
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // With the text gone from the buttons, it is kept as the tool tip.
        QVERIFY(!button->toolTip().isEmpty());
        for (QAction* toggle : toggles) {
            QVERIFY(!toggle->isChecked());
        }
        QVERIFY(!fixture->settings.read(settings::ButtonsWithText));
    }

    // ButtonCheckforNewVersionClick: a newer version opens the dialog, the same or an older one
    // says so, an answer without a version says the check failed.
    void checkForNewVersionFromTheDialog_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        // The installed version is used both as the "same" row's answer and in the expected
        // message.
        const QString installed = Session::programVersion();
        QTest::newRow("newer") << "2099.01" << int(gateway::Fault::None) << QString();
        QTest::newRow("same") << installed << int(gateway::Fault::None)
                              << "You are already running the latest version Kestrix V. " + installed;
        QTest::newRow("older") << "2001.01" << int(gateway::Fault::None)
                               << "You are already running the latest version Kestrix V. " + installed;
        // An empty latest version means the answer has no version, which counts as a failed check.
        QTest::newRow("no version") << "" << int(gateway::Fault::None)
                                    << "Sorry, unable to check for new version online.";
        // The server's fault option makes it answer with garbage or drop the connection; both
        // report the same failure.
        QTest::newRow("garbage") << "2099.01" << int(gateway::Fault::Garbage)
                                 << "Sorry, unable to check for new version online.";
        QTest::newRow("connection drops")
            << "2099.01" << int(gateway::Fault::Close) << "Sorry, unable to check for new version online.";
    }
    void checkForNewVersionFromTheDialog()
    {
        QFETCH(QString, latest);
        QFETCH(int, fault);
        QFETCH(QString, message);
        QTemporaryDir dir;
        gateway::GatewayOptions options;
        options.latestVersion = latest;
        options.fault = gateway::Fault(fault);
        // daysSinceCheck stays 0, so only the button starts a check, not the activation.
        auto online = startOnline(dir.path(), options);
        QString title;
        const QStringList messages = checkForNewVersion(online->window, &title);
        auto* dialog = child<NewVersionDialog>(online->window, "NewVersiondialog");
        if (message.isEmpty()) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
            QVERIFY(dialog->isVisible());
            // Titled like the button while the settings dialog is open; its closing language
            // switch gives the dialog its own caption again.
            QCOMPARE(title, QStringLiteral("Check for New Version now"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("There is a new version available for download"));
            QCOMPARE(child<QLabel>(dialog, "LabelVAlt")->text(), "Kestrix V. " + Session::programVersion());
            QCOMPARE(child<QLabel>(dialog, "LabelVNeu")->text(), QStringLiteral("Kestrix V. 2099.01"));
            // The folder label shows the program folder with a trailing slash.
            QCOMPARE(child<QLabel>(dialog, "Label_my_File_Location")->text(), dir.path() + '/');
            // The program folder is writable: the one-click update is offered.
            QVERIFY(child<QPushButton>(dialog, "BtnAutoUpdate")->isVisible());
            // The height used when the one-click update is offered.
            QCOMPARE(dialog->height(), NewVersionDialog::kUpdateOfferedHeight);
        } else {
            QCOMPARE(messages, QStringList{message});
            // On any message the version dialog is not shown.
            QVERIFY(!dialog->isVisible());
        }
    }

    // A folder the program may not write to (here: a "chk.tmp" left behind) gets the manual route.
    void staleProbeFileOffersOnlyTheManualRoute()
    {
        QTemporaryDir dir;
        // A chk.tmp already present makes the folder count as not writable.
        writeFile(dir.filePath("chk.tmp"), "left behind");
        gateway::GatewayOptions options;
        options.latestVersion = QStringLiteral("2099.01");
        auto online = startOnline(dir.path(), options);
        QVERIFY(checkForNewVersion(online->window).isEmpty());
        auto* dialog = child<NewVersionDialog>(online->window, "NewVersiondialog");
        QVERIFY(dialog->isVisible());
        QVERIFY(!child<QPushButton>(dialog, "BtnAutoUpdate")->isVisible());
        // The design height, without room for the update button.
        QCOMPARE(dialog->height(), NewVersionDialog::kDesignHeight);
        // The file that was there is left untouched.
        QCOMPARE(readFile(dir.filePath("chk.tmp")), QByteArray("left behind"));
        const QString shots = qEnvironmentVariable("KESTRIX_SHOT_DIR");
        if (!shots.isEmpty()) {
            dialog->grab().save(shots + "/newversion-manual.png");
            online->window->grab().save(shots + "/window.png");
        }

        // The manual route's links open through the desktop.
        QTest::mouseClick(child<QLabel>(dialog, "Label_Sharepoint"), Qt::LeftButton);
        QTest::mouseClick(child<QLabel>(dialog, "Label_my_File_Location"), Qt::LeftButton);
        QCOMPARE(online->opened,
                 (QStringList{online->site + "net/en-gb_gb/SupportPortal/Downloads/363471/Kestrix.exe",
                              dir.path() + '/'}));
    }

    // The automatic check at the first activation: only when more than two days passed, the date
    // stored before the answer, the dialog only for a newer version, nothing said otherwise.
    void automaticCheckAtStart_data()
    {
        QTest::addColumn<double>("daysAgo");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("checks");
        QTest::addColumn<bool>("offers");
        // Zero, one and two days back do not trigger a check; three do. This marks "more than two
        // days" as the boundary.
        QTest::newRow("same day") << 0.0 << "2099.01" << false << false;
        QTest::newRow("one day") << 1.0 << "2099.01" << false << false;
        QTest::newRow("two days") << 2.0 << "2099.01" << false << false;
        QTest::newRow("three days") << 3.0 << "2099.01" << true << true;
        // 50000 days back stands for a check that never happened.
        QTest::newRow("never") << 50000.0 << "2099.01" << true << true;
        // A check runs, but the version is current, so nothing is offered and nothing is said.
        QTest::newRow("three days, current") << 3.0 << Session::programVersion() << true << false;
        QTest::newRow("three days, no version") << 3.0 << "" << true << false;
    }
    void automaticCheckAtStart()
    {
        QFETCH(double, daysAgo);
        QFETCH(QString, latest);
        QFETCH(bool, checks);
        QFETCH(bool, offers);
        QTemporaryDir dir;
        gateway::GatewayOptions options;
        options.latestVersion = latest;
        // Taken before the window starts, so the check stores the same day unless midnight passes
        // in between.
        const double today = SettingsStore::toDays(QDateTime::currentDateTime());
        // The whole start runs inside messagesDuring, so any message box raised at start is
        // recorded and the final check can see it.
        QStringList messages = messagesDuring([&] {
            auto online = startOnline(dir.path(), options, daysAgo);
            const double stored = online->fixture->settings.read(settings::LastUpdateChecked);
            // Today's date stored as the check starts, before any answer could arrive.
            QCOMPARE(stored == std::floor(today), checks);
            auto* dialog = child<NewVersionDialog>(online->window, "NewVersiondialog");
            if (offers) {
                // The answer arrives asynchronously, so QTRY_VERIFY waits for the dialog.
                QTRY_VERIFY(dialog->isVisible());
                QCOMPARE(child<QLabel>(dialog, "LabelVNeu")->text(), QStringLiteral("Kestrix V. 2099.01"));
            } else {
                // Gives a possible late answer 300 ms to show the dialog before concluding that
                // none appears.
                QTest::qWait(300);
                QVERIFY(!dialog->isVisible());
            }
        });
        // The automatic check says nothing in every row, whether or not a dialog is offered.
        QCOMPARE(messages, QStringList());
    }

    // A server that never answers neither holds up the start nor the close.
    void silentServerBlocksNeitherStartNorClose()
    {
        QTemporaryDir dir;
        gateway::GatewayOptions options;
        options.latestVersion = QStringLiteral("2099.01");
        options.fault = gateway::Fault::Silent;
        QElapsedTimer timer;
        timer.start();
        // Ten days back, so the automatic check starts during this start-up.
        auto online = startOnline(dir.path(), options, 10);
        // Lets the activation's queued work run, so the check has surely begun against the silent
        // server.
        QApplication::processEvents();
        // A start or close that waited for the silent server would take its whole 10 s time-out;
        // the margin below it is for a loaded machine or a sanitizer build, not for the wait.
        constexpr qint64 kFarBelowTheTimeOut = 6000;
        QVERIFY2(timer.elapsed() < kFarBelowTheTimeOut, qPrintable(QString::number(timer.elapsed())));
        timer.restart();
        online->window->close();
        // Destroying the fixture destroys the window, so this is where a wait for the pending
        // request would show.
        online->fixture.reset();
        QVERIFY2(timer.elapsed() < kFarBelowTheTimeOut, qPrintable(QString::number(timer.elapsed())));
        // Stopped only after the client is gone, so the request stayed unanswered the whole time.
        online->server->stop();
    }

    // BtnAutoUpdateClick: the program file is replaced and the new program started only after the
    // download verified; otherwise the file stays and the manual instructions show.
    void selfUpdateReplacesOnlyAVerifiedDownload_data()
    {
        QTest::addColumn<int>("checksum");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        using Checksum = gateway::GatewayOptions::Checksum;
        QTest::newRow("verified") << int(Checksum::Right) << int(gateway::Fault::None) << QString();
        QTest::newRow("wrong checksum")
            << int(Checksum::Wrong) << int(gateway::Fault::None) << "does not match";
        QTest::newRow("missing checksum")
            << int(Checksum::Missing) << int(gateway::Fault::None) << "No checksum";
        // An empty reason: contains("") is always true, so only the message's prefix is checked
        // for a truncated download.
        QTest::newRow("truncated") << int(Checksum::Right) << int(gateway::Fault::Malformed) << "";
        // The settings ask for a signature the server does not publish.
        QTest::newRow("signature required")
            << int(Checksum::Right) << int(gateway::Fault::None) << "No signature at";
    }
    void selfUpdateReplacesOnlyAVerifiedDownload()
    {
        QFETCH(int, checksum);
        QFETCH(int, fault);
        QFETCH(QString, reason);
        // The data tag picks this row, which also adds a signing key to the settings.
        const bool needsSignature = QByteArray(QTest::currentDataTag()) == "signature required";
        // Only a right checksum, no server fault and no signature requirement lead to a
        // replacement.
        const bool verified =
            checksum == int(gateway::GatewayOptions::Checksum::Right) && fault == 0 && !needsSignature;
        QTemporaryDir dir;
        // The file the update should replace, pre-filled so it is visible whether it changed.
        const QString program = programFile(dir.path());
        writeFile(program, "installed program");
        // The file the gateway serves as the download.
        writeFile(dir.filePath("served.exe"), "the new program");
        gateway::GatewayOptions options;
        options.latestVersion = QStringLiteral("2099.01");
        options.updateFile = dir.filePath("served.exe");
        options.updateChecksum = gateway::GatewayOptions::Checksum(checksum);
        // Only the signature row passes a key; the others leave the setting empty.
        auto online = startOnline(
            dir.path(), options, 0,
            needsSignature ? QStringLiteral("-----BEGIN PUBLIC KEY-----\n"
                                            "MCowBQYDK2VwAyEAKayZ03dBA9CtG1R30mmTmHd1cQ8C1PLSGpa1H19Twto=\n"
                                            "-----END PUBLIC KEY-----\n")
                           : QString());
        // The check itself must succeed and open the dialog with the update button.
        QVERIFY(checkForNewVersion(online->window).isEmpty());
        // The fault is set only now, so the version check is answered normally and only the
        // download meets it.
        online->server->setFault(gateway::Fault(fault), 0);
        auto* dialog = child<NewVersionDialog>(online->window, "NewVersiondialog");
        auto* update = child<QPushButton>(dialog, "BtnAutoUpdate");
        QVERIFY(update->isVisible());
        // The download runs inside the click; any error box is recorded and closed.
        const QStringList messages = messagesDuring([&] { QTest::mouseClick(update, Qt::LeftButton); });
        if (verified) {
            QVERIFY(messages.isEmpty());
            // The restarter gets the replaced program file's path.
            QCOMPARE(online->restarted, QStringList{program});
            QCOMPARE(readFile(program), QByteArray("the new program"));
            // The previous program is kept beside it under its completeBaseName with ".old":
            // "tests.exe" becomes "tests.old".
            QCOMPARE(readFile(dir.filePath(QFileInfo(program).completeBaseName() + ".old")),
                     QByteArray("installed program"));
        } else {
            QCOMPARE(messages.size(), 1);
            // The error names the download address built from the site.
            QVERIFY(messages.first().startsWith("Error while downloading " + online->site +
                                                "net/en-gb_gb/SupportPortal/Downloads/363471/Kestrix.exe"));
            QVERIFY2(messages.first().contains(reason), qPrintable(messages.first()));
            QVERIFY(online->restarted.isEmpty());
            QCOMPARE(readFile(program), QByteArray("installed program"));
            // After a failed download only the manual route is offered, and the dialog takes the
            // manual height.
            QVERIFY(!update->isVisible());
            QCOMPARE(dialog->height(), NewVersionDialog::kManualHeight);
        }
    }

    // The offline-archive buttons run the archive version checks; without the archives beside the
    // program each says where to get it.
    void offlineArchiveButtonsRunTheArchiveVersionChecks()
    {
        QTemporaryDir dir;
        presetSettings(dir.path(), [](SettingsStore& store) {
            // The download server is pointed at a local address, so nothing beyond this machine is
            // asked.
            store.write(settings::DownloadServer, QStringLiteral("http://127.0.0.1:9"));
        });
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        window->show();
        QStringList opened;
        window->linkOpener()->setDesktopOpener([&opened](const QString& target) {
            opened << target;
            return true;
        });
        // Records each message title and declines every question, file name and dialog, so no
        // prompt blocks the loop.
        struct Recorder : DocumentPrompts
        {
            QStringList* titles;
            explicit Recorder(QStringList* log) : titles(log) {}
            void message(Icon, const QString& title, const QString&) override { *titles << title; }
            bool question(const QString&, const QString&) override { return false; }
            QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
            int runDialog(QDialog&) override { return 0; }
        };
        QStringList titles;
        // The window takes ownership of the recorder, which writes into titles for the rest of the
        // test.
        window->documentCommands()->setPrompts(std::make_unique<Recorder>(&titles));
        const std::pair<const char*, const char*> buttons[] = {
            {"ButtonOfflinePictures", "Please download Pictures.PIC"},
            {"ButtonOfflineDocumentation", "Please download Catalog."},
            {"ButtonOfflineDatasheets", "Please download Datasheets."},
            {"ButtonOfflineOperatingInstructions", "Please download OperatingInstructions.CAT"}};
        // Each button gets its own pass through the dialog, with titles cleared first so one
        // message per button is counted.
        for (const auto& [button, title] : buttons) {
            titles.clear();
            throughSettingsDialog(window, [&](SettingsDialog* dialog) {
                QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
            });
            QCOMPARE(titles.size(), 1);
            // Only the start of the title is compared; any text after it is not checked.
            QVERIFY2(titles.first().startsWith(QLatin1String(title)), qPrintable(titles.first()));
        }
    }

    // Without a connection the check asks nobody and says so, then that it could not check.
    void notConnectedSaysSoBeforeAsking()
    {
        QTemporaryDir dir;
        presetSettings(dir.path(), [](SettingsStore& store) {
            // A site that no resolver knows: the test fails on a time-out if it is asked after all.
            store.write(settings::ShopBaseUrl, QStringLiteral("http://update.invalid/"));
        });
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        window->show();
        int asked = 0;
        // Counts each question and reports no connection, so no request is sent to the unreachable
        // site.
        window->versionCheck()->setConnectivity([&asked] {
            ++asked;
            return false;
        });
        QElapsedTimer timer;
        timer.start();
        // The first message reports the missing connection and the second the failed check, in
        // that order.
        QCOMPARE(checkForNewVersion(window),
                 (QStringList{"Sorry, seems you are not connected to the internet.",
                              "Sorry, unable to check for new version online."}));
        // Connectivity is asked exactly once per check.
        QCOMPARE(asked, 1);
        // Well below the service time-out, so no request can have waited for an answer.
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(!child<QWidget>(window, "NewVersiondialog")->isVisible());
    }

    // The dialog takes the main window's reading direction: its design is mirrored.
    void dialogFollowsTheReadingDirection()
    {
        QTemporaryDir dir;
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        window->show();
        const auto leftOf = [](SettingsDialog* dialog, const char* name) {
            return geometryOf(dialog, name).left();
        };
        int okLeft = 0;
        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            QCOMPARE(dialog->layoutDirection(), Qt::LeftToRight);
            // Left to right: OK sits to the right of the stay-on-top box.
            QVERIFY(leftOf(dialog, "ButtonOK") > leftOf(dialog, "CheckBoxStayOnTop"));
            okLeft = leftOf(dialog, "ButtonOK");
        });
        // Index 26 gives a right-to-left language, as the next line asserts.
        child<QComboBox>(window, "LanguageCB")->setCurrentIndex(26);
        QCOMPARE(window->layoutDirection(), Qt::RightToLeft);
        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            QCOMPARE(dialog->layoutDirection(), Qt::RightToLeft);
            QVERIFY(leftOf(dialog, "ButtonOK") < leftOf(dialog, "CheckBoxStayOnTop"));
            const QRect ok = geometryOf(dialog, "ButtonOK");
            // Mirrored, OK's distance from the right edge equals its former left. With width 500
            // and ok.right() 419, 500 − 419 − 1 = 80 must equal okLeft.
            QCOMPARE(dialog->width() - ok.right() - 1, okLeft);
            // The dialog title follows the language chosen in the window.
            QCOMPARE(dialog->windowTitle(), fixture->session.programString(49));
        });
    }
};

// Provides the test program's entry point for this class.
KESTRIX_QTEST_MAIN(SettingsWindowTest)
#include "test_settingswindow.moc"
