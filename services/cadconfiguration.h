#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kx {

class HttpTransport;

// The maker's CAD-configuration service: asked by the parts list's CAD basket about a configured
// article, it answers with the CAD parameters of the article's codes.
struct CadConfigurationAccount
{
    // The service's address without query.
    QString serviceUrl;
    QString user;
    QString password;
    // The client identification, sent as User-Agent.
    QString userAgent;
};

// The service address: the setting when given, else the shop of the language +
// "cat/tarvel/tarvel.asp".
QString cadConfigurationServiceUrl(const QString& setting, const QString& shopBaseUrl);

// The request: "?xR=VESK3WebCadenasV2&xU=" + user + "&xP=" + password + "&IDCODE1=" + ID1 +
// "&IDCODE2=" + ID2 + "&PartNo=" + part number + "&XMLOnly=X", every value encoded with
// urlEncodeIdentCode so that a part number from a file cannot add parameters of its own.
QString cadConfigurationRequestUrl(const CadConfigurationAccount& account, const QString& partNo,
                                   const QString& id1, const QString& id2);

// The two values the basket needs of an answer.
struct CadConfigurationValues
{
    QString parameters; // .../TarvelDocument/CADParameters
    QString configured; // .../TarvelDocument/CADIsConfigured
    // Both present: the article goes into the job.
    bool complete() const { return !parameters.isEmpty() && !configured.isEmpty(); }
};
// Reads the text of the first node of "/Tarvel:Document/Tarvel:ApplicationParameter/
// TarvelDocument/CADParameters" and ".../CADIsConfigured" (names as written, prefix included).
// An answer that is not XML gives two empty texts; entity declarations are never expanded.
CadConfigurationValues parseCadConfigurationAnswer(const QByteArray& body);

// What one request gave.
struct CadConfigurationAnswer
{
    // No answer at all (refused, time-out, too large): the message says why, without the
    // account's password.
    std::optional<QString> failure;
    int status = 0;
    // Read only from a 200 answer.
    CadConfigurationValues values;
};
CadConfigurationAnswer requestCadConfiguration(HttpTransport& transport, const CadConfigurationAccount& account,
                                               const QString& partNo, const QString& id1, const QString& id2);

} // namespace kx
