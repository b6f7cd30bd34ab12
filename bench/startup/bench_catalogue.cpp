// Catalogue load, product-list build, sorting and the command-line look-up as a whole process.
#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"
#include "catalogue/builddata.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

#include <QProcess>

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

static void BM_CliShowProcess(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral(KESTRIX_CLI_PATH),
                      {QStringLiteral("show"), QString::fromLatin1(builddata::kDefaultArticlePartNo)});
        process.waitForFinished(10000);
        if (process.exitCode() != 0) {
            state.SkipWithError("kestrix-cli show failed");
        }
    }
}
BENCHMARK(BM_CliShowProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
