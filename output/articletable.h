#pragma once

#include "output/reportbuffers.h"
#include "output/reportinput.h"
#include "output/reportwords.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>

namespace kx {

// The multi-article table of the copy commands: one row per selected article, the chosen columns,
// and a legend for the marks that occur.

// One selected row of the multi-article table.
struct TableRow
{
    QString partNo; // as displayed (the detail panel's part-number label)
    QString typeCode;
    QString description;
    QString packingUnit;
    QString kind;
    bool fastType = false;
    bool protectedRow = false; // an encrypted data-folder row: never exported
    bool coreRange = false;
    int listIndex = 0; // kind "A": the data-folder list 1..8
    QString photoName;
    QString symbolName;
    std::array<QString, 9> addInfo;
    QString ownLink; // kind "A": the row's support-portal link
    bool inReliabilityList = false;
    ArticleLinks links;
    QList<QuickDataPair> quickData;
};

// What the table knows about the columns around the rows.
struct TableContext
{
    std::array<AddInfoSlot, 9> slots; // captions, activity, export rule, default text
    // Data-folder lists 1..8: legend colour and description.
    std::array<QColor, 8> listColours;
    std::array<QString, 8> listDescriptions;
};

// At most this many distinct quick-data names become columns.
inline constexpr int kMaxQuickDataNames = 101;

// The multi-article table of the selected rows into cleared buffers.
void prepareArticleTable(ReportBuffers& buffers, const QList<TableRow>& rows, const CopyOptions& options,
                         const ReportWords& words, const ReportSite& site, const TableContext& context);

} // namespace kx
