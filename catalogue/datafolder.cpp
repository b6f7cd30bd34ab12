/*
 * Finds and reads the files a distributor or customer puts in the data folder. findDataFile picks
 * a file by name prefix and suffix, and loadDataFile reads it as an ini file. The other functions
 * read [Settings] values of such a file as colours, flags, cipher markers or an expiry notice. A
 * missing file, key or unreadable value gives nullopt or the caller's default instead of an error.
 */
#include "catalogue/datafolder.h"

#include <QDir>
#include <QHash>

namespace kx {

namespace {
const QString kSettings = QStringLiteral("Settings");

// The colour names the data files were written with, by their usual RGB values.
const QHash<QString, QColor>& namedColours()
{
    // Keys are lower case because parseDataFileColour lowers the text before the look-up, so
    // "clBlack" and "CLBLACK" both match.
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("clblack"), QColor(0, 0, 0)},
        {QStringLiteral("clmaroon"), QColor(128, 0, 0)},
        {QStringLiteral("clgreen"), QColor(0, 128, 0)},
        {QStringLiteral("clolive"), QColor(128, 128, 0)},
        {QStringLiteral("clnavy"), QColor(0, 0, 128)},
        {QStringLiteral("clpurple"), QColor(128, 0, 128)},
        {QStringLiteral("clteal"), QColor(0, 128, 128)},
        {QStringLiteral("clgray"), QColor(128, 128, 128)},
        {QStringLiteral("clsilver"), QColor(192, 192, 192)},
        {QStringLiteral("clred"), QColor(255, 0, 0)},
        {QStringLiteral("cllime"), QColor(0, 255, 0)},
        {QStringLiteral("clyellow"), QColor(255, 255, 0)},
        {QStringLiteral("clblue"), QColor(0, 0, 255)},
        {QStringLiteral("clfuchsia"), QColor(255, 0, 255)},
        {QStringLiteral("claqua"), QColor(0, 255, 255)},
        {QStringLiteral("clwhite"), QColor(255, 255, 255)},
        {QStringLiteral("clmoneygreen"), QColor(192, 220, 192)},
        {QStringLiteral("clskyblue"), QColor(166, 202, 240)},
        {QStringLiteral("clcream"), QColor(255, 251, 240)},
        {QStringLiteral("clmedgray"), QColor(160, 160, 164)},
        {QStringLiteral("clltgray"), QColor(192, 192, 192)},
        {QStringLiteral("cldkgray"), QColor(128, 128, 128)},
    };
    return colours;
}

QColor fromBgr(quint32 value)
{
    // The low byte is red and the third byte is blue, so 0x00102030 gives red 0x30, green 0x20,
    // blue 0x10. The top byte is ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
} // namespace

QString findDataFile(const QString& folder, const QString& prefix, const QString& suffix)
{
    // Hidden and system files count. Unsorted keeps the file system's order, which decides which
    // of several matches is returned.
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : names) {
        // The length test stops prefix and suffix from sharing characters. With prefix "ab" and
        // suffix "bc", the name "abc" matches both but has 3 < 4 characters, so it is skipped.
        if (name.startsWith(prefix, Qt::CaseInsensitive) && name.endsWith(suffix, Qt::CaseInsensitive) &&
            name.size() >= prefix.size() + suffix.size()) {
            return name;
        }
    }
    return {};
}

std::optional<LoadedDataFile> loadDataFile(const QString& folder, const QString& prefix)
{
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    const QString name = findDataFile(folder, prefix);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    IniFile ini = IniFile::load(QDir(folder).filePath(name), &ok);
    // A file that opened but broke off while being read also sets ok to false, so it counts as
    // missing.
    if (!ok) {
        return std::nullopt;
    }
    return LoadedDataFile{name, std::move(ini)};
}

std::optional<QColor> parseDataFileColour(const QString& text)
{
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    if (value.startsWith(u'$')) {
        // Reads the text after "$" as hex. Non-hex text or more than eight hex digits make toUInt
        // fail, giving nullopt.
        const quint32 number = value.mid(1).toUInt(&ok, 16);
        return ok ? std::optional<QColor>(fromBgr(number)) : std::nullopt;
    }
    const qint64 number = value.toLongLong(&ok);
    // A decimal number must not be negative. Text that is no number goes on to the colour names.
    if (ok) {
        return number >= 0 ? std::optional<QColor>(fromBgr(quint32(number))) : std::nullopt;
    }
    const auto it = namedColours().constFind(value.toLower());
    if (it != namedColours().constEnd()) {
        return *it;
    }
    return std::nullopt;
}

QColor dataFileColour(const IniFile& ini, const QString& key, const QColor& defaultColour)
{
    return parseDataFileColour(ini.value(kSettings, key)).value_or(defaultColour);
}

bool dataFileFlag(const IniFile& ini, const QString& key, bool defaultValue)
{
    const QString value = ini.value(kSettings, key).trimmed();
    if (value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    // Anything else, such as "yes" or an empty value, keeps the default.
    if (value == QLatin1String("0") || value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    return defaultValue;
}

std::optional<ExpiryNotice> checkExpiry(const IniFile& ini, const QString& folder, const QString& fileName,
                                        const QDate& today)
{
    const QString dateText = ini.value(kSettings, QStringLiteral("ExpirationDate")).trimmed();
    if (dateText.isEmpty()) {
        return std::nullopt;
    }
    const QDate date = QDate::fromString(dateText, QStringLiteral("dd-MM-yyyy"));
    // There is no notice on or before the date. There is none either for a date not in two-digit
    // day, two-digit month, four-digit year form, because it parses as invalid.
    if (!date.isValid() || today <= date) {
        return std::nullopt;
    }
    ExpiryNotice notice;
    notice.title = ini.value(kSettings, QStringLiteral("ExpirationTitle"), QStringLiteral("Information"));
    const QString message =
        ini.value(kSettings, QStringLiteral("ExpirationMessage"), fileName + QStringLiteral(" is expired"));
    QString base = folder;
    // A slash joins folder and file name unless the folder is empty or already ends in one.
    if (!base.isEmpty() && !base.endsWith(u'/')) {
        base += u'/';
    }
    notice.message = message + QStringLiteral("\r\n\r\n") + base + fileName;
    return notice;
}

CipherMarkers cipherMarkers(const IniFile& ini)
{
    CipherMarkers m;
    // Each marker is off unless its key reads 1 or true.
    m.crypted = dataFileFlag(ini, QStringLiteral("Crypted"), false);
    m.dCrypted = dataFileFlag(ini, QStringLiteral("DCrypted"), false);
    m.fCrypted = dataFileFlag(ini, QStringLiteral("FCrypted"), false);
    m.cryptedX = dataFileFlag(ini, QStringLiteral("CryptedX"), false);
    m.dCryptedX = dataFileFlag(ini, QStringLiteral("DCryptedX"), false);
    m.eCryptedX = dataFileFlag(ini, QStringLiteral("ECryptedX"), false);
    m.fCryptedX = dataFileFlag(ini, QStringLiteral("FCryptedX"), false);
    return m;
}

} // namespace kx
