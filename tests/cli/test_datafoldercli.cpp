// The data-folder commands of kestrix-cli: one row with every column, the key numbers, the
// encryption command on a file and the two text ciphers.
#include "base/textcipher.h"
#include "clitestbase.h"

#include <QFile>

using namespace kx;

namespace {

// Gives each test a data folder of its own with helpers to write and read its files; read returns
// empty bytes for a missing file.
class DataFolderCli : public test::CliTestBase
{
protected:
    QTemporaryDir data;

    // An ASSERT in a void helper only returns from the helper, so the test goes on after a failed
    // open.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name)
    {
        QFile file(data.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Empty pieces are dropped, so the trailing newline adds no line.
    QStringList lines() const { return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts); }
};

TEST_F(DataFolderCli, RowPrintsFifteenColumnsWithInformationFromTheDataFolder)
{
    // Information file 2 names its column Stock and gives n/a for articles without an entry; the
    // products file adds an article XV-77 of the folder's own.
    write("AdditionalInformation2.txt", "[Settings]\r\nAdditionalInformationDescription=Stock\r\n"
                                        "EmptyValueAdditionalInformation=n/a\r\n[Additional_Information]\r\n"
                                        "100=12 pcs\r\n");
    write("AdditionalProducts.txt", "[Additional_Products]\r\nXV-77;XVT-77;Own valve;;2\r\n");
    ASSERT_EQ(run({"row", "100", "--data-folder", data.path()}), 0) << errors.toStdString();
    const QString text = QString::fromUtf8(output);
    const QStringList rows = text.split(u'\n');
    ASSERT_EQ(rows.size(), 16) << text.toStdString(); // 15 lines and the end of the last
    EXPECT_EQ(rows.at(1).section(u'\t', 1), QStringLiteral("KSC-10"));
    EXPECT_EQ(rows.at(2).section(u'\t', 1), QStringLiteral("100"));
    // With no information file 1 the line is only the separating TAB.
    EXPECT_EQ(rows.at(5), QStringLiteral("\t")) << "column 5: no file 1";
    EXPECT_EQ(rows.at(6), QStringLiteral("Stock\t12 pcs"));

    // 200 has no entry, so the placeholder fills the column.
    ASSERT_EQ(run({"row", "200", "--data-folder", data.path()}), 0);
    EXPECT_EQ(QString::fromUtf8(output).split(u'\n').at(6), QStringLiteral("Stock\tn/a"));
    // The added product is found by row under its number and by search under its second code, with
    // its own description.
    ASSERT_EQ(run({"row", "XV-77", "--data-folder", data.path()}), 0);
    EXPECT_EQ(QString::fromUtf8(output).split(u'\n').at(3).section(u'\t', 1), QStringLiteral("Own valve"));
    ASSERT_EQ(run({"search", "XVT-77", "--data-folder", data.path()}), 0);
    EXPECT_TRUE(output.startsWith("XV-77\tXVT-77\tOwn valve\t1\tA\t"));

    // The visible-numbers list limits the range to 200, so 100 now exits 1.
    write("PartNumbers.txt", "[VisiblePartNumbers]\r\n200\r\n");
    EXPECT_EQ(run({"row", "100", "--data-folder", data.path()}), 1) << "outside the limited range";
    EXPECT_EQ(run({"row", "200", "--data-folder", data.path()}), 0);
}

TEST_F(DataFolderCli, EncryptedFileReadsBackThroughRow)
{
    // CRLF text with the Latin-1 byte for ä in a value, so the round trip must keep non-ASCII
    // text.
    const QByteArray plain = "[Settings]\r\nAdditionalInformationDescription=Place\r\n"
                             "[Additional_Information]\r\n100=shelf \xe4\r\n20=bin 3\r\n";
    write("AdditionalInformation1.txt", plain);
    // The file is enciphered in place: a marker line goes before the information header and the
    // values are replaced.
    ASSERT_EQ(run({"encrypt", "--scheme", "everybody", data.filePath("AdditionalInformation1.txt")}), 0)
        << errors.toStdString();
    const QByteArray enciphered = read("AdditionalInformation1.txt");
    EXPECT_TRUE(enciphered.contains("ECryptedX=1\r\n[Additional_Information]\r\n100="))
        << enciphered.constData();
    EXPECT_FALSE(enciphered.contains("shelf"));
    // Line 20 takes the key 18 + the everybody key.
    const int line20 = enciphered.indexOf("20=");
    // Takes the value after "20=" up to the CR.
    const QString value20 =
        QString::fromLatin1(enciphered.mid(line20 + 3, enciphered.indexOf('\r', line20) - line20 - 3));
    EXPECT_EQ(decryptDataText(value20, quint16(18 + 5839)), QStringLiteral("bin 3"));

    ASSERT_EQ(run({"row", "100", "--data-folder", data.path()}), 0);
    EXPECT_EQ(QString::fromUtf8(output).split(u'\n').at(5), QStringLiteral("Place\tshelf \u00e4"));
}

TEST_F(DataFolderCli, EncryptRefusesBadInputAndLeavesTheFileWhole)
{
    // One file lacks the information header, the other has a key that is not a number.
    const QByteArray noHeader = "[Settings]\r\nX=1\r\n100=a\r\n";
    const QByteArray badNumber = "[Additional_Information]\r\n100=a\r\nABC=b\r\n";
    write("none.txt", noHeader);
    write("bad.txt", badNumber);
    // Each failure must exit 2 with a message and leave the file as written: no header, a bad key,
    // a user number with a letter, the user scheme without a number, an unknown scheme and a
    // missing file.
    const struct
    {
        QStringList arguments;
        const char* file;
        QByteArray content;
    } cases[] = {
        {{"--scheme", "everybody", data.filePath("none.txt")}, "none.txt", noHeader},
        {{"--scheme", "everybody", data.filePath("bad.txt")}, "bad.txt", badNumber},
        {{"--scheme", "user", "--number", "12a4", data.filePath("bad.txt")}, "bad.txt", badNumber},
        {{"--scheme", "user", data.filePath("bad.txt")}, "bad.txt", badNumber},
        {{"--scheme", "nobody", data.filePath("bad.txt")}, "bad.txt", badNumber},
        {{"--scheme", "everybody", data.filePath("missing.txt")}, "bad.txt", badNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(run(QStringList{"encrypt"} + c.arguments), 2);
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_EQ(read(c.file), c.content);
    }
}

TEST_F(DataFolderCli, UserSchemeEnciphersLinesWithoutEqualsWholeAndMarksBeforeTheLastHeader)
{
    // With two headers only the lines after the last one are enciphered, and the marker goes right
    // before that header.
    write("p.txt", "[Additional_Information]\r\n1=a\r\n[Additional_Products]\r\nX-1;T;D\r\n");
    ASSERT_EQ(run({"encrypt", "--scheme", "user", "--number", "1234", data.filePath("p.txt")}), 0);
    // Split at LF only, so each line keeps its CR, which chopped(1) removes before deciphering;
    // the product line has no "=", so it is enciphered whole.
    const QList<QByteArray> fileLines = read("p.txt").split('\n');
    EXPECT_EQ(fileLines.at(1), "1=a\r") << "only the lines after the last header";
    EXPECT_EQ(fileLines.at(2), "CryptedX=1\r");
    EXPECT_EQ(decryptDataText(QString::fromLatin1(fileLines.at(4).chopped(1)), 1234),
              QStringLiteral("X-1;T;D"));
}

TEST_F(DataFolderCli, KeysAndTheTextCiphers)
{
    // keys prints two lines, user and domain, each starting with its label.
    ASSERT_EQ(run({"keys"}), 0);
    ASSERT_EQ(lines().size(), 2);
    EXPECT_TRUE(lines().at(0).startsWith(QStringLiteral("user ")));
    EXPECT_TRUE(lines().at(1).startsWith(QStringLiteral("domain D-")));

    // The same key enciphers and deciphers; 70000 does not fit the 16-bit key and a missing key is
    // refused, both exiting 2.
    ASSERT_EQ(run({"encrypt-text", "--key", "5839", "abc"}), 0);
    EXPECT_EQ(output, "3dfx\n");
    ASSERT_EQ(run({"decrypt-text", "--key", "5839", "3dfx"}), 0);
    EXPECT_EQ(output, "abc\n");
    EXPECT_EQ(run({"decrypt-text", "--key", "70000", "3dfx"}), 2);
    EXPECT_EQ(run({"encrypt-text", "abc"}), 2);

    // Non-ASCII text round-trips, and the token is compared with a fixed value, so the same input
    // must give the same token.
    ASSERT_EQ(run({"setting-cipher", "--encrypt", "t\u00f6k\u00e9n-123"}), 0);
    const QString token = QString::fromUtf8(output).trimmed();
    EXPECT_EQ(token, QStringLiteral("Ol0yC5jwQjpJ/SgviLZwxKfD1MTF2od4fJIt9yOEGDw="));
    ASSERT_EQ(run({"setting-cipher", "--decrypt", token}), 0);
    EXPECT_EQ(QString::fromUtf8(output), QStringLiteral("t\u00f6k\u00e9n-123\n"));
    // A token that decodes but is not a valid cipher text, and both directions at once, are
    // refused.
    EXPECT_EQ(run({"setting-cipher", "--decrypt", "QUJD"}), 2);
    EXPECT_EQ(run({"setting-cipher", "--encrypt", "--decrypt", "x"}), 2);
}

} // namespace

TEST_F(DataFolderCli, FilesBuiltIntoTheProgramTakeThePlaceOfTheFolders)
{
    // The folder's own file for column 2 and a product filter 1 with article 100 ...
    write("AdditionalInformation2.txt", "[Settings]\r\nAdditionalInformationDescription=Folder\r\n"
                                        "[Additional_Information]\r\n100=from the folder\r\n");
    // The folder's product filter 1 lists only 100.
    write("ProductFilter1.txt", "[Settings]\r\nFilterDescriptionShort=F1\r\n[PartNumbers]\r\n100\r\n");
    ASSERT_EQ(run({"row", "100", "--data-folder", data.path()}), 0) << errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(output).split(u'\n').at(6), QStringLiteral("Folder\tfrom the folder"));
    ASSERT_EQ(run({"filter", "--product-filter", "1", "--data-folder", data.path()}), 0)
        << errors.toStdString();
    EXPECT_TRUE(lines().contains(QStringLiteral("100"))) << output.toStdString();

    // ... give way to the program's own.
    resources.set("ADDITIONALINFORMATION2", "[Settings]\r\nAdditionalInformationDescription=Built\r\n"
                                            "[Additional_Information]\r\n100=built in\r\n");
    // The built-in filter lists only 200, so the filter output changes from 100 to 200.
    resources.set("PRODUCTFILTER1", "[Settings]\r\nFilterDescriptionShort=B1\r\n[PartNumbers]\r\n200\r\n");
    ASSERT_EQ(run({"row", "100", "--data-folder", data.path()}), 0) << errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(output).split(u'\n').at(6), QStringLiteral("Built\tbuilt in"));
    ASSERT_EQ(run({"filter", "--product-filter", "1", "--data-folder", data.path()}), 0)
        << errors.toStdString();
    EXPECT_FALSE(lines().contains(QStringLiteral("100"))) << output.toStdString();
    EXPECT_TRUE(lines().contains(QStringLiteral("200"))) << output.toStdString();
    // Without a data folder the built-in column is there all the same.
    ASSERT_EQ(run({"row", "100"}), 0) << errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(output).split(u'\n').at(6), QStringLiteral("Built\tbuilt in"));
}
