// Local documents: file names, extraction from the archives, the catalogue index, the archive
// version check against a folder listing, and the QR code.

#include "catalogue/cataloguelist.h"
#include "catalogue/ziparchive.h"
#include "encryptedzip.h"
#include "output/archiveversion.h"
#include "output/documentfiles.h"
#include "output/qrcode.h"
#include "services/httptransport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qrencode.h>

namespace kx {
namespace {

// The same password writes every test archive and opens it again.
const QByteArray kPassword = "secret";

TEST(DocumentFiles, SanitizeFileNameRemovesEveryCharacterAFileNameCannotTake)
{
    // Each case removes only the characters a file name cannot take: spaces, dashes and dots stay,
    // so "#1: left" becomes "1 left", and an empty name stays empty.
    struct Case
    {
        const char* name;
        const char* expected;
    } cases[] = {
        {"543210 KSC-32 2026-12-13 EN.pdf", "543210 KSC-32 2026-12-13 EN.pdf"},
        {"a\\b/c:d*e?f\"g<h>i|j&k#l$m[n]o.pdf", "abcdefghijklmno.pdf"},
        {"CLAM-10-4-CPX-8 #1: left.pdf", "CLAM-10-4-CPX-8 1 left.pdf"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sanitizeFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(DocumentFiles, SuffixGoesBeforeTheLastDot)
{
    // The suffix goes before the last dot only: "a.b.pdf" with DE gives "a.bDE.pdf", a name
    // without a dot gets it at the end, and an empty suffix leaves the name unchanged.
    EXPECT_EQ(nameWithSuffix(QStringLiteral("123.pdf"), QStringLiteral("EN")), QStringLiteral("123EN.pdf"));
    EXPECT_EQ(nameWithSuffix(QStringLiteral("a.b.pdf"), QStringLiteral("DE")), QStringLiteral("a.bDE.pdf"));
    EXPECT_EQ(nameWithSuffix(QStringLiteral("plain"), QStringLiteral("EN")), QStringLiteral("plainEN"));
    EXPECT_EQ(nameWithSuffix(QStringLiteral("123.pdf"), QString()), QStringLiteral("123.pdf"));
}

TEST(DocumentFiles, OnlyPlainNamesBecomeFileNames)
{
    for (const char* name : {"123.pdf", "KSC_en.pdf", "Doc 7 (de).pdf"}) {
        EXPECT_TRUE(isPlainFileName(QString::fromUtf8(name))) << name;
    }
    // Rejected are empty and blank names, dot names, any separator, a drive prefix, absolute
    // paths, two dots in a row and control characters such as tab.
    for (const char* name : {"", " ", ".", "../evil.pdf", "..", "a/b.pdf", "a\\b.pdf", "C:evil.pdf",
                             "/etc/passwd", "x..pdf", "tab\there.pdf"}) {
        EXPECT_FALSE(isPlainFileName(QString::fromUtf8(name))) << name;
    }
}

// Writes an encrypted archive with one plain entry and two whose names hold separators, then opens
// it with kPassword; "out" is the only folder extraction is meant to write into.
class ArchiveExtraction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(target));
        const QString error =
            test::writeEncryptedZip(dir.filePath(QStringLiteral("Datasheets.EN.DAT")),
                                    {{QStringLiteral("123.pdf"), QByteArray("%PDF-1.4 datasheet 123")},
                                     {QStringLiteral("../evil.pdf"), QByteArray("%PDF-1.4 evil")},
                                     {QStringLiteral("sub/inner.pdf"), QByteArray("%PDF-1.4 inner")}},
                                    kPassword);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        archive = ZipArchive::open(dir.filePath(QStringLiteral("Datasheets.EN.DAT")), kPassword);
        ASSERT_TRUE(archive);
    }

    // Hidden files are listed too, so a leftover hidden temporary file would also fail the
    // emptiness checks.
    QStringList written() const { return QDir(target).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString target;
    std::unique_ptr<ZipArchive> archive;
};

TEST_F(ArchiveExtraction, AnEntryIsWrittenUnderItsNameWithTheLanguageSuffix)
{
    // Entry "123.pdf" with suffix EN lands as "123EN.pdf" directly in the target folder, with the
    // entry's bytes unchanged.
    const QString path =
        extractFromArchive(*archive, QStringLiteral("123.pdf"), QStringLiteral("EN"), target);
    EXPECT_EQ(path, QDir(target).filePath(QStringLiteral("123EN.pdf")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.4 datasheet 123"));
}

TEST_F(ArchiveExtraction, MissingEntriesAndNamesThatLeaveTheFolderWriteNothing)
{
    // An absent entry, a parent-folder name, a subfolder name and an empty name each return an
    // empty path.
    for (const char* name : {"999.pdf", "../evil.pdf", "sub/inner.pdf", ""}) {
        EXPECT_TRUE(extractFromArchive(*archive, QString::fromUtf8(name), QString(), target).isEmpty())
            << name;
    }
    // A suffix cannot smuggle a separator in either.
    EXPECT_TRUE(
        extractFromArchive(*archive, QStringLiteral("123.pdf"), QStringLiteral("/../x"), target).isEmpty());
    // Nothing lands in the target, nor one level above it, where "../evil.pdf" would resolve.
    EXPECT_TRUE(written().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.pdf"))));
}

TEST_F(ArchiveExtraction, AFolderThatCannotBeWrittenGivesNothingAndNoHalfFile)
{
    // A "folder" that is a file cannot take a file whoever runs the test (root ignores modes).
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    // An empty regular file used as the target folder.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(
        extractFromArchive(*archive, QStringLiteral("123.pdf"), QStringLiteral("EN"), blocker).isEmpty());
    // The blocker keeps size 0, so extraction neither wrote into it nor replaced it.
    EXPECT_EQ(QFileInfo(blocker).size(), 0);
    // Without write permission, where the mode counts.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Write permission may not count for every user; modeCounts gates the checks so the test holds
    // either way.
    const bool modeCounts = !QFileInfo(target).isWritable();
    const QString path =
        extractFromArchive(*archive, QStringLiteral("123.pdf"), QStringLiteral("EN"), target);
    // Write permission is restored right after the call so the temporary folder can later be
    // removed along with its contents.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (modeCounts) {
        EXPECT_TRUE(path.isEmpty());
        EXPECT_TRUE(written().isEmpty());
    }
}

TEST(DocumentFiles, CorruptAndTruncatedArchivesDoNotOpen)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.CAT"));
    // 4096 bytes of content make the archive large enough that cutting it in half goes through
    // entry data.
    ASSERT_TRUE(test::writeEncryptedZip(good, {{QStringLiteral("a.pdf"), QByteArray(4096, 'x')}}, kPassword)
                    .isEmpty());
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Half of a good archive, 2048 bytes of one repeated byte, and an empty file; none of them may
    // open.
    const std::pair<const char*, QByteArray> broken[] = {
        {"truncated", bytes.left(bytes.size() / 2)},
        {"garbage", QByteArray(2048, '\x5A')},
        {"empty", QByteArray()},
    };
    for (const auto& [name, content] : broken) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        EXPECT_FALSE(ZipArchive::open(path, kPassword)) << name;
    }
    // A wrong password opens the directory but reads no entry.
    const auto locked = ZipArchive::open(good, "wrong");
    if (locked) {
        EXPECT_TRUE(extractFromArchive(*locked, QStringLiteral("a.pdf"), QString(), dir.path()).isEmpty());
    }
}

TEST(DocumentFiles, CatalogueIndexGivesOneOrTwoChapters)
{
    // The two lists pair up by index: part number i takes the record at i, split on ';', with all
    // whitespace removed and blank parts dropped, so "A;B x\t" gives "A" and "Bx".
    const CatalogueList partNos(QStringList{"100", "200", "300", "400"});
    const CatalogueList pdfs(QStringList{"KSC_en", "KSC_en; KSC_acc_en", " ; ", "A;B x\t"});
    EXPECT_EQ(cataloguePdfNames(partNos, pdfs, "100"), QStringList{"KSC_en"});
    EXPECT_EQ(cataloguePdfNames(partNos, pdfs, "200"), (QStringList{"KSC_en", "KSC_acc_en"}));
    EXPECT_EQ(cataloguePdfNames(partNos, pdfs, "300"), QStringList{});
    EXPECT_EQ(cataloguePdfNames(partNos, pdfs, "400"), (QStringList{"A", "Bx"}));
    // An unknown or empty part number yields no value at all, while a known part without names
    // yields an empty list.
    EXPECT_FALSE(cataloguePdfNames(partNos, pdfs, "999").has_value());
    EXPECT_FALSE(cataloguePdfNames(partNos, pdfs, "").has_value());
    // An index line the PDF list lacks reads as an empty record, not past its end.
    const CatalogueList shortPdfs(QStringList{"KSC_en"});
    // Part 400 sits at index 3 while the short list ends at index 0, so the record reads as empty.
    EXPECT_EQ(cataloguePdfNames(partNos, shortPdfs, "400"), QStringList{});
}

// ---------------------------------------------------------------------------------------------

TEST(ArchiveVersion, ListingDateIsTheStartOfTheFirstLineNamingTheFile)
{
    // Datasheets.EN.DAT appears twice; the first line, 12/1/2025, wins over the later 1/2/2027,
    // and the file name matches regardless of case.
    const QByteArray listing =
        "<pre><A HREF=\"/Public/\">[To Parent Directory]</A><br><br>"
        " 3/14/2026  9:12 AM    104857600 <A HREF=\"x/Datasheets.DE.DAT\">Datasheets.DE.DAT</A><br>"
        "12/1/2025  9:12 AM    104857600 <A HREF=\"x/Datasheets.EN.DAT\">Datasheets.EN.DAT</A><br>"
        " 1/2/2027  9:12 AM    104857600 <A HREF=\"x/Datasheets.EN.DAT\">Datasheets.EN.DAT</A><br></pre>";
    EXPECT_EQ(onlineDateFromListing(listing, "Datasheets.DE.DAT"), QDate(2026, 3, 14));
    EXPECT_EQ(onlineDateFromListing(listing, "Datasheets.EN.DAT"), QDate(2025, 12, 1));
    EXPECT_EQ(onlineDateFromListing(listing, "datasheets.en.dat"), QDate(2025, 12, 1));
    EXPECT_FALSE(onlineDateFromListing(listing, "Catalog.EN.CAT"));
    // Line breaks of the page end lines too.
    EXPECT_EQ(onlineDateFromListing(" 5/6/2026 Pictures.PIC\r\n", "Pictures.PIC"), QDate(2026, 5, 6));
}

TEST(ArchiveVersion, GarbageAndHugeListingsGiveNoDateQuickly)
{
    // A page with no listing, a name with no date in front, the impossible date 13/45/2026 and raw
    // binary bytes all give no date.
    EXPECT_FALSE(
        onlineDateFromListing("<html><body><h1>Service maintenance</h1></body></html>", "Pictures.PIC"));
    EXPECT_FALSE(onlineDateFromListing("Pictures.PIC was moved<br>", "Pictures.PIC"));
    EXPECT_FALSE(onlineDateFromListing("13/45/2026 Pictures.PIC<br>", "Pictures.PIC"));
    EXPECT_FALSE(onlineDateFromListing(QByteArray("\xff\xfe\x00\x01", 4), "Pictures.PIC"));
    // Ten MiB without a line break precede the one valid line; the scan must still find it in
    // under two seconds.
    QByteArray huge(10 * 1024 * 1024, 'x');
    huge += "<br> 1/1/2026 Pictures.PIC<br>";
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(onlineDateFromListing(huge, "Pictures.PIC"), QDate(2026, 1, 1));
    EXPECT_LT(timer.elapsed(), 2000);
}

// Answers every request with one prepared response and remembers the requests.
class OneAnswer : public HttpTransport
{
public:
    explicit OneAnswer(HttpResponse response) : m_response(std::move(response)) {}
    // Every request is recorded and answered with the same response, whatever it asks for.
    HttpResponse send(const HttpRequest& request) override
    {
        requests.append(request);
        return m_response;
    }
    QList<HttpRequest> requests;

private:
    HttpResponse m_response;
};

// Seven phrases in fixed order; the expected titles and messages below are assembled from them.
ArchiveVersionWords englishWords()
{
    return {QStringLiteral("You are already running the latest version"),
            QStringLiteral("There is a new version available for download"),
            QStringLiteral("There is a new version available"),
            QStringLiteral("Your version date"),
            QStringLiteral("Online version date"),
            QStringLiteral("Please download"),
            QStringLiteral("and copy to")};
}

// Server base, local program folder, query added to folder links, and User-Agent value, in that
// order as the expected messages show.
ArchiveVersionCheck::Site site()
{
    return {QStringLiteral("https://dl.example"), QStringLiteral("/opt/kestrix/"),
            QStringLiteral("?fwacid=AB"), QStringLiteral("Kestrix2026[ENG];guid")};
}

TEST(ArchiveVersion, OutcomesAndTheirMessages)
{
    // A present local archive dated 2/16/2026, compared against the online date put into the
    // listing template.
    const LocalArchiveState pictures{QStringLiteral("Pictures.PIC"), true, QDate(2026, 2, 16)};
    const QString listing = QStringLiteral(" %1  9:12 AM 1 <A HREF=\"x\">Pictures.PIC</A><br>");
    struct Case
    {
        const char* name;
        HttpResponse response;
        LocalArchiveState local;
        ArchiveVersionReport::Outcome outcome;
        const char* title;
        const char* message;
    } cases[] = {
        {"newer",
         {200, "OK", listing.arg("3/1/2026").toUtf8()},
         pictures,
         ArchiveVersionReport::Outcome::Newer,
         "There is a new version available Pictures.PIC",
         "There is a new version available for download\r\n----------------------------------------------\r\n"
         "Your version date: 2/16/2026\r\n/opt/kestrix/Pictures.PIC\r\n"
         "----------------------------------------------\r\nOnline version date: 3/1/2026\r\n"
         "https://dl.example/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/PIC/Pictures.PIC"},
        {"same day",
         {200, "OK", listing.arg("2/16/2026").toUtf8()},
         pictures,
         ArchiveVersionReport::Outcome::Current,
         "Kestrix",
         "You are already running the latest version\r\n\r\nPictures.PIC"},
        {"no date",
         {200, "OK", "<html>maintenance</html>"},
         pictures,
         ArchiveVersionReport::Outcome::NoOnlineDate,
         "Kestrix",
         "Sorry, unable to check for new version online: \r\n"
         "https://dl.example/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/PIC/Pictures.PIC"},
        {"not found",
         {404, "Not Found", "<html/>"},
         pictures,
         ArchiveVersionReport::Outcome::CannotAccess,
         "Kestrix",
         "Cannot access page: https://dl.example/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/PIC/ 404"},
        {"no answer",
         {0, "No answer within 5 s", {}},
         pictures,
         ArchiveVersionReport::Outcome::CannotAccess,
         "Kestrix",
         "Cannot access page: https://dl.example/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/PIC/ 0 (No answer "
         "within 5 s)"},
        {"missing",
         {200, "OK", {}},
         {QStringLiteral("Pictures.PIC"), false, std::nullopt},
         ArchiveVersionReport::Outcome::Missing,
         "Please download Pictures.PIC",
         "----------------------------------------------\r\nPlease download\r\n"
         "https://dl.example/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/PIC/Pictures.PIC\r\nand copy to\r\n"
         "/opt/kestrix/Pictures.PIC\r\n----------------------------------------------"},
    };
    for (const Case& c : cases) {
        OneAnswer transport(c.response);
        const ArchiveVersionCheck check(transport, site(), englishWords());
        const ArchiveVersionReport report = check.check(ArchiveKind::Pictures, c.local);
        EXPECT_EQ(report.outcome, c.outcome) << c.name;
        EXPECT_EQ(report.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(report.message, QString::fromUtf8(c.message)) << c.name;
        // Only Newer and Missing carry a folder to open: the server folder followed by the site
        // query.
        const bool opens = c.outcome == ArchiveVersionReport::Outcome::Newer ||
                           c.outcome == ArchiveVersionReport::Outcome::Missing;
        EXPECT_EQ(report.serverFolderToOpen,
                  opens ? QStringLiteral(
                              "https://dl.example/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/PIC/?fwacid=AB")
                        : QString())
            << c.name;
        // A present archive costs exactly one GET whose first header is the site's User-Agent; a
        // missing one sends no request at all.
        if (c.local.present) {
            ASSERT_EQ(transport.requests.size(), 1) << c.name;
            EXPECT_EQ(transport.requests.first().method, QByteArray("GET"));
            EXPECT_EQ(transport.requests.first().headers.value(0),
                      (QPair<QByteArray, QByteArray>("User-Agent", "Kestrix2026[ENG];guid")));
        } else {
            EXPECT_TRUE(transport.requests.isEmpty()) << c.name;
        }
    }
}

TEST(ArchiveVersion, KindsNameTheirServerFolders)
{
    // Names match regardless of case, and a name that is no archive kind yields no value.
    EXPECT_EQ(archiveKindFromName("pic"), ArchiveKind::Pictures);
    EXPECT_EQ(archiveKindFromName("OPINST"), ArchiveKind::OperatingInstructions);
    EXPECT_FALSE(archiveKindFromName("ZIP"));
    EXPECT_EQ(archiveServerFolder(ArchiveKind::OperatingInstructions),
              QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/OperatingInstructions/"));
    EXPECT_EQ(archiveServerFolder(ArchiveKind::Catalogue),
              QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/CAT/"));
}

// ---------------------------------------------------------------------------------------------

TEST(QrCode, TheImageDecodesToTheModulesOfTheText)
{
    const QString text = QStringLiteral("https://www.norvane.com/de/de/a/543210/?fwacid=74406663D3E1EC74");
    // Scale 3 means three pixels per module.
    const QImage image = qrCodeImage(text, 3);
    ASSERT_FALSE(image.isNull());
    const QByteArray bytes = text.toUtf8();
    // Reference encoding with libqrencode, automatic version and error level M; the image must
    // match its modules.
    QRcode* code = QRcode_encodeData(
        int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M);
    ASSERT_TRUE(code);
    const int width = code->width;
    // The width of (modules + 8) × 3 means a quiet zone of four modules on each side.
    EXPECT_EQ(image.width(), (width + 8) * 3);
    EXPECT_EQ(image.height(), image.width());
    // Every module's centre pixel is dark exactly where the code says so; the quiet zone is white.
    int mismatches = 0;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool dark = code->data[y * width + x] & 1;
            // Module (x, y) is sampled at its centre pixel, (x + 4) × 3 + 1, past the quiet zone.
            const bool black = qGray(image.pixel((x + 4) * 3 + 1, (y + 4) * 3 + 1)) < 128;
            mismatches += dark != black;
        }
    }
    QRcode_free(code);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    // Empty text and 5000 characters, more than any QR code holds, both give a null image.
    EXPECT_TRUE(qrCodeImage(QString(), 3).isNull());
    EXPECT_TRUE(qrCodeImage(QString(5000, u'x'), 3).isNull());
}

} // namespace
} // namespace kx
