/*
 * Builds the inputs that the detail refresh and the link builders need, from the session's
 * settings, language, catalogue lists and data-folder extensions. The constructor fixes the start
 * language, the link hosts and the EPLAN flag once. linkContext, linkBuilder, input and
 * pictureContext then read the session anew on each call. The builders and the input hold pointers
 * and references into the session, so they must not outlive it. namedLinks reads a finished
 * DetailState back out, by name, for printing.
 */
#include "app/detailsession.h"

#include "app/session.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "integration/eplanportal.h"
#include "search/datafolderextensions.h"
#include "search/productnodedata.h"
#include "search/searchtext.h"

#include <QDir>

namespace kx {

namespace {
// The rows of additional-product list g hang below tree node 8999 + g.
constexpr int kAdditionalListNodeBase = 8999;
} // namespace

// The start language is captured here, so a later language change shows up as current differing
// from start in linkContext. m_fillLength defaults to the search's fillLengthTemplate.
DetailSessionSource::DetailSessionSource(Session& session)
    : m_session(session), m_startLanguage(session.languageIndex()),
      m_hosts(readLinkHosts(session.settings())), m_fillLength(&fillLengthTemplate),
      m_eplanBasketVisible(eplanClientIn(session.folders().exeFolder) != EplanClientKind::None)
{}

LinkContext DetailSessionSource::linkContext() const
{
    // Both the current and the start language go in, so the context can tell a switched language
    // from the start one.
    return makeLinkContext(m_hosts, m_session.languageIndex(), m_startLanguage,
                           m_session.programString(strings::ShopLocale), m_session.internalMode());
}

LinkBuilder DetailSessionSource::linkBuilder() const
{
    // An empty locale keeps the context's own shop locale.
    return linkBuilder(QString());
}

LinkBuilder DetailSessionSource::linkBuilder(const QString& shopLocale) const
{
    LinkSources sources;
    sources.productList = &m_session.productList();
    const Catalogue* catalogue = &m_session.catalogue();
    // These lambdas and productList point into the session, so the returned builder is valid only
    // while the session lives.
    sources.inReliabilityList = [catalogue](const QString& partNo) {
        return catalogue->list(QStringLiteral("RELDATASHEET")).contains(partNo);
    };
    sources.inIdCodeToolList = [catalogue](const QString& partNo) {
        return catalogue->list(QStringLiteral("PARTNOIDCODETOOL")).contains(partNo);
    };
    sources.fillLength = m_fillLength;
    LinkContext context = linkContext();
    if (!shopLocale.isEmpty()) {
        context.shopLocale = shopLocale;
    }
    return LinkBuilder(context, std::move(sources));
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
        // True for the family part number itself or for any part in the RELDATASHEET list.
        in.reliabilityDatasheet = row->partNo == QLatin1String(kReliabilityFamilyPartNo) ||
                                  catalogue.list(QStringLiteral("RELDATASHEET")).contains(row->partNo);
        in.appStoreArticle = catalogue.list(QStringLiteral("PARTNO_APPQUAY")).contains(row->partNo);
    }
    // The data folder: its search keys, its messages and the list behind an additional product.
    const ProductListExtensions& extensions = m_session.extensions();
    // Without a data folder, or with its keys hidden, keyPanelVisible and the key list keep their
    // defaults.
    if (const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions();
        dataFolder && dataFolder->searchKeysShown()) {
        const AdditionalSearchKeys& keys = dataFolder->additionalSearchKeys();
        in.keyPanelVisible = true;
        in.keyMode = dataFolder->fastTypeMode();
        in.keyLegendColour = keys.rowColour();
        in.selectedKey = fields.selectedKey;
        for (const AddSearchKey& key : keys.keys()) {
            in.keys.push_back(
                {key.partNo, key.key, key.id1, key.id2, dataFile(key.photoPath), dataFile(key.symbolPath)});
        }
    }
    in.messagesActive = true;
    // Each call looks the message up again; a part without one gives an empty text, and the same
    // holds for the link below.
    in.additionalMessage = [&extensions](const QString& partNo) {
        const std::optional<AdditionalMessage> message = extensions.additionalMessage(partNo);
        return message ? message->value : QString();
    };
    in.additionalMessageLink = [&extensions](const QString& partNo) {
        const std::optional<AdditionalMessage> message = extensions.additionalMessage(partNo);
        return message ? message->link : QString();
    };
    // The information files: each loaded one is a slot of the detail labels.
    for (int i = 1; i <= AdditionalInfoFile::Count; ++i) {
        if (const AdditionalInfoFile* file = extensions.addInfoFile(i)) {
            AdditionalInfoSlot& slot = in.slots[size_t(i - 1)];
            slot.active = true;
            slot.prefix = file->description;
            slot.defaultText = file->emptyValue;
            slot.highlight = file->colour;
            slot.alternatives = file->showAlternatives;
        }
    }
    if (row && row->kindCode == kind::AdditionalProduct) {
        // Example: a first tree-node id of 9001 gives list 2. Its description serves as both name
        // and description.
        const int list = int(row->treeNodeIds[0]) - kAdditionalListNodeBase;
        in.dataFolderList.name = extensions.groupDescription(list);
        in.dataFolderList.description = in.dataFolderList.name;
        in.dataFolderList.firstColour = extensions.groupBackColour(list);
        in.dataFolderList.secondColour = extensions.groupFontColour(list);
    }
    in.internalMode = m_session.internalMode();
    in.eplanBasketVisible = m_eplanBasketVisible;
    // The basket appears only for left-to-right languages and never in the dealer edition.
    in.basketShown = m_session.languageValues().leftToRight && !Session::dealerEdition();
    in.matchcodeOption = m_session.settings().read(settings::Matchcode);
    in.titleSuffix = m_session.titleSuffix();
    in.texts.clipboardWord = s(strings::Copy);
    // The caption is padded with a space on each side, for placing between other words.
    in.texts.lengthCaption = u' ' + s(strings::StrokeLength) + u' ';
    in.texts.outdatedText = s(strings::OutdatedHint);
    in.texts.webShopOption = s(strings::WebShop);
    in.texts.searchForCaption = s(strings::Search);
    in.texts.id1Hint = s(strings::SearchPlaceholder);
    in.fillLength = m_fillLength;
    return in;
}

PictureContext DetailSessionSource::pictureContext(int keyIndex) const
{
    PictureContext context;
    context.shopBaseUrl = linkContext().shopBaseUrl;
    // Without a data folder of its own, the session's program folder stands in.
    context.dataFolder =
        m_session.dataFolder().isEmpty() ? m_session.folders().exeFolder : m_session.dataFolder();
    if (const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions();
        dataFolder && dataFolder->searchKeysShown()) {
        context.keyPanelVisible = true;
        const QList<AddSearchKey>& keys = dataFolder->additionalSearchKeys().keys();
        // An index out of range, including the default -1, leaves the key photo and symbol empty.
        if (keyIndex >= 0 && keyIndex < keys.size()) {
            context.keyPhotoFile = dataFile(keys[keyIndex].photoPath);
            context.keySymbolFile = dataFile(keys[keyIndex].symbolPath);
        }
    }
    return context;
}

QString DetailSessionSource::dataFile(const QString& path) const
{
    // Empty and absolute paths come back unchanged. Example: "pics/a.png" with data folder "D"
    // gives "D/pics/a.png".
    if (path.isEmpty() || QDir::isAbsolutePath(path)) {
        return path;
    }
    const QString folder =
        m_session.dataFolder().isEmpty() ? m_session.folders().exeFolder : m_session.dataFolder();
    return QDir(folder).filePath(path);
}

QList<QPair<QString, QString>> namedLinks(const DetailState& state)
{
    const auto l = [&state](const char* name) {
        return state.link(QLatin1String(name));
    };
    // The order of this list is the order in which the links are printed. The catalogue and
    // product-page entries come from their own state fields, not from the widget links.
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
