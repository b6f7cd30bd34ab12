/*
 * Builds the help texts of the command-line tool from the commands in a registry and from the
 * option lists defined here. table lays out any two-column list and optionText renders one option.
 * programHelp and commandHelp combine these with usageLine and exitCodes. commonOptions feeds both
 * help texts, while helpOption and versionOption appear only in the program help.
 */
#include "cli/usage.h"

#include "base/interfacestrings.h"
#include "cli/command.h"
#include "cli/registry.h"

namespace kx {

namespace {

const QString kProgram = QStringLiteral("kestrix-cli");

QString optionText(const QCommandLineOption& option)
{
    // A one-letter alias of a long name follows it: "--output, -o".
    QString text = QStringLiteral("--") + option.names().constFirst();
    // Names after the first that are longer than one letter are left out; names {"output", "o"}
    // with value name FILE give "--output, -o FILE", and quantity with value name Q gives
    // "--quantity Q".
    for (const QString& alias : option.names().mid(1)) {
        if (alias.size() == 1) {
            text += QStringLiteral(", -") + alias;
        }
    }
    if (!option.valueName().isEmpty()) {
        text += u' ' + option.valueName();
    }
    return text;
}

// Two columns: the left one as wide as its widest entry.
QString table(const QList<std::pair<QString, QString>>& rows)
{
    // With left entries "check" and "datasheet" the width is 9, so every right entry starts at
    // column 2 + 9 + 2 = 13; leftJustified pads but does not cut, and an empty list gives an empty
    // string.
    qsizetype width = 0;
    for (const auto& [left, right] : rows) {
        width = std::max(width, left.size());
    }
    QString text;
    for (const auto& [left, right] : rows) {
        text += QStringLiteral("  ") + left.leftJustified(width + 2) + right + u'\n';
    }
    return text;
}

QString optionTable(const QList<QCommandLineOption>& options)
{
    QList<std::pair<QString, QString>> rows;
    for (const QCommandLineOption& option : options) {
        rows.append({optionText(option), option.description()});
    }
    return table(rows);
}

} // namespace

QList<QCommandLineOption> commonOptions()
{
    return {
        QCommandLineOption(QStringLiteral("range"), QStringLiteral("product range (default WW)"),
                           QStringLiteral("WW|DACH|EMEA|GCN|IN|NAM|NAS|SAM|SEA")),
        QCommandLineOption(
            QStringLiteral("language"),
            QStringLiteral("interface language entry 0..%1 (default 10)").arg(kLanguageEntries - 1),
            QStringLiteral("INDEX")),
        QCommandLineOption(QStringLiteral("outdated"), QStringLiteral("include outdated articles")),
        QCommandLineOption(QStringLiteral("data-folder"), QStringLiteral("data folder with additional files"),
                           QStringLiteral("DIR")),
        QCommandLineOption(QStringLiteral("gateway"), QStringLiteral("API gateway base address"),
                           QStringLiteral("URL")),
        QCommandLineOption(QStringLiteral("key"), QStringLiteral("API gateway key"), QStringLiteral("KEY")),
        QCommandLineOption(QStringLiteral("settings"),
                           QStringLiteral("settings file to use (default: none, the defaults apply)"),
                           QStringLiteral("FILE")),
    };
}

QCommandLineOption helpOption()
{
    return QCommandLineOption(QStringLiteral("help"),
                              QStringLiteral("print this help; after a command, that command's help"));
}

QCommandLineOption versionOption()
{
    return QCommandLineOption(QStringLiteral("version"),
                              QStringLiteral("print the program version (before any command)"));
}

QString usageLine(const CliCommand& command)
{
    QString line = QStringLiteral("usage: ") + kProgram + u' ' + command.name();
    // The synopsis is added only when non-empty, and " [options]" only for commands with options
    // of their own; the common options never count here.
    if (!command.synopsis().isEmpty()) {
        line += u' ' + command.synopsis();
    }
    if (!command.options().isEmpty()) {
        line += QStringLiteral(" [options]");
    }
    return line + u'\n';
}

QString programHelp(const CliRegistry& registry)
{
    QString text = QStringLiteral("usage: ") + kProgram + QStringLiteral(" [options] COMMAND [arguments]\n") +
                   QStringLiteral("       ") + kProgram + QStringLiteral(" help [COMMAND]\n\ncommands:\n");
    QList<std::pair<QString, QString>> rows;
    for (const CliCommand* command : registry.commands()) {
        rows.append({command->name(), command->summary()});
    }
    text += table(rows);
    text += QStringLiteral("\noptions (before or after the command, also as --option=value):\n");
    QList<QCommandLineOption> options = commonOptions();
    // --help and --version are listed only here, not in commonOptions, so the common list at the
    // end of each command's help leaves them out.
    options << helpOption() << versionOption();
    text += optionTable(options);
    QStringList codes;
    // Each exit code is shown as its number and meaning, all joined with commas on one line in the
    // order exitCodes returns them.
    for (const auto& [code, meaning] : exitCodes()) {
        codes << QString::number(code) + u' ' + meaning;
    }
    text += QStringLiteral("\nexit codes: ") + codes.join(QStringLiteral(", ")) + u'\n';
    return text;
}

QList<std::pair<int, QString>> exitCodes()
{
    return {{CliOk, QStringLiteral("success")},
            {CliNotFound, QStringLiteral("not found")},
            {CliBadInput, QStringLiteral("bad input or usage")},
            {CliServiceError, QStringLiteral("service error")}};
}

QString commandHelp(const CliCommand& command)
{
    QString text = usageLine(command) + command.summary() + u'\n';
    if (!command.arguments().isEmpty()) {
        QList<std::pair<QString, QString>> rows;
        for (const CliArgument& argument : command.arguments()) {
            rows.append({argument.name, argument.description});
        }
        text += QStringLiteral("\narguments:\n") + table(rows);
    }
    if (!command.options().isEmpty()) {
        text += QStringLiteral("\noptions:\n") + optionTable(command.options());
    }
    QStringList common;
    for (const QCommandLineOption& option : commonOptions()) {
        // Only the long names are listed; their descriptions are in the program help named at the
        // end.
        common << QStringLiteral("--") + option.names().constFirst();
    }
    text += QStringLiteral("\ncommon options: ") + common.join(QStringLiteral(", ")) + QStringLiteral(" (") +
            kProgram + QStringLiteral(" help)\n");
    return text;
}

} // namespace kx
