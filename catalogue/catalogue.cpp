#include "catalogue/catalogue.h"

#include "catalogue/builddata.h"
#include "catalogue/resourcesource.h"

#include <QStringDecoder>

#include <optional>

namespace kx {

namespace {

// PARTNO_ comes first, followed by one list of part numbers for each regional range.
// articlesInRange walks these lists in step with PARTNO_.
const QStringList kCreatePhase = {
    QStringLiteral("PARTNO_"),       QStringLiteral("ARTICLES_DACH"), QStringLiteral("ARTICLES_EMEA"),
    QStringLiteral("ARTICLES_GCN"),  QStringLiteral("ARTICLES_IN"),   QStringLiteral("ARTICLES_NAM"),
    QStringLiteral("ARTICLES_NAS"),  QStringLiteral("ARTICLES_SAM"),  QStringLiteral("ARTICLES_SEA"),
};

// The order matters only for reproducing start-up faithfully; every list exists before the
// product list is built.
const QStringList kActivationPhase = {
    QStringLiteral("ACCDATAARTICLEIDTOLINK"),
    QStringLiteral("BNN_ID"),
    QStringLiteral("TYPE_"),
    QStringLiteral("PACKINGUNIT_"),
    QStringLiteral("SORTTYPE_"),
    QStringLiteral("BTN_"),
    QStringLiteral("PIC_"),
    QStringLiteral("SYM_"),
    QStringLiteral("XYNO_"),
    QStringLiteral("TREENODES_"),
    QStringLiteral("FOXNODEID"),
    QStringLiteral("NODEPIC"),
    QStringLiteral("NODENAMES"),
    QStringLiteral("TREENODE1"),
    QStringLiteral("TREENODE2"),
    QStringLiteral("TREENODE3"),
    QStringLiteral("TREENODE4"),
    QStringLiteral("TREENODE5"),
    QStringLiteral("PARTNOIDCODETOOL"),
    QStringLiteral("RELDATASHEET"),
    QStringLiteral("PRICEUSERS"),
    QStringLiteral("PARTNO_APPQUAY"),
    QStringLiteral("LFP_EMEA"),
    QStringLiteral("LFP_NAM"),
    QStringLiteral("LFP_GCN"),
    QStringLiteral("LFP_DACH"),
    QStringLiteral("LFP_NAS"),
    QStringLiteral("LFP_SEA"),
    QStringLiteral("LFP_IN"),
    QStringLiteral("LFP_SAM"),
    QStringLiteral("ACCDATALINKTOACCARTICLEIDLISTKX"),
    QStringLiteral("ACCGROUPID"),
    QStringLiteral("ACCTXT"),
    QStringLiteral("ZWEIZEILIGERIDCODE"),
    QStringLiteral("LBSTARTIDCODE"),
    QStringLiteral("PRODUCTSTRINGS"),
    QStringLiteral("OUTDATEDPRODUCTS"),
};

// PRODUCTSTRINGS holds this many equal blocks, one per product language. Language numbers start at
// 1, and English is block 6.
constexpr int kProductLanguages = 31;
constexpr int kEnglishProductLanguage = 6;

const CatalogueList& emptyList()
{
    static const CatalogueList empty;
    return empty;
}

} // namespace

// Lists every resource that loadAll reads, in the same order. This includes the four X-length
// lists, which loadActivationPhase consumes and drops.
QStringList requiredResourceNames()
{
    QStringList names = kCreatePhase;
    names << QStringLiteral("PROGRAMSTRINGS") << kActivationPhase << QStringLiteral("X_PARTNO")
          << QStringLiteral("VALMIN") << QStringLiteral("VALMAX") << QStringLiteral("UNITID");
    return names;
}

QStringList validateResources(const ResourceSource& source)
{
    QStringList problems;
    // The checks need line counts and first lines only: the lists find their line breaks but
    // decode no line they are not asked for (a real catalogue has ~900,000 of them).
    QHash<QString, CatalogueList> decoded;
    // Every missing resource is reported, and checking goes on; checks that need a missing list
    // either skip it or count it as 0 lines.
    for (const QString& name : requiredResourceNames()) {
        const std::optional<QByteArray> bytes = source.read(name);
        if (!bytes) {
            problems << QStringLiteral("%1: missing").arg(name);
            continue;
        }
        decoded.insert(name, CatalogueList::fromResource(*bytes));
    }
    const auto count = [&decoded](const char* name) {
        const auto it = decoded.constFind(QLatin1String(name));
        return it == decoded.constEnd() ? 0 : it->count();
    };
    const auto expectHeader = [&](const char* name, const char* header) {
        const auto it = decoded.constFind(QLatin1String(name));
        if (it != decoded.constEnd() && (it->isEmpty() || it->line(0) != QLatin1String(header))) {
            problems << QStringLiteral("%1: the first line must be \"%2\"").arg(QLatin1String(name), QLatin1String(header));
        }
    };
    struct Column
    {
        const char* name;
        const char* header;
    };
    static constexpr Column kColumns[] = {
        {"PARTNO_", "partnoAsString"},        {"TYPE_", "type"},
        {"PACKINGUNIT_", "packingUnit;packSize"}, {"SORTTYPE_", "sortTypeNumber"},
        {"BTN_", "btnKX"},                     {"PIC_", "pictureFileNameKX"},
        {"SYM_", "symbolFileNameKX"},          {"XYNO_", "bnn_id"},
        {"ACCDATAARTICLEIDTOLINK", "linkIdKXList"},
    };
    // n is the article count. PARTNO_ has a header line, so its line count minus one gives n.
    const int n = count("PARTNO_") - 1;
    for (const Column& column : kColumns) {
        expectHeader(column.name, column.header);
        // Each per-article column has a header line plus one line per article, so its count minus
        // one must equal n.
        if (decoded.contains(QLatin1String(column.name)) && count(column.name) - 1 != n) {
            problems << QStringLiteral("%1: %2 articles, but PARTNO_ has %3")
                            .arg(QLatin1String(column.name)).arg(count(column.name) - 1).arg(n);
        }
    }
    // TREENODE lists have no header: one line per article, so exactly n lines.
    for (int k = 1; k <= 5; ++k) {
        const QByteArray name = "TREENODE" + QByteArray::number(k);
        if (decoded.contains(QLatin1String(name)) && count(name.constData()) != n) {
            problems << QStringLiteral("%1: %2 lines, but there are %3 articles")
                            .arg(QLatin1String(name)).arg(count(name.constData())).arg(n);
        }
    }
    // A list with no lines fails too, not just one whose line count is not a multiple of the block
    // count.
    const auto expectMultiple = [&](const char* name, int blocks) {
        if (decoded.contains(QLatin1String(name)) && (count(name) == 0 || count(name) % blocks != 0)) {
            problems << QStringLiteral("%1: %2 lines do not make %3 equal blocks")
                            .arg(QLatin1String(name)).arg(count(name)).arg(blocks);
        }
    };
    expectMultiple("PRODUCTSTRINGS", 31);
    expectMultiple("PROGRAMSTRINGS", kLanguageEntries);
    // PRODUCTSTRINGS must hold one block of BNN_ID's length per language. For example, 200
    // designation ids need 6200 lines.
    if (count("PRODUCTSTRINGS") != 31 * count("BNN_ID")) {
        problems << QStringLiteral("PRODUCTSTRINGS: expected 31 blocks of the %1 lines of BNN_ID").arg(count("BNN_ID"));
    }
    // Each tree node needs 26 name lines, one FOXNODEID line and one NODEPIC line.
    if (count("NODENAMES") != 26 * count("TREENODES_")) {
        problems << QStringLiteral("NODENAMES: expected 26 lines for each of the %1 tree nodes").arg(count("TREENODES_"));
    }
    for (const char* name : {"FOXNODEID", "NODEPIC"}) {
        if (count(name) != count("TREENODES_")) {
            problems << QStringLiteral("%1: expected one line per tree node").arg(QLatin1String(name));
        }
    }
    expectHeader("X_PARTNO", "partnoAsString");
    expectHeader("VALMIN", "valueMinWConvertedString");
    expectHeader("VALMAX", "valueMaxWConvertedString");
    expectHeader("UNITID", "unitIdConverted");
    // The X-length lists are paired line by line in loadActivationPhase, so their lengths must
    // match.
    for (const char* name : {"VALMIN", "VALMAX", "UNITID"}) {
        if (count(name) != count("X_PARTNO")) {
            problems << QStringLiteral("%1: expected as many lines as X_PARTNO").arg(QLatin1String(name));
        }
    }
    return problems;
}

QStringList decodeResourceLines(const QByteArray& bytes)
{
    return CatalogueList::fromResource(bytes).lines();
}

Catalogue::Catalogue(const ResourceSource& source) : m_source(source) {}

CatalogueList Catalogue::loadColumn(const QString& name) const
{
    const std::optional<QByteArray> bytes = m_source.read(name);
    if (!bytes) {
        // Loading stops at the first missing resource: loadAll throws, while validateResources
        // reports every missing one.
        throw CatalogueError(QStringLiteral("The catalogue resource %1 is missing from this build.").arg(name));
    }
    return CatalogueList::fromResource(*bytes);
}

void Catalogue::loadInto(const QString& name)
{
    // Stored under the upper-cased name, so list() and hasList() can find it whatever case the
    // caller uses.
    m_lists.insert(name.toUpper(), loadColumn(name));
}

const CatalogueList& Catalogue::emptyColumn()
{
    return emptyList();
}

void Catalogue::cacheColumns()
{
    static const char* const names[ColumnCount] = {
        "PARTNO_", "TYPE_", "PACKINGUNIT_", "SORTTYPE_", "BTN_", "PIC_", "SYM_", "XYNO_",
        "ACCDATAARTICLEIDTOLINK", "TREENODE1", "TREENODE2", "TREENODE3", "TREENODE4", "TREENODE5"};
    // Taken after every load phase: inserting into the hash may move its values.
    for (int c = 0; c < ColumnCount; ++c) {
        const auto it = m_lists.constFind(QLatin1String(names[c]));
        // A missing column is stored as a null pointer.
        m_columns[size_t(c)] = it == m_lists.constEnd() ? nullptr : &*it;
    }
}

void Catalogue::loadAllOf(const QStringList& names)
{
    // Loading only finds the bytes (mapped, for the embedded catalogue) and checks that the
    // resource exists; each list is decoded when it is first read.
    for (const QString& name : names) {
        loadInto(name);
    }
}

void Catalogue::loadCreatePhase()
{
    loadAllOf(kCreatePhase);
    cacheColumns();
}

void Catalogue::loadProgramStrings()
{
    loadInto(QStringLiteral("PROGRAMSTRINGS"));
    cacheColumns();
}

void Catalogue::loadActivationPhase()
{
    // Decoding is independent per resource; the lists are stored in the load order.
    loadAllOf(kActivationPhase + QStringList{QStringLiteral("X_PARTNO"), QStringLiteral("VALMIN"),
                                             QStringLiteral("VALMAX"), QStringLiteral("UNITID")});
    // operator[] creates these lists when missing, and the extra entries from builddata are
    // appended after the catalogue's own lines.
    CatalogueList& twoLine = m_lists[QStringLiteral("ZWEIZEILIGERIDCODE")];
    for (const char* partNo : builddata::kExtraTwoLineIdCodeArticles) {
        twoLine.append(QString::fromLatin1(partNo));
    }
    CatalogueList& prefixes = m_lists[QStringLiteral("LBSTARTIDCODE")];
    for (const char* prefix : builddata::kExtraIdCodePrefixes) {
        prefixes.append(QString::fromLatin1(prefix));
    }

    // The four X-length lists only live long enough to be paired line by line.
    const CatalogueList partNos = m_lists.take(QStringLiteral("X_PARTNO"));
    const CatalogueList minValues = m_lists.take(QStringLiteral("VALMIN"));
    const CatalogueList maxValues = m_lists.take(QStringLiteral("VALMAX"));
    const CatalogueList units = m_lists.take(QStringLiteral("UNITID"));
    m_xLengths.clear();
    m_xLengths.reserve(partNos.count());
    for (int k = 0; k < partNos.count(); ++k) {
        m_xLengths.push_back({partNos.line(k), minValues.line(k), maxValues.line(k), units.line(k)});
    }
    // Needed because the inserts and takes above may have moved the hash values.
    cacheColumns();
}

void Catalogue::loadAll()
{
    loadCreatePhase();
    loadProgramStrings();
    loadActivationPhase();
}

bool Catalogue::hasList(const QString& name) const
{
    return m_lists.contains(name.toUpper());
}

const CatalogueList& Catalogue::list(const QString& name) const
{
    const auto it = m_lists.constFind(name.toUpper());
    return it == m_lists.constEnd() ? emptyList() : *it;
}

InterfaceStrings Catalogue::interfaceStrings() const
{
    const CatalogueList* lines = &list(QStringLiteral("PROGRAMSTRINGS"));
    return InterfaceStrings(lines->count(), [lines](qsizetype i) { return lines->line(int(i)); });
}

void Catalogue::appendToList(const QString& name, const QString& line)
{
    const QString key = name.toUpper();
    const bool known = m_lists.contains(key);
    // For an unknown name, operator[] creates an empty list first, so the line becomes its only
    // entry.
    m_lists[key].append(line);
    if (!known) {
        // A new entry may move the others; the cached column pointers must follow.
        cacheColumns();
    }
}

int Catalogue::articleCount() const
{
    // qMax guards an empty PARTNO_, where count minus one would be -1.
    return qMax(0, column(PartNo).count() - 1);
}

QString Catalogue::partNo(int row) const
{
    return column(PartNo).line(row);
}

QString Catalogue::typeCode(int row) const
{
    return column(Type).line(row);
}

QString Catalogue::packingUnitValue(int row) const
{
    return column(PackingUnit).line(row);
}

int Catalogue::sortKey(int row) const
{
    return column(SortType).lineNumber(row);
}

QString Catalogue::kindCode(int row) const
{
    return column(Btn).line(row);
}

QString Catalogue::pictureStem(int row) const
{
    return column(Pic).line(row);
}

QString Catalogue::symbolStem(int row) const
{
    return column(Sym).line(row);
}

QString Catalogue::designationId(int row) const
{
    return column(Xyno).line(row);
}

QString Catalogue::accessoryLinks(int row) const
{
    return column(AccessoryLinks).line(row);
}

int Catalogue::treeNode(int row, int k) const
{
    if (k < 1 || k > 5) {
        return 0;
    }
    bool ok = false;
    // TREENODE lists have no header, so article row r is line r−1. An out-of-range k, or a line
    // that is not a number, gives 0.
    const int id = column(Column(TreeNode1 + k - 1)).lineNumber(row - 1, &ok);
    return ok ? id : 0;
}

int Catalogue::descriptionsPerLanguage() const
{
    return list(QStringLiteral("PRODUCTSTRINGS")).count() / kProductLanguages;
}

QString Catalogue::designationText(const QString& designationId, int productLanguage) const
{
    // An unknown designation id gives the placeholder text "XXX".
    const int j = list(QStringLiteral("BNN_ID")).indexOf(designationId);
    if (j == CatalogueList::NotFound) {
        return QStringLiteral("XXX");
    }
    // Worked example: 100 descriptions per language, id found at j=4, language 3. That reads line
    // (3−1)·100+4 = 204.
    return list(QStringLiteral("PRODUCTSTRINGS")).line((productLanguage - 1) * descriptionsPerLanguage() + j);
}

Catalogue::Description Catalogue::articleDescription(int row, int productLanguage,
                                                     const QString& packSizeLabel) const
{
    return withPackSize(designationText(designationId(row), productLanguage), packingUnitValue(row), packSizeLabel);
}

Catalogue::Description Catalogue::withPackSize(const QString& text, const QString& packingValue,
                                               const QString& packSizeLabel)
{
    Description result;
    result.text = text;
    // For example, "10;50" with label "Pack size" gives packing unit "10" and appends " (Pack
    // size:50)". A value without ";" becomes the whole packing unit and leaves the text unchanged.
    const qsizetype separator = packingValue.indexOf(u';');
    if (separator < 0) {
        result.packingUnit = packingValue;
    } else {
        result.packingUnit = packingValue.left(separator);
        result.text += QStringLiteral(" (") + packSizeLabel + u':' + packingValue.mid(separator + 1) + u')';
    }
    return result;
}

QString Catalogue::translateOutdatedDescription(const QString& english, int productLanguage) const
{
    const CatalogueList& strings = list(QStringLiteral("PRODUCTSTRINGS"));
    const int perLanguage = descriptionsPerLanguage();
    const int englishStart = (kEnglishProductLanguage - 1) * perLanguage;
    // The index finds the first equal line of the whole resource; only a hit inside the
    // English block counts, so fall back to a walk of that block when the first hit lies
    // elsewhere (another language may share the word).
    int hit = strings.indexOf(english);
    // The block walk runs only when indexOf found a hit outside the English block; when indexOf
    // finds nothing, the English text comes back unchanged.
    if (hit != CatalogueList::NotFound && (hit < englishStart || hit >= englishStart + perLanguage)) {
        hit = CatalogueList::NotFound;
        for (int j = 0; j < perLanguage; ++j) {
            if (QAnyStringView::compare(strings.lineText(englishStart + j), english, Qt::CaseInsensitive) == 0) {
                hit = englishStart + j;
                break;
            }
        }
    }
    if (hit == CatalogueList::NotFound) {
        return english;
    }
    return strings.line((productLanguage - 1) * perLanguage + (hit - englishStart));
}

std::vector<int> Catalogue::articlesInRange(ProductRange range, const QSet<QString>& limitedPartNumbers) const
{
    const int n = articleCount();
    std::vector<int> rows;
    switch (range) {
    case ProductRange::World:
        rows.reserve(n);
        // Rows run from 1 to n, matching PARTNO_ lines after the header.
        for (int r = 1; r <= n; ++r) {
            rows.push_back(r);
        }
        break;
    case ProductRange::Limited:
        for (int r = 1; r <= n; ++r) {
            // Part numbers are compared as stored: readLimitedPartNumbers upper-cases its set, so
            // a part number containing lower-case letters is never matched.
            if (limitedPartNumbers.contains(partNo(r))) {
                rows.push_back(r);
            }
        }
        break;
    default: {
        // One merge walk: the regional list is a subset of PARTNO_ in the same order.
        const CatalogueList& parts = list(QStringLiteral("PARTNO_"));
        const CatalogueList& region = list(QStringLiteral("ARTICLES_") + productRangeCode(range));
        rows.reserve(region.count());
        int k = 0;
        for (int r = 1; r <= n && k < region.count(); ++r) {
            if (region.lineText(k) == parts.lineText(r)) {
                rows.push_back(r);
                ++k;
            }
        }
        break;
    }
    }
    return rows;
}

ProductRange Catalogue::coreRangeRegion(int languageIndex)
{
    // Any language index not listed here maps to EMEA.
    switch (languageIndex) {
    case 4: case 5: case 6: case 31:
        return ProductRange::DACH;
    case 9: case 17: case 23: case 30:
        return ProductRange::NAM;
    case 20: case 21: case 22: case 24: case 48:
        return ProductRange::SAM;
    case 38: case 39:
        return ProductRange::NAS;
    case 12:
        return ProductRange::IN;
    case 8: case 13: case 14: case 15: case 16: case 36: case 46: case 57: case 60: case 64:
        return ProductRange::SEA;
    case 61: case 62: case 63:
        return ProductRange::GCN;
    default:
        return ProductRange::EMEA;
    }
}

bool Catalogue::isCoreRange(const QString& partNo, ProductRange region) const
{
    return coreRangeList(region).contains(partNo);
}

const CatalogueList& Catalogue::coreRangeList(ProductRange region) const
{
    // One list of core-range part numbers per region, named "LFP_" plus the region code, matching
    // the LFP_ names of the activation phase.
    return list(QStringLiteral("LFP_") + productRangeCode(region));
}

} // namespace kx
