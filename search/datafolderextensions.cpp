#include "search/datafolderextensions.h"

#include "base/ansitext.h"
#include "catalogue/resourcesource.h"

#include <algorithm>

namespace kx {

namespace {
// A data file compiled into the program under its resource name, read as the file would be.
std::optional<IniFile> builtInDataFile(const ResourceSource* resources, const QString& name)
{
    if (!resources) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = resources->read(name);
    if (!bytes) {
        return std::nullopt;
    }
    return IniFile::parse(splitLines(decodeTextFile(*bytes)));
}
} // namespace

void DataFolderExtensions::read(const QString& folder, const QDate& today,
                                const DataFolderReadOptions& options)
{
    m_folder = folder;
    m_readErrors.clear();
    setSearchKeys(AdditionalSearchKeys::load(folder, today));
    m_messages = AdditionalMessages::read(folder, today);
    // The nine columns share one table of values: one look-up per list row.
    const auto table = std::make_shared<AddInfoTable>();
    for (int i = 1; i <= AdditionalInfoFile::Count; ++i) {
        const bool skipped =
            options.noAdditionalInformation || options.skipAdditionalInformation[size_t(i - 1)];
        if (skipped) {
            setAdditionalInfo(i, std::nullopt);
        } else if (const std::optional<IniFile> built =
                       builtInDataFile(options.resources, QStringLiteral("ADDITIONALINFORMATION%1").arg(i))) {
            AdditionalInfoFile file = AdditionalInfoFile::fromIni(*built, i, QString(), options.keys, table);
            // Nothing to write back to: the values are part of the program.
            file.allowEdit = false;
            file.expiry =
                checkExpiry(*built, folder, QStringLiteral("ADDITIONALINFORMATION%1").arg(i), today);
            setAdditionalInfo(i, std::move(file));
        } else {
            bool readError = false;
            setAdditionalInfo(i, AdditionalInfoFile::read(folder, i, options.keys, today, &readError, table));
            if (readError) {
                m_readErrors << i;
            }
        }
    }
    m_products = AdditionalProducts::read(folder, options.keys, today);
    m_limited = readLimitedPartNumbers(folder);
    m_productFilters = readProductFilters(folder, today);
    for (int i = 1; i <= ProductFilterFile::Count; ++i) {
        const QString name = QStringLiteral("PRODUCTFILTER%1").arg(i);
        if (const std::optional<IniFile> built = builtInDataFile(options.resources, name)) {
            ProductFilterFile filter = ProductFilterFile::fromIni(*built, i, QString());
            filter.allowEdit = false;
            filter.expiry = checkExpiry(*built, folder, name, today);
            m_productFilters[size_t(i - 1)] = std::move(filter);
        }
    }
    m_additionalTree = AdditionalTree::read(folder, today);
}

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

QString DataFolderExtensions::addInfo(const QString& partNo, int i) const
{
    const AdditionalInfoFile* file = addInfoFile(i);
    return file ? file->value(partNo) : QString();
}

void DataFolderExtensions::addInfoColumns(const QString& partNo, std::array<QString, 9>& values) const
{
    // Files read together share a table: one look-up serves all of them.
    const AddInfoTable* looked = nullptr;
    const AddInfoTable::Values* row = nullptr;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::optional<AdditionalInfoFile>& file = m_addInfo[i];
        if (!file) {
            values[i].clear();
            continue;
        }
        if (file->table() != looked) {
            looked = file->table();
            row = looked ? looked->find(partNo) : nullptr;
        }
        values[i] = file->value(row);
    }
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
        d.pictureLink8 = toWindows1252(p.documentationLink);
        d.treeNodeIds[0] = quint16(8999 + p.group);
        d.docLink = p.datasheetLink;
        d.symbolName = p.manualLink;
        d.groupId = p.accessoryList;
        d.accessoryLinks = p.accessoryList;
        d.kindCode = p.kindCode;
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
