/*
 * Locates an installation's part-data-manager plug-in and creates its API object. init resolves
 * the software folder (given, or the installation's "software" folder when it holds both start.env
 * and the redirector), reads CADENAS_DATA from start.env and checks the API folder and plug-in
 * file below it. create only works after an init that found the plug-in: it loads the file, checks
 * the root object's interface and passes the software folder on.
 */
#include "integration/partdatamanager.h"

#include "integration/cadinstall.h"
#include "integration/startenv.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <stdexcept>

namespace kx {

PartDataManagerLoader::PartDataManagerLoader() = default;

PartDataManagerLoader::~PartDataManagerLoader()
{
    // The plug-in stays loaded: a library may not be unloaded while objects it made could live.
}

// The API folder and plug-in path are cleared first, so a failed init also leaves create()
// throwing.
bool PartDataManagerLoader::init(const QString& installDir, const QString& softwareDir)
{
    m_softwareDir = softwareDir;
    m_apiFolder.clear();
    m_pluginPath.clear();
    // The installation folder is used only when no software folder was given.
    if (m_softwareDir.isEmpty() && !installDir.isEmpty()) {
        const QString candidate = QDir(installDir).filePath(QStringLiteral("software"));
        if (QFileInfo(QDir(candidate).filePath(QStringLiteral("start.env"))).isFile() &&
            QFileInfo(QDir(candidate).filePath(QStringLiteral("bin/x86/64/assistantredirector"))).isFile()) {
            m_softwareDir = candidate;
        }
    }
    if (m_softwareDir.isEmpty()) {
        return false;
    }
    const std::optional<StartEnv> env = StartEnv::read(QDir(m_softwareDir).filePath(QStringLiteral("start.env")));
    if (!env) {
        return false;
    }
    QString data = env->expanded(QStringLiteral("CADENAS_DATA"));
    // Backslashes are turned into "/" so a Windows-style path from start.env joins with the
    // relative API folder.
    data.replace(u'\\', u'/');
    if (data.isEmpty()) {
        return false;
    }
    const QString api = QDir::cleanPath(QDir(data).filePath(QLatin1String(cadpaths::kApiFolder)));
    if (!QFileInfo(api).isDir()) {
        return false;
    }
    // The API folder is kept even when the plug-in file below it is missing and init returns
    // false.
    m_apiFolder = api;
    const QString plugin = QDir(api).filePath(QLatin1String(cadpaths::kApiPlugin));
    if (!QFileInfo(plugin).isFile()) {
        return false;
    }
    m_pluginPath = plugin;
    return true;
}

PartDataManagerApi* PartDataManagerLoader::create()
{
    if (m_pluginPath.isEmpty()) {
        throw std::runtime_error("PartDataManager API not available");
    }
    // Each call replaces the previous loader; destroying a QPluginLoader does not unload its
    // library.
    m_loader = std::make_unique<QPluginLoader>(m_pluginPath);
    QObject* instance = m_loader->instance();
    auto* api = qobject_cast<PartDataManagerApi*>(instance);
    if (!api) {
        // A non-null root object of the wrong interface and a load failure are told apart in the
        // message.
        const QString message = instance ? QStringLiteral("The PartDataManager API plug-in is of another kind: ") +
                                               m_pluginPath
                                         : m_loader->errorString();
        throw std::runtime_error(message.toStdString());
    }
    api->setSoftwareDir(m_softwareDir);
    return api;
}

} // namespace kx
