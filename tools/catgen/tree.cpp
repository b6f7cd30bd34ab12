/*
 * Builds the catalogue's product tree as a flat list in cat.nodes: a root, a node per heading, per
 * noun-and-qualifier family and per series, and under each series a run of leaves splitting its
 * articles in order. Node ids are 1-based list positions, and leaf counts are chosen so the total
 * is exactly kTreeNodeCount. Random draws all come from one stream, so their order fixes which
 * value each step gets.
 */
#include "catalogue/builddata.h"
#include "tools/catgen/builder.h"

#include <algorithm>
#include <functional>
#include <queue>

// The product tree: headings, qualities and series as nodes, with names in every node language.

namespace kx::catgen::detail {

namespace {

// Slot b-1 holds the name in the product language that node language b maps to.
std::array<std::string, 26> namesOf(const std::function<std::string(int productLanguage)>& name)
{
    std::array<std::string, 26> names;
    for (int b = 1; b <= kNodeLanguages; ++b) {
        names[std::size_t(b - 1)] = name(productLanguageOfNodeLanguage(b));
    }
    return names;
}

} // namespace

void Builder::buildTree()
{
    Random rng = root.stream(6);
    // Count the fixed levels first: the leaves get whatever the node total leaves over.
    std::set<std::pair<int, int>> families;
    for (const Series& s : cat.series) {
        families.insert({s.noun, s.qualifier});
    }
    // The root, headings, families and one node per series are fixed; leaves take the rest, at
    // least one per series.
    const int leafTotal =
        kTreeNodeCount - 1 - int(kHeadings.size()) - int(families.size()) - int(cat.series.size());
    if (leafTotal < int(cat.series.size())) {
        throw std::runtime_error("too few tree nodes for one leaf per series");
    }
    std::vector<int> leaves(cat.series.size(), 1);
    {
        using Entry = std::pair<double, int>; // priority, -series (lowest index first on ties)
        // Each extra leaf goes to the series with the highest articles/(leaves+1); ties favour the
        // lower index. Example, 3 extras, A with 10 articles (5.0), B with 4 (2.0): A takes all
        // three, falling to 3.33, 2.5, 2.0.
        std::priority_queue<Entry> queue;
        for (std::size_t s = 0; s < cat.series.size(); ++s) {
            queue.push({double(cat.series[s].articles.size()) / 2.0, -int(s)});
        }
        for (int extra = leafTotal - int(cat.series.size()); extra > 0;) {
            const auto [priority, negIndex] = queue.top();
            queue.pop();
            const std::size_t s = std::size_t(-negIndex);
            // A series never gets more leaves than articles; once capped it leaves the queue
            // without using the extra.
            if (leaves[s] < int(cat.series[s].articles.size())) {
                ++leaves[s];
                --extra;
                queue.push({double(cat.series[s].articles.size()) / double(leaves[s] + 1), negIndex});
            }
            (void)priority;
        }
    }

    auto addNode = [&](int parent, bool hasChildren, std::array<std::string, 26> names) {
        TreeNode node;
        node.id = int(cat.nodes.size()) + 1;
        node.parent = parent;
        node.hasChildren = hasChildren;
        node.names = std::move(names);
        cat.nodes.push_back(std::move(node));
        return int(cat.nodes.size());
    };

    const int rootId = addNode(0, true, namesOf([](int p) { return std::string(term(TProducts, p)); }));
    for (std::size_t h = 0; h < kHeadings.size(); ++h) {
        const int headingId =
            addNode(rootId, true, namesOf([&](int p) { return std::string(term(kHeadings[h].term, p)); }));
        int familyId = 0;
        std::pair<int, int> family{-1, -1};
        for (std::size_t s = 0; s < cat.series.size(); ++s) {
            Series& series = cat.series[s];
            if (headingOfNoun(series.noun) != int(h)) {
                continue;
            }
            // A family node opens whenever noun and qualifier change from the previous series, so
            // a family's series must be adjacent or the count check below throws.
            if (family != std::make_pair(series.noun, series.qualifier)) {
                family = {series.noun, series.qualifier};
                familyId = addNode(headingId, true, namesOf([&](int p) {
                                       return std::string(term(series.noun, p)) + listSeparator(p) +
                                              term(kFirstQualifier + series.qualifier, p);
                                   }));
            }
            series.nodeId = addNode(familyId, true, namesOf([&](int p) {
                                        return std::string(term(series.noun, p)) + " " + series.code;
                                    }));
            const int n = int(series.articles.size());
            const int k = leaves[s];
            std::string previousLabel;
            int repeat = 1;
            for (int c = 0; c < k; ++c) {
                // Leaf c is labelled from article c*n/k; repeats in a row get a counter, so M, M,
                // M, L becomes M, M (2), M (3), L.
                const int first = c * n / k;
                std::string label = cat.articles[std::size_t(series.articles[std::size_t(first)])].sizeLabel;
                if (label == previousLabel) {
                    label += " (" + std::to_string(++repeat) + ")";
                } else {
                    previousLabel = label;
                    repeat = 1;
                }
                series.leafIds.push_back(addNode(series.nodeId, false, namesOf([&](int p) {
                                                     return std::string(term(series.noun, p)) + " " +
                                                            series.code + "-" + label;
                                                 })));
            }
            for (int i = 0; i < n; ++i) {
                Article& a = cat.articles[std::size_t(series.articles[std::size_t(i)])];
                // As k never exceeds n, i*k/n grows by at most one per article, so each leaf gets
                // a contiguous, non-empty run.
                a.leaf = i * k / n;
                a.nodes = {series.leafIds[std::size_t(a.leaf)]};
            }
        }
    }
    if (int(cat.nodes.size()) != kTreeNodeCount) {
        throw std::runtime_error("tree node count mismatch");
    }

    // Cross-listing: some articles also hang under leaves of related series; a few under none.
    std::vector<std::vector<int>> leavesOfNoun(kNounCount);
    for (const Series& s : cat.series) {
        for (int id : s.leafIds) {
            leavesOfNoun[std::size_t(s.noun)].push_back(id);
        }
    }
    for (const Series& series : cat.series) {
        for (std::size_t i = 0; i < series.articles.size(); ++i) {
            Article& a = cat.articles[std::size_t(series.articles[i])];
            const int roll = int(rng.below(1000));
            // Of the 1000 roll values, 3 ask for four extra leaves, 10 for three, 30 for two, 120
            // for one.
            const int extra = roll < 3 ? 4 : roll < 13 ? 3 : roll < 43 ? 2 : roll < 163 ? 1 : 0;
            const auto& pool = leavesOfNoun[std::size_t(series.noun)];
            // Picks come from every leaf of the same noun, the article's own included; repeats are
            // skipped and tries capped at extra*3, so fewer may land.
            for (int e = 0; e < extra * 3 && int(a.nodes.size()) < 1 + extra; ++e) {
                const int id = rng.pick(pool);
                if (std::find(a.nodes.begin(), a.nodes.end(), id) == a.nodes.end()) {
                    a.nodes.push_back(id);
                }
            }
            const bool firstOfLeaf =
                i == 0 || cat.articles[std::size_t(series.articles[i - 1])].leaf != a.leaf;
            // The first article of each leaf is never unlisted, so every leaf keeps one; chance is
            // drawn only when the earlier tests pass.
            if (!firstOfLeaf && a.nodes.size() == 1 && a.typeCode != builddata::kDefaultArticleTypeCode &&
                rng.chance(8)) {
                a.nodes.clear();
            }
        }
    }

    std::unordered_set<std::string> shopIds;
    for (TreeNode& node : cat.nodes) {
        do {
            node.shopId = std::to_string(rng.between(1000000, 9999999));
        } while (!shopIds.insert(node.shopId).second);
    }
}

} // namespace kx::catgen::detail
