// Kestrix: finds an article of the catalogue from whatever the user types or pastes.
#include "app/languagetable.h"
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/startupoptions.h"
#include "app/ui/configurationcontroller.h"
#include "app/ui/hinttiming.h"
#include "app/ui/mainwindow.h"
#include "app/ui/shortcuttexts.h"
#include "app/ui/splashscreen.h"
#include "app/ui/waitcursor.h"
#include "base/settingsstore.h"
#include "catalogue/builddata.h"
#include "catalogue/resourcesource.h"
#include "integration/ui/webconfiguratorwindow.h"
#include "integration/ui/webenginepreview.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSysInfo>

// Builds the session from the command line and environment before any window exists, then hands it
// and the service clients to the main window; returns 1 when session creation throws, else the
// event loop's exit code.
int main(int argc, char** argv)
{
    // The web engine shares its drawing contexts with the windows; it must be said before start.
    kx::WebEngineConfigurator::prepareApplication();
    QApplication app(argc, argv);
#ifdef KESTRIX_HAVE_WEBENGINE
    kx::setDefaultPreviewBrowserFactory(&kx::makeWebEnginePreview);
#endif
    QApplication::setApplicationName(QStringLiteral("Kestrix"));
    QApplication::setOrganizationName(QStringLiteral("Norvane"));
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("com.norvane.Kestrix"));
    kx::applyHintTiming();
    kx::installShortcutKeyNames();

    // The wait cursor lives in this stack frame, so it is unregistered again before main returns.
    kx::WaitCursorIndicator waitCursor;
    kx::setBusyIndicator(&waitCursor);

    // Shown before the settings and the session are built, so it is visible while they load; the
    // window is given it later.
    kx::SplashScreen splash(kx::Session::programVersion(), QString::fromUtf8(kx::builddata::kDealerName));
    splash.showNow();

    kx::SettingsStore settings;
    kx::SessionFolders folders;
    // Ends in a slash because other code appends file and folder names directly, such as
    // "AdditionalPictures/".
    folders.exeFolder = QApplication::applicationDirPath() + u'/';
    folders.localDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                              QStringLiteral("/Norvane/Kestrix/");
    folders.exportFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);

    kx::SessionEnvironment environment;
    environment.userDomain = qEnvironmentVariable("USERDOMAIN");
    environment.userName = kx::Session::loginName();
    environment.languageAbbreviation = kx::languageAbbreviation(QLocale::system());
    // Falls back to Qt's host name when COMPUTERNAME is not set.
    environment.computerName = qEnvironmentVariable("COMPUTERNAME", QSysInfo::machineHostName());

    kx::Session session(kx::EmbeddedResources::instance(), settings, folders);
    try {
        // The first argument, the program path, is dropped before parsing; any std::exception from
        // parsing or creation is shown in a message box and ends the run.
        session.create(kx::StartupOptions::parse(app.arguments().mid(1)), environment);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Kestrix"), QString::fromUtf8(e.what()));
        return 1;
    }

    // The web-service clients are built here, once, for the whole run.
    const std::unique_ptr<kx::ServiceClients> services = kx::ServiceClients::forSession(session);
    kx::MainWindow window(session, *services);
    kx::WebEngineConfigurator configurator(&settings, &window);
    window.configuration()->setWebConfigurator(&configurator);
    window.setSplashScreen(&splash);
    window.show();
    const int code = app.exec();
    // Cleared after the event loop so nothing refers to waitCursor once it is destroyed.
    kx::setBusyIndicator(nullptr);
    return code;
}
