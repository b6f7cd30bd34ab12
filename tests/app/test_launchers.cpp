// The window's outside actions without the window: quick-start buttons and the pictures-archive
// download.
#include "app/quickstartlauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Records what a launch hands to the platform; each opener reports the given success.
struct RecordingPlatform
{
    // One entry per started process: the program and each argument joined by "|", so the test can
    // see where the arguments were split.
    QStringList started;
    QList<QUrl> opened;
    // Both callbacks return this value, so a test can make every start and every open fail.
    bool succeed = true;

    // Builds a launcher over the given environment whose process and URL callbacks record into
    // this object; the object must outlive the launcher.
    QuickStartLauncher launcher(const QHash<QString, QString>& environment = {})
    {
        return QuickStartLauncher(
            environment,
            [this](const QString& program, const QStringList& arguments) {
                started << (QStringList{program} + arguments).join(u'|');
                return succeed;
            },
            [this](const QUrl& url) {
                opened << url;
                return succeed;
            });
    }
};

} // namespace

TEST(QuickStartLauncher, StartsProgramsOpensDocumentsAndLinks)
{
    QTemporaryDir dir;
    const QString document = dir.filePath("sheet 1001.pdf");
    QFile(document).open(QIODevice::WriteOnly);
    QuickStartValues values;
    values.partNo = "1001";
    values.typeCode = "KSC-10";

    RecordingPlatform platform;
    const QuickStartLauncher launcher = platform.launcher({{"TOOLS", "/opt/tools"}});
    // %TOOLS% comes from the environment, while %type% and %partno% come from the values. The
    // quotes keep "1001 x" together as one argument, which the recorded "|" separation shows.
    QuickStartLauncher::Outcome outcome =
        launcher.launch("%TOOLS%/viewer RovarAvezOzev --type %type% \"%partno% x\"", values);
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(outcome.command, "/opt/tools/viewer RovarAvezOzev --type KSC-10 \"1001 x\"");
    EXPECT_EQ(platform.started, QStringList{"/opt/tools/viewer|RovarAvezOzev|--type|KSC-10|1001 x"});

    // A command that names an existing file is opened through the URL callback as a local file,
    // and the blank in its name needs no quoting.
    outcome = launcher.launch(dir.filePath("sheet %partno%.pdf"), values);
    EXPECT_TRUE(outcome.started);
    ASSERT_EQ(platform.opened.size(), 1);
    EXPECT_EQ(platform.opened[0], QUrl::fromLocalFile(document)) << "an existing file opens as a file";

    // A web address is opened as a URL after its placeholder is expanded.
    outcome = launcher.launch("https://example.invalid/p/%partno%", values);
    ASSERT_EQ(platform.opened.size(), 2);
    EXPECT_EQ(platform.opened[1], QUrl("https://example.invalid/p/1001"));
    EXPECT_EQ(platform.started.size(), 1) << "documents and links start no process";
}

TEST(QuickStartLauncher, ReportsWhatCouldNotStart)
{
    RecordingPlatform platform;
    platform.succeed = false;
    const QuickStartLauncher launcher = platform.launcher();
    QuickStartValues values;
    values.partNo = "1001";
    // Even when the start fails it was attempted once, and the outcome still carries the expanded
    // command for the error message.
    const QuickStartLauncher::Outcome outcome = launcher.launch("missing-tool RovarAvezOzev %partno%", values);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.command, "missing-tool RovarAvezOzev 1001") << "the message names the expanded command";
    EXPECT_EQ(platform.started.size(), 1);
}
