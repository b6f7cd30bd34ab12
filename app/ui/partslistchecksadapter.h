#pragma once

#include "partslist/ui/partslistcheckcommands.h"

#include <QObject>

namespace kx {

class MainWindow;
class ServiceClients;
class Session;

// The parts-list checks' view of the main window: pictures, the offline switch and component,
// the web services, the delivery-date context, links, the clipboard and the 3-D comparison.
class MainWindowPartsListChecks final : public QObject, public PartsListChecksHost
{
    Q_OBJECT
public:
    MainWindowPartsListChecks(MainWindow& window, Session& session, ServiceClients& services);

    QPixmap articlePicture(const QString& partNo) override;
    bool offline() const override;
    EntryCheckAnswer offlineCheck(const QString& partNo, const QString& id1, const QString& id2) override;
    HttpTransport& transport() override;
    ServiceConfig serviceConfig() const override;
    DeliveryContext deliveryContext() const override;
    bool countryFieldVisible() const override;
    int zoomPosition() const override;
    LinkContext linkContext() const override;
    bool inSparePartsList(const QString& partNo) const override;
    QString schemixToolCaption() const override;
    void openLink(const QString& url) override;
    void copyText(const QString& text) override;
    void sendLink(const QString& caption, const QString& url, int target) override;
    bool cadCompareAvailable() const override;
    void runCadCompare(const QString& first, const QString& second) override;
    void showConfigurableCompareNotice() override;

private:
    MainWindow& m_window;
    Session& m_session;
    ServiceClients& m_services;
};

} // namespace kx
