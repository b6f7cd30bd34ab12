#pragma once

#include "services/httptransport.h"
#include "services/serviceconfig.h"

#include <QHash>
#include <QJsonObject>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx {

// Where the product-data hub is and how to introduce ourselves to it.
struct PdhEndpoint
{
    QString url;
    QString apiKey;
    QString userAgent;
};
PdhEndpoint pdhEndpoint(const ServiceConfig& config);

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
// Datasheets hold on to the table they were made with, so replacing it never leaves them dangling.
class PdhUnitCache
{
public:
    using Loader = std::function<std::shared_ptr<PdhUnitTable>()>;
    std::shared_ptr<const PdhUnitTable> table(const QString& language, const Loader& load);
    void clear() { m_table.reset(); }
    // The program's one cache.
    static PdhUnitCache& shared();

private:
    std::shared_ptr<const PdhUnitTable> m_table;
};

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
// The text of a languageSpecific selection: the requested language, else English, else German.
QString selectLanguageText(const QJsonValue& languageSpecific, const QString& language,
                           const QString& fieldName);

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

enum class PdhRequestKind
{
    AllAttributes,
    TopFeatures,
    NamedAttributes
};

// One datasheet request against the hub: pages through the attributes and builds the model.
class PdhDatasheetBuilder
{
public:
    PdhDatasheetBuilder(HttpTransport& transport, PdhUnitCache& units, const PdhEndpoint& endpoint);

    QString articleId; // the part number
    QString language;  // "EN", "DE", "EN_US" …
    PdhRequestKind kind = PdhRequestKind::AllAttributes;
    QStringList attributeNames; // for NamedAttributes
    NumberFormat numberFormat = NumberFormat::fromLocale(QLocale::system());

    // Throws PdhDatasheetError (or ServiceError for an article id that is not a number).
    PdhDatasheet build();
    // The top-feature list; every failure gives the list gathered so far.
    std::vector<PdhTopFeature> fetchTopFeatures();
    // Features named in the list take its sorting as order; then all are sorted by order.
    static void sortTopFeatures(PdhDatasheet& datasheet, const std::vector<PdhTopFeature>& topFeatures);

private:
    std::shared_ptr<const PdhUnitTable> ensureUnits();
    std::shared_ptr<PdhUnitTable> loadUnits();
    void readAttributePage(const QJsonObject& article, PdhDatasheet& datasheet,
                           QHash<QString, size_t>& byName);

    HttpTransport& m_transport;
    PdhUnitCache& m_unitCache;
    PdhEndpoint m_endpoint;
    std::shared_ptr<const PdhUnitTable> m_units;
};

PdhDatasheet getTopFeatureDatasheet(HttpTransport& transport, PdhUnitCache& units,
                                    const PdhEndpoint& endpoint, const QString& language,
                                    const QString& articleId,
                                    const NumberFormat& format = NumberFormat::fromLocale(QLocale::system()));
PdhDatasheet getAttributesDatasheet(HttpTransport& transport, PdhUnitCache& units,
                                    const PdhEndpoint& endpoint, const QStringList& names,
                                    const QString& language, const QString& articleId,
                                    const NumberFormat& format = NumberFormat::fromLocale(QLocale::system()));
// The symbol name of an article (attribute MYCHAR_3073_01 in English) when the hub has exactly one
// value for it; nothing otherwise.
std::optional<QString> getAttributeText(HttpTransport& transport, PdhUnitCache& units,
                                        const PdhEndpoint& endpoint, const QString& articleId);

} // namespace kx
