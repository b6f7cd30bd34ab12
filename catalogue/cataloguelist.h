#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace kx {

// One embedded resource or archive entry as an ordered list of lines, with a case-insensitive
// "find first equal" index. The lines stay inside the decoded text and are addressed by offsets,
// which keeps the ~900,000 lines of the catalogue at a fraction of the memory that one string
// per line would take. The index is built on the first look-up, so lists that are only walked by
// line number cost nothing beyond their decoding.
class CatalogueList
{
public:
    static constexpr int NotFound = -1;

    CatalogueList() = default;
    explicit CatalogueList(const QStringList& lines);
    // Decodes resource bytes (marks, line breaks) straight into a list.
    static CatalogueList fromResource(const QByteArray& bytes);

    // Copies share the text (implicitly shared) and build their own index when needed.
    CatalogueList(const CatalogueList& other) : m_text(other.m_text), m_lines(other.m_lines) {}
    CatalogueList& operator=(const CatalogueList& other);
    CatalogueList(CatalogueList&&) noexcept = default;
    CatalogueList& operator=(CatalogueList&&) noexcept = default;

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }

    // Line by 0-based number; empty outside the list.
    QStringView lineView(int index) const
    {
        if (index < 0 || index >= count()) {
            return {};
        }
        const Span& span = m_lines[size_t(index)];
        return QStringView(m_text).mid(span.start, span.length);
    }
    QString line(int index) const { return lineView(index).toString(); }
    QStringList lines() const;

    // First line equal to text, letter case ignored; NotFound when there is none.
    int indexOf(QStringView text) const;
    int indexOf(const QString& text) const { return indexOf(QStringView(text)); }
    bool contains(QStringView text) const { return indexOf(text) != NotFound; }
    bool contains(const QString& text) const { return indexOf(QStringView(text)) != NotFound; }

    // Only for the lists that get fixed build lines appended at load.
    void append(const QString& line);

private:
    struct Span
    {
        quint32 start;
        quint32 length;
    };
    static size_t foldedHash(QStringView text);
    void ensureIndex() const;
    void insertIntoIndex(int line) const;

    QString m_text;
    std::vector<Span> m_lines;
    // Open addressing over line numbers (-1 = empty slot); size a power of two.
    mutable std::vector<int> m_index;
};

} // namespace kx
