/*
 * Builds the clipboard texts of the detail area's short copies, and the captions that preview
 * them, from a DisplayedArticle. fieldsOf fixes the field order of each combined copy. shortCopy
 * and shortCopyPreview walk that same list: the first joins fields with tabs, the second with
 * spaces. The rest are text helpers for match codes, quick data, alternatives, picture and drawing
 * addresses, search menus and the enabled items of the details popup.
 */
#include "output/shortcopies.h"

namespace kx {

namespace {

QString removeChars(const QString& text, QStringView chars)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!chars.contains(c)) {
            result += c;
        }
    }
    return result;
}

const QString kTab = QStringLiteral("\t");

// The type code field(s): one field, or ID1 and ID2 as two.
QStringList typeFields(const DisplayedArticle& a)
{
    // In two-field mode the type adds two clipboard fields, so a part-number-and-type copy gives
    // three tab-separated fields.
    if (a.twoFields()) {
        return {a.editId1, a.editId2};
    }
    return {a.copyTypeCode()};
}

enum Field
{
    PN,
    TC,
    D,
    PU
};

QList<Field> fieldsOf(ShortCopy which)
{
    switch (which) {
    case ShortCopy::PartNo:
        return {PN};
    case ShortCopy::PartNoAndType:
        return {PN, TC};
    case ShortCopy::PartNoAndTypeAndRest:
        return {PN, TC, D};
    case ShortCopy::PartNoAndTypeAndRestAndPU:
        return {PN, TC, D, PU};
    case ShortCopy::TypeCode:
        return {TC};
    case ShortCopy::TypeAndPartNo:
        return {TC, PN};
    case ShortCopy::TypeAndPartNoAndRest:
        return {TC, PN, D};
    case ShortCopy::DescrAndPartNoAndType:
        return {D, PN, TC};
    case ShortCopy::DescrAndTypeAndPartNo:
        return {D, TC, PN};
    default:
        return {};
    }
}

// Copies that carry the description in two-field mode leave the change to the monitor.
bool ownInTwoFieldMode(ShortCopy which)
{
    switch (which) {
    case ShortCopy::PartNoAndTypeAndRest:
    case ShortCopy::PartNoAndTypeAndRestAndPU:
    case ShortCopy::TypeAndPartNoAndRest:
    case ShortCopy::DescrAndPartNoAndType:
    case ShortCopy::DescrAndTypeAndPartNo:
        return false;
    default:
        return true;
    }
}

// Without "|", the whole description is returned whatever the tag. With it, the tag picks a
// 1-based part: "a|b|c" gives "b" for tag 2 and an empty string for tag 0 or 4.
QString descriptionPart(const QString& description, int tag)
{
    if (!description.contains(u'|')) {
        return description;
    }
    const QStringList parts = descriptionParts(description);
    return tag >= 1 && tag <= parts.size() ? parts.at(tag - 1) : QString();
}

QString slotCaption(const DisplayedArticle& a, int slot)
{
    // Slots are numbered 1 to 9; any other number gives an empty string before the array is
    // indexed.
    if (slot < 1 || slot > 9) {
        return {};
    }
    const AddInfoSlot& s = a.addInfo[size_t(slot - 1)];
    return s.caption + u' ' + s.value;
}

} // namespace

QStringList descriptionParts(const QString& description)
{
    return description.split(u'|');
}

// Removes hyphens, slashes, spaces and dots but keeps plus signs and commas, so "AB-12/3 .4"
// becomes "AB1234".
QString shortTypeCode(const QString& typeCode)
{
    return removeChars(typeCode, u"-/ .");
}

// Unlike shortTypeCode, also removes plus signs and commas, so "A+B,1" becomes "AB1".
QString idMatchCode(const QString& code)
{
    return removeChars(code, u"+-/ .,");
}

// The single-value copies return early, and the combined ones follow fieldsOf. The result's second
// value is false only in two-field mode, for the copies that carry the description.
std::optional<ClipboardText> shortCopy(ShortCopy which, const DisplayedArticle& a, int tag)
{
    switch (which) {
    case ShortCopy::TypeCodeShort:
        return ClipboardText{shortTypeCode(a.typeCode), true};
    case ShortCopy::Description:
        return ClipboardText{descriptionPart(a.description, tag), true};
    case ShortCopy::AddInfo:
        return ClipboardText{slotCaption(a, tag), true};
    case ShortCopy::Id1Code:
        // ID2 is added after a tab only when two fields are shown and ID2 is not empty. The
        // match-code copy below adds "|" and ID2 whenever two fields are shown, even if ID2 is
        // empty.
        if (a.twoFields() && !a.editId2.isEmpty()) {
            return ClipboardText{a.editId1 + kTab + a.editId2, true};
        }
        return ClipboardText{a.editId1, true};
    case ShortCopy::Id1MatchCode:
        if (a.twoFields()) {
            return ClipboardText{idMatchCode(a.editId1) + u'|' + idMatchCode(a.editId2), true};
        }
        return ClipboardText{idMatchCode(a.editId1), true};
    default:
        break;
    }
    // Only this copy needs a focused row. Without one it yields nothing, while the other combined
    // copies still build their text from the labels.
    if (which == ShortCopy::PartNoAndTypeAndRestAndPU && !a.hasRow) {
        return std::nullopt;
    }
    QStringList fields;
    for (Field f : fieldsOf(which)) {
        switch (f) {
        case PN:
            fields << a.partNo;
            break;
        case TC:
            fields << typeFields(a);
            break;
        case D:
            fields << a.description;
            break;
        case PU:
            fields << a.packingUnit;
            break;
        }
    }
    return ClipboardText{fields.join(kTab), !a.twoFields() || ownInTwoFieldMode(which)};
}

QString shortCopyPreview(ShortCopy which, const DisplayedArticle& a, const QString& copyWord, int tag)
{
    const QString open = copyWord + QStringLiteral(": '");
    switch (which) {
    case ShortCopy::TypeCodeShort:
        return open + shortTypeCode(a.typeCode) + u'\'';
    case ShortCopy::Description:
        if (a.description.contains(u'|')) {
            const QString part = descriptionPart(a.description, tag);
            // Parts of a split description are previewed only up to the fifth, and an empty part
            // gives no caption.
            return part.isEmpty() || tag > 5 ? QString()
                                             : QStringLiteral("Show Norvane Product: '") + part + u'\'';
        }
        // An undivided description has a caption only for tag 1.
        return tag == 1 ? open + a.description + u'\'' : QString();
    case ShortCopy::AddInfo:
        return open + slotCaption(a, tag) + u'\'';
    case ShortCopy::Id1Code:
        return open + a.editId1 + QStringLiteral("' ") + a.editId2 + u'\'';
    case ShortCopy::Id1MatchCode:
        return open + a.editId1 + (a.twoFields() ? u'|' + a.editId2 : QString()) + u'\'';
    default:
        break;
    }
    QString typeText;
    // A visible appquay caption takes precedence over both ID fields as the previewed type.
    if (!a.appquayCaption.isEmpty()) {
        typeText = a.appquayCaption;
    } else if (a.twoFields()) {
        typeText = a.editId1 + u' ' + a.editId2;
    } else {
        typeText = a.copyTypeCode();
    }
    QString body;
    Field previous = PN;
    bool first = true;
    for (Field f : fieldsOf(which)) {
        if (!first) {
            // Two spaces go on either side of the description and one elsewhere, so
            // DescrAndPartNoAndType reads "D  PN TC".
            body += (f == D || previous == D) ? QStringLiteral("  ") : QStringLiteral(" ");
        }
        switch (f) {
        case PN:
            body += a.partNo;
            break;
        case TC:
            body += typeText;
            break;
        case D:
            body += a.description;
            break;
        case PU:
            body += a.packingUnit;
            break;
        }
        previous = f;
        first = false;
    }
    return open + body + u'\'';
}

// Each ID field is cut into seven lines of 120 characters. A shorter code gives empty lines, so
// one field always fills seven CR LF lines, and text past 840 characters is not written.
QString sapLines(const DisplayedArticle& a)
{
    QString result;
    const auto addSeven = [&](const QString& code) {
        for (int i = 0; i < 7; ++i) {
            result += code.mid(i * 120, 120) + QStringLiteral("\r\n");
        }
    };
    addSeven(a.editId1);
    if (a.twoFields()) {
        addSeven(a.editId2);
    }
    return result;
}

QString quickDataLine(const QList<QuickDataPair>& rows, int n)
{
    // n is 1-based; 0 or a value past the last row gives an empty string.
    if (n < 1 || n > rows.size()) {
        return {};
    }
    const QuickDataPair& row = rows.at(n - 1);
    return row.name + QStringLiteral(" : ") + row.value;
}

QString quickDataAll(const QList<QuickDataPair>& rows)
{
    QString result;
    for (const QuickDataPair& row : rows) {
        result += row.name + QStringLiteral(" : ") + row.value + QStringLiteral("\r\n");
    }
    return result;
}

QStringList quickDataCaptions(const QList<QuickDataPair>& rows, const QString& copyWord)
{
    QStringList captions;
    // At most five captions, one per row, such as "Copy 2: 'Bore : 32'".
    for (int n = 1; n <= qMin(5, int(rows.size())); ++n) {
        captions << copyWord + u' ' + QString::number(n) + QStringLiteral(": '") + quickDataLine(rows, n) +
                        u'\'';
    }
    return captions;
}

QString quickDataAllCaption(const QList<QuickDataPair>& rows, const QString& copyWord)
{
    // Offered only with two or more rows; three rows give "Copy 1..3".
    return rows.size() > 1 ? copyWord + QStringLiteral(" 1..") + QString::number(rows.size()) : QString();
}

// The slot value alternates part number and type, separated by ";". The part numbers sit at the
// even positions, and blank ones are skipped, so the list has no gaps.
QStringList alternativePartNumbers(const QString& slotValue)
{
    const QStringList fields = slotValue.split(u';');
    QStringList result;
    for (int i : {0, 2, 4, 6}) {
        if (i < fields.size() && !fields.at(i).trimmed().isEmpty()) {
            result << fields.at(i).trimmed();
        }
    }
    return result;
}

std::array<AlternativePair, 4> alternativePairs(const QString& slotValue,
                                                const std::function<QString(const QString&)>& fillLength)
{
    // Missing fields read as empty through value(). fillLength, when set, is applied only to
    // non-empty types.
    const QStringList fields = slotValue.split(u';');
    std::array<AlternativePair, 4> pairs;
    for (int i = 0; i < 4; ++i) {
        pairs[size_t(i)].partNo = fields.value(2 * i).trimmed();
        QString type = fields.value(2 * i + 1).trimmed();
        pairs[size_t(i)].type = fillLength && !type.isEmpty() ? fillLength(type) : type;
    }
    return pairs;
}

QString alternativesLabelText(const QString& description, const std::array<AlternativePair, 4>& pairs)
{
    // No first alternative gives no text, and one gives a single line. Two or more give two lines,
    // with a present third or fourth appended to the second line.
    if (pairs[0].partNo.isEmpty()) {
        return {};
    }
    if (pairs[1].partNo.isEmpty()) {
        return description + QStringLiteral(": ") + pairs[0].type;
    }
    QString text = description + QStringLiteral(" 1: ") + pairs[0].type + QStringLiteral("\r\n") +
                   description + QStringLiteral(" 2: ") + pairs[1].type;
    if (!pairs[2].partNo.isEmpty()) {
        text += QStringLiteral(" 3:") + pairs[2].type;
    }
    if (!pairs[3].partNo.isEmpty()) {
        text += QStringLiteral(" 4:") + pairs[3].type;
    }
    return text;
}

QString largeSymbolAddress(const QString& shopBaseUrl, const QString& symbolName)
{
    return shopBaseUrl + QStringLiteral("media/catalog/") + symbolName + QStringLiteral("_378x283-j.jpg");
}

QString mediumPhotoAddress(const QString& shopBaseUrl, const QString& photoName)
{
    // An empty name gives an empty address here, unlike largeSymbolAddress, which always builds
    // one.
    return photoName.isEmpty() ? QString()
                               : shopBaseUrl + QStringLiteral("media/catalog/") + photoName +
                                     QStringLiteral("_168x126-j.jpg");
}

QString largePhotoAddress(const QString& shopBaseUrl, const QString& photoName)
{
    return photoName.isEmpty() ? QString()
                               : shopBaseUrl + QStringLiteral("media/catalog/") + photoName +
                                     QStringLiteral("_540x625-j.jpg");
}

namespace {
QString searchFields(const DisplayedArticle& article)
{
    // LF CR, not CR LF: the order the menus have always shown.
    const QString lfCr = QStringLiteral("\n\r");
    // Each ID field is preceded by LF CR, so the fields follow the caption on lines of their own.
    QString text = lfCr + article.editId1;
    if (article.id2Visible) {
        text += lfCr + article.editId2;
    }
    return text;
}
} // namespace

QString searchDescription(const QString& id1Hint, const QString& shopCaption, const DisplayedArticle& article)
{
    return id1Hint + QStringLiteral(" (") + shopCaption + QStringLiteral("):") + searchFields(article);
}

QString onlineSearchDescription(const QString& id1Hint, const DisplayedArticle& article)
{
    return id1Hint + QStringLiteral(" (Support Portal):") + searchFields(article);
}

SearchMenuCaptions searchMenuCaptions(const QString& lead, const QString& copyWord)
{
    // Six captions in a fixed order: the copy target first, then the mail target and the four
    // browser targets.
    return {lead + QStringLiteral(" -> ") + copyWord,       lead + QStringLiteral(" -> Outlook"),
            lead + QStringLiteral(" -> Firefox"),           lead + QStringLiteral(" -> Chrome"),
            lead + QStringLiteral(" -> Internet Explorer"), lead + QStringLiteral(" -> Edge")};
}

QString symbolDxfAddress(const QString& downloadServer, const QString& dxfName)
{
    return downloadServer + QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Pictures/DXF/") + dxfName +
           QStringLiteral(".dxf");
}

DetailsPopupItems detailsPopupItems(const DetailsPopupState& s)
{
    // Fewer than 100 selected rows count as few. At 100, adding to a drawing, the basket,
    // comparing and adding to parts lists all turn off.
    const bool few = s.selectedRows < 100;
    DetailsPopupItems items;
    items.addToDrawing = s.drawingEnabled && few;
    items.addToBasket = s.basketEnabled && few && !s.dealerEdition;
    items.copy = s.copyAllEnabled;
    items.documentation = s.documentationEnabled;
    items.cad = s.cadEnabled;
    items.datasheet = s.datasheetEnabled;
    items.manual = s.manualEnabled;
    items.spareParts = s.sparePartsEnabled;
    items.accessories = s.accessoriesEnabled;
    items.eplan = s.toolBarMainVisible;
    items.compare = s.toolBarMainVisible && few;
    // The CAD basket item is shown only while the multi-CAD control is visible and the main
    // toolbar is not.
    items.cadBasket = s.multiCadVisible && !s.toolBarMainVisible;
    items.addToPartsLists = few;
    return items;
}

} // namespace kx
