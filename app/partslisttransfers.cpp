/*
 * Gathers from the session what the mass download and the CAD configuration service need: the
 * archives, the shop values, and lambdas that build links and look up picture, sign and symbol
 * names by part number, plus the account read from the settings.
 */
#include "app/partslisttransfers.h"

#include "app/detailsession.h"
#include "app/session.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/ziparchive.h"
#include "search/articlelookup.h"
#include "search/productnodedata.h"

#include <memory>

namespace kx {

MassDownloadSources massDownloadSourcesFor(Session& session)
{
    MassDownloadSources sources;
    const DocumentArchives& documents = session.documentArchives();
    // The datasheet archive is opened with the session's archive password only when it is present;
    // otherwise the field stays default-constructed.
    if (documents.datasheetAvailable()) {
        sources.datasheetArchive = ZipArchive::open(documents.datasheet()->path(), session.archivePassword());
    }
    sources.pictures = &session.archives();
    sources.shopBaseUrl = session.languageValues().shopBaseUrl;
    sources.shopLocale = session.languageValues().shopLocale;

    // Shared pointers let each copied lambda keep the builder and the lookup alive after this
    // function returns; the lookup still refers to the session's lists, so the session must
    // outlive the sources.
    const auto links = std::make_shared<LinkBuilder>(DetailSessionSource(session).linkBuilder());
    const auto lookup =
        std::make_shared<ArticleLookup>(session.productList(), session.extensions(), session.catalogue());
    sources.datasheetLink = [links, lookup](const QString& partNo) {
        const ProductRow* row = lookup->findArticleNode(partNo);
        // Unknown articles get the link of a current article.
        return links->datasheetLink(partNo, row && row->data.kindCode == kind::Outdated);
    };
    sources.relDatasheetLink = [links](const QString& partNo, const QString& id1) {
        return links->relDatasheetLink(partNo, id1, true);
    };
    sources.pictureName = [lookup](const QString& partNo) { return lookup->pictureForPartNo(partNo); };
    sources.signName = [lookup](const QString& partNo) { return lookup->signForPartNo(partNo); };
    sources.symbolName = [lookup](const QString& partNo) { return lookup->symbolForPartNo(partNo); };
    return sources;
}

CadConfigurationAccount cadConfigurationAccountFor(Session& session)
{
    const SettingsStore& settings = session.settings();
    CadConfigurationAccount account;
    // The service address is derived from the stored setting and the shop base URL of the
    // session's language.
    account.serviceUrl = cadConfigurationServiceUrl(settings.read(settings::CadConfigurationService),
                                                    session.languageValues().shopBaseUrl);
    account.user = settings.read(settings::CadConfigurationUser);
    account.password = settings.read(settings::CadConfigurationPassword);
    // The session's client identity is sent as the user agent.
    account.userAgent = session.clientIdentity();
    return account;
}

} // namespace kx
