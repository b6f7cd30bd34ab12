#pragma once

#include "app/quickstart.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kx {

// Carries out a quick-start button: expands its command with the current article and search
// values and the environment, then starts the program, opens the document or the web link.
class QuickStartLauncher
{
public:
    using StartProcess = std::function<bool(const QString& program, const QStringList& arguments)>;
    using OpenUrl = std::function<bool(const QUrl& url)>;

    // environment: variable names in upper case. Without openers the platform's are used.
    explicit QuickStartLauncher(QHash<QString, QString> environment, StartProcess startProcess = {},
                                OpenUrl openUrl = {});

    // The environment of this process, names upper-cased.
    static QHash<QString, QString> systemEnvironment();

    struct Outcome
    {
        bool started = false;
        QString command; // the expanded command
    };
    Outcome launch(const QString& command, const QuickStartValues& values) const;

private:
    QHash<QString, QString> m_environment;
    StartProcess m_startProcess;
    OpenUrl m_openUrl;
};

} // namespace kx
