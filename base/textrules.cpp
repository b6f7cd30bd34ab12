/*
 * Implements the text rules shared for type codes and part numbers, each as a single scan over the
 * characters.
 */
#include "base/textrules.h"

namespace kx {

QString matchcode(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'-' && c != u'/' && c != u' ' && c != u'.' && c != u',') {
            result.append(c);
        }
    }
    return result;
}

QString trimLeadingZeros(const QString& text)
{
    qsizetype zeros = 0;
    // Stopping before the last character keeps "000" as "0"; an empty text gives an empty result.
    while (zeros < text.size() - 1 && text[zeros] == u'0') {
        ++zeros;
    }
    return text.mid(zeros);
}

} // namespace kx
