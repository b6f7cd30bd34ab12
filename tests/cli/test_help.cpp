// Help, the common options and the settings of a run, for every registered command.
#include "cli/registry.h"
#include "cli/usage.h"
#include "clitestbase.h"
#include "qtprinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

using namespace kx;

namespace {

class CliHelpTest : public test::CliTestBase
{
protected:
    // stdout of the last run, decoded from UTF-8.
    QString text() const { return QString::fromUtf8(output); }
};

TEST_F(CliHelpTest, HelpListsEveryRegisteredCommand)
{
    ASSERT_EQ(run({"help"}), CliOk) << errors.toStdString();
    const QString help = text();
    // help and --help must print the same text.
    ASSERT_EQ(run({"--help"}), CliOk);
    EXPECT_EQ(text(), help);

    QStringList names;
    for (const CliCommand* command : standardCommands().commands()) {
        names << command->name();
        // Each command needs a line made of two spaces, its name, one or more spaces and its
        // summary, with name and summary matched as literal text.
        const QRegularExpression line(QStringLiteral("\n  ") + QRegularExpression::escape(command->name()) +
                                      QStringLiteral(" +") + QRegularExpression::escape(command->summary()) +
                                      u'\n');
        EXPECT_TRUE(line.match(help).hasMatch()) << command->name().toStdString();
    }
    // These commands must be registered whatever else is.
    for (const char* command : {"show", "resource", "search", "lookup", "filter", "links", "report", "table",
                                "datasheet", "delivery", "orderid", "check", "partslist", "help"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(command))) << command;
    }
    for (const char* option : {"--range WW|", "--language INDEX", "--outdated", "--data-folder DIR",
                               "--gateway URL", "--key KEY", "--settings FILE", "--version"}) {
        EXPECT_TRUE(help.contains(QString::fromLatin1(option))) << option;
    }

    // help --list prints the names in registry order, one per line, each followed by a newline.
    ASSERT_EQ(run({"help", "--list"}), CliOk);
    EXPECT_EQ(text(), names.join(u'\n') + u'\n');
}

TEST_F(CliHelpTest, HelpOfEachCommandShowsItsUsageAndOptions)
{
    for (const CliCommand* command : standardCommands().commands()) {
        const std::string name = command->name().toStdString();
        ASSERT_EQ(run({"help", command->name()}), CliOk) << name;
        const QString help = text();
        // A command's help starts with its usage line, which names the program and then the
        // command.
        EXPECT_TRUE(help.startsWith(usageLine(*command))) << name;
        EXPECT_TRUE(help.startsWith(QStringLiteral("usage: kestrix-cli ") + command->name())) << name;
        EXPECT_TRUE(help.contains(command->summary())) << name;
        // Each option is listed as two spaces, "--" and its first name; each argument is listed by
        // its name.
        for (const QCommandLineOption& option : command->options()) {
            EXPECT_TRUE(help.contains(QStringLiteral("\n  --") + option.names().first())) << name;
        }
        for (const CliArgument& argument : command->arguments()) {
            EXPECT_TRUE(help.contains(QStringLiteral("\n  ") + argument.name)) << name;
        }
        // "COMMAND --help" must print the same text as "help COMMAND".
        ASSERT_EQ(run({command->name(), "--help"}), CliOk) << name;
        EXPECT_EQ(text(), help) << name;
    }
    // The report usage shows that one of its three output switches is required.
    ASSERT_EQ(run({"help", "report"}), CliOk);
    EXPECT_TRUE(
        text().startsWith("usage: kestrix-cli report PARTNO (--text | --html | --envelope) [options]\n"))
        << text().toStdString();
}

TEST_F(CliHelpTest, UnknownCommandsAndOptionsAreUsageErrors)
{
    const struct
    {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"frobnicate"}, "unknown command: frobnicate"},
        {{"help", "frobnicate"}, "unknown command: frobnicate"},
        {{"show", "100", "--frobnicate"}, "frobnicate"},
        {{"--frobnicate", "show", "100"}, "frobnicate"},
        {{"table", "100", "--envelope"}, "envelope"},
        {{"show", "100", "--range=MARS"}, "unknown range: MARS"},
        {{"show", "100", "--settings", "/nonexistent/kestrix.ini"}, "no settings file"},
    };
    // Every bad command line exits with 2, names the problem on stderr and prints nothing to
    // stdout; --envelope is refused for table.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), CliBadInput) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(errors.contains(QString::fromLatin1(c.message))) << errors.toStdString();
        EXPECT_TRUE(output.isEmpty());
    }
}

TEST_F(CliHelpTest, CommonOptionsTakeBothFormsOnEitherSide)
{
    ASSERT_EQ(run({"--language", "4", "show", "100"}), CliOk) << errors.toStdString();
    const QByteArray german = output;
    // Language index 4 gives the German designation.
    EXPECT_EQ(german, "100\tKSC-10\tZylinder\t1\t\tW\n");
    // Joined and separate forms work before or after the command. When --language is given twice,
    // the later value wins.
    for (const QStringList& arguments :
         {QStringList{"--language=4", "show", "100"}, QStringList{"show", "100", "--language=4"},
          QStringList{"show", "--language", "4", "100"},
          QStringList{"--language=10", "show", "100", "--language=4"}}) {
        ASSERT_EQ(run(arguments), CliOk) << arguments.join(' ').toStdString();
        EXPECT_EQ(output, german) << arguments.join(' ').toStdString();
    }
    // 1001 is not in the DACH range, so the run ends as not found.
    EXPECT_EQ(run({"--range=DACH", "show", "1001"}), CliNotFound);
    ASSERT_EQ(run({"links", "1001", "--quantity=4", "--id1=KSC-10-F"}), CliOk) << errors.toStdString();
    // Quantity and ID1 become query fields of the link for item 1.
    EXPECT_TRUE(output.contains("m_1=1001&q_1=4&ic1_1=KSC-10-F&"));
}

// A settings file whose shop address shows in every link.
void writeShopSettings(const QString& path, const char* shop)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("ShopBaseUrl"), QString::fromLatin1(shop));
    // sync writes the file immediately, so the next run sees it.
    settings.sync();
}

// Relative paths of every entry under folder, hidden ones and subfolders included, sorted. Two
// calls compare equal only when no entry was added or removed; contents are compared separately.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

TEST_F(CliHelpTest, ThePersonsSettingsAreNeverTouchedAndAGivenFileIsUsed)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // HOME and XDG_CONFIG_HOME point into the temporary folder, so the runs below can only reach
    // settings there.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    // Wherever this process looked for the user's settings before, it looks here now.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(".config"));
    // fileName gives the path where user-scope settings are now looked up, which must lie under
    // the temporary home.
    const QString personal = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                                       QStringLiteral("Kestrix"))
                                 .fileName();
    ASSERT_TRUE(personal.startsWith(home.path())) << personal.toStdString();
    writeShopSettings(personal, "https://person.example/");
    QFile personalFile(personal);
    ASSERT_TRUE(personalFile.open(QIODevice::ReadOnly));
    const QByteArray personalBytes = personalFile.readAll();
    personalFile.close();
    const QStringList before = filesUnder(home.path());

    // None of these runs may show the shop address stored in the personal file.
    for (const QStringList& arguments : {QStringList{"links", "100"}, QStringList{"show", "1001"},
                                         QStringList{"partslist", "add", config.filePath("a.KX+"), "100"},
                                         QStringList{"report", "100", "--text"}}) {
        ASSERT_EQ(run(arguments), CliOk) << arguments.join(' ').toStdString() << errors.toStdString();
        EXPECT_FALSE(output.contains("person.example")) << arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(output.contains("https://www.norvane.com/")) << "the defaults apply";
    // No entry appears or vanishes under home, and the personal file's bytes are checked next.
    EXPECT_EQ(filesUnder(home.path()), before);
    ASSERT_TRUE(personalFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(personalFile.readAll(), personalBytes);

    const QString given = config.filePath("given.ini");
    writeShopSettings(given, "https://given.example/");
    // A file given with --settings is read, and the joined --settings= form before the command
    // works the same way.
    ASSERT_EQ(run({"links", "100", "--settings", given}), CliOk) << errors.toStdString();
    EXPECT_TRUE(output.contains("documentation\thttps://given.example/")) << output.toStdString();
    ASSERT_EQ(run({"--settings=" + given, "links", "100"}), CliOk) << errors.toStdString();
    EXPECT_TRUE(output.contains("documentation\thttps://given.example/"));
    EXPECT_EQ(filesUnder(home.path()), before);
}

} // namespace
