#include "catalogue/cataloguelist.h"

#include <QStringDecoder>

namespace kx {

namespace {

char16_t foldChar(char16_t c)
{
    if (c < 0x80) {
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    return QChar(c).toCaseFolded().unicode();
}

bool equalFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size()) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && foldChar(a[i].unicode()) != foldChar(b[i].unicode())) {
            return a.compare(b, Qt::CaseInsensitive) == 0;
        }
    }
    return true;
}

} // namespace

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

CatalogueList CatalogueList::fromResource(const QByteArray& bytes)
{
    CatalogueList list;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        list.m_text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        list.m_text = decoder.decode(QByteArrayView(bytes.constData() + 2, bytes.size() - 2));
    } else {
        list.m_text = QString::fromLatin1(bytes);
    }
    const QChar* data = list.m_text.constData();
    const qsizetype size = list.m_text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c == u'\r' || c == u'\n') {
            list.m_lines.push_back({quint32(start), quint32(i - start)});
            if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < size) {
        list.m_lines.push_back({quint32(start), quint32(size - start)});
    }
    return list;
}

CatalogueList& CatalogueList::operator=(const CatalogueList& other)
{
    if (this != &other) {
        m_text = other.m_text;
        m_lines = other.m_lines;
        m_index.clear();
    }
    return *this;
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

size_t CatalogueList::foldedHash(QStringView text)
{
    // FNV-1a over the case-folded characters, so that equal-ignoring-case lines collide.
    size_t hash = 1469598103934665603ull;
    for (const QChar c : text) {
        hash = (hash ^ foldChar(c.unicode())) * 1099511628211ull;
    }
    return hash;
}

void CatalogueList::insertIntoIndex(int line) const
{
    const size_t mask = m_index.size() - 1;
    const QStringView text = lineView(line);
    for (size_t slot = foldedHash(text) & mask;; slot = (slot + 1) & mask) {
        const int existing = m_index[slot];
        if (existing < 0) {
            m_index[slot] = line;
            return;
        }
        if (equalFolded(lineView(existing), text)) {
            return; // the first occurrence stays
        }
    }
}

void CatalogueList::ensureIndex() const
{
    if (!m_index.empty()) {
        return;
    }
    size_t capacity = 16;
    while (capacity < m_lines.size() * 2) {
        capacity *= 2;
    }
    m_index.assign(capacity, -1);
    for (int i = 0; i < count(); ++i) {
        insertIntoIndex(i);
    }
}

int CatalogueList::indexOf(QStringView text) const
{
    ensureIndex();
    const size_t mask = m_index.size() - 1;
    for (size_t slot = foldedHash(text) & mask;; slot = (slot + 1) & mask) {
        const int line = m_index[slot];
        if (line < 0) {
            return NotFound;
        }
        if (equalFolded(lineView(line), text)) {
            return line;
        }
    }
}

void CatalogueList::append(const QString& line)
{
    m_lines.push_back({quint32(m_text.size()), quint32(line.size())});
    m_text += line;
    if (!m_index.empty()) {
        if (m_lines.size() * 2 > m_index.size()) {
            m_index.clear(); // rebuilt at the next look-up
        } else {
            insertIntoIndex(count() - 1);
        }
    }
}

} // namespace kx
