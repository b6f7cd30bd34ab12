/*
 * Runs a web configurator in an embedded browser and waits for its answer. The window posts the
 * call document to the target page. ConfiguratorRequestFilter sees every request of the window's
 * own profile: it redirects the page's sentinel POST to a loopback TCP receiver, or passes the
 * query of a non-POST on directly, and turns the cancel page into a cancel. Both paths end in
 * resultBodyRead or cancelRequested, which set m_closeResult and start a single-shot timer that
 * closes the dialog unless debug mode keeps it open. Once m_closeResult leaves Open, later answers
 * are ignored and the filter blocks further page requests until Execute again resets both.
 * WebEngineConfigurator builds one window per exec and maps its outcome to Ok or Cancel.
 */
#include "integration/ui/webconfiguratorwindow.h"

#include "base/settings.h"
#include "base/settingsstore.h"
#include "services/serviceerrors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kx {

namespace {
// The single-shot delay between taking a result or cancel and closing the window.
constexpr int kTimerMs = 100;
// A result larger than this is no configuration; the receiver stops reading there.
constexpr qsizetype kMaxResultBytes = 64 * 1024 * 1024;
// Window title used when the call brings no caption.
constexpr char kWindowCaption[] = "VKOrgBrowser";

// Compares scheme, host ignoring case, and port. port(-1) gives -1 when the URL names none, so a
// URL with an explicit port and one without never match.
bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(-1) == b.port(-1);
}
} // namespace

// Watches every request of the configurator page: the sentinel post and the cancel page never
// load; everything else loads as the page asks.
class ConfiguratorRequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    // Parented to the window, so it is deleted with it.
    ConfiguratorRequestFilter(WebConfiguratorWindow* window, QUrl target, QUrl receiver)
        : QWebEngineUrlRequestInterceptor(window), m_window(window), m_target(std::move(target)),
          m_receiver(std::move(receiver))
    {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        // Requests to the receiver always pass, whatever the state, so the redirected result post
        // reaches it even though m_resultPending is already set.
        if (url.matches(m_receiver, QUrl::None))
            return;
        // After a result or cancel, or while a result is on its way, every other request is
        // blocked, so the page cannot load further or send a second answer.
        if (m_window->m_closeResult != WebConfiguratorClose::Open || m_resultPending) {
            info.block(true);
            return;
        }
        // Only what the configurator's own pages ask for counts as its answer.
        const QUrl initiator = info.initiator().isValid() ? info.initiator() : info.firstPartyUrl();
        const bool fromConfigurator = sameOrigin(initiator, m_target);
        if (webconfigurator::isSentinel(url)) {
            if (!fromConfigurator) {
                info.block(true);
                return;
            }
            // Set before delivery, so a second sentinel request in the same round is blocked by
            // the check above.
            m_resultPending = true;
            if (info.requestMethod() == "POST") {
                // The body goes with the request to the receiver, which reads it.
                info.redirect(m_receiver);
            } else {
                info.block(true);
                // The fully encoded query is handed over as if it were a post body; resultBodyRead
                // decodes both forms the same way.
                const QByteArray query = url.query(QUrl::FullyEncoded).toUtf8();
                // Queued, so the window changes its state only after interceptRequest has
                // returned, on the window's own event loop.
                QMetaObject::invokeMethod(
                    m_window, [window = m_window, query] { window->resultBodyRead(query); },
                    Qt::QueuedConnection);
            }
            // Only logs the URL in debug mode; the answer itself arrives through resultBodyRead.
            QMetaObject::invokeMethod(
                m_window, [window = m_window, url] { window->resultRequested(url); }, Qt::QueuedConnection);
            return;
        }
        // A cancel page requested from another origin is not blocked and loads normally.
        if (webconfigurator::isCancelPage(url) && fromConfigurator) {
            info.block(true);
            QMetaObject::invokeMethod(
                m_window, [window = m_window, url] { window->cancelRequested(url); }, Qt::QueuedConnection);
        }
    }

    // Execute again: the next result post counts again.
    void reset() { m_resultPending = false; }

private:
    WebConfiguratorWindow* m_window;
    QUrl m_target;
    QUrl m_receiver;
    // Set when a sentinel request is accepted; only reset() clears it.
    bool m_resultPending = false;
};

WebConfiguratorWindow::WebConfiguratorWindow(const WebConfiguratorCall& call, SettingsStore* settings,
                                             QWidget* parent)
    : QDialog(parent), m_call(call), m_settings(settings)
{
    setObjectName(QStringLiteral("TVKOrgBrowser_MainFForm_Edge"));
    setWindowTitle(call.caption.isEmpty() ? QLatin1String(kWindowCaption) : call.caption);
    resize(1100, 800);

    // The receiver of the result post: loopback only, on a path nobody else knows.
    m_receiver = new QTcpServer(this);
    // Port 0 lets the system choose a free port, which serverPort() then reports.
    m_receiver->listen(QHostAddress::LocalHost, 0);
    // A fresh random path per window. receiveResult answers 404 to any request with another path,
    // so a connection that only knows the port delivers nothing.
    m_receiverPath = QStringLiteral("/kestrix-result/") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    connect(m_receiver, &QTcpServer::newConnection, this, &WebConfiguratorWindow::receiveResult);
    const QUrl receiverUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(m_receiver->serverPort()).arg(m_receiverPath));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter2 = new QSplitter(Qt::Vertical, this);
    splitter2->setObjectName(QStringLiteral("Splitter2"));
    auto* splitter1 = new QSplitter(Qt::Horizontal, splitter2);
    splitter1->setObjectName(QStringLiteral("Splitter1"));

    m_panelInput = new QWidget(splitter1);
    m_panelInput->setObjectName(QStringLiteral("PanelInput"));
    auto* inputLayout = new QVBoxLayout(m_panelInput);
    m_memoInput = new QPlainTextEdit(m_panelInput);
    m_memoInput->setObjectName(QStringLiteral("MemoInput"));
    m_memoInput->setReadOnly(true);
    inputLayout->addWidget(m_memoInput);

    auto* parentWidget = new QWidget(splitter1);
    parentWidget->setObjectName(QStringLiteral("WVWindowParent1"));
    auto* parentLayout = new QVBoxLayout(parentWidget);
    parentLayout->setContentsMargins(0, 0, 0, 0);
    // A profile of the window's own, so the interceptor sees only this page's requests and no
    // other browser in the program.
    m_profile = new QWebEngineProfile(this);
    m_filter = new ConfiguratorRequestFilter(this, QUrl(call.targetUrl), receiverUrl);
    m_profile->setUrlRequestInterceptor(m_filter);
    m_browser = new QWebEngineView(parentWidget);
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    // The page is built on that profile; the destructor deletes it explicitly while the profile, a
    // child of the dialog, still exists.
    m_page = new QWebEnginePage(m_profile, m_browser);
    m_browser->setPage(m_page);
    parentLayout->addWidget(m_browser);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                // A normal exit is not reported; a crash or kill shows its exit code to the user.
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                QMessageBox::critical(
                    this, QStringLiteral("Error"),
                    QStringLiteral("The embedded browser (Qt WebEngine) stopped with code %1; "
                                   "close this window and try again.")
                        .arg(exitCode));
            });

    m_panelOutput = new QWidget(splitter2);
    m_panelOutput->setObjectName(QStringLiteral("PanelOutput"));
    auto* outputLayout = new QVBoxLayout(m_panelOutput);
    m_memoOutput = new QPlainTextEdit(m_panelOutput);
    m_memoOutput->setObjectName(QStringLiteral("MemoOutput"));
    m_memoOutput->setReadOnly(true);
    outputLayout->addWidget(m_memoOutput);
    layout->addWidget(splitter2, 1);

    m_panelClose = new QWidget(this);
    m_panelClose->setObjectName(QStringLiteral("PanelClose"));
    auto* closeLayout = new QHBoxLayout(m_panelClose);
    auto* closeButton = new QPushButton(QStringLiteral("Close Window"), m_panelClose);
    closeButton->setObjectName(QStringLiteral("ButtonCloseWindow"));
    auto* againButton = new QPushButton(QStringLiteral("Execute again"), m_panelClose);
    againButton->setObjectName(QStringLiteral("ButtonExecuteAgain"));
    closeLayout->addWidget(closeButton);
    closeLayout->addWidget(againButton);
    closeLayout->addStretch(1);
    layout->addWidget(m_panelClose);
    connect(closeButton, &QPushButton::clicked, this, &WebConfiguratorWindow::buttonCloseWindowClick);
    connect(againButton, &QPushButton::clicked, this, &WebConfiguratorWindow::buttonExecuteAgainClick);

    // The input, output and button panels appear only in debug mode; otherwise the window shows
    // just the browser.
    for (QWidget* debug : std::initializer_list<QWidget*>{m_panelClose, m_panelInput, m_panelOutput})
        debug->setVisible(call.debugMode);
    // The input memo shows the call document that is posted to the page.
    m_memoInput->setPlainText(call.callXml);

    m_timerClose = new QTimer(this);
    m_timerClose->setObjectName(QStringLiteral("TimerClose"));
    m_timerClose->setInterval(kTimerMs);
    m_timerClose->setSingleShot(true);
    connect(m_timerClose, &QTimer::timeout, this, &WebConfiguratorWindow::timerCloseTimer);
}

WebConfiguratorWindow::~WebConfiguratorWindow()
{
    // The page goes before its profile.
    m_profile->setUrlRequestInterceptor(nullptr);
    delete m_page;
    m_page = nullptr;
}

void WebConfiguratorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placement and the first page load happen once, on the first show; hiding and showing again
    // reloads nothing.
    if (!m_placed) {
        m_placed = true;
        formShow();
    }
}

void WebConfiguratorWindow::formShow()
{
    // A stored placement wins. If there is none, or restoreGeometry rejects it, the frame is
    // centred on the window's screen.
    bool restored = false;
    if (m_settings) {
        if (const std::optional<QByteArray> placement =
                m_settings->read(settings::ConfiguratorWindowPlacement))
            restored = restoreGeometry(*placement);
    }
    if (!restored && screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    // Runs after both paths, so a placement saved on a larger or absent screen is pulled back into
    // this screen's work area.
    keepInsideWorkArea();
    webBrowserAfterCreated();
}

void WebConfiguratorWindow::keepInsideWorkArea()
{
    if (!screen())
        return;
    const QRect area = screen()->availableGeometry();
    QRect frame = frameGeometry();
    // Right and bottom are pulled in first and left and top last, so a window larger than the area
    // ends with its top-left corner visible.
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    move(frame.topLeft());
}

void WebConfiguratorWindow::webBrowserAfterCreated()
{
    // The call is sent as a form post with the single field callxml, its value URL-encoded.
    QWebEngineHttpRequest request(QUrl(m_call.targetUrl), QWebEngineHttpRequest::Post);
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setPostData("callxml=" + webconfigurator::urlEncodeFormValue(m_call.callXml));
    m_browser->load(request);
}

void WebConfiguratorWindow::appendOutput(const QString& text)
{
    m_memoOutput->appendPlainText(text);
}

void WebConfiguratorWindow::resultRequested(const QUrl& url)
{
    if (m_call.debugMode)
        appendOutput(QStringLiteral("BeforeNavigate ") + url.toString());
}

void WebConfiguratorWindow::cancelRequested(const QUrl& url)
{
    // Ignored once a result or cancel has been taken.
    if (m_closeResult != WebConfiguratorClose::Open)
        return;
    if (m_call.debugMode)
        appendOutput(QStringLiteral("BeforeNavigate ") + url.toString());
    m_closeResult = WebConfiguratorClose::Cancel;
    // The timer closes the window after kTimerMs, unless debug mode keeps it open.
    m_timerClose->start();
}

void WebConfiguratorWindow::receiveResult()
{
    // Takes every pending connection; each one gets its own buffer, shared with its readyRead
    // handler.
    while (QTcpSocket* socket = m_receiver->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        // The socket deletes itself once the connection ends, whether the peer closes it or
        // disconnectFromHost does.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0) {
                // A header longer than 64 KiB without its blank line ends the connection.
                if (buffer->size() > 64 * 1024)
                    socket->abort();
                return;
            }
            const QByteArray head = buffer->left(headerEnd);
            const QList<QByteArray> lines = head.split('\n');
            // The request line reads like POST /path HTTP/1.1; element 1 is the path compared
            // below.
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            qsizetype length = 0;
            for (const QByteArray& line : lines) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                    length = line.mid(colon + 1).trimmed().toLongLong();
            }
            const bool ours = requestLine.value(1) == m_receiverPath.toUtf8();
            // A wrong path, or a length below 0 or above kMaxResultBytes, gets a 404 and the
            // connection is closed.
            if (!ours || length < 0 || length > kMaxResultBytes) {
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                return;
            }
            // Example: header ends at 200, buffer holds 250 bytes, length 100: 250 - 200 - 4 = 46
            // < 100, so wait for more data.
            if (buffer->size() - headerEnd - 4 < length)
                return;
            const QByteArray body = buffer->mid(headerEnd + 4, length);
            buffer->clear();
            // The browser gets a small page to show in place of the configurator.
            const QByteArray page = "<html><body><p>Configuration received.</p></body></html>";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
            socket->disconnectFromHost();
            // The body is still URL-encoded here; resultBodyRead decodes it.
            resultBodyRead(body);
        });
    }
}

void WebConfiguratorWindow::resultBodyRead(const QByteArray& body)
{
    // Only the first answer of a round counts; later ones wait for Execute again.
    if (m_closeResult != WebConfiguratorClose::Open)
        return;
    const QString decoded = webconfigurator::urlDecodeFormValue(body);
    if (m_call.debugMode && !decoded.isEmpty()) {
        QString shown = webconfigurator::resultXmlOf(decoded);
        // Only an XML document is pretty-printed. On a ServiceError, the raw text is shown in a
        // warning and still appended unformatted.
        if (shown.startsWith(QLatin1String("<?xml"))) {
            try {
                shown = webconfigurator::formatResultXml(shown);
            } catch (const ServiceError&) {
                QMessageBox::warning(this, QStringLiteral("Exception"),
                                     QStringLiteral("Error while formatting XML: ") + shown);
            }
        }
        appendOutput(QStringLiteral("   ") + shown + QStringLiteral("\n\n"));
    }
    // The state becomes Ok even when the decoded text is empty.
    m_resultText = decoded;
    m_closeResult = WebConfiguratorClose::Ok;
    m_timerClose->start();
}

void WebConfiguratorWindow::timerCloseTimer()
{
    // In debug mode the window stays for reading until the user closes it.
    if (!m_call.debugMode)
        done(int(m_closeResult));
}

void WebConfiguratorWindow::buttonCloseWindowClick()
{
    // Closing before any answer counts as Cancel; after an answer, the held result is kept.
    done(m_closeResult == WebConfiguratorClose::Open ? int(WebConfiguratorClose::Cancel)
                                                     : int(m_closeResult));
}

void WebConfiguratorWindow::buttonExecuteAgainClick()
{
    // Opens a new round without reloading the page: state back to Open, text cleared and the
    // filter reset.
    m_closeResult = WebConfiguratorClose::Open;
    m_resultText.clear();
    m_filter->reset();
}

void WebConfiguratorWindow::done(int result)
{
    // Every exit passes through done, including reject from the close box, so the placement is
    // saved each time.
    if (m_settings)
        m_settings->write(settings::ConfiguratorWindowPlacement, saveGeometry());
    QDialog::done(result);
}

WebEngineConfigurator::WebEngineConfigurator(SettingsStore* settings, QWidget* parent)
    : m_settings(settings), m_parent(parent)
{}

void WebEngineConfigurator::prepareApplication()
{
    // Qt reads this attribute only if it is set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    // The browser's sandbox refuses to start for the administrator; an administrator who runs the
    // program gets the browser without it rather than none at all.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

bool WebEngineConfigurator::available() const
{
    // The browser needs its helper process: either at the path the environment names, or in Qt's
    // library executables folder. If it is not executable there, the configurator counts as
    // unavailable.
    const QString process = qEnvironmentVariableIsSet("QTWEBENGINEPROCESS_PATH")
                                ? qEnvironmentVariable("QTWEBENGINEPROCESS_PATH")
                                : QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                      QStringLiteral("/QtWebEngineProcess");
    return QFileInfo(process).isExecutable();
}

WebConfiguratorClose WebEngineConfigurator::exec(const WebConfiguratorCall& call, QString& resultText)
{
    // A stack window: one per call, destroyed when exec returns.
    WebConfiguratorWindow window(call, m_settings, m_parent);
    if (m_shown)
        QTimer::singleShot(0, &window, [this, &window] { m_shown(window); });
    const int result = window.exec();
    // resultText is filled even on a cancel; callers go by the returned value.
    resultText = window.resultText();
    // The window always closes with the result it holds; closing it by hand is a cancel.
    if (result == int(WebConfiguratorClose::Ok) && window.closeResult() == WebConfiguratorClose::Ok)
        return WebConfiguratorClose::Ok;
    return WebConfiguratorClose::Cancel;
}

} // namespace kx
