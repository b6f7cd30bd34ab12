/*
 * Builds the four command-line service commands (datasheet, delivery, orderid and check) as one
 * ServiceCommand class that switches on a Service value. ServiceCommand::run first checks the
 * positional arguments and options and stores them in ParsedArgs. It then asks its
 * ServiceEnvironmentSource for an environment, resolves the language block, applies --gateway and
 * --key, and picks or creates a transport. After that, call dispatches to one run function per
 * service. serviceEnvironment is the default source, and the exceptions of every service are
 * turned into one error line and the service-error exit code in one place.
 */
#include "cli/servicecommands.h"

#include "app/languagetable.h"
#include "app/session.h"
#include "base/interfacestrings.h"
#include "base/settingsstore.h"
#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"
#include "cli/registry.h"
#include "integration/offlinecallxml.h"
#include "integration/offlinecomponents.h"
#include "output/links.h"
#include "search/searchtext.h"
#include "services/configcheck.h"
#include "services/deliverydate.h"
#include "services/orderid.h"
#include "services/serviceerrors.h"

#include <QCoreApplication>
#include <memory>

namespace kx {

DeliveryContext commandLineDeliveryContext(const ServiceLanguage& language, const ServiceCommandEnvironment& env)
{
    DeliveryContext context;
    context.internalMode = env.internalMode;
    context.customerBoxVisible = false;
    context.defaultCustomer = language.defaultCustomer;
    context.defaultSalesOrg = language.salesOrg;
    context.onRequestText = language.onRequestText;
    context.shippingDateText = language.shippingDateText;
    context.countryName = language.countryName;
    context.salesOrgs = env.salesOrgs;
    context.formatDate = env.formatDate;
    return context;
}

namespace {

// What run extracts before any service is called: the positional arguments already counted, the
// quantity only for delivery and only once it parsed as an integer, and the offline flag only for
// check.
struct ParsedArgs
{
    QStringList positional;
    std::optional<QString> quantity;
    bool offline = false;
};

// Writes the message on its own line and returns CliBadInput, so callers can return its result
// directly.
int badInput(QTextStream& err, const QString& message)
{
    err << message << Qt::endl;
    return CliBadInput;
}

// The English block, for a build whose interface strings cannot be read.
ServiceLanguage fallbackLanguage()
{
    // Used by run for every index when the environment has no language function, and by
    // serviceEnvironment's language function for index 10 when the program strings are too short.
    ServiceLanguage language;
    language.salesOrg = QStringLiteral("0080");
    language.shopLocale = QStringLiteral("en-gb_gb");
    language.languageCode = QStringLiteral("EN");
    language.onRequestText = QStringLiteral("On request");
    language.shippingDateText = QStringLiteral("Shipping date");
    language.countryName = QStringLiteral("United Kingdom");
    return language;
}

int runDatasheet(const ParsedArgs& args, const ServiceLanguage& language,
                 const ServiceCommandEnvironment& env, HttpTransport& transport, QTextStream& out)
{
    // The environment's unit cache wins when set; otherwise the process-wide shared one is used.
    PdhUnitCache& units = env.units ? *env.units : PdhUnitCache::shared();
    const PdhDatasheet datasheet =
        getTopFeatureDatasheet(transport, units, pdhEndpoint(env.config), language.languageCode,
                               args.positional.at(0), env.numberFormat);
    // One tab-separated line per feature: the caption, or the name when the caption is empty, then
    // all value texts joined by " / ", so two values a and b print "caption\ta / b".
    for (const PdhDatasheetFeature& feature : datasheet.features) {
        const QString name = feature.caption.isEmpty() ? feature.name : feature.caption;
        out << name << '\t' << feature.valueTexts().join(QLatin1String(" / ")) << '\n';
    }
    return CliOk;
}

int runDelivery(const ParsedArgs& args, const ServiceLanguage& language, const ServiceCommandEnvironment& env,
                HttpTransport& transport, QTextStream& out)
{
    const DeliveryContext context = commandLineDeliveryContext(language, env);
    // Without --quantity the query asks for 500; run has already checked that a given quantity
    // parses as an integer, but the text goes on as typed.
    const QString quantity = args.quantity.value_or(QStringLiteral("500"));
    out << queryDeliveryDateText(transport, env.config, context, quantity, args.positional.at(0), false, {},
                                 {}, {})
        << '\n';
    return CliOk;
}

int runOrderId(const ParsedArgs& args, const ServiceCommandEnvironment& env, HttpTransport& transport,
               QTextStream& out, QTextStream& err)
{
    const ItemsXmlArticle article = resolveOrderId(transport, gatewayUrl(env.config, GatewayService::OrderId),
                                                   env.config.apiKey, args.positional.at(0));
    // An empty part number in the answer counts as no match: "not found" goes to err, nothing to
    // out, and the exit code is CliNotFound.
    if (article.matNo.isEmpty()) {
        err << "not found\n";
        return CliNotFound;
    }
    // Four tab-separated fields on one line: part number, stroke, then both ordering codes.
    out << article.matNo << '\t' << article.stroke << '\t' << article.orderCode1 << '\t' << article.orderCode2
        << '\n';
    return CliOk;
}

void printCheckErrors(const QString& errorText, QTextStream& out)
{
    // Splits only on CRLF and drops empty pieces, so "A\r\n\r\nB\r\n" prints A and B on two lines,
    // while text with bare LF stays one piece.
    for (const QString& line : errorText.split(QLatin1String("\r\n"), Qt::SkipEmptyParts))
        out << line << '\n';
}

int runCheck(const ParsedArgs& args, const ServiceLanguage& language, const ServiceCommandEnvironment& env,
             HttpTransport& transport, QTextStream& out)
{
    // Offline mode needs no transport or gateway; ID2 comes from value(2), which is an empty
    // string when only two arguments were given.
    if (args.offline) {
        // As the window checks offline: through the installed configurator, all options off.
        OfflineComponents components(env.programFolder);
        const QString callXml = buildOfflineCallXml({}, args.positional.at(0), args.positional.value(2),
                                                    args.positional.at(1), shopCountryPath(language.shopLocale));
        // The configurator is initialised before the check; the check fills itemsXml, which is
        // parsed for the corrected codes whatever the verdict.
        components.initOfflineConfigurator();
        QString itemsXml;
        const bool consistent = components.checkOfflineConfiguration(callXml, itemsXml, false, false, false);
        const ItemsXmlArticle corrected = readItemsXml(itemsXml);
        // Offline always prints the corrected codes after the verdict, while the online path
        // prints them only when consistent and otherwise lists the error lines. Every verdict ends
        // in CliOk; only an exception gives another exit code.
        out << (consistent ? "true\n" : "false\n") << corrected.orderCode1 << '\t' << corrected.orderCode2 << '\n';
        return CliOk;
    }
    ConsistencyRequest request;
    request.headMatNo = args.positional.at(0);
    request.orderCode1 = args.positional.at(1);
    request.orderCode2 = args.positional.value(2);
    const ConsistencyResult result =
        checkConsistency(transport, gatewayUrl(env.config, GatewayService::ConsistencyCheck),
                         env.config.apiKey, env.config.userAgent, request);
    if (result.consistent) {
        const ItemsXmlArticle corrected = readItemsXml(result.itemsXml);
        out << "true\n" << corrected.orderCode1 << '\t' << corrected.orderCode2 << '\n';
        return CliOk;
    }
    out << "false\n";
    printCheckErrors(result.errorText, out);
    return CliOk;
}

// Which of the four commands a ServiceCommand instance is; every overridden method switches on it.
enum class Service
{
    Datasheet,
    Delivery,
    OrderId,
    Check
};

// One of the commands that ask the maker's web services; they share the checks before the call
// and the error handling around it.
class ServiceCommand final : public CliCommand
{
public:
    ServiceCommand(Service service, ServiceEnvironmentSource source)
        : m_service(service), m_source(std::move(source))
    {}

    QString name() const override
    {
        // Check breaks out to the final return, which also answers for a value outside the enum,
        // so every path returns a string; the other switches below follow the same pattern.
        switch (m_service) {
        case Service::Datasheet:
            return QStringLiteral("datasheet");
        case Service::Delivery:
            return QStringLiteral("delivery");
        case Service::OrderId:
            return QStringLiteral("orderid");
        case Service::Check:
            break;
        }
        return QStringLiteral("check");
    }
    QString summary() const override
    {
        switch (m_service) {
        case Service::Datasheet:
            return QStringLiteral("top features of the article from the product-data service");
        case Service::Delivery:
            return QStringLiteral("delivery date caption of the article");
        case Service::OrderId:
            return QStringLiteral(
                "the configured article of an order identifier: part number, length, codes");
        case Service::Check:
            break;
        }
        return QStringLiteral("consistency check of an ordering code");
    }
    QString synopsis() const override
    {
        switch (m_service) {
        case Service::Datasheet:
        case Service::Delivery:
            return QStringLiteral("PARTNO");
        case Service::OrderId:
            return QStringLiteral("ORDERID");
        case Service::Check:
            break;
        }
        return QStringLiteral("PARTNO ID1 [ID2]");
    }
    QList<CliArgument> arguments() const override
    {
        switch (m_service) {
        case Service::Datasheet:
        case Service::Delivery:
            return {{QStringLiteral("PARTNO"), QStringLiteral("part number of the article")}};
        case Service::OrderId:
            return {{QStringLiteral("ORDERID"), QStringLiteral("order identifier, e.g. C123456")}};
        case Service::Check:
            break;
        }
        return {{QStringLiteral("PARTNO"), QStringLiteral("part number of the head article")},
                {QStringLiteral("ID1"), QStringLiteral("first part of the ordering code")},
                {QStringLiteral("ID2"), QStringLiteral("second part of the ordering code")}};
    }
    QList<QCommandLineOption> options() const override
    {
        // Only check takes --offline and only delivery takes --quantity, with value name Q;
        // datasheet and orderid have no options of their own.
        if (m_service == Service::Check) {
            return {QCommandLineOption(
                QStringLiteral("offline"),
                QStringLiteral("check through the offline configurator installed beside the program; prints "
                               "the verdict and the corrected codes"))};
        }
        if (m_service != Service::Delivery) {
            return {};
        }
        return {QCommandLineOption(QStringLiteral("quantity"),
                                   QStringLiteral("quantity asked for (default 500)"), QStringLiteral("Q"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        ParsedArgs args;
        args.positional = parser.positionalArguments();
        // Check takes two or three positional arguments, every other service exactly one; any
        // other count prints the usage and fails before the environment is built.
        const qsizetype minArgs = m_service == Service::Check ? 2 : 1;
        const qsizetype maxArgs = m_service == Service::Check ? 3 : 1;
        if (args.positional.size() < minArgs || args.positional.size() > maxArgs) {
            return usageError(*this, context.err);
        }
        if (m_service == Service::Delivery && parser.isSet(QStringLiteral("quantity"))) {
            args.quantity = parser.value(QStringLiteral("quantity"));
            bool ok = false;
            // toInt only validates: the integer is discarded and the string kept, so "0" or "-3"
            // pass while "12a" or an empty value fail with CliBadInput.
            args.quantity->toInt(&ok);
            if (!ok) {
                return badInput(context.err, QLatin1String("not a quantity: ") + *args.quantity);
            }
        }
        args.offline = m_service == Service::Check && parser.isSet(QStringLiteral("offline"));
        // The source is asked only after the argument checks, so a usage error never reads
        // settings or resources.
        ServiceCommandEnvironment env = m_source(context);
        const int languageIndex = context.options.language;
        // With a language function, an index it does not know yields nothing and the run stops
        // with CliBadInput.
        const std::optional<ServiceLanguage> language =
            env.language ? env.language(languageIndex) : std::optional<ServiceLanguage>(fallbackLanguage());
        if (!language) {
            return badInput(context.err,
                            QLatin1String("no language with index ") + QString::number(languageIndex));
        }
        // Checked after the language, so a bad language index is reported before a bad order
        // identifier.
        if (m_service == Service::OrderId && !isOrderId(args.positional.at(0))) {
            return badInput(context.err, QLatin1String("not an order identifier: ") + args.positional.at(0));
        }
        if (!context.options.gateway.isEmpty()) {
            env.config.gatewayUrl = context.options.gateway;
        }
        if (!context.options.key.isEmpty()) {
            env.config.apiKey = context.options.key;
        }

        // A transport from the environment is used as is; otherwise one is created with the
        // configured time-out and owned here, living until run returns and so outlasting call.
        std::unique_ptr<NetworkTransport> ownTransport;
        HttpTransport* transport = env.transport;
        if (!transport) {
            ownTransport = std::make_unique<NetworkTransport>(env.config.timeoutMs);
            transport = ownTransport.get();
        }
        // The stream buffers on top of context.out; the flush before returning makes the text
        // reach the device whatever code call returns.
        QTextStream out(&context.out);
        const int code = call(args, *language, env, *transport, out, context.err);
        out.flush();
        return code;
    }

private:
    int call(const ParsedArgs& args, const ServiceLanguage& language, const ServiceCommandEnvironment& env,
             HttpTransport& transport, QTextStream& out, QTextStream& err) const
    {
        // Each caught exception becomes one line on err and CliServiceError; a service value that
        // matches no case also falls through to that return.
        try {
            switch (m_service) {
            case Service::Datasheet:
                return runDatasheet(args, language, env, transport, out);
            case Service::Delivery:
                return runDelivery(args, language, env, transport, out);
            case Service::OrderId:
                return runOrderId(args, env, transport, out, err);
            case Service::Check:
                return runCheck(args, language, env, transport, out);
            }
        } catch (const ServiceError& e) {
            err << e.message() << Qt::endl;
        } catch (const PluginLoadError& e) {
            err << e.message() << Qt::endl;
        } catch (const std::exception& e) {
            err << QString::fromUtf8(e.what()) << Qt::endl;
        }
        return CliServiceError;
    }

    Service m_service;
    // Called once per run with that run's context.
    ServiceEnvironmentSource m_source;
};

} // namespace

ServiceCommandEnvironment serviceEnvironment(const CliContext& context)
{
    ServiceCommandEnvironment env;
    // The user agent read with the settings is then replaced by the client identity built with the
    // system locale's language.
    env.config = readServiceConfig(context.settings);
    env.config.userAgent = clientIdentity(context.settings, languageAbbreviation(QLocale::system()));
    env.internalMode = context.internalMode;
    // Without a QCoreApplication instance the program folder stays empty, since applicationDirPath
    // needs one.
    env.programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();

    QStringList programStrings;
    // A missing resource leaves programStrings empty, and both the sales-organisation table and
    // the language function are then built from that empty list.
    if (const std::optional<QByteArray> bytes = context.resources.read(QStringLiteral("PROGRAMSTRINGS"))) {
        programStrings = decodeResourceLines(*bytes);
    }
    env.salesOrgs = salesOrgTableFromProgramStrings(programStrings);
    const bool internal = env.internalMode;
    // Captures the strings and the internal flag by value, so it works after the context is gone
    // and ignores later changes to env.internalMode. With fewer than kLanguageEntries lines, only
    // index 10 gets the fallback block and every other index gets nothing.
    env.language = [programStrings, internal](int index) -> std::optional<ServiceLanguage> {
        if (programStrings.size() < kLanguageEntries) {
            return index == 10 ? std::optional<ServiceLanguage>(fallbackLanguage()) : std::nullopt;
        }
        return serviceLanguageFromProgramStrings(programStrings, index, internal);
    };
    return env;
}

void addServiceCommands(CliRegistry& registry, ServiceEnvironmentSource source)
{
    // Each command gets its own copy of source.
    for (const Service service : {Service::Datasheet, Service::Delivery, Service::OrderId, Service::Check}) {
        registry.add(std::make_unique<ServiceCommand>(service, source));
    }
}

// These factories bind the default source serviceEnvironment; addServiceCommands is the way to
// pass another.
std::unique_ptr<CliCommand> makeDatasheetCommand()
{
    return std::make_unique<ServiceCommand>(Service::Datasheet, serviceEnvironment);
}

std::unique_ptr<CliCommand> makeDeliveryCommand()
{
    return std::make_unique<ServiceCommand>(Service::Delivery, serviceEnvironment);
}

std::unique_ptr<CliCommand> makeOrderIdCommand()
{
    return std::make_unique<ServiceCommand>(Service::OrderId, serviceEnvironment);
}

std::unique_ptr<CliCommand> makeCheckCommand()
{
    return std::make_unique<ServiceCommand>(Service::Check, serviceEnvironment);
}

} // namespace kx
