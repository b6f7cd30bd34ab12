#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstddef>

namespace kx {

// What the copy commands read from the window before they write a report or a table: the
// addresses, the displayed article and the options of the copy dialog.

// Addresses that do not depend on the article.
struct ReportSite
{
    QString shopBaseUrl;     // ends with "/"
    QString shopCountryPath; // "gb/en"
    QString campaignParam;   // "&fwacid=..."
    QString downloadServer;  // "https://host", no trailing "/"
    QString logoLink;        // where the report's logo leads

    // downloadServer + "/Public/ZERUREVUR/SOFTWARE_SERVICE/Pictures/icon/"
    QString iconBase() const;
    // shopBaseUrl + "media/catalog/" + name + "_378x283-j.jpg"
    QString reportPictureUrl(const QString& pictureName) const;
    // The table's link of a catalogue row: the shop search for the part number.
    QString shopSearchLink(const QString& partNo) const;
};

// The document links of one article, as the detail refresh's link builders leave them in the
// hidden link labels (empty when a link does not apply).
struct ArticleLinks
{
    QString productPage; // the target of LabelSearch
    QString documentation;
    QString manual;
    QString datasheet;
    QString relDatasheet;
    QString eplan;
    QString accessories;
    QString cad;
    QString spareParts;
    QString add2Basket; // the web-shop variant
};

// One additional-information slot of the data folder as the copies see it.
struct AddInfoSlot
{
    bool active = false;
    QString caption; // column caption / prefix of the label
    QString value;   // the hidden value label
    bool allowsExport = true;
    QString defaultText; // shown in table rows beyond the tenth when export is not allowed
};

struct QuickDataPair
{
    QString name;
    QString value;
};

// The article shown in the detail area, as the copy commands read it.
struct DisplayedArticle
{
    bool hasRow = false;
    QString partNo;      // LabelPartNo
    QString typeCode;    // LabelTypeCode (X-length rows: already completed with the length)
    QString description; // LabelDESCRIPTION
    QString packingUnit; // of the focused row
    QString kind;
    bool fastType = false;
    QString editId1;
    QString editId2;
    bool id2Visible = false;
    QString editX;
    QString editNo;
    bool coreRange = false; // LabelStar visible
    QString photoName;
    QString symbolName;
    std::array<AddInfoSlot, 9> addInfo;
    // Information column 4 lists alternatives ("ShowAlternatives"): its description, the caption
    // of the compare items and the comparison link of the shown article with its alternatives.
    bool alternatives = false;
    QString alternativesDescription;
    QString alternativesCompareCaption;
    QString alternativesCompareLink;
    // The selected additional search key: the key box's neutral caption and the key's first field.
    QString searchKeyCaption;
    QString searchKeyValue;
    // Label pairs of the photo panel (Label1/Label2 .. Label9/Label10).
    QList<QuickDataPair> quickData;
    bool relDatasheetShown = false; // ToolBarRelDataSheet visible
    bool add2BasketShown = true;    // BtnAdd2Basket visible
    QString appquayCaption;         // caption of BtnAppquay while it is visible, else empty
    QString id1Hint;                // the placeholder text of EditID1
    QString onlineSearchCaption;    // LabelSearchSP: the support-portal search
    QString onlineSearchLink;
    ArticleLinks links;

    // The type code that copies use: EditID1 when it is longer than the displayed one.
    QString copyTypeCode() const;
    // Two identification fields: EditID2 is visible.
    bool twoFields() const { return id2Visible; }
};

// The 25 numbered options of the copy dialog, in the order of "MulitSelect1".."MulitSelect25".
enum class CopyOption
{
    Drawing,
    Symbol,
    PartNo,
    Type,
    Description,
    PackagingUnit,
    AddInfo1,
    AddInfo9 = AddInfo1 + 8,
    QuickData,
    Doku,
    Manual,
    DataSheet,
    RelDataSheet,
    Acc,
    Cad,
    Eplan,
    Spare,
    Add2Basket,
    Count
};

struct CopyOptions
{
    std::array<bool, size_t(CopyOption::Count)> checked{};
    bool lineNumbers = false;
    bool star = false;
    bool colourCodes = false;

    bool on(CopyOption o) const { return checked[size_t(o)]; }
    void set(CopyOption o, bool value) { checked[size_t(o)] = value; }
    bool addInfo(int slot) const { return checked[size_t(CopyOption::AddInfo1) + size_t(slot)]; }
    bool anyLink() const;
    // A fresh installation: options 1 to 5 and 17 (documentation); table extras off.
    static CopyOptions freshInstallation();
};

} // namespace kx
