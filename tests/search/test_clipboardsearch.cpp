#include "minicatalogue.h"
#include "qtprinters.h"
#include "search/clipboardsearch.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"
#include "search/searchengine.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

struct QueryCase
{
    QString copied;
    std::optional<QString> asRead; // nothing: the text is not read at all
    QString cleaned;
};

QString repeated(qsizetype n)
{
    return QString(n, u'1');
}

} // namespace

// What is read of a copied text, and how it is cleaned, before any search.
TEST(ClipboardQuery, SizeWindowTabRuleAndCleaning)
{
    const QueryCase cases[] = {
        // The memory block is 2 bytes per code unit plus 2: 1 to 398 code units lie inside
        // 3 < size < 800.
        {QString(), std::nullopt, {}},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")},
        {repeated(398), repeated(398), repeated(398)},
        {repeated(399), std::nullopt, {}},
        {repeated(400), std::nullopt, {}},
        // A TAB at position 1 to 5 drops everything up to and including it; at 6 nothing is dropped.
        {QStringLiteral("\t100"), QStringLiteral("100"), QStringLiteral("100")},
        {QStringLiteral("1\t100"), QStringLiteral("100"), QStringLiteral("100")},
        {QStringLiteral("12\t100"), QStringLiteral("100"), QStringLiteral("100")},
        {QStringLiteral("123\t100"), QStringLiteral("100"), QStringLiteral("100")},
        {QStringLiteral("1234\t100"), QStringLiteral("100"), QStringLiteral("100")},
        {QStringLiteral("12345\t100"), QStringLiteral("12345\t100"), QStringLiteral("12345100")},
        // Only the first TAB counts; the rest is whitespace.
        {QStringLiteral("2\t100\tKSC-10\r\n"), QStringLiteral("100\tKSC-10\r\n"),
         QStringLiteral("100KSC-10")},
        // Characters outside 32 to 127 (besides TAB, LF, CR) go, lone surrogates too.
        {QStringLiteral("KSC-10\u00e9\u20ac"), QStringLiteral("KSC-10"), QStringLiteral("KSC-10")},
        {QString(QChar(0xD800)) + QStringLiteral("100") + QChar(0xDC00), QStringLiteral("100"),
         QStringLiteral("100")},
        {QStringLiteral("\x01\x7f"), QStringLiteral("\x7f"), QStringLiteral("\x7f")},
        // Parentheses and whitespace go from the cleaned form only.
        {QStringLiteral(" (KSC 10) \r\n"), QStringLiteral(" (KSC 10) \r\n"), QStringLiteral("KSC10")},
        {QStringLiteral("   "), QStringLiteral("   "), QString()},
    };
    for (const QueryCase& c : cases) {
        const std::optional<ClipboardQuery> query = clipboardQuery(c.copied);
        ASSERT_EQ(query.has_value(), c.asRead.has_value()) << c.copied.size() << " code units";
        if (query) {
            EXPECT_EQ(query->asRead, *c.asRead) << c.copied.toStdString();
            EXPECT_EQ(query->cleaned, c.cleaned) << c.copied.toStdString();
        }
    }
}

namespace {

class ExtraRows : public ProductListExtensions
{
public:
    std::vector<ProductNodeData> rows;

    void add(const char* partNo, const char* typeCode)
    {
        ProductNodeData d;
        d.partNo = QString::fromUtf8(partNo);
        d.typeCode = QString::fromUtf8(typeCode);
        rows.push_back(d);
    }
    std::vector<ProductNodeData> additionalProducts() const override { return rows; }
    bool additionalProductsOnTop() const override { return false; }
    bool searchKeysShown() const override { return false; }
    bool fastTypeMode() const override { return false; }
    QList<SearchKeyRef> searchKeys() const override { return {}; }
};

class RecordingView : public SearchView
{
public:
    ProductRow* focused = nullptr;
    bool keyPanel = false;
    QStringList calls;

    ProductRow* focusedRow() const override { return focused; }
    void focusRow(ProductRow* row) override { focused = row; }
    void resetFilters() override {}
    void collapseAndUnselectAll() override {}
    void switchOffColumnFilters() override {}
    void showArticleDetails(bool keep) override { calls << (keep ? "details(keep)" : "details"); }
    void updateTreeForFocus() override {}
    void restartHistoryTimer() override {}
    bool searchKeyPanelVisible() const override { return keyPanel; }
    void hideAppquay() override { calls << "appquay hidden"; }
    void showAppquay(const QString& orderId) override { calls << "appquay " + orderId; }
    void clearAppquay() override { calls << "appquay cleared"; }
    void productKeyFound(const QString& key) override { calls << "keyFound " + key; }
    void productKeyNotFound(const QString& key) override { calls << "keyNotFound " + key; }
};

class FakeOnline : public OnlineSearchSteps
{
public:
    std::optional<ItemsXmlArticle> order;
    std::optional<ProductKeyArticle> productKey;
    QStringList calls;

    std::optional<ItemsXmlArticle> resolveOrderId(const QString& id) override
    {
        calls << "order " + id;
        return order;
    }
    QString decodeIdCode(const QString& line1, const QString& line2) override
    {
        calls << "decode " + line1 + "/" + line2;
        return QStringLiteral("ERROR");
    }
    std::optional<ProductKeyArticle> resolveProductKey(const QString& key) override
    {
        calls << "key " + key;
        return productKey;
    }
};

} // namespace

// Display order: 200 ACC-1, 3 ACC-2, 100 KSC-10, 1001 KSC-10-F, 543210 KSC-32-100-PPV-A,
// 12 XYZ-18-    -A, then the extra rows.
class ClipboardSearchTest : public ::testing::Test, protected test::LoadedMiniCatalogue
{
protected:
    void SetUp() override
    {
        extensions.add("7001", "ABC (12)");
        extensions.add("7002", "ABCX12");
        list.build(*catalogue, ProductListOptions(), extensions);
        engine = std::make_unique<SearchEngine>(list, extensions, *catalogue, view, online);
        search = std::make_unique<ClipboardSearch>(*engine, view, online, list);
    }

    // The hit and the part number focused afterwards ("" for none).
    std::pair<ClipboardHit, QString> copy(const QString& text)
    {
        view.focused = nullptr;
        view.calls.clear();
        online.calls.clear();
        engine->fields() = SearchFields();
        const std::optional<ClipboardQuery> query = clipboardQuery(text);
        const ClipboardHit hit = query ? search->search(*query) : ClipboardHit::None;
        return {hit, view.focused ? view.focused->data.partNo : QString()};
    }

    ExtraRows extensions;
    ProductList list;
    RecordingView view;
    FakeOnline online;
    std::unique_ptr<SearchEngine> engine;
    std::unique_ptr<ClipboardSearch> search;
};

TEST_F(ClipboardSearchTest, SearchesInOrderAndStopsAtTheFirstSuccess)
{
    online.productKey = ProductKeyArticle{"1001", "1001", ""};
    online.order = ItemsXmlArticle{"543210", "", "", ""};
    struct Case
    {
        const char* copied;
        ClipboardHit hit;
        const char* partNo;
    };
    const Case cases[] = {
        {"0000100", ClipboardHit::PartNoOrType, "100"}, // leading zeros removed
        {"100", ClipboardHit::PartNoOrType, "100"},
        {"10", ClipboardHit::None, ""}, // the program selects: no prefix of a part number
        {"KSC-10-F", ClipboardHit::PartNoOrType, "1001"},
        {"ksc 10", ClipboardHit::PartNoOrType, "100"},      // whitespace gone, separator-blind
        {"(KSC-10)", ClipboardHit::PartNoOrType, "100"},    // parentheses gone
        {"ABC (12)", ClipboardHit::AsRead, "7001"},         // only the text as read matches
        {"XYZ-18-250-A", ClipboardHit::PartNoOrType, "12"}, // a length in the template
        {"BCD12345671", ClipboardHit::ConfigurationCode, "1001"},
        {"C12345", ClipboardHit::OrderId, "543210"},
        {"ABC*12", ClipboardHit::StarAsX, "7002"},
        {"ZZZ*", ClipboardHit::None, ""},
        {"   ", ClipboardHit::None, ""},
    };
    for (const Case& c : cases) {
        const auto [hit, partNo] = copy(QString::fromUtf8(c.copied));
        EXPECT_EQ(int(hit), int(c.hit)) << c.copied;
        EXPECT_EQ(partNo, QString::fromUtf8(c.partNo)) << c.copied;
    }
    // A part number found by the first searches asks no service.
    copy(QStringLiteral("0000100"));
    EXPECT_TRUE(online.calls.isEmpty()) << online.calls.join(", ").toStdString();
    EXPECT_TRUE(view.calls.contains("appquay cleared"))
        << "success by part number resets the app-store button";
    copy(QStringLiteral("ABC (12)"));
    EXPECT_FALSE(view.calls.contains("appquay cleared"));
}

TEST_F(ClipboardSearchTest, ConfigurationCodeCountsAsFoundEvenWithoutAnswer)
{
    online.productKey.reset();
    const auto [hit, partNo] = copy(QStringLiteral("BCD12345671"));
    EXPECT_EQ(int(hit), int(ClipboardHit::ConfigurationCode));
    EXPECT_EQ(engine->fields().id1, "BCD12345671");
    EXPECT_FALSE(engine->fields().id2Visible);
    EXPECT_TRUE(view.calls.contains("keyNotFound BCD12345671"));
    // A wrong check character is no configuration code.
    EXPECT_EQ(int(copy(QStringLiteral("BCD12345672")).first), int(ClipboardHit::None));
}

TEST_F(ClipboardSearchTest, OrderIdentifierFillsTheFieldsFromTheAnswer)
{
    // Identification codes came back: they go into the fields, the button is reset.
    online.order = ItemsXmlArticle{"1001", "KSC-10-F-A1", "B2", ""};
    auto [hit, partNo] = copy(QStringLiteral("C1234-5/6"));
    EXPECT_EQ(int(hit), int(ClipboardHit::OrderId));
    EXPECT_EQ(partNo, "1001");
    EXPECT_EQ(engine->fields().id1, "KSC-10-F-A1");
    EXPECT_EQ(engine->fields().id2, "B2");
    EXPECT_TRUE(engine->fields().id2Visible);
    EXPECT_TRUE(view.calls.contains("appquay cleared"));
    EXPECT_EQ(view.calls.last(), "details(keep)") << "the found article is shown with these fields";

    // Only a length: the type code of an "X" row is completed with it.
    online.order = ItemsXmlArticle{"12", "", "", "250"};
    std::tie(hit, partNo) = copy(QStringLiteral("C12345"));
    EXPECT_EQ(partNo, "12");
    EXPECT_EQ(engine->fields().id1, "XYZ-18-250-A");
    EXPECT_EQ(engine->fields().x, "250");

    // Neither: the button carries the copied identifier.
    online.order = ItemsXmlArticle{"100", "", "", ""};
    std::tie(hit, partNo) = copy(QStringLiteral("C12345"));
    EXPECT_EQ(partNo, "100");
    EXPECT_TRUE(view.calls.contains("appquay C12345"));

    // No part number in the answer (or no answer): not found, and the "*" rule has nothing to do.
    online.order = ItemsXmlArticle{};
    EXPECT_EQ(int(copy(QStringLiteral("C12345")).first), int(ClipboardHit::None));
    online.order.reset();
    EXPECT_EQ(int(copy(QStringLiteral("C12345")).first), int(ClipboardHit::None));
    EXPECT_EQ(online.calls, QStringList{"order C12345"});
}

TEST_F(ClipboardSearchTest, CustomersOwnNumberOnlyWhileTheKeyPanelShows)
{
    QList<AddSearchKey> keys(2);
    keys[0].key = "K 1";
    keys[0].partNo = "200";
    keys[1].key = "K 77";
    keys[1].partNo = "1001";
    keys[1].id1 = "KSC-10-100-F";
    keys[1].id2 = "B2";
    QList<int> chosen;
    search->setSearchKeys(&keys, [&](int index) { chosen << index; });

    EXPECT_EQ(int(copy(QStringLiteral("K77")).first), int(ClipboardHit::None)) << "no panel, no key";
    EXPECT_TRUE(chosen.isEmpty());

    view.keyPanel = true;
    EXPECT_EQ(int(copy(QStringLiteral("K 77")).first), int(ClipboardHit::SearchKey));
    EXPECT_EQ(chosen, QList<int>{1});
    EXPECT_EQ(engine->fields().id1, "KSC-10-100-F");
    EXPECT_EQ(engine->fields().id2, "B2");
    EXPECT_EQ(engine->fields().x, "100");
    EXPECT_TRUE(view.calls.contains("appquay cleared"));

    // A key without codes puts its part number into the field.
    chosen.clear();
    copy(QStringLiteral("K1"));
    EXPECT_EQ(chosen, QList<int>{0});
    EXPECT_EQ(engine->fields().id1, "200");
}
