// kestrix-cli partslist massdownload and partslist cadbasket on the six-article catalogue, with
// the local gateway as the shop, its media folder and its CAD-configuration service.
#include "base/settings.h"
#include "base/settingsstore.h"
#include "clitestbase.h"
#include "gatewayserver.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistfile.h"

#include <QDir>
#include <QFile>

namespace kx::test {
namespace {

// Builds a one-piece entry from the four given fields; the order code and customer part number
// default to empty.
PartsListEntry entry(const QString& partNo, const QString& typeCode, const QString& id1 = {},
                     const QString& custPartNo = {})
{
    PartsListEntry e;
    e.quantity = QStringLiteral("1");
    e.at(sub::PartNo) = partNo;
    e.at(sub::TypeCode) = typeCode;
    e.at(sub::Id1) = id1;
    e.at(sub::CustPartNo) = custPartNo;
    return e;
}

class MassDownloadCliTest : public CliTestBase
{
protected:
    // The base SetUp runs first. start(0) lets the system choose the port and returns it, and the
    // shop URL is built on that port. The 2-second timeout is the one the stalled-server test
    // expects in its message.
    void SetUp() override
    {
        CliTestBase::SetUp();
        ASSERT_TRUE(work.isValid());
        gateway::GatewayOptions options;
        options.key = QStringLiteral("KEY");
        server = std::make_unique<gateway::GatewayServer>(options);
        const int port = server->start(0);
        ASSERT_GT(port, 0);
        shop = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        settingsFile = work.filePath("settings.ini");
        SettingsStore store(settingsFile);
        store.write(settings::ShopBaseUrl, shop);
        store.write(settings::ServiceTimeoutSeconds, 2);
        ASSERT_TRUE(store.sync());
        // The target folder must exist, because a --to folder that does not exist is refused.
        target = work.filePath("out");
        ASSERT_TRUE(QDir().mkpath(target));
        // No archives: everything comes from the web.
        ASSERT_TRUE(QDir().mkpath(work.filePath("noarchives")));
    }

    // Every call writes the same path, so each list replaces the one before. EXPECT is used
    // instead of ASSERT because the helper returns a value.
    QString writeList(const std::vector<PartsListEntry>& entries)
    {
        const QString path = work.filePath("list.KX+");
        EXPECT_EQ(savePartsListFile(path, writePartsListStream(entries, PartsList::defaultWidths())), QString());
        return path;
    }

    // A pause of 0 removes waiting between files, and the empty archives folder makes every file
    // come from the shop. The exit code is kept in code; the return value is the non-empty stdout
    // lines.
    QStringList massDownload(const QString& list, const QString& what)
    {
        code = run({"--settings", settingsFile, "partslist", "massdownload", list, "--to", target, "--what", what,
                    "--pause", "0", "--archives", work.filePath("noarchives")});
        return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir work;
    std::unique_ptr<gateway::GatewayServer> server;
    QString shop;
    QString settingsFile;
    QString target;
    int code = -1;
};

TEST_F(MassDownloadCliTest, EveryFileIsPrintedWithItsStatus)
{
    const QString list = writeList({entry("543210", "KSC-32-100-PPV-A", "KSC-32-100-PPV-A", "K-7"),
                                    entry("1001", "KSC-10-F", "KSC-10-F")});
    const QString sep = QDir::separator();
    // Each article yields three images: plain, _S and _SYM. 1001 has no symbol name, so its _SYM
    // is reported as skipped rather than failed. Each line is status, tab, path.
    EXPECT_EQ(massDownload(list, "images"),
              (QStringList{"saved\t" + QDir::toNativeSeparators(target) + sep + "543210.jpg",
                           "saved\t" + QDir::toNativeSeparators(target) + sep + "543210_S.jpg",
                           "saved\t" + QDir::toNativeSeparators(target) + sep + "543210_SYM.jpg",
                           "saved\t" + QDir::toNativeSeparators(target) + sep + "1001.jpg",
                           "saved\t" + QDir::toNativeSeparators(target) + sep + "1001_S.jpg",
                           "skipped\t1001_SYM.jpg\tno symbol name"}));
    EXPECT_EQ(code, 0);
    // The summary goes to stderr, not stdout, and counts all three outcomes.
    EXPECT_EQ(errors.trimmed(), "5 files saved, 1 skipped, 0 failed.");
    QFile photo(QDir(target).filePath("543210.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    // FF D8 FF is the JPEG start-of-image marker.
    EXPECT_TRUE(photo.readAll().startsWith("\xff\xd8\xff")) << "a JPEG";

    const QStringList documents = massDownload(list, "datasheet");
    // The file name joins the customer part number, the part number, the type code (equal to the
    // order code here) and EN with spaces. Only the first line is checked.
    EXPECT_EQ(documents.value(0), "saved\t" + QDir::toNativeSeparators(QDir(target).filePath("K-7 543210 KSC-32-100-PPV-A EN.pdf")));
    QFile datasheet(QDir(target).filePath("K-7 543210 KSC-32-100-PPV-A EN.pdf"));
    ASSERT_TRUE(datasheet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(datasheet.readAll().startsWith("%PDF"));
    EXPECT_EQ(code, 0);
}

TEST_F(MassDownloadCliTest, ServerErrorsFailFilesAndLeaveNoneBehind)
{
    const QString list = writeList({entry("543210", "KSC-32-100-PPV-A", "A"), entry("100", "KSC-10", "B")});
    server->setFault(gateway::Fault::Status500, 0);
    const QStringList lines = massDownload(list, "datasheet");
    // Each of the two entries fails on its own line instead of stopping the walk.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("failed\t")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("HTTP 500")) << lines[0].toStdString();
    EXPECT_EQ(code, 3);
    // Hidden files are listed too, so no partial or temporary download may be left in the target
    // folder.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(errors.trimmed(), "0 files saved, 0 skipped, 2 failed.");

    // A stalled server ends the walk at its first file.
    server->setFault(gateway::Fault::Silent, 0);
    // A stalled server ends the walk after one line, and stderr begins with the timeout message,
    // not the summary.
    const QStringList silent = massDownload(list, "photo");
    EXPECT_EQ(silent.size(), 1);
    EXPECT_TRUE(errors.startsWith("The server does not answer (No answer within 2 s")) << errors.toStdString();
    EXPECT_EQ(code, 3);
}

TEST_F(MassDownloadCliTest, BadArgumentsAreRefused)
{
    const QString list = writeList({entry("100", "KSC-10")});
    for (const QStringList& arguments :
         {QStringList{"partslist", "massdownload", list, "--to", target, "--what", "pictures"},
          QStringList{"partslist", "massdownload", list, "--what", "photo"},
          QStringList{"partslist", "massdownload", list, "--to", work.filePath("none"), "--what", "photo"},
          QStringList{"partslist", "massdownload", list, "--to", target, "--what", "photo", "--pause", "-1"},
          QStringList{"partslist", "massdownload", work.filePath("missing.KX+"), "--to", target, "--what", "photo"}}) {
        // Each case is refused with exit code 2: an unknown --what value, no --to, a --to folder
        // that does not exist, a negative pause, and a list file that does not exist.
        EXPECT_EQ(run(QStringList{"--settings", settingsFile} + arguments), 2) << arguments.join(u' ').toStdString();
    }
}

TEST_F(MassDownloadCliTest, TheCadBasketAsksTheServiceForConfiguredArticlesOnly)
{
    // The stroke 25 becomes XH:=25, and this entry's CA line carries an empty customer number.
    PartsListEntry plain = entry("100", "KSC-10", "KSC-10", "K-1");
    plain.at(sub::Stroke) = "25";
    PartsListEntry unconfigured = entry("1001", "KSC-10-F", "KSC-?");
    // Of four entries, two reach the job: 77777 and the entry whose order code contains "?" are
    // both left out. The second 1001 entry gets its CA line from the service, with PN and CODE.
    const QString list = writeList({plain, entry("1001", "KSC-10-F", "QX-40-100-A"), entry("77777", "UNKNOWN"),
                                    unconfigured});
    EXPECT_EQ(run({"--settings", settingsFile, "partslist", "cadbasket", list}), 0) << errors.toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(output),
              "FILETYPE=REVIdezuz_Tool_ASCII_File\r\n"
              "START:\r\nPN:=100\r\nO1:=KSC-10\r\nO2:=\r\nFA:=KSC-10\r\nTB:=KSC-10\r\nXH:=25\r\n"
              "CA:=customer_number_cns=\r\nEND:\r\n"
              "START:\r\nPN:=1001\r\nO1:=QX-40-100-A\r\nO2:=\r\nFA:=KSC-10-F\r\nTB:=KSC-10-F\r\nXH:=\r\n"
              "CA:=PN=1001&CODE=QX-40-100-A\r\nEND:\r\n");

    const QString job = work.filePath("job.txt");
    // With -o the job is written to the file, starting with the same header and first block.
    EXPECT_EQ(run({"--settings", settingsFile, "partslist", "cadbasket", list, "-o", job}), 0);
    QFile written(job);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("FILETYPE=REVIdezuz_Tool_ASCII_File\r\nSTART:\r\nPN:=100\r\n"));

    // Answers that are not the service's leave the configured entry out; no usable answer at all
    // (10 MB, or silence) ends it without a job.
    server->setFault(gateway::Fault::WrongType, 0);
    EXPECT_EQ(run({"--settings", settingsFile, "partslist", "cadbasket", list}), 0);
    // Only the plain entry's block remains; the run still counts as success.
    EXPECT_EQ(QString::fromLocal8Bit(output).count("START:"), 1);
    server->setFault(gateway::Fault::Huge, 0);
    EXPECT_EQ(run({"--settings", settingsFile, "partslist", "cadbasket", list}), 3);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_FALSE(errors.trimmed().isEmpty());
    server->setFault(gateway::Fault::Silent, 0);
    EXPECT_EQ(run({"--settings", settingsFile, "partslist", "cadbasket", list}), 3);
    EXPECT_TRUE(output.isEmpty());
    // The checked string must not appear even when the run fails.
    EXPECT_FALSE(errors.contains("LZQMRVB")) << "the account stays out of messages";
}

} // namespace
} // namespace kx::test
