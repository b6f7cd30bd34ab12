/*
 * Implements the "resource" subcommand, which writes one embedded catalogue resource, named on the
 * command line, unchanged to standard output. The command takes exactly one name. It looks the
 * name up in the context's resource source, and it reports an unknown name on the error stream
 * with CliBadInput.
 */
#include "catalogue/resourcesource.h"
#include "cli/command.h"

#include <memory>

namespace kx {

namespace {

// kestrix-cli resource NAME: an embedded catalogue resource's exact bytes.
class ResourceCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("resource"); }
    QString summary() const override
    {
        return QStringLiteral("write an embedded catalogue resource to stdout");
    }
    QString synopsis() const override { return QStringLiteral("NAME"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("NAME"), QStringLiteral("resource name, e.g. PARTNO_")}};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        if (args.size() != 1) {
            return usageError(*this, context.err);
        }
        // An empty optional means no resource has that name, which is different from a resource
        // that is empty.
        const std::optional<QByteArray> bytes = context.resources.read(args.first());
        if (!bytes) {
            context.err << "unknown resource: " << args.first() << "\n";
            return CliBadInput;
        }
        // The bytes are written as they are, with no newline added, so the output matches the
        // resource byte for byte.
        context.out.write(*bytes);
        return CliOk;
    }
};

} // namespace

std::unique_ptr<CliCommand> makeResourceCommand()
{
    return std::make_unique<ResourceCommand>();
}

} // namespace kx
