/*
 * Finds the installed editions of the schematic program and turns product rows into the items it
 * takes. discoverSchemix prefers a path from the settings and otherwise takes the first executable
 * candidate of each edition. schemixRowOf gathers a product's copyable additional information and
 * its product filters as attributes; schemixSingleItem and schemixMultiItems then build items from
 * such rows, skipping group headings and withheld articles, with the optional id and key
 * attributes decided by kind code and key panel.
 */
#include "integration/schemix.h"

#include "base/settings.h"
#include "base/settingsstore.h"
#include "search/productlistextensions.h"

#include <QFileInfo>

namespace kx {

namespace {

// A configured path is returned without checking it exists; otherwise the first candidate that is
// an executable file wins, or empty when none is.
QString firstProgram(const QString& configured, const QStringList& candidates)
{
    if (!configured.isEmpty()) {
        return configured;
    }
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable()) {
            return candidate;
        }
    }
    return {};
}

// Removes every whitespace character, inside as well, e.g. "A 1\t2" gives "A12".
QString withoutWhitespace(const QString& text)
{
    QString result;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            result += c;
        }
    }
    return result;
}

} // namespace

SchemixSearchPlaces usualSchemixPlaces()
{
    return {{QStringLiteral("/opt/norvane/schemix-professional/schemix"),
             QStringLiteral("/opt/norvane/schemix5-professional/schemix")},
            {QStringLiteral("/opt/norvane/schemix-starter/schemix"),
             QStringLiteral("/opt/norvane/schemix5-starter/schemix")}};
}

SchemixEditions discoverSchemix(const SettingsStore& store, const SchemixSearchPlaces& places)
{
    return {firstProgram(store.read(settings::SchemixProfessionalPath), places.professional),
            firstProgram(store.read(settings::SchemixStarterPath), places.starter)};
}

SchemixRow schemixRowOf(const ProductNodeData& data, const ProductListExtensions& extensions)
{
    SchemixRow row;
    row.partNo = data.partNo;
    row.typeCode = data.typeCode;
    row.kindCode = data.kindCode;
    row.isGroupHeading = data.isGroupHeading;
    row.withheld = extensions.withheldFromSelections(data);
    // Indexes 1 to 9 map onto array slots 0 to 8.
    for (int i = 1; i <= 9; ++i) {
        if (extensions.addInfoCopyable(i)) {
            row.attribs.append({extensions.addInfoDescription(i), data.addInfo[size_t(i - 1)]});
        }
    }
    // The product filters the article belongs to, named as their buttons are (hint and caption).
    for (int i = 1; i <= 9; ++i) {
        const ProductFilterFile* filter = extensions.productFilter(i);
        if (filter && data.inProductFilter[size_t(i - 1)]) {
            row.attribs.append({filter->hint, filter->shortDescription});
        }
    }
    return row;
}

std::optional<SchemixItem> schemixSingleItem(const SchemixRow& row, const SchemixFields& fields)
{
    // Headings and withheld rows give no item.
    if (row.isGroupHeading || row.withheld) {
        return std::nullopt;
    }
    SchemixItem item;
    item.quantity = fields.quantity;
    item.partNo = fields.shownPartNo;
    item.typeCode = fields.shownTypeCode;
    item.symbol = row.symbol;
    // Kind "X" writes x-stroke and an id1 from the filled type code; kind "F", or key mode for any
    // kind other than "T", writes id1 from the edit field with whitespace removed. id2 follows for
    // "F" or key mode, so an "X" row in key mode gets both.
    const bool length = row.kindCode == QLatin1String("X");
    const bool configurable = row.kindCode == QLatin1String("F");
    const bool keyCodes = fields.keyMode && row.kindCode != QLatin1String("T");
    QString optional;
    if (length) {
        optional += schemixAttribute(QStringLiteral("x-stroke"), fields.editX);
        optional += schemixAttribute(QStringLiteral("id1"), schemixQuoted(fields.filledTypeCode)) + u' ';
    } else if (configurable || keyCodes) {
        optional += schemixAttribute(QStringLiteral("id1"), schemixQuoted(withoutWhitespace(fields.editId1)));
    }
    if (configurable || keyCodes) {
        optional += schemixAttribute(QStringLiteral("id2"), schemixQuoted(withoutWhitespace(fields.editId2)));
    }
    // The customer part number is written only while the key panel shows and a key was chosen.
    if (fields.keyPanelShown && !fields.chosenKey.isEmpty()) {
        optional += schemixAttribute(QStringLiteral("cust-part-no"), fields.chosenKey);
    }
    item.optionalAttributes = optional;
    item.attribs = row.attribs;
    return item;
}

QList<SchemixItem> schemixMultiItems(const QList<SchemixRow>& rows, bool keyPanelShown,
                                     const QList<SchemixKey>& keys)
{
    QList<SchemixItem> items;
    for (const SchemixRow& row : rows) {
        // Kind "O" rows are left out as well.
        if (row.isGroupHeading || row.withheld || row.kindCode == QLatin1String("O")) {
            continue;
        }
        SchemixItem item;
        item.quantity = QStringLiteral("1");
        item.partNo = row.partNo;
        item.typeCode = row.typeCode;
        item.symbol = row.symbol;
        if (keyPanelShown) {
            // Searching from the end makes the last key of a part win, e.g. keys a then b for the
            // same part give b.
            for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
                if (it->partNo == row.partNo) {
                    item.optionalAttributes = schemixAttribute(QStringLiteral("id1"), it->id1) +
                                              schemixAttribute(QStringLiteral("id2"), it->id2) +
                                              schemixAttribute(QStringLiteral("cust-part-no"), it->key) + u' ';
                    break;
                }
            }
        }
        item.attribs = row.attribs;
        items << item;
    }
    return items;
}

} // namespace kx
