#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/resourcesource.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

namespace kx::test {

// UTF-8 with mark, CR LF after every line: the format of the delivered resources.
QByteArray utf8Resource(const QStringList& lines);
// UTF-16LE with mark.
QByteArray utf16Resource(const QStringList& lines);

// A complete catalogue of six articles, small enough to reason about in a test:
//   row 1 "100"   KSC-10        ordinary, core range in EMEA, accessories (link 0)
//   row 2 "1001"  KSC-10-F      configurable "F", pack size "1;24"
//   row 3 "12"    XYZ-18-    -A length to give "X"
//   row 4 "200"   ACC-1         ordinary, itself with accessories (link 1)
//   row 5 "3"     ACC-2         ordinary, designation id unknown to BNN_ID
//   row 6 "543210" KSC-32-100-PPV-A  the default article
// PARTNO_ is sorted as text. ARTICLES_DACH holds 100, 12, 3; LFP_EMEA holds 100 and 200.
MapResources miniCatalogue();

// The mini catalogue with every list loaded, the starting point of most tests of the search and
// the output. Fixtures derive from it; it stays where it is, because the catalogue reads the
// resources beside it.
struct LoadedMiniCatalogue
{
    LoadedMiniCatalogue();
    LoadedMiniCatalogue(const LoadedMiniCatalogue&) = delete;
    LoadedMiniCatalogue& operator=(const LoadedMiniCatalogue&) = delete;

    MapResources resources = miniCatalogue();
    std::unique_ptr<Catalogue> catalogue;
};

} // namespace kx::test
