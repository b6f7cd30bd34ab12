#pragma once

#include "services/httptransport.h"

#include <QString>

namespace kx {

// The answer of a version check when nothing usable came back.
inline constexpr const char* kNoVersion = "-1";

// The version request: a GET of the maker's web site (site ends with "/") with the program's own
// user agent and no credentials.
HttpRequest versionRequest(const QString& site);

// The version in an answer: its fourth line (CR LF, LF or CR end a line) without the element's
// tag characters and blanks, when that starts with "20" and is at most kMaxVersionLength
// characters long; "-1" for anything else, including an answer of fewer than four lines.
inline constexpr qsizetype kMaxVersionLength = 32;
QString latestVersionFromAnswer(const QByteArray& body);

// Versions are compared as texts, by their UTF-16 code units: "2025.09" < "2025.10". An update is
// offered only for a real answer that sorts after the installed version.
bool isNewerVersion(const QString& installed, const QString& latest);

struct VersionAnswer
{
    // False when the site could not be reached at all (no HTTP answer).
    bool reached = false;
    QString latest = QString::fromLatin1(kNoVersion);
};

// FetchLatestVersion without the connection test: the request, then the answer's version when the
// status is 200. Never throws.
VersionAnswer fetchLatestVersion(HttpTransport& transport, const QString& site);

// The automatic check runs when more than two calendar days lie between the day the last one
// started and today. Dates as stored: days since 30 December 1899, the time of day as fraction,
// which does not count.
bool versionCheckDue(double lastChecked, double today);

// Answers larger than this are not version answers; the reading stops there.
inline constexpr qint64 kMaxVersionAnswerBytes = 64 * 1024;

} // namespace kx
