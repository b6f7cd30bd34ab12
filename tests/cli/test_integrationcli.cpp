// The commands of the launchers and the CAD integration: cad-job, browsers, tool-link.
#include "base/settings.h"
#include "base/settingsstore.h"
#include "clitestbase.h"

#include <QDir>
#include <QFile>

namespace kx::test {
namespace {

class IntegrationCliTest : public CliTestBase
{
protected:
    // Writes the given bytes as the whole file and makes it readable, writable and executable by
    // its owner only. The browsers test relies on these bytes to decide what counts as a program:
    // an ELF header and a shebang line are found, while a plain text line is not, even with the
    // execute bit set. Because ASSERT_TRUE in a void helper returns only from the helper, a failed
    // open still lets the calling test continue.
    void writeProgram(const QString& path, const QByteArray& head)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        file.close();
        // Permissions are set after close, so the file on disk already holds its head when it
        // becomes executable.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(IntegrationCliTest, CadJobLeavesOutWhatTheWindowLeavesOut)
{
    // 1001 is configurable; 12 is a length article and stays.
    ASSERT_EQ(run({"cad-job", "100", "1001", "12"}), CliOk) << errors.toStdString();
    // One header line, then one START:/END: block per kept article, all with CRLF line ends. 1001
    // has no block, and the length article 12 keeps the padded spaces in its type code.
    EXPECT_EQ(output, QByteArray("FILETYPE=REVIdezuz_Tool_ASCII_File\r\n"
                                 "START:\r\nPN:=100\r\nO1:=\r\nO2:=\r\nFA:=KSC-10\r\nTB:=KSC-10\r\nXH:=\r\nCA:=\r\nEND:\r\n"
                                 "START:\r\nPN:=12\r\nO1:=\r\nO2:=\r\nFA:=XYZ-18-    -A\r\nTB:=XYZ-18-    -A\r\n"
                                 "XH:=\r\nCA:=\r\nEND:\r\n"));
    // With only a configurable article, just the header is left, and that still counts as success.
    ASSERT_EQ(run({"cad-job", "1001"}), CliOk);
    EXPECT_EQ(output, QByteArray("FILETYPE=REVIdezuz_Tool_ASCII_File\r\n"));
    // One unknown number among known ones fails the whole job with no partial output. The quote
    // and semicolon are echoed in the message exactly as given.
    EXPECT_EQ(run({"cad-job", "100", "9\"9;x"}), CliNotFound);
    EXPECT_TRUE(errors.contains("not found: 9\"9;x"));
    EXPECT_TRUE(output.isEmpty());
    EXPECT_EQ(run({"cad-job"}), CliBadInput);
}

TEST_F(IntegrationCliTest, BrowsersListsEveryChoiceWithThePathFound)
{
    // Both variables are saved here and restored right after the run, before any assertion, so a
    // failing check cannot leave a narrowed PATH for later tests.
    const QByteArray path = qgetenv("PATH");
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    const QString bin = config.filePath("bin");
    writeProgram(bin + "/chromium", "\x7f" "ELF\x02\x01");
    writeProgram(bin + "/firefox", "#!/usr/bin/env true\n");
    // Present but not a program: does not count.
    writeProgram(bin + "/microsoft-edge", "echo edge\n");
    // PATH holds only the planted folder, and XDG_DATA_DIRS points at a folder that does not
    // exist, so programs installed on the machine cannot appear in the result.
    qputenv("PATH", bin.toUtf8());
    qputenv("XDG_DATA_DIRS", config.filePath("nothing").toUtf8());
    const int code = run({"browsers"});
    qputenv("PATH", path);
    qputenv("XDG_DATA_DIRS", dataDirs);
    ASSERT_EQ(code, CliOk) << errors.toStdString();
    // Rows come in a fixed order, as name, tab, path. The Chrome row reports the file named
    // chromium, and choices without a program say "not found".
    EXPECT_EQ(QString::fromUtf8(output), "SYSTEM\tnot found\n"
                                         "Firefox\t" + bin + "/firefox\n"
                                         "Chrome\t" + bin + "/chromium\n"
                                         "Int. Explorer\tnot found\n"
                                         "Edge\tnot found\n");
    // The command takes no arguments, so passing one is bad input.
    EXPECT_EQ(run({"browsers", "firefox"}), CliBadInput);
}

TEST_F(IntegrationCliTest, ToolLinkPrintsTheAddressOrAnEmptyLine)
{
    ASSERT_EQ(run({"tool-link", "ConFinder", "100"}), CliOk) << errors.toStdString();
    // Only the start and end of the address are pinned; the part in between is not checked.
    EXPECT_TRUE(output.startsWith("https://www.norvane.com/")) << output.toStdString();
    EXPECT_TRUE(output.endsWith("/s/connectivity-finder/\n")) << output.toStdString();

    // An internal site without a configured root: an empty line.
    ASSERT_EQ(run({"tool-link", "CrossReferenceTool", "100"}), CliOk);
    EXPECT_EQ(output, QByteArray("\n"));

    // The braces below destroy the store before the run, so the file is complete when the command
    // reads it. The --settings option also works after the positional arguments.
    const QString given = config.filePath("given.ini");
    {
        SettingsStore store(given);
        store.write(settings::InternalSparePartsSearch, QStringLiteral("https://rized.example"));
        ASSERT_TRUE(store.sync());
    }
    ASSERT_EQ(run({"tool-link", "ImageRIZED", "543210", "--settings", given}), CliOk) << errors.toStdString();
    // The address is built on the root taken from the given settings file.
    EXPECT_EQ(output, QByteArray("https://rized.example/?searchquery=KSC&searchfilterquery=spareparts\n"));

    // An unknown tool name and a missing article are bad input, while an unknown article number is
    // not found.
    EXPECT_EQ(run({"tool-link", "NoSuchTool", "100"}), CliBadInput);
    EXPECT_EQ(run({"tool-link", "ConFinder", "777"}), CliNotFound);
    EXPECT_EQ(run({"tool-link", "ConFinder"}), CliBadInput);
}

} // namespace
} // namespace kx::test

namespace kx::test {
namespace {

TEST_F(IntegrationCliTest, SchemixWritesTheHandOverOfTheRows)
{
    // No datasheet service answers: the symbols stay empty.
    const QStringList common{"--gateway", "http://127.0.0.1:9"};
    // A failed datasheet lookup does not fail the command: it exits CliOk and every symbol
    // attribute is empty.
    ASSERT_EQ(run(QStringList{"schemix", "100", "12"} + common), CliOk) << errors.toStdString();
    // The output starts with a UTF-8 byte-order mark, then XML with CRLF line ends and one item
    // per article, each with quantity 1.
    EXPECT_EQ(output, QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                 "<parts-list creator=\"Kestrix\">\r\n"
                                 "<item quantity=\"1\" part-no=\"100\" type=\"KSC-10\" symbol=\"\" >\r\n</item>\r\n"
                                 "<item quantity=\"1\" part-no=\"12\" type=\"XYZ-18-    -A\" symbol=\"\" >\r\n</item>\r\n"
                                 "</parts-list>\r\n"));
    const QString file = config.filePath("hand-over.xml");
    // With -o the XML goes to the file, and nothing is printed.
    ASSERT_EQ(run(QStringList{"schemix", "100", "-o", file} + common), CliOk) << errors.toStdString();
    EXPECT_TRUE(output.isEmpty());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("part-no=\"100\""));
    EXPECT_EQ(run(QStringList{"schemix", "100", "nope\""} + common), CliNotFound);
    // With no articles the input is refused, even without a gateway.
    EXPECT_EQ(run({"schemix"}), CliBadInput);
}

} // namespace
} // namespace kx::test
