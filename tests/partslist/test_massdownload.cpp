// The mass download of a parts list without a window or network: the file names, what each
// menu item saves from where, and the walk into a folder with a scripted web side.
#include "catalogue/builddata.h"
#include "catalogue/ziparchive.h"
#include "encryptedzip.h"
#include "partslist/massdownload.h"
#include "../services/rawserver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx {
namespace {

// Quantity is always "1". useLink 1 marks what the plan treats as an additional product, which
// gets no online datasheet.
PartsListEntry entry(const QString& partNo, const QString& id1, const QString& custPartNo = {}, quint8 useLink = 0)
{
    PartsListEntry e;
    e.quantity = QStringLiteral("1");
    e.at(sub::PartNo) = partNo;
    e.at(sub::Id1) = id1;
    e.at(sub::CustPartNo) = custPartNo;
    e.links.useLink = useLink;
    return e;
}

// A fake shop whose gaps drive the skip cases: every part has a datasheet link, only PN1 has a
// reliability datasheet and a symbol, and PN2 has no photo. The "de_de" locale puts "DE" into
// document names.
MassDownloadSources webSources()
{
    MassDownloadSources sources;
    sources.shopBaseUrl = QStringLiteral("http://shop/");
    sources.shopLocale = QStringLiteral("de_de");
    sources.datasheetLink = [](const QString& partNo) -> QString { return QStringLiteral("http://shop/ds/") + partNo; };
    sources.relDatasheetLink = [](const QString& partNo, const QString&) -> QString {
        return partNo == QLatin1String("PN1") ? QStringLiteral("http://shop/rel/PN1") : QString();
    };
    sources.pictureName = [](const QString& partNo) -> QString { return partNo == QLatin1String("PN2") ? QString() : "p" + partNo; };
    sources.signName = [](const QString& partNo) -> QString { return "s" + partNo; };
    sources.symbolName = [](const QString& partNo) -> QString { return partNo == QLatin1String("PN1") ? "y" + partNo : QString(); };
    return sources;
}

// Returning "<missing>" instead of empty text makes a failed comparison show that the file could
// not be opened.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// The web side as a script: by default every address arrives as a file holding the address.
struct ScriptedTransfer : MassDownloadTransfer
{
    // Every requested address in call order, so tests can count how far a walk got.
    QStringList urls;
    // When set, this replaces the default answer for every fetch. Tests use it to fail a file, to
    // stall, or to remove the folder mid-walk.
    std::function<DownloadOutcome(const QString& url, const QString& path)> answer;

    DownloadOutcome fetch(const QString& url, const QString& path) override
    {
        urls << url;
        if (answer) {
            return answer(url, path);
        }
        return write(url, path);
    }

    // The status becomes Saved only when the whole UTF-8 address was written; otherwise the
    // outcome stays default-constructed.
    static DownloadOutcome write(const QString& url, const QString& path)
    {
        QFile file(path);
        DownloadOutcome outcome;
        if (file.open(QIODevice::WriteOnly) && file.write(url.toUtf8()) == url.toUtf8().size()) {
            outcome.status = DownloadOutcome::Status::Saved;
        }
        return outcome;
    }
    // Leaves the status at its default and carries only the message and HTTP code. The tests use
    // code 0 for a server that does not answer, which stops the walk, while 404 fails only its own
    // file.
    static DownloadOutcome failed(const QString& error, int httpStatus)
    {
        DownloadOutcome outcome;
        outcome.error = error;
        outcome.httpStatus = httpStatus;
        return outcome;
    }
};

// Names join the customer part number, the part number, the cleaned ID1 and the upper-cased
// language before the first '_' or '-' of the locale, so "en-ae_ae" gives "EN". An empty customer
// number leaves no extra space, and "#1" and "AB:C/1" lose their forbidden characters.
TEST(MassDownloadNames, DocumentNamesAreCleanedAndCarryTheShopLanguage)
{
    const struct
    {
        const char* custPartNo;
        const char* partNo;
        const char* id1;
        const char* locale;
        const char* expected;
    } cases[] = {
        {"K-7", "PN1", "AB:C/1", "de_de", "K-7 PN1 ABC1 DE.pdf"},
        {"", "123", "KSC-10", "en-ae_ae", "123 KSC-10 EN.pdf"},
        {"#1", "5", "a*b?c|d<e>f\"g", "en-us_us", "1 5 abcdefg EN.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(massDownloadDocumentName(c.custPartNo, c.partNo, c.id1, c.locale), QString::fromUtf8(c.expected))
            << c.partNo;
    }
}

TEST(MassDownloadChoices, TagsAndNamesSelectTheDocuments)
{
    const struct
    {
        int tag;
        const char* name;
        bool data, rel, photo, drawing, symbol;
    } cases[] = {
        {1, "datasheet", true, false, false, false, false},  {2, "reldatasheet", false, true, false, false, false},
        {3, "data+rel", true, true, false, false, false},    {4, "photo", false, false, true, false, false},
        {5, "drawing", false, false, false, true, false},    {6, "symbol", false, false, false, false, true},
        {7, "images", false, false, true, true, true},
    };
    for (const auto& c : cases) {
        // Both constructions must agree. fromName returns an optional, dereferenced here because
        // every listed name is known.
        for (const MassDownloadChoice choice : {MassDownloadChoice::fromTag(c.tag), *MassDownloadChoice::fromName(c.name)}) {
            EXPECT_EQ(choice.datasheet, c.data) << c.tag;
            EXPECT_EQ(choice.relDatasheet, c.rel) << c.tag;
            EXPECT_EQ(choice.photo, c.photo) << c.tag;
            EXPECT_EQ(choice.lineDrawing, c.drawing) << c.tag;
            EXPECT_EQ(choice.symbol, c.symbol) << c.tag;
        }
    }
    // Tag 0 selects nothing, and an unknown name gives no value rather than an empty choice.
    EXPECT_FALSE(MassDownloadChoice::fromTag(0).any());
    EXPECT_FALSE(MassDownloadChoice::fromName(QStringLiteral("all")).has_value());
}

TEST(MassDownloadPlan, OnlineEveryKindHasItsAddressAndName)
{
    using Source = MassDownloadFile::Source;
    const std::vector<PartsListEntry> entries = {entry("PN1", "AB:C/1", "K-7"), entry("PN2", "X", {}, 1)};
    const std::vector<MassDownloadFile> files =
        planMassDownload(entries, MassDownloadChoice::fromTag(3) /* data+rel */, webSources());
    // Two entries times two kinds gives four files. They are grouped by entry, with PN1's
    // datasheet and reliability datasheet first.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].fileName, "K-7 PN1 ABC1 DE.pdf");
    EXPECT_EQ(files[0].source, Source::Web);
    EXPECT_EQ(files[0].address, "http://shop/ds/PN1");
    // The reliability datasheet takes the datasheet name with an "R_" prefix.
    EXPECT_EQ(files[1].fileName, "R_K-7 PN1 ABC1 DE.pdf");
    EXPECT_EQ(files[1].address, "http://shop/rel/PN1");
    // An additional product has no online datasheet; PN2 has no reliability datasheet.
    EXPECT_EQ(files[2].source, Source::None);
    EXPECT_EQ(files[2].kind, MassDownloadKind::Datasheet);
    EXPECT_EQ(files[3].source, Source::None);
    EXPECT_EQ(files[3].kind, MassDownloadKind::RelDatasheet);

    // Six files, three per entry. The photo address uses pictureName with a 378x283 suffix, and
    // the line drawing (signName) and symbol (symbolName) use 168x126. File names add "_S" and
    // "_SYM" to the part number.
    const std::vector<MassDownloadFile> pictures = planMassDownload(entries, MassDownloadChoice::fromTag(7), webSources());
    const struct
    {
        const char* fileName;
        const char* address; // empty: skipped
    } expected[] = {
        {"PN1.jpg", "http://shop/media/catalog/pPN1_378x283-j.jpg"},
        {"PN1_S.jpg", "http://shop/media/catalog/sPN1_168x126-j.jpg"},
        {"PN1_SYM.jpg", "http://shop/media/catalog/yPN1_168x126-j.jpg"},
        {"PN2.jpg", ""},
        {"PN2_S.jpg", "http://shop/media/catalog/sPN2_168x126-j.jpg"},
        {"PN2_SYM.jpg", ""},
    };
    ASSERT_EQ(pictures.size(), std::size(expected));
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].fileName, QString::fromUtf8(expected[i].fileName)) << i;
        EXPECT_EQ(pictures[i].address, QString::fromUtf8(expected[i].address)) << i;
        // A planned file has Source::None exactly when its address is empty.
        EXPECT_EQ(pictures[i].source == Source::None, !*expected[i].address) << i;
    }
}

// Each test gets a fresh temporary directory with a "target" subfolder and a fresh
// ScriptedTransfer. The subfolder lets tests check that nothing lands next to the target.
class MassDownloadRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath("target");
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    QTemporaryDir dir;
    QString folder;
    ScriptedTransfer web;
};

TEST_F(MassDownloadRunTest, TheArchiveGivesDatasheetsEvenToAdditionalProductsAndOnlyWhatItHolds)
{
    const QString path = dir.filePath("Datasheets.DE.DAT");
    // An empty string from writeEncryptedZip means success. The archive holds only PN2.
    ASSERT_EQ(test::writeEncryptedZip(path, {{"PN2.pdf", "%PDF archive PN2"}}, builddata::kDefaultArchivePassword), QString());
    MassDownloadSources sources = webSources();
    sources.datasheetArchive = ZipArchive::open(path, builddata::kDefaultArchivePassword);
    ASSERT_TRUE(sources.datasheetArchive);

    const std::vector<MassDownloadFile> files = planMassDownload(
        {entry("PN1", "A"), entry("PN2", "B", {}, 1)}, MassDownloadChoice::fromTag(1), sources);
    MassDownloadRun run(folder, sources, web);
    const MassDownloadReport report = run.run(files);
    // PN2 is saved from the archive even though it is an additional product, and PN1 is skipped
    // because the archive lacks it. With an archive set, the web is never asked.
    EXPECT_EQ(report.saved, 1);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.failed, 0);
    EXPECT_TRUE(web.urls.isEmpty()) << "the archive replaces the web";
    EXPECT_EQ(readFile(QDir(folder).filePath("PN2 B DE.pdf")), "%PDF archive PN2");
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("PN1 A DE.pdf")));
    EXPECT_EQ(report.results[0].reason, "not in the datasheet archive");
    EXPECT_EQ(report.summary(), "1 files saved, 1 skipped, 0 failed.");
}

TEST_F(MassDownloadRunTest, AnHttpErrorFailsOnlyItsFileAndLeavesNone)
{
    web.answer = [](const QString& url, const QString& path) {
        return url.contains("PN2") ? ScriptedTransfer::failed("HTTP 404 Not Found: " + url, 404)
                                   : ScriptedTransfer::write(url, path);
    };
    const std::vector<MassDownloadFile> files = planMassDownload(
        {entry("PN1", "A"), entry("PN2", "B"), entry("PN3", "C")}, MassDownloadChoice::fromTag(1), webSources());
    MassDownloadRun run(folder, webSources(), web);
    const MassDownloadReport report = run.run(files);
    // The 404 counts as one failed file but sets no stop reason, so PN3 is still fetched. The
    // scripted failure writes nothing, so only two files exist.
    EXPECT_EQ(report.saved, 2);
    EXPECT_EQ(report.failed, 1);
    EXPECT_TRUE(report.stopReason.isEmpty());
    EXPECT_EQ(report.results[1].reason, "HTTP 404 Not Found: http://shop/ds/PN2");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"PN1 A DE.pdf", "PN3 C DE.pdf"}));
    EXPECT_EQ(report.summary(), "2 files saved, 0 skipped, 1 failed.");
}

TEST_F(MassDownloadRunTest, PartNumbersWithPathCharactersStayInTheFolder)
{
    // Tag 3 + 1 = 4 is the photo, named by part number only, so the customer number "../../up"
    // plays no part.
    const std::vector<MassDownloadFile> files = planMassDownload(
        {entry("../evil", "A", "../../up"), entry("sub/x", "B"), entry("C:\\y", "C")}, MassDownloadChoice::fromTag(3 + 1),
        webSources());
    MassDownloadRun run(folder, webSources(), web);
    const MassDownloadReport report = run.run(files);
    // "../evil" cannot be made plain; the others lose their separators.
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.results[0].reason, "not a usable file name: ../evil.jpg");
    // "sub/x" and "C:\y" lose their separators and the colon and are saved as "subx.jpg" and
    // "Cy.jpg". The parent directory stays empty.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"Cy.jpg", "subx.jpg"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(dir.filePath("evil.jpg")));
}

TEST_F(MassDownloadRunTest, AFolderThatDisappearsStopsTheWalkWithAMessage)
{
    // The folder is removed right after the second fetch. The third file then fails and the walk
    // stops, so PN4 is neither requested nor counted.
    web.answer = [this](const QString& url, const QString& path) {
        const DownloadOutcome outcome = ScriptedTransfer::write(url, path);
        if (web.urls.size() == 2) {
            QDir(folder).removeRecursively();
        }
        return outcome;
    };
    const std::vector<MassDownloadFile> files = planMassDownload(
        {entry("PN1", "A"), entry("PN2", "B"), entry("PN3", "C"), entry("PN4", "D")}, MassDownloadChoice::fromTag(1),
        webSources());
    MassDownloadRun run(folder, webSources(), web);
    const MassDownloadReport report = run.run(files);
    EXPECT_EQ(web.urls.size(), 2);
    EXPECT_EQ(report.saved, 2);
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.stopReason,
              QStringLiteral("The folder %1 is no longer there; the download stopped.").arg(QDir::toNativeSeparators(folder)));
    EXPECT_TRUE(report.summary().startsWith(report.stopReason));
    EXPECT_FALSE(QFileInfo::exists(folder)) << "nothing creates the folder again";
}

TEST_F(MassDownloadRunTest, AServerThatDoesNotAnswerStopsTheWalk)
{
    // HTTP status 0 with an error stops the walk after the first file. The stop message wraps the
    // transfer's error text.
    web.answer = [](const QString& url, const QString&) {
        return ScriptedTransfer::failed("No answer within 30 s: " + url, 0);
    };
    const std::vector<MassDownloadFile> files =
        planMassDownload({entry("PN1", "A"), entry("PN2", "B")}, MassDownloadChoice::fromTag(1), webSources());
    MassDownloadRun run(folder, webSources(), web);
    const MassDownloadReport report = run.run(files);
    EXPECT_EQ(web.urls.size(), 1);
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.stopReason,
              "The server does not answer (No answer within 30 s: http://shop/ds/PN1); the download stopped.");
}

TEST_F(MassDownloadRunTest, ThePauseFallsBetweenDownloadsAndItsCancelStopsTheWalk)
{
    // PN2 has no photo (skipped, no pause); the three others are downloaded.
    const std::vector<MassDownloadFile> files = planMassDownload(
        {entry("PN1", "A"), entry("PN2", "B"), entry("PN3", "C"), entry("PN4", "D")}, MassDownloadChoice::fromTag(4),
        webSources());
    QList<int> pauses;
    MassDownloadRun run(folder, webSources(), web);
    // The pause callback gets the milliseconds and returns whether to go on. It runs only between
    // two real downloads, so three downloads give two pauses and PN2's skip adds none.
    run.setPause(250, [&pauses](int ms) {
        pauses << ms;
        return true;
    });
    QList<int> progress;
    // Progress is reported before the first file and after each of the four, skipped ones
    // included, so done goes from 0 to 4 against a total of 4.
    run.setProgress([&progress](int done, int total) {
        progress << done;
        EXPECT_EQ(total, 4);
        return true;
    });
    MassDownloadReport report = run.run(files);
    EXPECT_EQ(pauses, (QList<int>{250, 250}));
    EXPECT_EQ(progress, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(report.saved, 3);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_FALSE(report.cancelled);

    // Cancel pressed during the first pause: the second download never starts.
    QDir(folder).removeRecursively();
    // The target is recreated empty and the URL log cleared, so the second run on the same
    // MassDownloadRun starts as the first did. The progress callback set above stays in place.
    QDir().mkpath(folder);
    web.urls.clear();
    run.setPause(250, [](int) { return false; });
    report = run.run(files);
    // A false return from the pause marks the report cancelled. By then PN1's photo is saved and
    // PN2 skipped, and summary puts the cancel notice and a blank line before the counts.
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(web.urls.size(), 1);
    EXPECT_EQ(report.saved, 1);
    EXPECT_EQ(report.summary(), "The download was cancelled.\n\n1 files saved, 1 skipped, 0 failed.");
}

TEST_F(MassDownloadRunTest, AHundredMegabyteAnswerIsDroppedAtTheLimit)
{
    // Announced as 100 MB; 40 MB are sent, more than any datasheet or picture.
    QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: 104857600\r\n\r\n";
    // 40 × 1024 × 1024 = 41,943,040 bytes, past the 32 MB limit of 33,554,432 but short of the
    // announced 104,857,600.
    answer.append(40 * 1024 * 1024, '%');
    test::RawServer server(answer);
    NetworkMassDownloadTransfer network(QStringLiteral("Kestrix"), 5000);
    const QString path = QDir(folder).filePath("big.pdf");
    const DownloadOutcome outcome =
        network.fetch(QStringLiteral("http://127.0.0.1:%1/big.pdf").arg(server.port()), path);
    EXPECT_EQ(outcome.status, DownloadOutcome::Status::Failed);
    // The server closes the connection after its 40 MB; on a busy machine that close may be seen
    // before the bytes beyond the limit are read. Either way nothing is kept.
    EXPECT_TRUE(outcome.error.startsWith("larger than 32 MB") || outcome.error == "Connection closed")
        << outcome.error.toStdString();
    // Hidden files are listed too, so a leftover partial file would show even under a hidden name.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
} // namespace kx
