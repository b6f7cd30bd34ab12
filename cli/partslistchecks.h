#pragma once

#include "cli/command.h"

namespace kx {

// The checks and links of the partslist command: check, delivery, compare and portal.

QList<QCommandLineOption> partsListCheckOptions();

// partslist check FILE: the configuration check; the remarks go into FILE, one line per entry out.
int runPartsListCheck(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                      CliContext& context);
// partslist delivery FILE [--quantity-from-list]: each entry's delivery time, one line per entry.
int runPartsListDelivery(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                         CliContext& context);
// partslist compare FILE [--selected I,...]: the product-comparison link of the entries.
int runPartsListCompare(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                        CliContext& context);
// partslist portal FILE: the customer-portal link of the list.
int runPartsListPortal(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                       CliContext& context);

} // namespace kx
