#pragma once

#include "partslist/schemixxml.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kx {

class ProductListExtensions;
class SettingsStore;
struct ProductNodeData;

// The two Schemix editions. A setting names an edition's program; otherwise the usual install
// locations are looked at. SchemixPath, the program the hand-over starts, is the professional
// edition when there is one, else the starter edition.
struct SchemixEditions
{
    QString professional;
    QString starter;
    QString defaultPath() const { return professional.isEmpty() ? starter : professional; }
};
struct SchemixSearchPlaces
{
    QStringList professional;
    QStringList starter;
};
// /opt/norvane/schemix-professional/schemix, /opt/norvane/schemix5-professional/schemix, and the
// same for the starter edition.
SchemixSearchPlaces usualSchemixPlaces();
SchemixEditions discoverSchemix(const SettingsStore& store, const SchemixSearchPlaces& places);

// What the main window's hand-over reads of one row.
struct SchemixRow
{
    QString partNo;
    QString typeCode;
    QString kindCode;
    bool isGroupHeading = false;
    // Left out under the rule for enciphered additional products.
    bool withheld = false;
    QString symbol; // the datasheet service's symbol text
    // The additional information columns offered for export (description, value), then the
    // product filters that contain the row (hint, caption).
    QList<SchemixAttrib> attribs;
};

// A row as both hand-overs begin it: part number, type and kind, withheld under the selections
// rule of the additional products, and an attrib for each information column that may leave the
// program. The symbol and the product-filter attribs are the caller's.
SchemixRow schemixRowOf(const ProductNodeData& data, const ProductListExtensions& extensions);

// The search fields and panels of the single-article hand-over.
struct SchemixFields
{
    QString quantity;        // EditNo
    QString shownPartNo;     // LabelPartNo
    QString shownTypeCode;   // LabelTypeCode
    QString editId1;
    QString editId2;
    QString editX;
    QString filledTypeCode;  // the type code with the length filled in (kind "X")
    bool keyMode = false;    // additional-search-key mode
    bool keyPanelShown = false;
    QString chosenKey;       // the customer key chosen in CustNoCB, empty when none
};

// One additional search key as the multi-row hand-over reads it.
struct SchemixKey
{
    QString partNo;
    QString id1;
    QString id2;
    QString key;
};

// ButtonAdd2SchemixClick for one selected row: nothing for a heading or a withheld row.
std::optional<SchemixItem> schemixSingleItem(const SchemixRow& row, const SchemixFields& fields);
// For several selected rows: every row but headings, withheld and outdated ones; with the key
// panel shown, the last key of each row's part number adds its codes and key.
QList<SchemixItem> schemixMultiItems(const QList<SchemixRow>& rows, bool keyPanelShown,
                                     const QList<SchemixKey>& keys);

} // namespace kx
