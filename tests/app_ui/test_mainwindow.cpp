/*
 * Runs the main window on the embedded sample catalogue and checks language switching, the
 * language box geometry, the start state, row clicks, typing into the list, layout kept across
 * restarts, archive version menu items and quick start buttons. Each slot calls the private start
 * helper with a fresh temporary folder, which becomes both the settings store and the program
 * folder, and gets back the fixture that owns the window. The window member is only a raw pointer
 * into that fixture, so every check must run while the returned fixture is still alive. A test
 * that calls start more than once sees what earlier windows saved in the same folder.
 */
#include "app/session.h"
#include "app/ui/languagebox.h"
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "catalogue/builddata.h"
#include "catalogue/resourcesource.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "qtestmain.h"
#include "search/productlistmodel.h"
#include "search/producttree.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QComboBox>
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
    // Starts a fixture on the folder and points window at its window, replacing any earlier
    // pointer. The caller keeps ownership through the returned pointer. With activate false, the
    // layout test expects a window that has not been set up yet.
    std::unique_ptr<test::MainWindowFixture> start(const QString& folder, bool activate = true)
    {
        auto fixture = test::MainWindowFixture::start(folder, activate);
        window = fixture->window.get();
        return fixture;
    }

    // Valid only while the fixture from the latest start call lives.
    MainWindow* window = nullptr;

private Q_SLOTS:
    void languageSwitchRetranslatesCaptionsRowsAndDirection()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        auto* box = window->findChild<QComboBox*>("LanguageCB");
        QVERIFY(box);
        // The box has 67 languages and starts at index 10, where every caption below is English.
        QCOMPARE(box->count(), 67);
        QCOMPARE(box->currentIndex(), 10);
        auto* model = window->productList()->model();
        // The row is looked up once and read again after each switch, so the test relies on the
        // same ProductRow being retranslated in place rather than replaced.
        const ProductRow* row =
            fixture->session.productList().findArticleNode(builddata::kDefaultArticlePartNo);
        QVERIFY(row);
        const QString english = row->data.description;
        const auto caption = [&](int column) {
            return model->headerData(column, Qt::Horizontal).toString();
        };
        QCOMPARE(caption(3), QStringLiteral("Designation"));
        QCOMPARE(window->findChild<QLabel*>("LabelSearchFor")->text(), QStringLiteral("Search"));

        const ProductTree& tree = fixture->session.productTree();
        // Read before switching so the translated name can be compared with it. The tree reference
        // stays in use across every switch.
        const QString englishRoot = tree.node(tree.topLevel().front()).data.name;
        box->setCurrentIndex(4);
        QCOMPARE(caption(3), QStringLiteral("Bezeichnung"));
        const QString germanRoot = tree.node(tree.topLevel().front()).data.name;
        QVERIFY2(germanRoot != englishRoot, qPrintable(germanRoot));
        // The German root name ends with a space followed by the program version.
        QVERIFY(germanRoot.endsWith(u' ' + Session::programVersion()));
        QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Hier klicken, um zu sortieren nach Bezeichnung"));
        QCOMPARE(model->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Verpackungseinheit"));
        QCOMPARE(window->findChild<QLabel*>("LabelSearchFor")->text(), QStringLiteral("Suchen"));
        QCOMPARE(window->searchBar()->editId1()->placeholderText(), QStringLiteral("Suchen"));
        QCOMPARE(window->findChild<QWidget*>("EditNo")->property("helpKeyword").toString(),
                 QStringLiteral("Gebindegröße"));
        QCOMPARE(window->findChild<QAction*>("BtnCompareMulti")->text(),
                 QStringLiteral("Produkte vergleichen"));
        QCOMPARE(window->findChild<QAction*>("BtnCompareMulti")->toolTip(),
                 QStringLiteral("Produkte vergleichen\r\nRechtsklick für mehr.."));
        QVERIFY(row->data.description != english);
        // The model cell in the row's position, column 3, matches the translated description, so
        // the list shows the text after the switch.
        QCOMPARE(model->data(model->index(fixture->session.productList().positionOf(row), 3)).toString(),
                 row->data.description);
        QCOMPARE(window->layoutDirection(), Qt::LeftToRight);
        QVERIFY(window->findChild<QAction*>("BtnAdd2BasketMulti")->isVisible());

        box->setCurrentIndex(35); // Hebrew reads right to left and has no basket
        QCOMPARE(window->layoutDirection(), Qt::RightToLeft);
        QVERIFY(!window->findChild<QAction*>("BtnAdd2BasketMulti")->isVisible());

        // Switching back to index 10 must restore the direction, description, caption and root
        // name exactly.
        box->setCurrentIndex(10);
        QCOMPARE(window->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(row->data.description, english);
        QCOMPARE(caption(3), QStringLiteral("Designation"));
        QCOMPARE(tree.node(tree.topLevel().front()).data.name, englishRoot);
    }

    void languageBoxDrawsFixedRowsAndWidensItsList()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path(), false);
        auto* box = window->findChild<QComboBox*>("LanguageCB");
        QStyleOptionViewItem option;
        // With a default style option, each language row is drawn 22 pixels high.
        QCOMPARE(box->itemDelegate()->sizeHint(option, box->model()->index(0, 0)).height(), 22);
        // w runs up to the widest text + 13; a narrower box drops down w + 55 wide.
        QCOMPARE(LanguageBox::dropDownWidth({100, 40, 150}, 120), 150 + 13 + 55);
        // 104 + 8 is not above 113: w stays.
        QCOMPARE(LanguageBox::dropDownWidth({100, 104}, 90), 113 + 55);
        // A box of 500 is already wider than 100 + 13, so the result 0 asks for no widening.
        QCOMPARE(LanguageBox::dropDownWidth({100}, 500), 0);
    }

    void startsOnTheDefaultArticle()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        // With activation on by default, start returns only after the first activation has run.
        QVERIFY(!window->firstActivationPending());
        const int rows = window->productList()->model()->rowCount();
        QVERIFY2(rows > 30000, qPrintable(QString::number(rows)));
        const auto* partNo = window->findChild<QLabel*>("LabelPartNo");
        QVERIFY(partNo);
        QCOMPARE(partNo->text(), QString::fromLatin1(builddata::kDefaultArticlePartNo));
        QCOMPARE(window->searchBar()->editId1()->text(),
                 QString::fromLatin1(builddata::kDefaultArticleTypeCode));
        QVERIFY(window->windowTitle().startsWith(QString::fromLatin1(builddata::kDefaultArticlePartNo)));
        // No filter is active, so the shown count and the total are both the full row count.
        QCOMPARE(window->findChild<QLabel*>("NoOfItemsInProductList")->text(),
                 QStringLiteral("%1/%1").arg(rows));
    }

    void clickingARowFillsTheSearchFieldsAndManyRowsShowTheSummary()
    {
        QTemporaryDir dir;
        auto fixture = start(dir.path());
        ProductListView* list = window->productList();
        // The selection is set through the selection model and rowsClicked is emitted by hand, so
        // no mouse event takes part.
        list->selectionModel()->setCurrentIndex(
            list->model()->index(5, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Q_EMIT list->rowsClicked();
        const ProductRow* row = list->currentRow();
        QCOMPARE(window->searchBar()->editId1()->text(), row->data.typeCode.toUpper());
        QCOMPARE(window->findChild<QLabel*>("LabelPartNo")->text(), row->data.partNo);

        // Rows 0 to 24 make 25 rows. The multi-select list stops at 20 lines, with 19 rows and
        // then "..." as the 20th, while the label still counts all 25.
        list->selectionModel()->select(
            QItemSelection(list->model()->index(0, 0), list->model()->index(24, 14)),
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
        // The window is shown and exposed first because the test checks keyboard focus afterwards.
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
            // First run, not activated. It passes if the settings file is missing or holds no
            // column width.
            auto fixture = start(dir.path(), false);
            window->close();
            fixture->settings.sync();
            QVERIFY2(!QFile::exists(dir.path() + "/settings.ini") || !fixture->settings.contains("ColWidth1"),
                     "closing before the interface is set up writes nothing");
        }
        {
            // Second run. Every change here is stored when the window closes.
            auto fixture = start(dir.path());
            // The zoom widens the columns; the widths below are the user's last word.
            window->detailPanel()->setZoom(15);
            window->productList()->header()->resizeSection(1, 222);
            window->productList()->header()->moveSection(3, 1);
            window->selectArticle("543210");
            window->searchBar()->setSecondLineVisible(true);
            window->searchBar()->editId2()->setText("LINE 2");
            window->close();
        }
        // Third run on the same folder reads what the second run stored.
        auto fixture = start(dir.path());
        QCOMPARE(window->productList()->header()->sectionSize(1), 222);
        QCOMPARE(window->productList()->header()->visualIndex(3), 1);
        QCOMPARE(fixture->settings.readInt("ColWidth1", 0), 222);
        QCOMPARE(window->detailPanel()->zoom(), 15);
        // The stored zoom of 15 also sets the list font's point size.
        QCOMPARE(window->productList()->font().pointSize(), 15);
        // The second line then follows the shown article; the stored state is the one at close.
        QVERIFY(fixture->settings.readBool("TopPanelExpanded", false));
        QCOMPARE(fixture->settings.readString("LastID2"), QStringLiteral("LINE 2"));
    }

    void archiveVersionsShowOnlyForArchivesThatAreThere()
    {
        QTemporaryDir dir;
        // Only the DAT archive is copied into the program folder, so only its version item should
        // appear.
        QVERIFY(QFile::copy(QStringLiteral(KESTRIX_ARCHIVE_DIR "/Datasheets.EN.DAT"), dir.path() + "/Datasheets.EN.DAT"));
        auto fixture = start(dir.path());
        const auto item = [this](const char* name) { return window->findChild<QAction*>(QLatin1String(name)); };
        QVERIFY(item("MNUVersionDAT"));
        // The versions follow once the first article is shown.
        QTRY_VERIFY(item("MNUVersionDAT")->isVisible());
        QVERIFY2(item("MNUVersionDAT")->text().endsWith(")"), qPrintable(item("MNUVersionDAT")->text()));
        // No CAT or PIC archive is in the folder, so these items stay hidden.
        QVERIFY(!item("MNUVersionCAT")->isVisible());
        QVERIFY(!item("MNUVersionPIC")->isVisible());
    }

    void quickStartButtonsComeFromAdditionalSettings()
    {
        QTemporaryDir dir;
        QFile ini(dir.path() + "/AdditionalSettings.txt");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Defines quick start entry 2 with a command and a description.
        ini.write("[Settings]\nQuickStart2=echo %partno%\nQuickStart2Description=Echo\n");
        ini.close();
        // A 16 by 16 bitmap named after the entry is placed beside the settings file.
        QImage(16, 16, QImage::Format_RGB32).save(dir.path() + "/QuickStart2.bmp");
        auto fixture = start(dir.path());
        auto* button = window->findChild<QToolButton*>("SpeedButtonAdd2");
        QVERIFY(button);
        // The description becomes the tooltip and the raw command, with its placeholder still in
        // it, becomes the button text.
        QCOMPARE(button->toolTip(), QStringLiteral("Echo"));
        QCOMPARE(button->text(), QStringLiteral("echo %partno%"));
    }
};

KESTRIX_QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
