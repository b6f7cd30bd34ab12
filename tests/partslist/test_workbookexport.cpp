/*
 * Covers the export of parts lists to an xlsx workbook and to rich clipboard text. worksheetName
 * and distinctWorksheetName make sheet names, and readExportOptions and writeExportOptions keep
 * the export choices in a settings store. WorkbookExport writes one or more lists, and
 * buildRichCopy makes tab-separated text plus an HTML table. Both exporters take captions, links,
 * pictures and datasheet pairs from an ExportSource. The fake here derives each value from the
 * entry's own numbers, and written workbooks are read back to check sheets, cells, fills, links
 * and pictures.
 */
#include "base/settingsstore.h"
#include "partslist/richcopy.h"
#include "partslist/workbookexport.h"
#include "qtprinters.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Addresses and datasheets made from the entry itself, so that a test can predict every cell.
struct FakeSource : ExportSource
{
    // Cleared to make additional information uncopyable, which the export then writes for the
    // first eleven entries only.
    bool infoCopyable = true;
    int attributesPerEntry = 2;
    QImage image = QImage(20, 10, QImage::Format_RGB32);

    ExportCaptions captions() const override
    {
        ExportCaptions c;
        for (int i = 0; i < 20; ++i) {
            // Headings col0 to col19 let a test tell which column landed where.
            c.columns[size_t(i)] = QStringLiteral("col%1").arg(i);
        }
        c.photo = "Photo";
        c.smallPicture = "Small";
        c.symbol = "Symbol";
        c.typeColumn = "Type";
        c.partNoColumn = "Part no.";
        c.datasheet = "DataSheet";
        // Link headers end in an asterisk while cell texts do not, so Kind2* is a header and Kind2
        // a value.
        for (int k = 0; k < 12; ++k) {
            c.links[size_t(k)] = QStringLiteral("Kind%1*").arg(k);
            c.linkTexts[size_t(k)] = QStringLiteral("Kind%1").arg(k);
        }
        c.currentLanguage = "EN – English";
        c.basket = "Add to basket";
        c.partsListLabel = "Parts list";
        return c;
    }
    // The country path goes into the link, or "here" when it is empty, so a test can see which
    // language a link was made for.
    QString link(int kind, const PartsListEntry& entry, const QString& countryPath) override
    {
        return QStringLiteral("https://shop.test/%1/k%2/%3")
            .arg(countryPath.isEmpty() ? "here" : countryPath)
            .arg(kind)
            .arg(entry.at(sub::PartNo));
    }
    QString productPageLink(const PartsListEntry& entry) override
    {
        return "https://shop.test/a/" + entry.at(sub::PartNo);
    }
    QImage picture(ExportPicture, const PartsListEntry&) override { return image; }
    QString pictureLink(ExportPicture which, const PartsListEntry& entry, bool large) override
    {
        return QStringLiteral("https://shop.test/media/%1/%2/%3")
            .arg(int(which))
            .arg(large)
            .arg(entry.at(sub::PartNo));
    }
    // Names are numbered from running number n. With two per entry, entry 1 gives attr2 and attr3
    // valued v1 and entry 2 gives attr4 and attr5 valued v2, so every entry brings names the
    // others lack.
    QList<QuickDataPair> quickData(const PartsListEntry& entry) override
    {
        QList<QuickDataPair> pairs;
        const int n = entry.at(sub::RunningNo).toInt();
        for (int a = 0; a < attributesPerEntry; ++a) {
            pairs << QuickDataPair{QStringLiteral("attr%1").arg(n * attributesPerEntry + a),
                                   QStringLiteral("v%1").arg(n)};
        }
        return pairs;
    }
    bool addInfoCopyable(int) const override { return infoCopyable; }
    // Entries with a stroke report a kind, which the basket link turns into an extra xm_
    // parameter.
    QString kind(const PartsListEntry& entry) const override
    {
        return entry.at(sub::Stroke).isEmpty() ? QString() : "X";
    }
    QString shopBaseUrl() const override { return "https://shop.test/"; }
    QString campaignQuery() const override { return "?cmp=1"; }
    QString iconBase() const override { return "https://files.test/icon/"; }
};

// Predictable entries: quantity and running number i + 1, part prefix plus 100 + i, and only the
// first row in the CoreRange colour.
std::vector<PartsListEntry> entries(int count, const QString& prefix = "P")
{
    std::vector<PartsListEntry> result;
    for (int i = 0; i < count; ++i) {
        PartsListEntry e;
        e.quantity = QString::number(i + 1);
        e.at(sub::PartNo) = prefix + QString::number(100 + i);
        e.at(sub::TypeCode) = QStringLiteral("T-%1").arg(i);
        e.at(sub::Id1) = QStringLiteral("ID-%1").arg(i);
        e.at(sub::DeliveryTime) = QStringLiteral("12.05.2025");
        e.at(sub::AddInfo1) = QStringLiteral("info%1").arg(i);
        e.at(sub::RunningNo) = QString::number(i + 1);
        e.links.color = i == 0 ? rowcolour::CoreRange : rowcolour::White;
        result.push_back(e);
    }
    return result;
}

// Small pictures and symbols are on by default; turning them off keeps the column letters in the
// tests fixed.
ExportOptions plainOptions()
{
    ExportOptions o;
    o.smallPicture = false;
    o.symbol = false;
    return o;
}

} // namespace

TEST(WorksheetName, RemovesCutsCountsAndFallsBack)
{
    // Forbidden characters and single quotes go, the name is shortened before the count in
    // brackets is appended, and a name left empty becomes the fallback word with the given number.
    const struct
    {
        const char* name;
        int entries;
        const char* sheet;
    } cases[] = {
        {"Valves", 3, "Valves (3)"},
        {"A/B:C*D?E\"F<G>H|I&J#K$L[M]N\\O", 2, "ABCDEFGHIJKLMNO (2)"},
        {"A name that is far longer than allowed", 12, "A name that is far long (12)"},
        {"/\\:*?", 5, "Parts list 4 (5)"},
        {"", 1, "Parts list 4 (1)"},
        {"'quoted'", 1, "quoted (1)"},
        {"Big", 1234567, "Big (1234567)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(worksheetName(QString::fromUtf8(c.name), c.entries, "Parts list", 4),
                  QString::fromUtf8(c.sheet))
            << c.name;
    }
    EXPECT_LE(worksheetName(QString(40, u'x'), 123456789, "Parts list", 1).size(), 31);
    // The clash check ignores letter case and appends " ~2" to the new name.
    EXPECT_EQ(distinctWorksheetName("Valves (3)", {"valves (3)"}), "Valves (3) ~2");
    EXPECT_EQ(distinctWorksheetName("Valves (3)", {"Other"}), "Valves (3)");
}

TEST(ExportOptionsStore, DefaultsRoundTripAndDamagedOrder)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("s.ini"));
    std::array<bool, 20> enabled;
    enabled.fill(true);
    enabled[9] = false;
    // Nothing is stored yet, so defaults apply: the first five columns chosen and extra languages
    // at indexes 5, 6, 9 and 10.
    const ExportOptions defaults = readExportOptions(store, enabled);
    EXPECT_EQ(defaults.chosenColumns(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(defaults.smallPicture && defaults.symbol && defaults.typeLink && defaults.tableHeader);
    EXPECT_FALSE(defaults.photo || defaults.qrLinks || defaults.datasheet);
    EXPECT_EQ(defaults.extraLanguageIndex, (std::array<int, 4>{5, 6, 9, 10}));

    ExportOptions changed = defaults;
    std::swap(changed.order[0], changed.order[9]);
    changed.ticked[0] = true; // column 9 at position 0, but its file is not loaded
    changed.links[3] = true;
    changed.photo = true;
    writeExportOptions(store, changed);
    const ExportOptions back = readExportOptions(store, enabled);
    // Order, links and flags survive the round trip through the store.
    EXPECT_EQ(back.order, changed.order);
    EXPECT_FALSE(back.ticked[0]) << "a disabled item is never ticked";
    EXPECT_TRUE(back.links[3]);
    EXPECT_TRUE(back.photo);

    store.write(settings::exportSortPosition(3), 1); // 1 twice: not a permutation
    EXPECT_EQ(readExportOptions(store, enabled).order[3], 3) << "a damaged order falls back";
}

// Each write makes a fresh exporter into the temporary folder, so tests only vary options, lists
// and file name.
struct WorkbookTest : ::testing::Test
{
    QTemporaryDir dir;
    FakeSource source;

    WorkbookResult write(const ExportOptions& options, const std::vector<WorkbookList>& lists,
                         const QString& name = "out.xlsx")
    {
        return WorkbookExport(options, source).write(dir.filePath(name), lists);
    }
};

TEST_F(WorkbookTest, OneSheetPerListWithHeadingsValuesAndLinks)
{
    const std::vector<PartsListEntry> a = entries(3);
    const std::vector<PartsListEntry> b = entries(2, "Q");
    ExportOptions o = plainOptions();
    o.colourCodes = true;
    o.lineNumbers = true;
    o.ticked[8] = true; // delivery time, after ID1
    o.links[2] = true;
    o.extraLanguage[0] = true;
    o.extraLanguageIndex[0] = 2; // DE
    // Two lists with the same name still get different sheets because the entry count is part of
    // the name.
    const WorkbookResult result = write(o, {{"Valves", 1, &a}, {"Valves", 2, &b}});
    ASSERT_TRUE(result.written) << qPrintable(result.error);
    test::XlsxReader x(dir.filePath("out.xlsx"));
    EXPECT_EQ(x.sheetNames(), (QStringList{"Valves (3)", "Valves (2)"}));

    // A: colour, B: line number, C..G: quantity..ID1, H: delivery time, I/J: links.
    EXPECT_EQ(x.text(1, "C1"), "col0");
    EXPECT_EQ(x.text(1, "I1"), "Kind2* [EN – English]");
    EXPECT_EQ(x.text(1, "J1"), "Kind2* [DE – Deutsch\t]") << "the language entry keeps its tab";
    EXPECT_EQ(x.fillOfStyle(x.cell(1, "A2").style), "0091DC") << "light blue's strong colour, as RGB";
    EXPECT_EQ(x.fillOfStyle(x.cell(1, "C2").style), "F2F8FC") << "value cells take the row colour";
    EXPECT_TRUE(x.cell(1, "B3").isNumber);
    EXPECT_EQ(x.text(1, "B3"), "2");
    EXPECT_TRUE(x.cell(1, "C2").isNumber) << "a quantity adds up";
    const test::XlsxReader::Cell delivery = x.cell(1, "H2");
    EXPECT_TRUE(delivery.isString) << "the delivery time stays text";
    EXPECT_EQ(delivery.text, "12.05.2025");
    EXPECT_EQ(x.text(1, "G2"), "ID-0");
    // ID1 links to the product page; I3 shows the link caption with the country path left empty,
    // J3 the German one with its path.
    EXPECT_EQ(x.hyperlink(1, "G2"), "https://shop.test/a/P100");
    EXPECT_EQ(x.text(1, "I3"), "Kind2");
    EXPECT_EQ(x.hyperlink(1, "I3"), "https://shop.test/here/k2/P101");
    EXPECT_EQ(x.hyperlink(1, "J3"), "https://shop.test/de/de/k2/P101");
    EXPECT_EQ(x.text(1, "J3"), "Kind2 [DE – Deutsch\t]");
    // The filter spans the header and three entries across all ten columns.
    EXPECT_EQ(x.autoFilter(1), "A1:J4");
    EXPECT_EQ(x.text(2, "D3"), "Q101");
}

TEST_F(WorkbookTest, AllInOneRowPlacementWritesTitleRowsOnOneSheet)
{
    const std::vector<PartsListEntry> a = entries(2);
    const std::vector<PartsListEntry> b = entries(1, "Q");
    ExportOptions o = plainOptions();
    // Row placement puts every list on a single sheet, each headed by a grey title row 30 high.
    o.placement = ExportOptions::Placement::Row;
    o.datasheet = true; // several lists on one sheet go without attribute columns
    ASSERT_TRUE(write(o, {{"First", 1, &a}, {"Second", 3, &b}}).written);
    test::XlsxReader x(dir.filePath("out.xlsx"));
    EXPECT_EQ(x.sheetNames(), QStringList{"Kestrix"});
    EXPECT_EQ(x.text(1, "A2"), "First");
    EXPECT_EQ(x.fillOfStyle(x.cell(1, "A2").style), "808080");
    EXPECT_EQ(x.rowHeight(1, 2), 30);
    // With neither colour codes nor line numbers, A is the quantity and B the part number.
    EXPECT_EQ(x.text(1, "B3"), "P100");
    EXPECT_EQ(x.text(1, "A5"), "Second");
    EXPECT_EQ(x.text(1, "B6"), "Q100");
    EXPECT_EQ(x.text(1, "F1"), "") << "no datasheet columns";

    // Column placement instead adds a name column after the five values, filled per entry; row 4
    // holds the one entry of the second list.
    o.placement = ExportOptions::Placement::Column;
    ASSERT_TRUE(write(o, {{"First", 1, &a}, {"Second", 3, &b}}, "column.xlsx").written);
    test::XlsxReader y(dir.filePath("column.xlsx"));
    EXPECT_EQ(y.text(1, "F1"), "Name");
    EXPECT_EQ(y.text(1, "F4"), "Second");
}

TEST_F(WorkbookTest, UncopyableInformationOnlyInTheFirstElevenRows)
{
    const std::vector<PartsListEntry> list = entries(13);
    ExportOptions o = plainOptions();
    // Column 9 is the additional information, placed in F after the five default columns; row 12
    // is the eleventh entry because row 1 is the header.
    o.ticked[9] = true;
    source.infoCopyable = false;
    ASSERT_TRUE(write(o, {{"L", 1, &list}}).written);
    test::XlsxReader x(dir.filePath("out.xlsx"));
    EXPECT_EQ(x.text(1, "F12"), "info10") << "the eleventh entry";
    EXPECT_EQ(x.text(1, "F13"), "") << "the twelfth entry";
}

TEST_F(WorkbookTest, PicturesQrCodesMultiLineAndDatasheetColumns)
{
    std::vector<PartsListEntry> list = entries(2);
    list[1].at(sub::Id1) = QString(8000, u'x'); // more than a QR code holds
    ExportOptions o = plainOptions();
    o.photo = true;
    o.qrType = true;
    o.multiLine = true;
    o.datasheet = true;
    ASSERT_TRUE(write(o, {{"L", 1, &list}}).written);
    test::XlsxReader x(dir.filePath("out.xlsx"));
    // A photo, B the multi-line column, C the QR code, D.. the attributes.
    EXPECT_EQ(x.text(1, "B1"), "col0\ncol1\ncol2\ncol3\ncol4");
    EXPECT_EQ(x.text(1, "B2"), "1\nP100\nT-0\n\nID-0");
    EXPECT_EQ(x.pictureCells(1), (QStringList{"A2", "C2", "A3"})) << "the long ID1 has no QR code";
    EXPECT_GE(x.rowHeight(1, 2), 44 + 5 * 19);
    // Datasheet columns are the union of all entries' names in first-seen order, so D3 stays empty
    // because entry 2 has no attr2.
    EXPECT_EQ(x.text(1, "D1"), "attr2");
    EXPECT_EQ(x.text(1, "F1"), "attr4");
    EXPECT_EQ(x.text(1, "F3"), "v2");
    EXPECT_EQ(x.text(1, "D3"), "");

    // Three entries with 60 names each make 180 distinct names, more than the 101 columns the
    // export keeps.
    source.attributesPerEntry = 60;
    std::vector<PartsListEntry> many = entries(3);
    ExportOptions d = plainOptions();
    d.datasheet = true;
    ASSERT_TRUE(write(d, {{"L", 1, &many}}, "many.xlsx").written);
    test::XlsxReader y(dir.filePath("many.xlsx"));
    // Five columns, then the first 101 of 180 names.
    EXPECT_EQ(y.text(1, "F1"), "attr60");
    // Column DB is 5 + 101 = 106.
    EXPECT_FALSE(y.text(1, QStringLiteral("DB1")).isEmpty()) << "name 101 in column 106";
    EXPECT_TRUE(y.text(1, QStringLiteral("DC1")).isEmpty()) << "no name 102";
}

TEST_F(WorkbookTest, UnwritableTargetLeavesNoFileAndKeepsTheOldOne)
{
    const std::vector<PartsListEntry> list = entries(2);
    const WorkbookResult missing = WorkbookExport(plainOptions(), source)
                                       .write(dir.filePath("no/such/folder/out.xlsx"), {{"L", 1, &list}});
    EXPECT_FALSE(missing.written);
    EXPECT_TRUE(missing.error.contains("out.xlsx")) << qPrintable(missing.error);

    QFile old(dir.filePath("out.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    WorkbookExport cancelled(plainOptions(), source);
    // The progress callback stops the export once one step is done, so the write is cancelled
    // midway.
    cancelled.setProgress([](int done, int) { return done < 1; });
    const WorkbookResult stopped = cancelled.write(dir.filePath("out.xlsx"), {{"L", 1, &list}});
    EXPECT_TRUE(stopped.cancelled);
    QFile check(dir.filePath("out.xlsx"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary left behind";

    const std::vector<PartsListEntry> empty;
    EXPECT_FALSE(write(plainOptions(), {{"E", 1, &empty}}).written) << "empty lists give no workbook";
}

TEST(RichCopy, TableTextColoursIconsAndBasket)
{
    FakeSource source;
    std::vector<PartsListEntry> list = entries(3);
    list[2].at(sub::Stroke) = "250";
    ExportOptions o = plainOptions();
    o.colourCodes = true;
    o.links[0] = true;
    // An empty selection means every entry.
    const RichCopy all = buildRichCopy(list, {}, o, source);
    // Header, three rows and the basket link, each ended by CRLF.
    const QStringList lines = all.text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << qPrintable(all.text);
    // The leading empty cell is the colour-code column; Kind0* heads the ticked link kind 0.
    EXPECT_EQ(lines[0], "\tcol0\tcol1\tcol2\tcol3\tcol4\tKind0*");
    EXPECT_EQ(lines[1], "\t1\tP100\tT-0\t\tID-0\thttps://shop.test/here/k0/P100");
    // The basket link numbers each entry's part and quantity, adds xm_3 for the entry with a
    // stroke, then appends the campaign query.
    EXPECT_EQ(
        lines[4],
        "https://shop.test/ols/addtobasket/wrap?m_1=P100&q_1=1&m_2=P101&q_2=2&m_3=P102&q_3=3&xm_3=250?cmp=1");
    EXPECT_TRUE(all.html.startsWith("<table style=\"white-space:nowrap;border-collapse:collapse;"));
    EXPECT_TRUE(all.html.contains("bgcolor=\"#F2F8FC\"")) << "core range row, red-green-blue";
    EXPECT_TRUE(all.html.contains("bgcolor=\"#0091DC\"")) << "its strong colour code";
    EXPECT_TRUE(all.html.contains("<a href=\"https://shop.test/a/P100\" style=\"color:#0091DC\">ID-0</a>"));
    EXPECT_TRUE(all.html.contains("https://files.test/icon/icon_doc.gif"));
    EXPECT_TRUE(all.html.contains("icon_cart.gif\" border=\"0\"> Add to basket"));

    o.tableHeader = false;
    o.basketLink = false;
    o.colourCodes = false;
    list[1].at(sub::TypeCode) = "<b>&";
    // Only entry 1, with header, basket and colour codes off; the text keeps raw characters while
    // the HTML escapes them.
    const RichCopy selected = buildRichCopy(list, {1}, o, source);
    EXPECT_EQ(selected.text, "2\tP101\t<b>&\t\tID-1\thttps://shop.test/here/k0/P101\r\n");
    EXPECT_TRUE(selected.html.contains("&lt;b&gt;&amp;")) << "values are escaped";
    EXPECT_TRUE(selected.html.contains("bgcolor=\"#FFFFFF\""));
    EXPECT_FALSE(selected.html.contains("addtobasket"));
}
