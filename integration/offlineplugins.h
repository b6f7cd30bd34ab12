#pragma once

// The interfaces the maker's offline components implement as plug-ins. A component library lies
// in its own folder beside the program and exports one root object implementing its interface.
// Method names and arguments are those the components have always had, so that a component
// written for the earlier program needs no more than a thin plug-in shell.

#include <QString>
#include <QtPlugin>

namespace kx {

// The offline configurator. Both methods answer a JSON object:
//   {"status": <integer>, "message": <text>, "itemsXml": <text or null>, "errors": [<text>, ...]}
// Configure: status 0 configured (itemsXml holds the configured article), 1 ended by the user
// without result, 2 failed. CheckConfiguration: 0 consistent, 3 not consistent (itemsXml holds
// the corrected configuration), 2 failed.
class OfflineConfiguratorPlugin
{
public:
    virtual ~OfflineConfiguratorPlugin() = default;
    virtual QString Configure(const QString& callXml, const QString& itemsXml) = 0;
    virtual QString CheckConfiguration(const QString& callXml, const QString& itemsXml, bool option1,
                                       bool option2, bool option3, qint32 reserved) = 0;
};

// The offline material information: the local counterpart of the material-information service.
// Query takes the service's request XML and answers its answer XML; Activate switches the
// component on before use.
class OfflineMisPlugin
{
public:
    virtual ~OfflineMisPlugin() = default;
    virtual QString Query(const QString& requestXml) = 0;
    virtual void Activate(bool enabled) = 0;
};

} // namespace kx

#define KX_OFFLINE_CONFIGURATOR_IID "com.norvane.Kestrix.OfflineConfigStarter/1.0"
#define KX_OFFLINE_MIS_IID "com.norvane.Kestrix.OfflineMis/1.0"
Q_DECLARE_INTERFACE(kx::OfflineConfiguratorPlugin, KX_OFFLINE_CONFIGURATOR_IID)
Q_DECLARE_INTERFACE(kx::OfflineMisPlugin, KX_OFFLINE_MIS_IID)
