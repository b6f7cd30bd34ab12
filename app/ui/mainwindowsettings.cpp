// The main window's part of the settings dialog, the version check and the buttons-with-text
// toggles: building them, their texts, and applying the options when they change.

#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/articledetailscontroller.h"
#include "app/ui/documentcommands.h"
#include "app/ui/maintoolbar.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "app/ui/mainwindowtexts.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "base/ui/icons.h"
#include "catalogue/builddata.h"
#include "output/archiveversion.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "output/ui/settingsdialog.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "search/ui/multiselectpanel.h"
#include "services/selfupdate.h"
#include "services/ui/newversiondialog.h"
#include "services/ui/versioncheckcontroller.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

namespace kx {

namespace {
// The tool bars whose context menu offers the buttons-with-text toggle, with the item's number.
const std::pair<const char*, int> kButtonsWithTextBars[] = {
    {"ToolBarMain", 2},
    {"ToolBarMulitSelect", 3},
    {"ToolBarPartsList", 4},
};
} // namespace

// Adds the Options action to the main tool bar and creates the settings dialog and the
// version-check controller. It also puts a buttons-with-text toggle on each tool bar it finds.
// m_toolBar and m_documents must exist when it runs; m_partsList is checked before use.
void MainWindow::buildSettings()
{
    QAction* settingsButton = m_toolBar->addAction(QStringLiteral("Options"));
    settingsButton->setObjectName(QStringLiteral("BtnSettings"));
    settingsButton->setIcon(
        icons::named(icons::fileForButton(settingsButton->objectName()), m_toolBar->palette()));
    connect(settingsButton, &QAction::triggered, this, &MainWindow::settingsClick);

    m_settingsDialog = new SettingsDialog(this);
    connect(m_settingsDialog, &SettingsDialog::stayOnTopClicked, this, &MainWindow::applyStayOnTop);
    connect(m_settingsDialog, &SettingsDialog::buttonsWithTextClicked, this,
            &MainWindow::applyButtonsWithText);
    // The offline-archive buttons run the archive version checks of the logo menu's items.
    connect(m_settingsDialog, &SettingsDialog::offlinePicturesClicked, this,
            [this] { m_documents->checkArchiveVersion(ArchiveKind::Pictures); });
    connect(m_settingsDialog, &SettingsDialog::offlineDocumentationClicked, this,
            [this] { m_documents->checkArchiveVersion(ArchiveKind::Catalogue); });
    connect(m_settingsDialog, &SettingsDialog::offlineDatasheetsClicked, this,
            [this] { m_documents->checkArchiveVersion(ArchiveKind::Datasheets); });
    connect(m_settingsDialog, &SettingsDialog::offlineOperatingInstructionsClicked, this,
            [this] { m_documents->checkArchiveVersion(ArchiveKind::OperatingInstructions); });

    const SettingsStore& store = m_session.settings();
    VersionCheckController::Environment environment;
    // A function, so the shop address is read at each check and follows later language switches.
    environment.site = [this] {
        return m_session.languageValues().shopBaseUrl;
    };
    environment.updateSource = selfUpdateSource(store.read(settings::UpdateServer));
    environment.installedVersion = Session::programVersion();
    environment.programFolder = m_session.folders().exeFolder;
    // The running program, as it lies in the program folder.
    environment.executable =
        m_session.folders().exeFolder + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    environment.dealerEdition = Session::dealerEdition();
    // At least one second: a stored 0 or a negative value gives 1000 ms, and 30 gives 30000 ms.
    environment.timeoutMs = std::max(1, store.read(settings::ServiceTimeoutSeconds)) * 1000;
    environment.signingKey = store.read(settings::UpdateSigningKey).toUtf8();
    m_versionCheck = new VersionCheckController(environment, this);
    m_versionCheck->setDesktopOpener(
        [this](const QString& target) { return linkOpener()->openWithDesktop(target); });
    connect(m_settingsDialog, &SettingsDialog::checkForNewVersionClicked, this, [this] {
        // The check gets the caption of the dialog's check button.
        m_versionCheck->checkNow(
            m_settingsDialog->findChild<QPushButton*>(QStringLiteral("ButtonCheckforNewVersion"))->text());
    });

    // ButtonsWithText1 on the main tool bar's menu, the others on the panels' tool bars. The item
    // lives in a menu of its own: added to a tool bar it would become one more button.
    const auto addToggle = [this](QWidget* bar, int number) {
        if (!bar) {
            return;
        }
        auto* menu = new QMenu(bar);
        QAction* item = menu->addAction(QStringLiteral("Buttons with Text"));
        item->setObjectName(QStringLiteral("ButtonsWithText%1").arg(number));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, &MainWindow::buttonsWithTextClick);
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu pops up where the bar was right-clicked, mapped to screen coordinates.
        connect(bar, &QWidget::customContextMenuRequested, menu,
                [bar, menu](const QPoint& at) { menu->popup(bar->mapToGlobal(at)); });
    };
    // The main tool bar gets item 1, and the bars of the table items 2 to 4.
    addToggle(m_toolBar, 1);
    for (const auto& [name, number] : kButtonsWithTextBars) {
        // Each bar is looked for in the main window first, then in the parts-list window; a bar
        // found in neither gets no toggle.
        QWidget* bar = findChild<QWidget*>(QLatin1String(name));
        if (!bar && m_partsList && m_partsList->window()) {
            bar = m_partsList->window()->findChild<QWidget*>(QLatin1String(name));
        }
        addToggle(bar, number);
    }
}

void MainWindow::retranslateSettings()
{
    const auto s = [this](int n) {
        return m_session.programString(n);
    };
    m_settingsDialog->retranslate(s, m_session.internalMode());
    m_versionCheck->dialog()->retranslate(s);
    m_versionCheck->setUpToDateText(s(41));
    // An empty program string 168 leaves the English caption.
    const QString caption = s(168).isEmpty() ? QStringLiteral("Buttons with Text") : s(168);
    // Numbers with no such item are skipped.
    for (int n = 1; n <= 10; ++n) {
        // Item 6 belongs to no tool bar.
        if (QAction* item = findChild<QAction*>(QStringLiteral("ButtonsWithText%1").arg(n))) {
            item->setText(caption);
        }
    }
}

// The dialog is laid out for the mode and for whether the basket button shows. The options are
// saved and applied however the dialog is closed.
void MainWindow::settingsClick()
{
    SettingsStore& store = m_session.settings();
    const bool internalMode = m_session.internalMode();
    const auto* basket = m_detailPanel->findChild<QToolButton*>(QStringLiteral("BtnAdd2Basket"));
    m_settingsDialog->loadOptions(store, internalMode);
    m_settingsDialog->layOut(internalMode, basket && !basket->isHidden(), layoutDirection());
    m_settingsDialog->exec();
    m_settingsDialog->saveOptions(store, internalMode);
    applyOptions();
}

void MainWindow::applyOptions()
{
    const SettingsStore& store = m_session.settings();
    // The search options, photo width, browser and stay-on-top take effect at once; the rest goes
    // through the language switch below.
    m_search->setOptions({store.read(settings::Matchcode), store.read(settings::LiveIdSearch)});
    m_detailPanel->setMaxPhotoWidth(store.read(settings::MaxPhotoWidth));
    linkOpener()->setBrowserChoice(store.read(settings::Browser));
    applyStayOnTop(store.read(settings::StayOnTop));
    if (m_settingsDialog->overwriteLanguage()) {
        // The signal blocker keeps the box from running languageCbChange itself, which is called
        // once below.
        const QSignalBlocker quiet(m_languageBox);
        m_languageBox->setCurrentIndex(m_settingsDialog->overwriteLanguageIndex());
    }
    // The language switch gives every caption and the basket texts; its refresh of the article
    // loads the pictures again at the new width. It ends with the buttons-with-text layout.
    m_buttonsWithText = store.read(settings::ButtonsWithText);
    languageCbChange();
    // The parts list's placement is applied after the language switch.
    m_partsList->applyPartsListPlacement();
}

void MainWindow::setBasketTarget(bool cpq)
{
    // CPQ is kept only in internal mode; UseCpq and UseOls are always written as opposites.
    const bool useCpq = cpq && m_session.internalMode();
    SettingsStore& store = m_session.settings();
    store.write(settings::UseCpq, useCpq);
    store.write(settings::UseOls, !useCpq);
    m_texts->applyBasketTexts();
}

void MainWindow::applyStayOnTop(bool onTop)
{
    setAlwaysOnTop(onTop);
    PartsListWindow* window = m_partsList ? m_partsList->window() : nullptr;
    // Only a separate top-level parts-list window whose flag differs is changed. Changing a window
    // flag hides the window in Qt, so a window that was visible is shown again.
    if (window && window->isWindow() && onTop != bool(window->windowFlags() & Qt::WindowStaysOnTopHint)) {
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (visible) {
            window->show();
        }
    }
}

void MainWindow::buttonsWithTextClick()
{
    SettingsStore& store = m_session.settings();
    // Flips the stored value and keeps a copy in m_buttonsWithText for the layout.
    store.write(settings::ButtonsWithText, !store.read(settings::ButtonsWithText));
    m_buttonsWithText = store.read(settings::ButtonsWithText);
    // The language switch gives the buttons their captions and then the layout.
    languageCbChange();
}

} // namespace kx
