/*
 * Gives articles their photo and symbol numbers, then gives each tree node the part number of an
 * article whose photo stands for it. assignPictures draws from stream 8 and takes every new number
 * from numbers.fresh, 5 to 7 digits long. It needs series with leafIds, articles with leaf set,
 * and nodes stored so that parents come before their children.
 */
#include "tools/catgen/builder.h"

#include <algorithm>

// Photos and symbols of the articles, and the pictures of the tree nodes.

namespace kx::catgen::detail {

namespace {

// Nouns whose articles may carry a symbol; articles of any other noun get none.
bool hasSymbol(int noun)
{
    switch (noun) {
    case TCylinder:
    case TValve:
    case TValveTerminal:
    case TSensor:
    case TGripper:
    case TVacuumGenerator:
    case TPressureRegulator:
    case TFilter:
    case TSilencer:
        return true;
    default:
        return false;
    }
}

} // namespace

void Builder::assignPictures()
{
    Random rng = root.stream(8);
    std::vector<Strings> symbolPool(kNounCount);
    for (int noun = 0; noun < kNounCount; ++noun) {
        if (hasSymbol(noun)) {
            // Each symbol-bearing noun gets six symbol numbers, shared by all its series.
            for (int i = 0; i < 6; ++i) {
                symbolPool[std::size_t(noun)].push_back(
                    std::to_string(numbers.fresh(rng.between(5, 7), rng)));
            }
        }
    }
    for (const Series& series : cat.series) {
        Strings symbols;
        if (hasSymbol(series.noun)) {
            const Strings& pool = symbolPool[std::size_t(series.noun)];
            // Each series narrows the pool to two of them, possibly the same one twice.
            symbols = {rng.pick(pool), rng.pick(pool)};
        }
        Strings leafPictures;
        // One shared photo number per leaf of the series.
        for (std::size_t l = 0; l < series.leafIds.size(); ++l) {
            leafPictures.push_back(std::to_string(numbers.fresh(rng.between(5, 7), rng)));
        }
        for (int index : series.articles) {
            Article& a = cat.articles[std::size_t(index)];
            const int roll = int(rng.below(1000));
            // Rolls 0 to 9 leave no photo, 10 to 159 give the article its own photo, and the rest
            // share the leaf's photo.
            if (roll < 10) {
                a.picture.clear();
            } else if (roll < 160) {
                a.picture = std::to_string(numbers.fresh(rng.between(5, 7), rng));
            } else {
                a.picture = leafPictures[std::size_t(a.leaf)];
            }
            // Articles of symbol-bearing series get one of the two symbols unless chance(30) comes
            // up.
            if (!symbols.empty() && !rng.chance(30)) {
                a.symbol = rng.pick(symbols);
            }
        }
    }
    // A node's photo is that of the first article of its first leaf that has one.
    std::vector<std::string> picture(cat.nodes.size() + 1);
    // picture is indexed by node id, which starts at 1, hence one slot more than nodes. Leaves are
    // filled in series article order, so the first article with a photo wins.
    for (const Series& series : cat.series) {
        for (int index : series.articles) {
            const Article& a = cat.articles[std::size_t(index)];
            const int leafId = series.leafIds[std::size_t(a.leaf)];
            if (picture[std::size_t(leafId)].empty() && !a.picture.empty()) {
                picture[std::size_t(leafId)] = a.partNo;
            }
        }
    }
    // A node that has no picture of its own and no child holding one stays empty.
    for (std::size_t n = cat.nodes.size(); n-- > 0;) {
        TreeNode& node = cat.nodes[n];
        node.pictureArticle = picture[std::size_t(node.id)];
        // Children come after their parents, so walking backwards fills parents from children;
        // the last write is the first child.
        if (node.parent > 0 && !node.pictureArticle.empty()) {
            picture[std::size_t(node.parent)] = node.pictureArticle;
        }
    }
}

} // namespace kx::catgen::detail
