/*
 * Derives deterministic sample answers from the text of each request, so a repeated request always
 * gets the same answer: prices, delivery dates, features, units, media, order identifiers, code
 * checks, decoded codes, spare parts and product keys. seedOf hashes a part number, article id or
 * code into 32 bits, and each function takes remainders or shifted bits of that seed to choose
 * from the fixed tables below. Simple rules give the error cases, such as no price for part
 * numbers ending in 0 and no features or media for non-positive article ids. The functions share
 * no state beyond static tables and patterns.
 */
#include "sampledata.h"

#include <QRegularExpression>
#include <cmath>

namespace kx::gateway {

namespace {

// Indexed with seed % 12 by features, order identifiers and spare parts, so one seed always gives
// one diameter.
const int kDiameters[] = {8, 10, 12, 16, 20, 25, 32, 40, 50, 63, 80, 100};

struct Design
{
    const char* en;
    const char* de;
};
// Indexed by (seed >> 9) % 4; each entry holds the English and German text of the design feature.
const Design kDesigns[] = {{"Round cylinder", "Rundzylinder"},
                           {"Compact cylinder", "Kompaktzylinder"},
                           {"Guided cylinder", "Führungszylinder"},
                           {"Rodless cylinder", "Kolbenstangenloser Zylinder"}};

// Rows hold English then German; sampleFeatures takes two neighbouring rows, so an article lists
// two different mountings.
const char* const kMountings[][2] = {{"Flange", "Flansch"}, {"Foot", "Fuß"}, {"Swivel", "Schwenk"}};

// Configured articles the identifiers and codes resolve to (two-line identification codes).
const char* const kConfiguredArticles[] = {"8800101", "8800102"};

// Even seeds give the first article, odd seeds the second. Because 12 is even, seed % 12 has the
// same parity, so wherever both come from one seed the first article pairs only with diameters 8,
// 12, 20, 32, 50 and 80.
QString configuredArticle(quint32 seed)
{
    return QString::fromLatin1(kConfiguredArticles[seed % 2]);
}

} // namespace

// Each UTF-16 unit is XORed in and the hash then multiplied, with unsigned arithmetic wrapping
// modulo 2^32. The result is case- and space-sensitive, which is why callers normalise codes
// first.
quint32 seedOf(const QString& text)
{
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

SamplePrice samplePrice(const QString& partNo, const QString& salesOrg)
{
    // Checked before anything else, so for example 12340 gets 0 EUR for every sales organisation.
    if (partNo.endsWith(QLatin1Char('0')))
        return {0, QStringLiteral("EUR")};
    const quint32 seed = seedOf(partNo);
    // seed % 250000 lies in 0..249999, so the net price runs from 12.50 to 2512.49.
    const double net = 12.5 + (seed % 250000) / 100.0;
    QString currency = QStringLiteral("EUR");
    if (salesOrg == QLatin1String("0200") || salesOrg == QLatin1String("0210"))
        currency = QStringLiteral("USD");
    else if (salesOrg == QLatin1String("0080"))
        currency = QStringLiteral("GBP");
    else if (salesOrg == QLatin1String("0500"))
        currency = QStringLiteral("PLN");
    return {net, currency};
}

SampleDelivery sampleDelivery(const QString& partNo, double quantity, const QDate& today)
{
    if (partNo.endsWith(QLatin1Char('9')))
        return {4, {}};
    // 2 to 21 days from the seed; quantities above 1000 add 14, giving at most 35.
    int days = 2 + static_cast<int>(seedOf(partNo) % 20);
    if (quantity > 1000)
        days += 14;
    QDate date = today.addDays(days);
    // Days 6 and 7 are Saturday and Sunday, so a weekend date moves on to the following Monday.
    while (date.dayOfWeek() > 5)
        date = date.addDays(1);
    return {0, date};
}

std::optional<std::vector<SampleFeature>> sampleFeatures(int articleId, const QString& language)
{
    if (articleId <= 0)
        return std::nullopt;
    const quint32 seed = seedOf(QString::number(articleId));
    const int diameter = kDiameters[seed % std::size(kDiameters)];
    // (seed >> 4) % 50 gives 0..49, so the stroke is 10 to 500 in steps of ten.
    const int stroke = 10 * (1 + static_cast<int>((seed >> 4) % 50));
    const Design& design = kDesigns[(seed >> 9) % std::size(kDesigns)];
    const auto& mountA = kMountings[(seed >> 11) % 3];
    // Adding 1 modulo 3 picks the next row: when the first index is 2, Swivel is paired with
    // Flange.
    const auto& mountB = kMountings[((seed >> 11) + 1) % 3];
    // Users in the USA read temperatures in Fahrenheit.
    const QString tempUnit = language == QLatin1String("EN_US") ? QStringLiteral("FA") : QString();

    std::vector<SampleFeature> features;
    // The minimum pressure is 0.5, 1.0 or 1.5 from seed % 3; the maximum is always 10.
    features.push_back({QStringLiteral("MYCHAR_0001_PRESSURE"),
                        QStringLiteral("Operating pressure"),
                        QStringLiteral("Betriebsdruck"),
                        QStringLiteral("RANGE"),
                        QStringLiteral("BAR"),
                        30,
                        1,
                        {{QString::number(0.5 + (seed % 3) * 0.5), QStringLiteral("10"), {}, {}, {}}}});
    // The order values do not follow push order: the design, pushed fifth, has the lowest order,
    // 5.
    features.push_back({QStringLiteral("MYCHAR_0002_DIAMETER"),
                        QStringLiteral("Piston diameter"),
                        QStringLiteral("Kolbendurchmesser"),
                        QStringLiteral("DOUBLE"),
                        QStringLiteral("MM"),
                        10,
                        2,
                        {{QString::number(diameter), std::nullopt, {}, {}, {}}}});
    features.push_back({QStringLiteral("MYCHAR_0003_STROKE"),
                        QStringLiteral("Stroke"),
                        QStringLiteral("Hub"),
                        QStringLiteral("DOUBLE"),
                        QStringLiteral("MM"),
                        20,
                        3,
                        {{QString::number(stroke), std::nullopt, {}, {}, {}}}});
    // Only for EN_US does the temperature value carry a deviant unit, FA, which sampleUnits lists.
    features.push_back({QStringLiteral("MYCHAR_0004_TEMPERATURE"),
                        QStringLiteral("Ambient temperature"),
                        QStringLiteral("Umgebungstemperatur"),
                        QStringLiteral("RANGE"),
                        QStringLiteral("GC"),
                        40,
                        4,
                        {{QStringLiteral("-20"), QStringLiteral("80"), tempUnit, {}, {}}}});
    features.push_back(
        {QStringLiteral("MYCHAR_0005_DESIGN"),
         QStringLiteral("Design"),
         QStringLiteral("Bauform"),
         QStringLiteral("STRING"),
         QString(),
         5,
         5,
         {{{}, std::nullopt, {}, QString::fromUtf8(design.en), QString::fromUtf8(design.de)}}});
    features.push_back(
        {QStringLiteral("MYCHAR_0006_MOUNTING"),
         QStringLiteral("Mounting"),
         QStringLiteral("Befestigung"),
         QStringLiteral("STRING"),
         QString(),
         50,
         6,
         {{{}, std::nullopt, {}, QString::fromUtf8(mountA[0]), QString::fromUtf8(mountA[1])},
          {{}, std::nullopt, {}, QString::fromUtf8(mountB[0]), QString::fromUtf8(mountB[1])}}});
    features.push_back({QStringLiteral("MYCHAR_0007_LEAKAGE"),
                        QStringLiteral("Leakage"),
                        QStringLiteral("Leckage"),
                        QStringLiteral("DOUBLE"),
                        QString(),
                        60,
                        0,
                        {{QStringLiteral("0.0005"), std::nullopt, {}, {}, {}}}});
    features.push_back({QStringLiteral("MYCHAR_3073_01"),
                        QStringLiteral("Circuit symbol"),
                        QStringLiteral("Schaltzeichen"),
                        QStringLiteral("STRING"),
                        QString(),
                        90,
                        0,
                        {{{},
                          std::nullopt,
                          {},
                          QStringLiteral("CYL-DA-%1").arg(diameter),
                          QStringLiteral("CYL-DA-%1").arg(diameter)}}});
    return features;
}

const std::vector<SampleUnit>& sampleUnits()
{
    // Built once on the first call, and the returned reference stays valid. A unit with an empty
    // baseUnit is itself a base; factor converts to the base, e.g. 2 BAR times 100000 is 200000
    // PA.
    static const std::vector<SampleUnit> units = {
        {QStringLiteral("K"), QStringLiteral("K"), 1, QStringLiteral("K"), QStringLiteral("K")},
        {QStringLiteral("GC"), QStringLiteral("K"), 1, QStringLiteral("\u00b0C"), QStringLiteral("\u00b0C")},
        {QStringLiteral("FA"), QStringLiteral("K"), 5.0 / 9.0, QStringLiteral("\u00b0F"),
         QStringLiteral("\u00b0F")},
        {QStringLiteral("M"), QString(), 1, QStringLiteral("m"), QStringLiteral("m")},
        {QStringLiteral("MM"), QStringLiteral("M"), 0.001, QStringLiteral("mm"), QStringLiteral("mm")},
        {QStringLiteral("PA"), QString(), 1, QStringLiteral("Pa"), QStringLiteral("Pa")},
        {QStringLiteral("BAR"), QStringLiteral("PA"), 100000, QStringLiteral("bar"), QStringLiteral("bar")},
        {QStringLiteral("KG"), QString(), 1, QStringLiteral("kg"), QStringLiteral("kg")},
        {QStringLiteral("G"), QStringLiteral("KG"), 0.001, QStringLiteral("g"), QStringLiteral("g")},
    };
    return units;
}

std::vector<SampleMedia> sampleMedia(int articleId, const QString& language)
{
    if (articleId <= 0)
        return {};
    const QString id = QString::number(articleId);
    // DE and EN always get datasheets; any other requested language adds a third, so FR yields
    // three.
    QStringList languages = {QStringLiteral("DE"), QStringLiteral("EN")};
    if (!languages.contains(language))
        languages.append(language);
    std::vector<SampleMedia> media;
    // Pushed by type in alphabetical order: the German-only ZIP, the datasheets, then instructions
    // in EN and DE whatever language is asked for.
    media.push_back({QStringLiteral("COMPLETE_DOCUMENTATION_ZIP"), QStringLiteral("DE"),
                     id + QStringLiteral("_all.zip"), QStringLiteral("Complete documentation")});
    for (const QString& lang : languages)
        media.push_back({QStringLiteral("DATA_SHEET"), lang,
                         id + QStringLiteral("_datasheet_") + lang.toLower() + ".pdf",
                         QStringLiteral("Datasheet")});
    for (const QString& lang : {QStringLiteral("EN"), QStringLiteral("DE")})
        media.push_back({QStringLiteral("OPERATING_INSTRUCTIONS"), lang,
                         id + QStringLiteral("_instructions_") + lang.toLower() + ".pdf",
                         QStringLiteral("Operating instructions")});
    return media;
}

std::optional<SampleConfiguredArticle> sampleOrderId(const QString& orderId)
{
    // C, 4 to 12 digits, an optional -stroke and an optional /suffix of up to six digits each.
    // C12345-80/3 yields stroke 80, QX-<diameter>-80-A and QY-3; C12345 alone uses 100 in the code
    // and has no second code.
    static const QRegularExpression pattern(QStringLiteral("^C(\\d{4,12})(?:-(\\d{0,6}))?(?:/(\\d{0,6}))?$"));
    const QRegularExpressionMatch match = pattern.match(orderId);
    if (!match.hasMatch() || match.captured(1).startsWith(QLatin1Char('0')))
        return std::nullopt;
    // Only the first digit group feeds the seed, so stroke and suffix never change the article or
    // diameter.
    const quint32 seed = seedOf(match.captured(1));
    const int diameter = kDiameters[seed % std::size(kDiameters)];
    SampleConfiguredArticle article;
    article.matNo = configuredArticle(seed);
    article.stroke = match.captured(2);
    article.orderCode1 = QStringLiteral("QX-%1-%2-A")
                             .arg(diameter)
                             .arg(article.stroke.isEmpty() ? QStringLiteral("100") : article.stroke);
    if (!match.captured(3).isEmpty())
        article.orderCode2 = QStringLiteral("QY-") + match.captured(3);
    return article;
}

SampleCheck sampleCheck(const QString& headMatNo, const QString& orderCode1, const QString& orderCode2)
{
    SampleCheck check;
    // Trims, upper-cases and removes all whitespace: " qx - 32 -a " becomes QX-32-A.
    const auto normalise = [](const QString& code) {
        return code.trimmed().toUpper().replace(QRegularExpression(QStringLiteral("\\s+")), QString());
    };
    check.orderCode1 = normalise(orderCode1);
    check.orderCode2 = normalise(orderCode2);
    // Each empty segment, or one holding ? or !, is reported with its 1-based position; QX--A
    // reports position 2.
    const QStringList segments = check.orderCode1.split(QLatin1Char('-'));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments.at(i);
        if (segment.isEmpty() || segment.contains(QLatin1Char('?')) || segment.contains(QLatin1Char('!')))
            check.errors.append(QStringLiteral("Position %1 of the ordering code is not valid: '%2'")
                                    .arg(i + 1)
                                    .arg(segment));
    }
    // A code without any '-' is incomplete; an empty code gets both a position 1 error and this
    // one.
    if (segments.size() < 2)
        check.errors.append(QStringLiteral("The ordering code %1 is incomplete").arg(check.orderCode1));
    check.consistent = check.errors.isEmpty();
    // A code of the VX and VY series belongs to its own article, whatever head material the caller
    // names: that is how a parts-list entry learns that its code moved to another part number.
    const bool ownArticle = check.orderCode1.startsWith(QLatin1String("VX-")) ||
                            check.orderCode1.startsWith(QLatin1String("VY-"));
    // With a head part number and no VX/VY prefix the head is kept; otherwise the article comes
    // from the normalised code's seed.
    check.matNo = headMatNo.isEmpty() || ownArticle ? configuredArticle(seedOf(check.orderCode1)) : headMatNo;
    return check;
}

std::optional<SampleConfiguredArticle> sampleDecode(const QString& part1, const QString& part2)
{
    // Only the first part is checked for one of the five prefixes followed by '-'; trimming and
    // upper-casing let " qx-1" decode like QX-1.
    const QString code = part1.trimmed().toUpper();
    static const QRegularExpression prefix(QStringLiteral("^(QX|QY|QZ|VX|VY)-"));
    if (!prefix.match(code).hasMatch())
        return std::nullopt;
    SampleConfiguredArticle article;
    article.matNo = configuredArticle(seedOf(code));
    article.orderCode1 = code;
    article.orderCode2 = part2.trimmed().toUpper();
    return article;
}

std::vector<SampleSparePart> sampleSpareParts(const QString& id1, const QString& id2)
{
    if (id1.trimmed().isEmpty())
        return {};
    // The separator keeps (ab, c) and (a, bc) apart. The base runs from 700000 to 789999, and each
    // part number appends a digit, e.g. 712345 gives 7123451.
    const quint32 seed = seedOf(id1 + QLatin1Char('|') + id2);
    const int diameter = kDiameters[seed % std::size(kDiameters)];
    const QString base = QString::number(700000 + seed % 90000);
    // The seal kit is listed once per seal position, as the service does.
    return {
        {QStringLiteral("SEAL-KIT-%1").arg(diameter), QStringLiteral("1"), base + QLatin1Char('1'),
         QStringLiteral("Seal kit"), QStringLiteral("1")},
        {QStringLiteral("PISTON-%1").arg(diameter), QStringLiteral("2"), base + QLatin1Char('2'),
         QStringLiteral("Piston"), QStringLiteral("1")},
        {QStringLiteral("SEAL-KIT-%1").arg(diameter), QStringLiteral("3"), base + QLatin1Char('1'),
         QStringLiteral("Seal kit"), QStringLiteral("2")},
        {QStringLiteral("BEARING-CAP-%1").arg(diameter), QStringLiteral("4"), base + QLatin1Char('3'),
         QStringLiteral("Bearing cap"), QStringLiteral("1")},
    };
}

std::optional<SampleConfiguredArticle> sampleProductKey(const QString& key)
{
    // The length counts UTF-16 units and must be exactly 11. The seed's parity picks both the
    // article and the branch, so the first article always comes back plain and the second always
    // with a QX code of stroke 100 and QY-1.
    if (key.size() != 11)
        return std::nullopt;
    const quint32 seed = seedOf(key);
    SampleConfiguredArticle article;
    article.matNo = configuredArticle(seed);
    if (seed % 2 == 0) {
        // A plain article: the search continues with its part number.
        article.orderCode1 = article.matNo;
    } else {
        article.orderCode1 = QStringLiteral("QX-%1-100-A").arg(kDiameters[seed % std::size(kDiameters)]);
        article.orderCode2 = QStringLiteral("QY-1");
    }
    return article;
}

} // namespace kx::gateway
