/*
 * Hands an HTML report to the desktop either as an unsent e-mail draft or as an HTML document.
 * send() picks the format, writes the bytes into a new temporary file in the configured folder,
 * and passes the file's URL to the opener, which is replaceable so tests can avoid the desktop.
 */
#include "output/mailorword.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryFile>

namespace kx {

namespace {

bool openWithDesktop(const QUrl& file, QString* reason)
{
    if (QDesktopServices::openUrl(file)) {
        return true;
    }
    *reason = QStringLiteral("No program is registered to open ") + file.toLocalFile();
    return false;
}

bool isAscii(const QString& text)
{
    for (QChar c : text) {
        // Only printable ASCII passes; a tab or any control character also sends the subject
        // through the encoded-word form.
        if (c.unicode() > 0x7e || c.unicode() < 0x20) {
            return false;
        }
    }
    return true;
}

} // namespace

MailOrWord::MailOrWord(Opener opener, QString folder)
    : m_opener(opener ? std::move(opener) : Opener(openWithDesktop)),
      m_folder(folder.isEmpty() ? QDir::tempPath() : std::move(folder))
{}

QByteArray MailOrWord::emlDraft(const QString& subject, const QByteArray& html)
{
    QString cleanSubject = subject;
    // Line breaks are replaced before the ASCII test, so a subject that is plain apart from them
    // stays unencoded.
    cleanSubject.replace(u'\r', u' ').replace(u'\n', u' ');
    QByteArray subjectField;
    if (isAscii(cleanSubject)) {
        subjectField = cleanSubject.toLatin1();
    } else {
        subjectField = "=?UTF-8?B?" + cleanSubject.toUtf8().toBase64() + "?=";
    }
    QByteArray body = html.toBase64();
    QByteArray wrapped;
    // Base64 lines of 76 characters, each ended with CR LF: a 100-byte body gives 136 characters,
    // split into 76 and 60. An empty body adds no lines.
    for (qsizetype i = 0; i < body.size(); i += 76) {
        wrapped += body.mid(i, 76) + "\r\n";
    }
    return "X-Unsent: 1\r\n"
           "Subject: " +
           subjectField +
           "\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/html; charset=\"utf-8\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "\r\n" +
           wrapped;
}

QByteArray MailOrWord::htmlDocument(const QByteArray& html)
{
    return "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head>\r\n" + html + "\r\n</html>\r\n";
}

QString MailOrWord::send(const QString& subject, const QByteArray& html, bool toWord)
{
    QTemporaryFile file(
        m_folder + (toWord ? QStringLiteral("/Kestrix-XXXXXX.html") : QStringLiteral("/Kestrix-XXXXXX.eml")));
    // The mail or word program reads the file after we return.
    file.setAutoRemove(false);
    if (!file.open()) {
        return failurePrefix() + file.errorString();
    }
    const QByteArray bytes = toWord ? htmlDocument(html) : emlDraft(subject, html);
    // A short write or failed flush deletes the partial file, since auto-removal is off.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.remove();
        return failurePrefix() + reason;
    }
    m_lastFile = file.fileName();
    file.close();
    QString reason;
    // When the opener fails, the written file stays and lastFile() still names it.
    if (!m_opener(QUrl::fromLocalFile(m_lastFile), &reason)) {
        return failurePrefix() + reason;
    }
    return {};
}

} // namespace kx
