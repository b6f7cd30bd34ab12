// Downloads to a file: saved whole, or reported and nothing left behind.

#include "app/picturesdownload.h"
#include "gatewayserver.h"
#include "services/filedownload.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx {
namespace {

// Each test runs against a local gateway server on the port that start(0) returns, which must be
// positive, and downloads into a fresh temporary directory. files() also lists hidden entries, so
// a partial file left behind would show up.
class FileDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gateway::GatewayOptions options;
        options.key = QStringLiteral("KEY");
        server = std::make_unique<gateway::GatewayServer>(options);
        port = server->start(0);
        ASSERT_GT(port, 0);
        ASSERT_TRUE(dir.isValid());
    }

    // Joins the local server address with a path; an empty path gives just the server root, which
    // the archive test relies on.
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QByteArray read(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::unique_ptr<gateway::GatewayServer> server;
    int port = 0;
    QTemporaryDir dir;
};

// The progress callback returns true to keep going. Its last received count must equal the bytes
// saved, and only the target file may remain.
TEST_F(FileDownloadTest, ADocumentIsSavedWholeAndProgressReachesItsSize)
{
    FileDownload download(QStringLiteral("Kestrix-test"), 5000);
    qint64 last = -1;
    download.setProgress([&](qint64 received, qint64) {
        last = received;
        return true;
    });
    const DownloadOutcome outcome =
        download.toFile(url("/media/123_datasheet_en.pdf"), dir.filePath("a.pdf"));
    ASSERT_TRUE(outcome.saved()) << outcome.error.toStdString();
    EXPECT_TRUE(read("a.pdf").startsWith("%PDF-"));
    EXPECT_EQ(outcome.bytes, read("a.pdf").size());
    EXPECT_EQ(last, outcome.bytes);
    EXPECT_EQ(files(), QStringList{"a.pdf"});
}

// Each fault runs against an existing kept.pdf. The outcome must be Failed with the listed error
// prefix, the earlier copy must be unchanged, no other file may remain, and the attempt must end
// within 5 s even when the server never answers. The download is built with 1000, which matches
// the 1 s in the expected silent-server message.
TEST_F(FileDownloadTest, FailuresAreReportedAndLeaveAnExistingFileAsItWas)
{
    struct Case
    {
        const char* name;
        gateway::Fault fault;
        const char* error;
    } cases[] = {
        {"server error", gateway::Fault::Status500, "HTTP 500"},
        {"bad request", gateway::Fault::Status400, "HTTP 400"},
        {"dropped after the headers", gateway::Fault::Drop, ""},
        {"closed half way", gateway::Fault::Close, ""},
        {"never answers", gateway::Fault::Silent, "No answer within 1 s"},
        {"a maintenance page instead of the document", gateway::Fault::WrongType, "HTTP 200 text/html: "},
        {"a service's answer instead of the document", gateway::Fault::BadUtf8, "HTTP 200 application/json: "},
    };
    for (const Case& c : cases) {
        write("kept.pdf", "%PDF-1.4 the earlier copy");
        server->setFault(c.fault, 0);
        FileDownload download(QStringLiteral("Kestrix-test"), 1000);
        QElapsedTimer timer;
        timer.start();
        const DownloadOutcome outcome =
            download.toFile(url("/media/123_datasheet_en.pdf"), dir.filePath("kept.pdf"));
        EXPECT_EQ(outcome.status, DownloadOutcome::Status::Failed) << c.name;
        EXPECT_TRUE(outcome.error.startsWith(QString::fromUtf8(c.error)))
            << c.name << ": " << outcome.error.toStdString();
        // The drop and close cases expect an empty prefix, which any text matches, so this check
        // is what makes them report something.
        EXPECT_FALSE(outcome.error.isEmpty()) << c.name;
        EXPECT_EQ(read("kept.pdf"), QByteArray("%PDF-1.4 the earlier copy")) << c.name;
        EXPECT_EQ(files(), QStringList{"kept.pdf"}) << c.name;
        EXPECT_LT(timer.elapsed(), 5000) << c.name;
    }
}

// The callback returns true for the first two calls and after that only while nothing has arrived,
// so the third call with data cancels. The result must be Cancelled, with no file left.
TEST_F(FileDownloadTest, CancelEndsAnEndlessDownloadWithoutAFile)
{
    server->setFault(gateway::Fault::Endless, 0);
    FileDownload download(QStringLiteral("Kestrix-test"), 5000);
    int calls = 0;
    download.setProgress([&](qint64 received, qint64) { return ++calls < 3 || received == 0; });
    const DownloadOutcome outcome = download.toFile(url("/media/big.pdf"), dir.filePath("big.pdf"));
    EXPECT_EQ(outcome.status, DownloadOutcome::Status::Cancelled);
    EXPECT_TRUE(files().isEmpty());
}

// The pictures archive replaces nothing unless it arrived whole: a cut-off or foreign body
// leaves the folder as it was, a whole one is saved under its own name.
TEST_F(FileDownloadTest, ThePicturesArchiveIsSavedWholeOrNotAtAll)
{
    // The archive is built from the server root and a folder that this test does not create. It
    // adds a fixed path to the root and saves as Pictures.PIC in that folder.
    const QString folder = dir.filePath(QStringLiteral("local/"));
    PicturesArchiveDownload archive(url(QString()), folder);
    EXPECT_EQ(archive.url(), url(QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/Pictures.PIC")));
    EXPECT_EQ(archive.targetPath(), folder + QStringLiteral("Pictures.PIC"));
    const auto folderFiles = [&folder] { return QDir(folder).entryList(QDir::Files | QDir::Hidden); };

    const struct
    {
        const char* name;
        gateway::Fault fault;
        const char* error;
    } failures[] = {
        {"server error", gateway::Fault::Status500, "HTTP 500"},
        // A body cut short under a matching length arrives "whole" but is no archive.
        {"cut off", gateway::Fault::Malformed, "Not a complete archive: "},
        {"a maintenance page", gateway::Fault::WrongType, "HTTP 200 text/html"},
        {"never answers", gateway::Fault::Silent, "No answer within 1 s"},
    };
    // Every failure must leave the folder with no files at all, so nothing is written until a
    // whole archive has arrived.
    for (const auto& failure : failures) {
        server->setFault(failure.fault, 0);
        FileDownload download(QStringLiteral("Kestrix-test"), 1000);
        const DownloadOutcome outcome = archive.run(download);
        EXPECT_EQ(outcome.status, DownloadOutcome::Status::Failed) << failure.name;
        EXPECT_TRUE(outcome.error.startsWith(QLatin1String(failure.error)))
            << failure.name << ": " << outcome.error.toStdString();
        EXPECT_EQ(folderFiles(), QStringList()) << failure.name;
    }

    // With the fault cleared, the archive must be saved under its own name with exactly the bytes
    // the server sends for a whole archive.
    server->setFault(gateway::Fault::None, 0);
    FileDownload download(QStringLiteral("Kestrix-test"), 1000);
    ASSERT_TRUE(archive.run(download).saved());
    EXPECT_EQ(folderFiles(), QStringList{"Pictures.PIC"});
    QFile saved(archive.targetPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
}

// A file named blocker sits where a directory is needed, so the target cannot be written and the
// error starts with "Cannot write to". A malformed URL and a file: URL also fail, and none of the
// three leaves a new file.
TEST_F(FileDownloadTest, AnUnwritableTargetIsReportedBeforeAnythingIsFetched)
{
    write("blocker", "");
    FileDownload download(QStringLiteral("Kestrix-test"), 5000);
    const DownloadOutcome outcome = download.toFile(url("/media/a.pdf"), dir.filePath("blocker/a.pdf"));
    EXPECT_EQ(outcome.status, DownloadOutcome::Status::Failed);
    EXPECT_TRUE(outcome.error.startsWith("Cannot write to")) << outcome.error.toStdString();
    const DownloadOutcome nonsense = download.toFile(QStringLiteral("not an address"), dir.filePath("b.pdf"));
    EXPECT_EQ(nonsense.status, DownloadOutcome::Status::Failed);
    // A local file is not a download.
    const DownloadOutcome local =
        download.toFile(QStringLiteral("file:///etc/hostname"), dir.filePath("c.pdf"));
    EXPECT_EQ(local.status, DownloadOutcome::Status::Failed);
    EXPECT_EQ(files(), QStringList{"blocker"});
}

// toStream writes into a device the caller supplies. The body must arrive unchanged, and the
// server puts the requested path into the document it returns.
TEST_F(FileDownloadTest, AStreamTakesTheBodyAsItIs)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FileDownload download(QStringLiteral("Kestrix-test"), 5000);
    const DownloadOutcome outcome = download.toStream(url("/media/x.pdf"), buffer, true);
    ASSERT_TRUE(outcome.saved()) << outcome.error.toStdString();
    EXPECT_TRUE(buffer.data().startsWith("%PDF-"));
    EXPECT_TRUE(buffer.data().contains("/media/x.pdf"));
}

} // namespace
} // namespace kx
