/*
 * Plans, then carries out, saving the datasheets and pictures of parts-list entries into one
 * folder. planMassDownload turns entries and a choice into MassDownloadFile records, each naming
 * its source (an archive, the web, or none with a skip reason). MassDownloadRun::run then feeds
 * the records one by one to save, which writes archive bytes itself and hands web addresses to a
 * MassDownloadTransfer such as NetworkMassDownloadTransfer. run counts each result into a
 * MassDownloadReport, reports progress, and ends early on a cancel, a vanished folder or a server
 * that does not answer. Integer tags and text names select the MassDownloadChoice flags.
 */
#include "partslist/massdownload.h"

#include "catalogue/ziparchive.h"
#include "output/documentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace kx {

// Tag 3 sets both datasheet kinds and tag 7 sets all three pictures; any other tag, 0 included,
// sets none.
MassDownloadChoice MassDownloadChoice::fromTag(int tag)
{
    MassDownloadChoice choice;
    choice.datasheet = tag == 1 || tag == 3;
    choice.relDatasheet = tag == 2 || tag == 3;
    choice.photo = tag == 4 || tag == 7;
    choice.lineDrawing = tag == 5 || tag == 7;
    choice.symbol = tag == 6 || tag == 7;
    return choice;
}

// Names must match exactly, with case; an unknown name gives no choice at all rather than an empty
// one.
std::optional<MassDownloadChoice> MassDownloadChoice::fromName(const QString& name)
{
    static const struct
    {
        const char* name;
        int tag;
    } kNames[] = {{"datasheet", 1}, {"reldatasheet", 2}, {"data+rel", 3}, {"photo", 4},
                  {"drawing", 5},   {"symbol", 6},       {"images", 7}};
    for (const auto& entry : kNames) {
        if (name == QLatin1String(entry.name)) {
            return fromTag(entry.tag);
        }
    }
    return std::nullopt;
}

QString massDownloadKindName(MassDownloadKind kind)
{
    switch (kind) {
    case MassDownloadKind::Datasheet:
        return QStringLiteral("datasheet");
    case MassDownloadKind::RelDatasheet:
        return QStringLiteral("reldatasheet");
    case MassDownloadKind::Photo:
        return QStringLiteral("photo");
    case MassDownloadKind::LineDrawing:
        return QStringLiteral("drawing");
    case MassDownloadKind::Symbol:
        return QStringLiteral("symbol");
    }
    // Reached only for a value outside the listed enumerators, which gives an empty name.
    return {};
}

QString massDownloadStatusName(MassDownloadResult::Status status)
{
    switch (status) {
    case MassDownloadResult::Status::Saved:
        return QStringLiteral("saved");
    case MassDownloadResult::Status::Skipped:
        return QStringLiteral("skipped");
    case MassDownloadResult::Status::Failed:
        return QStringLiteral("failed");
    }
    return {};
}

// Example: no customer number, part number "100", id1 "X1" and locale "de_de" give "100 X1 DE.pdf"
// before sanitizing; the first two characters of the locale are its language part.
QString massDownloadDocumentName(const QString& custPartNo, const QString& partNo, const QString& id1,
                                 const QString& shopLocale)
{
    QString name = custPartNo.isEmpty() ? QString() : custPartNo + u' ';
    name += partNo + u' ' + id1 + u' ' + shopLocale.left(2).toUpper() + QStringLiteral(".pdf");
    return sanitizeFileName(name);
}

namespace {

// Only kind, names and reason are filled and source is left as constructed; save skips a file only
// when its source is None.
MassDownloadFile skipped(MassDownloadKind kind, const QString& partNo, const QString& fileName, const char* reason)
{
    MassDownloadFile file;
    file.kind = kind;
    file.partNo = partNo;
    file.fileName = fileName;
    file.skipReason = QLatin1String(reason);
    return file;
}

MassDownloadFile fromSource(MassDownloadKind kind, const QString& partNo, const QString& fileName,
                            MassDownloadFile::Source source, const QString& address,
                            PictureKind pictureKind = PictureKind::Photo)
{
    MassDownloadFile file;
    file.kind = kind;
    file.partNo = partNo;
    file.fileName = fileName;
    file.source = source;
    file.address = address;
    file.pictureKind = pictureKind;
    return file;
}

// An unset lookup gives an empty name, which the planner treats like a lookup that found nothing.
QString call(const std::function<QString(const QString&)>& lookup, const QString& partNo)
{
    return lookup ? lookup(partNo) : QString();
}

} // namespace

std::vector<MassDownloadFile> planMassDownload(const std::vector<PartsListEntry>& entries,
                                               const MassDownloadChoice& choice, const MassDownloadSources& sources)
{
    using Source = MassDownloadFile::Source;
    std::vector<MassDownloadFile> files;
    // Decided once for the whole plan; save checks the archive's availability again for each file.
    const bool picturesArchive = sources.pictures && sources.pictures->picturesAvailable();
    const QString media = sources.shopBaseUrl + QStringLiteral("media/catalog/");
    for (const PartsListEntry& entry : entries) {
        const QString partNo = entry.at(sub::PartNo);
        const QString id1 = entry.at(sub::Id1);
        const QString document =
            massDownloadDocumentName(entry.at(sub::CustPartNo), partNo, id1, sources.shopLocale);
        if (choice.datasheet) {
            const auto kind = MassDownloadKind::Datasheet;
            // The archive, when present, takes precedence over web links even for entries with
            // useLink set.
            if (sources.datasheetArchive) {
                // An entry that the archive lacks gets no datasheet, not the web's.
                files.push_back(fromSource(kind, partNo, document, Source::DatasheetArchive,
                                           partNo + QStringLiteral(".pdf")));
            } else if (entry.links.useLink != 0) {
                // Entries with a nonzero useLink are never looked up on the web.
                files.push_back(skipped(kind, partNo, document, "an additional product has no online datasheet"));
            } else if (const QString link = call(sources.datasheetLink, partNo); !link.isEmpty()) {
                files.push_back(fromSource(kind, partNo, document, Source::Web, link));
            } else {
                files.push_back(skipped(kind, partNo, document, "no datasheet address"));
            }
        }
        if (choice.relDatasheet) {
            const auto kind = MassDownloadKind::RelDatasheet;
            // The reliability datasheet reuses the document name with an "R_" prefix, so both
            // datasheets can sit in one folder.
            const QString name = QStringLiteral("R_") + document;
            // This lookup takes id1 as well as the part number; when it is unset, the file is
            // skipped.
            const QString link = sources.relDatasheetLink ? sources.relDatasheetLink(partNo, id1) : QString();
            files.push_back(link.isEmpty() ? skipped(kind, partNo, name, "no reliability datasheet")
                                           : fromSource(kind, partNo, name, Source::Web, link));
        }
        // Picture names are the bare part number.
        const struct
        {
            bool wanted;
            MassDownloadKind kind;
            PictureKind localKind;
            const char* localSuffix;
            const char* webSuffix;
            const std::function<QString(const QString&)>* lookup;
            const char* size;
            const char* noName;
        } pictures[] = {
            {choice.photo, MassDownloadKind::Photo, PictureKind::Photo, ".jpg", ".jpg", &sources.pictureName,
             "_378x283-j.jpg", "no photo name"},
            {choice.lineDrawing, MassDownloadKind::LineDrawing, PictureKind::Photo, "_D.jpg", "_S.jpg",
             &sources.signName, "_168x126-j.jpg", "no line-drawing name"},
            {choice.symbol, MassDownloadKind::Symbol, PictureKind::Symbol, "_SYM.jpg", "_SYM.jpg",
             &sources.symbolName, "_168x126-j.jpg", "no symbol name"},
        };
        // Each wanted picture kind yields exactly one record per entry, whether it ends up saved,
        // skipped or failed.
        for (const auto& picture : pictures) {
            if (!picture.wanted) {
                continue;
            }
            // From the archive, the address is the bare part number and the file name uses the
            // local suffix, e.g. "100_SYM.jpg", or "100_D.jpg" for a drawing.
            if (picturesArchive) {
                files.push_back(fromSource(picture.kind, partNo, partNo + QLatin1String(picture.localSuffix),
                                           Source::PicturesArchive, partNo, picture.localKind));
                continue;
            }
            // On the web, the looked-up name plus the size suffix forms the address under
            // shopBaseUrl's media/catalog/, while the saved file keeps the part number, e.g.
            // "100.jpg".
            const QString fileName = partNo + QLatin1String(picture.webSuffix);
            const QString name = call(*picture.lookup, partNo);
            files.push_back(name.isEmpty() ? skipped(picture.kind, partNo, fileName, picture.noName)
                                           : fromSource(picture.kind, partNo, fileName, Source::Web,
                                                        media + name + QLatin1String(picture.size)));
        }
    }
    return files;
}

// A stop reason takes the place of the cancel note; with 3 saved, 1 skipped and 0 failed the last
// line reads "3 files saved, 1 skipped, 0 failed."
QString MassDownloadReport::summary() const
{
    QString text;
    if (!stopReason.isEmpty()) {
        text = stopReason + QStringLiteral("\n\n");
    } else if (cancelled) {
        text = QStringLiteral("The download was cancelled.\n\n");
    }
    return text + QStringLiteral("%1 files saved, %2 skipped, %3 failed.").arg(saved).arg(skipped).arg(failed);
}

// ---------------------------------------------------------------------------------------------

NetworkMassDownloadTransfer::NetworkMassDownloadTransfer(QString userAgent, int idleTimeoutMs)
    : m_userAgent(std::move(userAgent)), m_idleTimeoutMs(idleTimeoutMs)
{}

// A fresh FileDownload is built for each file; returning false from its progress callback aborts
// the transfer.
DownloadOutcome NetworkMassDownloadTransfer::fetch(const QString& url, const QString& path)
{
    FileDownload download(m_userAgent, m_idleTimeoutMs);
    bool tooLarge = false;
    download.setProgress([&](qint64 received, qint64 total) {
        // The announced total catches an oversize file before its body arrives, and the received
        // count catches one sent without a size.
        if (received > kMaxFileBytes || total > kMaxFileBytes) {
            tooLarge = true;
            return false;
        }
        return !(m_cancelled && m_cancelled());
    });
    if (m_inputAllowed) {
        download.setInputAllowed(m_inputAllowed);
    }
    DownloadOutcome outcome = download.toFile(url, path);
    // The size abort is reported as a failure, overriding the aborted download's own status; its
    // "larger than" text lets save tell it apart from a server that does not answer.
    if (tooLarge) {
        outcome.status = DownloadOutcome::Status::Failed;
        outcome.error = QStringLiteral("larger than %1 MB: %2").arg(kMaxFileBytes / (1024 * 1024)).arg(url);
    }
    return outcome;
}

// ---------------------------------------------------------------------------------------------

MassDownloadRun::MassDownloadRun(QString folder, const MassDownloadSources& sources, MassDownloadTransfer& web)
    : m_folder(QDir(folder).absolutePath()), m_datasheets(sources.datasheetArchive), m_pictures(sources.pictures),
      m_web(web)
{}

// Returns false only when the wait callback reports a cancel; without a callback, the calling
// thread is blocked for the whole pause.
bool MassDownloadRun::pause()
{
    if (m_pauseMs <= 0) {
        return true;
    }
    if (m_wait) {
        return m_wait(m_pauseMs);
    }
    QThread::msleep(static_cast<unsigned long>(m_pauseMs));
    return true;
}

MassDownloadReport MassDownloadRun::run(const std::vector<MassDownloadFile>& files)
{
    MassDownloadReport report;
    const int total = int(files.size());
    // Reset so that the first web file of each run is fetched without a pause.
    m_downloaded = false;
    // A cancel at the initial progress call returns before any file is looked at.
    if (m_progress && !m_progress(0, total)) {
        report.cancelled = true;
        return report;
    }
    for (int i = 0; i < total; ++i) {
        const MassDownloadFile& file = files[size_t(i)];
        bool stop = false;
        MassDownloadResult result = save(file, stop, report.stopReason);
        // A stop without a reason is a cancel, so the half-done file is left out of both the
        // counts and the results.
        if (stop && report.stopReason.isEmpty()) {
            // Cancelled in the middle of this file: it is neither saved nor failed.
            report.cancelled = true;
            break;
        }
        switch (result.status) {
        case MassDownloadResult::Status::Saved:
            ++report.saved;
            break;
        case MassDownloadResult::Status::Skipped:
            ++report.skipped;
            break;
        case MassDownloadResult::Status::Failed:
            ++report.failed;
            break;
        }
        if (m_sink) {
            m_sink(result);
        }
        report.results.push_back(std::move(result));
        // A stop that carries a reason still records this file's result and then ends the run.
        if (stop) {
            break;
        }
        if (m_progress && !m_progress(i + 1, total)) {
            // A cancel after the last file is not reported as a cancellation, since nothing was
            // left undone.
            report.cancelled = i + 1 < total;
            break;
        }
    }
    return report;
}

MassDownloadResult MassDownloadRun::save(const MassDownloadFile& file, bool& stop, QString& stopReason)
{
    using Source = MassDownloadFile::Source;
    using Status = MassDownloadResult::Status;
    MassDownloadResult result;
    result.file = file;
    if (file.source == Source::None) {
        result.status = Status::Skipped;
        result.reason = file.skipReason;
        return result;
    }
    // A part number such as "../x" or "a\b" must not lead out of the folder: a name that is not
    // plain gets cleaned once, and if it still is not plain the file fails.
    QString name = file.fileName;
    if (!isPlainFileName(name)) {
        name = sanitizeFileName(name);
    }
    if (!isPlainFileName(name)) {
        result.status = Status::Failed;
        result.reason = QStringLiteral("not a usable file name: ") + file.fileName;
        return result;
    }
    result.path = QDir(m_folder).filePath(name);
    // Checked before every file, so a folder removed during the run ends the run at the next file
    // instead of failing each remaining one.
    if (!QFileInfo(m_folder).isDir()) {
        result.status = Status::Failed;
        result.reason = QStringLiteral("the folder is gone");
        stop = true;
        stopReason = QStringLiteral("The folder %1 is no longer there; the download stopped.")
                         .arg(QDir::toNativeSeparators(m_folder));
        return result;
    }

    if (file.source == Source::Web) {
        // Pauses only between web fetches; a false return means a cancel, so no reason is given.
        if (m_downloaded && !pause()) {
            stop = true;
            return result;
        }
        // Set before fetching, so even a failed fetch makes the next web file wait first.
        m_downloaded = true;
        const DownloadOutcome outcome = m_web.fetch(file.address, result.path);
        switch (outcome.status) {
        case DownloadOutcome::Status::Saved:
            result.status = Status::Saved;
            return result;
        case DownloadOutcome::Status::Cancelled:
            // A cancelled fetch stops with no reason, and run then drops this file.
            stop = true;
            return result;
        case DownloadOutcome::Status::Failed:
            break;
        }
        result.status = Status::Failed;
        result.reason = outcome.error;
        // A failed write may come from the folder vanishing, so that is checked first and takes
        // precedence over the no-answer test.
        if (!QFileInfo(m_folder).isDir()) {
            stop = true;
            stopReason = QStringLiteral("The folder %1 is no longer there; the download stopped.")
                             .arg(QDir::toNativeSeparators(m_folder));
        } else if (outcome.httpStatus == 0 && outcome.bytes == 0 &&
                   !outcome.error.startsWith(QLatin1String("Cannot write")) &&
                   !outcome.error.startsWith(QLatin1String("larger than"))) {
            // No answer at all: the next file would wait just as long for the same server.
            stop = true;
            stopReason = QStringLiteral("The server does not answer (%1); the download stopped.").arg(outcome.error);
        }
        return result;
    }

    std::optional<QByteArray> bytes;
    // Datasheets are read from the archive by their "<part number>.pdf" address, pictures by part
    // number and picture kind.
    if (file.source == Source::DatasheetArchive) {
        if (m_datasheets) {
            bytes = m_datasheets->read(file.address);
        }
    } else if (m_pictures && m_pictures->picturesAvailable()) {
        bytes = m_pictures->localPicture(file.address, file.pictureKind);
    }
    // A file missing from an archive counts as skipped, not failed, and gets no path because
    // nothing was written.
    if (!bytes) {
        result.status = Status::Skipped;
        result.reason = file.source == Source::DatasheetArchive ? QStringLiteral("not in the datasheet archive")
                                                                : QStringLiteral("not in the pictures archive");
        result.path.clear();
        return result;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial file under the final name.
    QSaveFile out(result.path);
    if (!out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size() || !out.commit()) {
        result.status = Status::Failed;
        result.reason = QStringLiteral("cannot write: ") + out.errorString();
        // As with web failures, a vanished folder turns this single failure into a stop for the
        // whole run.
        if (!QFileInfo(m_folder).isDir()) {
            stop = true;
            stopReason = QStringLiteral("The folder %1 is no longer there; the download stopped.")
                             .arg(QDir::toNativeSeparators(m_folder));
        }
        return result;
    }
    result.status = Status::Saved;
    return result;
}

} // namespace kx
