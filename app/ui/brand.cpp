/*
 * Paints the program's mark at any square pixel size: a disc in the Primary colour with a white
 * closed path of four cubic curves drawn on top. Every coordinate is a fraction of size, so the
 * shape scales without change.
 */
#include "app/ui/brand.h"

#include <QPainter>
#include <QPainterPath>

namespace kx::brand {

QPixmap logo(int size)
{
    QPixmap pixmap(size, size);
    // The corners outside the disc stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setBrush(Primary);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0.04 * s, 0.04 * s, 0.92 * s, 0.92 * s));
    QPainterPath wing;
    wing.moveTo(0.20 * s, 0.62 * s);
    wing.cubicTo(0.35 * s, 0.30 * s, 0.60 * s, 0.22 * s, 0.84 * s, 0.28 * s);
    wing.cubicTo(0.62 * s, 0.36 * s, 0.50 * s, 0.46 * s, 0.44 * s, 0.58 * s);
    wing.cubicTo(0.56 * s, 0.52 * s, 0.68 * s, 0.52 * s, 0.78 * s, 0.56 * s);
    wing.cubicTo(0.58 * s, 0.60 * s, 0.42 * s, 0.70 * s, 0.34 * s, 0.80 * s);
    wing.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(wing);
    return pixmap;
}

} // namespace kx::brand
