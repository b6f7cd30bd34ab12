#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kx {

// The datasheet as the detail panel shows it, and the hub's unit table its numbers refer to.
// Nothing here talks to the hub or reads its answers.

struct PdhUnit
{
    QString id;         // "GC", "FA", "MM" …
    QString baseUnitId; // empty or equal to id for a base unit
    const PdhUnit* baseUnit = nullptr;
    QString name; // in the table's language
    double conversionFactor = 1;
    double offset = 0; // temperatures only
};

// The hub's unit list in one language. Units keep their addresses for the table's lifetime.
class PdhUnitTable
{
public:
    explicit PdhUnitTable(const QString& language) : m_language(language) {}
    const QString& language() const { return m_language; }
    // Adds a unit; the offset follows from the id.
    void add(PdhUnit unit);
    // Links every unit to its base unit once all are known.
    void resolveBaseUnits();
    const PdhUnit* unitById(const QString& id) const { return m_byId.value(id); }
    size_t size() const { return m_units.size(); }

private:
    QString m_language;
    std::vector<std::unique_ptr<PdhUnit>> m_units;
    QHash<QString, PdhUnit*> m_byId;
};

// The unit table kept between datasheet requests; it is loaded again only for another language.

// Decimal and group separators of the program's number format.
struct NumberFormat
{
    QString decimalPoint = QStringLiteral(".");
    QString groupSeparator = QStringLiteral(",");
    static NumberFormat fromLocale(const QLocale& locale);
};

// Converts x given in unit from into unit to. Throws ServiceError when there is no way.
double convertToUnit(const PdhUnit* from, const PdhUnit* to, double x);
// Up to six decimals with digit grouping; tiny values (0 < |x| < 0.001) in exponent form.
QString formatDatasheetNumber(double x, const NumberFormat& format);

struct PdhDatasheetValue
{
    QString text;
    // Numeric values only:
    double value = 0;
    double maxValue = 0;
    bool hasMax = false;
    const PdhUnit* unit = nullptr;
    const PdhUnit* maxUnit = nullptr;
};

struct PdhDatasheetFeature
{
    enum Kind
    {
        String = 0,
        Numeric = 1
    };
    Kind kind = String;
    QString caption;
    QString name;
    int order = 0;
    bool multiValued = false;
    const PdhUnit* baseUnit = nullptr; // numeric features only
    std::vector<PdhDatasheetValue> values;

    QStringList valueTexts() const;
};

// Computes the display text of a numeric value: "20 mm", "20 … 80 °C", "20 mm … 80 m".
void updateNumericText(PdhDatasheetValue& value, const PdhDatasheetFeature& feature,
                       const NumberFormat& format);

struct PdhDatasheet
{
    std::vector<PdhDatasheetFeature> features;
    std::shared_ptr<const PdhUnitTable> units; // keeps the unit references valid
};

struct PdhTopFeature
{
    QString uniqueName;
    int sorting = 0;
};

} // namespace kx
