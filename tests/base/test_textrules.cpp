/*
 * matchcode removes only the separators - / space . and comma, keeping letters, digits and other
 * punctuation. trimLeadingZeros strips leading zeros but leaves a non-empty text at least one
 * character long.
 */
#include "base/textrules.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace kx;

TEST(TextRules, MatchcodeDropsOnlyTheSeparators)
{
    const std::pair<const char*, const char*> cases[] = {
        {"XYZ-32-100-AB", "XYZ32100AB"},
        {"G1/8 x,y.z", "G18xyz"},
        {"A+B_C|D", "A+B_C|D"},
        {"-/ .,", ""},
        {"ÄÖ-1", "ÄÖ1"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(matchcode(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
    }
}

TEST(TextRules, TrimLeadingZerosKeepsOneCharacter)
{
    // "000" keeps its last zero, while in "0A" the zero is dropped because a non-zero character
    // follows it.
    const std::pair<const char*, const char*> cases[] = {{"0012", "12"}, {"000", "0"},   {"0", "0"},
                                                         {"", ""},       {"100", "100"}, {"0A", "A"}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(trimLeadingZeros(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
    }
}
