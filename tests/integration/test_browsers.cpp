/*
 * Checks the browser lookup and start helpers against files made in a temporary folder. The tests
 * cover which files count as runnable programs, how the program is taken out of a command line,
 * and the order in which program folders and desktop entries are searched. They also cover how
 * startBrowser turns a target number into a start request or a message. A ProcessStarter subclass
 * that only records requests replaces real process creation, so each request can be inspected. A
 * helper writes files with chosen owner permissions.
 */
#include "integration/browsers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx {
namespace {

// Keeps every request it is given, in order, and answers with result. A test can then check both
// what would be launched and how startBrowser reacts when a launch fails.
struct RecordingStarter : ProcessStarter
{
    QList<Request> started;
    // Set to false to make every later start report failure; the request is still recorded.
    bool result = true;
    bool start(const Request& request) override
    {
        started << request;
        return result;
    }
};

// Creates the parent folders first, since test paths nest below the temporary folder. ASSERT_TRUE
// returns from this helper only, so a failed open does not stop the calling test by itself.
void writeFile(const QString& path, const QByteArray& bytes, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Owner-only permissions, with the execute bit added only when asked. The executable flag
    // alone then decides the permission side of each case.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) {
        permissions |= QFile::ExeOwner;
    }
    file.setPermissions(permissions);
}

// kElf opens like an ELF executable header and kScript with an interpreter line. Both are contents
// the tests expect to count as programs when marked executable.
const QByteArray kElf("\x7f" "ELF\x02\x01\x01\0\0\0\0\0", 12);
const QByteArray kScript("#!/usr/bin/env true\n");

// A file counts only when it has the owner execute bit and its contents begin like a program.
// Plain text, an empty file and the windows-program bytes do not count, even when executable.
TEST(Browsers, OnlyExecutableProgramsCount)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool executable;
        bool counts;
    } cases[] = {
        {"elf", kElf, true, true},
        {"script", kScript, true, true},
        {"elf-without-permission", kElf, false, false},
        {"text", "firefox --new-window\n", true, false},
        {"empty", "", true, false},
        {"windows-program", "MZ\x90\0", true, false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        writeFile(path, c.bytes, c.executable);
        EXPECT_EQ(isRunnableProgram(path), c.counts) << c.name;
    }
    // A folder, a path that does not exist and an empty path all give false rather than an error.
    EXPECT_FALSE(isRunnableProgram(dir.path()));
    EXPECT_FALSE(isRunnableProgram(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(isRunnableProgram(QString()));
}

// A quoted program keeps its spaces, while blanks around it and placeholder arguments are dropped.
// An unclosed quote or an empty line gives an empty program.
TEST(Browsers, ProgramOfACommandLine)
{
    const struct
    {
        const char* line;
        const char* program;
    } cases[] = {
        {"\"/opt/my browser/chrome\" --single-argument %U", "/opt/my browser/chrome"},
        {"  /usr/bin/firefox %u  ", "/usr/bin/firefox"},
        {"/usr/bin/firefox", "/usr/bin/firefox"},
        {"\"/opt/never closed", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(programOfCommandLine(QString::fromUtf8(c.line)), QString::fromUtf8(c.program)) << c.line;
    }
}

TEST(Browsers, PathBeforeDesktopEntriesAndChromeBeforeChromium)
{
    QTemporaryDir dir;
    const QString bin1 = dir.filePath(QStringLiteral("bin1"));
    const QString bin2 = dir.filePath(QStringLiteral("bin2"));
    const QString apps = dir.filePath(QStringLiteral("applications"));
    const QString opt = dir.filePath(QStringLiteral("opt/edge browser"));
    // chromium comes first on PATH, google-chrome later: google-chrome still wins.
    writeFile(bin1 + QStringLiteral("/chromium"), kElf, true);
    writeFile(bin2 + QStringLiteral("/google-chrome"), kScript, true);
    // A firefox on PATH that is no program does not count; its desktop entry does.
    writeFile(bin1 + QStringLiteral("/firefox"), "not a program", true);
    writeFile(dir.filePath(QStringLiteral("opt/firefox/firefox")), kElf, true);
    writeFile(apps + QStringLiteral("/firefox.desktop"),
              "[Desktop Action new]\nExec=/nowhere\n[Desktop Entry]\nName=Firefox\nExec=" +
                  dir.filePath(QStringLiteral("opt/firefox/firefox")).toUtf8() + " %u\n",
              false);
    writeFile(opt + QStringLiteral("/msedge"), kElf, true);
    writeFile(apps + QStringLiteral("/microsoft-edge.desktop"),
              "[Desktop Entry]\nExec=\"" + opt.toUtf8() + "/msedge\" %U\n", false);

    // The first list holds program folders and the second desktop-entry folders. A desktop-entry
    // folder that does not exist is passed over.
    BrowserFinder finder({{bin1, bin2}, {dir.filePath(QStringLiteral("missing")), apps}});
    // google-chrome in bin2 beats chromium in bin1, so the order of names outranks the order of
    // folders.
    EXPECT_EQ(finder.chrome(), bin2 + QStringLiteral("/google-chrome"));
    // The firefox file in bin1 is executable but not a program, so the lookup falls through to the
    // Exec line of the [Desktop Entry] group. The Exec of the action group written before it is
    // not used.
    EXPECT_EQ(finder.firefox(), dir.filePath(QStringLiteral("opt/firefox/firefox")));
    // The quoted Exec path containing a space resolves to the msedge program.
    EXPECT_EQ(finder.edge(), opt + QStringLiteral("/msedge"));
    EXPECT_TRUE(finder.path(BrowserChoice::InternetExplorer).isEmpty());
    EXPECT_TRUE(finder.path(BrowserChoice::System).isEmpty());

    // Found once for the whole run.
    QFile::remove(bin2 + QStringLiteral("/google-chrome"));
    // The file is gone, yet the same finder still reports it, because results are kept after the
    // first lookup. A new finder with no desktop folders sees only chromium.
    EXPECT_EQ(finder.chrome(), bin2 + QStringLiteral("/google-chrome"));
    EXPECT_EQ(BrowserFinder({{bin1, bin2}, {}}).chrome(), bin1 + QStringLiteral("/chromium"));
}

TEST(Browsers, StartBrowserPassesTheAddressAsTheOnlyArgument)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("firefox")), kElf, true);
    BrowserFinder finder({{dir.path()}, {}});
    RecordingStarter starter;
    // Quotes, a space, a semicolon and a shell command in the address must all reach the starter
    // unchanged, as one argument.
    const QString address = QStringLiteral("https://example.invalid/a?b=\"c d\";rm -rf ~");

    // Target 2 uses the firefox lookup, which is the only program in the folder.
    const BrowserStartOutcome started = startBrowser(finder, starter, 2, address);
    EXPECT_TRUE(started.started);
    ASSERT_EQ(starter.started.size(), 1);
    EXPECT_EQ(starter.started[0].program, dir.filePath(QStringLiteral("firefox")));
    EXPECT_EQ(starter.started[0].arguments, QStringList{address});

    // Targets 3, 4 and 7 name browsers that are absent. Each gives a message and no start request,
    // which keeps the recorded count at one; 4 and 7 give the same text.
    const struct
    {
        int target;
        const char* message;
    } missing[] = {
        {3, "Couldn't start Chrome - please change Browser."},
        {4, "Couldn't start Edge - please change Browser."},
        {7, "Couldn't start Edge - please change Browser."},
    };
    for (const auto& m : missing) {
        const BrowserStartOutcome outcome = startBrowser(finder, starter, m.target, address);
        EXPECT_FALSE(outcome.started);
        EXPECT_EQ(outcome.message, QLatin1String(m.message));
    }
    EXPECT_EQ(starter.started.size(), 1);

    // A browser that is there but cannot be started says so too.
    starter.result = false;
    // With the starter failing, a browser that was found gives the same kind of message as a
    // missing one.
    EXPECT_EQ(startBrowser(finder, starter, 2, address).message,
              QStringLiteral("Couldn't start Firefox - please change Browser."));
}

} // namespace
} // namespace kx
