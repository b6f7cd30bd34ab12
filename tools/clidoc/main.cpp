// kestrix-clidoc: writes the manual pages and the bash completion of the installed programs
// from the commands of kestrix-cli, so that they always describe the tool that is built.
// usage: kestrix-clidoc OUTPUT-FOLDER
#include "cli/clidocs.h"
#include "cli/registry.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>
#include <zlib.h>

namespace {

bool writeText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(text.toUtf8());
    return file.commit();
}

// Manual pages are installed compressed. zlib's gzip header carries no time stamp, so the same
// page gives the same bytes in every build.
bool writeGzip(const QString& path, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    gzFile file = gzopen(QFile::encodeName(path).constData(), "wb9");
    if (!file) {
        return false;
    }
    const bool written = gzwrite(file, bytes.constData(), unsigned(bytes.size())) == bytes.size();
    return gzclose(file) == Z_OK && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrix-clidoc OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "kestrix-clidoc: cannot create %s\n", argv[1]);
        return 1;
    }
    const kx::CliRegistry& commands = kx::standardCommands();
    const QString cliPage = kx::cliManPage(commands);
    const QString windowPage = kx::windowManPage();
    const bool ok = writeText(out.filePath(QStringLiteral("kestrix-cli.1")), cliPage) &&
                    writeGzip(out.filePath(QStringLiteral("kestrix-cli.1.gz")), cliPage) &&
                    writeText(out.filePath(QStringLiteral("kestrix.1")), windowPage) &&
                    writeGzip(out.filePath(QStringLiteral("kestrix.1.gz")), windowPage) &&
                    writeText(out.filePath(QStringLiteral("kestrix-cli")), kx::bashCompletion(commands));
    if (!ok) {
        std::fprintf(stderr, "kestrix-clidoc: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
