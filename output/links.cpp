/*
 * Builds the web links of an article: shop pages, datasheets, manuals, CAD, pictures, spare parts,
 * basket, comparison and support-portal searches. readLinkHosts takes the host addresses from the
 * settings with their slash endings made uniform. makeLinkContext adds the shop host for the
 * language, the locale, the campaign identifier and the mode. LinkBuilder combines that context
 * with LinkSources: the product list plus callbacks for the real part number, the length-filled
 * type code and list memberships. Shop links usually end with the campaign identifier, either as
 * the first query parameter (campaignQuery) or as an appended one (campaignParam).
 */
#include "output/links.h"

#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/textrules.h"
#include "search/productlist.h"
#include "search/searchtext.h"

#include <array>

namespace kx {

namespace {

const QString kDownloadRoot = QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/");
const QString kSupportPortalTab =
    QStringLiteral("&tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation");

// A value is trimmed, and one that is empty or only whitespace falls back to the key's default.
QString text(const SettingsStore& store, const settings::Text& key)
{
    const QString value = store.read(key).trimmed();
    return value.isEmpty() ? QString::fromLatin1(key.defaultValue) : value;
}

QString withTrailingSlash(QString url)
{
    if (!url.endsWith(u'/')) {
        url += u'/';
    }
    return url;
}

QString withoutTrailingSlash(QString url)
{
    while (url.endsWith(u'/')) {
        url.chop(1);
    }
    return url;
}

// Campaign identifiers of this release, by start language 0..64.
constexpr std::array<const char*, 65> kCampaigns = {
    "E71B9592244ECECA", "3FCB4B70F79A7FFC", "3BCE14AB261DB1D4", "2A438F2A3172F442", "FF3F3F8CFE53B312",
    "E427F474114D9FCE", "15D25341EDC5FE85", "23EB71643AC5C727", "F4A3CC3052800E04", "09C9C31AE2F93909",
    "74406663D3E1EC74", "2CC9D354D76FD970", "A946A04E9FF35AB3", "4DFC3C3B18C1C02B", "2A162B8DC835698D",
    "89FB1806DC3FE287", "8E822F9A9B04393E", "A5EA88F7F5301958", "9903F4CB5455EB3A", "D755DF988D8960A3",
    "B802C47FD7A878C1", "65304A98408287B0", "77925B84EBD65788", "9476C36E9CFCE8D0", "1B1BA5B4960E55CE",
    "5D5428B382DAB138", "70AAEECB8CEF8130", "B8CB8842070C58D8", "4408F08BBB156634", "F49456E14FC06B38",
    "2E89E9F2DD288687", "6C903F6BE38B01E7", "66696D1608D5A175", "5736B6C19F345FCD", "4E63BDD32D8A1783",
    "1ECF2F657D21932C", "812EDF7B27EBD003", "602C16DFF6009415", "EFE29C02A1DADE3B", "AD1215BD52BFA3FB",
    "65B01FCEA82244D1", "2E3E153ADE8D2E69", "82C8298B35C73779", "E141D4AD2C080F4B", "451260FCA83E5D8F",
    "6711600CA7052B9D", "69929633DD28E219", "3B9CD8E7D86806E2", "D0FCDF45E1DEFB12", "94E5E19E8B2A32BB",
    "89BB75E420AF07E9", "E860322FFC62516C", "E92564B248E4B43C", "FB8D149576E4B1BC", "39DAD7930BACB22C",
    "1DB163B05071E9DD", "D522804A9ED13693", "8736DC081417AD6F", "F4D6AC2BC13E8D12", "F970F477DCB2ED29",
    "C9A8AA11AE587542", "EF168842CB4162BF", "900472C1B5DCED55", "87D85B4552DE7DB1", "550F775031E0BA09"};

// A configured valve terminal maps to the tested reference build of its family and size.
struct ReferenceRule
{
    const char* typePrefix;
    const char* contains; // empty: any
    const char* referenceType;
    const char* description;
};
// The rules are checked in order and the first match wins, so the fieldbus rule for "CLAM-10-"
// must stay before the general one. A CLAM-10- code containing "-CPX-" maps to CLAM-10-REF-CPX,
// and any other CLAM-10- code maps to CLAM-10-REF-PN.
constexpr ReferenceRule kReferenceRules[] = {
    {"CLAM-10-", "-CPX-", "CLAM-10-REF-CPX", "Valve terminal CLAM 10 with fieldbus node"},
    {"CLAM-10-", "", "CLAM-10-REF-PN", "Valve terminal CLAM 10 with multi-pin plug"},
    {"CLAM-18-", "", "CLAM-18-REF-PN", "Valve terminal CLAM 18 with multi-pin plug"},
    {"WMAV-5/3", "", "WMAV-5/3-REF", "Solenoid valve WMAV 5/3-way"},
    {"WMAV-5/2", "", "WMAV-5/2-REF", "Solenoid valve WMAV 5/2-way"},
};

} // namespace

LinkHosts readLinkHosts(const SettingsStore& store)
{
    LinkHosts hosts;
    // The shop and internal CAD bases keep one trailing slash because the builder appends relative
    // pieces such as the country path, "media/" or "spc/". The download server and portal lose all
    // trailing slashes because their pieces start with "/".
    hosts.shopBaseUrl = withTrailingSlash(text(store, settings::ShopBaseUrl));
    hosts.shopBaseUrlChina = withTrailingSlash(text(store, settings::ShopBaseUrlChina));
    hosts.downloadServer = withoutTrailingSlash(text(store, settings::DownloadServer));
    hosts.eplanPortal = withoutTrailingSlash(text(store, settings::EplanPortal));
    hosts.internalCadService = withTrailingSlash(text(store, settings::InternalCadService));
    return hosts;
}

QString LinkContext::countryPath() const
{
    return shopCountryPath(shopLocale);
}

QString LinkContext::sparePartsLocale() const
{
    return kx::sparePartsLocale(countryPath());
}

QString LinkContext::campaignQuery() const
{
    return QStringLiteral("?fwacid=") + campaignId;
}

QString LinkContext::campaignParam() const
{
    return QStringLiteral("&fwacid=") + campaignId;
}

LinkContext makeLinkContext(const LinkHosts& hosts, int languageIndex, int startLanguageIndex,
                            const QString& shopLocale, bool internalMode)
{
    LinkContext context;
    // Only the China language index switches to the separate shop host; every other language uses
    // the main one.
    context.shopBaseUrl = languageIndex == kChinaLanguageIndex ? hosts.shopBaseUrlChina : hosts.shopBaseUrl;
    context.shopLocale = shopLocale;
    // The campaign follows the start language, not the current language.
    context.campaignId = campaignIdentifier(startLanguageIndex);
    context.downloadServer = hosts.downloadServer;
    context.eplanPortal = hosts.eplanPortal;
    context.internalCadService = hosts.internalCadService;
    context.internalMode = internalMode;
    return context;
}

QString shopCountryPath(const QString& shopLocale)
{
    // Swaps the two halves of a locale: "en_GB" gives "GB/en"; sparePartsLocale turns "GB/en" back
    // into "en_GB".
    return shopLocale.right(2) + u'/' + shopLocale.left(2);
}

QString sparePartsLocale(const QString& countryPath)
{
    return countryPath.right(2) + u'_' + countryPath.left(2);
}

QString campaignIdentifier(int startLanguageIndex)
{
    // A start language outside the table gives an empty identifier, so the links then carry
    // "fwacid=" with no value.
    if (startLanguageIndex < 0 || startLanguageIndex >= int(kCampaigns.size())) {
        return {};
    }
    return QString::fromLatin1(kCampaigns[size_t(startLanguageIndex)]);
}

QString urlEncodeQuery(const QString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    QString result;
    const QByteArray utf8 = text.toUtf8();
    result.reserve(utf8.size() * 3);
    // Works on UTF-8 bytes. Unreserved ASCII stays as it is, a space becomes "+", and every other
    // byte becomes %XX in upper-case hex: "a b/ü" gives "a+b%2F%C3%BC".
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
            QByteArrayView("!'()*-._~").contains(char(c))) {
            result += QChar(c);
        } else if (c == ' ') {
            result += u'+';
        } else {
            result += u'%';
            // The high nibble first, then the low one.
            result += QChar(kHex[c >> 4]);
            result += QChar(kHex[c & 15]);
        }
    }
    return result;
}

QString removeWhitespace(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        // Every character QChar::isSpace reports is dropped, inside the text as well as at its
        // ends.
        if (!ch.isSpace()) {
            result += ch;
        }
    }
    return result;
}

ReferenceType referenceTypeFor(const QString& partNo, const QString& configuredTypeCode)
{
    Q_UNUSED(partNo);
    // Whitespace is removed and letters are upper-cased before matching, so lower-case or spaced
    // forms of a code hit the same rule.
    const QString code = removeWhitespace(configuredTypeCode).toUpper();
    for (const ReferenceRule& rule : kReferenceRules) {
        if (code.startsWith(QLatin1String(rule.typePrefix)) &&
            (rule.contains[0] == '\0' || code.contains(QLatin1String(rule.contains)))) {
            return {QString::fromLatin1(rule.referenceType), QString::fromLatin1(rule.description)};
        }
    }
    // When no rule matches, both the type code and the description are empty.
    return {};
}

LinkBuilder::LinkBuilder(LinkContext context, LinkSources sources)
    : m_context(std::move(context)), m_sources(std::move(sources))
{}

QString LinkBuilder::shopArticle(const QString& partNo) const
{
    // The article page: shop base, country path, "/a/" and the part number, for example base +
    // "GB/en/a/123".
    return m_context.shopBaseUrl + m_context.countryPath() + QStringLiteral("/a/") + partNo;
}

QString LinkBuilder::realPartNo(const QString& displayed) const
{
    // An unset callback or an empty answer keeps the displayed number.
    if (m_sources.realPartNo) {
        const QString real = m_sources.realPartNo(displayed);
        if (!real.isEmpty()) {
            return real;
        }
    }
    return displayed;
}

const ProductNodeData* LinkBuilder::findRow(const QString& partNo) const
{
    // Without a product list every row lookup fails: the picture and CAD links then come out
    // empty, and the basket link falls back to its plain form.
    if (!m_sources.productList) {
        return nullptr;
    }
    const ProductRow* row = m_sources.productList->findArticleNode(partNo);
    return row ? &row->data : nullptr;
}

QString LinkBuilder::fillLength(const QString& typeCode, const QString& length) const
{
    // Without a callback the type code is returned unchanged, with no length filled in.
    return m_sources.fillLength ? m_sources.fillLength(typeCode, length) : typeCode;
}

QString LinkBuilder::documentationLink(const QString& partNo, bool outdated) const
{
    // Outdated articles use static pages on the download server instead of the shop.
    if (outdated) {
        return m_context.downloadServer + kDownloadRoot + QStringLiteral("Documentation/") + partNo +
               QStringLiteral(".html");
    }
    return cataloguePageLink(partNo);
}

QString LinkBuilder::cataloguePageLink(const QString& partNo) const
{
    return shopArticle(partNo) + QStringLiteral("/?autoShowCatPDF=true") + m_context.campaignParam();
}

QString LinkBuilder::productCategoryLink(const QString& tag) const
{
    return m_context.shopBaseUrl + m_context.countryPath() + QStringLiteral("/c/-id_pim") + tag;
}

QString LinkBuilder::datasheetLink(const QString& partNo, bool outdated) const
{
    if (outdated) {
        return m_context.downloadServer + kDownloadRoot + QStringLiteral("DataSheet/") + partNo +
               QStringLiteral(".html");
    }
    return m_context.shopBaseUrl + m_context.countryPath() +
           QStringLiteral("/a/download-document/datasheet/") + partNo + u'/' + m_context.campaignQuery();
}

bool LinkBuilder::hasReliabilityDatasheet(const QString& partNo) const
{
    // The family part number always has a reliability datasheet; other articles have one only when
    // the callback lists them.
    return partNo == QLatin1String(kReliabilityFamilyPartNo) ||
           (m_sources.inReliabilityList && m_sources.inReliabilityList(partNo));
}

QString LinkBuilder::relDatasheetLink(const QString& partNo, const QString& id1, bool pdf) const
{
    if (!hasReliabilityDatasheet(partNo)) {
        return {};
    }
    QString reference;
    if (partNo == QLatin1String(kReliabilityFamilyPartNo)) {
        reference = partNo;
    } else {
        // For other articles id1 is taken as the configured type code and mapped to its reference
        // build.
        reference = referenceTypeFor(partNo, id1).typeCode;
        // An article that is not configured is its own reference.
        const ProductNodeData* row = findRow(partNo);
        // A configurable article without a matching rule gets no link, and so does an article with
        // no row.
        if (reference.isEmpty() && row && row->kindCode != kind::Configurable) {
            reference = partNo;
        }
    }
    if (reference.isEmpty()) {
        return {};
    }
    // The same reference leads either to the PDF or to the page form of the datasheet.
    const QString path =
        pdf ? QStringLiteral("/x/pdf-reliability-datasheet/") : QStringLiteral("/x/reliability-datasheet/");
    return m_context.shopBaseUrl + m_context.countryPath() + path + reference + m_context.campaignQuery();
}

QString LinkBuilder::manualLink(const QString& partNo, const LinkFields& fields) const
{
    const QString pn = realPartNo(partNo);
    // An app-store code comes first and gives a shop search instead of an article page.
    if (!fields.appStoreCode.isEmpty()) {
        return m_context.shopBaseUrl + m_context.countryPath() + QStringLiteral("/search/?text=") +
               fields.appStoreCode + m_context.campaignParam();
    }
    // Ident codes longer than nine characters are passed as identCode1 and identCode2 with the
    // support-portal tab; shorter ones open the tab alone.
    if (fields.id1.size() > 9) {
        return shopArticle(pn) + QStringLiteral("/?identCode1=") + urlEncodeIdentCode(fields.id1) +
               QStringLiteral("&identCode2=") + urlEncodeIdentCode(fields.id2) + kSupportPortalTab +
               m_context.campaignParam();
    }
    // mid(1) drops the leading "&", so the tab becomes the first parameter after "?".
    return shopArticle(pn) + QStringLiteral("/?") + kSupportPortalTab.mid(1) + m_context.campaignParam();
}

QString LinkBuilder::accessoriesLink(const QString& partNo) const
{
    return shopArticle(partNo) + QStringLiteral("/?tab=ACCESSORIES&jumpToAnchor=true") +
           m_context.campaignParam();
}

QString LinkBuilder::cadLink(const QString& partNo, const LinkFields& fields) const
{
    // cadLink follows the internal mode, while publicCadLink always builds the shop form.
    return cadLinkVariant(partNo, fields, m_context.internalMode);
}

QString LinkBuilder::publicCadLink(const QString& partNo, const LinkFields& fields) const
{
    return cadLinkVariant(partNo, fields, false);
}

QString LinkBuilder::cadLinkVariant(const QString& partNo, const LinkFields& fields, bool internal) const
{
    const QString pn = realPartNo(partNo);
    const ProductNodeData* row = findRow(pn);
    if (!row) {
        return {};
    }
    // The internal and shop forms differ only in the parameter names and in whether the first
    // parameter opens the query.
    const QString firstStart = internal ? QStringLiteral("&IDCODE1=") : QStringLiteral("?identCode1=");
    const QString secondStart = internal ? QStringLiteral("&IDCODE2=") : QStringLiteral("&identCode2=");
    QString first = firstStart;
    QString second = secondStart;
    // The app-store code is tried first, then the ident codes of a configurable article, then a
    // length to give. For any other kind both parts stay bare and the link carries no codes.
    if (!fields.appStoreCode.isEmpty()) {
        first += fields.appStoreCode;
    } else if (row->kindCode == kind::Configurable) {
        first += urlEncodeIdentCode(removeWhitespace(fields.id1));
        if (!fields.id2.isEmpty()) {
            second += urlEncodeIdentCode(removeWhitespace(fields.id2));
        }
    } else if (row->kindCode == kind::LengthToGive) {
        // For a length-to-give article the first part is rebuilt from its start with the
        // length-filled type code.
        first = firstStart + fillLength(row->typeCode, fields.x) + m_context.campaignParam();
    }
    // Codes are present only when something was appended to the first part, so an empty id1 on a
    // configurable article drops id2 as well.
    const bool withCodes = first != firstStart;
    if (internal) {
        // The internal service takes the shop locale, the part number and the same codes.
        return m_context.internalCadService + m_context.shopLocale + QStringLiteral("/cad/?partno=") + pn +
               (withCodes ? first + second : QString());
    }
    // In the shop form with codes, the first part already starts with "?", so the article path
    // gets only "/" before it.
    if (withCodes) {
        return shopArticle(pn) + u'/' + first + second + QStringLiteral("&autoShowCad=true") +
               m_context.campaignParam();
    }
    return shopArticle(pn) + QStringLiteral("/?autoShowCad=true") + m_context.campaignParam();
}

QString LinkBuilder::mediaLink(const QString& pictureName, const QString& sizeSuffix) const
{
    // Without a picture name there is no link.
    if (pictureName.isEmpty()) {
        return {};
    }
    // Picture links use the shop base without the country path.
    return m_context.shopBaseUrl + QStringLiteral("media/catalog/") + pictureName + sizeSuffix;
}

QString LinkBuilder::photoLink(const QString& partNo) const
{
    const ProductNodeData* row = findRow(partNo);
    // The four picture links differ only in the name field and the size suffix; the symbol link
    // uses symbolName instead of pictureName.
    return row ? mediaLink(row->pictureName, QStringLiteral("_540x625-j.jpg")) : QString();
}

QString LinkBuilder::mediumPhotoLink(const QString& partNo) const
{
    const ProductNodeData* row = findRow(partNo);
    return row ? mediaLink(row->pictureName, QStringLiteral("_168x126-j.jpg")) : QString();
}

QString LinkBuilder::drawingLink(const QString& partNo) const
{
    const ProductNodeData* row = findRow(partNo);
    return row ? mediaLink(row->pictureName, QStringLiteral("_90x67-j.jpg")) : QString();
}

QString LinkBuilder::symbolLink(const QString& partNo) const
{
    const ProductNodeData* row = findRow(partNo);
    return row ? mediaLink(row->symbolName, QStringLiteral("_378x283-j.jpg")) : QString();
}

QString LinkBuilder::sparePartsLink(const QString& partNo, const LinkFields& fields) const
{
    const QString pn = realPartNo(partNo);
    const QString base = m_context.shopBaseUrl + QStringLiteral("spc/") + m_context.sparePartsLocale() +
                         QStringLiteral("/SparePartsCatalogue/?search=");
    // The search is by app-store code or part number, unless the article is on the ident-code tool
    // list or id1 is an order id; then it searches for "id1|id2".
    if (!(m_sources.inIdCodeToolList && m_sources.inIdCodeToolList(pn)) && !isOrderId(fields.id1)) {
        return base + (fields.appStoreCode.isEmpty() ? pn : fields.appStoreCode) + m_context.campaignParam();
    }
    return base + urlEncodeIdentCode(fields.id1) + u'|' + urlEncodeIdentCode(fields.id2) +
           m_context.campaignParam();
}

QString LinkBuilder::sparePartsSearchLink(const QString& text) const
{
    return m_context.shopBaseUrl + QStringLiteral("spc/") + m_context.sparePartsLocale() +
           QStringLiteral("/SparePartsCatalogue/?search=") + text + m_context.campaignParam();
}

QString LinkBuilder::add2BasketLink(const QString& partNo, const LinkFields& fields) const
{
    const QString pn = realPartNo(partNo);
    // head is shared by all the basket forms, which differ only in the ic1, ic2 and xm parameters.
    const QString head = m_context.shopBaseUrl + QStringLiteral("ols/addtobasket/wrap?m_1=") + pn +
                         QStringLiteral("&q_1=") + fields.quantity;
    const QString plain = head + QStringLiteral("&ic1_1=&ic2_1=&xm_1=");
    const QString withAppStoreCode =
        head + QStringLiteral("&ic1_1=") + urlEncodeIdentCode(fields.appStoreCode) + QStringLiteral("&xm_1=");
    const ProductNodeData* row = findRow(pn);
    // An article without a row is added by part number and quantity alone.
    if (!row) {
        return plain + m_context.campaignParam();
    }
    const QString& k = row->kindCode;
    if (k == kind::Configurable) {
        // A visible app-store code replaces the configured ident codes.
        if (fields.appStoreVisible) {
            return withAppStoreCode + m_context.campaignParam();
        }
        return head + QStringLiteral("&ic1_1=") + urlEncodeIdentCode(removeWhitespace(fields.id1)) +
               QStringLiteral("&ic2_1=") + urlEncodeIdentCode(removeWhitespace(fields.id2)) +
               QStringLiteral("&xm_1=") + m_context.campaignParam();
    }
    if (k == kind::LengthToGive) {
        // The length x goes into the xm_1 parameter without encoding.
        return plain + fields.x + m_context.campaignParam();
    }
    // These two kind codes pass the app-store code as ident code 1, even when it is empty.
    if (k == QLatin1String("FDT") || k == QLatin1String("HGO")) {
        return withAppStoreCode + m_context.campaignParam();
    }
    return plain + m_context.campaignParam();
}

QString LinkBuilder::eplanLink(const QString& partNo) const
{
    // The portal takes the part number behind the "NVN." prefix.
    return m_context.eplanPortal + QStringLiteral("/part-details/NVN.") + partNo;
}

QString LinkBuilder::compareLink(const QStringList& partNos) const
{
    // The part numbers are joined with commas; an empty list gives "articles=" with nothing after
    // it.
    return m_context.shopBaseUrl + m_context.countryPath() +
           QStringLiteral("/article-comparison/?articles=") + partNos.join(u',') + m_context.campaignParam();
}

QString LinkBuilder::showOnlineLink(const QStringList& partNos) const
{
    return m_context.shopBaseUrl + m_context.countryPath() + QStringLiteral("/search/specific/?article=") +
           partNos.join(u',') + m_context.campaignParam();
}

QString LinkBuilder::supportPortalSearchLink(const QString& id1) const
{
    // Only this search text is form-encoded with urlEncodeQuery; ident codes elsewhere go through
    // urlEncodeIdentCode.
    return m_context.shopBaseUrl + m_context.countryPath() + QStringLiteral("/search/?text=") +
           urlEncodeQuery(id1) + QStringLiteral("&tab=DOWNLOADS&supportPortalTab=technical_documentation") +
           m_context.campaignParam();
}

QString LinkBuilder::supportPortalArticleLink(const QString& partNo) const
{
    return m_context.shopBaseUrl + m_context.countryPath() + QStringLiteral("/a/") +
           urlEncodeIdentCode(partNo) +
           QStringLiteral("?tab=DOWNLOADS&supportPortalTab=technical_documentation/") +
           m_context.campaignQuery();
}

QString dealerArticleLink(const QString& dealerLink, const QString& partNo, const QString& length,
                          const QString& typeCode)
{
    // One pass, so that a part number or type code holding "%2" is not replaced again.
    QString link;
    link.reserve(dealerLink.size() + partNo.size() + typeCode.size());
    for (qsizetype i = 0; i < dealerLink.size(); ++i) {
        // %1 stands for the part number, %2 for the length and %3 for the type code. Any other "%"
        // is copied as it stands, and so is a "%" at the very end. For example "x?a=%1&l=%2" with
        // "123" and "50" gives "x?a=123&l=50".
        if (dealerLink[i] == u'%' && i + 1 < dealerLink.size()) {
            const QChar which = dealerLink[i + 1];
            if (which == u'1' || which == u'2' || which == u'3') {
                link += which == u'1' ? partNo : which == u'2' ? length : typeCode;
                // Skips the digit so that it is not copied as well.
                ++i;
                continue;
            }
        }
        link += dealerLink[i];
    }
    return link;
}

QString LinkBuilder::productPageLink(const ProductNodeData* row, const LinkFields& fields,
                                     const QString& supportPortalTarget) const
{
    // No row, or a row whose product-filter flag at index 8 is set, gives no link.
    if (!row || row->inProductFilter[8]) {
        return {};
    }
    const QString& k = row->kindCode;
    // Additional and outdated products skip the shop rules below and go to the given
    // support-portal target.
    if (k == kind::AdditionalProduct || k == kind::Outdated) {
        // An additional product carries its support-portal link in the picture field.
        if (k == kind::AdditionalProduct && !row->pictureName.isEmpty()) {
            return row->pictureName;
        }
        return supportPortalTarget;
    }
    // code starts as the displayed part number; each rule that follows may replace it, so a later
    // rule wins over an earlier one.
    const QString displayed = fields.displayedPartNo.isEmpty() ? row->partNo : fields.displayedPartNo;
    QString code = displayed;
    // With the matchcode option, id1 and the row's type code are compared by matchcode; otherwise
    // they must be equal.
    const bool agrees = fields.matchcodeOption ? matchcode(fields.id1) == matchcode(row->typeCode)
                                               : fields.id1 == row->typeCode;
    if (agrees) {
        code = fields.id1;
    }
    // A visible, filled id2 makes the code "id1|id2" with all whitespace removed.
    if (fields.id2Visible && !fields.id2.isEmpty()) {
        code = removeWhitespace(fields.id1 + u'|' + fields.id2);
    }
    if (fields.xPanelVisible) {
        code = fillLength(row->typeCode, fields.x);
    }
    // FastType articles, and non-configurable articles found by search key, use the displayed type
    // code.
    if (k == kind::FastType || (k != kind::Configurable && fields.searchKeySelected)) {
        code = fields.displayedTypeCode;
    }
    // A configurable article whose id1 is shorter than seven characters falls back to the
    // displayed part number.
    if (k == kind::Configurable && fields.id1.size() < 7) {
        code = displayed;
    }
    // The configurator page opens only for configurable or length articles whose id1 has at least
    // seven characters and differs from both the type code and the part number. It returns before
    // code is used.
    const bool configurator = (k == kind::Configurable || fields.xPanelVisible) &&
                              fields.id1 != row->typeCode && fields.id1 != row->partNo &&
                              fields.id1.size() > 6;
    if (configurator) {
        QString link =
            shopArticle(row->partNo) + QStringLiteral("/?identCode1=") + urlEncodeIdentCode(fields.id1);
        if (fields.id2Visible) {
            link += QStringLiteral("&identCode2=") + urlEncodeIdentCode(fields.id2);
        }
        return link + QStringLiteral("&autoShowConfigurator=true") + m_context.campaignParam();
    }
    // A code that differs from the displayed number becomes a shop search; otherwise the article
    // page itself opens. For example, displayed "123" with id1 equal to the type code "ABC-1" on a
    // non-configurable article without panels makes code "ABC-1", so the link searches for ABC-1.
    if (code != displayed) {
        return m_context.shopBaseUrl + m_context.countryPath() + QStringLiteral("/search/?text=") +
               urlEncodeIdentCode(code) + m_context.campaignParam();
    }
    return shopArticle(row->partNo) + u'/' + m_context.campaignQuery();
}

} // namespace kx
