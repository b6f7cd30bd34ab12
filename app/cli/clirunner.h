#pragma once

#include "app/clioptions.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace kx {

class ResourceSource;

// kestrix-cli without the process around it, so tests can run commands in-process.
// arguments: without the program name. Returns the exit code.
int runCli(const QStringList& arguments, const ResourceSource& resources, QIODevice& out, QTextStream& err);

// Splits the common options off; the rest (command and its own arguments) stays in rest.
// false with a message in *error for a malformed common option.
bool parseCommonOptions(const QStringList& arguments, CliOptions& options, QStringList& rest, QString* error);

} // namespace kx
