// What a search in the search field does to the window around the list: the filters, the tree
// and the app-store button, through the real main window.
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "catalogue/builddata.h"
#include "catalogue/catalogue.h"
#include "mainwindowfixture.h"
#include "search/producttree.h"
#include "search/ui/listfilterheader.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"
#include "search/ui/searchbar.h"
#include "search/ui/treefiltercontroller.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kx;

namespace {

// The order-identifier service of the gateway, answering every identifier with one article.
class OrderIdService final : public HttpTransport
{
public:
    // The article every identifier stands for.
    QString partNo;
    QStringList urls;

    HttpResponse send(const HttpRequest& request) override
    {
        urls << request.url;
        if (!request.url.contains(QLatin1String("orderid"), Qt::CaseInsensitive)) {
            return {0, QStringLiteral("not offered here"), {}};
        }
        const QString items = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Items><Item_Norvane>"
                                             "<MatNo>%1</MatNo></Item_Norvane></Items>")
                                  .arg(partNo);
        const QJsonObject answer{{QStringLiteral("STATUS"), QStringLiteral("true")},
                                 {QStringLiteral("ITEMSXML"), items},
                                 {QStringLiteral("MESSAGES"), QJsonArray{}}};
        return {200, QStringLiteral("OK"), QJsonDocument(answer).toJson(QJsonDocument::Compact)};
    }
};

} // namespace

class WindowSearchTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<test::MainWindowFixture> fixture;
    MainWindow* window = nullptr;

    void write(const QString& name, const QByteArray& text)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void start(std::unique_ptr<HttpTransport> transport = nullptr)
    {
        fixture = test::MainWindowFixture::start(dir.path(), true, {}, std::move(transport));
        window = fixture->window.get();
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // Types a new search into EditID1 as a user does: the old text selected, then key by key.
    void search(const QString& text)
    {
        QLineEdit* edit = window->searchBar()->editId1();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QString counter() const { return window->findChild<QLabel*>("NoOfItemsInProductList")->text(); }
    QString allRows() const
    {
        const int all = fixture->session.productList().rowCount();
        return QStringLiteral("%1/%1").arg(all);
    }
    QString shownPartNo() const { return window->findChild<QLabel*>("LabelPartNo")->text(); }
    QString focusedPartNo() const
    {
        const ProductRow* row = window->productList()->currentRow();
        return row ? row->data.partNo : QString();
    }

    void clickNode(int id)
    {
        ProductTreeView* view = window->productTree()->treeView();
        const QModelIndex index =
            window->treeFilter()->treeModel()->indexOfNode(fixture->session.productTree().findTreeNode(id));
        QVERIFY(index.isValid());
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    // An ordinary catalogue article far from the default one, outside every filter of the tests.
    const ProductRow* otherArticle() const
    {
        const ProductList& list = fixture->session.productList();
        for (int i = list.rowCount() / 2; i < list.rowCount(); ++i) {
            const ProductRow* row = list.row(i);
            if (!row->data.isGroupHeading && row->data.kindCode.isEmpty() &&
                row->data.partNo != QLatin1String(builddata::kDefaultArticlePartNo) &&
                list.findArticleNode(row->data.partNo) == row && row->data.treeNodeIds[0] > 0) {
                return row;
            }
        }
        return nullptr;
    }

private Q_SLOTS:
    void cleanup()
    {
        window = nullptr;
        fixture.reset();
    }

    void aSearchWithATreeNodeAndAProductFilterFindsArticlesOutsideThem()
    {
        write("ProductFilter1_Fav.txt",
              "[Settings]\r\nFilterDescriptionShort=FAV\r\n[PartNumbers]\r\n543210\r\n");
        write("AdditionalTreeNodes.txt", "[TreeNodes]\r\nPlant\r\n1=Line\r\n[1]\r\n543210\r\n");
        start();
        const int all = fixture->session.productList().rowCount();
        clickNode(8001);
        auto* filter1 = window->findChild<QToolButton*>("BtnFilterProductList1");
        QVERIFY(filter1 && filter1->isVisible());
        QTest::mouseClick(filter1, Qt::LeftButton);
        QVERIFY(filter1->isChecked());
        QCOMPARE(counter(), QStringLiteral("1/%1").arg(all));
        QCOMPARE(focusedPartNo(), QStringLiteral("543210"));

        const ProductRow* other = otherArticle();
        QVERIFY(other);
        search(other->data.partNo);
        QCOMPARE(focusedPartNo(), other->data.partNo);
        QCOMPARE(shownPartNo(), other->data.partNo);
        QCOMPARE(counter(), allRows());
        QVERIFY(window->productList()->model()->rowCount() == all);
        QVERIFY(!filter1->isChecked());
        QVERIFY(!window->treeFilter()->filterMode());
        // Without a tree filter the tree follows the focus again.
        ProductTreeView* tree = window->productTree()->treeView();
        QCOMPARE(window->treeFilter()->treeModel()->nodeAt(tree->currentIndex()),
                 fixture->session.productTree().findTreeNode(other->data.treeNodeIds[0]));
    }

    void aSearchSwitchesTheColumnFiltersOff()
    {
        start();
        ListFilterHeader* header = window->filterHeader();
        QTest::mouseClick(header->typePanel()->findChild<QToolButton*>("ImageFilterTypeOFF"), Qt::LeftButton);
        QTest::keyClicks(header->typeEdit(), "ksc-32-100-ppv-a");
        QTest::mouseClick(header->designationPanel()->findChild<QToolButton*>("ImageFilterDesignationOFF"),
                          Qt::LeftButton);
        QVERIFY(header->state().typeOn && header->state().designationOn);
        QCOMPARE(counter(), QStringLiteral("1/%1").arg(fixture->session.productList().rowCount()));

        const ProductRow* other = otherArticle();
        QVERIFY(other);
        search(other->data.partNo);
        QCOMPARE(focusedPartNo(), other->data.partNo);
        QCOMPARE(counter(), allRows());
        for (QFrame* panel : {header->typePanel(), header->designationPanel()}) {
            QCOMPARE(panel->width(), 22);
            QVERIFY(panel
                        ->findChild<QToolButton*>(panel == header->typePanel() ? "ImageFilterTypeOFF"
                                                                               : "ImageFilterDesignationOFF")
                        ->isVisible());
        }
        QVERIFY(!header->typeEdit()->isVisible());
        QVERIFY(!header->state().typeOn && !header->state().designationOn);
        // The filter text stays for the next time the filter is switched on.
        QCOMPARE(header->typeEdit()->text(), QStringLiteral("ksc-32-100-ppv-a"));
    }

    void theAppStoreButtonFollowsTheSearch()
    {
        auto* service = new OrderIdService;
        start(std::unique_ptr<HttpTransport>(service));
        const ProductRow* other = otherArticle();
        QVERIFY(other);
        service->partNo = other->data.partNo;
        auto* appquay = window->findChild<QToolButton*>("BtnAppquay");
        QVERIFY(appquay);
        const QStringList appStoreArticles = fixture->session.catalogue().list("PARTNO_APPQUAY").lines();
        QVERIFY(!appStoreArticles.isEmpty());
        QVERIFY(!appStoreArticles.contains(QLatin1String(builddata::kDefaultArticlePartNo)));
        QVERIFY(!appStoreArticles.contains(other->data.partNo));

        // An article of the app store shows the button with its code.
        search(appStoreArticles.first());
        QCOMPARE(focusedPartNo(), appStoreArticles.first());
        QVERIFY(appquay->isVisible());
        QCOMPARE(appquay->text(), QStringLiteral("Appquay"));

        // An order identifier is searched on Return; its article is shown and the button carries it.
        search("C12345");
        QTest::keyClick(window->searchBar()->editId1(), Qt::Key_Return);
        QVERIFY(service->urls.join(' ').contains("orderid", Qt::CaseInsensitive));
        QCOMPARE(focusedPartNo(), other->data.partNo);
        QCOMPARE(shownPartNo(), other->data.partNo);
        QVERIFY(appquay->isVisible());
        QCOMPARE(appquay->text(), QStringLiteral("C12345"));
        // For a look at the window: KESTRIX_RENDER_DIR=folder.
        if (const QString renderDir = qEnvironmentVariable("KESTRIX_RENDER_DIR"); !renderDir.isEmpty()) {
            window->grab().save(renderDir + "/window-order-identifier.png");
        }

        // The next search from the field hides it again.
        search(QLatin1String(builddata::kDefaultArticlePartNo));
        QCOMPARE(shownPartNo(), QLatin1String(builddata::kDefaultArticlePartNo));
        QVERIFY(!appquay->isVisible());
    }
};

QTEST_MAIN(WindowSearchTest)
#include "test_windowsearch.moc"
