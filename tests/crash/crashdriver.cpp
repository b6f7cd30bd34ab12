// The window side of the crash trials (tools/scripts/crash-trials.sh):
//
//   kestrix-crash-driver edit FOLDER   opens the main window offscreen on FOLDER and keeps adding
//                                      articles to parts list 1; after each autosave has reached
//                                      the disk it prints "saved N" (N entries in list 1)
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
#include <QItemSelectionModel>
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

// How many entries list 1 has on disk now, -1 when it cannot be read.
int storedCount(const QString& folder)
{
    const SettingsStore store(folder + QStringLiteral("/settings.ini"));
    PartsListBook book;
    if (!book.restore(store, {}, QStringLiteral("Parts list")).isEmpty()) {
        return -1;
    }
    return book.list(1).count();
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
    int row = 0;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        const int inMemory = lists->book().list(1).count();
        if (storedCount(folder) < inMemory) {
            return; // the autosave has not reached the disk yet
        }
        std::printf("saved %d\n", inMemory);
        std::fflush(stdout);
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
