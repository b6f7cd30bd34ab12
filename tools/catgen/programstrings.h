#pragma once

#include "base/interfacestrings.h"

#include <QString>
#include <string>
#include <vector>

namespace kx::catgen {

inline constexpr int kLinesPerEntry = 279;
inline constexpr int kFirstInterfaceString = 9;

// The lines of PROGRAMSTRINGS from a folder holding "entries.tsv" (lines 0 to 8 of every entry
// and the name of its strings file, optionally the entry's own country name for line 202) and the
// strings files ("en.txt", later one per language:
// lines 9 to 278, one per line). An entry whose strings file does not exist takes "en.txt".
// Throws std::runtime_error on a missing or malformed source.
std::vector<std::string> buildProgramStrings(const QString& dir);

} // namespace kx::catgen
