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

// A check box reacts to a click on its box or caption, not on the empty rest of its width.
void clickBox(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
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

    // Every option changed in the dialog acts where it is read: search, photo width, browser,
    // stay on top and buttons with text at once, language and parts-list placement on closing.
    void optionsActWhenTheDialogCloses()
    {
        QTemporaryDir dir;
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto focusedPartNo = [&] {
            const ProductRow* row = window->productList()->currentRow();
            return row ? row->data.partNo : QString();
        };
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
        QVERIFY(focusedPartNo() != QStringLiteral("543210"));
        auto* partsListButton = child<QToolButton>(window, "BtnAddToPartsList");
        QCOMPARE(partsListButton->toolButtonStyle(), Qt::ToolButtonIconOnly);

        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            child<QCheckBox>(dialog, "CheckBoxMatchcode")->setChecked(true);
            auto* photo = child<QSpinBox>(dialog, "SpinEditMaxPhotoWidth");
            photo->setValue(5000);
            QCOMPARE(photo->value(), 750);
            photo->setValue(20);
            QCOMPARE(photo->value(), 100);
            photo->setValue(450);
            auto* history = child<QSpinBox>(dialog, "SpinEditMaxHistoryItems");
            history->setValue(120);
            QCOMPARE(history->value(), 99);
            history->setValue(-4);
            QCOMPARE(history->value(), 0);
            history->setValue(25);
            child<QComboBox>(dialog, "CBBrowser")->setCurrentIndex(1);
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
            languages->setCurrentIndex(kGerman);
        });

        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window->detailPanel()->maxPhotoWidth(), 450);
        QCOMPARE(window->linkOpener()->browserChoice(), 1);
        QCOMPARE(child<QComboBox>(window, "LanguageCB")->currentIndex(), kGerman);
        QCOMPARE(fixture->session.languageIndex(), kGerman);
        QCOMPARE(child<QAction>(window, "BtnSettings")->toolTip(), fixture->session.programString(49));
        QVERIFY(fixture->session.programString(49) != QStringLiteral("Options"));
        QCOMPARE(window->settingsDialog()->windowTitle(), fixture->session.programString(49));
        QCOMPARE(partsListButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(window->partsList()->window()->isWindow());
        QVERIFY(child<QWidget>(window, "PanelPartsList")->isHidden());
        search("KSC32100PPV");
        QCOMPARE(focusedPartNo(), QStringLiteral("543210"));
        const SettingsStore& store = fixture->settings;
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
            clickBox(child<QCheckBox>(dialog, "OverwriteLanguage"));
            child<QComboBox>(dialog, "LanguageCB_Settings")->setCurrentIndex(10);
            clickBox(child<QCheckBox>(dialog, "CheckBoxStayOnTop"));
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
        const ProductRange before = fixture->session.productRange();
        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            auto* hint = child<QLabel>(dialog, "LabelHint");
            QVERIFY(!hint->isVisible());
            QCOMPARE(child<QRadioButton>(dialog, "PR_EMEA")->isChecked(), before == ProductRange::EMEA);
            QVERIFY(!child<QWidget>(dialog, "RBLimited")->isVisible());
            QTest::mouseClick(child<QRadioButton>(dialog, "PR_DACH"), Qt::LeftButton);
            QVERIFY(hint->isVisible());
            QCOMPARE(hint->text(), QStringLiteral("Please restart to apply changes."));
            child<QCheckBox>(dialog, "CheckBoxOutdatedProducts")->setChecked(true);
        });
        QCOMPARE(fixture->session.productRange(), before);
        window->close();
        QCOMPARE(fixture->settings.read(settings::ProductRange), 3);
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
        const QList<QAction*> toggles = {child<QAction>(window, "ButtonsWithText1"),
                                         child<QAction>(window, "ButtonsWithText2"),
                                         child<QAction>(window, "ButtonsWithText3"),
                                         child<QAction>(window->partsList()->window(), "ButtonsWithText4")};
        for (QAction* toggle : toggles) {
            QVERIFY(toggle && !toggle->isChecked());
            QCOMPARE(toggle->text(), QStringLiteral("Buttons with Text"));
        }
        toggles.at(0)->trigger();
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        for (QAction* toggle : toggles) {
            QVERIFY(toggle->isChecked());
        }
        QVERIFY(fixture->settings.read(settings::ButtonsWithText));
        throughSettingsDialog(window, [&](SettingsDialog* dialog) {
            QVERIFY(child<QCheckBox>(dialog, "CheckBoxButtonsWithText")->isChecked());
        });
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        toggles.at(3)->trigger();
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(!button->toolTip().isEmpty());
        for (QAction* toggle : toggles) {
            QVERIFY(!toggle->isChecked());
        }
        QVERIFY(!fixture->settings.read(settings::ButtonsWithText));
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "test_settingswindow.moc"
