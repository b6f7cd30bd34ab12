#pragma once

#include "search/productnodedata.h"

#include <QStringList>

#include <array>
#include <vector>

namespace kx {

// What the multi-selection panel shows for a set of selected rows, and which multi-row
// commands stay enabled (each has a limit on the number of rows it can handle at once).
struct MultiSelectionSummary
{
    static constexpr int MaxLines = 19;

    QStringList lines; // at most MaxLines, then "..."
    int count = 0;
    bool addToBasketEnabled = false;
    bool addToDrawingEnabled = false;
    bool cadBasketEnabled = false;
    bool compareEnabled = false;
    bool cadCompareEnabled = false;
};

// rows: the selected rows in display order. withAddInfo[i]: information column i + 1 is part
// of the multi-selection export.
MultiSelectionSummary summarizeSelection(const std::vector<const ProductNodeData*>& rows,
                                         const std::array<bool, 4>& withAddInfo);

} // namespace kx
