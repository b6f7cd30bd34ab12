#pragma once

#include "services/filedownload.h"

#include <QString>

namespace kx {

// The local pictures archive fetched from the maker's download server: "Pictures.PIC" is
// written into the local data folder whole or not at all. The program reads the archive only at
// start, so after a download it starts itself again.
class PicturesArchiveDownload
{
public:
    PicturesArchiveDownload(const QString& downloadServer, QString targetFolder);

    QString url() const { return m_url; }
    QString targetPath() const;
    // Streams the archive to disk through the given download (its progress and Cancel are the
    // caller's): a large archive never sits in memory, and a server that keeps sending can be
    // stopped. Saved only when the whole archive arrived; any other outcome leaves no file behind.
    DownloadOutcome run(FileDownload& download);

    // Starts this program again with the same arguments and ends this run.
    static void restartProgram();

private:
    QString m_url;
    QString m_folder;
};

} // namespace kx
