#include "services/servicelanguage.h"

namespace kx {

std::optional<ServiceLanguage> serviceLanguageFromProgramStrings(const QStringList& lines, int index,
                                                                 bool internalMode)
{
    const qsizetype perLanguage = lines.size() / kLanguageBlocks;
    if (index < 0 || index >= kLanguageBlocks || perLanguage <= 202)
        return std::nullopt;
    const auto line = [&](qsizetype n) {
        return lines.at(index * perLanguage + n);
    };
    ServiceLanguage language;
    language.salesOrg = line(3).trimmed();
    language.shopLocale = line(4).trimmed();
    language.languageCode = line(5).trimmed();
    language.defaultCustomer = line(6).trimmed();
    language.onRequestText = line(116);
    language.shippingDateText = line(117);
    language.countryName = line(202);
    static const QStringList noOutsideDates = {
        QStringLiteral("bg"), QStringLiteral("in"), QStringLiteral("mx"), QStringLiteral("pe"),
        QStringLiteral("il"), QStringLiteral("kr"), QStringLiteral("th")};
    if (!internalMode && noOutsideDates.contains(language.shopLocale.right(2).toLower()))
        language.defaultCustomer.clear();
    return language;
}

SalesOrgTable salesOrgTableFromProgramStrings(const QStringList& lines)
{
    SalesOrgTable table;
    const qsizetype perLanguage = lines.size() / kLanguageBlocks;
    if (perLanguage <= 4)
        return table;
    for (int block = 0; block < kLanguageBlocks; ++block)
        table.addLanguageEntry(lines.at(block * perLanguage + 4).trimmed(),
                               lines.at(block * perLanguage + 3).trimmed());
    return table;
}

} // namespace kx
