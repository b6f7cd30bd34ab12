#pragma once

#include "app/clioptions.h"
#include "services/httptransport.h"
#include "services/pdhdatasheet.h"
#include "services/pricing.h"
#include "services/serviceconfig.h"
#include "services/servicelanguage.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace kx {

// Everything the service commands take from the program around them; tests fill it by hand.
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
};

// True for the commands runServiceCommand handles: datasheet, delivery, orderid, check.
bool isServiceCommand(const QString& command);

// Runs one service command of kestrix-cli with the settings store and the embedded interface
// strings; --gateway and --key of the options override the stored settings. Needs a
// QCoreApplication. Returns a CliExit code.
int runServiceCommand(const QString& command, const QStringList& args, const CliOptions& options,
                      QTextStream& out, QTextStream& err);
int runServiceCommand(const QString& command, const QStringList& args, const CliOptions& options,
                      const ServiceCommandEnvironment& environment, QTextStream& out, QTextStream& err);

} // namespace kx
