#pragma once

#include "base/textcipher.h"
#include "catalogue/inifile.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

namespace kx {

// Helpers shared by the readers of the files a distributor or customer puts in the data folder.

// The first name in the folder listing (as the file system returns it) that starts with prefix
// and ends with suffix, letter case ignored ("AdditionalSearchkey" + "*" + ".txt"); empty when
// there is none. Folders do not count.
QString findDataFile(const QString& folder, const QString& prefix,
                     const QString& suffix = QStringLiteral(".txt"));

// A data file found by findDataFile and read as an ini file, with its name in the folder.
struct LoadedDataFile
{
    QString name;
    IniFile ini;
};
// nullopt when the folder is not set, holds no such file, or the file cannot be read: a file
// that cannot be read counts as missing.
std::optional<LoadedDataFile> loadDataFile(const QString& folder, const QString& prefix);

// A colour as the data files write it: "$" + eight hex digits 00BBGGRR, a decimal number in the
// same byte order, or a colour name such as "clBlack". nullopt when it is none of these.
std::optional<QColor> parseDataFileColour(const QString& text);
// The colour of a [Settings] key, or the default when the key is missing or unreadable.
QColor dataFileColour(const IniFile& ini, const QString& key, const QColor& defaultColour);
// A [Settings] flag: "1"/"true" (any case) is on; missing or unreadable gives the default.
bool dataFileFlag(const IniFile& ini, const QString& key, bool defaultValue);

// The enciphering markers of a data file's [Settings].
CipherMarkers cipherMarkers(const IniFile& ini);

// What to tell the user about an expired data file.
struct ExpiryNotice
{
    QString title;
    QString message; // message + CR LF CR LF + folder + file name
};

// The expiry check of a data file's [Settings]: "ExpirationDate" (dd-mm-yyyy; empty = never),
// "ExpirationTitle" (default "Information"), "ExpirationMessage" (default: file name + " is
// expired"). A notice only when today is after the date; the file is used either way.
std::optional<ExpiryNotice> checkExpiry(const IniFile& ini, const QString& folder, const QString& fileName,
                                        const QDate& today);

} // namespace kx
