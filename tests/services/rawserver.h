/*
 * Listens on loopback at a kernel-chosen port and serves exactly one connection on a background
 * thread. That thread reads the headers and the number of body bytes given by Content-Length,
 * stores the request, sends the canned answer and closes. request() copies the stored bytes under
 * a mutex. The destructor shuts down the listener so that a pending accept returns and the thread
 * can be joined.
 */
#pragma once

// A one-connection TCP server on 127.0.0.1 that records the request bytes exactly as they came
// over the wire and answers with canned bytes, so header order and bodies can be compared.

#include <QByteArray>
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kx::test {

class RawServer
{
public:
    explicit RawServer(QByteArray answer) : m_answer(std::move(answer))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname reads
        // back into m_port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // The thread starts last, so the listener and m_port are already set when serve runs.
        m_thread = std::thread([this] { serve(); });
    }
    // shutdown makes a blocked accept fail, so join does not hang when no client ever connected.
    ~RawServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }

    int port() const { return m_port; }
    QByteArray request() const
    {
        std::lock_guard lock(m_mutex);
        return m_request;
    }

private:
    void serve()
    {
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        QByteArray received;
        char buffer[4096];
        qsizetype expected = -1;
        // Reads until the headers are parsed and the expected total has arrived, or until the peer
        // closes or errors. For example, headers ending at offset 120 with Content-Length 30 give
        // 120 + 4 + 30 = 154 bytes.
        while (expected < 0 || received.size() < expected) {
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received.append(buffer, n);
            const qsizetype headerEnd = received.indexOf("\r\n\r\n");
            if (expected < 0 && headerEnd >= 0) {
                qsizetype contentLength = 0;
                for (const QByteArray& line : received.left(headerEnd).split('\n')) {
                    // The header name is matched case-insensitively. mid(15) skips the 15
                    // characters of "content-length:", and trimmed drops the trailing \r and
                    // spaces.
                    if (line.toLower().startsWith("content-length:"))
                        contentLength = line.mid(15).trimmed().toLongLong();
                }
                expected = headerEnd + 4 + contentLength;
            }
        }
        {
            // The lock pairs with request(), so a test thread never reads m_request while it is
            // being assigned.
            std::lock_guard lock(m_mutex);
            m_request = received;
        }
        ::send(connection, m_answer.constData(), static_cast<size_t>(m_answer.size()), MSG_NOSIGNAL);
        ::close(connection);
    }

    QByteArray m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QByteArray m_request;
};

} // namespace kx::test
