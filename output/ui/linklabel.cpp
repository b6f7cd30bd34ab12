/*
 * LinkOpener sends a link either to the desktop's default handler or to a BrowserLauncher, as the
 * plan from planLinkOpen decides. When the chosen browser cannot be used, it falls back to the
 * desktop. LinkLabel stores a target, shows it as its tool tip, hands it to its opener on a left
 * click and underlines itself while hovered.
 */
#include "output/ui/linklabel.h"

#include "output/linkopening.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

namespace kx {

bool LinkOpener::openWithDesktop(const QString& target)
{
    // An injected opener replaces the desktop call entirely.
    if (m_desktop) {
        return m_desktop(target);
    }
    // A target with "://" is taken as a URL. Anything else is a local path, made absolute first,
    // so a relative path resolves against the current working directory.
    const bool web = target.contains(QLatin1String("://"));
    return QDesktopServices::openUrl(web ? QUrl(target)
                                         : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
}

bool LinkOpener::open(const QString& link)
{
    if (link.isEmpty()) {
        return false;
    }
    // The plan holds the target, whether the desktop should open it, and the browser target for
    // the launcher.
    const LinkOpenPlan plan = planLinkOpen(link, m_browserChoice, m_exeFolder);
    if (plan.viaDesktop) {
        return openWithDesktop(plan.target);
    }
    if (m_launcher && m_launcher->openInBrowser(plan.target, plan.browserTarget)) {
        return true;
    }
    // The notice appears at most once for each opener, however many links fall back.
    if (!m_noticeShown && m_notice) {
        m_noticeShown = true;
        m_notice(QStringLiteral("The browser chosen in the settings cannot be started from here yet; "
                                "links open with the system's default browser."));
    }
    return openWithDesktop(plan.target);
}

bool LinkOpener::openInBrowser(const QString& url, int browserTarget)
{
    if (url.isEmpty()) {
        return false;
    }
    if (m_launcher && m_launcher->openInBrowser(url, browserTarget)) {
        return true;
    }
    return openWithDesktop(url);
}

LinkLabel::LinkLabel(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setLink(const QString& link)
{
    m_link = link;
    setToolTip(link);
}

bool LinkLabel::openLink()
{
    // False when no opener is set or the open fails.
    return m_opener && m_opener->open(m_link);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        openLink();
    }
    // The base class still receives the event after the link is opened.
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    QFont hover = font();
    hover.setUnderline(true);
    setFont(hover);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    QFont normal = font();
    normal.setUnderline(false);
    setFont(normal);
    QLabel::leaveEvent(event);
}

} // namespace kx
