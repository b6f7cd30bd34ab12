/*
 * Collects the address parts of the session's link context, language and mode, and the focused
 * article, into one ToolLinkInput.
 */
#include "app/toollinkinput.h"

#include "app/detailsession.h"
#include "app/session.h"
#include "search/productnodedata.h"

namespace kx {

ToolLinkInput toolLinkInput(Session& session, const ProductNodeData* row)
{
    const LinkContext context = DetailSessionSource(session).linkContext();
    ToolLinkInput in;
    in.shopBaseUrl = context.shopBaseUrl;
    in.countryPath = context.countryPath();
    in.shopLocale = context.shopLocale;
    in.campaignQuery = context.campaignQuery();
    in.campaignParam = context.campaignParam();
    in.countryWebRoot = session.languageValues().countryWebRoot;
    in.globalWebRoot = session.globalWebRoot();
    in.languageEntry = session.languageIndex();
    in.internalMode = session.internalMode();
    // Without a row the part number and type code keep their defaults, so the address carries no
    // article.
    if (row) {
        in.partNo = row->partNo;
        in.typeCode = row->typeCode;
    }
    return in;
}

} // namespace kx
