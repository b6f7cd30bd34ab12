/*
 * Turns a quick-start template into a concrete command in two passes: environment variables first,
 * then the article and search placeholders. The result is then classified as a program start, a
 * document or a web link. Word splitting is left to QProcess.
 */
#include "app/quickstart.h"

#include <QProcess>
#include <QRegularExpression>

namespace kx {

namespace {
// A marker the maker's sibling tools put in their command lines: such commands are programs,
// not documents.
const QString kProcessMarker = QStringLiteral("RovarAvezOzev");
} // namespace

QString expandQuickStartCommand(const QString& command, const QuickStartValues& values,
                                const QHash<QString, QString>& environment)
{
    // A variable is a % sign, one or more characters that are neither % nor whitespace, and a
    // closing %. So "%PATH%" matches, but "5 % of %" does not.
    static const QRegularExpression variable(QStringLiteral("%([^%\\s]+)%"));
    QString text;
    qsizetype last = 0;
    auto it = variable.globalMatch(command);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        text += QStringView(command).mid(last, match.capturedStart() - last);
        // Names are looked up upper-cased, so "%path%" finds PATH. A name missing from the
        // environment, such as %partno%, is kept as written so the placeholder pass below still
        // sees it.
        const auto found = environment.constFind(match.captured(1).toUpper());
        text += found != environment.constEnd() ? *found : match.captured(0);
        last = match.capturedEnd();
    }
    text += QStringView(command).mid(last);
    while (text.endsWith(u' ')) {
        text.chop(1);
    }

    // section with -1 takes the last blank-separated word: "AB 12345" gives "12345".
    const QString customerWord = values.customerNo.trimmed().section(u' ', -1);
    text.replace(QStringLiteral("%customerno%"), customerWord);
    // The placeholders %additionalinformation1% to %additionalinformation9% take array entries 0
    // to 8.
    for (int i = 0; i < 9; ++i) {
        text.replace(QStringLiteral("%additionalinformation%1%").arg(i + 1), values.additionalInformation[size_t(i)]);
    }
    text.replace(QStringLiteral("%additionalsearchkey%"), values.additionalSearchKey);
    text.replace(QStringLiteral("%partno%"), values.partNo);
    text.replace(QStringLiteral("%type%"), values.typeCode);
    // The text before the first '-' is used: "ABC-12-X" gives "ABC". A type code without '-' is
    // used whole.
    text.replace(QStringLiteral("%typeshort%"), values.typeCode.section(u'-', 0, 0));
    QString matchcode = values.typeCode;
    // Drops + - / blank . and comma: "AB-12/3.4" gives "AB1234".
    for (const QChar c : {u'+', u'-', u'/', u' ', u'.', u','}) {
        matchcode.remove(c);
    }
    text.replace(QStringLiteral("%matchcode%"), matchcode);
    text.replace(QStringLiteral("%edit1%"), values.edit1);
    text.replace(QStringLiteral("%edit2%"), values.edit2);
    text.replace(QStringLiteral("%exedir%"), values.exeFolder);
    return text;
}

QuickStartAction quickStartAction(const QString& expanded)
{
    if (expanded.contains(kProcessMarker)) {
        return QuickStartAction::StartProcess;
    }
    // The marker check comes first, so a text with the marker starts a process even if it begins
    // with "http". The "http" test is case-sensitive.
    if (!expanded.startsWith(QLatin1String("http"))) {
        return QuickStartAction::OpenDocument;
    }
    return QuickStartAction::OpenWebLink;
}

QStringList splitCommandLine(const QString& commandLine)
{
    return QProcess::splitCommand(commandLine);
}

} // namespace kx
