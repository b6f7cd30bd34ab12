/*
 * Drives SearchEngine against the mini catalogue plus nine extra rows, and checks which row each
 * query focuses, what it writes into the search fields and which view and online calls it makes.
 * ExtraRows supplies the extra rows and search keys. RecordingView holds the focused row and logs
 * every view callback in order. FakeOnline answers order, code and product-key lookups from preset
 * values and logs each request. CountingBusy counts wait-cursor nesting. A test may adjust the
 * extensions first, but must then call build, which builds the list and only then creates the
 * engine over it.
 */
#include "base/busyindicator.h"
#include "catalogue/catalogue.h"
#include "minicatalogue.h"
#include "qtprinters.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"
#include "search/searchengine.h"
#include "services/httptransport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Rows beyond the six catalogue articles, added as additional products at the end of the list.
class ExtraRows : public ProductListExtensions
{
public:
    // Handed back whole as the additional products, in the order add() appended them.
    std::vector<ProductNodeData> rows;
    // A non-empty list alone makes searchKeysShown() true; there is no separate switch.
    QList<SearchKeyRef> keys;
    bool fastType = false;
    // False by default, so the extra rows follow the six catalogue articles;
    // AnEarlierPrefixRowWinsOverALaterEqualRow sets it to put its row first.
    bool onTop = false;

    // Sets only the part number and type code; every other ProductNodeData field keeps its
    // default.
    void add(const char* partNo, const char* typeCode)
    {
        ProductNodeData d;
        d.partNo = QString::fromUtf8(partNo);
        d.typeCode = QString::fromUtf8(typeCode);
        rows.push_back(d);
    }
    std::vector<ProductNodeData> additionalProducts() const override { return rows; }
    bool additionalProductsOnTop() const override { return onTop; }
    bool searchKeysShown() const override { return !keys.isEmpty(); }
    bool fastTypeMode() const override { return fastType; }
    QList<SearchKeyRef> searchKeys() const override { return keys; }
};

// Records what the search does to the window.
class RecordingView : public SearchView
{
public:
    // searchFor resets this to nullptr before each query, so a row left from an earlier search can
    // never pass for a new match.
    ProductRow* focused = nullptr;
    bool keyPanel = false;
    // Tests compare this with whole lists, so both the order and the number of callbacks matter.
    QStringList calls;

    ProductRow* focusedRow() const override { return focused; }
    void focusRow(ProductRow* row) override { focused = row; }
    void resetFilters() override { calls << "resetFilters"; }
    void collapseAndUnselectAll() override { calls << "collapse"; }
    void switchOffColumnFilters() override { calls << "columnFiltersOff"; }
    void showArticleDetails(bool keep) override { calls << (keep ? "details(keep)" : "details"); }
    void updateTreeForFocus() override { calls << "tree"; }
    void restartHistoryTimer() override { calls << "history"; }
    bool searchKeyPanelVisible() const override { return keyPanel; }
    void hideAppquay() override { calls << "appquay hidden"; }
    void showAppquay(const QString& orderId) override { calls << "appquay " + orderId; }
    void clearAppquay() override { calls << "appquay cleared"; }
    void productKeyFound(const QString& key) override { calls << "keyFound " + key; }
    void productKeyNotFound(const QString& key) override { calls << "keyNotFound " + key; }
};

// Each lookup returns whatever the test preset, and an empty optional means no result; each
// request is logged so tests can assert which online steps ran and in what order.
class FakeOnline : public OnlineSearchSteps
{
public:
    std::optional<ItemsXmlArticle> order;
    std::optional<ProductKeyArticle> productKey;
    // Line 1 + "/" + line 2 -> answer; anything else is "ERROR".
    QHash<QString, QString> answers;
    QStringList calls;

    std::optional<ItemsXmlArticle> resolveOrderId(const QString& id) override
    {
        calls << "order " + id;
        return order;
    }
    // Because the lookup key is line1 + "/" + line2, a code with no second line is stored as e.g.
    // "AB-X,5-100-7/".
    QString decodeIdCode(const QString& line1, const QString& line2) override
    {
        calls << "decode " + line1 + "/" + line2;
        return answers.value(line1 + "/" + line2, QStringLiteral("ERROR: unknown code"));
    }
    std::optional<ProductKeyArticle> resolveProductKey(const QString& key) override
    {
        calls << "key " + key;
        return productKey;
    }
};

// depth goes up and down with begin/end pairs and must return to 0; begun only grows and counts
// how many online steps showed the wait cursor.
class CountingBusy : public BusyIndicator
{
public:
    int depth = 0;
    int begun = 0;
    void begin() override
    {
        ++depth;
        ++begun;
    }
    void end() override { --depth; }
};

// Builds the decoder's XML reply; all four values go through one arg() call, so none is
// substituted again. Left-out parts stay as empty elements, as the variant-only answer in
// IdentificationCodesAreDecodedAndRetried uses.
QString answer(const char* optimal, const char* variant = "", const char* part1 = "", const char* part2 = "")
{
    return QStringLiteral(
               "<r><Optimal>%1</Optimal><Variant>%2</Variant><Part1>%3</Part1><Part2>%4</Part2></r>")
        .arg(QString::fromUtf8(optimal), QString::fromUtf8(variant), QString::fromUtf8(part1),
             QString::fromUtf8(part2));
}

} // namespace

// Display order of the fixture: 200 ACC-1, 3 ACC-2, 100 KSC-10, 1001 KSC-10-F,
// 543210 KSC-32-100-PPV-A, 12 XYZ-18-    -A, then the extra rows in the order added.
class SearchEngineTest : public ::testing::Test, protected test::LoadedMiniCatalogue
{
protected:
    // The order of these rows decides ties: KLM112 finds 7005 rather than 7006 only because 7005
    // is added first.
    void SetUp() override
    {
        extensions.add("1000", "ABC-1,5-X");
        extensions.add("7002", "XYZ-32-100-AB");
        extensions.add("7003", "YKAB-1-12");
        extensions.add("7004", "YKAB-11-2");
        extensions.add("7005", "KLM-1-12");
        extensions.add("7006", "KLM-11-2");
        extensions.add("7007", "YZLT-100-    -A");
        extensions.add("7008", "ABX-20-YM-1-12");
        extensions.add("7009", "ABX-20-YM-11-2");
    }
    // Kept out of SetUp so a test can change rows, keys or flags first; the list must be built
    // before the engine is constructed over it.
    void build()
    {
        list.build(*catalogue, ProductListOptions(), extensions);
        engine = std::make_unique<SearchEngine>(list, extensions, *catalogue, view, online);
    }
    // The part number a query selects, or "" for none.
    QString searchFor(const QString& query, bool selectMode = false)
    {
        view.focused = nullptr;
        engine->selectProductByQuery(query, selectMode);
        // An empty result means no row was focused, which the case tables write as "".
        return view.focused ? view.focused->data.partNo : QString();
    }

    ExtraRows extensions;
    ProductList list;
    RecordingView view;
    FakeOnline online;
    std::unique_ptr<SearchEngine> engine;
};

TEST_F(SearchEngineTest, PassesFindTheFirstRowInDisplayOrder)
{
    build();
    struct Case
    {
        const char* query;
        const char* partNo;
    };
    // Each query is expected to focus the first row in display order that it matches; "" means the
    // query must leave the focus empty.
    const Case cases[] = {
        {"100", "100"},   // exact part number before a prefix of 1000 and 1001
        {"10", "100"},    // prefix: the first in display order
        {"54", "543210"}, // prefix until the number is complete
        {"0100", ""},     // leading zeros are compared as typed
        {"'100", "100"},  // one leading quote, dash and double quote are dropped
        {"-100", "100"},
        {"\"100", "100"},
        {"  ksc-1 ", "100"}, // trimmed, upper-cased, prefix of the type code
        {"KSC-10-", "1001"},
        {"ABC-1.5-X", "1000"}, // "." for the catalogue's ","
        {"ABC-1,5", "1000"},
        {"XYZ32100AB", "7002"}, // separator-blind
        {"xyz 32 100 ab", "7002"},
        {"KLM112", "7005"}, // two codes collide without separators: the first one
        {"YKAB112", ""},    // ... unless the family is excluded by prefix
        {"YKAB-112", ""},
        {"YKAB-11-2", "7004"},  // typed with its separators it is found
        {"ABX20YM112", "7008"}, // the fragment only counts with its separators
        {"ABX-20-YM-112", ""},
        {"XYZ-18-100-A", ""}, // lengths only in select mode
        {"NOTHING", ""},
        {"-", ""}, // nothing left after the marks
        {"---", ""},
        {"'", ""},
    };
    // The query is streamed with each failure so the failing case can be identified.
    for (const Case& c : cases) {
        EXPECT_EQ(searchFor(QString::fromUtf8(c.query)), QString::fromUtf8(c.partNo)) << c.query;
    }
}

TEST_F(SearchEngineTest, AnEarlierPrefixRowWinsOverALaterEqualRow)
{
    // With onTop set, 8000 KSC-10-Z sits above row 100 KSC-10, so a prefix match on 8000 comes
    // before the exact match on 100.
    extensions.onTop = true;
    extensions.rows.clear();
    extensions.add("8000", "KSC-10-Z");
    build();
    EXPECT_EQ(searchFor("KSC-10"), "8000");
    EXPECT_EQ(searchFor("KSC-10", true), "100") << "select mode wants the whole type code";
}

TEST_F(SearchEngineTest, FollowsTheCurrentSortOrder)
{
    build();
    EXPECT_EQ(searchFor("1"), "100");
    // Ascending, the first part number starting with "1" is 12 because 3 does not match;
    // descending, 1001 comes before 1000, 100 and 12.
    list.sort(2, Qt::AscendingOrder); // part numbers in natural order: 3, 12, 100, ...
    EXPECT_EQ(searchFor("1"), "12");
    list.sort(2, Qt::DescendingOrder);
    EXPECT_EQ(searchFor("1"), "1001");
}

TEST_F(SearchEngineTest, MatchcodeOptionComparesTypeCodesWithoutSeparators)
{
    build();
    EXPECT_EQ(searchFor("XYZ32"), "");
    // Without these options XYZ32 matched nothing just above; with them it matches 7002 through a
    // separator-free form of its type code.
    engine->setOptions({true, true});
    EXPECT_EQ(searchFor("XYZ32"), "7002") << "prefix of the matchcode";
    EXPECT_EQ(searchFor("XYZ32", true), "") << "select mode compares the type code itself";
}

TEST_F(SearchEngineTest, SelectModeFillsTheSearchFields)
{
    build();
    // After a select-mode hit the fields take the row's type code, and the typed second line and
    // length are cleared.
    engine->fields() = {"typed", "second", "50", true};
    EXPECT_EQ(searchFor("100", true), "100");
    EXPECT_EQ(engine->fields().id1, "KSC-10");
    EXPECT_EQ(engine->fields().id2, "");
    EXPECT_EQ(engine->fields().x, "");

    engine->fields() = {"typed", "second", "50", true};
    // The third argument keeps the typed search text, so id1 and id2 stay as set.
    engine->selectProductByQuery("100", true, true);
    EXPECT_EQ(engine->fields().id1, "typed") << "keep search text";
    EXPECT_EQ(engine->fields().id2, "second");

    EXPECT_EQ(searchFor("KSC-1", true), "") << "no prefixes in select mode";
    EXPECT_EQ(searchFor("xyz32100ab", true), "7002");
    EXPECT_EQ(engine->fields().id1, "XYZ-32-100-AB");
}

TEST_F(SearchEngineTest, SelectModeReadsTheLengthOutOfATemplate)
{
    build();
    struct Case
    {
        const char* query;
        const char* partNo;
        const char* id1;
        const char* x;
    };
    // The template XYZ-18-    -A leaves blanks for the length. A hit fills them with the typed
    // digits, so xyz18250a reads 250 and gives id1 XYZ-18-250-A. A leading zero (0100) or a
    // non-digit (1X0) gives no hit.
    const Case cases[] = {
        {"XYZ-18-100-A", "12", "XYZ-18-100-A", "100"},
        {"xyz18250a", "12", "XYZ-18-250-A", "250"},
        {"XYZ-18-0100-A", "", "", ""},
        {"XYZ-18-A", "12", "XYZ-18-    -A", ""}, // the template itself, separator-blind
        {"XYZ-18-1X0-A", "", "", ""},
        {"YZLT-100-50-A", "", "", ""}, // the excluded family stops the search
    };
    for (const Case& c : cases) {
        // Fields and calls are reset per case, so a filled id1 or a "details" call from the
        // previous case cannot satisfy this one.
        engine->fields() = SearchFields();
        view.calls.clear();
        EXPECT_EQ(searchFor(QString::fromUtf8(c.query), true), QString::fromUtf8(c.partNo)) << c.query;
        EXPECT_EQ(engine->fields().id1, QString::fromUtf8(c.id1)) << c.query;
        EXPECT_EQ(engine->fields().x, QString::fromUtf8(c.x)) << c.query;
        // Only cases that expect a row check for the details refresh.
        if (*c.partNo) {
            EXPECT_TRUE(view.calls.contains("details"))
                << "a filled length refreshes the details as a new article";
        }
    }
}

TEST_F(SearchEngineTest, FastTypeKeysAreFoundByTheirNumber)
{
    // The key rows' type codes are built from the codes given here: 99001 shows AB-KEY-1, and
    // 99002 joins its two codes as "AB-K2 | L2".
    extensions.keys = {{"99001", "1001", "AB-KEY-1", {}, {}, {}},
                       {"99002", "1001", "AB-K2", "L2", {}, {}},
                       {"88001", "100", {}, {}, {}, {}}};
    extensions.fastType = true;
    build();
    EXPECT_EQ(searchFor("99001"), "1001");
    EXPECT_EQ(view.focused->data.typeCode, "AB-KEY-1");
    EXPECT_EQ(searchFor("99002"), "1001");
    EXPECT_EQ(view.focused->data.typeCode, "AB-K2 | L2");
    EXPECT_EQ(searchFor("880"), "") << "a key without identification code has no row";
    extensions.fastType = false;
    // fastType is switched off after build and the key number then finds nothing, so the tests
    // expect the engine to read this flag when it searches.
    EXPECT_EQ(searchFor("99001"), "");
}

TEST_F(SearchEngineTest, SearchModeClearsFiltersAndRestartsTheHistory)
{
    build();
    // Row 0 is hidden before the search; the call list below expects resetFilters to come first.
    list.row(0)->hidden = true;
    searchFor("KSC");
    // Filters off before the passes, the column filters once a row is found.
    EXPECT_EQ(view.calls, QStringList({"resetFilters", "collapse", "columnFiltersOff", "history"}));
    // After the search the engine reports the full row count of the list.
    EXPECT_EQ(engine->lastRowCount(), list.rowCount());
}

TEST_F(SearchEngineTest, SelectModeShowsTheRowThenClearsFiltersAndMovesTheTree)
{
    build();
    view.calls.clear();
    searchFor("100", true);
    // Select mode turns the column filters off before showing details and resets the other filters
    // afterwards; unlike search mode, it does not restart the history.
    EXPECT_EQ(view.calls, QStringList({"columnFiltersOff", "details", "resetFilters", "tree"}));
    view.calls.clear();
    searchFor("NO-SUCH-TYPE", true);
    EXPECT_TRUE(view.calls.isEmpty()) << "nothing found: the filters stay";
}

// Covers a 10000-character paste, runs of dashes and digits, control characters, unpaired
// surrogates, and a long paste with a TAB that splits it into two code lines.
TEST_F(SearchEngineTest, HostileQueriesNeitherCrashNorHang)
{
    build();
    QString paste;
    for (int i = 0; i < 10000; ++i) {
        paste += QChar(u'A' + i % 26);
    }
    const QString queries[] = {
        paste,
        QString(10000, u'-'),
        QString(10000, u'9'),
        QStringLiteral("\x01\x02\x1f\x7f"),
        QString(QChar(0xD800)) + QChar(u'A') + QChar(0xDC00),
        QStringLiteral("\t\r\n"),
        QStringLiteral("C123456789012345678901234567890"),
        QStringLiteral("AB") + paste + QStringLiteral("\tX"),
    };
    QElapsedTimer timer;
    timer.start();
    for (const QString& query : queries) {
        engine->fields() = SearchFields();
        engine->fields().id1 = query;
        engine->runLiveSearch();
        // Each query goes through the live pipeline and also through select mode, which reads
        // lengths out of templates.
        engine->selectProductByQuery(query, true);
    }
    // The bound covers all eight queries through both paths together, not each query alone.
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST_F(SearchEngineTest, IdentificationCodesAreDecodedAndRetried)
{
    build();
    // Only the comma spelling is known to the decoder. The first attempt with "." gets the ERROR
    // text, the engine retries with "," and the answer's Optimal 0000001001 is expected to select
    // row 1001.
    online.answers.insert("AB-X,5-100-7/", answer("0000001001", "", "AB-X,5-100-7", "L2"));
    EXPECT_TRUE(engine->idCodeSearch("AB-X.5-100-7"));
    EXPECT_EQ(online.calls, QStringList({"decode AB-X.5-100-7/", "decode AB-X,5-100-7/"}));
    EXPECT_EQ(view.focused->data.partNo, "1001");
    EXPECT_EQ(engine->fields().id1, "AB-X,5-100-7");
    EXPECT_EQ(engine->fields().id2, "L2");
    EXPECT_EQ(engine->fields().x, "7") << "the length of the first line";

    online.calls.clear();
    online.answers.clear();
    online.answers.insert("AB-2/FIELD", answer("", "12"));
    engine->fields() = {"AB-2", "FIELD", {}, true};
    EXPECT_TRUE(engine->idCodeSearch("AB-2\tLINE"));
    EXPECT_EQ(online.calls, QStringList({"decode AB-2/LINE", "decode AB-2/FIELD"}))
        << "no separator to swap: straight to the second field";
    EXPECT_EQ(view.focused->data.partNo, "12") << "the variant when the optimum is unknown";

    online.calls.clear();
    EXPECT_FALSE(engine->idCodeSearch("ZZ-1"));
    // A code whose prefix is not accepted ends the search before any decode request.
    EXPECT_TRUE(online.calls.isEmpty()) << "prefix not in LBSTARTIDCODE: nothing decoded";
    // ab-3 passes the prefix check in lower case, is decoded once, gets ERROR and has nothing left
    // to retry with.
    EXPECT_FALSE(engine->idCodeSearch("ab-3"));
    EXPECT_EQ(online.calls.size(), 1) << "prefixes ignore letter case; nothing to retry with";
}

TEST_F(SearchEngineTest, IdentificationCodeOfAKeyRowNeedsNoService)
{
    extensions.keys = {{"99002", "1001", "AB-K2", "L2", {}, {}}};
    build();
    // With the key panel visible, a two-line code typed as "AB-K2|L2" finds the key row directly,
    // with no decode request.
    view.keyPanel = true;
    EXPECT_TRUE(engine->idCodeSearch("AB-K2|L2"));
    EXPECT_TRUE(online.calls.isEmpty());
    EXPECT_EQ(view.focused->data.typeCode, "AB-K2 | L2");
    EXPECT_EQ(engine->fields().id1, "AB-K2");
    EXPECT_EQ(engine->fields().id2, "L2");
    EXPECT_TRUE(engine->fields().id2Visible);
}

TEST_F(SearchEngineTest, LiveSearchPipeline)
{
    build();
    CountingBusy busy;
    // The indicator is process-wide; the test resets it to nullptr at the end so no later test
    // touches this local object after it is destroyed.
    setBusyIndicator(&busy);

    // Order identifier with identification code lines: the search continues with the code.
    online.order = ItemsXmlArticle{"1001", "AB-7", "L7", ""};
    online.answers.insert("AB-7/L7", answer("1001", "", "AB-7", "L7"));
    // The test expects C12345 to be looked up as an order identifier; the order's code lines AB-7
    // / L7 are then decoded and lead to 1001.
    engine->fields().id1 = "C12345";
    engine->runLiveSearch();
    EXPECT_EQ(view.focused->data.partNo, "1001");
    EXPECT_EQ(engine->fields().id2, "L7");
    EXPECT_TRUE(engine->fields().id2Visible);

    // Order identifier of a plain article: selected, the app-store button shows the identifier.
    view.focused = nullptr;
    // An order with no code lines selects the article itself.
    online.order = ItemsXmlArticle{"543210", "", "", ""};
    engine->fields() = SearchFields();
    engine->fields().id1 = "C12345";
    engine->runLiveSearch();
    EXPECT_EQ(view.focused->data.partNo, "543210");
    EXPECT_TRUE(view.calls.contains("appquay C12345"));

    // Order identifier with a length for a length-variable article: the template is filled.
    online.order = ItemsXmlArticle{"12", "", "", "200"};
    engine->fields() = SearchFields();
    engine->fields().id1 = "C12345";
    engine->runLiveSearch();
    EXPECT_EQ(engine->fields().id1, "XYZ-18-200-A");
    EXPECT_EQ(engine->fields().x, "200");

    // An unreachable service: the text is searched as it stands.
    online.order.reset();
    view.focused = nullptr;
    engine->fields() = SearchFields();
    engine->fields().id1 = "C12345";
    engine->runLiveSearch();
    // With resolveOrderId returning nothing, C12345 is searched locally and matches no row.
    EXPECT_EQ(view.focused, nullptr);

    // Spare-parts product key: online only when the check character is right.
    online.calls.clear();
    // The test treats a final 1 as the right check character and a final 2 as wrong; only the
    // right one reaches resolveProductKey.
    online.productKey = ProductKeyArticle{"100", "100", ""};
    engine->fields().id1 = "BCD12345671";
    engine->runLiveSearch();
    EXPECT_EQ(view.focused->data.partNo, "100");
    EXPECT_TRUE(view.calls.contains("keyFound BCD12345671"));
    online.productKey.reset();
    view.focused = nullptr;
    engine->fields().id1 = "BCD12345671";
    engine->runLiveSearch();
    EXPECT_TRUE(view.calls.contains("keyNotFound BCD12345671"));
    EXPECT_EQ(view.focused, nullptr);
    online.calls.clear();
    engine->fields().id1 = "BCD12345672";
    engine->runLiveSearch();
    EXPECT_FALSE(online.calls.join(",").contains("key ")) << "a wrong check character is searched locally";

    // Matchcode retry.
    engine->setOptions({true, false});
    engine->fields() = SearchFields();
    engine->fields().id1 = "XYZ 32 1";
    engine->runLiveSearch();
    EXPECT_EQ(view.focused->data.partNo, "7002");

    // Every online step above must have paired begin with end.
    EXPECT_EQ(busy.depth, 0) << "the wait cursor is back after every online step";
    EXPECT_GE(busy.begun, 5);
    setBusyIndicator(nullptr);
}
