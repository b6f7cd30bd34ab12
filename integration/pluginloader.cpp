#include "integration/pluginloader.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace kx {

PluginComponent::PluginComponent(QString programFolder, QString folder, QString library)
    : m_path(QDir(QDir(programFolder).filePath(folder)).filePath(library + librarySuffix()))
{}

PluginComponent::~PluginComponent()
{
    release();
}

QString PluginComponent::filePath() const
{
    return m_path;
}

bool PluginComponent::installed() const
{
    return QFileInfo(m_path).isFile();
}

QString PluginComponent::librarySuffix()
{
#if defined(Q_OS_WIN)
    return QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral(".dylib");
#else
    return QStringLiteral(".so");
#endif
}

QObject* PluginComponent::load()
{
    release();
    // The loader would otherwise search the library path for a name without folder; the
    // component is only ever the file in its own folder.
    if (!installed())
        throw PluginLoadError(
            QStringLiteral("The component %1 is not installed").arg(QDir::toNativeSeparators(m_path)));
    m_loader = std::make_unique<QPluginLoader>(m_path);
    QObject* root = m_loader->instance();
    if (!root) {
        const QString error = m_loader->errorString();
        m_loader.reset();
        throw PluginLoadError(error);
    }
    m_instance = root;
    return root;
}

void PluginComponent::release()
{
    m_instance = nullptr;
    if (m_loader) {
        // Unloading deletes the root object; a library still used by another loader stays.
        m_loader->unload();
        m_loader.reset();
    }
}

} // namespace kx
