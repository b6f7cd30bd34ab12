/*
 * Holds a settings store and a session built on it, set up in the same order of steps the window
 * uses: create, then language, range, outdated flag and optional data folder, then activate.
 * settings is declared before session, so it already exists when the session's constructor
 * receives it.
 */
#pragma once

#include "app/clioptions.h"
#include "app/session.h"
#include "base/settingsstore.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace kx {

// A session built the way the window builds it, for the given command-line options.
struct CliSession
{
    SettingsStore settings;
    Session session;

    CliSession(const ResourceSource& resources, const CliOptions& options)
        : session(resources, settings, folders())
    {
        session.create(StartupOptions(), SessionEnvironment{});
        session.setLanguage(options.language);
        session.setProductRange(options.range);
        session.setOutdatedProducts(options.outdated);
        if (!options.dataFolder.isEmpty()) {
            session.setDataFolder(options.dataFolder);
        }
        session.activate();
    }

    static SessionFolders folders()
    {
        SessionFolders result;
        // Without an application object the program folder stays empty.
        result.exeFolder =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + u'/' : QString();
        result.localDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/Norvane/Kestrix/");
        return result;
    }
};

} // namespace kx
