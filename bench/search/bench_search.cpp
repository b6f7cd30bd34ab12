// One search pass over the full product list, next to a plain loop that compares the query with
// every row's type code. Run: bench_search [--benchmark_filter=...]
#include "app/session.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "search/headlesssearchview.h"
#include "search/searchengine.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>

using namespace kx;

namespace {

// The passes alone: nothing around the list reacts.
struct World
{
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath("settings.ini")};
    Session session{EmbeddedResources::instance(), settings,
                    SessionFolders{dir.path() + "/", dir.path() + "/", {}}};
    HeadlessSearchView view{session.productList()};
    OfflineSearchSteps online;
    std::unique_ptr<SearchEngine> engine;
    // The type codes in display order as plain C strings, for the baseline loop.
    std::vector<std::string> types;

    World()
    {
        session.create(StartupOptions(), SessionEnvironment{});
        session.setProductRange(ProductRange::World);
        session.activate();
        engine = std::make_unique<SearchEngine>(session.productList(), session.extensions(),
                                                session.catalogue(), view, online);
        for (const auto& row : session.productList().rows()) {
            types.push_back(row->data.typeCode.toStdString());
        }
    }
    static World& instance()
    {
        static World world;
        return world;
    }
    const ProductList& list() const { return session.productList(); }
};

// A type code found by the separator-blind pass: the matchcode of a late row whose code has
// separators, which no type code starts with.
QString separatorBlindQuery(const World& w)
{
    for (int i = w.list().rowCount() - 1; i >= 0; --i) {
        const QString type = w.list().row(i)->data.typeCode;
        if (type.count(u'-') >= 2 && !type.contains(u' ')) {
            QString q = type;
            q.remove(u'-');
            return q;
        }
    }
    return {};
}

QString queryFor(const World& w, int kind)
{
    const ProductList& list = w.list();
    const int last = list.rowCount() - 1;
    switch (kind) {
    case 0:
        return list.row(last / 2)->data.partNo; // exact part number
    case 1:
        return list.row(last / 2)->data.partNo.left(4); // part-number prefix
    case 2:
        return list.row(last - 3)->data.typeCode; // type code near the end of the display order
    case 3:
        return separatorBlindQuery(w);
    default:
        return QStringLiteral("QQQ-NOTHING-1");
    }
}

const char* const kNames[] = {"ExactPartNo", "PartNoPrefix", "TypeCodeNearEnd", "SeparatorBlind", "Miss"};

void BM_SearchPass(benchmark::State& state)
{
    World& w = World::instance();
    const QString query = queryFor(w, int(state.range(0)));
    state.SetLabel(std::string(kNames[state.range(0)]) + " " + query.toStdString());
    w.engine->findFirst(query); // the per-sort tables
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.engine->findFirst(query));
    }
}
BENCHMARK(BM_SearchPass)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The baseline: a plain loop that compares the query with every row's type code.
void BM_PlainTypeCodeLoop(benchmark::State& state)
{
    World& w = World::instance();
    const std::string query = queryFor(w, int(state.range(0))).toStdString();
    state.SetLabel(std::string(kNames[state.range(0)]) + " " + query);
    const size_t n = w.types.size();
    std::vector<const char*> types(n);
    for (size_t i = 0; i < n; ++i) {
        types[i] = w.types[i].c_str();
    }
    for (auto _ : state) {
        long found = 0;
        for (size_t i = 0; i < n; ++i) {
            found += std::strcmp(types[i], query.c_str()) == 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainTypeCodeLoop)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
