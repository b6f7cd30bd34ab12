#pragma once

#include "integration/ui/cadpreviewwindow.h"

namespace kx {

// The 3-D preview's browser on Qt WebEngine, with the client identity as user agent. Only the
// program links it: the tests and the command-line tool stay free of the web engine.
std::unique_ptr<PreviewBrowser> makeWebEnginePreview(QWidget* parent, const QString& userAgent);

} // namespace kx
