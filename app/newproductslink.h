#pragma once

#include <QString>

namespace kx {

// The web shop's page of new products: shopRoot ends with "/", countryPath is "gb/en",
// caption the button's caption (its hot-key marks are dropped), campaignParam "&fwacid=…".
QString newProductsLink(const QString& shopRoot, const QString& countryPath, const QString& caption,
                        const QString& programVersion, const QString& campaignParam);

// Every byte of the UTF-8 form as "%" and two upper-case hexadecimal digits, letters and digits
// included.
QString percentEncodeEveryByte(const QString& text);

} // namespace kx
