#pragma once

// The request and paging loop shared by the hub's datasheet, unit and media clients.

#include "services/graphql.h"
#include "services/httptransport.h"
#include "services/pdhdatasheet.h"

#include <QJsonObject>
#include <functional>

namespace kx::pdh {

struct PageInfo
{
    bool hasNextPage = false;
    QString endCursor;
};

// How one family of requests reports its failures.
struct ErrorKind
{
    // "Error retrieving datasheet from DID OzarEzu: " or the media-asset text.
    QString prefix;
    // Throws the family's exception class with the message.
    std::function<void(const QString&)> raise;
    // True for exceptions of the family's own class, which pass unchanged.
    std::function<bool(const std::exception&)> isOwn;
};
ErrorKind datasheetErrors();
ErrorKind mediaErrors();

// Sends one request; a status other than 200 raises the family's transport error.
QByteArray sendPage(HttpTransport& transport, const PdhEndpoint& endpoint,
                    const GraphQlRequestBuilder& builder, const ErrorKind& errors);

// Runs fn over a page's answer; every failure but the family's own becomes its processing error
// with the answer (shortened) attached.
void processPage(const QByteArray& answer, const ErrorKind& errors,
                 const std::function<void(const QJsonObject&)>& fn);

// Reads pageInfo.
PageInfo readPageInfo(const QJsonObject& connection);

// Sends pages until the answer has no next page; readPage returns the page's info, or nothing
// when the page ends the loop.
void pageThrough(HttpTransport& transport, const PdhEndpoint& endpoint, GraphQlRequestBuilder& builder,
                 const ErrorKind& errors,
                 const std::function<std::optional<PageInfo>(const QJsonObject&)>& readPage);

int articleIdNumber(const QString& articleId);

} // namespace kx::pdh
