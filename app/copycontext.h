#pragma once

#include "output/clipboardformats.h"

namespace kx {

class HttpTransport;
class Session;
struct ProductRow;

// The search fields as the copy commands read them.
struct CopyFields
{
    QString id1;
    QString id2;
    bool id2Visible = false;
    QString x;
    QString editNo;
};

// What the copy commands take from the session: the localised words, the site addresses, an
// article and a table row. The window and the command-line tool both use these, so that the
// tool prints exactly what the window's copy puts on the clipboard.
ReportWords reportWordsFor(const Session& session);
ReportSite reportSiteFor(const Session& session);
// The part number has a two-line identification code (EditID2 is shown for it).
bool hasTwoLineIdCode(const Session& session, const QString& partNo);
// The fields a focused row leaves in the search bar: its type code, the second line when the
// article has one, the packing unit as quantity.
CopyFields fieldsForRow(const Session& session, const ProductRow& row);
// The document links of an article for the given fields.
ArticleLinks articleLinksFor(const Session& session, const ProductRow& row, const CopyFields& fields);
DisplayedArticle displayedArticleFor(const Session& session, const ProductRow& row,
                                     const QString& displayedPartNo, const CopyFields& fields);
TableRow tableRowFor(const Session& session, const ProductRow& row);
TableContext tableContextFor(const Session& session);

// The label pairs of the photo panel: the first five top features of the article's datasheet
// (caption, values joined by CR LF), asked of the product-data hub in the current language.
// Empty when the hub cannot be reached: the quick datasheet then stays empty.
inline constexpr int kQuickDataLabelPairs = 5;
QList<QuickDataPair> quickDataFor(const Session& session, const QString& partNo, HttpTransport& transport,
                                  int maxPairs = kQuickDataLabelPairs);

} // namespace kx
