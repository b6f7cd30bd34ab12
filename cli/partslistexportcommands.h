#pragma once

#include "cli/command.h"

namespace kx {

// The parts-list exports of kestrix-cli: `partslist xlsx` and `partslist richcopy`. Their
// options join those of the partslist command; -o OUT is the one the exchange formats declare.
QList<QCommandLineOption> partsListExportOptions();
// args: the positional arguments after the subcommand name.
int runPartsListXlsx(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                     CliContext& context);
int runPartsListRichCopy(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                         CliContext& context);

} // namespace kx
