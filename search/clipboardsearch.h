#pragma once

#include "catalogue/additionalsearchkeys.h"
#include "search/onlinesearchsteps.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace kx {

class ProductList;
class SearchEngine;
class SearchView;

// What the clipboard monitor searches for when the user copies text anywhere: the reading and
// cleaning of the copied text and the order of the searches. No widgets; the window and the
// command-line tool run the same steps.

// The copied text is read only when its memory block (UTF-16, two bytes per code unit, plus the
// terminating zero) is larger than 3 and smaller than 800 bytes: whole documents, tables and
// empty copies are never searched.
inline constexpr qsizetype kClipboardBlockAbove = 3;
inline constexpr qsizetype kClipboardBlockBelow = 800;
inline constexpr qsizetype clipboardBlockBytes(qsizetype codeUnits)
{
    return 2 * codeUnits + 2;
}
inline constexpr bool fitsClipboardBlock(qsizetype codeUnits)
{
    return clipboardBlockBytes(codeUnits) > kClipboardBlockAbove &&
           clipboardBlockBytes(codeUnits) < kClipboardBlockBelow;
}

// A copied text as the searches take it.
struct ClipboardQuery
{
    // After the TAB rule (a TAB at position 1 to 5 drops everything up to it: a line number or a
    // quantity copied with the part number) and with only the characters 32 to 127, TAB, LF and
    // CR kept.
    QString asRead;
    // That without any whitespace and without "(" and ")".
    QString cleaned;
};

// The copied text cleaned; nothing when its memory block lies outside the window above.
std::optional<ClipboardQuery> clipboardQuery(QStringView text);

// Which search found the copied text.
enum class ClipboardHit
{
    None,
    SearchKey,         // a customer's own number of the additional-search-key box
    PartNoOrType,      // part number (leading zeros removed) or type code
    AsRead,            // the text as read
    ConfigurationCode, // an 11-character configuration code
    OrderId,           // an order identifier, through the order-identifier service
    StarAsX            // with every "*" read as "X"
};

// The searches of a copied text, in order, stopping at the first success. The engine's fields
// are the search fields: the caller copies them in before and shows them afterwards.
class ClipboardSearch
{
public:
    ClipboardSearch(SearchEngine& engine, SearchView& view, OnlineSearchSteps& online,
                    const ProductList& list);

    // The keys of the additional-search-key box (searched while its panel is visible) and the
    // box's change handler, which selects key `index` in the box and shows its article.
    void setSearchKeys(const QList<AddSearchKey>* keys, std::function<void(int index)> chooseKey);

    ClipboardHit search(const ClipboardQuery& query);

private:
    bool searchKey(const QString& text);
    bool orderId(const QString& text);

    SearchEngine& m_engine;
    SearchView& m_view;
    OnlineSearchSteps& m_online;
    const ProductList& m_list;
    const QList<AddSearchKey>* m_keys = nullptr;
    std::function<void(int)> m_chooseKey;
};

} // namespace kx
