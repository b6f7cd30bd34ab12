#pragma once

#include "app/clioptions.h"
#include "app/session.h"
#include "app/settingsstore.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace kx {

// A session built the way the window builds it, for the given options.
struct CliSession
{
    SettingsStore settings;
    Session session;

    CliSession(const ResourceSource& resources, const CliOptions& options)
        : session(resources, settings, folders(options))
    {
        session.create(StartupOptions(), SessionEnvironment{});
        session.setLanguage(options.language);
        session.setProductRange(options.range);
        session.setOutdatedProducts(options.outdated);
        session.activate();
    }

    static SessionFolders folders(const CliOptions& options)
    {
        SessionFolders result;
        result.exeFolder =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + u'/' : QString();
        result.localDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/Norvane/Kestrix/");
        Q_UNUSED(options);
        return result;
    }
};

} // namespace kx
