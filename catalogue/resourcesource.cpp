/*
 * Reads and writes the packed resource blob and provides three resource sources behind one
 * interface. EmbeddedResources parses the blob's header once into an index keyed by upper-case
 * name and later returns views into the blob; FolderResources indexes a folder's files by
 * upper-cased base name and reads them on demand; MapResources looks names up in an in-memory
 * hash. packResources writes the format EmbeddedResources parses.
 */
#include "catalogue/resourcesource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace kx {

namespace {
constexpr char kMagic[4] = {'K', 'X', 'R', 'C'};

template <typename T>
bool readLe(const char* data, qsizetype size, qsizetype& pos, T& value)
{
    // Comparing against size - pos avoids overflowing pos + sizeof(T); pos advances only on
    // success.
    if (pos < 0 || size - pos < qsizetype(sizeof(T))) {
        return false;
    }
    value = qFromLittleEndian<T>(data + pos);
    pos += sizeof(T);
    return true;
}
} // namespace

EmbeddedResources::EmbeddedResources(const char* data, qsizetype size) : m_data(data)
{
    // Eight bytes are the magic plus the u32 entry count.
    if (size < 8 || std::memcmp(data, kMagic, 4) != 0) {
        return;
    }
    qsizetype pos = 4;
    quint32 count = 0;
    if (!readLe(data, size, pos, count)) {
        return;
    }
    for (quint32 i = 0; i < count; ++i) {
        quint32 nameLength = 0;
        if (!readLe(data, size, pos, nameLength) || size - pos < qsizetype(nameLength)) {
            // One truncated or out-of-range entry discards all entries, leaving an empty source
            // with isValid() false.
            m_entries.clear();
            return;
        }
        Entry entry;
        entry.name = QString::fromLatin1(data + pos, nameLength);
        pos += nameLength;
        quint64 offset = 0;
        quint64 length = 0;
        // Offset is checked first so that length can be compared with the remaining bytes without
        // overflow: with size 100, offset 90 and length 20, 20 > 10 rejects the blob.
        if (!readLe(data, size, pos, offset) || !readLe(data, size, pos, length) || offset > quint64(size) ||
            length > quint64(size) - offset) {
            m_entries.clear();
            return;
        }
        entry.offset = qsizetype(offset);
        entry.size = qsizetype(length);
        // Names differing only in case share a key; the later entry wins.
        m_entries.insert(entry.name.toUpper(), entry);
    }
    m_valid = true;
}

std::optional<QByteArray> EmbeddedResources::read(const QString& name) const
{
    const auto it = m_entries.constFind(name.toUpper());
    if (it == m_entries.constEnd()) {
        return std::nullopt;
    }
    // fromRawData does not copy, so the returned bytes stay valid only while the blob does.
    return QByteArray::fromRawData(m_data + it->offset, it->size);
}

QStringList EmbeddedResources::names() const
{
    QStringList result;
    for (const Entry& entry : m_entries) {
        result.append(entry.name);
    }
    result.sort();
    return result;
}

FolderResources::FolderResources(const QString& folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // completeBaseName drops only the last extension, so "A.B.TXT" is keyed "A.B"; files
        // sharing a base name overwrite each other in name order.
        m_files.insert(file.completeBaseName().toUpper(), file.absoluteFilePath());
    }
}

std::optional<QByteArray> FolderResources::read(const QString& name) const
{
    const auto it = m_files.constFind(name.toUpper());
    if (it == m_files.constEnd()) {
        return std::nullopt;
    }
    QFile file(*it);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

QStringList FolderResources::names() const
{
    // These are the upper-cased keys, not the files' own spelling.
    QStringList result = m_files.keys();
    result.sort();
    return result;
}

std::optional<QByteArray> MapResources::read(const QString& name) const
{
    const auto it = m_data.constFind(name.toUpper());
    if (it == m_data.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QByteArray packResources(const QList<QPair<QString, QByteArray>>& entries)
{
    QByteArray header;
    header.append(kMagic, 4);
    auto appendLe = [&header](auto value) {
        char buffer[sizeof(value)];
        qToLittleEndian(value, buffer);
        header.append(buffer, sizeof(value));
    };
    appendLe(quint32(entries.size()));
    // Header size is 8 plus, per entry, 4 + name bytes + 16; one entry named "ab" puts its data at
    // offset 30.
    qsizetype headerSize = 8;
    for (const auto& entry : entries) {
        headerSize += 4 + entry.first.toLatin1().size() + 16;
    }
    quint64 offset = quint64(headerSize);
    for (const auto& entry : entries) {
        const QByteArray name = entry.first.toUpper().toLatin1();
        appendLe(quint32(name.size()));
        header.append(name);
        appendLe(offset);
        appendLe(quint64(entry.second.size()));
        // Data is appended below in the same order, so the offsets run on consecutively.
        offset += quint64(entry.second.size());
    }
    QByteArray blob = header;
    for (const auto& entry : entries) {
        blob.append(entry.second);
    }
    return blob;
}

} // namespace kx
