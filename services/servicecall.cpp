/*
 * Builds the POST requests sent to the API gateway and formats the status part of transport error
 * messages.
 */
#include "services/servicecall.h"

namespace kx {

namespace {
// A line break inside a setting would split the header and smuggle another one in.
QByteArray headerValue(const QString& text)
{
    // Both carriage returns and line feeds are dropped, so "a\r\nb" becomes "ab" and the value can
    // never end its header line early.
    QByteArray value = text.toUtf8();
    value.replace('\r', "").replace('\n', "");
    return value;
}
} // namespace

HttpRequest gatewayRequest(const QString& url, const QByteArray& contentType, const QString& key,
                           const QString& userAgent, const QByteArray& body, bool noCache)
{
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.append(qMakePair(QByteArray("Content-type"), contentType));
    // Cache-Control goes between Content-type and Authorization, so the other headers keep their
    // order whether or not noCache is set.
    if (noCache)
        request.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-cache")));
    request.headers.append(qMakePair(QByteArray("Authorization"), headerValue(key)));
    // A blank or whitespace-only agent sends no User-Agent header at all.
    const QString agent = userAgent.trimmed();
    if (!agent.isEmpty())
        request.headers.append(qMakePair(QByteArray("User-Agent"), headerValue(agent)));
    request.body = body;
    return request;
}

QString statusLine(const HttpResponse& response)
{
    // Status 404 with text "Not Found" gives "404 Not Found"; an empty status text leaves a
    // trailing space.
    return QString::number(response.status) + QLatin1Char(' ') + response.statusText;
}

} // namespace kx
