#pragma once

#include "search/productlist.h"
#include "services/serviceconfig.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx {

class HttpTransport;
class OnlineSearchSteps;
class PdhQuickDatasheetSource;
class ServiceSearchSteps;
class Session;

// The program's connections to the maker's web services, built once at start from the settings
// and handed to the window: every client shares one configuration and one transport. Tests build
// it with a scripted transport.
class ServiceClients
{
public:
    ServiceClients(ServiceConfig config, std::unique_ptr<HttpTransport> transport);
    ~ServiceClients();

    // The network clients for the session's settings and client identity.
    static std::unique_ptr<ServiceClients> forSession(Session& session);

    const ServiceConfig& config() const { return m_config; }
    HttpTransport& transport() { return *m_transport; }

    // The online steps of the search field: order identifiers, identification codes, product keys.
    OnlineSearchSteps& searchSteps() { return *m_searchSteps; }
    // Identification codes go to the offline material information while offline() holds.
    void setOfflineDecoding(std::function<bool()> offline, std::function<QString(const QString&)> component);
    // The quick datasheet of the detail area.
    PdhQuickDatasheetSource& quickDatasheet() { return *m_quickDatasheet; }
    // The spare parts of an identification code; empty on any failure.
    std::vector<SparePart> identCodeSpareParts(const QString& id1, const QString& id2);
    // The symbol file name of an article's datasheet; nothing when the service gives none.
    std::optional<QString> symbolDxfName(const QString& partNo);

private:
    ServiceConfig m_config;
    std::unique_ptr<HttpTransport> m_transport;
    std::unique_ptr<OnlineSearchSteps> m_searchSteps;
    ServiceSearchSteps* m_serviceSteps = nullptr;
    std::unique_ptr<PdhQuickDatasheetSource> m_quickDatasheet;
};

} // namespace kx
