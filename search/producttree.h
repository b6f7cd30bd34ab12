#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace kx {

class Catalogue;
class ProductList;
struct ProductNodeData;
class ProductListExtensions;
struct AdditionalTree;

// The record of one product-tree node.
struct TreeNodeData
{
    QString name;
    qint32 id = 0;
    QString shopId;         // the node's category in the web shop (catalogue nodes only)
    QString pictureArticle; // part number whose photo stands for the node (catalogue nodes only)
    bool hasChildren = false;
    qint32 line = -1; // line in the catalogue's tree list; -1 for nodes from elsewhere
};

// Node ids with a meaning of their own.
namespace treeid {
inline constexpr int Root = 1;
inline constexpr int LastCatalogue = 7999;
inline constexpr int AdditionalRoot = 8000;
inline constexpr int LastAdditional = 8499;
inline constexpr int SearchKeys = 8500;
inline constexpr int FirstProductFilter = 8501; // filter i is 8500 + i
inline constexpr int LastProductFilter = 8509;
inline constexpr int FirstAdditionalGroup = 9000; // group g is 8999 + g
inline constexpr int LastAdditionalGroup = 9998;
inline constexpr int Outdated = 9999;
} // namespace treeid

// The nodes the program adds after the catalogue tree for its own kinds of rows.
struct SpecialTreeNodes
{
    struct Entry
    {
        int id = 0;
        QString name;
        bool visible = true;
    };
    QList<Entry> entries; // in the order they are appended

    // The entries for what the data folder and the options provide: the additional-search-key
    // node, one node per product filter with a button, the outdated node (shown only with the
    // outdated option), the additional-product groups that have a description.
    static SpecialTreeNodes from(const ProductListExtensions& extensions, bool outdatedProducts,
                                 const QString& outdatedName);
};

// The product tree: catalogue nodes under the root, the additional tree, the special nodes.
// Nodes are held in insertion order with links to parent and children; "tree order" is the
// pre-order walk from the top-level nodes.
class ProductTree
{
public:
    struct Node
    {
        TreeNodeData data;
        int parent = -1; // index of the parent node; -1 for top-level nodes
        std::vector<int> children;
        int level = 0;
        bool visible = true;
    };

    // Builds the tree from the catalogue's tree lists in the node language, the additional tree
    // (may be null) and the special nodes. The root's name ends with the program version.
    void build(const Catalogue& catalogue, int nodeLanguage, const QString& version,
               const AdditionalTree* additional, const SpecialTreeNodes& special);
    void clear();

    int nodeCount() const { return int(m_nodes.size()); }
    const Node& node(int index) const { return m_nodes.at(size_t(index)); }
    const std::vector<int>& topLevel() const { return m_topLevel; }
    QColor additionalColour() const { return m_additionalColour; }

    // The first node in tree order (hidden ones included) with this id; -1 for none and for 0.
    int findTreeNode(int id) const;
    // The node itself and all its descendants, in tree order.
    std::vector<int> subtree(int index) const;
    // Position of a node among its siblings.
    int indexInParent(int index) const;

    // Adds a node as the last child of parent (-1: top level); returns its index.
    int addNode(const TreeNodeData& data, int parent);
    // A language switch renames nodes in place.
    void setNodeName(int index, const QString& name) { m_nodes.at(size_t(index)).data.name = name; }

private:
    void indexIds() const;

    std::vector<Node> m_nodes;
    std::vector<int> m_topLevel;
    QColor m_additionalColour{0x1E, 0x90, 0xFF};
    mutable QHash<int, int> m_firstById;
    mutable bool m_indexStale = true;
};

// Hangs the articles of the additional tree under its nodes: the first row of each listed part
// number gets the node id in the first free entry of tree-node ids 6 to 9, else in entry 10.
void assignAdditionalTreeNodes(ProductList& list, const AdditionalTree& tree);
// The same for one row that is the first of its part number (made on its own by the article index).
void assignAdditionalTreeNodes(ProductNodeData& row, const AdditionalTree& tree);

// The web-shop page of a node: a category page for a node with children, a product page for a
// leaf. shopRoot is the shop base address followed by the language path.
QString treeNodeShopLink(const QString& shopRoot, const TreeNodeData& node, const QString& campaignQuery);

} // namespace kx
