/*
 * Picks the per-language service values out of one interface-string block and builds the
 * shop-locale to sales-organisation table from all blocks. Each QStringList overload wraps the
 * lines in InterfaceStrings and delegates, so both paths follow the same rules.
 */
#include "services/servicelanguage.h"

#include "base/stringnumbers.h"

namespace kx {

bool defaultCustomerWithheld(const QString& shopLocale)
{
    static const QStringList countries = {QStringLiteral("bg"), QStringLiteral("in"), QStringLiteral("mx"),
                                          QStringLiteral("pe"), QStringLiteral("il"), QStringLiteral("kr"),
                                          QStringLiteral("th")};
    // Only the last two characters are compared, so "de_bg" matches "bg". A locale shorter than
    // two characters is compared whole.
    return countries.contains(shopLocale.right(2));
}

std::optional<ServiceLanguage> serviceLanguageFromProgramStrings(const InterfaceStrings& blocks, int index,
                                                                 bool internalMode)
{
    // An index outside 0..kLanguageEntries-1, or a table without the country name string, yields
    // nothing rather than a partly empty language.
    if (index < 0 || index >= kLanguageEntries || !blocks.hasString(strings::CountryName))
        return std::nullopt;
    const auto line = [&](int n) {
        return blocks.string(index, n);
    };
    ServiceLanguage language;
    language.salesOrg = line(strings::SalesOrganisation).trimmed();
    language.shopLocale = line(strings::ShopLocale).trimmed();
    language.languageCode = line(strings::LanguageCode).trimmed();
    language.defaultCustomer = line(strings::DefaultCustomer).trimmed();
    // The display texts keep their spacing; only the code-like values above are trimmed.
    language.onRequestText = line(strings::OnRequest);
    language.shippingDateText = line(strings::ShippingDate);
    language.countryName = line(strings::CountryName);
    // The locale is lowered here because the list check is case-sensitive. Internal mode keeps the
    // default customer for every country.
    if (!internalMode && defaultCustomerWithheld(language.shopLocale.toLower()))
        language.defaultCustomer.clear();
    return language;
}

std::optional<ServiceLanguage> serviceLanguageFromProgramStrings(const QStringList& lines, int index,
                                                                 bool internalMode)
{
    return serviceLanguageFromProgramStrings(InterfaceStrings(lines), index, internalMode);
}

SalesOrgTable salesOrgTableFromProgramStrings(const InterfaceStrings& blocks)
{
    SalesOrgTable table;
    // Without the shop locale string the table stays empty instead of holding partial entries.
    if (!blocks.hasString(strings::ShopLocale))
        return table;
    for (int entry = 0; entry < kLanguageEntries; ++entry)
        table.addLanguageEntry(blocks.string(entry, strings::ShopLocale).trimmed(),
                               blocks.string(entry, strings::SalesOrganisation).trimmed());
    return table;
}

SalesOrgTable salesOrgTableFromProgramStrings(const QStringList& lines)
{
    return salesOrgTableFromProgramStrings(InterfaceStrings(lines));
}

} // namespace kx
