/*
 * Keeps a resource's bytes as they come and builds the line table on the first count() or line
 * access. split() runs once: it reads line breaks straight from Latin-1 or UTF-8 bytes, or from
 * UTF-16 text decoded up front. Lines come out as decoded copies, as views into the kept storage,
 * or, after decodeAll(), as UTF-16 views. Look-ups use an open-addressing table of line numbers
 * keyed by a case-folded hash, built on the first indexOfText() and kept at most half full by
 * append(). Const methods fill all of this through mutable members.
 */
#include "catalogue/cataloguelist.h"

#include <QStringDecoder>

#include <cstring>

namespace kx {

namespace {

char16_t foldChar(char16_t c)
{
    // ASCII letters are folded by hand and everything else by Qt's case folding. A Latin-1 byte
    // widened to char16_t is its own code point, so a character folds the same whichever storage
    // it came from.
    if (c < 0x80) {
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    return QChar(c).toCaseFolded().unicode();
}

constexpr size_t kHashStart = 1469598103934665603ull;
constexpr size_t kHashPrime = 1099511628211ull;

// FNV-1a over the case-folded UTF-16 units, so that equal-ignoring-case lines collide whatever
// form their text is kept in.
template <typename Unit>
size_t hashUnits(const Unit* data, qsizetype size)
{
    size_t hash = kHashStart;
    for (qsizetype i = 0; i < size; ++i) {
        hash = (hash ^ foldChar(char16_t(data[i]))) * kHashPrime;
    }
    return hash;
}

bool isAscii(QUtf8StringView text)
{
    for (const char c : text) {
        if (uchar(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

// Builds a list already in UTF-16 storage by joining all lines without separators. Lines "ab" and
// "cde" give text "abcde" and spans (0,2) and (2,3). The encoding stays None, so split() does
// nothing for it.
CatalogueList::CatalogueList(const QStringList& lines)
{
    qsizetype total = 0;
    for (const QString& line : lines) {
        total += line.size();
    }
    m_text.reserve(total);
    m_lines.reserve(size_t(lines.size()));
    for (const QString& line : lines) {
        m_lines.push_back({quint32(m_text.size()), quint32(line.size())});
        m_text += line;
    }
}

CatalogueList::CatalogueList(const CatalogueList& other)
    : m_storage(other.m_storage), m_encoding(other.m_encoding), m_bytes(other.m_bytes), m_begin(other.m_begin),
      m_text(other.m_text), m_lines(other.m_lines)
{
}

CatalogueList& CatalogueList::operator=(const CatalogueList& other)
{
    if (this != &other) {
        m_storage = other.m_storage;
        m_encoding = other.m_encoding;
        m_bytes = other.m_bytes;
        m_begin = other.m_begin;
        m_text = other.m_text;
        m_lines = other.m_lines;
        // The list's own index pointed at its old lines, so it is dropped and the next look-up
        // rebuilds it from the copied ones.
        m_index.clear();
    }
    return *this;
}

CatalogueList CatalogueList::fromResource(const QByteArray& bytes)
{
    CatalogueList list;
    list.m_bytes = bytes;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        list.m_encoding = Encoding::Utf8;
        list.m_begin = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        list.m_encoding = Encoding::Utf16le;
        list.m_begin = 2;
    } else {
        list.m_encoding = Encoding::Latin1;
    }
    return list;
}

void CatalogueList::split() const
{
    // The work is done at most once: the method ends by setting m_encoding to None, and every
    // later call returns here. Lists built from a QStringList start at None too.
    switch (m_encoding) {
    case Encoding::None:
        return;
    case Encoding::Utf16le: {
        // UTF-16 cannot be split by bytes, so the body after the mark is decoded into m_text first
        // and then split as text.
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        m_text = decoder.decode(QByteArrayView(m_bytes).sliced(m_begin));
        m_storage = Storage::Utf16;
        splitText();
        break;
    }
    case Encoding::Latin1:
    case Encoding::Utf8:
        splitBytes();
        break;
    }
    m_encoding = Encoding::None;
}

void CatalogueList::splitBytes() const
{
    const char* data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    // Line breaks are ASCII bytes, which never occur inside a UTF-8 sequence, so the lines can be
    // found without decoding. Catalogue lines are short: one cheap test per byte beats a library
    // search per line.
    qsizetype start = m_begin;
    for (qsizetype i = m_begin; i < size; ++i) {
        const uchar c = uchar(data[i]);
        // Skips every byte except CR and LF. Testing c > '\r' first lets most bytes leave after
        // one comparison.
        if (c > '\r' || (c != '\r' && c != '\n')) {
            continue;
        }
        // Bytes "a\r\nb" with m_begin 0 give span (0,1) at the CR, skip the LF, then give the tail
        // span (3,1). A final break leaves start == size, so there is no empty last line.
        m_lines.push_back({quint32(start), quint32(i - start)});
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        m_lines.push_back({quint32(start), quint32(size - start)});
    }
    // UTF-8 that is all ASCII reads byte for byte.
    m_storage = Storage::Latin1;
    // The bytes from m_begin are ORed together eight at a time. Only a set top bit in some byte
    // switches the list to Utf8 storage.
    if (m_encoding == Encoding::Utf8) {
        quint64 high = 0;
        qsizetype i = m_begin;
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            std::memcpy(&word, data + i, 8);
            high |= word;
        }
        for (; i < size; ++i) {
            high |= uchar(data[i]);
        }
        if (high & 0x8080808080808080ull) {
            m_storage = Storage::Utf8;
        }
    }
}

void CatalogueList::splitText() const
{
    const QChar* data = m_text.constData();
    const qsizetype size = m_text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c == u'\r' || c == u'\n') {
            m_lines.push_back({quint32(start), quint32(i - start)});
            if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < size) {
        m_lines.push_back({quint32(start), quint32(size - start)});
    }
}

void CatalogueList::decodeAll() const
{
    split();
    if (m_storage == Storage::Utf16) {
        return;
    }
    // The bytes stay: views handed out by lineText() keep pointing into them.
    QString text;
    std::vector<Span> lines;
    lines.reserve(m_lines.size());
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const QString decoded = line(i);
        lines.push_back({quint32(text.size()), quint32(decoded.size())});
        text += decoded;
    }
    m_text = std::move(text);
    m_lines = std::move(lines);
    m_storage = Storage::Utf16;
}

QString CatalogueList::line(int index) const
{
    if (index < 0 || index >= count()) {
        return {};
    }
    const Span& span = m_lines[size_t(index)];
    switch (m_storage) {
    case Storage::Latin1:
        return QString::fromLatin1(bytesAt(span), span.length);
    case Storage::Utf8:
        return QString::fromUtf8(bytesAt(span), span.length);
    case Storage::Utf16:
        break;
    }
    return m_text.mid(span.start, span.length);
}

QAnyStringView CatalogueList::lineText(int index) const
{
    if (index < 0 || index >= count()) {
        return QStringView();
    }
    const Span& span = m_lines[size_t(index)];
    switch (m_storage) {
    case Storage::Latin1:
        return QLatin1StringView(bytesAt(span), span.length);
    case Storage::Utf8:
        return QUtf8StringView(bytesAt(span), span.length);
    case Storage::Utf16:
        break;
    }
    return QStringView(m_text).mid(span.start, span.length);
}

int CatalogueList::lineNumber(int index, bool* ok) const
{
    // The fast path takes only one-byte storage with 1 to 9 digits and nothing else, so the value
    // stays below 1,000,000,000 and fits in an int. For example, "042" gives 42. Signs, spaces,
    // empty lines and longer lines go to QString::toInt.
    if (index >= 0 && index < count() && m_storage == Storage::Latin1) {
        // Plain digits are by far the most common case and need no decoded copy.
        const Span& span = m_lines[size_t(index)];
        const char* digits = bytesAt(span);
        if (span.length > 0 && span.length <= 9) {
            int value = 0;
            quint32 i = 0;
            for (; i < span.length && digits[i] >= '0' && digits[i] <= '9'; ++i) {
                value = value * 10 + (digits[i] - '0');
            }
            if (i == span.length) {
                if (ok) {
                    *ok = true;
                }
                return value;
            }
        }
    }
    return line(index).toInt(ok);
}

QStringView CatalogueList::lineView(int index) const
{
    if (index < 0 || index >= count()) {
        return {};
    }
    // Decodes the whole list on the first call so that a QStringView can point into m_text.
    decodeAll();
    const Span& span = m_lines[size_t(index)];
    return QStringView(m_text).mid(span.start, span.length);
}

QStringList CatalogueList::lines() const
{
    QStringList result;
    result.reserve(count());
    for (int i = 0; i < count(); ++i) {
        result.append(line(i));
    }
    return result;
}

size_t CatalogueList::foldedHash(QAnyStringView text)
{
    // Equal text hashes equal whatever its storage. UTF-16 units are hashed directly and Latin-1
    // bytes as code points. ASCII-only UTF-8 is hashed as bytes, and other UTF-8 after decoding to
    // UTF-16.
    return text.visit([](auto view) -> size_t {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            return hashUnits(view.utf16(), view.size());
        } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
            return hashUnits(reinterpret_cast<const uchar*>(view.data()), view.size());
        } else {
            if (isAscii(view)) {
                return hashUnits(reinterpret_cast<const uchar*>(view.data()), view.size());
            }
            const QString decoded = view.toString();
            return hashUnits(decoded.utf16(), decoded.size());
        }
    });
}

void CatalogueList::insertIntoIndex(int line) const
{
    // Uses linear probing over a power-of-two table: the mask wraps the slot. The table is at most
    // half full, so an empty slot ends every probe.
    const size_t mask = m_index.size() - 1;
    const QAnyStringView text = lineText(line);
    for (size_t slot = foldedHash(text) & mask;; slot = (slot + 1) & mask) {
        const int existing = m_index[slot];
        if (existing < 0) {
            m_index[slot] = line;
            return;
        }
        if (QAnyStringView::compare(lineText(existing), text, Qt::CaseInsensitive) == 0) {
            return; // the first occurrence stays
        }
    }
}

void CatalogueList::ensureIndex() const
{
    if (!m_index.empty()) {
        return;
    }
    // Picks the smallest power of two, at least 16, that is not below twice the line count. For
    // 100 lines the loop goes 16, 32, 64, 128, 256 and stops at 256.
    size_t capacity = 16;
    while (capacity < size_t(count()) * 2) {
        capacity *= 2;
    }
    m_index.assign(capacity, -1);
    // Lines go in in order, so among lines equal ignoring case the lowest line number is the one
    // found.
    for (int i = 0; i < count(); ++i) {
        insertIntoIndex(i);
    }
}

int CatalogueList::indexOfText(QAnyStringView text) const
{
    ensureIndex();
    const size_t mask = m_index.size() - 1;
    for (size_t slot = foldedHash(text) & mask;; slot = (slot + 1) & mask) {
        const int line = m_index[slot];
        if (line < 0) {
            return NotFound;
        }
        if (QAnyStringView::compare(lineText(line), text, Qt::CaseInsensitive) == 0) {
            return line;
        }
    }
}

void CatalogueList::append(const QString& line)
{
    // The new line is UTF-16, so the list is converted first and the new span points into m_text
    // like all the others.
    decodeAll();
    m_lines.push_back({quint32(m_text.size()), quint32(line.size())});
    m_text += line;
    if (!m_index.empty()) {
        // Keeps the table at most half full. With a 256-slot index, the 129th line gives 258 > 256
        // and drops the index.
        if (m_lines.size() * 2 > m_index.size()) {
            m_index.clear(); // rebuilt at the next look-up
        } else {
            insertIntoIndex(count() - 1);
        }
    }
}

} // namespace kx
