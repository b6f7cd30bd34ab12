#pragma once

#include "output/reportinput.h"
#include "partslist/partslistentry.h"

#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace kx {

enum class ExportPicture
{
    Photo,
    SmallPicture,
    Symbol
};

// The texts the exports write as headings and link cells, in the current interface language.
struct ExportCaptions
{
    // Heading of export column i: the parts list's caption of column i.
    std::array<QString, 20> columns;
    QString photo;                     // photo label
    QString smallPicture;              // drawing label
    QString symbol;                    // symbol label
    QString typeColumn;                // the product list's type column (QR of ID1)
    QString partNoColumn;              // the product list's part-number column (QR of the part number)
    QString datasheet;                 // the datasheet option, "DataSheet"
    std::array<QString, 12> links;     // link kinds as the dialog lists them
    std::array<QString, 12> linkTexts; // what a link cell shows
    QString currentLanguage;           // the main window's language entry
    QString basket;                    // the add-to-basket text
    QString partsListLabel;            // a list without name is called by it and its number
};

// What the exports need to know of the program around the entries: captions, addresses,
// pictures and datasheet values. The window and the command-line tool give the same answers.
class ExportSource
{
public:
    virtual ~ExportSource() = default;
    virtual ExportCaptions captions() const = 0;
    // The address of link kind `kind` (0..11) of an entry; countryPath empty: the current language.
    virtual QString link(int kind, const PartsListEntry& entry, const QString& countryPath) = 0;
    // The product page of an entry (its own link when it has one).
    virtual QString productPageLink(const PartsListEntry& entry) = 0;
    // A picture to embed; a null image when there is none.
    virtual QImage picture(ExportPicture which, const PartsListEntry& entry) = 0;
    // The picture as an address (or file path for additional products); large: the rich copy's size.
    virtual QString pictureLink(ExportPicture which, const PartsListEntry& entry, bool large) = 0;
    // The quick-datasheet pairs of an entry's article (empty without a connection).
    virtual QList<QuickDataPair> quickData(const PartsListEntry& entry) = 0;
    // Additional information i (1..9) may be copied; otherwise only the first rows carry it.
    virtual bool addInfoCopyable(int i) const = 0;
    // The kind code of the entry's article ("" ordinary, "F", "X", "A", "O"; "" when unknown).
    virtual QString kind(const PartsListEntry& entry) const = 0;
    // The rich copy's multi-article basket: the shop root and the campaign query that ends it.
    virtual QString shopBaseUrl() const = 0;
    virtual QString campaignQuery() const = 0;
    // Where the rich copy's link icons live, ending with "/".
    virtual QString iconBase() const = 0;
};

// Only this many entries carry additional information that may not be copied.
inline constexpr int kUncopyableRows = 11;

// The strong colour of the colour-code column for an entry's row colour (both blue-green-red).
quint32 strongColourCode(quint32 rowColour);

// The datasheet attributes of a list: up to 101 names in the order first met, and per entry
// (the first 1000) the value of each name.
class DatasheetTable
{
public:
    static constexpr int MaxNames = 101;
    static constexpr int MaxEntries = 1000;

    void add(int entry, const QList<QuickDataPair>& pairs);
    const QStringList& names() const { return m_names; }
    QString value(int entry, int name) const;
    QList<QuickDataPair> pairs(int entry) const;

private:
    QStringList m_names;
    std::vector<std::vector<QString>> m_values; // [entry][name]
    std::vector<QList<QuickDataPair>> m_pairs;
};

} // namespace kx
