#include "sampledata.h"

#include <QRegularExpression>
#include <cmath>

namespace kx::gateway {

namespace {

const int kDiameters[] = {8, 10, 12, 16, 20, 25, 32, 40, 50, 63, 80, 100};

struct Design
{
    const char* en;
    const char* de;
};
const Design kDesigns[] = {{"Round cylinder", "Rundzylinder"},
                           {"Compact cylinder", "Kompaktzylinder"},
                           {"Guided cylinder", "Führungszylinder"},
                           {"Rodless cylinder", "Kolbenstangenloser Zylinder"}};

const char* const kMountings[][2] = {{"Flange", "Flansch"}, {"Foot", "Fuß"}, {"Swivel", "Schwenk"}};

// Configured articles the identifiers and codes resolve to (two-line identification codes).
const char* const kConfiguredArticles[] = {"8800101", "8800102"};

QString configuredArticle(quint32 seed)
{
    return QString::fromLatin1(kConfiguredArticles[seed % 2]);
}

} // namespace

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
    if (partNo.endsWith(QLatin1Char('0')))
        return {0, QStringLiteral("EUR")};
    const quint32 seed = seedOf(partNo);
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
    int days = 2 + static_cast<int>(seedOf(partNo) % 20);
    if (quantity > 1000)
        days += 14;
    QDate date = today.addDays(days);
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
    const int stroke = 10 * (1 + static_cast<int>((seed >> 4) % 50));
    const Design& design = kDesigns[(seed >> 9) % std::size(kDesigns)];
    const auto& mountA = kMountings[(seed >> 11) % 3];
    const auto& mountB = kMountings[((seed >> 11) + 1) % 3];
    // Users in the USA read temperatures in Fahrenheit.
    const QString tempUnit = language == QLatin1String("EN_US") ? QStringLiteral("FA") : QString();

    std::vector<SampleFeature> features;
    features.push_back({QStringLiteral("MYCHAR_0001_PRESSURE"),
                        QStringLiteral("Operating pressure"),
                        QStringLiteral("Betriebsdruck"),
                        QStringLiteral("RANGE"),
                        QStringLiteral("BAR"),
                        30,
                        1,
                        {{QString::number(0.5 + (seed % 3) * 0.5), QStringLiteral("10"), {}, {}, {}}}});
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
    QStringList languages = {QStringLiteral("DE"), QStringLiteral("EN")};
    if (!languages.contains(language))
        languages.append(language);
    std::vector<SampleMedia> media;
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
    static const QRegularExpression pattern(QStringLiteral("^C(\\d{4,12})(?:-(\\d{0,6}))?(?:/(\\d{0,6}))?$"));
    const QRegularExpressionMatch match = pattern.match(orderId);
    if (!match.hasMatch() || match.captured(1).startsWith(QLatin1Char('0')))
        return std::nullopt;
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
    const auto normalise = [](const QString& code) {
        return code.trimmed().toUpper().replace(QRegularExpression(QStringLiteral("\\s+")), QString());
    };
    check.orderCode1 = normalise(orderCode1);
    check.orderCode2 = normalise(orderCode2);
    const QStringList segments = check.orderCode1.split(QLatin1Char('-'));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments.at(i);
        if (segment.isEmpty() || segment.contains(QLatin1Char('?')) || segment.contains(QLatin1Char('!')))
            check.errors.append(QStringLiteral("Position %1 of the ordering code is not valid: '%2'")
                                    .arg(i + 1)
                                    .arg(segment));
    }
    if (segments.size() < 2)
        check.errors.append(QStringLiteral("The ordering code %1 is incomplete").arg(check.orderCode1));
    check.consistent = check.errors.isEmpty();
    // A code of the VX and VY series belongs to its own article, whatever head material the caller
    // names: that is how a parts-list entry learns that its code moved to another part number.
    const bool ownArticle = check.orderCode1.startsWith(QLatin1String("VX-")) ||
                            check.orderCode1.startsWith(QLatin1String("VY-"));
    check.matNo = headMatNo.isEmpty() || ownArticle ? configuredArticle(seedOf(check.orderCode1)) : headMatNo;
    return check;
}

std::optional<SampleConfiguredArticle> sampleDecode(const QString& part1, const QString& part2)
{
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

QByteArray sampleJpeg()
{
    static const unsigned char kBytes[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x01, 0x00, 0x60,
    0x00, 0x60, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x10, 0x0b, 0x0c, 0x0e, 0x0c, 0x0a, 0x10,
    0x0e, 0x0d, 0x0e, 0x12, 0x11, 0x10, 0x13, 0x18, 0x28, 0x1a, 0x18, 0x16, 0x16, 0x18, 0x31, 0x23,
    0x25, 0x1d, 0x28, 0x3a, 0x33, 0x3d, 0x3c, 0x39, 0x33, 0x38, 0x37, 0x40, 0x48, 0x5c, 0x4e, 0x40,
    0x44, 0x57, 0x45, 0x37, 0x38, 0x50, 0x6d, 0x51, 0x57, 0x5f, 0x62, 0x67, 0x68, 0x67, 0x3e, 0x4d,
    0x71, 0x79, 0x70, 0x64, 0x78, 0x5c, 0x65, 0x67, 0x63, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x11, 0x12,
    0x12, 0x18, 0x15, 0x18, 0x2f, 0x1a, 0x1a, 0x2f, 0x63, 0x42, 0x38, 0x42, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0xff, 0xc0,
    0x00, 0x11, 0x08, 0x00, 0x0c, 0x00, 0x10, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
    0x01, 0xff, 0xc4, 0x00, 0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
    0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x10, 0x00, 0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05,
    0x05, 0x04, 0x04, 0x00, 0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21,
    0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23,
    0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17,
    0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a,
    0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a,
    0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7,
    0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5,
    0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
    0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xc4, 0x00, 0x1f, 0x01, 0x00, 0x03,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x11, 0x00,
    0x02, 0x01, 0x02, 0x04, 0x04, 0x03, 0x04, 0x07, 0x05, 0x04, 0x04, 0x00, 0x01, 0x02, 0x77, 0x00,
    0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13,
    0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15,
    0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27,
    0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
    0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
    0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88,
    0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6,
    0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4,
    0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9,
    0xfa, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xb1,
    0xa1, 0x69, 0x70, 0x6a, 0x5e, 0x7f, 0x9c, 0xd2, 0x2f, 0x97, 0xb7, 0x1b, 0x08, 0x1d, 0x73, 0xea,
    0x3d, 0xa8, 0xd7, 0x74, 0xb8, 0x34, 0xdf, 0x23, 0xc9, 0x69, 0x1b, 0xcc, 0xdd, 0x9d, 0xe4, 0x1e,
    0x98, 0xf4, 0x1e, 0xf5, 0x9b, 0x0d, 0xc4, 0xf0, 0x67, 0xc9, 0x9a, 0x48, 0xf7, 0x75, 0xd8, 0xc4,
    0x67, 0xf2, 0xa2, 0x6b, 0x89, 0xe7, 0xc7, 0x9d, 0x34, 0x92, 0x6d, 0xe9, 0xbd, 0x89, 0xc7, 0xe7,
    0x5e, 0x87, 0x2c, 0xb9, 0xaf, 0x7d, 0x0e, 0x1e, 0x68, 0xf2, 0xda, 0xda, 0x9f, 0xff, 0xd9};
    return QByteArray(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

std::optional<QByteArray> sampleCadConfiguration(const QString& user, const QString& password, const QString& partNo,
                                                 const QString& id1, const QString& id2)
{
    if (user != QLatin1String("LZQMRVB") || password != QLatin1String("LZQMRVB")) {
        return std::nullopt;
    }
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped().toUtf8(); };
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<Tarvel:Document xmlns:Tarvel=\"urn:norvane:tarvel\">"
                          "<Tarvel:ApplicationParameter><TarvelDocument>";
    document += "<CADParameters>PN=" + escaped(partNo) + "&amp;#x26;CODE=" + escaped(id1);
    if (!id2.isEmpty()) {
        document += "&amp;#x26;CODE2=" + escaped(id2);
    }
    document += "</CADParameters>";
    if (!id1.contains(u'?')) {
        document += "<CADIsConfigured>1</CADIsConfigured>";
    }
    document += "</TarvelDocument></Tarvel:ApplicationParameter></Tarvel:Document>\n";
    return document;
}

} // namespace kx::gateway
