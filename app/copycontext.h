#pragma once

#include "output/clipboardformats.h"

#include <optional>

namespace kx {

class HttpTransport;
class LinkBuilder;
class Session;
struct DetailState;
struct LinkFields;
struct ProductNodeData;
struct ProductRow;

// What the copy commands take from the session: the localised words, the site addresses, the
// article as the detail refresh shows it and the table rows. The window and the command-line
// tool both use these, so that the tool prints exactly what the window's copy puts on the
// clipboard.
ReportWords reportWordsFor(const Session& session);
ReportSite reportSiteFor(const Session& session);

// The refresh of a freshly focused row (the search fields take its type code), then the fields
// given on the command line, with every link rebuilt for them.
DetailState detailStateFor(Session& session, const ProductRow& row, const std::optional<QString>& id1,
                           const std::optional<QString>& id2, const std::optional<QString>& x,
                           const std::optional<QString>& quantity = std::nullopt);

// The displayed article of a refresh: the labels, the search fields, the hidden link labels.
DisplayedArticle displayedArticleFromState(const Session& session, const DetailState& state,
                                           const ProductNodeData* row);

// The document links of a table row, built for its part number with the current search fields.
ArticleLinks tableRowLinks(const ProductNodeData& row, const LinkFields& fields, const LinkBuilder& links);
TableRow tableRowFor(const Session& session, const ProductRow& row, const LinkFields& fields,
                     const LinkBuilder& links);
TableContext tableContextFor(const Session& session);

// The label pairs of the photo panel: the first five top features of the article's datasheet
// (caption, values joined by CR LF), asked of the product-data hub in the current language.
// Empty when the hub cannot be reached: the quick datasheet then stays empty.
inline constexpr int kQuickDataLabelPairs = 5;
QList<QuickDataPair> quickDataFor(const Session& session, const QString& partNo, HttpTransport& transport,
                                  int maxPairs = kQuickDataLabelPairs);

} // namespace kx
