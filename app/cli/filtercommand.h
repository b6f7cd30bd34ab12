#pragma once

#include "app/clioptions.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace kx {

class ResourceSource;

// "filter": focuses a tree node, switches filters on, filters a freshly built list and prints
// the row counter and the part numbers of the visible rows.
int filterCommand(const QStringList& args, const ResourceSource& resources, const CliOptions& options,
                  QIODevice& out, QTextStream& err);

} // namespace kx
