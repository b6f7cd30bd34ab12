#pragma once

#include "tools/catgen/catalogue.h"

#include <QString>
#include <string>
#include <vector>

namespace kx::catgen {

enum class Encoding
{
    Utf8WithMark,
    Utf16LeWithMark,
    Ascii
};

// Writes DIR/NAME.txt: the lines in the encoding, each ended by CR LF. Throws std::runtime_error
// when the file cannot be written or a line does not fit the encoding.
void writeResource(const QString& dir, const QString& name, Encoding encoding,
                   const std::vector<std::string>& lines);

// Every catalogue resource except PROGRAMSTRINGS, which has its own sources.
void writeCatalogueResources(const Catalogue& catalogue, const QString& dir);

} // namespace kx::catgen
