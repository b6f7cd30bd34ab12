/*
 * Drives the search controller through a real search bar and product list view built on a small
 * loaded catalogue, with the online steps and the host window replaced by counters. Each test
 * builds a fresh Fixture, which wires list, model, view and controller in that order and shows the
 * window so that focus and visibility checks work. The tests then type into the bar's edits or
 * call the controller. Finally they read back the focused row, the edits' texts and the counters.
 */
#include "catalogue/additionalsearchkeys.h"
#include "catalogue/catalogue.h"
#include "minicatalogue.h"
#include "qtestmain.h"
#include "search/datafolderextensions.h"
#include "search/productlist.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "search/ui/searchcontroller.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace kx;

namespace {
// Online steps that fail every lookup. Only order identifier resolution counts its calls, so a
// test can see whether and how often the search went online for an order identifier.
class CountingOnline : public OnlineSearchSteps
{
public:
    int orderCalls = 0;
    std::optional<ItemsXmlArticle> resolveOrderId(const QString&) override
    {
        ++orderCalls;
        return std::nullopt;
    }
    QString decodeIdCode(const QString&, const QString&) override { return QStringLiteral("ERROR"); }
    std::optional<ProductKeyArticle> resolveProductKey(const QString&) override { return std::nullopt; }
};

// The window around the search: counts the detail refreshes, the rest does nothing here.
class CountingHost : public SearchHost
{
public:
    int detailRefreshes = 0;
    void showArticleDetails(bool) override { ++detailRefreshes; }
    void leaveMultiSelection() override {}
    bool toolBarVisible() const override { return false; }
    void resetFilters() override {}
    void switchOffColumnFilters() override {}
    void updateTreeForFocus() override {}
    void restartHistoryTimer() override {}
    void hideAppquay() override {}
    void showAppquay(const QString&) override {}
    void clearAppquay() override {}
    void showLengthTypeCode(const QString&) override {}
    void pointLinksAtProductKey(const QString&) override {}
};
} // namespace

class SearchControllerTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Members are built in declaration order, so catalogue binds only after mini has loaded,
        // and the bar and view already exist as children of window when the constructor body runs;
        // window owns them and the model.
        test::LoadedMiniCatalogue mini;
        const Catalogue& catalogue = *mini.catalogue;
        DataFolderExtensions extensions;
        ProductList list;
        QWidget window;
        SearchBar* bar = new SearchBar(&window);
        ProductListView* view = new ProductListView(&window);
        ProductListModel* model = nullptr;
        CountingOnline onlineSteps;
        CountingOnline* online = &onlineSteps;
        CountingHost host;
        SearchController* controller = nullptr;

        // Given key lines, an Additional_SearchKey section is parsed from them and installed
        // before the list is built, so the list and model are built with those keys; with the
        // empty default no keys are set.
        explicit Fixture(const QStringList& keyLines = {})
        {
            if (!keyLines.isEmpty()) {
                extensions.setSearchKeys(AdditionalSearchKeys::fromIni(
                    IniFile::parse(QStringList{"[Additional_SearchKey]"} + keyLines), {}, "k.txt", QDate()));
            }
            list.build(catalogue, ProductListOptions(), extensions);
            model = new ProductListModel(list, extensions, &window);
            view->setProductModel(model);
            model->reset();
            view->header()->setSortIndicator(1, Qt::AscendingOrder);
            controller =
                new SearchController(list, extensions, catalogue, bar, view, onlineSteps, host, &window);
            controller->setSearchKeys(&extensions.additionalSearchKeys());
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(bar);
            layout->addWidget(view);
            window.show();
        }
        // Part number of the focused row, or an empty string when the view has no current row.
        QString focusedPartNo() const
        {
            return view->currentRow() ? view->currentRow()->data.partNo : QString();
        }
    };

private Q_SLOTS:
    void lengthShowsItsRangeAndMarksValuesOutsideIt()
    {
        Fixture f;
        // Article 12 carries the range 10..500.5 mm, as the trailing comment notes. The length
        // edit is shown and focused because the range label's visibility follows the edit, as the
        // hide at the end of the test checks.
        f.view->focusRow(f.list.findArticleNode("12")); // XYZ-18-    -A, 10..500.5 mm
        f.bar->editX()->show();
        QLineEdit* x = f.bar->editX();
        x->setFocus();
        const struct
        {
            const char* length;
            bool valid;
        } cases[] = {{"500", true}, {"5", false}, {"600", false}, {"abc", false}, {"120", true}};
        // Each length is set and a key release is sent to run the check. The range label must keep
        // the same text every time, and the edit must turn red (D00019, by style sheet or palette)
        // exactly for the values outside the range, abc included.
        for (const auto& c : cases) {
            x->setText(QString::fromLatin1(c.length));
            QTest::keyRelease(x, Qt::Key_0);
            QCOMPARE(f.bar->lengthRange()->text(), QStringLiteral(" 10..500.5mm"));
            QVERIFY(f.bar->lengthRange()->isVisible());
            const bool red = x->styleSheet().contains("D00019", Qt::CaseInsensitive) ||
                             x->palette().color(QPalette::Base) == QColor(0xD0, 0x00, 0x19);
            QVERIFY2(red == !c.valid, c.length);
        }
        // The last length, 120, was valid and is written into the gap of the article's type code:
        // XYZ-18-    -A becomes XYZ-18-120-A.
        QCOMPARE(f.bar->editId1()->text(), QStringLiteral("XYZ-18-120-A"));
        x->hide();
        QVERIFY(!f.bar->lengthRange()->isVisible());
    }

    void typingSearchesAtEveryKeyInUpperCase()
    {
        Fixture f;
        QLineEdit* edit = f.bar->editId1();
        edit->setFocus();
        // Lower-case typing shows as upper case, and a search runs at each key. KSC-10- focuses
        // part 1001, and after the backspace KSC-10 focuses part 100, which only a search per
        // keystroke, not one at Return, can show.
        QTest::keyClicks(edit, "ksc-10-");
        QCOMPARE(edit->text(), QStringLiteral("KSC-10-"));
        QCOMPARE(f.focusedPartNo(), QStringLiteral("1001"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("KSC-10"));
        QCOMPARE(f.focusedPartNo(), QStringLiteral("100"));
        QVERIFY(f.host.detailRefreshes > 0);
    }

    void orderIdentifiersWaitForReturn()
    {
        Fixture f;
        QLineEdit* edit = f.bar->editId1();
        edit->setFocus();
        // c12345 has the shape of an order identifier, so typing it calls nothing online and
        // leaves a deferred search. Return runs the one lookup, and the detail refresh that
        // follows clears the deferral, so a second Return makes no call.
        QTest::keyClicks(edit, "c12345");
        QCOMPARE(f.online->orderCalls, 0);
        QVERIFY(f.controller->deferredSearch());
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(f.online->orderCalls, 1);
        QVERIFY2(!f.controller->deferredSearch(), "the detail refresh clears it");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(f.online->orderCalls, 1);
    }

    void keysOfTheBoxSelectTheirRows()
    {
        // Three keys: K1 with part 1001 and two identification lines, K2 with a part number only,
        // and K3 with part 999 and the single line GONE. The box lists each key with its values
        // joined by " | " and starts with nothing selected.
        Fixture f({"K1=1001;AB-K1;L2", "K2=543210", "K3=999;GONE"});
        QComboBox* box = f.bar->custNoBox();
        QVERIFY(!box->isHidden());
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("K1 | AB-K1 | L2"));
        QCOMPARE(box->currentIndex(), -1);

        f.controller->chooseSearchKey(1);
        QCOMPARE(f.focusedPartNo(), QStringLiteral("543210"));
        QCOMPARE(box->currentIndex(), 1);

        f.controller->chooseSearchKey(0);
        // A configurable article is found by its identification code.
        QCOMPARE(f.view->currentRow()->data.typeCode, QStringLiteral("AB-K1 | L2"));
        QCOMPARE(f.bar->editId1()->text(), QStringLiteral("AB-K1"));
        QCOMPARE(f.bar->editId2()->text(), QStringLiteral("L2"));

        // For K3 the identification line still goes into the first edit and the box index still
        // moves.
        f.controller->chooseSearchKey(2);
        QCOMPARE(f.bar->editId1()->text(), QStringLiteral("GONE"));
        QCOMPARE(box->currentIndex(), 2);
    }
};

KESTRIX_QTEST_MAIN(SearchControllerTest)
#include "test_searchcontroller.moc"
