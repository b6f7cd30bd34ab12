#pragma once

#include "services/httptransport.h"
#include "services/pdhdatasheet.h"

#include <QString>
#include <vector>

namespace kx {

struct PdhMediaAsset
{
    QString assetType;
    QString language;
    QString fileName;
    QString url;
    QString description;
};

// The article's PDF documents, one per document type, in the best language available: the
// requested one, else English, else German. Throws PdhMediaAssetsError.
std::vector<PdhMediaAsset> getArticlePdfs(HttpTransport& transport, const PdhEndpoint& endpoint,
                                          const QString& language, const QString& articleId);

} // namespace kx
