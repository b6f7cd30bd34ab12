// What a search in the search field does to the window around the list: the filters, the tree
// and the app-store button, through the real main window.
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "catalogue/builddata.h"
#include "catalogue/catalogue.h"
#include "mainwindowfixture.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "qtestmain.h"
#include "search/productlistmodel.h"
#include "search/producttree.h"
#include "search/searchtext.h"
#include "search/ui/listfilterheader.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"
#include "search/ui/searchbar.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/treefiltercontroller.h"
#include "services/spareparts.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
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
    // Every requested URL in the order it arrived, so a test can join them with spaces and look
    // for a service name or a query part in the result.
    QStringList urls;

    // The article a spare-parts product key stands for; empty: the key is unknown (404).
    QString productKeyPartNo;

    // Routes by URL: a product-key request ("partsLegacyXml") is answered first, then every URL
    // without "orderid" in any case is refused with status 0, and only the rest get the
    // order-identifier answer.
    HttpResponse send(const HttpRequest& request) override
    {
        // Recorded before any routing, so refused requests such as the one for
        // "checkExternalService" still show up in urls.
        urls << request.url;
        if (request.url.contains(QLatin1String("partsLegacyXml"))) {
            // An empty productKeyPartNo stands for a key the service does not know, so the window
            // gets a 404 with no body.
            if (productKeyPartNo.isEmpty()) {
                return {404, QStringLiteral("Not Found"), {}};
            }
            // arg fills every %1, so the article appears both as the input key value and as the
            // single row's PARTNO_; the key itself is not in the answer.
            const QString answer =
                QStringLiteral("<Tarvel:Document xmlns:Tarvel=\"urn:tarvel\"><Tarvel:ApplicationParameter>"
                               "<TarvelDocument><Main_InputProductKey Value=\"%1\"/>"
                               "<Main_Input2ProductKey Value=\"\"/><TarvelDataset Name=\"Parts\"><DATAPACKET>"
                               "<ROWDATA><ROW PARTNO_=\"%1\"/></ROWDATA></DATAPACKET></TarvelDataset>"
                               "</TarvelDocument></Tarvel:ApplicationParameter></Tarvel:Document>")
                    .arg(productKeyPartNo);
            return {200, QStringLiteral("OK"), answer.toUtf8()};
        }
        // Status 0 with a reason text and no body, the answer for any service this fake does not
        // serve.
        if (!request.url.contains(QLatin1String("orderid"), Qt::CaseInsensitive)) {
            return {0, QStringLiteral("not offered here"), {}};
        }
        // partNo is empty unless a test sets it, and then MatNo stays empty.
        const QString items = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Items><Item_Norvane>"
                                             "<MatNo>%1</MatNo></Item_Norvane></Items>")
                                  .arg(partNo);
        // STATUS is the string "true", not a JSON bool, and MESSAGES is an empty array.
        const QJsonObject answer{{QStringLiteral("STATUS"), QStringLiteral("true")},
                                 {QStringLiteral("ITEMSXML"), items},
                                 {QStringLiteral("MESSAGES"), QJsonArray{}}};
        return {200, QStringLiteral("OK"), QJsonDocument(answer).toJson(QJsonDocument::Compact)};
    }
};

// A spare-parts product key with a correct check character.
const char kProductKey[] = "0123456789B";

} // namespace

// Each test slot writes its setting files into dir, then calls start for a fresh window; cleanup
// drops the window after every slot, so no window outlives its test.
class WindowSearchTest : public QObject
{
    Q_OBJECT

private:
    // One folder for the life of the test object: files written by an earlier slot stay for the
    // later ones, and a file written again under the same name replaces the old text.
    QTemporaryDir dir;
    // Owns the window, the session and the transport handed to start.
    std::unique_ptr<test::MainWindowFixture> fixture;
    // Points into fixture; it is set by start and cleared by cleanup, so it is valid only in
    // between.
    MainWindow* window = nullptr;

    // A failed open records the failure and leaves only this helper, so nothing is written and the
    // calling test goes on.
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The transport is optional; with nullptr the fixture runs without a test service. The fixed
    // size and the wait for exposure give real geometry, which the visibility checks and the
    // clicks at visual rectangles rely on.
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
        // The search bar's first field, the one every search in these tests goes through.
        QLineEdit* edit = window->searchBar()->editId1();
        edit->setFocus();
        // Selecting the old text first makes the first typed key replace it, so the field ends up
        // holding only the new text.
        edit->selectAll();
        // Sends one key event per character, so the per-keystroke handling of the field runs just
        // as it does for a user.
        QTest::keyClicks(edit, text);
    }

    // The list's counter label, read as "shown/all", for example "1/250" with one row left by the
    // filters.
    QString counter() const { return window->findChild<QLabel*>("NoOfItemsInProductList")->text(); }
    // Both numbers are the full row count, e.g. 250 rows give "250/250", the counter of an
    // unfiltered list.
    QString allRows() const
    {
        // Counts the session's rows, not the view's, so the value does not depend on any filter in
        // the view.
        const int all = fixture->session.productList().rowCount();
        return QStringLiteral("%1/%1").arg(all);
    }
    // The part number the detail panel shows, which can differ from the focused row.
    QString shownPartNo() const { return window->findChild<QLabel*>("LabelPartNo")->text(); }
    QString focusedPartNo() const
    {
        // Empty when no row has focus, e.g. after a product key no article stands for.
        const ProductRow* row = window->productList()->currentRow();
        return row ? row->data.partNo : QString();
    }

    // Clicks a tree node by its id; findTreeNode turns the id into a node index and indexOfNode
    // turns that into the view's model index.
    void clickNode(int id)
    {
        ProductTreeView* view = window->productTree()->treeView();
        const QModelIndex index =
            window->treeFilter()->treeModel()->indexOfNode(fixture->session.productTree().findTreeNode(id));
        // An id missing from the tree gives an invalid index and fails here, before any click.
        QVERIFY(index.isValid());
        // Scrolling first puts the node's rectangle inside the viewport, so the click at its
        // centre hits the node.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    // An ordinary catalogue article far from the default one, outside every filter of the tests.
    const ProductRow* otherArticle() const
    {
        // Scans from the middle of the list to its end and returns the first row that passes every
        // test below.
        const ProductList& list = fixture->session.productList();
        for (int i = list.rowCount() / 2; i < list.rowCount(); ++i) {
            const ProductRow* row = list.row(i);
            // The row must be a real article with no kind code, must not be the default article,
            // must be the node findArticleNode returns for its own part number so that a search
            // for it lands on it, and must have a positive first tree node. nullptr when none
            // qualifies; callers check with QVERIFY.
            if (!row->data.isGroupHeading && row->data.kindCode.isEmpty() &&
                row->data.partNo != QLatin1String(builddata::kDefaultArticlePartNo) &&
                list.findArticleNode(row->data.partNo) == row && row->data.treeNodeIds[0] > 0) {
                return row;
            }
        }
        return nullptr;
    }

    // What the window's links open, in order.
    QStringList recordOpenedLinks()
    {
        // Shared so that the lambda held by the opener and the test read the same list.
        auto opened = std::make_shared<QStringList>();
        // Sets browser choice 0 before the desktop opener replaces the real opening of links.
        window->linkOpener()->setBrowserChoice(0);
        window->linkOpener()->setDesktopOpener([opened](const QString& target) {
            *opened << target;
            // Returning true reports every open as done, and the target is only recorded.
            return true;
        });
        m_opened = opened;
        // Always returns an empty list; the targets are read later through opened().
        return {};
    }
    // Empty before recordOpenedLinks has run.
    QStringList opened() const { return m_opened ? *m_opened : QStringList(); }
    std::shared_ptr<QStringList> m_opened;

    // The target of a named link in the detail panel, used to compare what a click opens with what
    // the panel shows.
    QString linkOf(const char* name) const { return window->detailPanel()->linkTarget(QLatin1String(name)); }

    // Clicks a line edit's own button (an action shown inside the field) as a user does.
    static void clickFieldButton(QLineEdit* edit, QAction* action)
    {
        // A field's own buttons are its QToolButton children, and each is matched by the action it
        // shows.
        for (QToolButton* button : edit->findChildren<QToolButton*>()) {
            if (button->defaultAction() == action) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        // Fails only this helper; the test goes on after the failure is recorded.
        QFAIL("the field shows no such button");
    }

    // The first non-heading row of the kind, in list order; nullptr if the catalogue has none.
    const ProductRow* rowOfKind(const QString& kindCode) const
    {
        for (const auto& row : fixture->session.productList().rows()) {
            if (row->data.kindCode == kindCode && !row->data.isGroupHeading) {
                return row.get();
            }
        }
        return nullptr;
    }

    // settings goes between the description line and the key section and must end in CRLF. The
    // file holds two keys for article 543210: P-100 with a documentation link and P-200 without
    // one.
    void writeSearchKeys(const QByteArray& settings)
    {
        write("AdditionalSearchkey.txt",
              "[Settings]\r\nAdditionalSearchDescription=Plant no.\r\n" + settings +
                  "[Additional_SearchKey]\r\nP-100=543210;;;http://docs.example/p100;\r\n"
                  "P-200=543210;;;;\r\n");
    }

private Q_SLOTS:
    // Clears the non-owning pointer first, then destroys the fixture and the window it owns.
    void cleanup()
    {
        window = nullptr;
        fixture.reset();
    }

    // Narrows the list with a tree node and product filter 1 down to one article, then searches
    // for an article outside both and expects the whole list back with both filters off.
    void aSearchWithATreeNodeAndAProductFilterFindsArticlesOutsideThem()
    {
        write("ProductFilter1_Fav.txt",
              "[Settings]\r\nFilterDescriptionShort=FAV\r\n[PartNumbers]\r\n543210\r\n");
        write("AdditionalTreeNodes.txt", "[TreeNodes]\r\nPlant\r\n1=Line\r\n[1]\r\n543210\r\n");
        start();
        // Taken before any filtering, as the full count the counter must show.
        const int all = fixture->session.productList().rowCount();
        clickNode(8001);
        auto* filter1 = window->findChild<QToolButton*>("BtnFilterProductList1");
        QVERIFY(filter1 && filter1->isVisible());
        QTest::mouseClick(filter1, Qt::LeftButton);
        QVERIFY(filter1->isChecked());
        // Only article 543210 passes both the node and the filter.
        QCOMPARE(counter(), QStringLiteral("1/%1").arg(all));
        QCOMPARE(focusedPartNo(), QStringLiteral("543210"));

        // Far from the default article and outside the filter file and the node.
        const ProductRow* other = otherArticle();
        QVERIFY(other);
        search(other->data.partNo);
        QCOMPARE(focusedPartNo(), other->data.partNo);
        QCOMPARE(shownPartNo(), other->data.partNo);
        // The search has lifted every filter, so the counter shows the whole list.
        QCOMPARE(counter(), allRows());
        QVERIFY(window->productList()->model()->rowCount() == all);
        QVERIFY(!filter1->isChecked());
        QVERIFY(!window->treeFilter()->filterMode());
        // Without a tree filter the tree follows the focus again.
        ProductTreeView* tree = window->productTree()->treeView();
        QCOMPARE(window->treeFilter()->treeModel()->nodeAt(tree->currentIndex()),
                 fixture->session.productTree().findTreeNode(other->data.treeNodeIds[0]));
    }

    // Switches on the type and designation column filters, narrows the list to one row, and
    // expects a search to switch both off again.
    void aSearchSwitchesTheColumnFiltersOff()
    {
        start();
        ListFilterHeader* header = window->filterHeader();
        // Clicking the OFF image switches the type filter on and opens its edit.
        QTest::mouseClick(header->typePanel()->findChild<QToolButton*>("ImageFilterTypeOFF"), Qt::LeftButton);
        QTest::keyClicks(header->typeEdit(), "ksc-32-100-ppv-a");
        QTest::mouseClick(header->designationPanel()->findChild<QToolButton*>("ImageFilterDesignationOFF"),
                          Qt::LeftButton);
        QVERIFY(header->state().typeOn && header->state().designationOn);
        // The type text leaves one row out of the whole list.
        QCOMPARE(counter(), QStringLiteral("1/%1").arg(fixture->session.productList().rowCount()));

        const ProductRow* other = otherArticle();
        QVERIFY(other);
        search(other->data.partNo);
        QCOMPARE(focusedPartNo(), other->data.partNo);
        QCOMPARE(counter(), allRows());
        for (QFrame* panel : {header->typePanel(), header->designationPanel()}) {
            // A switched-off column filter shrinks to a 22-pixel panel that shows only its OFF
            // button.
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

    // An app-store article shows the button; a click on a tree node whose only article is 543210
    // focuses that article and hides it.
    void aTreeClickHidesTheAppStoreButton()
    {
        write("AdditionalTreeNodes.txt", "[TreeNodes]\r\nPlant\r\n1=Line\r\n[1]\r\n543210\r\n");
        start();
        // The catalogue's app-store part numbers, one per line; the test needs at least one.
        const QStringList appStoreArticles = fixture->session.catalogue().list("PARTNO_APPQUAY").lines();
        QVERIFY(!appStoreArticles.isEmpty());
        auto* appquay = window->findChild<QToolButton*>("BtnAppquay");
        search(appStoreArticles.first());
        QVERIFY(appquay->isVisible());
        clickNode(8001);
        QVERIFY(!appquay->isVisible());
        QCOMPARE(focusedPartNo(), QStringLiteral("543210"));
    }

    void aProductKeyPointsTheOnlineSearchLabelsAtTheKey_data()
    {
        // Runs the product-key test once with a key the service knows and once with one it answers
        // with 404.
        QTest::addColumn<bool>("known");
        QTest::newRow("known key") << true;
        QTest::newRow("unknown key") << false;
    }
    void aProductKeyPointsTheOnlineSearchLabelsAtTheKey()
    {
        QFETCH(bool, known);
        // The raw pointer stays in use after start hands ownership to the fixture; it is valid
        // until cleanup.
        auto* service = new OrderIdService;
        start(std::unique_ptr<HttpTransport>(service));
        const ProductRow* other = otherArticle();
        QVERIFY(other);
        // Set after start, since otherArticle needs the session, and before the search asks the
        // service.
        service->productKeyPartNo = known ? other->data.partNo : QString();
        recordOpenedLinks();

        search(kProductKey);
        // The key is sent to the spare-parts service as the item1 parameter.
        QVERIFY(service->urls.join(' ').contains(QLatin1String("partsLegacyXml?item1=") + kProductKey));
        // A known key focuses its article; an unknown one leaves no row focused.
        QCOMPARE(focusedPartNo(), known ? other->data.partNo : QString());
        auto* searchSp = window->findChild<QLabel*>("LabelSearchSP");
        QVERIFY(searchSp);
        // The label text is the "search for" caption, then " Product Key >", the key and "<
        // Online".
        QCOMPARE(searchSp->text(), window->findChild<QLabel*>("LabelSearchFor")->text() +
                                       QStringLiteral(" Product Key >") + kProductKey +
                                       QStringLiteral("< Online"));
        QVERIFY2(linkOf("LabelSearchSP").contains(QLatin1String("/search/?text=") + kProductKey),
                 qPrintable(linkOf("LabelSearchSP")));
        // The spare-parts link either ends with the key as the search parameter or goes on with
        // more parameters after an ampersand.
        QVERIFY2(linkOf("LnkLabelSpareParts")
                         .endsWith(QLatin1String("/SparePartsCatalogue/?search=") + kProductKey) ||
                     linkOf("LnkLabelSpareParts")
                         .contains(QLatin1String("/SparePartsCatalogue/?search=") + kProductKey + u'&'),
                 qPrintable(linkOf("LnkLabelSpareParts")));
        if (known) {
            // The manual is the found article's own, not a configuration of the key.
            QVERIFY2(linkOf("LnkLabelManual").contains(other->data.partNo),
                     qPrintable(linkOf("LnkLabelManual")));
            QVERIFY(!linkOf("LnkLabelManual").contains(kProductKey));
            QCOMPARE(shownPartNo(), other->data.partNo);
        } else {
            // The Outlook caption repeats the online search text with " -> Outlook" added.
            QCOMPARE(window->detailPanel()->state().captions.value("SearchForOnlineOutlook"),
                     searchSp->text() + QStringLiteral(" -> Outlook"));
            // No article stands for the key: the search button searches the web for it.
            clickFieldButton(window->searchBar()->editId1(), window->searchBar()->searchButton1());
            // Exactly one link opened, the same target as the online search label.
            QCOMPARE(opened(), QStringList{linkOf("LabelSearchSP")});
        }
    }

    // Searching for the default article and clicking a field's search button opens one shop page
    // for it, and the second line's button opens the same page.
    void theSearchButtonsOpenTheShopPageOfTheShownArticle()
    {
        start();
        recordOpenedLinks();
        search(QLatin1String(builddata::kDefaultArticlePartNo));
        QCOMPARE(focusedPartNo(), QLatin1String(builddata::kDefaultArticlePartNo));
        SearchBar* bar = window->searchBar();
        // The button shows the magnifier glyph.
        QCOMPARE(bar->searchButton1()->text(), QStringLiteral("🔎"));
        clickFieldButton(bar->editId1(), bar->searchButton1());
        QCOMPARE(opened().size(), 1);
        // The type code as typed is the code of the page: the shop searches for it.
        QVERIFY2(opened().first().contains(QLatin1String("/search/?text=KSC-32-100-PPV-A")) ||
                     opened().first().contains(QLatin1String("/a/") + builddata::kDefaultArticlePartNo),
                 qPrintable(opened().first()));
        QVERIFY(!opened().first().contains(QLatin1String("SupportPortal")));

        // The second line must be visible before its field button can be clicked.
        bar->setSecondLineVisible(true);
        clickFieldButton(bar->editId2(), bar->searchButton2());
        QCOMPARE(opened().size(), 2);
        // The second button opens exactly the page the first one opened.
        QCOMPARE(opened().at(1), opened().at(0));
    }

    // Both fields get the hyphenated type code, and a double click near the left edge must select
    // all of it, not just one word.
    void aDoubleClickSelectsTheWholeSearchText()
    {
        start();
        for (QLineEdit* edit : {window->searchBar()->editId1(), window->searchBar()->editId2()}) {
            edit->show();
            edit->setText(QStringLiteral("KSC-32-100-PPV-A"));
            edit->deselect();
            // x=10 at half height lands inside the text of the first word.
            QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(10, edit->height() / 2));
            QCOMPARE(edit->selectedText(), QStringLiteral("KSC-32-100-PPV-A"));
        }
    }

    // Typing a length into the length field of a kind-X article fills the type code's template,
    // and the label and the first field both show the filled code.
    void theLengthFieldFillsTheShownTypeCode()
    {
        start();
        const ProductRow* row = rowOfKind(QStringLiteral("X"));
        QVERIFY(row);
        search(row->data.partNo);
        QCOMPARE(focusedPartNo(), row->data.partNo);
        QLineEdit* x = window->searchBar()->editX();
        QVERIFY(x->isVisible());
        x->setFocus();
        x->selectAll();
        QTest::keyClicks(x, "125");
        // The expected code comes from the same helper the window uses.
        const QString filled = fillLengthTemplate(row->data.typeCode, QStringLiteral("125"));
        // Makes sure the template really changes, so the two checks below cannot pass on an
        // unchanged code.
        QVERIFY(filled != row->data.typeCode);
        QCOMPARE(window->findChild<QLabel*>("LabelTypeCode")->text(), filled);
        QCOMPARE(window->searchBar()->editId1()->text(), filled);
    }

    // Typing an order identifier only defers its search; focusing another row cancels it, so a
    // later Return sends no order-identifier request.
    void aDeferredOrderIdSearchEndsWithTheNextRefresh()
    {
        auto* service = new OrderIdService;
        start(std::unique_ptr<HttpTransport>(service));
        search("C12345");
        QVERIFY(window->searchController()->deferredSearch());
        // The user looks at another row before pressing Return.
        ProductListView* list = window->productList();
        // Row 3, column 2 of the list's model, a cell away from the focused article.
        const QModelIndex next = list->model()->index(3, 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(next).center());
        QVERIFY(!window->searchController()->deferredSearch());
        window->searchBar()->editId1()->setFocus();
        QTest::keyClick(window->searchBar()->editId1(), Qt::Key_Return);
        QVERIFY(!service->urls.join(' ').contains("orderid", Qt::CaseInsensitive));
    }

    // Runs the key-file test once with the default settings and once with ShowInTree=0.
    void theKeyFileNamesItsTreeNodeItsFilterAndItsLegendLine_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("inTree");
        QTest::newRow("in the tree") << QByteArray() << true;
        QTest::newRow("not in the tree") << QByteArray("ShowInTree=0\r\n") << false;
    }
    // The search-key file adds tree node 8500 named by its description unless ShowInTree=0, and
    // always adds a key filter button and a legend line with that name.
    void theKeyFileNamesItsTreeNodeItsFilterAndItsLegendLine()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, inTree);
        writeSearchKeys(settings);
        start();
        const ProductTree& tree = fixture->session.productTree();
        const int node = tree.findTreeNode(8500);
        // findTreeNode gives a negative value when no node has the id.
        QCOMPARE(node >= 0, inTree);
        if (inTree) {
            QCOMPARE(tree.node(node).data.name, QStringLiteral("Plant no."));
            const QModelIndex index = window->treeFilter()->treeModel()->indexOfNode(node);
            QCOMPARE(index.data().toString(), QStringLiteral("Plant no."));
        }
        auto* keyFilter = window->findChild<QToolButton*>("BtnFilterByAddSearchKey");
        QVERIFY(keyFilter && keyFilter->isVisible());
        QCOMPARE(keyFilter->toolTip(), QStringLiteral("Filter by >Plant no.<"));
        auto* legend = window->findChild<QLabel*>("LabelCustNoLegend");
        QVERIFY(legend);
        // The legend text starts with a space before the description.
        QCOMPARE(legend->text(), QStringLiteral(" Plant no."));
        // The legend's style sheet must hold both colours.
        QVERIFY(legend->styleSheet().contains(QColor(0xFF, 0xFF, 0xCE).name()));
        QVERIFY(legend->styleSheet().contains(QColor(0xFF, 0xFF, 0x00).name()));
    }

    // The documentation button opens the chosen key's link, and nothing when no key is chosen or
    // the key has no link.
    void theKeyDocumentationButtonOpensTheChosenKeysLink()
    {
        writeSearchKeys("Documentation=Plant docs\r\n");
        start();
        recordOpenedLinks();
        auto* button = window->findChild<QToolButton*>("BtnAdditionalSearchDocumentation");
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Plant docs"));
        QComboBox* box = window->searchBar()->custNoBox();
        // Index -1 leaves the box with no current key.
        box->setCurrentIndex(-1);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(opened().isEmpty(), "no key chosen");

        // The first key has a link, the second none.
        box->setCurrentIndex(0);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(opened(), QStringList{"http://docs.example/p100"});
        QCOMPARE(window->findChild<QLabel*>("LnkLabelAddSearchKeyDocu")->toolTip(),
                 QStringLiteral("http://docs.example/p100"));
        // P-200 has no link, so the click opens nothing and the count stays at one.
        box->setCurrentIndex(1);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(opened().size(), 1);
    }

    // With no Documentation setting in the file the button exists but stays hidden.
    void withoutADocumentationCaptionTheButtonStaysHidden()
    {
        writeSearchKeys({});
        start();
        auto* button = window->findChild<QToolButton*>("BtnAdditionalSearchDocumentation");
        QVERIFY(button);
        QVERIFY(!button->isVisible());
    }

    // Clicking the expander of a tool row focuses that row, puts its upper-case type code into the
    // first field and asks the external-service check with that code.
    void expandingARowFocusesItSoItsSparePartsAreAskedForWithItsOwnCode()
    {
        auto* service = new OrderIdService;
        start(std::unique_ptr<HttpTransport>(service));
        const CatalogueList& idCodeTool = fixture->session.catalogue().list("PARTNOIDCODETOOL");
        const ProductRow* toolRow = nullptr;
        // Takes the first part number of the tool list with a row in the product list that is not
        // the default article.
        for (const QString& partNo : idCodeTool.lines()) {
            toolRow = fixture->session.productList().findArticleNode(partNo);
            if (toolRow && toolRow->data.partNo != QLatin1String(builddata::kDefaultArticlePartNo)) {
                break;
            }
        }
        QVERIFY(toolRow);
        // Before the click the default article has focus.
        QCOMPARE(focusedPartNo(), QLatin1String(builddata::kDefaultArticlePartNo));

        ProductListView* list = window->productList();
        const QModelIndex index = list->productModel()->indexOf(toolRow, list->treePosition());
        QVERIFY(index.isValid());
        list->scrollTo(index);
        // The expand button sits in the indent in front of the Type text.
        const QRect cell = list->visualRect(index);
        // x is the start of the tree column plus half the indentation, the middle of the indent; y
        // is the middle of the row.
        const QPoint expander(list->header()->sectionViewportPosition(list->treePosition()) +
                                  list->indentation() / 2,
                              cell.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, expander);
        // Expansion is checked on column 0 of the same row, where the view keeps its expanded
        // state.
        QVERIFY(list->isExpanded(index.sibling(index.row(), 0)));
        QCOMPARE(focusedPartNo(), toolRow->data.partNo);
        QCOMPARE(window->searchBar()->editId1()->text(), toolRow->data.typeCode.toUpper());
        // The first checkExternalService request; value(0) gives an empty string when there was
        // none.
        const QString request = service->urls.filter("checkExternalService").value(0);
        QVERIFY2(
            request.contains(QLatin1String("item1=") + urlEncodeIdentCode(toolRow->data.typeCode.toUpper())),
            qPrintable(service->urls.join(' ')));
    }

    // The menu's auto-fit widens column 1 by twice the width of the filter caption in the filter
    // button's font, more than a plain autoFitColumns.
    void autoFitLeavesRoomForTheProductFilterMarks()
    {
        write("ProductFilter1_Fav.txt",
              "[Settings]\r\nFilterDescriptionShort=FAVOURITES\r\n[PartNumbers]\r\n543210\r\n");
        start();
        ProductListView* list = window->productList();
        auto* autoFit = window->findChild<QAction*>("MNUAutoFitColumnWidthProductList");
        QVERIFY(autoFit);
        autoFit->trigger();
        // Width after the menu action, which leaves room for the filter marks.
        const int withMarks = list->columnWidth(1);
        list->autoFitColumns();
        // Width after a plain fit of the same columns.
        const int plain = list->columnWidth(1);
        const QToolButton* filter = window->filterHeader()->productFilterButton(1);
        QCOMPARE(withMarks - plain,
                 2 * QFontMetrics(filter->font()).horizontalAdvance(QStringLiteral("FAVOURITES")));
    }

    // The app-store button follows what the search finds: shown with its own caption for an
    // app-store article, shown with the identifier for an order identifier, and hidden after an
    // ordinary search.
    void theAppStoreButtonFollowsTheSearch()
    {
        auto* service = new OrderIdService;
        start(std::unique_ptr<HttpTransport>(service));
        const ProductRow* other = otherArticle();
        QVERIFY(other);
        // Every order identifier now stands for this article.
        service->partNo = other->data.partNo;
        auto* appquay = window->findChild<QToolButton*>("BtnAppquay");
        QVERIFY(appquay);
        const QStringList appStoreArticles = fixture->session.catalogue().list("PARTNO_APPQUAY").lines();
        QVERIFY(!appStoreArticles.isEmpty());
        // Neither the default article nor the order identifier's article is an app-store article,
        // so the button's state here comes from the search alone.
        QVERIFY(!appStoreArticles.contains(QLatin1String(builddata::kDefaultArticlePartNo)));
        QVERIFY(!appStoreArticles.contains(other->data.partNo));

        // An article of the app store shows the button with its code.
        search(appStoreArticles.first());
        QCOMPARE(focusedPartNo(), appStoreArticles.first());
        QVERIFY(appquay->isVisible());
        QCOMPARE(appquay->text(), QStringLiteral("Appquay"));

        // An order identifier is searched on Return; its article is shown and the button carries it.
        search("C12345");
        // Return sends the deferred order-identifier search to the service.
        QTest::keyClick(window->searchBar()->editId1(), Qt::Key_Return);
        QVERIFY(service->urls.join(' ').contains("orderid", Qt::CaseInsensitive));
        QCOMPARE(focusedPartNo(), other->data.partNo);
        QCOMPARE(shownPartNo(), other->data.partNo);
        QVERIFY(appquay->isVisible());
        // For an order identifier the button carries the identifier as typed.
        QCOMPARE(appquay->text(), QStringLiteral("C12345"));
        // For a look at the window: KESTRIX_RENDER_DIR=folder.
        if (const QString renderDir = qEnvironmentVariable("KESTRIX_RENDER_DIR"); !renderDir.isEmpty()) {
            // Saves a picture of the window only when the environment variable names a folder.
            window->grab().save(renderDir + "/window-order-identifier.png");
        }

        // The next search from the field hides it again.
        search(QLatin1String(builddata::kDefaultArticlePartNo));
        QCOMPARE(shownPartNo(), QLatin1String(builddata::kDefaultArticlePartNo));
        QVERIFY(!appquay->isVisible());
    }
};

// The test entry point for this class; the moc include below provides the meta-object code
// Q_OBJECT needs in a source file.
KESTRIX_QTEST_MAIN(WindowSearchTest)
#include "test_windowsearch.moc"
