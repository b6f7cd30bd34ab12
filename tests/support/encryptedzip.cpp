/*
 * Builds an AES-256 encrypted zip with libzip. The old file is removed, each map entry is added
 * from its bytes and encrypted with the password, and zip_close then writes the archive. Any
 * failure discards the archive and returns a message, while success returns an empty text.
 */
#include "encryptedzip.h"

#include <QFile>
#include <zip.h>

namespace kx::test {

QString writeEncryptedZip(const QString& path, const std::map<QString, QByteArray>& entries,
                          const QByteArray& password)
{
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        return QStringLiteral("cannot create %1 (libzip error %2)").arg(path).arg(error);
    }
    for (const auto& [name, bytes] : entries) {
        // With freep 0, libzip neither copies nor frees the bytes; they are read at zip_close, so
        // the map must outlive this function's loop, which it does.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256,
                                                 password.constData()) != 0) {
            const QString message =
                QStringLiteral("cannot add %1: %2").arg(name, QString::fromUtf8(zip_strerror(archive)));
            // Once zip_file_add succeeds the archive owns the source, so it is freed here only
            // when adding failed.
            if (index < 0) {
                zip_source_free(source);
            }
            zip_discard(archive);
            return message;
        }
    }
    if (zip_close(archive) != 0) {
        const QString message = QString::fromUtf8(zip_strerror(archive));
        // A failed zip_close leaves the archive open, so it must still be discarded.
        zip_discard(archive);
        return QStringLiteral("cannot write %1: %2").arg(path, message);
    }
    return {};
}

} // namespace kx::test
