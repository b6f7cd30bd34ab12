// Catalogue load, product-list build, sorting and the command-line look-up as a whole process.
#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"
#include "catalogue/builddata.h"
#include "search/articleindex.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

#include <QProcess>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

using namespace kx;

static void BM_LoadCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        Catalogue catalogue(EmbeddedResources::instance());
        catalogue.loadAll();
        benchmark::DoNotOptimize(catalogue.articleCount());
    }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

static void BM_BuildProductList(benchmark::State& state)
{
    Catalogue catalogue(EmbeddedResources::instance());
    catalogue.loadAll();
    const ProductListExtensions extensions;
    for (auto _ : state) {
        ProductList list;
        list.build(catalogue, ProductListOptions(), extensions);
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(BM_BuildProductList)->Unit(benchmark::kMillisecond);

// What start-up pays before the list can show: every resource loaded and the list built.
static void BM_LoadAndBuild(benchmark::State& state)
{
    const ProductListExtensions extensions;
    for (auto _ : state) {
        Catalogue catalogue(EmbeddedResources::instance());
        catalogue.loadAll();
        ProductList list;
        list.build(catalogue, ProductListOptions(), extensions);
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(BM_LoadAndBuild)->Unit(benchmark::kMillisecond);

static void BM_SortColumn(benchmark::State& state)
{
    Catalogue catalogue(EmbeddedResources::instance());
    catalogue.loadAll();
    const ProductListExtensions extensions;
    ProductList list;
    list.build(catalogue, ProductListOptions(), extensions);
    const int column = int(state.range(0));
    bool descending = false;
    for (auto _ : state) {
        // Alternate the order so every run really reorders the rows.
        list.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
    }
}
BENCHMARK(BM_SortColumn)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(14)->Unit(benchmark::kMillisecond);

// The command-line look-up of one article as a script pays it: a whole process per article.
// Counters: the children's CPU time (user + system) per run and their largest resident set.
static void BM_CliShowProcess(benchmark::State& state)
{
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral(KESTRIX_CLI_PATH),
                      {QStringLiteral("show"), QString::fromLatin1(builddata::kDefaultArticlePartNo)});
        process.waitForFinished(10000);
        if (process.exitCode() != 0) {
            state.SkipWithError("kestrix-cli show failed");
        }
    }
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    const double cpuMs = ms(after.ru_utime) - ms(before.ru_utime) + ms(after.ru_stime) - ms(before.ru_stime);
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["resident_MB"] = double(after.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_CliShowProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// One article's row through the part-number index, from a loaded catalogue: what show does
// instead of building the list.
static void BM_FirstRowWithoutTheList(benchmark::State& state)
{
    Catalogue catalogue(EmbeddedResources::instance());
    catalogue.loadAll();
    const ProductListExtensions extensions;
    const QString partNo = QString::fromLatin1(builddata::kDefaultArticlePartNo);
    for (auto _ : state) {
        const ArticleIndex index(catalogue, ProductListOptions(), extensions);
        benchmark::DoNotOptimize(index.firstRow(partNo));
    }
}
BENCHMARK(BM_FirstRowWithoutTheList)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
