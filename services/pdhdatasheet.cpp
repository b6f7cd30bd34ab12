/*
 * Fetches datasheets from the product-data hub over GraphQL. The pdh helpers send one page and
 * parse it under an ErrorKind that decides which exception type failures become. They loop over
 * pages by feeding each page's end cursor back as the cursor variable. PdhDatasheetBuilder::build
 * picks the query by request kind, hands every page to a PdhDatasheetParser, fetches the unit
 * table through the PdhUnitCache only when a page first needs it, and then sorts the features.
 */
#include "services/pdhdatasheet.h"

#include "services/json.h"
#include "services/pdhpaging.h"
#include "services/servicecall.h"
#include "services/serviceerrors.h"

namespace kx {

namespace pdh {

namespace {
constexpr qsizetype kQuotedAnswerChars = 1000;
// A hub that keeps announcing a next page must not keep the window waiting for ever.
constexpr int kMaxPages = 10000;
} // namespace

// Pairs the datasheet message prefix with a raiser that throws PdhDatasheetError and a test that
// recognises that type, so processPage can pass such errors through and wrap any other.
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

// Posts the builder's current body, including the cursor set after the previous page. The raise
// functions defined here always throw, so a non-200 status never reaches the return.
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

// Runs fn on the parsed answer. JSON reading errors and foreign ServiceErrors are rethrown as this
// kind's error with the answer quoted, while errors already of this kind pass unchanged so they
// are not prefixed twice.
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
    // The cursor is read only when another page follows, so the last page's endCursor is never
    // looked at.
    if (page.hasNextPage)
        page.endCursor = jsonTextMember(info, QStringLiteral("endCursor"));
    return page;
}

void pageThrough(HttpTransport& transport, const PdhEndpoint& endpoint, GraphQlRequestBuilder& builder,
                 const ErrorKind& errors,
                 const std::function<std::optional<PageInfo>(const QJsonObject&)>& readPage)
{
    QString lastCursor;
    // Stops when readPage gives nothing or reports no next page. A next cursor equal to the
    // previous one, or reaching kMaxPages with more still announced, throws inside processPage and
    // surfaces as this kind's processing error. For example, a first page that announces more with
    // an empty cursor fails at once, since lastCursor starts empty.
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
    // Text such as "12a", or a number beyond the int range, fails here with ServiceError.
    const int id = articleId.toInt(&ok);
    if (!ok)
        throw ServiceError(QLatin1Char('\'') + articleId + QLatin1String("' is not a valid integer value"));
    return id;
}

} // namespace pdh

namespace {
constexpr int kPageSize = 1000;
} // namespace

PdhEndpoint pdhEndpoint(const ServiceConfig& config)
{
    return {gatewayUrl(config, GatewayService::Pdh), config.apiKey.trimmed(), config.userAgent.trimmed()};
}

std::shared_ptr<const PdhUnitTable> PdhUnitCache::table(const QString& language, const Loader& load)
{
    // Holds one table at a time: another language replaces it, and switching back loads it again.
    // Datasheets still holding the old shared pointer keep that table alive.
    if (!m_table || m_table->language() != language)
        m_table = load();
    return m_table;
}

PdhUnitCache& PdhUnitCache::shared()
{
    static PdhUnitCache cache;
    return cache;
}

PdhDatasheetBuilder::PdhDatasheetBuilder(HttpTransport& transport, PdhUnitCache& units,
                                         const PdhEndpoint& endpoint)
    : m_transport(transport),
      m_unitCache(units), m_endpoint{endpoint.url, endpoint.apiKey.trimmed(), endpoint.userAgent.trimmed()}
{}
// Loads every page of the unit query into a fresh table for the current language. Base units are
// linked only after the last page, because a unit's base may arrive on a later page.
std::shared_ptr<PdhUnitTable> PdhDatasheetBuilder::loadUnits()
{
    auto table = std::make_shared<PdhUnitTable>(language);
    GraphQlRequestBuilder request;
    request.setQuery(loadQueryResource(QStringLiteral("PDH_DSH_QRY_UNIT")));
    request.setOperationName(QStringLiteral("Units"));
    request.setVariable(QStringLiteral("lang"), language);
    request.setVariable(QStringLiteral("pageSize"), kPageSize);
    pdh::pageThrough(m_transport, m_endpoint, request, pdh::datasheetErrors(),
                     [&](const QJsonObject& root) -> std::optional<pdh::PageInfo> {
                         const QJsonObject units = pdhUnitsConnection(root);
                         const pdh::PageInfo page = pdh::readPageInfo(units);
                         readPdhUnitNodes(units, *table);
                         return page;
                     });
    table->resolveBaseUnits();
    return table;
}

std::shared_ptr<const PdhUnitTable> PdhDatasheetBuilder::ensureUnits()
{
    // The builder keeps its own pointer, so later needs within a build skip the cache. The cache
    // calls loadUnits only when it holds no table for this language.
    if (!m_units || m_units->language() != language)
        m_units = m_unitCache.table(language, [this] { return loadUnits(); });
    return m_units;
}

std::vector<PdhTopFeature> PdhDatasheetBuilder::fetchTopFeatures()
{
    std::vector<PdhTopFeature> list;
    // Only one page of at most 100 entries is requested. Any failure, including an article id that
    // is not a number, is swallowed and keeps the entries read so far.
    try {
        GraphQlRequestBuilder request;
        request.setQuery(loadQueryResource(QStringLiteral("PDH_DSH_QRY_TOPFEAT")));
        request.setOperationName(QStringLiteral("ArticleTopFeatures"));
        request.setVariable(QStringLiteral("articleId"), pdh::articleIdNumber(articleId));
        request.setVariable(QStringLiteral("pageSize"), 100);
        const QByteArray answer = pdh::sendPage(m_transport, m_endpoint, request, pdh::datasheetErrors());
        pdh::processPage(answer, pdh::datasheetErrors(),
                         [&](const QJsonObject& root) { readPdhTopFeatures(root, list); });
    } catch (const std::exception&) {
        // Without top features the datasheet is simply empty; the detail panel must not fail.
    }
    return list;
}

PdhDatasheet PdhDatasheetBuilder::build()
{
    GraphQlRequestBuilder request;
    std::vector<PdhTopFeature> topFeatures;
    // TopFeatures first fetches the top-feature names and asks for just those attributes.
    // NamedAttributes asks for the caller's names, and AllAttributes uses the query without a name
    // list.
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
    // An id that is not a number throws ServiceError here, even though fetchTopFeatures swallowed
    // the same failure.
    request.setVariable(QStringLiteral("articleId"), pdh::articleIdNumber(articleId));
    request.setVariable(QStringLiteral("lang"), language);
    request.setVariable(QStringLiteral("pageSize"), kPageSize);

    PdhDatasheetParser parser(language, numberFormat);
    pdh::pageThrough(m_transport, m_endpoint, request, pdh::datasheetErrors(),
                     [&](const QJsonObject& root) -> std::optional<pdh::PageInfo> {
                         // An answer without an article ends paging and keeps what the earlier
                         // pages gave.
                         const std::optional<QJsonObject> article = pdhAnswerArticle(root);
                         if (!article)
                             return std::nullopt;
                         const pdh::PageInfo page =
                             pdh::readPageInfo(jsonObjectMember(*article, QStringLiteral("attributes")));
                         // A false return means the page holds a numeric feature and no table was
                         // set. Nothing from that page was kept, so the table is fetched and the
                         // same page is read again.
                         if (!parser.readAttributePage(*article)) {
                             parser.setUnits(ensureUnits());
                             parser.readAttributePage(*article);
                         }
                         return page;
                     });

    PdhDatasheet& datasheet = parser.datasheet();
    // Named attributes keep the order in which the hub sent them.
    if (kind == PdhRequestKind::TopFeatures)
        sortPdhTopFeatures(datasheet, topFeatures);
    else if (kind == PdhRequestKind::AllAttributes)
        sortPdhFeaturesByOrder(datasheet);
    // datasheet refers into the parser, so it is moved out rather than copied.
    return std::move(datasheet);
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
    // Only one feature with exactly one value gives a result; no feature, several features or
    // several values give nothing.
    if (datasheet.features.size() == 1 && datasheet.features.front().values.size() == 1)
        return datasheet.features.front().values.front().text;
    return std::nullopt;
}

} // namespace kx
