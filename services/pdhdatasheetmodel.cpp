/*
 * Keeps the hub's unit table, converts numbers between units and turns numeric datasheet values
 * into display text. The table owns its units through unique pointers, so the raw pointers from
 * unitById and resolveBaseUnits stay valid while the vector grows. updateNumericText converts a
 * value from its feature's base unit into the value's own units and formats the result with
 * formatDatasheetNumber.
 */
#include "services/pdhdatasheetmodel.h"

#include "services/serviceerrors.h"

#include <cmath>

namespace kx {

void PdhUnitTable::add(PdhUnit unit)
{
    // Any offset the caller set is replaced: only these two ids get a non-zero offset.
    if (unit.id == QLatin1String("FA"))
        unit.offset = 255.37222222222223;
    else if (unit.id == QLatin1String("GC"))
        unit.offset = 273.15;
    else
        unit.offset = 0;
    auto owned = std::make_unique<PdhUnit>(std::move(unit));
    // The first unit of an id wins, as a later duplicate cannot be told apart.
    if (!m_byId.contains(owned->id))
        m_byId.insert(owned->id, owned.get());
    m_units.push_back(std::move(owned));
}

void PdhUnitTable::resolveBaseUnits()
{
    // A unit whose base id is empty, equals its own id or is missing from the table ends with a
    // null base unit.
    for (auto& unit : m_units) {
        unit->baseUnit = (!unit->baseUnitId.isEmpty() && unit->baseUnitId != unit->id)
                             ? unitById(unit->baseUnitId)
                             : nullptr;
    }
}

NumberFormat NumberFormat::fromLocale(const QLocale& locale)
{
    return {locale.decimalPoint(), locale.groupSeparator()};
}

double convertToUnit(const PdhUnit* from, const PdhUnit* to, double x)
{
    // Equal pointers, two nulls included, need no conversion.
    if (from == to)
        return x;
    if (!from || !to)
        throw ServiceError(QStringLiteral("Unable to convert to unit: unit is unassigned"));
    // When both units share a base, the value goes to the base with from's factor and offset and
    // then into to. With from factor 0.001, to factor 0.01 and no offsets, 20 becomes 20 × 0.001 /
    // 0.01 = 2.
    if (to->baseUnit == from->baseUnit)
        return (x * from->conversionFactor + from->offset - to->offset) / to->conversionFactor;
    if (from == to->baseUnit)
        return (x - to->offset) / to->conversionFactor;
    if (to == from->baseUnit)
        return x * from->conversionFactor + from->offset;
    throw ServiceError(QLatin1String("Unable to convert from unit ") + from->id + QLatin1String(" to ") +
                       to->id);
}

namespace {
// Puts a separator wherever the digits still to come form a multiple of three: "1234567" gives
// "1,234,567".
QString groupDigits(const QString& digits, const QString& separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

// Fixed notation with at most `decimals` decimals, trailing zeros dropped.
QString trimmedFixed(double x, int decimals, QString& integerPart)
{
    // The caller handles the sign. 'f' formatting always writes a dot, which the search below
    // relies on: for 2.5 with six decimals, "2.500000" gives integer part "2" and fraction "5".
    QString text = QString::number(std::fabs(x), 'f', decimals);
    QString fraction;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        fraction = text.mid(dot + 1);
        text.truncate(dot);
    }
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    integerPart = text;
    return fraction;
}
} // namespace

QString formatDatasheetNumber(double x, const NumberFormat& format)
{
    if (!std::isfinite(x))
        return QString::number(x);
    const double magnitude = std::fabs(x);
    QString sign = x < 0 ? QStringLiteral("-") : QString();
    // Example: 0.000123456 gives exponent -4 and mantissa 1.2346, shown as "1.2346E-4".
    if (magnitude > 0 && magnitude < 0.001) {
        int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        double mantissa = magnitude / std::pow(10.0, exponent);
        mantissa = std::round(mantissa * 10000.0) / 10000.0;
        // Rounding can reach 10: 0.000999996 gives mantissa 10, which becomes 1 with exponent -3,
        // shown as "1E-3".
        if (mantissa >= 10) {
            mantissa /= 10;
            ++exponent;
        }
        QString integerPart;
        const QString fraction = trimmedFixed(mantissa, 4, integerPart);
        QString text = sign + integerPart;
        if (!fraction.isEmpty())
            text += format.decimalPoint + fraction;
        return text + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
               QString::number(std::abs(exponent));
    }
    QString integerPart;
    const QString fraction = trimmedFixed(x, 6, integerPart);
    if (fraction.isEmpty() && integerPart == QLatin1String("0"))
        sign.clear(); // -0.0000001 rounds to plain 0
    // With decimal point "," and group separator ".", -1234.5 becomes "-1.234,5".
    QString text = sign + groupDigits(integerPart, format.groupSeparator);
    if (!fraction.isEmpty())
        text += format.decimalPoint + fraction;
    return text;
}

QStringList PdhDatasheetFeature::valueTexts() const
{
    QStringList texts;
    for (const PdhDatasheetValue& value : values)
        texts.append(value.text);
    return texts;
}

void updateNumericText(PdhDatasheetValue& value, const PdhDatasheetFeature& feature,
                       const NumberFormat& format)
{
    static const QString ellipsis = QStringLiteral(" \u2026 ");
    const auto withUnit = [](const QString& number, const QString& unit) {
        // Trimming drops the space when the unit has no name.
        return QString(number + QLatin1Char(' ') + unit).trimmed();
    };
    const QString a = formatDatasheetNumber(convertToUnit(feature.baseUnit, value.unit, value.value), format);
    const QString ua = value.unit ? value.unit->name : QString();
    if (!value.hasMax) {
        value.text = withUnit(a, ua);
        return;
    }
    const QString b =
        formatDatasheetNumber(convertToUnit(feature.baseUnit, value.maxUnit, value.maxValue), format);
    const QString ub = value.maxUnit ? value.maxUnit->name : QString();
    // Units are compared by name, so a range in a single unit shows that unit only once, at the
    // end.
    if (ua == ub)
        value.text = a + ellipsis + withUnit(b, ua);
    else
        value.text = withUnit(a, ua) + ellipsis + withUnit(b, ub);
}

} // namespace kx
