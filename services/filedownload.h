#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace kx {

// How a download ended.
struct DownloadOutcome
{
    enum class Status
    {
        Saved,
        Cancelled,
        Failed,
    };
    Status status = Status::Failed;
    // Why it failed: the HTTP status with its reason, or the network's own message.
    QString error;
    // The status of an answer other than 200; 0 when no answer came at all (time-out, refused).
    int httpStatus = 0;
    qint64 bytes = 0;
    bool saved() const { return status == Status::Saved; }
};

// Downloads one address with the client identification as agent. A file is written to a
// temporary file beside the target and renamed once complete, so a failed or cancelled download
// leaves no half file and never replaces an existing one; an answer other than 200 is reported,
// never saved as the document, and neither is a web page or a service answer ("text/html",
// "application/json") that comes with status 200.
// Runs a local event loop on the calling thread.
class FileDownload
{
public:
    // idleTimeoutMs: the download ends when nothing arrives for this long.
    FileDownload(QString userAgent, int idleTimeoutMs);

    // Called as data arrives and a few times a second while waiting; total is -1 while unknown.
    // Returning false cancels the download.
    void setProgress(std::function<bool(qint64 received, qint64 total)> progress)
    {
        m_progress = std::move(progress);
    }
    // Whether user input may be handled while waiting (a modal progress window is up); without
    // it the window stays painted but takes no clicks.
    void setInputAllowed(std::function<bool()> allowed) { m_inputAllowed = std::move(allowed); }

    // DownloadUrlToFile.
    DownloadOutcome toFile(const QString& url, const QString& path);
    // DownloadUrlToStream: the body appended to an open device; reload bypasses caches.
    DownloadOutcome toStream(const QString& url, QIODevice& out, bool reload);

private:
    DownloadOutcome run(const QString& url, QIODevice& out, bool reload);

    QString m_userAgent;
    int m_idleTimeoutMs;
    std::function<bool(qint64, qint64)> m_progress;
    std::function<bool()> m_inputAllowed;
};

} // namespace kx
