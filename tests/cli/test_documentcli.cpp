// kestrix-cli document, archive-version and qr on the six-article catalogue, with archives and a
// download server of their own.

#include "catalogue/builddata.h"
#include "clitestbase.h"
#include "encryptedzip.h"
#include "gatewayserver.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace kx::test {
namespace {

// Builds a text entry as the archives hold it: a byte-order mark, then the lines joined with CRLF
// and one more CRLF after the last, all encoded as UTF-8; lines({"100", "543210"}) gives the mark
// followed by "100\r\n543210\r\n".
QByteArray lines(const QStringList& text)
{
    return (QStringLiteral("\uFEFF") + text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Before each test, writes three encrypted archives into a temporary folder and then runs the
// document-related commands against them; code keeps the exit code of the last run.
class DocumentCliTest : public CliTestBase
{
protected:
    void SetUp() override
    {
        CliTestBase::SetUp();
        // An ASSERT in SetUp stops the test before its body runs, so no case goes on without its
        // temporary folders.
        ASSERT_TRUE(archives.isValid());
        ASSERT_TRUE(out.isValid());
        // The command lines below never pass a password, so the archives are written with the
        // built-in default one.
        const QByteArray password = builddata::kDefaultArchivePassword;
        // Every archive carries the same version text. The archive-version test compares that text
        // with the dates the gateway lists.
        const QByteArray version = "2026-02-16\r\n";
        // writeEncryptedZip answers with an empty string on success and a message otherwise, so
        // comparing against QString() prints the message when a write fails.
        ASSERT_EQ(writeEncryptedZip(archives.filePath("Datasheets.EN.DAT"),
                                    {{"Version.txt", version}, {"543210.pdf", "%PDF-1.4 datasheet 543210"}},
                                    password),
                  QString());
        // Row n of PARTNO_.TXT pairs with row n of PDF.TXT. 543210 is the second row, so its
        // documentation is "KSC_en; KSC_acc_en", which splits at the semicolon into two files.
        ASSERT_EQ(writeEncryptedZip(archives.filePath("Catalog.EN.CAT"),
                                    {{"Version.txt", version},
                                     {"PARTNO_.TXT", lines({"100", "543210"})},
                                     {"PDF.TXT", lines({"KSC_en", "KSC_en; KSC_acc_en"})},
                                     {"KSC_en.pdf", "%PDF-1.4 KSC"},
                                     {"KSC_acc_en.pdf", "%PDF-1.4 KSC accessories"}},
                                    password),
                  QString());
        // OPINSTRDOCIDS maps a part number to document ids. Ids 2 and 3 are English, and id 3
        // names an entry one folder up. Only 1_de.pdf and 2_en.pdf are stored.
        ASSERT_EQ(
            writeEncryptedZip(archives.filePath("OperatingInstructions.CAT"),
                              {{"Version.txt", version},
                               {"OPINSTRDOCIDS.TXT", lines({"543210;1,2,3", "5432;9"})},
                               {"OPINSTRFILES.TXT", lines({"DocumentId;FileName;Language;Title;Edition;Kind",
                                                           "1;1_de.pdf;de;Zylinder KSC;2025-01;88",
                                                           "2;2_en.pdf;en;Cylinder KSC;2025-01;88",
                                                           "3;../3_en.pdf;en;Cylinder KSC;2025-02;91"})},
                               {"1_de.pdf", "%PDF-1.4 de"},
                               {"2_en.pdf", "%PDF-1.4 en"}},
                              password),
            QString());
    }

    // Runs one document command against the fixture's two folders and returns stdout split into
    // non-empty lines. The exit code goes to code for the caller to check.
    QStringList document(const QString& partNo, const QString& kind, const QStringList& more = {})
    {
        code = run(QStringList{"document", partNo, "--kind", kind, "--archives", archives.path(), "--out",
                               out.path()} +
                   more);
        return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir archives;
    QTemporaryDir out;
    int code = -1;
};

TEST_F(DocumentCliTest, LocalArchivesAreExtractedAndTheirPathsPrinted)
{
    // The datasheet entry is extracted under a name with the language suffix added, and its path
    // is printed with native separators.
    EXPECT_EQ(document("543210", "datasheet"),
              QStringList{QDir::toNativeSeparators(out.filePath("543210EN.pdf"))});
    EXPECT_EQ(code, 0);
    // Both chapters of 543210 are extracted, in the order PDF.TXT lists them.
    EXPECT_EQ(document("543210", "documentation"),
              (QStringList{out.filePath("KSC_en.pdf"), out.filePath("KSC_acc_en.pdf")}));
    QFile chapter(out.filePath("KSC_acc_en.pdf"));
    ASSERT_TRUE(chapter.open(QIODevice::ReadOnly));
    EXPECT_EQ(chapter.readAll(), QByteArray("%PDF-1.4 KSC accessories"));

    // An article the datasheet archive lacks: the web datasheet.
    const QStringList web = document("100", "datasheet");
    // Part 100 appears in the catalogue archive but not in the datasheet archive, so the command
    // prints exactly one line: "online", a tab and a download address.
    ASSERT_EQ(web.size(), 1);
    EXPECT_TRUE(web.first().startsWith("online\t") &&
                web.first().contains("/a/download-document/datasheet/100/"))
        << web.first().toStdString();
}

TEST_F(DocumentCliTest, ManualListsThePreselectedLanguageAndExtractsARow)
{
    // Only the English rows are listed, in id order. Each shows title, edition and a kind name:
    // kind 88 reads as operating instructions and kind 91 as assembly instructions.
    EXPECT_EQ(document("543210", "manual"), (QStringList{"Cylinder KSC\t2025-01\tOperating instructions",
                                                         "Cylinder KSC\t2025-02\tAssembly instructions"}));
    // --doc counts from 1 over the listed rows, so 1 picks id 2 and extracts 2_en.pdf.
    EXPECT_EQ(document("543210", "manual", {"--doc", "1"}), QStringList{out.filePath("2_en.pdf")});
    EXPECT_EQ(code, 0);
    // The second row names an entry outside the folder: nothing is written for it.
    document("543210", "manual", {"--doc", "2"});
    // Listed row 2 is id 3, whose entry name climbs out of the folder; the run ends with exit 3.
    EXPECT_EQ(code, 3);
    EXPECT_EQ(QDir(archives.path()).entryList({"*.pdf"}), QStringList{});
    // Only two rows are listed, so --doc 3 ends with exit 1.
    document("543210", "manual", {"--doc", "3"});
    EXPECT_EQ(code, 1);
    // A part number that only begins another one has no local documents.
    const QStringList none = document("5432", "manual");
    // This check accepts either a silent stderr or a "not found" message, and it does not pin the
    // exit code.
    EXPECT_TRUE(errors.isEmpty() || errors.contains("not found")) << errors.toStdString();
}

TEST_F(DocumentCliTest, BadInputIsRefusedWithExitTwo)
{
    // An unknown kind is exit 2, and so is --doc together with the datasheet kind.
    document("543210", "brochure");
    EXPECT_EQ(code, 2);
    document("543210", "datasheet", {"--doc", "1"});
    EXPECT_EQ(code, 2);
    // This run drops --archives and points --out at a folder that does not exist.
    code = run({"document", "543210", "--kind", "datasheet", "--out", out.filePath("missing")});
    EXPECT_EQ(code, 2);
    // An article with no datasheet row and no catalogue row is not found (exit 1), not an input
    // error.
    document("999999", "datasheet");
    EXPECT_EQ(code, 1);
}

TEST_F(DocumentCliTest, ArchiveVersionComparesWithTheListing)
{
    gateway::GatewayOptions options;
    options.key = QStringLiteral("KEY");
    // The listing for DAT is later than the local version text, while the listing for CAT equals
    // it. No listing date is set for PIC or OPINST.
    options.listingDates.insert(QStringLiteral("DAT"), QDate(2026, 3, 1));
    options.listingDates.insert(QStringLiteral("CAT"), QDate(2026, 2, 16));
    gateway::GatewayServer server(options);
    // Port 0 lets the server choose a free port, and the returned port must be positive before any
    // run uses it.
    const int port = server.start(0);
    ASSERT_GT(port, 0);
    const QString site = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // Each check runs archive-version against this server and the fixture's folder. It returns
    // stdout as non-empty lines: local version, online date, verdict.
    const auto check = [&](const QString& kind) {
        code = run({"archive-version", kind, "--download-server", site, "--archives", archives.path()});
        return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    };
    // Dates print as month/day/year without leading zeros, and a later listing gives "newer".
    EXPECT_EQ(check("DAT"), (QStringList{"local\t2/16/2026", "online\t3/1/2026", "newer"}));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(check("CAT"), (QStringList{"local\t2/16/2026", "online\t2/16/2026", "current"}));
    // No PIC archive exists locally, so the local field stays empty and the run exits with 1.
    const QStringList missing = check("PIC");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(missing.value(0), QStringLiteral("local\t"));
    // An HTML page without the file, and 10 MB of something else: a message, never a date.
    server.setFault(gateway::Fault::WrongType, 0);
    const QStringList page = check("OPINST");
    EXPECT_EQ(code, 3);
    // With the wrong content type the third line is the message, with its trailing carriage
    // return, and the run exits with 3.
    EXPECT_EQ(page.value(2), QStringLiteral("Sorry, unable to check for new version online: \r"));
    // An oversized answer leaves the online field empty and also gives exit 3.
    server.setFault(gateway::Fault::Huge, 0);
    const QStringList huge = check("OPINST");
    EXPECT_EQ(code, 3);
    EXPECT_EQ(huge.value(1), QStringLiteral("online\t"));
    // An archive kind other than the four above is an input error, even with no server or folder
    // given.
    code = run({"archive-version", "ZIP"});
    EXPECT_EQ(code, 2);
}

TEST_F(DocumentCliTest, QrWritesTheCodeAsAPicture)
{
    const QString png = out.filePath("code.png");
    EXPECT_EQ(run({"qr", "https://www.norvane.com/gb/en/a/543210/", png}), 0);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    // On success stdout holds the square picture's side twice, as "nxn".
    EXPECT_EQ(QString::fromUtf8(output).trimmed(), QStringLiteral("%1x%1").arg(image.width()));
    // Empty text and an output path inside a folder that does not exist both give 2.
    EXPECT_EQ(run({"qr", "", png}), 2);
    EXPECT_EQ(run({"qr", "x", out.filePath("no/such/folder/code.png")}), 2);
}

} // namespace
} // namespace kx::test
