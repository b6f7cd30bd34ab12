/*
 * Assembles the PROGRAMSTRINGS resource lines from a folder holding entries.tsv and per-language
 * text files. Each non-comment row of entries.tsv is one language entry. Its leading columns
 * become that entry's first lines as they stand, and its strings-file column names the .txt file
 * that supplies the remaining kLinesPerEntry - kFirstInterfaceString lines. Each text file is read
 * once and shared by the entries that use it, and the result holds kLanguageEntries *
 * kLinesPerEntry lines, one entry after another.
 */
#include "tools/catgen/programstrings.h"

#include "base/stringnumbers.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <map>
#include <stdexcept>

namespace kx::catgen {

namespace {

constexpr int kColumns = 11; // index, lines 0 to 8, strings file
constexpr int kStringsColumn = 10;
// Optional: the entry's own country name (line 202, the "Contact Norvane <country>" hint) where
// entries of several countries share one strings file.
constexpr int kCountryColumn = 11;
// The line within an entry that a non-empty country column replaces.
constexpr int kCountryLine = strings::CountryName;

// Drops a leading UTF-8 byte-order mark, turns CRLF into LF and removes the one empty element a
// final newline leaves. Empty lines inside the file are kept, and the function throws when the
// file cannot be opened.
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

} // namespace

std::vector<std::string> buildProgramStrings(const QString& dir)
{
    const QDir folder(dir);
    std::vector<QStringList> entries;
    for (const QString& line : readLines(folder.filePath(QStringLiteral("entries.tsv")))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Rows must have 11 or 12 tab-separated fields and be numbered 0, 1, 2 and so on, counting
        // only the rows that are neither blank nor comments.
        if ((fields.size() != kColumns && fields.size() != kColumns + 1) ||
            fields.first().toInt() != int(entries.size())) {
            throw std::runtime_error("entries.tsv: malformed row for entry " +
                                     std::to_string(entries.size()));
        }
        entries.push_back(fields);
    }
    if (int(entries.size()) != kLanguageEntries) {
        throw std::runtime_error("entries.tsv: expected " + std::to_string(kLanguageEntries) + " entries");
    }

    const int stringCount = kLinesPerEntry - kFirstInterfaceString;
    std::map<QString, QStringList> stringFiles;
    const auto strings = [&](const QString& stem) -> const QStringList& {
        // A stem without its own file falls back to en.txt. The cache key is the file actually
        // read, so every fallback shares one copy.
        const QString file = folder.exists(stem + QStringLiteral(".txt")) ? stem : QStringLiteral("en");
        auto it = stringFiles.find(file);
        if (it == stringFiles.end()) {
            QStringList lines = readLines(folder.filePath(file + QStringLiteral(".txt")));
            if (lines.size() != stringCount) {
                throw std::runtime_error(QString(file + QStringLiteral(".txt")).toStdString() +
                                         ": expected " + std::to_string(stringCount) + " lines");
            }
            // std::map keeps element references valid across later inserts, so a reference handed
            // out earlier stays usable.
            it = stringFiles.emplace(file, std::move(lines)).first;
        }
        return it->second;
    };

    std::vector<std::string> lines;
    lines.reserve(std::size_t(kLanguageEntries * kLinesPerEntry));
    for (const QStringList& entry : entries) {
        // Columns 1 to kFirstInterfaceString become the entry's leading lines unchanged.
        for (int i = 1; i <= kFirstInterfaceString; ++i) {
            lines.push_back(entry.at(i).toStdString());
        }
        const QStringList& texts = strings(entry.at(kStringsColumn));
        for (int n = kFirstInterfaceString; n < kLinesPerEntry; ++n) {
            // value returns an empty string when the row has no twelfth column, so only rows that
            // give a country replace line kCountryLine.
            const QString country = entry.value(kCountryColumn);
            const QString& text =
                n == kCountryLine && !country.isEmpty() ? country : texts.at(n - kFirstInterfaceString);
            lines.push_back(text.toStdString());
        }
    }
    return lines;
}

} // namespace kx::catgen
