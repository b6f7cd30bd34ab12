/*
 * Runs one kestrix-cli command line without a process, in two parse passes. The first parser takes
 * only the common options, --help and --version up to the command name. A second parser then
 * re-parses from the command name, using the common options plus that command's own. The common
 * options are read from both passes, the settings store is opened, standard input is bound, and
 * the command runs with a CliContext. Exceptions derived from std::exception become an error
 * message and CliBadInput.
 */
#include "cli/runner.h"

#include "app/session.h"
#include "base/interfacestrings.h"
#include "base/settingsstore.h"
#include "cli/command.h"
#include "cli/registry.h"
#include "cli/usage.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace kx {

namespace {

// Put in front of the arguments because QCommandLineParser::parse treats the first element as the
// program name.
const QString kProgram = QStringLiteral("kestrix-cli");

// Takes the common options the parser found; a later call overrides what an earlier one set,
// so options after the command win over those before it.
bool readCommonOptions(const QCommandLineParser& parser, CliOptions& options, QString& error)
{
    // productRangeFromCode may recognise the Limited range, but it is refused here with the same
    // "unknown range" message as a code it does not recognise.
    if (parser.isSet(QStringLiteral("range"))) {
        const QString value = parser.value(QStringLiteral("range"));
        const std::optional<ProductRange> range = productRangeFromCode(value);
        if (!range || *range == ProductRange::Limited) {
            error = QStringLiteral("unknown range: ") + value;
            return false;
        }
        options.range = *range;
    }
    if (parser.isSet(QStringLiteral("language"))) {
        bool ok = false;
        // toInt fails on non-digits. Valid values run from 0 to kLanguageEntries - 1; with 3
        // entries, "3" is rejected.
        options.language = parser.value(QStringLiteral("language")).toInt(&ok);
        if (!ok || options.language < 0 || options.language >= kLanguageEntries) {
            error = QStringLiteral("--language takes an entry from 0 to %1").arg(kLanguageEntries - 1);
            return false;
        }
    }
    // This flag can only switch the setting on; no option switches it back off.
    if (parser.isSet(QStringLiteral("outdated"))) {
        options.outdated = true;
    }
    // Only options that were given overwrite a value, so a value set before the command survives a
    // second call that lacks it.
    const auto text = [&parser](const QString& name, QString& target) {
        if (parser.isSet(name)) {
            target = parser.value(name);
        }
    };
    text(QStringLiteral("data-folder"), options.dataFolder);
    text(QStringLiteral("gateway"), options.gateway);
    text(QStringLiteral("key"), options.key);
    text(QStringLiteral("settings"), options.settingsFile);
    return true;
}

// The window enters internal mode for the maker's own domain; the tool decides it once, here.
bool internalModeOfThisUser()
{
    return qEnvironmentVariable("USERDOMAIN").compare(QLatin1String("NORVANE"), Qt::CaseInsensitive) == 0;
}

// The settings of one run: the given file, else an empty store in a folder of its own that is
// removed afterwards, so the defaults apply and nothing of the person's settings is read or written.
class RunSettings
{
public:
    // A named file must already exist as a regular file. m_folder is created together with
    // RunSettings, so a temporary folder exists even when a file is given; the error only arises
    // when that folder could not be created.
    bool open(const QString& file, QString& error)
    {
        if (!file.isEmpty()) {
            if (!QFileInfo(file).isFile()) {
                error = QStringLiteral("no settings file: ") + file;
                return false;
            }
            m_store = std::make_unique<SettingsStore>(file);
            return true;
        }
        if (!m_folder.isValid()) {
            error = QStringLiteral("cannot create a temporary settings folder");
            return false;
        }
        m_store = std::make_unique<SettingsStore>(m_folder.filePath(QStringLiteral("settings.ini")));
        return true;
    }
    // Valid only after open() returned true; until then m_store is null.
    SettingsStore& store() { return *m_store; }

private:
    // Declared before m_store, so it is destroyed after it: the store is closed before
    // QTemporaryDir removes its folder.
    QTemporaryDir m_folder;
    std::unique_ptr<SettingsStore> m_store;
};

} // namespace

// The message is optional, and the usage line follows it; the return value is always CliBadInput.
int usageError(const CliCommand& command, QTextStream& err, const QString& message)
{
    if (!message.isEmpty()) {
        err << message << "\n";
    }
    err << usageLine(command);
    return CliBadInput;
}

// optionNames() lists each occurrence the parser found, so an option given twice counts twice.
// With names {a, b}, "--a --b" gives 2.
qsizetype countGiven(const QCommandLineParser& parser, const QStringList& names)
{
    qsizetype count = 0;
    for (const QString& name : parser.optionNames()) {
        count += names.contains(name) ? 1 : 0;
    }
    return count;
}

int runCli(const QStringList& arguments, const ResourceSource& resources, QIODevice& out, QTextStream& err,
           QIODevice* in)
{
    return runCli(standardCommands(), arguments, resources, out, err, in);
}

int runCli(const CliRegistry& registry, const QStringList& arguments, const ResourceSource& resources,
           QIODevice& out, QTextStream& err, QIODevice* in)
{
    // Before the command: the common options, --help and --version; everything from the
    // command name on is the command's.
    QCommandLineParser top;
    // Everything after the first positional word, the command name, is kept as positional, so the
    // top parser does not reject the command's own options.
    top.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    top.addOptions(commonOptions());
    top.addOption(helpOption());
    top.addOption(versionOption());
    if (!top.parse(QStringList{kProgram} + arguments)) {
        err << top.errorText() << "\n" << programHelp(registry);
        return CliBadInput;
    }
    // --version is checked before --help and before the command, so it wins over both.
    if (top.isSet(versionOption())) {
        out.write((kProgram + u' ' + Session::programVersion() + u'\n').toUtf8());
        return CliOk;
    }
    QStringList rest = top.positionalArguments();
    // "--help" alone becomes "help", which prints the program help to out with CliOk.
    if (top.isSet(helpOption())) {
        // "--help COMMAND" reads as "help COMMAND".
        rest.prepend(QStringLiteral("help"));
    }
    // With no command at all, the program help goes to err and the exit code marks bad input.
    if (rest.isEmpty()) {
        err << programHelp(registry);
        return CliBadInput;
    }
    const CliCommand* command = registry.find(rest.first());
    if (!command) {
        err << "unknown command: " << rest.first() << "\n" << programHelp(registry);
        return CliBadInput;
    }

    QCommandLineParser parser;
    // The common options are added again so that they are also accepted after the command name.
    parser.addOptions(commonOptions());
    parser.addOption(helpOption());
    parser.addOptions(command->options());
    for (const CliArgument& argument : command->arguments()) {
        parser.addPositionalArgument(argument.name, argument.description);
    }

    // rest starts with the command name, which parse takes as the program name, so it is not among
    // the positional arguments.
    if (!parser.parse(rest)) {
        return usageError(*command, err, parser.errorText());
    }
    if (parser.isSet(helpOption())) {
        out.write(commandHelp(*command).toUtf8());
        return CliOk;
    }
    CliOptions options;
    RunSettings settings;
    QString error;
    // top is read first and parser second, so "--range A show --range B" ends with B. The settings
    // file is opened only once both passes have been read.
    if (!readCommonOptions(top, options, error) || !readCommonOptions(parser, options, error) ||
        !settings.open(options.settingsFile, error)) {
        return usageError(*command, err, error);
    }
    // Declared here so that the wrapper around stdin lives until the command returns.
    QFile standardInput;
    if (!in) {
        standardInput.open(stdin, QIODevice::ReadOnly);
        in = &standardInput;
    }
    CliContext context{resources, settings.store(), options, internalModeOfThisUser(), out, err, *in};
    // Falls back to USER when USERNAME is unset.
    context.userName = qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
    context.userDomain = qEnvironmentVariable("USERDOMAIN");
    // Only exceptions derived from std::exception are caught here; any others propagate to the
    // caller.
    try {
        return command->run(parser, context);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return CliBadInput;
    }
}

} // namespace kx
