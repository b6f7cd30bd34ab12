#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <utility>

namespace kx {

class CliCommand;
class CliRegistry;

// The texts of kestrix-cli help, built from the registered commands and their options so that
// help, the man pages and the shell completion generated from it never drift from the parsers.

// The options every command accepts, and --help; --version only before a command.
QList<QCommandLineOption> commonOptions();
QCommandLineOption helpOption();
QCommandLineOption versionOption();

// "usage: kestrix-cli NAME SYNOPSIS [options]"
QString usageLine(const CliCommand& command);
// kestrix-cli help: usage, every command with its summary, the common options, the exit codes.
QString programHelp(const CliRegistry& registry);
// The exit codes with their meaning, as help and the manual page list them.
QList<std::pair<int, QString>> exitCodes();
// kestrix-cli help COMMAND: its usage, summary, arguments and options.
QString commandHelp(const CliCommand& command);

} // namespace kx
