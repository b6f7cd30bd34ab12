#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QClipboard;
class QImage;

namespace kx {

// The program's writes to the system clipboard, with the two markers that let the clipboard
// monitor tell its own changes from the user's: copy-in-progress (only while a copy runs) and
// own-change (set by a copy, consumed by the monitor when it sees the change).
class ClipboardService : public QObject
{
    Q_OBJECT
public:
    // clipboard: nullptr takes the application's clipboard.
    explicit ClipboardService(QClipboard* clipboard = nullptr, QObject* parent = nullptr);

    bool copyInProgress() const { return m_copyInProgress; }
    bool ownChangePending() const { return m_ownChange; }
    // The monitor saw the change: true when it was ours (and the marker is cleared).
    bool consumeOwnChange();
    // Long runs that put text on the clipboard on the way (quick add) pause the monitor with it.
    void setCopyInProgress(bool on) { m_copyInProgress = on; }
    // A clipboard action is about to copy back: its change is the program's own, whatever the
    // copy itself marks.
    void markOwnChange() { m_ownChange = true; }
    // CopyAllClick's short-cut path: the selection of a search field, copied with the
    // copy-in-progress marker set so the monitor does not search what came out of the search
    // field. The marker is cleared afterwards; left set it would silence the monitor for good.
    void copyFieldSelection(const QString& text);

    // CopyTextToClipboard: the text as the only line of a memo, so CR LF follows it.
    void copyText(const QString& text, bool markOwn);
    // A picture (Copy_Drawing, Copy_Photo, Copy_Sym), marked as the program's own.
    void copyImage(const QImage& image);
    // Several lines that already end with CR LF, copied at once with both markers (SAP form).
    void copyLines(const QString& lines);
    // PutHtmlAndTextOnClipboard: HTML (UTF-8) and plain text side by side, then a wait that
    // keeps dispatching events so the monitor sees (and ignores) the change meanwhile.
    void putHtmlAndText(const QString& text, const QByteArray& html);

    // The wait after a two-format copy; tests shorten it.
    void setSettleMilliseconds(int ms) { m_settleMs = ms; }
    int settleMilliseconds() const { return m_settleMs; }

    // The MIME type under which Windows programs read the wrapped HTML.
    static QString windowsHtmlFormat();

private:
    QClipboard* clipboard() const;
    void setPlainText(const QString& text);

    QClipboard* m_clipboard = nullptr;
    bool m_copyInProgress = false;
    bool m_ownChange = false;
    int m_settleMs = 1500;
};

} // namespace kx
