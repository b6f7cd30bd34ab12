#pragma once

#include "catalogue/productrange.h"

#include <QLocale>
#include <QString>

namespace kx {

struct LanguageChoice
{
    int index = 10;
    ProductRange range = ProductRange::EMEA;
};

// The interface language and default product range for a three-letter system language
// abbreviation ("DEU", "ENU", "FRC", ...). Rules are tried in order and the last match wins.
LanguageChoice languageForAbbreviation(const QString& abbreviation);

// The three-letter abbreviation a Windows desktop would report for a locale (language letters
// plus a country letter: "DEU" German, "DEA" Austria, "ENU" United States, ...).
QString languageAbbreviation(const QLocale& locale);

} // namespace kx
