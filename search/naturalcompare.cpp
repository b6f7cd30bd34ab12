#include "search/naturalcompare.h"

namespace kx {

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

int naturalCompare(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Skip leading zeros, then the longer run is the larger number; equal lengths
            // compare digit by digit. Fewer leading zeros sorts first on a tie.
            qsizetype zi = i;
            qsizetype zj = j;
            while (zi < a.size() && a[zi] == u'0') {
                ++zi;
            }
            while (zj < b.size() && b[zj] == u'0') {
                ++zj;
            }
            qsizetype ei = zi;
            qsizetype ej = zj;
            while (ei < a.size() && isDigit(a[ei])) {
                ++ei;
            }
            while (ej < b.size() && isDigit(b[ej])) {
                ++ej;
            }
            const qsizetype lengthA = ei - zi;
            const qsizetype lengthB = ej - zj;
            if (lengthA != lengthB) {
                return lengthA < lengthB ? -1 : 1;
            }
            for (qsizetype k = 0; k < lengthA; ++k) {
                if (a[zi + k] != b[zj + k]) {
                    return a[zi + k] < b[zj + k] ? -1 : 1;
                }
            }
            const qsizetype zerosA = zi - i;
            const qsizetype zerosB = zj - j;
            if (zerosA != zerosB) {
                return zerosA < zerosB ? -1 : 1;
            }
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded();
        const QChar cb = b[j].toCaseFolded();
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

} // namespace kx
