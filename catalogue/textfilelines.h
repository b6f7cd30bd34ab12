#pragma once

#include <QString>
#include <QStringList>

namespace kx {

// A data-folder text file read as plain lines for rewriting: the commands that change such a
// file keep its encoding and replace it whole, so a failed write leaves the old file as it was.
struct TextFileLines
{
    enum class Encoding
    {
        Ansi,      // Windows-1252
        Utf8,      // UTF-8 without a mark
        Utf8Mark,  // UTF-8 with a byte-order mark
        Utf16Mark, // UTF-16LE with a byte-order mark
    };

    QStringList lines;
    Encoding encoding = Encoding::Ansi;

    // utf8WithoutMark: take unmarked files that are valid UTF-8 as UTF-8 (else always the code
    // page, as the encryption commands read them). False when the file cannot be read.
    bool read(const QString& path, bool utf8WithoutMark = true);
    // Every line ends with CR LF; written through a temporary file that replaces the old one.
    bool write(const QString& path, QString* error = nullptr) const;
};

} // namespace kx
