#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace kx {

// One embedded resource or archive entry as an ordered list of lines, with a case-insensitive
// "find first equal" index. A resource's bytes are kept as they come (for the embedded catalogue
// that is the executable's own mapped data, never copied): the line breaks are found on the first
// access and a line is decoded only when it is asked for. A one-article answer therefore pays for
// the few lines it reads, not for the ~900,000 lines of the whole catalogue. The index is built
// on the first look-up, so lists that are only walked by line number cost nothing beyond that.
//
// Not thread-safe: the first access of a const list fills its line table.
class CatalogueList
{
public:
    static constexpr int NotFound = -1;

    CatalogueList() = default;
    explicit CatalogueList(const QStringList& lines);
    // A list over resource bytes (marks, line breaks). The bytes are shared, not copied: bytes
    // made with QByteArray::fromRawData must outlive the list.
    static CatalogueList fromResource(const QByteArray& bytes);

    // Copies share the bytes (implicitly shared) and build their own index when needed.
    CatalogueList(const CatalogueList& other);
    CatalogueList& operator=(const CatalogueList& other);
    CatalogueList(CatalogueList&&) noexcept = default;
    CatalogueList& operator=(CatalogueList&&) noexcept = default;

    int count() const
    {
        split();
        return int(m_lines.size());
    }
    bool isEmpty() const { return count() == 0; }

    // Line by 0-based number, decoded; empty outside the list.
    QString line(int index) const;
    // The same line without decoding it: a view into the kept bytes (Latin-1, UTF-8 or UTF-16).
    QAnyStringView lineText(int index) const;
    // The line read as a decimal integer as QString::toInt reads it; 0 and ok false otherwise.
    int lineNumber(int index, bool* ok = nullptr) const;
    // The line as UTF-16. The first call decodes the whole list once; prefer line() or lineText()
    // for single lines.
    QStringView lineView(int index) const;
    QStringList lines() const;

    // First line equal to text, letter case ignored; NotFound when there is none.
    int indexOf(QStringView text) const { return indexOfText(text); }
    int indexOf(const QString& text) const { return indexOfText(text); }
    int indexOfText(QAnyStringView text) const;
    bool contains(QStringView text) const { return indexOfText(text) != NotFound; }
    bool contains(const QString& text) const { return indexOfText(text) != NotFound; }

    // Only for the lists that get fixed build lines appended at load.
    void append(const QString& line);

private:
    // How the kept text is stored: one byte per character (ASCII or 8-bit code page), UTF-8
    // with characters beyond ASCII, or decoded UTF-16. Bytes with a UTF-8 mark are Utf8 until
    // the first access finds them all ASCII.
    enum class Storage { Latin1, Utf8, Utf16 };
    struct Span
    {
        quint32 start;
        quint32 length;
    };
    // What fromResource found before the first access: the encoding of m_bytes from m_begin on.
    enum class Encoding { None, Latin1, Utf8, Utf16le };
    void split() const;
    void splitBytes() const;
    void splitText() const;
    void decodeAll() const;
    const char* bytesAt(const Span& span) const { return m_bytes.constData() + span.start; }
    static size_t foldedHash(QAnyStringView text);
    void ensureIndex() const;
    void insertIntoIndex(int line) const;

    // Utf16: m_text holds the lines; otherwise m_bytes does. Spans are offsets into either.
    mutable Storage m_storage = Storage::Utf16;
    mutable Encoding m_encoding = Encoding::None;
    QByteArray m_bytes;
    qsizetype m_begin = 0;
    mutable QString m_text;
    mutable std::vector<Span> m_lines;
    // Open addressing over line numbers (-1 = empty slot); size a power of two.
    mutable std::vector<int> m_index;
};

} // namespace kx
