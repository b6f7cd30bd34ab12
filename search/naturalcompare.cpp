#include "search/naturalcompare.h"

namespace kx {

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

QString naturalSortKey(QStringView text)
{
    QString key;
    key.reserve(text.size() + 8);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (!isDigit(c)) {
            const char16_t u = c.unicode();
            // ASCII letters fold by arithmetic; everything else through Unicode case folding.
            key += u < 0x80 ? QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u) : c.toCaseFolded();
            ++i;
            continue;
        }
        while (i < text.size() && text[i] == u'0' && i + 1 < text.size() && isDigit(text[i + 1])) {
            ++i; // leading zeros do not change the value
        }
        qsizetype end = i;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
        }
        // A digit marker, then the run's length (so longer numbers sort later), then the digits.
        const qsizetype length = end - i;
        key += u'0';
        key += QChar(char16_t(0x30 + qMin<qsizetype>(length, 0xFFCF)));
        key += text.mid(i, length);
        i = end;
    }
    return key;
}

int naturalCompare(QStringView a, QStringView b)
{
    return naturalSortKey(a).compare(naturalSortKey(b));
}

} // namespace kx
