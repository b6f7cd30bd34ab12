/*
 * Reads the add-on files of a data folder and answers the product list's questions from them. read
 * fills one member per kind of file. Each override looks only at its own member and gives null,
 * empty, false or the file's own default when that file is absent. setSearchKeys also flattens the
 * search keys into SearchKeyRef rows plus a part-number index, which every later key query reads.
 * The setters replace single members, so queries reflect whatever was read or set last.
 */
#include "search/datafolderextensions.h"

#include "base/ansitext.h"

#include <algorithm>

namespace kx {

// Every member is overwritten, so a second call drops everything the first one loaded, including
// files the new options now skip.
void DataFolderExtensions::read(const QString& folder, const QDate& today,
                                const DataFolderReadOptions& options)
{
    m_folder = folder;
    // Goes through setSearchKeys rather than assigning m_searchKeys, so that m_keyRefs and
    // m_keysOfPartNo are rebuilt from the new file.
    setSearchKeys(AdditionalSearchKeys::load(folder, today));
    m_messages = AdditionalMessages::read(folder, today);
    // Files are numbered from 1 while the skip array starts at 0. For example, the start-up switch
    // for file 3 sets skipAdditionalInformation[2], and slot 3 is then stored as nullopt without
    // being read.
    for (int i = 1; i <= AdditionalInfoFile::Count; ++i) {
        const bool skipped =
            options.noAdditionalInformation || options.skipAdditionalInformation[size_t(i - 1)];
        setAdditionalInfo(i,
                          skipped ? std::nullopt : AdditionalInfoFile::read(folder, i, options.keys, today));
    }
    m_products = AdditionalProducts::read(folder, options.keys, today);
    m_limited = readLimitedPartNumbers(folder);
    m_productFilters = readProductFilters(folder, today);
    m_additionalTree = AdditionalTree::read(folder, today);
}

// Notices come in a fixed order: search keys, messages, information files by number, products,
// product filters, tree. The limited part numbers have no expiry and add nothing.
QList<ExpiryNotice> DataFolderExtensions::expiryNotices() const
{
    QList<ExpiryNotice> notices;
    if (m_searchKeys.expiryNotice()) {
        notices << *m_searchKeys.expiryNotice();
    }
    if (m_messages.expiryNotice()) {
        notices << *m_messages.expiryNotice();
    }
    for (const std::optional<AdditionalInfoFile>& file : m_addInfo) {
        if (file && file->expiry) {
            notices << *file->expiry;
        }
    }
    if (m_products.expiryNotice()) {
        notices << *m_products.expiryNotice();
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

// An out-of-range number or an unloaded filter gives false, so such a filter admits no part
// number.
bool DataFolderExtensions::inProductFilter(const QString& partNo, int i) const
{
    const ProductFilterFile* filter = productFilter(i);
    return filter && filter->contains(partNo);
}

// i is 1-based; 0 and anything above Count give nullptr. The pointer refers into m_productFilters
// and is only good until that member is replaced by setProductFilters or read.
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

// Both derived containers are cleared first so that refs of an earlier file never survive. Each
// key becomes one ref in file order, and a part number with several keys gets several index
// entries.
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
        // The size is taken before the append, so it is the position the new ref will have: the
        // first key gets 0, the second 1.
        m_keysOfPartNo.insert(ref.partNo, m_keyRefs.size());
        m_keyRefs.append(ref);
    }
}

// True whenever the search-key file is loaded, whether or not any panel shows it.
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

// QMultiHash returns the values of one key newest first, so sorting the positions restores file
// order. An unknown part number gives an empty list.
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

// A number outside 1..Count is ignored without any effect.
void DataFolderExtensions::setAdditionalInfo(int i, std::optional<AdditionalInfoFile> file)
{
    if (i >= 1 && i <= AdditionalInfoFile::Count) {
        m_addInfo[size_t(i - 1)] = std::move(file);
    }
}

const AdditionalInfoFile* DataFolderExtensions::addInfoFile(int i) const
{
    if (i < 1 || i > AdditionalInfoFile::Count) {
        return nullptr;
    }
    const std::optional<AdditionalInfoFile>& file = m_addInfo[size_t(i - 1)];
    return file ? &*file : nullptr;
}

// An absent file and an empty value both come back as an empty string.
QString DataFolderExtensions::addInfo(const QString& partNo, int i) const
{
    const AdditionalInfoFile* file = addInfoFile(i);
    return file ? file->value(partNo) : QString();
}

QString DataFolderExtensions::addInfoDescription(int i) const
{
    const AdditionalInfoFile* file = addInfoFile(i);
    return file ? file->description : QString();
}

std::optional<AdditionalMessage> DataFolderExtensions::additionalMessage(const QString& partNo) const
{
    if (!m_messages.loaded()) {
        return std::nullopt;
    }
    const std::optional<AddInfoEntry> entry = m_messages.find(partNo);
    if (!entry) {
        return std::nullopt;
    }
    return AdditionalMessage{entry->value, entry->link};
}

std::optional<QColor> DataFolderExtensions::addInfoEmptyColour(int i, const QString& value) const
{
    const AdditionalInfoFile* file = addInfoFile(i);
    return file ? file->emptyValueColour(value) : std::nullopt;
}

// Only information file 4 is consulted, and the whole value must equal that file's empty value.
bool DataFolderExtensions::isMissingAlternative(const QString& addInfo4) const
{
    const AdditionalInfoFile* file = addInfoFile(4);
    return file && file->showAlternatives && addInfo4 == file->emptyValue;
}

bool DataFolderExtensions::addInfoFilterOffered(int i) const
{
    const AdditionalInfoFile* file = addInfoFile(i);
    return file && file->showFilter;
}

std::optional<QSet<QString>> DataFolderExtensions::limitedPartNumbers() const
{
    return m_limited;
}

// Builds one list row per additional product, or none when the file is not loaded. The tree node
// id is 8999 plus the group, so group 1 lands on node 9000 and group 4 on node 9003.
std::vector<ProductNodeData> DataFolderExtensions::additionalProducts() const
{
    std::vector<ProductNodeData> rows;
    if (!m_products.loaded()) {
        return rows;
    }
    rows.reserve(size_t(m_products.products().size()));
    for (const AdditionalProduct& p : m_products.products()) {
        ProductNodeData d;
        d.partNo = p.partNo;
        d.typeCode = p.typeCode;
        d.description = p.description;
        // The documentation link doubles as the support-portal link of the row.
        d.pictureName = p.documentationLink;
        // The same link is also kept as Windows-1252 bytes for the code that needs it in that
        // encoding.
        d.pictureLink8 = toWindows1252(p.documentationLink);
        d.treeNodeIds[0] = quint16(8999 + p.group);
        d.docLink = p.datasheetLink;
        d.symbolName = p.manualLink;
        // The accessory list fills both the group id and the accessory links of the row.
        d.groupId = p.accessoryList;
        d.accessoryLinks = p.accessoryList;
        d.kindCode = p.kindCode;
        // Additional products carry no packing unit of their own, so every row gets 1.
        d.packingUnit = QStringLiteral("1");
        rows.push_back(std::move(d));
    }
    return rows;
}

bool DataFolderExtensions::additionalProductsOnTop() const
{
    return m_products.loaded() && m_products.sortOnTop();
}

QColor DataFolderExtensions::groupBackColour(int group) const
{
    return m_products.groupBackColour(group);
}

QColor DataFolderExtensions::groupFontColour(int group) const
{
    return m_products.groupFontColour(group);
}

// When the file is not loaded, the description is empty without asking the file.
QString DataFolderExtensions::groupDescription(int group) const
{
    return m_products.loaded() ? m_products.groupDescription(group) : QString();
}

bool DataFolderExtensions::additionalProductsShowInTree() const
{
    return m_products.showInTree();
}

bool DataFolderExtensions::additionalProductsRestrictSelections() const
{
    return m_products.loaded() && m_products.restrictsSelections();
}

} // namespace kx
