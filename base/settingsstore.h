#pragma once

#include "base/settings.h"

#include <QDateTime>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <type_traits>

namespace kx {

// The one persistent key/value store of the program. Value names are matched without regard to
// case (the first spelling written is kept on disk); booleans and integers are stored as
// integers, dates as days since 30 December 1899 with the time as fraction. A value of the
// wrong type reads as the default.
class SettingsStore
{
public:
    // The user's store (QSettings, organisation "Norvane", application "Kestrix").
    SettingsStore();
    // A store in the given ini file; tests use a temporary file.
    explicit SettingsStore(const QString& iniFile);
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool contains(const QString& name) const;

    // Typed access through the table of base/settings.h: the name and default come from the key.
    template <class T> typename T::Value read(const settings::Key<T>& key) const
    {
        return readAs<T>(QLatin1String(key.name), typename T::Value(key.defaultValue));
    }
    template <class T>
    typename T::Value read(const settings::KeyByRun<T>& key, const typename T::Value& runDefault) const
    {
        return readAs<T>(QLatin1String(key.name), runDefault);
    }
    template <class T> typename T::Value read(const settings::FamilyKey<T>& key) const
    {
        return readAs<T>(key.name, key.defaultValue);
    }
    std::optional<QByteArray> read(const settings::BytesKey& key) const { return readBytes(key.name); }

    template <class T> void write(const settings::Key<T>& key, const typename T::Value& value)
    {
        writeAs<T>(QLatin1String(key.name), value);
    }
    template <class T> void write(const settings::KeyByRun<T>& key, const typename T::Value& value)
    {
        writeAs<T>(QLatin1String(key.name), value);
    }
    template <class T> void write(const settings::FamilyKey<T>& key, const typename T::Value& value)
    {
        writeAs<T>(key.name, value);
    }
    void write(const settings::BytesKey& key, const QByteArray& value) { writeBytes(key.name, value); }

    template <class T> bool contains(const settings::Key<T>& key) const
    {
        return contains(QString(QLatin1String(key.name)));
    }
    template <class T> bool contains(const settings::KeyByRun<T>& key) const
    {
        return contains(QString(QLatin1String(key.name)));
    }
    template <class T> void remove(const settings::Key<T>& key) { remove(QString(QLatin1String(key.name))); }
    template <class T> void remove(const settings::KeyByRun<T>& key)
    {
        remove(QString(QLatin1String(key.name)));
    }

    // Access by a name outside the table: values of older versions that are only imported, and
    // tests that check what lands on disk.

    QString readString(const QString& name, const QString& defaultValue = {}) const;
    int readInt(const QString& name, int defaultValue) const;
    bool readBool(const QString& name, bool defaultValue) const;
    double readDate(const QString& name, double defaultValue) const; // days since 1899-12-30
    // Raw bytes; nullopt when the value is missing or not stored as bytes.
    std::optional<QByteArray> readBytes(const QString& name) const;

    void writeString(const QString& name, const QString& value);
    void writeInt(const QString& name, int value);
    void writeBool(const QString& name, bool value);
    void writeDate(const QString& name, double value);
    void writeBytes(const QString& name, const QByteArray& value);
    void remove(const QString& name);

    // Writes pending changes to disk through a temporary file that replaces the store only when
    // complete, so a crash mid-write keeps the previous store; false when it cannot be written.
    bool sync();
    QString fileName() const;

    static double toDays(const QDateTime& dateTime);
    static QDateTime fromDays(double days);

private:
    template <class T> typename T::Value readAs(const QString& name, const typename T::Value& fallback) const
    {
        if constexpr (std::is_same_v<T, settings::BoolType>)
            return readBool(name, fallback);
        else if constexpr (std::is_same_v<T, settings::IntType>)
            return readInt(name, fallback);
        else if constexpr (std::is_same_v<T, settings::DateType>)
            return readDate(name, fallback);
        else
            return readString(name, fallback);
    }
    template <class T> void writeAs(const QString& name, const typename T::Value& value)
    {
        if constexpr (std::is_same_v<T, settings::BoolType>)
            writeBool(name, value);
        else if constexpr (std::is_same_v<T, settings::IntType>)
            writeInt(name, value);
        else if constexpr (std::is_same_v<T, settings::DateType>)
            writeDate(name, value);
        else
            writeString(name, value);
    }

    QString storedName(const QString& name) const;
    QVariant rawValue(const QString& name) const;
    void setRaw(const QString& name, const QVariant& value);
    void rebuildNameIndex();

    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QString> m_names; // lower-case -> stored spelling
};

} // namespace kx
