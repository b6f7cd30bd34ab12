/*
 * Builds what the multi-selection panel shows for the selected rows: one tab-separated line per
 * row that is not a group heading, holding type code, part number, description and the chosen
 * information columns. The lines stop after MaxLines with a closing "...". Each multi-row command
 * is enabled only while the selection's size stays below its own limit.
 */
#include "search/multiselection.h"

namespace kx {

namespace {
constexpr int kBasketLimit = 100;
constexpr int kDrawingLimit = 100;
constexpr int kCadBasketLimit = 5000;
constexpr int kCompareLimit = 20;
constexpr int kCadCompareLimit = 3;
} // namespace

MultiSelectionSummary summarizeSelection(const std::vector<const ProductNodeData*>& rows,
                                         const std::array<bool, 4>& withAddInfo)
{
    MultiSelectionSummary summary;
    summary.count = int(rows.size());
    for (const ProductNodeData* row : rows) {
        if (row->isGroupHeading) {
            continue;
        }
        // With 19 lines already collected, the next non-heading row adds "..." instead of its line
        // and ends the loop.
        if (summary.lines.size() == MultiSelectionSummary::MaxLines) {
            summary.lines << QStringLiteral("...");
            break;
        }
        QString line = row->typeCode + u'\t' + row->partNo + u'\t' + row->description;
        for (size_t i = 0; i < withAddInfo.size(); ++i) {
            if (withAddInfo[i]) {
                line += u'\t' + row->addInfo[i];
            }
        }
        summary.lines << line;
    }
    // The limits test count, which includes group headings; 20 selected rows already disable
    // comparing, and 3 disable the CAD comparison.
    summary.addToBasketEnabled = summary.count < kBasketLimit;
    summary.addToDrawingEnabled = summary.count < kDrawingLimit;
    summary.cadBasketEnabled = summary.count < kCadBasketLimit;
    summary.compareEnabled = summary.count < kCompareLimit;
    summary.cadCompareEnabled = summary.count < kCadCompareLimit;
    return summary;
}

} // namespace kx
