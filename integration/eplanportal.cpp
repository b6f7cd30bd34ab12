/*
 * Finds which portal client sits in the program folder and checks a pasted access token. It also
 * builds the client's command line from a method name and a ;-terminated part list, with the token
 * passed only through the child's environment.
 */
#include "integration/eplanportal.h"

#include <QFileInfo>

namespace kx {

EplanClientKind eplanClientIn(const QString& exeFolder)
{
    // exeFolder must end with a separator, since the client paths are appended to it directly.
    if (QFileInfo(exeFolder + QLatin1String(eplan::kClient)).isFile()) {
        return EplanClientKind::Current;
    }
    if (QFileInfo(exeFolder + QLatin1String(eplan::kFormerClient)).isFile()) {
        return EplanClientKind::Former;
    }
    return EplanClientKind::None;
}

QString eplanTokenProblem(const QString& token)
{
    if (token.contains(u'\n') || token.contains(u'\r')) {
        return QStringLiteral("The EPLAN access token must be a single line.");
    }
    if (token.size() > eplan::kMaxTokenLength) {
        return QStringLiteral("The EPLAN access token is too long (%1 characters, at most %2).")
            .arg(token.size())
            .arg(eplan::kMaxTokenLength);
    }
    return {};
}

QString eplanPartsText(const QStringList& partNos)
{
    QString text;
    for (const QString& partNo : partNos) {
        // Every number, the last one too, gets a trailing separator: {"1", "2"} gives "1;2;", and
        // an empty list gives an empty text.
        text += partNo + u';';
    }
    return text;
}

ProcessStarter::Request eplanClientRequest(const QString& exeFolder, const QString& token, const QString& method,
                                           const QString& parts)
{
    ProcessStarter::Request request;
    request.program = exeFolder + QLatin1String(eplan::kClient);
    // Each value follows its switch with a leading "-": method Foo gives "/Methode" "-Foo".
    request.arguments = {QStringLiteral("/Methode"), u'-' + method, QStringLiteral("/Parts"), u'-' + parts};
    request.environment.insert(QLatin1String(eplan::kTokenVariable), token);
    return request;
}

QString eplanUpdateNeededTitle()
{
    return QStringLiteral("EPLAN Data Portal - update needed");
}

QString eplanUpdateNeededText()
{
    return QStringLiteral("The access method to EPLAN data portal has changed.\r\n\r\n"
                          "Please proceed as following:\r\n\r\n"
                          "1. Download EplanDataPortal.zip\r\n"
                          "2. UnZip EPLANDataPortal.zip to same directory as Kestrix.exe");
}

} // namespace kx
