/*
 * Reads the additional-products file, whose Additional_Products lines each describe one extra
 * article as semicolon-separated fields, with group descriptions and colours from Settings, and
 * the optional PartNumbers.txt list. read loads the file through loadDataFile, fromIni reads the
 * settings and then deciphers and parses each line with parseLine, and read adds the expiry notice
 * last. Group accessors answer out-of-range group numbers with defaults.
 */
#include "catalogue/additionalproducts.h"

#include <QDir>
#include <QFileInfo>

namespace kx {

namespace {
const QString kSettings = QStringLiteral("Settings");
} // namespace

AdditionalProduct AdditionalProducts::parseLine(const QString& line)
{
    // Missing trailing fields come back empty from value(), so a short line still parses:
    // "P1;T;Desc;;x" gets group 1 (not a number) and kind code "A".
    const QStringList fields = line.split(u';');
    AdditionalProduct p;
    p.partNo = fields.value(0).trimmed();
    p.typeCode = fields.value(1).trimmed();
    p.description = fields.value(2).trimmed();
    p.documentationLink = fields.value(3).trimmed();
    bool ok = false;
    const int group = fields.value(4).trimmed().toInt(&ok);
    p.group = ok && group >= 1 && group <= GroupCount ? group : 1;
    p.datasheetLink = fields.value(5).trimmed();
    p.manualLink = fields.value(6).trimmed();
    p.accessoryList = fields.value(7).trimmed();
    p.kindCode = fields.value(8).trimmed();
    if (p.kindCode.isEmpty()) {
        p.kindCode = QStringLiteral("A");
    }
    return p;
}

AdditionalProducts AdditionalProducts::fromIni(const IniFile& ini, const QString& fileName,
                                               const CipherKeys& keys)
{
    AdditionalProducts file;
    file.m_loaded = true;
    file.m_fileName = fileName;
    file.m_showInTree = dataFileFlag(ini, QStringLiteral("ShowInTree"), true);
    // Only exactly "1" turns sorting on top on; "true" or "yes" leave it off.
    file.m_sortOnTop = ini.value(kSettings, QStringLiteral("SortOnTop")).trimmed() == QLatin1String("1");
    for (int g = 1; g <= GroupCount; ++g) {
        // Group 1 reads the unsuffixed keys ("Description", "ColorBack"), group 2 reads
        // "Description2" and so on; only group 1 gets the "!!Description Missing" default.
        const QString suffix = g == 1 ? QString() : QString::number(g);
        Group& group = file.m_groups[size_t(g - 1)];
        group.description = ini.value(kSettings, QStringLiteral("Description") + suffix,
                                      g == 1 ? QStringLiteral("!!Description Missing") : QString())
                                .trimmed();
        group.back = dataFileColour(ini, QStringLiteral("ColorBack") + suffix, group.back);
        group.font = dataFileColour(ini, QStringLiteral("ColorFont") + suffix, group.font);
    }
    const CipherMarkers markers = cipherMarkers(ini);
    file.m_enciphered = markers.any();
    // The X markers always restrict selections, the fCryptedX marker only in internal mode.
    file.m_restrictsSelections =
        markers.cryptedX || markers.dCryptedX || (markers.fCryptedX && keys.internalMode);
    const QStringList lines = ini.sectionLines(QStringLiteral("Additional_Products"));
    file.m_products.reserve(lines.size());
    for (const QString& line : lines) {
        // Lines are trimmed before deciphering, and lines that are blank once deciphered are
        // dropped.
        const QString plain = decipherProductLine(markers, keys, line.trimmed());
        if (!plain.trimmed().isEmpty()) {
            file.m_products.append(parseLine(plain));
        }
    }
    return file;
}

AdditionalProducts AdditionalProducts::read(const QString& folder, const CipherKeys& keys, const QDate& today)
{
    const auto loaded = loadDataFile(folder, QStringLiteral("AdditionalProducts"));
    if (!loaded) {
        return {};
    }
    AdditionalProducts file = fromIni(loaded->ini, loaded->name, keys);
    file.m_expiry = checkExpiry(loaded->ini, folder, loaded->name, today);
    return file;
}

QString AdditionalProducts::groupDescription(int group) const
{
    return group >= 1 && group <= GroupCount ? m_groups[size_t(group - 1)].description : QString();
}

QColor AdditionalProducts::groupBackColour(int group) const
{
    return group >= 1 && group <= GroupCount ? m_groups[size_t(group - 1)].back : Group().back;
}

QColor AdditionalProducts::groupFontColour(int group) const
{
    return group >= 1 && group <= GroupCount ? m_groups[size_t(group - 1)].font : Group().font;
}

std::optional<QSet<QString>> readLimitedPartNumbers(const QString& folder)
{
    // nullopt means no limit (no folder, no such file, or a file that could not be read whole),
    // unlike an empty set from a file that lists nothing.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    // Exactly this name: the file has no variants.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    QString name;
    for (const QString& candidate : names) {
        if (candidate.compare(QLatin1String("PartNumbers.txt"), Qt::CaseInsensitive) == 0) {
            name = candidate;
            break;
        }
    }
    if (name.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const IniFile ini = IniFile::load(QDir(folder).filePath(name), &ok);
    if (!ok) {
        return std::nullopt;
    }
    QSet<QString> partNumbers;
    const QStringList lines = ini.sectionLines(QStringLiteral("VisiblePartNumbers"));
    for (const QString& line : lines) {
        const QString partNo = line.trimmed();
        if (!partNo.isEmpty()) {
            // Stored upper-case so that callers can compare part numbers without regard to case.
            partNumbers.insert(partNo.toUpper());
        }
    }
    return partNumbers;
}

} // namespace kx
