#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace kx {

// One embedded resource or archive entry as an ordered list of lines, with a case-insensitive
// "find first equal" index. The index is built on the first look-up so that lists that are only
// walked by line number cost nothing beyond their decoding.
class CatalogueList
{
public:
    static constexpr int NotFound = -1;

    CatalogueList() = default;
    explicit CatalogueList(QStringList lines);
    // Copies share the lines (implicitly shared) and build their own index when needed.
    CatalogueList(const CatalogueList& other) : m_lines(other.m_lines) {}
    CatalogueList& operator=(const CatalogueList& other)
    {
        if (this != &other) {
            m_lines = other.m_lines;
            m_index.reset();
        }
        return *this;
    }
    CatalogueList(CatalogueList&&) noexcept = default;
    CatalogueList& operator=(CatalogueList&&) noexcept = default;

    int count() const { return m_lines.size(); }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // Line by 0-based number; an empty string outside the list.
    QString line(int index) const { return index >= 0 && index < m_lines.size() ? m_lines.at(index) : QString(); }
    const QStringList& lines() const { return m_lines; }

    // First line equal to text, letter case ignored; NotFound when there is none.
    int indexOf(const QString& text) const;
    bool contains(const QString& text) const { return indexOf(text) != NotFound; }

    // Only for the lists that get fixed build lines appended at load.
    void append(const QString& line);

private:
    void ensureIndex() const;

    QStringList m_lines;
    mutable std::unique_ptr<QHash<QString, int>> m_index;
};

} // namespace kx
