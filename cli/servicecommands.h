#pragma once

#include "cli/command.h"
#include "services/deliverydate.h"
#include "services/httptransport.h"
#include "services/pdhdatasheet.h"
#include "services/pricing.h"
#include "services/serviceconfig.h"
#include "services/servicelanguage.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace kx {

class CliRegistry;

// Everything the service commands (datasheet, delivery, orderid, check) take from the program
// around them; tests fill it by hand.
struct ServiceCommandEnvironment
{
    ServiceConfig config;
    // Language block by index; nothing for an unknown index.
    std::function<std::optional<ServiceLanguage>(int index)> language;
    SalesOrgTable salesOrgs;
    bool internalMode = false;
    // Null: a network transport with the configured time-out.
    HttpTransport* transport = nullptr;
    // Null: the program's shared unit table.
    PdhUnitCache* units = nullptr;
    // Null: the system's short date format.
    std::function<QString(const QDate&)> formatDate;
    NumberFormat numberFormat = NumberFormat::fromLocale(QLocale::system());
    // The folder the offline components are installed in (check --offline); the program's own.
    QString programFolder;
};

using ServiceEnvironmentSource = std::function<ServiceCommandEnvironment(const CliContext& context)>;

// The environment of a run: the service settings of the run's store, the interface strings of
// its resources and the internal mode the runner decided. --gateway and --key override the
// stored gateway address and key afterwards, whatever the source.
ServiceCommandEnvironment serviceEnvironment(const CliContext& context);

// The delivery-date context of the command line in a language: it has neither the customer box
// nor the country field, so it never shows prices.
DeliveryContext commandLineDeliveryContext(const ServiceLanguage& language, const ServiceCommandEnvironment& env);

// Registers the four service commands with their environment from source.
void addServiceCommands(CliRegistry& registry, ServiceEnvironmentSource source);

} // namespace kx
