#pragma once

#include <QByteArray>
#include <QString>

namespace kx {

// The system ANSI code page of the files this program exchanges with other installations.
// Windows-1252 everywhere, so that an enciphered or ANSI data file reads the same on every
// platform. The five bytes that Windows-1252 leaves undefined map to the C1 controls of the same
// number, as Windows maps them, so that any byte sequence survives a round trip.

// Characters outside the code page become "?".
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);

} // namespace kx
