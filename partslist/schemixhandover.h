#pragma once

#include <QByteArray>
#include <QString>

namespace kx {

// Hands a Schemix document to the program: the document goes into a new file with a unique name
// beginning "tmp" in the given folder, and the program is started with that file's full path as
// its only argument (no shell, so nothing in the path can become a command). The file is left
// for the program, which reads it after it has started.
struct SchemixStart
{
    bool started = false;
    // The file written; empty when it could not be written (then nothing was started).
    QString file;
};
SchemixStart startSchemix(const QString& program, const QByteArray& document, const QString& folder);

} // namespace kx
