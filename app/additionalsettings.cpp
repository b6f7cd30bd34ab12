/*
 * Builds the program's additional settings from an optional ini-style file in the program folder.
 * read starts from defaults: the data folder is exeFolder, there are no buttons and the suffix is
 * empty. It then reads the "Settings" section and keeps each of the QuickStartCount quick-start
 * slots that has a description and a matching bitmap beside the program. Finally a FolderLocation
 * entry can move the data folder, and it picks one of two description keys for the title suffix.
 */
#include "app/additionalsettings.h"

#include "catalogue/inifile.h"

#include <QDir>
#include <QFileInfo>

namespace kx {

namespace {
// Appends a forward slash unless the folder already ends with either separator, so "C:\data\"
// stays as it is and "/data" becomes "/data/".
QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}
} // namespace

AdditionalSettings AdditionalSettings::read(const QString& exeFolder)
{
    AdditionalSettings result;
    result.dataFolder = exeFolder;
    // The file name is appended directly, so exeFolder must already end with a separator.
    const QString path = exeFolder + QStringLiteral("AdditionalSettings.txt");
    if (!QFileInfo(path).isFile()) {
        return result;
    }
    const IniFile ini = IniFile::load(path);
    const QString section = QStringLiteral("Settings");
    const auto value = [&ini, &section](const QString& key) { return ini.value(section, key).trimmed(); };

    for (int i = 1; i <= QuickStartCount; ++i) {
        const QString key = QStringLiteral("QuickStart%1").arg(i);
        QString description = value(key + QStringLiteral("Description"));
        // Without a description key, the QuickStartN value itself labels the button and is also
        // its command.
        if (description.isEmpty()) {
            description = value(key);
        }
        const QString picture = exeFolder + key + QStringLiteral(".bmp");
        if (description.isEmpty() || !QFileInfo(picture).isFile()) {
            continue;
        }
        QuickStartEntry entry;
        entry.number = i;
        entry.description = description;
        entry.command = value(key);
        entry.picturePath = picture;
        const QString close = value(QStringLiteral("CloseOnStart%1").arg(i));
        // Only "0" or "false" in any case turns closing off; an empty value or any other value,
        // such as "no", keeps it on.
        entry.closeOnStart = close.isEmpty() || !(close == QLatin1String("0") ||
                                                  close.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
        result.quickStarts.push_back(entry);
    }

    const QString folder = value(QStringLiteral("FolderLocation"));
    if (!folder.isEmpty()) {
        // An existing directory becomes the data folder and the suffix comes from Description. A
        // path that is not a directory keeps the program folder and takes DescriptionLocalUsage
        // instead. Either suffix starts with a space, even when its key is empty.
        if (QFileInfo(folder).isDir()) {
            result.dataFolder = withSeparator(QDir::fromNativeSeparators(folder));
            result.titleSuffix = u' ' + value(QStringLiteral("Description"));
        } else {
            result.titleSuffix = u' ' + value(QStringLiteral("DescriptionLocalUsage"));
        }
    }
    return result;
}

} // namespace kx
