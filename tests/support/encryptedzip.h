#pragma once

#include <QByteArray>
#include <QString>
#include <map>

namespace kx::test {

// Writes a zip archive whose entries are all AES-256 encrypted with the password, as the delivered
// archives are; an existing file is replaced. Returns what failed, or an empty text.
QString writeEncryptedZip(const QString& path, const std::map<QString, QByteArray>& entries,
                          const QByteArray& password);

} // namespace kx::test
