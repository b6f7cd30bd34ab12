/*
 * Fixed colours read by the product list model's cell colouring: the Marker colours fill the
 * column-0 strip of a row, the Background colours fill its other cells, and the Text colours serve
 * as foreground. A search key, an additional-product group or an information file can override
 * them.
 */
#pragma once

#include <QColor>

// The fixed colours of the product list, in one place.
namespace kx::colours {

inline const QColor OutdatedMarker(0xD0, 0x00, 0x19);
inline const QColor OutdatedBackground(0xFF, 0xEB, 0xF3);
inline const QColor ConfigurableBackground(0xF0, 0xFF, 0xF7);
inline const QColor LengthBackground(0xFF, 0xF7, 0xF0);
inline const QColor CoreRangeBackground(0xF2, 0xF8, 0xFC);
inline const QColor GroupHeadingBackground(0xE5, 0xE9, 0xEC);
inline const QColor ConfigurableMarker(0x00, 0x96, 0x3C);
inline const QColor LengthMarker(0xFF, 0x96, 0x00);
inline const QColor CoreRangeMarker(0x00, 0x91, 0xDC);
inline const QColor GroupHeadingMarker(0x78, 0x82, 0x8B);
inline const QColor DefaultMarker(0x37, 0x37, 0x37);
inline const QColor GroupHeadingText(0x00, 0x91, 0xDC);
inline const QColor AlternativesMissingText(0x80, 0x00, 0x00);
inline const QColor AccessoryStripe(0xE5, 0xE9, 0xEC);

} // namespace kx::colours
