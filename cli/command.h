#pragma once

#include "cli/clioptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QIODevice>
#include <QList>
#include <QStringList>
#include <QTextStream>

namespace kx {

class ResourceSource;
class SettingsStore;

// Everything a command may use from the program around it. The runner builds it once per run:
// commands never read the environment, the person's settings or the embedded resources on their own.
struct CliContext
{
    const ResourceSource& resources;
    // The file given with --settings, else a temporary store with the defaults.
    SettingsStore& settings;
    CliOptions options;
    // Decided by the runner from the user's domain, as the window decides it.
    bool internalMode = false;
    QIODevice& out;
    QTextStream& err;
    // The standard input, for the commands that read one.
    QIODevice& in;
    // Who runs the tool, decided by the runner: the login name (the basket names its owner; with
    // the domain, the names behind the key numbers of the data-file cipher).
    QString userName = {};
    QString userDomain = {};
};

// A positional argument as help shows it.
struct CliArgument
{
    QString name;
    QString description;
};

// One kestrix-cli command. The runner parses its options (and the common ones) with a
// QCommandLineParser built from options(); help is generated from the same description.
class CliCommand
{
public:
    virtual ~CliCommand() = default;

    virtual QString name() const = 0;
    // One line for the command list of help.
    virtual QString summary() const = 0;
    // What follows the command name in the usage line: positionals and required choices,
    // e.g. "PARTNO (--text | --html)". Optional options are added as "[options]".
    virtual QString synopsis() const = 0;
    virtual QList<CliArgument> arguments() const { return {}; }
    virtual QList<QCommandLineOption> options() const { return {}; }

    // parser holds the command's options and positional arguments; returns a CliExit code.
    virtual int run(const QCommandLineParser& parser, CliContext& context) const = 0;
};

// Writes message and the command's usage line to the error stream; returns CliBadInput.
int usageError(const CliCommand& command, QTextStream& err, const QString& message = {});

// True when the option was given more than once in one of names (e.g. two output forms).
qsizetype countGiven(const QCommandLineParser& parser, const QStringList& names);

} // namespace kx
