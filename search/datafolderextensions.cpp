#include "search/datafolderextensions.h"

namespace kx {

void DataFolderExtensions::read(const QString& folder, const QDate& today)
{
    m_folder = folder;
    m_productFilters = readProductFilters(folder, today);
    m_additionalTree = AdditionalTree::read(folder, today);
}

QList<ExpiryNotice> DataFolderExtensions::expiryNotices() const
{
    QList<ExpiryNotice> notices;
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

} // namespace kx
