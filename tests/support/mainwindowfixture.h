#pragma once

#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/clipboardmonitor.h"
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "partslist/partslistentry.h"
#include "search/productnodedata.h"
#include "services/httptransport.h"
#include "services/serviceconfig.h"

#include <QDateTime>
#include <memory>

namespace kx::test {

// The real main window on the embedded sample catalogue, with a settings store and program
// folder of its own. The window is declared last so that it goes before the session it shows.
struct MainWindowFixture
{
    explicit MainWindowFixture(const QString& folder)
        : settings(folder + "/settings.ini"),
          session(EmbeddedResources::instance(), settings,
                  SessionFolders{folder + '/', folder + "/local/", folder})
    {}

    // An external user on an English system.
    static SessionEnvironment defaultEnvironment()
    {
        return SessionEnvironment{QString(), QStringLiteral("tester"), QStringLiteral("ENG"), QString()};
    }

    // Creates the session and the window; activate: also run the first activation. transport:
    // answers the web-service calls instead of the network. environment: the user and machine.
    static std::unique_ptr<MainWindowFixture> start(const QString& folder, bool activate = true,
                                                    const StartupOptions& options = {},
                                                    std::unique_ptr<HttpTransport> transport = nullptr,
                                                    const SessionEnvironment& environment = defaultEnvironment())
    {
        auto fixture = std::make_unique<MainWindowFixture>(folder);
        // The automatic version check would ask the maker's web site: a test that wants it points
        // ShopBaseUrl at a local server and moves this date back.
        if (!fixture->settings.contains(settings::LastUpdateChecked)) {
            fixture->settings.write(settings::LastUpdateChecked,
                                    SettingsStore::toDays(QDateTime::currentDateTime()));
        }
        fixture->session.create(options, environment);
        if (transport) {
            ServiceConfig config = readServiceConfig(fixture->settings);
            config.userAgent = fixture->session.clientIdentity();
            fixture->services = std::make_unique<ServiceClients>(config, std::move(transport));
        } else {
            fixture->services = ServiceClients::forSession(fixture->session);
        }
        fixture->window = std::make_unique<MainWindow>(fixture->session, *fixture->services);
        if (activate) {
            fixture->window->formActivate();
        }
        return fixture;
    }

    SettingsStore settings;
    Session session;
    std::unique_ptr<ServiceClients> services;
    std::unique_ptr<MainWindow> window;
};

// Counts the clipboard changes the window's clipboard monitor searched from now on. A copy the
// program marks as its own is left alone by the monitor and does not count.
struct MonitorSearches
{
    explicit MonitorSearches(MainWindow& window)
        : connection(QObject::connect(window.clipboardMonitor(), &ClipboardMonitor::searched, [this] { ++count; }))
    {}
    ~MonitorSearches() { QObject::disconnect(connection); }
    MonitorSearches(const MonitorSearches&) = delete;
    MonitorSearches& operator=(const MonitorSearches&) = delete;

    int count = 0;
    QMetaObject::Connection connection;
};

// A parts-list entry of an article as the window adds it: the given quantity, ID1 the type code
// unless given.
inline PartsListEntry entryOfArticle(const ProductNodeData& d, const QString& quantity, const QString& id1 = {},
                                     const QString& id2 = {})
{
    PartsListEntry e;
    e.quantity = quantity;
    e.at(sub::PartNo) = d.partNo;
    e.at(sub::TypeCode) = d.typeCode;
    e.at(sub::Designation) = d.description;
    e.at(sub::Id1) = id1.isEmpty() ? d.typeCode : id1;
    e.at(sub::Id2) = id2;
    e.at(sub::PackingUnit) = d.packingUnit;
    return e;
}

} // namespace kx::test
