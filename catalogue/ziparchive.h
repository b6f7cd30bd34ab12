#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

struct zip;

namespace kx {

// A password-protected zip archive kept open for the whole run. The file is held with a shared
// lock so that cooperating writers (an installer, a second copy of the program updating the
// working copy) wait until we are done with it.
class ZipArchive
{
public:
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // nullptr and a reason in *error when the file cannot be opened as a zip archive.
    static std::unique_ptr<ZipArchive> open(const QString& path, const QByteArray& password,
                                            QString* error = nullptr);

    QString path() const { return m_path; }
    bool contains(const QString& entry) const;
    // The bytes of one entry (name compared without regard to case); nullopt when it is missing
    // or cannot be read (wrong password, damaged data).
    std::optional<QByteArray> read(const QString& entry) const;

private:
    ZipArchive() = default;

    QString m_path;
    int m_fd = -1;
    zip* m_zip = nullptr;
};

// The date in an archive's "Version.txt": "YYYY-MM-DD" at fixed positions after the marks and
// line breaks are removed. nullopt when the text holds no valid date.
std::optional<QDate> parseArchiveDate(const QByteArray& versionText);

// Reads "Version.txt"; a missing entry or a malformed date is an error with the message shown
// to the user.
std::optional<QDate> archiveDate(const ZipArchive& archive, QString* error);

// True when the file is at least 22 bytes long and its last 22 bytes start with the
// end-of-central-directory signature: a cheap check that a copy is not truncated.
bool hasEndOfCentralDirectory(const QString& path);

} // namespace kx
