/*
 * Fills the catalogue's side lists from the finished articles and series, and makes up the
 * phased-out articles. buildLists takes every draw from one stream in a fixed order: regional and
 * core ranges per region, related datasheets, the app-store and identification-code lists,
 * prefixes, length limits and price users. Moving one step therefore changes every later draw.
 * buildOutdated invents 170 retired series with their own code maker and splits kOutdatedCount
 * articles over them. Both need each article's series, kind, sortKey and sizeLabel already set,
 * and throw std::runtime_error when a list cannot be filled to its size.
 */
#include "catalogue/builddata.h"
#include "tools/catgen/builder.h"

#include <algorithm>
#include <functional>

// The lists beside the articles: regional and core ranges, length limits, related datasheets, the
// app-store, identification-code and price-user lists, and the phased-out articles.

namespace kx::catgen::detail {

namespace {

// Series that exist for the build's fixed extra lists stay out of the sampled lists, so that the
// extras remain extras.
bool isBuildSeries(const Series& series)
{
    // Only these two roles count; the series that holds the default article is still sampled.
    return series.role == BuildRole::TwoLineIdCode || series.role == BuildRole::IdCodePrefix;
}

// Up to count article indices matching the filter, drawn at random, returned in PARTNO_ order.
std::vector<int> sample(const Catalogue& cat, std::size_t count, Random& rng,
                        const std::function<bool(const Article&, const Series&)>& filter)
{
    // The pool is built in index order, so the result depends only on the filter and the stream's
    // state.
    std::vector<int> pool;
    for (std::size_t i = 0; i < cat.articles.size(); ++i) {
        const Article& a = cat.articles[i];
        if (filter(a, cat.series[std::size_t(a.series)])) {
            pool.push_back(int(i));
        }
    }
    // Throws rather than return a shorter list when fewer than count articles match; with exactly
    // count matches all are kept.
    if (pool.size() < count) {
        throw std::runtime_error("too few articles to sample a list of " + std::to_string(count) + " from (" +
                                 std::to_string(pool.size()) + ")");
    }
    // Shuffling and then truncating picks count distinct indices; sorting restores PARTNO_ order,
    // because articles are stored in that order.
    rng.shuffle(pool);
    pool.resize(count);
    std::sort(pool.begin(), pool.end());
    return pool;
}

// Maps article indices to part numbers, keeping the given order.
Strings partNumbers(const Catalogue& cat, const std::vector<int>& indices)
{
    Strings result;
    for (int i : indices) {
        result.push_back(cat.articles[std::size_t(i)].partNo);
    }
    return result;
}

} // namespace

void Builder::buildLists()
{
    Random rng = root.stream(10);
    const int n = int(cat.articles.size());
    // The fixed default article is never excluded from a regional list and is forced into the DACH
    // and EMEA core ranges.
    const int defaultIndex = cat.find(builddata::kDefaultArticlePartNo);
    // Target sizes of each regional list and core range, in kRegions order.
    static constexpr int kRegionSizes[kRegionCount] = {34791, 34512, 31800, 32104,
                                                       33417, 32659, 32022, 32876};
    static constexpr int kCoreSizes[kRegionCount] = {2959, 2614, 976, 1128, 2287, 1503, 1071, 1392};
    for (int r = 0; r < kRegionCount; ++r) {
        // A region lacks whole series more often than single articles.
        std::vector<std::uint64_t> seriesScore(cat.series.size());
        // One score from 0 to 999 per series, drawn afresh for each region.
        for (auto& score : seriesScore) {
            score = rng.below(1000);
        }
        std::vector<std::pair<std::uint64_t, int>> ranked;
        for (int i = 0; i < n; ++i) {
            // The series score times 3 dominates the article's own 0 to 999. An article of a
            // series scored 900 gets at least 2700, which beats any article of a series scored
            // 500, since those reach at most 2499.
            ranked.push_back(
                {seriesScore[std::size_t(cat.articles[std::size_t(i)].series)] * 3 + rng.below(1000), i});
        }
        // Highest scores first and ties by lower index, so the exclusion order follows from the
        // draws alone.
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        std::vector<bool> excluded(std::size_t(n), false);
        // With 35493 articles, DACH drops 35493 - 34791 = 702 of them.
        int toExclude = n - kRegionSizes[r];
        for (const auto& [score, i] : ranked) {
            if (toExclude == 0) {
                break;
            }
            // The default article is passed over and the next one down is excluded instead, so the
            // list still reaches its target size.
            if (i != defaultIndex) {
                excluded[std::size_t(i)] = true;
                --toExclude;
            }
        }
        std::vector<int> core;
        for (int i = 0; i < n; ++i) {
            if (!excluded[std::size_t(i)]) {
                cat.regionalArticles[std::size_t(r)].push_back(cat.articles[std::size_t(i)].partNo);
                // Only articles with an empty kind that remain in the region can enter its core
                // range.
                if (cat.articles[std::size_t(i)].kind.empty()) {
                    core.push_back(i);
                }
            }
        }
        // Shuffling and truncating take a random subset of kCoreSizes[r], which needs the region
        // to hold at least that many such articles.
        rng.shuffle(core);
        core.resize(std::size_t(kCoreSizes[r]));
        const bool homeRegion = r == 0 || r == 1; // DACH, EMEA
        // If the default article was not drawn, it replaces the last drawn one, so the core size
        // does not change.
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
                        // Related datasheets come from the nouns up to TPressureRegulator in the
                        // noun enumeration, plus shock absorbers and filters.
                        return s.noun <= TPressureRegulator || s.noun == TShockAbsorber || s.noun == TFilter;
                    }));
    // Configurable means kind F. The two lists after the app-store list narrow this further, to
    // valve terminals and cylinders, or to valve terminals alone.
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
    // Prefixes that belong to the build's fixed extras are never chosen, neither from series codes
    // nor at random.
    for (const char* prefix : builddata::kExtraIdCodePrefixes) {
        extras.insert(prefix);
    }
    std::set<std::string> prefixes;
    Strings others;
    for (const Series& s : cat.series) {
        // Takes the first two letters of each series code; substr returns fewer for a shorter
        // code.
        const std::string prefix = s.code.substr(0, 2);
        if (extras.count(prefix) != 0) {
            continue;
        }
        // Every configurable series contributes its prefix, and the set drops duplicates.
        if (s.mode == SeriesMode::Configurable) {
            prefixes.insert(prefix);
        } else {
            others.push_back(prefix);
        }
    }
    // Non-configurable prefixes are shuffled and added one by one until the list is full; repeats
    // in others add nothing.
    rng.shuffle(others);
    for (std::size_t i = 0; i < others.size() && int(prefixes.size()) < kIdCodePrefixCount; ++i) {
        prefixes.insert(others[i]);
    }
    // If the series codes still leave the list short, random pairs of uppercase letters fill the
    // rest.
    while (int(prefixes.size()) < kIdCodePrefixCount) {
        const std::string prefix{char('A' + rng.below(26)), char('A' + rng.below(26))};
        if (extras.count(prefix) == 0) {
            prefixes.insert(prefix);
        }
    }
    // This can only happen when the configurable prefixes alone exceed kIdCodePrefixCount.
    if (int(prefixes.size()) != kIdCodePrefixCount) {
        throw std::runtime_error("more identification-code prefixes than the list holds");
    }
    // The set yields the prefixes in ascending order.
    cat.idCodePrefixes.assign(prefixes.begin(), prefixes.end());

    // Length limits go to kXLengthCount random articles of kind X.
    for (int i :
         sample(cat, kXLengthCount, rng, [](const Article&a, const Series&) { return a.kind == "X"; })) {
        const Article& a = cat.articles[std::size_t(i)];
        XLength x;
        x.partNo = a.partNo;
        // Tubing is limited in metres; everything else is limited in millimetres, with the maximum
        // chosen by bore.
        if (cat.series[std::size_t(a.series)].noun == TTubing) {
            x.unit = "m";
            x.minValue = rng.pick(Strings{"0.5", "1", "0.25", "2"});
            x.maxValue = rng.pick(Strings{"50", "100", "200", "500"});
        } else {
            // sizeLabel must start with a number here, or std::stoi throws. A bore of 32 falls in
            // the middle band, so its maximum is 500, 1000 or 1500.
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
    // Draws until kPriceUserCount distinct names exist; the set drops repeats and returns the
    // names sorted.
    while (int(users.size()) < kPriceUserCount) {
        const std::string& surname = rng.pick(surnames);
        const char initial = char('A' + rng.below(26));
        const int form = int(rng.below(10));
        // Forms 0 to 4 give the surname cut to eight letters plus an initial, forms 5 to 7 an
        // initial plus the first seven letters, and forms 8 and 9 NV followed by a five-digit
        // number.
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
    // Uses its own streams, 11 for the draws and 12 for the code maker.
    Random rng = root.stream(11);
    CodeMaker codes(root.stream(12));
    for (const Series& s : cat.series) {
        // Every current series code is handed to reserve before the first make call.
        codes.reserve(s.code);
    }
    std::vector<Series> old;
    std::vector<std::vector<Candidate>> oldCandidates;
    std::vector<int> weights;
    std::vector<int> capacities;
    // Each of the 170 invented series gets a random noun and qualifier and one of the materials
    // listed for its noun.
    for (int i = 0; i < 170; ++i) {
        Series s;
        s.code = codes.make();
        s.noun = int(rng.below(kNounCount));
        s.qualifier = int(rng.below(kQualifierCount));
        s.material = rng.pick(kNouns[std::size_t(s.noun)].materials);
        // The number of candidates caps how many outdated articles the series may receive.
        oldCandidates.push_back(candidates(s, rng));
        capacities.push_back(int(oldCandidates.back().size()));
        weights.push_back(rng.between(50, 150));
        old.push_back(std::move(s));
    }
    // distribute splits kOutdatedCount over the 170 series by their weights of 50 to 150, within
    // their capacities.
    const std::vector<int> counts = distribute(kOutdatedCount, weights, capacities);
    for (std::size_t s = 0; s < old.size(); ++s) {
        std::vector<Candidate>& pool = oldCandidates[s];
        // Shuffling lets each series use a random subset of its type codes, taken from the front.
        rng.shuffle(pool);
        for (int k = 0; k < counts[s]; ++k) {
            OutdatedArticle o;
            const int roll = int(rng.below(1000));
            // Part numbers get 5 digits for rolls 0 to 249, 6 for 250 to 799 and 7 for 800 to 999.
            o.partNo = std::to_string(numbers.fresh(roll < 250 ? 5 : roll < 800 ? 6 : 7, rng));
            o.typeCode = pool[std::size_t(k)].typeCode;
            if (rng.chance(80)) {
                // Wording from before the current designation list: stays English everywhere.
                o.description = std::string(term(old[s].noun, kEnglishProductLanguage)) +
                                rng.pick(Strings{", old design", ", replaced", " kit, discontinued"});
            } else {
                // Built as noun, then qualifier, then material; the clamp maps any id past the
                // last designation to kDesignationCount - 1.
                int designation = old[s].noun * kQualifierCount * kMaterialCount +
                                  int(rng.below(kQualifierCount)) * kMaterialCount +
                                  int(rng.below(kMaterialCount));
                designation = std::min(designation, kDesignationCount - 1);
                o.description = designationText(designation, kEnglishProductLanguage);
            }
            cat.outdated.push_back(std::move(o));
        }
    }
    // Sorted as strings, not numbers, so a 6-digit number starting with 1 comes before a 5-digit
    // one starting with 9.
    std::sort(cat.outdated.begin(), cat.outdated.end(),
              [](const OutdatedArticle& a, const OutdatedArticle& b) { return a.partNo < b.partNo; });
}

} // namespace kx::catgen::detail
