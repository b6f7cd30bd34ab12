#include "search/datafolderextensions.h"

#include <algorithm>

namespace kx {

void DataFolderExtensions::read(const QString& folder, const QDate& today)
{
    m_folder = folder;
    setSearchKeys(AdditionalSearchKeys::load(folder, today));
    m_productFilters = readProductFilters(folder, today);
    m_additionalTree = AdditionalTree::read(folder, today);
}

QList<ExpiryNotice> DataFolderExtensions::expiryNotices() const
{
    QList<ExpiryNotice> notices;
    if (m_searchKeys.expiryNotice()) {
        notices << *m_searchKeys.expiryNotice();
    }
    for (const std::optional<ProductFilterFile>& filter : m_productFilters) {
        if (filter && filter->expiry) {
            notices << *filter->expiry;
        }
    }
    if (m_additionalTree && m_additionalTree->expiry) {
        notices << *m_additionalTree->expiry;
    }
    return notices;
}

bool DataFolderExtensions::inProductFilter(const QString& partNo, int i) const
{
    const ProductFilterFile* filter = productFilter(i);
    return filter && filter->contains(partNo);
}

const ProductFilterFile* DataFolderExtensions::productFilter(int i) const
{
    if (i < 1 || i > ProductFilterFile::Count) {
        return nullptr;
    }
    const std::optional<ProductFilterFile>& filter = m_productFilters[size_t(i - 1)];
    return filter ? &*filter : nullptr;
}

const AdditionalTree* DataFolderExtensions::additionalTree() const
{
    return m_additionalTree ? &*m_additionalTree : nullptr;
}

void DataFolderExtensions::setSearchKeys(AdditionalSearchKeys keys)
{
    m_searchKeys = std::move(keys);
    m_keyRefs.clear();
    m_keysOfPartNo.clear();
    for (const AddSearchKey& key : m_searchKeys.keys()) {
        SearchKeyRef ref;
        ref.key = key.key;
        ref.partNo = key.partNo;
        ref.id1 = key.id1;
        ref.id2 = key.id2;
        ref.addInfo = {key.addInfo1, key.addInfo2, key.addInfo3, key.addInfo4};
        ref.photoPath = key.photoPath;
        m_keysOfPartNo.insert(ref.partNo, m_keyRefs.size());
        m_keyRefs.append(ref);
    }
}

bool DataFolderExtensions::searchKeysShown() const
{
    return m_searchKeys.loaded();
}

bool DataFolderExtensions::fastTypeMode() const
{
    return m_searchKeys.loaded() && m_searchKeys.showFastType();
}

QList<SearchKeyRef> DataFolderExtensions::searchKeys() const
{
    return m_keyRefs;
}

QList<SearchKeyRef> DataFolderExtensions::searchKeysForPartNo(const QString& partNo) const
{
    QList<qsizetype> positions = m_keysOfPartNo.values(partNo);
    // Keys in list order, as the file sorted them.
    std::sort(positions.begin(), positions.end());
    QList<SearchKeyRef> result;
    result.reserve(positions.size());
    for (const qsizetype position : std::as_const(positions)) {
        result.append(m_keyRefs.at(position));
    }
    return result;
}

QColor DataFolderExtensions::searchKeyColour() const
{
    return m_searchKeys.rowColour();
}

QColor DataFolderExtensions::searchKeyMarkerColour() const
{
    return m_searchKeys.markerColour();
}

QString DataFolderExtensions::searchKeyDescription() const
{
    return m_searchKeys.description();
}

bool DataFolderExtensions::searchKeysShowInTree() const
{
    return m_searchKeys.showInTree();
}

} // namespace kx
