// The kestrix-cli service commands against the local gateway.

#include "base/settings.h"
#include "base/settingsstore.h"
#include "cli/registry.h"
#include "cli/runner.h"
#include "cli/servicecommands.h"
#include "gatewayserver.h"
#include "minicatalogue.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx {
namespace {

struct CliResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the given registry in-process against the small catalogue, collecting standard output as
// UTF-8 text and errors as text; this overload gets no input device.
CliResult runCommand(const CliRegistry& registry, const QStringList& arguments)
{
    CliResult result;
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QTextStream err(&result.err);
    result.exitCode = runCli(registry, arguments, test::miniCatalogue(), out, err);
    err.flush();
    result.out = QString::fromUtf8(bytes);
    return result;
}

class ServiceCommandsTest : public ::testing::Test
{
protected:
    // Starts a fresh local gateway on a free port for each test. It then builds the environment
    // the service commands use: the gateway URL and key, '.' and ',' for the number format,
    // dd/MM/yyyy dates, and two supported languages.
    void SetUp() override
    {
        gateway::GatewayOptions options;
        options.key = QStringLiteral("TESTKEY");
        options.today = QDate(2025, 9, 1);
        server = std::make_unique<gateway::GatewayServer>(options);
        // Port 0 asks for any free port; start returns the bound port, and anything not above 0
        // stops the test.
        port = server->start(0);
        ASSERT_GT(port, 0);

        env.config.gatewayUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        env.config.apiKey = QStringLiteral("TESTKEY");
        env.config.userAgent = QStringLiteral("Kestrix2026.[ENG];0000ABCD");
        // Two seconds keeps a test from waiting long when the gateway does not answer.
        env.config.timeoutMs = 2000;
        env.units = &units;
        env.numberFormat = NumberFormat{QStringLiteral("."), QStringLiteral(",")};
        env.formatDate = [](const QDate& date) {
            return date.toString(QStringLiteral("dd/MM/yyyy"));
        };
        // Only indexes 10 and 17 map to a language; any other yields nothing, which the --language
        // 99 case shows to be bad input.
        env.language = [](int index) -> std::optional<ServiceLanguage> {
            if (index != 10 && index != 17)
                return std::nullopt;
            ServiceLanguage language;
            // Index 17 is the US entry, which the datasheet test expects in Fahrenheit.
            language.salesOrg = index == 10 ? QStringLiteral("0080") : QStringLiteral("0200");
            language.languageCode = index == 10 ? QStringLiteral("EN") : QStringLiteral("EN_US");
            language.defaultCustomer = QStringLiteral("4711");
            language.onRequestText = QStringLiteral("On request");
            language.shippingDateText = QStringLiteral("Shipping date");
            return language;
        };
    }

    // The service commands of kestrix-cli with this test's environment instead of the program's.
    CliResult run(const QString& command, const QStringList& args, const QStringList& options = {})
    {
        CliRegistry registry;
        // A fresh registry for each call. The environment factory ignores the context and returns
        // this fixture's env, so the commands talk to the local gateway.
        addServiceCommands(registry, [this](const CliContext&) { return env; });
        return runCommand(registry, QStringList{command} + args + options);
    }

    // Owns the gateway for the whole test; tests switch its fault mode through it.
    std::unique_ptr<gateway::GatewayServer> server;
    int port = 0;
    // env.units points at this member, so the member must outlive every use of env.
    PdhUnitCache units;
    ServiceCommandEnvironment env;
};

TEST_F(ServiceCommandsTest, DatasheetListsTopFeaturesInOrder)
{
    const CliResult result = run(QStringLiteral("datasheet"), {QStringLiteral("543210")});
    ASSERT_EQ(result.exitCode, CliOk) << result.err.toStdString();
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Six feature lines; the checks fix the first, second, fourth and sixth.
    ASSERT_EQ(lines.size(), 6) << result.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Operating pressure\t"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" \u2026 10 bar")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Piston diameter\t\\d+ mm$")).match(lines[1]).hasMatch());
    EXPECT_EQ(lines[3], QStringLiteral("Ambient temperature\t-20 \u2026 80 \u00b0C"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Mounting\t\\w+ / \\w+$")).match(lines[5]).hasMatch());

    // In the US entry the temperature comes in Fahrenheit, converted from the Celsius values.
    const CliResult us = run(QStringLiteral("datasheet"),
                             {QStringLiteral("543210"), QStringLiteral("--language"), QStringLiteral("17")});
    // -20 °C gives -20 × 9/5 + 32 = -4 °F, and 80 °C gives 80 × 9/5 + 32 = 176 °F.
    EXPECT_TRUE(us.out.contains(QStringLiteral("Ambient temperature\t-4 \u2026 176 \u00b0F")))
        << us.out.toStdString();
}

TEST_F(ServiceCommandsTest, DeliveryShowsTheCaptionOfTheButton)
{
    const CliResult dated =
        run(QStringLiteral("delivery"), {QStringLiteral("543211"), QStringLiteral("--quantity=10")});
    ASSERT_EQ(dated.exitCode, CliOk) << dated.err.toStdString();
    // The date in the env's dd/MM/yyyy form is followed by a blank before the newline.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/2025 \n$")).match(dated.out).hasMatch())
        << dated.out.toStdString();
    const CliResult none = run(QStringLiteral("delivery"), {QStringLiteral("543219")});
    // When the gateway has no date, the language's onRequestText is printed.
    EXPECT_EQ(none.out, QStringLiteral("On request\n"));
}

TEST_F(ServiceCommandsTest, OrderIdPrintsTheConfiguredArticle)
{
    const CliResult found = run(QStringLiteral("orderid"), {QStringLiteral("C12345-250/3")});
    ASSERT_EQ(found.exitCode, CliOk) << found.err.toStdString();
    // Four tab-separated fields; the 250 of the identifier reappears in the second field and
    // inside the third.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^88001\\d\\d\t250\tQX-\\d+-250-A\tQY-3\n$"))
                    .match(found.out)
                    .hasMatch())
        << found.out.toStdString();

    const CliResult unknown = run(QStringLiteral("orderid"), {QStringLiteral("C01234")});
    EXPECT_EQ(unknown.exitCode, CliNotFound);
    EXPECT_EQ(unknown.err, QStringLiteral("not found\n"));
    // X1 is bad input rather than not found.
    EXPECT_EQ(run(QStringLiteral("orderid"), {QStringLiteral("X1")}).exitCode, CliBadInput);
}

TEST_F(ServiceCommandsTest, CheckPrintsVerdictThenCorrectionOrErrors)
{
    const CliResult good =
        run(QStringLiteral("check"),
            {QStringLiteral("8800101"), QStringLiteral("qx-40-100-a"), QStringLiteral("qy-1")});
    EXPECT_EQ(good.exitCode, CliOk) << good.err.toStdString();
    // The verdict comes first; on success the next line holds the designations in upper case.
    EXPECT_EQ(good.out, QStringLiteral("true\nQX-40-100-A\tQY-1\n"));

    const CliResult bad = run(QStringLiteral("check"), {QStringLiteral("8800101"), QStringLiteral("QX--1?")});
    // On failure, each invalid position gets its own line quoting the text found there, and the
    // empty text between "--" is position 2.
    EXPECT_EQ(bad.out, QStringLiteral("false\nPosition 2 of the ordering code is not valid: ''\n"
                                      "Position 3 of the ordering code is not valid: '1?'\n"));
}

TEST_F(ServiceCommandsTest, ServiceErrorsGoToStderrWithExitCode3)
{
    // From here on the gateway answers with status 500.
    server->setFault(gateway::Fault::Status500, 0);
    const CliResult failed = run(QStringLiteral("delivery"), {QStringLiteral("543211")});
    EXPECT_EQ(failed.exitCode, CliServiceError);
    EXPECT_EQ(failed.out, QString());
    // The message joins a prefix for the command with the HTTP status and its reason.
    EXPECT_EQ(failed.err, QStringLiteral("Error retrieving delivery date: 500 Internal Server Error\n"));

    server->setFault(gateway::Fault::None, 0);
    // The options come after the command's arguments; a wrong key makes the gateway answer 401.
    const CliResult unauthorized = run(QStringLiteral("check"), {QStringLiteral("1"), QStringLiteral("QX-1")},
                                       {QStringLiteral("--key=NOT-THE-KEY")});
    EXPECT_EQ(unauthorized.exitCode, CliServiceError);
    EXPECT_EQ(unauthorized.err, QStringLiteral("Config check error: 401 Unauthorized\n"));
    // The rejected key must not be echoed in the error text.
    EXPECT_FALSE(unauthorized.err.contains(QStringLiteral("NOT-THE-KEY")));
}

TEST_F(ServiceCommandsTest, BadArguments)
{
    const struct
    {
        const char* command;
        QStringList args;
    } cases[] = {
        {"datasheet", {}},
        {"datasheet", {QStringLiteral("1"), QStringLiteral("2")}},
        {"delivery", {QStringLiteral("1"), QStringLiteral("--quantity"), QStringLiteral("many")}},
        {"delivery", {QStringLiteral("1"), QStringLiteral("--quantity")}},
        {"datasheet", {QStringLiteral("1"), QStringLiteral("--language"), QStringLiteral("99")}},
        {"check", {QStringLiteral("1")}},
        {"check", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {"datasheet", {QStringLiteral("1"), QStringLiteral("--frobnicate")}},
        {"version", {}},
    };
    // The cases cover wrong argument counts, missing or bad option values, an unknown option, and
    // version, which this registry answers with bad input.
    for (const auto& c : cases) {
        const CliResult result = run(QString::fromLatin1(c.command), c.args);
        EXPECT_EQ(result.exitCode, CliBadInput)
            << c.command << " " << c.args.join(QLatin1Char(' ')).toStdString();
        // Bad input always comes with a message on standard error.
        EXPECT_FALSE(result.err.isEmpty());
    }
}

// The runner decides internal mode once from the user's domain; the service settings come from
// the run's store, never from the person's.
TEST(ServiceCommandContext, InternalModeAndSettingsComeFromTheRun)
{
    // The real USERDOMAIN is saved and restored after the loop, so later tests see it unchanged.
    const QByteArray domain = qgetenv("USERDOMAIN");
    for (const auto& [userDomain, internal] :
         {std::pair{"NORVANE", true}, std::pair{"norvane", true}, std::pair{"NORVANE-X", false}}) {
        qputenv("USERDOMAIN", userDomain);
        std::optional<bool> seen;
        CliRegistry registry;
        addServiceCommands(registry, [&seen](const CliContext& context) {
            seen = context.internalMode;
            return ServiceCommandEnvironment();
        });
        // X1 is bad input, yet the factory has already received the context, so seen records the
        // mode.
        EXPECT_EQ(runCommand(registry, {QStringLiteral("orderid"), QStringLiteral("X1")}).exitCode,
                  CliBadInput);
        EXPECT_EQ(seen, internal) << userDomain;
    }
    qputenv("USERDOMAIN", domain);

    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    store.write(settings::ApiGatewayUrl, QStringLiteral("http://127.0.0.1:9"));
    const MapResources resources = test::miniCatalogue();
    QBuffer out;
    QBuffer in;
    QString errors;
    QTextStream err(&errors);
    // The context is built by hand with internal mode on and a store holding only the gateway URL.
    const CliContext context{resources, store, CliOptions(), true, out, err, in};
    const ServiceCommandEnvironment env = serviceEnvironment(context);
    EXPECT_TRUE(env.internalMode);
    EXPECT_EQ(env.config.gatewayUrl, QStringLiteral("http://127.0.0.1:9"));
}

#ifdef KESTRIX_GATEWAY_BINARY
TEST(GatewayBinary, AnnouncesItsPortAndServes)
{
    // Starts the gateway as a separate program on any free port and reads its first line to learn
    // which port it bound.
    QProcess gateway;
    gateway.start(
        QStringLiteral(KESTRIX_GATEWAY_BINARY),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--key"), QStringLiteral("BINKEY")});
    ASSERT_TRUE(gateway.waitForStarted(5000));
    ASSERT_TRUE(gateway.waitForReadyRead(5000));
    const QString line = QString::fromUtf8(gateway.readLine()).trimmed();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)$")).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();

    ServiceCommandEnvironment env;
    env.config.timeoutMs = 5000;
    PdhUnitCache units;
    env.units = &units;
    CliRegistry registry;
    addServiceCommands(registry, [&env](const CliContext&) { return env; });
    // The global --gateway option comes before the command, and --key after the identifier.
    const CliResult result = runCommand(registry, {QStringLiteral("--gateway"),
                                                   QStringLiteral("http://127.0.0.1:") + match.captured(1),
                                                   QStringLiteral("orderid"), QStringLiteral("C4711-100"),
                                                   QStringLiteral("--key"), QStringLiteral("BINKEY")});
    EXPECT_EQ(result.exitCode, CliOk);
    EXPECT_TRUE(result.out.contains(QStringLiteral("\t100\t")))
        << result.out.toStdString() << result.err.toStdString();
    // Killed and awaited so that the process does not outlive the test.
    gateway.kill();
    gateway.waitForFinished(5000);
}
#endif

} // namespace
} // namespace kx
