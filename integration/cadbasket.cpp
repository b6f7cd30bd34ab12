/*
 * Builds and writes the job file that hands a list of articles to the CAD basket tool, and
 * assembles the argument lists for that tool and for the compare command. cadBasketTakesRow
 * decides which rows become articles, cadBasketJobText turns them into CR LF text,
 * writeCadBasketJobFile stores that text in a temporary file that outlives this program's handle,
 * and cadBasketArguments passes the file's path on. Starting the programs happens elsewhere.
 */
#include "integration/cadbasket.h"

#include <QDir>
#include <QStringConverter>
#include <QStringEncoder>
#include <QTemporaryFile>

namespace kx {

bool cadBasketTakesRow(const QString& kindCode, bool isGroupHeading)
{
    // An empty or unknown kind code is taken; only the three listed codes and headings are
    // refused.
    return !isGroupHeading && kindCode != QLatin1String("F") && kindCode != QLatin1String("A") &&
           kindCode != QLatin1String("O");
}

QString cadBasketJobText(const std::vector<CadBasketArticle>& articles)
{
    const QString crlf = QStringLiteral("\r\n");
    // The header line is written even for an empty vector, so no articles gives one line.
    QString text = QStringLiteral("FILETYPE=REVIdezuz_Tool_ASCII_File") + crlf;
    for (const CadBasketArticle& a : articles) {
        // Values are appended as they stand, with no escaping; the type code fills both FA and TB.
        text += QStringLiteral("START:") + crlf + QStringLiteral("PN:=") + a.partNo + crlf + QStringLiteral("O1:=") +
                a.o1 + crlf + QStringLiteral("O2:=") + a.o2 + crlf + QStringLiteral("FA:=") + a.typeCode + crlf +
                QStringLiteral("TB:=") + a.typeCode + crlf + QStringLiteral("XH:=") + a.xh + crlf +
                QStringLiteral("CA:=") + a.ca + crlf + QStringLiteral("END:") + crlf;
    }
    return text;
}

QString writeCadBasketJobFile(const QString& jobText, QString* error)
{
    // QTemporaryFile replaces the XXXXXX with unique characters, so parallel jobs never share a
    // file.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/KestrixCadBasket_XXXXXX.txt"));
    // The tool reads the file after this program let go of it.
    file.setAutoRemove(false);
    if (!file.open()) {
        if (error) {
            *error = file.errorString();
        }
        return {};
    }
    // Narrowed right after creation, before any job text is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The system's locale encoding, not UTF-8, is used for the bytes written.
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(jobText);
    // Because auto-removal is off, a short write or failed flush must delete the file here, or a
    // partial job would stay in the temporary folder.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error) {
            *error = file.errorString();
        }
        file.remove();
        return {};
    }
    // The file is closed when it goes out of scope but stays on disk for the tool.
    return file.fileName();
}

QStringList cadBasketArguments(const QString& jobFile)
{
    return {QStringLiteral("-job=") + jobFile};
}

QStringList cadCompareArguments(const QString& compareScript, const QString& first, const QString& second)
{
    return {QStringLiteral("-script"), compareScript, QStringLiteral("-TNR1"), first, QStringLiteral("-TNR2"),
            second};
}

} // namespace kx
