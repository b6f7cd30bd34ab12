#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace kx {

// The rich copy formats of the main window: the single-article report, the multi-article table,
// the link report and the clipboard's "HTML Format" envelope. Everything here is pure: the
// callers collect what the window shows into the structs below, and put the result on the
// clipboard themselves. Values that end up in HTML are escaped; the framing around them is
// byte for byte what mail programs and word processors have been pasting for years.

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
    // The selected additional search key: the key box's neutral caption and the key's first field.
    QString searchKeyCaption;
    QString searchKeyValue;
    // Label pairs of the photo panel (Label1/Label2 .. Label9/Label10).
    QList<QuickDataPair> quickData;
    bool relDatasheetShown = false; // ToolBarRelDataSheet visible
    bool add2BasketShown = true;    // BtnAdd2Basket visible
    QString appquayCaption;         // caption of BtnAppquay while it is visible, else empty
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

// The localised words the reports use (Part of the interface strings; filled by the caller).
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

// Escaping of values that go into HTML text, and of addresses that go into attributes. Plain
// words pass unchanged, so the bytes of an ordinary report are what they always were.
QString htmlText(const QString& value);
QString htmlAttribute(const QString& url);

// The text and HTML buffers of one report.
class ReportBuffers
{
public:
    QString text;
    QString html; // becomes UTF-8

    QByteArray htmlBytes() const { return html.toUtf8(); }
    void clear()
    {
        text.clear();
        html.clear();
    }

    // A line of text with an optional link and an optional icon (a name under the icon base).
    void appendReportLine(const QString& line, const QString& link, const QString& icon,
                          const ReportSite& site);
    // A two-cell table row and "caption : value" in the text.
    void prepareTableLine(const QString& caption, const QString& value);
    // A link row of the report's link table.
    void appendLinkRow(const QString& icon, const QString& caption, const QString& link, bool trsCopy,
                       const ReportSite& site);
};

// The header lines of the single-article report (description, identification, part number).
void prepareHeaderForClipboard(ReportBuffers& buffers, const DisplayedArticle& article,
                               const ReportSite& site);

// The complete single-article report into cleared buffers.
void prepareHtmlAndTxtStrings(ReportBuffers& buffers, const DisplayedArticle& article,
                              const CopyOptions& options, const ReportWords& words, const ReportSite& site,
                              bool trsCopy);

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

// The link report of the document menus: optional header, the language line, the linked
// caption and an extra line.
void prepareLinkReport(ReportBuffers& buffers, const QString& caption, const QString& url, bool withHeader,
                       const QString& extraLine, const QString& languageText, const DisplayedArticle& article,
                       const ReportWords& words, const ReportSite& site);

// The "HTML Format" envelope: 105 header bytes with the offsets, then the fragment.
QByteArray wrapClipboardHtml(const QByteArray& html);

// The Outlook subject of an article report.
QString mailSubject(const QString& prefix, const DisplayedArticle& article, bool trsCopy);

} // namespace kx
