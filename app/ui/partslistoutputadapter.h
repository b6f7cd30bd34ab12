#pragma once

#include "app/partslistexport.h"
#include "output/mailorword.h"
#include "partslist/ui/partslistoutput.h"

#include <memory>

namespace kx {

class MainWindow;
class ServiceClients;
class Session;

// The exports' and the quick add's view of the main window: the session's captions and links,
// the program's clipboard, the window's link opener for written files, the web services.
class MainWindowPartsListOutput final : public PartsListOutputHost
{
public:
    MainWindowPartsListOutput(MainWindow& window, Session& session, ServiceClients& services);
    ~MainWindowPartsListOutput() override;

    std::unique_ptr<ExportSource> exportSource() override;
    ClipboardService& clipboard() override;
    bool openFile(const QString& path) override;
    QString sendToMailOrWord(const QString& subject, const QByteArray& html, bool toWord) override;
    QuickAddServices& quickAddServices() override;
    QuickAddContext quickAddContext() override;
    QString copyAllText() const override;

private:
    MainWindow& m_window;
    Session& m_session;
    ServiceClients& m_services;
    std::unique_ptr<GatewayQuickAddServices> m_quickAddServices;
    MailOrWord m_mailOrWord;
};

} // namespace kx
