#pragma once

#include <QRect>

namespace kx {

// Moves a window so that it lies inside the work area: right and bottom edges first, then left
// and top, so that a window larger than the screen keeps its top-left corner visible.
QRect fitIntoWorkArea(QRect window, const QRect& workArea);

} // namespace kx
