/*
 * Replaces a program file with a downloaded one, but only after verifying it. A checksum file
 * supplies a SHA-256 digest, optionally signed with a given public key, and the download must
 * match that digest. selfUpdate drives the steps in a fixed order: clear the old backup, download
 * checksum, signature and file, verify, write a temporary copy beside the target, then swap by two
 * renames. The address helpers derive the checksum and signature locations from the source
 * address, and the remaining functions are the individual checks and file steps.
 */
#include "services/selfupdate.h"

#include "services/servicecall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace kx {

namespace {
// A checksum file is one short line; anything longer is not one.
constexpr qsizetype kMaxChecksumFileBytes = 4096;

// A plain GET with a fixed User-Agent. Transport exceptions reach selfUpdate's catch.
HttpResponse download(HttpTransport& transport, const QString& url)
{
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers.append(qMakePair(QByteArray("User-Agent"), QByteArray("kestrix")));
    return transport.send(request);
}

// Renames with the system's error number, which the failure message names.
int renameFile(const QString& from, const QString& to)
{
    // Returns 0 on success, otherwise errno. It returns -1 when errno is zero, so a failure is
    // never reported as 0.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
        return 0;
    }
    return errno ? errno : -1;
}
} // namespace

QString selfUpdateSource(const QString& site)
{
    // The path is appended to site with no separator added.
    return site + QStringLiteral("net/en-gb_gb/SupportPortal/Downloads/363471/Kestrix.exe");
}

QString selfUpdateDigestAddress(const QString& source)
{
    return source + QStringLiteral(".sha256");
}

// The signature covers the checksum file, so its address is "<source>.sha256.sig".
QString selfUpdateSignatureAddress(const QString& source)
{
    return selfUpdateDigestAddress(source) + QStringLiteral(".sig");
}

bool verifySignature(const QByteArray& publicKeyPem, const QByteArray& message, const QByteArray& signature)
{
    // A failure at any step gives false, and each path frees what it has allocated.
    BIO* bio = BIO_new_mem_buf(publicKeyPem.constData(), static_cast<int>(publicKeyPem.size()));
    if (!bio) {
        return false;
    }
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key) {
        return false;
    }
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Edwards keys sign the message itself; the others a SHA-256 of it.
    const int type = EVP_PKEY_id(key);
    const EVP_MD* digest = type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448 ? nullptr : EVP_sha256();
    // Valid only when both the init and the one-shot verify return 1. A missing context also gives
    // false.
    const bool valid =
        context && EVP_DigestVerifyInit(context, nullptr, digest, nullptr, key) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.constData()),
                         static_cast<size_t>(signature.size()),
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<size_t>(message.size())) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return valid;
}

std::optional<QByteArray> digestFromChecksumFile(const QByteArray& text)
{
    // The size limit is checked before the pattern runs, so oversized input is rejected cheaply.
    if (text.size() > kMaxChecksumFileBytes) {
        return std::nullopt;
    }
    // Accepts exactly 64 lower-case hex digits. They may be followed by blanks and a file name,
    // then at most one line end; upper-case hex is rejected. A match gives 32 digest bytes.
    static const QRegularExpression form(
        QStringLiteral("\\A([0-9a-f]{64})(?:[ \\t]+[^\\r\\n]*)?(?:\\r?\\n)?\\z"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(text));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return QByteArray::fromHex(match.captured(1).toLatin1());
}

// Returns an empty array on failure, which can never equal the 32-byte expected digest.
QByteArray sha256(const QByteArray& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), static_cast<size_t>(data.size()), digest, &length, EVP_sha256(),
                   nullptr) != 1) {
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length));
}

bool isFolderWritable(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return false;
    }
    // NewOnly means an existing chk.tmp in the folder makes the check fail as well.
    QFile probe(QDir(folder).filePath(QStringLiteral("chk.tmp")));
    if (!probe.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        return false;
    }
    probe.close();
    probe.remove();
    return true;
}

// completeBaseName drops only the last suffix, so "app/tool.exe" gives "app/tool.old".
QString oldFileOf(const QString& executable)
{
    const QFileInfo info(executable);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".old"));
}

SelfUpdateResult selfUpdate(HttpTransport& transport, const QString& source, const QString& target,
                            const QByteArray& signingKey)
{
    SelfUpdateResult result;
    const QString downloadFailed = QStringLiteral("Error while downloading ") + source;
    // Each failure appends its message and optional reason, then returns a copy with replaced
    // still false.
    const auto fail = [&result](const QString& message, const QString& reason = {}) {
        result.messages << message;
        if (!reason.isEmpty()) {
            result.messages << reason;
        }
        return result;
    };

    const QFileInfo targetInfo(target);
    if (!targetInfo.isFile()) {
        return fail(downloadFailed, target + QStringLiteral(" is not an existing file"));
    }
    const QString oldFile = oldFileOf(target);
    // A backup left by an earlier update is removed first, so the target can later be renamed to
    // that name.
    if (QFileInfo::exists(oldFile) && !QFile::remove(oldFile)) {
        return fail(QStringLiteral("Cannot delete ") + oldFile);
    }

    HttpResponse digestAnswer;
    HttpResponse signatureAnswer;
    HttpResponse fileAnswer;
    try {
        // Each download happens only after its prerequisites arrived: the signature needs the
        // checksum and a key, and the file needs both. Any thrown error from them ends here.
        digestAnswer = download(transport, selfUpdateDigestAddress(source));
        if (digestAnswer.status == 200 && !signingKey.isEmpty()) {
            signatureAnswer = download(transport, selfUpdateSignatureAddress(source));
        }
        if (digestAnswer.status == 200 && (signingKey.isEmpty() || signatureAnswer.status == 200)) {
            fileAnswer = download(transport, source);
        }
    } catch (const std::exception& e) {
        return fail(downloadFailed, QString::fromUtf8(e.what()));
    }
    // Statuses are checked in the order checksum, signature, file, so the first missing piece is
    // the one reported.
    if (digestAnswer.status != 200) {
        return fail(downloadFailed, QStringLiteral("No checksum at ") + selfUpdateDigestAddress(source) +
                                        QStringLiteral(": ") + statusLine(digestAnswer));
    }
    const std::optional<QByteArray> expected = digestFromChecksumFile(digestAnswer.body);
    if (!expected) {
        return fail(downloadFailed, QStringLiteral("The checksum file is not a SHA-256 digest"));
    }
    if (!signingKey.isEmpty()) {
        if (signatureAnswer.status != 200) {
            return fail(downloadFailed, QStringLiteral("No signature at ") +
                                            selfUpdateSignatureAddress(source) + QStringLiteral(": ") +
                                            statusLine(signatureAnswer));
        }
        // Base64 decoding is strict, and a decoding error is reported the same way as a bad
        // signature.
        const auto signature = QByteArray::fromBase64Encoding(signatureAnswer.body.trimmed(),
                                                              QByteArray::AbortOnBase64DecodingErrors);
        // The key verifies the raw checksum-file bytes. The program file is tied to that signature
        // only through the digest check below.
        if (!signature || !verifySignature(signingKey, digestAnswer.body, *signature)) {
            return fail(downloadFailed,
                        QStringLiteral("The checksum file is not signed by the update signing key"));
        }
    }
    if (fileAnswer.status != 200) {
        return fail(downloadFailed, statusLine(fileAnswer));
    }
    // An empty body is rejected even though its digest is well defined.
    if (fileAnswer.body.isEmpty() || sha256(fileAnswer.body) != *expected) {
        return fail(downloadFailed,
                    QStringLiteral("The download does not match its SHA-256 checksum (%1 bytes)")
                        .arg(fileAnswer.body.size()));
    }

    // The verified bytes go beside the target first, so that the last step is a rename.
    QTemporaryFile fresh(
        targetInfo.dir().filePath(targetInfo.fileName() + QStringLiteral(".download-XXXXXX")));
    // The temporary file sits in the target's folder with a random suffix. Auto-removal deletes it
    // on every early return.
    if (!fresh.open() || fresh.write(fileAnswer.body) != fileAnswer.body.size() || !fresh.flush()) {
        return fail(downloadFailed, QStringLiteral("Cannot write beside ") + target + QStringLiteral(": ") +
                                        fresh.errorString());
    }
    fresh.close();
    // Keeps the target's permissions and adds owner read, write and execute.
    fresh.setPermissions(targetInfo.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner |
                         QFileDevice::WriteOwner);

    // The target moves aside first. If this fails, only the temporary file existed, and it is
    // auto-removed.
    if (const int error = renameFile(target, oldFile)) {
        return fail(target + QStringLiteral(" rename failed with error: ") + QString::number(error));
    }
    if (const int error = renameFile(fresh.fileName(), target)) {
        // The attempt to move the backup back into place is not itself checked.
        renameFile(oldFile, target);
        return fail(downloadFailed,
                    QStringLiteral("Cannot move the download into place, error: ") + QString::number(error));
    }
    // The new file now carries the target's name, so auto-removal must be turned off to keep it.
    fresh.setAutoRemove(false);
    result.replaced = true;
    return result;
}

} // namespace kx
