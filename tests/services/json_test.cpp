/*
 * Checks the JSON helpers the services share: the text escaper, the typed member readers and the
 * JsonReadError they throw on wrong types, parseJsonObject's refusal of anything but a whole
 * object, and quotedAnswer's cut-off for long answers.
 */
#include "services/json.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Only newline, CRLF (sent as a single \n), double quote, single quote and backslash are escaped.
// Tabs, other control characters and non-ASCII text pass through unchanged, and empty input gives
// empty output.
TEST(EscapeJsonText, EscapesOnlyWhatTheServicesExpect)
{
    const struct
    {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral("line1\nline2"), QStringLiteral("line1\\nline2")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\\nb")},
        {QStringLiteral("say \"hi\""), QStringLiteral("say \\\"hi\\\"")},
        {QStringLiteral("it's"), QStringLiteral("it\\'s")},
        {QStringLiteral("C:\\dir"), QStringLiteral("C:\\\\dir")},
        {QStringLiteral("tab\there"), QStringLiteral("tab\there")},
        {QStringLiteral("bell\x07"), QStringLiteral("bell\x07")},
        {QStringLiteral("Größe 5 µm €"), QStringLiteral("Größe 5 µm €")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeJsonText(c.input), c.expected) << c.input.toStdString();
}

// Numbers come back as their text, so 1500 reads as "1500" and 2.5 as "2.5"; a bool, a null, an
// object or a missing member throws.
TEST(JsonTextMember, GivesStringContentOrNumberText)
{
    const QJsonObject object =
        parseJsonObject(R"({"s":"abc","i":1500,"d":2.5,"neg":-3,"b":true,"n":null,"o":{}})");
    EXPECT_EQ(jsonTextMember(object, QStringLiteral("s")), QStringLiteral("abc"));
    EXPECT_EQ(jsonTextMember(object, QStringLiteral("i")), QStringLiteral("1500"));
    EXPECT_EQ(jsonTextMember(object, QStringLiteral("d")), QStringLiteral("2.5"));
    EXPECT_EQ(jsonTextMember(object, QStringLiteral("neg")), QStringLiteral("-3"));
    for (const char* name : {"b", "n", "o", "missing"})
        EXPECT_THROW(jsonTextMember(object, QString::fromLatin1(name)), JsonReadError) << name;
}

// The readers never convert: a numeric string is not a number, 1.5 and 3000000000 (above the int
// maximum) are not ints, and "true" is not a bool. parseJsonObject rejects arrays, bare strings,
// truncated or empty text, and invalid UTF-8.
TEST(JsonReaders, RejectWrongTypesAndNonObjects)
{
    const QJsonObject object = parseJsonObject(R"({"num":"12","frac":1.5,"flag":"true","big":3000000000})");
    EXPECT_THROW(jsonNumberMember(object, QStringLiteral("num")), JsonReadError);
    EXPECT_THROW(jsonIntMember(object, QStringLiteral("frac")), JsonReadError);
    EXPECT_THROW(jsonIntMember(object, QStringLiteral("big")), JsonReadError);
    EXPECT_THROW(jsonBoolMember(object, QStringLiteral("flag")), JsonReadError);
    for (const char* text : {"[1,2]", "\"text\"", "{\"a\":", "", "{\"a\":\"\xff\xfe\"}"})
        EXPECT_THROW(parseJsonObject(QByteArray(text)), JsonReadError) << text;
}

// Text within the limit comes back whole. 12 bytes with a limit of 10 keep the first 10 and add
// "...", so the suffix does not count toward the limit.
TEST(QuotedAnswer, CutsLongAnswers)
{
    EXPECT_EQ(quotedAnswer("short", 10), QStringLiteral("short"));
    EXPECT_EQ(quotedAnswer(QByteArray(12, 'x'), 10), QString(10, QLatin1Char('x')) + QStringLiteral("..."));
}

} // namespace
} // namespace kx
