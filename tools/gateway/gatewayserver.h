#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace kx::gateway {

// How the gateway misbehaves, for trying out the program's error handling.
enum class Fault
{
    None,
    Slow,      // answers after the delay
    Status400, // every gateway call fails with 400 Bad Request
    Status500, // … with 500 Internal Server Error
    Malformed, // the first half of the real answer
    Huge,      // a 10 MB answer that is not JSON
    BadUtf8,   // a JSON answer with invalid UTF-8 in a string
    Close,     // closes the connection in the middle of the answer
    Silent,    // never answers
    Trickle,   // the real answer, one byte every delay / 10 ms
    Garbage,   // 4 KB of binary noise as a JSON answer
    Drop,      // the status line and headers, then the connection drops before any body
    Endless,   // a body that never ends, sent as fast as it is read
    WrongType, // an HTML page with status 200 instead of the service's answer
    Redirect,  // 302 to the same path on GatewayOptions::redirectTo (another host)
};
// Names as on the command line: none, slow, 400, 500, malformed, huge, badutf8, close, silent,
// trickle, garbage, drop, endless, wrongtype, redirect.
bool parseFault(const QString& name, Fault& fault);

struct GatewayOptions
{
    QString key;
    // Delivery dates count from this day.
    QDate today = QDate::currentDate();
    Fault fault = Fault::None;
    int delayMs = 2000;
    // Base address that the redirect fault sends every call to, e.g. "http://localhost:8081".
    QString redirectTo = QStringLiteral("http://localhost:1");
    // The web site's version request names this version; empty: the request is not found.
    QString latestVersion;
    // Served as the new executable of the self-update, with its SHA-256 beside it; empty: none.
    QString updateFile;
    // What the ".sha256" beside the update file holds: the right digest, a wrong one, or nothing.
    enum class Checksum { Right, Wrong, Missing };
    Checksum updateChecksum = Checksum::Right;
    // A PEM private key: the checksum file is signed with it beside it (".sha256.sig"); empty: no
    // signature is published.
    QByteArray updateSigningKey;
    // The date the download server's folder listings give their archives, by folder ("PIC",
    // "DAT", "CAT", "OperatingInstructions"); today for a folder not named.
    QMap<QString, QDate> listingDates;
};

// A local stand-in for the maker's API gateway, the spare-parts paths of its web server and the
// download server's archive folders and documents,
// listening on 127.0.0.1 only. The fault can also be changed while running:
// POST /__control?fault=NAME[&delay=MS] (with the key).
class GatewayServer
{
public:
    explicit GatewayServer(GatewayOptions options);
    ~GatewayServer();
    GatewayServer(const GatewayServer&) = delete;
    GatewayServer& operator=(const GatewayServer&) = delete;

    // Binds to the port (0: any free one) and serves on a thread of its own; the bound port, or
    // -1 when the port cannot be bound.
    int start(int port);
    // Serves on the calling thread until stop().
    int bind(int port);
    void listen();
    void stop();

    void setFault(Fault fault, int delayMs);
    void setListingDate(const QString& folder, const QDate& date);
    void setRedirectTarget(const QString& baseUrl);
    int port() const { return m_port; }

    // The signature of message with a PEM private key (Ed25519, or RSA or EC with SHA-256); empty
    // when the key cannot be read.
    static QByteArray signText(const QByteArray& privateKeyPem, const QByteArray& message);

private:
    // The ".sha256" file of the update as this server publishes it; empty for none.
    QByteArray checksumFile(const QByteArray& content) const;
    struct Handlers;
    GatewayOptions m_options;
    std::mutex m_mutex;
    std::atomic<bool> m_stopping{false};
    std::unique_ptr<httplib::Server> m_server;
    std::shared_ptr<Handlers> m_handlers;
    std::thread m_thread;
    int m_port = -1;
};

} // namespace kx::gateway
