/*
 * Reads the data folder's customer-number file as text lines. The result is an empty list when no
 * folder is set or the file is missing or cannot be opened.
 */
#include "catalogue/customernumbers.h"

#include "catalogue/datafolder.h"
#include "catalogue/inifile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kx {

QStringList readCustomerNumbers(const QString& folder)
{
    if (folder.isEmpty()) {
        return {};
    }
    const QString name = findDataFile(folder, QStringLiteral("Customers"));
    if (name.isEmpty()) {
        return {};
    }
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = decodeTextFile(file.readAll()).split(lineBreak);
    // Whitespace-only lines are dropped, and the lines that stay are not trimmed.
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

} // namespace kx
