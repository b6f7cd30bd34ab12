#pragma once

#include "tools/catgen/catalogue.h"

#include <QString>

namespace kx::catgen {

// The date every archive's "Version.txt" carries (and its entries' modification time).
inline constexpr char kArchiveVersion[] = "2026-02-16";

// Writes the optional archives beside the executables into dir: "Pictures.PIC",
// "OperatingInstructions.CAT", "Datasheets.EN.DAT", "Datasheets.DE.DAT", "Catalog.EN.CAT" and
// "Catalog.DE.CAT", every entry encrypted with the build's archive password. Needs a
// QGuiApplication (fonts for the PDFs). Throws std::runtime_error on failure.
void writeArchives(const Catalogue& catalogue, const QString& dir);

} // namespace kx::catgen
