/*
 * Builds the network clients around one configuration and one owned transport. The search steps
 * insist on owning a transport, so they get a thin forwarder to the shared one. A typed pointer to
 * the concrete steps is kept beside the owning base pointer so offline decoding can be set later.
 * Members are destroyed in reverse order of declaration, so every client goes before the transport
 * it uses.
 */
#include "app/serviceclients.h"

#include "app/session.h"
#include "output/pictures.h"
#include "services/httptransport.h"
#include "services/pdhdatasheet.h"
#include "services/servicesearchsteps.h"
#include "services/serviceerrors.h"
#include "services/spareparts.h"

namespace kx {

namespace {
// The search steps own their transport; here they borrow the one every client shares.
class BorrowedTransport final : public HttpTransport
{
public:
    explicit BorrowedTransport(HttpTransport& transport) : m_transport(transport) {}
    // Each request is passed straight on. The forwarder lives inside the search steps, which are
    // destroyed before m_transport.
    HttpResponse send(const HttpRequest& request) override { return m_transport.send(request); }

private:
    HttpTransport& m_transport;
};
} // namespace

ServiceClients::ServiceClients(ServiceConfig config, std::unique_ptr<HttpTransport> transport)
    : m_config(std::move(config)), m_transport(std::move(transport))
{
    auto steps = std::make_unique<ServiceSearchSteps>(m_config, std::make_unique<BorrowedTransport>(*m_transport));
    // The raw pointer is taken before the move, because steps is empty afterwards.
    m_serviceSteps = steps.get();
    m_searchSteps = std::move(steps);
    m_quickDatasheet =
        std::make_unique<PdhQuickDatasheetSource>(*m_transport, pdhEndpoint(m_config), QStringLiteral("EN"));
}

ServiceClients::~ServiceClients() = default;

std::unique_ptr<ServiceClients> ServiceClients::forSession(Session& session)
{
    ServiceConfig config = readServiceConfig(session.settings());
    config.userAgent = session.clientIdentity();
    // The timeout is read out first because config is moved into the same call. The order in which
    // a function's arguments are evaluated is unspecified.
    const int timeout = config.timeoutMs;
    return std::make_unique<ServiceClients>(std::move(config), std::make_unique<NetworkTransport>(timeout));
}

void ServiceClients::setOfflineDecoding(std::function<bool()> offline,
                                        std::function<QString(const QString&)> component)
{
    m_serviceSteps->setOfflineDecoding(std::move(offline), std::move(component));
}

std::vector<SparePart> ServiceClients::identCodeSpareParts(const QString& id1, const QString& id2)
{
    std::vector<SparePart> parts;
    for (const SparePartRecord& record : requestIdentCodeSpareParts(*m_transport, m_config, id1, id2)) {
        parts.push_back({record.partNo, record.typeCode, record.quantity, record.description});
    }
    return parts;
}

std::optional<QString> ServiceClients::symbolDxfName(const QString& partNo)
{
    try {
        return getAttributeText(*m_transport, PdhUnitCache::shared(), pdhEndpoint(m_config), partNo);
    } catch (const ServiceError&) {
        return std::nullopt;
    }
}

} // namespace kx
