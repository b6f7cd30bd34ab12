/*
 * Builds the address and the request of the CAD-configuration service, sends one GET through the
 * given transport and reads two values from its XML answer.
 */
#include "services/cadconfiguration.h"

#include "services/httptransport.h"
#include "services/spareparts.h"
#include "services/xmlutil.h"

namespace kx {

QString cadConfigurationServiceUrl(const QString& setting, const QString& shopBaseUrl)
{
    // A setting of only blanks counts as absent; a non-blank one is returned trimmed.
    if (!setting.trimmed().isEmpty()) {
        return setting.trimmed();
    }
    return shopBaseUrl + QStringLiteral("cat/tarvel/tarvel.asp");
}

QString cadConfigurationRequestUrl(const CadConfigurationAccount& account, const QString& partNo,
                                   const QString& id1, const QString& id2)
{
    return account.serviceUrl + QStringLiteral("?xR=VESK3WebCadenasV2&xU=") + urlEncodeIdentCode(account.user) +
           QStringLiteral("&xP=") + urlEncodeIdentCode(account.password) + QStringLiteral("&IDCODE1=") +
           urlEncodeIdentCode(id1) + QStringLiteral("&IDCODE2=") + urlEncodeIdentCode(id2) +
           QStringLiteral("&PartNo=") + urlEncodeIdentCode(partNo) + QStringLiteral("&XMLOnly=X");
}

CadConfigurationValues parseCadConfigurationAnswer(const QByteArray& body)
{
    CadConfigurationValues values;
    pugi::xml_document document;
    if (!xml::load(document, QString::fromUtf8(body))) {
        return values;
    }
    values.parameters = xml::selectText(
        document, "/Tarvel:Document/Tarvel:ApplicationParameter/TarvelDocument/CADParameters");
    values.configured = xml::selectText(
        document, "/Tarvel:Document/Tarvel:ApplicationParameter/TarvelDocument/CADIsConfigured");
    return values;
}

CadConfigurationAnswer requestCadConfiguration(HttpTransport& transport, const CadConfigurationAccount& account,
                                               const QString& partNo, const QString& id1, const QString& id2)
{
    HttpRequest request;
    request.method = "GET";
    request.url = cadConfigurationRequestUrl(account, partNo, id1, id2);
    // An account with neither user nor password is not flagged as carrying credentials in the URL.
    request.credentialsInUrl = !account.user.isEmpty() || !account.password.isEmpty();
    request.headers.append({"User-Agent", account.userAgent.toUtf8()});
    const HttpResponse response = transport.send(request);
    CadConfigurationAnswer answer;
    answer.status = response.status;
    // Status 0 is taken as no answer at all; the transport's status text, or "No answer" when it
    // has none, becomes the failure.
    if (response.status == 0) {
        QString message = response.statusText.isEmpty() ? QStringLiteral("No answer") : response.statusText;
        // The account's password is no business of a message box.
        if (!account.password.isEmpty()) {
            message.replace(account.password, QStringLiteral("***"));
            // The encoded form is masked too, in case the message quotes the request URL, where
            // the password appears encoded.
            message.replace(urlEncodeIdentCode(account.password), QStringLiteral("***"));
        }
        answer.failure = message;
        return answer;
    }
    // Any other status, such as 404, returns the status with empty values and no failure, so
    // complete() is false.
    if (response.status == 200) {
        answer.values = parseCadConfigurationAnswer(response.body);
    }
    return answer;
}

} // namespace kx
