/*
 * Builds the per-language state of a language switch: fallback rules, the values a language entry
 * decides (shop root, locales, catalogue language, captions), the core-range and basket wording,
 * and the re-translation of product rows and tree names into a new language. DocumentArchives
 * opens its archives lazily: open() only stores a Pending request, and the first accessor call
 * passes through opened(), which runs openNow() once and fills the mutable members. The other
 * functions are plain functions of their arguments, called by the language switch in whatever
 * order it needs.
 */
#include "output/localisation.h"

#include "catalogue/catalogue.h"
#include "output/links.h"
#include "search/productlist.h"
#include "services/servicelanguage.h"

#include <QFileInfo>
#include <QHash>

namespace kx {

QString catalogueLanguageFor(const QString& languageCode)
{
    static const QStringList own = {QStringLiteral("DE"), QStringLiteral("EN_US"), QStringLiteral("ES"),
                                    QStringLiteral("IT"), QStringLiteral("JA"),    QStringLiteral("KO"),
                                    QStringLiteral("SK"), QStringLiteral("TR"),    QStringLiteral("ZH")};
    // Exact, case-sensitive match: "en_us" is not in the list and falls through to "EN".
    if (own.contains(languageCode)) {
        return languageCode;
    }
    if (languageCode == QLatin1String("PT_BR") || languageCode == QLatin1String("PT")) {
        return QStringLiteral("PT");
    }
    if (languageCode == QLatin1String("ZH_TW")) {
        return QStringLiteral("ZH");
    }
    return QStringLiteral("EN");
}

bool isRightToLeftEntry(int entry)
{
    return entry == 26 || entry == 35;
}

std::pair<int, int> parseLanguageNumbers(const QString& line)
{
    const qsizetype comma = line.indexOf(u',');
    bool productOk = false;
    bool nodeOk = false;
    // Without a comma, left(-1) returns the whole line, so "7" gives product 7 and node 4; "40,3"
    // gives (6, 3) because 40 is out of range; an empty or non-numeric part takes its fallback.
    const int product = line.left(comma).trimmed().toInt(&productOk);
    const int node = comma < 0 ? 0 : line.mid(comma + 1).trimmed().toInt(&nodeOk);
    return {productOk && product >= 1 && product <= 31 ? product : 6,
            nodeOk && node >= 1 && node <= 26 ? node : 4};
}

LanguageValues languageValuesFor(int entry, const StringSource& s, const ShopRoots& roots, bool internalMode)
{
    LanguageValues v;
    v.entry = entry;
    std::tie(v.productLanguage, v.nodeLanguage) = parseLanguageNumbers(s(strings::LanguageNumbers));
    // 61 is the entry that kChinaLanguageIndex names in links.h; every other entry uses the global
    // root.
    v.shopBaseUrl = entry == 61 ? roots.china : roots.global;
    v.defaultSalesOrg = s(strings::SalesOrganisation);
    v.shopLocale = s(strings::ShopLocale);
    v.shopCountryPath = shopCountryPath(v.shopLocale);
    v.languageCode = s(strings::LanguageCode);
    v.catalogueLanguage = catalogueLanguageFor(v.languageCode);
    v.defaultCustomer = s(strings::DefaultCustomer);
    // A withheld default customer is cleared only outside internal mode; internal users keep the
    // string's value.
    if (!internalMode && defaultCustomerWithheld(v.shopLocale)) {
        v.defaultCustomer.clear();
    }
    // The interface string supplies only the domain, so the root never ends with "/".
    v.countryWebRoot = QStringLiteral("https://www.") + s(strings::WebDomain);
    v.rightClickHint = QStringLiteral("\r\n") + s(strings::RightClick);
    v.lengthCaption = u' ' + s(strings::StrokeLength) + u' ';
    v.leftToRight = !isRightToLeftEntry(entry);
    return v;
}

QString defaultCampaignCode(int entry)
{
    // The entry is passed on as the start language index.
    return campaignIdentifier(entry);
}

bool isStopwatchCountry(const QString& shopLocale)
{
    // The country is the locale's last two letters, so "en-us_us" gives "us"; a locale shorter
    // than two characters is compared whole.
    const QString country = shopLocale.right(2);
    return country == QLatin1String("us") || country == QLatin1String("mx") || country == QLatin1String("ca");
}

CoreRangeWording coreRangeWording(const QString& shopLocale, const QString& stopwatchRange,
                                  const QString& quicklyAvailable, const QString& globalWebRoot)
{
    CoreRangeWording w;
    w.linked = isStopwatchCountry(shopLocale);
    if (w.linked) {
        // The root is used as given, so it must end with "/" for the page path to join correctly.
        w.link = globalWebRoot + QStringLiteral("fast");
        w.standardCaption = u' ' + stopwatchRange;
        w.star3Caption = QStringLiteral("⏱ ") + stopwatchRange;
        w.starHint = w.star3Caption + QStringLiteral("\r\n") + quicklyAvailable;
    } else {
        w.standardCaption = quicklyAvailable;
        w.star3Caption = QStringLiteral("⏱ ") + quicklyAvailable;
        w.starHint = quicklyAvailable;
    }
    return w;
}

BasketTexts basketTexts(const QString& basketWord, const QString& rightClickHint, bool leftToRight,
                        bool dealerPictureShown, bool cpqTarget, const QString& cpqCaption)
{
    BasketTexts t;
    // Hidden both for right-to-left entries and when the dealer picture shows, whatever the CPQ
    // target.
    t.visible = leftToRight && !dealerPictureShown;
    if (cpqTarget) {
        t.singleHint = basketWord + QStringLiteral(" (") + cpqCaption + u')';
        t.multiCaption = t.singleHint;
    } else {
        t.singleHint = basketWord + rightClickHint;
        t.multiCaption = basketWord;
    }
    // Single and multi captions always match; only the single hint carries the right-click hint,
    // and only when there is no CPQ target.
    t.singleCaption = t.multiCaption;
    t.multiHint = basketWord;
    t.menuCaption = basketWord;
    return t;
}

DocumentArchives::DocumentArchives() = default;
DocumentArchives::~DocumentArchives() = default;

QString DocumentArchives::datasheetFileName(const QString& languageCode)
{
    return QStringLiteral("Datasheets.") + languageCode + QStringLiteral(".DAT");
}

QString DocumentArchives::catalogueFileName(const QString& catalogueLanguage)
{
    return QStringLiteral("Catalog.") + catalogueLanguage + QStringLiteral(".CAT");
}

void DocumentArchives::close()
{
    // Dropping the pending request too means close() after open() cancels the deferred open, so
    // later queries see no archives.
    m_pending.reset();
    m_datasheet.reset();
    m_catalogue.reset();
    m_pdfIndex = CatalogueList();
    m_partNoIndex = CatalogueList();
    m_datasheetDate.reset();
    m_catalogueDate.reset();
    m_messages.clear();
}

void DocumentArchives::open(const QString& exeFolder, const QString& languageCode, const QByteArray& password)
{
    close();
    m_pending = Pending{exeFolder, languageCode, password};
}

const DocumentArchives& DocumentArchives::opened() const
{
    if (m_pending) {
        // The request is cleared before opening, so openNow runs at most once per open() even when
        // both archives turn out missing.
        const Pending pending = std::move(*m_pending);
        m_pending.reset();
        openNow(pending);
    }
    return *this;
}

void DocumentArchives::openNow(const Pending& pending) const
{
    const QString& exeFolder = pending.exeFolder;
    const QString& languageCode = pending.languageCode;
    const QByteArray& password = pending.password;
    const auto openArchive = [&](const QString& name) -> std::unique_ptr<ZipArchive> {
        // No separator is inserted, so exeFolder must already end with one.
        const QString path = exeFolder + name;
        if (!QFileInfo::exists(path)) {
            return nullptr;
        }
        return ZipArchive::open(path, password);
    };
    // A message is recorded only for an archive that opened but whose date could not be read; a
    // missing archive adds none.
    const auto readDate = [this](const ZipArchive& archive) {
        QString error;
        std::optional<QDate> date = archiveDate(archive, &error);
        if (!date) {
            m_messages << error;
        }
        return date;
    };

    m_datasheet = openArchive(datasheetFileName(languageCode));
    if (m_datasheet) {
        m_datasheetDate = readDate(*m_datasheet);
    }

    // The catalogue uses the mapped language: a language code outside the list, such as "FR",
    // opens Catalog.EN.CAT while the datasheets still come from Datasheets.FR.DAT.
    m_catalogue = openArchive(catalogueFileName(catalogueLanguageFor(languageCode)));
    if (m_catalogue) {
        const std::optional<QByteArray> pdf = m_catalogue->read(QStringLiteral("PDF.TXT"));
        const std::optional<QByteArray> partNos = m_catalogue->read(QStringLiteral("PARTNO_.TXT"));
        if (!pdf || !partNos) {
            // Without both index lists no page can be found: the catalogue goes online.
            m_catalogue.reset();
        } else {
            m_pdfIndex = CatalogueList::fromResource(*pdf);
            m_partNoIndex = CatalogueList::fromResource(*partNos);
            m_catalogueDate = readDate(*m_catalogue);
        }
    }
}

QString rebuildPackSizeSuffix(const QString& oldDescription, const QString& packSizeLabel)
{
    // Only the first "(" counts: "A (x) (Size:1)" has its first ")" before the colon and gives an
    // empty suffix.
    const qsizetype open = oldDescription.indexOf(u'(');
    if (open < 0) {
        return {};
    }
    const qsizetype close = oldDescription.indexOf(u')', open + 1);
    if (close < 0) {
        return {};
    }
    const qsizetype colon = oldDescription.indexOf(u':', open + 1);
    if (colon < 0 || colon > close) {
        return {};
    }
    // mid(colon, close - colon) keeps the colon and the value but not the ")": for "Zylinder (Size
    // of pack:10)" the colon is at 22 and the ")" at 25, taking ":10".
    return QStringLiteral(" (") + packSizeLabel + oldDescription.mid(colon, close - colon) + u')';
}

int retranslateProductRows(ProductList& list, const Catalogue& catalogue, int productLanguage,
                           const QString& packSizeLabel)
{
    // Many rows share a designation: one look-up per id.
    QHash<QString, QString> texts;
    int changed = 0;
    // A std::function is needed because the lambda calls itself for the children; rows are visited
    // parent first, then children in order.
    const std::function<void(ProductRow&)> visit = [&](ProductRow& row) {
        ProductNodeData& d = row.data;
        if (!d.groupId.isEmpty() && d.kindCode != kind::AdditionalProduct) {
            auto it = texts.constFind(d.groupId);
            if (it == texts.constEnd()) {
                it = texts.insert(d.groupId, catalogue.designationText(d.groupId, productLanguage));
            }
            // The new text is always the designation plus the rebuilt suffix, so a description
            // without a "(...:...)" part becomes the bare designation.
            const QString description = *it + rebuildPackSizeSuffix(d.description, packSizeLabel);
            // Only rows whose text actually differs are counted, so a switch to the same language
            // returns 0.
            if (description != d.description) {
                d.description = description;
                ++changed;
            }
        }
        for (const auto& child : row.children) {
            visit(*child);
        }
    };
    for (const auto& row : list.rows()) {
        visit(*row);
    }
    return changed;
}

bool keepsTreeNodeName(int id)
{
    return (id >= 8000 && id <= 8509) || (id >= 9000 && id <= 9010);
}

QString treeRootName(const CatalogueList& nodeNames, int rootLine, int nodeLanguage,
                     const QString& programVersion)
{
    return nodeNames.line(rootLine * 26 + nodeLanguage - 1) + u' ' + programVersion;
}

QString retranslatedTreeNodeName(const CatalogueList& nodeNames, int id, int line, int nodeLanguage,
                                 const QString& currentName, const QString& outdatedCaption)
{
    // Checked first, so the outdated node takes its caption even when its line is negative.
    if (id == 9999) {
        return outdatedCaption;
    }
    // Nodes that do not come from the catalogue's tree list (line < 0: the data folder's groups
    // beyond the ten the fixed range covers) have no catalogue name to take.
    if (keepsTreeNodeName(id) || line < 0) {
        return currentName;
    }
    return nodeNames.line(line * 26 + nodeLanguage - 1);
}

void retranslateTreeNames(std::vector<TreeNodeName>& nodes, const CatalogueList& nodeNames, int nodeLanguage,
                          const QString& outdatedCaption, const QString& programVersion)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        TreeNodeName& node = nodes[i];
        // The first entry is always treated as the root, whatever its id, and gets the program
        // version appended.
        node.name = i == 0 ? treeRootName(nodeNames, node.line, nodeLanguage, programVersion)
                           : retranslatedTreeNodeName(nodeNames, node.id, node.line, nodeLanguage, node.name,
                                                      outdatedCaption);
    }
}

QString withCtrlKeyName(const QString& shortcutText, const QString& ctrlKeyName)
{
    if (ctrlKeyName.isEmpty()) {
        return shortcutText;
    }
    QString result = shortcutText;
    // Case-sensitive, so "ctrl" or "CTRL" stay; only the first occurrence is replaced: "Ctrl+C"
    // with "Strg" gives "Strg+C".
    const qsizetype at = result.indexOf(QLatin1String("Ctrl"), 0, Qt::CaseSensitive);
    if (at >= 0) {
        // The key name is cut to 50 characters.
        result.replace(at, 4, ctrlKeyName.left(50));
    }
    return result;
}

} // namespace kx
