/*
 * Builds and sends the cart-service POST. cpqServiceRoot and cpqCartItemsUrl join a host to fixed
 * paths, cpqCartRequest adds the headers the service expects, and postCpqCart returns the status
 * with the answer text.
 */
#include "services/cpqcart.h"

namespace kx {

namespace {
// A failure message shows the answer; a service that sends a whole error page is cut short.
constexpr qsizetype kMaxAnswerShown = 2000;

// Removes every trailing slash, so a host ending in "//" still joins the path with a single slash.
QString withoutTrailingSlashes(QString text)
{
    while (text.endsWith(u'/')) {
        text.chop(1);
    }
    return text;
}
} // namespace

QString cpqServiceRoot(const QString& host)
{
    return withoutTrailingSlashes(host.trimmed()) + QStringLiteral("/cpp/camosWebAPIService");
}

QString cpqCartItemsUrl(const QString& serviceRoot)
{
    return withoutTrailingSlashes(serviceRoot) + QStringLiteral("/api/stateless/v1.0.0/cart-items");
}

HttpRequest cpqCartRequest(const QString& serviceRoot, const QString& userAgent, const QByteArray& json)
{
    HttpRequest request;
    request.method = "POST";
    request.url = cpqCartItemsUrl(serviceRoot);
    request.headers = {{"User-Agent", userAgent.toUtf8()},
                       {"Connection", "keep-alive"},
                       {"Content-Type", "application/json"},
                       {"CWA_STATELESS_CMDLN", "CPQConnect"}};
    request.body = json;
    return request;
}

CpqCartAnswer postCpqCart(HttpTransport& transport, const QString& serviceRoot, const QString& userAgent,
                          const QByteArray& json)
{
    const HttpResponse response = transport.send(cpqCartRequest(serviceRoot, userAgent, json));
    CpqCartAnswer answer;
    answer.status = response.status;
    // Status 0 means no answer arrived, so the transport's status text explains why; otherwise the
    // body is read as UTF-8.
    answer.text = response.status == 0 ? response.statusText : QString::fromUtf8(response.body);
    // Text longer than 2000 characters keeps its first 2000 and gets an ellipsis.
    if (answer.text.size() > kMaxAnswerShown) {
        answer.text = answer.text.left(kMaxAnswerShown) + QStringLiteral("…");
    }
    return answer;
}

} // namespace kx
