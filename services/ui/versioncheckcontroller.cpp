/*
 * Runs the program's version check and self-update for one window. The automatic check first
 * writes today's date to the settings, then sends its request through its own
 * QNetworkAccessManager. backgroundAnswer stores the result in m_latest and emits versionChecked,
 * which reaches versionCheckedHandler only through a queued connection. checkNow instead fetches
 * synchronously through an HttpTransport under a wait cursor. Both paths call showNewVersionDialog
 * when the answer sorts after the installed version, and the dialog's buttons lead to autoUpdate,
 * the desktop opener or the restarter, each of which a setter can replace.
 */
#include "services/ui/versioncheckcontroller.h"

#include "base/settings.h"
#include "base/settingsstore.h"
#include "services/selfupdate.h"
#include "services/ui/newversiondialog.h"
#include "services/versioncheck.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QHostAddress>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QProcess>
#include <QUrl>
#include <cmath>

namespace kx {

namespace {
// Cap on the body read for the new executable: 512 × 1024 × 1024 bytes is 512 MiB, against 64 KiB
// for a version answer.
constexpr qint64 kMaxProgramBytes = 512 * 1024 * 1024;

// On first use this loads a Qt network-information backend that supports reachability. When no
// backend can be loaded, or its state is anything but Disconnected, the machine counts as
// connected.
bool systemReportsConnection()
{
    if (!QNetworkInformation::instance()) {
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    const QNetworkInformation* information = QNetworkInformation::instance();
    return !information || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

bool isThisMachine(const QString& address)
{
    const QString host = QUrl(address).host();
    const QHostAddress ip(host);
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           (!ip.isNull() && ip.isLoopback());
}

// The hourglass for a call the window waits for.
class WaitCursor
{
public:
    // The constructor sets the override cursor and the destructor restores it, so the hourglass
    // lasts exactly as long as the enclosing scope, including early returns and exceptions.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

// The controller and the dialog both have the window as parent and are destroyed with it. The
// default desktop opener treats input without a scheme as a local file, so the program folder
// opens as a folder and the download page as a web address.
VersionCheckController::VersionCheckController(Environment environment, QWidget* window)
    : QObject(window), m_env(std::move(environment)), m_window(window),
      m_dialog(new NewVersionDialog(window)), m_latest(QString::fromLatin1(kNoVersion)),
      m_connected(systemReportsConnection), m_desktop([](const QString& target) {
          return QDesktopServices::openUrl(QUrl::fromUserInput(target, QString(), QUrl::AssumeLocalFile));
      }),
      m_restart([](const QString& executable) {
          // Quits only when the new process started; otherwise the running program keeps going.
          if (QProcess::startDetached(executable, {})) {
              QApplication::quit();
          }
      })
{
    // WMVersionChecked arrives as a posted message, never inside the code that finished the check.
    connect(this, &VersionCheckController::versionChecked, this,
            &VersionCheckController::versionCheckedHandler, Qt::QueuedConnection);
    // The dialog only emits signals, and the controller decides what each click does, so tests can
    // swap in their own opener and restarter.
    connect(m_dialog, &NewVersionDialog::autoUpdateClicked, this, &VersionCheckController::autoUpdate);
    connect(m_dialog, &NewVersionDialog::downloadPageClicked, this,
            [this] { m_desktop(m_dialog->downloadPage()); });
    connect(m_dialog, &NewVersionDialog::programFolderClicked, this,
            [this] { m_desktop(m_dialog->programFolder()); });
}

VersionCheckController::~VersionCheckController()
{
    if (m_reply) {
        // Disconnected first, so the finished signal that abort raises does not call
        // backgroundAnswer on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

// A site on this machine needs no network. For any other site the connectivity function decides,
// and on failure the user is told before false is returned.
bool VersionCheckController::connected(const QString& site)
{
    if (isThisMachine(site) || m_connected()) {
        return true;
    }
    showMessage(QStringLiteral("Sorry, seems you are not connected to the internet."));
    return false;
}

bool VersionCheckController::startAutomaticCheck(SettingsStore& store)
{
    // Whole days since 30 December 1899; floor drops the time of day. Example: with the last check
    // stored as 45000, today 45002.7 floors to 45002, a gap of 2, so no check runs; 45003 would
    // start one.
    const double today = std::floor(SettingsStore::toDays(QDateTime::currentDateTime()));
    if (!versionCheckDue(store.read(settings::LastUpdateChecked), today)) {
        return false;
    }
    // Stored before the request: a check that fails is not repeated for two days either.
    store.write(settings::LastUpdateChecked, today);
    const QString site = m_env.site();
    // Without a connection the answer is settled at once. The signal still goes through the queued
    // handler, which stays silent for kNoVersion.
    if (!connected(site)) {
        m_latest = QString::fromLatin1(kNoVersion);
        Q_EMIT versionChecked();
        return true;
    }
    const HttpRequest request = versionRequest(site);
    QNetworkRequest netRequest{QUrl(request.url)};
    for (const auto& [name, value] : request.headers) {
        netRequest.setRawHeader(name, value);
    }
    netRequest.setTransferTimeout(m_env.timeoutMs);
    // A new manager is made for each check; from here on the reply's signals drive the rest.
    m_network = std::make_unique<QNetworkAccessManager>();
    m_answer.clear();
    m_reply = m_network->get(netRequest);
    // Bytes are collected as they arrive, so the size cap applies before the whole body is in
    // memory. Past kMaxVersionAnswerBytes the answer is dropped and the reply aborted. That ends
    // in backgroundAnswer with an error, and so with kNoVersion.
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        m_answer += m_reply->readAll();
        if (m_answer.size() > kMaxVersionAnswerBytes) {
            m_answer.clear();
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &VersionCheckController::backgroundAnswer);
    return true;
}

void VersionCheckController::backgroundAnswer()
{
    // m_reply is a QPointer, so a reply that is already destroyed reads as null here and nothing
    // happens.
    QNetworkReply* reply = m_reply;
    if (!reply) {
        return;
    }
    // A reply without an HTTP status, such as one that failed at the network level, gives 0 here.
    // Only status 200 with no error is parsed.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_answer += reply->readAll();
    m_latest = status == 200 && reply->error() == QNetworkReply::NoError ? latestVersionFromAnswer(m_answer)
                                                                         : QString::fromLatin1(kNoVersion);
    // deleteLater is used because this runs inside the reply's own finished signal. m_reply is
    // cleared before the signal goes out, so the controller no longer holds the finished reply.
    reply->deleteLater();
    m_reply = nullptr;
    Q_EMIT versionChecked();
}

void VersionCheckController::versionCheckedHandler()
{
    // The automatic check stays silent unless there is something new.
    if (isNewerVersion(m_env.installedVersion, m_latest)) {
        showNewVersionDialog();
    }
}

// Each synchronous call gets its own transport, with the controller's timeout and a body cap
// chosen by the caller.
std::unique_ptr<HttpTransport> VersionCheckController::transport(qint64 maxBytes) const
{
    auto network = std::make_unique<NetworkTransport>(m_env.timeoutMs);
    network->setMaxBodyBytes(maxBytes);
    return network;
}

void VersionCheckController::checkNow(const QString& caption)
{
    const QString site = m_env.site();
    if (!connected(site)) {
        m_latest = QString::fromLatin1(kNoVersion);
    } else {
        // The check on demand blocks the window while the request runs; the wait cursor lasts
        // until the end of this block.
        WaitCursor wait;
        m_latest = fetchLatestVersion(*transport(kMaxVersionAnswerBytes), site).latest;
    }
    // Unlike the automatic check, the check on demand always answers the user: with a failure
    // message, with the dialog, or with the up-to-date text followed by the installed version.
    if (m_latest == QLatin1String(kNoVersion)) {
        showMessage(QStringLiteral("Sorry, unable to check for new version online."));
    } else if (isNewerVersion(m_env.installedVersion, m_latest)) {
        m_dialog->setWindowTitle(caption);
        showNewVersionDialog();
    } else {
        showMessage(m_upToDateText + QStringLiteral(" Kestrix V. ") + m_env.installedVersion);
    }
}

void VersionCheckController::showNewVersionDialog()
{
    // The one-click update is offered only outside the dealer edition and only when the program
    // folder is writable.
    const bool offered = !m_env.dealerEdition && isFolderWritable(m_env.programFolder);
    m_dialog->showVersions(m_env.installedVersion, m_latest, m_env.programFolder, offered);
    m_dialog->show();
    m_dialog->raise();
}

void VersionCheckController::autoUpdate()
{
    SelfUpdateResult result;
    {
        WaitCursor wait;
        // The inner block ends before any message box or restart, so the cursor is already
        // restored by then.
        result =
            selfUpdate(*transport(kMaxProgramBytes), m_env.updateSource, m_env.executable, m_env.signingKey);
    }
    // After a successful replacement the new program starts and this one ends; the dialog is not
    // touched.
    if (result.replaced) {
        m_restart(m_env.executable);
        return;
    }
    // On failure the collected messages appear as one warning, one message per line, and the
    // dialog switches to the manual route.
    showMessage(result.messages.join(u'\n'), true);
    m_dialog->showManualInstructions();
}

void VersionCheckController::showMessage(const QString& text, bool warning)
{
    // When a modal widget is active, the message box is parented to it so it appears above it;
    // otherwise the window is the parent.
    QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_window;
    if (warning) {
        QMessageBox::warning(parent, QStringLiteral("Kestrix"), text);
    } else {
        QMessageBox::information(parent, QStringLiteral("Kestrix"), text);
    }
}

} // namespace kx
