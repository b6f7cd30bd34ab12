#pragma once

#include "output/archiveversion.h"

namespace kx {

class HttpTransport;
class Session;

// The archive version check over the session's archives, site settings and interface strings.
// One call per check: the language may have changed the datasheet and catalogue archives since.
// downloadServer: replaces the site setting when not empty.
ArchiveVersionReport checkArchiveVersion(Session& session, HttpTransport& transport, ArchiveKind kind,
                                         const QString& downloadServer = {});

} // namespace kx
