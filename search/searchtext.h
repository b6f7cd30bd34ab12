#pragma once

#include "base/textrules.h"
#include "catalogue/catalogue.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace kx {

// The small text rules of the search field: how queries are normalised and classified, how a
// length goes into a type code and how it is checked. All pure functions.

// matchcode and trimLeadingZeros (base/textrules.h) are the search's rules too.

// Only 0-9, A-Z and a-z, in order.
QString lettersAndDigits(QStringView text);
// Removes every character up to and including the blank from both ends (control characters too).
QString trimBlanksAndControls(QStringView text);

// A 32-bit number in decimal digits with an optional sign, nothing around it.
bool isInteger32(QStringView text);
// A decimal number with "." as separator (optional sign, digits, optional fraction).
bool isDecimalNumber(QStringView text);
std::optional<double> decimalValue(QStringView text);

// The spare-parts product key test: 0 valid, -1 wrong length, -2 a character outside the
// alphabet, -3 wrong check character. The text is trimmed and upper-cased first.
int productKeyCheck(QStringView text);
inline bool isProductKey(QStringView text)
{
    return productKeyCheck(text) == 0;
}

// A typed text that may become an order identifier: "C" and a digit. Such text is searched only
// when Return is pressed.
bool startsLikeOrderId(QStringView text);
// An order identifier: C, 4 to 12 digits, optionally "-" and up to 6 digits, optionally "/" and
// up to 6 digits.
bool isOrderId(const QString& text);

// The type code with a length filled into its template ("    ", "- -", "-…-", or a trailing
// "-" or "X"); unchanged when the length is not a decimal number or there is no template.
QString fillLengthTemplate(const QString& typeCode, const QString& length);

// The length written in an identification line ("ABC-32-100-..." gives 100; when the second part
// is not a number, the fourth part counts). Empty when there is none.
QString lengthFromIdLine(const QString& line);

// The two lines of an identification code as it was typed or pasted (TAB, CR LF, "|" or ";"
// between them), trimmed.
struct IdCodeLines
{
    QString line1;
    QString line2;
};
IdCodeLines splitIdCode(const QString& text);

// The value of a tag in the answer of the identification-code decoding ("Optimal", "Variant",
// "Part1", "Part2"): the text between the first and second "name>", without "</" and leading
// zeros.
QString tagText(const QString& xml, const QString& name);

// The allowed range of a length-variable article and whether a length lies in it.
struct XLengthCheck
{
    QString rangeText; // " " + min + ".." + max + unit
    bool valid = false;
};
// nullopt when the article has no range.
std::optional<XLengthCheck> checkXLength(const std::vector<XLengthInfo>& ranges, const QString& partNo,
                                         const QString& length);

} // namespace kx
