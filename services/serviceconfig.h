#pragma once

#include "base/settings.h"

#include <QString>

namespace kx {

class SettingsStore;

// Where the online services live and how they are called (the settings ApiGatewayUrl,
// ApiGatewayKey, SparePartsWebServer and ServiceTimeoutSeconds of base/settings.h). Every client
// takes a ServiceConfig, so tests can point it at a server on 127.0.0.1.
struct ServiceConfig
{
    QString gatewayUrl = QString::fromLatin1(settings::ApiGatewayUrl.defaultValue);
    QString apiKey = QString::fromLatin1(settings::ApiGatewayKey.defaultValue);
    QString webServerUrl = QString::fromLatin1(settings::SparePartsWebServer.defaultValue);
    int timeoutMs = settings::ServiceTimeoutSeconds.defaultValue * 1000;
    // The client identification sent as User-Agent by the calls that send one.
    QString userAgent;
};

// Reads the service settings; missing or unusable values fall back to the defaults above.
ServiceConfig readServiceConfig(const SettingsStore& store);

// The fixed paths on the API gateway.
enum class GatewayService
{
    Prices,
    DeliveryDate,
    Pdh,
    OrderId,
    ConsistencyCheck,
    MaterialInfo
};
QString gatewayPath(GatewayService service);
// Base address and path joined with exactly one "/" between them.
QString gatewayUrl(const ServiceConfig& config, GatewayService service);

} // namespace kx
