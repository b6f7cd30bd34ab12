#pragma once

#include "cli/command.h"
#include "partslist/partslistfile.h"

namespace kx {

struct PartsList;

// The exchange formats of the partslist command (export and import-tarvel) and what the basket
// command shares with them.

// Options the partslist command offers for its exchange subcommands.
QList<QCommandLineOption> partsListExchangeOptions();

// partslist export FILE --format F [--list NAME] [-o OUT]
int runPartsListExport(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                       CliContext& context);
// partslist import-tarvel FILE (the table on standard input)
int runImportTarvel(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                    CliContext& context);

// Reads the ".KX+" file into list (name: --list, else the file's name); on failure writes the
// message and returns false.
bool readListFile(const QString& path, const QCommandLineParser& parser, CliContext& context,
                  const AddInfoLookup& lookup, PartsList& list);
// The list already in the ".KX+" file, with its column widths; an empty list when there is no
// file yet. On a damaged file writes the message and returns false.
bool readExistingListFile(const QString& path, const AddInfoLookup& lookup, CliContext& context, PartsList& list);
// The list in the ".KX+" file, with its column widths; on a missing or damaged file writes the
// message and returns false.
bool readListWithWidths(const QString& path, const AddInfoLookup& lookup, CliContext& context, PartsList& list);
// The bytes to standard output, or atomically into the -o file; a code of CliExit.
int writeOutput(const QByteArray& bytes, const QCommandLineParser& parser, CliContext& context);

} // namespace kx
