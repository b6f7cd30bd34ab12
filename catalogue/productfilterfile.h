#pragma once

#include "catalogue/datafolder.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

namespace kx {

// One product filter defined by a "ProductFilter<i>*.txt" file of the data folder: the caption,
// colours and tree node of its button and the part numbers that belong to it.
struct ProductFilterFile
{
    static constexpr int Count = 9;

    int index = 0;    // 1..9
    QString fileName; // the name actually used, kept for writing the file back
    QString shortDescription;
    QString longDescription;
    QString hint;
    bool showInTree = true;
    bool allowEdit = false;
    QColor colour;     // caption colour
    QColor backColour; // button colour
    // Filter 9 only: its link label.
    bool showDescriptionOnImage = false;
    QString link;
    std::optional<ExpiryNotice> expiry;

    // Part numbers of [PartNumbers], upper-cased; an empty set hides every row.
    QSet<QString> partNumbers;

    bool contains(const QString& partNo) const;

    // Reads the first "ProductFilter<i>*.txt" of the folder; nullopt when there is none or it
    // cannot be read (the filter then has no button).
    static std::optional<ProductFilterFile> read(const QString& folder, int index, const QDate& today);
    static ProductFilterFile fromIni(const IniFile& ini, int index, const QString& fileName);
};

// The nine product filters of a data folder; filter i is at [i - 1] when it has a file.
using ProductFilters = std::array<std::optional<ProductFilterFile>, ProductFilterFile::Count>;

ProductFilters readProductFilters(const QString& folder, const QDate& today);

} // namespace kx
