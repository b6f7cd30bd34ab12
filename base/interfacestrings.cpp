/*
 * Maps a language entry and a string number to one line of a flat table, which is read through a
 * callback.
 */
#include "base/interfacestrings.h"

namespace kx {

InterfaceStrings::InterfaceStrings(qsizetype lineCount, LineReader line)
    : m_lineCount(lineCount), m_line(std::move(line))
{}

InterfaceStrings::InterfaceStrings(const QStringList& lines)
    : m_lineCount(lines.size()), m_line([lines](qsizetype i) { return lines.at(i); })
{}

QString InterfaceStrings::string(int entry, int n) const
{
    if (entry < 0 || entry >= kLanguageEntries) {
        return {};
    }
    const qsizetype line = entry * linesPerLanguage() + n;
    if (line < 0 || line >= m_lineCount) {
        return {};
    }
    return m_line(line);
}

} // namespace kx
