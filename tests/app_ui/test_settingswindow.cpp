// The settings dialog, the buttons-with-text and stay-on-top toggles, the version check and the
// self-update, all reached through the main window as a user reaches them.

#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "gatewayserver.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "output/ui/settingsdialog.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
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

using namespace kx;

namespace {

constexpr int kGerman = 4;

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
    bool ran = false;
    QTimer::singleShot(0, window, [&] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        inside(dialog);
        ran = true;
        QTest::mouseClick(child<QPushButton>(dialog, "ButtonOK"), Qt::LeftButton);
    });
    child<QAction>(window, "BtnSettings")->trigger();
    QVERIFY(ran);
}

// The texts of the message boxes the window opens while `action` runs; each is closed with OK.
QStringList messagesDuring(const std::function<void()>& action)
{
    QStringList shown;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    boxes.start(10);
    action();
    QTest::qWait(30);
    return shown;
}

QRect geometryOf(QWidget* dialog, const char* name)
{
    return child<QWidget>(dialog, name)->geometry();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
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
        SettingsStore store(folder + "/settings.ini");
        write(store);
        store.sync();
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
            environment.userDomain = QStringLiteral("NORVANE");
        }
        auto fixture = test::MainWindowFixture::start(dir.path(), true, {}, nullptr, environment);
        MainWindow* window = fixture->window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!window->findChild<QToolButton*>("BtnAdd2Basket")->isHidden());

        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
            QCOMPARE(child<QWidget>(dialog, "TRS_Copy")->isVisible(), internal);
            QCOMPARE(child<QWidget>(dialog, "GroupBox_ShopLink")->isVisible(), internal);
            QCOMPARE(geometryOf(dialog, "GroupBox_ShopLink").height() > 0, internal);
            const char* order[] = {"GroupBoxOfflineFiles", "GroupBoxMatchCode", "GroupBoxProductRange",
                                   "GroupBoxLanguageSettings", "GroupBox_ShopLink", "GroupBox_PL_Alignment"};
            for (int i = 1; i < 6; ++i) {
                QCOMPARE(geometryOf(dialog, order[i]).top(), geometryOf(dialog, order[i - 1]).bottom() + 1 + 5);
            }
            const int h = dialog->height();
            QCOMPARE(h, geometryOf(dialog, "GroupBox_PL_Alignment").top() + 230);
            QCOMPARE(geometryOf(dialog, "ButtonOK").top(), h - 65);
            QCOMPARE(geometryOf(dialog, "CheckBoxOutdatedProducts").top(), h - 150);
            for (const char* name : {"CheckBoxStayOnTop", "SpinEditMaxHistoryItems", "CBBrowser"}) {
                QCOMPARE(geometryOf(dialog, name).top(), h - 130);
            }
            QCOMPARE(geometryOf(dialog, "SpinEditMaxPhotoWidth").top(),
                     geometryOf(dialog, "SpinEditMaxHistoryItems").bottom() + 1 + 2);
            QCOMPARE(geometryOf(dialog, "CheckBoxButtonsWithText").top(), h - 110);
            QCOMPARE(geometryOf(dialog, "TRS_Copy").top(), h - 90);
            QCOMPARE(geometryOf(dialog, "LabelUserDomain").top(), h - 80);
            QCOMPARE(geometryOf(dialog, "LabelUserID").top(), h - 65);
            QCOMPARE(geometryOf(dialog, "LabelWindowsLanguageID").top(), h - 50);
            QCOMPARE(child<QLabel>(dialog, "LabelWindowsLanguageID")->text(),
                     internal ? QStringLiteral("ENG-tester") : QStringLiteral("ENG"));
            QCOMPARE(child<QGroupBox>(dialog, "GroupBox_ShopLink")->title(),
                     internal ? QStringLiteral("Add to Online Basket Link Target") : QStringLiteral("Online Shop"));
            QCOMPARE(child<QCheckBox>(dialog, "CheckBoxMatchcode")->text(),
                     QStringLiteral("Matchcode (KSC-32-100-PPV-A  ->  KSC32100PPVA)"));
            // Every control inside the dialog, none cut off by its group.
            for (QWidget* w : dialog->findChildren<QWidget*>()) {
                if (w->isVisible() && w->parentWidget()) {
                    QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
                }
            }
            const QString shots = qEnvironmentVariable("KESTRIX_SHOT_DIR");
            if (!shots.isEmpty()) {
                dialog->grab().save(shots + (internal ? "/settings-internal.png" : "/settings.png"));
            }
        });
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "test_settingswindow.moc"
