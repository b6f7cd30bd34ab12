#pragma once

#include <QLabel>
#include <functional>

namespace kx {

// The starter of a chosen browser; the launcher feature plugs in here. Returns false when the
// browser could not be started.
class BrowserLauncher
{
public:
    virtual ~BrowserLauncher() = default;
    virtual bool openInBrowser(const QString& url, int browserTarget) = 0;
};

// Opens link targets the way the settings ask: the desktop's default handler, or a browser.
class LinkOpener
{
public:
    explicit LinkOpener(QString exeFolder) : m_exeFolder(std::move(exeFolder)) {}

    void setBrowserChoice(int choice) { m_browserChoice = choice; }
    int browserChoice() const { return m_browserChoice; }
    void setBrowserLauncher(BrowserLauncher* launcher) { m_launcher = launcher; }
    // Called once when a chosen browser cannot be used and the default handler steps in.
    void setNotice(std::function<void(const QString&)> notice) { m_notice = std::move(notice); }
    // The desktop call; tests replace it.
    void setDesktopOpener(std::function<bool(const QString&)> opener) { m_desktop = std::move(opener); }

    bool open(const QString& link);
    // A SendLink browser target (2 Firefox, 3 Chrome, 4 and 7 Edge) whatever the settings say;
    // the default handler when that browser cannot be started here.
    bool openInBrowser(const QString& url, int browserTarget);
    // The desktop's own handler, whatever browser is chosen (downloads, folders, a written
    // workbook, a mail draft).
    bool openWithDesktop(const QString& target);
    // A local file or folder with the desktop's default handler (an extracted PDF, the program
    // folder), whatever browser the settings choose.
    bool openFile(const QString& path) { return !path.isEmpty() && openWithDesktop(path); }

private:

    QString m_exeFolder;
    int m_browserChoice = 0;
    BrowserLauncher* m_launcher = nullptr;
    std::function<void(const QString&)> m_notice;
    std::function<bool(const QString&)> m_desktop;
    bool m_noticeShown = false;
};

// A label that holds a link target: a click opens it, hovering shows the hover font. Most of
// them stay hidden and only carry the current article's addresses for the commands.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString& name, QWidget* parent = nullptr);

    QString link() const { return m_link; }
    void setLink(const QString& link);
    void setOpener(LinkOpener* opener) { m_opener = opener; }
    // Opens the target (the click does the same).
    bool openLink();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_link;
    LinkOpener* m_opener = nullptr;
};

} // namespace kx
