// The window's start as a whole process, as a user meets it: from starting the program to the
// last article shown in the detail panel, with every web service unreachable. Each run starts this
// program again with --child FOLDER; the child starts the way kestrix does (splash, session,
// window) and reports the moment the article's part number appears, with its own CPU time and
// resident memory at that moment. The first run, which makes the per-user working copy of the
// pictures archive, is not counted.
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "app/ui/splashscreen.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/builddata.h"
#include "catalogue/resourcesource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace kx;

namespace {

int runChild(int argc, char** argv, const QString& folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SplashScreen splash(Session::programVersion(), QString::fromUtf8(builddata::kDealerName));
    splash.showNow();

    SettingsStore settings(folder + QStringLiteral("/settings.ini"));
    // Nothing listens on the discard port of this machine: every service call fails at once.
    const QString nowhere = QStringLiteral("http://127.0.0.1:9/");
    for (const settings::Text& host : {settings::ShopBaseUrl, settings::ShopBaseUrlChina, settings::DownloadServer,
                                       settings::EplanPortal, settings::InternalCadService, settings::GlobalWebRoot,
                                       settings::ApiGatewayUrl, settings::SparePartsWebServer}) {
        settings.write(host, nowhere);
    }
    SessionFolders folders;
    folders.exeFolder = QCoreApplication::applicationDirPath() + u'/';
    folders.localDataFolder = folder + QStringLiteral("/local/");
    folders.exportFolder = folder;
    Session session(EmbeddedResources::instance(), settings, folders);
    session.create(StartupOptions(),
                   SessionEnvironment{QString(), QStringLiteral("bench"), QStringLiteral("ENG"), QStringLiteral("host")});
    const std::unique_ptr<ServiceClients> services = ServiceClients::forSession(session);
    MainWindow window(session, *services);
    window.setSplashScreen(&splash);
    window.show();

    const QLabel* partNo = window.findChild<QLabel*>(QStringLiteral("LabelPartNo"));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!partNo || partNo->text().isEmpty()) {
            return;
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        std::printf("shown %.1f %ld\n", cpuMs, usage.ru_maxrss);
        std::fflush(stdout);
        // What follows (closing, freeing) is not part of the start.
        _exit(0);
    });
    poll.start(1);
    return app.exec();
}

QString g_program;

} // namespace

static void BM_WindowStartProcess(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto start = [&]() -> std::optional<std::pair<double, QList<QByteArray>>> {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(g_program, {QStringLiteral("--child"), folder.path()});
        while (!child.canReadLine() && child.waitForReadyRead(30000)) {
        }
        const double wallMs = double(timer.nsecsElapsed()) / 1e6;
        const QList<QByteArray> fields = child.readLine().trimmed().split(' ');
        child.waitForFinished(30000);
        if (fields.size() != 3 || fields[0] != "shown") {
            return std::nullopt;
        }
        return std::make_pair(wallMs, fields);
    };
    if (!start()) {
        state.SkipWithError("the window did not show an article");
        return;
    }
    double cpuMs = 0;
    double residentKb = 0;
    for (auto _ : state) {
        const auto run = start();
        if (!run) {
            state.SkipWithError("the window did not show an article");
            return;
        }
        state.SetIterationTime(run->first / 1e3);
        cpuMs += run->second[1].toDouble();
        residentKb = std::max(residentKb, run->second[2].toDouble());
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["resident_MB"] = residentKb / 1024.0;
}
BENCHMARK(BM_WindowStartProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    g_program = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
