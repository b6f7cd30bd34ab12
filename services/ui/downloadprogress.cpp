/*
 * Runs a download inside a modal progress dialog. It hooks the FileDownload's progress and input
 * callbacks to the dialog for the length of the run, then clears them.
 */
#include "services/ui/downloadprogress.h"

#include "base/busyindicator.h"

#include <QProgressDialog>

namespace kx {

DownloadOutcome downloadWithProgress(QWidget* parent, FileDownload& download, const QString& label,
                                     const QString& cancelText, const std::function<DownloadOutcome()>& run)
{
    // A range of 0..0 shows a busy bar until the download reports a size.
    QProgressDialog progress(label, cancelText, 0, 0, parent);
    progress.setObjectName(QStringLiteral("DownloadProgress"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    download.setProgress([&progress](qint64 received, qint64 total) {
        if (total > 0) {
            // Counting in KiB keeps large sizes within int. The +1 keeps the maximum above the
            // value: 2048 of 2048 bytes gives 2 of 3.
            progress.setMaximum(int(total / 1024) + 1);
            progress.setValue(int(received / 1024));
        } else {
            progress.setValue(0);
        }
        // Returning false once Cancel was pressed tells the download to stop.
        return !progress.wasCanceled();
    });
    download.setInputAllowed([&progress] { return progress.isVisible(); });
    DownloadOutcome outcome;
    {
        const BusyScope busy;
        outcome = run();
    }
    // Cleared before the dialog is destroyed, because both callbacks hold it by reference.
    download.setProgress({});
    download.setInputAllowed({});
    progress.close();
    return outcome;
}

} // namespace kx
