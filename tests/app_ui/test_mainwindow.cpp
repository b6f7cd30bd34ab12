#include "app/session.h"
#include "app/settingsstore.h"
#include "app/ui/mainwindow.h"
#include "catalogue/builddata.h"
#include "catalogue/resourcesource.h"
#include "output/ui/detailpanel.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kx;

// The main window on the embedded sample catalogue, with settings and program folder of its own.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        explicit Fixture(const QString& folder)
            : settings(folder + "/settings.ini"),
              session(EmbeddedResources::instance(), settings, SessionFolders{folder + '/', folder + "/local/", folder})
        {
        }
        SettingsStore settings;
        Session session;
        // Last, so that it goes before the session it shows.
        std::unique_ptr<MainWindow> window;
    };

    std::unique_ptr<Fixture> start(const QString& folder, bool activate = true)
    {
        auto fixture = std::make_unique<Fixture>(folder);
        fixture->session.create({}, SessionEnvironment{"", "tester", "ENG"});
        fixture->window = std::make_unique<MainWindow>(fixture->session);
        window = fixture->window.get();
        if (activate) {
            window->formActivate();
        }
        return fixture;
    }

    MainWindow* window = nullptr;

private Q_SLOTS:
    void startsOnTheDefaultArticle()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        QVERIFY(!window->firstActivationPending());
        const int rows = window->productList()->model()->rowCount();
        QVERIFY2(rows > 30000, qPrintable(QString::number(rows)));
        const auto* partNo = window->findChild<QLabel*>("LabelPartNo");
        QVERIFY(partNo);
        QCOMPARE(partNo->text(), QString::fromLatin1(builddata::kDefaultArticlePartNo));
        QCOMPARE(window->searchBar()->editId1()->text(), QString::fromLatin1(builddata::kDefaultArticleTypeCode));
        QVERIFY(window->windowTitle().startsWith(QString::fromLatin1(builddata::kDefaultArticlePartNo)));
        QCOMPARE(window->findChild<QLabel*>("NoOfItemsInProductList")->text(),
                 QStringLiteral("%1/%1").arg(rows));
    }

    void clickingARowFillsTheSearchFieldsAndManyRowsShowTheSummary()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        ProductListView* list = window->productList();
        list->selectionModel()->setCurrentIndex(list->model()->index(5, 1),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Q_EMIT list->rowsClicked();
        const ProductRow* row = list->currentRow();
        QCOMPARE(window->searchBar()->editId1()->text(), row->data.typeCode.toUpper());
        QCOMPARE(window->findChild<QLabel*>("LabelPartNo")->text(), row->data.partNo);

        list->selectionModel()->select(QItemSelection(list->model()->index(0, 0), list->model()->index(24, 14)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Q_EMIT list->rowsClicked();
        auto* lines = window->findChild<QListWidget*>("ListBoxMultiSelect");
        QCOMPARE(lines->count(), 20);
        QCOMPARE(lines->item(19)->text(), QStringLiteral("..."));
        QVERIFY(window->findChild<QLabel*>("LabelMultiSelect")->text().startsWith("25 "));
    }

    void typingInTheListStartsANewSearch()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->productList()->setFocus();
        QTest::keyClick(window->productList(), Qt::Key_K);
        // The search field shows what it gets in upper case.
        QCOMPARE(window->searchBar()->editId1()->text(), QStringLiteral("K"));
        QVERIFY(window->searchBar()->editId1()->hasFocus());
    }

    void layoutSurvivesARestartButNotBeforeSetUp()
    {
        QTemporaryDir dir;
        {
            auto fixture = start(dir.path(), false);
            window->close();
            fixture->settings.sync();
            QVERIFY2(!QFile::exists(dir.path() + "/settings.ini") || !fixture->settings.contains("ColWidth1"),
                     "closing before the interface is set up writes nothing");
        }
        {
            auto fixture = start(dir.path());
            window->productList()->header()->resizeSection(1, 222);
            window->productList()->header()->moveSection(3, 1);
            window->selectArticle("543210");
            window->close();
        }
        auto fixture = start(dir.path());
        QCOMPARE(window->productList()->header()->sectionSize(1), 222);
        QCOMPARE(window->productList()->header()->visualIndex(3), 1);
        QCOMPARE(fixture->settings.readInt("ColWidth1", 0), 222);
    }

    void quickStartButtonsComeFromAdditionalSettings()
    {
        QTemporaryDir dir;
        QFile ini(dir.path() + "/AdditionalSettings.txt");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Settings]\nQuickStart2=echo %partno%\nQuickStart2Description=Echo\n");
        ini.close();
        QImage(16, 16, QImage::Format_RGB32).save(dir.path() + "/QuickStart2.bmp");
        auto fixture = start(dir.path());
        auto* button = window->findChild<QToolButton*>("SpeedButtonAdd2");
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QStringLiteral("Echo"));
        QCOMPARE(button->text(), QStringLiteral("echo %partno%"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
