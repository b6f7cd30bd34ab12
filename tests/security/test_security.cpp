// Security properties that hold for the whole program: XML answers never expand entities or
// fetch external ones, archive entry names never become paths, no program is started through a
// shell, the secrets come from one place each. The key's absence from every output is checked
// where the service commands run (tests/cli/test_hostilenetwork.cpp, the window's in
// tests/app_ui/test_hostilecommands.cpp), the EPLAN token's where it is used
// (tests/app_ui/test_windowtools.cpp), and in all a test run printed by tools/scripts/check-secrets.sh.

#include "app/quickstartlauncher.h"
#include "catalogue/localarchives.h"
#include "catalogue/ziparchive.h"
#include "encryptedzip.h"
#include "minicatalogue.h"
#include "qtprinters.h"
#include "search/searchtext.h"
#include "services/materialinfo.h"
#include "services/orderid.h"
#include "services/spareparts.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace kx {
namespace {

QString sourceDir()
{
    return QStringLiteral(KESTRIX_SOURCE_DIR);
}

// Every C++ file of the program's own folders (tools and tests are not shipped).
QStringList programSources()
{
    QStringList files;
    for (const char* folder : {"base", "catalogue", "search", "output", "partslist", "services", "integration",
                               "app", "cli"}) {
        QDirIterator it(sourceDir() + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files << it.next();
        }
    }
    return files;
}

// "file: line" of every line of the program's sources matching the pattern.
QStringList linesMatching(const QRegularExpression& pattern, const QStringList& except = {})
{
    QStringList hits;
    for (const QString& path : programSources()) {
        const QString relative = path.mid(sourceDir().size() + 1);
        if (except.contains(relative)) {
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (pattern.match(lines.at(i)).hasMatch()) {
                hits << QStringLiteral("%1:%2: %3").arg(relative).arg(i + 1).arg(lines.at(i).trimmed());
            }
        }
    }
    return hits;
}

TEST(Security, SourceScanSeesTheProgram)
{
    // The scans below prove nothing if they read no files.
    EXPECT_GT(programSources().size(), 50);
    EXPECT_FALSE(linesMatching(QRegularExpression(QStringLiteral("xml::load\\("))).isEmpty());
}

// ---- XML ------------------------------------------------------------------------------------

// Every XML text the program reads goes through one loader, whose options leave entities alone
// (pugixml has no external entities at all and only expands the predefined ones).
TEST(Security, AllXmlIsReadThroughTheOneLoader)
{
    const QRegularExpression otherReaders(
        QStringLiteral("load_buffer|load_string|load_file|QXmlStreamReader|QDomDocument|QXmlSimpleReader|"
                       "xmlReadMemory|xmlParse|XML_Parse|parse_doctype"));
    EXPECT_EQ(linesMatching(otherReaders, {QStringLiteral("services/xmlutil.cpp")}), QStringList());
}

TEST(Security, XmlAnswersNeverExpandEntities)
{
    QTemporaryDir dir;
    const QString secretPath = dir.filePath(QStringLiteral("secret.txt"));
    QFile secret(secretPath);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("EXTERNAL-CONTENT");
    secret.close();

    const QString doctype = QStringLiteral(
                                "<!DOCTYPE r [<!ENTITY in \"INTERNAL-CONTENT\"><!ENTITY ext SYSTEM \"file://%1\">"
                                "<!ENTITY %% pe SYSTEM \"file://%1\"> %%pe;]>")
                                .arg(secretPath);
    const auto leaked = [](const QString& text) {
        return text.contains(QLatin1String("INTERNAL-CONTENT")) || text.contains(QLatin1String("EXTERNAL-CONTENT"));
    };

    const ItemsXmlArticle item = readItemsXml(
        doctype + QStringLiteral("<Items><Item_Norvane><MatNo>1&in;&ext;</MatNo><SAP_Configuration>"
                                 "<OrderCode_01>&ext;</OrderCode_01></SAP_Configuration></Item_Norvane></Items>"));
    EXPECT_FALSE(leaked(item.matNo + item.orderCode1)) << item.matNo.toStdString();

    const QString misAnswer = doctype + QStringLiteral("<r><Optimal>&in;&ext;</Optimal></r>");
    EXPECT_FALSE(leaked(tagText(misAnswer, QStringLiteral("Optimal"))));
    EXPECT_FALSE(leaked(formatXmlIndented(misAnswer)));

    const std::optional<ProductKeyArticle> key = parsePartsLegacyXml(
        (doctype + QStringLiteral("<Tarvel:Document xmlns:Tarvel=\"x\"><Tarvel:ApplicationParameter><TarvelDocument>"
                                  "<TarvelDataset Name=\"Parts\"><DATAPACKET><ROWDATA><ROW PARTNO_=\"&ext;&in;1\"/>"
                                  "</ROWDATA></DATAPACKET></TarvelDataset></TarvelDocument>"
                                  "</Tarvel:ApplicationParameter></Tarvel:Document>"))
            .toUtf8());
    if (key) {
        EXPECT_FALSE(leaked(key->partNo + key->id1 + key->id2));
    }

    // Nested entities ("billion laughs") cost nothing because nothing is expanded.
    QString laughs = QStringLiteral("<!DOCTYPE r [<!ENTITY l0 \"ha\">");
    for (int i = 1; i <= 9; ++i) {
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
    }
    laughs += QStringLiteral("]><Items><Item_Norvane><MatNo>&l9;</MatNo></Item_Norvane></Items>");
    QElapsedTimer timer;
    timer.start();
    EXPECT_LT(readItemsXml(laughs).matNo.size(), 100);
    EXPECT_LT(timer.elapsed(), 2000);
}

// ---- archives -------------------------------------------------------------------------------

// The archive layer only hands out bytes; nothing writes an entry to disk under its own name.
TEST(Security, ArchiveEntriesAreOnlyReadIntoMemory)
{
    EXPECT_EQ(linesMatching(QRegularExpression(QStringLiteral("\\bzip_[a-z_]+\\s*\\(")),
                            {QStringLiteral("catalogue/ziparchive.cpp")}),
              QStringList())
        << "libzip is used only behind ZipArchive";
    QFile zipSource(sourceDir() + QStringLiteral("/catalogue/ziparchive.cpp"));
    ASSERT_TRUE(zipSource.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(zipSource.readAll());
    for (const char* writer : {"WriteOnly", "ReadWrite", "QSaveFile", "O_WRONLY", "O_RDWR", "O_CREAT", "QFile::copy"}) {
        EXPECT_FALSE(text.contains(QLatin1String(writer))) << writer;
    }
}

TEST(Security, HostileEntryNamesLeaveTheDiskAlone)
{
    QTemporaryDir root;
    const QString exe = root.filePath(QStringLiteral("exe/"));
    const QString local = root.filePath(QStringLiteral("local/"));
    QDir().mkpath(exe);
    QDir().mkpath(local);
    const QByteArray password = "pw";
    // Index lists that name entries outside the archive's own tree.
    const std::map<QString, QByteArray> entries = {
        {QStringLiteral("Version.txt"), "2026-11-30\r\n"},
        {QStringLiteral("PARTNO_.TXT"), test::utf8Resource({"100"})},
        {QStringLiteral("PIC_.TXT"), test::utf8Resource({"../../escaped"})},
        {QStringLiteral("SYM_.TXT"), test::utf8Resource({"/tmp/absolute"})},
        {QStringLiteral("../escaped_378x283-j.jpg"), "JPEG"},
        {QStringLiteral("OPINSTRDOCIDS.TXT"), test::utf8Resource({"D1"})},
        {QStringLiteral("OPINSTRFILES.TXT"), test::utf8Resource({"../../../outside.pdf"})},
        {QStringLiteral("../../../outside.pdf"), "PDF"},
    };
    ASSERT_EQ(test::writeEncryptedZip(exe + QStringLiteral("Pictures.PIC"), entries, password), QString());
    ASSERT_EQ(test::writeEncryptedZip(exe + QStringLiteral("OperatingInstructions.CAT"), entries, password),
              QString());
    const auto filesUnder = [&root] {
        QStringList files;
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files << it.next();
        }
        files.sort();
        return files;
    };

    LocalArchives archives;
    archives.open({exe, local}, password, true);
    ASSERT_TRUE(archives.picturesAvailable());
    const QStringList before = filesUnder();
    // The name is an entry name inside the archive, never a path on disk.
    EXPECT_EQ(archives.localPictureEntry(QStringLiteral("100"), PictureKind::Photo),
              QStringLiteral("pic/../../escaped_378x283-j.jpg"));
    EXPECT_FALSE(archives.localPicture(QStringLiteral("100"), PictureKind::Photo).has_value());
    EXPECT_FALSE(archives.localPicture(QStringLiteral("100"), PictureKind::Symbol).has_value());
    ASSERT_TRUE(archives.operatingInstructionsAvailable());
    EXPECT_EQ(archives.operatingInstructions()->read(archives.instructionFiles().line(0)), QByteArray("PDF"));
    archives.close();
    EXPECT_EQ(filesUnder(), before);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/absolute_378x283-j.jpg")));
}

// ---- secrets ----------------------------------------------------------------------------------

// The gateway key is read from the settings only into the service configuration, whose clients put
// it into the Authorization header and nowhere else; the EPLAN token only by the tools, which hand
// it to the EPLAN client in its environment. A second reader would be a second way out.
TEST(Security, EachSecretIsReadFromTheSettingsInOnePlace)
{
    const QStringList keyReaders = linesMatching(QRegularExpression(QStringLiteral("settings::ApiGatewayKey\\b")));
    EXPECT_FALSE(keyReaders.isEmpty()) << "the scan finds the one reader";
    EXPECT_EQ(linesMatching(QRegularExpression(QStringLiteral("settings::ApiGatewayKey\\b")),
                            {QStringLiteral("services/serviceconfig.cpp"), QStringLiteral("services/serviceconfig.h")}),
              QStringList());
    EXPECT_EQ(linesMatching(QRegularExpression(QStringLiteral("settings::EplanPat\\b")),
                            {QStringLiteral("app/ui/toolscontroller.cpp")}),
              QStringList());
    // Neither goes into an address's query or a log line.
    EXPECT_EQ(linesMatching(QRegularExpression(QStringLiteral(
                  "^(?=.*\\b(apiKey|key|token|pat)\\b)(?=.*(QUrlQuery|addQueryItem|setQuery|qDebug|qWarning|qInfo|"
                  "qCritical|fprintf|cerr))"))),
              QStringList());
}

// ---- processes --------------------------------------------------------------------------------

TEST(Security, NoProgramIsStartedThroughAShell)
{
    const QRegularExpression shell(QStringLiteral(
        "(?<![:\\w.])system\\s*\\(|\\bpopen\\s*\\(|\\bexec[lv]p?e?\\s*\\(|/bin/(ba|da|z)?sh\\b|\"(ba|da|z)?sh\"|"
        "cmd(\\.exe)?\"|startCommand\\s*\\(|QProcess::execute\\s*\\(|ShellExecute|\"-c\"|\\bwordexp\\s*\\("));
    EXPECT_EQ(linesMatching(shell), QStringList());
}

// The quick-start launcher as the window uses it: a command line with shell syntax, quotes and
// blanks in the search field's text starts the named program with that text as one plain
// argument; nothing of the shell syntax runs and no argument is added.
TEST(Security, QuickStartPassesTypedTextAsOnePlainArgument)
{
    QTemporaryDir dir;
    const QString recorder = dir.filePath(QStringLiteral("record"));
    const QString record = dir.filePath(QStringLiteral("arguments.txt"));
    const QString marker = dir.filePath(QStringLiteral("pwned"));
    {
        // The started program writes its arguments, one per line, and nothing else.
        QFile script(recorder);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                                    "mv '%1.tmp' '%1'\n")
                         .arg(record)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QuickStartValues values;
    values.edit1 = QStringLiteral("a\" \"--evil $(touch %1);touch %1|`touch %1` && > %1").arg(marker);
    values.partNo = QStringLiteral("543210");
    values.exeFolder = dir.path();
    const QuickStartLauncher launcher({});
    const QuickStartLauncher::Outcome outcome =
        launcher.launch(QStringLiteral("%exedir%/record RovarAvezOzev %partno% %edit1%"), values);
    ASSERT_TRUE(outcome.started) << outcome.command.toStdString();
    for (int i = 0; i < 250 && !QFile::exists(record); ++i) {
        QThread::msleep(20);
    }
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("RovarAvezOzev\n543210\n") + values.edit1 + u'\n');
    EXPECT_FALSE(QFile::exists(marker));
}

} // namespace
} // namespace kx
