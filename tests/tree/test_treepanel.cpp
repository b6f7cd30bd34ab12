// The tree panel and the header filters in the main window, on the embedded catalogue with a
// data folder of its own.
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "search/producttree.h"
#include "search/ui/listfilterheader.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"
#include "search/ui/treefiltercontroller.h"

#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kx;

class TreePanelTest : public QObject
{
    Q_OBJECT

private:
    // Holds the data folder files written in init and settings.ini; the session's three folders
    // all point into it.
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Session> session;
    std::unique_ptr<ServiceClients> services;
    std::unique_ptr<MainWindow> window;

    // The bytes are written as given, so the "\r\n" line ends used in init reach the files
    // unchanged.
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The label reads "shown/total", which the tests compare against the product list's full row
    // count.
    QString counter() const { return window->findChild<QLabel*>("NoOfItemsInProductList")->text(); }

    // Clicks the tree node with this id (expanding its parents first).
    void clickNode(int id)
    {
        // The id goes through the session's product tree to a node index and then to the filter
        // controller's model index; an unknown id gives an invalid index and the QVERIFY ends the
        // helper.
        ProductTreeView* view = window->productTree()->treeView();
        const QModelIndex index =
            window->treeFilter()->treeModel()->indexOfNode(session->productTree().findTreeNode(id));
        QVERIFY(index.isValid());
        view->scrollTo(index);
        // The click lands in the middle of the row's rectangle on the viewport, as a user's would,
        // which needs the row scrolled into view first.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

private Q_SLOTS:
    void init()
    {
        // Filters 1 and 3 each list only 543210 and there is no filter 2, so header button 2 stays
        // hidden and clicking node 8503 leaves one row.
        write("ProductFilter1_Fav.txt",
              "[Settings]\r\nFilterDescriptionShort=FAV\r\n[PartNumbers]\r\n543210\r\n");
        write("ProductFilter3.txt",
              "[Settings]\r\nFilterDescriptionShort=THIRD\r\n[PartNumbers]\r\n543210\r\n");
        // Plant becomes additional node 8000 and Line node 8001, which holds only 543210.
        write("AdditionalTreeNodes.txt", "[TreeNodes]\r\nPlant\r\n1=Line\r\n[1]\r\n543210\r\n");
        settings = std::make_unique<SettingsStore>(dir.filePath("settings.ini"));
        // No automatic version check against the maker's web site.
        settings->write(settings::LastUpdateChecked, SettingsStore::toDays(QDateTime::currentDateTime()));
        session =
            std::make_unique<Session>(EmbeddedResources::instance(), *settings,
                                      SessionFolders{dir.path() + '/', dir.path() + "/local/", dir.path()});
        session->create({}, SessionEnvironment{"", "tester", "ENG"});
        services = ServiceClients::forSession(*session);
        window = std::make_unique<MainWindow>(*session, *services);
        window->resize(1200, 800);
        window->show();
        // The header tests measure widget geometry, so the window must be shown and exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->formActivate();
    }

    void cleanup()
    {
        // Teardown runs in reverse order of creation: the window was built from *session and
        // *services and the session from *settings, so each goes before what it was given.
        window.reset();
        services.reset();
        session.reset();
        settings.reset();
    }

    void headerControlsLineUpOverTheTypeColumn()
    {
        ProductListView* list = window->productList();
        ListFilterHeader* header = window->filterHeader();
        // Right edge of column 1 in the header's parent coordinates: a section at viewport x 100,
        // 150 wide, with the header at x 2, gives 252.
        const int typeRight =
            list->header()->sectionViewportPosition(1) + list->header()->sectionSize(1) + list->header()->x();
        QToolButton* core = header->coreRangeButton();
        // The controls stack right to left from that edge; the core button's exclusive right edge
        // sits one pixel inside the column.
        QCOMPARE(core->geometry().right() + 1, typeRight - 1);
        QToolButton* first = header->productFilterButton(1);
        QToolButton* third = header->productFilterButton(3);
        QVERIFY(first->isVisible());
        QVERIFY(!header->productFilterButton(2)->isVisible());
        QCOMPARE(first->geometry().right() + 1, core->x());
        // The hidden second button takes no room.
        QCOMPARE(third->geometry().right() + 1, first->x());
        // The type panel keeps a two-pixel gap before filter button 3.
        QCOMPARE(header->typePanel()->geometry().right() + 1, third->x() - 2);

        list->setColumnWidth(1, list->columnWidth(1) + 40);
        // Widening column 1 by 40 pixels moves the core button by 40, so the controls follow the
        // column width.
        QCOMPARE(core->geometry().right() + 1, typeRight + 40 - 1);
    }

    void treeNodeClickFiltersTheList()
    {
        const int all = session->productList().rowCount();
        QCOMPARE(counter(), QStringLiteral("%1/%1").arg(all));
        clickNode(8001);
        // Node 8001 holds only 543210, and the current row moves onto that one shown row.
        QCOMPARE(counter(), QStringLiteral("1/%1").arg(all));
        QCOMPARE(window->productList()->currentRow()->data.partNo, QStringLiteral("543210"));
        QVERIFY(window->productTree()->shopButton()->isVisible());
        QVERIFY(window->treeFilter()->filterMode());

        // Filter 3's node 8503 also lists only 543210, so the count stays at one.
        clickNode(8503);
        QCOMPARE(counter(), QStringLiteral("1/%1").arg(all));
        clickNode(1);
        const int underRoot = window->productList()->model()->rowCount();
        QVERIFY(underRoot > 1000);
        // The counter's first number equals the filtered view model's row count.
        QCOMPARE(counter(), QStringLiteral("%1/%2").arg(underRoot).arg(all));
    }

    void typeFilterOpensFiltersAndCloses()
    {
        ListFilterHeader* header = window->filterHeader();
        const int all = session->productList().rowCount();
        clickNode(1);
        const int underRoot = window->productList()->model()->rowCount();
        QToolButton* off = header->typePanel()->findChild<QToolButton*>("ImageFilterTypeOFF");
        // The OFF button opens the panel to 122 pixels with the edit shown, and typing a type code
        // narrows the rows to one.
        QTest::mouseClick(off, Qt::LeftButton);
        QCOMPARE(header->typePanel()->width(), 122);
        QVERIFY(header->typeEdit()->isVisible());
        QTest::keyClicks(header->typeEdit(), "ksc-32-100-ppv-a");
        QCOMPARE(counter(), QStringLiteral("1/%1").arg(all));

        QToolButton* on = header->typePanel()->findChild<QToolButton*>("ImageFilterTypeON");
        // The ON button closes the panel to 22 pixels and drops the type filter, bringing back the
        // root's rows, yet the typed text stays in the edit.
        QTest::mouseClick(on, Qt::LeftButton);
        QCOMPARE(header->typePanel()->width(), 22);
        QCOMPARE(counter(), QStringLiteral("%1/%2").arg(underRoot).arg(all));
        QCOMPARE(header->typeEdit()->text(), QStringLiteral("ksc-32-100-ppv-a"));
    }

    void rowFocusSelectsItsTreeNode()
    {
        // Another row first: the start already focused the default article.
        window->selectArticle(session->productList().row(0)->data.partNo);
        window->selectArticle("543210");
        // Slot 0 of treeNodeIds holds the article's catalogue node, which the tree's current index
        // must follow.
        const int id = session->productList().findArticleNode("543210")->data.treeNodeIds[0];
        ProductTreeView* view = window->productTree()->treeView();
        QCOMPARE(window->treeFilter()->treeModel()->nodeAt(view->currentIndex()),
                 session->productTree().findTreeNode(id));
    }
};

KESTRIX_QTEST_MAIN(TreePanelTest)
#include "test_treepanel.moc"
