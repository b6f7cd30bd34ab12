/*
 * Checks the local archive layer against encrypted zip files written into a temporary exe folder
 * and a per-user local folder. parseArchiveDate reads the date text, and the fixture gives every
 * test fresh folders. On open, LocalArchives chooses between the master in the exe folder and the
 * working copy in the local folder by modification time, copying the master over when it is newer.
 * The pictures archive is then looked up by part number through parallel index lists. Damaged
 * archives and missing or unreadable members leave a feature switched off instead of failing.
 */
#include "catalogue/localarchives.h"
#include "catalogue/ziparchive.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "encryptedzip.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

#include <map>

using namespace kx;

namespace {

// The same password is used to write the archives and to open them, so only the wrong-password
// test can fail to read.
const QByteArray kPassword = "qwmzt";

// writeEncryptedZip reports success with an empty error string, and any text it returns aborts the
// test.
void writeZip(const QString& path, const std::map<QString, QByteArray>& entries, const QByteArray& password = kPassword)
{
    ASSERT_EQ(test::writeEncryptedZip(path, entries, password), QString());
}

void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Line i of PARTNO_ pairs with line i of PIC_ and SYM_. "1001" is the second part number, so it
// maps to 5002 and its pic and si0 entries, and "AB13" maps to 7004. "100" maps to 5001, which has
// no image entry. The part numbers are listed in case-insensitive order, which the binary search
// needs.
std::map<QString, QByteArray> picturesEntries(const QByteArray& version = "\xEF\xBB\xBF" "2025-08-07\r\n")
{
    return {
        {"Version.txt", version},
        {"PARTNO_.TXT", "\xEF\xBB\xBF" "100\r\n1001\r\nab12\r\nAB13\r\n"},
        {"PIC_.TXT", "5001\r\n5002\r\n5003\r\n5004\r\n"},
        {"SYM_.TXT", "7001\r\n7002\r\n7003\r\n7004\r\n"},
        {"pic/5002_378x283-j.jpg", "PHOTO"},
        {"si0/5002_30x30-j.jpg", "THUMB"},
        {"sy1/7004_90x67-j.jpg", "SMALLSYM"},
    };
}

} // namespace

// After the byte order mark and surrounding whitespace are skipped, year, month and day must sit
// at fixed positions. So "2024-1-2", with single-digit fields, is rejected, as are non-digits and
// month 13.
TEST(ArchiveDate, ReadsFixedPositions)
{
    const std::pair<QByteArray, QDate> cases[] = {
        {"2025-08-07", QDate(2025, 8, 7)},
        {"\xEF\xBB\xBF" "2024-12-31\r\n", QDate(2024, 12, 31)},
        {"  2024-01-02  ", QDate(2024, 1, 2)},
        {"2024-1-2", QDate()},
        {"YYYY-08-07", QDate()},
        {"2025-13-07", QDate()},
        {"", QDate()},
    };
    for (const auto& [text, date] : cases) {
        const std::optional<QDate> parsed = parseArchiveDate(text);
        EXPECT_EQ(parsed.value_or(QDate()), date) << text.constData();
    }
}

// Both folder paths end in a slash because the archive file names are appended to them directly.
class ArchiveFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("exe");
        QDir(dir.path()).mkpath("local");
        folders = {dir.path() + "/exe/", dir.path() + "/local/"};
    }
    QString master() const { return folders.exeFolder + "Pictures.PIC"; }
    QString working() const { return folders.localDataFolder + "Pictures.PIC"; }

    QTemporaryDir dir;
    LocalArchives::Folders folders;
};

TEST_F(ArchiveFolders, PicturesComeFromTheWorkingCopyByBinarySearch)
{
    writeZip(master(), picturesEntries());
    LocalArchives archives;
    archives.open(folders, kPassword);
    ASSERT_TRUE(archives.picturesAvailable());
    EXPECT_TRUE(QFile::exists(working())) << "the master is copied to the per-user folder";
    EXPECT_EQ(archives.picturesDate(), QDate(2025, 8, 7));
    EXPECT_EQ(archives.localPicture("1001", PictureKind::Photo), QByteArray("PHOTO"));
    EXPECT_EQ(archives.localPicture("1001", PictureKind::Thumbnail), QByteArray("THUMB"));
    EXPECT_EQ(archives.localPictureEntry("ab13", PictureKind::SmallSymbol), "sy1/7004_90x67-j.jpg")
        << "the index is sorted without regard to case";
    EXPECT_FALSE(archives.localPicture("999", PictureKind::Photo).has_value());
    EXPECT_FALSE(archives.localPicture("100", PictureKind::Photo).has_value()) << "listed, but no such entry";
}

TEST_F(ArchiveFolders, WrongPasswordReadsNothing)
{
    writeZip(master(), picturesEntries(), "other");
    LocalArchives archives;
    archives.open(folders, kPassword);
    EXPECT_FALSE(archives.picturesAvailable()) << "Version.txt cannot be read with the wrong password";
}

// The working copy is two days old and the master one day old, so the master replaces it and the
// date becomes 2025-08-07. The archives are closed and the working copy is then rewritten with the
// current time, which makes it newer, so open keeps it.
TEST_F(ArchiveFolders, NewerMasterReplacesWorkingCopyOlderDoesNot)
{
    writeZip(working(), picturesEntries("2020-01-01"));
    writeZip(master(), picturesEntries("2025-08-07"));
    const QDateTime now = QDateTime::currentDateTime();
    setModified(working(), now.addDays(-2));
    setModified(master(), now.addDays(-1));
    LocalArchives archives;
    archives.open(folders, kPassword);
    EXPECT_EQ(archives.picturesDate(), QDate(2025, 8, 7));
    archives.close();

    writeZip(working(), picturesEntries("2026-02-02"));
    setModified(working(), now);
    archives.open(folders, kPassword);
    EXPECT_EQ(archives.picturesDate(), QDate(2026, 2, 2)) << "a working copy newer than the master is kept";
}

// Each case reuses one LocalArchives object and reopens it, so a failed open must leave nothing
// from the previous state switched on.
TEST_F(ArchiveFolders, DamagedOrIncompleteArchivesSwitchTheFeatureOff)
{
    // A truncated working copy without a master: nothing to fall back to.
    writeZip(working(), picturesEntries());
    QFile file(working());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() / 2);
    file.close();
    LocalArchives archives;
    archives.open(folders, kPassword);
    EXPECT_FALSE(archives.picturesAvailable());

    // Garbage that merely ends with the end-of-directory signature.
    QFile garbage(working());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The signature and 18 zero bytes make a 22-byte end record that points at no real central
    // directory.
    garbage.write(QByteArray(100, 'x') + QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    garbage.close();
    archives.open(folders, kPassword);
    EXPECT_FALSE(archives.picturesAvailable());

    // A readable archive whose date is malformed.
    QFile::remove(working());
    writeZip(master(), picturesEntries("not a date"));
    archives.open(folders, kPassword);
    EXPECT_FALSE(archives.picturesAvailable());
    // The master was copied over the removed working copy first, which is why the error names the
    // working path.
    EXPECT_EQ(archives.lastError(), "Version.txt not found in file: " + working());
}

// No Version.txt is present, so the date is taken from the file's modification time. The second
// archive lacks OPINSTRFILES.TXT, and reopening switches the feature off.
TEST_F(ArchiveFolders, OperatingInstructionsNeedBothIndexes)
{
    const QString path = folders.exeFolder + "OperatingInstructions.CAT";
    writeZip(path, {{"OPINSTRDOCIDS.TXT", "100;1,2\r\n"}, {"OPINSTRFILES.TXT", "header\r\n1;a.pdf\r\n"}});
    const QDateTime stamp(QDate(2024, 5, 6), QTime(12, 0));
    setModified(path, stamp);
    LocalArchives archives;
    archives.open(folders, kPassword);
    ASSERT_TRUE(archives.operatingInstructionsAvailable());
    EXPECT_EQ(archives.operatingInstructionsDate(), QDate(2024, 5, 6)) << "no Version.txt: the file date";
    EXPECT_EQ(archives.instructionFiles().count(), 2);

    writeZip(path, {{"OPINSTRDOCIDS.TXT", "100;1,2\r\n"}});
    archives.open(folders, kPassword);
    EXPECT_FALSE(archives.operatingInstructionsAvailable());
}
