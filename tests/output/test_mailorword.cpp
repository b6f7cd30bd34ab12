/*
 * Tests MailOrWord, which writes a report either as an unsent .eml mail draft or as an .html
 * document into a given folder, then passes the file's URL to an opener callback injected in the
 * constructor. send returns an empty string on success, and lastFile names the file it wrote. The
 * tests read that file back and check the headers, the base64 body and the line lengths, that the
 * subject is cleaned and encoded, and the fixed failure text with the opener's reason appended.
 */
#include "output/mailorword.h"
#include "qtprinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file fails the content
// checks instead of throwing.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray bodyOf(const QByteArray& eml)
{
    // The headers end at the first blank line. Everything after it is the body.
    const qsizetype blank = eml.indexOf("\r\n\r\n");
    // The base64 body is wrapped with CRLF, so the breaks are removed before decoding to compare
    // with the sent HTML.
    return QByteArray::fromBase64(eml.mid(blank + 4).replace("\r\n", ""));
}

} // namespace

TEST(MailOrWord, DraftIsAnUnsentHtmlMailOpenedWithTheDesktopHandler)
{
    QTemporaryDir dir;
    QUrl opened;
    MailOrWord sender(
        [&](const QUrl& url, QString*) {
            opened = url;
            return true;
        },
        dir.path());
    // 213 bytes become 284 base64 characters, so the body must wrap over several lines and the
    // 78-character limit below is really exercised.
    const QByteArray html = QByteArray("<body>") + QByteArray(200, 'x') + "</body>";
    // The third argument false selects the mail draft, and the opener reports success, so send
    // returns an empty string.
    EXPECT_TRUE(sender.send(QStringLiteral("CAD: Cylinder KSC-10 100 "), html, false).isEmpty());
    EXPECT_EQ(opened, QUrl::fromLocalFile(sender.lastFile()));
    EXPECT_TRUE(sender.lastFile().endsWith(QStringLiteral(".eml")));
    const QByteArray eml = readAll(sender.lastFile());
    EXPECT_TRUE(eml.startsWith(
        "X-Unsent: 1\r\nSubject: CAD: Cylinder KSC-10 100 \r\nMIME-Version: 1.0\r\n"
        "Content-Type: text/html; charset=\"utf-8\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"));
    EXPECT_EQ(bodyOf(eml), html);
    for (const QByteArray& line : eml.split('\n')) {
        EXPECT_LE(line.size(), 78) << "mail lines stay short";
    }
}

TEST(MailOrWord, SubjectCannotAddHeadersAndNonAsciiIsEncoded)
{
    // CR and LF are each turned into a space ("A\r\nBcc" becomes "A  Bcc"), so the subject cannot
    // start a header line of its own.
    const QByteArray injected = MailOrWord::emlDraft(QStringLiteral("A\r\nBcc: x@y.test"), "<b/>");
    EXPECT_TRUE(injected.contains("Subject: A  Bcc: x@y.test\r\n"));
    EXPECT_FALSE(injected.contains("\r\nBcc:"));
    // A non-ASCII subject is written as a UTF-8 base64 encoded word, =?UTF-8?B?...?=.
    const QByteArray umlaut = MailOrWord::emlDraft(QStringLiteral("Zylinder ä"), "<b/>");
    EXPECT_TRUE(umlaut.contains(
        QByteArray("Subject: =?UTF-8?B?" + QStringLiteral("Zylinder ä").toUtf8().toBase64() + "?=\r\n")));
}

TEST(MailOrWord, WordDocumentAndTheFailureText)
{
    QTemporaryDir dir;
    MailOrWord sender(
        [](const QUrl&, QString* reason) {
            *reason = QStringLiteral("no handler");
            return false;
        },
        dir.path());
    // true selects the HTML document. The opener fails, so send returns the fixed text, CRLF and
    // the reason the opener wrote.
    EXPECT_EQ(sender.send(QString(), "<b>R</b>", true), "Could not start Outlook or Word Task\r\nno handler");
    EXPECT_TRUE(sender.lastFile().endsWith(QStringLiteral(".html")));
    const QByteArray document = readAll(sender.lastFile());
    EXPECT_TRUE(document.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(document.contains("<b>R</b>"));

    // A null opener and a folder that does not exist still give the same fixed prefix.
    MailOrWord nowhere(nullptr, dir.path() + QStringLiteral("/missing/folder"));
    EXPECT_TRUE(nowhere.send(QString(), "<b/>", false)
                    .startsWith(QStringLiteral("Could not start Outlook or Word Task\r\n")));
}
