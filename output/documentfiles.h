#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kx {

class CatalogueList;
class ZipArchive;

// "Datasheet 123: A/B.pdf" -> "Datasheet 123 AB.pdf": the characters \ / : * ? " < > | & # $ [ ]
// removed, as a suggested file name must be valid on every desktop.
QString sanitizeFileName(const QString& name);

// The name with the suffix inserted before its last ".": ("123.pdf", "EN") -> "123EN.pdf".
QString nameWithSuffix(const QString& name, const QString& suffix);

// An archive entry name or a server's file name that may become a file name in a folder of ours:
// not empty, no "..", no separators, no drive letter or other ":" and no control characters.
bool isPlainFileName(const QString& name);

// Extracts one entry of an archive into the folder as name-with-suffix and returns the file's
// path; empty when the entry is missing or unreadable, the name is not a plain file name or the
// file cannot be written (a viewer holds it open). The file is written whole or not at all.
QString extractFromArchive(const ZipArchive& archive, const QString& name, const QString& suffix,
                           const QString& folder);

// The catalogue chapters of a part number: the line of the PDF index that belongs to the part
// number's line of the part-number index, split at ";" (the second name without whitespace).
// nullopt when the part number is not listed; an index line without a usable name gives an
// empty list.
std::optional<QStringList> cataloguePdfNames(const CatalogueList& partNoIndex, const CatalogueList& pdfIndex,
                                             const QString& partNo);

} // namespace kx
