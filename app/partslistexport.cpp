/*
 * Adapts the session to what the parts-list exports and the quick add need. exportCaptionsFor
 * collects localised captions with English fallbacks. SessionExportSource handles each entry by
 * finding its part number in the product list, building links through one cached LinkBuilder per
 * country path, and loading pictures from the archives or the program folder. quickAddContextFor
 * hands the quick add pointers and lambdas into the session's catalogue and extensions, so the
 * session must outlive the context. GatewayQuickAddServices forwards its two queries to the
 * gateway with its stored configuration.
 */
#include "app/partslistexport.h"

#include "app/detailsession.h"
#include "app/session.h"
#include "base/stringnumbers.h"
#include "output/links.h"
#include "output/pictures.h"
#include "partslist/exportoptions.h"
#include "partslist/partslistmodel.h"
#include "search/articlelookup.h"
#include "search/productlistmodel.h"
#include "services/materialinfo.h"
#include "services/orderid.h"

#include <QFileInfo>

namespace kx {

namespace {

// Keeps the fallback for an empty text, so a language lacking a string still gets an English
// caption.
QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

} // namespace

ExportCaptions exportCaptionsFor(const Session& session)
{
    const auto s = [&session](int n) {
        return session.programString(n);
    };
    ExportCaptions c;
    const QStringList columns = PartsListModel::localisedCaptions(s, session.extensions());
    // Exactly 20 column captions are copied; QStringList::value gives an empty string for any
    // index past the list's end.
    for (int i = 0; i < 20; ++i) {
        c.columns[size_t(i)] = columns.value(i);
    }
    c.photo = orDefault(s(strings::Photo), "Photo");
    c.smallPicture = c.photo;
    c.symbol = orDefault(s(strings::Symbol), "Symbol");
    c.typeColumn = orDefault(s(strings::Type), "Type");
    c.partNoColumn = orDefault(s(strings::PartNo), "Part No.");
    // Left untranslated, unlike the other captions.
    c.datasheet = QStringLiteral("DataSheet");
    const QString documentation = orDefault(s(strings::Documentation), "Documentation");
    const QString manual = orDefault(s(strings::Manual), "Operating instructions");
    const QString datasheet = orDefault(s(strings::Datasheet), "Datasheet");
    const QString accessories = orDefault(s(strings::Accessories), "Accessories");
    const QString cad = orDefault(s(strings::Cad), "CAD");
    const QString spareParts = orDefault(s(strings::SpareParts), "Spare parts");
    const QString basket = orDefault(s(strings::BasketWord), "Add to Online Basket");
    const QString reliability = orDefault(s(strings::ReliabilityDatasheet), "Reliability datasheet");
    // Twelve entries in the order of the kinds link() switches over, from 0 documentation to 11
    // reliability datasheet, with the small-picture caption at 7 where link() builds the drawing
    // link.
    c.links = {documentation + u'*',
               manual + u'*',
               datasheet + u'*',
               accessories + u'*',
               cad + QStringLiteral("/Eplan"),
               c.photo,
               c.symbol,
               c.smallPicture,
               spareParts + u'*',
               basket,
               QStringLiteral("EPLAN Data Portal"),
               reliability + u'*'};
    // Same order as links, without the markers and with the CAD caption alone.
    c.linkTexts = {documentation,
                   manual,
                   datasheet,
                   accessories,
                   cad,
                   c.photo,
                   c.symbol,
                   c.smallPicture,
                   spareParts,
                   basket,
                   QStringLiteral("EPLAN"),
                   reliability};
    c.currentLanguage = session.languageName(session.languageIndex());
    c.basket = basket;
    c.partsListLabel = orDefault(s(strings::PartsList), "Parts list");
    return c;
}

// Captions are built once here, so they stay in the language the session had at construction.
SessionExportSource::SessionExportSource(Session& session, QuickDataFetch quickData)
    : m_session(session), m_quickData(std::move(quickData)), m_captions(exportCaptionsFor(session)),
      m_detail(std::make_unique<DetailSessionSource>(session))
{}

SessionExportSource::~SessionExportSource() = default;

ExportCaptions SessionExportSource::captions() const
{
    return m_captions;
}

// Looks the entry up by its part number alone; null when the product list has no such article.
const ProductNodeData* SessionExportSource::row(const PartsListEntry& entry) const
{
    const ProductRow* found = m_session.productList().findArticleNode(entry.at(sub::PartNo));
    return found ? &found->data : nullptr;
}

// One builder per country path, created on first use and kept for the object's life; the map's
// unique_ptr keeps the returned reference valid as more paths are added. An empty path asks for a
// builder with an empty shop locale.
const LinkBuilder& SessionExportSource::builder(const QString& countryPath)
{
    std::unique_ptr<LinkBuilder>& slot = m_builders[countryPath];
    if (!slot) {
        slot = std::make_unique<LinkBuilder>(
            m_detail->linkBuilder(countryPath.isEmpty() ? QString() : shopLocaleForCountryPath(countryPath)));
    }
    return *slot;
}

// kind picks the link in the order of the captions' links list, 0 to 11; any other value gives an
// empty string.
QString SessionExportSource::link(int kind, const PartsListEntry& entry, const QString& countryPath)
{
    const QString partNo = entry.at(sub::PartNo);
    if (partNo.isEmpty()) {
        // An entry the quick add could not place has no article to link to.
        return {};
    }
    const LinkBuilder& links = builder(countryPath);
    const ProductNodeData* data = row(entry);
    // Outdated only when the article is found and its kind code says so; unknown articles link as
    // current ones.
    const bool outdated = data && data->kindCode == kind::Outdated;
    LinkFields fields;
    fields.id1 = entry.at(sub::Id1);
    fields.id2 = entry.at(sub::Id2);
    // The visibility flags follow whether the entry holds a second identifier or a stroke.
    fields.id2Visible = !fields.id2.isEmpty();
    fields.x = entry.at(sub::Stroke);
    fields.xPanelVisible = !fields.x.isEmpty();
    fields.quantity = entry.quantity;
    switch (kind) {
    case 0:
        return links.documentationLink(partNo, outdated);
    case 1:
        return links.manualLink(partNo, fields);
    case 2:
        return links.datasheetLink(partNo, outdated);
    case 3:
        return links.accessoriesLink(partNo);
    case 4:
        return links.cadLink(partNo, fields);
    case 5:
        return links.photoLink(partNo);
    case 6:
        return links.symbolLink(partNo);
    case 7:
        return links.drawingLink(partNo);
    case 8:
        return links.sparePartsLink(partNo, fields);
    case 9:
        return links.add2BasketLink(partNo, fields);
    case 10:
        return links.eplanLink(partNo);
    case 11:
        return links.relDatasheetLink(partNo, fields.id1, false);
    default:
        return {};
    }
}

QString SessionExportSource::productPageLink(const PartsListEntry& entry)
{
    // A stored link chosen for the entry is returned unchanged and no builder is made.
    if (entry.links.useLink == 1) {
        return entry.links.link;
    }
    // Uses the builder for the empty country path, as pictureLink does.
    const LinkBuilder& links = builder(QString());
    LinkFields fields;
    fields.id1 = entry.at(sub::Id1);
    fields.id2 = entry.at(sub::Id2);
    fields.id2Visible = !fields.id2.isEmpty();
    fields.x = entry.at(sub::Stroke);
    fields.xPanelVisible = !fields.x.isEmpty();
    fields.quantity = entry.quantity;
    fields.displayedPartNo = entry.at(sub::PartNo);
    fields.displayedTypeCode = entry.at(sub::TypeCode);
    return links.productPageLink(row(entry), fields, links.supportPortalArticleLink(entry.at(sub::PartNo)));
}

// Null image when the article is unknown. Additional products load from the program folder: for
// part number "123" as a symbol the candidates are "AdditionalPictures/123_SYM.png", then the
// ".jpg" file; other pictures have no "_SYM" suffix. Other articles load from the pictures
// archive.
QImage SessionExportSource::picture(ExportPicture which, const PartsListEntry& entry)
{
    const ProductNodeData* data = row(entry);
    if (!data) {
        return {};
    }
    const QString partNo = entry.at(sub::PartNo);
    if (data->kindCode == kind::AdditionalProduct) {
        const QString stem = m_session.folders().exeFolder + QStringLiteral("AdditionalPictures/") + partNo +
                             (which == ExportPicture::Symbol ? QStringLiteral("_SYM") : QString());
        for (const char* suffix : {".png", ".jpg"}) {
            const QImage image(stem + QLatin1String(suffix));
            if (!image.isNull()) {
                return image;
            }
        }
        return {};
    }
    // Photo maps to the photo, SmallPicture to the thumbnail and anything else to the small
    // symbol.
    const PictureKind kind = which == ExportPicture::Photo          ? PictureKind::Photo
                             : which == ExportPicture::SmallPicture ? PictureKind::Thumbnail
                                                                    : PictureKind::SmallSymbol;
    return ArticlePictures(&m_session.archives(), nullptr).loadLocalPicture(kind, partNo);
}

// Checks the same candidate files as picture() for additional products and returns the path of the
// first that exists; other articles get an address on the media server.
QString SessionExportSource::pictureLink(ExportPicture which, const PartsListEntry& entry, bool large)
{
    const ProductNodeData* data = row(entry);
    if (!data) {
        return {};
    }
    if (data->kindCode == kind::AdditionalProduct) {
        const QString stem = m_session.folders().exeFolder + QStringLiteral("AdditionalPictures/") +
                             entry.at(sub::PartNo) +
                             (which == ExportPicture::Symbol ? QStringLiteral("_SYM") : QString());
        for (const char* suffix : {".png", ".jpg"}) {
            if (QFileInfo::exists(stem + QLatin1String(suffix))) {
                return stem + QLatin1String(suffix);
            }
        }
        return {};
    }
    const LinkBuilder& links = builder(QString());
    switch (which) {
    case ExportPicture::Photo:
        // large chooses the 378x283 rendition over 168x126; the small picture and the symbol both
        // use 52x29.
        return links.mediaLink(data->pictureName,
                               large ? QStringLiteral("_378x283-j.jpg") : QStringLiteral("_168x126-j.jpg"));
    case ExportPicture::SmallPicture:
        return links.mediaLink(data->pictureName, QStringLiteral("_52x29-j.jpg"));
    case ExportPicture::Symbol:
        return links.mediaLink(data->symbolName, QStringLiteral("_52x29-j.jpg"));
    }
    return {};
}

QList<QuickDataPair> SessionExportSource::quickData(const PartsListEntry& entry)
{
    // Empty when no fetch function was given or the part number is not in the product list, so the
    // fetch only sees known articles.
    if (!m_quickData || !row(entry)) {
        return {};
    }
    return m_quickData(entry.at(sub::PartNo));
}

bool SessionExportSource::addInfoCopyable(int info) const
{
    // Columns marked "NotShowOnClipboard", and enciphered ones, stay off; a column without a
    // file keeps what its entries hold.
    const AdditionalInfoFile* file = m_session.extensions().addInfoFile(info);
    return !file || file->onClipboard();
}

QString SessionExportSource::kind(const PartsListEntry& entry) const
{
    // Empty for an entry whose article is unknown.
    const ProductNodeData* data = row(entry);
    return data ? data->kindCode : QString();
}

QString SessionExportSource::shopBaseUrl() const
{
    return m_detail->linkContext().shopBaseUrl;
}

QString SessionExportSource::campaignQuery() const
{
    return m_detail->linkContext().campaignQuery();
}

QString SessionExportSource::iconBase() const
{
    // A fixed folder below the download server taken from the link context.
    return m_detail->linkContext().downloadServer +
           QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Pictures/icon/");
}

// The lists, extensions and lambdas refer into the session, so the context is valid only while the
// session lives; the node language, by contrast, is copied when the context is built.
QuickAddContext quickAddContextFor(const Session& session, const QString& deliveryTime)
{
    const Catalogue& catalogue = session.catalogue();
    const ProductListExtensions& extensions = session.extensions();
    QuickAddContext context;
    context.list = &session.productList();
    context.idCodePrefixes = &catalogue.list(QStringLiteral("LBSTARTIDCODE"));
    context.twoLineIdCodes = &catalogue.list(QStringLiteral("ZWEIZEILIGERIDCODE"));
    context.accessoryLinks = &catalogue.list(QStringLiteral("ACCDATALINKTOACCARTICLEIDLISTKX"));
    context.searchKeys = extensions.searchKeys();
    context.fastType = extensions.fastTypeMode();
    context.searchKeyPanelVisible = extensions.searchKeysShown();
    context.customerNumberColour = extensions.searchKeyColour();
    context.deliveryTime = deliveryTime;
    // Every information column counts as loaded.
    context.addInfoLoaded.fill(true);
    context.additionalProductColour = [&extensions](const ProductNodeData& row) {
        return productCellBackground(row, 1, extensions);
    };
    const int nodeLanguage = session.nodeLanguage();
    context.accessoryGroupName = [&catalogue, nodeLanguage](const QString& group) {
        return accessoryGroupName(catalogue, group, nodeLanguage);
    };
    // English fallback when the session lacks the word.
    context.accessoriesWord = session.programString(strings::Accessories);
    if (context.accessoriesWord.isEmpty()) {
        context.accessoriesWord = QStringLiteral("Accessories");
    }
    return context;
}

GatewayQuickAddServices::GatewayQuickAddServices(ServiceConfig config, HttpTransport& transport,
                                                 std::function<bool()> offline)
    : m_config(std::move(config)), m_transport(transport), m_offline(std::move(offline))
{}

QString GatewayQuickAddServices::materialInfo(const QString& code, const QString& code2)
{
    // Offline only when a callback was given and it returns true; the callback is asked again on
    // each call, so the current state of the offline button is used.
    return queryMaterialInfo(m_transport, m_config, QString(), code, code2, m_offline && m_offline());
}

ItemsXmlArticle GatewayQuickAddServices::resolveOrderId(const QString& orderId)
{
    // The order-identifier service's gateway address and the API key come from the stored
    // configuration.
    return kx::resolveOrderId(m_transport, gatewayUrl(m_config, GatewayService::OrderId), m_config.apiKey,
                              orderId);
}

} // namespace kx
