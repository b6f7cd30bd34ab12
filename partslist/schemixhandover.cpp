/*
 * Writes the document into a temporary file that is kept, then starts the program detached on it.
 * A failed open, short write or failed flush gives an empty result. Once the file is written, its
 * path is returned even when the program cannot be started.
 */
#include "partslist/schemixhandover.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

namespace kx {

SchemixStart startSchemix(const QString& program, const QByteArray& document, const QString& folder)
{
    SchemixStart result;
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("tmpXXXXXX.xml")));
    file.setAutoRemove(false);
    if (!file.open() || file.write(document) != document.size() || !file.flush()) {
        if (file.isOpen()) {
            file.remove();
        }
        return result;
    }
    result.file = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    result.started = !program.isEmpty() && QFileInfo(program).isFile() &&
                     QProcess::startDetached(program, {result.file}, QFileInfo(program).absolutePath());
    return result;
}

} // namespace kx
