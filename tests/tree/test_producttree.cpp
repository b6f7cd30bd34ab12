// Building the product tree: catalogue nodes, the additional tree, the special nodes, and the
// articles hung under additional-tree nodes.
#include "qtprinters.h"
#include "treefixture.h"

#include <gtest/gtest.h>

using namespace kx;
using namespace kx::test;

namespace {
// "id(children...)" of the tree in tree order, hidden nodes marked with "-".
QString outline(const ProductTree& tree, int index)
{
    const ProductTree::Node& node = tree.node(index);
    // A hidden node gets a leading "-", so the outdated node built with outdated products off
    // prints as "-9999".
    QString text = (node.visible ? QString() : QStringLiteral("-")) + QString::number(node.data.id);
    if (!node.children.empty()) {
        QStringList children;
        for (const int child : node.children) {
            // Children recurse in the order of node.children, so root 1 with child 2 (holding 3
            // and 4) and child 5 prints as "1(2(3 4) 5)".
            children << outline(tree, child);
        }
        text += u'(' + children.join(u' ') + u')';
    }
    return text;
}

QString outline(const ProductTree& tree)
{
    QStringList top;
    // Top-level nodes follow topLevel() order, joined by single spaces.
    for (const int index : tree.topLevel()) {
        top << outline(tree, index);
    }
    return top.join(u' ');
}

AdditionalTree additional(const QString& text)
{
    // The parse result is dereferenced without a check, so each text passed here must form an
    // additional tree.
    return *AdditionalTree::fromIni(iniOf(text));
}

ProductFilterFile filter(int i, const QString& settings, const QStringList& partNos)
{
    // The settings come first, then one part number per line under [PartNumbers]; the file name
    // carries the filter number, so filter(3, ...) is "ProductFilter3.txt".
    return ProductFilterFile::fromIni(
        iniOf("[Settings]\n" + settings + "\n[PartNumbers]\n" + partNos.join(u'\n')), i,
        QStringLiteral("ProductFilter%1.txt").arg(i));
}
} // namespace

TEST(ProductTree, CatalogueNodesNamesAndShopIds)
{
    // With outdated products off, node 9999 is still built but hidden, as the "-9999" below shows.
    TreeWorld world(false);
    world.build();
    const ProductTree& tree = world.tree;
    EXPECT_EQ(outline(tree), "1(2(3 4) 5) 6 -9999");
    const ProductTree::Node& root = tree.node(tree.findTreeNode(1));
    // Only the root's name carries the version passed to build; leaf 4's name below has none.
    EXPECT_EQ(root.data.name, "N0-L4 2026.12");
    EXPECT_EQ(root.data.shopId, "F1");
    EXPECT_TRUE(root.data.pictureArticle.isEmpty());
    EXPECT_TRUE(root.data.hasChildren);
    const ProductTree::Node& leaf = tree.node(tree.findTreeNode(4));
    EXPECT_EQ(leaf.data.name, "N3-L4");
    EXPECT_EQ(leaf.data.pictureArticle, "1001");
    EXPECT_EQ(leaf.data.line, 3);
    EXPECT_FALSE(leaf.data.hasChildren);
    // Levels count from the root at 0, so the path 1, 2, 4 puts node 4 at level 2.
    EXPECT_EQ(leaf.level, 2);
    // Ids with no node, such as 0 and 77, give -1.
    EXPECT_EQ(tree.findTreeNode(0), -1);
    EXPECT_EQ(tree.findTreeNode(77), -1);
    EXPECT_EQ(tree.node(tree.findTreeNode(9999)).data.name, "Outdated");
}

TEST(ProductTree, AdditionalTreeAndSpecialNodesInOrder)
{
    TreeWorld world;
    world.extensions.setAdditionalTree(additional("[TreeNodes]\nPlant\n1=Line\n1.1=Cell\n???\n2=Kit\n"));
    ProductFilters filters;
    // filters[i] holds filter i + 1, whose node id is 8500 plus the filter number: 8501 and 8509
    // below, while filter 3 with ShowInTree=0 gets no node.
    filters[0] = filter(1, "FilterDescriptionShort=F1\nFilterDescriptionLong=First", {"100"});
    filters[2] = filter(3, "FilterDescriptionShort=F3\nShowInTree=0", {"100"});
    filters[8] = filter(9, "FilterDescriptionShort=F9", {});
    world.extensions.setProductFilters(filters);
    world.build();
    const ProductTree& tree = world.tree;
    // Top-level order: catalogue nodes, the additional tree, node 0, the filter nodes, then 9999,
    // now visible because outdated products are on by default.
    EXPECT_EQ(outline(tree), "1(2(3 4) 5) 6 8000(8001(8002) 8004) 0 8501 8509 9999");
    EXPECT_EQ(tree.node(tree.findTreeNode(8000)).data.name, "Plant");
    // A long description names the node when present; filter 9 has only its short one.
    EXPECT_EQ(tree.node(tree.findTreeNode(8501)).data.name, "First");
    EXPECT_EQ(tree.node(tree.findTreeNode(8509)).data.name, "F9");
    // topLevel()[3] is node 0, the fourth entry after 1, 6 and 8000.
    EXPECT_EQ(tree.node(tree.topLevel()[3]).data.name, "ERROR");
    EXPECT_TRUE(tree.node(tree.findTreeNode(8001)).data.hasChildren);
    EXPECT_TRUE(tree.node(tree.findTreeNode(8001)).data.shopId.isEmpty());
}

TEST(ProductTree, ArticlesKeepFourAdditionalNodesAndTheLast)
{
    struct Case
    {
        int nodes;
        std::array<quint16, 5> expected; // tree-node ids 6 to 10
    };
    const Case cases[] = {
        {5, {8001, 8002, 8003, 8004, 8005}},
        {6, {8001, 8002, 8003, 8004, 8006}},
        {2, {8001, 8002, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Root R with nodes 1 to n as 8001 to 800n, each listing 1001, so article 1001 falls in n
        // additional nodes.
        QString text = "[TreeNodes]\nR\n";
        for (int i = 1; i <= c.nodes; ++i) {
            text += QStringLiteral("%1=n\n").arg(i);
        }
        for (int i = 1; i <= c.nodes; ++i) {
            // 999 is not in the product range and is passed over.
            text += QStringLiteral("[%1]\n1001\n999\n").arg(i);
        }
        TreeWorld world;
        world.extensions.setAdditionalTree(additional(text));
        world.build();
        const ProductRow* row = world.row("1001");
        ASSERT_NE(row, nullptr);
        // Slots 5 to 9 hold the additional nodes: five nodes fill them in order, six keep the
        // first four plus the last (8006) and drop 8005, and unused slots stay 0.
        for (size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(row->data.treeNodeIds[5 + k], c.expected[k]) << c.nodes << " nodes, entry " << k + 6;
        }
        // Slot 0 keeps catalogue node 4, which TREENODE1 gives to 1001.
        EXPECT_EQ(row->data.treeNodeIds[0], 4);
    }
}

TEST(ProductTree, ShopLinkDependsOnChildren)
{
    TreeNodeData node;
    node.shopId = "123";
    node.hasChildren = true;
    // A node with children links to "/c/-id_pim" plus its shop id, with the suffix appended as
    // given.
    EXPECT_EQ(treeNodeShopLink("https://shop/gb/en", node, "?fwacid=AB"),
              "https://shop/gb/en/c/-id_pim123?fwacid=AB");
    node.hasChildren = false;
    // A node without children links to "/p/-id_" plus its shop id; an empty suffix adds nothing.
    EXPECT_EQ(treeNodeShopLink("https://shop/gb/en", node, ""), "https://shop/gb/en/p/-id_123");
}
