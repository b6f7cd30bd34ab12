#pragma once

#include "catalogue/additionalinformation.h"
#include "catalogue/additionalproducts.h"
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

// How this run reads the data folder: the cipher keys of its user, and the start-up switches
// that leave information files out ("N": all of them, "1".."9": one each).
struct DataFolderReadOptions
{
    CipherKeys keys;
    bool noAdditionalInformation = false;
    std::array<bool, AdditionalInfoFile::Count> skipAdditionalInformation{};
};

// What the files of the data folder add to the product list, composed of one member per kind
// of file. A missing or unreadable file leaves its member empty, which is the program without it.
class DataFolderExtensions : public ProductListExtensions
{
public:
    DataFolderExtensions() = default;

    // Reads every file of the folder that this class knows; called once during start.
    void read(const QString& folder, const QDate& today, const DataFolderReadOptions& options = {});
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

    // Additional information ("AdditionalInformation<i>*.txt") and messages ("AdditionalMessage*.txt").
    void setAdditionalInfo(int i, std::optional<AdditionalInfoFile> file);
    void setMessages(AdditionalMessages messages) { m_messages = std::move(messages); }
    const AdditionalMessages& messages() const { return m_messages; }
    const AdditionalInfoFile* addInfoFile(int i) const override;
    QString addInfo(const QString& partNo, int i) const override;
    QString addInfoDescription(int i) const override;
    std::optional<AdditionalMessage> additionalMessage(const QString& partNo) const override;
    std::optional<QColor> addInfoEmptyColour(int i, const QString& value) const override;
    bool isMissingAlternative(const QString& addInfo4) const override;
    bool addInfoFilterOffered(int i) const override;

    // Additional products ("AdditionalProducts*.txt") and the limited range ("PartNumbers.txt").
    void setAdditionalProducts(AdditionalProducts products) { m_products = std::move(products); }
    const AdditionalProducts& additionalProductsFile() const { return m_products; }
    void setLimitedPartNumbers(std::optional<QSet<QString>> partNumbers)
    {
        m_limited = std::move(partNumbers);
    }
    std::optional<QSet<QString>> limitedPartNumbers() const override;
    std::vector<ProductNodeData> additionalProducts() const override;
    bool additionalProductsOnTop() const override;
    QColor groupBackColour(int group) const override;
    QColor groupFontColour(int group) const override;
    QString groupDescription(int group) const override;
    bool additionalProductsShowInTree() const override;
    bool additionalProductsRestrictSelections() const override;

private:
    QString m_folder;
    std::array<std::optional<AdditionalInfoFile>, AdditionalInfoFile::Count> m_addInfo;
    AdditionalMessages m_messages;
    AdditionalProducts m_products;
    std::optional<QSet<QString>> m_limited;
    AdditionalSearchKeys m_searchKeys;
    QList<SearchKeyRef> m_keyRefs;
    // Part number -> positions in m_keyRefs; the list builds and paints by part number.
    QMultiHash<QString, qsizetype> m_keysOfPartNo;
    ProductFilters m_productFilters;
    std::optional<AdditionalTree> m_additionalTree;
};

} // namespace kx
