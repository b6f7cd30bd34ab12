#include "search/searchtext.h"

#include <QStringList>
#include <cmath>

namespace kx {

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

const QString kProductKeyAlphabet = QStringLiteral("0123456789BCDFGHJKLMNPQRSTVWXYZ");
constexpr int kProductKeyLength = 11;
} // namespace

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

QString lettersAndDigits(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (isAsciiLetterOrDigit(c)) {
            result.append(c);
        }
    }
    return result;
}

QString trimBlanksAndControls(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= u' ') {
        ++start;
    }
    while (end > start && text[end - 1].unicode() <= u' ') {
        --end;
    }
    return text.mid(start, end - start).toString();
}

QString trimLeadingZeros(const QString& text)
{
    qsizetype zeros = 0;
    while (zeros < text.size() - 1 && text[zeros] == u'0') {
        ++zeros;
    }
    return text.mid(zeros);
}

bool isInteger32(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        ++i;
    }
    if (i >= text.size()) {
        return false;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i])) {
            return false;
        }
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > qint64(2147483648LL)) {
            return false;
        }
    }
    return negative || value <= 2147483647LL;
}

std::optional<double> decimalValue(QStringView text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isAsciiDigit(text[i])) {
            ++digits;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Long digit runs are still numbers; the value only has to compare sensibly.
    if (digits == 0 || digits > 300) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.toString().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

bool isDecimalNumber(QStringView text)
{
    return decimalValue(text).has_value();
}

int productKeyCheck(QStringView text)
{
    const QString key = trimBlanksAndControls(text).toUpper();
    if (key.size() != kProductKeyLength) {
        return -1;
    }
    int sum = 0;
    for (qsizetype i = 0; i < kProductKeyLength; ++i) {
        if (kProductKeyAlphabet.indexOf(key[i]) < 0) {
            return -2;
        }
    }
    for (qsizetype i = 0; i < kProductKeyLength - 1; ++i) {
        sum += int(kProductKeyAlphabet.indexOf(key[i])) << i;
    }
    return key[kProductKeyLength - 1] == kProductKeyAlphabet[sum % 31] ? 0 : -3;
}

bool startsLikeOrderId(QStringView text)
{
    return text.size() >= 2 && (text[0] == u'C' || text[0] == u'c') && isAsciiDigit(text[1]);
}

QString fillLengthTemplate(const QString& typeCode, const QString& length)
{
    if (!isDecimalNumber(length)) {
        return typeCode;
    }
    QString result = typeCode;
    if (result.contains(QLatin1String("    "))) {
        return result.replace(QLatin1String("    "), length);
    }
    const QString dashed = u'-' + length + u'-';
    if (result.contains(QLatin1String("- -"))) {
        return result.replace(QLatin1String("- -"), dashed);
    }
    if (result.contains(QStringLiteral("-…-"))) {
        return result.replace(QStringLiteral("-…-"), dashed);
    }
    if (result.endsWith(u'-') || result.endsWith(u'X')) {
        return result + length;
    }
    return result;
}

QString lengthFromIdLine(const QString& line)
{
    const QStringList parts = line.split(u'-');
    const QString second = parts.value(1);
    const QString candidate = isInteger32(second) ? parts.value(2) : parts.value(3);
    return isInteger32(candidate) ? candidate : QString();
}

IdCodeLines splitIdCode(const QString& text)
{
    const QString t = trimBlanksAndControls(text);
    IdCodeLines lines;
    const auto splitAt = [&](const QString& separator) {
        const QStringList pieces = t.split(separator);
        lines.line1 = pieces.value(0);
        lines.line2 = pieces.value(1);
    };
    if (t.contains(u'\t')) {
        splitAt(QStringLiteral("\t"));
    } else if (t.contains(QLatin1String("\r\n"))) {
        const QStringList pieces = t.split(QStringLiteral("\r\n"));
        lines.line1 = pieces.value(0);
        lines.line2 = pieces.value(1);
        if (lines.line2.isEmpty() && pieces.size() > 2) {
            lines.line2 = pieces.value(2);
        }
    } else if (t.contains(u'|')) {
        splitAt(QStringLiteral("|"));
    } else if (t.contains(u';')) {
        splitAt(QStringLiteral(";"));
    } else {
        lines.line1 = t;
    }
    lines.line1 = trimBlanksAndControls(lines.line1);
    lines.line2 = trimBlanksAndControls(lines.line2);
    return lines;
}

std::optional<XLengthCheck> checkXLength(const std::vector<XLengthInfo>& ranges, const QString& partNo,
                                         const QString& length)
{
    for (const XLengthInfo& range : ranges) {
        if (range.partNo != partNo) {
            continue;
        }
        XLengthCheck check;
        check.rangeText = u' ' + range.minValue + QStringLiteral("..") + range.maxValue + range.unit;
        const std::optional<double> value = decimalValue(length);
        const std::optional<double> minimum = decimalValue(range.minValue);
        const std::optional<double> maximum = decimalValue(range.maxValue);
        check.valid = value && (!minimum || *value >= *minimum) && (!maximum || *value <= *maximum);
        return check;
    }
    return std::nullopt;
}

} // namespace kx
