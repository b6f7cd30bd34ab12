// kestrix-cli configure-call, configure-result and check --offline.

#include "cli/registry.h"
#include "cli/servicecommands.h"
#include "clitestbase.h"
#include "integration/webconfigurator.h"
#include "testcomponents.h"

#include <QFile>
#include <QTemporaryDir>

namespace kx {
namespace {

using ConfigureCommandsTest = test::CliTestBase;

// Builds a form body with the single field xmlParam, whose value is the form-encoded Items XML
// holding the product id and two order codes.
QByteArray itemsBody(const QString& matNo, const QString& code1, const QString& code2)
{
    return "xmlParam=" +
           webconfigurator::urlEncodeFormValue(
               QStringLiteral(
                   "<Items><Item_Norvane><MatNo>%1</MatNo><SAP_Configuration><OrderCode_01>%2"
                   "</OrderCode_01><OrderCode_02>%3</OrderCode_02></SAP_Configuration></Item_Norvane>"
                   "</Items>")
                   .arg(matNo, code1, code2));
}

TEST_F(ConfigureCommandsTest, ConfigureCallPrintsTheOnlineOrOfflineCall)
{
    // The online call is XML with CRLF line ends; each element is checked as a whole line, with
    // GB, EN and 0080 as the values of a fresh setup.
    ASSERT_EQ(run({"configure-call", "8800101", "QX-40-100-A", "QY-1"}), CliOk) << errors.toStdString();
    const QString online = QString::fromUtf8(output);
    EXPECT_TRUE(online.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")));
    for (const char* line :
         {"<CALLERID>BSK</CALLERID>", "<COUNTRY>GB</COUNTRY>", "<LANGUAGE_GUI>EN</LANGUAGE_GUI>",
          "<SALES_ORG>0080</SALES_ORG>", "<HEADMATNO>8800101</HEADMATNO>", "<OID></OID>",
          "<ORDERCODE_01>QX-40-100-A</ORDERCODE_01>", "<ORDERCODE_02>QY-1</ORDERCODE_02>"}) {
        EXPECT_TRUE(online.contains(QLatin1String(line) + QLatin1String("\r\n"))) << line;
    }

    // With --offline the caller id changes, country and language are lower case, YVTEM-MP-C is cut
    // to YVTEM-MP, and no second code element is written when none is given.
    ASSERT_EQ(run({"configure-call", "8800101", "YVTEM-MP-C", "--offline"}), CliOk) << errors.toStdString();
    const QString offline = QString::fromUtf8(output);
    for (const char* element :
         {"<CALLERID>KXP_OFF</CALLERID>", "<COUNTRY>gb</COUNTRY>", "<LANGUAGE_GUI>en</LANGUAGE_GUI>",
          "<HEADMATNO>8800101</HEADMATNO>", "<ORDERCODE_01>YVTEM-MP</ORDERCODE_01>"}) {
        EXPECT_TRUE(offline.contains(QLatin1String(element))) << element;
    }
    EXPECT_FALSE(offline.contains(QLatin1String("ORDERCODE_02")));

    // A product id alone, or a language that is not accepted, is a usage error.
    EXPECT_EQ(run({"configure-call", "8800101"}), CliBadInput);
    EXPECT_EQ(run({"configure-call", "8800101", "QX-1", "--language", "99"}), CliBadInput);
}

TEST_F(ConfigureCommandsTest, ConfigureResultReadsFileOrStandardInput)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("result.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(itemsBody(QStringLiteral("8800102"), QStringLiteral("QY-40-250-A"), QStringLiteral("QY-2")));
    file.close();
    // The result is product id and both codes, one per line.
    ASSERT_EQ(run({"configure-result", path}), CliOk) << errors.toStdString();
    EXPECT_EQ(output, QByteArray("8800102\nQY-40-250-A\nQY-2\n"));

    // Without a path the body is read from standard input; the empty second code still gives its
    // own empty line.
    ASSERT_EQ(run({"configure-result"}, itemsBody(QStringLiteral("8800101"), QStringLiteral("QX-1"), {})),
              CliOk);
    EXPECT_EQ(output, QByteArray("8800101\nQX-1\n\n"));

    struct Case
    {
        QByteArray body;
        const char* error;
    };
    // Bodies without the expected item, empty input, a value that is not XML and 10 MiB of bytes
    // must each be bad input with the given message and nothing on standard output.
    for (const Case& c :
         {Case{"xmlParam=%3COther%2F%3E", "no product id"}, Case{"", "no product id"},
          Case{"xmlParam=not+xml", "not XML"}, Case{QByteArray(10 * 1024 * 1024, 'x'), "not XML"}}) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(run({"configure-result"}, c.body), CliBadInput);
        EXPECT_TRUE(errors.contains(QLatin1String(c.error))) << errors.toStdString();
        EXPECT_TRUE(output.isEmpty());
    }
    // A file that does not exist is bad input as well.
    EXPECT_EQ(run({"configure-result", folder.filePath(QStringLiteral("missing"))}), CliBadInput);
}

// check --offline through the test components installed in a program folder of the test's own.
TEST_F(ConfigureCommandsTest, OfflineCheckGoesThroughTheInstalledConfigurator)
{
    // The service commands take their environment from this object: an empty program folder and a
    // language callback that ignores its number and returns one shop locale.
    QTemporaryDir programFolder;
    ServiceCommandEnvironment env;
    env.programFolder = programFolder.path();
    env.language = [](int) -> std::optional<ServiceLanguage> {
        ServiceLanguage language;
        language.shopLocale = QStringLiteral("en-gb_gb");
        return language;
    };
    CliRegistry registry;
    addServiceCommands(registry, [&env](const CliContext&) { return env; });
    // Runs check through this local registry instead of the standard one, capturing output as
    // CliTestBase::run does but without standard input.
    const auto check = [&](const QStringList& args) {
        output.clear();
        errors.clear();
        QBuffer out(&output);
        out.open(QIODevice::WriteOnly);
        QTextStream err(&errors);
        const int code = runCli(registry, QStringList{QStringLiteral("check")} + args, resources, out, err);
        err.flush();
        return code;
    };

    // Before the configurator is installed, the offline check is a service error that says so.
    EXPECT_EQ(check({"8800101", "QX-1", "--offline"}), CliServiceError);
    EXPECT_TRUE(errors.contains(QLatin1String("is not installed"))) << errors.toStdString();

    ASSERT_TRUE(test::installTestConfigurator(programFolder.path()));
    // Lower-case codes come back upper case; the first line is true for a valid configuration,
    // then both codes separated by a TAB.
    ASSERT_EQ(check({"8800101", "qy-40-100-a", "qy-1", "--offline"}), CliOk) << errors.toStdString();
    EXPECT_EQ(output, QByteArray("true\nQY-40-100-A\tQY-1\n"));
    // An unresolved code gives false, the corrected code and an empty second code.
    ASSERT_EQ(check({"8800101", "QX-?-100-A", "--offline"}), CliOk);
    EXPECT_EQ(output, QByteArray("false\nQX-0-100-A\t\n"));
    // These codes of the test components end in service errors; the first is shown with the
    // configuration error prefix.
    EXPECT_EQ(check({"8800101", "QX-FAIL", "--offline"}), CliServiceError);
    EXPECT_TRUE(errors.startsWith(QLatin1String("Unexpected error during configuration: ")))
        << errors.toStdString();
    EXPECT_EQ(check({"8800101", "QX-CRASH", "--offline"}), CliServiceError);
}

} // namespace
} // namespace kx
