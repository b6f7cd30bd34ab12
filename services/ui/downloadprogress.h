#pragma once

#include "services/filedownload.h"

#include <QString>
#include <functional>

class QWidget;

namespace kx {

// Runs a download behind a modal progress window (object name "DownloadProgress") that shows the
// received share of a known size and offers Cancel; it appears only when the download takes
// longer than half a second. The window keeps painting meanwhile and takes no other input.
// run starts the download through the given FileDownload, whose progress this sets.
DownloadOutcome downloadWithProgress(QWidget* parent, FileDownload& download, const QString& label,
                                     const QString& cancelText, const std::function<DownloadOutcome()>& run);

} // namespace kx
