#pragma once

#include "integration/configurationcommands.h"
#include "integration/offlinecomponents.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QToolBar;
class QToolButton;

namespace kx {

class MainWindow;
class ServiceClients;
class Session;

// The configure and check buttons of the detail area and the offline switch BtnOffline: carries
// out the configuration commands on the main window, shows the configuration status and owns
// the offline components for the whole run.
class ConfigurationController : public QObject, private ConfigurationHost
{
    Q_OBJECT
public:
    // toolBar: where BtnOffline sits.
    ConfigurationController(MainWindow& window, Session& session, ServiceClients& services,
                            QToolBar* toolBar);
    ~ConfigurationController() override;

    // The web configurator's window; without one the online configure command says it cannot run.
    void setWebConfigurator(WebConfiguratorView* view);
    // After each refresh of the detail area: a newly shown article starts unchecked, the caption
    // follows the codes.
    void articleShown();
    // Start-up: BtnOffline is offered exactly when the offline configurator is installed, in
    // the state last chosen.
    void applyOfflineAvailability();
    // ReleaseOfflineComponents, at close.
    void releaseOfflineComponents();

    ConfigurationCommands& commands() { return *m_commands; }
    OfflineComponents& components() { return m_components; }
    // The offline material information, for the search field's ordering-code search.
    QString queryOfflineMis(const QString& requestXml);
    bool offline() const override;

private:
    // ConfigurationHost
    const ProductNodeData* focusedRow() const override;
    QString editId1() const override;
    QString editId2() const override;
    bool editId2Visible() const override;
    QString lengthText() const override;
    void setEditIds(const QString& id1, const QString& id2) override;
    QString shownPartNo() const override;
    QString shownTypeCode() const override;
    bool selectProductByQuery(const QString& query, bool keepFilters) override;
    bool orderingCodeSearch(const QString& text) override;
    void showArticleDetails() override;
    void showConfigurationStatus(int state) override;
    void updateConfigureCaption() override;
    void showOrderIdOnAppquay(const QString& orderId) override;
    bool selectSearchKeyWithCode(const QString& code1) override;
    void showInformation(const QString& title, const QString& text) override;
    void showWarning(const QString& title, const QString& text) override;
    QString columnHeader(int column) const override;
    ConfigurationLanguage language() const override;

    void btnOfflineClick();
    // Runs a command; what it does not catch goes to the general error box, the window stays.
    void run(const std::function<void()>& command);

    MainWindow& m_window;
    Session& m_session;
    OfflineComponents m_components;
    std::unique_ptr<ConfigurationCommands> m_commands;
    QToolButton* m_offline = nullptr;
    QAction* m_offlineAction = nullptr;
    QToolButton* m_configure = nullptr;
    QToolButton* m_check = nullptr;
    // The article the status belongs to: a refresh of the same article keeps it.
    QString m_statusPartNo;
};

} // namespace kx
