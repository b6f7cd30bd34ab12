/*
 * Implements the pure text tests of the search field: trimming and filtering characters, integer
 * and decimal recognition, the product-key checksum, and order-identifier matching with a PCRE2
 * pattern compiled on first use. It also fills a length into a type-code template and reads
 * lengths, identification-code lines and decoding-answer tags. The functions share no state except
 * that compiled pattern. Several build on one another: fillLengthTemplate and checkXLength use
 * decimalValue, while splitIdCode and productKeyCheck use trimBlanksAndControls.
 */
#include "search/searchtext.h"

#include <QStringList>
#include <cmath>

// Must come before the PCRE2 include; it selects the 8-bit code units, which is why matches
// converts the text to UTF-8.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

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

// The alphabet has 31 characters, so sum % 31 below always indexes one of them as the check
// character.
const QString kProductKeyAlphabet = QStringLiteral("0123456789BCDFGHJKLMNPQRSTVWXYZ");
constexpr int kProductKeyLength = 11;

// Compiled once: the search asks it for every text typed into the field.
class OrderIdPattern
{
public:
    OrderIdPattern()
    {
        // The optional digit groups only count after their separator: written as independent
        // optional groups they would let "C" plus 13 to 24 digits pass as an identifier.
        static const char pattern[] = R"(^C\d{4,12}(?:-\d{0,6})?(?:/\d{0,6})?$)";
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        // A failed compile leaves m_code null, and matches then rejects every text.
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF,
                               &errorCode, &errorOffset, nullptr);
    }
    ~OrderIdPattern() { pcre2_code_free(m_code); }
    OrderIdPattern(const OrderIdPattern&) = delete;
    OrderIdPattern& operator=(const OrderIdPattern&) = delete;

    bool matches(const QString& text) const
    {
        if (!m_code) {
            return false;
        }
        const QByteArray utf8 = text.toUtf8();
        // Match data is made and freed on each call, so the shared pattern object keeps no
        // per-match state.
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(m_code, nullptr);
        // Invalid UTF-8 cannot come from a QString, so the check is not needed.
        const int rc = pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(utf8.constData()),
                                   static_cast<PCRE2_SIZE>(utf8.size()), 0, 0, data, nullptr);
        pcre2_match_data_free(data);
        // Any non-negative result is a match; the pattern is anchored at both ends.
        return rc >= 0;
    }

private:
    pcre2_code* m_code = nullptr;
};
} // namespace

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
    // Every code unit up to U+0020 counts, so tabs, line breaks and other controls go with the
    // blanks.
    while (start < end && text[start].unicode() <= u' ') {
        ++start;
    }
    while (end > start && text[end - 1].unicode() <= u' ') {
        --end;
    }
    return text.mid(start, end - start).toString();
}

bool isInteger32(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        ++i;
    }
    // A sign on its own is rejected: "+" and "-" are not numbers.
    if (i >= text.size()) {
        return false;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i])) {
            return false;
        }
        value = value * 10 + (text[i].unicode() - u'0');
        // Stops as soon as the value passes 2147483648, so long digit runs cannot grow it further;
        // that exact value is kept for the negative case.
        if (value > qint64(2147483648LL)) {
            return false;
        }
    }
    // Thus "-2147483648" passes and "2147483648" fails.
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
    // Values that overflow to infinity are refused along with texts Qt cannot parse.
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
    // All characters are checked before any sum, so a foreign character reports -2 even when the
    // check character is wrong too.
    for (qsizetype i = 0; i < kProductKeyLength; ++i) {
        if (kProductKeyAlphabet.indexOf(key[i]) < 0) {
            return -2;
        }
    }
    for (qsizetype i = 0; i < kProductKeyLength - 1; ++i) {
        // Each of the first ten characters is weighted by 2 to the power of its position;
        // "00000000000" sums to 0 and so needs "0" as its check character.
        sum += int(kProductKeyAlphabet.indexOf(key[i])) << i;
    }
    return key[kProductKeyLength - 1] == kProductKeyAlphabet[sum % 31] ? 0 : -3;
}

bool startsLikeOrderId(QStringView text)
{
    // Lower-case "c" is accepted here, while isOrderId needs "C".
    return text.size() >= 2 && (text[0] == u'C' || text[0] == u'c') && isAsciiDigit(text[1]);
}

bool isOrderId(const QString& text)
{
    // Compiled on the first call only.
    static const OrderIdPattern pattern;
    return pattern.matches(text);
}

QString fillLengthTemplate(const QString& typeCode, const QString& length)
{
    if (!isDecimalNumber(length)) {
        return typeCode;
    }
    QString result = typeCode;
    // Templates are tried in this order and only the first one found is filled, at each of its
    // occurrences: "AB-    -C" with "100" gives "AB-100-C".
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
    // Without a placeholder, a trailing "-" or "X" gets the length appended: "ABX" becomes
    // "ABX100".
    if (result.endsWith(u'-') || result.endsWith(u'X')) {
        return result + length;
    }
    return result;
}

QString lengthFromIdLine(const QString& line)
{
    const QStringList parts = line.split(u'-');
    const QString second = parts.value(1);
    // "ABC-32-100-X" gives "100"; "ABC-DE-7-250" moves on to the fourth part and gives "250". A
    // missing part is empty and fails isInteger32.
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
    // Separators are tried in this order and the first one present decides; pieces after the
    // second are dropped.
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
        // The first range for the part number decides; later ranges for it are not looked at.
        if (range.partNo != partNo) {
            continue;
        }
        XLengthCheck check;
        check.rangeText = u' ' + range.minValue + QStringLiteral("..") + range.maxValue + range.unit;
        const std::optional<double> value = decimalValue(length);
        const std::optional<double> minimum = decimalValue(range.minValue);
        const std::optional<double> maximum = decimalValue(range.maxValue);
        // A bound that is not a decimal number sets no limit, but a length that is not one is
        // invalid: with min "10", max "200" and unit "mm" the text is " 10..200mm" and "250" is
        // invalid.
        check.valid = value && (!minimum || *value >= *minimum) && (!maximum || *value <= *maximum);
        return check;
    }
    return std::nullopt;
}

QString tagText(const QString& xml, const QString& name)
{
    const QString marker = name + QLatin1Char('>');
    // In "<Part1>0012</Part1>" the first "Part1>" ends the opening tag and the second follows
    // "</", so the value is "0012</" before "</" is removed.
    const qsizetype first = xml.indexOf(marker);
    if (first < 0) {
        return {};
    }
    const qsizetype start = first + marker.size();
    const qsizetype second = xml.indexOf(marker, start);
    // With no second marker, the value runs to the end of the text.
    QString value = second < 0 ? xml.mid(start) : xml.mid(start, second - start);
    value.remove(QLatin1String("</"));
    return trimLeadingZeros(value);
}

} // namespace kx
