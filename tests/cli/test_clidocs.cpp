// The manual pages and the bash completion generated from the registered commands.
#include "app/session.h"
#include "app/startupoptions.h"
#include "cli/clidocs.h"
#include "cli/registry.h"
#include "cli/usage.h"
#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Builds the roff form of an option's first name: bold font, "\-\-", then each hyphen escaped, so
// data-folder becomes \fB\-\-data\-folder.
QString roffOption(const QCommandLineOption& option)
{
    return QStringLiteral("\\fB\\-\\-") +
           QString(option.names().constFirst()).replace(u'-', QStringLiteral("\\-"));
}

// What the completion offers for the words typed so far; the last word is the one completed.
// bash splits "--option=value" at "=" into three words, and so do these cases.
class Completion
{
public:
    // Writes the generated script into the temporary folder under the command's name; failures are
    // EXPECTs, so the object is still built and later calls fail visibly.
    Completion()
    {
        EXPECT_TRUE(m_dir.isValid());
        QFile script(m_dir.filePath("kestrix-cli"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(bashCompletion(standardCommands()).toUtf8());
    }

    // Each typed word is single-quoted for bash, and an embedded quote is written as '\'' so it
    // survives the quoting.
    QStringList operator()(const QStringList& typed) const
    {
        QString words = QStringLiteral("kestrix-cli");
        for (const QString& word : typed) {
            words += QStringLiteral(" '") + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
        }
        QProcess bash;
        bash.setWorkingDirectory(m_dir.path());
        // Exit 9 means the script did not source and 8 that no completion was registered for the
        // command; COMP_WORDS holds the program name plus the typed words, so COMP_CWORD equal to
        // typed.size() points at the last word.
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-c"), QStringLiteral("source ./kestrix-cli || exit 9\n"
                                                         "complete -p kestrix-cli > /dev/null || exit 8\n"
                                                         "COMP_WORDS=(%1); COMP_CWORD=%2\n"
                                                         "_kestrix_cli 2> /dev/null\n"
                                                         "printf '%s\\n' \"${COMPREPLY[@]}\"")
                                              .arg(words)
                                              .arg(typed.size())});
        // At most ten seconds, so a hanging shell fails the test instead of blocking it.
        EXPECT_TRUE(bash.waitForFinished(10000));
        EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
        QStringList offered =
            QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Sorted so comparisons do not depend on the order the completion filled COMPREPLY.
        offered.sort();
        return offered;
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(CliManPage, DescribesEveryCommandOptionAndExitCode)
{
    // The header line must carry the version reported by Session.
    const QString page = cliManPage(standardCommands());
    EXPECT_TRUE(page.startsWith(".TH KESTRIX\\-CLI 1 \"\" \"Kestrix " + Session::programVersion() + "\""));
    for (const CliCommand* command : standardCommands().commands()) {
        const std::string name = command->name().toStdString();
        // roff writes the hyphens of a name as "\-".
        EXPECT_TRUE(page.contains("\n.SS " + QString(command->name()).replace(u'-', QStringLiteral("\\-")) + "\n")) << name;
        // Summaries are matched with their hyphens escaped as well.
        EXPECT_TRUE(page.contains(QString(command->summary()).replace('-', "\\-"))) << name;
        for (const QCommandLineOption& option : command->options()) {
            EXPECT_TRUE(page.contains(roffOption(option)))
                << name << " " << option.names().first().toStdString();
        }
    }
    // Options shared by all commands, and --version, must be documented besides the per-command
    // lists.
    for (const QCommandLineOption& option : commonOptions()) {
        EXPECT_TRUE(page.contains(roffOption(option))) << option.names().first().toStdString();
    }
    EXPECT_TRUE(page.contains(roffOption(versionOption())));
    // Each exit code must be its own .TP entry: the code in bold on one line, its meaning on the
    // next.
    for (const auto& [code, meaning] : exitCodes()) {
        EXPECT_TRUE(page.contains(".TP\n.B " + QString::number(code) + '\n' + meaning + '\n')) << code;
    }
    // Text never starts a line with a roff request by accident.
    for (const QString& line : page.split('\n')) {
        if (line.startsWith('.')) {
            // Only these requests are allowed; any other line starting with a dot would be taken
            // by roff as a request.
            EXPECT_TRUE(QRegularExpression("^\\.(TH|SH|SS|TP|PP|B|I|BR|br)( |$)").match(line).hasMatch())
                << line.toStdString();
        }
    }

    // The window program's page is built separately and must name every startup option, hyphens
    // escaped.
    const QString window = windowManPage();
    EXPECT_TRUE(window.startsWith(".TH KESTRIX 1 "));
    for (const auto& [term, text] : StartupOptions::descriptions()) {
        EXPECT_TRUE(window.contains(".B " + QString(term).replace('-', "\\-") + '\n')) << term.toStdString();
    }
    EXPECT_TRUE(window.contains("AdditionalSettings.txt"));
}

TEST(CliCompletion, OffersCommandsOptionsAndValues)
{
    // One Completion serves all cases, so the script is written only once.
    const Completion complete;
    QStringList commands;
    for (const CliCommand* command : standardCommands().commands()) {
        commands << command->name();
    }
    commands.sort();
    // Cases cover command names, global options before the command, option values as separate
    // words or split at "=", options after a command, help's argument, the partslist subcommands,
    // and file names from the working directory, which holds only the script.
    const struct
    {
        QStringList typed;
        QStringList offered;
    } cases[] = {
        {{""}, commands},
        {{"sh"}, {"show"}},
        {{"re"}, {"report", "resource"}},
        {{"--ra"}, {"--range"}},
        {{"--ve"}, {"--version"}},
        {{"--range", "S"}, {"SAM", "SEA"}},
        {{"--range", "=", "D"}, {"DACH"}},
        {{"--range=DACH", "sh"}, {"show"}},
        {{"--language", "4", "sh"}, {"show"}},
        {{"--range", "=", "WW", "sh"}, {"show"}},
        {{"report", "100", "--e"}, {"--envelope"}},
        {{"show", "--ra"}, {"--range"}},
        {{"show", "--settings", "kestrix-c"}, {"kestrix-cli"}},
        {{"help", "pa"}, {"partslist"}},
        {{"partslist", ""},
         {"add", "check", "compare", "delivery", "export", "import-tarvel", "portal", "read", "richcopy", "xlsx"}},
        {{"partslist", "read", "kestrix-"}, {"kestrix-cli"}},
        {{"show", "--language", ""}, {}},
        {{"frobnicate", "--"}, {}},
    };
    // Each expected list is written sorted, because operator() sorts what bash offers.
    for (const auto& c : cases) {
        EXPECT_EQ(complete(c.typed), c.offered) << c.typed.join(' ').toStdString();
    }
    // Every option of every command, so a new one is completed without further work.
    for (const CliCommand* command : standardCommands().commands()) {
        // Only containment is checked, so offering extra words does not fail this loop.
        const QStringList offered = complete({command->name(), "--"});
        for (const QCommandLineOption& option : command->options() + commonOptions()) {
            EXPECT_TRUE(offered.contains("--" + option.names().first()))
                << command->name().toStdString() << " --" << option.names().first().toStdString();
        }
    }
}
