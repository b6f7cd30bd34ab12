#pragma once

#include "app/clioptions.h"
#include "search/productnodedata.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace kx {

class ResourceSource;

// A row as "show" prints it: part number, type code, description, packing unit, kind, star.
QString showLine(const ProductNodeData& row);

// kestrix-cli search [--matchcode] QUERY: the row the search field focuses for QUERY.
int searchCommand(const QStringList& args, const ResourceSource& resources, const CliOptions& options,
                  QIODevice& out, QTextStream& err);
// kestrix-cli lookup [--matchcode]: one query per input line, each from a fresh list state.
int lookupCommand(const QStringList& args, const ResourceSource& resources, const CliOptions& options,
                  QIODevice& in, QIODevice& out, QTextStream& err);

} // namespace kx
