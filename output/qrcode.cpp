/*
 * Renders text as a QR code with libqrencode. The dark modules are written straight into the
 * pixels of a white RGB32 image, inside a four-module margin.
 */
#include "output/qrcode.h"

#include <memory>
#include <qrencode.h>

namespace kx {

QImage qrCodeImage(const QString& text, int moduleSize)
{
    if (text.isEmpty() || moduleSize < 1) {
        return {};
    }
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest version that fits. The unique_ptr frees the
    // code on every return. A null code, as for text too long, gives a null image.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code) {
        return {};
    }
    constexpr int kQuietZone = 4;
    const int width = code->width;
    // A 21-module code at moduleSize 3 gives (21 + 8) × 3 = 87 pixels a side.
    const int side = (width + 2 * kQuietZone) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Pixels are set directly: the command-line tool has no GUI application to paint with.
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bit 0 of each byte says whether the module is dark.
            if (!(code->data[y * width + x] & 1)) {
                continue;
            }
            for (int dy = 0; dy < moduleSize; ++dy) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine((y + kQuietZone) * moduleSize + dy));
                for (int dx = 0; dx < moduleSize; ++dx) {
                    line[(x + kQuietZone) * moduleSize + dx] = black;
                }
            }
        }
    }
    return image;
}

} // namespace kx
