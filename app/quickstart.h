#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

namespace kx {

// The article and search state a quick-start command can refer to.
struct QuickStartValues
{
    QString customerNo; // text of the customer-number box; its last word is used
    std::array<QString, 9> additionalInformation;
    QString additionalSearchKey;
    QString partNo;
    QString typeCode;
    QString edit1;
    QString edit2;
    QString exeFolder; // without trailing separator
};

// How a finished quick-start command is carried out.
enum class QuickStartAction {
    StartProcess, // the whole text is a command line, started without a shell
    OpenDocument, // opened by the desktop's handler
    OpenWebLink,  // opened in the chosen browser
};

// Expands %NAME% environment variables that exist, trims trailing blanks, then replaces the
// placeholders (%customerno%, %additionalinformation1%..9, %additionalsearchkey%, %partno%,
// %type%, %typeshort%, %matchcode%, %edit1%, %edit2%, %exedir%) with exact letter case.
QString expandQuickStartCommand(const QString& command, const QuickStartValues& values,
                                const QHash<QString, QString>& environment);

QuickStartAction quickStartAction(const QString& expanded);

// The program and its arguments of a StartProcess command line (quotes group words).
QStringList splitCommandLine(const QString& commandLine);

} // namespace kx
