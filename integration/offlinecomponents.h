#pragma once

#include "integration/pluginloader.h"
#include "services/serviceerrors.h"

#include <QString>

namespace kx {

class OfflineConfiguratorPlugin;
class OfflineMisPlugin;

// The offline configurator answered something the program cannot use.
class CppOfflineError : public ServiceError
{
    using ServiceError::ServiceError;
};

// A configurator answer, read: the message text carries the component's error list.
struct OfflineAnswer
{
    int status = 0;
    QString messageText;
    QString itemsXml;
};

// Reads {"status": n, "message": "...", "itemsXml": "..." or null, "errors": ["...", ...]}.
// Throws CppOfflineError "Error processing configuration result: " + the answer.
OfflineAnswer parseOfflineAnswer(const QString& answer);

// The maker's two offline components, loaded as plug-ins from their folders beside the program:
// the configurator ("OfflineConfigurationStarter") and the material information ("OfflineMis").
// Each use loads the component afresh (init*), as the program has always re-created them.
class OfflineComponents
{
public:
    static constexpr char kConfiguratorFolder[] = "OfflineConfigurationStarter";
    static constexpr char kConfiguratorLibrary[] = "NorvaneOfflineConfigStarter";
    static constexpr char kMisFolder[] = "OfflineMis";
    static constexpr char kMisLibrary[] = "NorvaneOfflineMisApi";

    explicit OfflineComponents(const QString& programFolder);
    ~OfflineComponents();

    // The configurator's library is there (what BtnOffline is shown for).
    bool configuratorInstalled() const { return m_configurator.installed(); }

    // Load the component again. Throw PluginLoadError with the loader's explanation, or
    // ServiceError "CppOffline not initialized" / "MisOffline not initialized" for a library that
    // is not the component. The material information is switched on (Activate(true)).
    void initOfflineConfigurator();
    void initOfflineMis();

    // True with the configured article in itemsXml; false when the user ended the configurator
    // without result. Throws CppOfflineError for every other answer.
    bool runOfflineConfigurator(const QString& callXml, QString& itemsXml);
    // True when consistent; false when not (itemsXml then holds the corrected configuration).
    bool checkOfflineConfiguration(const QString& callXml, QString& itemsXml, bool option1, bool option2,
                                   bool option3);
    // The component's answer XML to a material-information request.
    QString queryOfflineMis(const QString& requestXml);

    // At program end: drops both components.
    void releaseOfflineComponents();

private:
    OfflineConfiguratorPlugin& configurator();

    PluginComponent m_configurator;
    PluginComponent m_mis;
    OfflineConfiguratorPlugin* m_configuratorObject = nullptr;
    OfflineMisPlugin* m_misObject = nullptr;
};

} // namespace kx
