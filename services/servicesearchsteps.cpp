/*
 * Adapts the online search steps to the gateway and web-server clients, holding the configuration,
 * the owned transport and the offline decoding switch. Order identifiers and product keys turn any
 * exception into an empty result. Identification codes go straight to the material-information
 * query with the current offline setting.
 */
#include "services/servicesearchsteps.h"

#include "services/httptransport.h"
#include "services/orderid.h"
#include "services/spareparts.h"

namespace kx {

ServiceSearchSteps::ServiceSearchSteps(ServiceConfig config, std::unique_ptr<HttpTransport> transport,
                                       std::function<bool()> offlineDecoding,
                                       OfflineMaterialInfo offlineComponent)
    : m_config(std::move(config)), m_transport(std::move(transport)),
      m_offlineDecoding(std::move(offlineDecoding)), m_offlineComponent(std::move(offlineComponent))
{}

// Defined here, where HttpTransport is a complete type, so the unique_ptr can delete it.
ServiceSearchSteps::~ServiceSearchSteps() = default;

std::optional<ItemsXmlArticle> ServiceSearchSteps::resolveOrderId(const QString& orderId)
{
    try {
        return kx::resolveOrderId(*m_transport, gatewayUrl(m_config, GatewayService::OrderId),
                                  m_config.apiKey, orderId);
    } catch (const std::exception&) {
        // The search goes on as if the identifier named no article.
        return std::nullopt;
    }
}

QString ServiceSearchSteps::decodeIdCode(const QString& line1, const QString& line2)
{
    // An unset switch means online decoding. The switch is asked on each call, so it can change
    // between calls.
    const bool offline = m_offlineDecoding && m_offlineDecoding();
    return queryMaterialInfo(*m_transport, m_config, QString(), line1, line2, offline, m_offlineComponent);
}

std::optional<ProductKeyArticle> ServiceSearchSteps::resolveProductKey(const QString& productKey)
{
    try {
        // requestProductKey already turns its own failures into nothing; this catch covers any
        // std::exception that still escapes.
        return requestProductKey(*m_transport, m_config, productKey);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace kx
