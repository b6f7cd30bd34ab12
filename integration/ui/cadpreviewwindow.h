#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QTimer;
class QToolButton;

namespace kx {

// The browser inside the 3-D preview. The program's is Qt WebEngine where the build has it;
// tests give one that records what it was asked to load.
class PreviewBrowser
{
public:
    virtual ~PreviewBrowser() = default;
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
};
using PreviewBrowserFactory = std::function<std::unique_ptr<PreviewBrowser>(QWidget* parent, const QString& userAgent)>;
// The program's browser: the one registered at start (Qt WebEngine, which only the program
// links), else a plain panel that shows the address with a link.
std::unique_ptr<PreviewBrowser> makeDefaultPreviewBrowser(QWidget* parent, const QString& userAgent);
void setDefaultPreviewBrowserFactory(PreviewBrowserFactory factory);

// TFormCADPreview: the web-based 3-D preview of the shown article beside the main window.
class CadPreviewWindow : public QWidget
{
    Q_OBJECT
public:
    CadPreviewWindow(QString userAgent, PreviewBrowserFactory factory, QWidget* parent = nullptr);
    ~CadPreviewWindow() override;

    bool aligned() const;
    void setAligned(bool aligned);
    // Loads the page now when the browser exists; the first show creates it and loads once ready.
    void showPreview(const QUrl& url, const QString& caption);
    QUrl currentUrl() const { return m_url; }
    PreviewBrowser* browser() const { return m_browser.get(); }

Q_SIGNALS:
    // ButtonUpdatePreview: the window asks for the address of the article shown now.
    void updateRequested();
    void alignChanged(bool aligned);

private:
    void timer1Timer();

    QString m_userAgent;
    PreviewBrowserFactory m_factory;
    std::unique_ptr<PreviewBrowser> m_browser;
    QWidget* m_parentBox = nullptr;
    QToolButton* m_align = nullptr;
    QTimer* m_timer = nullptr;
    QUrl m_url;
};

} // namespace kx
