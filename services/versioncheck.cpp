/*
 * Builds the version request, pulls the version out of its answer, compares versions and decides
 * when the automatic check is due; fetchLatestVersion joins the first two through an
 * HttpTransport.
 */
#include "services/versioncheck.h"

#include <QRegularExpression>
#include <cmath>

namespace kx {

HttpRequest versionRequest(const QString& site)
{
    HttpRequest request;
    request.method = "GET";
    // The path is appended as is, so site must already end with "/".
    request.url = site + QStringLiteral("swd/8cad4db7-1a34-4f61-9787-b3b042d8470c/version/");
    request.headers.append(qMakePair(QByteArray("User-Agent"), QByteArray("kestrix")));
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml")));
    return request;
}

QString latestVersionFromAnswer(const QByteArray& body)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = QString::fromUtf8(body).split(lineEnd);
    if (lines.size() < 4) {
        return QString::fromLatin1(kNoVersion);
    }
    QString version = lines.at(3);
    // The removals run in this order. Example: "  <versionId>2025.10</versionId>" loses
    // "versionId>" twice, giving "  <2025.10</", then loses "<", "/" and the blanks, leaving
    // "2025.10".
    for (const QString& removal :
         {QStringLiteral("versionId>"), QStringLiteral("<"), QStringLiteral("/"), QStringLiteral(" ")}) {
        version.remove(removal, Qt::CaseSensitive);
    }
    // A version is a short text: anything longer is no answer to show in a dialog.
    const bool plausible = version.startsWith(QLatin1String("20")) && version.size() <= kMaxVersionLength;
    return plausible ? version : QString::fromLatin1(kNoVersion);
}

bool isNewerVersion(const QString& installed, const QString& latest)
{
    return latest != QLatin1String(kNoVersion) && QString::compare(installed, latest, Qt::CaseSensitive) < 0;
}

VersionAnswer fetchLatestVersion(HttpTransport& transport, const QString& site)
{
    VersionAnswer answer;
    try {
        const HttpResponse response = transport.send(versionRequest(site));
        // reached is true for any HTTP status; a status other than 200 still leaves latest at
        // kNoVersion.
        answer.reached = response.status != 0;
        if (response.status == 200) {
            answer.latest = latestVersionFromAnswer(response.body);
        }
    } catch (...) {
        // Whatever went wrong, the check only knows that it found nothing.
    }
    return answer;
}

bool versionCheckDue(double lastChecked, double today)
{
    // Only whole days count. With last 45000.9 and today 45003.1 the gap is 45003 − 45000 = 3, so
    // the check is due; with today 45002.99 the gap is 2, so it is not.
    return std::floor(today) - std::floor(lastChecked) > 2.0;
}

} // namespace kx
