// The list filters: the pattern match, each filter of the header, and the tree filter with its
// subtree walk and the walk after a filter text changes.
#include "qtprinters.h"
#include "search/listfilter.h"
#include "treefixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace kx;
using namespace kx::test;

TEST(FilterPattern, StarsQuestionMarksAndWholeText)
{
    struct Case
    {
        QString filter;
        QString text;
        bool matches;
    };
    const QString longText(5000, u'A');
    const Case cases[] = {
        {"32*AB", "KSC-32-100-AB", true},
        {"32*AB", "KSC-AB-32", false},
        {"32*ab", "X32YAB", true},
        {"", "", true},
        {"", "anything", true},
        {"-?-", "A-1-B", true},
        {"-?-", "A--B", false},
        {"-?\?-", "A-1-B", false},
        {"***", "", true},
        {"?", "", false},
        {"????", "ABC", false},
        {"???", "ABC", true},
        {"a", "KSC", false},
        // Upper-casing applies to the filter text only.
        {"ksc", "ksc-1", false},
        {longText, longText, true},
        {longText, "AAAA", false},
        {QString(5000, u'*'), "X", true},
        {QString(2500, u'?') + "*", "AB", false},
        {"*A*B*A*B*C", "ABABABABABABABABABAB", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterPattern(c.filter).matches(c.text), c.matches)
            << c.filter.left(20).toStdString() << " / " << c.text.left(20).toStdString();
    }
}

TEST(FilterPattern, LongPatternsStayFastOnManyRows)
{
    // A pasted 5,000-character filter text must not stall a list of 35,000 rows.
    QString hostile;
    for (int i = 0; i < 2500; ++i) {
        hostile += QStringLiteral("*A");
    }
    const FilterPattern pattern(hostile);
    const QString row = QString(60, u'A') + u'B';
    QElapsedTimer timer;
    timer.start();
    int hits = 0;
    for (int i = 0; i < 35000; ++i) {
        hits += pattern.matches(row) ? 1 : 0;
    }
    EXPECT_EQ(hits, 0);
    EXPECT_LT(timer.elapsed(), 2000);
}

class TreeFilterTest : public ::testing::Test
{
protected:
    TreeWorld world;

    void SetUp() override
    {
        ProductFilters filters;
        filters[0] =
            ProductFilterFile::fromIni(iniOf("[PartNumbers]\n100\n1001\n9001"), 1, "ProductFilter1.txt");
        filters[1] = ProductFilterFile::fromIni(iniOf("[Settings]\nFilterDescriptionShort=X"), 2,
                                                "ProductFilter2.txt");
        world.extensions.setProductFilters(filters);
        world.extensions.setAdditionalTree(
            *AdditionalTree::fromIni(iniOf("[TreeNodes]\nR\n1=a\n1.1=b\nbad\n[1.1]\n12\n3\n")));
        world.build();
    }

    QStringList filtered(int nodeId, const ListFilterState& state)
    {
        const int node = nodeId < 0 ? -1 : world.tree.findTreeNode(nodeId);
        const ListFilter filter(state, world.extensions);
        applyTreeFilter(world.list, world.tree, node, filter, world.extensions);
        hideRowsFailingFilter(world.list, filter);
        return world.visiblePartNos();
    }

    // The node of the unreadable additional-tree line.
    int errorNode() const
    {
        for (const int index : world.tree.topLevel()) {
            if (world.tree.node(index).data.id == 0) {
                return index;
            }
        }
        return -1;
    }
};

TEST_F(TreeFilterTest, NodesShowTheRowsOfTheirSubtree)
{
    // Display order by sort key: 200, 3, 100, 1001, 543210, 12, then the outdated rows.
    struct Case
    {
        int node;
        QStringList expected;
    };
    const Case cases[] = {
        {1, {"200", "100", "1001", "543210", "12"}},
        {2, {"100", "1001", "543210", "12"}},
        {3, {"100", "543210", "12"}},
        {9999, {"9001", "9002"}},
        {8000, {"3", "12"}},
        {8002, {"3", "12"}},
        {8501, {"100", "1001", "9001"}},
        {8502, {}},
        {-1, {"200", "3", "100", "1001", "543210", "12", "9001", "9002"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filtered(c.node, {}), c.expected) << "node " << c.node;
    }
}

TEST_F(TreeFilterTest, FiltersCombineWithTheNode)
{
    ListFilterState coreRange;
    coreRange.coreRange = true;
    // 200 and 100 are the core range (EMEA); 200 hangs under node 5 only.
    EXPECT_EQ(filtered(1, coreRange), QStringList({"200", "100"}));
    EXPECT_EQ(filtered(3, coreRange), QStringList({"100"}));
    EXPECT_EQ(filtered(4, coreRange), QStringList());

    ListFilterState type;
    type.typeOn = true;
    type.typeText = "ksc-1?";
    EXPECT_EQ(filtered(2, type), QStringList({"100", "1001"}));
    type.typeText = "ksc-*-a";
    EXPECT_EQ(filtered(-1, type), QStringList({"543210"}));

    ListFilterState designation;
    designation.designationOn = true;
    designation.designationText = "valve";
    EXPECT_EQ(filtered(-1, designation), QStringList({"200", "1001", "9001"}));

    // A product filter node shows its rows whatever else is on; the walk then applies the rest.
    ListFilterState both;
    both.productFilter[0] = true;
    both.typeOn = true;
    both.typeText = "OLD";
    EXPECT_EQ(filtered(8501, both), QStringList({"9001"}));

    // An empty filter text lets everything through; a filter without a file cannot be on.
    ListFilterState empty;
    empty.typeOn = true;
    empty.productFilter[5] = true;
    EXPECT_EQ(filtered(3, empty), QStringList({"100", "543210", "12"}));

    // A filter file without part numbers hides every row.
    ListFilterState none;
    none.productFilter[1] = true;
    EXPECT_EQ(filtered(1, none), QStringList());
}

TEST_F(TreeFilterTest, UnreadableNodeAndNoNodeBringRowsBack)
{
    ListFilterState type;
    type.typeOn = true;
    type.typeText = "ACC";
    EXPECT_EQ(filtered(5, type), QStringList({"200"}));
    // Switching the filter off without a node shows every row again.
    EXPECT_EQ(filtered(-1, {}).size(), 8);

    const ListFilter filter(type, world.extensions);
    const TreeFilterOutcome outcome =
        applyTreeFilter(world.list, world.tree, errorNode(), filter, world.extensions);
    EXPECT_EQ(outcome.kind, TreeFilterOutcome::UnreadableNode);
    EXPECT_EQ(world.visiblePartNos(), QStringList({"200", "3"}));
    EXPECT_EQ(outcome.count, 2);
}
