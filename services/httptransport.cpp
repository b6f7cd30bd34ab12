#include "services/httptransport.h"

#include "base/busyindicator.h"
#include "services/serviceerrors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace kx {

namespace {
// A reply with an HTTP status is an answer, whatever error Qt derives from an error status. A
// success status with an error means the transfer broke (closed early, a body that would not
// decompress), as do connection and proxy failures.
bool isAnswer(int status, QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError)
        return true;
    return status >= 300 && error >= QNetworkReply::ContentAccessDenied;
}

// A request with credentials follows a redirect only where they were going anyway: the same host
// and port, or the same host upgraded to https. Anything else would hand the gateway key (or an
// account written into the address) to whoever the answer names. Requests without credentials
// (downloads, the spare-parts web server) follow any redirect that does not fall back from https
// to http.
bool redirectAllowed(const QUrl& from, const QUrl& to, bool credentials)
{
    if (from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https"))
        return false;
    if (!credentials)
        return true;
    if (to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (to.scheme() == from.scheme())
        return to.port(from.scheme() == QLatin1String("https") ? 443 : 80) ==
               from.port(from.scheme() == QLatin1String("https") ? 443 : 80);
    return to.scheme() == QLatin1String("https");
}

bool carriesCredentials(const HttpRequest& request)
{
    if (request.credentialsInUrl)
        return true;
    for (const auto& header : request.headers) {
        if (header.first.compare("Authorization", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

NetworkTransport::NetworkTransport(int timeoutMs) : m_timeoutMs(timeoutMs) {}

NetworkTransport::~NetworkTransport() = default;

HttpResponse NetworkTransport::send(const HttpRequest& request)
{
    if (!QCoreApplication::instance())
        throw ServiceError(QStringLiteral("Network calls need a running application object"));
    if (!m_manager) {
        m_manager = std::make_unique<QNetworkAccessManager>();
        // Each redirect is checked below before it is followed.
        m_manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    }

    BusyScope busy;
    QNetworkRequest netRequest{QUrl(request.url)};
    for (const auto& [name, value] : request.headers)
        netRequest.setRawHeader(name, value);

    QNetworkReply* reply = request.method == "GET"
                               ? m_manager->get(netRequest)
                               : m_manager->sendCustomRequest(netRequest, request.method, request.body);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QUrl refusedRedirect;
    // Ended once: a second abort of a reply that already failed only makes Qt complain on stderr.
    const auto end = [&reply] {
        if (!reply->isFinished())
            reply->abort();
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        end();
    });
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        if (redirectAllowed(netRequest.url(), target, carriesCredentials(request))) {
            Q_EMIT reply->redirectAllowed();
        } else {
            refusedRedirect = target;
            end();
        }
    });
    // Collected as it arrives: large answers are not kept whole inside the reply.
    QByteArray body;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > m_maxBodyBytes && !tooLarge) {
            tooLarge = true;
            end();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!refusedRedirect.isEmpty()) {
        response.statusText = QStringLiteral("Redirect refused: ") +
                              refusedRedirect.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    } else if (timedOut) {
        response.statusText = QStringLiteral("No answer within %1 s").arg(m_timeoutMs / 1000.0);
    } else if (tooLarge) {
        response.statusText = QStringLiteral("Answer larger than %1 bytes").arg(m_maxBodyBytes);
    } else if (status.isValid() && isAnswer(status.toInt(), reply->error())) {
        // An HTTP error status still is an answer; only a broken transfer is not.
        response.status = status.toInt();
        response.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        response.body = body + reply->readAll();
    } else {
        response.statusText = reply->errorString();
    }
    // Deleted here rather than later: a command-line caller may never return to an event loop.
    delete reply;
    return response;
}

} // namespace kx
