#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kx {

// The interface strings are one table of lines: one block per language entry, the blocks of equal
// length, the entry also being the item index of the language box. Line n of a block is string n
// of that language (base/stringnumbers.h names the ones code refers to).
inline constexpr int kLanguageEntries = 67;

// Reads the strings of one entry out of the whole table. The table may be held in any list of
// lines: the reader only needs the count and a way to read line i. The length of a block is the
// count divided by the number of entries (not a constant of the program, so that a longer table
// needs no new build of the logic).
class InterfaceStrings
{
public:
    // Line i of the whole table; only asked for 0 <= i < lineCount.
    using LineReader = std::function<QString(qsizetype)>;

    InterfaceStrings(qsizetype lineCount, LineReader line);
    explicit InterfaceStrings(const QStringList& lines);

    qsizetype lineCount() const { return m_lineCount; }
    qsizetype linesPerLanguage() const { return m_lineCount / kLanguageEntries; }
    // Whether string n exists in every block (the table is long enough).
    bool hasString(int n) const { return n >= 0 && n < linesPerLanguage(); }

    // String n of an entry: empty when no entry is chosen (outside 0..66) and beyond the table.
    QString string(int entry, int n) const;

private:
    qsizetype m_lineCount;
    LineReader m_line;
};

} // namespace kx
