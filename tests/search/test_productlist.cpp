/*
 * Tests the product list as it is built from a small loaded catalogue plus a fake data folder: row
 * order by sort key, outdated and additional rows, rows added by search keys, stable sorting, lazy
 * expansion into headings, accessories and spare parts, and cell colours. Further tests cover
 * natural string comparison, the summary of a multiple selection and the item model over the list.
 * ArticleIndex is checked by building the real list for many option sets, with and without an
 * additional tree, and requiring the index to give the same first row for every known and unknown
 * part number.
 */
#include "catalogue/additionaltree.h"
#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"
#include "minicatalogue.h"
#include "qtprinters.h"
#include "search/articleindex.h"
#include "search/multiselection.h"
#include "search/naturalcompare.h"
#include "search/productlist.h"
#include "search/productlistcolours.h"
#include "search/productlistextensions.h"
#include "search/productlistmodel.h"
#include "search/producttree.h"

#include <gtest/gtest.h>

using namespace kx;

// Digit runs compare by numeric value and letters ignore case. For example, "007" equals "7", "12"
// sorts before "1201", and "1;24" sorts after "1;3" because 24 > 3.
TEST(NaturalCompare, DigitRunsCompareByValue)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"a2", "a10", -1}, {"a10", "a2", 1},   {"x-9-z", "x-10-a", -1}, {"abc", "ABC", 0},
        {"1;24", "1;3", 1}, {"", "a", -1},      {"a", "", 1},            {"007", "7", 0},
        {"12", "1201", -1}, {"b", "a100", 1},   {"10 mm", "9 mm", 1},
    };
    for (const Case& c : cases) {
        const int result = naturalCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Only the sign of the result is compared, as the magnitude is not part of the contract.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

// Data-folder contributions for the tests: one key per F article, an additional product.
class FakeExtensions : public ProductListExtensions
{
public:
    bool keysShown = false;
    bool fastType = false;
    QList<SearchKeyRef> keys;
    std::vector<ProductNodeData> additional;
    bool onTop = false;

    bool searchKeysShown() const override { return keysShown; }
    bool fastTypeMode() const override { return fastType; }
    QList<SearchKeyRef> searchKeys() const override { return keys; }
    // The two search-key colours are distinct so that tests can tell a key's row colour from its
    // marker colour.
    QColor searchKeyColour() const override { return QColor(1, 2, 3); }
    QColor searchKeyMarkerColour() const override { return QColor(4, 5, 6); }
    std::vector<ProductNodeData> additionalProducts() const override { return additional; }
    bool additionalProductsOnTop() const override { return onTop; }
    // Group colours and descriptions encode the group number, so an assertion reveals which group
    // the list asked for.
    QColor groupBackColour(int group) const override { return QColor(group, 0, 0); }
    QColor groupFontColour(int group) const override { return QColor(0, group, 0); }
    QString groupDescription(int group) const override { return QStringLiteral("Group %1").arg(group); }
    // Only index 1 answers. The built row for 100 carries the answer in addInfo[0].
    QString addInfo(const QString& partNo, int i) const override { return i == 1 ? "info-" + partNo : QString(); }
    std::optional<QSet<QString>> limited;
    // When empty, nothing restricts the part numbers; a set is used by the "limit file" case of
    // the index test.
    std::optional<QSet<QString>> limitedPartNumbers() const override { return limited; }
};

class ProductListTest : public ::testing::Test, protected test::LoadedMiniCatalogue
{
protected:
    void build(bool outdated = false, ProductRange range = ProductRange::World)
    {
        ProductListOptions options;
        options.range = range;
        options.outdatedProducts = outdated;
        list.build(*catalogue, options, extensions);
    }
    // Lists part numbers in current row order, so order assertions read directly.
    QStringList partNos() const
    {
        QStringList result;
        for (const auto& row : list.rows()) {
            result << row->data.partNo;
        }
        return result;
    }

    FakeExtensions extensions;
    ProductList list;
};

TEST_F(ProductListTest, CatalogueRowsInSortKeyOrder)
{
    build();
    // The catalogue rows follow their sort keys, not their part numbers.
    EXPECT_EQ(partNos(), (QStringList{"200", "3", "100", "1001", "543210", "12"}));
    const ProductNodeData& first = list.findArticleNode("100")->data;
    EXPECT_EQ(first.starCode, star::CoreRange);
    EXPECT_EQ(first.treeNodeIds[0], 10);
    EXPECT_EQ(first.addInfo[0], "info-100");
    // The article has accessories that are not yet loaded, which is why its row shows an expand
    // button.
    EXPECT_TRUE(list.findArticleNode("100")->childrenPending) << "accessories show an expand button";
    const ProductNodeData& configurable = list.findArticleNode("1001")->data;
    EXPECT_EQ(configurable.kindCode, kind::Configurable);
    EXPECT_EQ(configurable.starCode, "F");
    EXPECT_EQ(configurable.packingUnit, "1");
    EXPECT_EQ(list.findArticleNode("543210")->data.starCode, star::Ordinary);
    EXPECT_EQ(list.findArticleNode("nope"), nullptr);
}

TEST_F(ProductListTest, OutdatedRowsSortAfterCatalogueBeforeAdditionalAtEnd)
{
    ProductNodeData product;
    product.partNo = "-x";
    product.typeCode = "ADD-1";
    product.treeNodeIds[0] = 9001;
    extensions.additional = {product};
    build(true);
    const QStringList order = partNos();
    // Nine rows: the six catalogue rows, the two outdated rows 9001 and 9002, then the additional
    // product.
    ASSERT_EQ(order.size(), 9);
    EXPECT_EQ(order.mid(6), (QStringList{"9001", "9002", "-x"}));
    const ProductNodeData& outdated = list.findArticleNode("9001")->data;
    EXPECT_EQ(outdated.sortKey, kOutdatedSortKeyBase);
    EXPECT_EQ(outdated.kindCode, kind::Outdated);
    EXPECT_EQ(outdated.treeNodeIds[0], kOutdatedTreeNodeId);
    EXPECT_EQ(list.findArticleNode("-x")->data.starCode, star::AdditionalAtEnd);
    // An additional row at the end shows a group description in its part-number cell, here for
    // group 2, instead of its part number.
    EXPECT_EQ(partNoCellText(list.findArticleNode("-x")->data, extensions), "Group 2");
}

TEST_F(ProductListTest, AdditionalProductsOnTopShiftTheCatalogue)
{
    ProductNodeData a;
    a.partNo = "A1";
    ProductNodeData b;
    b.partNo = "A2";
    extensions.additional = {a, b};
    extensions.onTop = true;
    build();
    // With two products on top, A2 gets sort key 1 and the catalogue is shifted by one. The first
    // catalogue row therefore ties with it, and the build order keeps A2 ahead.
    EXPECT_EQ(partNos().mid(0, 3), (QStringList{"A1", "A2", "200"}));
    EXPECT_EQ(list.findArticleNode("A2")->data.sortKey, 1);
    EXPECT_EQ(list.findArticleNode("200")->data.sortKey, 1) << "the catalogue is shifted by one less than the products";
    EXPECT_EQ(list.findArticleNode("A1")->data.starCode, star::AdditionalOnTop);
}

TEST_F(ProductListTest, SearchKeysAddRowsForVariantArticlesOnly)
{
    extensions.keysShown = true;
    extensions.fastType = true;
    SearchKeyRef first{"CUST-1", "1001", "KSC-10-F-A", "", {"k1", "", "", ""}, ""};
    SearchKeyRef second{"CUST-2", "1001", "KSC-10-F-B", "LINE2", {}, "photo.jpg"};
    SearchKeyRef ordinary{"CUST-3", "100", "IGNORED", "", {}, ""};
    extensions.keys = {first, second, ordinary};
    build();
    QStringList types;
    for (const auto& row : list.rows()) {
        if (row->data.partNo == "1001") {
            types << row->data.typeCode;
        }
    }
    // Only the configurable article 1001 receives key rows. A key's second line is joined to its
    // type as "type | line2". The key on ordinary article 100 adds no row.
    EXPECT_EQ(types, (QStringList{"KSC-10-F", "KSC-10-F-A", "KSC-10-F-B | LINE2"}));
    // A key row sits directly after its article's row.
    const ProductNodeData& keyRow = list.row(list.positionOf(list.findArticleNode("1001")) + 1)->data;
    EXPECT_EQ(keyRow.kindCode, kind::FastType);
    EXPECT_EQ(keyRow.starCode, "F");
    EXPECT_EQ(keyRow.addInfo[0], "k1");
    EXPECT_EQ(keyRow.description, "Valve (Size of pack:24) 24");
    EXPECT_EQ(partNoCellText(keyRow, extensions), "CUST-1");
    // Column 0 of a key row gets the marker colour; a key on an ordinary article instead colours
    // its row with the key colour.
    EXPECT_EQ(productCellBackground(keyRow, 0, extensions), QColor(4, 5, 6));
    EXPECT_EQ(productCellBackground(list.findArticleNode("100")->data, 2, extensions), QColor(1, 2, 3))
        << "a key on an ordinary article colours its row";
}

TEST_F(ProductListTest, SortingIsStableAndKeepsTheFirstRowIndex)
{
    build();
    // Column 2 holds part numbers and sorts naturally, so 12 comes before 100 and 1001 before
    // 543210.
    list.sort(2, Qt::AscendingOrder);
    EXPECT_EQ(partNos(), (QStringList{"3", "12", "100", "200", "1001", "543210"}));
    list.sort(4, Qt::DescendingOrder);
    EXPECT_EQ(list.row(0)->data.partNo, "200") << "packing unit 10 first";
    // After sorting, findArticleNode still points at the row stored at that article's new
    // position.
    EXPECT_EQ(list.findArticleNode("3"), list.row(list.positionOf(list.findArticleNode("3"))));
    list.sort(3, Qt::AscendingOrder);
    EXPECT_EQ(list.row(0)->data.description, "Cylinder");
}

TEST_F(ProductListTest, ExpansionMakesHeadingsAndNestedAccessories)
{
    build();
    ProductRow* row = list.findArticleNode("100");
    list.expand(row, extensions);
    // The heading comes first, then accessories present in the list. Accessory 999 is left out
    // because the list has no such row.
    ASSERT_EQ(row->children.size(), 3u) << "heading + 200 + 3; 999 is not in the list";
    EXPECT_TRUE(row->children[0]->data.isGroupHeading);
    EXPECT_EQ(row->children[0]->data.typeCode, "Group1-L4") << "group name in node language 4";
    EXPECT_EQ(row->children[1]->data.partNo, "200");
    EXPECT_TRUE(row->children[1]->data.isAccessory);
    ProductRow* nested = row->children[1].get();
    ASSERT_TRUE(nested->childrenPending) << "an accessory with accessories expands again";
    list.expand(nested, extensions);
    ASSERT_EQ(nested->children.size(), 2u);
    EXPECT_EQ(nested->children[1]->data.partNo, "3");
    // Each expansion adds one level: the article is at 0, its accessory at 1 and that accessory's
    // accessory at 2.
    EXPECT_EQ(nested->children[1]->level(), 2);
    // An unknown group key yields the text "Error" and not an empty name.
    EXPECT_EQ(accessoryGroupName(*catalogue, "unknown", 4), "Error");
}

TEST_F(ProductListTest, SparePartsOfIdCodeArticles)
{
    build();
    list.setSparePartsHeading("Spare parts KSC");
    ProductRow* row = list.findArticleNode("1001");
    ASSERT_TRUE(row->childrenPending) << "identification-code articles expand although they have no accessories";
    int calls = 0;
    // The callback provides the spare parts and is asked exactly once per expansion; part 777 is
    // unknown to the catalogue but still becomes a row.
    list.expand(row, extensions, [&calls](const ProductNodeData&) {
        ++calls;
        return std::vector<SparePart>{{"3", "SEAL", "2", "seal"}, {"777", "GASKET", "1", "from the service"}};
    });
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(row->children.size(), 3u);
    EXPECT_EQ(row->children[0]->data.typeCode, "Spare parts KSC");
    EXPECT_EQ(row->children[1]->data.typeCode, "SEAL");
    EXPECT_EQ(row->children[1]->data.packingUnit, "2");
    EXPECT_EQ(row->children[2]->data.description, "from the service") << "unknown parts still show";
}

TEST_F(ProductListTest, RowColoursFollowKindThenCoreRange)
{
    build(true);
    struct Case
    {
        const char* partNo;
        int column;
        QColor colour;
    };
    // The kind decides first (configurable, length, outdated), then the core range. Column 0 takes
    // the marker colour and other columns the background; an ordinary article has an invalid
    // background colour.
    const Case cases[] = {
        {"1001", 0, colours::ConfigurableMarker}, {"1001", 3, colours::ConfigurableBackground},
        {"12", 0, colours::LengthMarker},         {"12", 1, colours::LengthBackground},
        {"100", 0, colours::CoreRangeMarker},     {"100", 1, colours::CoreRangeBackground},
        {"9001", 0, colours::OutdatedMarker},     {"9001", 4, colours::OutdatedBackground},
        {"543210", 0, colours::DefaultMarker},    {"543210", 1, QColor()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(productCellBackground(list.findArticleNode(c.partNo)->data, c.column, extensions), c.colour)
            << c.partNo << " column " << c.column;
    }
}

TEST(MultiSelection, NineteenLinesThenEllipsisAndLimits)
{
    std::vector<ProductNodeData> rows(25);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].partNo = QString::number(i);
        rows[i].typeCode = "T" + QString::number(i);
        rows[i].description = "D";
        rows[i].addInfo[1] = "X";
    }
    rows[0].isGroupHeading = true;
    std::vector<const ProductNodeData*> selected;
    for (const ProductNodeData& row : rows) {
        selected.push_back(&row);
    }
    const MultiSelectionSummary summary = summarizeSelection(selected, {false, true, false, false});
    // The 25 rows minus the heading leave 24 lines. Nineteen are shown followed by "...", giving
    // 20 lines, while the count still reports all 25 selected rows.
    ASSERT_EQ(summary.lines.size(), 20);
    // The columns of a line are type, part number, description and the second add-info entry,
    // separated by tabs.
    EXPECT_EQ(summary.lines.first(), "T1\t1\tD\tX") << "headings are skipped";
    EXPECT_EQ(summary.lines.last(), "...");
    EXPECT_EQ(summary.count, 25);
    EXPECT_FALSE(summary.compareEnabled);
    EXPECT_TRUE(summary.addToBasketEnabled);
    EXPECT_FALSE(summary.cadCompareEnabled);

    const MultiSelectionSummary two = summarizeSelection({selected[1], selected[2]}, {});
    EXPECT_EQ(two.lines.size(), 2);
    // Two rows enable the CAD comparison, but 25 do not.
    EXPECT_TRUE(two.cadCompareEnabled);
}

TEST_F(ProductListTest, ModelFetchesChildrenOnDemandAndKeepsSelectionAcrossSorts)
{
    build();
    ProductListModel model(list, extensions);
    const QModelIndex parent = model.indexOf(list.findArticleNode("100"));
    EXPECT_TRUE(model.hasChildren(parent));
    // The parent reports children before they are fetched, but it has zero rows until fetchMore
    // loads the heading and the two accessories.
    EXPECT_EQ(model.rowCount(parent), 0);
    ASSERT_TRUE(model.canFetchMore(parent));
    model.fetchMore(parent);
    EXPECT_EQ(model.rowCount(parent), 3);
    const QModelIndex child = model.index(1, 2, parent);
    EXPECT_EQ(model.data(child).toString(), "200");
    EXPECT_EQ(model.parent(child).row(), parent.row());

    // The persistent index must follow row 12 through the sort; column 1 holds its type.
    QPersistentModelIndex kept(model.indexOf(list.findArticleNode("12"), 1));
    model.sort(2, Qt::AscendingOrder);
    EXPECT_EQ(model.data(kept).toString(), "XYZ-18-    -A");
    // Column 3, the description, is left-aligned, while columns 2 and 4 are right-aligned.
    EXPECT_EQ(model.data(model.index(0, 3), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(model.data(model.index(0, 4), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
}

// The index answers without the list; whatever it answers must be what the built list's first
// row of the part number holds. Asked for every part number the list, the catalogue and the
// outdated list know, and for texts nobody knows.
void expectIndexAnswersAsTheList(const Catalogue& catalogue, const ProductListOptions& options,
                                 const ProductListExtensions& extensions, const AdditionalTree* tree = nullptr)
{
    ProductList list;
    list.build(catalogue, options, extensions);
    // The tree is applied to the list as well, so both sides see the same tree node assignments.
    if (tree) {
        assignAdditionalTreeNodes(list, *tree);
    }
    const ArticleIndex index(catalogue, options, extensions, tree);
    // Besides every part number known to the list, the catalogue or the outdated list, the probes
    // include the empty string, an unknown text, "0" and a number with a leading space, which must
    // all give no answer.
    QStringList queries{"", "nope", "0", " 100"};
    for (const auto& row : list.rows()) {
        queries << row->data.partNo;
    }
    queries << catalogue.list("PARTNO_").lines();
    const CatalogueList& outdated = catalogue.list("OUTDATEDPRODUCTS");
    for (int k = 0; k < outdated.count(); ++k) {
        queries << outdated.line(k).section(u';', 0, 0);
    }
    int answered = 0;
    for (const QString& partNo : queries) {
        const ProductRow* expected = list.findArticleNode(partNo);
        const std::optional<ProductNodeData> row = index.firstRow(partNo);
        // The index must answer exactly when the list has a row, and then with identical data.
        ASSERT_EQ(row.has_value(), expected != nullptr) << partNo.toStdString();
        if (expected) {
            ASSERT_TRUE(*row == expected->data) << partNo.toStdString() << " " << row->typeCode.toStdString()
                                                << " instead of " << expected->data.typeCode.toStdString();
            ++answered;
        }
    }
    // Guards against a build that yields nothing and therefore passes trivially.
    EXPECT_GT(answered, 0);
}

TEST_F(ProductListTest, ArticleIndexGivesTheFirstRowOfTheBuiltList)
{
    ProductNodeData sharesCatalogue;
    sharesCatalogue.partNo = "200";
    sharesCatalogue.typeCode = "ADD-200";
    ProductNodeData sharesOutdated;
    sharesOutdated.partNo = "9001";
    sharesOutdated.typeCode = "ADD-9001";
    ProductNodeData own;
    own.partNo = "-x";
    own.treeNodeIds[0] = 9001;
    struct Case
    {
        const char* name;
        ProductRange range;
        bool outdated;
        std::vector<ProductNodeData> additional;
        bool onTop;
        bool keys;
        std::optional<QSet<QString>> limited;
    };
    const Case cases[] = {
        {"the world", ProductRange::World, false, {}, false, false, {}},
        {"a region leaves articles out", ProductRange::DACH, false, {}, false, false, {}},
        // An outdated row (70000 on) comes before an additional product at the end (100000 on)
        // although the build adds it later.
        {"outdated before additional at the end", ProductRange::World, true, {sharesCatalogue, sharesOutdated, own},
         false, false, {}},
        // One product on top shifts nothing: it ties with the catalogue's sort key 0 and wins by
        // coming first in the build.
        {"one product on top ties", ProductRange::World, true, {sharesCatalogue}, true, false, {}},
        {"products on top", ProductRange::EMEA, false, {own, sharesOutdated, sharesCatalogue}, true, false, {}},
        {"search-key rows repeat their article", ProductRange::World, false, {}, false, true, {}},
        {"the limit file", ProductRange::World, true, {}, false, false, QSet<QString>{"12", "3", "9002", "999"}},
    };
    // Keys on the configurable article 1001 and on the length article 12 add repeated rows when
    // keys are shown.
    extensions.keys = {{"CUST-1", "1001", "KSC-10-F-A", "", {"k1", "", "", ""}, ""},
                       {"CUST-2", "12", "XYZ-18-0100-A", "", {}, ""}};
    AdditionalTree tree;
    // The tree mixes a part number listed twice in one node, a node numbered 0 and a node holding
    // an outdated and an additional part number.
    tree.nodes = {{8001, 8000, "A", false, "", {"100", "3", "100"}},
                  {0, 8000, "ERROR", false, "", {"100"}},
                  {8002, 8000, "B", false, "", {"9001", "-x"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        extensions.additional = c.additional;
        extensions.onTop = c.onTop;
        extensions.keysShown = c.keys;
        extensions.fastType = c.keys;
        extensions.limited = c.limited;
        ProductListOptions options;
        options.range = c.range;
        options.outdatedProducts = c.outdated;
        // The language and the pack-size label are fixed for every case, so the differences come
        // only from the case fields.
        options.productLanguage = 4;
        options.packSizeLabel = "Gebindegröße";
        expectIndexAnswersAsTheList(*catalogue, options, extensions);
        // Each case is checked twice, once without and once with the additional tree.
        expectIndexAnswersAsTheList(*catalogue, options, extensions, &tree);
    }
}

TEST(ArticleIndex, AnswersAsTheBuiltListOnTheWholeCatalogue)
{
    // The full embedded catalogue is used with no data folder, so the index is compared with the
    // list on real data.
    Catalogue catalogue(EmbeddedResources::instance());
    catalogue.loadAll();
    const ProductListExtensions noDataFolder;
    struct Case
    {
        ProductRange range;
        bool outdated;
        int productLanguage;
        ProductRange coreRangeRegion;
    };
    // Three combinations of range, outdated rows, product language and core-range region are
    // checked.
    for (const Case& c : {Case{ProductRange::World, true, 6, ProductRange::EMEA},
                          Case{ProductRange::DACH, false, 4, ProductRange::DACH},
                          Case{ProductRange::NAM, true, 9, ProductRange::NAM}}) {
        SCOPED_TRACE(productRangeCode(c.range).toStdString());
        ProductListOptions options;
        options.range = c.range;
        options.outdatedProducts = c.outdated;
        options.productLanguage = c.productLanguage;
        options.coreRangeRegion = c.coreRangeRegion;
        expectIndexAnswersAsTheList(catalogue, options, noDataFolder);
    }
}
