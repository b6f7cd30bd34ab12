// The parts-list operations a user waits for: adding a big selection, loading a big file and
// saving all ten lists at close.
#include "base/settingsstore.h"
#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistedit.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kx;

namespace {

// Loads the embedded catalogue and builds the product list once per process; instance() hands out
// the one shared copy, first built inside the untimed setup of whichever benchmark asks first.
struct Catalogue35k
{
    Catalogue catalogue{EmbeddedResources::instance()};
    ProductListExtensions extensions;
    ProductList list;
    Catalogue35k()
    {
        catalogue.loadAll();
        list.build(catalogue, ProductListOptions(), extensions);
    }
    static Catalogue35k& instance()
    {
        static Catalogue35k data;
        return data;
    }
};

std::vector<const ProductNodeData*> rows(int count)
{
    std::vector<const ProductNodeData*> result;
    const ProductList& list = Catalogue35k::instance().list;
    // Stops at the row count, so a shorter list gives fewer picks than asked for.
    for (int i = 0; i < count && i < list.rowCount(); ++i) {
        // i * 7 modulo the row count spreads the picks over the list: with 1,000 rows, i = 150
        // gives 1050 % 1000, row 50.
        result.push_back(&list.row(i * 7 % list.rowCount())->data);
    }
    return result;
}

PartsList filledList(int count)
{
    PartsList list;
    AddContext context;
    context.quantity = "1";
    context.addInfoLoaded.fill(true);
    addRows(list, rows(count), -1, false, false, context);
    return list;
}

void addThousandRows(benchmark::State& state)
{
    const std::vector<const ProductNodeData*> selection = rows(1000);
    AddContext context;
    context.quantity = "1";
    context.addInfoLoaded.fill(true);
    for (auto _ : state) {
        // A fresh list in each iteration, so every pass adds the same selection to an empty list.
        PartsList list;
        addRows(list, selection, -1, false, false, context);
        // Keeps the filled list from being optimised away as unused.
        benchmark::DoNotOptimize(list.entries.data());
    }
}
BENCHMARK(addThousandRows)->Unit(benchmark::kMillisecond);

void loadFiveThousandEntryFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const PartsList list = filledList(5000);
    const QString path = dir.filePath("big.KX+");
    // The file is written once before timing; only loading and parsing it are measured.
    savePartsListFile(path, writePartsListStream(list.entries, list.widths));
    // The lookup is built outside the loop, so its cost is not part of the measured time.
    const AddInfoLookup lookup = addInfoLookup(Catalogue35k::instance().extensions);
    for (auto _ : state) {
        PartsListStreamContent content = loadPartsListFile(path, lookup);
        benchmark::DoNotOptimize(content.entries.data());
    }
}
BENCHMARK(loadFiveThousandEntryFile)->Unit(benchmark::kMillisecond);

// Ten lists of 500 entries each, written to the store and synced to disk.
void saveTenListsAtClose(benchmark::State& state)
{
    QTemporaryDir dir;
    PartsListBook book;
    // Fills lists 1 to ListCount with state.range(0) entries each, 500 or 2,500 as registered
    // below.
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        book.list(n) = filledList(int(state.range(0)));
    }
    SettingsStore store(dir.filePath("settings.ini"));
    for (auto _ : state) {
        book.save(store);
        // sync writes the store out inside the timed loop, so the disk write counts toward each
        // iteration.
        store.sync();
    }
}
BENCHMARK(saveTenListsAtClose)->Arg(500)->Arg(2500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
