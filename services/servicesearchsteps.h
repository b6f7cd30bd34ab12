#pragma once

#include "search/onlinesearchsteps.h"
#include "services/materialinfo.h"
#include "services/serviceconfig.h"

#include <functional>
#include <memory>

namespace kx {

class HttpTransport;

// The online steps of the search through the maker's services: order identifiers and
// material information on the API gateway, product keys on the spare-parts web server. Every
// failure (network, status, unreadable answer) is reported as "nothing found".
class ServiceSearchSteps final : public OnlineSearchSteps
{
public:
    // offlineDecoding: true while identification codes go to the offline component instead.
    ServiceSearchSteps(ServiceConfig config, std::unique_ptr<HttpTransport> transport,
                       std::function<bool()> offlineDecoding = {}, OfflineMaterialInfo offlineComponent = {});
    ~ServiceSearchSteps() override;

    // The offline switch and component, known once the window has built them.
    void setOfflineDecoding(std::function<bool()> offlineDecoding, OfflineMaterialInfo offlineComponent)
    {
        m_offlineDecoding = std::move(offlineDecoding);
        m_offlineComponent = std::move(offlineComponent);
    }

    std::optional<ItemsXmlArticle> resolveOrderId(const QString& orderId) override;
    QString decodeIdCode(const QString& line1, const QString& line2) override;
    std::optional<ProductKeyArticle> resolveProductKey(const QString& productKey) override;

private:
    ServiceConfig m_config;
    std::unique_ptr<HttpTransport> m_transport;
    std::function<bool()> m_offlineDecoding;
    OfflineMaterialInfo m_offlineComponent;
};

} // namespace kx
