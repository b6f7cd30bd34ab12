/*
 * Builds the sample catalogue by running the builder's phases in a fixed order and then checking
 * the result, and finds articles by part number. The check demands strictly ascending part
 * numbers, which find's binary search needs, unique type codes, an ordinary default article, the
 * extra two-line articles and no outdated article left in the catalogue; any breach throws
 * std::runtime_error.
 */
#include "tools/catgen/catalogue.h"

#include "catalogue/builddata.h"
#include "tools/catgen/builder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace kx::catgen {

namespace {

using namespace detail;

void checkConsistency(const Catalogue& cat)
{
    std::unordered_set<std::string> types;
    for (std::size_t i = 0; i < cat.articles.size(); ++i) {
        const Article& a = cat.articles[i];
        // Part numbers are 5 to 8 digits with no leading zero.
        if (a.partNo.size() < 5 || a.partNo.size() > 8 || a.partNo.front() == '0' ||
            a.partNo.find_first_not_of("0123456789") != std::string::npos) {
            throw std::runtime_error("malformed part number " + a.partNo);
        }
        // Plain string order, not numeric: "123456" sorts before "23456".
        if (i > 0 && !(cat.articles[i - 1].partNo < a.partNo)) {
            throw std::runtime_error("part numbers not strictly ascending at " + a.partNo);
        }
        if (!types.insert(a.typeCode).second) {
            throw std::runtime_error("duplicate type code " + a.typeCode);
        }
    }
    const int d = cat.find(builddata::kDefaultArticlePartNo);
    if (d < 0 || cat.articles[std::size_t(d)].typeCode != builddata::kDefaultArticleTypeCode ||
        !cat.articles[std::size_t(d)].kind.empty()) {
        throw std::runtime_error("the default article is missing or not ordinary");
    }
    for (const char* p : builddata::kExtraTwoLineIdCodeArticles) {
        const int i = cat.find(p);
        if (i < 0 || cat.articles[std::size_t(i)].kind != "F") {
            throw std::runtime_error(std::string("extra two-line article missing: ") + p);
        }
    }
    for (const OutdatedArticle& o : cat.outdated) {
        if (cat.find(o.partNo) >= 0 || types.count(o.typeCode) != 0) {
            throw std::runtime_error("outdated article still in the catalogue: " + o.partNo);
        }
    }
}

} // namespace

int Catalogue::find(const std::string& partNo) const
{
    // Needs articles ascending by part number; an absent part number gives -1.
    const auto it = std::lower_bound(articles.begin(), articles.end(), partNo,
                                     [](const Article& a, const std::string& p) { return a.partNo < p; });
    return it != articles.end() && it->partNo == partNo ? int(it - articles.begin()) : -1;
}

Catalogue buildCatalogue()
{
    Builder builder;
    builder.planSeries();
    builder.makeArticles();
    builder.buildTree();
    builder.assignPartNumbers();
    builder.assignPictures();
    builder.buildAccessories();
    builder.buildLists();
    builder.buildOutdated();
    // Checked last, after every phase has changed the articles.
    checkConsistency(builder.cat);
    return std::move(builder.cat);
}

} // namespace kx::catgen
