#pragma once

#include "cli/command.h"

namespace kx {

// The mass download and the CAD basket of the partslist command.

QList<QCommandLineOption> partsListMassDownloadOptions();

// partslist massdownload FILE --to DIR --what KIND [--pause MS] [--archives DIR]
int runPartsListMassDownload(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                             CliContext& context);
// partslist cadbasket FILE [-o JOB]
int runPartsListCadBasket(const CliCommand& command, const QStringList& args, const QCommandLineParser& parser,
                          CliContext& context);

} // namespace kx
