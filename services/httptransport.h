#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QNetworkAccessManager;

namespace kx {

struct HttpRequest
{
    QByteArray method = "POST";
    QString url;
    // Sent in this order.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The address itself carries an account (user and password in its query): like a request
    // with an Authorization header, it must not be sent on to another host by a redirect.
    bool credentialsInUrl = false;
};

// What came back. A call that got no HTTP answer at all (refused, reset, time-out, name not
// resolved) has status 0 and a status text saying why, so every service reports it through its
// own transport error.
struct HttpResponse
{
    int status = 0;
    QString statusText;
    QByteArray body;
};

// The one seam between the service clients and the network; tests put a scripted fake here.
class HttpTransport
{
public:
    virtual ~HttpTransport() = default;
    virtual HttpResponse send(const HttpRequest& request) = 0;
};

// A synchronous call over QNetworkAccessManager. The caller's thread runs a local event loop that
// excludes user input, so the window keeps repainting while input stays blocked; a timer ends a
// call that does not complete in time. Needs a QCoreApplication.
class NetworkTransport final : public HttpTransport
{
public:
    explicit NetworkTransport(int timeoutMs);
    ~NetworkTransport() override;

    HttpResponse send(const HttpRequest& request) override;

    // Answers beyond this size are cut off and reported as a failed call.
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }

private:
    int m_timeoutMs;
    qint64 m_maxBodyBytes = 64 * 1024 * 1024;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace kx
