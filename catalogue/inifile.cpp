/*
 * Reads ini-style text files. decodeTextFile picks an encoding, splitLines breaks the text into
 * lines, and parse groups the raw lines under lower-cased section names. Key look-ups index a
 * section's lines on first use, so values are built only for sections that are read.
 */
#include "catalogue/inifile.h"

#include "base/ansitext.h"

#include <QFile>
#include <QStringDecoder>

namespace kx {

QString decodeTextFile(const QByteArray& bytes)
{
    // Tests in this order: UTF-8 mark, UTF-16LE mark, then strict UTF-8. Bytes that are not valid
    // UTF-8 go to fromWindows1252.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    }
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(QByteArrayView(bytes.constData() + 2, bytes.size() - 2));
    }
    // A stateless decoder reports invalid bytes through hasError() after this single call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    return fromWindows1252(bytes);
}

IniFile IniFile::load(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok) {
            *ok = false;
        }
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (ok) {
        // A read that broke off leaves what came before it: the caller decides what to do with it.
        *ok = file.error() == QFileDevice::NoError;
    }
    return parse(splitLines(decodeTextFile(bytes)));
}

QStringList splitLines(const QString& text)
{
    // CR LF, LF or CR; by hand, because a regular expression costs much more on big files.
    QStringList lines;
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\n' && c != u'\r') {
            continue;
        }
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    // The text after the last break is always added, even when empty: "a\n" gives "a" and "".
    // parse() then skips the empty line.
    lines.append(text.mid(start));
    return lines;
}

IniFile IniFile::parse(const QStringList& lines)
{
    IniFile ini;
    Section* current = nullptr;
    for (const QString& text : lines) {
        // A byte-order mark left inside a file (two files joined) is no part of its line.
        const QString raw = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
        const QString line = raw.trimmed();
        // Blank lines and lines starting with ';' or '#' are skipped.
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Names are trimmed and lowered, so "[ Settings ]" and "[settings]" reach the same
            // section. A repeated header goes on filling that section. Lines before the first
            // header are dropped.
            current = &ini.m_sections[line.mid(1, line.size() - 2).trimmed().toLower()];
            continue;
        }
        if (current) {
            // The untrimmed line is kept, and sectionLines() returns it as written.
            current->lines.append(raw);
        }
    }
    return ini;
}

void IniFile::Section::index() const
{
    if (indexed) {
        return;
    }
    indexed = true;
    // The first occurrence of a key wins, compared ignoring case, and keyOrder keeps the key's own
    // spelling. The value is everything after the first '=', untrimmed. A line starting with '='
    // has no key.
    for (const QString& raw : lines) {
        const qsizetype equals = raw.indexOf(u'=');
        if (equals > 0) {
            const QString key = raw.left(equals).trimmed();
            const QString lower = key.toLower();
            if (!values.contains(lower)) {
                values.insert(lower, raw.mid(equals + 1));
                keyOrder.append(key);
            }
        }
    }
}

const IniFile::Section* IniFile::section(const QString& name) const
{
    const auto it = m_sections.constFind(name.toLower());
    if (it == m_sections.constEnd()) {
        return nullptr;
    }
    it->index();
    return &*it;
}

bool IniFile::hasSection(const QString& section) const
{
    // Unlike section(), this does not build the section's index.
    return m_sections.contains(section.toLower());
}

QString IniFile::value(const QString& name, const QString& key, const QString& defaultValue) const
{
    const Section* s = section(name);
    return s ? s->values.value(key.toLower(), defaultValue) : defaultValue;
}

bool IniFile::contains(const QString& name, const QString& key) const
{
    const Section* s = section(name);
    return s && s->values.contains(key.toLower());
}

QStringList IniFile::sectionLines(const QString& section) const
{
    const auto it = m_sections.constFind(section.toLower());
    return it == m_sections.constEnd() ? QStringList() : it->lines;
}

QStringList IniFile::keys(const QString& name) const
{
    const Section* s = section(name);
    return s ? s->keyOrder : QStringList();
}

} // namespace kx
