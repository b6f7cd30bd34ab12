// The write-back of the additional-search-key dialog into the data-folder files.
#include "catalogue/searchkeyfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kx;

namespace {

// Each test gets a new fixture and so a new empty temporary folder, removed with it.
class SearchKeyFiles : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    // A failed open ends only this helper, not the test.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing or unreadable file reads as an empty array, so comparisons fail on content instead
    // of stopping.
    QByteArray read(const QString& name)
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A confirmed edit for part 100 that adds key P-9; written out it becomes
    // "P-9=100;KSC-10;;;;;;;;x|y": the part number, id1, seven empty fields and addInfo4 as the
    // tenth field.
    SearchKeyEdit edit()
    {
        SearchKeyEdit e;
        e.confirmed = true;
        e.partNo = QStringLiteral("100");
        e.key.key = QStringLiteral("P-9");
        e.key.partNo = QStringLiteral("100");
        e.key.id1 = QStringLiteral("KSC-10");
        e.key.addInfo4 = QStringLiteral("x|y");
        return e;
    }
};

TEST_F(SearchKeyFiles, KeyLineIsAppendedOrReplacesTheSelectedKey)
{
    write("AdditionalSearchkey.txt",
          "[Settings]\r\nAdditionalSearchDescription=Plant\r\n[Additional_SearchKey]\r\n"
          "P-1=100;A;;;\r\nP-1=200;B;;;\r\n");
    SearchKeyEdit e = edit();
    EXPECT_TRUE(writeSearchKeyEdit(dir.path(), e).keyWritten);
    // The new line goes after the last existing line, with CR LF kept.
    EXPECT_TRUE(read("AdditionalSearchkey.txt").endsWith("P-1=200;B;;;\r\nP-9=100;KSC-10;;;;;;;;x|y\r\n"));

    // Replaces P-1 while two P-1 lines exist.
    e.replaceKey = QStringLiteral("P-1");
    e.key.key = QStringLiteral("P-1");
    EXPECT_TRUE(writeSearchKeyEdit(dir.path(), e).keyWritten);
    EXPECT_TRUE(read("AdditionalSearchkey.txt").contains("\r\nP-1=100;KSC-10;;;;;;;;x|y\r\nP-1=200;B;;;\r\n"))
        << "only the first line of the key";

    const QByteArray before = read("AdditionalSearchkey.txt");
    // A replace target that the file no longer holds.
    e.replaceKey = QStringLiteral("P-404");
    e.filterFiles[0] = QStringLiteral("ProductFilter1.txt");
    write("ProductFilter1.txt", "[PartNumbers]\r\n");
    e.filterChecked[0] = true;
    const SearchKeyWriteResult gone = writeSearchKeyEdit(dir.path(), e);
    EXPECT_TRUE(gone.keyGone);
    // Nothing is written: the key file stays byte for byte as before.
    EXPECT_EQ(read("AdditionalSearchkey.txt"), before);
    EXPECT_EQ(read("ProductFilter1.txt"), "[PartNumbers]\r\n") << "a vanished key skips the other files too";
}

TEST_F(SearchKeyFiles, KeyNeedsConfirmationACustomerNumberAndExactlyThatFileName)
{
    // Only a name with a suffix after the base name exists here.
    write("AdditionalSearchkey_Acme.txt", "[Additional_SearchKey]\r\n");
    SearchKeyEdit e = edit();
    EXPECT_FALSE(writeSearchKeyEdit(dir.path(), e).keyWritten);
    EXPECT_EQ(read("AdditionalSearchkey_Acme.txt"), "[Additional_SearchKey]\r\n");
    write("AdditionalSearchkey.txt", "[Additional_SearchKey]\r\n");
    e.confirmed = false;
    EXPECT_FALSE(writeSearchKeyEdit(dir.path(), e).keyWritten);
    e.confirmed = true;
    // An empty key also blocks the write, even when confirmed.
    e.key.key.clear();
    EXPECT_FALSE(writeSearchKeyEdit(dir.path(), e).keyWritten);
    EXPECT_EQ(read("AdditionalSearchkey.txt"), "[Additional_SearchKey]\r\n");
}

TEST_F(SearchKeyFiles, FiltersAndInformationAreWrittenAlsoWhenCancelled)
{
    // Part 100 appears twice exactly and once with a leading blank, below a Settings section that
    // is kept.
    write("ProductFilter2_Fav.txt",
          "[Settings]\r\nAllowEdit=1\r\n[PartNumbers]\r\n100\r\n200\r\n100\r\n 100\r\n");
    write("ProductFilter3.txt", "[PartNumbers]\r\n");
    write("AdditionalInformation1.txt", "[Additional_Information]\r\n1000=a\r\n100=b\r\n10=c\r\n");
    SearchKeyEdit e = edit();
    // Unconfirmed, yet the filter and information files are still written.
    e.confirmed = false;
    e.filterFiles[1] = QStringLiteral("ProductFilter2_Fav.txt");
    e.filterFiles[2] = QStringLiteral("ProductFilter3.txt");
    // Filter 2 holds the row but is now unchecked, so the row must go; filter 3 is checked and
    // lacks it, so it is added.
    e.filterChecked[1] = false;
    e.rowInFilter[1] = true;
    e.filterChecked[2] = true;
    e.infoFiles[0] = QStringLiteral("AdditionalInformation1.txt");
    e.info[0] = QStringLiteral("new");
    const SearchKeyWriteResult result = writeSearchKeyEdit(dir.path(), e);
    EXPECT_EQ(read("ProductFilter2_Fav.txt"), "[Settings]\r\nAllowEdit=1\r\n[PartNumbers]\r\n200\r\n 100\r\n")
        << "every equal line goes, compared exactly";
    EXPECT_EQ(read("ProductFilter3.txt"), "[PartNumbers]\r\n100\r\n");
    EXPECT_EQ(read("AdditionalInformation1.txt"), "[Additional_Information]\r\n1000=a\r\n100=new\r\n10=c\r\n")
        << "a part number that is a prefix of another changes only its own line";
    // The result reports each filter's new state and the information value written.
    EXPECT_EQ(result.filterFlags[1], false);
    EXPECT_EQ(result.filterFlags[2], true);
    EXPECT_EQ(result.info[0], QStringLiteral("new"));
    EXPECT_TRUE(result.failedFiles.isEmpty());
}

TEST_F(SearchKeyFiles, AFileThatCannotBeWrittenStaysWholeAndIsReported)
{
    // Root ignores file permissions, so the write would succeed and the case would prove nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the administrator writes into read-only folders";
    }
    write("ProductFilter1.txt", "[PartNumbers]\r\n");
    QFile::setPermissions(dir.filePath("ProductFilter1.txt"), QFile::ReadOwner);
    // In a read-only folder the file cannot be replaced.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    SearchKeyEdit e = edit();
    e.filterFiles[0] = QStringLiteral("ProductFilter1.txt");
    e.filterChecked[0] = true;
    const SearchKeyWriteResult result = writeSearchKeyEdit(dir.path(), e);
    // Write permission returns before any check, so the temporary folder can still be removed
    // afterwards.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(result.failedFiles, QStringList{QStringLiteral("ProductFilter1.txt")});
    // A file that failed reports no state rather than a false one.
    EXPECT_FALSE(result.filterFlags[0].has_value());
    EXPECT_EQ(read("ProductFilter1.txt"), "[PartNumbers]\r\n");
}

} // namespace
