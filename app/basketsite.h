#pragma once

#include "output/basketdocument.h"

#include <QString>

namespace kx {

class Session;

// The basket document's site values as the session gives them now (language, shop roots,
// campaign, user). The window and kestrix-cli share them so both write the same documents.
BasketSite basketSiteFor(Session& session);

// The cart service's target: the configure-price-quote shop is chosen in the settings, and only
// users inside the maker's network may choose it (outside, the online shop is always checked).
BasketMode basketModeFor(Session& session);

// The cart service's root: the setting's host, or the given host instead (the command line's
// --gateway).
QString cpqServiceRootFor(Session& session, const QString& hostOverride = {});

} // namespace kx
