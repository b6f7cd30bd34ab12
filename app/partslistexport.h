#pragma once

#include "partslist/exportsource.h"
#include "partslist/quickadd.h"
#include "services/serviceconfig.h"

#include <functional>
#include <map>
#include <memory>

namespace kx {

class DetailSessionSource;
class HttpTransport;
class LinkBuilder;
class Session;

// The captions of the export dialog and of the exported headings in the session's language.
ExportCaptions exportCaptionsFor(const Session& session);

// The exports' view of the program: links built as the detail area builds them, pictures from
// the pictures archive (or the program folder's pictures of additional products), datasheet
// values from the given source. The window and the command-line tool share it.
class SessionExportSource final : public ExportSource
{
public:
    using QuickDataFetch = std::function<QList<QuickDataPair>(const QString& partNo)>;

    // quickData: nullptr gives no datasheet values.
    SessionExportSource(Session& session, QuickDataFetch quickData);
    ~SessionExportSource() override;

    ExportCaptions captions() const override;
    QString link(int kind, const PartsListEntry& entry, const QString& countryPath) override;
    QString productPageLink(const PartsListEntry& entry) override;
    QImage picture(ExportPicture which, const PartsListEntry& entry) override;
    QString pictureLink(ExportPicture which, const PartsListEntry& entry, bool large) override;
    QList<QuickDataPair> quickData(const PartsListEntry& entry) override;
    bool addInfoCopyable(int i) const override;
    QString kind(const PartsListEntry& entry) const override;
    QString shopBaseUrl() const override;
    QString campaignQuery() const override;
    QString iconBase() const override;

private:
    const ProductNodeData* row(const PartsListEntry& entry) const;
    const LinkBuilder& builder(const QString& countryPath);

    Session& m_session;
    QuickDataFetch m_quickData;
    ExportCaptions m_captions;
    std::unique_ptr<DetailSessionSource> m_detail;
    std::map<QString, std::unique_ptr<LinkBuilder>> m_builders;
};

// The quick add's context from the session: the product list, the catalogue's lists, the data
// folder's search keys and information columns. deliveryTime: the caption of BtnDeliveryDate.
QuickAddContext quickAddContextFor(const Session& session, const QString& deliveryTime);

// The quick add's services on the maker's API gateway: material information (or the offline
// component while the offline button is down) and order identifiers, whose failures end the run.
class GatewayQuickAddServices final : public QuickAddServices
{
public:
    GatewayQuickAddServices(ServiceConfig config, HttpTransport& transport,
                            std::function<bool()> offline = {});
    QString materialInfo(const QString& code, const QString& code2) override;
    ItemsXmlArticle resolveOrderId(const QString& orderId) override;

private:
    ServiceConfig m_config;
    HttpTransport& m_transport;
    std::function<bool()> m_offline;
};

} // namespace kx
