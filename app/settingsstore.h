#pragma once

#include <QDateTime>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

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
    QString storedName(const QString& name) const;
    QVariant rawValue(const QString& name) const;
    void setRaw(const QString& name, const QVariant& value);
    void rebuildNameIndex();

    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QString> m_names; // lower-case -> stored spelling
};

} // namespace kx
