/*
 * Turns the engineering suite's pasted table into parts-list entries. parseTarvelTable splits the
 * text into article lines. For each line the caller builds either an entry from the article the
 * main window found, using what the window shows, or a grey entry from the line alone. Both
 * builders store the given list position plus one as the running number.
 */
#include "partslist/tarvelimport.h"

#include "search/productnodedata.h"

#include <QRegularExpression>

namespace kx {

std::optional<QList<TarvelLine>> parseTarvelTable(const QString& text)
{
    QString content = text;
    const qsizetype nul = content.indexOf(QChar(0));
    if (nul >= 0) {
        content.truncate(nul);
    }
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = content.split(kBreak);
    // Only one trailing empty line is dropped: "H\r\nA\t1\r\n" splits into "H", "A\t1" and "",
    // which leaves two lines and passes the count check.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    if (lines.size() <= 1 || lines.size() > kTarvelMaxLines) {
        return std::nullopt;
    }
    QList<TarvelLine> result;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(u'\t');
        if (fields.value(0).isEmpty()) {
            continue;
        }
        result << TarvelLine{fields.value(0), fields.value(1), fields.value(4), fields.value(5)};
    }
    return result;
}

QString tarvelStroke(const QString& id1)
{
    const QStringList parts = id1.split(u'-');
    // For "X-12-30-40" the second part "12" is a whole number, so "30" is taken. For "X-A-30-40"
    // the fourth part "40" is taken instead.
    const QString candidate = wholeNumber(parts.value(1)) ? parts.value(2) : parts.value(3);
    return wholeNumber(candidate) ? candidate : QString();
}

PartsListEntry tarvelEntryFromRow(const ProductNodeData& row, const TarvelLine& line,
                                  const TarvelShown& shown, int index)
{
    PartsListEntry entry;
    entry.quantity = line.quantity;
    entry.at(sub::PartNo) = row.partNo;
    entry.at(sub::TypeCode) = row.typeCode;
    entry.at(sub::Designation) = row.description;
    entry.at(sub::Id1) = line.id1;
    // Length-to-give articles take the stroke from the shown length field. Otherwise ID2 is copied
    // from the line, but only when the main window shows a non-empty ID2 field.
    if (row.kindCode == kind::LengthToGive) {
        entry.at(sub::Stroke) = wholeNumber(shown.editX) ? shown.editX : QString();
    } else if (shown.editId2Visible && !shown.editId2.isEmpty()) {
        entry.at(sub::Id2) = line.id2;
    }
    // The kind decides the colour before the star code is checked, so a configurable article with
    // star code "A" gets the configurable colour.
    if (row.kindCode == kind::Configurable) {
        entry.links.color = rowcolour::Configurable;
    } else if (row.kindCode == kind::LengthToGive) {
        entry.links.color = rowcolour::LengthToGive;
    } else if (row.starCode == QLatin1String("A") || row.starCode == QLatin1String("B")) {
        entry.links.color = rowcolour::CoreRange;
    } else {
        entry.links.color = rowcolour::White;
    }
    entry.links.useLink = 0;
    entry.at(sub::DeliveryTime) = shown.deliveryDate;
    entry.at(sub::AddInfo1) = shown.addInfo1Shown ? row.addInfo[0] : QString();
    entry.at(sub::AddInfo2) = shown.addInfo2Shown ? row.addInfo[1] : QString();
    entry.at(sub::PackingUnit) = row.packingUnit;
    // Labels 3 to 9 come from addInfoLabels[0] to addInfoLabels[6].
    for (int n = 3; n <= 9; ++n) {
        entry.at(addInfoSubItem(n)) = shown.addInfoLabels[size_t(n - 3)];
    }
    entry.at(sub::RunningNo) = QString::number(index + 1);
    return entry;
}

PartsListEntry tarvelUnknownEntry(const TarvelLine& line, int index)
{
    PartsListEntry entry;
    entry.quantity = line.quantity;
    entry.at(sub::PartNo) = line.partNo;
    entry.at(sub::TypeCode) = line.id1;
    entry.at(sub::Id1) = line.id1;
    entry.at(sub::Id2) = line.id2;
    entry.links.useLink = 1;
    entry.links.color = kTarvelUnknownColour;
    entry.at(sub::RunningNo) = QString::number(index + 1);
    return entry;
}

} // namespace kx
