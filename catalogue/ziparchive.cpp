/*
 * Wraps libzip for read-only access to an archive. For the object's lifetime it holds a shared
 * flock on its own descriptor. Only open creates an instance, and contains and read rely on its
 * zip handle. The destructor discards the zip handle before it unlocks and closes the descriptor.
 * The free functions parse the "Version.txt" date and check a file's tail without opening it as an
 * archive.
 */
#include "catalogue/ziparchive.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <zip.h>

namespace kx {

ZipArchive::~ZipArchive()
{
    if (m_zip) {
        zip_discard(m_zip);
    }
    if (m_fd >= 0) {
        flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
}

std::unique_ptr<ZipArchive> ZipArchive::open(const QString& path, const QByteArray& password, QString* error)
{
    auto fail = [error](const QString& reason) -> std::unique_ptr<ZipArchive> {
        if (error) {
            *error = reason;
        }
        return nullptr;
    };

    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail(QStringLiteral("Cannot open %1").arg(path));
    }
    std::unique_ptr<ZipArchive> archive(new ZipArchive);
    archive->m_path = path;
    archive->m_fd = fd;
    // The lock is non-blocking and its result is ignored. If another process holds an exclusive
    // lock, opening still goes on without a lock.
    flock(fd, LOCK_SH | LOCK_NB);

    // zip_fdopen takes ownership of the descriptor it is given, so hand it a duplicate and keep
    // ours for the lock.
    const int zipFd = ::dup(fd);
    int zipError = 0;
    archive->m_zip = zipFd >= 0 ? zip_fdopen(zipFd, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
    // Only the duplicate is closed here. The original descriptor is unlocked and closed by the
    // destructor when archive goes out of scope.
    if (!archive->m_zip) {
        if (zipFd >= 0) {
            ::close(zipFd);
        }
        return fail(QStringLiteral("%1 is not a readable zip archive").arg(path));
    }
    if (!password.isEmpty()) {
        zip_set_default_password(archive->m_zip, password.constData());
    }
    return archive;
}

bool ZipArchive::contains(const QString& entry) const
{
    return zip_name_locate(m_zip, entry.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

std::optional<QByteArray> ZipArchive::read(const QString& entry) const
{
    const zip_int64_t index = zip_name_locate(m_zip, entry.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return std::nullopt;
    }
    // Entries are small index lists and pictures; anything absurd is a damaged archive.
    constexpr zip_uint64_t kMaxEntrySize = 512ull * 1024 * 1024;
    if (stat.size > kMaxEntrySize) {
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_int64_t total = 0;
    // zip_fread may return fewer bytes than asked for, hence the loop. A zero or negative return
    // stops the loop, and the size check below turns the short read into nullopt.
    while (total < zip_int64_t(stat.size)) {
        const zip_int64_t n = zip_fread(file, bytes.data() + total, stat.size - zip_uint64_t(total));
        if (n <= 0) {
            break;
        }
        total += n;
    }
    zip_fclose(file);
    if (total != zip_int64_t(stat.size)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QDate> parseArchiveDate(const QByteArray& versionText)
{
    QByteArray text = versionText;
    if (text.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 3);
    }
    // Line breaks are removed everywhere, not just at the end, so a date split over lines is
    // joined before the fixed positions are read.
    text.replace('\r', QByteArray()).replace('\n', QByteArray());
    text = text.trimmed();
    if (text.size() < 10) {
        return std::nullopt;
    }
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    // The characters at positions 4 and 7 are not checked, so any separator is accepted. Any text
    // after the first 10 characters is ignored.
    const int year = text.mid(0, 4).toInt(&yearOk);
    const int month = text.mid(5, 2).toInt(&monthOk);
    const int day = text.mid(8, 2).toInt(&dayOk);
    const QDate date(year, month, day);
    if (!yearOk || !monthOk || !dayOk || !date.isValid()) {
        return std::nullopt;
    }
    return date;
}

std::optional<QDate> archiveDate(const ZipArchive& archive, QString* error)
{
    const std::optional<QByteArray> text = archive.read(QStringLiteral("Version.txt"));
    std::optional<QDate> date = text ? parseArchiveDate(*text) : std::nullopt;
    if (!date && error) {
        *error = QStringLiteral("Version.txt not found in file: ") + archive.path();
    }
    return date;
}

bool hasEndOfCentralDirectory(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 22) {
        return false;
    }
    // The signature is looked for exactly 22 bytes before the end. An archive with a trailing
    // comment has it earlier, and this returns false.
    if (!file.seek(file.size() - 22)) {
        return false;
    }
    const QByteArray tail = file.read(4);
    return tail == QByteArray("PK\x05\x06", 4);
}

} // namespace kx
