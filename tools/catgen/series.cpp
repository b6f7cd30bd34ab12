/*
 * Plans the catalogue's series, lists the type codes each series could carry, splits the fixed
 * article total among the series, creates the articles and gives them part numbers. The Builder
 * steps must run in order: planSeries fills cat.series and chosen in step, makeArticles reads
 * chosen[s] for series s to create the articles, and assignPartNumbers numbers them and then
 * reorders cat.articles, rewriting every series' article indices. Each step draws from its own
 * root.stream salt, so changing one step leaves the random choices of the others unchanged.
 * candidates builds type codes by combining value lists per product noun, and distribute shares
 * the free part of the total by weight within capacities.
 */
#include "catalogue/builddata.h"
#include "tools/catgen/builder.h"

#include <algorithm>
#include <numeric>
#include <string_view>

// The first phases: which series each product family has, their type codes, the articles made
// from them and the part numbers those articles get.

namespace kx::catgen::detail {

namespace {

std::string joined(const Strings& parts, std::string_view separator)
{
    // E.g. {"KSZ", "25", "P"} with "-" gives "KSZ-25-P".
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
    // E.g. 13 values with minimum 6: the length is drawn from 6 to 13, then the start from 0 to 13
    // - length, so the run always fits. An empty list gives an empty run.
    minimum = std::min(minimum, values.size());
    const std::size_t length = minimum + std::size_t(rng.below(values.size() - minimum + 1));
    const std::size_t start = std::size_t(rng.below(values.size() - length + 1));
    return Strings(values.begin() + std::ptrdiff_t(start), values.begin() + std::ptrdiff_t(start + length));
}

// Some of the values, in their original order.
Strings subset(const Strings& values, std::size_t minimum, Random& rng)
{
    minimum = std::min(minimum, values.size());
    // Shuffled indices are cut to between minimum and all of them, then sorted back so the kept
    // values keep their list order; e.g. kCushioning with minimum 3 keeps 3, 4 or 5 of its 5
    // values.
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
    // With an empty list there would be no combination at all, so this is treated as a mistake in
    // the value tables.
    if (lists.empty() ||
        std::any_of(lists.begin(), lists.end(), [](const Strings& l) { return l.empty(); })) {
        throw std::logic_error("a type-code part without values");
    }
    // Odometer of positions, one per list, starting at the first value of each.
    std::vector<std::size_t> index(lists.size(), 0);
    while (true) {
        Strings parts{code};
        for (std::size_t i = 0; i < lists.size(); ++i) {
            // An empty value leaves its part out, so lists like {"", "B"} make that part optional.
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
        // The candidate's size is always the first list's value, later kept as the article's size
        // label.
        out.push_back({typeCode, lists[0][index[0]]});
        // Advances the odometer from the last list; when the first list wraps, every combination
        // is done, so the output count is the product of the list sizes.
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

} // namespace

// The type codes a series can have, in type order.
std::vector<Candidate> candidates(const Series& series, Random& rng)
{
    std::vector<Candidate> out;
    const std::string& code = series.code;
    const bool configurable = series.mode == SeriesMode::Configurable;
    switch (series.noun) {
    case TCylinder: {
        // Unlike the other cylinder series, all bores, strokes, cushionings and variants are used:
        // 13 * 13 * 5 * 4 = 3380 candidates.
        if (series.role == BuildRole::DefaultArticle) {
            // The default article's series carries every size; should the fixed type code still
            // not be one of them, it joins the series as it is.
            combine({kBores, kStrokes, kCushioning, kCylinderVariants}, code, out);
            const std::string standard = builddata::kDefaultArticleTypeCode;
            if (std::none_of(out.begin(), out.end(),
                             [&](const Candidate& c) { return c.typeCode == standard; })) {
                // The size is the text between the first dash after the code and the next dash,
                // e.g. "32" for a code shaped like CODE-32-80-P-A.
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
            // Each length form gives its own placeholder between bore and cushioning, e.g.
            // "CODE-25- -PPV-A" for DashBlankDash.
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
            // a, b and e mark the port, the function and the dash after it; the code is rebuilt as
            // code-function-port-rest, e.g. "VX-1/8-5/2-B-24DC" becomes "VX-5/2-1/8-B-24DC". The
            // candidate's size stays the port.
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
        // Only the outer-diameter window goes through combine, to get candidates whose size is the
        // diameter; walls, colours and reels are then crossed by hand.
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
                        // E.g. "CODE-6X1-BL-100" for a reel of 100, or "CODE-6X1-BL-" with a
                        // trailing dash for cut-to-length tubing.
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
    // A noun with no case here cannot produce candidates, so planning stops rather than leaving a
    // series empty.
    default:
        throw std::logic_error("no type-code pattern for this noun");
    }
    return out;
}

// Sizes of a set of series whose total is fixed: proportional to their weights, never above
// what a series can offer; what a full series cannot take goes to the others.
std::vector<int> distribute(int total, const std::vector<int>& weights, const std::vector<int>& capacity)
{
    // Shares are handed out in rounds among series not yet full. E.g. total 100, weights {1, 3},
    // capacities {10, 1000}: round one gives 10 (capped, now full) and 75, leaving 15; round two
    // gives all 15 to the second, ending at {10, 90}.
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
        // Every series is full but articles remain, so the total cannot be placed.
        if (weightSum == 0) {
            throw std::runtime_error("the series cannot hold all articles");
        }
        int given = 0;
        for (std::size_t i = 0; i < weights.size() && given < remaining; ++i) {
            if (full[i]) {
                continue;
            }
            // The floor of 1 keeps each round making progress when integer division would round
            // small shares down to zero.
            int share = int(std::max<long long>(1, (long long)remaining * weights[i] / weightSum));
            // A share never exceeds the series' free capacity or what is still left to give this
            // round.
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

struct SeriesPlan
{
    // The series being planned and every type code it could carry; chosen keeps only fixedCount of
    // them.
    Series series;
    std::vector<Candidate> candidates;
    int fixedCount = -1; // -1: share of the ordinary remainder
    // Only used when fixedCount is -1, as this series' weight in distribute.
    int weight = 100;
};

void Builder::planSeries()
{
    // Salts 1 to 4 split planning into separate streams: series traits, type-code patterns,
    // generated series codes and candidate picking.
    Random rng = root.stream(1);
    Random patterns = root.stream(2);
    CodeMaker codes(root.stream(3));
    const std::string standard = builddata::kDefaultArticleTypeCode;
    const std::string defaultCode = standard.substr(0, standard.find('-'));
    // Registered before any make call, so the default series' code is already reserved in codes
    // when the others are generated.
    codes.reserve(defaultCode);

    // Each noun is sold in a few qualities; the second tree level groups series by them.
    std::vector<std::vector<int>> qualifiers(kNounCount);
    for (int noun = 0; noun < kNounCount; ++noun) {
        // Each noun gets 3 to 5 distinct qualifiers, sorted, and its series pick from these only.
        std::vector<int> all(kQualifierCount);
        std::iota(all.begin(), all.end(), 0);
        rng.shuffle(all);
        all.resize(std::size_t(rng.between(3, 5)));
        std::sort(all.begin(), all.end());
        qualifiers[std::size_t(noun)] = all;
    }

    std::vector<SeriesPlan> plans;
    // An empty code asks codes.make() for one; every call draws a qualifier and a material from
    // rng, so adding or reordering calls changes what later series draw.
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
            // The first ordinary cylinder series holds the default article, with its fixed code
            // and weight 260; the other series get the noun's weight scaled by 50 to 150 percent,
            // e.g. 100 becomes 50 to 150.
            const bool defaultSeries = noun == TCylinder && i == 0;
            add(noun, SeriesMode::Ordinary, LengthForm::None, defaultSeries ? defaultCode : "", -1,
                defaultSeries ? 260 : profile.weight * rng.between(50, 150) / 100,
                defaultSeries ? BuildRole::DefaultArticle : BuildRole::None);
        }
    }
    // Configurable series have a fixed article count of size * 85 to 115 percent, e.g. 70 gives 59
    // to 80.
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
    // Tries the prefix with each letter of "MRVBTKLN" in turn and stops at the first one reserve
    // accepts; the series' nouns cycle through prefixNouns.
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
    // Its count matches the number of listed two-line articles, since assignPartNumbers gives them
    // those numbers by position.
    add(TValveTerminal, SeriesMode::Configurable, LengthForm::None, "",
        int(std::size(builddata::kExtraTwoLineIdCodeArticles)), 0, BuildRole::TwoLineIdCode);

    // Six cylinder length series, four with four blanks at 80 articles each and one each of the
    // two other forms at 60, plus two cut-to-length tubing series below.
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
        // Candidates are built in plan order from the patterns stream; a fixed count is cut to
        // what the series can offer, and the other series share what is left.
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
    // Counts are written back through the plan indices saved in shared, so this must happen before
    // the sort below reorders plans.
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
    // Keeps a random fixedCount of the candidates, then sorts the kept indices so each series
    // lists its type codes in candidate order.
    for (SeriesPlan& plan : plans) {
        std::vector<std::size_t> order(plan.candidates.size());
        std::iota(order.begin(), order.end(), 0);
        picker.shuffle(order);
        order.resize(std::size_t(plan.fixedCount));
        // The default type code is always among the candidates here, so if the draw missed it, it
        // replaces the last kept index.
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
        // cat.series and chosen grow together, so chosen[s] belongs to cat.series[s].
        cat.series.push_back(plan.series);
        chosen.push_back(std::move(picked));
    }
}

std::string packingUnit(int noun, Random& rng)
{
    // Thresholds are per mille, e.g. fittings get "10" 40%, "10;100" 35%, "1;10" 15% and "1" 10%
    // of the time; most other nouns get "1;24" 1% of the time.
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
            // One article in five takes any material instead of its series' material.
            if (rng.chance(200)) {
                material = int(rng.below(kMaterialCount));
            }
            // Mixed-radix index of noun, qualifier and material; when it passes kDesignationCount,
            // the material part is dropped and the index falls back to the noun and qualifier.
            a.designation =
                series.noun * kQualifierCount * kMaterialCount + series.qualifier * kMaterialCount + material;
            if (a.designation >= kDesignationCount) {
                a.designation =
                    series.noun * kQualifierCount * kMaterialCount + series.qualifier * kMaterialCount;
            }
            const bool isDefault = a.typeCode == builddata::kDefaultArticleTypeCode;
            // Configurable articles are "F" and length articles are "X", both sold singly;
            // ordinary ones mostly have no kind, with rare "HGO" (0.4%), "FDT" (0.2%) and "E"
            // (0.1%).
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
                // The default article is always sold singly, with an empty kind.
                a.packingUnit = isDefault ? "1" : packingUnit(series.noun, rng);
                const int roll = int(rng.below(1000));
                if (!isDefault) {
                    a.kind = roll < 4 ? "HGO" : roll < 6 ? "FDT" : roll < 7 ? "E" : "";
                }
                break;
            }
            }
            // Index into cat.articles; it stays valid until assignPartNumbers reorders the
            // articles and remaps it.
            series.articles.push_back(int(cat.articles.size()));
            cat.articles.push_back(std::move(a));
        }
    }
    // A few articles point at a designation that BNN_ID does not have, as stale data does.
    int marked = 0;
    // The sixth article of at most three ordinary bracket series with more than 10 articles gets
    // kUnknownDesignation.
    for (Series& series : cat.series) {
        if (series.noun == TBracket && series.mode == SeriesMode::Ordinary && series.articles.size() > 10 &&
            marked < 3) {
            cat.articles[std::size_t(series.articles[5])].designation = kUnknownDesignation;
            ++marked;
        }
    }
    // Fails, for instance, when the fixed counts alone exceeded kArticleCount, since distribute
    // then gives out nothing.
    if (int(cat.articles.size()) != kArticleCount) {
        throw std::runtime_error("article count mismatch");
    }
    // Sort keys follow tree order, series by series; they are set before part numbers reorder the
    // articles, so SORTTYPE_ still carries tree order.
    int sortKey = 0;
    for (const Series& series : cat.series) {
        for (int index : series.articles) {
            cat.articles[std::size_t(index)].sortKey = sortKey++;
        }
    }
}

void Builder::assignPartNumbers()
{
    // Both lists are taken from numbers before any series is numbered, so the loop below steps
    // past them.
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
                // These series get the listed numbers in order; at throws if a series has more
                // articles than the list.
                cat.articles[std::size_t(series.articles[i])].partNo = std::to_string(twoLine.at(i));
            }
            continue;
        }
        // Part numbers come in blocks per series, with gaps, like a maker hands them out.
        const int roll = int(rng.below(1000));
        // Per mille: 10% of series get 5 digits, 55% get 6, 33% get 7 and 2% get 8.
        const int digits = roll < 100 ? 5 : roll < 650 ? 6 : roll < 980 ? 7 : 8;
        std::uint64_t low = 1;
        for (int i = 1; i < digits; ++i) {
            low *= 10;
        }
        // The start stays at least four numbers per article below the next power of ten, e.g. 6
        // digits and 30 articles give a start between 100000 and 999879.
        const std::uint64_t span = low * 9 - series.articles.size() * 4;
        std::uint64_t next =
            series.role == BuildRole::DefaultArticle ? defaultPartNo - 150 : low + rng.below(span);
        for (int index : series.articles) {
            Article& a = cat.articles[std::size_t(index)];
            // The default article keeps the fixed number as text, and next is not advanced for it.
            if (a.typeCode == builddata::kDefaultArticleTypeCode) {
                a.partNo = builddata::kDefaultArticlePartNo;
                continue;
            }
            // next moves up until take accepts it, and one article in four leaves a gap of 1 to 3
            // numbers before the next.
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
    // newIndex maps each old position to its new one so that series article indices can be
    // rewritten after the move.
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

} // namespace kx::catgen::detail
