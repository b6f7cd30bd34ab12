/*
 * Talks to the spare-parts web server with plain GET requests. A product key is looked up through
 * the legacy parts XML, and a pair of identification codes yields a semicolon-separated list of
 * spare parts. Each request function shows the busy indicator for the whole call, accepts only
 * status 200 and turns any exception into an empty result. The parse functions stand apart from
 * the requests, so answers can be read without a transport.
 */
#include "services/spareparts.h"

#include "base/busyindicator.h"
#include "services/json.h"
#include "services/xmlutil.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace kx {

namespace {

QString withSlash(const QString& base)
{
    // Adds a slash only when one is missing; several trailing slashes are kept as they are.
    return base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
}

HttpRequest webServerGet(const QString& url, const QString& userAgent)
{
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    // Line breaks are removed so the value cannot start a second header; an empty agent sends
    // none.
    QByteArray agent = userAgent.trimmed().toUtf8();
    agent.replace('\r', "").replace('\n', "");
    if (!agent.isEmpty())
        request.headers.append(qMakePair(QByteArray("User-Agent"), agent));
    return request;
}

// The XPath prefix shared by every value read from the answer.
constexpr char kTarvelDocument[] = "Tarvel:Document/Tarvel:ApplicationParameter/TarvelDocument/";

} // namespace

QString partsLegacyUrl(const QString& webServerUrl, const QString& productKey)
{
    // The product key is appended as it is, without the percent-encoding the identification codes
    // get.
    return withSlash(webServerUrl) +
           QLatin1String("spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml?item1=") + productKey;
}

std::optional<ProductKeyArticle> parsePartsLegacyXml(const QByteArray& answer)
{
    QString text = QString::fromUtf8(answer);
    // Every CR LF pair and every single quote are removed before parsing, so an apostrophe inside
    // an attribute value is lost as well.
    text.remove(QLatin1String("\r\n"));
    text.remove(QLatin1Char('\''));
    pugi::xml_document document;
    if (!xml::load(document, text))
        return std::nullopt;
    const auto path = [](const char* tail) {
        return QByteArray(kTarvelDocument).append(tail);
    };
    ProductKeyArticle article;
    article.partNo = xml::selectText(
        document, path("TarvelDataset[@Name=\"Parts\"]/DATAPACKET/ROWDATA/ROW/@PARTNO_").constData());
    // The part number decides success; without it the two product-key values are never read.
    if (article.partNo.isEmpty())
        return std::nullopt;
    article.id1 = xml::selectText(document, path("Main_InputProductKey/@Value").constData());
    article.id2 = xml::selectText(document, path("Main_Input2ProductKey/@Value").constData());
    return article;
}

std::optional<ProductKeyArticle> requestProductKey(HttpTransport& transport, const ServiceConfig& config,
                                                   const QString& productKey)
{
    try {
        // The busy indicator lasts until the function returns, covering both the send and the
        // parse.
        BusyScope busy;
        const HttpResponse response =
            transport.send(webServerGet(partsLegacyUrl(config.webServerUrl, productKey), config.userAgent));
        if (response.status != 200)
            return std::nullopt;
        return parsePartsLegacyXml(response.body);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString urlEncodeIdentCode(const QString& text)
{
    QString out;
    // Works on UTF-16 units, not UTF-8 bytes: "ä" (0xE4) becomes "%E4", "€" (0x20AC) becomes
    // "%20AC", and a tab becomes "%09" through the padding.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool keep = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                          u == '-' || u == '.' || u == '_' || u == '~';
        if (keep)
            out += c;
        else
            out += QLatin1Char('%') + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return out;
}

QString identCodeSparePartsUrl(const QString& webServerUrl, const QString& id1, const QString& id2)
{
    return withSlash(webServerUrl) +
           QLatin1String("spc/de_de/spare-parts-catalogue-backend/v1/checkExternalService?item1=") +
           urlEncodeIdentCode(id1) + QLatin1String("&item2=") + urlEncodeIdentCode(id2) +
           QLatin1String("&typeOfService=IDENTCODE");
}

std::vector<SparePartRecord> parseIdentCodeSpareParts(const QString& answer)
{
    QString text = answer;
    // Windows line ends become plain line feeds so both kinds of answer split alike.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break leaves one empty element, which is dropped so it does not count toward
    // the two-line limit.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    std::vector<SparePartRecord> records;
    std::vector<double> quantities;
    QHash<QString, size_t> indexByKey;
    if (lines.size() <= 2)
        return records;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const QStringList fields = lines.at(i).split(QLatin1Char(';'));
        const auto field = [&](int n) {
            // Fields are counted from 1, and a missing field reads as empty: for the line "A;B",
            // field(3) is "".
            return n <= fields.size() ? fields.at(n - 1).trimmed() : QString();
        };
        bool ok = false;
        // Read with the C locale, so "1.5" gives 1.5, while "1,5" or an empty field counts as 0.
        double quantity = QLocale::c().toDouble(field(5), &ok);
        if (!ok)
            quantity = 0;
        const QString typeCode = field(1);
        const QString partNo = field(3);
        // The 0x1F separator keeps type "AB" with part "C" apart from type "A" with part "BC".
        const QString key = typeCode + QChar(0x1F) + partNo;
        if (const auto it = indexByKey.constFind(key); it != indexByKey.constEnd()) {
            // A repeated type and part number only adds its quantity to the first record, whose
            // description stays. Quantities 2 and 1.5 give one record with 3.5.
            quantities[it.value()] += quantity;
        } else {
            indexByKey.insert(key, records.size());
            records.push_back({typeCode, partNo, field(4), {}});
            quantities.push_back(quantity);
        }
    }
    for (size_t i = 0; i < records.size(); ++i)
        records[i].quantity = jsonNumberText(quantities[i]);
    return records;
}

std::vector<SparePartRecord> requestIdentCodeSpareParts(HttpTransport& transport, const ServiceConfig& config,
                                                        const QString& id1, const QString& id2)
{
    try {
        BusyScope busy;
        const HttpResponse response = transport.send(
            webServerGet(identCodeSparePartsUrl(config.webServerUrl, id1, id2), config.userAgent));
        if (response.status != 200)
            return {};
        // Binary noise (a proxy's error page in some packed form, a broken server) is no list:
        // read as text its lines would become spare parts. Text in any encoding holds no control
        // characters but line ends and tabs; a stray 8-bit character in a description still is
        // a list, as it always was.
        const bool binary = std::any_of(response.body.cbegin(), response.body.cend(), [](char c) {
            return uchar(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
        });
        if (binary)
            return {};
        return parseIdentCodeSpareParts(QString::fromUtf8(response.body));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace kx
