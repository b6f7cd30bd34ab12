#pragma once

#include "partslist/partslistentry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace kx {

class ProductList;
struct LinkContext;

// ---- Alternatives walk ---------------------------------------------------------------------

// One alternative article offered for an entry: part number and type code.
struct WalkAlternative
{
    QString partNo;
    QString type;
};

// The three alternatives the walk offers from information column 4
// ("PN1;T1;PN2;T2;PN3;T3", a fourth pair only serves the comparison link). Missing fields are empty.
std::array<WalkAlternative, 3> walkAlternatives(const QString& alternativesText);

// The packing unit shown for an alternative: the catalogue's; for the first alternative a value
// that is not a whole number reads "1".
QString alternativePackingUnit(const QString& catalogueUnit, bool firstAlternative);

// The quantity proposed for an alternative: the entry's quantity q rounded up to whole packing
// units p, p × ((q + p − 1) div p); "error" when q or p is not a whole number or p is 0.
QString proposedAlternativeQuantity(const QString& quantity, const QString& packingUnit);

// The remark field of the dialog: quantity + "x " + part number + " " + type + " (" + difference + ")".
QString alternativeRemarkField(const QString& quantity, const QString& partNo, const QString& type,
                               const QString& difference);

// Remarks of an entry that now holds an alternative, and of an inserted alternative.
inline const QString kReplacedMarker = QStringLiteral("\u2194  ");
inline const QString kInsertedMarker = QStringLiteral("\u21B3  ");
QString replacedRemarks(const QString& remark);
QString insertedRemarks(const QString& alternativeMarker, const QString& remark);

// What the alternatives dialog ends with.
namespace alternativeresult {
enum : int
{
    Skip = 2,
    InsertAll = 3,
    Insert2 = 4,
    Insert3 = 5,
    Replace1 = 6,
    Replace2 = 7,
    Replace3 = 12,
    Insert1 = 13,
    SkipAll = 14,
};
// Alternative 1..3 a result replaces or inserts; 0 for the others.
int replacedAlternative(int result);
int insertedAlternative(int result);
} // namespace alternativeresult

// ---- Configuration check -------------------------------------------------------------------

// The remarks the check writes.
inline const QString kConfigOk = QStringLiteral("Config. OK ");
inline const QString kConfigNewPartNo = QStringLiteral("Config. OK - new Part no./Type ");
inline const QString kConfigNewCode = QStringLiteral("Config. OK - new Code: ");
inline const QString kConfigNotOk = QStringLiteral("Config. NOT OK");
inline const QString kConfigServerError = QStringLiteral("Server Error");

// A checker's answer for one entry: consistent with the corrected configuration (items XML), or not.
struct EntryCheckAnswer
{
    bool consistent = false;
    QString itemsXml;
};
// Asks the online service or the offline component; throws on any failure.
using EntryConfigChecker =
    std::function<EntryCheckAnswer(const QString& partNo, const QString& id1, const QString& id2)>;

// Only entries whose article has kind "F" are checked.
bool entryNeedsConfigCheck(const ProductList& products, const PartsListEntry& entry);

// Checks one entry and writes the outcome into it: remarks, and a corrected part number or code.
// A failing call or an answer that cannot be read gives "Server Error". Returns the remarks.
QString checkEntryConfiguration(PartsListEntry& entry, const EntryConfigChecker& checker);

// ---- Delivery dates ------------------------------------------------------------------------

// Whether the price is left out for entry `index` (from 0): never while the country field shows;
// with the customer box after the 26th entry, else after the 11th.
bool deliveryPriceSuppressed(int index, bool countryVisible, bool customerBoxVisible);
// Width of the delivery-time column for the main window's zoom position.
int deliveryColumnWidth(int zoomPosition, bool customerBoxVisible);

// ---- Comparisons ---------------------------------------------------------------------------

// The part numbers of the entries that can be compared: a whole-number part number and a type
// code, in the given order.
QStringList comparablePartNumbers(const std::vector<const PartsListEntry*>& entries);
// The web shop's comparison of these articles.
QString articleComparisonLink(const LinkContext& context, const QStringList& partNos);

// The spare-parts catalogue comparison of two configured articles; both texts empty on failure.
struct SparePartsComparison
{
    QString link;
    QString text;
};
SparePartsComparison sparePartsComparison(const LinkContext& context, const PartsListEntry& first,
                                          const PartsListEntry& second, const QString& compareCaption,
                                          const QString& schemixCaption);

// The pair of the 3-D comparison: the first and the last whole-number part number of the
// selection; empty texts when there are not two such entries.
struct CadComparisonPair
{
    QString first;
    QString second;
    bool valid() const { return !first.isEmpty() && !second.isEmpty(); }
};
CadComparisonPair cadComparisonPair(const std::vector<const PartsListEntry*>& entries);

// ---- Customer portal -----------------------------------------------------------------------

// The objects of the entries with a part number, separated by "," without the array's brackets:
// {"quantity":"2","partNumber":"…","orderCode1":"…"[,"orderCode2":"…"]}.
QByteArray portalObjects(const std::vector<PartsListEntry>& entries);
// gzip (deflate, default level), Base64 without line breaks, "+" → "-", "/" → "_", no "=".
QString portalEncode(const QByteArray& text);
// Shop base URL + "my-account/kestrix-import/" + the encoded list.
QString portalLink(const QString& shopBaseUrl, const std::vector<PartsListEntry>& entries);
// For tests and the command line: reverses portalEncode; empty on damaged input.
QByteArray portalDecode(const QString& encoded);

} // namespace kx
