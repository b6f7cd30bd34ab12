#include "services/serviceconfig.h"

#include "base/settingsstore.h"

namespace kx {

ServiceConfig readServiceConfig(const SettingsStore& store)
{
    ServiceConfig config;
    // An emptied value counts as missing: the default is the only address that can work.
    const QString url = store.read(settings::ApiGatewayUrl).trimmed();
    if (!url.isEmpty())
        config.gatewayUrl = url;
    const QString key = store.read(settings::ApiGatewayKey).trimmed();
    if (!key.isEmpty())
        config.apiKey = key;
    const QString web = store.read(settings::SparePartsWebServer).trimmed();
    if (!web.isEmpty())
        config.webServerUrl = web;
    const int seconds = store.read(settings::ServiceTimeoutSeconds);
    // A zero or negative time-out would make every call fail at once; a day is surely a typo.
    if (seconds > 0 && seconds <= 24 * 3600)
        config.timeoutMs = seconds * 1000;
    return config;
}

QString gatewayPath(GatewayService service)
{
    switch (service) {
    case GatewayService::Prices:
        return QStringLiteral("/sales/prices/v2/products");
    case GatewayService::DeliveryDate:
        return QStringLiteral("/sales/sales-document/v1/order_simulate");
    case GatewayService::Pdh:
        return QStringLiteral("/apps/pim-data-hub/graphql");
    case GatewayService::OrderId:
        return QStringLiteral("/products/config/orderid/v2/XML4OID");
    case GatewayService::ConsistencyCheck:
        return QStringLiteral("/products/config/cps/v1/CheckConsistency");
    case GatewayService::MaterialInfo:
        return QStringLiteral("/products/config/mis/v1/materialinfo");
    }
    return {};
}

QString gatewayUrl(const ServiceConfig& config, GatewayService service)
{
    QString base = config.gatewayUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + gatewayPath(service);
}

} // namespace kx
