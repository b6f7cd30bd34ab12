#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kx::catgen {

// SplitMix64. The standard distributions are implementation-defined, so the sample catalogue
// would differ between standard libraries; this generator and its helpers are fully specified.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n); the modulo bias is far below anything the catalogue could show.
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : next() % n; }
    int between(int low, int high) { return low + int(below(std::uint64_t(high - low + 1))); }
    bool chance(int perMille) { return int(below(1000)) < perMille; }

    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[std::size_t(below(items.size()))];
    }

    template <typename T> void shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[std::size_t(below(i))]);
        }
    }

    // An independent stream for one part of the catalogue, so that changing how one resource is
    // made does not reshuffle all the others.
    Random stream(std::uint64_t salt) const { return Random(m_state * 0x2545F4914F6CDD1DULL ^ salt); }

private:
    std::uint64_t m_state;
};

} // namespace kx::catgen
