#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "catalogue/builddata.h"
#include "catalogue/resourcesource.h"
#include "mainwindowfixture.h"
#include "output/clipboardservice.h"
#include "output/ui/copycontroller.h"
#include "output/ui/exportformmulit.h"
#include "search/ui/productlistview.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kx;

// The copy commands in the real window on the embedded sample catalogue.
class MainWindowCopyTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::MainWindowFixture> start(const QString& folder)
    {
        auto fixture = test::MainWindowFixture::start(folder);
        fixture->window->clipboardService()->setSettleMilliseconds(0);
        fixture->window->copyController()->setDialogRunner(
            [](ExportFormMulit&) { return int(ExportFormMulit::Clipboard); });
        return fixture;
    }

private Q_SLOTS:
    void copyButtonPutsTheReportOfTheShownArticle()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        MainWindow* window = fixture->window.get();
        auto* button = window->findChild<QToolButton*>(QStringLiteral("BtnCopyAll"));
        QVERIFY(button);
        QVERIFY(button->menu());
        button->click();
        const QString partNo = QString::fromLatin1(builddata::kDefaultArticlePartNo);
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        const QByteArray html = mime->data(QStringLiteral("text/html"));
        QVERIFY(html.startsWith("<body><br><table border=\"0\"><tr>"));
        QVERIFY(html.contains(QByteArray("Documentation</a>")));
        const QByteArray documentation = "/a/" + partNo.toLatin1() + "/?autoShowCatPDF=true&fwacid=";
        QVERIFY2(html.contains(documentation), html.constData());
        QVERIFY(mime->text().contains(QStringLiteral("Part no. : ") + partNo + QStringLiteral("\r\n")));
        QVERIFY(window->clipboardService()->consumeOwnChange());
    }

    void tableOfTheSelectedRows()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        ProductListView* list = fixture->window->productList();
        list->selectionModel()->select(
            QItemSelection(list->model()->index(0, 0), list->model()->index(2, 14)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        fixture->window->copyController()->copyTableLineClick();
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 5); // header, three rows, the empty rest
        QCOMPARE(lines.at(0), QStringLiteral("Part no.\tType\tDesignation\tLinks\t"));
        QCOMPARE(lines.at(1).split(u'\t').at(0), list->selectedRows().front()->data.partNo);
    }

    void dialogChoicesSurviveARestart()
    {
        QTemporaryDir dir;
        {
            auto fixture = start(dir.path());
            ExportFormMulit* dialog = fixture->window->copyController()->dialog();
            QVERIFY(!dialog->option(CopyOption::Add2Basket)->isChecked());
            dialog->option(CopyOption::Add2Basket)->setChecked(true);
            dialog->starBox()->setChecked(true);
            fixture->window->close();
            QVERIFY(fixture->settings.readBool(QStringLiteral("MulitSelect25"), false));
        }
        auto fixture = start(dir.path());
        ExportFormMulit* dialog = fixture->window->copyController()->dialog();
        QVERIFY(dialog->option(CopyOption::Add2Basket)->isChecked());
        QVERIFY(dialog->starBox()->isChecked());
        QVERIFY(dialog->option(CopyOption::Doku)->isChecked());
    }
};

QTEST_MAIN(MainWindowCopyTest)
#include "test_mainwindowcopy.moc"
