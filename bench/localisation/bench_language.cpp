// A language switch with the full product list built: the entry's values and archives, the
// captions, the re-translation of every row and the detail refresh, alternating German and English.
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kx;

namespace {
struct Started
{
    explicit Started(const QString& folder)
        : settings(folder + QStringLiteral("/settings.ini")),
          session(EmbeddedResources::instance(), settings,
                  SessionFolders{folder + u'/', folder + QStringLiteral("/local/"), folder})
    {
        session.create({}, SessionEnvironment{QString(), QStringLiteral("bench"), QStringLiteral("ENG")});
    }
    SettingsStore settings;
    Session session;
};
} // namespace

// Without widgets: values, archives and the re-translation of all rows.
static void BM_SessionLanguageSwitch(benchmark::State& state)
{
    QTemporaryDir dir;
    Started started(dir.path());
    started.session.activate();
    int entry = 10;
    for (auto _ : state) {
        entry = entry == 10 ? 4 : 10;
        started.session.setLanguage(entry);
        started.session.retranslateProductList();
    }
    state.counters["rows"] = started.session.productList().rowCount();
}
BENCHMARK(BM_SessionLanguageSwitch)->Unit(benchmark::kMillisecond);

// The whole LanguageCB_Change of the shown main window, repaint included.
static void BM_WindowLanguageSwitch(benchmark::State& state)
{
    QTemporaryDir dir;
    Started started(dir.path());
    const std::unique_ptr<ServiceClients> services = ServiceClients::forSession(started.session);
    MainWindow window(started.session, *services);
    window.show();
    window.formActivate();
    QApplication::processEvents();
    auto* box = window.findChild<QComboBox*>(QStringLiteral("LanguageCB"));
    int entry = 10;
    for (auto _ : state) {
        entry = entry == 10 ? 4 : 10;
        box->setCurrentIndex(entry);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_WindowLanguageSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
