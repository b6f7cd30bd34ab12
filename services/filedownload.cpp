#include "services/filedownload.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace kx {

FileDownload::FileDownload(QString userAgent, int idleTimeoutMs)
    : m_userAgent(std::move(userAgent)), m_idleTimeoutMs(idleTimeoutMs)
{}

DownloadOutcome FileDownload::toFile(const QString& url, const QString& path)
{
    DownloadOutcome outcome;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.error =
            QStringLiteral("Cannot write to %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return outcome;
    }
    outcome = run(url, file, false);
    if (!outcome.saved()) {
        file.cancelWriting();
        return outcome;
    }
    if (!file.commit()) {
        outcome.status = DownloadOutcome::Status::Failed;
        outcome.error =
            QStringLiteral("Cannot write to %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return outcome;
}

DownloadOutcome FileDownload::toStream(const QString& url, QIODevice& out, bool reload)
{
    return run(url, out, reload);
}

DownloadOutcome FileDownload::run(const QString& url, QIODevice& out, bool reload)
{
    DownloadOutcome outcome;
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    // Web addresses only: a "file:" address would copy a local file under a document's name.
    if (!QCoreApplication::instance() || !address.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        outcome.error = QStringLiteral("Not an address: ") + url;
        return outcome;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    // Redirects are followed unless they fall back from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setRawHeader("User-Agent", m_userAgent.toUtf8());
    if (reload) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setRawHeader("Cache-Control", "no-cache");
    }
    QNetworkReply* reply = manager.get(request);

    bool finished = false;
    bool timedOut = false;
    bool cancelled = false;
    bool writeFailed = false;
    QString statusError;
    int httpStatus = 0;
    qint64 received = 0;
    qint64 total = -1;
    QTimer idle;
    idle.setSingleShot(true);
    const auto end = [&] {
        if (!reply->isFinished()) {
            reply->abort();
        }
    };
    QObject::connect(&idle, &QTimer::timeout, reply, [&] {
        timedOut = true;
        end();
    });
    // The status is known before the body: an error page is never written as the document.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() != 200 &&
            reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isNull()) {
            httpStatus = status.toInt();
            statusError = QStringLiteral("HTTP %1 %2")
                              .arg(status.toInt())
                              .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                              .trimmed();
        }
        // Every document downloaded here is a file (PDF, archive, picture), never a web page or a
        // service's answer: with status 200 those are a portal's or a server's maintenance page or
        // an error report, not the document.
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().trimmed();
        if (statusError.isEmpty() && status.isValid() && status.toInt() == 200 &&
            (type.startsWith(QLatin1String("text/html"), Qt::CaseInsensitive) ||
             type.startsWith(QLatin1String("application/json"), Qt::CaseInsensitive))) {
            statusError = QStringLiteral("HTTP 200 ") + type.section(u';', 0, 0).trimmed();
            // Nothing of it is wanted, and such an answer may not end by itself.
            QTimer::singleShot(0, reply, end);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        idle.start(m_idleTimeoutMs);
        if (!statusError.isEmpty() || writeFailed) {
            // An error page is read and dropped, never written.
            reply->readAll();
            return;
        }
        const QByteArray chunk = reply->readAll();
        if (out.write(chunk) != chunk.size()) {
            writeFailed = true;
            end();
            return;
        }
        received += chunk.size();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64, qint64 bytesTotal) {
        idle.start(m_idleTimeoutMs);
        total = bytesTotal > 0 ? bytesTotal : -1;
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [&] { finished = true; });
    // The progress is asked a few times a second even while nothing arrives, so that Cancel
    // works on a server that has stopped sending.
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, reply, [&] {
        if (m_progress && !cancelled && !m_progress(received, total)) {
            cancelled = true;
            end();
        }
    });
    idle.start(m_idleTimeoutMs);
    poll.start();
    QEventLoop loop;
    while (!finished) {
        const bool input = m_inputAllowed && m_inputAllowed();
        loop.processEvents(QEventLoop::WaitForMoreEvents |
                           (input ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents));
    }
    poll.stop();
    idle.stop();

    outcome.bytes = received;
    if (cancelled) {
        outcome.status = DownloadOutcome::Status::Cancelled;
        outcome.error = QStringLiteral("Cancelled");
    } else if (!statusError.isEmpty()) {
        outcome.httpStatus = httpStatus;
        outcome.error = statusError + QStringLiteral(": ") + url;
    } else if (timedOut) {
        outcome.error = QStringLiteral("No answer within %1 s: %2").arg(m_idleTimeoutMs / 1000.0).arg(url);
    } else if (writeFailed) {
        outcome.error = QStringLiteral("Cannot write the download: ") + out.errorString();
    } else if (reply->error() != QNetworkReply::NoError) {
        outcome.error = reply->errorString();
    } else {
        const QByteArray rest = reply->readAll();
        if (out.write(rest) != rest.size()) {
            outcome.error = QStringLiteral("Cannot write the download: ") + out.errorString();
        } else {
            outcome.bytes += rest.size();
            outcome.status = DownloadOutcome::Status::Saved;
        }
    }
    if (m_progress && outcome.saved()) {
        m_progress(outcome.bytes, outcome.bytes);
    }
    delete reply;
    return outcome;
}

} // namespace kx
