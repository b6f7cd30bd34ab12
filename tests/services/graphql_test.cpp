/*
 * Fixes the exact bytes that GraphQlRequestBuilder produces and the query documents that
 * loadQueryResource returns. The builder's output is compared as whole byte arrays, so line
 * breaks, key order and escaping are all pinned. Every line ends in CRLF, each later member starts
 * with a leading comma, and the query's own CRLFs become \n escapes. For each named document the
 * resource test checks its operation, one telling fragment, CRLF-only line ends and balanced
 * braces, and it checks that an unknown name throws ServiceError.
 */
#include "services/graphql.h"
#include "services/serviceerrors.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// The query's CRLFs are sent as \n escapes inside the string, and an integer variable is written
// without quotes.
TEST(GraphQlRequestBuilder, OneIntegerVariableNoOperation)
{
    GraphQlRequestBuilder builder;
    builder.setQuery(QStringLiteral("query Q {\r\n  a\r\n}\r\n"));
    builder.setVariable(QStringLiteral("articleId"), 123);
    EXPECT_EQ(builder.buildRequestBody(), QByteArray("{\r\n"
                                                     "\"query\":\"query Q {\\n  a\\n}\\n\"\r\n"
                                                     ",\"variables\":{\r\n"
                                                     "\"articleId\":123\r\n"
                                                     "}\r\n"
                                                     "}\r\n"));
}

// Variables keep the order they were added in, and setting lang a second time replaces its value
// in its first place. String lists become JSON arrays with quotes escaped, an empty list becomes
// [], a bool is written bare, and operationName comes after the variables block.
TEST(GraphQlRequestBuilder, VariablesOfEveryKindAndOperationName)
{
    GraphQlRequestBuilder builder;
    builder.setQuery(QStringLiteral("q"));
    builder.setVariable(QStringLiteral("lang"), QStringLiteral("DE"));
    builder.setVariable(QStringLiteral("names"), QStringList{QStringLiteral("A\"1"), QStringLiteral("B")});
    builder.setVariable(QStringLiteral("none"), QStringList{});
    builder.setVariable(QStringLiteral("flag"), true);
    builder.setVariable(QStringLiteral("lang"), QStringLiteral("EN_US")); // replaces, keeps its place
    builder.setOperationName(QStringLiteral("ArticleAttributes"));
    EXPECT_EQ(builder.buildRequestBody(), QByteArray("{\r\n\"query\":\"q\"\r\n,\"variables\":{\r\n"
                                                     "\"lang\":\"EN_US\"\r\n"
                                                     ",\"names\":[\"A\\\"1\",\"B\"]\r\n"
                                                     ",\"none\":[]\r\n"
                                                     ",\"flag\":true\r\n"
                                                     "}\r\n"
                                                     ",\"operationName\":\"ArticleAttributes\"\r\n"
                                                     "}\r\n"));
}

// With no variables the variables member is left out entirely, not sent as an empty object.
TEST(GraphQlRequestBuilder, NoVariablesNoVariablesBlock)
{
    GraphQlRequestBuilder builder;
    builder.setQuery(QStringLiteral("{ units }"));
    EXPECT_EQ(builder.buildRequestBody(), QByteArray("{\r\n\"query\":\"{ units }\"\r\n}\r\n"));
}

TEST(QueryResources, FiveDocumentsWithCrLfAndTheirOperations)
{
    const struct
    {
        const char* name;
        const char* operation;
        const char* mustContain;
    } cases[] = {
        {"PDH_DSH_QRY_ATTRSPEC", "query ArticleAttributes(", "filter: {uniqueName: {in: $attributeNames}}"},
        {"PDH_DSH_QRY_ATTR", "query ArticleAttributes(", "orderBy: ATTRIBUTE_VALUE_SEQUENCE_ASC"},
        {"PDH_DSH_QRY_TOPFEAT", "query ArticleTopFeatures(",
         "topAttributes(first: 20, orderBy: SORTING_ASC)"},
        {"PDH_DSH_QRY_UNIT", "query Units(", "units(first: $pageSize, after: $cursor)"},
        {"PDH_MAS_QRY_ARTPDF", "query ArticlePdfs(", "language: {in: [EN,DE,$lang]}"},
    };
    for (const auto& c : cases) {
        const QString text = loadQueryResource(QString::fromLatin1(c.name));
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.operation))) << c.name;
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.mustContain))) << c.name;
        // Equal counts mean every newline in the document belongs to a CRLF.
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(QLatin1Char('\n'))) << c.name;
        EXPECT_EQ(text.count(QLatin1Char('{')), text.count(QLatin1Char('}'))) << c.name;
    }
    // The plain attribute query must not carry the attributeNames filter that the ATTRSPEC
    // document uses.
    EXPECT_FALSE(
        loadQueryResource(QStringLiteral("PDH_DSH_QRY_ATTR")).contains(QStringLiteral("attributeNames")));
    EXPECT_THROW(loadQueryResource(QStringLiteral("NOPE")), ServiceError);
}

} // namespace
} // namespace kx
