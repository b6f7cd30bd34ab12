#pragma once

#include <QString>
#include <QStringView>

namespace kx {

// A key whose plain ordering is the desktop's "logical" file-name order: runs of digits compare
// by their numeric value, everything else letter by letter without regard to case. Sorting by
// precomputed keys keeps sorting the whole list fast.
QString naturalSortKey(QStringView text);

// Compares two texts in that order. Returns <0, 0 or >0.
int naturalCompare(QStringView a, QStringView b);

} // namespace kx
