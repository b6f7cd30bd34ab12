#include "catalogue/cataloguelist.h"

namespace kx {

namespace {
QString foldCase(const QString& text)
{
    return text.toCaseFolded();
}
} // namespace

CatalogueList::CatalogueList(QStringList lines) : m_lines(std::move(lines)) {}

int CatalogueList::indexOf(const QString& text) const
{
    ensureIndex();
    return m_index->value(foldCase(text), NotFound);
}

void CatalogueList::append(const QString& line)
{
    m_lines.append(line);
    if (m_index) {
        const QString key = foldCase(line);
        if (!m_index->contains(key)) {
            m_index->insert(key, m_lines.size() - 1);
        }
    }
}

void CatalogueList::ensureIndex() const
{
    if (m_index) {
        return;
    }
    auto index = std::make_unique<QHash<QString, int>>();
    index->reserve(m_lines.size());
    // Walk backwards so that the first occurrence of a duplicate wins.
    for (int i = m_lines.size() - 1; i >= 0; --i) {
        index->insert(foldCase(m_lines.at(i)), i);
    }
    m_index = std::move(index);
}

} // namespace kx
