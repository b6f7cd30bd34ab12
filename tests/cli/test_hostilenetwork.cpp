// kestrix-cli's service commands, run as the real program, against a gateway that misbehaves in
// every way it knows: each command ends within its time-out with its service's message and exit
// code 3, never prints the gateway key, and never follows a redirect to another host.

#include "cli/clioptions.h"
#include "gatewayserver.h"
#include "recordinghost.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kx {
namespace {

// A distinctive key: if it shows up anywhere in an output, the output leaked it.
const QString kKey = QStringLiteral("KxSecret-7f3a9c-NeverShown");

using test::RecordingHost;


struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
    qint64 ms = 0;
};

class HostileNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gateway::GatewayOptions options;
        options.key = kKey;
        options.today = QDate(2026, 12, 1);
        options.redirectTo = QStringLiteral("http://localhost:%1").arg(other.port());
        server = std::make_unique<gateway::GatewayServer>(options);
        port = server->start(0);
        ASSERT_GT(port, 0);
        // The key and the time-out come from a settings file, as a person's would.
        settingsFile = dir.filePath(QStringLiteral("kestrix.ini"));
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("ApiGatewayKey"), kKey);
        settings.setValue(QStringLiteral("ApiGatewayUrl"), QStringLiteral("http://127.0.0.1:%1").arg(port));
        settings.setValue(QStringLiteral("SparePartsWebServer"), QStringLiteral("http://127.0.0.1:%1/").arg(port));
        settings.setValue(QStringLiteral("ServiceTimeoutSeconds"), 1);
        settings.sync();
    }

    CliRun run(const QStringList& arguments)
    {
        QProcess process;
        process.setProgram(QStringLiteral(KESTRIX_CLI_BINARY));
        process.setArguments(QStringList{QStringLiteral("--settings"), settingsFile} + arguments);
        QElapsedTimer timer;
        timer.start();
        process.start();
        CliRun result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "did not end: " << arguments.join(u' ').toStdString();
            return result;
        }
        result.ms = timer.elapsed();
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    RecordingHost other;
    QTemporaryDir dir;
    QString settingsFile;
    std::unique_ptr<gateway::GatewayServer> server;
    int port = -1;
};

TEST_F(HostileNetworkTest, EveryCommandEndsWithItsServicesMessage)
{
    // The messages of a failed transfer and of an answer that cannot be read, per command.
    const struct
    {
        QStringList arguments;
        QString transport;
        QString unreadable;
    } commands[] = {
        {{QStringLiteral("datasheet"), QStringLiteral("543210")},
         QStringLiteral("Error retrieving datasheet from DID OzarEzu: HTTP request failed: "),
         QStringLiteral("Error retrieving datasheet from DID OzarEzu: Error processing JSON: ")},
        {{QStringLiteral("delivery"), QStringLiteral("543211")},
         QStringLiteral("Error retrieving delivery date: "),
         QStringLiteral("Error processing Delivery Date service result: ")},
        {{QStringLiteral("orderid"), QStringLiteral("C12345-250/3")},
         QStringLiteral("Error retrieving ItemsXML for order ID C12345-250/3: "),
         QStringLiteral("Error processing Order ID service result: ")},
        {{QStringLiteral("check"), QStringLiteral("8800101"), QStringLiteral("QX-40-100-A"), QStringLiteral("QY-1")},
         QStringLiteral("Config check error: "),
         QStringLiteral("Error processing ConsistencyCheck service result: ")},
    };
    enum Kind { Transport, Unreadable };
    const struct
    {
        gateway::Fault fault;
        const char* name;
        Kind kind;
    } faults[] = {
        {gateway::Fault::Silent, "silent", Transport},
        {gateway::Fault::Slow, "slow", Transport},
        {gateway::Fault::Trickle, "trickle", Transport},
        // Larger than any answer may be: refused before it is read, or not read within the time.
        {gateway::Fault::Huge, "huge", Transport},
        {gateway::Fault::Drop, "drop", Transport},
        {gateway::Fault::Close, "close", Transport},
        {gateway::Fault::Endless, "endless", Transport},
        {gateway::Fault::Status500, "500", Transport},
        {gateway::Fault::Redirect, "redirect", Transport},
        {gateway::Fault::Garbage, "garbage", Unreadable},
        {gateway::Fault::Malformed, "malformed", Unreadable},
        {gateway::Fault::BadUtf8, "badutf8", Unreadable},
        {gateway::Fault::WrongType, "wrongtype", Unreadable},
    };
    for (const auto& f : faults) {
        server->setFault(f.fault, 3000);
        for (const auto& c : commands) {
            const CliRun result = run(c.arguments);
            const std::string what = std::string(f.name) + ": " + c.arguments.join(u' ').toStdString();
            const QString& prefix = f.kind == Transport ? c.transport : c.unreadable;
            EXPECT_EQ(result.exitCode, int(CliServiceError)) << what << "\n" << result.err.toStdString();
            // Qt itself may warn before the message when it aborts an endless transfer
            // ("QNetworkReplyImplPrivate::error: Internal problem..."); the message follows.
            QString message = result.err;
            while (message.startsWith(QLatin1String("QNetworkReplyImplPrivate::")))
                message = message.section(u'\n', 1);
            EXPECT_TRUE(message.startsWith(prefix)) << what << "\n" << result.err.left(300).toStdString();
            EXPECT_EQ(result.out, QString()) << what;
            // One second per call, and the datasheet makes at most two calls before it fails.
            EXPECT_LT(result.ms, 8000) << what;
            EXPECT_FALSE(result.err.contains(kKey)) << what;
        }
    }
    // The other host was never asked with the key; it was not asked at all.
    EXPECT_FALSE(other.received().contains(kKey.toUtf8()));
    EXPECT_EQ(other.received(), QByteArray());
}

// The same commands with a working gateway print their answers, so the faults above are what
// made them fail.
TEST_F(HostileNetworkTest, WithoutFaultTheCommandsAnswerAndStillHideTheKey)
{
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("datasheet"), QStringLiteral("543210")},
          QStringList{QStringLiteral("delivery"), QStringLiteral("543211")},
          QStringList{QStringLiteral("orderid"), QStringLiteral("C12345-250/3")},
          QStringList{QStringLiteral("check"), QStringLiteral("8800101"), QStringLiteral("QX-40-100-A"),
                      QStringLiteral("QY-1")}}) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, int(CliOk)) << arguments.join(u' ').toStdString() << result.err.toStdString();
        EXPECT_FALSE(result.out.isEmpty());
        EXPECT_FALSE(QString(result.out + result.err).contains(kKey));
    }
    // A wrong key is refused without the right one, or the wrong one, showing up.
    const CliRun refused = run({QStringLiteral("--key"), QStringLiteral("KxWrong-1b2c"), QStringLiteral("orderid"),
                             QStringLiteral("C12345-250/3")});
    EXPECT_EQ(refused.exitCode, int(CliServiceError));
    EXPECT_EQ(refused.err, QStringLiteral("Error retrieving ItemsXML for order ID C12345-250/3: 401 Unauthorized\n"));
}

} // namespace
} // namespace kx
