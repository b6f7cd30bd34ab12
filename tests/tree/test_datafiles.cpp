// Reading the data-folder files of the tree and the filters: product filters, the additional
// tree outline and the customer list.
#include "catalogue/additionaltree.h"
#include "catalogue/customernumbers.h"
#include "catalogue/productfilterfile.h"
#include "qtprinters.h"
#include "treefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;
using namespace kx::test;

namespace {
// An ASSERT in this void helper ends only the helper, not the calling test; the QFile closes and
// flushes when it goes out of scope.
void writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Parent id and name of every node, "parent>id:name", in file order.
QStringList shape(const AdditionalTree& tree)
{
    QStringList result;
    for (const AdditionalTree::Node& node : tree.nodes) {
        result << QStringLiteral("%1>%2:%3").arg(node.parentId).arg(node.id).arg(node.name);
    }
    return result;
}
} // namespace

TEST(ProductFilterFile, DefaultsFollowTheShortDescription)
{
    // The padded " 100 " and the lower-case "ab-1" still match as "100" and "AB-1", while "10"
    // shows that matching is by whole number, not by prefix. Long description and hint take the
    // short one when absent.
    const ProductFilterFile filter = ProductFilterFile::fromIni(
        iniOf("[Settings]\nFilterDescriptionShort=FAV\n[PartNumbers]\n 100 \nab-1\n"), 3,
        "ProductFilter3.txt");
    EXPECT_EQ(filter.shortDescription, "FAV");
    EXPECT_EQ(filter.longDescription, "FAV");
    EXPECT_EQ(filter.hint, "FAV");
    EXPECT_TRUE(filter.showInTree);
    EXPECT_FALSE(filter.allowEdit);
    EXPECT_EQ(filter.colour, QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(filter.backColour, QColor(0, 0, 0));
    EXPECT_TRUE(filter.contains("100"));
    EXPECT_TRUE(filter.contains("AB-1"));
    EXPECT_FALSE(filter.contains("10"));

    // The expected QColor shows that the lowest byte of the $ value is red; without
    // FilterDescriptionShort, the short description reads "ERROR".
    const ProductFilterFile bare = ProductFilterFile::fromIni(iniOf("[Settings]\nColor=$000000FF\n"), 9, "x");
    EXPECT_EQ(bare.shortDescription, "ERROR");
    EXPECT_EQ(bare.colour, QColor(0xFF, 0, 0));
    // Without [PartNumbers] the filter holds nothing, so switching it on hides every row.
    EXPECT_FALSE(bare.contains("100"));
    EXPECT_FALSE(bare.contains(""));
}

TEST(ProductFilterFile, DiscoveryTakesTheFirstNameOfEachNumberAndReportsExpiry)
{
    QTemporaryDir dir;
    // The byte-order mark, CR LF line ends and a suffix after the number are all accepted; an
    // expiry date before the given day produces an expiry message.
    writeFile(dir, "ProductFilter2_Stock.txt",
              "\xEF\xBB\xBF[Settings]\r\nFilterDescriptionShort=STK\r\nExpirationDate=01-01-2020\r\n["
              "PartNumbers]\r\n200\r\n");
    // A .doc file is ignored, whereas the upper-case .TXT without sections is read and becomes
    // slot 8 (filter number 9) with "ERROR".
    writeFile(dir, "ProductFilter2.doc", "[Settings]\nFilterDescriptionShort=NO\n");
    writeFile(dir, "productfilter9.TXT", "no sections at all\n");
    QDir(dir.path()).mkdir("ProductFilter5.txt");

    const ProductFilters filters = readProductFilters(dir.path(), QDate(2024, 5, 1));
    ASSERT_TRUE(filters[1].has_value());
    EXPECT_EQ(filters[1]->fileName, "ProductFilter2_Stock.txt");
    EXPECT_EQ(filters[1]->shortDescription, "STK");
    ASSERT_TRUE(filters[1]->expiry.has_value());
    EXPECT_TRUE(filters[1]->expiry->message.startsWith("ProductFilter2_Stock.txt is expired\r\n\r\n"));
    ASSERT_TRUE(filters[8].has_value());
    EXPECT_EQ(filters[8]->shortDescription, "ERROR");
    EXPECT_FALSE(filters[4].has_value()) << "a folder is not a filter file";
    // Slots are filter numbers minus one; no file is numbered 1.
    EXPECT_FALSE(filters[0].has_value());
}

TEST(AdditionalTree, OutlineParentsFollowTheRememberedComponent)
{
    struct Case
    {
        const char* lines;
        QStringList expected;
    };
    // Ids run from 8001, one per line after the root (8000), so a rejected line uses up an id. In
    // the second case the last line's second component differs from the remembered one, so it
    // hangs under the line just before it.
    const Case cases[] = {
        // The last line hangs under 1.1: only the second part is compared, and it equals the
        // one the previous depth-3 line remembered.
        {"1=a\n1.1=b\n1.1.1=c\n2=d\n2.1=e\n2.1.1=f",
         {"8000>8001:a", "8001>8002:b", "8002>8003:c", "8000>8004:d", "8004>8005:e", "8002>8006:f"}},
        {"1=a\n1.1=b\n1.1.1=c\n2=d\n2.2=e\n2.2.1=f",
         {"8000>8001:a", "8001>8002:b", "8002>8003:c", "8000>8004:d", "8004>8005:e", "8005>8006:f"}},
        // Siblings share the parent of the first; an unreadable line becomes "ERROR" and keeps
        // its place in the numbering.
        {"1=a\n1.1=b\n1.2=c\nbroken line\n1.x=d\n2=e",
         {"8000>8001:a", "8001>8002:b", "8001>8003:c", "0>0:ERROR", "0>0:ERROR", "8000>8006:e"}},
        {"1.2.3.4.5.6.7=too deep\n1=a", {"0>0:ERROR", "8000>8002:a"}},
    };
    for (const Case& c : cases) {
        const std::optional<AdditionalTree> tree =
            AdditionalTree::fromIni(iniOf(QStringLiteral("[TreeNodes]\nRoot = with = signs\n") + c.lines));
        ASSERT_TRUE(tree.has_value());
        EXPECT_EQ(tree->rootName, "Root = with = signs");
        EXPECT_EQ(shape(*tree), c.expected) << c.lines;
    }
}

TEST(AdditionalTree, FlagsColourAndMembers)
{
    const std::optional<AdditionalTree> tree = AdditionalTree::fromIni(
        iniOf("[Settings]\nColor=$00000080\n[TreeNodes]\nR\n1=a\n1.1=b\n2=c\n[1.1]\n100\n 12 \n[2]\n"));
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(tree->colour, QColor(0x80, 0, 0));
    ASSERT_EQ(tree->nodes.size(), 3);
    EXPECT_TRUE(tree->nodes[0].hasChildren);
    EXPECT_FALSE(tree->nodes[1].hasChildren);
    EXPECT_FALSE(tree->nodes[2].hasChildren);
    EXPECT_EQ(tree->nodes[1].partNumbers, QStringList({"100", "12"}));
    EXPECT_TRUE(tree->nodes[2].partNumbers.isEmpty());

    // Without [TreeNodes] there is no tree; with no Color setting the default colour applies.
    EXPECT_FALSE(AdditionalTree::fromIni(iniOf("[Settings]\nColor=1\n")).has_value());
    const std::optional<AdditionalTree> plain = AdditionalTree::fromIni(iniOf("[TreeNodes]\nOnly a root"));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->colour, QColor(0x1E, 0x90, 0xFF));
    EXPECT_TRUE(plain->nodes.isEmpty());
}

TEST(AdditionalTree, LinesBeyondTheIdRangeAreLeftOut)
{
    QString text = "[TreeNodes]\nR\n";
    // 700 lines go past the id range; only the nodes up to LastNodeId are kept.
    for (int i = 1; i <= 700; ++i) {
        text += QStringLiteral("%1=n%1\n").arg(i);
    }
    const std::optional<AdditionalTree> tree = AdditionalTree::fromIni(iniOf(text));
    ASSERT_TRUE(tree.has_value());
    ASSERT_EQ(tree->nodes.size(), AdditionalTree::LastNodeId - AdditionalTree::RootId);
    EXPECT_EQ(tree->nodes.last().id, AdditionalTree::LastNodeId);
}

TEST(CustomerNumbers, FirstMatchingFileLineByLine)
{
    QTemporaryDir dir;
    writeFile(dir, "Customers_PL.txt",
              "\xFF\xFE" + QByteArray("1\0002\0003\000 \000D\000E\000\r\000\n\000\r\000\n\0004\000", 22));
    EXPECT_EQ(readCustomerNumbers(dir.path()), QStringList({"123 DE", "4"}));
    QTemporaryDir empty;
    // A folder without a matching file gives an empty list.
    EXPECT_TRUE(readCustomerNumbers(empty.path()).isEmpty());
}
