/*
 * Wraps every write the program makes to the system clipboard and keeps the two markers the
 * clipboard monitor reads. m_copyInProgress is raised only around a write itself, while
 * m_ownChange is raised by a marking copy and stays set until consumeOwnChange reads it. All
 * writes go through clipboard(), so a clipboard passed to the constructor replaces the
 * application's, for example in tests. The two-format copy then waits m_settleMs while still
 * dispatching events, so the monitor handles that change before the command goes on.
 */
#include "output/clipboardservice.h"

#include "output/clipboardenvelope.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScopeGuard>
#include <QTimer>

namespace kx {

ClipboardService::ClipboardService(QClipboard* clipboard, QObject* parent)
    : QObject(parent), m_clipboard(clipboard)
{}

QClipboard* ClipboardService::clipboard() const
{
    // A clipboard given to the constructor wins; otherwise the application's clipboard is asked
    // for on each call rather than stored.
    return m_clipboard ? m_clipboard : QGuiApplication::clipboard();
}

bool ClipboardService::consumeOwnChange()
{
    // Reading and clearing happen in one step, so one change is claimed only once: a second call
    // returns false until another marking copy.
    const bool own = m_ownChange;
    m_ownChange = false;
    return own;
}

QString ClipboardService::windowsHtmlFormat()
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\"");
}

void ClipboardService::setPlainText(const QString& text)
{
    if (QClipboard* board = clipboard()) {
        board->setText(text);
    }
}

void ClipboardService::copyText(const QString& text, bool markOwn)
{
    if (markOwn) {
        m_copyInProgress = true;
        m_ownChange = true;
    }
    // The CR LF makes the text a complete memo line: "ABC" goes on the clipboard as "ABC\r\n".
    setPlainText(text + QStringLiteral("\r\n"));
    if (markOwn) {
        m_copyInProgress = false;
    }
}

void ClipboardService::copyFieldSelection(const QString& text)
{
    m_copyInProgress = true;
    // The guard clears the marker on every way out of the function, including an exception thrown
    // by the write.
    const auto cleared = qScopeGuard([this] { m_copyInProgress = false; });
    setPlainText(text);
}

void ClipboardService::copyImage(const QImage& image)
{
    m_copyInProgress = true;
    m_ownChange = true;
    if (QClipboard* board = clipboard()) {
        board->setImage(image);
    }
    m_copyInProgress = false;
}

void ClipboardService::copyLines(const QString& lines)
{
    m_copyInProgress = true;
    m_ownChange = true;
    setPlainText(lines);
    m_copyInProgress = false;
}

void ClipboardService::putHtmlAndText(const QString& text, const QByteArray& html)
{
    try {
        m_ownChange = true;
        if (QClipboard* board = clipboard()) {
            // setMimeData hands ownership of this object to the clipboard.
            auto* mime = new QMimeData;
            // Without HTML, only the plain text is offered.
            if (!html.isEmpty()) {
                mime->setData(QStringLiteral("text/html"), html);
#ifdef Q_OS_WIN
                // Windows programs read the envelope with its offsets, zero-terminated.
                mime->setData(windowsHtmlFormat(), wrapClipboardHtml(html) + '\0');
#endif
            }
            mime->setText(text);
            board->setMimeData(mime);
        }
    } catch (...) {
        // A clipboard held by another program must not end the command; nothing is reported.
    }
    // A zero or negative setting skips the wait; the local loop keeps delivering events, the
    // clipboard-change signal among them, until the timer quits it.
    if (m_settleMs > 0) {
        QEventLoop loop;
        QTimer::singleShot(m_settleMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace kx
