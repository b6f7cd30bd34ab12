#include "app/detailsession.h"

#include "app/session.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "search/productnodedata.h"
#include "search/searchtext.h"

namespace kx {

DetailSessionSource::DetailSessionSource(Session& session)
    : m_session(session), m_startLanguage(session.languageIndex()),
      m_hosts(readLinkHosts(session.settings())), m_fillLength(&fillLengthTemplate)
{}

LinkContext DetailSessionSource::linkContext() const
{
    return makeLinkContext(m_hosts, m_session.languageIndex(), m_startLanguage,
                           m_session.programString(strings::ShopLocale), m_session.internalMode());
}

LinkBuilder DetailSessionSource::linkBuilder() const
{
    LinkSources sources;
    sources.productList = &m_session.productList();
    const Catalogue* catalogue = &m_session.catalogue();
    sources.inReliabilityList = [catalogue](const QString& partNo) {
        return catalogue->list(QStringLiteral("RELDATASHEET")).contains(partNo);
    };
    sources.inIdCodeToolList = [catalogue](const QString& partNo) {
        return catalogue->list(QStringLiteral("PARTNOIDCODETOOL")).contains(partNo);
    };
    sources.fillLength = m_fillLength;
    return LinkBuilder(linkContext(), std::move(sources));
}

DetailInput DetailSessionSource::input(const ProductNodeData* row, bool keepSearchFields,
                                       const SearchFieldValues& fields) const
{
    const Catalogue& catalogue = m_session.catalogue();
    const auto s = [this](int n) {
        return m_session.programString(n);
    };
    DetailInput in;
    in.row = row;
    in.keepSearchFields = keepSearchFields;
    in.id1 = fields.id1;
    in.id2 = fields.id2;
    in.x = fields.x;
    in.id2Visible = fields.id2Visible;
    in.appStoreCaption = fields.appStoreCaption;
    if (row) {
        in.twoLineIdCode = catalogue.list(QStringLiteral("ZWEIZEILIGERIDCODE")).contains(row->partNo);
        in.reliabilityDatasheet = row->partNo == QLatin1String(kReliabilityFamilyPartNo) ||
                                  catalogue.list(QStringLiteral("RELDATASHEET")).contains(row->partNo);
        in.appStoreArticle = catalogue.list(QStringLiteral("PARTNO_APPQUAY")).contains(row->partNo);
    }
    in.internalMode = m_session.internalMode();
    in.matchcodeOption = m_session.settings().read(settings::Matchcode);
    in.titleSuffix = m_session.titleSuffix();
    in.texts.clipboardWord = s(strings::Copy);
    in.texts.lengthCaption = u' ' + s(strings::StrokeLength) + u' ';
    in.texts.outdatedText = s(strings::OutdatedHint);
    in.texts.webShopOption = s(strings::WebShop);
    in.texts.searchForCaption = s(strings::Search);
    in.texts.id1Hint = s(strings::SearchPlaceholder);
    in.fillLength = m_fillLength;
    return in;
}

PictureContext DetailSessionSource::pictureContext() const
{
    PictureContext context;
    context.shopBaseUrl = linkContext().shopBaseUrl;
    context.dataFolder =
        m_session.dataFolder().isEmpty() ? m_session.folders().exeFolder : m_session.dataFolder();
    return context;
}

QList<QPair<QString, QString>> namedLinks(const DetailState& state)
{
    const auto l = [&state](const char* name) {
        return state.link(QLatin1String(name));
    };
    return {
        {QStringLiteral("documentation"), l("LnkLabelDocumentation")},
        {QStringLiteral("catalogue"), state.cataloguePageLink},
        {QStringLiteral("datasheet"), l("LnkLabelDatasheet")},
        {QStringLiteral("reldatasheet"), l("LnkLabelRelDatasheet")},
        {QStringLiteral("manual"), l("LnkLabelManual")},
        {QStringLiteral("accessories"), l("LnkLabelAccessories")},
        {QStringLiteral("cad"), l("LnkLabelCAD")},
        {QStringLiteral("photo"), l("LabelPhoto")},
        {QStringLiteral("drawing"), l("LabelDrawing")},
        {QStringLiteral("symbol"), l("LabelSymbol")},
        {QStringLiteral("spareparts"), l("LnkLabelSpareParts")},
        {QStringLiteral("basket"), l("LabelAdd2OnlineBasket")},
        {QStringLiteral("eplan"), l("LnkLabelEPLAN")},
        {QStringLiteral("productpage"), state.productPageLink},
    };
}

} // namespace kx
