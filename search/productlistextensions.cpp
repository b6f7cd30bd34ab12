/*
 * Default ProductListExtensions for a program without a data folder. Most virtuals return empty,
 * null, false, nullopt or white, so the list gets no additional products, search keys, information
 * columns or filters. searchKeysForPartNo, addInfoCopyable and withheldFromSelections are built on
 * other virtuals, so a subclass that overrides searchKeys, addInfoFile or
 * additionalProductsRestrictSelections changes their results too.
 */
#include "search/productlistextensions.h"

namespace kx {

QString ProductListExtensions::addInfo(const QString&, int) const
{
    return {};
}
const AdditionalInfoFile* ProductListExtensions::addInfoFile(int) const
{
    return nullptr;
}
std::optional<AdditionalMessage> ProductListExtensions::additionalMessage(const QString&) const
{
    return std::nullopt;
}
bool ProductListExtensions::inProductFilter(const QString&, int) const
{
    return false;
}
std::optional<QSet<QString>> ProductListExtensions::limitedPartNumbers() const
{
    return std::nullopt;
}
std::vector<ProductNodeData> ProductListExtensions::additionalProducts() const
{
    return {};
}
bool ProductListExtensions::additionalProductsOnTop() const
{
    return false;
}
QColor ProductListExtensions::groupBackColour(int) const
{
    return Qt::white;
}
QColor ProductListExtensions::groupFontColour(int) const
{
    return Qt::white;
}
QString ProductListExtensions::groupDescription(int) const
{
    return {};
}
bool ProductListExtensions::searchKeysShown() const
{
    return false;
}
bool ProductListExtensions::fastTypeMode() const
{
    return false;
}
QList<SearchKeyRef> ProductListExtensions::searchKeys() const
{
    return {};
}

// Scans the whole searchKeys() list on each call and keeps every key whose partNo equals this one
// exactly, in list order. Cell colouring calls it for every painted cell, so its cost grows with
// the number of keys.
QList<SearchKeyRef> ProductListExtensions::searchKeysForPartNo(const QString& partNo) const
{
    QList<SearchKeyRef> result;
    const QList<SearchKeyRef> keys = searchKeys();
    for (const SearchKeyRef& key : keys) {
        if (key.partNo == partNo) {
            result.append(key);
        }
    }
    return result;
}

QColor ProductListExtensions::searchKeyColour() const
{
    return Qt::white;
}
QColor ProductListExtensions::searchKeyMarkerColour() const
{
    return Qt::white;
}
std::optional<QColor> ProductListExtensions::addInfoEmptyColour(int, const QString&) const
{
    return std::nullopt;
}
bool ProductListExtensions::isMissingAlternative(const QString&) const
{
    return false;
}

const ProductFilterFile* ProductListExtensions::productFilter(int) const
{
    return nullptr;
}
const AdditionalTree* ProductListExtensions::additionalTree() const
{
    return nullptr;
}
bool ProductListExtensions::addInfoFilterOffered(int) const
{
    return false;
}
QString ProductListExtensions::searchKeyDescription() const
{
    return {};
}
QString ProductListExtensions::addInfoDescription(int) const
{
    return {};
}
// Both tree flags default to true, unlike the other switches, so a subclass that does not override
// them still gets search-key and additional-product tree nodes.
bool ProductListExtensions::searchKeysShowInTree() const
{
    return true;
}
bool ProductListExtensions::additionalProductsShowInTree() const
{
    return true;
}
bool ProductListExtensions::additionalProductsRestrictSelections() const
{
    return false;
}

// Relies on addInfoFile returning nullptr for a column without a file, so with the base class no
// column is ever copyable.
bool ProductListExtensions::addInfoCopyable(int i) const
{
    const AdditionalInfoFile* file = addInfoFile(i);
    return file && file->onClipboard();
}

// Group headings are always withheld. Other rows are withheld only while restriction is on and
// their kind is not an additional product, so the base defaults withhold headings alone.
bool ProductListExtensions::withheldFromSelections(const ProductNodeData& row) const
{
    return row.isGroupHeading ||
           (additionalProductsRestrictSelections() && row.kindCode != kind::AdditionalProduct);
}

} // namespace kx
