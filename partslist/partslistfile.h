#pragma once

#include "partslist/partslistentry.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kx {

class ProductListExtensions;

// A parts-list stream or file that cannot be read: truncated, damaged or not a parts list.
class PartsListReadError : public std::runtime_error
{
public:
    explicit PartsListReadError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

inline constexpr int kPartsListColumns = 21;
using ColumnWidths = std::array<int, kPartsListColumns>;

// What one list looks like in the stream: its entries and the widths of columns 0..19 (the
// width of column 20 is kept beside the stream).
struct PartsListStreamContent
{
    std::vector<PartsListEntry> entries;
    // Absent when the stream holds no entries: the widths are then left as they were.
    std::optional<std::array<int, 20>> widths;
};

// Additional information i (1..9) of a part number, as the data-folder files give it now.
using AddInfoLookup = std::function<QString(const QString& partNo, int i)>;
AddInfoLookup addInfoLookup(const ProductListExtensions& extensions);

// The parts-list stream: little-endian 32-bit integers, strings as byte count + UTF-8 bytes.
// Delivery time, additional information and running number are not stored.
QByteArray writePartsListStream(const std::vector<PartsListEntry>& entries, const ColumnWidths& widths);

// Reads a whole stream. Delivery times come back empty, additional information is looked up
// again, running numbers are 1..n. A stream that ends inside a number, carries an unreadable
// colour, a negative entry count or bytes after the widths throws PartsListReadError; the
// caller's list is then left alone because nothing is returned.
PartsListStreamContent readPartsListStream(const QByteArray& bytes, const AddInfoLookup& lookup);

// Files larger than this are refused before they are read: no parts list comes near it.
inline constexpr qint64 kMaxPartsListFileSize = 64 * 1024 * 1024;

// Writes the stream to a ".KX+" file through a temporary that replaces the file only when
// everything was written. Returns an error text, empty on success; the old file is kept on error.
QString savePartsListFile(const QString& path, const QByteArray& stream);
// Reads a ".KX+" file; throws PartsListReadError with a message naming the file.
PartsListStreamContent loadPartsListFile(const QString& path, const AddInfoLookup& lookup);

// Dropped and loaded files must end in exactly ".KX+" (letter case counts).
bool isPartsListFileName(const QString& path);
// The list name a loaded file gives: the file name without folder and extension.
QString listNameFromFile(const QString& path);

} // namespace kx
