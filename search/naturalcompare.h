#pragma once

#include <QStringView>

namespace kx {

// Compares like the desktop's "logical" file-name order: runs of digits by their numeric value,
// everything else letter by letter without regard to case. Returns <0, 0 or >0.
int naturalCompare(QStringView a, QStringView b);

} // namespace kx
