/*
 * Starts an external program detached or, when input must be written, attached and then left
 * running. The request's variables are added to the system environment, and the one shared starter
 * is handed out by defaultProcessStarter.
 */
#include "integration/processstarter.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace kx {

bool DetachedProcessStarter::start(const Request& request)
{
    // Missing or non-executable programs are rejected before any start is tried.
    if (request.program.isEmpty() || !QFileInfo(request.program).isExecutable()) {
        return false;
    }
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    // Request variables replace system variables of the same name.
    if (!request.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = request.environment.cbegin(); it != request.environment.cend(); ++it) {
            environment.insert(it.key(), it.value());
        }
        process.setProcessEnvironment(environment);
    }
    if (request.input.isEmpty()) {
        process.setStandardInputFile(QProcess::nullDevice());
        return process.startDetached();
    }
    // A detached child cannot be fed; this one is started attached, given its input and then
    // left to run on its own. Its end is not waited for.
    auto* child = new QProcess;
    child->setProgram(request.program);
    child->setArguments(request.arguments);
    if (!request.environment.isEmpty()) {
        // Reuses the environment already merged on the first process object.
        child->setProcessEnvironment(process.processEnvironment());
    }
    child->setStandardOutputFile(QProcess::nullDevice());
    child->setStandardErrorFile(QProcess::nullDevice());
    // The child deletes itself when it ends; after a failed start no finished signal follows, so
    // that error alone also deletes it.
    QObject::connect(child, &QProcess::finished, child, &QObject::deleteLater);
    QObject::connect(child, &QProcess::errorOccurred, child, [child](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            child->deleteLater();
        }
    });
    child->start(QIODevice::ReadWrite);
    // Waits at most 5000 ms for the start.
    if (!child->waitForStarted(5000)) {
        child->deleteLater();
        return false;
    }
    child->write(request.input);
    // Closing the channel lets the child see the end of its input.
    child->closeWriteChannel();
    return true;
}

ProcessStarter& defaultProcessStarter()
{
    // Created on the first call and shared by every later caller.
    static DetachedProcessStarter starter;
    return starter;
}

} // namespace kx
