#pragma once

#include "services/httptransport.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

namespace kx {

class NewVersionDialog;
class SettingsStore;

// The version check and the self-update as the window offers them: the automatic check in the
// background, the check on demand, the new-version dialog and its commands. The window never waits
// for the automatic check: its request runs asynchronously and its answer arrives as a queued
// signal; closing the window drops a request still under way.
class VersionCheckController : public QObject
{
    Q_OBJECT
public:
    struct Environment
    {
        // The shop address of the current language, where the version request goes (ends with "/").
        std::function<QString()> site;
        // The new executable's address; its checksum is published beside it.
        QString updateSource;
        QString installedVersion;
        // With trailing separator.
        QString programFolder;
        // The file the self-update replaces: the running program.
        QString executable;
        bool dealerEdition = false;
        int timeoutMs = 30000;
        // When not empty, the public key whose signature the checksum file must carry.
        QByteArray signingKey;
    };

    VersionCheckController(Environment environment, QWidget* window);
    ~VersionCheckController() override;

    NewVersionDialog* dialog() const { return m_dialog; }
    QString latestVersion() const { return m_latest; }
    // The message of an up-to-date check (program string 41), of the current language.
    void setUpToDateText(const QString& text) { m_upToDateText = text; }

    // Whether the machine is connected; by default Qt's network information (a machine whose
    // state is unknown counts as connected). Requests to this machine itself need no connection.
    void setConnectivity(std::function<bool()> connected) { m_connected = std::move(connected); }
    // Opens an address or folder through the desktop; by default QDesktopServices.
    void setDesktopOpener(std::function<bool(const QString&)> opener) { m_desktop = std::move(opener); }
    // Starts the replaced program and ends this one; by default a detached process and quit.
    void setRestarter(std::function<void(const QString& executable)> restart)
    {
        m_restart = std::move(restart);
    }

    // First activation: when more than two days passed since "LastUpdateChecked", stores today
    // first and starts the background check. True when a check started.
    bool startAutomaticCheck(SettingsStore& store);
    // ButtonCheckforNewVersionClick; caption: the button's caption, which then titles the dialog.
    void checkNow(const QString& caption);
    // ShowNewVersionDialog.
    void showNewVersionDialog();
    // BtnAutoUpdateClick.
    void autoUpdate();

Q_SIGNALS:
    // WMVersionChecked: the background check has its answer in latestVersion().
    void versionChecked();

private:
    bool connected(const QString& site);
    void backgroundAnswer();
    void versionCheckedHandler();
    void showMessage(const QString& text, bool warning = false);
    std::unique_ptr<HttpTransport> transport(qint64 maxBytes) const;

    Environment m_env;
    QWidget* m_window;
    NewVersionDialog* m_dialog;
    QString m_latest;
    QString m_upToDateText = QStringLiteral("You are already running the latest version");
    std::function<bool()> m_connected;
    std::function<bool(const QString&)> m_desktop;
    std::function<void(const QString&)> m_restart;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_answer;
};

} // namespace kx
