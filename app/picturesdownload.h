#pragma once

#include <QString>

namespace kx {

class HttpTransport;

// The local pictures archive fetched from the maker's download server: "Pictures.PIC" is
// written into the local data folder whole or not at all. The program reads the archive only at
// start, so after a download it starts itself again.
class PicturesArchiveDownload
{
public:
    PicturesArchiveDownload(HttpTransport& transport, const QString& downloadServer, QString targetFolder,
                            QString userAgent);

    QString url() const { return m_url; }
    QString targetPath() const;
    // True when the archive arrived and was saved; any failure leaves no file behind.
    bool run();

    // Starts this program again with the same arguments and ends this run.
    static void restartProgram();

private:
    HttpTransport& m_transport;
    QString m_url;
    QString m_folder;
    QString m_userAgent;
};

} // namespace kx
