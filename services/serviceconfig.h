#pragma once

#include <QString>

namespace kx {

class SettingsStore;

// Where the online services live and how they are called. The one place that names the stored
// settings and their defaults; every client takes a ServiceConfig, so tests can point it at a
// server on 127.0.0.1.
namespace servicesettings {
// Base address of the maker's API gateway; the service paths are appended to it.
inline constexpr char kGatewayUrl[] = "ApiGatewayUrl";
inline constexpr char kGatewayUrlDefault[] = "https://api.norvane.com";
// Subscription key sent as the complete Authorization value of every gateway call.
inline constexpr char kGatewayKey[] = "ApiGatewayKey";
inline constexpr char kGatewayKeyDefault[] = "Qh7TmLx2RbVn4KpZ8dWc3JfYs6NeA9Ug";
// The maker's web server that answers the spare-parts requests (ends with "/").
inline constexpr char kWebServerUrl[] = "SparePartsWebServer";
inline constexpr char kWebServerUrlDefault[] = "https://www.norvane.com/";
// A call that has no complete answer after this many seconds fails with the service's
// transport error instead of blocking the window for ever.
inline constexpr char kTimeoutSeconds[] = "ServiceTimeoutSeconds";
inline constexpr int kTimeoutSecondsDefault = 30;
} // namespace servicesettings

struct ServiceConfig
{
    QString gatewayUrl = QString::fromLatin1(servicesettings::kGatewayUrlDefault);
    QString apiKey = QString::fromLatin1(servicesettings::kGatewayKeyDefault);
    QString webServerUrl = QString::fromLatin1(servicesettings::kWebServerUrlDefault);
    int timeoutMs = servicesettings::kTimeoutSecondsDefault * 1000;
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
