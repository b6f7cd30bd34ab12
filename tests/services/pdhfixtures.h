/*
 * Builds byte-exact JSON answers shaped like the hub's responses, so tests can queue them on a
 * fake transport. Small builders (languageNodes, the two attribute helpers, pageInfo) make nested
 * objects. attributesPage, topFeaturesAnswer and unitsAnswer wrap those objects under a top-level
 * "data" key and serialize them compactly through json. operationOf works in the other direction:
 * it reads back which operation a captured request named, so a fake can tell requests apart.
 */
#pragma once

// Small hub answers for the datasheet and media tests.

#include "services/httptransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kx::test {

// Wraps each (language, text) pair as {"language": ..., field: text} inside a "nodes" array,
// keeping the given order. For example, field "longText" with {{"EN","Width"}} gives
// {"nodes":[{"language":"EN","longText":"Width"}]}. An empty list gives an empty array.
inline QJsonObject languageNodes(const QString& field,
                                 std::initializer_list<std::pair<const char*, const char*>> texts)
{
    QJsonArray nodes;
    for (const auto& [language, text] : texts)
        nodes.append(QJsonObject{{QStringLiteral("language"), QString::fromUtf8(language)},
                                 {field, QString::fromUtf8(text)}});
    return QJsonObject{{QStringLiteral("nodes"), nodes}};
}

// A string-typed attribute carries its text only in classificationValue. attributeValue,
// attributeValueMax, both deviant units and baseUnitId are null. The value id and uniqueName are
// fixed, so two attributes built here differ only by name, order, caption and value.
inline QJsonObject stringAttribute(const char* name, int order, const char* caption, const char* value)
{
    return QJsonObject{
        {QStringLiteral("attributeValue"), QJsonValue::Null},
        {QStringLiteral("attributeValueMax"), QJsonValue::Null},
        {QStringLiteral("attributeValueSequence"), 1},
        {QStringLiteral("classificationCharacteristic"),
         QJsonObject{{QStringLiteral("name"), QString::fromUtf8(name)},
                     {QStringLiteral("order"), order},
                     {QStringLiteral("multiValued"), false},
                     {QStringLiteral("dataType"), QStringLiteral("STRING")},
                     {QStringLiteral("baseUnitId"), QJsonValue::Null},
                     {QStringLiteral("languageSpecific"),
                      languageNodes(QStringLiteral("longText"), {{"EN", caption}})}}},
        {QStringLiteral("classificationValue"),
         QJsonObject{
             {QStringLiteral("id"), 1},
             {QStringLiteral("uniqueName"), QStringLiteral("v")},
             {QStringLiteral("languageSpecific"), languageNodes(QStringLiteral("value"), {{"EN", value}})}}},
        {QStringLiteral("deviantUnit"), QJsonValue::Null},
        {QStringLiteral("deviantUnitMax"), QJsonValue::Null},
    };
}

// The numeric counterpart puts the number and its optional upper bound in attributeValue and
// attributeValueMax, and leaves classificationValue null. dataType and baseUnit are passed through
// verbatim. deviant and deviantMax default to null and are set only by tests that need a unit
// other than the base unit.
inline QJsonObject numericAttribute(const char* name, int order, const char* caption, const char* dataType,
                                    const char* baseUnit, const QJsonValue& value, const QJsonValue& max,
                                    const QJsonValue& deviant = QJsonValue::Null,
                                    const QJsonValue& deviantMax = QJsonValue::Null)
{
    return QJsonObject{
        {QStringLiteral("attributeValue"), value},
        {QStringLiteral("attributeValueMax"), max},
        {QStringLiteral("attributeValueSequence"), 1},
        {QStringLiteral("classificationCharacteristic"),
         QJsonObject{{QStringLiteral("name"), QString::fromUtf8(name)},
                     {QStringLiteral("order"), order},
                     {QStringLiteral("multiValued"), false},
                     {QStringLiteral("dataType"), QString::fromUtf8(dataType)},
                     {QStringLiteral("baseUnitId"), QString::fromUtf8(baseUnit)},
                     {QStringLiteral("languageSpecific"),
                      languageNodes(QStringLiteral("longText"), {{"EN", caption}})}}},
        {QStringLiteral("classificationValue"), QJsonValue::Null},
        {QStringLiteral("deviantUnit"), deviant},
        {QStringLiteral("deviantUnitMax"), deviantMax},
    };
}

// An empty cursor becomes JSON null rather than "", so a last page reads
// {"hasNextPage":false,"endCursor":null}.
inline QJsonObject pageInfo(bool hasNext, const QString& cursor = {})
{
    return QJsonObject{
        {QStringLiteral("hasNextPage"), hasNext},
        {QStringLiteral("endCursor"), cursor.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(cursor)}};
}

// Compact output has no indentation or spaces after colons, which tests that search request or
// answer bytes with contains rely on.
inline QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Nests the nodes as data.article.attributes.nodes with pageInfo beside them. Pass hasNext true
// and a cursor to make the client fetch another page.
inline QByteArray attributesPage(const QJsonArray& nodes, bool hasNext = false, const QString& cursor = {})
{
    return json(QJsonObject{
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("article"), QJsonObject{{QStringLiteral("attributes"),
                                                              QJsonObject{{QStringLiteral("nodes"), nodes},
                                                                          {QStringLiteral("pageInfo"),
                                                                           pageInfo(hasNext, cursor)}}}}}}}});
}

// Each (name, sorting) pair becomes {uniqueName, sorting}. All of them sit under one product in
// data.article.products.nodes, so this answer always holds exactly one product.
inline QByteArray topFeaturesAnswer(std::initializer_list<std::pair<const char*, int>> features)
{
    QJsonArray nodes;
    for (const auto& [name, sorting] : features)
        nodes.append(QJsonObject{{QStringLiteral("uniqueName"), QString::fromUtf8(name)},
                                 {QStringLiteral("sorting"), sorting}});
    const QJsonObject product{
        {QStringLiteral("product"),
         QJsonObject{{QStringLiteral("topAttributes"), QJsonObject{{QStringLiteral("nodes"), nodes}}}}}};
    return json(QJsonObject{
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("article"),
                      QJsonObject{{QStringLiteral("products"),
                                   QJsonObject{{QStringLiteral("nodes"), QJsonArray{product}}}}}}}}});
}

// GC and FA share the base unit K; MM converts to M.
inline QByteArray unitsAnswer()
{
    // Each unit names its base unit and a conversionFactor. A unit with an empty base is itself a
    // base. The temperature fields are null for every unit, so only the factor is supplied.
    const auto unit = [](const char* id, const char* base, double factor, const char* name) {
        return QJsonObject{
            {QStringLiteral("id"), QString::fromUtf8(id)},
            {QStringLiteral("baseUnit"), QString::fromUtf8(base)},
            {QStringLiteral("conversionFactor"), factor},
            {QStringLiteral("temperatureConversion"), QJsonValue::Null},
            {QStringLiteral("unitOfTemperature"), QJsonValue::Null},
            {QStringLiteral("languageSpecific"), languageNodes(QStringLiteral("name"), {{"EN", name}})}};
    };
    // Six units in a single page with hasNextPage false, so a client reading this answer makes no
    // follow-up request.
    const QJsonArray nodes{
        unit("K", "K", 1, "K"), unit("GC", "K", 1, "\u00b0C"), unit("FA", "K", 5.0 / 9.0, "\u00b0F"),
        unit("M", "", 1, "m"),  unit("MM", "M", 0.001, "mm"),  unit("BAR", "", 1, "bar")};
    return json(QJsonObject{
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("units"),
                                              QJsonObject{{QStringLiteral("nodes"), nodes},
                                                          {QStringLiteral("pageInfo"), pageInfo(false)}}}}}});
}

// Finds the first "operationName":" in the body and returns the text up to the next quote, such as
// ArticlePdfs. An empty result means the marker was absent. The search is byte-exact, so it only
// matches JSON with no space after the colon.
inline QString operationOf(const HttpRequest& request)
{
    const QByteArray marker = "\"operationName\":\"";
    const qsizetype at = request.body.indexOf(marker);
    if (at < 0)
        return {};
    // start points just past the quote that opens the value.
    const qsizetype start = at + marker.size();
    return QString::fromUtf8(request.body.mid(start, request.body.indexOf('"', start) - start));
}

} // namespace kx::test
