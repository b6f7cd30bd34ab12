#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace kx {

// A plain ini-style text file as the data files beside the program are written: "[Section]"
// headers and "key=value" lines, section and key names without regard to case, values taken
// verbatim (no escapes, commas and backslashes are ordinary characters). Lines of a section that
// are not "key=value" are kept as value lines for lists such as product lines.
class IniFile
{
public:
    IniFile() = default;
    // Reads and decodes a file (byte-order mark, else UTF-8 when valid, else Windows-1252). ok
    // is false when the file could not be opened (nothing read) or the read broke off (what was
    // read before is kept).
    static IniFile load(const QString& path, bool* ok = nullptr);
    static IniFile parse(const QStringList& lines);

    bool hasSection(const QString& section) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& section, const QString& key) const;
    // Every line of a section in file order, excluding blank lines and comments (";" or "#").
    QStringList sectionLines(const QString& section) const;
    QStringList keys(const QString& section) const;

private:
    struct Section
    {
        QStringList lines;
        // Built on the first key lookup: data sections of many thousand lines are only ever read
        // as lines, and indexing them would cost most of the start.
        mutable bool indexed = false;
        mutable QStringList keyOrder;
        mutable QHash<QString, QString> values; // lower-case key -> value; the first line wins
        void index() const;
    };
    const Section* section(const QString& name) const;
    QHash<QString, Section> m_sections; // lower-case name
};

// The lines of a text, split at CR LF, LF or CR.
QStringList splitLines(const QString& text);

// Decodes text-file bytes: UTF-8 or UTF-16LE by their marks, else UTF-8 when the bytes are valid
// UTF-8, else Windows-1252 (the code page the files are written in on Windows).
QString decodeTextFile(const QByteArray& bytes);

} // namespace kx
