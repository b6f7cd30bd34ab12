/*
 * Reads the additional-search-key file, which maps a customer's own numbers onto the maker's part
 * numbers. load finds the file through loadDataFile and hands its decoded contents to fromIni.
 * fromIni reads the [Settings] values, sorts the key lines and turns each one into an AddSearchKey
 * through parseLine. The finished object is read-only, and its accessors and twoLineIdCodePartNos
 * work on that result.
 */
#include "catalogue/additionalsearchkeys.h"

#include "base/textrules.h"

#include <QDir>
#include <algorithm>

namespace kx {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kKeySection = QStringLiteral("Additional_SearchKey");

// Falls back to the default when the setting is missing, not a number, zero or negative. For
// example, "ColumnWidth1=0" gives 150.
int widthSetting(const IniFile& ini, const QString& key, int defaultValue)
{
    bool ok = false;
    const int value = ini.value(kSettings, key).trimmed().toInt(&ok);
    return ok && value > 0 ? value : defaultValue;
}
} // namespace

QString AddSearchKey::boxItemText() const
{
    // When only id2 is set, the third branch still runs and leaves an empty middle item, giving
    // "key | | id2".
    if (id1.isEmpty() && id2.isEmpty()) {
        return key;
    }
    if (id2.isEmpty()) {
        return key + kKeySeparator + id1;
    }
    return key + kKeySeparator + id1 + kKeySeparator + id2;
}

std::optional<AddSearchKey> AdditionalSearchKeys::parseLine(const QString& line)
{
    // The key is everything before the first "=", untrimmed. Any further "=" stays in the fields.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) {
        return std::nullopt;
    }
    QString value = line.mid(equals + 1);
    if (!value.endsWith(u';')) {
        value += u';';
    }
    // Short lines give empty fields, because QStringList::value returns an empty string past the
    // end. For example, "K1=12345;AB" gives key "K1", partNo "12345", id1 "AB" and every other
    // field empty.
    const QStringList fields = value.split(u';');
    AddSearchKey key;
    key.key = line.left(equals);
    key.partNo = fields.value(0);
    key.id1 = fields.value(1);
    key.id2 = fields.value(2);
    key.docLink = fields.value(3);
    key.photoPath = fields.value(4);
    key.symbolPath = fields.value(5);
    key.addInfo1 = fields.value(6);
    key.addInfo2 = fields.value(7);
    key.addInfo3 = fields.value(8);
    // The last field may hold a list of its own; the file writes its ";" as "|".
    key.addInfo4 = fields.value(9).replace(u'|', u';');
    return key;
}

AdditionalSearchKeys AdditionalSearchKeys::fromIni(const IniFile& ini, const QString& folder,
                                                   const QString& fileName, const QDate& today)
{
    AdditionalSearchKeys result;
    result.m_loaded = true;
    result.m_fileName = fileName;
    result.m_description = ini.value(kSettings, QStringLiteral("AdditionalSearchDescription"));
    result.m_showFastType = dataFileFlag(ini, QStringLiteral("ShowFastType"), false);
    result.m_showInTree = dataFileFlag(ini, QStringLiteral("ShowInTree"), true);
    result.m_documentation = ini.value(kSettings, QStringLiteral("Documentation"));
    result.m_colour = dataFileColour(ini, QStringLiteral("Color"), result.m_colour);
    result.m_backColour = dataFileColour(ini, QStringLiteral("BackColor"), result.m_backColour);
    result.m_columnWidth1 = widthSetting(ini, QStringLiteral("ColumnWidth1"), 150);
    result.m_columnWidth2 = widthSetting(ini, QStringLiteral("ColumnWidth2"), 250);
    result.m_expiry = checkExpiry(ini, folder, fileName, today);

    QStringList lines = ini.sectionLines(kKeySection);
    // Plain case-sensitive QString ordering of whole lines, which in practice means ordering by
    // key. The stable sort keeps identical lines in file order.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return a < b; });
    for (const QString& line : std::as_const(lines)) {
        // Lines without "=" are dropped silently.
        if (std::optional<AddSearchKey> key = parseLine(line)) {
            result.m_keys.append(*key);
        }
    }
    return result;
}

AdditionalSearchKeys AdditionalSearchKeys::load(const QString& folder, const QDate& today)
{
    const auto file = loadDataFile(folder, QStringLiteral("AdditionalSearchkey"));
    if (!file) {
        // A default object, so loaded() is false and every setting keeps its member default.
        return {};
    }
    return fromIni(file->ini, folder, file->name, today);
}

QStringList AdditionalSearchKeys::twoLineIdCodePartNos() const
{
    QStringList partNos;
    // Outside fast-type mode the list is empty even when keys carry an id2. A part number appears
    // once for each key with an id2, so it can repeat.
    if (!m_showFastType) {
        return partNos;
    }
    for (const AddSearchKey& key : m_keys) {
        if (!key.id2.isEmpty()) {
            partNos.append(key.partNo);
        }
    }
    return partNos;
}

} // namespace kx
