/*
 * Carries out the expanded command. The environment is captured at construction. The process
 * starter and URL opener are injectable functions that fall back to QProcess and QDesktopServices,
 * so tests can record calls instead of launching anything. launch expands the whole command once
 * to classify and report it; for a program start it also splits the raw command and expands each
 * word on its own.
 */
#include "app/quickstartlauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace kx {

QuickStartLauncher::QuickStartLauncher(QHash<QString, QString> environment, StartProcess startProcess,
                                       OpenUrl openUrl)
    : m_environment(std::move(environment)), m_startProcess(std::move(startProcess)),
      m_openUrl(std::move(openUrl))
{
    if (!m_startProcess) {
        m_startProcess = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    }
    if (!m_openUrl) {
        m_openUrl = [](const QUrl& url) {
            return QDesktopServices::openUrl(url);
        };
    }
}

QHash<QString, QString> QuickStartLauncher::systemEnvironment()
{
    QHash<QString, QString> environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    // Keys are upper-cased to match the upper-case lookup in expandQuickStartCommand. If two names
    // differ only in case, the one inserted last wins.
    for (const QString& key : system.keys()) {
        environment.insert(key.toUpper(), system.value(key));
    }
    return environment;
}

QuickStartLauncher::Outcome QuickStartLauncher::launch(const QString& command,
                                                       const QuickStartValues& values) const
{
    Outcome outcome;
    outcome.command = expandQuickStartCommand(command, values, m_environment);
    const QString& expanded = outcome.command;
    switch (quickStartAction(expanded)) {
    case QuickStartAction::StartProcess: {
        // The command's own words are split before the article's and the search fields' texts go
        // in: a typed text with blanks or quotes stays one argument and cannot add others.
        QStringList arguments;
        // An empty or blank command yields no words. Then nothing is started and started stays
        // false.
        for (const QString& word : splitCommandLine(command)) {
            arguments << expandQuickStartCommand(word, values, m_environment);
        }
        if (!arguments.isEmpty()) {
            const QString program = arguments.takeFirst();
            outcome.started = m_startProcess(program, arguments);
        }
        break;
    }
    case QuickStartAction::OpenDocument:
        // A text naming an existing file becomes a file URL directly. Any other text goes through
        // fromUserInput, which for example turns a bare host name into an http URL.
        outcome.started = m_openUrl(QFileInfo::exists(expanded) ? QUrl::fromLocalFile(expanded)
                                                                : QUrl::fromUserInput(expanded));
        break;
    case QuickStartAction::OpenWebLink:
        // Texts classified as web links begin with "http", so they are parsed exactly as given.
        outcome.started = m_openUrl(QUrl(expanded));
        break;
    }
    return outcome;
}

} // namespace kx
