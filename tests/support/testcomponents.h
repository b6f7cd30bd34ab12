#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace kx::test {

// Installs the test plug-ins built in the build folder into a program folder, as an installation
// of the maker's offline components would place them.
inline bool installTestComponent(const QString& programFolder, const QString& folder, const QString& library,
                                 const QString& asFolder = {}, const QString& asLibrary = {})
{
    const QString target = QDir(programFolder).filePath(asFolder.isEmpty() ? folder : asFolder);
    QDir().mkpath(target);
    const QString name = (asLibrary.isEmpty() ? library : asLibrary) + QStringLiteral(".so");
    QFile::remove(QDir(target).filePath(name));
    return QFile::copy(QStringLiteral(KESTRIX_TEST_PLUGIN_DIR "/") + folder + u'/' + library +
                           QStringLiteral(".so"),
                       QDir(target).filePath(name));
}

inline bool installTestConfigurator(const QString& programFolder)
{
    return installTestComponent(programFolder, QStringLiteral("OfflineConfigurationStarter"),
                                QStringLiteral("NorvaneOfflineConfigStarter"));
}

inline bool installTestMis(const QString& programFolder)
{
    return installTestComponent(programFolder, QStringLiteral("OfflineMis"),
                                QStringLiteral("NorvaneOfflineMisApi"));
}

} // namespace kx::test
