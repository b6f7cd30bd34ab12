// The window side of the crash trials (tools/scripts/crash-trials.sh):
//
//   kestrix-crash-driver edit FOLDER   opens the main window offscreen on FOLDER and keeps adding
//                                      articles to parts list 1, one after each autosave; once an
//                                      autosave has reached the disk it prints "saved N after M ms"
//                                      (N entries in list 1 on disk, M the time from the click
//                                      that added the last of them until then)
//   kestrix-crash-driver check FOLDER  reads the parts lists back as the window's start does and
//                                      prints the entry count of list 1; exit 1 when a list does
//                                      not open
#include "base/settingsstore.h"
#include "mainwindowfixture.h"
#include "partslist/partslistbook.h"
#include "partslist/partslistfile.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "search/ui/productlistview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

using namespace kx;

namespace {

int check(const QString& folder)
{
    const SettingsStore store(folder + QStringLiteral("/settings.ini"));
    PartsListBook book;
    const QStringList problems = book.restore(store, {}, QStringLiteral("Parts list"));
    if (!problems.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.join(u'\n')));
        return 1;
    }
    std::printf("%d\n", book.list(1).count());
    return 0;
}

// How many entries list 1 has on disk now, -1 when it cannot be read. Read from a copy of the
// file: settings objects of one process share what was written but not yet synced, and only the
// disk counts here.
int storedCount(const QString& folder, const QTemporaryDir& scratch)
{
    static int copies = 0;
    const QString copy = scratch.filePath(QStringLiteral("disk%1.ini").arg(++copies));
    if (!QFile::copy(folder + QStringLiteral("/settings.ini"), copy)) {
        return 0;
    }
    int count = -1;
    {
        const SettingsStore store(copy);
        PartsListBook book;
        if (book.restore(store, {}, QStringLiteral("Parts list")).isEmpty()) {
            count = book.list(1).count();
        }
    }
    QFile::remove(copy);
    return count;
}

int edit(const QString& folder)
{
    auto fixture = test::MainWindowFixture::start(folder);
    MainWindow& window = *fixture->window;
    PartsListWindow* lists = window.partsList()->window();
    lists->setCurrentList(1);
    auto* add = window.findChild<QToolButton*>(QStringLiteral("BtnAddToPartsList"));
    if (!add) {
        std::fprintf(stderr, "no add button\n");
        return 2;
    }
    // Inside the trial's folder: a killed driver leaves its copies where the trials clean up.
    QTemporaryDir scratch(folder + QStringLiteral("/disk-XXXXXX"));
    int row = 0;
    QElapsedTimer sinceAdd;
    sinceAdd.start();
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        const int inMemory = lists->book().list(1).count();
        const int onDisk = storedCount(folder, scratch);
        if (onDisk < inMemory) {
            return; // the autosave has not reached the disk yet
        }
        std::printf("saved %d after %lld ms\n", onDisk, sinceAdd.elapsed());
        std::fflush(stdout);
        sinceAdd.restart();
        ProductListView* view = window.productList();
        const QModelIndex index = view->model()->index(row++ % 50, 0);
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        add->click();
    });
    step.start(100);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args.at(1) != QLatin1String("edit") && args.at(1) != QLatin1String("check"))) {
        std::fprintf(stderr, "usage: kestrix-crash-driver edit|check FOLDER\n");
        return 2;
    }
    return args.at(1) == QLatin1String("edit") ? edit(args.at(2)) : check(args.at(2));
}
