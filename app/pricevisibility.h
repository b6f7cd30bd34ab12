#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kx {

// The country of EditCountry at start (internal mode only): characters 2 and 3 of the computer
// name, upper-cased; when they are "00", the country of the user's directory entry. Without a
// directory answer the country stays "00".
QString countryFromComputerName(const QString& computerName,
                                const std::function<QString()>& directoryCountry = {});

// EditCountry is shown only to the few administrators named in the site's list (comma- or
// semicolon-separated user names, any letter case).
bool mayEditCountry(const QString& userName, const QString& administrators);

} // namespace kx
