#pragma once

#include "services/httptransport.h"

#include <QByteArray>
#include <QString>

namespace kx {

// The internal configure-price-quote shop's cart service: the basket document is posted to it
// as JSON, and it answers 201 when the items are in the user's cart.

// Service host (the setting CpqServiceHost, or the command line's gateway) + the service's path.
QString cpqServiceRoot(const QString& host);
// The cart-items address below a service root.
QString cpqCartItemsUrl(const QString& serviceRoot);

// The request as the cart service expects it: POST, the client identity as User-Agent, a kept
// connection, JSON, and the stateless command line "CPQConnect".
HttpRequest cpqCartRequest(const QString& serviceRoot, const QString& userAgent, const QByteArray& json);

// What the service said: its status (0 when no answer arrived) and its text, or why there was none.
struct CpqCartAnswer
{
    int status = 0;
    QString text;
};
CpqCartAnswer postCpqCart(HttpTransport& transport, const QString& serviceRoot, const QString& userAgent,
                          const QByteArray& json);

} // namespace kx
