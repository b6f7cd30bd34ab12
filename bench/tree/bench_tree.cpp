// Filtering the full product list with the main window's list view attached: switching on a
// type filter, clicking the tree root, clicking a node with about 200 descendants. Each run
// includes the list view's re-layout.
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "search/producttree.h"
#include "search/ui/listfilterheader.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"
#include "search/ui/treefiltercontroller.h"

#include <QApplication>
#include <memory>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>

using namespace kx;

namespace {
struct World
{
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini"))};
    Session session{EmbeddedResources::instance(), settings,
                    SessionFolders{dir.path() + u'/', dir.path() + QStringLiteral("/local/"), dir.path()}};
    std::unique_ptr<ServiceClients> services;
    std::unique_ptr<MainWindow> window;

    World()
    {
        session.create({}, SessionEnvironment{QString(), QStringLiteral("bench"), QStringLiteral("ENG")});
        services = ServiceClients::forSession(session);
        window = std::make_unique<MainWindow>(session, *services);
        window->resize(1200, 800);
        window->show();
        window->formActivate();
        QApplication::processEvents();
    }

    void focusNode(int nodeIndex)
    {
        ProductTreeView* view = window->productTree()->treeView();
        view->setCurrentIndex(window->treeFilter()->treeModel()->indexOfNode(nodeIndex));
    }

    // Lays the list view out and paints it, as the next event-loop turn would.
    void settle()
    {
        ProductListView* list = window->productList();
        list->doItemsLayout();
        list->viewport()->repaint();
    }

    // The catalogue node whose subtree is closest to the wanted size.
    int nodeWithDescendants(int wanted) const
    {
        const ProductTree& tree = session.productTree();
        int best = -1;
        int bestDistance = 1 << 30;
        for (int i = 0; i < tree.nodeCount(); ++i) {
            const int size = int(tree.subtree(i).size()) - 1;
            if (std::abs(size - wanted) < bestDistance) {
                bestDistance = std::abs(size - wanted);
                best = i;
            }
        }
        return best;
    }
};

// Made on first use and gone before the application object: the window's key filters leave
// the application as the window goes.
std::unique_ptr<World> g_world;
World& world()
{
    if (!g_world) {
        g_world = std::make_unique<World>();
    }
    return *g_world;
}
} // namespace

static void BM_TypeFilterOn(benchmark::State& state)
{
    World& w = world();
    w.focusNode(-1);
    ListFilterHeader* header = w.window->filterHeader();
    header->typeEdit()->setText(QStringLiteral("32*A"));
    for (auto _ : state) {
        header->toggleTypeFilter(); // on: filters at once
        w.settle();
        state.PauseTiming();
        header->toggleTypeFilter(); // off again
        w.settle();
        state.ResumeTiming();
    }
    state.counters["visible_rows"] = w.window->productList()->model()->rowCount();
}
BENCHMARK(BM_TypeFilterOn)->Unit(benchmark::kMillisecond);

static void BM_TreeRootClick(benchmark::State& state)
{
    World& w = world();
    w.focusNode(w.session.productTree().findTreeNode(treeid::Root));
    for (auto _ : state) {
        w.window->treeFilter()->applyTreeFilter(true);
        w.settle();
    }
    state.counters["visible_rows"] = w.window->productList()->model()->rowCount();
}
BENCHMARK(BM_TreeRootClick)->Unit(benchmark::kMillisecond);

static void BM_TreeNodeWith200Descendants(benchmark::State& state)
{
    World& w = world();
    const int node = w.nodeWithDescendants(200);
    w.focusNode(node);
    for (auto _ : state) {
        w.window->treeFilter()->applyTreeFilter(true);
        w.settle();
        state.PauseTiming();
        // Back to the whole list, so that every run hides the same rows again.
        w.focusNode(-1);
        w.window->treeFilter()->applyTreeFilter(true);
        w.settle();
        w.focusNode(node);
        state.ResumeTiming();
    }
    state.counters["descendants"] = double(w.session.productTree().subtree(node).size() - 1);
    state.counters["visible_rows"] = w.window->productList()->model()->rowCount();
}
BENCHMARK(BM_TreeNodeWith200Descendants)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_world.reset();
    return 0;
}
