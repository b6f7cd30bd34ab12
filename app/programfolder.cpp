/*
 * Tests writability by really creating a uniquely named temporary file in the folder, not by
 * reading permission bits.
 */
#include "app/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kx {

bool isProgramFolderWritable(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return false;
    }
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrix-write-probe-XXXXXX")));
    return probe.open(); // removed again when probe goes
}

} // namespace kx
