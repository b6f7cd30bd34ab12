/*
 * Turns a list of entries and its 20 column widths into a little-endian byte stream and back, and
 * saves or loads that stream as a file. Each entry is written as its quantity, the constant 20,
 * the first seven sub-items, customer part number, packing unit, link, one link-flag byte and the
 * colour as text; the widths follow all entries. Reading goes back through StreamReader, fills
 * additional information from the lookup and numbers entries from 1, so sub-items not in the
 * stream start out empty. Every read problem is a thrown PartsListReadError, while saving reports
 * problems as a returned message.
 */
#include "partslist/partslistfile.h"

#include "search/productlistextensions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace kx {

namespace {

// Sub-items that the stream carries, in stream order after the quantity and the count.
constexpr int kStoredLeadingSubItems = 7; // part number .. remarks

void putInt(QByteArray& out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The length is the UTF-8 byte count, not the character count: "é" is written as length 2 and two
// bytes.
void putString(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    putInt(out, qint32(utf8.size()));
    out.append(utf8);
}

// Reads the stream the way the format defines it: a string whose length does not fit is empty,
// a number that runs past the end is an error.
class StreamReader
{
public:
    // Only a reference is kept, so the byte array must outlive the reader.
    explicit StreamReader(const QByteArray& bytes) : m_bytes(bytes) {}

    qint32 readInt(const char* what)
    {
        if (remaining() < 4) {
            throw PartsListReadError(
                QStringLiteral("The parts list ends unexpectedly (reading %1 at byte %2).")
                    .arg(QLatin1String(what))
                    .arg(m_pos));
        }
        const qint32 value = qFromLittleEndian<qint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return value;
    }

    quint8 readByte(const char* what)
    {
        if (remaining() < 1) {
            throw PartsListReadError(
                QStringLiteral("The parts list ends unexpectedly (reading %1 at byte %2).")
                    .arg(QLatin1String(what))
                    .arg(m_pos));
        }
        return quint8(m_bytes.at(m_pos++));
    }

    // With fewer than 4 bytes left nothing is consumed. A length of 0 or less, or one longer than
    // what remains, consumes only the 4 length bytes and reading resumes right after them.
    QString readString()
    {
        if (remaining() < 4) {
            return {};
        }
        const qint32 length = readInt("a text length");
        if (length <= 0 || length > remaining()) {
            return {};
        }
        const QString text = QString::fromUtf8(m_bytes.constData() + m_pos, length);
        m_pos += length;
        return text;
    }

    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    qsizetype position() const { return m_pos; }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

} // namespace

// The lambda holds `extensions` by reference, so it must not be called after that object is gone.
AddInfoLookup addInfoLookup(const ProductListExtensions& extensions)
{
    return [&extensions](const QString& partNo, int i) {
        return extensions.addInfo(partNo, i);
    };
}

QByteArray writePartsListStream(const std::vector<PartsListEntry>& entries, const ColumnWidths& widths)
{
    QByteArray out;
    // Most entries are a few hundred bytes; one allocation up front keeps big lists cheap.
    out.reserve(qsizetype(entries.size()) * 160 + 96);
    putInt(out, qint32(entries.size()));
    for (const PartsListEntry& entry : entries) {
        putString(out, entry.quantity);
        // The column count is written for the format; the reader skips it without checking its
        // value.
        putInt(out, sub::Count);
        for (int i = 0; i < kStoredLeadingSubItems; ++i) {
            putString(out, entry.at(i));
        }
        putString(out, entry.at(sub::CustPartNo));
        putString(out, entry.at(sub::PackingUnit));
        putString(out, entry.links.link);
        out.append(char(entry.links.useLink));
        putString(out, colorToText(entry.links.color));
    }
    // Exactly 20 widths follow the entries; readPartsListStream expects them and nothing more.
    for (int column = 0; column < 20; ++column) {
        putInt(out, widths[size_t(column)]);
    }
    return out;
}

PartsListStreamContent readPartsListStream(const QByteArray& bytes, const AddInfoLookup& lookup)
{
    StreamReader reader(bytes);
    PartsListStreamContent content;
    const qint32 count = reader.readInt("the number of entries");
    // An empty list stops here, so its widths stay at their defaults and any further bytes are not
    // looked at.
    if (count == 0) {
        return content;
    }
    // The writer never produces a negative count; such a stream is not a parts list, and
    // emptying the user's list because of it would lose work.
    if (count < 0) {
        throw PartsListReadError(QStringLiteral("This is not a parts list (entry count %1).").arg(count));
    }
    for (qint32 n = 0; n < count; ++n) {
        PartsListEntry entry;
        entry.quantity = reader.readString();
        reader.readInt("the number of columns");
        for (int i = 0; i < kStoredLeadingSubItems; ++i) {
            entry.at(i) = reader.readString();
        }
        entry.at(sub::CustPartNo) = reader.readString();
        entry.at(sub::PackingUnit) = reader.readString();
        entry.links.link = reader.readString();
        entry.links.useLink = reader.readByte("a link flag");
        const QString colourText = reader.readString();
        const std::optional<quint32> colour = colorFromText(colourText);
        // Failing here stops the whole load instead of giving one entry a guessed colour; the
        // message shows at most the first 40 characters.
        if (!colour) {
            throw PartsListReadError(
                QStringLiteral("Entry %1 of the parts list has an unreadable colour \"%2\".")
                    .arg(n + 1)
                    .arg(colourText.left(40)));
        }
        entry.links.color = *colour;
        // Without a lookup the nine additional-information cells stay empty.
        if (lookup) {
            const QString& partNo = entry.at(sub::PartNo);
            for (int i = 1; i <= 9; ++i) {
                entry.at(addInfoSubItem(i)) = lookup(partNo, i);
            }
        }
        // Running numbers are not stored; they are rebuilt from the entry's position, so the third
        // entry gets "3".
        entry.at(sub::RunningNo) = QString::number(n + 1);
        content.entries.push_back(std::move(entry));
    }
    std::array<int, 20> widths{};
    for (int& width : widths) {
        width = reader.readInt("the column widths");
    }
    content.widths = widths;
    // Bytes left after the 20 widths mean the stream is not what the writer produced, so the load
    // fails rather than silently ignoring them.
    if (reader.remaining() > 0) {
        throw PartsListReadError(
            QStringLiteral("The parts list has %1 unexpected bytes after its end.").arg(reader.remaining()));
    }
    return content;
}

// Returns an empty string on success, otherwise a message; QSaveFile only replaces the target on
// commit, so a failed write leaves the previous file untouched.
QString savePartsListFile(const QString& path, const QByteArray& stream)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
    }
    if (file.write(stream) != stream.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Cannot write \"%1\": %2").arg(path, error);
    }
    if (!file.commit()) {
        return QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
    }
    return {};
}

PartsListStreamContent loadPartsListFile(const QString& path, const AddInfoLookup& lookup)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw PartsListReadError(QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString()));
    }
    // The size is checked before readAll so an oversized file is never read into memory.
    if (file.size() > kMaxPartsListFileSize) {
        throw PartsListReadError(
            QStringLiteral("\"%1\" is too large for a parts list (%2 bytes).").arg(path).arg(file.size()));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw PartsListReadError(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    }
    try {
        return readPartsListStream(bytes, lookup);
    } catch (const PartsListReadError& e) {
        throw PartsListReadError(QStringLiteral("\"%1\" cannot be loaded. %2").arg(path, e.message()));
    }
}

bool isPartsListFileName(const QString& path)
{
    // The check is case-sensitive: "list.kx+" is not recognised.
    return path.endsWith(QLatin1String(".KX+"), Qt::CaseSensitive);
}

QString listNameFromFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes, so "a.b.KX+" gives "a.b"; a name whose only dot is its first
    // character, such as ".KX+", is returned whole.
    return dot > 0 ? name.left(dot) : name;
}

} // namespace kx
