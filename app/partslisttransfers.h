#pragma once

#include "partslist/massdownload.h"
#include "services/cadconfiguration.h"

namespace kx {

class Session;

// What the parts list's mass download reads from the session: the datasheet archive of the
// language and the pictures archive when present, the document and picture addresses of the
// shop. The window and kestrix-cli take the same, so both save the same files.
MassDownloadSources massDownloadSourcesFor(Session& session);

// The CAD-configuration service and its account from the settings, asked with the client
// identification.
CadConfigurationAccount cadConfigurationAccountFor(Session& session);

} // namespace kx
