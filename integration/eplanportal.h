#pragma once

#include "integration/processstarter.h"

#include <QString>
#include <QStringList>

namespace kx {

// The EPLAN Data Portal client programs in the program folder.
namespace eplan {
inline constexpr char kClient[] = "EplanDataPortal/EplanDataPortalAPI";
inline constexpr char kFormerClient[] = "EplanDataPortal/EplanDataPortalExtern";
// The child's environment variable that carries the personal access token.
inline constexpr char kTokenVariable[] = "EPLAN_PAT";
// Tokens are short; a longer text is a paste gone wrong.
inline constexpr int kMaxTokenLength = 4096;
// The download-server folder of the current client.
inline constexpr char kDownloadFolder[] = "/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/EPLAN/";
} // namespace eplan

enum class EplanClientKind { None, Current, Former };
// Which client the program folder (ending with "/") holds; the current one wins.
EplanClientKind eplanClientIn(const QString& exeFolder);

// Why a token cannot be used ("" when it can): line breaks or an absurd length.
QString eplanTokenProblem(const QString& token);

// The part numbers of a selection, each followed by ";".
QString eplanPartsText(const QStringList& partNos);

// The client's start: its method and parts as arguments and the token only in the child's
// environment, so that no other user of the machine sees it in the process list.
ProcessStarter::Request eplanClientRequest(const QString& exeFolder, const QString& token, const QString& method,
                                           const QString& parts);

// The "update needed" message of the former client.
QString eplanUpdateNeededTitle();
QString eplanUpdateNeededText();

} // namespace kx
