#pragma once

#include "output/basketdocument.h"
#include "partslist/partslistbook.h"
#include "partslist/schemixxml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace kx {

// The plain formats a parts list leaves the program in, each made for one receiving system.
// Every builder reads the list in display order and returns its lines; the helpers at the end
// turn lines into the bytes of a file or the text of the clipboard. None of them changes the list.

// The column captions of the list view: column 0 is the quantity, column k sub-item k - 1.
using ListCaptions = QStringList;

// Shop CSV ("Norvane List Format"): a header, then per entry k: 10 k, part number, quantity,
// customer part number, ID1 with every "," made ".", ID2, stroke. No quoting.
QStringList shopCsvLines(const PartsList& list, const ListCaptions& captions);

// SAP project-system file: 14 tab-separated fields per entry, no header.
QStringList sapFileLines(const PartsList& list);
// Field 5 of the SAP file: the text after the first "[" of the designation up to the next "["
// (or the end) without a final "]"; "Norvane" when the designation has no "[".
QString sapSupplier(const QString& designation);

// SAP clipboard table with configuration lines. partNoCaption: the product list's part-number
// column; quantityCaption: the hint of the main window's quantity field.
QStringList sapStarLines(const PartsList& list, const QString& partNoCaption, const QString& quantityCaption);

// Quick clipboard lists: part number, separator, quantity.
enum class QuickList
{
    Sap = 1, // TAB
    Osp = 2, // ", "
};
QStringList quickListLines(const PartsList& list, QuickList kind);

// Engineering-suite clipboard table: part number TAB quantity TAB TAB additional information 2
// TAB ID1 TAB ID2; no header.
QStringList tarvelExportLines(const PartsList& list);

// The Schemix items of a list: the fixed attributes, x-stroke from ID1, id1, id2, customer part
// number, and the attribs "remarks" and each additional information that may be copied
// (copyable[n - 1] for information n).
QList<SchemixItem> schemixItems(const PartsList& list, const ListCaptions& captions,
                                const std::array<bool, 9>& copyable);
// The third "-"-separated part of ID1 as a whole number without leading zeros; empty when there
// is no such part or it is not a whole number.
QString schemixStroke(const QString& id1);

// The basket lines of a list: per entry its part number, stroke, packing unit, ID2, ID1,
// designation, type code and quantity.
QList<BasketLine> basketLinesOfList(const PartsList& list);

// Every line, the last included, ended by CR LF.
QByteArray crLfText(const QStringList& lines);
QString clipboardText(const QStringList& lines);
// UTF-8 with byte-order mark, CR LF lines.
QByteArray utf8WithMark(const QStringList& lines);
// The "ANSI" code page of the SAP file, Windows-1252. Characters it cannot hold are written as
// "?" and counted (a character outside the Basic Multilingual Plane counts once).
struct AnsiText
{
    QByteArray bytes;
    int replaced = 0;
};
AnsiText windows1252Text(const QStringList& lines);

} // namespace kx
