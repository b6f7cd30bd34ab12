#pragma once

#include "base/settings.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace kx {

class SettingsStore;

// The spreadsheet export and the rich copy of parts lists share one set of choices: which
// columns in which order, which pictures, links and extras. Kept in the settings store between
// runs; the placement of several lists and the selected-only choice hold for one run only.
struct ExportOptions
{
    static constexpr int ColumnCount = settings::kExportColumnCount;
    static constexpr int LinkCount = settings::kExportLinkCount;
    static constexpr int LanguageCount = settings::kAddLinkLanguageCount;

    bool photo = false;         // CB_Photo_BIG
    bool smallPicture = true;   // CB_Photo_SMALL
    bool symbol = true;         // CB_Symbol
    bool asLinks = false;       // CB_AsLinks
    bool typeLink = true;       // CBTypeLink
    bool qrLinks = false;       // CBQRCodeLinksWanted
    bool qrType = false;        // CBQRCodeTypeWanted
    bool qrPartNo = false;      // CBQRCodePartNoWanted
    bool multiLine = false;     // CBMultiLine
    bool datasheet = false;     // CB_QuickData
    bool datasheetCell = false; // CB_QuickData_SingleCell
    std::array<bool, LanguageCount> extraLanguage{};
    std::array<int, LanguageCount> extraLanguageIndex{5, 6, 9, 10};
    bool tableHeader = true;  // CBWithTableHeader
    bool basketLink = true;   // CBBasketLink
    bool lineNumbers = false; // CBWithLineNumbers
    bool colourCodes = false; // CB_ColourCodes
    // Position p of the check list holds export column order[p], ticked[p] says whether it is on.
    std::array<int, ColumnCount> order{};
    std::array<bool, ColumnCount> ticked{};
    std::array<bool, LinkCount> links{};

    // For one run.
    enum class Placement
    {
        Separate, // one sheet per list
        Column,   // all on one sheet, a column with the list's name
        Row       // all on one sheet, a title row above each list
    };
    Placement placement = Placement::Separate;
    bool selectedOnly = false;

    ExportOptions();

    // The ticked export columns in export order.
    std::vector<int> chosenColumns() const;
    // The ticked link kinds, in kind order.
    std::vector<int> chosenLinks() const;
    bool anyPicture() const { return photo || smallPicture || symbol; }
};

// Reads the kept choices. enabled: per export column whether its item can be ticked at all (an
// additional-information column without its file); a disabled column is never ticked. An order
// that is not a permutation of the columns (a damaged store) falls back to the natural order.
ExportOptions readExportOptions(const SettingsStore& store,
                                const std::array<bool, ExportOptions::ColumnCount>& enabled);
void writeExportOptions(SettingsStore& store, const ExportOptions& options);

// The languages that links can be added in: the entry text (ending with a tab, which the column
// headings keep) and the shop country path of its links.
struct LinkLanguage
{
    QString entry;
    QString countryPath;
};
const std::array<LinkLanguage, 24>& linkLanguages();
// The shop locale whose country path is the given one ("cz/cs" gives "cs_cz").
QString shopLocaleForCountryPath(const QString& countryPath);

// The name of a list's worksheet: the list's name without the characters a sheet name cannot
// hold (\ / : * ? " < > | & # $ [ ]) and without apostrophes at its ends, cut to 23 characters,
// then " (" + entries + ")". A list whose name is empty, or only such characters, is called by
// the parts-list label and its tab number instead.
QString worksheetName(const QString& listName, int entries, const QString& partsListLabel, int tabNumber);
// The name made distinct from the names already used (compared without regard to case): a
// spreadsheet program refuses two sheets of one name, and two lists may well share one.
QString distinctWorksheetName(const QString& name, const QStringList& used);

} // namespace kx
