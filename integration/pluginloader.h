#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

class QObject;
class QPluginLoader;

namespace kx {

// A plug-in library could not be loaded; the message is the loader's own explanation (missing
// file, not a plug-in, unresolved symbols), shown to the user as it is.
class PluginLoadError : public std::runtime_error
{
public:
    explicit PluginLoadError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// One optional component delivered as a plug-in library in a folder of its own beside the
// program (<program folder>/<folder>/<library><platform suffix>). Nothing is loaded at start:
// each use loads the library afresh, so that a component installed, replaced or removed while the
// program runs is taken as it is at that moment.
class PluginComponent
{
public:
    // programFolder with or without a trailing separator; library without prefix or suffix.
    PluginComponent(QString programFolder, QString folder, QString library);
    ~PluginComponent();
    PluginComponent(const PluginComponent&) = delete;
    PluginComponent& operator=(const PluginComponent&) = delete;

    QString filePath() const;
    // Whether the library file is there; says nothing about whether it loads.
    bool installed() const;

    // Drops an earlier instance and loads the library again; its root object, owned by the
    // component until the next load or release(). Throws PluginLoadError.
    QObject* load();
    // The root object of the last load, or nullptr.
    QObject* instance() const { return m_instance; }
    // Drops the root object and unloads the library.
    void release();

    // The file-name suffix of plug-in libraries on this platform (".so", ".dll", ".dylib").
    static QString librarySuffix();

private:
    QString m_path;
    std::unique_ptr<QPluginLoader> m_loader;
    QObject* m_instance = nullptr;
};

} // namespace kx
