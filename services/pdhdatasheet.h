#pragma once
#include "services/httptransport.h"
#include "services/pdhdatasheetmodel.h"
#include "services/pdhdatasheetparser.h"
#include "services/serviceconfig.h"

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
enum class PdhRequestKind
{
    AllAttributes,
    TopFeatures,
    NamedAttributes
};

// One datasheet request against the hub: pages through the attributes and hands each page to the
// parser, fetching the unit table first whenever a page holds a numeric feature and the table is
// not there yet (it is loaded on first need, once per language).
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

private:
    std::shared_ptr<const PdhUnitTable> ensureUnits();
    std::shared_ptr<PdhUnitTable> loadUnits();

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
