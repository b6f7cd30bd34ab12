// What a big data folder adds to the start: nine information files of 35,000 lines, 5,000
// additional products and one enciphered information file, read and turned into the product
// list, against the same start without a data folder.
#include "app/session.h"
#include "base/settingsstore.h"
#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"
#include "integration/datafileencryption.h"
#include "search/datafolderextensions.h"
#include "search/productlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kx;

namespace {

constexpr int kInfoLines = 35000;
constexpr int kAdditionalProducts = 5000;

CipherKeys benchKeys()
{
    CipherKeys keys;
    keys.everybody = 4711;
    keys.internal = 815;
    keys.user = 1234;
    keys.domain = 5678;
    return keys;
}

void writeLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }
}

// The folder as a distributor would fill it: the catalogue's own part numbers first (every
// row of the list finds a value), then numbers the catalogue does not know.
struct BigDataFolder
{
    QTemporaryDir dir;

    explicit BigDataFolder(const Catalogue& catalogue)
    {
        ProductList plain;
        plain.build(catalogue, ProductListOptions(), ProductListExtensions());
        QStringList partNos;
        for (int i = 0; i < plain.rowCount() && partNos.size() < kInfoLines; ++i) {
            partNos << plain.row(i)->data.partNo;
        }
        for (int n = 0; partNos.size() < kInfoLines; ++n) {
            partNos << QString::number(90000000 + n);
        }
        for (int i = 1; i <= 9; ++i) {
            QStringList lines = {QStringLiteral("[Settings]"),
                                 QStringLiteral("AdditionalInformationDescription=Info %1").arg(i),
                                 QStringLiteral("EmptyValueAdditionalInformation=-"),
                                 QStringLiteral("ShowFilter=1"), QStringLiteral("[Additional_Information]")};
            for (int n = 0; n < partNos.size(); ++n) {
                lines << partNos[n] + u'=' + QStringLiteral("value %1 of column %2").arg(n).arg(i);
            }
            if (i == 3) {
                // The enciphered one: every value needs deciphering while it is read.
                encryptDataLines(lines, EncryptScheme::Everybody, QString(), benchKeys());
            }
            writeLines(dir.filePath(QStringLiteral("AdditionalInformation%1.txt").arg(i)), lines);
        }
        QStringList products = {QStringLiteral("[Settings]"), QStringLiteral("Description=Own products"),
                                QStringLiteral("[Additional_Products]")};
        for (int n = 0; n < kAdditionalProducts; ++n) {
            products << QStringLiteral("A%1;OWN-%1;Own product %1;https://example.invalid/%1;%2;;;;A")
                            .arg(n)
                            .arg(n % 10 + 1);
        }
        writeLines(dir.filePath(QStringLiteral("AdditionalProducts.txt")), products);
    }
};

const Catalogue& loadedCatalogue()
{
    static Catalogue* catalogue = [] {
        auto* c = new Catalogue(EmbeddedResources::instance());
        c->loadAll();
        return c;
    }();
    return *catalogue;
}

} // namespace

// The list without a data folder: the reference for the one with it.
static void BM_ListWithoutDataFolder(benchmark::State& state)
{
    const Catalogue& catalogue = loadedCatalogue();
    for (auto _ : state) {
        auto extensions = std::make_unique<DataFolderExtensions>();
        extensions->read(QString(), QDate::currentDate(), {benchKeys()});
        auto list = std::make_unique<ProductList>();
        list->build(catalogue, ProductListOptions(), *extensions);
        benchmark::DoNotOptimize(list->rowCount());
        // Freeing is the program's end, not its start.
        state.PauseTiming();
        list.reset();
        extensions.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListWithoutDataFolder)->Unit(benchmark::kMillisecond);

// Reading the folder alone.
static void BM_ReadBigDataFolder(benchmark::State& state)
{
    const BigDataFolder folder(loadedCatalogue());
    for (auto _ : state) {
        auto extensions = std::make_unique<DataFolderExtensions>();
        extensions->read(folder.dir.path(), QDate::currentDate(), {benchKeys()});
        benchmark::DoNotOptimize(extensions->addInfoFile(1));
        state.PauseTiming();
        extensions.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadBigDataFolder)->Unit(benchmark::kMillisecond);

// What the start pays for the list with the big folder: the folder read and the list built.
static void BM_ListWithBigDataFolder(benchmark::State& state)
{
    const Catalogue& catalogue = loadedCatalogue();
    const BigDataFolder folder(catalogue);
    for (auto _ : state) {
        auto extensions = std::make_unique<DataFolderExtensions>();
        extensions->read(folder.dir.path(), QDate::currentDate(), {benchKeys()});
        auto list = std::make_unique<ProductList>();
        list->build(catalogue, ProductListOptions(), *extensions);
        benchmark::DoNotOptimize(list->rowCount());
        state.PauseTiming();
        list.reset();
        extensions.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListWithBigDataFolder)->Unit(benchmark::kMillisecond);

// The session's activation as the window runs it (catalogue second phase, data folder, archives,
// list and tree), wall clock: the data folder is read beside the catalogue's second phase.
static void BM_SessionActivate(benchmark::State& state)
{
    const bool withFolder = state.range(0) != 0;
    std::unique_ptr<BigDataFolder> data;
    if (withFolder) {
        data = std::make_unique<BigDataFolder>(loadedCatalogue());
    }
    QTemporaryDir home;
    for (auto _ : state) {
        state.PauseTiming();
        SettingsStore settings(home.filePath(QStringLiteral("settings.ini")));
        SessionFolders folders{home.path() + u'/', home.path() + QStringLiteral("/local/"), home.path()};
        auto session = std::make_unique<Session>(EmbeddedResources::instance(), settings, folders);
        session->create(StartupOptions(), SessionEnvironment{QString(), QStringLiteral("bench"),
                                                             QStringLiteral("ENG"), QStringLiteral("host")});
        session->setDataFolder(withFolder ? data->dir.path() + u'/' : QString());
        state.ResumeTiming();
        session->activate();
        benchmark::DoNotOptimize(session->productList().rowCount());
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SessionActivate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
