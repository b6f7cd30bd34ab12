#pragma once

#include <QString>
#include <functional>

namespace kx {

// The localised words the reports use, taken from the interface strings by the caller.
struct ReportWords
{
    QString copy;              // 28
    QString documentation;     // 17
    QString manual;            // 29
    QString datasheet;         // 18
    QString relDatasheet;      // 216
    QString accessories;       // 19
    QString cad;               // 20
    QString spareParts;        // 24
    QString add2Basket;        // 25
    QString language;          // 12
    QString outdated;          // 182
    QString columnType;        // product-list column 1 (44)
    QString columnPartNo;      // column 2 (14)
    QString columnDescription; // column 3 (43)
    QString columnPackingUnit; // column 4 (144)
    QString photo;             // LabelPhoto (21)
    QString symbol;            // LabelSymbol (23)
    QString links;             // GroupBoxLinks
    QString quickData;         // the quick-data option of the copy dialog
    QString copyLink;          // LinkSearch (212)
    QString webShop;           // the web-shop option RB_OLS of the settings dialog (74)
    QString standard;          // LabelStandard
    QString configurable;      // LabelKonfigurierbar
    QString xStroke;           // LabelXStroke

    // The English words of a fresh program (entry 10).
    static ReportWords english();
    // The words of the current language; stopwatchCountry: the shop country is "us", "mx" or "ca",
    // where the core range is worded as quick delivery.
    static ReportWords fromProgramStrings(const std::function<QString(int)>& programString,
                                          bool stopwatchCountry);
};

} // namespace kx
