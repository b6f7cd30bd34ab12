#include "integration/ui/webenginepreview.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace kx {

namespace {

class WebEnginePreview final : public PreviewBrowser
{
public:
    WebEnginePreview(QWidget* parent, const QString& userAgent) : m_view(new QWebEngineView(parent))
    {
        m_view->setObjectName(QStringLiteral("WVBrowser1"));
        // A profile of its own, so that the user agent does not change other web views.
        auto* profile = new QWebEngineProfile(m_view);
        profile->setHttpUserAgent(userAgent);
        m_view->setPage(new QWebEnginePage(profile, m_view));
    }
    QWidget* widget() override { return m_view; }
    void load(const QUrl& url) override { m_view->load(url); }

private:
    QWebEngineView* m_view;
};

} // namespace

std::unique_ptr<PreviewBrowser> makeWebEnginePreview(QWidget* parent, const QString& userAgent)
{
    return std::make_unique<WebEnginePreview>(parent, userAgent);
}

} // namespace kx
