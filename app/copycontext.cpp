#include "app/copycontext.h"

#include "app/session.h"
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
    return int(row.treeNodeIds[0]) - 8999;
}

QString shopLocale(const Session& session)
{
    return session.programString(4);
}

} // namespace

ReportWords reportWordsFor(const Session& session)
{
    const QString country = shopLocale(session).right(2);
    const bool stopwatch =
        country == QLatin1String("us") || country == QLatin1String("mx") || country == QLatin1String("ca");
    return ReportWords::fromProgramStrings([&session](int n) { return session.programString(n); }, stopwatch);
}

ReportSite reportSiteFor(const Session& session)
{
    ReportSite s;
    s.shopBaseUrl = readServiceConfig(const_cast<Session&>(session).settings()).webServerUrl;
    const QString locale = shopLocale(session);
    s.shopCountryPath = locale.right(2) + u'/' + locale.left(2);
    return s;
}

bool hasTwoLineIdCode(const Session& session, const QString& partNo)
{
    return session.catalogue().list(QStringLiteral("ZWEIZEILIGERIDCODE")).contains(partNo);
}

CopyFields fieldsForRow(const Session& session, const ProductRow& row)
{
    CopyFields fields;
    fields.id1 = row.data.typeCode;
    fields.id2Visible = hasTwoLineIdCode(session, row.data.partNo);
    fields.editNo = row.data.packingUnit;
    return fields;
}

ArticleLinks articleLinksFor(const Session&, const ProductRow&, const CopyFields&)
{
    // The document links come from the detail refresh's link builders.
    return {};
}

DisplayedArticle displayedArticleFor(const Session& session, const ProductRow& row,
                                     const QString& displayedPartNo, const CopyFields& fields)
{
    const ProductNodeData& d = row.data;
    DisplayedArticle a;
    a.hasRow = true;
    a.partNo = displayedPartNo;
    a.typeCode = d.typeCode;
    a.description = d.description;
    a.packingUnit = d.packingUnit;
    a.kind = d.kindCode;
    a.coreRange = d.starCode == star::CoreRange;
    a.photoName = d.pictureName;
    a.symbolName = d.symbolName;
    a.editId1 = fields.id1;
    a.editId2 = fields.id2;
    a.id2Visible = fields.id2Visible;
    a.editX = fields.x;
    a.editNo = fields.editNo;
    a.relDatasheetShown = session.catalogue().list(QStringLiteral("RELDATASHEET")).contains(d.partNo);
    a.add2BasketShown = !Session::dealerEdition();
    const TableContext context = tableContextFor(session);
    for (int i = 0; i < 9; ++i) {
        a.addInfo[size_t(i)] = context.slots[size_t(i)];
        a.addInfo[size_t(i)].value = d.addInfo[size_t(i)];
    }
    a.links = articleLinksFor(session, row, fields);
    return a;
}

TableRow tableRowFor(const Session& session, const ProductRow& row)
{
    const ProductNodeData& d = row.data;
    TableRow r;
    r.partNo = partNoCellText(d, session.extensions());
    r.typeCode = d.typeCode;
    r.description = d.description;
    r.packingUnit = d.packingUnit;
    r.kind = d.kindCode;
    r.coreRange = d.starCode == star::CoreRange;
    r.listIndex = d.kindCode == kind::AdditionalProduct ? dataFolderList(d) : 0;
    r.photoName = d.pictureName;
    r.symbolName = d.symbolName;
    r.addInfo = d.addInfo;
    r.ownLink = d.kindCode == kind::AdditionalProduct ? d.docLink : QString();
    r.inReliabilityList = session.catalogue().list(QStringLiteral("RELDATASHEET")).contains(d.partNo);
    r.links = articleLinksFor(session, row, fieldsForRow(session, row));
    return r;
}

TableContext tableContextFor(const Session& session)
{
    TableContext c;
    const ProductListExtensions& extensions = session.extensions();
    // The information slots (captions, export rule, default text) come with the data-folder
    // reader; without one no slot is active.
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
    config.userAgent = session.clientIdentity();
    QList<QuickDataPair> pairs;
    try {
        const PdhDatasheet sheet = getTopFeatureDatasheet(
            transport, PdhUnitCache::shared(), pdhEndpoint(config), session.programString(5), partNo);
        for (const PdhDatasheetFeature& feature : sheet.features) {
            if (pairs.size() >= maxPairs) {
                break;
            }
            pairs << QuickDataPair{feature.caption.isEmpty() ? feature.name : feature.caption,
                                   feature.valueTexts().join(QStringLiteral("\r\n"))};
        }
    } catch (const ServiceError&) {
        return {};
    }
    return pairs;
}

} // namespace kx
