#include "app/picturesdownload.h"

#include "services/httptransport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSaveFile>

namespace kx {

PicturesArchiveDownload::PicturesArchiveDownload(HttpTransport& transport, const QString& downloadServer,
                                                 QString targetFolder, QString userAgent)
    : m_transport(transport),
      m_url(downloadServer + QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/Pictures.PIC")),
      m_folder(std::move(targetFolder)), m_userAgent(std::move(userAgent))
{}

QString PicturesArchiveDownload::targetPath() const
{
    return m_folder + QStringLiteral("Pictures.PIC");
}

bool PicturesArchiveDownload::run()
{
    QDir().mkpath(m_folder);
    HttpRequest request;
    request.method = "GET";
    request.url = m_url;
    request.headers.append({"User-Agent", m_userAgent.toUtf8()});
    const HttpResponse response = m_transport.send(request);
    if (response.status != 200 || response.body.isEmpty()) {
        return false;
    }
    // An error page or a cut-off transfer with status 200 must not replace a working archive: the
    // same end-of-archive check as for the working copy.
    const QByteArray& body = response.body;
    if (body.size() < 22 || body.mid(body.size() - 22, 4) != QByteArray("PK\x05\x06", 4)) {
        return false;
    }
    QSaveFile file(targetPath());
    return file.open(QIODevice::WriteOnly) && file.write(response.body) == response.body.size() &&
           file.commit();
}

void PicturesArchiveDownload::restartProgram()
{
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QCoreApplication::quit();
}

} // namespace kx
