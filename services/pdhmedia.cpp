/*
 * Fetches an article's PDF media assets from the hub through paged GraphQL requests and keeps one
 * asset per document type. getArticlePdfs sets up the request and a language ranking, then
 * pageThrough sends the pages and hands each answer to a lambda that walks the nodes in type runs.
 * assetOf copies the chosen node into a PdhMediaAsset, and assets collects them across all pages.
 */
#include "services/pdhmedia.h"

#include "services/graphql.h"
#include "services/json.h"
#include "services/pdhpaging.h"
#include "services/serviceerrors.h"

#include <QJsonArray>
#include <optional>

namespace kx {

namespace {

// Type and language come from the node itself; file name and description come from its nested
// mediaAsset, and the address from mediaAsset.urlGenerator.
PdhMediaAsset assetOf(const QJsonObject& node)
{
    const QJsonObject mediaAsset = jsonObjectMember(node, QStringLiteral("mediaAsset"));
    PdhMediaAsset asset;
    asset.assetType = jsonTextMember(node, QStringLiteral("type"));
    asset.language = jsonTextMember(node, QStringLiteral("language"));
    asset.fileName = jsonTextMember(mediaAsset, QStringLiteral("fileName"));
    asset.url =
        jsonTextMember(jsonObjectMember(mediaAsset, QStringLiteral("urlGenerator")), QStringLiteral("url"));
    asset.description = jsonTextMember(mediaAsset, QStringLiteral("description"));
    return asset;
}

} // namespace

std::vector<PdhMediaAsset> getArticlePdfs(HttpTransport& transport, const PdhEndpoint& endpoint,
                                          const QString& language, const QString& articleId)
{
    GraphQlRequestBuilder request;
    request.setQuery(loadQueryResource(QStringLiteral("PDH_MAS_QRY_ARTPDF")));
    request.setOperationName(QStringLiteral("ArticlePdfs"));
    request.setVariable(QStringLiteral("articleId"), pdh::articleIdNumber(articleId));
    request.setVariable(QStringLiteral("lang"), language);
    request.setVariable(QStringLiteral("pageSize"), 1000);

    const pdh::ErrorKind errors = pdh::mediaErrors();
    // Rank 0 is the requested language, 1 is EN and 2 is DE, so a request for EN ranks EN 0. Any
    // other language throws and aborts the whole call.
    const auto rankOf = [&](const QString& nodeLanguage) {
        if (nodeLanguage == language)
            return 0;
        if (nodeLanguage == QLatin1String("EN"))
            return 1;
        if (nodeLanguage == QLatin1String("DE"))
            return 2;
        throw PdhMediaAssetsError(errors.prefix + QLatin1String("Unexpected language: ") + nodeLanguage);
    };

    std::vector<PdhMediaAsset> assets;
    pdh::pageThrough(
        transport, endpoint, request, errors, [&](const QJsonObject& root) -> std::optional<pdh::PageInfo> {
            const QJsonObject connection =
                jsonObjectMember(jsonObjectMember(root, QStringLiteral("data")),
                                 QStringLiteral("articleMediaAssetLanguageSpecifics"));
            const pdh::PageInfo page = pdh::readPageInfo(connection);
            // Nodes come sorted by type; of each run of one type the best language is kept.
            QString currentType;
            // The run state is local to one page's callback, so it starts fresh on every page.
            std::optional<QJsonObject> kept;
            int keptRank = 0;
            for (const QJsonValue& element : jsonArrayMember(connection, QStringLiteral("nodes"))) {
                const QJsonObject node = jsonObjectElement(element);
                const QString type = jsonTextMember(node, QStringLiteral("type"));
                // These types are dropped without closing the current run.
                if (type.startsWith(QLatin1String("COMPLETE_DOCUMENTATION_")))
                    continue;
                // A new type closes the previous run, and that run's best node becomes an asset.
                if (type != currentType) {
                    if (kept)
                        assets.push_back(assetOf(*kept));
                    kept.reset();
                    currentType = type;
                }
                // Once the requested language is kept, later nodes of the run are not ranked at
                // all. For the run [FR, XX] with FR requested, XX is skipped instead of throwing.
                if (kept && keptRank == 0)
                    continue;
                const int rank = rankOf(jsonTextMember(node, QStringLiteral("language")));
                // The strict comparison keeps the first node among equal ranks. For the run [DE,
                // EN] with FR requested, DE (rank 2) is kept first and then EN (rank 1) replaces
                // it.
                if (!kept || rank < keptRank) {
                    kept = node;
                    keptRank = rank;
                }
            }
            // The last run of the page has no following type to close it.
            if (kept)
                assets.push_back(assetOf(*kept));
            return page;
        });
    return assets;
}

} // namespace kx
