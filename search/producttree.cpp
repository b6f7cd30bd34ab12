/*
 * Builds and queries the product tree, held as a flat vector of nodes linked to parent and
 * children by index. build fills it in three stages: the catalogue's tree lines, then the optional
 * additional tree under its own top-level root, then the special nodes that SpecialTreeNodes::from
 * lists, resolving each line's parent id through a hash of ids added so far. Lookups by id use a
 * cached first-in-tree-order index, which every addNode and clear marks stale. Free functions give
 * the articles of the additional tree extra tree-node ids and build a node's web-shop link.
 */
#include "search/producttree.h"

#include "catalogue/additionaltree.h"
#include "catalogue/catalogue.h"
#include "catalogue/productfilterfile.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

namespace kx {

namespace {
// Each catalogue tree line owns this many consecutive name lines, one per node language.
constexpr int kNodeLanguages = 26;
// Only groups 1 to 9 become tree nodes, with ids 9000 to 9008.
constexpr int kAdditionalProductGroupsInTree = 9;
} // namespace

// The order of the appends is the order in which build adds these nodes at top level. The outdated
// node is always appended and only its visibility follows outdatedProducts; the other nodes are
// simply left out when not wanted.
SpecialTreeNodes SpecialTreeNodes::from(const ProductListExtensions& extensions, bool outdatedProducts,
                                        const QString& outdatedName)
{
    SpecialTreeNodes special;
    if (extensions.searchKeysShown() && extensions.searchKeysShowInTree()) {
        special.entries.append({treeid::SearchKeys, extensions.searchKeyDescription(), true});
    }
    for (int i = 1; i <= ProductFilterFile::Count; ++i) {
        const ProductFilterFile* filter = extensions.productFilter(i);
        if (filter && filter->showInTree) {
            // Filter i gets id 8500 + i, so filter 3 becomes node 8503.
            special.entries.append({treeid::SearchKeys + i, filter->longDescription, true});
        }
    }
    special.entries.append({treeid::Outdated, outdatedName, outdatedProducts});
    if (extensions.additionalProductsShowInTree()) {
        for (int g = 1; g <= kAdditionalProductGroupsInTree; ++g) {
            const QString description = extensions.groupDescription(g);
            if (!description.isEmpty()) {
                // Group g gets id 9000 + g - 1, so group 1 becomes node 9000.
                special.entries.append({treeid::FirstAdditionalGroup + g - 1, description, true});
            }
        }
    }
    return special;
}

void ProductTree::clear()
{
    m_nodes.clear();
    m_topLevel.clear();
    m_firstById.clear();
    m_indexStale = true;
}

int ProductTree::addNode(const TreeNodeData& data, int parent)
{
    const int index = int(m_nodes.size());
    Node node;
    node.data = data;
    // A parent outside [0, index), which includes -1 and any node not yet added, makes the new
    // node top-level, so a node can only hang under an earlier one and the links can never form a
    // cycle.
    if (parent >= 0 && parent < index) {
        node.parent = parent;
        node.level = m_nodes[size_t(parent)].level + 1;
        m_nodes[size_t(parent)].children.push_back(index);
    } else {
        m_topLevel.push_back(index);
    }
    m_nodes.push_back(std::move(node));
    // A new node can change which node comes first for its id.
    m_indexStale = true;
    return index;
}

void ProductTree::build(const Catalogue& catalogue, int nodeLanguage, const QString& version,
                        const AdditionalTree* additional, const SpecialTreeNodes& special)
{
    clear();
    const CatalogueList& lines = catalogue.list(QStringLiteral("TREENODES_"));
    const CatalogueList& shopIds = catalogue.list(QStringLiteral("FOXNODEID"));
    const CatalogueList& pictures = catalogue.list(QStringLiteral("NODEPIC"));
    const CatalogueList& names = catalogue.list(QStringLiteral("NODENAMES"));
    // Out-of-range languages are clamped: 0 reads language 1 and 30 reads language 26.
    const int b = qBound(1, nodeLanguage, kNodeLanguages);
    // Reserves exactly what build adds: the catalogue lines, the additional nodes plus their root,
    // and the special entries.
    m_nodes.reserve(size_t(lines.count()) + (additional ? size_t(additional->nodes.size()) + 1 : 0) +
                    size_t(special.entries.size()));

    // While building, parents always come before their children, so the first node added with
    // an id is also the first in tree order.
    QHash<int, int> built;
    const auto parentOf = [&built](int id) {
        // Id 0 means no parent. An id not yet added also gives -1, so a line whose parent comes
        // later or is missing ends up at top level.
        return id == 0 ? -1 : built.value(id, -1);
    };
    for (int n = 0; n < lines.count(); ++n) {
        const QStringList fields = lines.line(n).split(u';');
        TreeNodeData data;
        data.id = fields.value(0).trimmed().toInt();
        data.hasChildren = fields.value(2).trimmed() == QLatin1String("X");
        data.shopId = shopIds.line(n);
        data.line = n;
        int parent = -1;
        // The first line is the root. Its name is entry b - 1 of the name list followed by the
        // version, and it gets no picture and no parent.
        if (n == 0) {
            data.name = names.line(b - 1) + u' ' + version;
        } else {
            data.pictureArticle = pictures.line(n);
            data.name = names.line(n * kNodeLanguages + b - 1);
            parent = parentOf(fields.value(1).trimmed().toInt());
        }
        const int index = addNode(data, parent);
        // Only the first node with a given id is registered, so children of a duplicated id attach
        // to that first node. Id 0 is never registered.
        if (data.id != 0 && !built.contains(data.id)) {
            built.insert(data.id, index);
        }
    }

    if (additional) {
        m_additionalColour = additional->colour;
        TreeNodeData root;
        root.id = AdditionalTree::RootId;
        root.name = additional->rootName;
        root.hasChildren = true;
        // The additional root is inserted unconditionally, replacing any catalogue node with the
        // same id in the hash, so additional lines that name RootId as their parent always hang
        // under this root.
        built.insert(root.id, addNode(root, -1));
        for (const AdditionalTree::Node& line : additional->nodes) {
            TreeNodeData data;
            data.id = line.id;
            data.name = line.name;
            data.hasChildren = line.hasChildren;
            const int index = addNode(data, parentOf(line.parentId));
            if (data.id != 0 && !built.contains(data.id)) {
                built.insert(data.id, index);
            }
        }
    }

    for (const SpecialTreeNodes::Entry& entry : special.entries) {
        TreeNodeData data;
        data.id = entry.id;
        data.name = entry.name;
        // Special nodes are always top-level. Only entries whose visible flag is false are hidden.
        const int index = addNode(data, -1);
        m_nodes[size_t(index)].visible = entry.visible;
    }
}

void ProductTree::indexIds() const
{
    if (!m_indexStale) {
        return;
    }
    m_firstById.clear();
    m_firstById.reserve(qsizetype(m_nodes.size()));
    // A pre-order walk with an explicit stack. Children are pushed in reverse so the first child
    // pops first. Hidden nodes are indexed too, and the first node met for an id wins.
    std::vector<int> stack(m_topLevel.rbegin(), m_topLevel.rend());
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        const Node& n = m_nodes[size_t(index)];
        if (!m_firstById.contains(n.data.id)) {
            m_firstById.insert(n.data.id, index);
        }
        stack.insert(stack.end(), n.children.rbegin(), n.children.rend());
    }
    m_indexStale = false;
}

int ProductTree::findTreeNode(int id) const
{
    if (id == 0) {
        // Id 0 returns -1 without building the index.
        return -1;
    }
    indexIds();
    return m_firstById.value(id, -1);
}

std::vector<int> ProductTree::subtree(int index) const
{
    std::vector<int> result;
    if (index < 0 || index >= nodeCount()) {
        return result;
    }
    // Uses the same reverse-push pre-order as indexIds, so the result starts with index itself.
    std::vector<int> stack{index};
    while (!stack.empty()) {
        const int current = stack.back();
        stack.pop_back();
        result.push_back(current);
        const std::vector<int>& children = m_nodes[size_t(current)].children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return result;
}

int ProductTree::indexInParent(int index) const
{
    const Node& n = node(index);
    // A linear search through the siblings, giving -1 if the node is not found. node() uses at(),
    // so an out-of-range index throws std::out_of_range.
    const std::vector<int>& siblings = n.parent < 0 ? m_topLevel : m_nodes[size_t(n.parent)].children;
    const auto it = std::find(siblings.begin(), siblings.end(), index);
    return it == siblings.end() ? -1 : int(it - siblings.begin());
}

namespace {
// The node goes into the first free one of entries 6 to 9, else into entry 10.
void addAdditionalTreeNode(std::array<quint16, 10>& ids, int nodeId)
{
    // Entry 10 is the default and is overwritten when entries 6 to 9 are all set. For example,
    // with ids[5] and ids[6] filled, the node goes into ids[7].
    size_t slot = 9;
    for (size_t k = 5; k < 9; ++k) {
        if (ids[k] == 0) {
            slot = k;
            break;
        }
    }
    ids[slot] = quint16(nodeId);
}
} // namespace

void assignAdditionalTreeNodes(ProductList& list, const AdditionalTree& tree)
{
    for (const AdditionalTree::Node& node : tree.nodes) {
        if (node.id == 0) {
            continue;
        }
        // A part number listed under several nodes gets one id per node. Part numbers with no
        // article row are skipped.
        for (const QString& partNo : node.partNumbers) {
            if (ProductRow* row = list.findArticleNode(partNo)) {
                addAdditionalTreeNode(row->data.treeNodeIds, node.id);
            }
        }
    }
}

void assignAdditionalTreeNodes(ProductNodeData& row, const AdditionalTree& tree)
{
    for (const AdditionalTree::Node& node : tree.nodes) {
        if (node.id == 0) {
            continue;
        }
        for (const QString& partNo : node.partNumbers) {
            // Compares with the row's own part number instead of looking the row up in a list.
            // Every node that lists it adds an id.
            if (partNo == row.partNo) {
                addAdditionalTreeNode(row.treeNodeIds, node.id);
            }
        }
    }
}

QString treeNodeShopLink(const QString& shopRoot, const TreeNodeData& node, const QString& campaignQuery)
{
    // A node with children links to a category page, a leaf to a product page. shopId goes in
    // unchanged and campaignQuery is appended last.
    if (node.hasChildren) {
        return shopRoot + QStringLiteral("/c/-id_pim") + node.shopId + campaignQuery;
    }
    return shopRoot + QStringLiteral("/p/-id_") + node.shopId + campaignQuery;
}

} // namespace kx
