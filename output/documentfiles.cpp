/*
 * Turns names coming from catalogues, archives and servers into file names and files. It cleans
 * suggested names, inserts a suffix before the extension, and rejects names that could leave the
 * target folder. It extracts an archive entry under such a checked name, and finds a part number's
 * catalogue PDF names through two indexes aligned by line.
 */
#include "output/documentfiles.h"

#include "catalogue/cataloguelist.h"
#include "catalogue/ziparchive.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace kx {

QString sanitizeFileName(const QString& name)
{
    static const QString kRemoved = QStringLiteral("\\/:*?\"<>|&#$[]");
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        if (!kRemoved.contains(c)) {
            result += c;
        }
    }
    return result;
}

QString nameWithSuffix(const QString& name, const QString& suffix)
{
    // The last dot is used, so only the final extension moves: ("a.b.pdf", "EN") gives
    // "a.bEN.pdf"; a name without a dot gets the suffix at its end.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) {
        return name + suffix;
    }
    return name.left(dot) + suffix + name.mid(dot);
}

bool isPlainFileName(const QString& name)
{
    // trimmed() rejects names made only of whitespace; any "..", even inside a name such as
    // "a..b", is refused.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String(".."))) {
        return false;
    }
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) {
            return false;
        }
    }
    return true;
}

QString extractFromArchive(const ZipArchive& archive, const QString& name, const QString& suffix,
                           const QString& folder)
{
    const QString target = nameWithSuffix(name, suffix);
    // Both names are checked, because the suffix becomes part of the name that is written.
    if (!isPlainFileName(name) || !isPlainFileName(target)) {
        return {};
    }
    const std::optional<QByteArray> bytes = archive.read(name);
    if (!bytes) {
        return {};
    }
    const QString path = QDir(folder).filePath(target);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an earlier file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        return {};
    }
    return path;
}

std::optional<QStringList> cataloguePdfNames(const CatalogueList& partNoIndex, const CatalogueList& pdfIndex,
                                             const QString& partNo)
{
    if (partNo.isEmpty()) {
        return std::nullopt;
    }
    const int line = partNoIndex.indexOf(partNo);
    if (line < 0) {
        return std::nullopt;
    }
    // The two indexes are matched by line number; a line past the end of the PDF index reads as an
    // empty record, which gives an empty list rather than nullopt.
    const QString record = line < pdfIndex.count() ? pdfIndex.line(line) : QString();
    const QStringList parts = record.split(u';');
    QStringList names;
    const QString first = parts.value(0).trimmed();
    if (!first.isEmpty()) {
        names << first;
    }
    if (parts.size() > 1) {
        QString second = parts.at(1);
        // Every whitespace character is removed from the second name, while the first is only
        // trimmed: " x ; Ch 2.pdf" gives "x" and "Ch2.pdf". Fields after the second are ignored.
        second.remove(QRegularExpression(QStringLiteral("\\s")));
        if (!second.isEmpty()) {
            names << second;
        }
    }
    return names;
}

} // namespace kx
