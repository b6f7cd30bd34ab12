/*
 * Builds product filters from the data folder's ProductFilter files and tests part numbers against
 * them. read() loads the file through loadDataFile, fromIni fills captions, flags, colours and the
 * upper-cased part-number set, and checkExpiry adds the expiry notice; readProductFilters runs
 * read for every index 1 to 9.
 */
#include "catalogue/productfilterfile.h"

#include <QDir>

namespace kx {

namespace {
const QString kSettings = QStringLiteral("Settings");
} // namespace

bool ProductFilterFile::contains(const QString& partNo) const
{
    // The set holds upper-cased numbers, so the argument is upper-cased too; an empty set matches
    // nothing.
    return !partNumbers.isEmpty() && partNumbers.contains(partNo.toUpper());
}

ProductFilterFile ProductFilterFile::fromIni(const IniFile& ini, int index, const QString& fileName)
{
    ProductFilterFile filter;
    filter.index = index;
    filter.fileName = fileName;
    // A missing short description becomes "ERROR"; the long description falls back to the short
    // one and the hint to the long one, so a file with only a short "X" gets "X" for all three.
    filter.shortDescription =
        ini.value(kSettings, QStringLiteral("FilterDescriptionShort"), QStringLiteral("ERROR"));
    filter.longDescription = ini.value(kSettings, QStringLiteral("FilterDescriptionLong"));
    if (filter.longDescription.isEmpty()) {
        filter.longDescription = filter.shortDescription;
    }
    filter.hint = ini.value(kSettings, QStringLiteral("FilterHint"));
    if (filter.hint.isEmpty()) {
        filter.hint = filter.longDescription;
    }
    filter.showInTree = dataFileFlag(ini, QStringLiteral("ShowInTree"), true);
    filter.allowEdit = dataFileFlag(ini, QStringLiteral("AllowEdit"), false);
    filter.colour = dataFileColour(ini, QStringLiteral("Color"), QColor(0xFF, 0xFF, 0x80));
    filter.backColour = dataFileColour(ini, QStringLiteral("ColorBack"), QColor(0, 0, 0));
    // Only the last filter reads the image flag and link.
    if (index == Count) {
        filter.showDescriptionOnImage =
            dataFileFlag(ini, QStringLiteral("FilterShowDescriptionOnImage"), false);
        filter.link = ini.value(kSettings, QStringLiteral("FilterLink")).trimmed();
    }
    // Every non-blank, non-comment line is trimmed and upper-cased; duplicates collapse in the
    // set.
    const QStringList lines = ini.sectionLines(QStringLiteral("PartNumbers"));
    for (const QString& line : lines) {
        const QString partNo = line.trimmed();
        if (!partNo.isEmpty()) {
            filter.partNumbers.insert(partNo.toUpper());
        }
    }
    return filter;
}

std::optional<ProductFilterFile> ProductFilterFile::read(const QString& folder, int index, const QDate& today)
{
    // An out-of-range index returns nullopt without touching the disk.
    if (index < 1 || index > Count) {
        return std::nullopt;
    }
    const auto file = loadDataFile(folder, QStringLiteral("ProductFilter%1").arg(index));
    if (!file) {
        return std::nullopt;
    }
    ProductFilterFile filter = fromIni(file->ini, index, file->name);
    filter.expiry = checkExpiry(file->ini, folder, file->name, today);
    return filter;
}

ProductFilters readProductFilters(const QString& folder, const QDate& today)
{
    ProductFilters filters;
    for (int i = 1; i <= ProductFilterFile::Count; ++i) {
        filters[size_t(i - 1)] = ProductFilterFile::read(folder, i, today);
    }
    return filters;
}

} // namespace kx
