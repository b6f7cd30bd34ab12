#pragma once

#include "app/clioptions.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace kx {

class ProductList;
class ResourceSource;
struct ProductRow;

// kestrix-cli partslist read FILE | partslist add FILE [--quantity Q] QUERY...
int partsListCommand(const QStringList& args, const ResourceSource& resources, const CliOptions& options,
                     QIODevice& out, QTextStream& err);

// The row a query of the command line names: a part number (leading zeros ignored), else a type
// code; nullptr when neither is in the list.
const ProductRow* findQueryRow(const ProductList& list, const QString& query);

} // namespace kx
