#pragma once

#include <QString>

#include <optional>

namespace kx {

// The product ranges the list can show; the regions double as core-range regions.
enum class ProductRange { World, DACH, EMEA, GCN, IN, NAM, NAS, SAM, SEA, Limited };

// "WW", "DACH", ... as used on the command line and in resource names.
QString productRangeCode(ProductRange range);
std::optional<ProductRange> productRangeFromCode(const QString& code);

// The eight regions in the order of their ARTICLES_ resources.
inline constexpr ProductRange kRegions[] = {ProductRange::DACH, ProductRange::EMEA, ProductRange::GCN,
                                            ProductRange::IN,   ProductRange::NAM,  ProductRange::NAS,
                                            ProductRange::SAM,  ProductRange::SEA};

} // namespace kx
