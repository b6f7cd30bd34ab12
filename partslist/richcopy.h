#pragma once

#include "partslist/exportoptions.h"
#include "partslist/exportsource.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace kx {

// The rich copy of a parts list: an HTML table (headings, row colours, links, pictures and
// link icons, the basket link under it) and the same cells as tab-separated text.
struct RichCopy
{
    QString html;
    QString text;
};

// Datasheet values cost a request per entry: the rich copy offers them only below this size.
inline constexpr int kRichCopyDatasheetLimit = 100;

// entries: the list's entries; indexes: the entries to copy in order (all when empty).
RichCopy buildRichCopy(const std::vector<PartsListEntry>& entries, const std::vector<int>& indexes,
                       const ExportOptions& options, ExportSource& source);

} // namespace kx
