#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

namespace kx {

// Text rules that more than one subsystem applies to part numbers and type texts. Pure functions.

// Between the parts of a type text: a search key and the type it stands for ("key | id1 | id2"),
// and the two identification lines of a type ("id1 | id2").
inline constexpr QLatin1String kKeySeparator(" | ");

// The separator-blind form of a type code: the text without "-", "/", " ", "." and ",";
// nothing else changes.
QString matchcode(QStringView text);

// The text without its leading "0" characters but never shorter than one character: part numbers
// are written without leading zeros, wherever they come from.
QString trimLeadingZeros(const QString& text);

} // namespace kx
