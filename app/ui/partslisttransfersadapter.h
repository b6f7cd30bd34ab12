#pragma once

#include "partslist/ui/massdownloadcontroller.h"

#include <QObject>

namespace kx {

class MainWindow;
class PartsListSession;
class ServiceClients;
class Session;
class ToolsController;

// What the parts list's mass download, CAD basket and EPLAN items see of the main window: the
// session's archives and addresses, the CAD installation the tools found with their process
// starter, the EPLAN hand-over and the desktop's file manager.
class MainWindowPartsListTransfers : public QObject, public MassDownloadHost
{
    Q_OBJECT
public:
    MainWindowPartsListTransfers(MainWindow& window, Session& session, ServiceClients& services,
                                 PartsListSession& partsListSession, ToolsController& tools);

    MassDownloadController* controller() const { return m_controller; }

    // MassDownloadHost
    MassDownloadSources massDownloadSources() override;
    QString clientIdentity() const override;
    int downloadTimeoutMs() const override;
    int downloadPauseMs() const override;
    QString mainWindowCaption(const QString& objectName) const override;
    void exploreFolder(const QString& folder) override;
    QString runCadBasket(const std::vector<PartsListEntry>& entries) override;
    void runEplanPortal(const QString& method, const QString& parts, bool openFolder) override;
    PartsListCadControls cadControls() const override;

private:
    MainWindow& m_window;
    Session& m_session;
    ServiceClients& m_services;
    ToolsController& m_tools;
    MassDownloadController* m_controller = nullptr;
};

} // namespace kx
