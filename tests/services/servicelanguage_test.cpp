#include "base/interfacestrings.h"
#include "services/servicelanguage.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// 67 blocks of 279 lines with the lines the services read filled in.
QStringList programStrings()
{
    const struct
    {
        int block;
        const char* salesOrg;
        const char* shopLocale;
        const char* code;
    } entries[] = {{10, "0080", "en-gb_gb", "EN"},
                   {57, "0440", "th_th", "TH"},
                   {4, "0002", "de_de", "DE"},
                   {65, "0070", "en-ch_ch", "EN"}};
    QStringList lines;
    for (int block = 0; block < kLanguageEntries; ++block) {
        for (int line = 0; line < 279; ++line)
            lines.append(QStringLiteral("b%1l%2").arg(block).arg(line));
    }
    for (const auto& e : entries) {
        lines[e.block * 279 + 3] = QString::fromLatin1(e.salesOrg);
        lines[e.block * 279 + 4] = QString::fromLatin1(e.shopLocale);
        lines[e.block * 279 + 5] = QString::fromLatin1(e.code);
        lines[e.block * 279 + 6] = QStringLiteral("4711");
    }
    return lines;
}

TEST(ServiceLanguage, ReadsTheBlockAndAppliesTheOutsideUserRule)
{
    const QStringList lines = programStrings();
    const std::optional<ServiceLanguage> gb = serviceLanguageFromProgramStrings(lines, 10, false);
    ASSERT_TRUE(gb.has_value());
    EXPECT_EQ(gb->languageCode, QStringLiteral("EN"));
    EXPECT_EQ(gb->salesOrg, QStringLiteral("0080"));
    EXPECT_EQ(gb->defaultCustomer, QStringLiteral("4711"));
    EXPECT_EQ(gb->onRequestText, QStringLiteral("b10l116"));
    EXPECT_EQ(gb->shippingDateText, QStringLiteral("b10l117"));
    EXPECT_EQ(gb->countryName, QStringLiteral("b10l202"));

    // With the flag false, the customer depends on the block: block 10 keeps 4711 but block 57
    // gives an empty text. With the flag true, block 57 keeps it too.
    EXPECT_EQ(serviceLanguageFromProgramStrings(lines, 57, false)->defaultCustomer, QString());
    EXPECT_EQ(serviceLanguageFromProgramStrings(lines, 57, true)->defaultCustomer, QStringLiteral("4711"));
    // Block 67 lies past the 67 blocks numbered 0 to 66, so it yields no language.
    EXPECT_FALSE(serviceLanguageFromProgramStrings(lines, 67, false).has_value());
    // All 279 lines of block 0 lie within these 500, yet nothing is returned, so more than the
    // block itself is checked.
    EXPECT_FALSE(serviceLanguageFromProgramStrings(lines.mid(0, 500), 0, false).has_value());

    // The first entry of a country wins: DE from block 4, CH from block 65.
    const SalesOrgTable table = salesOrgTableFromProgramStrings(lines);
    EXPECT_EQ(table.salesOrgFor(QStringLiteral("DE")), QStringLiteral("0002"));
    EXPECT_EQ(table.salesOrgFor(QStringLiteral("CH")), QStringLiteral("0070"));
}

} // namespace
} // namespace kx
