#pragma once

#include <QString>

namespace kx {

class CliRegistry;

// The documents built from the same commands and options as kestrix-cli's help, at build time
// by kestrix-clidoc: the manual pages and the bash completion. A new command shows up in all of
// them without further work.

// man page kestrix-cli(1): every command with its usage, arguments and options, the common
// options and the exit codes.
QString cliManPage(const CliRegistry& registry);
// man page kestrix(1): the window's switches and file argument, and the program folder.
QString windowManPage();
// A bash completion script for kestrix-cli: commands, their options and the values of options.
QString bashCompletion(const CliRegistry& registry);

} // namespace kx
