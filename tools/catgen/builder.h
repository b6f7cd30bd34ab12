#pragma once

// What the phases of the sample-catalogue generator share: the fixed profiles of the product
// families, the random streams' seed, the number and code pools and the builder whose phases
// (series and articles, tree, pictures, accessories, lists) each live in a file of their own.

#include "tools/catgen/catalogue.h"
#include "tools/catgen/random.h"
#include "tools/catgen/vocabulary.h"

#include <array>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace kx::catgen::detail {

using Strings = std::vector<std::string>;

enum AccGroup
{
    GRecommended,
    GValves,
    GMounting,
    GFittings,
    GSensors,
    GCables,
    GTubing,
    GSilencers,
    GRegulators,
    GFilters,
    GGrippers,
    GVacuum,
    GSuction,
    GConnectors,
    GShockAbsorbers,
    GTerminals,
    GCylinders,
    GBrackets,
    GSeals,
    GSpareParts,
    GAdapters,
    GCouplings,
    GTools,
    GCovers,
    GSubBases,
    GDocumentation,
    GSoftware,
};

constexpr std::uint64_t kSeed = 0x4B45535452495821ULL; // "KESTRIX!"

// The product tree's first level and the nouns filed under each heading.
struct Heading
{
    int term;
    std::vector<int> nouns;
};
extern const std::vector<Heading> kHeadings;

// Per noun: ordinary series count and relative size, the materials it is made of, the accessory
// groups its articles may offer and how often one of its series has accessories at all.
struct NounProfile
{
    int ordinarySeries;
    int weight; // percent of an average series
    std::vector<int> materials;
    std::vector<int> accessoryGroups;
    int accessoryPerMille;
};
// Materials by their position after kFirstMaterial.
enum Material
{
    Aluminium,
    Stainless,
    Plastic,
    Brass,
    Galvanised
};

extern const std::array<NounProfile, kNounCount> kNouns;

// Where the members of an accessory group come from.
extern const std::array<std::vector<int>, kAccessoryGroupCount> kGroupSources;

int headingOfNoun(int noun);
int nounRankInHeading(int noun);

struct Candidate
{
    std::string typeCode;
    std::string size;
};

// The type codes a series can have, in type order.
std::vector<Candidate> candidates(const Series& series, Random& rng);

// Sizes of a set of series whose total is fixed: proportional to their weights, never above
// what a series can offer; what a full series cannot take goes to the others.
std::vector<int> distribute(int total, const std::vector<int>& weights, const std::vector<int>& capacity);

class CodeMaker
{
public:
    explicit CodeMaker(Random rng) : m_rng(rng) {}
    bool reserve(const std::string& code) { return m_used.insert(code).second; }
    std::string make()
    {
        // No I, O, Q, X, Y, so that codes look like the maker's and seldom start with one of the
        // build's own identification-code prefixes.
        static const std::string letters = "ABCDEFGHJKLMNPRSTUVWZ";
        while (true) {
            const int length = m_rng.chance(100) ? 2 : (m_rng.chance(600) ? 3 : 4);
            std::string code;
            for (int i = 0; i < length; ++i) {
                code += letters[std::size_t(m_rng.below(letters.size()))];
            }
            if (m_used.insert(code).second) {
                return code;
            }
        }
    }

private:
    Random m_rng;
    std::set<std::string> m_used;
};

// Unique decimal numbers without a leading zero, shared by part numbers, picture stems and
// outdated articles so that no two of them collide.
class NumberPool
{
public:
    bool take(std::uint64_t number) { return m_used.insert(number).second; }
    bool used(std::uint64_t number) const { return m_used.count(number) != 0; }
    std::uint64_t fresh(int digits, Random& rng)
    {
        std::uint64_t low = 1;
        for (int i = 1; i < digits; ++i) {
            low *= 10;
        }
        while (true) {
            const std::uint64_t n = low + rng.below(low * 9);
            if (take(n)) {
                return n;
            }
        }
    }

private:
    std::unordered_set<std::uint64_t> m_used;
};

struct Builder
{
    Catalogue cat;
    Random root{kSeed};
    NumberPool numbers;
    std::vector<std::vector<Candidate>> chosen; // per series, before articles exist

    void planSeries();
    void makeArticles();
    void buildTree();
    void assignPartNumbers();
    void assignPictures();
    void buildAccessories();
    void buildLists();
    void buildOutdated();
};

} // namespace kx::catgen::detail
