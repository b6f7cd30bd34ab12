#include "tools/catgen/catalogue.h"

#include "catalogue/builddata.h"
#include "tools/catgen/random.h"
#include "tools/catgen/vocabulary.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <queue>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_set>

namespace kx::catgen {

namespace {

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
const std::vector<Heading> kHeadings = {
    {TDrives, {TCylinder, TShockAbsorber}},
    {TValve, {TValve}},
    {TValveTerminal, {TValveTerminal}},
    {TSensor, {TSensor}},
    {TGripper, {TGripper}},
    {TVacuumTechnology, {TVacuumGenerator, TSuctionCup}},
    {TAirPreparation, {TPressureRegulator, TFilter, TSilencer}},
    {TConnectionTechnology, {TFitting, TTubing}},
    {TElectricalConnection, {TCable, TConnector}},
    {TAccessories, {TBracket}},
};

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

// clang-format off
const std::array<NounProfile, kNounCount> kNouns = {{
    /* Cylinder */          {40, 200, {Aluminium, Stainless},
                             {GRecommended, GMounting, GSensors, GFittings, GShockAbsorbers, GSeals, GSpareParts,
                              GCouplings, GBrackets}, 900},
    /* Valve */             {30, 160, {Aluminium, Brass, Plastic},
                             {GRecommended, GFittings, GSilencers, GConnectors, GCables, GSubBases, GSpareParts}, 850},
    /* ValveTerminal */     {4, 60, {Aluminium, Plastic},
                             {GRecommended, GConnectors, GCables, GSilencers, GCovers, GSubBases, GDocumentation,
                              GSoftware, GValves}, 1000},
    /* Sensor */            {25, 130, {Plastic, Stainless, Brass}, {GCables, GMounting, GConnectors}, 700},
    /* Gripper */           {14, 70, {Aluminium, Stainless}, {GRecommended, GSensors, GMounting, GSpareParts, GGrippers}, 800},
    /* VacuumGenerator */   {10, 100, {Aluminium, Plastic}, {GSuction, GSilencers, GFittings, GRecommended}, 800},
    /* SuctionCup */        {12, 100, {Plastic}, {GVacuum, GAdapters, GRecommended}, 600},
    /* PressureRegulator */ {12, 120, {Aluminium, Brass, Plastic}, {GMounting, GFittings, GFilters, GSensors}, 700},
    /* Filter */            {10, 120, {Aluminium, Plastic}, {GMounting, GFittings, GRegulators, GSpareParts}, 700},
    /* Silencer */          {8, 50, {Brass, Plastic, Stainless}, {}, 0},
    /* Fitting */           {26, 150, {Brass, Plastic, Stainless}, {GTubing, GTools}, 200},
    /* Tubing */            {10, 100, {Plastic}, {GFittings, GTools}, 300},
    /* Cable */             {18, 120, {Plastic}, {GConnectors}, 300},
    /* Connector */         {10, 80, {Plastic, Brass}, {GCables}, 300},
    /* ShockAbsorber */     {8, 100, {Galvanised, Stainless}, {GMounting, GRecommended}, 600},
    /* Bracket */           {24, 50, {Galvanised, Stainless, Aluminium}, {GMounting, GBrackets, GCylinders}, 500},
}};
// clang-format on

// Where the members of an accessory group come from.
const std::array<std::vector<int>, kAccessoryGroupCount> kGroupSources = {{
    {TBracket, TFitting, TSensor, TSilencer}, // RECOMMENDED
    {TValve},
    {TBracket},
    {TFitting},
    {TSensor},
    {TCable},
    {TTubing},
    {TSilencer},
    {TPressureRegulator},
    {TFilter},
    {TGripper},
    {TVacuumGenerator},
    {TSuctionCup},
    {TConnector},
    {TShockAbsorber},
    {TValveTerminal},
    {TCylinder},
    {TBracket},
    {TFitting},           // seals
    {TBracket, TFitting}, // spare parts
    {TFitting},           // adapters
    {TFitting, TBracket}, // couplings
    {TBracket},           // tools
    {TConnector},         // covers
    {TValveTerminal},     // sub-bases
    {TValveTerminal},     // documentation
    {TValveTerminal},     // software
}};

struct Candidate
{
    std::string typeCode;
    std::string size;
};

std::string joined(const Strings& parts, std::string_view separator)
{
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result += separator;
        }
        result += parts[i];
    }
    return result;
}

// A contiguous run of at least minimum values: real series cover a band of sizes.
Strings window(const Strings& values, std::size_t minimum, Random& rng)
{
    minimum = std::min(minimum, values.size());
    const std::size_t length = minimum + std::size_t(rng.below(values.size() - minimum + 1));
    const std::size_t start = std::size_t(rng.below(values.size() - length + 1));
    return Strings(values.begin() + std::ptrdiff_t(start), values.begin() + std::ptrdiff_t(start + length));
}

// Some of the values, in their original order.
Strings subset(const Strings& values, std::size_t minimum, Random& rng)
{
    minimum = std::min(minimum, values.size());
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    rng.shuffle(order);
    order.resize(minimum + std::size_t(rng.below(values.size() - minimum + 1)));
    std::sort(order.begin(), order.end());
    Strings result;
    for (std::size_t i : order) {
        result.push_back(values[i]);
    }
    return result;
}

// Every combination of the value lists, the first list varying slowest; an empty value leaves
// its part (and the separator before it) out.
void combine(const std::vector<Strings>& lists, const std::string& code, std::vector<Candidate>& out,
             const std::string& pattern = {})
{
    if (lists.empty() ||
        std::any_of(lists.begin(), lists.end(), [](const Strings& l) { return l.empty(); })) {
        throw std::logic_error("a type-code part without values");
    }
    std::vector<std::size_t> index(lists.size(), 0);
    while (true) {
        Strings parts{code};
        for (std::size_t i = 0; i < lists.size(); ++i) {
            if (!lists[i][index[i]].empty()) {
                parts.push_back(lists[i][index[i]]);
            }
        }
        std::string typeCode = joined(parts, "-");
        if (!pattern.empty()) {
            // The length placeholder goes after the second part, e.g. KSZ-25-    -PPV-A.
            const std::size_t cut = code.size() + 1 + lists[0][index[0]].size();
            typeCode = typeCode.substr(0, cut) + pattern + typeCode.substr(cut + 1);
        }
        out.push_back({typeCode, lists[0][index[0]]});
        std::size_t k = lists.size();
        while (k > 0) {
            --k;
            if (++index[k] < lists[k].size()) {
                break;
            }
            index[k] = 0;
            if (k == 0) {
                return;
            }
        }
    }
}

const Strings kBores = {"8", "10", "12", "16", "20", "25", "32", "40", "50", "63", "80", "100", "125"};
const Strings kStrokes = {"10",  "25",  "40",  "50",  "80",  "100", "125",
                          "160", "200", "250", "320", "400", "500"};
const Strings kCushioning = {"P", "PPV", "PPVA", "A", "PA"};
const Strings kCylinderVariants = {"A", "N", "S2", "R3"};

// The type codes a series can have, in type order.
std::vector<Candidate> candidates(const Series& series, Random& rng)
{
    std::vector<Candidate> out;
    const std::string& code = series.code;
    const bool configurable = series.mode == SeriesMode::Configurable;
    switch (series.noun) {
    case TCylinder: {
        if (series.role == BuildRole::DefaultArticle) {
            // The default article's series carries every size; should the fixed type code still
            // not be one of them, it joins the series as it is.
            combine({kBores, kStrokes, kCushioning, kCylinderVariants}, code, out);
            const std::string standard = builddata::kDefaultArticleTypeCode;
            if (std::none_of(out.begin(), out.end(),
                             [&](const Candidate& c) { return c.typeCode == standard; })) {
                out.push_back(
                    {standard, standard.substr(code.size() + 1,
                                               standard.find('-', code.size() + 1) - code.size() - 1)});
            }
            break;
        }
        if (series.mode == SeriesMode::Length) {
            // Templates leave the stroke out, so these series need more of the other sizes.
            const Strings bores = window(kBores, 6, rng);
            const Strings variants = subset(kCylinderVariants, 3, rng);
            std::string placeholder = "-    -";
            if (series.lengthForm == LengthForm::DashBlankDash) {
                placeholder = "- -";
            } else if (series.lengthForm == LengthForm::Ellipsis) {
                placeholder = "-…-";
            }
            combine({bores, kCushioning, variants}, code, out, placeholder);
        } else {
            combine({window(kBores, 4, rng), subset(kStrokes, 8, rng), subset(kCushioning, 3, rng),
                     subset(kCylinderVariants, 2, rng)},
                    code, out);
        }
        break;
    }
    case TValve:
        combine({window({"M5", "M7", "1/8", "1/4", "3/8", "1/2"}, 3, rng),
                 subset({"5/2", "5/3C", "5/3E", "5/3B", "3/2G", "3/2O", "2/2"}, 4, rng),
                 subset({"B", "LS", "EX", "MS", "T"}, 3, rng),
                 subset({"", "24DC", "230AC", "110AC"}, 2, rng)},
                code, out);
        // Ports sort first so the tree groups by port; the type code reads function first.
        for (Candidate& c : out) {
            const std::size_t a = code.size() + 1;
            const std::size_t b = c.typeCode.find('-', a);
            const std::size_t e = c.typeCode.find('-', b + 1);
            const std::string port = c.typeCode.substr(a, b - a);
            const std::string function = c.typeCode.substr(b + 1, e - b - 1);
            c.typeCode = code + "-" + function + "-" + port + c.typeCode.substr(e);
        }
        break;
    case TValveTerminal:
        if (configurable) {
            combine({window({"10", "15", "18", "26", "32"}, 3, rng),
                     subset({"CPX", "DP", "EC", "IO", "PN", "MP", "ASI", "DN"}, 6, rng),
                     {"8", "16", "24", "32"},
                     {"", "E", "H"}},
                    code, out);
        } else {
            combine({window({"10", "15", "18", "26"}, 2, rng),
                     {"AP", "EP", "VP", "BP"},
                     subset({"2", "4", "6", "8", "10", "12"}, 4, rng),
                     {"", "S"}},
                    code, out);
        }
        break;
    case TSensor:
        combine({subset({"8M", "8N", "10", "25", "T", "C"}, 3, rng),
                 subset({"PS", "NS", "DS", "PO"}, 2, rng),
                 {"24V"},
                 {"K"},
                 subset({"0,3", "0,5", "2,5", "5,0", "7,5", "10,0"}, 4, rng),
                 subset({"OE", "M8D", "M12", "LED"}, 2, rng)},
                code, out);
        break;
    case TGripper:
        combine({window({"6", "10", "12", "16", "20", "25", "32", "40", "50", "63", "80"}, 4, rng),
                 subset({"A", "AB", "A-G1", "A-G2", "EX", "P-A"}, 3, rng),
                 {"", "HT", "W"}},
                code, out);
        break;
    case TVacuumGenerator:
        combine({window({"05", "07", "10", "14", "20", "30"}, 3, rng),
                 {"H", "L", "M"},
                 subset({"T1", "T2", "T3", "T4", "Q6", "Q8", "PI"}, 4, rng),
                 {"", "B", "V1"}},
                code, out);
        break;
    case TSuctionCup:
        combine(
            {window({"2", "3.5", "5", "6", "8", "10", "15", "20", "25", "30", "40", "50", "60", "80", "100"},
                    6, rng),
             {"R", "RE", "ED", "OV"},
             subset({"SI", "NBR", "PUR", "FKM", "NR", "HNBR"}, 3, rng)},
            code, out);
        break;
    case TPressureRegulator:
        combine({window({"M5", "1/8", "1/4", "3/8", "1/2", "3/4", "1"}, 3, rng),
                 {"D"},
                 subset({"2", "4", "7", "12", "16"}, 3, rng),
                 subset({"MICRO", "MINI", "MIDI", "MAXI"}, 2, rng),
                 {"", "B", "K", "AS"}},
                code, out);
        break;
    case TFilter:
        combine({window({"M5", "1/8", "1/4", "3/8", "1/2", "3/4", "1"}, 3, rng),
                 {"D"},
                 {"5M", "40M", "01M"},
                 subset({"MICRO", "MINI", "MIDI", "MAXI"}, 2, rng),
                 {"A", "H", "MA"},
                 {"", "B"}},
                code, out);
        break;
    case TSilencer:
        combine({{"GM3", "GM5", "GM7", "G1/8", "G1/4", "G3/8", "G1/2", "R1/8", "R1/4", "R3/8", "R1/2"},
                 {"", "B", "S", "P", "H", "MS", "A"}},
                code, out);
        break;
    case TFitting:
        combine({subset({"M3", "M5", "M7", "G1/8", "G1/4", "G3/8", "G1/2", "R1/8", "R1/4", "R3/8", "R1/2",
                         "UNF10/32", "NPT1/8", "NPT1/4"},
                        6, rng),
                 window({"3", "4", "6", "8", "10", "12", "14", "16"}, 4, rng),
                 {"", "I", "K", "SA", "U"}},
                code, out);
        break;
    case TTubing: {
        std::vector<Candidate> sizes;
        combine({window({"3", "4", "6", "8", "10", "12", "14", "16"}, 4, rng)}, code, sizes);
        const Strings walls = subset({"0.5", "0.75", "1", "1.25", "1.5", "2"}, 4, rng);
        const Strings colours = subset({"BL", "SW", "GE", "RT", "GN", "NT", "SI", "TR"}, 5, rng);
        const bool cutToLength = series.mode == SeriesMode::Length;
        const Strings reels = cutToLength ? Strings{""} : Strings{"50", "100", "200"};
        for (const Candidate& s : sizes) {
            for (const std::string& wall : walls) {
                for (const std::string& colour : colours) {
                    for (const std::string& reel : reels) {
                        const std::string base = code + "-" + s.size + "X" + wall + "-" + colour;
                        out.push_back({cutToLength ? base + "-" : base + "-" + reel, s.size});
                    }
                }
            }
        }
        break;
    }
    case TCable:
        combine(
            {subset({"M8G3", "M8G4", "M8W3", "M8W4", "M12G4", "M12G5", "M12W4", "M12W5", "M12G8"}, 4, rng),
             {"K"},
             subset({"0.3", "0.5", "1.5", "2.5", "5", "7.5", "10", "15"}, 5, rng),
             subset({"LE3", "LE4", "LE5", "OE", "M8G3", "M12G4"}, 3, rng)},
            code, out);
        break;
    case TConnector:
        combine({subset({"M8", "M12", "M16", "7/8"}, 2, rng),
                 subset({"3GS", "4GS", "5GS", "8GS", "4WS", "5WS", "12GD"}, 4, rng),
                 {"PG7", "PG9", "M16", "CB"}},
                code, out);
        break;
    case TShockAbsorber:
        combine({window({"4", "5", "7", "8", "10", "12", "16", "20", "25", "32"}, 4, rng),
                 subset({"4", "5", "6", "8", "10", "12", "15", "20", "25", "40"}, 5, rng),
                 {"C", "P", "CH", "F", "K"}},
                code, out);
        break;
    case TBracket:
        combine({window({"8", "10", "12", "16", "20", "25", "32", "40", "50", "63", "80", "100", "125", "160",
                         "200"},
                        5, rng),
                 {"", "R3", "V2A", "S", "W", "HN", "SN", "LN", "FN", "ZN"}},
                code, out);
        break;
    default:
        throw std::logic_error("no type-code pattern for this noun");
    }
    return out;
}

// Sizes of a set of series whose total is fixed: proportional to their weights, never above
// what a series can offer; what a full series cannot take goes to the others.
std::vector<int> distribute(int total, const std::vector<int>& weights, const std::vector<int>& capacity)
{
    std::vector<int> result(weights.size(), 0);
    int remaining = total;
    std::vector<bool> full(weights.size(), false);
    while (remaining > 0) {
        long long weightSum = 0;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (!full[i]) {
                weightSum += weights[i];
            }
        }
        if (weightSum == 0) {
            throw std::runtime_error("the series cannot hold all articles");
        }
        int given = 0;
        for (std::size_t i = 0; i < weights.size() && given < remaining; ++i) {
            if (full[i]) {
                continue;
            }
            int share = int(std::max<long long>(1, (long long)remaining * weights[i] / weightSum));
            share = std::min({share, capacity[i] - result[i], remaining - given});
            result[i] += share;
            given += share;
            if (result[i] == capacity[i]) {
                full[i] = true;
            }
        }
        remaining -= given;
    }
    return result;
}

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

int headingOfNoun(int noun)
{
    for (std::size_t h = 0; h < kHeadings.size(); ++h) {
        const auto& nouns = kHeadings[h].nouns;
        if (std::find(nouns.begin(), nouns.end(), noun) != nouns.end()) {
            return int(h);
        }
    }
    throw std::logic_error("noun without heading");
}

int nounRankInHeading(int noun)
{
    const auto& nouns = kHeadings[std::size_t(headingOfNoun(noun))].nouns;
    return int(std::find(nouns.begin(), nouns.end(), noun) - nouns.begin());
}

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

struct SeriesPlan
{
    Series series;
    std::vector<Candidate> candidates;
    int fixedCount = -1; // -1: share of the ordinary remainder
    int weight = 100;
};

void Builder::planSeries()
{
    Random rng = root.stream(1);
    Random patterns = root.stream(2);
    CodeMaker codes(root.stream(3));
    const std::string standard = builddata::kDefaultArticleTypeCode;
    const std::string defaultCode = standard.substr(0, standard.find('-'));
    codes.reserve(defaultCode);

    // Each noun is sold in a few qualities; the second tree level groups series by them.
    std::vector<std::vector<int>> qualifiers(kNounCount);
    for (int noun = 0; noun < kNounCount; ++noun) {
        std::vector<int> all(kQualifierCount);
        std::iota(all.begin(), all.end(), 0);
        rng.shuffle(all);
        all.resize(std::size_t(rng.between(3, 5)));
        std::sort(all.begin(), all.end());
        qualifiers[std::size_t(noun)] = all;
    }

    std::vector<SeriesPlan> plans;
    auto add = [&](int noun, SeriesMode mode, LengthForm form, std::string code, int fixedCount, int weight,
                   BuildRole role = BuildRole::None) {
        SeriesPlan plan;
        plan.series.code = code.empty() ? codes.make() : code;
        plan.series.role = role;
        plan.series.noun = noun;
        plan.series.mode = mode;
        plan.series.lengthForm = form;
        plan.series.qualifier = rng.pick(qualifiers[std::size_t(noun)]);
        plan.series.material = rng.pick(kNouns[std::size_t(noun)].materials);
        plan.fixedCount = fixedCount;
        plan.weight = weight;
        plans.push_back(std::move(plan));
    };

    for (int noun = 0; noun < kNounCount; ++noun) {
        const NounProfile& profile = kNouns[std::size_t(noun)];
        for (int i = 0; i < profile.ordinarySeries; ++i) {
            const bool defaultSeries = noun == TCylinder && i == 0;
            add(noun, SeriesMode::Ordinary, LengthForm::None, defaultSeries ? defaultCode : "", -1,
                defaultSeries ? 260 : profile.weight * rng.between(50, 150) / 100,
                defaultSeries ? BuildRole::DefaultArticle : BuildRole::None);
        }
    }
    const auto configurable = [&](int noun, int series, int size) {
        for (int i = 0; i < series; ++i) {
            add(noun, SeriesMode::Configurable, LengthForm::None, "", size * rng.between(85, 115) / 100, 0);
        }
    };
    configurable(TValveTerminal, 10, 70);
    configurable(TCylinder, 6, 60);
    configurable(TGripper, 3, 40);
    configurable(TValve, 3, 20);
    // Configurable series behind the build's extra identification-code prefixes, and one for the
    // articles whose codes have two lines by the build's own list.
    const int prefixNouns[] = {TCylinder, TValve, TValveTerminal, TGripper};
    int prefixSeries = 0;
    for (const char* prefix : builddata::kExtraIdCodePrefixes) {
        std::string code;
        for (char letter : std::string("MRVBTKLN")) {
            code = std::string(prefix) + letter;
            if (codes.reserve(code)) {
                break;
            }
        }
        add(prefixNouns[prefixSeries++ % 4], SeriesMode::Configurable, LengthForm::None, code, 5, 0,
            BuildRole::IdCodePrefix);
    }
    add(TValveTerminal, SeriesMode::Configurable, LengthForm::None, "",
        int(std::size(builddata::kExtraTwoLineIdCodeArticles)), 0, BuildRole::TwoLineIdCode);

    for (LengthForm form : {LengthForm::FourBlanks, LengthForm::FourBlanks, LengthForm::FourBlanks,
                            LengthForm::FourBlanks, LengthForm::DashBlankDash, LengthForm::Ellipsis}) {
        add(TCylinder, SeriesMode::Length, form, "", form == LengthForm::FourBlanks ? 80 : 60, 0);
    }
    add(TTubing, SeriesMode::Length, LengthForm::TrailingDash, "", 75, 0);
    add(TTubing, SeriesMode::Length, LengthForm::TrailingDash, "", 75, 0);

    int fixedTotal = 0;
    std::vector<int> weights;
    std::vector<int> capacities;
    std::vector<std::size_t> shared;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        plans[i].candidates = candidates(plans[i].series, patterns);
        const int capacity = int(plans[i].candidates.size());
        if (plans[i].fixedCount >= 0) {
            plans[i].fixedCount = std::min(plans[i].fixedCount, capacity);
            fixedTotal += plans[i].fixedCount;
        } else {
            shared.push_back(i);
            weights.push_back(plans[i].weight);
            capacities.push_back(capacity);
        }
    }
    const std::vector<int> counts = distribute(kArticleCount - fixedTotal, weights, capacities);
    for (std::size_t k = 0; k < shared.size(); ++k) {
        plans[shared[k]].fixedCount = counts[k];
    }

    // Tree order: heading, noun, quality, then the series code.
    std::sort(plans.begin(), plans.end(), [](const SeriesPlan& a, const SeriesPlan& b) {
        const auto key = [](const Series& s) {
            return std::make_tuple(headingOfNoun(s.noun), nounRankInHeading(s.noun), s.qualifier, s.code);
        };
        return key(a.series) < key(b.series);
    });

    Random picker = root.stream(4);
    for (SeriesPlan& plan : plans) {
        std::vector<std::size_t> order(plan.candidates.size());
        std::iota(order.begin(), order.end(), 0);
        picker.shuffle(order);
        order.resize(std::size_t(plan.fixedCount));
        if (plan.series.role == BuildRole::DefaultArticle) {
            const auto wanted =
                std::find_if(plan.candidates.begin(), plan.candidates.end(), [](const Candidate& c) {
                    return c.typeCode == builddata::kDefaultArticleTypeCode;
                });
            const std::size_t at = std::size_t(wanted - plan.candidates.begin());
            if (std::find(order.begin(), order.end(), at) == order.end()) {
                order.back() = at;
            }
        }
        std::sort(order.begin(), order.end());
        std::vector<Candidate> picked;
        for (std::size_t i : order) {
            picked.push_back(plan.candidates[i]);
        }
        cat.series.push_back(plan.series);
        chosen.push_back(std::move(picked));
    }
}

std::string packingUnit(int noun, Random& rng)
{
    const int roll = int(rng.below(1000));
    switch (noun) {
    case TFitting:
        return roll < 400 ? "10" : roll < 750 ? "10;100" : roll < 900 ? "1;10" : "1";
    case TSilencer:
        return roll < 500 ? "1;10" : "1";
    case TSuctionCup:
        return roll < 300 ? "1;10" : "1";
    case TConnector:
        return roll < 200 ? "1;24" : "1";
    case TBracket:
        return roll < 100 ? "1;24" : roll < 200 ? "2" : "1";
    case TCable:
        return roll < 50 ? "1;10" : "1";
    default:
        return roll < 10 ? "1;24" : "1";
    }
}

void Builder::makeArticles()
{
    Random rng = root.stream(5);
    for (std::size_t s = 0; s < cat.series.size(); ++s) {
        Series& series = cat.series[s];
        for (const Candidate& candidate : chosen[s]) {
            Article a;
            a.typeCode = candidate.typeCode;
            a.sizeLabel = candidate.size;
            a.series = int(s);
            int material = series.material;
            if (rng.chance(200)) {
                material = int(rng.below(kMaterialCount));
            }
            a.designation =
                series.noun * kQualifierCount * kMaterialCount + series.qualifier * kMaterialCount + material;
            if (a.designation >= kDesignationCount) {
                a.designation =
                    series.noun * kQualifierCount * kMaterialCount + series.qualifier * kMaterialCount;
            }
            const bool isDefault = a.typeCode == builddata::kDefaultArticleTypeCode;
            switch (series.mode) {
            case SeriesMode::Configurable:
                a.kind = "F";
                a.packingUnit = "1";
                break;
            case SeriesMode::Length:
                a.kind = "X";
                a.packingUnit = "1";
                break;
            case SeriesMode::Ordinary: {
                a.packingUnit = isDefault ? "1" : packingUnit(series.noun, rng);
                const int roll = int(rng.below(1000));
                if (!isDefault) {
                    a.kind = roll < 4 ? "HGO" : roll < 6 ? "FDT" : roll < 7 ? "E" : "";
                }
                break;
            }
            }
            series.articles.push_back(int(cat.articles.size()));
            cat.articles.push_back(std::move(a));
        }
    }
    // A few articles point at a designation that BNN_ID does not have, as stale data does.
    int marked = 0;
    for (Series& series : cat.series) {
        if (series.noun == TBracket && series.mode == SeriesMode::Ordinary && series.articles.size() > 10 &&
            marked < 3) {
            cat.articles[std::size_t(series.articles[5])].designation = kUnknownDesignation;
            ++marked;
        }
    }
    if (int(cat.articles.size()) != kArticleCount) {
        throw std::runtime_error("article count mismatch");
    }
    int sortKey = 0;
    for (const Series& series : cat.series) {
        for (int index : series.articles) {
            cat.articles[std::size_t(index)].sortKey = sortKey++;
        }
    }
}

std::array<std::string, 26> namesOf(const std::function<std::string(int productLanguage)>& name)
{
    std::array<std::string, 26> names;
    for (int b = 1; b <= kNodeLanguages; ++b) {
        names[std::size_t(b - 1)] = name(productLanguageOfNodeLanguage(b));
    }
    return names;
}

void Builder::buildTree()
{
    Random rng = root.stream(6);
    // Count the fixed levels first: the leaves get whatever the node total leaves over.
    std::set<std::pair<int, int>> families;
    for (const Series& s : cat.series) {
        families.insert({s.noun, s.qualifier});
    }
    const int leafTotal =
        kTreeNodeCount - 1 - int(kHeadings.size()) - int(families.size()) - int(cat.series.size());
    if (leafTotal < int(cat.series.size())) {
        throw std::runtime_error("too few tree nodes for one leaf per series");
    }
    std::vector<int> leaves(cat.series.size(), 1);
    {
        using Entry = std::pair<double, int>; // priority, -series (lowest index first on ties)
        std::priority_queue<Entry> queue;
        for (std::size_t s = 0; s < cat.series.size(); ++s) {
            queue.push({double(cat.series[s].articles.size()) / 2.0, -int(s)});
        }
        for (int extra = leafTotal - int(cat.series.size()); extra > 0;) {
            const auto [priority, negIndex] = queue.top();
            queue.pop();
            const std::size_t s = std::size_t(-negIndex);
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
            const int extra = roll < 3 ? 4 : roll < 13 ? 3 : roll < 43 ? 2 : roll < 163 ? 1 : 0;
            const auto& pool = leavesOfNoun[std::size_t(series.noun)];
            for (int e = 0; e < extra * 3 && int(a.nodes.size()) < 1 + extra; ++e) {
                const int id = rng.pick(pool);
                if (std::find(a.nodes.begin(), a.nodes.end(), id) == a.nodes.end()) {
                    a.nodes.push_back(id);
                }
            }
            const bool firstOfLeaf =
                i == 0 || cat.articles[std::size_t(series.articles[i - 1])].leaf != a.leaf;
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

void Builder::assignPartNumbers()
{
    Random rng = root.stream(7);
    const std::uint64_t defaultPartNo = std::stoull(builddata::kDefaultArticlePartNo);
    numbers.take(defaultPartNo);
    std::vector<std::uint64_t> twoLine;
    for (const char* p : builddata::kExtraTwoLineIdCodeArticles) {
        twoLine.push_back(std::stoull(p));
        numbers.take(twoLine.back());
    }
    for (Series& series : cat.series) {
        if (series.role == BuildRole::TwoLineIdCode) {
            for (std::size_t i = 0; i < series.articles.size(); ++i) {
                cat.articles[std::size_t(series.articles[i])].partNo = std::to_string(twoLine.at(i));
            }
            continue;
        }
        // Part numbers come in blocks per series, with gaps, like a maker hands them out.
        const int roll = int(rng.below(1000));
        const int digits = roll < 100 ? 5 : roll < 650 ? 6 : roll < 980 ? 7 : 8;
        std::uint64_t low = 1;
        for (int i = 1; i < digits; ++i) {
            low *= 10;
        }
        const std::uint64_t span = low * 9 - series.articles.size() * 4;
        std::uint64_t next =
            series.role == BuildRole::DefaultArticle ? defaultPartNo - 150 : low + rng.below(span);
        for (int index : series.articles) {
            Article& a = cat.articles[std::size_t(index)];
            if (a.typeCode == builddata::kDefaultArticleTypeCode) {
                a.partNo = builddata::kDefaultArticlePartNo;
                continue;
            }
            while (!numbers.take(next)) {
                ++next;
            }
            a.partNo = std::to_string(next);
            next += rng.chance(250) ? std::uint64_t(rng.between(2, 4)) : 1;
        }
    }

    // Rows are numbered in text order of the part numbers.
    std::vector<int> order(cat.articles.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return cat.articles[std::size_t(a)].partNo < cat.articles[std::size_t(b)].partNo;
    });
    std::vector<int> newIndex(order.size());
    std::vector<Article> sorted;
    sorted.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        newIndex[std::size_t(order[i])] = int(i);
        sorted.push_back(std::move(cat.articles[std::size_t(order[i])]));
    }
    cat.articles = std::move(sorted);
    for (Series& series : cat.series) {
        for (int& index : series.articles) {
            index = newIndex[std::size_t(index)];
        }
    }
}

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

void Builder::assignPictures()
{
    Random rng = root.stream(8);
    std::vector<Strings> symbolPool(kNounCount);
    for (int noun = 0; noun < kNounCount; ++noun) {
        if (hasSymbol(noun)) {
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
            symbols = {rng.pick(pool), rng.pick(pool)};
        }
        Strings leafPictures;
        for (std::size_t l = 0; l < series.leafIds.size(); ++l) {
            leafPictures.push_back(std::to_string(numbers.fresh(rng.between(5, 7), rng)));
        }
        for (int index : series.articles) {
            Article& a = cat.articles[std::size_t(index)];
            const int roll = int(rng.below(1000));
            if (roll < 10) {
                a.picture.clear();
            } else if (roll < 160) {
                a.picture = std::to_string(numbers.fresh(rng.between(5, 7), rng));
            } else {
                a.picture = leafPictures[std::size_t(a.leaf)];
            }
            if (!symbols.empty() && !rng.chance(30)) {
                a.symbol = rng.pick(symbols);
            }
        }
    }
    // A node's photo is that of the first article of its first leaf that has one.
    std::vector<std::string> picture(cat.nodes.size() + 1);
    for (const Series& series : cat.series) {
        for (int index : series.articles) {
            const Article& a = cat.articles[std::size_t(index)];
            const int leafId = series.leafIds[std::size_t(a.leaf)];
            if (picture[std::size_t(leafId)].empty() && !a.picture.empty()) {
                picture[std::size_t(leafId)] = a.partNo;
            }
        }
    }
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

void Builder::buildAccessories()
{
    Random rng = root.stream(9);
    // Accessory members are ordinary articles of the source nouns' ordinary series.
    std::vector<std::vector<int>> sourceSeries(kNounCount);
    for (std::size_t s = 0; s < cat.series.size(); ++s) {
        if (cat.series[s].mode == SeriesMode::Ordinary) {
            sourceSeries[std::size_t(cat.series[s].noun)].push_back(int(s));
        }
    }
    // Stale accessory data: a few members point at articles that left the catalogue.
    Strings retired;
    for (int i = 0; i < 40; ++i) {
        retired.push_back(std::to_string(numbers.fresh(6, rng)));
    }

    for (std::size_t s = 0; s < cat.series.size(); ++s) {
        Series& host = cat.series[s];
        const NounProfile& profile = kNouns[std::size_t(host.noun)];
        if (profile.accessoryGroups.empty() || !rng.chance(profile.accessoryPerMille)) {
            continue;
        }
        std::vector<std::vector<int>> leafLinks(host.leafIds.size());
        for (std::size_t leaf = 0; leaf < host.leafIds.size(); ++leaf) {
            std::vector<int> groups = profile.accessoryGroups;
            rng.shuffle(groups);
            groups.resize(std::min<std::size_t>(groups.size(), std::size_t(rng.between(1, 3))));
            const auto recommended =
                std::find(profile.accessoryGroups.begin(), profile.accessoryGroups.end(), int(GRecommended));
            if (recommended != profile.accessoryGroups.end() && rng.chance(600) &&
                std::find(groups.begin(), groups.end(), int(GRecommended)) == groups.end()) {
                groups.front() = GRecommended;
            }
            std::sort(groups.begin(), groups.end());
            for (int group : groups) {
                AccessoryLink link;
                link.group = group;
                const int members = rng.between(1, 5);
                for (int m = 0; m < members; ++m) {
                    const int noun = rng.pick(kGroupSources[std::size_t(group)]);
                    const auto& pool = sourceSeries[std::size_t(noun)];
                    if (pool.empty()) {
                        continue;
                    }
                    const int sourceIndex = rng.pick(pool);
                    if (sourceIndex == int(s)) {
                        continue;
                    }
                    const Series& source = cat.series[std::size_t(sourceIndex)];
                    // Accessories of a similar size: the same relative position in the series.
                    const std::size_t at = std::min(source.articles.size() - 1,
                                                    source.articles.size() * leaf /
                                                            std::max<std::size_t>(1, host.leafIds.size()) +
                                                        std::size_t(rng.below(3)));
                    const std::string& partNo = cat.articles[std::size_t(source.articles[at])].partNo;
                    if (std::find(link.partNos.begin(), link.partNos.end(), partNo) == link.partNos.end()) {
                        link.partNos.push_back(partNo);
                    }
                }
                if (rng.chance(20)) {
                    link.partNos.push_back(rng.pick(retired));
                }
                if (link.partNos.empty()) {
                    continue;
                }
                leafLinks[leaf].push_back(int(cat.links.size()));
                cat.links.push_back(std::move(link));
            }
        }
        for (int index : host.articles) {
            Article& a = cat.articles[std::size_t(index)];
            const std::vector<int>& available = leafLinks[std::size_t(a.leaf)];
            const int roll = int(rng.below(1000));
            if (roll < 50 || available.empty()) {
                continue;
            }
            a.links = roll < 150 ? std::vector<int>{available.front()} : available;
        }
    }
    // Every group should be in use somewhere; give unused ones a link on a valve terminal.
    std::vector<bool> used(kAccessoryGroupCount, false);
    for (const AccessoryLink& link : cat.links) {
        used[std::size_t(link.group)] = true;
    }
    for (int group = 0; group < kAccessoryGroupCount; ++group) {
        if (used[std::size_t(group)]) {
            continue;
        }
        AccessoryLink link;
        link.group = group;
        const int noun = kGroupSources[std::size_t(group)].front();
        const Series& source = cat.series[std::size_t(sourceSeries[std::size_t(noun)].front())];
        for (std::size_t i = 0; i < std::min<std::size_t>(3, source.articles.size()); ++i) {
            link.partNos.push_back(cat.articles[std::size_t(source.articles[i])].partNo);
        }
        for (const Series& host : cat.series) {
            if (host.noun == TValveTerminal && host.mode == SeriesMode::Configurable) {
                Article& a = cat.articles[std::size_t(host.articles.front())];
                a.links.push_back(int(cat.links.size()));
                break;
            }
        }
        cat.links.push_back(std::move(link));
    }
    for (Article& a : cat.articles) {
        std::sort(a.links.begin(), a.links.end());
    }
}

// Series that exist for the build's fixed extra lists stay out of the sampled lists, so that the
// extras remain extras.
bool isBuildSeries(const Series& series)
{
    return series.role == BuildRole::TwoLineIdCode || series.role == BuildRole::IdCodePrefix;
}

// Up to count article indices matching the filter, drawn at random, returned in PARTNO_ order.
std::vector<int> sample(const Catalogue& cat, std::size_t count, Random& rng,
                        const std::function<bool(const Article&, const Series&)>& filter)
{
    std::vector<int> pool;
    for (std::size_t i = 0; i < cat.articles.size(); ++i) {
        const Article& a = cat.articles[i];
        if (filter(a, cat.series[std::size_t(a.series)])) {
            pool.push_back(int(i));
        }
    }
    if (pool.size() < count) {
        throw std::runtime_error("too few articles to sample a list of " + std::to_string(count) + " from (" +
                                 std::to_string(pool.size()) + ")");
    }
    rng.shuffle(pool);
    pool.resize(count);
    std::sort(pool.begin(), pool.end());
    return pool;
}

Strings partNumbers(const Catalogue& cat, const std::vector<int>& indices)
{
    Strings result;
    for (int i : indices) {
        result.push_back(cat.articles[std::size_t(i)].partNo);
    }
    return result;
}

void Builder::buildLists()
{
    Random rng = root.stream(10);
    const int n = int(cat.articles.size());
    const int defaultIndex = cat.find(builddata::kDefaultArticlePartNo);
    static constexpr int kRegionSizes[kRegionCount] = {34791, 34512, 31800, 32104,
                                                       33417, 32659, 32022, 32876};
    static constexpr int kCoreSizes[kRegionCount] = {2959, 2614, 976, 1128, 2287, 1503, 1071, 1392};
    for (int r = 0; r < kRegionCount; ++r) {
        // A region lacks whole series more often than single articles.
        std::vector<std::uint64_t> seriesScore(cat.series.size());
        for (auto& score : seriesScore) {
            score = rng.below(1000);
        }
        std::vector<std::pair<std::uint64_t, int>> ranked;
        for (int i = 0; i < n; ++i) {
            ranked.push_back(
                {seriesScore[std::size_t(cat.articles[std::size_t(i)].series)] * 3 + rng.below(1000), i});
        }
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        std::vector<bool> excluded(std::size_t(n), false);
        int toExclude = n - kRegionSizes[r];
        for (const auto& [score, i] : ranked) {
            if (toExclude == 0) {
                break;
            }
            if (i != defaultIndex) {
                excluded[std::size_t(i)] = true;
                --toExclude;
            }
        }
        std::vector<int> core;
        for (int i = 0; i < n; ++i) {
            if (!excluded[std::size_t(i)]) {
                cat.regionalArticles[std::size_t(r)].push_back(cat.articles[std::size_t(i)].partNo);
                if (cat.articles[std::size_t(i)].kind.empty()) {
                    core.push_back(i);
                }
            }
        }
        rng.shuffle(core);
        core.resize(std::size_t(kCoreSizes[r]));
        const bool homeRegion = r == 0 || r == 1; // DACH, EMEA
        if (homeRegion && std::find(core.begin(), core.end(), defaultIndex) == core.end()) {
            core.back() = defaultIndex;
        }
        // The core-range lists are kept by family, not by part number.
        std::sort(core.begin(), core.end(), [this](int a, int b) {
            return cat.articles[std::size_t(a)].sortKey < cat.articles[std::size_t(b)].sortKey;
        });
        cat.coreRange[std::size_t(r)] = partNumbers(cat, core);
    }

    cat.relatedDatasheets =
        partNumbers(cat, sample(cat, kRelatedDatasheetCount, rng, [](const Article&, const Series& s) {
                        return s.noun <= TPressureRegulator || s.noun == TShockAbsorber || s.noun == TFilter;
                    }));
    const auto configurable = [](const Article& a, const Series& s) {
        return a.kind == "F" && !isBuildSeries(s);
    };
    cat.appquay = partNumbers(cat, sample(cat, kAppquayCount, rng, configurable));
    cat.idCodeTool =
        partNumbers(cat, sample(cat, kIdCodeToolCount, rng, [&](const Article& a, const Series& s) {
                        return configurable(a, s) && (s.noun == TValveTerminal || s.noun == TCylinder);
                    }));
    cat.twoLineIdCode =
        partNumbers(cat, sample(cat, kTwoLineIdCodeCount, rng, [&](const Article& a, const Series& s) {
                        return configurable(a, s) && s.noun == TValveTerminal;
                    }));

    // Identification codes begin like the type codes of configurable series, then of others.
    std::set<std::string> extras;
    for (const char* prefix : builddata::kExtraIdCodePrefixes) {
        extras.insert(prefix);
    }
    std::set<std::string> prefixes;
    Strings others;
    for (const Series& s : cat.series) {
        const std::string prefix = s.code.substr(0, 2);
        if (extras.count(prefix) != 0) {
            continue;
        }
        if (s.mode == SeriesMode::Configurable) {
            prefixes.insert(prefix);
        } else {
            others.push_back(prefix);
        }
    }
    rng.shuffle(others);
    for (std::size_t i = 0; i < others.size() && int(prefixes.size()) < kIdCodePrefixCount; ++i) {
        prefixes.insert(others[i]);
    }
    while (int(prefixes.size()) < kIdCodePrefixCount) {
        const std::string prefix{char('A' + rng.below(26)), char('A' + rng.below(26))};
        if (extras.count(prefix) == 0) {
            prefixes.insert(prefix);
        }
    }
    if (int(prefixes.size()) != kIdCodePrefixCount) {
        throw std::runtime_error("more identification-code prefixes than the list holds");
    }
    cat.idCodePrefixes.assign(prefixes.begin(), prefixes.end());

    for (int i :
         sample(cat, kXLengthCount, rng, [](const Article&a, const Series&) { return a.kind == "X"; })) {
        const Article& a = cat.articles[std::size_t(i)];
        XLength x;
        x.partNo = a.partNo;
        if (cat.series[std::size_t(a.series)].noun == TTubing) {
            x.unit = "m";
            x.minValue = rng.pick(Strings{"0.5", "1", "0.25", "2"});
            x.maxValue = rng.pick(Strings{"50", "100", "200", "500"});
        } else {
            const int bore = std::stoi(a.sizeLabel);
            x.unit = "mm";
            x.minValue = rng.pick(Strings{"1", "2", "5", "10", "1.5"});
            x.maxValue = bore <= 16   ? rng.pick(Strings{"200", "300", "500"})
                         : bore <= 40 ? rng.pick(Strings{"500", "1000", "1500"})
                                      : rng.pick(Strings{"1000", "2000", "2500", "3000"});
        }
        cat.xLengths.push_back(std::move(x));
    }

    static const Strings surnames = {
        "MUELLER", "SCHMIDT",  "SCHNEIDER", "FISCHER",  "WEBER",  "MEYER",   "WAGNER",    "BECKER",
        "SCHULZ",  "HOFFMANN", "KOCH",      "RICHTER",  "KLEIN",  "WOLF",    "SCHROEDER", "NEUMANN",
        "SCHWARZ", "BRAUN",    "KRUEGER",   "LANGE",    "WERNER", "KRAUSE",  "LEHMANN",   "SMITH",
        "JONES",   "TAYLOR",   "BROWN",     "WILSON",   "EVANS",  "THOMAS",  "JOHNSON",   "ROBERTS",
        "WALKER",  "WRIGHT",   "MARTIN",    "BERNARD",  "DUBOIS", "DURAND",  "MOREAU",    "ROSSI",
        "RUSSO",   "FERRARI",  "ESPOSITO",  "BIANCHI",  "GARCIA", "LOPEZ",   "MARTINEZ",  "SANCHEZ",
        "PEREZ",   "NOVAK",    "HORVAT",    "NOWAK",    "JANSEN", "DEVRIES", "SUZUKI",    "TANAKA",
        "WANG",    "ZHANG",    "KIM",       "PARK",     "SILVA",  "SANTOS",  "YILMAZ",    "KAYA",
        "NIELSEN", "HANSEN",   "LARSSON",   "KORHONEN", "IVANOV", "POPESCU", "KOVACS",    "PAPADOPO"};
    std::set<std::string> users;
    while (int(users.size()) < kPriceUserCount) {
        const std::string& surname = rng.pick(surnames);
        const char initial = char('A' + rng.below(26));
        const int form = int(rng.below(10));
        if (form < 5) {
            users.insert(surname.substr(0, 8) + initial);
        } else if (form < 8) {
            users.insert(std::string(1, initial) + surname.substr(0, 7));
        } else {
            users.insert("NV" + std::to_string(rng.between(10000, 99999)));
        }
    }
    cat.priceUsers.assign(users.begin(), users.end());
}

void Builder::buildOutdated()
{
    Random rng = root.stream(11);
    CodeMaker codes(root.stream(12));
    for (const Series& s : cat.series) {
        codes.reserve(s.code);
    }
    std::vector<Series> old;
    std::vector<std::vector<Candidate>> oldCandidates;
    std::vector<int> weights;
    std::vector<int> capacities;
    for (int i = 0; i < 170; ++i) {
        Series s;
        s.code = codes.make();
        s.noun = int(rng.below(kNounCount));
        s.qualifier = int(rng.below(kQualifierCount));
        s.material = rng.pick(kNouns[std::size_t(s.noun)].materials);
        oldCandidates.push_back(candidates(s, rng));
        capacities.push_back(int(oldCandidates.back().size()));
        weights.push_back(rng.between(50, 150));
        old.push_back(std::move(s));
    }
    const std::vector<int> counts = distribute(kOutdatedCount, weights, capacities);
    for (std::size_t s = 0; s < old.size(); ++s) {
        std::vector<Candidate>& pool = oldCandidates[s];
        rng.shuffle(pool);
        for (int k = 0; k < counts[s]; ++k) {
            OutdatedArticle o;
            const int roll = int(rng.below(1000));
            o.partNo = std::to_string(numbers.fresh(roll < 250 ? 5 : roll < 800 ? 6 : 7, rng));
            o.typeCode = pool[std::size_t(k)].typeCode;
            if (rng.chance(80)) {
                // Wording from before the current designation list: stays English everywhere.
                o.description = std::string(term(old[s].noun, kEnglishProductLanguage)) +
                                rng.pick(Strings{", old design", ", replaced", " kit, discontinued"});
            } else {
                int designation = old[s].noun * kQualifierCount * kMaterialCount +
                                  int(rng.below(kQualifierCount)) * kMaterialCount +
                                  int(rng.below(kMaterialCount));
                designation = std::min(designation, kDesignationCount - 1);
                o.description = designationText(designation, kEnglishProductLanguage);
            }
            cat.outdated.push_back(std::move(o));
        }
    }
    std::sort(cat.outdated.begin(), cat.outdated.end(),
              [](const OutdatedArticle& a, const OutdatedArticle& b) { return a.partNo < b.partNo; });
}

void checkConsistency(const Catalogue& cat)
{
    std::unordered_set<std::string> types;
    for (std::size_t i = 0; i < cat.articles.size(); ++i) {
        const Article& a = cat.articles[i];
        if (a.partNo.size() < 5 || a.partNo.size() > 8 || a.partNo.front() == '0' ||
            a.partNo.find_first_not_of("0123456789") != std::string::npos) {
            throw std::runtime_error("malformed part number " + a.partNo);
        }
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

const std::array<AccessoryGroup, kAccessoryGroupCount> kAccessoryGroups = {{
    {"RECOMMENDED", TRecommended},
    {"Ventile", TValve},
    {"Befestigungen", TMountingAttachments},
    {"Verschraubungen", TFitting},
    {"Sensoren", TSensor},
    {"Kabel", TCable},
    {"Schlaeuche", TTubing},
    {"Schalldaempfer", TSilencer},
    {"Regler", TPressureRegulator},
    {"Filter", TFilter},
    {"Greifer", TGripper},
    {"Vakuumerzeuger", TVacuumGenerator},
    {"Sauggreifer", TSuctionCup},
    {"Stecker", TConnector},
    {"Stossdaempfer", TShockAbsorber},
    {"Ventilinseln", TValveTerminal},
    {"Zylinder", TCylinder},
    {"Halterungen", TBracket},
    {"Dichtungen", TSeals},
    {"Ersatzteile", TSpareParts},
    {"Adapter", TAdapters},
    {"Kupplungen", TCouplings},
    {"Werkzeuge", TTools},
    {"Abdeckungen", TCovers},
    {"Anschlussplatten", TSubBases},
    {"Dokumentation", TDocumentation},
    {"Software", TSoftware},
}};

int Catalogue::find(const std::string& partNo) const
{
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
    checkConsistency(builder.cat);
    return std::move(builder.cat);
}

} // namespace kx::catgen
