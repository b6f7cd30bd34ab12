#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace kx {

// How the program starts other programs: always a program path with an argument list, never a
// command line through a shell, so that an address or a file name with quotes or ";" stays one
// argument. Windows and commands take one of these; tests give a recorder.
class ProcessStarter
{
public:
    struct Request
    {
        QString program;
        QStringList arguments;
        // Variables added to the child's environment only; secrets go here or into input, never
        // into the arguments, which every user of the machine can read.
        QHash<QString, QString> environment;
        // Written to the child's standard input, which is then closed; empty: no input.
        QByteArray input;
    };

    virtual ~ProcessStarter() = default;
    // False when the program could not be started.
    virtual bool start(const Request& request) = 0;
};

// Starts the program detached from this one (it outlives the program).
class DetachedProcessStarter final : public ProcessStarter
{
public:
    bool start(const Request& request) override;
};

// The starter the program uses unless a test replaced it.
ProcessStarter& defaultProcessStarter();

} // namespace kx
