#pragma once

#include "app/session.h"
#include "cli/command.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kx {

// A session built the way the window builds it, on the run's settings store and options.
struct CliSession
{
    Session session;

    // What a command needs of the first activation: everything, or only the article data for
    // commands that answer one article through Session::firstArticleRow (no archives, list or tree).
    enum class Activation { Full, ArticleData };

    // programFolder: where the optional archives are looked for (default: beside the tool).
    explicit CliSession(const CliContext& context, Activation activation = Activation::Full,
                        const QString& programFolder = {})
        : session(context.resources, context.settings, folders(programFolder))
    {
        session.create(StartupOptions(), SessionEnvironment{context.userDomain, context.userName, {}, {}});
        session.setLanguage(context.options.language);
        session.setProductRange(context.options.range);
        session.setOutdatedProducts(context.options.outdated);
        if (!context.options.dataFolder.isEmpty()) {
            session.setDataFolder(context.options.dataFolder);
        }
        if (activation == Activation::Full) {
            session.activate();
        } else {
            session.activateArticleData();
        }
    }

    static SessionFolders folders(const QString& programFolder = {})
    {
        SessionFolders result;
        result.exeFolder =
            !programFolder.isEmpty()
                ? QDir(programFolder).absolutePath() + u'/'
                : (QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + u'/' : QString());
        result.localDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/Norvane/Kestrix/");
        return result;
    }
};

} // namespace kx
