/*
 * Defines the version-check and self-update commands, both taking an optional --site that siteOf
 * resolves against a stored address. version-check asks the site for the latest version and prints
 * the installed version, the latest one and a verdict. self-update downloads through a transport
 * with a raised body limit and replaces the target file. Each builds its own NetworkTransport from
 * the stored time-out.
 */
#include "app/session.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "cli/command.h"
#include "services/selfupdate.h"
#include "services/serviceconfig.h"
#include "services/versioncheck.h"

#include <memory>

namespace kx {

namespace {

QCommandLineOption siteOption(const QString& description)
{
    return QCommandLineOption(QStringLiteral("site"), description, QStringLiteral("URL"));
}

// The site as given, or the stored one; addresses are appended to it after one "/".
QString siteOf(const QCommandLineParser& parser, const QString& stored)
{
    // A given --site wins even when empty; "" becomes "/", and an address already ending in "/" is
    // kept as is.
    QString site = parser.isSet(QStringLiteral("site")) ? parser.value(QStringLiteral("site")) : stored;
    if (!site.endsWith(u'/')) {
        site += u'/';
    }
    return site;
}

// Downloads of the self-update may be as large as the program.
constexpr qint64 kMaxDownloadBytes = 512 * 1024 * 1024;

// kestrix-cli version-check [--site URL]
class VersionCheckCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("version-check"); }
    QString summary() const override
    {
        return QStringLiteral("ask the maker's web site for the latest version: installed, latest, verdict");
    }
    QString synopsis() const override { return QString(); }
    QList<QCommandLineOption> options() const override
    {
        return {siteOption(QStringLiteral("web site to ask (default: the stored shop address)"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        // No positional arguments are taken; the first extra one is named in the usage error.
        if (!parser.positionalArguments().isEmpty()) {
            return usageError(*this, context.err,
                              QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
        }
        // Any answer counts as one, however large: the transport's own limit stays.
        NetworkTransport transport(readServiceConfig(context.settings).timeoutMs);
        const QString installed = Session::programVersion();
        const VersionAnswer answer =
            fetchLatestVersion(transport, siteOf(parser, context.settings.read(settings::ShopBaseUrl)));
        // kNoVersion as the answer gives "unknown"; otherwise "newer" when
        // isNewerVersion(installed, latest) holds, else "current".
        const QString verdict = answer.latest == QLatin1String(kNoVersion) ? QStringLiteral("unknown")
                                : isNewerVersion(installed, answer.latest) ? QStringLiteral("newer")
                                                                           : QStringLiteral("current");
        // The three lines are written even when the site was not reached; only the exit code and
        // the message on err tell that case apart.
        context.out.write((QStringLiteral("installed ") + installed + QStringLiteral("\nlatest ") +
                           answer.latest + u'\n' + verdict + u'\n')
                              .toUtf8());
        if (!answer.reached) {
            context.err << "the web site cannot be reached\n";
            return CliServiceError;
        }
        return CliOk;
    }
};

// kestrix-cli self-update --target FILE [--site URL]
class SelfUpdateCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("self-update"); }
    QString summary() const override
    {
        return QStringLiteral("replace FILE by the new executable once its SHA-256 checksum verified");
    }
    QString synopsis() const override { return QStringLiteral("--target FILE"); }
    QList<QCommandLineOption> options() const override
    {
        return {siteOption(QStringLiteral("web site that publishes the executable (default: the stored "
                                          "update server)")),
                QCommandLineOption(QStringLiteral("target"), QStringLiteral("the executable to replace"),
                                   QStringLiteral("FILE"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        if (!parser.positionalArguments().isEmpty()) {
            return usageError(*this, context.err,
                              QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
        }
        const QString target = parser.value(QStringLiteral("target"));
        // An empty value counts as missing, so "--target=" fails like an absent option.
        if (target.isEmpty()) {
            return usageError(*this, context.err, QStringLiteral("--target FILE is required"));
        }
        NetworkTransport transport(readServiceConfig(context.settings).timeoutMs);
        transport.setMaxBodyBytes(kMaxDownloadBytes);
        const QString source =
            selfUpdateSource(siteOf(parser, context.settings.read(settings::UpdateServer)));
        const SelfUpdateResult result =
            selfUpdate(transport, source, target, context.settings.read(settings::UpdateSigningKey).toUtf8());
        // On failure every message of the result goes to err, one per line, nothing goes to out,
        // and the exit code is CliBadInput rather than CliServiceError.
        if (!result.replaced) {
            for (const QString& message : result.messages) {
                context.err << message << '\n';
            }
            return CliBadInput;
        }
        context.out.write((QStringLiteral("replaced ") + target + u'\n').toUtf8());
        return CliOk;
    }
};

} // namespace

std::unique_ptr<CliCommand> makeVersionCheckCommand()
{
    return std::make_unique<VersionCheckCommand>();
}

std::unique_ptr<CliCommand> makeSelfUpdateCommand()
{
    return std::make_unique<SelfUpdateCommand>();
}

} // namespace kx
