#pragma once

#include <QByteArray>
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kx::test {

// The "other host" a hostile redirect points at: accepts every connection on 127.0.0.1, keeps what
// was sent and answers 200 with "{}". A command that followed the redirect would show up here.
class RecordingHost
{
public:
    RecordingHost()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port stays zero so the kernel picks a free port, which getsockname then reads back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, once m_listener and m_port are set, because serve() uses the listener
        // straight away.
        m_thread = std::thread([this] { serve(); });
    }
    ~RecordingHost()
    {
        // Shutting down the listener makes the blocked accept() fail, which is how serve() returns
        // before the join.
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;
    int port() const { return m_port; }
    QByteArray received() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void serve()
    {
        while (!m_stopping) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            char buffer[8192];
            // Only this single recv is kept, at most 8192 bytes, so a request arriving in several
            // segments is recorded only up to what the first read returns.
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n > 0) {
                std::lock_guard lock(m_mutex);
                m_received.append(buffer, n);
            }
            // Content-Length 2 matches the "{}" body, and sizeof minus one leaves out the
            // terminating NUL; MSG_NOSIGNAL stops a client that already closed from raising
            // SIGPIPE.
            static const char answer[] = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                         "Content-Length: 2\r\nConnection: close\r\n\r\n{}";
            ::send(connection, answer, sizeof answer - 1, MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    // Atomic because the destructor writes it while the serve thread reads it.
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    QByteArray m_received;
    std::thread m_thread;
};

} // namespace kx::test
