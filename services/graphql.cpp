/*
 * Assembles GraphQL request bodies and the query texts they carry. loadQueryResource picks one of
 * five query documents by name, built from constant strings and normalized to CR LF;
 * GraphQlRequestBuilder holds a query, an optional operation name and typed variables, and writes
 * them as JSON one member per line, every text value escaped through escapeJsonText.
 */
#include "services/graphql.h"

#include "services/json.h"
#include "services/serviceerrors.h"

namespace kx {

namespace {

// A string is quoted and escaped, an int written as digits, a bool as true or false; QStringList
// is the only alternative left, so std::get cannot throw, and {"a","b"} becomes ["a","b"].
QString valueJson(const GraphQlValue& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return QLatin1Char('"') + escapeJsonText(*text) + QLatin1Char('"');
    if (const auto* number = std::get_if<int>(&value))
        return QString::number(*number);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    const QStringList& list = std::get<QStringList>(value);
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += QLatin1Char('"') + escapeJsonText(list.at(i)) + QLatin1Char('"');
    }
    return out + QLatin1Char(']');
}

// The selection of one attribute node, shared by both attribute queries.
constexpr char kAttributeNodes[] = R"(      nodes {
        attributeValueMax
        attributeValue
        attributeValueSequence
        classificationCharacteristic {
          languageSpecific(filter: {language: {in: [EN, DE, $lang]}}, first: 3) {
            nodes {
              language
              longText
            }
          }
          name
          multiValued
          order
          dataType
          baseUnitId
        }
        classificationValue {
          id
          languageSpecific(filter: {language: {in: [EN, DE, $lang]}}, first: 3) {
            nodes {
              language
              value
            }
          }
          uniqueName
        }
        deviantUnit
        deviantUnitMax
      }
      pageInfo {
        endCursor
        hasNextPage
      }
    }
  }
}
)";

// Each head opens three braces that only the closing lines of kAttributeNodes close, and that tail
// uses $lang, so a head is valid only with the tail appended. This one keeps the attributes whose
// uniqueName is in $attributeNames.
constexpr char kAttrSpecHead[] =
    R"(query ArticleAttributes($articleId: Int!, $lang: Language!, $attributeNames: [String!], $pageSize: Int!, $cursor: Cursor) {
  article(id: $articleId) {
    attributes(first: $pageSize, after: $cursor, orderBy: ATTRIBUTE_VALUE_SEQUENCE_ASC, filter: {uniqueName: {in: $attributeNames}}) {
)";

// The same query without the name filter: every attribute, $pageSize at a time.
constexpr char kAttrHead[] =
    R"(query ArticleAttributes($articleId: Int!, $lang: Language!, $pageSize: Int!, $cursor: Cursor) {
  article(id: $articleId) {
    attributes(first: $pageSize, after: $cursor, orderBy: ATTRIBUTE_VALUE_SEQUENCE_ASC) {
)";

// No paging: the first product only, and at most 20 of its top attributes.
constexpr char kTopFeatures[] = R"(query ArticleTopFeatures($articleId: Int!) {
  article(id: $articleId) {
    products(first: 1) {
      nodes {
        product {
          topAttributes(first: 20, orderBy: SORTING_ASC) {
            nodes {
              sorting
              uniqueName
            }
          }
        }
      }
    }
  }
}
)";

// Paged like the attribute queries: pageInfo's endCursor is the $cursor for the next page.
constexpr char kUnits[] = R"(query Units($lang: Language!, $pageSize: Int!, $cursor: Cursor) {
  units(first: $pageSize, after: $cursor) {
    nodes {
      baseUnit
      conversionFactor
      id
      temperatureConversion
      unitOfTemperature
      languageSpecific(filter: {language: {in: [EN, DE, $lang]}}, first: 3) {
        nodes {
          name
          language
        }
      }
    }
    pageInfo {
      hasNextPage
      endCursor
    }
  }
}
)";

constexpr char kArticlePdfs[] =
    R"(query ArticlePdfs($articleId: Int!, $lang: Language!, $pageSize: Int!, $cursor: Cursor) {
  articleMediaAssetLanguageSpecifics(filter: {articleId: {equalTo: $articleId}, language: {in: [EN,DE,$lang]}}, first: $pageSize, after: $cursor, orderBy: TYPE_ASC) {
    nodes {
      type
      mediaAssetId
      language
      mediaAsset {
        description
        fileName
        urlGenerator {
          ... on UrlGenerator {
            url
          }
        }
      }
    }
    pageInfo {
      endCursor
      hasNextPage
    }
  }
}
)";

// The order matters: "a\r\nb\rc\n" becomes "a\nb\rc\n", then "a\nb\nc\n", then "a\r\nb\r\nc\r\n";
// replacing lone CR first would turn each CR LF into two breaks.
QString withCrLf(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
}

} // namespace

// A repeated name overwrites its value in place, so the variables keep the order in which they
// were first set.
void GraphQlRequestBuilder::setVariable(const QString& name, const GraphQlValue& value)
{
    for (auto& [existing, stored] : m_variables) {
        if (existing == name) {
            stored = value;
            return;
        }
    }
    m_variables.emplace_back(name, value);
}

QByteArray GraphQlRequestBuilder::buildRequestBody() const
{
    static const QString crlf = QStringLiteral("\r\n");
    // Commas lead the following line, so the first variable gets none: query Q with a=1 and b=true
    // gives the lines {, "query":"Q", ,"variables":{, "a":1, ,"b":true, }, }.
    QString body = QLatin1Char('{') + crlf;
    // escapeJsonText writes LF as \n and drops CR, so a CR LF query stays on this one line.
    body += QLatin1String("\"query\":\"") + escapeJsonText(m_query) + QLatin1Char('"') + crlf;
    if (!m_variables.empty()) {
        body += QLatin1String(",\"variables\":{") + crlf;
        bool first = true;
        for (const auto& [name, value] : m_variables) {
            if (!first)
                body += QLatin1Char(',');
            first = false;
            body += QLatin1Char('"') + escapeJsonText(name) + QLatin1String("\":") + valueJson(value) + crlf;
        }
        body += QLatin1Char('}') + crlf;
    }
    // Written only when set, just as "variables" is written only when there is at least one.
    if (!m_operationName.isEmpty())
        body += QLatin1String(",\"operationName\":\"") + escapeJsonText(m_operationName) + QLatin1Char('"') +
                crlf;
    body += QLatin1Char('}') + crlf;
    return body.toUtf8();
}

QString loadQueryResource(const QString& name)
{
    // Matched regardless of case; the attribute queries join a head with the shared node
    // selection.
    const QString upper = name.toUpper();
    if (upper == QLatin1String("PDH_DSH_QRY_ATTRSPEC"))
        return withCrLf(QString::fromLatin1(kAttrSpecHead) + QString::fromLatin1(kAttributeNodes));
    if (upper == QLatin1String("PDH_DSH_QRY_ATTR"))
        return withCrLf(QString::fromLatin1(kAttrHead) + QString::fromLatin1(kAttributeNodes));
    if (upper == QLatin1String("PDH_DSH_QRY_TOPFEAT"))
        return withCrLf(QString::fromLatin1(kTopFeatures));
    if (upper == QLatin1String("PDH_DSH_QRY_UNIT"))
        return withCrLf(QString::fromLatin1(kUnits));
    if (upper == QLatin1String("PDH_MAS_QRY_ARTPDF"))
        return withCrLf(QString::fromLatin1(kArticlePdfs));
    throw ServiceError(QLatin1String("Query resource not found: ") + name);
}

} // namespace kx
