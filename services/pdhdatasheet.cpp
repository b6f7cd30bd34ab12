#include "services/pdhdatasheet.h"

#include "services/json.h"
#include "services/pdhpaging.h"
#include "services/servicecall.h"
#include "services/serviceerrors.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace kx {

namespace pdh {

namespace {
constexpr qsizetype kQuotedAnswerChars = 1000;
// A hub that keeps announcing a next page must not keep the window waiting for ever.
constexpr int kMaxPages = 10000;
} // namespace

ErrorKind datasheetErrors()
{
    return {QStringLiteral("Error retrieving datasheet from DID OzarEzu: "),
            [](const QString& message) { throw PdhDatasheetError(message); },
            [](const std::exception& e) {
                return dynamic_cast<const PdhDatasheetError*>(&e) != nullptr;
            }};
}

ErrorKind mediaErrors()
{
    return {QStringLiteral("Error retrieving media assets from DID OzarEzu: "),
            [](const QString& message) { throw PdhMediaAssetsError(message); },
            [](const std::exception& e) {
                return dynamic_cast<const PdhMediaAssetsError*>(&e) != nullptr;
            }};
}

QByteArray sendPage(HttpTransport& transport, const PdhEndpoint& endpoint,
                    const GraphQlRequestBuilder& builder, const ErrorKind& errors)
{
    const HttpResponse response =
        transport.send(gatewayRequest(endpoint.url, "application/json", endpoint.apiKey, endpoint.userAgent,
                                      builder.buildRequestBody(), true));
    if (response.status != 200)
        errors.raise(errors.prefix + QLatin1String("HTTP request failed: ") + statusLine(response));
    return response.body;
}

void processPage(const QByteArray& answer, const ErrorKind& errors,
                 const std::function<void(const QJsonObject&)>& fn)
{
    QString inner;
    try {
        fn(parseJsonObject(answer));
        return;
    } catch (const JsonReadError& e) {
        inner = e.message();
    } catch (const ServiceError& e) {
        if (errors.isOwn(e))
            throw;
        inner = e.message();
    }
    errors.raise(errors.prefix + QLatin1String("Error processing JSON: ") + inner + QLatin1String(": ") +
                 quotedAnswer(answer, kQuotedAnswerChars));
}

PageInfo readPageInfo(const QJsonObject& connection)
{
    const QJsonObject info = jsonObjectMember(connection, QStringLiteral("pageInfo"));
    PageInfo page;
    page.hasNextPage = jsonBoolMember(info, QStringLiteral("hasNextPage"));
    if (page.hasNextPage)
        page.endCursor = jsonTextMember(info, QStringLiteral("endCursor"));
    return page;
}

void pageThrough(HttpTransport& transport, const PdhEndpoint& endpoint, GraphQlRequestBuilder& builder,
                 const ErrorKind& errors,
                 const std::function<std::optional<PageInfo>(const QJsonObject&)>& readPage)
{
    QString lastCursor;
    for (int pageCount = 1;; ++pageCount) {
        const QByteArray answer = sendPage(transport, endpoint, builder, errors);
        std::optional<PageInfo> page;
        processPage(answer, errors, [&](const QJsonObject& root) {
            page = readPage(root);
            if (page && page->hasNextPage && (page->endCursor == lastCursor || pageCount >= kMaxPages))
                throw JsonReadError(QStringLiteral("Paging does not advance"));
        });
        if (!page || !page->hasNextPage)
            return;
        lastCursor = page->endCursor;
        builder.setVariable(QStringLiteral("cursor"), page->endCursor);
    }
}

int articleIdNumber(const QString& articleId)
{
    bool ok = false;
    const int id = articleId.toInt(&ok);
    if (!ok)
        throw ServiceError(QLatin1Char('\'') + articleId + QLatin1String("' is not a valid integer value"));
    return id;
}

} // namespace pdh

namespace {

constexpr int kPageSize = 1000;

// A text member that may be JSON null (read as empty).
QString nullableText(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = jsonMember(object, name);
    return value.isNull() ? QString() : jsonText(value, name);
}

double invariantNumber(const QString& text, const QString& name)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw JsonReadError(QLatin1Char('\'') + text +
                            QLatin1String("' is not a valid floating point value (") + name +
                            QLatin1Char(')'));
    return value;
}

} // namespace

PdhEndpoint pdhEndpoint(const ServiceConfig& config)
{
    return {gatewayUrl(config, GatewayService::Pdh), config.apiKey.trimmed(), config.userAgent.trimmed()};
}

void PdhUnitTable::add(PdhUnit unit)
{
    if (unit.id == QLatin1String("FA"))
        unit.offset = 255.37222222222223;
    else if (unit.id == QLatin1String("GC"))
        unit.offset = 273.15;
    else
        unit.offset = 0;
    auto owned = std::make_unique<PdhUnit>(std::move(unit));
    // The first unit of an id wins, as a later duplicate cannot be told apart.
    if (!m_byId.contains(owned->id))
        m_byId.insert(owned->id, owned.get());
    m_units.push_back(std::move(owned));
}

void PdhUnitTable::resolveBaseUnits()
{
    for (auto& unit : m_units) {
        unit->baseUnit = (!unit->baseUnitId.isEmpty() && unit->baseUnitId != unit->id)
                             ? unitById(unit->baseUnitId)
                             : nullptr;
    }
}

std::shared_ptr<const PdhUnitTable> PdhUnitCache::table(const QString& language, const Loader& load)
{
    if (!m_table || m_table->language() != language)
        m_table = load();
    return m_table;
}

PdhUnitCache& PdhUnitCache::shared()
{
    static PdhUnitCache cache;
    return cache;
}

NumberFormat NumberFormat::fromLocale(const QLocale& locale)
{
    return {locale.decimalPoint(), locale.groupSeparator()};
}

double convertToUnit(const PdhUnit* from, const PdhUnit* to, double x)
{
    if (from == to)
        return x;
    if (!from || !to)
        throw ServiceError(QStringLiteral("Unable to convert to unit: unit is unassigned"));
    if (to->baseUnit == from->baseUnit)
        return (x * from->conversionFactor + from->offset - to->offset) / to->conversionFactor;
    if (from == to->baseUnit)
        return (x - to->offset) / to->conversionFactor;
    if (to == from->baseUnit)
        return x * from->conversionFactor + from->offset;
    throw ServiceError(QLatin1String("Unable to convert from unit ") + from->id + QLatin1String(" to ") +
                       to->id);
}

namespace {
QString groupDigits(const QString& digits, const QString& separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

// Fixed notation with at most `decimals` decimals, trailing zeros dropped.
QString trimmedFixed(double x, int decimals, QString& integerPart)
{
    QString text = QString::number(std::fabs(x), 'f', decimals);
    QString fraction;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        fraction = text.mid(dot + 1);
        text.truncate(dot);
    }
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    integerPart = text;
    return fraction;
}
} // namespace

QString formatDatasheetNumber(double x, const NumberFormat& format)
{
    if (!std::isfinite(x))
        return QString::number(x);
    const double magnitude = std::fabs(x);
    QString sign = x < 0 ? QStringLiteral("-") : QString();
    if (magnitude > 0 && magnitude < 0.001) {
        int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        double mantissa = magnitude / std::pow(10.0, exponent);
        mantissa = std::round(mantissa * 10000.0) / 10000.0;
        if (mantissa >= 10) {
            mantissa /= 10;
            ++exponent;
        }
        QString integerPart;
        const QString fraction = trimmedFixed(mantissa, 4, integerPart);
        QString text = sign + integerPart;
        if (!fraction.isEmpty())
            text += format.decimalPoint + fraction;
        return text + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
               QString::number(std::abs(exponent));
    }
    QString integerPart;
    const QString fraction = trimmedFixed(x, 6, integerPart);
    if (fraction.isEmpty() && integerPart == QLatin1String("0"))
        sign.clear(); // -0.0000001 rounds to plain 0
    QString text = sign + groupDigits(integerPart, format.groupSeparator);
    if (!fraction.isEmpty())
        text += format.decimalPoint + fraction;
    return text;
}

QString selectLanguageText(const QJsonValue& languageSpecific, const QString& language,
                           const QString& fieldName)
{
    if (languageSpecific.isNull())
        return {};
    if (!languageSpecific.isObject())
        throw JsonReadError(QStringLiteral("Member \"languageSpecific\" is not an object"));
    QString english;
    QString german;
    for (const QJsonValue& element : jsonArrayMember(languageSpecific.toObject(), QStringLiteral("nodes"))) {
        const QJsonObject node = jsonObjectElement(element);
        const QString value = nullableText(node, fieldName).trimmed();
        if (value.isEmpty())
            continue;
        const QString nodeLanguage = jsonTextMember(node, QStringLiteral("language"));
        if (nodeLanguage == language)
            return value;
        if (nodeLanguage == QLatin1String("EN") && english.isEmpty())
            english = value;
        else if (nodeLanguage == QLatin1String("DE") && german.isEmpty() && english.isEmpty())
            german = value;
    }
    return english.isEmpty() ? german : english;
}

QStringList PdhDatasheetFeature::valueTexts() const
{
    QStringList texts;
    for (const PdhDatasheetValue& value : values)
        texts.append(value.text);
    return texts;
}

void updateNumericText(PdhDatasheetValue& value, const PdhDatasheetFeature& feature,
                       const NumberFormat& format)
{
    static const QString ellipsis = QStringLiteral(" \u2026 ");
    const auto withUnit = [](const QString& number, const QString& unit) {
        return QString(number + QLatin1Char(' ') + unit).trimmed();
    };
    const QString a = formatDatasheetNumber(convertToUnit(feature.baseUnit, value.unit, value.value), format);
    const QString ua = value.unit ? value.unit->name : QString();
    if (!value.hasMax) {
        value.text = withUnit(a, ua);
        return;
    }
    const QString b =
        formatDatasheetNumber(convertToUnit(feature.baseUnit, value.maxUnit, value.maxValue), format);
    const QString ub = value.maxUnit ? value.maxUnit->name : QString();
    if (ua == ub)
        value.text = a + ellipsis + withUnit(b, ua);
    else
        value.text = withUnit(a, ua) + ellipsis + withUnit(b, ub);
}

PdhDatasheetBuilder::PdhDatasheetBuilder(HttpTransport& transport, PdhUnitCache& units,
                                         const PdhEndpoint& endpoint)
    : m_transport(transport),
      m_unitCache(units), m_endpoint{endpoint.url, endpoint.apiKey.trimmed(), endpoint.userAgent.trimmed()}
{}

std::shared_ptr<PdhUnitTable> PdhDatasheetBuilder::loadUnits()
{
    auto table = std::make_shared<PdhUnitTable>(language);
    GraphQlRequestBuilder request;
    request.setQuery(loadQueryResource(QStringLiteral("PDH_DSH_QRY_UNIT")));
    request.setOperationName(QStringLiteral("Units"));
    request.setVariable(QStringLiteral("lang"), language);
    request.setVariable(QStringLiteral("pageSize"), kPageSize);
    pdh::pageThrough(
        m_transport, m_endpoint, request, pdh::datasheetErrors(),
        [&](const QJsonObject& root) -> std::optional<pdh::PageInfo> {
            const QJsonObject units =
                jsonObjectMember(jsonObjectMember(root, QStringLiteral("data")), QStringLiteral("units"));
            const pdh::PageInfo page = pdh::readPageInfo(units);
            for (const QJsonValue& element : jsonArrayMember(units, QStringLiteral("nodes"))) {
                const QJsonObject node = jsonObjectElement(element);
                PdhUnit unit;
                unit.id = jsonTextMember(node, QStringLiteral("id"));
                unit.baseUnitId = nullableText(node, QStringLiteral("baseUnit"));
                unit.conversionFactor = jsonNumberMember(node, QStringLiteral("conversionFactor"));
                unit.name = selectLanguageText(jsonMember(node, QStringLiteral("languageSpecific")), language,
                                               QStringLiteral("name"));
                table->add(std::move(unit));
            }
            return page;
        });
    table->resolveBaseUnits();
    return table;
}

std::shared_ptr<const PdhUnitTable> PdhDatasheetBuilder::ensureUnits()
{
    if (!m_units || m_units->language() != language)
        m_units = m_unitCache.table(language, [this] { return loadUnits(); });
    return m_units;
}

void PdhDatasheetBuilder::readAttributePage(const QJsonObject& article, PdhDatasheet& datasheet,
                                            QHash<QString, size_t>& byName)
{
    const QJsonObject attributes = jsonObjectMember(article, QStringLiteral("attributes"));
    for (const QJsonValue& element : jsonArrayMember(attributes, QStringLiteral("nodes"))) {
        const QJsonObject node = jsonObjectElement(element);
        const QJsonObject characteristic =
            jsonObjectMember(node, QStringLiteral("classificationCharacteristic"));
        const QString name = jsonTextMember(characteristic, QStringLiteral("name"));

        size_t index = 0;
        if (const auto it = byName.constFind(name); it != byName.constEnd()) {
            index = it.value();
        } else {
            PdhDatasheetFeature feature;
            const QString dataType = jsonTextMember(characteristic, QStringLiteral("dataType"));
            feature.order = jsonIntMember(characteristic, QStringLiteral("order"));
            feature.multiValued = jsonBoolMember(characteristic, QStringLiteral("multiValued"));
            feature.caption =
                selectLanguageText(jsonMember(characteristic, QStringLiteral("languageSpecific")), language,
                                   QStringLiteral("longText"));
            if (dataType == QLatin1String("STRING")) {
                feature.kind = PdhDatasheetFeature::String;
            } else if (dataType == QLatin1String("RANGE") || dataType == QLatin1String("DOUBLE")) {
                feature.kind = PdhDatasheetFeature::Numeric;
                datasheet.units = ensureUnits();
                feature.baseUnit =
                    datasheet.units->unitById(nullableText(characteristic, QStringLiteral("baseUnitId")));
            } else {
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
                                   language, QStringLiteral("value"));
        } else {
            datasheet.units = ensureUnits();
            const PdhUnitTable& units = *datasheet.units;
            value.value = invariantNumber(jsonTextMember(node, QStringLiteral("attributeValue")),
                                          QStringLiteral("attributeValue"));
            const QJsonValue max = jsonMember(node, QStringLiteral("attributeValueMax"));
            if (!max.isNull()) {
                value.hasMax = true;
                value.maxValue = invariantNumber(jsonText(max, QStringLiteral("attributeValueMax")),
                                                 QStringLiteral("attributeValueMax"));
            }
            const QJsonValue deviant = jsonMember(node, QStringLiteral("deviantUnit"));
            value.unit = deviant.isNull() ? feature.baseUnit
                                          : units.unitById(jsonText(deviant, QStringLiteral("deviantUnit")));
            const QJsonValue deviantMax = jsonMember(node, QStringLiteral("deviantUnitMax"));
            value.maxUnit = deviantMax.isNull()
                                ? feature.baseUnit
                                : units.unitById(jsonText(deviantMax, QStringLiteral("deviantUnitMax")));
            updateNumericText(value, feature, numberFormat);
        }
        feature.values.push_back(std::move(value));
    }
}

std::vector<PdhTopFeature> PdhDatasheetBuilder::fetchTopFeatures()
{
    std::vector<PdhTopFeature> list;
    try {
        GraphQlRequestBuilder request;
        request.setQuery(loadQueryResource(QStringLiteral("PDH_DSH_QRY_TOPFEAT")));
        request.setOperationName(QStringLiteral("ArticleTopFeatures"));
        request.setVariable(QStringLiteral("articleId"), pdh::articleIdNumber(articleId));
        request.setVariable(QStringLiteral("pageSize"), 100);
        const QByteArray answer = pdh::sendPage(m_transport, m_endpoint, request, pdh::datasheetErrors());
        pdh::processPage(answer, pdh::datasheetErrors(), [&](const QJsonObject& root) {
            const QJsonValue article =
                jsonMember(jsonObjectMember(root, QStringLiteral("data")), QStringLiteral("article"));
            if (article.isNull())
                return;
            if (!article.isObject())
                throw JsonReadError(QStringLiteral("Member \"article\" is not an object"));
            QSet<QString> seen;
            const QJsonObject products = jsonObjectMember(article.toObject(), QStringLiteral("products"));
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
        });
    } catch (const std::exception&) {
        // Without top features the datasheet is simply empty; the detail panel must not fail.
    }
    return list;
}

void PdhDatasheetBuilder::sortTopFeatures(PdhDatasheet& datasheet,
                                          const std::vector<PdhTopFeature>& topFeatures)
{
    QHash<QString, int> sorting;
    for (const PdhTopFeature& top : topFeatures)
        sorting.insert(top.uniqueName, top.sorting);
    for (PdhDatasheetFeature& feature : datasheet.features) {
        if (const auto it = sorting.constFind(feature.name); it != sorting.constEnd())
            feature.order = it.value();
    }
    std::stable_sort(
        datasheet.features.begin(), datasheet.features.end(),
        [](const PdhDatasheetFeature& a, const PdhDatasheetFeature& b) { return a.order < b.order; });
}

PdhDatasheet PdhDatasheetBuilder::build()
{
    GraphQlRequestBuilder request;
    std::vector<PdhTopFeature> topFeatures;
    switch (kind) {
    case PdhRequestKind::TopFeatures: {
        topFeatures = fetchTopFeatures();
        QStringList names;
        for (const PdhTopFeature& top : topFeatures)
            names.append(top.uniqueName);
        request.setQuery(loadQueryResource(QStringLiteral("PDH_DSH_QRY_ATTRSPEC")));
        request.setVariable(QStringLiteral("attributeNames"), names);
        break;
    }
    case PdhRequestKind::NamedAttributes:
        request.setQuery(loadQueryResource(QStringLiteral("PDH_DSH_QRY_ATTRSPEC")));
        request.setVariable(QStringLiteral("attributeNames"), attributeNames);
        break;
    case PdhRequestKind::AllAttributes:
        request.setQuery(loadQueryResource(QStringLiteral("PDH_DSH_QRY_ATTR")));
        break;
    }
    request.setOperationName(QStringLiteral("ArticleAttributes"));
    request.setVariable(QStringLiteral("articleId"), pdh::articleIdNumber(articleId));
    request.setVariable(QStringLiteral("lang"), language);
    request.setVariable(QStringLiteral("pageSize"), kPageSize);

    PdhDatasheet datasheet;
    QHash<QString, size_t> byName;
    pdh::pageThrough(m_transport, m_endpoint, request, pdh::datasheetErrors(),
                     [&](const QJsonObject& root) -> std::optional<pdh::PageInfo> {
                         const QJsonValue article = jsonMember(jsonObjectMember(root, QStringLiteral("data")),
                                                               QStringLiteral("article"));
                         if (article.isNull())
                             return std::nullopt;
                         if (!article.isObject())
                             throw JsonReadError(QStringLiteral("Member \"article\" is not an object"));
                         const pdh::PageInfo page = pdh::readPageInfo(
                             jsonObjectMember(article.toObject(), QStringLiteral("attributes")));
                         readAttributePage(article.toObject(), datasheet, byName);
                         return page;
                     });

    if (kind == PdhRequestKind::TopFeatures) {
        sortTopFeatures(datasheet, topFeatures);
    } else if (kind == PdhRequestKind::AllAttributes) {
        std::stable_sort(
            datasheet.features.begin(), datasheet.features.end(),
            [](const PdhDatasheetFeature& a, const PdhDatasheetFeature& b) { return a.order < b.order; });
    }
    return datasheet;
}

PdhDatasheet getTopFeatureDatasheet(HttpTransport& transport, PdhUnitCache& units,
                                    const PdhEndpoint& endpoint, const QString& language,
                                    const QString& articleId, const NumberFormat& format)
{
    PdhDatasheetBuilder builder(transport, units, endpoint);
    builder.articleId = articleId;
    builder.language = language;
    builder.kind = PdhRequestKind::TopFeatures;
    builder.numberFormat = format;
    return builder.build();
}

PdhDatasheet getAttributesDatasheet(HttpTransport& transport, PdhUnitCache& units,
                                    const PdhEndpoint& endpoint, const QStringList& names,
                                    const QString& language, const QString& articleId,
                                    const NumberFormat& format)
{
    PdhDatasheetBuilder builder(transport, units, endpoint);
    builder.articleId = articleId;
    builder.language = language;
    builder.kind = PdhRequestKind::NamedAttributes;
    builder.attributeNames = names;
    builder.numberFormat = format;
    return builder.build();
}

std::optional<QString> getAttributeText(HttpTransport& transport, PdhUnitCache& units,
                                        const PdhEndpoint& endpoint, const QString& articleId)
{
    const PdhDatasheet datasheet = getAttributesDatasheet(
        transport, units, endpoint, {QStringLiteral("MYCHAR_3073_01")}, QStringLiteral("EN"), articleId);
    if (datasheet.features.size() == 1 && datasheet.features.front().values.size() == 1)
        return datasheet.features.front().values.front().text;
    return std::nullopt;
}

} // namespace kx
