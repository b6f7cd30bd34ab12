/*
 * Wraps one QSettings ini store behind a case-insensitive name index: m_names maps each
 * lower-cased name to the spelling already on disk. The index is filled from allKeys at
 * construction and kept current by setRaw and remove, so every read and write goes through
 * storedName. The typed readers all fetch through rawValue and fall back to the caller's default
 * when a value is missing or does not parse, while all writers go through setRaw. toDays and
 * fromDays convert between date-times and the stored day count.
 */
#include "base/settingsstore.h"

#include <QTimeZone>
#include <cmath>

namespace kx {

namespace {
const QDateTime& dayZero()
{
    // Day 0 of the stored day count, in UTC so that no offset or daylight-saving change enters the
    // difference; 1900-01-01 12:00 lies 2.5 days after it.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return zero;
}
} // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Norvane"), QStringLiteral("Kestrix")))
{
    // The parts lists live in this store: never fall back to rewriting the file in place.
    m_settings->setAtomicSyncRequired(true);
    // Fills the name index from the keys already in the file; without it every lookup of an
    // existing value would miss until it was written again.
    rebuildNameIndex();
}

SettingsStore::SettingsStore(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
    // The parts lists live in this store: never fall back to rewriting the file in place.
    m_settings->setAtomicSyncRequired(true);
    rebuildNameIndex();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::rebuildNameIndex()
{
    m_names.clear();
    const QStringList keys = m_settings->allKeys();
    for (const QString& key : keys) {
        // Keys that differ only in case share one entry; the first that allKeys lists keeps it,
        // and the others are never read or written through this class.
        if (!m_names.contains(key.toLower())) {
            m_names.insert(key.toLower(), key);
        }
    }
}

QString SettingsStore::storedName(const QString& name) const
{
    return m_names.value(name.toLower());
}

QVariant SettingsStore::rawValue(const QString& name) const
{
    const QString stored = storedName(name);
    // A name missing from the index reads as an invalid QVariant, which each reader turns into its
    // default.
    return stored.isEmpty() ? QVariant() : m_settings->value(stored);
}

void SettingsStore::setRaw(const QString& name, const QVariant& value)
{
    QString stored = storedName(name);
    // Only a name not yet known is written in the caller's spelling and recorded; a known one
    // keeps its stored spelling, so writing "width" after "Width" overwrites the same key.
    if (stored.isEmpty()) {
        stored = name;
        m_names.insert(name.toLower(), name);
    }
    m_settings->setValue(stored, value);
}

bool SettingsStore::contains(const QString& name) const
{
    // Answers from the name index, not the file, so it reflects the keys present at construction
    // plus those written or removed through this object.
    return !storedName(name).isEmpty();
}

QString SettingsStore::readString(const QString& name, const QString& defaultValue) const
{
    const QVariant value = rawValue(name);
    if (!value.isValid() || !value.canConvert<QString>()) {
        return defaultValue;
    }
    return value.toString();
}

int SettingsStore::readInt(const QString& name, int defaultValue) const
{
    const QVariant value = rawValue(name);
    if (!value.isValid()) {
        return defaultValue;
    }
    bool ok = false;
    // Reads through text, so a value stored as an integer and one stored as a string both parse; "
    // 12 " gives 12, while "12.5" or "abc" give the default.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

bool SettingsStore::readBool(const QString& name, bool defaultValue) const
{
    const QVariant value = rawValue(name);
    if (!value.isValid()) {
        return defaultValue;
    }
    const QString text = value.toString().trimmed();
    bool ok = false;
    // Integer text decides first: "0" is false, "2" or "-1" true; only non-numeric text is
    // compared with true and false, ignoring case, and anything else gives the default.
    const int number = text.toInt(&ok);
    if (ok) {
        return number != 0;
    }
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    return defaultValue;
}

double SettingsStore::readDate(const QString& name, double defaultValue) const
{
    const QVariant value = rawValue(name);
    if (!value.isValid()) {
        return defaultValue;
    }
    bool ok = false;
    const double days = value.toString().trimmed().toDouble(&ok);
    // NaN and infinities count as unreadable and give the default, like text that is not a number.
    return ok && std::isfinite(days) ? days : defaultValue;
}

std::optional<QByteArray> SettingsStore::readBytes(const QString& name) const
{
    const QVariant value = rawValue(name);
    // Only a value whose variant holds bytes counts; a string stored under the name gives nullopt,
    // not its bytes.
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return value.toByteArray();
}

void SettingsStore::writeBytes(const QString& name, const QByteArray& value)
{
    setRaw(name, value);
}

void SettingsStore::writeString(const QString& name, const QString& value)
{
    setRaw(name, value);
}

void SettingsStore::writeInt(const QString& name, int value)
{
    setRaw(name, value);
}

void SettingsStore::writeBool(const QString& name, bool value)
{
    // Stored as 1 or 0, which readBool reads back through its integer branch.
    setRaw(name, value ? 1 : 0);
}

void SettingsStore::writeDate(const QString& name, double value)
{
    // Eight fixed decimals keep the day fraction to 1e-8 days, about 0.86 ms, so a round trip
    // through fromDays lands within a millisecond.
    setRaw(name, QString::number(value, 'f', 8));
}

void SettingsStore::remove(const QString& name)
{
    const QString stored = storedName(name);
    if (!stored.isEmpty()) {
        m_settings->remove(stored);
        // The index entry goes too, so a later write records the caller's spelling anew.
        m_names.remove(name.toLower());
    }
}

bool SettingsStore::sync()
{
    m_settings->sync();
    // The status after the sync decides the result; any error QSettings reports gives false.
    return m_settings->status() == QSettings::NoError;
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

double SettingsStore::toDays(const QDateTime& dateTime)
{
    // Takes the date and time as shown and ignores the time zone, so a local 12:00 counts as 0.5
    // of a day whatever the offset.
    const QDateTime utc(dateTime.date(), dateTime.time(), Qt::UTC);
    return double(dayZero().msecsTo(utc)) / 86400000.0;
}

QDateTime SettingsStore::fromDays(double days)
{
    // Rounds to the nearest millisecond before adding; 2.5 gives 1900-01-01 12:00.
    const QDateTime utc = dayZero().addMSecs(qint64(std::llround(days * 86400000.0)));
    // The result carries the same date and time as local time, the reverse of toDays dropping the
    // zone.
    return QDateTime(utc.date(), utc.time());
}

} // namespace kx
