#pragma once

#include "search/onlinesearchsteps.h"
#include "services/httptransport.h"

#include <QByteArray>
#include <QString>

namespace kx {

// Reads the four nodes the program uses; absent nodes and unreadable XML give empty texts.
ItemsXmlArticle readItemsXml(const QString& itemsXml);

QByteArray orderIdBody(const QString& orderId);
// Reads a status-200 answer: the article, or all empty when the service rejects the identifier.
// Throws OrderIdError with the answer text when the answer cannot be read.
ItemsXmlArticle parseOrderIdAnswer(const QByteArray& answer);
// Asks the order-identifier service which configured article an identifier stands for.
ItemsXmlArticle resolveOrderId(HttpTransport& transport, const QString& url, const QString& key,
                               const QString& orderId);

} // namespace kx
