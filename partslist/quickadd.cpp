/*
 * Turns pasted lines into parts-list entries. detectQuickAddColumns inspects the block, and
 * readQuickAddFields splits one line into cells as the options say. QuickAddReader indexes the
 * product list once: by part number, by type code, by a separator-free matchcode and by length
 * templates. addLine then tries the part number first. Next it tries the code through lookUpCode,
 * which goes through the matchcode, the templates, the identification-code service and the
 * order-identifier service. appendEntry fills the entry's columns and colour, and addAccessories
 * appends accessories after it. The index keeps raw pointers into the ProductList, so that list
 * must outlive the reader.
 */
#include "partslist/quickadd.h"

#include "catalogue/builddata.h"
#include "catalogue/cataloguelist.h"
#include "search/productlist.h"
#include "search/productlistcolours.h"
#include "search/searchtext.h"

#include <memory>

namespace kx {

namespace {

// Marks where a type code expects a length. Templates are split around it into head and tail.
const QString kLengthGap = QStringLiteral("-    -");
// The accessory group that recommendedAccessories selects; every other group needs allAccessories.
const QString kRecommended = QStringLiteral("RECOMMENDED");

// Removes inner blanks too, e.g. " 1 2 " becomes "12".
QString withoutWhitespace(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace()) {
            result += c;
        }
    }
    return result;
}

// The type code as the quick add compares it: without "-", " ", "." and ",".
QString quickAddMatchcode(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'-' && c != u' ' && c != u'.' && c != u',') {
            result += c;
        }
    }
    return result;
}

// Type codes starting with one of these prefixes are never matched by matchcode or template, only
// exactly.
bool excludedFamily(const QString& upperCode)
{
    for (const char* prefix : builddata::kSeparatorBlindExcludedPrefixes) {
        if (upperCode.startsWith(QLatin1String(prefix))) {
            return true;
        }
    }
    return false;
}

// A cell past the end of the line reads as empty, so a short line gives empty fields instead of
// failing.
QString token(const QList<QStringView>& tokens, int k)
{
    return k >= 0 && k < tokens.size() ? tokens.at(k).toString() : QString();
}

} // namespace

// ";" is tested first, so a text holding both ";" and TAB is split at ";".
QuickAddDetection detectQuickAddColumns(QStringView text, const QString& separator)
{
    QuickAddDetection detection;
    detection.separator = separator;
    if (text.contains(u';')) {
        detection.separator = QStringLiteral(";");
    } else if (text.contains(u'\t')) {
        detection.separator = QStringLiteral("\t");
    }
    detection.changedSeparator = detection.separator != separator;
    // Only the first line is inspected. Its trailing CR is dropped so CR LF text behaves like LF
    // text.
    qsizetype end = text.indexOf(u'\n');
    QStringView first = end < 0 ? text : text.left(end);
    if (first.endsWith(u'\r')) {
        first.chop(1);
    }
    if (!first.contains(detection.separator)) {
        // A first line without separator such as "123456" means part numbers only; anything else,
        // such as "AB-12", means codes only.
        if (isInteger32(first)) {
            detection.partNumbersOnly = true;
        } else {
            detection.codesOnly = true;
        }
    }
    return detection;
}

// Examples: " 2.5 " becomes "2.5", which is cut to "2"; "3,0" gives "3"; "abc" gives "1". An empty
// or missing cell gives an empty quantity, replacing the field's default "1".
QString quickAddQuantity(QStringView cell)
{
    QString q = withoutWhitespace(cell);
    if (q.isEmpty() || isInteger32(q)) {
        return q;
    }
    if (const qsizetype dot = q.indexOf(u'.'); dot >= 0) {
        q.truncate(dot);
    }
    if (const qsizetype comma = q.indexOf(u','); comma >= 0) {
        q.truncate(comma);
    }
    return isInteger32(q) ? q : QStringLiteral("1");
}

QuickAddFields readQuickAddFields(QStringView line, const QuickAddOptions& options)
{
    QuickAddFields fields;
    // An empty separator would split nothing useful, so TAB is used.
    const QString separator = options.separator.isEmpty() ? QStringLiteral("\t") : options.separator;
    const QList<QStringView> tokens = line.split(separator);
    int k = 0;
    // In this layout only the optional quantity and the customer number are read; codes come from
    // the matching search key later.
    if (options.layout == QuickAddLayout::CustomerNumber) {
        if (options.customerQuantity) {
            fields.quantity = quickAddQuantity(token(tokens, k++));
        }
        fields.customerNo = token(tokens, k).trimmed();
        return fields;
    }
    const auto readQuantity = [&] {
        if (options.quantity) {
            fields.quantity = quickAddQuantity(token(tokens, k++));
        }
    };
    const auto readPartNo = [&] {
        if (options.partNo) {
            const QString p = withoutWhitespace(token(tokens, k++));
            fields.partNo = p.isEmpty() ? p : trimLeadingZeros(p);
        }
    };
    // k advances only for columns that are read, so a column switched off takes no cell and the
    // next column moves up.
    if (options.layout == QuickAddLayout::QuantityFirst) {
        readQuantity();
        readPartNo();
    } else {
        readPartNo();
        readQuantity();
    }
    // A mark inside the code cell splits it. "AB|X1|Y" gives code "AB" and code2 "X1", overriding
    // the next cell. Each mark is tested on the code left by the previous one.
    if (options.code) {
        fields.code = token(tokens, k).trimmed();
        fields.code2 = token(tokens, k + 1).trimmed();
        for (const QChar mark : {QChar(u'|'), QChar(u';')}) {
            const qsizetype at = fields.code.indexOf(mark);
            if (at >= 0) {
                fields.code2 = fields.code.mid(at + 1).section(mark, 0, 0).trimmed();
                fields.code = fields.code.left(at).trimmed();
            }
        }
    }
    return fields;
}

// Examples: "AB-32-100-C" has numeric "32" in second place, so "100" is taken. "AB-C-32-50" does
// not, so "50" is taken.
QString strokeFromCode(const QString& code)
{
    const QStringList parts = code.split(u'-');
    const QString candidate = isInteger32(parts.value(1)) ? parts.value(2) : parts.value(3);
    return isInteger32(candidate) ? candidate : QString();
}

// Look-up tables over the product tree, each keyed by its own form of the key and pointing at rows
// owned by the ProductList.
struct QuickAddReader::Index
{
    QHash<QString, const ProductRow*> partNos;
    QHash<QString, const ProductRow*> types;
    QHash<QString, const ProductRow*> matchcodes;
    struct Template
    {
        const ProductRow* row;
        QString head;
        QString tail;
    };
    std::vector<Template> templates;

    // Walks the tree depth first, parent before children. Headings and accessory rows are left out
    // of the tables, but their children are still walked.
    void add(const ProductRow& row)
    {
        const ProductNodeData& d = row.data;
        if (!d.isGroupHeading && !d.isAccessory) {
            // insert() would replace: the first row in display order wins.
            if (!partNos.contains(d.partNo)) {
                partNos.insert(d.partNo, &row);
            }
            if (!d.typeCode.isEmpty()) {
                if (!types.contains(d.typeCode)) {
                    types.insert(d.typeCode, &row);
                }
                const QString code = quickAddMatchcode(d.typeCode);
                if (!matchcodes.contains(code)) {
                    matchcodes.insert(code, &row);
                }
                // Type code "AB-    -XY" becomes a template with head "AB" and tail "XY", both in
                // matchcode form, so that they can be compared with separator-free input.
                if (d.typeCode.contains(QLatin1String("    "))) {
                    const qsizetype gap = d.typeCode.indexOf(kLengthGap);
                    if (gap >= 0) {
                        templates.push_back(
                            {&row, quickAddMatchcode(QStringView(d.typeCode).left(gap)),
                             quickAddMatchcode(QStringView(d.typeCode).mid(gap + kLengthGap.size()))});
                    }
                }
            }
        }
        for (const auto& child : row.children) {
            add(*child);
        }
    }
};

QuickAddReader::QuickAddReader(QuickAddContext context, QuickAddServices& services)
    : m_context(std::move(context)), m_services(services), m_index(std::make_unique<Index>())
{
    // Without a product list the index stays empty and every look-up fails, so lines become
    // unfound entries.
    if (m_context.list) {
        for (const auto& row : m_context.list->rows()) {
            m_index->add(*row);
        }
    }
}

QuickAddReader::~QuickAddReader() = default;

const ProductRow* QuickAddReader::findRow(QString text) const
{
    if (text.isEmpty()) {
        return nullptr;
    }
    // Each prefix is removed at most once, in this order, e.g. "'-123" becomes "123".
    for (const QChar prefix : {u'\'', u'-', u'"'}) {
        if (text.startsWith(prefix)) {
            text.remove(0, 1);
        }
    }
    if (text.isEmpty()) {
        return nullptr;
    }
    // A numeric text is searched only among part numbers, never among type codes.
    bool number = false;
    text.toLongLong(&number, 10);
    if (number) {
        return m_index->partNos.value(text);
    }
    return m_index->types.value(text.toUpper());
}

// Tries the code in steps until one finds a row. t, d and p are in and out: t may be replaced by
// the found row's type code or a filled template, and an order identifier fills all three.
const ProductRow* QuickAddReader::lookUpCode(QString& t, QString& d, QString& p) const
{
    if (const ProductRow* row = findRow(t)) {
        return row;
    }
    const QString upper = t.toUpper();
    const QString letters = lettersAndDigits(upper);
    if (!excludedFamily(upper) && !letters.isEmpty()) {
        if (const ProductRow* row = m_index->matchcodes.value(letters)) {
            t = row->data.typeCode;
            return row;
        }
        for (const Index::Template& candidate : m_index->templates) {
            // The size test demands a non-empty middle. With head "AB" and tail "XY", "AB250XY"
            // gives middle "250", and that fills the template row's type code.
            if (letters.size() <= candidate.head.size() + candidate.tail.size() ||
                !letters.startsWith(candidate.head) || !letters.endsWith(candidate.tail)) {
                continue;
            }
            const QString middle = letters.mid(candidate.head.size(), letters.size() - candidate.head.size() -
                                                                          candidate.tail.size());
            if (isDecimalNumber(middle)) {
                t = fillLengthTemplate(candidate.row->data.typeCode, middle);
                return candidate.row;
            }
        }
    }
    // Codes whose first two characters are listed prefixes go to the material-information service.
    // The "Optimal" tag of its answer is looked up like typed input.
    if (m_context.idCodePrefixes && t.size() >= 2 &&
        m_context.idCodePrefixes->contains(QStringView(t).left(2))) {
        const QString answer = m_services.materialInfo(t, d);
        if (!answer.contains(QLatin1String("ERROR"))) {
            if (const ProductRow* row = findRow(tagText(answer, QStringLiteral("Optimal")))) {
                return row;
            }
        }
    }
    // Service errors propagate out of addLine. With an order code, the row comes from the part
    // number. Without one, a stroke fills a length-to-give row's template, and any other row with
    // a stroke is not found. With neither, t returns to the identifier itself.
    if (isOrderId(t)) {
        const QString orderId = t;
        const ItemsXmlArticle article = m_services.resolveOrderId(orderId);
        p = article.matNo;
        t = article.orderCode1;
        d = article.orderCode2;
        if (!p.isEmpty()) {
            if (!t.isEmpty()) {
                return findRow(p);
            }
            if (!article.stroke.isEmpty()) {
                const ProductRow* node = m_index->partNos.value(p);
                if (node && node->data.kindCode == kind::LengthToGive) {
                    t = fillLengthTemplate(node->data.typeCode, article.stroke);
                    return findRow(p);
                }
                return nullptr;
            }
            t = orderId;
            return findRow(p);
        }
    }
    return nullptr;
}

std::vector<QuickAddMade> QuickAddReader::addLine(PartsList& list, QStringView line,
                                                  const QuickAddOptions& options)
{
    std::vector<QuickAddMade> made;
    // A blank or whitespace-only line adds nothing and makes no look-up.
    if (line.trimmed().isEmpty()) {
        return made;
    }
    QuickAddFields f = readQuickAddFields(line, options);
    const ProductRow* row = nullptr;
    if (options.layout == QuickAddLayout::CustomerNumber) {
        // The first search key with an equal key supplies part number and both codes. Without a
        // match the line becomes an unfound entry with empty part number.
        for (const SearchKeyRef& key : m_context.searchKeys) {
            if (key.key == f.customerNo) {
                f.partNo = key.partNo;
                f.code = key.id1;
                f.code2 = key.id2;
                row = findRow(key.partNo);
                break;
            }
        }
    } else {
        if (!f.partNo.isEmpty()) {
            row = findRow(f.partNo);
        }
        // Codes are tried only when the part number is missing or unknown. lookUpCode may rewrite
        // f.code, f.code2 and f.partNo before the entry is built.
        if (!row && options.code && !f.code.isEmpty()) {
            row = lookUpCode(f.code, f.code2, f.partNo);
        }
    }

    // An unfound line still becomes a grey entry holding the typed values, with the code in both
    // TypeCode and Id1, so nothing pasted is lost.
    if (!row) {
        PartsListEntry entry;
        entry.quantity = f.quantity;
        entry.at(sub::PartNo) = f.partNo;
        entry.at(sub::TypeCode) = f.code;
        entry.at(sub::Id1) = f.code;
        entry.at(sub::Id2) = f.code2;
        entry.at(sub::RunningNo) = QString::number(list.count() + 1);
        entry.links.useLink = 1;
        entry.links.color = 0x00C0C0C0;
        list.entries.push_back(std::move(entry));
        made.push_back({list.count() - 1, false});
        return made;
    }
    // The article is appended first and its accessories follow it directly, each numbered by its
    // new position.
    appendEntry(list, *row, f.quantity, f.code, f.code2, f.customerNo, QString());
    made.push_back({list.count() - 1, true});
    if (options.recommendedAccessories || options.allAccessories) {
        const std::vector<QuickAddMade> accessories = addAccessories(list, *row, f.quantity, options);
        made.insert(made.end(), accessories.begin(), accessories.end());
    }
    return made;
}

void QuickAddReader::appendEntry(PartsList& list, const ProductRow& row, const QString& quantity,
                                 const QString& t, const QString& d, QString customerNo,
                                 const QString& remarks)
{
    const ProductNodeData& data = row.data;
    PartsListEntry entry;
    entry.quantity = quantity;
    entry.at(sub::PartNo) = data.partNo;
    // For fast-type rows, the part-number column shows the key of the first search key whose id1
    // equals the type code.
    if (m_context.fastType && data.kindCode == kind::FastType) {
        for (const SearchKeyRef& key : m_context.searchKeys) {
            if (key.id1 == data.typeCode) {
                entry.at(sub::PartNo) = key.key;
                break;
            }
        }
    }
    entry.at(sub::TypeCode) = data.typeCode;
    entry.at(sub::Designation) = data.description;
    // Length-to-give rows keep the filled code and take the stroke from it. Otherwise a code that
    // is empty or a whole number is replaced by the row's type code, and Id2 is kept only for part
    // numbers in the two-line list.
    if (data.kindCode == kind::LengthToGive) {
        entry.at(sub::Id1) = t;
        entry.at(sub::Stroke) = strokeFromCode(t);
    } else {
        entry.at(sub::Id1) = t.isEmpty() || isInteger32(t) ? data.typeCode : t;
        const bool twoLines = m_context.twoLineIdCodes && m_context.twoLineIdCodes->contains(data.partNo);
        entry.at(sub::Id2) = twoLines ? d : QString();
    }

    OnlineLinks& links = entry.links;
    // The kind decides the colour first, then star code A or B, then white. A shown customer
    // number later overrides every kind except outdated.
    links.useLink = data.kindCode == kind::AdditionalProduct || data.kindCode == kind::Outdated ? 1 : 0;
    if (data.kindCode == kind::AdditionalProduct) {
        links.color = m_context.additionalProductColour
                          ? toColorValue(m_context.additionalProductColour(data))
                          : rowcolour::White;
    } else if (data.kindCode == kind::Outdated) {
        links.color = toColorValue(colours::OutdatedBackground);
    } else if (data.kindCode == kind::Configurable) {
        links.color = rowcolour::Configurable;
    } else if (data.kindCode == kind::LengthToGive) {
        links.color = rowcolour::LengthToGive;
    } else if (data.starCode == QLatin1String("A") || data.starCode == QLatin1String("B")) {
        links.color = rowcolour::CoreRange;
    } else {
        links.color = rowcolour::White;
    }
    // A matching search key replaces the passed customer number; without one the passed number
    // stays.
    if (m_context.searchKeyPanelVisible) {
        for (const SearchKeyRef& key : m_context.searchKeys) {
            if (key.id1 == data.typeCode) {
                customerNo = key.key;
                break;
            }
        }
        if (!customerNo.isEmpty() && data.kindCode != kind::Outdated) {
            links.color = toColorValue(m_context.customerNumberColour);
        }
    }

    entry.at(sub::Remarks) = remarks;
    entry.at(sub::DeliveryTime) = m_context.deliveryTime;
    // Only information columns marked as loaded are filled; the others keep the entry's default.
    for (int i = 1; i <= 9; ++i) {
        if (m_context.addInfoLoaded[size_t(i - 1)]) {
            entry.at(addInfoSubItem(i)) = data.addInfo[size_t(i - 1)];
        }
    }
    // The customer number is shown only while its panel is visible, even when one was found.
    entry.at(sub::CustPartNo) = m_context.searchKeyPanelVisible ? customerNo : QString();
    entry.at(sub::PackingUnit) = data.packingUnit;
    // Running numbers are 1-based positions: the count before pushing plus one.
    entry.at(sub::RunningNo) = QString::number(list.count() + 1);
    list.entries.push_back(std::move(entry));
}

std::vector<QuickAddMade> QuickAddReader::addAccessories(PartsList& list, const ProductRow& row,
                                                         const QString& quantity,
                                                         const QuickAddOptions& options)
{
    std::vector<QuickAddMade> made;
    const ProductNodeData& data = row.data;
    // Remarks read like "AB [" plus the group name and "]", so each accessory names the article it
    // came with.
    const QString note = data.typeCode + QStringLiteral(" [");
    // Additional products list their parts as "partNo|quantity" items, e.g. "123|2, 456" gives 123
    // twice and 456 once. The link accessories below are then skipped.
    if (data.kindCode == kind::AdditionalProduct && !data.groupId.isEmpty()) {
        for (const QString& item : data.groupId.split(u',')) {
            QString partNo = item.trimmed();
            QString itemQuantity = QStringLiteral("1");
            if (const qsizetype bar = partNo.indexOf(u'|'); bar >= 0) {
                itemQuantity = partNo.mid(bar + 1).trimmed();
                partNo = partNo.left(bar).trimmed();
            }
            if (const ProductRow* accessory = findRow(partNo)) {
                appendEntry(list, *accessory, itemQuantity, QString(), QString(), QString(),
                            note + m_context.accessoriesWord + u']');
                made.push_back({list.count() - 1, true});
            }
        }
        return made;
    }
    // Each link id selects line id + 1 of the accessory-link list. Its first field is the group
    // and the rest are part numbers, added with the article's quantity.
    if (data.accessoryLinks.isEmpty() || !m_context.accessoryLinks) {
        return made;
    }
    for (const QString& id : data.accessoryLinks.split(u',')) {
        bool ok = false;
        const int link = id.trimmed().toInt(&ok);
        if (!ok) {
            // A damaged link list ends this line's accessories, as a failed walk would.
            break;
        }
        const QStringList fields = m_context.accessoryLinks->line(link + 1).split(u',');
        const QString group = fields.value(0).trimmed();
        if (group.isEmpty()) {
            continue;
        }
        const bool wanted = group == kRecommended ? options.recommendedAccessories : options.allAccessories;
        if (!wanted) {
            continue;
        }
        // Without a name callback the raw group id goes into the remark.
        const QString groupName = m_context.accessoryGroupName ? m_context.accessoryGroupName(group) : group;
        for (qsizetype f = 1; f < fields.size(); ++f) {
            // Part numbers that are not in the index are skipped without an entry.
            if (const ProductRow* accessory = findRow(fields.at(f).trimmed())) {
                appendEntry(list, *accessory, quantity, QString(), QString(), QString(),
                            note + groupName + u']');
                made.push_back({list.count() - 1, true});
            }
        }
    }
    return made;
}

} // namespace kx
