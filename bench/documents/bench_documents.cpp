// The two document operations a user waits for: a 5 MB PDF out of an encrypted archive, and the
// datasheet menu opened with its QR code drawn.
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/documentcommands.h"
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "catalogue/ziparchive.h"
#include "encryptedzip.h"
#include "output/documentfiles.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kx;

static void BM_ExtractFiveMegabytePdf(benchmark::State& state)
{
    QTemporaryDir dir;
    // Noise does not deflate, like the compressed streams of a real PDF.
    QByteArray pdf("%PDF-1.4\n");
    // A fixed seed makes every run write the same bytes; the three shift-and-xor steps produce the
    // next pseudo-random value from the last.
    quint32 seed = 2463534242u;
    // One byte is appended per pass, so the buffer ends at exactly 5 * 1024 * 1024 = 5,242,880
    // bytes, header included.
    while (pdf.size() < 5 * 1024 * 1024) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        pdf.append(char(seed & 0xFF));
    }
    const QString path = dir.filePath(QStringLiteral("Datasheets.EN.DAT"));
    // Any non-empty return is taken as an error text, and the benchmark stops before timing
    // begins.
    if (!test::writeEncryptedZip(path, {{QStringLiteral("543210.pdf"), pdf}}, "secret").isEmpty()) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    // The archive is opened once outside the timed loop, so each iteration measures extraction
    // alone.
    const auto archive = ZipArchive::open(path, "secret");
    for (auto _ : state) {
        const QString out =
            extractFromArchive(*archive, QStringLiteral("543210.pdf"), QStringLiteral("EN"), dir.path());
        // An empty path marks a failed extraction; the first failure ends the benchmark.
        if (out.isEmpty()) {
            state.SkipWithError("extraction failed");
            return;
        }
    }
    // Counts the PDF's full size once per iteration, so the report gives a throughput in bytes per
    // second.
    state.SetBytesProcessed(state.iterations() * pdf.size());
}
BENCHMARK(BM_ExtractFiveMegabytePdf)->Unit(benchmark::kMillisecond);

static void BM_DatasheetMenuWithQrCode(benchmark::State& state)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    // Every session folder lies inside the temporary directory, so the run reads and writes
    // nothing else on disk.
    Session session(EmbeddedResources::instance(), settings,
                    SessionFolders{dir.path() + u'/', dir.path() + QStringLiteral("/local/"), dir.path()});
    session.create({}, SessionEnvironment{QString(), QStringLiteral("bench"), QStringLiteral("ENG")});
    const std::unique_ptr<ServiceClients> services = ServiceClients::forSession(session);
    MainWindow window(session, *services);
    window.show();
    window.formActivate();
    window.selectArticle(QStringLiteral("543210"));
    // Lets queued work from activation and selection finish before the menus are looked up.
    QApplication::processEvents();
    QMenu* menu = window.documentCommands()->menuOf(QStringLiteral("BtnDataSheet"));
    // The QR code item is a submenu found by object name; a missing datasheet menu or item stops
    // the benchmark before any timing.
    QMenu* qr = menu ? menu->findChild<QMenu*>(QStringLiteral("QRCodeDataSheet")) : nullptr;
    if (!qr) {
        state.SkipWithError("the datasheet menu has no QR code item");
        return;
    }
    for (auto _ : state) {
        // The timed part is both popups plus the event pass in which the QR code is drawn.
        menu->popup(window.mapToGlobal(QPoint(40, 40)));
        qr->popup(window.mapToGlobal(QPoint(240, 40)));
        QApplication::processEvents();
        // The check and the closing of both menus run with the clock paused, so each timed pass
        // starts from closed menus.
        state.PauseTiming();
        if (qr->findChild<QLabel*>()->pixmap().isNull()) {
            state.SkipWithError("no QR code drawn");
        }
        qr->hide();
        menu->hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DatasheetMenuWithQrCode)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The QApplication has to exist before any widget is made, so it is created before the
    // benchmarks run.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
