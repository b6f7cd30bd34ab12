// version-check and self-update against the local gateway: what is printed, the exit codes, and
// that the target changes only after a verified download.

#include "app/session.h"
#include "clitestbase.h"
#include "gatewayserver.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace kx {
namespace {

class VersionCommandsTest : public test::CliTestBase
{
protected:
    // Each call replaces server with a fresh gateway that answers without delay on a free port,
    // and returns its base URL ending in "/".
    QString startGateway(gateway::GatewayOptions options)
    {
        options.delayMs = 0;
        server = std::make_unique<gateway::GatewayServer>(options);
        return QStringLiteral("http://127.0.0.1:%1/").arg(server->start(0));
    }

    std::unique_ptr<gateway::GatewayServer> server;
};

TEST_F(VersionCommandsTest, VersionCheckVerdicts)
{
    // The running program's version, used as the printed installed value and as the case where the
    // latest equals it.
    const QString installed = Session::programVersion();
    const struct
    {
        QString latest;
        gateway::Fault fault;
        QString printedLatest;
        const char* verdict;
    } cases[] = {
        {QStringLiteral("2099.01"), gateway::Fault::None, QStringLiteral("2099.01"), "newer"},
        {installed, gateway::Fault::None, installed, "current"},
        {QStringLiteral("2000.01"), gateway::Fault::None, QStringLiteral("2000.01"), "current"},
        // Answered, but nothing usable: still exit 0.
        {QStringLiteral("1.0"), gateway::Fault::None, QStringLiteral("-1"), "unknown"},
        {QString(), gateway::Fault::None, QStringLiteral("-1"), "unknown"}, // 404
        {QStringLiteral("2099.01"), gateway::Fault::Garbage, QStringLiteral("-1"), "unknown"},
        {QStringLiteral("2099.01"), gateway::Fault::Status500, QStringLiteral("-1"), "unknown"},
        // A fourth line of a megabyte.
        {QString(1024 * 1024, u'2'), gateway::Fault::None, QStringLiteral("-1"), "unknown"},
    };
    for (const auto& c : cases) {
        gateway::GatewayOptions options;
        options.latestVersion = c.latest;
        options.fault = c.fault;
        const QString site = startGateway(options);
        // Every case, even one whose answer is unusable, ends with exit code 0.
        EXPECT_EQ(run({"version-check", "--site", site}), CliOk) << c.verdict << errors.toStdString();
        EXPECT_EQ(QString::fromUtf8(output),
                  "installed " + installed + "\nlatest " + c.printedLatest + '\n' + c.verdict + '\n');
        // Drops this case's server before the next case starts its own.
        server.reset();
    }
}

TEST_F(VersionCommandsTest, VersionCheckUnreachableIsAServiceError)
{
    gateway::GatewayOptions options;
    options.latestVersion = QStringLiteral("2099.01");
    options.fault = gateway::Fault::Close; // the connection drops half way through the answer
    const QString site = startGateway(options);
    EXPECT_EQ(run({"version-check", "--site", site}), CliServiceError);
    // Even on a service error, the latest and verdict lines are printed as -1 and unknown.
    EXPECT_TRUE(output.endsWith("latest -1\nunknown\n")) << output.toStdString();
    server.reset();
    // Nothing listens on port 9 of this machine; the site is given without its final "/".
    EXPECT_EQ(run({"version-check", "--site", "http://127.0.0.1:9"}), CliServiceError);
    // version-check takes no positional argument.
    EXPECT_EQ(run({"version-check", "extra"}), CliBadInput);
}

TEST_F(VersionCommandsTest, SelfUpdateReplacesOnlyAfterVerification)
{
    // The update file the gateway serves and the target it should replace, with different contents
    // so a swap is visible.
    const QString served = config.filePath("Kestrix.exe");
    const QString target = config.filePath("kestrix");
    for (const auto& [path, content] :
         {std::pair{served, QByteArray("new build")}, std::pair{target, QByteArray("old")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const auto targetContent = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    gateway::GatewayOptions options;
    options.updateFile = served;
    // The gateway offers a checksum that does not match the file, so the download must be refused
    // and the target kept.
    options.updateChecksum = gateway::GatewayOptions::Checksum::Wrong;
    QString site = startGateway(options);
    // A checksum mismatch counts as bad input, not as a service error.
    EXPECT_EQ(run({"self-update", "--site", site, "--target", target}), CliBadInput);
    EXPECT_TRUE(errors.contains("Error while downloading " + site)) << errors.toStdString();
    EXPECT_TRUE(errors.contains("does not match its SHA-256 checksum")) << errors.toStdString();
    EXPECT_EQ(targetContent(), QByteArray("old"));

    options.updateChecksum = gateway::GatewayOptions::Checksum::Right;
    site = startGateway(options);
    EXPECT_EQ(run({"self-update", "--site", site, "--target", target}), CliOk) << errors.toStdString();
    EXPECT_EQ(targetContent(), QByteArray("new build"));
    // The previous target is kept beside it as kestrix.old.
    EXPECT_TRUE(QFile::exists(config.filePath("kestrix.old")));

    // --target is required and must name an existing file.
    EXPECT_EQ(run({"self-update", "--site", site}), CliBadInput);
    EXPECT_EQ(run({"self-update", "--site", site, "--target", config.filePath("missing")}), CliBadInput);
}

#ifdef KESTRIX_GATEWAY_BINARY
// The whole flow on one machine: the gateway program names the version given on its command line.
TEST_F(VersionCommandsTest, GatewayProgramAnswersTheGivenVersion)
{
    QProcess gateway;
    // The gateway program gets the latest version on its command line, which version-check must
    // then report as newer.
    gateway.start(QStringLiteral(KESTRIX_GATEWAY_BINARY),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--latest-version"),
                   QStringLiteral("2099.07")});
    ASSERT_TRUE(gateway.waitForStarted(5000));
    ASSERT_TRUE(gateway.waitForReadyRead(5000));
    // The port is taken from the first line the program prints.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)"))
                                              .match(QString::fromUtf8(gateway.readLine()));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(run({"version-check", "--site", "http://127.0.0.1:" + match.captured(1) + "/"}), CliOk);
    EXPECT_TRUE(output.endsWith("latest 2099.07\nnewer\n")) << output.toStdString();
    gateway.kill();
    gateway.waitForFinished(5000);
}
#endif

} // namespace
} // namespace kx
