// What a user waits for in the parts list's outputs: a big pasted block read by the quick add,
// and the workbook of a long list, with and without pictures from the pictures archive.
#include "app/partslistexport.h"
#include "app/session.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "partslist/quickadd.h"
#include "partslist/workbookexport.h"
#include "search/productlist.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kx;

namespace {

// The delivered catalogue with the archives that the build writes beside the executables.
struct BenchSession
{
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath("settings.ini")};
    Session session;
    BenchSession()
        : session(EmbeddedResources::instance(), settings,
                  SessionFolders{QCoreApplication::applicationDirPath() + u'/',
                                 dir.path() + QStringLiteral("/local/"), dir.path()})
    {
        session.create({}, SessionEnvironment{QString(), QStringLiteral("bench"), QStringLiteral("ENG")});
        session.activate();
    }
    static BenchSession& instance()
    {
        static BenchSession data;
        return data;
    }
};

// Mixed lines: part numbers, type codes in other spellings, codes nobody knows.
QString pastedBlock(int lines)
{
    const ProductList& list = BenchSession::instance().session.productList();
    QString block;
    for (int i = 0; i < lines; ++i) {
        const ProductNodeData& d = list.row(i * 13 % list.rowCount())->data;
        switch (i % 3) {
        case 0:
            block += QStringLiteral("%1\t%2\t\n").arg(i % 9 + 1).arg(d.partNo);
            break;
        case 1:
            block += QStringLiteral("2\t\t%1\n").arg(d.typeCode.toLower());
            break;
        default:
            block += QStringLiteral("1\t\tUNKNOWN-%1-X\n").arg(i);
        }
    }
    return block;
}

void quickAddTenThousandLines(benchmark::State& state)
{
    const QString block = pastedBlock(10000);
    OfflineQuickAddServices services;
    int found = 0;
    for (auto _ : state) {
        PartsList list;
        QuickAddReader reader(quickAddContextFor(BenchSession::instance().session, QString()), services);
        QuickAddOptions options;
        found = 0;
        for (const QStringView line : QStringView(block).split(u'\n')) {
            for (const QuickAddMade& made : reader.addLine(list, line, options)) {
                found += made.found ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(list.entries.data());
    }
    state.counters["found"] = found;
}
BENCHMARK(quickAddTenThousandLines)->Unit(benchmark::kMillisecond);

void workbookOfLongList(benchmark::State& state)
{
    BenchSession& bench = BenchSession::instance();
    OfflineQuickAddServices services;
    QuickAddReader reader(quickAddContextFor(bench.session, QString()), services);
    PartsList list;
    const QString block = pastedBlock(int(state.range(0)) * 3);
    for (const QStringView line : QStringView(block).split(u'\n')) {
        if (list.count() >= state.range(0)) {
            break;
        }
        reader.addLine(list, line, QuickAddOptions());
    }
    ExportOptions options;
    // Second argument 1: the default options, whose pictures are the small picture and the symbol,
    // embedded from the pictures archive; 0: the defaults without pictures.
    if (state.range(1) == 0) {
        options.smallPicture = false;
        options.symbol = false;
    }
    SessionExportSource source(bench.session, nullptr);
    for (auto _ : state) {
        const WorkbookResult result =
            WorkbookExport(options, source)
                .write(bench.dir.filePath("bench.xlsx"), {{QStringLiteral("Bench"), 1, &list.entries}});
        if (!result.written) {
            state.SkipWithError(result.error.toUtf8().constData());
        }
    }
    state.counters["entries"] = list.count();
}
BENCHMARK(workbookOfLongList)->Args({2500, 0})->Args({2500, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
