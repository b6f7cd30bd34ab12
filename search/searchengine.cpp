/*
 * Finds the product-list row a typed query names and moves the view to it. A lazily built Rows
 * snapshot copies each row's part number, type code and two matchcode forms into contiguous
 * TextColumn buffers, and is rebuilt when the list's generation changes. locate tries its passes
 * in a fixed order and returns the first hit together with the pass that found it: exact part
 * number, part-number prefix and search key for numeric queries; type code, separator-blind
 * matchcode and length template for all others. selectProductByQuery applies that hit to the
 * search fields and the view, and idCodeSearch and runLiveSearch wrap it with online lookups of ID
 * codes, product keys and order ids.
 */
#include "search/searchengine.h"

#include "base/busyindicator.h"
#include "catalogue/builddata.h"
#include "catalogue/catalogue.h"
#include "search/productlistextensions.h"
#include "search/searchtext.h"

#include <cstring>

namespace kx {

namespace {

// Texts of many rows in one buffer: the passes compare with memcmp instead of chasing one
// heap block per row.
class TextColumn
{
public:
    void reserve(size_t rows, size_t chars)
    {
        // One extra offset is reserved for the leading 0 that the first add inserts.
        m_start.reserve(rows + 1);
        m_chars.reserve(chars);
    }
    void add(QStringView text)
    {
        // m_start holds n + 1 offsets, and row i spans [m_start[i], m_start[i + 1]). Adding "AB"
        // and then "C" gives {0, 2, 3}, so length(1) is 1.
        if (m_start.empty()) {
            m_start.push_back(0);
        }
        m_chars.insert(m_chars.end(), text.utf16(), text.utf16() + text.size());
        m_start.push_back(quint32(m_chars.size()));
    }
    qsizetype length(size_t i) const { return qsizetype(m_start[i + 1] - m_start[i]); }
    bool equals(size_t i, QStringView q) const
    {
        // Compares UTF-16 code units byte by byte, two bytes each. The match is exact and
        // case-sensitive, which is why callers upper-case the query first.
        return length(i) == q.size() &&
               std::memcmp(m_chars.data() + m_start[i], q.utf16(), size_t(q.size()) * 2) == 0;
    }
    bool startsWith(size_t i, QStringView q) const
    {
        // An empty q matches every row, because memcmp over zero bytes returns 0.
        return length(i) >= q.size() &&
               std::memcmp(m_chars.data() + m_start[i], q.utf16(), size_t(q.size()) * 2) == 0;
    }

private:
    std::vector<char16_t> m_chars;
    std::vector<quint32> m_start;
};

// Inside a type code, this gap marks where a template takes its length.
const QString kLengthGap = QStringLiteral("-    -");

} // namespace

// What the passes compare, per top-level row in display order, made once per sort of the list.
class SearchEngine::Rows
{
public:
    struct Template
    {
        size_t position;
        QString head; // matchcode before "-    -"
        QString tail; // matchcode after it
    };

    Rows(const ProductList& list) : generation(list.generation())
    {
        const size_t n = size_t(list.rowCount());
        rows.reserve(n);
        // The character counts are per-row estimates used only for reserving.
        partNos.reserve(n, n * 8);
        types.reserve(n, n * 16);
        matchcodeOrTypes.reserve(n, n * 14);
        matchcodes.reserve(n, n * 14);
        for (size_t i = 0; i < n; ++i) {
            ProductRow* row = list.row(int(i));
            const ProductNodeData& d = row->data;
            rows.push_back(row);
            partNos.add(d.partNo);
            types.add(d.typeCode);
            const QString code = matchcode(d.typeCode);
            matchcodes.add(code);
            // A type code that contains kKeySeparator is kept as it is; every other type code is
            // compared by its matchcode.
            matchcodeOrTypes.add(d.typeCode.contains(kKeySeparator) ? QStringView(d.typeCode)
                                                                    : QStringView(code));
            // Only type codes that contain the gap text get a template. Its head and tail are the
            // matchcodes of the parts before and after the gap.
            if (d.typeCode.contains(QLatin1String("    "))) {
                const qsizetype gap = d.typeCode.indexOf(kLengthGap);
                if (gap >= 0) {
                    templates.push_back({i, matchcode(QStringView(d.typeCode).left(gap)),
                                         matchcode(QStringView(d.typeCode).mid(gap + kLengthGap.size()))});
                }
            }
        }
    }

    // Lets rows() tell when this snapshot no longer matches the list.
    quint64 generation;
    std::vector<ProductRow*> rows;
    TextColumn partNos;
    TextColumn types;
    TextColumn matchcodeOrTypes;
    TextColumn matchcodes;
    std::vector<Template> templates;
};

SearchEngine::SearchEngine(ProductList& list, const ProductListExtensions& extensions,
                           const Catalogue& catalogue, SearchView& view, OnlineSearchSteps& online)
    : m_list(list), m_extensions(extensions), m_catalogue(catalogue), m_view(view), m_online(online)
{}

SearchEngine::~SearchEngine() = default;

const SearchEngine::Rows& SearchEngine::rows() const
{
    // The snapshot is rebuilt whenever the list's generation differs, and the old one, along with
    // its row pointers, is dropped.
    if (!m_rows || m_rows->generation != m_list.generation()) {
        m_rows = std::make_unique<Rows>(m_list);
    }
    return *m_rows;
}

QString SearchEngine::normaliseQuery(const QString& query)
{
    QString q = trimBlanksAndControls(query);
    // Trims the query, then drops at most one leading mark of each kind, checked in the order ',
    // -, ". So "'-123" becomes "123", but "-'123" becomes "'123".
    for (const QChar mark : {QChar(u'\''), QChar(u'-'), QChar(u'"')}) {
        if (q.startsWith(mark)) {
            q.remove(0, 1);
        }
    }
    return q;
}

SearchEngine::Located SearchEngine::locate(const QString& query, bool selectMode) const
{
    Located found;
    // A query of nothing but the marks above names no article.
    if (query.isEmpty()) {
        return found;
    }
    const Rows& r = rows();
    const size_t n = r.rows.size();

    // A numeric query never reaches the type passes. If all three numeric passes miss, it returns
    // with no row.
    if (isInteger32(query)) {
        if (ProductRow* row = m_list.findTopLevelRow(query)) {
            found.row = row;
            found.pass = Pass::Exact;
            return found;
        }
        // The prefix pass runs outside select mode only. It takes the first row in display order,
        // so "123" finds part number "12345".
        if (!selectMode) {
            for (size_t i = 0; i < n; ++i) {
                if (r.partNos.startsWith(i, query)) {
                    found.row = r.rows[i];
                    found.pass = Pass::Prefix;
                    return found;
                }
            }
        }
        if (m_extensions.fastTypeMode()) {
            const QList<SearchKeyRef> keys = m_extensions.searchKeys();
            for (const SearchKeyRef& key : keys) {
                // Keys without an ID1 are skipped, and a key matches when it starts with the
                // query.
                if (key.id1.isEmpty() || !key.key.startsWith(query)) {
                    continue;
                }
                // The rows made from a key carry "ID1 | ID2" when the key has a second line; those
                // are the key's rows as much as the ones typed with ID1 alone.
                const QString typeText = key.typeText();
                ProductRow* row = m_list.findInDisplayOrder([&](const ProductRow& candidate) {
                    return candidate.data.typeCode == key.id1 || candidate.data.typeCode == typeText;
                });
                if (row) {
                    found.row = row;
                    found.pass = Pass::SearchKey;
                    return found;
                }
            }
        }
        return found;
    }

    const QString q = query.toUpper();
    const QString a = lettersAndDigits(q);
    QString v;
    // v swaps the decimal mark once, so "2.5" becomes "2,5". A period takes precedence over a
    // comma.
    if (q.contains(u'.')) {
        v = QString(q).replace(u'.', u',');
    } else if (q.contains(u',')) {
        v = QString(q).replace(u',', u'.');
    }

    // Select mode always compares the raw type codes, and only by equality. Otherwise, with the
    // matchcode option, a row matches when its text starts with the query. The swapped form v only
    // ever matches by equality.
    const TextColumn& compared = m_options.matchcode && !selectMode ? r.matchcodeOrTypes : r.types;
    for (size_t i = 0; i < n; ++i) {
        if (r.types.length(i) == 0) {
            continue;
        }
        if ((selectMode ? compared.equals(i, q) : compared.startsWith(i, q)) ||
            (!v.isEmpty() && compared.equals(i, v))) {
            found.row = r.rows[i];
            found.pass = Pass::Type;
            return found;
        }
    }

    // Queries with the build data's excluded fragment or prefixes skip the separator-blind pass.
    bool excluded = q.contains(QLatin1String(builddata::kSeparatorBlindExcludedFragment));
    for (const char* prefix : builddata::kSeparatorBlindExcludedPrefixes) {
        excluded = excluded || q.startsWith(QLatin1String(prefix));
    }
    // Nothing but separators would otherwise match every row without a type code.
    if (!excluded && !a.isEmpty()) {
        for (size_t i = 0; i < n; ++i) {
            if (r.matchcodes.equals(i, a)) {
                found.row = r.rows[i];
                found.pass = Pass::SeparatorBlind;
                return found;
            }
        }
    }

    // The length pass runs in select mode only. With head "AB" and tail "C", the query "AB250C"
    // passes the checks and mid(2, 3) gives length "250". A length with a leading 0 is rejected.
    if (selectMode && !r.templates.empty()) {
        if (a.startsWith(QLatin1String(builddata::kLengthSearchExcludedPrefix))) {
            return found;
        }
        for (const Rows::Template& t : r.templates) {
            if (a.size() <= t.head.size() + t.tail.size() || !a.startsWith(t.head) || !a.endsWith(t.tail)) {
                continue;
            }
            const QString length = a.mid(t.head.size(), a.size() - t.head.size() - t.tail.size());
            if (!length.startsWith(u'0') && isInteger32(length)) {
                found.row = r.rows[t.position];
                found.pass = Pass::Length;
                found.length = length;
                return found;
            }
        }
    }
    return found;
}

ProductRow* SearchEngine::findFirst(const QString& query) const
{
    return locate(normaliseQuery(query), false).row;
}

bool SearchEngine::selectProductByQuery(const QString& query, bool selectMode, bool keepSearchText)
{
    if (query.isEmpty()) {
        return false;
    }
    // Outside select mode, the filters are reset, rows collapsed and the row count recorded before
    // the search, even when it then finds nothing.
    if (!selectMode) {
        m_view.resetFilters();
        m_list.collapseAll();
        m_view.collapseAndUnselectAll();
        m_lastRowCount = m_list.rowCount();
    }
    const QString q = normaliseQuery(query);
    const Located found = locate(q, selectMode);
    if (!found.row) {
        if (selectMode && keepSearchText) {
            m_list.collapseAll();
            m_view.collapseAndUnselectAll();
        }
        return false;
    }

    if (selectMode) {
        const QString& typeCode = found.row->data.typeCode;
        // The fields set depend on the pass. Exact sets id1 and clears id2 unless the search text
        // is kept, and always clears x. Type always sets id1. SeparatorBlind sets id1 only when
        // the typed text does not already start with the type code. Length fills the template and
        // turns keepSearchText off. Prefix and SearchKey leave the fields alone.
        switch (found.pass) {
        case Pass::Exact:
            if (!keepSearchText) {
                m_fields.id1 = typeCode;
                m_fields.id2.clear();
            }
            m_fields.x.clear();
            break;
        case Pass::Type:
            m_fields.id1 = typeCode;
            break;
        case Pass::SeparatorBlind:
            if (!q.toUpper().startsWith(typeCode)) {
                m_fields.id1 = typeCode;
            }
            break;
        case Pass::Length:
            m_fields.x = found.length;
            m_fields.id1 = fillLengthTemplate(typeCode, found.length);
            keepSearchText = false;
            break;
        default:
            break;
        }
    }

    m_view.focusRow(found.row);
    m_view.switchOffColumnFilters();
    if (selectMode) {
        m_view.showArticleDetails(keepSearchText);
        m_view.resetFilters();
        // The row is focused again after resetFilters, so focus is set last.
        m_view.focusRow(found.row);
        m_view.updateTreeForFocus();
    } else {
        m_view.restartHistoryTimer();
    }
    return true;
}

bool SearchEngine::isIdCodePrefix(const QString& text) const
{
    // Only the first two characters are looked up, and text shorter than two characters is never
    // an ID code.
    return text.size() >= 2 &&
           m_catalogue.list(QStringLiteral("LBSTARTIDCODE")).contains(QStringView(text).left(2));
}

bool SearchEngine::tryDecodedAnswer(const QString& answer)
{
    // Tries the Optimal tag first, then Variant, with leading zeros trimmed. The first one that
    // selects a row wins.
    for (const QString& tag : {QStringLiteral("Optimal"), QStringLiteral("Variant")}) {
        if (selectProductByQuery(trimLeadingZeros(tagText(answer, tag)), false, false)) {
            return true;
        }
    }
    return false;
}

bool SearchEngine::idCodeSearch(const QString& text)
{
    if (!isIdCodePrefix(text)) {
        return false;
    }
    IdCodeLines lines = splitIdCode(text);
    // Before any online call, the two lines joined by kKeySeparator are tried as a local type
    // code, but only while the search-key panel is visible.
    if (m_view.searchKeyPanelVisible() &&
        selectProductByQuery(lines.line1 + kKeySeparator + lines.line2, false, true)) {
        m_fields.id1 = lines.line1;
        m_fields.id2 = lines.line2;
        m_fields.id2Visible = !lines.line2.isEmpty();
        m_view.showArticleDetails(false);
        return true;
    }

    const auto decode = [this](const QString& line1, const QString& line2) {
        BusyScope busy;
        // The busy scope lasts only as long as each decode call.
        return m_online.decodeIdCode(line1, line2);
    };
    QString answer = decode(lines.line1, lines.line2);
    bool found = false;
    if (!answer.contains(QLatin1String("ERROR"))) {
        found = tryDecodedAnswer(answer);
    } else {
        // On an error the decimal mark is swapped and the code decoded again. A period in line1
        // becomes a comma; failing that, a comma anywhere in text makes commas in line1 into
        // periods. If that also fails, the stored id2 is tried as the second line.
        bool retry = false;
        if (lines.line1.contains(u'.')) {
            lines.line1.replace(u'.', u',');
            retry = true;
        } else if (text.contains(u',')) {
            lines.line1.replace(u',', u'.');
            retry = true;
        }
        if (retry) {
            answer = decode(lines.line1, lines.line2);
            if (!answer.contains(QLatin1String("ERROR"))) {
                found = tryDecodedAnswer(answer);
            }
        }
        if (!found && !m_fields.id2.isEmpty()) {
            answer = decode(lines.line1, m_fields.id2);
            if (!answer.contains(QLatin1String("ERROR"))) {
                found = tryDecodedAnswer(answer);
            }
        }
    }
    // Success also needs the view to have a focused row afterwards.
    if (!found || !m_view.focusedRow()) {
        return false;
    }
    m_fields.id1 = tagText(answer, QStringLiteral("Part1"));
    m_fields.id2 = tagText(answer, QStringLiteral("Part2"));
    m_fields.x = lengthFromIdLine(lines.line1);
    m_view.showArticleDetails(false);
    return true;
}

void SearchEngine::runLiveSearch(bool fromSearchField)
{
    const QString t = m_fields.id1;
    // A product key is resolved online into id1 and id2. The search then runs as a numeric
    // part-number search or as an ID-code search with the second line joined by a tab, and the
    // function returns without the general search below.
    if (isProductKey(t)) {
        const QString key = trimBlanksAndControls(t).toUpper();
        std::optional<ProductKeyArticle> article;
        {
            BusyScope busy;
            article = m_online.resolveProductKey(key);
        }
        if (!article || article->partNo.isEmpty()) {
            m_view.productKeyNotFound(key);
            return;
        }
        m_fields.id1 = article->id1;
        m_fields.id2 = article->id2;
        const QString second = m_fields.id2.isEmpty() ? QString() : u'\t' + m_fields.id2;
        if (isInteger32(m_fields.id1)) {
            selectProductByQuery(m_fields.id1, false);
        } else {
            idCodeSearch(m_fields.id1 + second);
        }
        m_view.showArticleDetails(true);
        m_view.productKeyFound(key);
        return;
    }

    if (isOrderId(t)) {
        std::optional<ItemsXmlArticle> order;
        {
            BusyScope busy;
            order = m_online.resolveOrderId(t);
        }
        if (order && !order->matNo.isEmpty()) {
            if (!order->orderCode1.isEmpty()) {
                m_fields.id1 = order->orderCode1;
                m_fields.id2 = order->orderCode2;
                m_fields.id2Visible = !order->orderCode2.isEmpty();
            } else if (order->stroke.isEmpty()) {
                m_view.showAppquay(t);
                m_fields.id1 = order->matNo;
                selectProductByQuery(order->matNo, false);
                return;
            } else {
                m_view.clearAppquay();
                const ProductRow* row = m_list.findArticleNode(order->matNo);
                // Length-to-give rows get the stroke filled into their type template, and other
                // rows use the material number. Either way the stroke goes into x.
                if (row && row->data.kindCode == kind::LengthToGive) {
                    m_fields.id1 = fillLengthTemplate(row->data.typeCode, order->stroke);
                } else {
                    m_fields.id1 = order->matNo;
                }
                m_fields.x = order->stroke;
            }
        }
    }

    if (fromSearchField) {
        m_view.hideAppquay();
    }
    // Three attempts follow in order: id1 as typed, its matchcode when that option is on, then an
    // ID-code search when live ID search is on.
    bool found = selectProductByQuery(m_fields.id1, false);
    if (!found && m_options.matchcode) {
        found = selectProductByQuery(matchcode(m_fields.id1), false);
    }
    const QString second = m_fields.id2Visible ? u'\t' + m_fields.id2 : QString();
    if (!found && m_options.liveIdSearch) {
        idCodeSearch(m_fields.id1 + second);
    }
    m_view.showArticleDetails(true);
}

} // namespace kx
