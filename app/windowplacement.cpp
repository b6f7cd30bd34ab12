/*
 * Moves a window rectangle into a work area without changing its size.
 */
#include "app/windowplacement.h"

namespace kx {

QRect fitIntoWorkArea(QRect window, const QRect& workArea)
{
    if (window.right() > workArea.right()) {
        window.moveRight(workArea.right());
    }
    if (window.bottom() > workArea.bottom()) {
        window.moveBottom(workArea.bottom());
    }
    // Example: a window 2000 wide at x 0 in an area 0..1279 is moved to left -720, and this step
    // moves it back to 0.
    if (window.left() < workArea.left()) {
        window.moveLeft(workArea.left());
    }
    if (window.top() < workArea.top()) {
        window.moveTop(workArea.top());
    }
    return window;
}

} // namespace kx
