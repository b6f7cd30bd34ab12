#pragma once

#include "catalogue/additionalsearchkeys.h"
#include "catalogue/additionaltree.h"
#include "catalogue/datafolder.h"
#include "catalogue/productfilterfile.h"
#include "search/productlistextensions.h"

#include <QDate>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <optional>

namespace kx {

// What the files of the data folder add to the product list, composed of one member per kind
// of file. A missing or unreadable file leaves its member empty, which is the program without it.
class DataFolderExtensions : public ProductListExtensions
{
public:
    DataFolderExtensions() = default;

    // Reads every file of the folder that this class knows; called once during start.
    void read(const QString& folder, const QDate& today);
    const QString& folder() const { return m_folder; }

    // Expired files met while reading: each is told to the user once per start.
    QList<ExpiryNotice> expiryNotices() const;

    // Product filters ("ProductFilter<i>*.txt").
    void setProductFilters(ProductFilters filters) { m_productFilters = std::move(filters); }
    bool inProductFilter(const QString& partNo, int i) const override;
    const ProductFilterFile* productFilter(int i) const override;

    // The additional tree ("AdditionalTreeNodes.txt").
    void setAdditionalTree(std::optional<AdditionalTree> tree) { m_additionalTree = std::move(tree); }
    const AdditionalTree* additionalTree() const override;

    // Additional search keys ("AdditionalSearchkey*.txt").
    void setSearchKeys(AdditionalSearchKeys keys);
    const AdditionalSearchKeys& additionalSearchKeys() const { return m_searchKeys; }
    bool searchKeysShown() const override;
    bool fastTypeMode() const override;
    QList<SearchKeyRef> searchKeys() const override;
    QList<SearchKeyRef> searchKeysForPartNo(const QString& partNo) const override;
    QColor searchKeyColour() const override;
    QColor searchKeyMarkerColour() const override;
    QString searchKeyDescription() const override;
    bool searchKeysShowInTree() const override;

private:
    QString m_folder;
    AdditionalSearchKeys m_searchKeys;
    QList<SearchKeyRef> m_keyRefs;
    // Part number -> positions in m_keyRefs; the list builds and paints by part number.
    QMultiHash<QString, qsizetype> m_keysOfPartNo;
    ProductFilters m_productFilters;
    std::optional<AdditionalTree> m_additionalTree;
};

} // namespace kx
