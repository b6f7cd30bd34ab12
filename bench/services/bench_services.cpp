// The two figures of the service clients: a quick-datasheet fetch against the local gateway, and
// parsing a 1 MB answer of the product-data hub.

#include "gatewayserver.h"
#include "services/httptransport.h"
#include "services/pdhdatasheet.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// Answers every request from memory, so only building and parsing are measured.
class CannedTransport : public kx::HttpTransport
{
public:
    // Canned bodies returned by send; both are set before the first request.
    QByteArray attributes;
    QByteArray units;
    // A request whose body names the Units operation gets the units page; every other request gets
    // the attributes page, both with status 200.
    kx::HttpResponse send(const kx::HttpRequest& request) override
    {
        const bool isUnits = request.body.contains("\"operationName\":\"Units\"");
        return {200, QStringLiteral("OK"), isUnits ? units : attributes};
    }
};

// Builds {"nodes":[...]} with one EN and one DE entry carrying the same text under the given field
// name.
QJsonObject languageNodes(const char* field, const QString& text)
{
    return QJsonObject{
        {QStringLiteral("nodes"),
         QJsonArray{
             QJsonObject{{QStringLiteral("language"), QStringLiteral("EN")}, {QLatin1String(field), text}},
             QJsonObject{{QStringLiteral("language"), QStringLiteral("DE")}, {QLatin1String(field), text}}}}};
}

// An attributes page of about 1 MB: many features, half numeric ranges, half texts.
QByteArray megabytePage()
{
    QJsonArray nodes;
    // Appends one node per i until there are 2100. Even i are numeric ranges with the base unit MM
    // and no classification value; odd i are texts with a classification value and no range or
    // unit.
    for (int i = 0; nodes.size() < 2100; ++i) {
        const bool numeric = i % 2 == 0;
        // Three consecutive i share a number, and numeric names get "_N": i = 0, 1, 2 give
        // MYCHAR_0000_N, MYCHAR_0000 and MYCHAR_0000_N.
        const QString name = QStringLiteral("MYCHAR_%1").arg(i / 3, 4, 10, QLatin1Char('0'));
        // Range bounds are i times 1.25 and i times 2.5 as text, so i = 4 gives "5" to "10".
        nodes.append(QJsonObject{
            {QStringLiteral("attributeValue"),
             numeric ? QJsonValue(QString::number(i * 1.25)) : QJsonValue()},
            {QStringLiteral("attributeValueMax"),
             numeric ? QJsonValue(QString::number(i * 2.5)) : QJsonValue()},
            {QStringLiteral("attributeValueSequence"), i},
            {QStringLiteral("classificationCharacteristic"),
             QJsonObject{
                 {QStringLiteral("languageSpecific"),
                  languageNodes("longText", QStringLiteral("Feature caption ") + name)},
                 {QStringLiteral("name"), numeric ? name + QStringLiteral("_N") : name},
                 {QStringLiteral("multiValued"), true},
                 {QStringLiteral("order"), i},
                 {QStringLiteral("dataType"), numeric ? QStringLiteral("RANGE") : QStringLiteral("STRING")},
                 {QStringLiteral("baseUnitId"), numeric ? QJsonValue(QStringLiteral("MM")) : QJsonValue()}}},
            {QStringLiteral("classificationValue"),
             numeric ? QJsonValue()
                     : QJsonValue(QJsonObject{
                           {QStringLiteral("id"), i},
                           {QStringLiteral("languageSpecific"),
                            languageNodes("value", QStringLiteral("A text value of some length %1").arg(i))},
                           {QStringLiteral("uniqueName"), name}})},
            {QStringLiteral("deviantUnit"),
             numeric && i % 4 == 0 ? QJsonValue(QStringLiteral("M")) : QJsonValue()},
            {QStringLiteral("deviantUnitMax"), QJsonValue()},
        });
    }
    // The page reports no further page and a null end cursor.
    const QJsonObject page{
        {QStringLiteral("data"),
         QJsonObject{
             {QStringLiteral("article"),
              QJsonObject{{QStringLiteral("attributes"),
                           QJsonObject{{QStringLiteral("nodes"), nodes},
                                       {QStringLiteral("pageInfo"),
                                        QJsonObject{{QStringLiteral("hasNextPage"), false},
                                                    {QStringLiteral("endCursor"), QJsonValue()}}}}}}}}}};
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

QByteArray unitsPage()
{
    // Two units: M as its own base with factor 1, and MM based on M with factor 0.001; each name
    // is the lower-cased id, the same in both languages.
    const auto unit = [](const char* id, const char* base, double factor) {
        return QJsonObject{{QStringLiteral("id"), QLatin1String(id)},
                           {QStringLiteral("baseUnit"), QLatin1String(base)},
                           {QStringLiteral("conversionFactor"), factor},
                           {QStringLiteral("languageSpecific"),
                            languageNodes("name", QLatin1String(id).toString().toLower())}};
    };
    const QJsonObject page{
        {QStringLiteral("data"),
         QJsonObject{
             {QStringLiteral("units"),
              QJsonObject{
                  {QStringLiteral("nodes"), QJsonArray{unit("M", "", 1), unit("MM", "M", 0.001)}},
                  {QStringLiteral("pageInfo"), QJsonObject{{QStringLiteral("hasNextPage"), false}}}}}}}};
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

void ParseMegabyteGraphQlAnswer(benchmark::State& state)
{
    // The endpoint's URL only goes into the requests; this transport answers all of them, so no
    // network is involved.
    CannedTransport transport;
    transport.attributes = megabytePage();
    transport.units = unitsPage();
    // Created once outside the loop, so every iteration sees whatever earlier iterations stored in
    // it.
    kx::PdhUnitCache units;
    const kx::PdhEndpoint endpoint{QStringLiteral("http://local/graphql"), QStringLiteral("KEY"), QString()};
    const kx::NumberFormat format;
    size_t features = 0;
    for (auto _ : state) {
        const kx::PdhDatasheet sheet =
            kx::getAttributesDatasheet(transport, units, endpoint, {QStringLiteral("X")},
                                       QStringLiteral("EN"), QStringLiteral("543210"), format);
        // Only the last iteration's count reaches the features counter.
        features = sheet.features.size();
        benchmark::DoNotOptimize(features);
    }
    // The size of the attributes body alone; the units body is not counted.
    state.counters["answer_bytes"] = static_cast<double>(transport.attributes.size());
    state.counters["features"] = static_cast<double>(features);
}
BENCHMARK(ParseMegabyteGraphQlAnswer)->Unit(benchmark::kMillisecond);

void QuickDatasheetFromLocalGateway(benchmark::State& state)
{
    // The gateway runs in this process; its key is the same string as the endpoint's second field.
    kx::gateway::GatewayOptions options;
    options.key = QStringLiteral("KEY");
    kx::gateway::GatewayServer server(options);
    // Started with 0; the port it returns goes into the endpoint's URL.
    const int port = server.start(0);
    kx::NetworkTransport transport(30000);
    kx::PdhUnitCache units;
    const kx::PdhEndpoint endpoint{QStringLiteral("http://127.0.0.1:%1/apps/pim-data-hub/graphql").arg(port),
                                   QStringLiteral("KEY"), QStringLiteral("Kestrix2026.[ENG];0000ABCD")};
    // The unit table is loaded once per language; the panel's fetches after that reuse it.
    kx::getTopFeatureDatasheet(transport, units, endpoint, QStringLiteral("EN"), QStringLiteral("543210"));
    // Each run asks for the next article number, starting at the one fetched before the loop, so
    // only the first timed run repeats an article.
    int article = 543210;
    for (auto _ : state) {
        const kx::PdhDatasheet sheet = kx::getTopFeatureDatasheet(
            transport, units, endpoint, QStringLiteral("EN"), QString::number(article++));
        benchmark::DoNotOptimize(sheet.features.size());
    }
}
BENCHMARK(QuickDatasheetFromLocalGateway)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Created before any benchmark runs and kept until all have finished, so the Qt objects they
    // build have an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
