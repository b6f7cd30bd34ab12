// kestrix-cli configure-call and configure-result: the two ends of the web configurator's round
// trip, as the window builds and reads them.

#include "cli/command.h"
#include "cli/servicecommands.h"
#include "integration/offlinecallxml.h"
#include "integration/webconfigurator.h"
#include "output/links.h"
#include "services/serviceerrors.h"

#include <QFile>
#include <memory>

namespace kx {

namespace {

// The caller id the program gives the web configurator.
constexpr char kWebCallerId[] = "BSK";

// kestrix-cli configure-call PARTNO ID1 [ID2] [--offline]
class ConfigureCallCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("configure-call"); }
    QString summary() const override
    {
        return QStringLiteral("the call document the configure command sends to the configurator");
    }
    QString synopsis() const override { return QStringLiteral("PARTNO ID1 [ID2]"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("PARTNO"), QStringLiteral("part number of the article")},
                {QStringLiteral("ID1"), QStringLiteral("first part of the ordering code")},
                {QStringLiteral("ID2"), QStringLiteral("second part of the ordering code")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {QCommandLineOption(
            QStringLiteral("offline"),
            QStringLiteral("the offline configurator's call instead of the web configurator's"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // Two or three positional arguments: PARTNO and ID1 are required, and ID2 is optional.
        if (args.size() < 2 || args.size() > 3)
            return usageError(*this, context.err);
        const ServiceCommandEnvironment env = serviceEnvironment(context);
        // The language index from the common options must name a language of the service
        // environment; an unknown index is bad input.
        const std::optional<ServiceLanguage> language = env.language(context.options.language);
        if (!language) {
            context.err << "no language with index " << context.options.language << Qt::endl;
            return CliBadInput;
        }
        const QString partNo = args.at(0);
        // Only ID1 is passed through configuratorOrderCode. ID2 is used as typed, and
        // args.value(2) gives an empty string when ID2 is missing.
        const QString code1 = configuratorOrderCode(args.at(1));
        const QString code2 = args.value(2);
        QString xml;
        try {
            if (parser.isSet(QStringLiteral("offline"))) {
                // The offline call takes its arguments in another order: an empty first argument,
                // then code2 before code1. Code1 also has its gaps removed, and the country is
                // passed as a path derived from the shop locale.
                xml = buildOfflineCallXml({}, partNo, code2, withoutCodeGaps(code1),
                                          shopCountryPath(language->shopLocale));
            } else {
                const QString locale = language->shopLocale;
                // The locale is split into its first two and last two characters, each
                // upper-cased; for example "en_gb" gives "EN" and "GB". The fourth argument is
                // always empty.
                xml = webconfigurator::callXml(partNo, code1, code2, QString(), locale.left(2).toUpper(),
                                               locale.right(2).toUpper(), language->salesOrg,
                                               QLatin1String(kWebCallerId));
            }
        } catch (const ServiceError& e) {
            context.err << e.message() << Qt::endl;
            return CliBadInput;
        }
        context.out.write(xml.toUtf8());
        // A newline is added only when the document lacks one, so the output always ends with a
        // newline.
        if (!xml.endsWith(u'\n'))
            context.out.write("\n");
        return CliOk;
    }
};

// kestrix-cli configure-result [FILE]
class ConfigureResultCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("configure-result"); }
    QString summary() const override
    {
        return QStringLiteral("product id and codes of a configurator result post: three lines");
    }
    QString synopsis() const override { return QStringLiteral("[FILE]"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("FILE"),
                 QStringLiteral("the body of the result post; standard input without it")}};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // Zero or one positional argument is allowed; without FILE the body is read from standard
        // input.
        if (args.size() > 1)
            return usageError(*this, context.err);
        QByteArray body;
        if (args.isEmpty()) {
            // Reads all of standard input in one call, so the command only continues once that
            // input has ended.
            body = context.in.readAll();
        } else {
            QFile file(args.first());
            if (!file.open(QIODevice::ReadOnly)) {
                context.err << "cannot read " << args.first() << ": " << file.errorString() << Qt::endl;
                return CliBadInput;
            }
            body = file.readAll();
        }
        WebConfiguratorResult result;
        try {
            // A body that cannot be parsed raises ServiceError and is reported as bad input, the
            // same as an unreadable file.
            result = webconfigurator::readResultBody(body);
        } catch (const ServiceError& e) {
            context.err << e.message() << Qt::endl;
            return CliBadInput;
        }
        // A body that parses but has no product id is rejected; empty codes, however, are
        // accepted.
        if (result.productId.isEmpty()) {
            context.err << "no product id in the result" << Qt::endl;
            return CliBadInput;
        }
        // Always prints three lines: product id, code1, code2. An empty code still gets its own
        // empty line, so a reader can take the values by line position.
        context.out.write((result.productId + u'\n' + result.code1 + u'\n' + result.code2 + u'\n').toUtf8());
        return CliOk;
    }
};

} // namespace

// Factory for configure-call; the class itself stays in the anonymous namespace.
std::unique_ptr<CliCommand> makeConfigureCallCommand()
{
    return std::make_unique<ConfigureCallCommand>();
}

std::unique_ptr<CliCommand> makeConfigureResultCommand()
{
    return std::make_unique<ConfigureResultCommand>();
}

} // namespace kx
