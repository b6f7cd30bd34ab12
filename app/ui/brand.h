#pragma once

#include <QColor>
#include <QPixmap>

namespace kx::brand {

inline const QColor Primary(0x00, 0x91, 0xDC);
inline const QColor Dark(0x33, 0x3F, 0x48);

// The program's mark, drawn so that it needs no picture file: a stylised kestrel wing.
QPixmap logo(int size);

} // namespace kx::brand
