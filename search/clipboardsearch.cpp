/*
 * Turns pasted text into a search. clipboardQuery() drops a leading cell and keeps only printable
 * ASCII and line breaks, giving the text as read and a cleaned form without whitespace or
 * parentheses. ClipboardSearch::search() then tries readings of that text in a fixed order and
 * stops at the first hit: a search key, a part number or type with leading zeros trimmed, the text
 * as read, a configuration code, an order id resolved online, and finally '*' read as 'X'. Several
 * readings fill the engine's search fields before selecting, and the Appquay panel is cleared or
 * shown to match the reading taken.
 */
#include "search/clipboardsearch.h"

#include "base/busyindicator.h"
#include "base/textrules.h"
#include "search/productlist.h"
#include "search/searchengine.h"
#include "search/searchtext.h"

namespace kx {

namespace {

// The copied line often starts with a running number or a quantity cell: a TAB this early
// means the part number follows it.
constexpr qsizetype kLeadingCellLimit = 5;

bool keptCharacter(char16_t c)
{
    // Keeps codes 32 to 127 plus TAB, LF and CR. Tabs and line breaks stay in asRead and are
    // removed only from the cleaned form.
    return (c >= 32 && c <= 127) || c == u'\t' || c == u'\n' || c == u'\r';
}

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

} // namespace

std::optional<ClipboardQuery> clipboardQuery(QStringView text)
{
    // Text too large for a clipboard block yields no query at all.
    if (!fitsClipboardBlock(text.size())) {
        return std::nullopt;
    }
    const qsizetype tab = text.indexOf(u'\t');
    // Only a TAB within the first five units drops the leading cell: "12<TAB>AB-3 (X)" becomes
    // "AB-3 (X)". A TAB further on is kept.
    if (tab >= 0 && tab < kLeadingCellLimit) {
        text = text.mid(tab + 1);
    }
    ClipboardQuery query;
    query.asRead.reserve(text.size());
    for (const QChar c : text) {
        // Lone surrogates, accents and every other character outside the range go with this.
        if (keptCharacter(c.unicode())) {
            query.asRead += c;
        }
    }
    // Continuing the example, asRead is "AB-3 (X)" and cleaned is "AB-3X".
    QString cleaned = withoutWhitespace(query.asRead).trimmed();
    cleaned.remove(u'(');
    cleaned.remove(u')');
    query.cleaned = cleaned;
    return query;
}

ClipboardSearch::ClipboardSearch(SearchEngine& engine, SearchView& view, OnlineSearchSteps& online,
                                 const ProductList& list)
    : m_engine(engine), m_view(view), m_online(online), m_list(list)
{}

void ClipboardSearch::setSearchKeys(const QList<AddSearchKey>* keys, std::function<void(int)> chooseKey)
{
    m_keys = keys;
    m_chooseKey = std::move(chooseKey);
}

bool ClipboardSearch::searchKey(const QString& text)
{
    // Search keys apply only when there is a key list, a callback and a visible key panel.
    if (!m_keys || !m_chooseKey || !m_view.searchKeyPanelVisible()) {
        return false;
    }
    for (int i = 0; i < m_keys->size(); ++i) {
        const AddSearchKey& key = m_keys->at(i);
        // Keys are compared with their whitespace removed, because the cleaned text has none; the
        // first matching key wins.
        if (withoutWhitespace(key.key) != text) {
            continue;
        }
        // An empty id1 falls back to the part number. The query appends kKeySeparator and id2 only
        // when id2 is set.
        const QString code1 = key.id1.isEmpty() ? key.partNo : key.id1;
        SearchFields& fields = m_engine.fields();
        fields.id1 = code1;
        fields.id2 = key.id2;
        fields.x = lengthFromIdLine(code1);
        m_engine.selectProductByQuery(key.id2.isEmpty() ? code1 : code1 + kKeySeparator + key.id2, false,
                                      true);
        m_chooseKey(i);
        return true;
    }
    return false;
}

bool ClipboardSearch::orderId(const QString& text)
{
    if (!isOrderId(text)) {
        return false;
    }
    std::optional<ItemsXmlArticle> order;
    {
        // The busy indicator covers only the online lookup and ends with this scope, before any
        // selection.
        BusyScope busy;
        order = m_online.resolveOrderId(text);
    }
    // A failed lookup, or one without a material number, counts as no hit, so search() moves on.
    if (!order || order->matNo.isEmpty()) {
        return false;
    }
    SearchFields& fields = m_engine.fields();
    if (!order->orderCode1.isEmpty()) {
        // The codes describe the configured article better than its part number does.
        m_engine.selectProductByQuery(order->matNo, true, true);
        fields.id1 = order->orderCode1;
        fields.id2 = order->orderCode2;
        fields.id2Visible = !order->orderCode2.isEmpty();
        m_view.clearAppquay();
    } else if (!order->stroke.isEmpty()) {
        m_engine.selectProductByQuery(order->matNo, true);
        const ProductRow* row = m_list.findArticleNode(order->matNo);
        // Only length-to-give articles get the stroke filled into their type template. The stroke
        // becomes x in every case.
        if (row && row->data.kindCode == kind::LengthToGive) {
            fields.id1 = fillLengthTemplate(row->data.typeCode, order->stroke);
        }
        fields.x = order->stroke;
    } else {
        // With neither codes nor a stroke, the order id is shown in the Appquay panel and the
        // material number is selected.
        m_view.showAppquay(text);
        m_engine.selectProductByQuery(order->matNo, true);
    }
    m_view.showArticleDetails(true);
    return true;
}

ClipboardHit ClipboardSearch::search(const ClipboardQuery& query)
{
    const QString& text = query.cleaned;
    if (text.isEmpty()) {
        return ClipboardHit::None;
    }
    // Earlier readings win. Only the search-key and part-number hits clear the Appquay panel.
    if (searchKey(text)) {
        m_view.clearAppquay();
        return ClipboardHit::SearchKey;
    }
    if (m_engine.selectProductByQuery(trimLeadingZeros(text), true)) {
        m_view.clearAppquay();
        return ClipboardHit::PartNoOrType;
    }
    if (m_engine.selectProductByQuery(query.asRead, true)) {
        return ClipboardHit::AsRead;
    }
    // A product key sets id1 and hides id2, then runs the live search instead of selecting a
    // single product.
    if (isProductKey(text)) {
        SearchFields& fields = m_engine.fields();
        fields.id1 = text;
        fields.id2Visible = false;
        m_engine.runLiveSearch(false);
        return ClipboardHit::ConfigurationCode;
    }
    if (orderId(text)) {
        return ClipboardHit::OrderId;
    }
    // As a last try, a copy of the text with each '*' replaced by 'X' is searched.
    if (text.contains(u'*') && m_engine.selectProductByQuery(QString(text).replace(u'*', u'X'), true)) {
        return ClipboardHit::StarAsX;
    }
    return ClipboardHit::None;
}

} // namespace kx
