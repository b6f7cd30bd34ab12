/*
 * Turns a session and a product row into the values the copy formats consume: the localised report
 * words, the site addresses, the detailed article, the table rows with their context, and the
 * quick-datasheet pairs. detailStateFor runs the detail refresh through DetailSessionSource and
 * then lays the caller's search fields over it. displayedArticleFromState flattens that state,
 * together with the row, into a DisplayedArticle. tableRowFor gets each row's links from
 * tableRowLinks, using a LinkBuilder the caller passes in, so one builder can serve a whole table.
 */
#include "app/copycontext.h"

#include "app/detailsession.h"
#include "app/session.h"
#include "base/stringnumbers.h"
#include "output/articledetails.h"
#include "output/links.h"
#include "output/localisation.h"
#include "output/shortcopies.h"
#include "search/productlist.h"
#include "search/productlistmodel.h"
#include "services/pdhdatasheet.h"
#include "services/serviceconfig.h"
#include "services/serviceerrors.h"

namespace kx {

namespace {

// The first tree-node id of an additional product tells its data-folder list (1..8).
int dataFolderList(const ProductNodeData& row)
{
    // Example: a first tree-node id of 9003 gives list 4.
    return int(row.treeNodeIds[0]) - 8999;
}

QString shopLocale(const Session& session)
{
    return session.programString(strings::ShopLocale);
}

} // namespace

ReportWords reportWordsFor(const Session& session)
{
    return ReportWords::fromProgramStrings([&session](int n) { return session.programString(n); },
                                           isStopwatchCountry(shopLocale(session)));
}

ReportSite reportSiteFor(const Session& session)
{
    // DetailSessionSource takes a non-const Session, so the cast lets this const-taking function
    // build one.
    const LinkContext context = DetailSessionSource(const_cast<Session&>(session)).linkContext();
    ReportSite s;
    s.shopBaseUrl = context.shopBaseUrl;
    s.shopCountryPath = context.countryPath();
    s.campaignParam = context.campaignParam();
    s.downloadServer = context.downloadServer;
    // The logo leads to the maker's site of the language's country.
    const QString domain = session.programString(strings::WebDomain);
    s.logoLink = domain.isEmpty() ? QString() : QStringLiteral("https://www.") + domain;
    return s;
}

DetailState detailStateFor(Session& session, const ProductRow& row, const std::optional<QString>& id1,
                           const std::optional<QString>& id2, const std::optional<QString>& x,
                           const std::optional<QString>& quantity)
{
    DetailSessionSource source(session);
    SearchFieldValues fields;
    // The search field takes the row's own type code, as on a freshly focused row, before the
    // refresh runs.
    fields.id1 = row.data.typeCode;
    const LinkBuilder links = source.linkBuilder();
    const DetailInput input = source.input(&row.data, true, fields);
    // The refresh runs first and the overrides follow, so the refresh cannot overwrite the
    // caller's values.
    DetailState state = computeArticleDetails(input, links);
    if (id1) {
        state.id1 = *id1;
    }
    if (id2) {
        state.id2 = *id2;
        // A given id2 also makes the field visible, even if the refresh had hidden it.
        state.id2Visible = true;
    }
    if (x) {
        state.x = *x;
    }
    if (quantity) {
        state.quantity = *quantity;
    }
    // The refresh built its links from the pre-override fields, so they are rebuilt here to match
    // the values set above.
    rebuildLinks(state, row.data, links, input.matchcodeOption);
    return state;
}

DisplayedArticle displayedArticleFromState(const Session& session, const DetailState& state,
                                           const ProductNodeData* row)
{
    DisplayedArticle a;
    // Both are needed: a null row gives no row even when the state claims one.
    a.hasRow = state.hasRow && row;
    a.partNo = state.partNoLabel;
    a.typeCode = state.typeCodeLabel;
    a.description = state.description;
    a.kind = state.kind;
    a.editId1 = state.id1;
    a.editId2 = state.id2;
    a.id2Visible = state.id2Visible;
    a.editX = state.x;
    a.editNo = state.quantity;
    a.coreRange = state.widget(QStringLiteral("LabelStar")).visible;
    a.relDatasheetShown = state.widget(QStringLiteral("ToolBarRelDataSheet")).visible;
    // The dealer edition never shows the basket button, whatever the refresh decided.
    a.add2BasketShown = state.widget(QStringLiteral("BtnAdd2Basket")).visible && !Session::dealerEdition();
    // The caption is kept only when the refresh chose an app-store image (index 0 or above).
    a.appquayCaption = state.appStoreImage >= 0 ? state.appStoreCaption : QString();
    if (row) {
        a.packingUnit = row->packingUnit;
        a.photoName = row->kindCode == kind::AdditionalProduct ? QString() : row->pictureName;
        a.symbolName = row->kindCode == kind::AdditionalProduct ? QString() : row->symbolName;
        a.fastType = row->kindCode == kind::FastType && session.extensions().fastTypeMode();
    }
    // Slots are 0-based here, while addInfoFile numbers its files from 1, hence i + 1.
    for (size_t i = 0; i < 9; ++i) {
        // The visible label reads "prefix value"; the hidden one the value alone.
        AddInfoSlot& slot = a.addInfo[i];
        const QString& text = state.addInfoText[i];
        slot.value = state.addInfoValue[i];
        slot.active = !text.isEmpty();
        // Example: text "Colour red" with value "red" gives the caption "Colour"; text that does
        // not end in " value" is kept whole.
        slot.caption = text.endsWith(u' ' + slot.value) ? text.chopped(slot.value.size() + 1) : text;
        if (const AdditionalInfoFile* file = session.extensions().addInfoFile(int(i) + 1)) {
            slot.allowsExport = file->onClipboard();
            slot.defaultText = file->emptyValue;
        }
    }
    // Only the fourth information file (slot index 3) can list alternatives, and its slot value
    // supplies their part numbers.
    if (const AdditionalInfoFile* file = session.extensions().addInfoFile(4);
        file && file->showAlternatives) {
        a.alternatives = true;
        a.alternativesDescription = file->description;
        // The datasheet word and the compare word (the caption of the list's compare item).
        a.alternativesCompareCaption =
            session.programString(strings::Datasheet) + u' ' + session.programString(47);
        // The article's own part number comes first, then the alternatives, so the compare link
        // covers all of them.
        QStringList partNos{a.partNo};
        partNos << alternativePartNumbers(a.addInfo[3].value);
        a.alternativesCompareLink =
            DetailSessionSource(const_cast<Session&>(session)).linkBuilder().compareLink(partNos);
    }
    ArticleLinks& l = a.links;
    l.productPage = state.productPageLink;
    l.documentation = state.link(QStringLiteral("LnkLabelDocumentation"));
    l.manual = state.link(QStringLiteral("LnkLabelManual"));
    l.datasheet = state.link(QStringLiteral("LnkLabelDatasheet"));
    l.relDatasheet = state.link(QStringLiteral("LnkLabelRelDatasheet"));
    l.eplan = state.link(QStringLiteral("LnkLabelEPLAN"));
    l.accessories = state.link(QStringLiteral("LnkLabelAccessories"));
    l.cad = state.link(QStringLiteral("LnkLabelCAD"));
    l.spareParts = state.link(QStringLiteral("LnkLabelSpareParts"));
    l.add2Basket = state.link(QStringLiteral("LabelAdd2OnlineBasket"));
    return a;
}

ArticleLinks tableRowLinks(const ProductNodeData& row, const LinkFields& fields, const LinkBuilder& links)
{
    const bool outdated = row.kindCode == kind::Outdated;
    ArticleLinks l;
    l.documentation = links.documentationLink(row.partNo, outdated);
    l.manual = links.manualLink(row.partNo, fields);
    l.datasheet = links.datasheetLink(row.partNo, outdated);
    l.relDatasheet = links.relDatasheetLink(row.partNo, fields.id1, false);
    l.accessories = links.accessoriesLink(row.partNo);
    l.cad = links.cadLink(row.partNo, fields);
    l.eplan = links.eplanLink(row.partNo);
    l.spareParts = links.sparePartsLink(row.partNo, fields);
    l.add2Basket = links.add2BasketLink(row.partNo, fields);
    return l;
}

TableRow tableRowFor(const Session& session, const ProductRow& row, const LinkFields& fields,
                     const LinkBuilder& links)
{
    const ProductNodeData& d = row.data;
    TableRow r;
    r.partNo = partNoCellText(d, session.extensions());
    r.typeCode = d.typeCode;
    r.description = d.description;
    r.packingUnit = d.packingUnit;
    r.kind = d.kindCode;
    r.fastType = d.kindCode == kind::FastType && session.extensions().fastTypeMode();
    r.coreRange = d.starCode == star::CoreRange;
    // Rows that are not additional products get list index 0.
    r.listIndex = d.kindCode == kind::AdditionalProduct ? dataFolderList(d) : 0;
    r.photoName = d.kindCode == kind::AdditionalProduct ? QString() : d.pictureName;
    r.symbolName = d.kindCode == kind::AdditionalProduct ? QString() : d.symbolName;
    r.addInfo = d.addInfo;
    // An additional product carries its support-portal link in the picture field.
    r.ownLink = d.kindCode == kind::AdditionalProduct ? d.pictureName : QString();
    // The catalogue list is looked up once per row.
    r.inReliabilityList = session.catalogue().list(QStringLiteral("RELDATASHEET")).contains(d.partNo);
    r.links = tableRowLinks(d, fields, links);
    return r;
}

TableContext tableContextFor(const Session& session)
{
    TableContext c;
    const ProductListExtensions& extensions = session.extensions();
    // The information slots (captions, export rule, default text) come with the data-folder
    // reader; without one no slot is active.
    for (int i = 1; i <= AdditionalInfoFile::Count; ++i) {
        if (const AdditionalInfoFile* file = extensions.addInfoFile(i)) {
            // File i fills slot i - 1; the caption field stays empty.
            c.slots[size_t(i - 1)] = {true, file->description, {}, file->onClipboard(), file->emptyValue};
        }
    }
    // Lists are numbered 1 to 8 in the extensions and 0 to 7 in the context arrays.
    for (int i = 0; i < 8; ++i) {
        c.listColours[size_t(i)] = extensions.groupBackColour(i + 1);
        c.listDescriptions[size_t(i)] = extensions.groupDescription(i + 1);
    }
    return c;
}

QList<QuickDataPair> quickDataFor(const Session& session, const QString& partNo, HttpTransport& transport,
                                  int maxPairs)
{
    ServiceConfig config = readServiceConfig(const_cast<Session&>(session).settings());
    // The stored user agent is replaced by the session's client identity.
    config.userAgent = session.clientIdentity();
    QList<QuickDataPair> pairs;
    try {
        const PdhDatasheet sheet =
            getTopFeatureDatasheet(transport, PdhUnitCache::shared(), pdhEndpoint(config),
                                   session.programString(strings::LanguageCode), partNo);
        for (const PdhDatasheetFeature& feature : sheet.features) {
            // Example: a sheet with 8 features and the default maxPairs of 5 yields the first 5. A
            // maxPairs of 0 or less yields none.
            if (pairs.size() >= maxPairs) {
                break;
            }
            // A feature without a caption falls back to its name; several values become one text
            // joined by CR LF.
            pairs << QuickDataPair{feature.caption.isEmpty() ? feature.name : feature.caption,
                                   feature.valueTexts().join(QStringLiteral("\r\n"))};
        }
    } catch (const ServiceError&) {
        return {};
    }
    return pairs;
}

} // namespace kx
