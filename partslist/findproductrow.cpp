/*
 * Looks up one product row by a part number or type code typed into a parts list. findProductRow
 * strips the leading marks and chooses the kind of match, then walkAll runs walk over each
 * top-level row depth-first and returns the first row that matches.
 */
#include "partslist/findproductrow.h"

#include "search/productlist.h"

namespace kx {

namespace {
// Any text that parses as a base-10 64-bit integer counts as a part number.
bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok, 10);
    return ok;
}

template <typename Match> const ProductRow* walk(const ProductRow& row, const Match& match)
{
    // A heading or accessory is never returned itself, but the loop below still descends into its
    // children.
    if (!row.data.isGroupHeading && !row.data.isAccessory && match(row.data)) {
        return &row;
    }
    for (const auto& child : row.children) {
        if (const ProductRow* found = walk(*child, match)) {
            return found;
        }
    }
    return nullptr;
}

template <typename Match> const ProductRow* walkAll(const ProductList& list, const Match& match)
{
    for (const auto& row : list.rows()) {
        if (const ProductRow* found = walk(*row, match)) {
            return found;
        }
    }
    return nullptr;
}
} // namespace

const ProductRow* findProductRow(const ProductList& list, QString text)
{
    if (text.isEmpty()) {
        return nullptr;
    }
    // Each mark is checked once, in this order: "'-123" loses both marks and gives "123", while
    // "-'123" keeps its apostrophe because the "'" check has already run.
    for (const QChar prefix : {u'\'', u'-', u'"'}) {
        if (text.startsWith(prefix)) {
            text.remove(0, 1);
        }
    }
    // Text that consisted only of marks, such as "'", finds nothing.
    if (text.isEmpty()) {
        return nullptr;
    }
    if (isWholeNumber(text)) {
        // Part numbers are compared as exact strings, so "0123" does not match "123".
        return walkAll(list, [&text](const ProductNodeData& d) { return d.partNo == text; });
    }
    // Only the search text is upper-cased; the stored type code is compared as it is.
    const QString upper = text.toUpper();
    return walkAll(
        list, [&upper](const ProductNodeData& d) { return !d.typeCode.isEmpty() && d.typeCode == upper; });
}

} // namespace kx
