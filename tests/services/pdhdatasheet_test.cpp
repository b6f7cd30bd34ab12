/*
 * Tests building datasheets from the data hub. The pieces are: language fallback for texts, number
 * formatting by locale, a unit table that converts between units sharing a base, and parsing
 * attribute pages into features. The full flow runs over a fake transport that answers top
 * features, paged attributes and units. It checks that units load once per language, that pages
 * merge by feature name and that features follow the top-feature ranking. Error cases check what
 * is wrapped with the datasheet prefix, where a long answer is shortened, and which errors pass
 * through unchanged.
 */
#include "fakehttp.h"
#include "pdhfixtures.h"
#include "services/json.h"
#include "services/pdhdatasheet.h"
#include "services/serviceerrors.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using namespace test;

// The user agent has spaces on both sides, and the flow test expects the header value trimmed.
const PdhEndpoint kEndpoint{QStringLiteral("http://gw/apps/pim-data-hub/graphql"), QStringLiteral("KEY"),
                            QStringLiteral(" Kestrix2026.[ENG];0000ABCD ")};
// Decimal separator first, then group separator: this gives 12,345.5, and the swapped format below
// gives 12.345,5.
const NumberFormat kEnglish{QStringLiteral("."), QStringLiteral(",")};

TEST(SelectLanguageText, RequestedThenEnglishThenGerman)
{
    const struct
    {
        QJsonObject nodes;
        const char* language;
        QString expected;
    } cases[] = {
        {languageNodes(QStringLiteral("v"), {{"DE", "A"}, {"EN", "B"}}), "FR", QStringLiteral("B")},
        {languageNodes(QStringLiteral("v"), {{"DE", "A"}}), "FR", QStringLiteral("A")},
        {languageNodes(QStringLiteral("v"), {{"EN", "B"}, {"DE", "  "}}), "DE", QStringLiteral("B")},
        {languageNodes(QStringLiteral("v"), {{"EN", "B"}, {"FR", " C "}}), "FR", QStringLiteral("C")},
        {languageNodes(QStringLiteral("v"), {{"IT", "X"}}), "FR", QString()},
        {languageNodes(QStringLiteral("v"), {}), "EN", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selectLanguageText(c.nodes, QString::fromLatin1(c.language), QStringLiteral("v")),
                  c.expected);
}

TEST(FormatDatasheetNumber, GroupingDecimalsAndExponentForm)
{
    const struct
    {
        double value;
        QString english;
    } cases[] = {
        {0, QStringLiteral("0")},
        {12345.5, QStringLiteral("12,345.5")},
        {1234567.1234567, QStringLiteral("1,234,567.123457")},
        {-2500, QStringLiteral("-2,500")},
        {999.9999999, QStringLiteral("1,000")},
        {0.001, QStringLiteral("0.001")},
        {0.0005, QStringLiteral("5E-4")},
        {0.000123456, QStringLiteral("1.2346E-4")},
        {-0.00012345, QStringLiteral("-1.2345E-4")},
        {1e-10, QStringLiteral("1E-10")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDatasheetNumber(c.value, kEnglish), c.english) << c.value;
    EXPECT_EQ(formatDatasheetNumber(12345.5, NumberFormat{QStringLiteral(","), QStringLiteral(".")}),
              QStringLiteral("12.345,5"));
}

class UnitTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // K names itself as its base, and M and BAR have none. After resolveBaseUnits each of them
        // has a null baseUnit, while GC, FA and MM point at their base.
        table.add({QStringLiteral("K"), QStringLiteral("K"), nullptr, QStringLiteral("K"), 1, 0});
        table.add({QStringLiteral("GC"), QStringLiteral("K"), nullptr, QStringLiteral("\u00b0C"), 1, 0});
        table.add(
            {QStringLiteral("FA"), QStringLiteral("K"), nullptr, QStringLiteral("\u00b0F"), 5.0 / 9.0, 0});
        table.add({QStringLiteral("M"), QString(), nullptr, QStringLiteral("m"), 1, 0});
        table.add({QStringLiteral("MM"), QStringLiteral("M"), nullptr, QStringLiteral("mm"), 0.001, 0});
        table.add({QStringLiteral("BAR"), QString(), nullptr, QStringLiteral("bar"), 1, 0});
        // Offsets are added as 0. The test below expects GC and FA to carry 273.15 and 255.3722…
        // once the bases are resolved.
        table.resolveBaseUnits();
    }
    const PdhUnit* unit(const char* id) const { return table.unitById(QString::fromLatin1(id)); }
    PdhUnitTable table{QStringLiteral("EN")};
};

TEST_F(UnitTableTest, ConvertsBetweenUnitsOfOneBase)
{
    EXPECT_EQ(unit("GC")->offset, 273.15);
    EXPECT_EQ(unit("FA")->offset, 255.37222222222223);
    EXPECT_EQ(unit("K")->baseUnit, nullptr); // its own base
    // Going through the base: 100 °C is 100×1 + 273.15 = 373.15 K. That gives (373.15 − 255.3722…)
    // ÷ (5/9) = 212 °F.
    EXPECT_NEAR(convertToUnit(unit("GC"), unit("FA"), 100), 212, 1e-9);
    EXPECT_NEAR(convertToUnit(unit("FA"), unit("GC"), 212), 100, 1e-9);
    EXPECT_NEAR(convertToUnit(unit("GC"), unit("K"), 20), 293.15, 1e-9);
    EXPECT_NEAR(convertToUnit(unit("K"), unit("GC"), 293.15), 20, 1e-9);
    // 80000 mm × 0.001 = 80 m, and back again by dividing by the factor.
    EXPECT_NEAR(convertToUnit(unit("MM"), unit("M"), 80000), 80, 1e-9);
    EXPECT_NEAR(convertToUnit(unit("M"), unit("MM"), 0.08), 80, 1e-9);
    // With both units null the value passes unchanged. Different bases, or only the target null,
    // throw with the messages below.
    EXPECT_EQ(convertToUnit(nullptr, nullptr, 7), 7);

    try {
        convertToUnit(unit("MM"), unit("GC"), 1);
        FAIL();
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to convert from unit MM to GC"));
    }
    try {
        convertToUnit(unit("MM"), nullptr, 1);
        FAIL();
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to convert to unit: unit is unassigned"));
    }
}

TEST_F(UnitTableTest, NumericTextWithAndWithoutRange)
{
    PdhDatasheetFeature celsius;
    celsius.baseUnit = unit("GC");
    PdhDatasheetValue range{QString(), 20, 80, true, unit("GC"), unit("GC")};
    updateNumericText(range, celsius, kEnglish);
    // Both bounds share one unit, so the symbol appears once, after the upper bound.
    EXPECT_EQ(range.text, QStringLiteral("20 \u2026 80 \u00b0C"));

    PdhDatasheetFeature length;
    length.baseUnit = unit("MM");
    // The values are held in the feature's unit (mm) and shown in each value's own unit: 80000 mm
    // × 0.001 gives 80 m, so each bound gets its own symbol.
    PdhDatasheetValue mixed{QString(), 20, 80000, true, unit("MM"), unit("M")};
    updateNumericText(mixed, length, kEnglish);
    EXPECT_EQ(mixed.text, QStringLiteral("20 mm \u2026 80 m"));

    PdhDatasheetFeature unitless;
    PdhDatasheetValue plain{QString(), 12345.5, 0, false, nullptr, nullptr};
    updateNumericText(plain, unitless, kEnglish);
    EXPECT_EQ(plain.text, QStringLiteral("12,345.5"));
}

// The parser on fixed answer texts: no hub, no transport.
std::shared_ptr<const PdhUnitTable> unitsFromAnswer(const QByteArray& answer, const QString& language)
{
    // Same order as the fixture above: all units are read first, and only then are base units
    // resolved, since a base can come after the unit that names it.
    auto table = std::make_shared<PdhUnitTable>(language);
    readPdhUnitNodes(pdhUnitsConnection(parseJsonObject(answer)), *table);
    table->resolveBaseUnits();
    return table;
}

TEST(DatasheetParser, AnswerTextAndUnitTableGiveTheModel)
{
    const auto units = unitsFromAnswer(unitsAnswer(), QStringLiteral("EN"));
    ASSERT_EQ(units->size(), 6u);
    EXPECT_EQ(units->unitById(QStringLiteral("MM"))->baseUnit, units->unitById(QStringLiteral("M")));
    EXPECT_EQ(units->unitById(QStringLiteral("M"))->baseUnit, nullptr) << "no base unit named";

    // DESIGN comes twice and must join one feature. TEMP's 100 °C is shown in its second unit as
    // 212 °F.
    const QByteArray answer =
        attributesPage(QJsonArray{numericAttribute("STROKE", 2, "Stroke", "RANGE", "M", QStringLiteral("0.5"),
                                                   QStringLiteral("1"), QStringLiteral("MM")),
                                  stringAttribute("DESIGN", 1, "Design", "Round"),
                                  numericAttribute("TEMP", 3, "Temperature", "DOUBLE", "GC", 100,
                                                   QJsonValue::Null, QStringLiteral("FA")),
                                  stringAttribute("DESIGN", 1, "Design", "Compact")});
    const PdhDatasheet sheet = parsePdhDatasheet(answer, units, QStringLiteral("EN"), kEnglish);
    ASSERT_EQ(sheet.features.size(), 3u) << "a name that comes again joins its feature";
    EXPECT_EQ(sheet.features[0].name, QStringLiteral("STROKE")) << "the hub's order, not sorted";
    EXPECT_EQ(sheet.features[0].valueTexts(), QStringList{QStringLiteral("500 mm \u2026 1 m")});
    EXPECT_EQ(sheet.features[1].valueTexts(),
              (QStringList{QStringLiteral("Round"), QStringLiteral("Compact")}));
    EXPECT_EQ(sheet.features[2].valueTexts(), QStringList{QStringLiteral("212 \u00b0F")});
    EXPECT_EQ(sheet.units, units);

    // A null article needs no unit table. The numeric page without one throws.
    EXPECT_TRUE(parsePdhDatasheet(R"({"data":{"article":null}})", nullptr, QStringLiteral("EN"), kEnglish)
                    .features.empty());
    EXPECT_THROW(parsePdhDatasheet(answer, nullptr, QStringLiteral("EN"), kEnglish), ServiceError);
}

TEST(DatasheetParser, PageThatNeedsTheUnitTableIsReadAgainOnceItIsThere)
{
    PdhDatasheetParser parser(QStringLiteral("EN"), kEnglish);
    const auto article = [](const QJsonArray& nodes) {
        return *pdhAnswerArticle(parseJsonObject(attributesPage(nodes)));
    };
    // A page of string attributes is read without units, and the sheet keeps a null unit table.
    ASSERT_TRUE(parser.readAttributePage(article({stringAttribute("DESIGN", 1, "Design", "Round")})));
    EXPECT_EQ(parser.datasheet().units, nullptr) << "string features need no unit table";

    const QJsonObject numeric =
        article({stringAttribute("DESIGN", 1, "Design", "Compact"),
                 numericAttribute("TEMP", 2, "T", "DOUBLE", "GC", 20, QJsonValue::Null)});
    // A page with a numeric attribute and no units returns false and adds nothing, not even its
    // string value. The caller can then set units and read the whole page again.
    EXPECT_FALSE(parser.readAttributePage(numeric));
    ASSERT_EQ(parser.datasheet().features.size(), 1u) << "nothing of the unread page is kept";
    EXPECT_EQ(parser.datasheet().features[0].valueTexts(), QStringList{QStringLiteral("Round")});

    parser.setUnits(unitsFromAnswer(unitsAnswer(), QStringLiteral("EN")));
    ASSERT_TRUE(parser.readAttributePage(numeric));
    ASSERT_EQ(parser.datasheet().features.size(), 2u);
    EXPECT_EQ(parser.datasheet().features[0].valueTexts(),
              (QStringList{QStringLiteral("Round"), QStringLiteral("Compact")}));
    EXPECT_EQ(parser.datasheet().features[1].valueTexts(), QStringList{QStringLiteral("20 \u00b0C")});
}

TEST(DatasheetParser, TopFeaturesKeepWhatWasReadBeforeADuplicate)
{
    std::vector<PdhTopFeature> list;
    // The third entry repeats A and throws JsonReadError. The two entries read before it stay in
    // the list.
    EXPECT_THROW(readPdhTopFeatures(parseJsonObject(topFeaturesAnswer({{"A", 2}, {"B", 1}, {"A", 3}})), list),
                 JsonReadError);
    ASSERT_EQ(list.size(), 2u);

    PdhDatasheet sheet;
    for (const char* name : {"C", "B", "A"}) {
        PdhDatasheetFeature feature;
        feature.name = QString::fromLatin1(name);
        feature.order = 5;
        sheet.features.push_back(feature);
    }
    // Features follow the ranking in the list (B 1, A 2). C is not ranked and goes last.
    sortPdhTopFeatures(sheet, list);
    QStringList names;
    for (const PdhDatasheetFeature& feature : sheet.features)
        names << feature.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
}

// A hub that answers top features, two attribute pages and the units.
class DatasheetFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Requests are told apart by operation name. Attribute requests without a cursor get the
        // first page; any request with a cursor gets the second.
        transport.handler = [this](const HttpRequest& request) -> HttpResponse {
            const QString operation = operationOf(request);
            if (operation == QLatin1String("ArticleTopFeatures"))
                return {topStatus, QStringLiteral("Server Error"), topFeatures};
            if (operation == QLatin1String("Units"))
                return {200, QStringLiteral("OK"), unitsAnswer()};
            if (!request.body.contains("\"cursor\""))
                return {200, QStringLiteral("OK"), firstPage};
            return {200, QStringLiteral("OK"), secondPage};
        };
    }
    int requestsOf(const char* operation) const
    {
        int n = 0;
        for (const HttpRequest& request : transport.requests)
            n += operationOf(request) == QLatin1String(operation) ? 1 : 0;
        return n;
    }

    FakeTransport transport;
    PdhUnitCache units;
    // A test can set this to make the top-features request fail.
    int topStatus = 200;
    QByteArray topFeatures = topFeaturesAnswer({{"TEMP", 1}, {"DESIGN", 2}});
    QByteArray firstPage =
        attributesPage(QJsonArray{stringAttribute("DESIGN", 10, "Design", "Round"),
                                  numericAttribute("TEMP", 20, "Ambient temperature", "RANGE", "GC",
                                                   QStringLiteral("-20"), 80)},
                       true, QStringLiteral("c1"));
    QByteArray secondPage =
        attributesPage(QJsonArray{stringAttribute("DESIGN", 10, "Design", "Compact"),
                                  numericAttribute("TEMP", 20, "Ambient temperature", "RANGE", "GC", 100,
                                                   QJsonValue::Null, QStringLiteral("FA"))});
};

TEST_F(DatasheetFlowTest, TopFeaturesPagedMergedAndSorted)
{
    const PdhDatasheet sheet = getTopFeatureDatasheet(transport, units, kEndpoint, QStringLiteral("EN"),
                                                      QStringLiteral("543210"), kEnglish);
    // The TEMP values from both pages are merged into one feature. TEMP comes first because it
    // ranks 1, although DESIGN comes first on the pages.
    ASSERT_EQ(sheet.features.size(), 2u);
    EXPECT_EQ(sheet.features[0].name, QStringLiteral("TEMP"));
    EXPECT_EQ(sheet.features[0].caption, QStringLiteral("Ambient temperature"));
    EXPECT_EQ(sheet.features[0].valueTexts(),
              (QStringList{QStringLiteral("-20 \u2026 80 \u00b0C"), QStringLiteral("212 \u00b0F")}));
    EXPECT_EQ(sheet.features[1].valueTexts(),
              (QStringList{QStringLiteral("Round"), QStringLiteral("Compact")}));

    // One request each for top features, the first page, the units (needed for TEMP) and the
    // second page. The top-features request asks for 100 per page, the attribute requests for
    // 1000.
    ASSERT_EQ(transport.requests.size(), 4u);
    const HttpRequest& attributes = transport.requests[1];
    EXPECT_EQ(headerNames(attributes),
              (QList<QByteArray>{"Content-type", "Cache-Control", "Authorization", "User-Agent"}));
    EXPECT_EQ(headerValue(attributes, "User-Agent"), QByteArray("Kestrix2026.[ENG];0000ABCD"));
    EXPECT_TRUE(attributes.body.contains("\"attributeNames\":[\"TEMP\",\"DESIGN\"]"));
    EXPECT_TRUE(attributes.body.contains("\"articleId\":543210"));
    EXPECT_TRUE(attributes.body.contains("\"pageSize\":1000"));
    EXPECT_TRUE(attributes.body.contains(",\"operationName\":\"ArticleAttributes\""));
    EXPECT_TRUE(transport.requests[0].body.contains("\"pageSize\":100\r\n"));
    EXPECT_TRUE(transport.requests.back().body.contains("\"cursor\":\"c1\""));
}

TEST_F(DatasheetFlowTest, UnitTableIsLoadedOncePerLanguage)
{
    getTopFeatureDatasheet(transport, units, kEndpoint, QStringLiteral("EN"), QStringLiteral("1"), kEnglish);
    getTopFeatureDatasheet(transport, units, kEndpoint, QStringLiteral("EN"), QStringLiteral("2"), kEnglish);
    // The cache is keyed by language. Two EN calls share one Units request, and DE needs its own.
    EXPECT_EQ(requestsOf("Units"), 1);
    const PdhDatasheet german = getTopFeatureDatasheet(transport, units, kEndpoint, QStringLiteral("DE"),
                                                       QStringLiteral("3"), kEnglish);
    EXPECT_EQ(requestsOf("Units"), 2);
    EXPECT_EQ(german.units->language(), QStringLiteral("DE"));
}

TEST_F(DatasheetFlowTest, FailedTopFeaturesGiveAnEmptyNameListNotAnError)
{
    // With a 500 on top features, the attributes are still asked for, with an empty name list. No
    // numeric feature means no Units request, so there are only two requests.
    topStatus = 500;
    firstPage = attributesPage(QJsonArray{});
    const PdhDatasheet sheet = getTopFeatureDatasheet(transport, units, kEndpoint, QStringLiteral("EN"),
                                                      QStringLiteral("543210"), kEnglish);
    EXPECT_TRUE(sheet.features.empty());
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_TRUE(transport.requests[1].body.contains("\"attributeNames\":[]"));
}

TEST_F(DatasheetFlowTest, NullArticleEndsWithAnEmptyDatasheet)
{
    firstPage = R"({"data":{"article":null}})";
    EXPECT_TRUE(getAttributesDatasheet(transport, units, kEndpoint, {QStringLiteral("X")},
                                       QStringLiteral("EN"), QStringLiteral("1"), kEnglish)
                    .features.empty());
}

TEST_F(DatasheetFlowTest, ProcessingErrorsCarryInnerMessageAndShortenedAnswer)
{
    // 8 + 1500 bytes of text that is not JSON. It is longer than 1000 bytes, so the message quotes
    // the first 1000 and appends "...".
    const QByteArray longGarbage = "{\"data\":" + QByteArray(1500, 'x');
    // hasNextPage as a string instead of a boolean.
    const QByteArray notBoolean =
        attributesPage(QJsonArray{}).replace("\"hasNextPage\":false", "\"hasNextPage\":\"false\"");
    // NOPE is not in the unit table, so conversion finds no unit.
    const QByteArray badUnit = attributesPage(QJsonArray{
        numericAttribute("TEMP", 1, "T", "DOUBLE", "GC", 20, QJsonValue::Null, QStringLiteral("NOPE"))});
    const struct
    {
        QByteArray page;
        QString expected;
    } cases[] = {
        {notBoolean,
         QStringLiteral("JSONValueToBoolean: Not a valid parameter: ") + QString::fromUtf8(notBoolean)},
        {badUnit,
         QStringLiteral("Unable to convert to unit: unit is unassigned: ") + QString::fromUtf8(badUnit)},
        {longGarbage, QString()},
    };
    for (const auto& c : cases) {
        firstPage = c.page;
        try {
            getAttributesDatasheet(transport, units, kEndpoint, {QStringLiteral("TEMP")},
                                   QStringLiteral("EN"), QStringLiteral("1"), kEnglish);
            ADD_FAILURE() << "accepted " << c.page.left(80).constData();
        } catch (const PdhDatasheetError& e) {
            const QString prefix =
                QStringLiteral("Error retrieving datasheet from DID OzarEzu: Error processing JSON: ");
            EXPECT_TRUE(e.message().startsWith(prefix)) << e.message().left(200).toStdString();
            if (!c.expected.isEmpty())
                EXPECT_EQ(e.message(), prefix + c.expected);
            else
                EXPECT_TRUE(
                    e.message().endsWith(QString::fromUtf8(longGarbage.left(1000)) + QStringLiteral("...")));
        }
    }
}

TEST_F(DatasheetFlowTest, OwnErrorsPassUnchanged)
{
    QJsonObject blob = stringAttribute("X", 1, "X", "x");
    // Turns a string attribute into one with a data type the parser does not know.
    QJsonObject characteristic = blob.value(QStringLiteral("classificationCharacteristic")).toObject();
    characteristic.insert(QStringLiteral("dataType"), QStringLiteral("BLOB"));
    blob.insert(QStringLiteral("classificationCharacteristic"), characteristic);
    firstPage = attributesPage(QJsonArray{blob});
    try {
        getAttributesDatasheet(transport, units, kEndpoint, {}, QStringLiteral("EN"), QStringLiteral("1"),
                               kEnglish);
        FAIL();
    } catch (const PdhDatasheetError& e) {
        // The parser's own error keeps its text under the datasheet prefix, without "Error
        // processing JSON" or the answer.
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Error retrieving datasheet from DID OzarEzu: Unknown feature data type: BLOB"));
    }

    transport.handler = [](const HttpRequest&) {
        return HttpResponse{503, QStringLiteral("Service Unavailable"), "busy"};
    };
    try {
        getAttributesDatasheet(transport, units, kEndpoint, {}, QStringLiteral("EN"), QStringLiteral("1"),
                               kEnglish);
        FAIL();
    } catch (const PdhDatasheetError& e) {
        // A bad HTTP status is reported as a failed request, with status and reason, and not as a
        // processing error.
        EXPECT_EQ(
            e.message(),
            QStringLiteral(
                "Error retrieving datasheet from DID OzarEzu: HTTP request failed: 503 Service Unavailable"));
    }
}

TEST_F(DatasheetFlowTest, ArticleIdMustBeANumber)
{
    try {
        getAttributesDatasheet(transport, units, kEndpoint, {}, QStringLiteral("EN"), QStringLiteral("12A"),
                               kEnglish);
        FAIL();
    } catch (const PdhDatasheetError&) {
        FAIL() << "the conversion error is not wrapped";
    } catch (const ServiceError& e) {
        // The article ID is converted before any request. Its error passes through without the
        // datasheet prefix, and nothing is sent.
        EXPECT_EQ(e.message(), QStringLiteral("'12A' is not a valid integer value"));
    }
    EXPECT_TRUE(transport.requests.empty());
}

TEST_F(DatasheetFlowTest, PagingThatDoesNotAdvanceStops)
{
    // The second page again points to cursor c1. The flow must throw instead of requesting the
    // same page forever, so at most four requests are sent.
    secondPage = firstPage; // announces the same cursor again
    EXPECT_THROW(getAttributesDatasheet(transport, units, kEndpoint, {}, QStringLiteral("EN"),
                                        QStringLiteral("1"), kEnglish),
                 PdhDatasheetError);
    EXPECT_LE(transport.requests.size(), 4u);
}

TEST_F(DatasheetFlowTest, AttributeTextOnlyForExactlyOneValue)
{
    firstPage = attributesPage(QJsonArray{stringAttribute("MYCHAR_3073_01", 1, "Symbol", "SYM-CYL-2")});
    EXPECT_EQ(getAttributeText(transport, units, kEndpoint, QStringLiteral("1")),
              QStringLiteral("SYM-CYL-2"));
    // The request asks for one fixed attribute in EN.
    EXPECT_TRUE(transport.requests.back().body.contains("\"attributeNames\":[\"MYCHAR_3073_01\"]"));
    EXPECT_TRUE(transport.requests.back().body.contains("\"lang\":\"EN\""));

    // Two values for the attribute give no text at all rather than either value.
    firstPage = attributesPage(QJsonArray{stringAttribute("MYCHAR_3073_01", 1, "Symbol", "A"),
                                          stringAttribute("MYCHAR_3073_01", 1, "Symbol", "B")});
    EXPECT_FALSE(getAttributeText(transport, units, kEndpoint, QStringLiteral("1")).has_value());
}

} // namespace
} // namespace kx
