/*
 * Checks the search's plain text helpers against tables of inputs and expected results. The
 * helpers cover stripping text to letters and digits, reading integers and decimals, spotting
 * order identifiers and their first characters, checking product keys, filling a length into a
 * type code, reading a length from an identification line, splitting an identification code into
 * two lines and testing a length against an article's ranges. Each test loops over its table and
 * streams the input into the failure message, so a failing row names itself. The helpers share no
 * state, so the tests may run in any order.
 */
#include "qtprinters.h"
#include "search/searchtext.h"

#include <gtest/gtest.h>

using namespace kx;

TEST(SearchText, LettersAndDigits)
{
    // Only ASCII letters and digits survive; dashes, slashes, blanks, commas, plus, underscore,
    // bar and the umlauts of the last row are all dropped, so a text made only of separators gives
    // an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"XYZ-32-100-AB", "XYZ32100AB"},
        {"G1/8 x,y.z", "G18xyz"},
        {"A+B_C|D", "ABCD"},
        {"-/ .,", ""},
        {"ÄÖ-1", "1"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(lettersAndDigits(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
    }
}

TEST(SearchText, NumbersAsTheSearchReadsThem)
{
    struct Case
    {
        const char* text;
        bool integer;
        bool decimal;
    };
    // The rows pin the 32-bit limits: -2147483648 and 2147483647 are integers, while 2147483648 is
    // not but is still a decimal. A leading sign and leading zeros pass both checks. A comma, an
    // exponent, a leading blank, digits outside ASCII and a second point fail both.
    const Case cases[] = {
        {"123", true, true},         {"-2147483648", true, true},  {"2147483647", true, true},
        {"2147483648", false, true}, {"99999999999", false, true}, {"+5", true, true},
        {"0012", true, true},        {"", false, false},           {"-", false, false},
        {"1.5", false, true},        {".5", false, true},          {"1,5", false, false},
        {"1e3", false, false},       {" 1", false, false},         {"١٢", false, false},
        {"1.2.3", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isInteger32(QString::fromUtf8(c.text)), c.integer) << c.text;
        EXPECT_EQ(isDecimalNumber(QString::fromUtf8(c.text)), c.decimal) << c.text;
    }
}

TEST(SearchText, OrderIdentifierPattern)
{
    // The rows bound the shape: an upper-case C and 4 to 12 ASCII digits, then an optional dash
    // with up to six digits and an optional slash part after it. Both parts may be empty. A slash
    // before a dash, lower case, a trailing blank, a letter among the digits and full-width digits
    // all fail.
    for (const char* yes :
         {"C1234", "C123456789012-1/2", "C1234-", "C1234-/", "C1234/5", "C1234-123456/123456"}) {
        EXPECT_TRUE(isOrderId(QString::fromLatin1(yes))) << yes;
    }
    for (const char* no : {"c1234", "C123", "C1234567890123", "XC1234", "C1234 ", "C12a4", "", "C１２３４",
                           "C1234-1234567", "C1234/12-3"}) {
        EXPECT_FALSE(isOrderId(QString::fromUtf8(no))) << no;
    }
}

TEST(SearchText, ProductKeyCheck)
{
    // 0 means the key passes, and surrounding blanks and lower case are accepted. A wrong length,
    // the empty text included, gives -1. Changing only the last digit of a passing key gives -3,
    // while a letter in that place or in every place gives -2.
    const std::pair<const char*, int> cases[] = {
        {"BCD12345671", 0},  {" bcd12345671 ", 0}, {"0000000001J", 0},   {"BCD12345672", -3},
        {"BCD1234567A", -2}, {"BCD1234567", -1},   {"BCD123456712", -1}, {"", -1},
        {"AAAAAAAAAAA", -2},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(productKeyCheck(QString::fromLatin1(text)), expected) << text;
    }
}

TEST(SearchText, OrderIdShapeDefersTheSearch)
{
    // A C in either case followed by a digit is enough to hold the search back, while a lone C, a
    // letter after the C or a digit before it is not.
    EXPECT_TRUE(startsLikeOrderId(u"C1"));
    EXPECT_TRUE(startsLikeOrderId(u"c123-"));
    EXPECT_FALSE(startsLikeOrderId(u"C"));
    EXPECT_FALSE(startsLikeOrderId(u"CA1"));
    EXPECT_FALSE(startsLikeOrderId(u"1C"));
}

TEST(SearchText, FillLengthTemplate)
{
    struct Case
    {
        const char* typeCode;
        const char* length;
        const char* expected;
    };
    // A run of blanks, a single blank or an ellipsis between two dashes is replaced by the length,
    // and a code ending in a dash or in X gets the length appended. A length with a comma, an
    // empty length or a code with no such gap (KSC-10) leaves the code unchanged.
    const Case cases[] = {
        {"XYZ-16-    -AB", "100", "XYZ-16-100-AB"},
        {"XYZ-16-    -AB", "12.5", "XYZ-16-12.5-AB"},
        {"XYZ-16-    -AB", "12,5", "XYZ-16-    -AB"},
        {"XYZ-16-    -AB", "", "XYZ-16-    -AB"},
        {"ABC-25- -P", "40", "ABC-25-40-P"},
        {"ABC-25-…-P", "40", "ABC-25-40-P"},
        {"TUB-6X1-BL-", "50", "TUB-6X1-BL-50"},
        {"TUB-6X", "50", "TUB-6X50"},
        {"KSC-10", "50", "KSC-10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fillLengthTemplate(QString::fromUtf8(c.typeCode), QString::fromUtf8(c.length)),
                  QString::fromUtf8(c.expected))
            << c.typeCode << " / " << c.length;
    }
}

TEST(SearchText, LengthFromIdentificationLine)
{
    // The rows fit this rule: the result is the field after the first all-digit field, taken only
    // when it is all digits too. DSBC-32-100 gives 100 and QXM-AB-10-200 gives 200.
    // DSBC-32-PPVA-100 gives nothing because PPVA follows 32, and QXM-AB-10 gives nothing because
    // nothing follows 10.
    const std::pair<const char*, const char*> cases[] = {
        {"DSBC-32-100-PPVA", "100"},
        {"QXM-AB-10-200-X", "200"},
        {"DSBC-32-PPVA-100", ""},
        {"QXM-AB-10", ""},
        {"", ""},
        {"A-1-2", "2"},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(lengthFromIdLine(QString::fromLatin1(line)), QString::fromLatin1(expected)) << line;
    }
}

TEST(SearchText, SplitIdentificationCode)
{
    struct Case
    {
        const char* text;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"AB-1\tL2\tL3", "AB-1", "L2"},
        {" AB-1 \r\n L2 ", "AB-1", "L2"},
        {"AB-1\r\n\r\nL3", "AB-1", "L3"},
        {"AB-1\r\n", "AB-1", ""},
        {"AB-1|L2", "AB-1", "L2"},
        {"AB-1;L2", "AB-1", "L2"},
        {"AB-1|L2;X", "AB-1", "L2;X"},
        {"AB-1", "AB-1", ""},
        {"\t", "", ""},
    };
    for (const Case& c : cases) {
        const IdCodeLines lines = splitIdCode(QString::fromLatin1(c.text));
        EXPECT_EQ(lines.line1, QString::fromLatin1(c.line1)) << c.text;
        EXPECT_EQ(lines.line2, QString::fromLatin1(c.line2)) << c.text;
    }
}

TEST(SearchText, LengthRangeCheck)
{
    // Article 12 has two ranges, and the check uses the first one's text and bounds. Both bounds
    // are inclusive, so 10 and 500.5 are valid while 5 and 500.6 are not. An empty length or one
    // with a comma is invalid but still gives a check, and an article with no range gives none.
    const std::vector<XLengthInfo> ranges = {{"12", "10", "500.5", "mm"}, {"12", "1", "2", "m"}};
    struct Case
    {
        const char* length;
        bool valid;
    };
    const Case cases[] = {{"10", true},     {"500.5", true}, {"5", false},
                          {"500.6", false}, {"", false},     {"1,5", false}};
    for (const Case& c : cases) {
        const std::optional<XLengthCheck> check =
            checkXLength(ranges, QStringLiteral("12"), QString::fromLatin1(c.length));
        ASSERT_TRUE(check);
        EXPECT_EQ(check->rangeText, QStringLiteral(" 10..500.5mm"))
            << "the first range of the article counts";
        EXPECT_EQ(check->valid, c.valid) << c.length;
    }
    EXPECT_FALSE(checkXLength(ranges, QStringLiteral("13"), QStringLiteral("10")));
}
