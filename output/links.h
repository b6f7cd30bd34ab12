#pragma once

#include "services/spareparts.h" // urlEncodeIdentCode

#include <QString>
#include <QStringList>
#include <functional>

namespace kx {

class ProductList;
class SettingsStore;
struct ProductNodeData;

// The host names behind every web address; settings with defaults so that a site can point the
// program elsewhere (and tests at nothing).
struct LinkHosts
{
    QString shopBaseUrl;        // the web shop's root, ending with "/"
    QString shopBaseUrlChina;   // the root for the China entry of the language list
    QString downloadServer;     // public download server, no trailing "/"
    QString eplanPortal;        // EPLAN Data Portal site, no trailing "/"
    QString internalCadService; // CAD service inside the maker's network, ending with "/"
};
LinkHosts readLinkHosts(const SettingsStore& store);

// The language entry whose web shop lives under its own root.
inline constexpr int kChinaLanguageIndex = 61;

// The parts every address is built from. The language switch fills it; tests fill it by hand.
struct LinkContext
{
    QString shopBaseUrl; // B
    QString shopLocale;  // line 4 of the language block, e.g. "en-ae_ae"
    QString campaignId;  // 16 hexadecimal digits, or empty
    QString downloadServer;
    QString eplanPortal;
    QString internalCadService;
    bool internalMode = false;

    QString countryPath() const;      // C
    QString sparePartsLocale() const; // "en_ae"
    QString campaignQuery() const;    // Q
    QString campaignParam() const;    // P
};

// The context for a language entry: the shop root (China has its own) and the campaign of the
// language the program started in (a later switch keeps it).
LinkContext makeLinkContext(const LinkHosts& hosts, int languageIndex, int startLanguageIndex,
                            const QString& shopLocale, bool internalMode);

// "en-ae_ae" -> "ae/en"; "de_de" -> "de/de".
QString shopCountryPath(const QString& shopLocale);
// "ae/en" -> "en_ae".
QString sparePartsLocale(const QString& countryPath);
// The campaign chosen by the start language (0..64); the last languages have none.
QString campaignIdentifier(int startLanguageIndex);

// The dealer's page of an article from the dealer's link: "%1" becomes the part number, "%2" the
// length (empty unless the length panel shows) and "%3" the type code.
QString dealerArticleLink(const QString& dealerLink, const QString& partNo, const QString& length,
                          const QString& typeCode);

// Form encoding over UTF-8: a blank becomes "+".
QString urlEncodeQuery(const QString& text);
// The text without any whitespace.
QString removeWhitespace(const QString& text);

// A configured valve terminal's reference type for the reliability datasheet.
struct ReferenceType
{
    QString typeCode;
    QString description;
    bool isEmpty() const { return typeCode.isEmpty(); }
};
// The one article family whose reliability datasheet is addressed by its own part number.
inline constexpr char kReliabilityFamilyPartNo[] = "8047500";
// Reference type of a configured type code; empty when no rule applies.
ReferenceType referenceTypeFor(const QString& partNo, const QString& configuredTypeCode);

// The search fields and detail-panel state the builders read.
struct LinkFields
{
    QString id1; // EditID1
    QString id2; // EditID2
    bool id2Visible = false;
    QString x; // Edit_X
    bool xPanelVisible = false;
    QString quantity;     // EditNo
    QString appStoreCode; // caption of BtnAppquay
    bool appStoreVisible = false;
    QString displayedPartNo;   // LabelPartNo
    QString displayedTypeCode; // LabelTypeCode
    bool searchKeySelected = false;
    bool matchcodeOption = false; // CheckBoxMatchcode
};

// What the builders need from the catalogue and from neighbouring features; all optional.
struct LinkSources
{
    const ProductList* productList = nullptr;
    // Membership of the part number in RELDATASHEET and PARTNOIDCODETOOL.
    std::function<bool(const QString&)> inReliabilityList;
    std::function<bool(const QString&)> inIdCodeToolList;
    // Key mode: the maker's part number behind a displayed customer number.
    std::function<QString(const QString&)> realPartNo;
    // The type code with a length filled in; without it the type code is used unchanged.
    std::function<QString(const QString&, const QString&)> fillLength;
};

// Every document address of an article. Plain functions of their inputs: no network, no widgets.
class LinkBuilder
{
public:
    LinkBuilder(LinkContext context, LinkSources sources);

    const LinkContext& context() const { return m_context; }

    QString documentationLink(const QString& partNo, bool outdated) const;
    QString cataloguePageLink(const QString& partNo) const;
    QString productCategoryLink(const QString& tag) const;
    QString datasheetLink(const QString& partNo, bool outdated) const;
    // Empty unless the article has a reliability datasheet and a reference type applies.
    QString relDatasheetLink(const QString& partNo, const QString& id1, bool pdf) const;
    bool hasReliabilityDatasheet(const QString& partNo) const;
    QString manualLink(const QString& partNo, const LinkFields& fields) const;
    QString accessoriesLink(const QString& partNo) const;
    QString cadLink(const QString& partNo, const LinkFields& fields) const;
    // The web shop's CAD page, also in internal mode (what a copied or shared CAD link shows).
    QString publicCadLink(const QString& partNo, const LinkFields& fields) const;
    QString photoLink(const QString& partNo) const;
    QString mediumPhotoLink(const QString& partNo) const; // 168 x 126, the drawing-link copy item
    QString drawingLink(const QString& partNo) const;
    QString symbolLink(const QString& partNo) const;
    QString sparePartsLink(const QString& partNo, const LinkFields& fields) const;
    // The spare-parts catalogue's search for a text as typed (a spare-parts product key).
    QString sparePartsSearchLink(const QString& text) const;
    QString add2BasketLink(const QString& partNo, const LinkFields& fields) const;
    QString eplanLink(const QString& partNo) const;
    QString compareLink(const QStringList& partNos) const;
    QString showOnlineLink(const QStringList& partNos) const;
    QString supportPortalSearchLink(const QString& id1) const;
    QString supportPortalArticleLink(const QString& partNo) const;
    // The product page of the focused row (nullptr: none); supportPortalTarget is the target of
    // LabelSearchSP, used for additional and outdated rows without their own link.
    QString productPageLink(const ProductNodeData* row, const LinkFields& fields,
                            const QString& supportPortalTarget) const;

    // Picture addresses by picture name.
    QString mediaLink(const QString& pictureName, const QString& sizeSuffix) const;

private:
    QString cadLinkVariant(const QString& partNo, const LinkFields& fields, bool internal) const;
    QString shopArticle(const QString& partNo) const;
    QString realPartNo(const QString& displayed) const;
    const ProductNodeData* findRow(const QString& partNo) const;
    QString fillLength(const QString& typeCode, const QString& length) const;

    LinkContext m_context;
    LinkSources m_sources;
};

} // namespace kx
