/*
 * Converts between UTF-16 text and Windows-1252 bytes one character at a time. Both directions
 * share one table for the bytes 0x80..0x9F, and every other byte maps to the code point of the
 * same value.
 */
#include "base/ansitext.h"

#include <array>

namespace kx {

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80 and in 0xA0..0xFF are their own byte. Any other code point is searched in
// the table, where index i gives byte 0x80 + i, and a code point not found there gives '?'.
char encodeOne(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return char(u);
    }
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u) {
            return char(0x80 + i);
        }
    }
    return '?';
}

} // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // A surrogate pair is one character and becomes one "?".
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            bytes += '?';
            continue;
        }
        bytes += encodeOne(u);
    }
    return bytes;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Every byte maps to exactly one character, so decoding has no failing case and the result
        // has one unit per byte.
        text += (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[size_t(b - 0x80)]) : QChar(char16_t(b));
    }
    return text;
}

} // namespace kx
