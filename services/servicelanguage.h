#pragma once

#include "services/pricing.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kx {

// The per-language values the services use, from one block of the interface strings.
struct ServiceLanguage
{
    QString salesOrg;         // line 3
    QString shopLocale;       // line 4
    QString languageCode;     // line 5, the product-data hub's language
    QString defaultCustomer;  // line 6
    QString onRequestText;    // string 116
    QString shippingDateText; // string 117
    QString countryName;      // string 202
};

inline constexpr int kLanguageBlocks = 67;

// Block `index` (0..66) of the interface strings; nothing for an index out of range or a list
// that does not divide into the blocks. Outside internal mode, countries whose delivery dates
// are not offered to outside users get no default customer.
std::optional<ServiceLanguage> serviceLanguageFromProgramStrings(const QStringList& lines, int index,
                                                                 bool internalMode);
// Country to sales organisation over all language blocks.
SalesOrgTable salesOrgTableFromProgramStrings(const QStringList& lines);

} // namespace kx
