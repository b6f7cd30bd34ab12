#pragma once

#include "integration/webconfigurator.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTcpServer;
class QTimer;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace kx {

class ConfiguratorRequestFilter;
class SettingsStore;

// The maker's web configurator in an embedded browser (Qt WebEngine): posts the call document
// to the configurator page and waits for the page's result post to the sentinel address, which
// never leaves the program, or for the cancel page. The result post is redirected to a receiver
// on the loopback interface that only this window knows, which reads its body.
class WebConfiguratorWindow : public QDialog
{
    Q_OBJECT
public:
    WebConfiguratorWindow(const WebConfiguratorCall& call, SettingsStore* settings,
                          QWidget* parent = nullptr);
    ~WebConfiguratorWindow() override;

    WebConfiguratorClose closeResult() const { return m_closeResult; }
    // The decoded body of the result post.
    const QString& resultText() const { return m_resultText; }
    QWebEngineView* browser() const { return m_browser; }
    // Every way out (result, cancel page, close box, Close Window) keeps the placement.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class ConfiguratorRequestFilter;
    void formShow();
    void webBrowserAfterCreated();
    // The page asked for the sentinel or the cancel page (called by the request filter).
    void resultRequested(const QUrl& url);
    void cancelRequested(const QUrl& url);
    void receiveResult();
    void resultBodyRead(const QByteArray& body);
    void timerCloseTimer();
    void buttonCloseWindowClick();
    void buttonExecuteAgainClick();
    void appendOutput(const QString& text);
    void keepInsideWorkArea();

    WebConfiguratorCall m_call;
    SettingsStore* m_settings;
    WebConfiguratorClose m_closeResult = WebConfiguratorClose::Open;
    QString m_resultText;
    QWebEngineProfile* m_profile = nullptr;
    QWebEnginePage* m_page = nullptr;
    QWebEngineView* m_browser = nullptr;
    ConfiguratorRequestFilter* m_filter = nullptr;
    QTcpServer* m_receiver = nullptr;
    QString m_receiverPath;
    QWidget* m_panelClose = nullptr;
    QWidget* m_panelInput = nullptr;
    QWidget* m_panelOutput = nullptr;
    QPlainTextEdit* m_memoInput = nullptr;
    QPlainTextEdit* m_memoOutput = nullptr;
    QTimer* m_timerClose = nullptr;
    bool m_placed = false;
};

// The configure command's view of the window: shown modally, one window per command.
class WebEngineConfigurator final : public WebConfiguratorView
{
public:
    // settings: where the window keeps its placement; parent: the main window.
    WebEngineConfigurator(SettingsStore* settings, QWidget* parent);

    bool available() const override;
    WebConfiguratorClose exec(const WebConfiguratorCall& call, QString& resultText) override;

    // Called with each window once it is shown (tests drive the page through it).
    void setWindowShown(std::function<void(WebConfiguratorWindow&)> shown) { m_shown = std::move(shown); }

    // Before the application object exists: what the embedded browser needs from the process.
    static void prepareApplication();

private:
    SettingsStore* m_settings;
    QPointer<QWidget> m_parent;
    std::function<void(WebConfiguratorWindow&)> m_shown;
};

} // namespace kx
