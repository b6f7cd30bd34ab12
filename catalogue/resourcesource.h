#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace kx {

// Where catalogue resources come from: the blob embedded in the executable, or (for tests and
// tools) a folder or an in-memory map. Names are matched without regard to case.
class ResourceSource
{
public:
    virtual ~ResourceSource() = default;
    virtual std::optional<QByteArray> read(const QString& name) const = 0;
    virtual QStringList names() const = 0;
};

// The resources compiled into this executable. The bytes are not copied.
class EmbeddedResources final : public ResourceSource
{
public:
    // The process-wide instance over the linked-in blob (defined by the kestrix_resources
    // library, so only executables that embed the catalogue can call it).
    static const EmbeddedResources& instance();
    // Parses a blob in the packed format; an invalid blob yields an empty source.
    explicit EmbeddedResources(const char* data, qsizetype size);

    std::optional<QByteArray> read(const QString& name) const override;
    QStringList names() const override;
    bool isValid() const { return m_valid; }

private:
    struct Entry
    {
        QString name;
        qsizetype offset = 0;
        qsizetype size = 0;
    };
    const char* m_data = nullptr;
    QHash<QString, Entry> m_entries; // key: upper-case name
    bool m_valid = false;
};

// Resource files in a folder: "NAME" or "NAME.<ext>", any letter case.
class FolderResources final : public ResourceSource
{
public:
    explicit FolderResources(const QString& folder);
    std::optional<QByteArray> read(const QString& name) const override;
    QStringList names() const override;

private:
    QHash<QString, QString> m_files; // upper-case name -> path
};

// Resources held in memory, for small test fixtures.
class MapResources final : public ResourceSource
{
public:
    void set(const QString& name, const QByteArray& bytes) { m_data.insert(name.toUpper(), bytes); }
    std::optional<QByteArray> read(const QString& name) const override;
    QStringList names() const override { return m_data.keys(); }

private:
    QHash<QString, QByteArray> m_data;
};

// Packed blob format (little-endian): "KXRC", u32 count, then per entry u32 name length, name
// bytes (ASCII), u64 offset from blob start, u64 size; then the data.
QByteArray packResources(const QList<QPair<QString, QByteArray>>& entries);

} // namespace kx
