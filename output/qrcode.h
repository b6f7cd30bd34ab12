#pragma once

#include <QImage>
#include <QString>

namespace kx {

// The QR code of a text (UTF-8, error correction level M), black modules on white with the
// standard quiet zone of four modules, each module moduleSize pixels square. A null image when
// the text is empty or too long for a QR code.
QImage qrCodeImage(const QString& text, int moduleSize = 3);

} // namespace kx
