#pragma once

#include "app/session.h"
#include "cli/command.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace kx {

// A session built the way the window builds it, on the run's settings store and options.
struct CliSession
{
    Session session;

    explicit CliSession(const CliContext& context) : session(context.resources, context.settings, folders())
    {
        session.create(StartupOptions(), SessionEnvironment{context.userDomain, context.userName, {}, {}});
        session.setLanguage(context.options.language);
        session.setProductRange(context.options.range);
        session.setOutdatedProducts(context.options.outdated);
        if (!context.options.dataFolder.isEmpty()) {
            session.setDataFolder(context.options.dataFolder);
        }
        session.activate();
    }

    static SessionFolders folders()
    {
        SessionFolders result;
        result.exeFolder =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + u'/' : QString();
        result.localDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/Norvane/Kestrix/");
        return result;
    }
};

} // namespace kx
