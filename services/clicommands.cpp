/*
 * Runs the command-line service commands datasheet, delivery, orderid and check without the
 * window. The outer runServiceCommand builds an environment from the settings and the embedded
 * program strings. The inner one parses the arguments, checks their counts and values, picks a
 * language, applies the gateway and key overrides to a copy of the environment and hands off to
 * one runner per command. Runners write tab-separated results to out; bad input is reported on err
 * with CliBadInput, and service exceptions are caught and reported as CliServiceError.
 */
#include "services/clicommands.h"

#include "app/languagetable.h"
#include "app/session.h"
#include "base/settingsstore.h"
#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"
#include "services/configcheck.h"
#include "services/deliverydate.h"
#include "services/orderid.h"
#include "services/serviceerrors.h"

#include <memory>

namespace kx {

namespace {

// What parseArgs gives: the positional arguments in order, the two known options when given, and
// an error text that stays empty when the arguments were accepted.
struct ParsedArgs
{
    QStringList positional;
    std::optional<QString> quantity;
    std::optional<QString> language;
    QString error;
};

ParsedArgs parseArgs(const QStringList& args)
{
    ParsedArgs parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        std::optional<QString>* target = nullptr;
        QString name = arg;
        QString value;
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        // Only "--name=value" with text before the '=' is split: "--quantity=5" gives name
        // "--quantity" and value "5", while "-q=5" stays whole and becomes positional.
        if (arg.startsWith(QLatin1String("--")) && equals > 0) {
            name = arg.left(equals);
            value = arg.mid(equals + 1);
        }
        if (name == QLatin1String("--quantity"))
            target = &parsed.quantity;
        else if (name == QLatin1String("--language"))
            target = &parsed.language;
        // An unknown "--" option sets the error but is still appended and parsing goes on, so a
        // later unknown option replaces the message; runServiceCommand rejects any error.
        if (!target) {
            if (arg.startsWith(QLatin1String("--")))
                parsed.error = QLatin1String("unknown option ") + arg;
            parsed.positional.append(arg);
            continue;
        }
        // Without '=', the option takes the next argument whatever it is, so "--language
        // --quantity" sets the language to "--quantity"; an option at the very end stops parsing
        // with an error.
        if (equals < 0) {
            if (i + 1 >= args.size()) {
                parsed.error = arg + QLatin1String(" needs a value");
                return parsed;
            }
            value = args.at(++i);
        }
        *target = value;
    }
    return parsed;
}

QString usage(const QString& command)
{
    if (command == QLatin1String("datasheet"))
        return QStringLiteral("usage: datasheet PARTNO [--language INDEX]");
    if (command == QLatin1String("delivery"))
        return QStringLiteral("usage: delivery PARTNO [--quantity Q] [--language INDEX]");
    if (command == QLatin1String("orderid"))
        return QStringLiteral("usage: orderid ORDERID");
    return QStringLiteral("usage: check PARTNO ID1 [ID2]");
}

int badInput(QTextStream& err, const QString& message)
{
    err << message << Qt::endl;
    return CliBadInput;
}

// The English block, for a build whose interface strings cannot be read.
ServiceLanguage fallbackLanguage()
{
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
    // The environment's unit cache is used when one is given, else the shared one.
    PdhUnitCache& units = env.units ? *env.units : PdhUnitCache::shared();
    const PdhDatasheet datasheet =
        getTopFeatureDatasheet(transport, units, pdhEndpoint(env.config), language.languageCode,
                               args.positional.at(0), env.numberFormat);
    for (const PdhDatasheetFeature& feature : datasheet.features) {
        // A feature without a caption is printed under its name; its several value texts are
        // joined with " / ".
        const QString name = feature.caption.isEmpty() ? feature.name : feature.caption;
        out << name << '\t' << feature.valueTexts().join(QLatin1String(" / ")) << '\n';
    }
    return CliOk;
}

int runDelivery(const ParsedArgs& args, const ServiceLanguage& language, const ServiceCommandEnvironment& env,
                HttpTransport& transport, QTextStream& out)
{
    DeliveryContext context;
    context.internalMode = env.internalMode;
    // The command line has no customer box, so it never shows prices.
    context.customerBoxVisible = false;
    context.defaultCustomer = language.defaultCustomer;
    context.defaultSalesOrg = language.salesOrg;
    context.onRequestText = language.onRequestText;
    context.shippingDateText = language.shippingDateText;
    context.countryName = language.countryName;
    context.salesOrgs = env.salesOrgs;
    context.formatDate = env.formatDate;
    // The quantity is passed on as the text given, "500" when absent; runServiceCommand already
    // checked that it reads as an integer.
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
    // An empty material number counts as not found and returns CliNotFound rather than a service
    // error.
    if (article.matNo.isEmpty()) {
        err << "not found\n";
        return CliNotFound;
    }
    out << article.matNo << '\t' << article.stroke << '\t' << article.orderCode1 << '\t' << article.orderCode2
        << '\n';
    return CliOk;
}

int runCheck(const ParsedArgs& args, const ServiceCommandEnvironment& env, HttpTransport& transport,
             QTextStream& out)
{
    ConsistencyRequest request;
    request.headMatNo = args.positional.at(0);
    request.orderCode1 = args.positional.at(1);
    // value(2) gives an empty string when only two arguments were given, so ID2 may be empty.
    request.orderCode2 = args.positional.value(2);
    const ConsistencyResult result =
        checkConsistency(transport, gatewayUrl(env.config, GatewayService::ConsistencyCheck),
                         env.config.apiKey, env.config.userAgent, request);
    // A consistent result prints "true" and the corrected order codes from the returned items XML;
    // otherwise "false" and each non-empty CRLF-separated error line. Both return CliOk.
    if (result.consistent) {
        const ItemsXmlArticle corrected = readItemsXml(result.itemsXml);
        out << "true\n" << corrected.orderCode1 << '\t' << corrected.orderCode2 << '\n';
        return CliOk;
    }
    out << "false\n";
    for (const QString& line : result.errorText.split(QLatin1String("\r\n"), Qt::SkipEmptyParts))
        out << line << '\n';
    return CliOk;
}

} // namespace

bool isServiceCommand(const QString& command)
{
    return command == QLatin1String("datasheet") || command == QLatin1String("delivery") ||
           command == QLatin1String("orderid") || command == QLatin1String("check");
}

int runServiceCommand(const QString& command, const QStringList& args, const CliOptions& options,
                      const ServiceCommandEnvironment& environment, QTextStream& out, QTextStream& err)
{
    if (!isServiceCommand(command))
        return badInput(err, QLatin1String("unknown command ") + command);
    const ParsedArgs parsed = parseArgs(args);
    if (!parsed.error.isEmpty())
        return badInput(err, parsed.error + QLatin1Char('\n') + usage(command));
    // check takes two or three positional arguments, every other command exactly one.
    const qsizetype minArgs = command == QLatin1String("check") ? 2 : 1;
    const qsizetype maxArgs = command == QLatin1String("check") ? 3 : 1;
    if (parsed.positional.size() < minArgs || parsed.positional.size() > maxArgs)
        return badInput(err, usage(command));

    // The --language option overrides the index from the general options; text that is not a
    // number is rejected.
    int languageIndex = options.language;
    if (parsed.language) {
        bool ok = false;
        languageIndex = parsed.language->toInt(&ok);
        if (!ok)
            return badInput(err, QLatin1String("not a language index: ") + *parsed.language);
    }
    if (parsed.quantity) {
        bool ok = false;
        // Parsed only to check it; the runner still gets the original string.
        parsed.quantity->toInt(&ok);
        if (!ok)
            return badInput(err, QLatin1String("not a quantity: ") + *parsed.quantity);
    }
    // Without a language callback the fallback block is used whatever the index.
    std::optional<ServiceLanguage> language = environment.language
                                                  ? environment.language(languageIndex)
                                                  : std::optional<ServiceLanguage>(fallbackLanguage());
    if (!language)
        return badInput(err, QLatin1String("no language with index ") + QString::number(languageIndex));
    // Order identifiers are checked locally before any transport is made.
    if (command == QLatin1String("orderid") && !isOrderId(parsed.positional.at(0)))
        return badInput(err, QLatin1String("not an order identifier: ") + parsed.positional.at(0));

    // The overrides go into a copy, so the caller's environment is left as it was.
    ServiceCommandEnvironment env = environment;
    if (!options.gateway.isEmpty())
        env.config.gatewayUrl = options.gateway;
    if (!options.key.isEmpty())
        env.config.apiKey = options.key;

    // A transport is created only when the environment brings none; ownTransport keeps it alive
    // until the runner has returned.
    std::unique_ptr<NetworkTransport> ownTransport;
    HttpTransport* transport = env.transport;
    if (!transport) {
        ownTransport = std::make_unique<NetworkTransport>(env.config.timeoutMs);
        transport = ownTransport.get();
    }
    try {
        if (command == QLatin1String("datasheet"))
            return runDatasheet(parsed, *language, env, *transport, out);
        if (command == QLatin1String("delivery"))
            return runDelivery(parsed, *language, env, *transport, out);
        if (command == QLatin1String("orderid"))
            return runOrderId(parsed, env, *transport, out, err);
        return runCheck(parsed, env, *transport, out);
    } catch (const ServiceError& e) {
        err << e.message() << Qt::endl;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
    }
    return CliServiceError;
}

int runServiceCommand(const QString& command, const QStringList& args, const CliOptions& options,
                      QTextStream& out, QTextStream& err)
{
    SettingsStore store;
    ServiceCommandEnvironment env;
    env.config = readServiceConfig(store);
    env.config.userAgent = clientIdentity(store, languageAbbreviation(QLocale::system()));
    // Internal mode comes from a case-insensitive comparison of the USERDOMAIN environment
    // variable with a fixed domain name.
    env.internalMode =
        qEnvironmentVariable("USERDOMAIN").compare(QLatin1String("NORVANE"), Qt::CaseInsensitive) == 0;

    QStringList programStrings;
    if (const std::optional<QByteArray> bytes =
            EmbeddedResources::instance().read(QStringLiteral("PROGRAMSTRINGS")))
        programStrings = decodeResourceLines(*bytes);
    env.salesOrgs = salesOrgTableFromProgramStrings(programStrings);
    const bool internal = env.internalMode;
    // The string list and the internal flag are captured by value. With fewer than kLanguageBlocks
    // program strings, for example when the resource could not be read, only index 10 gives the
    // fallback block and every other index gives none.
    env.language = [programStrings, internal](int index) -> std::optional<ServiceLanguage> {
        if (programStrings.size() < kLanguageBlocks)
            return index == 10 ? std::optional<ServiceLanguage>(fallbackLanguage()) : std::nullopt;
        return serviceLanguageFromProgramStrings(programStrings, index, internal);
    };
    return runServiceCommand(command, args, options, env, out, err);
}

} // namespace kx
