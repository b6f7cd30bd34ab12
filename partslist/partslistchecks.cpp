/*
 * Helpers behind the parts-list commands: the alternatives dialog, the configuration check,
 * delivery-date layout, article comparisons and the customer-portal import link. Most are pure
 * functions of their arguments. checkEntryConfiguration edits the entry it is given, and takes the
 * checker's XML only when it parses, has no document type declaration and names a material number.
 * The portal link is built in three steps: portalObjects turns entries into JSON objects,
 * portalEncode gzips and Base64url-encodes them, and portalLink puts the shop address in front.
 * portalDecode reverses the encoding under a size limit.
 */
#include "partslist/partslistchecks.h"

#include "output/links.h"
#include "partslist/findproductrow.h"
#include "search/productlist.h"
#include "services/json.h"
#include "services/xmlutil.h"

#include <zlib.h>

namespace kx {

namespace {

bool isWholeNumber(const QString& text)
{
    // Whole numbers as wholeNumber reads them; this picks entries with numeric part numbers or
    // quantities.
    return wholeNumber(text).has_value();
}

} // namespace

// ---- Alternatives walk ---------------------------------------------------------------------

std::array<WalkAlternative, 3> walkAlternatives(const QString& alternativesText)
{
    // Pair k is fields 2k and 2k+1; value() gives an empty string past the end, so "PN1;T1" leaves
    // alternatives 2 and 3 empty.
    const QStringList fields = alternativesText.split(u';');
    std::array<WalkAlternative, 3> result;
    for (int k = 0; k < 3; ++k) {
        result[size_t(k)].partNo = fields.value(2 * k).trimmed();
        result[size_t(k)].type = fields.value(2 * k + 1).trimmed();
    }
    return result;
}

QString alternativePackingUnit(const QString& catalogueUnit, bool firstAlternative)
{
    // Only the first alternative is forced; a catalogue unit of "" or "5 m" reads "1" there but is
    // returned as is for the second and third.
    if (firstAlternative && !isWholeNumber(catalogueUnit)) {
        return QStringLiteral("1");
    }
    return catalogueUnit;
}

QString proposedAlternativeQuantity(const QString& quantity, const QString& packingUnit)
{
    const std::optional<qint64> q = wholeNumber(quantity);
    const std::optional<qint64> p = wholeNumber(packingUnit);
    if (!q || !p || *p == 0) {
        return QStringLiteral("error");
    }
    // Ceiling division: q 7, p 5 gives 5 × ((7 + 4) / 5) = 5 × 2 = 10; q 10, p 5 stays 10; q 0
    // gives 0.
    return QString::number(*p * ((*q + *p - 1) / *p));
}

QString alternativeRemarkField(const QString& quantity, const QString& partNo, const QString& type,
                               const QString& difference)
{
    return quantity + QStringLiteral("x ") + partNo + u' ' + type + QStringLiteral(" (") + difference + u')';
}

QString replacedRemarks(const QString& remark)
{
    return kReplacedMarker + remark;
}

QString insertedRemarks(const QString& alternativeMarker, const QString& remark)
{
    // The entry's own remark follows in brackets only when it is not empty: ("A2", "") gives the
    // marker and "A2" alone.
    QString text = kInsertedMarker + alternativeMarker;
    if (!remark.isEmpty()) {
        text += QStringLiteral(" (") + remark + u')';
    }
    return text;
}

namespace alternativeresult {
int replacedAlternative(int result)
{
    // The result codes are not in alternative order (Replace3 is 12, Insert1 is 13), so the
    // mapping goes case by case.
    switch (result) {
    case Replace1:
        return 1;
    case Replace2:
        return 2;
    case Replace3:
        return 3;
    default:
        return 0;
    }
}

int insertedAlternative(int result)
{
    switch (result) {
    case Insert1:
        return 1;
    case Insert2:
        return 2;
    case Insert3:
        return 3;
    default:
        return 0;
    }
}
} // namespace alternativeresult

// ---- Configuration check -------------------------------------------------------------------

bool entryNeedsConfigCheck(const ProductList& products, const PartsListEntry& entry)
{
    // An entry whose part number is not in the product list is never checked.
    const ProductRow* row = findProductRow(products, entry.at(sub::PartNo));
    return row && row->data.kindCode == QLatin1String("F");
}

QString checkEntryConfiguration(PartsListEntry& entry, const EntryConfigChecker& checker)
{
    const QString partNo = entry.at(sub::PartNo);
    // The codes are compared trimmed; the part number is compared as stored.
    const QString id1 = entry.at(sub::Id1).trimmed();
    const QString id2 = entry.at(sub::Id2).trimmed();
    QString& remarks = entry.at(sub::Remarks);
    try {
        const EntryCheckAnswer answer = checker(partNo, id1, id2);
        // An inconsistent answer only sets the remark; part number and codes stay as they are.
        if (!answer.consistent) {
            remarks = kConfigNotOk;
            return remarks;
        }
        // The answer is only trusted as a whole: an unreadable document or one without a material
        // number would otherwise blank the entry's part number.
        // A document type declaration has no place in the answer: its entities are never expanded,
        // so their names would end up in the entry as part numbers.
        pugi::xml_document document;
        if (answer.itemsXml.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive) ||
            !xml::load(document, answer.itemsXml)) {
            remarks = kConfigServerError;
            return remarks;
        }
        // Only the first Item_Norvane element's material number and two order codes are used.
        const QString matNo = xml::selectText(document, "/Items/Item_Norvane/MatNo").trimmed();
        const QString code1 = xml::selectText(document, "/Items/Item_Norvane/SAP_Configuration/OrderCode_01");
        const QString code2 = xml::selectText(document, "/Items/Item_Norvane/SAP_Configuration/OrderCode_02");
        if (matNo.isEmpty()) {
            remarks = kConfigServerError;
            return remarks;
        }
        remarks = kConfigOk;
        // With a changed material number and a changed first code, all three fields are updated,
        // but the later code branch overwrites the remark, so it names only the new code.
        if (matNo != partNo) {
            entry.at(sub::PartNo) = matNo;
            remarks = kConfigNewPartNo + matNo + QStringLiteral(" / ") + code1;
        }
        // Id1 is compared with the first order code; when they differ Id2 is replaced as well,
        // even if it already matched.
        if (id1 != code1) {
            entry.at(sub::Id1) = code1;
            entry.at(sub::Id2) = code2;
            remarks = kConfigNewCode + code1;
        }
    } catch (const std::exception&) {
        // Any exception thrown by the checker or while reading the answer ends in a server-error
        // remark.
        remarks = kConfigServerError;
    }
    return remarks;
}

// ---- Delivery dates ------------------------------------------------------------------------

bool deliveryPriceSuppressed(int index, bool countryVisible, bool customerBoxVisible)
{
    // A visible country field always keeps the price; otherwise index 11 is suppressed without the
    // customer box but still shown with it, up to index 25.
    if (countryVisible) {
        return false;
    }
    return index >= (customerBoxVisible ? 26 : 11);
}

int deliveryColumnWidth(int zoomPosition, bool customerBoxVisible)
{
    // Zoom position 3 gives 45 with the customer box and 27 without it.
    return zoomPosition * (customerBoxVisible ? 15 : 9);
}

// ---- Comparisons ---------------------------------------------------------------------------

QStringList comparablePartNumbers(const std::vector<const PartsListEntry*>& entries)
{
    QStringList partNos;
    for (const PartsListEntry* entry : entries) {
        const QString& partNo = entry->at(sub::PartNo);
        // Both conditions are needed: a numeric part number and a non-empty type code. The
        // entries' order is kept.
        if (isWholeNumber(partNo) && !entry->at(sub::TypeCode).isEmpty()) {
            partNos << partNo;
        }
    }
    return partNos;
}

QString articleComparisonLink(const LinkContext& context, const QStringList& partNos)
{
    return LinkBuilder(context, {}).compareLink(partNos);
}

SparePartsComparison sparePartsComparison(const LinkContext& context, const PartsListEntry& first,
                                          const PartsListEntry& second, const QString& compareCaption,
                                          const QString& schemixCaption)
{
    const QString countryPath = context.countryPath();
    // Without a shop address, or with a country path shorter than two characters, no link can be
    // built and both texts stay empty.
    if (context.shopBaseUrl.isEmpty() || countryPath.size() < 2) {
        return {};
    }
    // Each ident code is URL-encoded once and used in both the link and the shown text.
    const QString a1 = urlEncodeIdentCode(first.at(sub::Id1));
    const QString a2 = urlEncodeIdentCode(first.at(sub::Id2));
    const QString b1 = urlEncodeIdentCode(second.at(sub::Id1));
    const QString b2 = urlEncodeIdentCode(second.at(sub::Id2));
    SparePartsComparison result;
    // The search parameter joins the four codes with "|": first Id1, first Id2, second Id1, second
    // Id2.
    result.link = context.shopBaseUrl + QStringLiteral("spc/") + context.sparePartsLocale() +
                  QStringLiteral("/SparePartsCatalogue/?search=") + a1 + u'|' + a2 + u'|' + b1 + u'|' + b2 +
                  context.campaignParam();
    const QString gap = QStringLiteral("    ");
    result.text = QStringLiteral("<br>") + compareCaption + QStringLiteral(": ") + a1 + gap + a2 +
                  QStringLiteral("<br>") + schemixCaption + QStringLiteral(": ") + b1 + gap + b2;
    return result;
}

CadComparisonPair cadComparisonPair(const std::vector<const PartsListEntry*>& entries)
{
    CadComparisonPair pair;
    for (const PartsListEntry* entry : entries) {
        const QString& partNo = entry->at(sub::PartNo);
        // Non-numeric part numbers are skipped, and each later numeric one overwrites second, so
        // part numbers 10, X, 20, 30 give the pair (10, 30).
        if (!isWholeNumber(partNo)) {
            continue;
        }
        if (pair.first.isEmpty()) {
            pair.first = partNo;
        } else {
            pair.second = partNo;
        }
    }
    return pair;
}

// ---- Customer portal -----------------------------------------------------------------------

QByteArray portalObjects(const std::vector<PartsListEntry>& entries)
{
    QString text;
    // Values are JSON-escaped; member names are fixed ASCII and need no escaping.
    const auto member = [](const char* name, const QString& value) -> QString {
        return u'"' + QLatin1String(name) + QStringLiteral("\":\"") + escapeJsonText(value) + u'"';
    };
    for (const PartsListEntry& entry : entries) {
        // Entries without a part number leave neither an object nor a comma.
        if (entry.at(sub::PartNo).isEmpty()) {
            continue;
        }
        QString object = u'{' + member("quantity", entry.quantity) + u',' +
                         member("partNumber", entry.at(sub::PartNo)) + u',' +
                         member("orderCode1", entry.at(sub::Id1));
        // orderCode2 appears only when the entry has a second code.
        if (!entry.at(sub::Id2).isEmpty()) {
            object += u',' + member("orderCode2", entry.at(sub::Id2));
        }
        object += u'}';
        if (!text.isEmpty()) {
            text += u',';
        }
        text += object;
    }
    // The portal takes the objects without the array around them; a bracket inside a value
    // goes as well, as the portal has always received it.
    text.remove(u'[');
    text.remove(u']');
    return text.toUtf8();
}

QString portalEncode(const QByteArray& text)
{
    z_stream stream{};
    // 15 + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound is the worst-case output for one Z_FINISH call on this input, so the whole text
    // compresses in one step, with a little extra room.
    QByteArray compressed(int(deflateBound(&stream, uLong(text.size())) + 32), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = uInt(compressed.size());
    // A single Z_FINISH call; any status other than Z_STREAM_END returns an empty string.
    const int status = deflate(&stream, Z_FINISH);
    const qsizetype written = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return {};
    }
    // total_out is the length of the gzip data; the unused rest of the buffer is cut off.
    compressed.truncate(written);
    // The URL-safe alphabet without padding lets the result stand as a path segment of the link.
    return QString::fromLatin1(
        compressed.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray portalDecode(const QString& encoded)
{
    // Any character outside the URL-safe alphabet makes the whole decoding fail and return empty.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        encoded.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return {};
    }
    const QByteArray& input = *decoded;
    z_stream stream{};
    // 15 + 16 expects the gzip wrapper that portalEncode writes.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        return {};
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = uInt(input.size());
    QByteArray output;
    char buffer[16384];
    int status = Z_OK;
    // A list of a few thousand entries inflates to well under this; anything larger is not ours.
    constexpr qsizetype kLimit = 16 * 1024 * 1024;
    // Inflates 16 KiB at a time until the stream ends, fails or reaches the limit; output cut off
    // by the limit never reaches Z_STREAM_END and so returns empty.
    while (status == Z_OK && output.size() < kLimit) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        output.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? output : QByteArray();
}

QString portalLink(const QString& shopBaseUrl, const std::vector<PartsListEntry>& entries)
{
    // The shop address is joined as given, without adding a slash.
    return shopBaseUrl + QStringLiteral("my-account/kestrix-import/") + portalEncode(portalObjects(entries));
}

} // namespace kx
