/*
 * Builds the set of kestrix-cli subcommands and the built-in help command that describes them. A
 * CliRegistry owns its commands, find() looks one up by exact name, and commands() hands out a
 * name-sorted view that help, and whatever else is given the registry, read. The help command
 * keeps a reference back to the registry that built it, so it sees every command added later.
 * standardCommands() fills one shared registry on first use and returns it on every later call.
 */
#include "cli/registry.h"

#include "cli/usage.h"

#include <algorithm>

namespace kx {

// Factories of the commands, each defined in its own file of this folder.
std::unique_ptr<CliCommand> makeResourceCommand();
std::unique_ptr<CliCommand> makeShowCommand();
std::unique_ptr<CliCommand> makeSearchCommand();
std::unique_ptr<CliCommand> makeClipboardCommand();
std::unique_ptr<CliCommand> makeLookupCommand();
std::unique_ptr<CliCommand> makeFilterCommand();
std::unique_ptr<CliCommand> makeLinksCommand();
std::unique_ptr<CliCommand> makeReportCommand();
std::unique_ptr<CliCommand> makeTableCommand();
std::unique_ptr<CliCommand> makeDatasheetCommand();
std::unique_ptr<CliCommand> makeDeliveryCommand();
std::unique_ptr<CliCommand> makeOrderIdCommand();
std::unique_ptr<CliCommand> makeCheckCommand();
std::unique_ptr<CliCommand> makeConfigureCallCommand();
std::unique_ptr<CliCommand> makeConfigureResultCommand();
std::unique_ptr<CliCommand> makePartsListCommand();
std::unique_ptr<CliCommand> makeRowCommand();
std::unique_ptr<CliCommand> makeKeysCommand();
std::unique_ptr<CliCommand> makeEncryptCommand();
std::unique_ptr<CliCommand> makeEncryptTextCommand();
std::unique_ptr<CliCommand> makeDecryptTextCommand();
std::unique_ptr<CliCommand> makeSettingCipherCommand();
std::unique_ptr<CliCommand> makeCadJobCommand();
std::unique_ptr<CliCommand> makeBrowsersCommand();
std::unique_ptr<CliCommand> makeToolLinkCommand();
std::unique_ptr<CliCommand> makeSchemixCommand();
std::unique_ptr<CliCommand> makeVersionCheckCommand();
std::unique_ptr<CliCommand> makeSelfUpdateCommand();
std::unique_ptr<CliCommand> makeDocumentCommand();
std::unique_ptr<CliCommand> makeArchiveVersionCommand();
std::unique_ptr<CliCommand> makeQrCommand();
std::unique_ptr<CliCommand> makeQuickAddCommand();
std::unique_ptr<CliCommand> makeBasketCommand();

namespace {

// kestrix-cli help [--list] [COMMAND]
class HelpCommand final : public CliCommand
{
public:
    // The reference stays valid because the registry owns this command and so outlives it;
    // CliRegistry's deleted copy also keeps the referenced object from being duplicated.
    explicit HelpCommand(const CliRegistry& registry) : m_registry(registry) {}

    QString name() const override { return QStringLiteral("help"); }
    QString summary() const override { return QStringLiteral("list the commands, or describe one"); }
    QString synopsis() const override { return QStringLiteral("[COMMAND]"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("COMMAND"), QStringLiteral("the command to describe")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {
            QCommandLineOption(QStringLiteral("list"), QStringLiteral("only the command names, one a line"))};
    }

    // Rules: more than one name, or --list together with a name, is a usage error. "help --list"
    // prints every name, "help" alone prints the program help, "help show" prints that command's
    // help, and "help nope" writes to err only and returns CliBadInput.
    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        if (args.size() > 1) {
            return usageError(*this, context.err);
        }
        QString text;
        if (parser.isSet(QStringLiteral("list"))) {
            if (!args.isEmpty()) {
                return usageError(*this, context.err);
            }
            // The names come out sorted, because commands() sorts them, and "help" is among them.
            for (const CliCommand* command : m_registry.commands()) {
                text += command->name() + u'\n';
            }
        } else if (args.isEmpty()) {
            text = programHelp(m_registry);
        } else if (const CliCommand* command = m_registry.find(args.first())) {
            text = commandHelp(*command);
        } else {
            context.err << "unknown command: " << args.first() << "\n";
            return CliBadInput;
        }
        context.out.write(text.toUtf8());
        return CliOk;
    }

private:
    const CliRegistry& m_registry;
};

} // namespace

// Help is registered first in every registry, test registries too. It reads the registry when it
// runs, not when it is built, so commands added after it are still listed.
CliRegistry::CliRegistry()
{
    add(std::make_unique<HelpCommand>(*this));
}

void CliRegistry::add(std::unique_ptr<CliCommand> command)
{
    // Names are not checked for duplicates; find() returns the earliest added, so a later command
    // named "help" could never be reached by name.
    m_commands.push_back(std::move(command));
}

const CliCommand* CliRegistry::find(const QString& name) const
{
    // A linear scan in insertion order with an exact, case-sensitive name match.
    for (const auto& command : m_commands) {
        if (command->name() == name) {
            return command.get();
        }
    }
    return nullptr;
}

std::vector<const CliCommand*> CliRegistry::commands() const
{
    std::vector<const CliCommand*> result;
    for (const auto& command : m_commands) {
        result.push_back(command.get());
    }
    // QString's operator< compares UTF-16 code units, so the order is case-sensitive: "Zeta" sorts
    // before "alpha". std::sort is not stable, so commands with equal names have no fixed order.
    std::sort(result.begin(), result.end(),
              [](const CliCommand* a, const CliCommand* b) { return a->name() < b->name(); });
    return result;
}

// A new command: one file in this folder with a CliCommand subclass and its make...Command()
// factory, the factory's declaration at the top of this file and one line below. Help, the
// man pages and the shell completion pick it up from there.
const CliRegistry& standardCommands()
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe. The lambda returns a unique_ptr because CliRegistry has a deleted copy
    // constructor and so cannot be returned by value; the object also stays at one address, which
    // HelpCommand's reference needs.
    static const std::unique_ptr<CliRegistry> registry = [] {
        auto commands = std::make_unique<CliRegistry>();
        // The order of the add() calls does not change what help lists, since commands() sorts. It
        // matters only when two commands share a name.
        commands->add(makeResourceCommand());
        commands->add(makeShowCommand());
        commands->add(makeSearchCommand());
        commands->add(makeClipboardCommand());
        commands->add(makeLookupCommand());
        commands->add(makeFilterCommand());
        commands->add(makeLinksCommand());
        commands->add(makeReportCommand());
        commands->add(makeTableCommand());
        commands->add(makeDatasheetCommand());
        commands->add(makeDeliveryCommand());
        commands->add(makeOrderIdCommand());
        commands->add(makeCheckCommand());
        commands->add(makeConfigureCallCommand());
        commands->add(makeConfigureResultCommand());
        commands->add(makePartsListCommand());
        commands->add(makeRowCommand());
        commands->add(makeKeysCommand());
        commands->add(makeEncryptCommand());
        commands->add(makeEncryptTextCommand());
        commands->add(makeDecryptTextCommand());
        commands->add(makeSettingCipherCommand());
        commands->add(makeCadJobCommand());
        commands->add(makeBrowsersCommand());
        commands->add(makeToolLinkCommand());
        commands->add(makeSchemixCommand());
        commands->add(makeVersionCheckCommand());
        commands->add(makeSelfUpdateCommand());
        commands->add(makeDocumentCommand());
        commands->add(makeArchiveVersionCommand());
        commands->add(makeQrCommand());
        commands->add(makeQuickAddCommand());
        commands->add(makeBasketCommand());
        return commands;
    }();
    return *registry;
}

} // namespace kx
