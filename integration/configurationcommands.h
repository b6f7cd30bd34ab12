#pragma once

#include <QRgb>
#include <QString>
#include <optional>

namespace kx {

class HttpTransport;
class OfflineComponents;
class WebConfiguratorView;
struct ProductNodeData;
struct ServiceConfig;

// The configuration status both configure buttons show: 0 not checked, 1 consistent or
// configured, 2 not consistent.
struct ConfigurationStatusLook
{
    QRgb fontColour;
    int imageIndex; // of BtnCheckConfiguration in the pop-up menu's image list
};
// Nothing for a state outside 0..2, which changes nothing.
std::optional<ConfigurationStatusLook> configurationStatusLook(int state);

// The caption of BtnConfigure: the configure prefix and the ordering code it would configure.
QString configureCaption(const QString& prefix, const QString& id1, bool id2Visible, const QString& id2,
                         const QString& typeCode);

// The per-language values the configure command hands to the web configurator.
struct ConfigurationLanguage
{
    QString shopBaseUrl;
    QString shopLocale;      // "en-ae_ae": language EN, country AE
    QString shopCountryPath; // "ae/en": the offline configurator's country and language
    QString salesOrg;
};

// What the configuration commands need from the main window: the search fields, the detail
// area, the selection of articles and the messages. The window carries out every step.
class ConfigurationHost
{
public:
    virtual ~ConfigurationHost() = default;
    // The focused product-list row, or nullptr.
    virtual const ProductNodeData* focusedRow() const = 0;
    virtual QString editId1() const = 0;
    virtual QString editId2() const = 0;
    virtual bool editId2Visible() const = 0;
    virtual QString lengthText() const = 0; // Edit_X
    virtual void setEditIds(const QString& id1, const QString& id2) = 0;
    virtual QString shownPartNo() const = 0;   // LabelPartNo
    virtual QString shownTypeCode() const = 0; // LabelTypeCode
    // SelectProductByQuery in select mode; keepFilters: the row is searched among the rows the
    // filters leave.
    virtual bool selectProductByQuery(const QString& query, bool keepFilters) = 0;
    // The ordering-code search of the search field (IDCodeSearch).
    virtual bool orderingCodeSearch(const QString& text) = 0;
    virtual void showArticleDetails() = 0;
    virtual void showConfigurationStatus(int state) = 0;
    virtual void updateConfigureCaption() = 0;
    // The order identifier a configurator returned, on BtnAppquay (image 1).
    virtual void showOrderIdOnAppquay(const QString& orderId) = 0;
    // Selects the first additional search key whose first code is code1 when the key panel is
    // shown; false without the panel.
    virtual bool selectSearchKeyWithCode(const QString& code1) = 0;
    virtual void showInformation(const QString& title, const QString& text) = 0;
    virtual void showWarning(const QString& title, const QString& text) = 0;
    // BtnOffline is down.
    virtual bool offline() const = 0;
    // Header of a product-list column, the titles of the check's messages.
    virtual QString columnHeader(int column) const = 0;
    virtual ConfigurationLanguage language() const = 0;
};

// BtnCheckConfiguration and BtnConfigure: the consistency check of the focused configurable
// article and the configurators, offline through the installed components or online through the
// maker's services and web configurator. Errors the steps do not catch reach the caller.
class ConfigurationCommands
{
public:
    ConfigurationCommands(ConfigurationHost& host, HttpTransport& transport, const ServiceConfig& config,
                          OfflineComponents& components);

    // Without a view the web configurator counts as not installed.
    void setWebConfigurator(WebConfiguratorView* view) { m_view = view; }

    void checkCurrentConfiguration();
    void btnCheckConfigurationClick();
    void btnConfigureClick();

    // The check local CAD makes of a configured article while BtnOffline is down: the codes of
    // the search fields through the offline configurator with all three options. True when
    // consistent; itemsXml receives the configuration either way.
    bool checkOfflineForLocalCad(QString& itemsXml);

    // QueryMaterialInfo of the window: offline through the component when BtnOffline is down.
    QString queryMaterialInfo(const QString& requested, const QString& part1, const QString& part2);
    // The call of the previous offline configuration, the template of the next.
    const QString& offlineCallXml() const { return m_offlineCallXml; }

private:
    void buildOfflineCallXml(const QString& headMatNo, const QString& code2, const QString& code1);
    void configureOffline(QString code1, QString code2);
    void configureOnline(QString code1, QString code2);

    ConfigurationHost& m_host;
    HttpTransport& m_transport;
    const ServiceConfig& m_config;
    OfflineComponents& m_components;
    WebConfiguratorView* m_view = nullptr;
    QString m_offlineCallXml;
};

} // namespace kx
