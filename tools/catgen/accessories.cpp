/*
 * Builds the catalogue's accessory links from one random stream: ordinary series are pooled by
 * noun as sources of members, and 40 retired part numbers are made up for rare stale entries. For
 * each series whose noun offers accessory groups and which passes the noun's per-mille roll, each
 * leaf gets one to three groups, each group a link of up to five members from other series, and
 * the series' articles then take none, the first, or all of their leaf's links. A group still
 * without a link gets one from its first source noun, hung on the first configurable valve
 * terminal. Every article's link indices end sorted.
 */
#include "tools/catgen/builder.h"

#include <algorithm>

// The accessory links: which series offer which accessory groups, and the members of each link.

namespace kx::catgen::detail {

void Builder::buildAccessories()
{
    // Every draw below comes from this one stream in loop order, so adding or moving a call
    // changes all later draws.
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
        // These numbers are used only by the 2 per mille draw for stale members further down.
        retired.push_back(std::to_string(numbers.fresh(6, rng)));
    }

    for (std::size_t s = 0; s < cat.series.size(); ++s) {
        Series& host = cat.series[s];
        const NounProfile& profile = kNouns[std::size_t(host.noun)];
        // chance takes per mille, so a profile with accessoryPerMille 300 gives links to about
        // three in ten of its series.
        if (profile.accessoryGroups.empty() || !rng.chance(profile.accessoryPerMille)) {
            continue;
        }
        std::vector<std::vector<int>> leafLinks(host.leafIds.size());
        for (std::size_t leaf = 0; leaf < host.leafIds.size(); ++leaf) {
            std::vector<int> groups = profile.accessoryGroups;
            rng.shuffle(groups);
            // After the shuffle, a random count from between(1, 3) is kept, capped at the number
            // of groups the noun offers.
            groups.resize(std::min<std::size_t>(groups.size(), std::size_t(rng.between(1, 3))));
            const auto recommended =
                std::find(profile.accessoryGroups.begin(), profile.accessoryGroups.end(), int(GRecommended));
            // With 600 per mille, GRecommended replaces the first kept group when the noun offers
            // it and the draw missed it; sorting afterwards puts the groups in number order.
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
                    // A series never lists its own articles; skips and duplicates can leave a link
                    // with fewer members than drawn.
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
                // A link with no members is not stored, so the leaf gets no index for it.
                if (link.partNos.empty()) {
                    continue;
                }
                // The index is taken before the push_back, so it points at the link pushed next.
                leafLinks[leaf].push_back(int(cat.links.size()));
                cat.links.push_back(std::move(link));
            }
        }
        for (int index : host.articles) {
            Article& a = cat.articles[std::size_t(index)];
            // a.leaf indexes this series' leaves, so it must be less than host.leafIds.size().
            const std::vector<int>& available = leafLinks[std::size_t(a.leaf)];
            const int roll = int(rng.below(1000));
            if (roll < 50 || available.empty()) {
                continue;
            }
            // A roll below 50 gives no links, 50 to 149 only the leaf's first link, and anything
            // higher all of the leaf's links.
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
        // The link takes up to the first three articles of that noun's first ordinary series.
        const Series& source = cat.series[std::size_t(sourceSeries[std::size_t(noun)].front())];
        for (std::size_t i = 0; i < std::min<std::size_t>(3, source.articles.size()); ++i) {
            link.partNos.push_back(cat.articles[std::size_t(source.articles[i])].partNo);
        }
        for (const Series& host : cat.series) {
            // Only the first configurable valve-terminal series gets the link; with none, the link
            // is stored but no article refers to it.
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

} // namespace kx::catgen::detail
