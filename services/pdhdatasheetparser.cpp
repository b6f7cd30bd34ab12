/*
 * Reads the hub's GraphQL answers: language-specific texts, unit nodes, top-feature lists and
 * article attribute pages. PdhDatasheetParser gathers features across pages, keyed by
 * characteristic name, so values on later pages join the feature created earlier. Numeric features
 * need a unit table. Until one is set, each page is read into copies, and the NeedsUnits signal
 * thrown by units() makes readAttributePage report false, so the caller can supply the table and
 * read that page again.
 */
#include "services/pdhdatasheetparser.h"

#include "services/json.h"
#include "services/serviceerrors.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace kx {

namespace {

// A text member that may be JSON null (read as empty).
QString nullableText(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = jsonMember(object, name);
    return value.isNull() ? QString() : jsonText(value, name);
}

double invariantNumber(const QString& text, const QString& name)
{
    bool ok = false;
    // The C locale is used, so "1.5" reads the same on every system, while "1,5" fails with a
    // JsonReadError that names the member.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw JsonReadError(QLatin1Char('\'') + text +
                            QLatin1String("' is not a valid floating point value (") + name +
                            QLatin1Char(')'));
    return value;
}

} // namespace

QString selectLanguageText(const QJsonValue& languageSpecific, const QString& language,
                           const QString& fieldName)
{
    // A null languageSpecific gives empty text; any other non-object is an error.
    if (languageSpecific.isNull())
        return {};
    if (!languageSpecific.isObject())
        throw JsonReadError(QStringLiteral("Member \"languageSpecific\" is not an object"));
    QString english;
    QString german;
    for (const QJsonValue& element : jsonArrayMember(languageSpecific.toObject(), QStringLiteral("nodes"))) {
        const QJsonObject node = jsonObjectElement(element);
        // Nodes with empty or whitespace-only text are skipped before their language is read.
        const QString value = nullableText(node, fieldName).trimmed();
        if (value.isEmpty())
            continue;
        const QString nodeLanguage = jsonTextMember(node, QStringLiteral("language"));
        // The first text in the requested language wins. Otherwise the first English text is used,
        // and German only when no English text came before it. For example, nodes DE "a", EN "b",
        // FR "c" give "c" when FR is asked for and "b" when IT is asked for.
        if (nodeLanguage == language)
            return value;
        if (nodeLanguage == QLatin1String("EN") && english.isEmpty())
            english = value;
        else if (nodeLanguage == QLatin1String("DE") && german.isEmpty() && english.isEmpty())
            german = value;
    }
    return english.isEmpty() ? german : english;
}

QJsonObject pdhUnitsConnection(const QJsonObject& root)
{
    return jsonObjectMember(jsonObjectMember(root, QStringLiteral("data")), QStringLiteral("units"));
}

void readPdhUnitNodes(const QJsonObject& unitsConnection, PdhUnitTable& table)
{
    for (const QJsonValue& element : jsonArrayMember(unitsConnection, QStringLiteral("nodes"))) {
        const QJsonObject node = jsonObjectElement(element);
        PdhUnit unit;
        // The unit name follows the table's language, with the fallback of selectLanguageText; the
        // offset is set later by PdhUnitTable::add.
        unit.id = jsonTextMember(node, QStringLiteral("id"));
        unit.baseUnitId = nullableText(node, QStringLiteral("baseUnit"));
        unit.conversionFactor = jsonNumberMember(node, QStringLiteral("conversionFactor"));
        unit.name = selectLanguageText(jsonMember(node, QStringLiteral("languageSpecific")), table.language(),
                                       QStringLiteral("name"));
        table.add(std::move(unit));
    }
}

std::optional<QJsonObject> pdhAnswerArticle(const QJsonObject& root)
{
    const QJsonValue article =
        jsonMember(jsonObjectMember(root, QStringLiteral("data")), QStringLiteral("article"));
    // A null article is no error; callers treat it as an answer without an article.
    if (article.isNull())
        return std::nullopt;
    if (!article.isObject())
        throw JsonReadError(QStringLiteral("Member \"article\" is not an object"));
    return article.toObject();
}

void readPdhTopFeatures(const QJsonObject& root, std::vector<PdhTopFeature>& list)
{
    const std::optional<QJsonObject> article = pdhAnswerArticle(root);
    if (!article)
        return;
    // A name repeated anywhere in the answer, even under another product, is an error, and entries
    // appended before it stay in list.
    QSet<QString> seen;
    const QJsonObject products = jsonObjectMember(*article, QStringLiteral("products"));
    for (const QJsonValue& productNode : jsonArrayMember(products, QStringLiteral("nodes"))) {
        const QJsonObject product =
            jsonObjectMember(jsonObjectElement(productNode), QStringLiteral("product"));
        const QJsonObject top = jsonObjectMember(product, QStringLiteral("topAttributes"));
        for (const QJsonValue& topNode : jsonArrayMember(top, QStringLiteral("nodes"))) {
            const QJsonObject entry = jsonObjectElement(topNode);
            PdhTopFeature feature{jsonTextMember(entry, QStringLiteral("uniqueName")),
                                  jsonIntMember(entry, QStringLiteral("sorting"))};
            if (seen.contains(feature.uniqueName))
                throw JsonReadError(QStringLiteral("Duplicate top feature ") + feature.uniqueName);
            seen.insert(feature.uniqueName);
            list.push_back(std::move(feature));
        }
    }
}

void sortPdhFeaturesByOrder(PdhDatasheet& datasheet)
{
    // The sort is stable, so features with equal order keep the order in which the pages delivered
    // them.
    std::stable_sort(
        datasheet.features.begin(), datasheet.features.end(),
        [](const PdhDatasheetFeature& a, const PdhDatasheetFeature& b) { return a.order < b.order; });
}

void sortPdhTopFeatures(PdhDatasheet& datasheet, const std::vector<PdhTopFeature>& topFeatures)
{
    QHash<QString, int> sorting;
    for (const PdhTopFeature& top : topFeatures)
        sorting.insert(top.uniqueName, top.sorting);
    // Features missing from the top-feature list keep their own order value and are sorted among
    // the others by it.
    for (PdhDatasheetFeature& feature : datasheet.features) {
        if (const auto it = sorting.constFind(feature.name); it != sorting.constEnd())
            feature.order = it.value();
    }
    sortPdhFeaturesByOrder(datasheet);
}

PdhDatasheetParser::PdhDatasheetParser(const QString& language, const NumberFormat& format)
    : m_language(language), m_format(format)
{}

const PdhUnitTable& PdhDatasheetParser::units(PdhDatasheet& datasheet) const
{
    // NeedsUnits is a signal for readAttributePage, not an error for the user. Every datasheet
    // that uses the table also holds a shared pointer to it, so its unit pointers stay valid.
    if (!m_units)
        throw NeedsUnits{};
    datasheet.units = m_units;
    return *m_units;
}

bool PdhDatasheetParser::readAttributePage(const QJsonObject& article)
{
    // Once a table is set, no page can need one, so the page is read straight into the parser's
    // state.
    if (m_units) {
        readInto(article, m_datasheet, m_byName);
        return true;
    }
    // Without a unit table the page is read into copies, so that a page that turns out to need
    // one leaves nothing half read behind and can be read again once the table is there.
    PdhDatasheet datasheet = m_datasheet;
    QHash<QString, size_t> byName = m_byName;
    try {
        readInto(article, datasheet, byName);
    } catch (const NeedsUnits&) {
        return false;
    }
    m_datasheet = std::move(datasheet);
    m_byName = std::move(byName);
    return true;
}

void PdhDatasheetParser::readInto(const QJsonObject& article, PdhDatasheet& datasheet,
                                  QHash<QString, size_t>& byName) const
{
    const QJsonObject attributes = jsonObjectMember(article, QStringLiteral("attributes"));
    for (const QJsonValue& element : jsonArrayMember(attributes, QStringLiteral("nodes"))) {
        const QJsonObject node = jsonObjectElement(element);
        const QJsonObject characteristic =
            jsonObjectMember(node, QStringLiteral("classificationCharacteristic"));
        const QString name = jsonTextMember(characteristic, QStringLiteral("name"));

        size_t index = 0;
        // Feature metadata is read only the first time a name appears; later nodes with the same
        // name only add values.
        if (const auto it = byName.constFind(name); it != byName.constEnd()) {
            index = it.value();
        } else {
            PdhDatasheetFeature feature;
            const QString dataType = jsonTextMember(characteristic, QStringLiteral("dataType"));
            feature.order = jsonIntMember(characteristic, QStringLiteral("order"));
            feature.multiValued = jsonBoolMember(characteristic, QStringLiteral("multiValued"));
            feature.caption =
                selectLanguageText(jsonMember(characteristic, QStringLiteral("languageSpecific")), m_language,
                                   QStringLiteral("longText"));
            if (dataType == QLatin1String("STRING")) {
                feature.kind = PdhDatasheetFeature::String;
            } else if (dataType == QLatin1String("RANGE") || dataType == QLatin1String("DOUBLE")) {
                feature.kind = PdhDatasheetFeature::Numeric;
                // Asking for the table here throws NeedsUnits before anything is stored. A
                // baseUnitId the table does not know leaves baseUnit null.
                feature.baseUnit =
                    units(datasheet).unitById(nullableText(characteristic, QStringLiteral("baseUnitId")));
            } else {
                // The message already carries the datasheet prefix, and processPage passes
                // PdhDatasheetError through unchanged.
                throw PdhDatasheetError(
                    QLatin1String("Error retrieving datasheet from DID OzarEzu: Unknown feature "
                                  "data type: ") +
                    dataType);
            }
            feature.name = name;
            datasheet.features.push_back(std::move(feature));
            index = datasheet.features.size() - 1;
            byName.insert(name, index);
        }

        PdhDatasheetFeature& feature = datasheet.features[index];
        PdhDatasheetValue value;
        if (feature.kind == PdhDatasheetFeature::String) {
            const QJsonObject classificationValue =
                jsonObjectMember(node, QStringLiteral("classificationValue"));
            value.text =
                selectLanguageText(jsonMember(classificationValue, QStringLiteral("languageSpecific")),
                                   m_language, QStringLiteral("value"));
        } else {
            // Hub numbers are taken to be in the feature's base unit; updateNumericText converts
            // them into the units chosen below.
            const PdhUnitTable& units = this->units(datasheet);
            value.value = invariantNumber(jsonTextMember(node, QStringLiteral("attributeValue")),
                                          QStringLiteral("attributeValue"));
            const QJsonValue max = jsonMember(node, QStringLiteral("attributeValueMax"));
            if (!max.isNull()) {
                value.hasMax = true;
                value.maxValue = invariantNumber(jsonText(max, QStringLiteral("attributeValueMax")),
                                                 QStringLiteral("attributeValueMax"));
            }
            const QJsonValue deviant = jsonMember(node, QStringLiteral("deviantUnit"));
            // A null deviant unit means the base unit. An id the table lacks gives a null unit,
            // which makes the conversion throw unless the base unit is null too.
            value.unit = deviant.isNull() ? feature.baseUnit
                                          : units.unitById(jsonText(deviant, QStringLiteral("deviantUnit")));
            const QJsonValue deviantMax = jsonMember(node, QStringLiteral("deviantUnitMax"));
            value.maxUnit = deviantMax.isNull()
                                ? feature.baseUnit
                                : units.unitById(jsonText(deviantMax, QStringLiteral("deviantUnitMax")));
            updateNumericText(value, feature, m_format);
        }
        feature.values.push_back(std::move(value));
    }
}

PdhDatasheet parsePdhDatasheet(const QByteArray& answer, std::shared_ptr<const PdhUnitTable> units,
                               const QString& language, const NumberFormat& format)
{
    PdhDatasheetParser parser(language, format);
    parser.setUnits(std::move(units));
    // Reads a single answer with the table given up front. Without an article the datasheet is
    // empty, and numeric features without a table make the call fail.
    if (const std::optional<QJsonObject> article = pdhAnswerArticle(parseJsonObject(answer))) {
        if (!parser.readAttributePage(*article))
            throw ServiceError(QStringLiteral("The datasheet has numeric features but no unit table"));
    }
    return parser.datasheet();
}

} // namespace kx
