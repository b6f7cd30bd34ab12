// kestrix-cli: scripting and batch look-ups over the same catalogue and logic as the window.
#include "catalogue/resourcesource.h"
#include "cli/runner.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrix"));
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    QTextStream err(stderr);
    const int code = kx::runCli(app.arguments().mid(1), kx::EmbeddedResources::instance(), out, err);
    err.flush();
    out.flush();
    return code;
}
