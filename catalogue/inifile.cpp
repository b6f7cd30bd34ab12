#include "catalogue/inifile.h"

#include "base/ansitext.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace kx {

QString decodeTextFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    }
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(QByteArrayView(bytes.constData() + 2, bytes.size() - 2));
    }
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
    if (ok) {
        *ok = true;
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return parse(decodeTextFile(file.readAll()).split(lineBreak));
}

IniFile IniFile::parse(const QStringList& lines)
{
    IniFile ini;
    Section* current = nullptr;
    for (const QString& text : lines) {
        // A byte-order mark left inside a file (two files joined) is no part of its line.
        const QString raw = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = &ini.m_sections[line.mid(1, line.size() - 2).trimmed().toLower()];
            continue;
        }
        if (!current) {
            continue;
        }
        current->lines.append(raw);
        const qsizetype equals = raw.indexOf(u'=');
        if (equals > 0) {
            const QString key = raw.left(equals).trimmed();
            const QString lower = key.toLower();
            if (!current->values.contains(lower)) {
                current->values.insert(lower, raw.mid(equals + 1));
                current->keyOrder.append(key);
            }
        }
    }
    return ini;
}

bool IniFile::hasSection(const QString& section) const
{
    return m_sections.contains(section.toLower());
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const auto it = m_sections.constFind(section.toLower());
    if (it == m_sections.constEnd()) {
        return defaultValue;
    }
    return it->values.value(key.toLower(), defaultValue);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    const auto it = m_sections.constFind(section.toLower());
    return it != m_sections.constEnd() && it->values.contains(key.toLower());
}

QStringList IniFile::sectionLines(const QString& section) const
{
    return m_sections.value(section.toLower()).lines;
}

QStringList IniFile::keys(const QString& section) const
{
    return m_sections.value(section.toLower()).keyOrder;
}

} // namespace kx
