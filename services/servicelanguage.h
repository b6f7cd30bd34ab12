#pragma once

#include "base/interfacestrings.h"
#include "services/pricing.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kx {

// The per-language values the services use, from one block of the interface strings.
struct ServiceLanguage
{
    QString salesOrg;
    QString shopLocale;
    QString languageCode; // the product-data hub's language
    QString defaultCustomer;
    QString onRequestText;
    QString shippingDateText;
    QString countryName;
};

// Countries whose default customer gets no delivery dates outside internal mode: the shop
// locale ends with one of their codes (letter case counts).
bool defaultCustomerWithheld(const QString& shopLocale);

// Block `index` (0..66) of the interface strings (base/interfacestrings.h); nothing for an index
// out of range or a table too short to hold the country name. Outside internal mode, countries
// whose delivery dates are not offered to outside users get no default customer.
std::optional<ServiceLanguage> serviceLanguageFromProgramStrings(const InterfaceStrings& blocks, int index,
                                                                 bool internalMode);
std::optional<ServiceLanguage> serviceLanguageFromProgramStrings(const QStringList& lines, int index,
                                                                 bool internalMode);
// Country to sales organisation over all language blocks.
SalesOrgTable salesOrgTableFromProgramStrings(const InterfaceStrings& blocks);
SalesOrgTable salesOrgTableFromProgramStrings(const QStringList& lines);

} // namespace kx
