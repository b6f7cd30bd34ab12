// Checks a folder of catalogue resources and packs it into the blob that the executables embed.
#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // The argument list includes the program name, so exactly two arguments are accepted.
    if (args.size() != 3) {
        err << "usage: kestrix-pack RESOURCE_FOLDER OUTPUT_BLOB\n";
        return 2;
    }
    const kx::FolderResources source(args.at(1));
    // Validation runs before any packing, so a folder with problems writes nothing and exits with
    // 1.
    const QStringList problems = kx::validateResources(source);
    if (!problems.isEmpty()) {
        err << "The catalogue folder " << args.at(1) << " cannot be used:\n";
        for (const QString& problem : problems) {
            err << "  " << problem << "\n";
        }
        return 1;
    }
    QList<QPair<QString, QByteArray>> entries;
    for (const QString& name : source.names()) {
        entries.append({name, *source.read(name)});
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier blob intact.
    QSaveFile out(args.at(2));
    const QByteArray blob = kx::packResources(entries);
    if (!out.open(QIODevice::WriteOnly) || out.write(blob) != blob.size() || !out.commit()) {
        err << "Cannot write " << args.at(2) << "\n";
        return 1;
    }
    return 0;
}
