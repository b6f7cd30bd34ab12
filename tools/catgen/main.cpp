// kestrix-catgen: writes the deterministic sample catalogue (text resources and the optional
// archives) that the build embeds when no real catalogue folder is given.
#include "tools/catgen/archives.h"
#include "tools/catgen/catalogue.h"
#include "tools/catgen/programstrings.h"
#include "tools/catgen/resources.h"

#include <QDir>
#include <QGuiApplication>
#include <QHashFunctions>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

namespace {

constexpr char kUsage[] = "usage: kestrix-catgen [--resources DIR --strings DIR] [--archives DIR]\n"
                          "  --resources DIR  write every catalogue resource as DIR/<NAME>.txt\n"
                          "  --strings DIR    folder with entries.tsv and the interface-string files\n"
                          "  --archives DIR   write Pictures.PIC, OperatingInstructions.CAT,\n"
                          "                   Datasheets.EN/DE.DAT and Catalog.EN/DE.CAT\n";

// The generator runs as a build step: Qt's notes about the missing display or runtime folder
// are noise there. Real problems surface as exceptions.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

bool makeFolder(const QString& dir)
{
    return QDir().mkpath(dir);
}

} // namespace

int main(int argc, char** argv)
{
    QString resources;
    QString archives;
    QString strings;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if ((option == "--resources" || option == "--archives" || option == "--strings") && i + 1 < argc) {
            const QString value = QString::fromLocal8Bit(argv[++i]);
            (option == "--resources" ? resources : option == "--archives" ? archives : strings) = value;
        } else if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if ((resources.isEmpty() && archives.isEmpty()) || resources.isEmpty() != strings.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // The PDF writer orders its font objects by hash; Qt seeds hashes randomly per process,
    // which would make two runs write different documents.
    QHashSeed::setDeterministicGlobalSeed();
    // Archive timestamps and the PDFs' dates are written in local time; pin it so the output
    // does not depend on where the build runs.
    setenv("TZ", "UTC", 1);
    tzset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);

    try {
        const kx::catgen::Catalogue catalogue = kx::catgen::buildCatalogue();
        if (!resources.isEmpty()) {
            if (!makeFolder(resources)) {
                throw std::runtime_error("cannot create " + resources.toStdString());
            }
            kx::catgen::writeCatalogueResources(catalogue, resources);
            kx::catgen::writeResource(resources, QStringLiteral("PROGRAMSTRINGS"),
                                      kx::catgen::Encoding::Utf8WithMark,
                                      kx::catgen::buildProgramStrings(strings));
        }
        if (!archives.isEmpty()) {
            if (!makeFolder(archives)) {
                throw std::runtime_error("cannot create " + archives.toStdString());
            }
            kx::catgen::writeArchives(catalogue, archives);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrix-catgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
