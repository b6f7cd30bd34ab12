/*
 * Fetches the pictures archive into a side file next to the target, checks that it ends like a
 * complete archive, and only then puts it in place of the existing archive. restartProgram
 * launches a new run of the program with the same arguments so that run reads the new archive.
 */
#include "app/picturesdownload.h"

#include "catalogue/ziparchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QFile>

namespace kx {

PicturesArchiveDownload::PicturesArchiveDownload(const QString& downloadServer, QString targetFolder)
    : m_url(downloadServer + QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/Pictures.PIC")),
      m_folder(std::move(targetFolder))
{}

QString PicturesArchiveDownload::targetPath() const
{
    return m_folder + QStringLiteral("Pictures.PIC");
}

DownloadOutcome PicturesArchiveDownload::run(FileDownload& download)
{
    // The folder may not exist before the first download. The side file is written into the same
    // folder, so the later rename never has to cross folders.
    QDir().mkpath(m_folder);
    const QString part = targetPath() + QStringLiteral(".download");
    DownloadOutcome outcome = download.toFile(m_url, part);
    if (!outcome.saved()) {
        return outcome;
    }
    // An error page or a cut-off transfer with status 200 must not replace a working archive: the
    // same end-of-archive check as for the working copy.
    if (!hasEndOfCentralDirectory(part)) {
        QFile::remove(part);
        outcome.status = DownloadOutcome::Status::Failed;
        outcome.error = QStringLiteral("Not a complete archive: ") + m_url;
        return outcome;
    }
    // QFile::rename does not overwrite, so the old archive goes first. If the rename still fails,
    // the side file is removed too and no archive is left at the target path.
    QFile::remove(targetPath());
    if (!QFile::rename(part, targetPath())) {
        QFile::remove(part);
        outcome.status = DownloadOutcome::Status::Failed;
        outcome.error = QStringLiteral("Cannot write ") + targetPath();
    }
    return outcome;
}

void PicturesArchiveDownload::restartProgram()
{
    // Entry 0 of arguments() is the program path itself, so mid(1) passes only the real arguments.
    // The new process is started before quit() ends this one.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QCoreApplication::quit();
}

} // namespace kx
