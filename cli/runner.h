#pragma once

#include "cli/clioptions.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace kx {

class CliRegistry;
class ResourceSource;

// kestrix-cli without the process around it, so tests can run commands in-process.
// arguments: without the program name; in: the standard input of commands that read one
// (null: the process's stdin). Returns the exit code.
int runCli(const QStringList& arguments, const ResourceSource& resources, QIODevice& out, QTextStream& err,
           QIODevice* in = nullptr);
// The same with other commands (tests give commands test doubles of their services).
int runCli(const CliRegistry& registry, const QStringList& arguments, const ResourceSource& resources,
           QIODevice& out, QTextStream& err, QIODevice* in = nullptr);

} // namespace kx
