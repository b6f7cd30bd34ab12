// partslist check, delivery, compare and portal against the local gateway, on the embedded
// sample catalogue (8800101 is configurable; its English block names a default customer, so
// delivery dates are asked for).

#include "catalogue/resourcesource.h"
#include "cli/runner.h"
#include "clitestbase.h"
#include "gatewayserver.h"
#include "partslist/partslistchecks.h"
#include "partslist/partslistfile.h"
#include "qtprinters.h"
#include "sampledata.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

using namespace kx;

namespace {

// The same key is given to the gateway and written to the settings file, so requests made with
// these settings are accepted.
const QString kKey = QStringLiteral("KEY");

class PartsListChecksCliTest : public test::CliTestBase
{
protected:
    void SetUp() override
    {
        CliTestBase::SetUp();
        gateway::GatewayOptions options;
        options.key = kKey;
        options.today = QDate(2026, 12, 1);
        server = std::make_unique<gateway::GatewayServer>(options);
        const int port = server->start(0);
        ASSERT_GT(port, 0);
        settingsFile = config.filePath(QStringLiteral("kestrix.ini"));
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("ApiGatewayKey"), kKey);
        settings.setValue(QStringLiteral("ApiGatewayUrl"), QStringLiteral("http://127.0.0.1:%1").arg(port));
        settings.setValue(QStringLiteral("ServiceTimeoutSeconds"), 1);
        settings.sync();
        list = config.filePath(QStringLiteral("list.KX+"));
    }

    // Runs the command in-process on the embedded catalogue. Output and errors are cleared first,
    // so each check sees only this run. The error stream is flushed before returning, so errors
    // holds the whole text.
    int run(const QStringList& arguments)
    {
        output.clear();
        errors.clear();
        QBuffer out(&output);
        out.open(QIODevice::WriteOnly);
        QTextStream err(&errors);
        const int code = runCli(arguments, EmbeddedResources::instance(), out, err);
        err.flush();
        return code;
    }
    // Only commands that reach the gateway need the settings file; add, compare and portal use
    // plain run.
    int runWith(QStringList arguments) { return run(QStringList{"--settings", settingsFile} + arguments); }

    // 543210 (ordinary), 8800101 with a code the service corrects, 8800101 with a code it refuses.
    void writeList()
    {
        // Three entries, each with quantity 2. They are then edited: a stale remark on the first,
        // lower-case codes on the second, and a code with "?" on the third.
        ASSERT_EQ(run({"partslist", "add", list, "--quantity", "2", "543210", "8800101", "8800101"}), CliOk)
            << errors.toStdString();
        std::vector<PartsListEntry> entries = loadPartsListFile(list, {}).entries;
        entries[0].at(sub::Remarks) = QStringLiteral("old");
        entries[1].at(sub::Id1) = QStringLiteral("qx-40-100-a");
        entries[1].at(sub::Id2) = QStringLiteral("qy-1");
        entries[2].at(sub::Id1) = QStringLiteral("QX-?-100-A");
        ASSERT_EQ(savePartsListFile(list, writePartsListStream(entries, {})), QString());
    }

    QStringList remarks() const
    {
        QStringList result;
        // Returns the remarks in file order, read back from disk.
        for (const PartsListEntry& entry : loadPartsListFile(list, {}).entries) {
            result << entry.at(sub::Remarks);
        }
        return result;
    }

    std::unique_ptr<gateway::GatewayServer> server;
    QString settingsFile;
    QString list;
};

} // namespace

TEST_F(PartsListChecksCliTest, CheckWritesTheRemarksIntoTheFileAndPrintsThem)
{
    writeList();
    // The stale remark on 543210 is replaced by an empty one. Stdout gives part number, tab,
    // remark for every entry, including empty ones.
    ASSERT_EQ(runWith({"partslist", "check", list}), CliOk) << errors.toStdString();
    const QStringList expected{QString(), QStringLiteral("Config. OK - new Code: QX-40-100-A"),
                               QStringLiteral("Config. NOT OK")};
    EXPECT_EQ(remarks(), expected);
    EXPECT_EQ(QString::fromUtf8(output),
              QStringLiteral("543210\t\n8800101\tConfig. OK - new Code: QX-40-100-A\n"
                             "8800101\tConfig. NOT OK\n"));
    const std::vector<PartsListEntry> entries = loadPartsListFile(list, {}).entries;
    // The lower-case second code is stored upper-case after the check.
    EXPECT_EQ(entries[1].at(sub::Id2), QStringLiteral("QY-1"));
}

TEST_F(PartsListChecksCliTest, CheckMovesAnEntryWhoseCodeBelongsToAnotherArticle)
{
    QString code;
    QString article;
    // Tries the codes VX-10-A through VX-99-A and stops at the first one the sample service
    // assigns to a different article. The test fails if none does.
    for (int n = 10; n < 100 && article.isEmpty(); ++n) {
        code = QStringLiteral("VX-%1-A").arg(n);
        const QString matNo = gateway::sampleCheck(QStringLiteral("8800101"), code, {}).matNo;
        if (matNo != QLatin1String("8800101")) {
            article = matNo;
        }
    }
    ASSERT_FALSE(article.isEmpty());
    ASSERT_EQ(run({"partslist", "add", list, "8800101"}), CliOk) << errors.toStdString();
    std::vector<PartsListEntry> entries = loadPartsListFile(list, {}).entries;
    entries[0].at(sub::Id1) = code;
    ASSERT_EQ(savePartsListFile(list, writePartsListStream(entries, {})), QString());
    ASSERT_EQ(runWith({"partslist", "check", list}), CliOk) << errors.toStdString();
    // The remark names both the new article and the code, and the entry's part number is replaced
    // with the new article.
    EXPECT_EQ(remarks(), QStringList{"Config. OK - new Part no./Type " + article + " / " + code});
    EXPECT_EQ(loadPartsListFile(list, {}).entries[0].at(sub::PartNo), article);
}

TEST_F(PartsListChecksCliTest, CheckRecordsServerErrorsAndGoesOn)
{
    // Answers that are not the service's: an HTML page, 10 MB of noise, half an answer, none at all.
    for (const gateway::Fault fault : {gateway::Fault::WrongType, gateway::Fault::Huge,
                                       gateway::Fault::Malformed, gateway::Fault::Silent}) {
        writeList();
        server->setFault(fault, 3000);
        EXPECT_EQ(runWith({"partslist", "check", list}), CliServiceError) << int(fault);
        // The first entry is not configurable, so it gets no service call and its remark stays
        // empty. Both other entries record "Server Error", which shows the walk goes on after a
        // failure.
        EXPECT_EQ(remarks(), (QStringList{QString(), "Server Error", "Server Error"})) << int(fault);
        // The file is removed so that the next writeList starts a new list.
        QFile::remove(list);
    }
}

TEST_F(PartsListChecksCliTest, DeliveryPrintsEachEntrysTimeAndKeepsTheFile)
{
    writeList();
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Runs once without the option and once with --quantity-from-list; the checks are the same for
    // both.
    for (const char* option : {"", "--quantity-from-list"}) {
        QStringList arguments{"partslist", "delivery", list};
        if (*option) {
            arguments << QLatin1String(option);
        }
        ASSERT_EQ(runWith(arguments), CliOk) << errors.toStdString();
        const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << output.toStdString();
        for (const QString& line : lines) {
            // A date in the user's format after each part number.
            EXPECT_TRUE(line.section(u'\t', 1).contains(QRegularExpression(QStringLiteral("\\d"))))
                << line.toStdString();
        }
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The delivery command only reads the list: the file bytes are unchanged after both runs.
    EXPECT_EQ(file.readAll(), before);

    server->setFault(gateway::Fault::Malformed, 0);
    EXPECT_EQ(runWith({"partslist", "delivery", list}), CliServiceError);
    // Even when the service fails, each entry still gets an output line. The error text is
    // prefixed with the failing entry's part number.
    EXPECT_EQ(QString::fromUtf8(output).count(u'\n'), 3) << "every entry is still listed";
    EXPECT_TRUE(errors.startsWith(QStringLiteral("543210: Error processing Delivery Date service result: ")))
        << errors.toStdString();
}

TEST_F(PartsListChecksCliTest, CompareAndPortalPrintTheirLinks)
{
    writeList();
    ASSERT_EQ(run({"partslist", "compare", list}), CliOk) << errors.toStdString();
    // The articles appear in list order, with duplicates kept.
    EXPECT_TRUE(output.contains("/article-comparison/?articles=543210,8800101,8800101&fwacid="))
        << output.toStdString();
    ASSERT_EQ(run({"partslist", "compare", list, "--selected", "2,0"}), CliOk);
    // Selected indexes are used in list order, not in the order given: "2,0" gives 543210 then
    // 8800101. The list has three entries, so 3 and -1 are out of range.
    EXPECT_TRUE(output.contains("?articles=543210,8800101&")) << output.toStdString();
    EXPECT_EQ(run({"partslist", "compare", list, "--selected", "3"}), CliBadInput);
    EXPECT_EQ(run({"partslist", "compare", list, "--selected", "-1"}), CliBadInput);

    ASSERT_EQ(run({"partslist", "portal", list}), CliOk) << errors.toStdString();
    const QString link = QString::fromUtf8(output).trimmed();
    const QString marker = QStringLiteral("my-account/kestrix-import/");
    ASSERT_TRUE(link.contains(marker)) << link.toStdString();
    // The text after the marker is decoded into comma-joined JSON objects, one per entry. The
    // codes appear as stored, because no check has run. orderCode2 appears only for the entry that
    // has one.
    const QByteArray objects = portalDecode(link.section(marker, 1));
    EXPECT_EQ(objects,
              QByteArray(
                  R"({"quantity":"2","partNumber":"543210","orderCode1":"KSC-32-100-PPV-A"},)"
                  R"({"quantity":"2","partNumber":"8800101","orderCode1":"qx-40-100-a","orderCode2":"qy-1"},)"
                  R"({"quantity":"2","partNumber":"8800101","orderCode1":"QX-?-100-A"})"));
}

TEST_F(PartsListChecksCliTest, CompareWithoutNumericPartNumbersSaysSo)
{
    std::vector<PartsListEntry> entries(1);
    entries[0].quantity = QStringLiteral("1");
    entries[0].at(sub::PartNo) = QStringLiteral("CUSTOM");
    entries[0].at(sub::TypeCode) = QStringLiteral("C-1");
    ASSERT_EQ(savePartsListFile(list, writePartsListStream(entries, {})), QString());
    // With no numeric part number there is nothing to compare, so the command reports not found. A
    // check on a list file that does not exist is bad input.
    EXPECT_EQ(run({"partslist", "compare", list}), CliNotFound);
    EXPECT_TRUE(errors.contains("Please select multiple lines")) << errors.toStdString();
    EXPECT_EQ(run({"partslist", "check", config.filePath("missing.KX+")}), CliBadInput);
}
