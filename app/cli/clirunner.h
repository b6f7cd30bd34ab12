#pragma once

#include "app/clioptions.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace kx {

class ResourceSource;

// kestrix-cli without the process around it, so tests can run commands in-process.
// arguments: without the program name; in: the standard input of commands that read one
// (null: the process's stdin). Returns the exit code.
int runCli(const QStringList& arguments, const ResourceSource& resources, QIODevice& out, QTextStream& err,
           QIODevice* in = nullptr);

// Splits the common options off; the rest (command and its own arguments) stays in rest.
// false with a message in *error for a malformed common option.
bool parseCommonOptions(const QStringList& arguments, CliOptions& options, QStringList& rest, QString* error);

} // namespace kx
