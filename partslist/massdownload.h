#pragma once

#include "catalogue/localarchives.h"
#include "partslist/partslistentry.h"
#include "services/filedownload.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx {

class ZipArchive;

// What one item of the mass-download menu saves for every entry of a list.
struct MassDownloadChoice
{
    bool datasheet = false;
    bool relDatasheet = false;
    bool photo = false;
    bool lineDrawing = false;
    bool symbol = false;

    // The menu item's tag: 1 datasheet, 2 reliability datasheet, 3 both, 4 photo, 5 line drawing,
    // 6 symbol, 7 the three pictures. Any other tag saves nothing.
    static MassDownloadChoice fromTag(int tag);
    // The command line's names: datasheet, reldatasheet, photo, drawing, symbol, data+rel, images.
    static std::optional<MassDownloadChoice> fromName(const QString& name);
    bool any() const { return datasheet || relDatasheet || photo || lineDrawing || symbol; }
};

enum class MassDownloadKind
{
    Datasheet,
    RelDatasheet,
    Photo,
    LineDrawing,
    Symbol
};
// "datasheet", "reldatasheet", "photo", "drawing", "symbol".
QString massDownloadKindName(MassDownloadKind kind);

// One file of the walk and where it comes from. Planned before anything is written, so that the
// window can show the total; the archives are read only when the file's turn comes.
struct MassDownloadFile
{
    enum class Source
    {
        None, // nothing to save: skipReason says why
        DatasheetArchive,
        PicturesArchive,
        Web,
    };
    MassDownloadKind kind = MassDownloadKind::Datasheet;
    QString partNo;
    // The name in the chosen folder.
    QString fileName;
    Source source = Source::None;
    // The archive entry or the web address.
    QString address;
    PictureKind pictureKind = PictureKind::Photo;
    QString skipReason;
};

// What the walk reads from the program around it: the archives when present, the address
// builders and the picture-name look-ups of the product list, the shop of the language.
struct MassDownloadSources
{
    // The datasheet archive of the language; none when there is none. The walk's own: a language
    // switch during the walk closes the session's archive, never this one.
    std::shared_ptr<const ZipArchive> datasheetArchive;
    // The pictures archive; used only while it is available.
    const LocalArchives* pictures = nullptr;
    // BuildDatasheetLink for the part number (the download-server page of an outdated article).
    std::function<QString(const QString& partNo)> datasheetLink;
    // BuildRelDatasheetLink, PDF variant; empty for part numbers without one.
    std::function<QString(const QString& partNo, const QString& id1)> relDatasheetLink;
    // GetPICForPartNo, GetSIGForPartNo, GetSYMForPartNo; empty when unknown.
    std::function<QString(const QString& partNo)> pictureName;
    std::function<QString(const QString& partNo)> signName;
    std::function<QString(const QString& partNo)> symbolName;
    QString shopBaseUrl;
    QString shopLocale;
};

// The documents' name: customer part number and a blank (when there is one), part number, ID1,
// the shop locale's language in upper case, ".pdf", cleaned by sanitizeFileName:
// ("K-7", "PN1", "AB:C/1", "de_de") -> "K-7 PN1 ABC1 DE.pdf".
QString massDownloadDocumentName(const QString& custPartNo, const QString& partNo, const QString& id1,
                                 const QString& shopLocale);

// Every file the choice asks for, entry by entry in list order.
std::vector<MassDownloadFile> planMassDownload(const std::vector<PartsListEntry>& entries,
                                               const MassDownloadChoice& choice, const MassDownloadSources& sources);

struct MassDownloadResult
{
    enum class Status
    {
        Saved,
        Skipped,
        Failed,
    };
    Status status = Status::Failed;
    MassDownloadFile file;
    // Where the file is (saved) or would have been (failed); empty when no name could be made.
    QString path;
    QString reason;
};
// "saved", "skipped", "failed".
QString massDownloadStatusName(MassDownloadResult::Status status);

struct MassDownloadReport
{
    std::vector<MassDownloadResult> results;
    int saved = 0;
    int skipped = 0;
    int failed = 0;
    bool cancelled = false;
    // Why the walk stopped before its end (the folder went away, the server stopped answering).
    QString stopReason;

    // What the user is told at the end: the stop reason, then the counts.
    QString summary() const;
};

// The web side of the walk: one address into one file, written under a temporary name and
// renamed when complete; an answer other than 200 leaves no file.
class MassDownloadTransfer
{
public:
    virtual ~MassDownloadTransfer() = default;
    virtual DownloadOutcome fetch(const QString& url, const QString& path) = 0;
};

// The transfer over the network. A document or picture larger than kMaxFileBytes is a server
// gone wrong, not a datasheet: it is dropped instead of filling the user's disk.
class NetworkMassDownloadTransfer final : public MassDownloadTransfer
{
public:
    static constexpr qint64 kMaxFileBytes = 32LL * 1024 * 1024;

    // idleTimeoutMs: a server that sends nothing for this long has stalled.
    NetworkMassDownloadTransfer(QString userAgent, int idleTimeoutMs);

    // Asked a few times a second during a download; true ends it as cancelled.
    void setCancelRequested(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    // Whether user input is handled while waiting (the progress panel's Cancel).
    void setInputAllowed(std::function<bool()> allowed) { m_inputAllowed = std::move(allowed); }

    DownloadOutcome fetch(const QString& url, const QString& path) override;

private:
    QString m_userAgent;
    int m_idleTimeoutMs;
    std::function<bool()> m_cancelled;
    std::function<bool()> m_inputAllowed;
};

// Walks the planned files into one folder. Nothing is written outside that folder: a name
// that is not a plain file name fails that file. A folder that disappears, or a server that
// stops answering, stops the walk with a reason; an HTTP error fails only its file.
class MassDownloadRun
{
public:
    // The archives of sources are read at each file's turn; the address builders are not used.
    MassDownloadRun(QString folder, const MassDownloadSources& sources, MassDownloadTransfer& web);

    // Waits between two downloads; returns false when the user cancelled meanwhile. Without
    // it the thread sleeps.
    void setPause(int ms, std::function<bool(int ms)> wait = {})
    {
        m_pauseMs = ms;
        m_wait = std::move(wait);
    }
    // Before the first file and after every file; false cancels the walk.
    void setProgress(std::function<bool(int done, int total)> progress) { m_progress = std::move(progress); }
    // Every result as it is known.
    void setResultSink(std::function<void(const MassDownloadResult&)> sink) { m_sink = std::move(sink); }

    MassDownloadReport run(const std::vector<MassDownloadFile>& files);

private:
    MassDownloadResult save(const MassDownloadFile& file, bool& stop, QString& stopReason);
    bool pause();

    QString m_folder;
    std::shared_ptr<const ZipArchive> m_datasheets;
    const LocalArchives* m_pictures;
    MassDownloadTransfer& m_web;
    int m_pauseMs = 0;
    bool m_downloaded = false;
    std::function<bool(int)> m_wait;
    std::function<bool(int, int)> m_progress;
    std::function<void(const MassDownloadResult&)> m_sink;
};

} // namespace kx
