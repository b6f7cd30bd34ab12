// The parts list's mass download of a 500-entry list from the local gateway, all five kinds
// (datasheet, reliability datasheet, photo, line drawing, symbol) with no pause: the time of the
// walk and the longest stretch in which the event loop did not run (the window repaints only
// when it runs).

#include "app/partslisttransfers.h"
#include "app/session.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "gatewayserver.h"
#include "partslist/massdownload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void MassDownload500EntriesAllKinds(benchmark::State& state)
{
    kx::gateway::GatewayServer server(kx::gateway::GatewayOptions{});
    const int port = server.start(0);
    QTemporaryDir folder;
    kx::SettingsStore settings(folder.filePath(QStringLiteral("settings.ini")));
    settings.write(kx::settings::ShopBaseUrl, QStringLiteral("http://127.0.0.1:%1/").arg(port));
    // No archives in the program folder: every file comes from the gateway.
    kx::Session session(kx::EmbeddedResources::instance(), settings,
                        kx::SessionFolders{folder.path() + u'/', folder.path() + QStringLiteral("/local/"), folder.path()});
    session.create(kx::StartupOptions(), kx::SessionEnvironment{{}, QStringLiteral("bench"), QStringLiteral("ENG"), {}});
    session.activate();

    // 500 articles with a photo, drawing and symbol; a tenth of them have a reliability datasheet.
    std::vector<kx::PartsListEntry> entries;
    for (const auto& row : session.productList().rows()) {
        const kx::ProductNodeData& d = row->data;
        if (!d.isGroupHeading && d.kindCode.isEmpty() && !d.pictureName.isEmpty() && !d.symbolName.isEmpty()) {
            kx::PartsListEntry entry;
            entry.quantity = QStringLiteral("1");
            entry.at(kx::sub::PartNo) = d.partNo;
            entry.at(kx::sub::TypeCode) = d.typeCode;
            entry.at(kx::sub::Id1) = d.typeCode;
            entries.push_back(entry);
            if (entries.size() == 500) {
                break;
            }
        }
    }
    kx::MassDownloadChoice all;
    all.datasheet = all.relDatasheet = all.photo = all.lineDrawing = all.symbol = true;
    const kx::MassDownloadSources sources = kx::massDownloadSourcesFor(session);

    for (auto _ : state) {
        QTemporaryDir target;
        kx::NetworkMassDownloadTransfer web(session.clientIdentity(), 30000);
        kx::MassDownloadRun run(target.path(), sources, web);
        run.setPause(0);
        // A 10 ms timer stands for the window's repaints: it fires only while the event loop runs.
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestGap = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longestGap = std::max(longestGap, now - last);
            last = now;
        });
        clock.start();
        tick.start(10);
        // Between two files the window's progress step lets the loop run, as here.
        run.setProgress([](int, int) {
            QCoreApplication::processEvents();
            return true;
        });
        const std::vector<kx::MassDownloadFile> files = kx::planMassDownload(entries, all, sources);
        const kx::MassDownloadReport report = run.run(files);
        tick.stop();
        longestGap = std::max(longestGap, clock.elapsed() - last);
        state.counters["entries"] = static_cast<double>(entries.size());
        state.counters["files"] = static_cast<double>(files.size());
        state.counters["saved"] = report.saved;
        state.counters["skipped"] = report.skipped;
        state.counters["failed"] = report.failed;
        state.counters["longest_gap_ms"] = static_cast<double>(longestGap);
    }
}
BENCHMARK(MassDownload500EntriesAllKinds)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
