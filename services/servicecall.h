#pragma once

#include "services/httptransport.h"

#include <QByteArray>
#include <QString>

namespace kx {

// A POST to the API gateway with the headers every service sends, in their fixed order:
// Content-type, Cache-Control (only for the product-data hub), Authorization (the bare key),
// User-Agent (only when not blank).
HttpRequest gatewayRequest(const QString& url, const QByteArray& contentType, const QString& key,
                           const QString& userAgent, const QByteArray& body, bool noCache = false);

// "<status> <status text>", the tail of every transport error message.
QString statusLine(const HttpResponse& response);

} // namespace kx
