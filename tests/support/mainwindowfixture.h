#pragma once

#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"

#include <memory>

namespace kx::test {

// The real main window on the embedded sample catalogue, with a settings store and program
// folder of its own. The window is declared last so that it goes before the session it shows.
struct MainWindowFixture
{
    explicit MainWindowFixture(const QString& folder)
        : settings(folder + "/settings.ini"),
          session(EmbeddedResources::instance(), settings, SessionFolders{folder + '/', folder + "/local/", folder})
    {
    }

    // Creates the session and the window; activate: also run the first activation.
    static std::unique_ptr<MainWindowFixture> start(const QString& folder, bool activate = true,
                                                    const StartupOptions& options = {})
    {
        auto fixture = std::make_unique<MainWindowFixture>(folder);
        fixture->session.create(options, SessionEnvironment{QString(), QStringLiteral("tester"), QStringLiteral("ENG")});
        fixture->window = std::make_unique<MainWindow>(fixture->session);
        if (activate) {
            fixture->window->formActivate();
        }
        return fixture;
    }

    SettingsStore settings;
    Session session;
    std::unique_ptr<MainWindow> window;
};

} // namespace kx::test
