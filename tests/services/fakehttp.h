#pragma once

#include "services/httptransport.h"

#include <deque>
#include <functional>
#include <vector>

namespace kx::test {

// A transport that records what is sent and answers from a script, so request bytes and error
// mapping are checked without a network.
class FakeTransport : public HttpTransport
{
public:
    std::vector<HttpRequest> requests;
    std::deque<HttpResponse> answers;
    std::function<HttpResponse(const HttpRequest&)> handler;

    HttpResponse send(const HttpRequest& request) override
    {
        requests.push_back(request);
        if (handler)
            return handler(request);
        if (answers.empty())
            return {0, QStringLiteral("no scripted answer"), {}};
        HttpResponse next = answers.front();
        answers.pop_front();
        return next;
    }

    void answer(const QByteArray& body, int status = 200, const QString& statusText = QStringLiteral("OK"))
    {
        answers.push_back({status, statusText, body});
    }
};

// The header names of a request, in order.
inline QList<QByteArray> headerNames(const HttpRequest& request)
{
    QList<QByteArray> names;
    for (const auto& header : request.headers)
        names.append(header.first);
    return names;
}

inline QByteArray headerValue(const HttpRequest& request, const QByteArray& name)
{
    for (const auto& header : request.headers) {
        if (header.first == name)
            return header.second;
    }
    return {};
}

} // namespace kx::test
