/*
 * Maps ProductRange values to and from their text codes through a single table of ten pairs,
 * searched linearly in both directions.
 */
#include "catalogue/productrange.h"

#include <array>
#include <utility>

namespace kx {

namespace {
constexpr std::array<std::pair<ProductRange, const char*>, 10> kCodes = {{
    {ProductRange::World, "WW"},
    {ProductRange::DACH, "DACH"},
    {ProductRange::EMEA, "EMEA"},
    {ProductRange::GCN, "GCN"},
    {ProductRange::IN, "IN"},
    {ProductRange::NAM, "NAM"},
    {ProductRange::NAS, "NAS"},
    {ProductRange::SAM, "SAM"},
    {ProductRange::SEA, "SEA"},
    {ProductRange::Limited, "LIMITED"},
}};
} // namespace

// A value not in the table gives an empty string.
QString productRangeCode(ProductRange range)
{
    for (const auto& [value, code] : kCodes) {
        if (value == range) {
            return QString::fromLatin1(code);
        }
    }
    return {};
}

// Matched without regard to case, so "dach" gives DACH; an unknown code gives nullopt.
std::optional<ProductRange> productRangeFromCode(const QString& code)
{
    for (const auto& [value, text] : kCodes) {
        if (code.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace kx
