/*
 * Derives the start country from two characters of the computer name, falling back to a directory
 * lookup, and checks a user name against a separated list of administrators.
 */
#include "app/pricevisibility.h"

#include <QRegularExpression>

namespace kx {

QString countryFromComputerName(const QString& computerName, const std::function<QString()>& directoryCountry)
{
    // A short name gives fewer than two characters: "A" gives "" and "AB" gives "B", and both
    // become "00". "XDE7" gives "DE".
    QString country = computerName.mid(1, 2).toUpper();
    if (country.size() < 2) {
        country = QStringLiteral("00");
    }
    if (country == QLatin1String("00") && directoryCountry) {
        const QString fromDirectory = directoryCountry().trimmed().toUpper();
        if (!fromDirectory.isEmpty()) {
            country = fromDirectory;
        }
    }
    return country;
}

bool mayEditCountry(const QString& userName, const QString& administrators)
{
    if (userName.isEmpty()) {
        return false;
    }
    // Both commas and semicolons separate, and SkipEmptyParts drops the gap in "a,,b". Each name
    // is trimmed before the case-insensitive comparison.
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    const QStringList names = administrators.split(separators, Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (name.trimmed().compare(userName, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace kx
