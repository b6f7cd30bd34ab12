#pragma once

#include "integration/partdatamanagerapi.h"

#include <QString>
#include <memory>

class QPluginLoader;

namespace kx {

// Finds, loads and creates the part-data-manager API of an installation: the software folder
// (with "start.env" and the redirector), the API folder named by its CADENAS_DATA, and the
// plug-in file there. Re-created for every local CAD command.
class PartDataManagerLoader
{
public:
    PartDataManagerLoader();
    ~PartDataManagerLoader();

    // InitPartDataManagerApi: softwareDir empty means the installation folder's "software";
    // false when no usable software folder, API folder or plug-in file exists.
    bool init(const QString& installDir, const QString& softwareDir = {});
    const QString& softwareDir() const { return m_softwareDir; }
    const QString& apiFolder() const { return m_apiFolder; }
    const QString& pluginPath() const { return m_pluginPath; }

    // CreatePartDataManagerApi: loads the plug-in and hands it the software folder. Throws
    // std::runtime_error: "PartDataManager API not available" without a successful init, or the
    // loader's message when the file is not a valid plug-in.
    PartDataManagerApi* create();

private:
    QString m_softwareDir;
    QString m_apiFolder;
    QString m_pluginPath;
    std::unique_ptr<QPluginLoader> m_loader;
};

} // namespace kx
