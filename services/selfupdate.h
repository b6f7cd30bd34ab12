#pragma once

#include "services/httptransport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kx {

// The new executable on the maker's web site (site ends with "/"); always the English locale.
QString selfUpdateSource(const QString& site);
// The SHA-256 published beside it.
QString selfUpdateDigestAddress(const QString& source);

// The digest in a ".sha256" file: 64 lower-case hexadecimal digits, optionally followed by blanks
// and a file name, optionally ended by a line break. Nothing for any other content.
std::optional<QByteArray> digestFromChecksumFile(const QByteArray& text);
// SHA-256 of data, as 32 raw bytes.
QByteArray sha256(const QByteArray& data);
// The signature of the checksum file, published beside it + ".sig" (Base64).
QString selfUpdateSignatureAddress(const QString& source);
// Whether signature (raw bytes) is the signature of message by the key in publicKeyPem (a PEM
// public key: Ed25519, or RSA or EC with SHA-256). False for an unreadable key.
bool verifySignature(const QByteArray& publicKeyPem, const QByteArray& message, const QByteArray& signature);

// Whether the program may write into a folder: creating "chk.tmp" there as a new file must
// succeed (it is removed at once). A "chk.tmp" left behind makes the folder count as not writable,
// as does a folder that does not exist.
bool isFolderWritable(const QString& folder);

// The file a replaced program is kept in: the path with its extension replaced by ".old".
QString oldFileOf(const QString& executable);

struct SelfUpdateResult
{
    bool replaced = false;
    // The messages to show, in order; the last one says what went wrong.
    QStringList messages;
};

// Replaces `target` by the executable at `source`, but only once the download is complete and its
// SHA-256 matches the one published beside it. The download goes to a temporary file beside the
// target first; then the target becomes its ".old" file and the new file takes its place with the
// target's permissions plus the owner's run permission. Whatever fails, the target is left as it
// was (restored from ".old" when the last move fails). signingKey: when not empty, the checksum
// file must also carry a valid signature by this public key, so that only the maker's builds are
// installed, wherever the download came from.
SelfUpdateResult selfUpdate(HttpTransport& transport, const QString& source, const QString& target,
                            const QByteArray& signingKey = {});

} // namespace kx
