// Whole start-up of the window: create, first activation with catalogue and list, last article
// shown. Also reports the resident memory afterwards.
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "search/ui/searchbar.h"
#include "search/ui/searchcontroller.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kx;

namespace {
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}
} // namespace

static void BM_MainWindowStartup(benchmark::State& state)
{
    QTemporaryDir dir;
    double resident = 0;
    for (auto _ : state) {
        SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
        // No automatic version check against the maker's web site.
        settings.write(settings::LastUpdateChecked, SettingsStore::toDays(QDateTime::currentDateTime()));
        Session session(
            EmbeddedResources::instance(), settings,
            SessionFolders{dir.path() + u'/', dir.path() + QStringLiteral("/local/"), dir.path()});
        session.create({}, SessionEnvironment{QString(), QStringLiteral("bench"), QStringLiteral("ENG")});
        const std::unique_ptr<ServiceClients> services = ServiceClients::forSession(session);
        MainWindow window(session, *services);
        window.show();
        window.formActivate();
        QApplication::processEvents();
        resident = std::max(resident, residentMegabytes());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = resident;
}
BENCHMARK(BM_MainWindowStartup)->Unit(benchmark::kMillisecond)->Iterations(5);

// One search from the search field in the shown window, as a key release runs it: the filters
// switched off, the passes, the focus, the detail refresh and the repaint. Alternates between two
// articles so that every search moves the focus.
static void BM_WindowSearch(benchmark::State& state)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    settings.write(settings::LastUpdateChecked, SettingsStore::toDays(QDateTime::currentDateTime()));
    Session session(EmbeddedResources::instance(), settings,
                    SessionFolders{dir.path() + u'/', dir.path() + QStringLiteral("/local/"), dir.path()});
    session.create({}, SessionEnvironment{QString(), QStringLiteral("bench"), QStringLiteral("ENG")});
    const std::unique_ptr<ServiceClients> services = ServiceClients::forSession(session);
    MainWindow window(session, *services);
    window.show();
    window.formActivate();
    QApplication::processEvents();
    const QString queries[2] = {session.productList().row(session.productList().rowCount() / 2)->data.partNo,
                                session.productList().row(10)->data.typeCode};
    int next = 0;
    for (auto _ : state) {
        window.searchBar()->editId1()->setText(queries[next]);
        next = 1 - next;
        window.searchController()->runLiveSearch();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_WindowSearch)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
