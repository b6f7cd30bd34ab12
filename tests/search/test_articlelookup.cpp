/*
 * Tests ArticleLookup, which answers part-number questions from a product list built from the
 * small test catalogue. A fixture builds the list for a chosen range, with outdated products
 * included or not. The lookup takes the list, a stub extension object and the catalogue. The stub
 * returns extra text only for index 3 and a message only for part number "100", so the tests can
 * check which lookups consult it. The tests cover the values returned for unknown part numbers,
 * and how expanding a parent row changes which row a part number finds.
 */
#include "catalogue/catalogue.h"
#include "minicatalogue.h"
#include "qtprinters.h"
#include "search/articlelookup.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {
// Stub extension: addInfo answers only for index 3, and only part number "100" has an additional
// message.
class MessageFiles : public ProductListExtensions
{
public:
    QString addInfo(const QString& partNo, int i) const override
    {
        return i == 3 ? (partNo == "100" ? QStringLiteral("listed") : QStringLiteral("default")) : QString();
    }
    std::optional<AdditionalMessage> additionalMessage(const QString& partNo) const override
    {
        if (partNo != "100") {
            return std::nullopt;
        }
        return AdditionalMessage{QStringLiteral("Discontinued soon"), QStringLiteral("https://docs/100")};
    }
};
} // namespace

class ArticleLookupTest : public ::testing::Test, protected test::LoadedMiniCatalogue
{
protected:
    // Rebuilds the list in place for the range and outdated setting, using the stub extensions.
    void build(ProductRange range, bool outdated)
    {
        ProductListOptions options;
        options.range = range;
        options.outdatedProducts = outdated;
        list.build(*catalogue, options, extensions);
    }
    MessageFiles extensions;
    ProductList list;
};

TEST_F(ArticleLookupTest, AccessorsAndTheirNotFoundValues)
{
    build(ProductRange::DACH, true); // DACH holds 100, 12 and 3 only
    const ArticleLookup lookup(list, extensions, *catalogue);
    struct Case
    {
        const char* partNo;
        bool valid;
        const char* packingUnit;
        const char* kind;
    };
    const Case cases[] = {
        {"100", true, "1", ""},   {"1001", false, "1", ""}, // in the catalogue, outside the range
        {"9001", true, "1", "O"},                           // outdated
        {"nope", false, "1", ""}, {"", false, "1", ""},
    };
    for (const Case& c : cases) {
        const QString p = QString::fromLatin1(c.partNo);
        EXPECT_EQ(lookup.isValidPartNo(p), c.valid) << c.partNo;
        EXPECT_EQ(lookup.packingUnitForPartNo(p), QString::fromLatin1(c.packingUnit)) << c.partNo;
        EXPECT_EQ(lookup.kindForPartNo(p), QString::fromLatin1(c.kind)) << c.partNo;
    }
    EXPECT_EQ(lookup.pictureForPartNo("9001"), "") << "outdated rows have no picture";
    EXPECT_EQ(lookup.pictureForPartNo("nope"), "");
    const ProductRow* row = lookup.findArticleNode("100");
    ASSERT_TRUE(row);
    EXPECT_EQ(lookup.pictureForPartNo("100"), row->data.pictureName);
    // The sign lookup returns the picture name.
    EXPECT_EQ(lookup.signForPartNo("100"), row->data.pictureName);
    EXPECT_EQ(lookup.symbolForPartNo("100"), row->data.symbolName);
    EXPECT_EQ(lookup.descriptionForPartNo("100"), row->data.description);
    EXPECT_FALSE(row->data.pictureName.isEmpty());
}

TEST_F(ArticleLookupTest, FindArticleNodeWalksExpandedChildrenInDisplayOrder)
{
    build(ProductRange::World, false);
    const ArticleLookup lookup(list, extensions, *catalogue);
    // ACC-1 (part number 200) sorts first and has ACC-2 (3, the second row) as accessory.
    ProductRow* parent = list.findTopLevelRow("200");
    list.expand(parent, extensions);
    ASSERT_FALSE(parent->children.empty());
    const ProductRow* child = nullptr;
    // Keeps the last child that is not a group heading and whose own top-level row is shown after
    // the parent.
    for (const auto& c : parent->children) {
        if (!c->data.isGroupHeading &&
            list.positionOf(list.findTopLevelRow(c->data.partNo)) > list.positionOf(parent)) {
            child = c.get();
        }
    }
    ASSERT_TRUE(child) << "fixture: an accessory whose own row comes after its parent";
    const QString partNo = child->data.partNo;
    // While the parent is collapsed, its children are not searched, so the top-level row is found.
    EXPECT_EQ(lookup.findArticleNode(partNo), list.findTopLevelRow(partNo))
        << "collapsed: children do not count";
    list.setExpanded(parent, true);
    // Once the parent is expanded, the child is shown before its own top-level row, so it is found
    // first.
    EXPECT_EQ(lookup.findArticleNode(partNo), child) << "expanded: the child comes first";
    list.collapseAll();
    // collapseAll hides the child again.
    EXPECT_EQ(lookup.findArticleNode(partNo), list.findTopLevelRow(partNo));
}

TEST_F(ArticleLookupTest, InformationMessagesGroupsAndToolArticles)
{
    build(ProductRange::World, false);
    const ArticleLookup lookup(list, extensions, *catalogue);
    // Index 3 goes to the stub's addInfo.
    EXPECT_EQ(lookup.addInfoForPartNo("100", 3), "listed");
    EXPECT_EQ(lookup.addInfoForPartNo("200", 3), "default");
    // Any other index except 0 gives empty text.
    EXPECT_EQ(lookup.addInfoForPartNo("100", 10), "");
    QString link;
    // Index 0 gives the additional message and writes its link through the pointer.
    EXPECT_EQ(lookup.addInfoForPartNo("100", 0, &link), "Discontinued soon");
    EXPECT_EQ(link, "https://docs/100");
    link = "unchanged";
    // With no message, the result is empty and the link is left untouched.
    EXPECT_EQ(lookup.addInfoForPartNo("200", 0, &link), "");
    EXPECT_EQ(link, "unchanged");

    // An unknown accessory group gives "Error" rather than an empty name.
    EXPECT_EQ(lookup.accessoryGroupName("no such group"), "Error");
    EXPECT_TRUE(lookup.isIdCodeToolArticle("1001"));
    EXPECT_FALSE(lookup.isIdCodeToolArticle("100"));
    EXPECT_EQ(lookup.partNoCellText(list.findTopLevelRow("100")->data), "100");
}
