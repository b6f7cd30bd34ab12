#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace kx {

// Our counterpart of handing a report to Outlook or Word: an unsent e-mail draft (.eml with an
// HTML body) or an HTML document, written to the temporary folder and opened with the desktop's
// handler for that file type.
class MailOrWord
{
public:
    // Opens a local file with the desktop's handler; false with a reason when nothing opens it.
    using Opener = std::function<bool(const QUrl& file, QString* reason)>;

    // opener: nullptr uses QDesktopServices.
    explicit MailOrWord(Opener opener = nullptr, QString folder = QString());

    // Writes and opens the draft or the document. On failure the message to show is returned:
    // "Could not start Outlook or Word Task" + CR LF + the reason. Empty on success.
    QString send(const QString& subject, const QByteArray& html, bool toWord);

    // The path of the last file written (tests and diagnostics).
    QString lastFile() const { return m_lastFile; }

    // The draft's bytes: headers that mark it unsent, the subject (RFC 2047 when not ASCII,
    // line breaks removed so a value cannot add headers), and the HTML body in base64.
    static QByteArray emlDraft(const QString& subject, const QByteArray& html);
    static QByteArray htmlDocument(const QByteArray& html);

    static QString failurePrefix() { return QStringLiteral("Could not start Outlook or Word Task\r\n"); }

private:
    Opener m_opener;
    QString m_folder;
    QString m_lastFile;
};

} // namespace kx
