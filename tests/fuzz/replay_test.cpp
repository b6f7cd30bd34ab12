// Replays every seed and every input that once made a parser fail through the fuzz harnesses,
// so that the ordinary test run catches a regression without the fuzz build.
#include "harness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace kx::fuzz;

namespace {

QString fuzzFolder()
{
    return QStringLiteral(KESTRIX_FUZZ_DATA);
}

QStringList inputsOf(const QString& target)
{
    QStringList files;
    for (const char* kind : {"corpus", "regressions"}) {
        QDirIterator it(fuzzFolder() + u'/' + QLatin1String(kind) + u'/' + target, QDir::Files);
        while (it.hasNext()) {
            files << it.next();
        }
    }
    files.sort();
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<std::string>
{
};

} // namespace

TEST_P(FuzzReplay, EverySeedAndRegressionInputPasses)
{
    const Target* target = findTarget(GetParam());
    ASSERT_NE(target, nullptr);
    const QStringList files = inputsOf(QString::fromStdString(GetParam()));
    // Every target has seeds: a target without any would replay nothing and prove nothing.
    ASSERT_FALSE(files.isEmpty()) << "no seeds for " << GetParam();
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(path.toStdString());
        // A fault aborts the process; gtest then reports this test as crashed with the file above.
        target->run({reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size())});
    }
}

// Every folder of seeds belongs to a target, so a renamed target cannot silently drop its seeds.
TEST(FuzzReplayLayout, EverySeedFolderHasItsTarget)
{
    for (const char* kind : {"corpus", "regressions"}) {
        const QDir dir(fuzzFolder() + u'/' + QLatin1String(kind));
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            EXPECT_NE(findTarget(name.toStdString()), nullptr) << kind << "/" << name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const Target& target : targets()) {
                                 names.emplace_back(target.name);
                             }
                             return names;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
