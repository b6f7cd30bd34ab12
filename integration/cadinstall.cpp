/*
 * Finds a local PARTdataManager installation at start-up and records a folder the user chooses.
 * discoverCadInstallation tries the settings, then a copy beside the program, then the usual
 * folders, and stops at the first that gives a redirector; it then reads start.env for the
 * catalogue data folder, from which the basket tool and compare script are derived. Step 2 and
 * chooseCadFolder write the settings, so a later start finds the same installation in step 1.
 * statusVersion supplies the version from CadStatus.ini.
 */
#include "integration/cadinstall.h"

#include "base/settings.h"
#include "base/settingsstore.h"
#include "integration/startenv.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <limits>

namespace kx {

namespace {

QString join(const QString& folder, const QString& relative)
{
    // An empty folder gives the relative path unchanged, not one rooted at "/"; otherwise
    // cleanPath drops doubled slashes, so "/opt/cadenas/" and "CadStatus.ini" give
    // "/opt/cadenas/CadStatus.ini".
    if (folder.isEmpty()) {
        return relative;
    }
    return QDir::cleanPath(folder + u'/' + relative);
}

QString redirectorIn(const QString& installDir)
{
    const QString path = join(installDir, QLatin1String(cadpaths::kRedirector));
    // Empty when the path is missing or is a folder.
    return QFileInfo(path).isFile() ? path : QString();
}

// The version an installation records for itself; the default when it says nothing.
QString statusVersion(const QString& installDir)
{
    const QString status = join(installDir, QLatin1String(cadpaths::kCadStatus));
    // Empty only when there is no status file; callers then fall back to the default themselves.
    if (!QFileInfo(status).isFile()) {
        return {};
    }
    // Read directly: QSettings keeps files it has read in a cache that a rewrite within the same
    // second does not reach.
    QFile file(status);
    if (!file.open(QIODevice::ReadOnly)) {
        return QLatin1String(cadpaths::kDefaultVersion);
    }
    // Only the first 64 KiB are read; section and key match case-insensitively, so "version =
    // 2021" under "[cadsetup]" gives "2021". An empty value keeps searching, and any later section
    // header ends the section.
    bool inSection = false;
    for (const QByteArray& raw : file.read(64 * 1024).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            inSection = line.compare(QLatin1String("[CadSetup]"), Qt::CaseInsensitive) == 0;
        } else if (inSection && line.section(u'=', 0, 0).trimmed().compare(QLatin1String("Version"),
                                                                           Qt::CaseInsensitive) == 0) {
            const QString value = line.section(u'=', 1).trimmed();
            if (!value.isEmpty()) {
                return value;
            }
        }
    }
    return QLatin1String(cadpaths::kDefaultVersion);
}

} // namespace

bool CadInstallation::localCadAvailable() const
{
    // Checks the file again at call time, as step 2 of discovery sets the path without checking
    // it.
    return !redirectorPath.isEmpty() && QFileInfo(redirectorPath).isFile();
}

QString CadInstallation::pdataManagerPath() const
{
    if (redirectorPath.isEmpty()) {
        return {};
    }
    QString path = redirectorPath;
    // Every occurrence of the substring in the whole path is replaced, e.g.
    // ".../64/assistantredirector" becomes ".../64/pdatamgr".
    path.replace(QLatin1String("assistantredirector"), QLatin1String("pdatamgr"));
    return path;
}

QStringList usualCadFolders()
{
    return {QStringLiteral("/opt/cadenas"), QStringLiteral("/opt/PARTdataManager"),
            QStringLiteral("/usr/local/cadenas"), QDir::homePath() + QStringLiteral("/cadenas")};
}

int cadVersionNumber(const QString& version)
{
    bool ok = false;
    const int number = version.trimmed().toInt(&ok);
    // Trimmed first, so " 2021 " gives 2021; "" or "2022a" give the largest int.
    return ok ? number : std::numeric_limits<int>::max();
}

CadInstallation discoverCadInstallation(SettingsStore& store, const CadSearchPlaces& places)
{
    CadInstallation cad;
    // 1. The installation the settings name.
    const QString named = store.read(settings::CadInstallDir);
    if (!named.isEmpty()) {
        cad.installDir = QDir::cleanPath(named);
        // Version order: the settings, then the status file, then the default.
        cad.version = store.read(settings::CadVersion);
        if (cad.version.isEmpty()) {
            cad.version = statusVersion(cad.installDir);
        }
        if (cad.version.isEmpty()) {
            cad.version = QLatin1String(cadpaths::kDefaultVersion);
        }
        // May stay empty, and then steps 2 and 3 overwrite the install folder and version.
        cad.redirectorPath = redirectorIn(cad.installDir);
    }
    // 2. One delivered next to the program: recorded so that later starts find it in step 1.
    if (cad.redirectorPath.isEmpty() && !places.exeFolder.isEmpty()) {
        const QString beside = join(places.exeFolder, QLatin1String(cadpaths::kBesideProgram));
        const QString ini = join(beside, QStringLiteral("data/") + QLatin1String(cadpaths::kApiFolder) + u'/' +
                                             QLatin1String(cadpaths::kApiIni));
        // Only the API ini file is tested; the settings are written and the redirector path set
        // without checking the redirector exists.
        if (QFileInfo(ini).isFile()) {
            cad.version = QLatin1String(cadpaths::kDefaultVersion);
            cad.installDir = beside;
            store.write(settings::CadVersion, cad.version);
            store.write(settings::CadInstallDir, beside);
            cad.redirectorPath = join(beside, QLatin1String(cadpaths::kRedirector));
        }
    }
    // 3. The usual install locations.
    if (cad.redirectorPath.isEmpty()) {
        for (const QString& folder : places.usualFolders) {
            const QString redirector = redirectorIn(folder);
            // The first folder holding a redirector wins; later ones are not looked at.
            if (!redirector.isEmpty()) {
                cad.installDir = QDir::cleanPath(folder);
                cad.redirectorPath = redirector;
                cad.version = statusVersion(folder);
                if (cad.version.isEmpty()) {
                    cad.version = QLatin1String(cadpaths::kDefaultVersion);
                }
                break;
            }
        }
    }
    if (cad.redirectorPath.isEmpty()) {
        // Nothing found: whatever step 1 read from the settings stays in the result, but dataDir,
        // the tool and the compare script stay empty.
        return cad;
    }

    // When read gives nothing, dataDir stays empty and so do the basket tool and compare script.
    if (const std::optional<StartEnv> env = StartEnv::read(join(cad.installDir, QLatin1String(cadpaths::kStartEnv)))) {
        const QString raw = env->raw(QStringLiteral("CADENAS_DATA"));
        if (raw.contains(QLatin1String("$CADENAS"))) {
            // The catalogue data of a standard installation lies in its own folder.
            const QString upper = join(cad.installDir, QStringLiteral("Data"));
            const QString lower = join(cad.installDir, QStringLiteral("data"));
            // "Data" is preferred; "data" is used only when it is a folder and "Data" is not; with
            // neither, "Data".
            cad.dataDir = QFileInfo(upper).isDir() || !QFileInfo(lower).isDir() ? upper : lower;
        } else if (!raw.isEmpty()) {
            // Windows-style backslashes in the expanded value become slashes before cleaning.
            cad.dataDir = QDir::cleanPath(QString(env->expanded(QStringLiteral("CADENAS_DATA"))).replace(u'\\', u'/'));
        }
    }
    const QString apiFolder = join(cad.dataDir, QLatin1String(cadpaths::kApiFolder));
    // Guarded because join with an empty dataDir would give a bare relative path.
    if (!cad.dataDir.isEmpty()) {
        const QString tool = join(apiFolder, QLatin1String(cadpaths::kBasketTool));
        // E.g. version "2022" with the tool present offers it; "2023" or "abc" do not.
        if (QFileInfo(tool).isFile() && cadVersionNumber(cad.version) < 2023) {
            cad.revIdezuzPath = tool;
        }
        // The script path is kept even when the file is missing; compareAvailable tells which.
        cad.compareScript = join(apiFolder, QLatin1String(cadpaths::kCompareScript));
        cad.compareAvailable = QFileInfo(cad.compareScript).isFile();
    }
    return cad;
}

CadFolderChoice chooseCadFolder(SettingsStore& store, const QString& folder)
{
    CadFolderChoice choice;
    const QString status = join(folder, QLatin1String(cadpaths::kCadStatus));
    // Nothing is written to the settings when the status file is missing.
    if (!QFileInfo(status).isFile()) {
        choice.message = QStringLiteral("The file >CadStatus.ini< cannot be found in the directory ") + folder;
        return choice;
    }
    // The status file exists here, so statusVersion gives its version or the default, never empty.
    store.write(settings::CadVersion, statusVersion(folder));
    store.write(settings::CadInstallDir, QDir::cleanPath(folder));
    choice.accepted = true;
    choice.message =
        QStringLiteral("Sucessfully connected PARTdataManager with Kestrix. Please restart Kestrix to finalize.");
    return choice;
}

} // namespace kx
