/*
 * Checks the text exports of a parts list and the import of pasted tables by comparing whole
 * output lines. The exports covered are the shop CSV, a fourteen-field tab file with its supplier
 * rule, Windows-1252 bytes with a count of replaced characters, clipboard tables and Schemix XML;
 * the import side covers the tarvel table reader and its entry builders. Every export test starts
 * from sampleList, which builds three entries with entry, so each expected string can be traced
 * back to one fixed list. The functions under test take the list or its parts as arguments, and no
 * state passes from one test to the next.
 */
#include "partslist/exchangeformats.h"
#include "partslist/partslistmodel.h"
#include "partslist/tarvelimport.h"
#include "qtprinters.h"
#include "search/productnodedata.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

// An unset ID2 or stroke stays empty, and the exports show it as adjacent separators, such as the
// trailing ",," of the first CSV row.
PartsListEntry entry(const QString& quantity, const QString& partNo, const QString& type, const QString& id1,
                     const QString& id2 = {}, const QString& stroke = {})
{
    PartsListEntry e;
    e.quantity = quantity;
    e.at(sub::PartNo) = partNo;
    e.at(sub::TypeCode) = type;
    e.at(sub::Id1) = id1;
    e.at(sub::Id2) = id2;
    e.at(sub::Stroke) = stroke;
    return e;
}

// A standard article, a configured one with a comma in ID1 and a supplier in its designation,
// and one with a stroke.
PartsList sampleList()
{
    PartsList list;
    list.name = "Line 1";
    list.entries.push_back(entry("2", "123", "ABC-32-100-XY", "ABC-32-100-XY"));
    // ID1 holds a comma so the tests can see it turned into a dot in the CSV while the tab files
    // keep it.
    PartsListEntry configured = entry("5", "1001", "KSC-10-F", "ABC-XY-12,5", "QY-1");
    // The bracketed part of this designation is what sapSupplier returns for field 5 of the tab
    // file.
    configured.at(sub::Designation) = "Cylinder [ACME]";
    configured.at(sub::CustPartNo) = "C-9";
    configured.at(sub::AddInfo2) = "info two";
    list.entries.push_back(configured);
    PartsListEntry length = entry("1", "12", "XYZ-18-200-A", "XYZ-18-200-A", {}, "200");
    length.at(sub::Designation) = "Rod";
    list.entries.push_back(length);
    return list;
}

} // namespace

TEST(ExchangeFormats, ShopCsvWritesTenTimesThePositionAndDotsForCommasInId1)
{
    // Positions are ten times the one-based row (10, 20, 30), and the header comes from the
    // default captions.
    const QStringList lines = shopCsvLines(sampleList(), PartsListModel::defaultCaptions());
    EXPECT_EQ(lines, QStringList({"Position Number,PartNo,no.,CustPartNo,ID1,ID2,Stroke",
                                  "10,123,2,,ABC-32-100-XY,,", "20,1001,5,C-9,ABC-XY-12.5,QY-1,",
                                  "30,12,1,,XYZ-18-200-A,,200"}));
    // utf8WithMark puts the three-byte UTF-8 byte order mark first and ends every line, the last
    // one included, with CR LF.
    EXPECT_EQ(utf8WithMark({"a", "b"}), QByteArray("\xEF\xBB\xBF"
                                                   "a\r\nb\r\n"));
}

TEST(ExchangeFormats, SapFileHasFourteenFieldsAndTheSupplierRule)
{
    const QStringList lines = sapFileLines(sampleList());
    ASSERT_EQ(lines.size(), 3);
    // With no bracket in the designation, field 5 gets the fixed default supplier. Field 6 is the
    // designation, a space and the type code, so an empty designation leaves a leading space; an
    // empty ID2 is written as "X".
    EXPECT_EQ(lines.at(0), "17\t0\t10\t123\tNorvane\t ABC-32-100-XY\t0\t2\tPCE\t0\t\tABC-32-100-XY\tX\t0");
    EXPECT_EQ(lines.at(1),
              "17\t0\t20\t1001\tACME\tCylinder [ACME] KSC-10-F\t0\t5\tPCE\t0\t\tABC-XY-12,5\tQY-1\t0");
    // A stroke: fields 12 to 14 are "X", ID2 or "X", the stroke.
    EXPECT_EQ(lines.at(2).split('\t').mid(11), QStringList({"X", "X", "200"}));
    // Empty trailing fields still count, so each line keeps thirteen tabs.
    for (const QString& line : lines) {
        EXPECT_EQ(line.split('\t').size(), 14);
    }

    // The expected values pin the edge cases: the supplier ends before a second '[' ("A [B] [C]"
    // gives "B] "), runs to the end when no ']' follows, may be empty, and falls back to the
    // default supplier when there is no '['.
    const struct
    {
        const char* designation;
        const char* supplier;
    } cases[] = {{"Cylinder [ACME]", "ACME"},
                 {"Cylinder", "Norvane"},
                 {"A [B] [C]", "B] "},
                 {"A [B", "B"},
                 {"A []", ""},
                 {"[X]]", "X]"}};
    for (const auto& c : cases) {
        EXPECT_EQ(sapSupplier(c.designation), QString(c.supplier)) << c.designation;
    }
}

TEST(ExchangeFormats, AnsiFileCountsWhatWindows1252CannotHold)
{
    // Each of "Ä€ß…" has a single byte in the code page. In the second line the two CJK
    // characters, the emoji (one code point though two UTF-16 units) and Omega each become one
    // '?', giving a count of 4.
    const AnsiText text = windows1252Text({QString::fromUtf8("Ä€ß…"), QString::fromUtf8("中文 😀 Ω")});
    EXPECT_EQ(text.bytes, QByteArray("\xC4\x80\xDF\x85\r\n?? ? ?\r\n"));
    EXPECT_EQ(text.replaced, 4);
    // The five bytes the code page leaves undefined are no way out for their code points.
    EXPECT_EQ(windows1252Text({QString(QChar(0x81))}).replaced, 1);
    EXPECT_EQ(windows1252Text({QString(QChar(0x9F))}).bytes, QByteArray("?\r\n"));
}

TEST(ExchangeFormats, ClipboardTablesForSapOspAndTheSuite)
{
    const PartsList list = sampleList();
    // The left block numbers items 10, 20, 30 and writes "=*" in place of the second entry's part
    // number. Only that entry gets ID1 and ID2 in the right block after its running number; the
    // other rows end after their quantity.
    EXPECT_EQ(sapStarLines(list, "Part no.", "Quantity"),
              QStringList({"Item\tPart no.\tQuantity\t\tLine\tPart no.\tQuantity\tID1\tID2",
                           "10\t123\t2\t\t1\t123\t2", "20\t=*\t5\t\t2\t1001\t5\tABC-XY-12,5\tQY-1",
                           "30\t12\t1\t\t3\t12\t1"}));
    EXPECT_EQ(quickListLines(list, QuickList::Sap), QStringList({"123\t2", "1001\t5", "12\t1"}));
    EXPECT_EQ(quickListLines(list, QuickList::Osp), QStringList({"123, 2", "1001, 5", "12, 1"}));
    // Six fields: part number, quantity, an empty field, AddInfo2, ID1 and ID2.
    EXPECT_EQ(tarvelExportLines(list),
              QStringList({"123\t2\t\t\tABC-32-100-XY\t", "1001\t5\t\tinfo two\tABC-XY-12,5\tQY-1",
                           "12\t1\t\t\tXYZ-18-200-A\t"}));
    // Same CR LF after every line as utf8WithMark, but returned as text and without the byte order
    // mark.
    EXPECT_EQ(clipboardText({"a", "b"}), QString("a\r\nb\r\n"));
}

TEST(ExchangeFormats, SchemixItemsTakeStrokeCodesAndCopyableInformation)
{
    PartsList list = sampleList();
    // A quote in the type code checks attribute escaping; it appears as &quot; in the first item.
    list.entries[0].at(sub::TypeCode) = "AB\"C";
    list.entries[1].at(sub::Remarks) = "r&<";
    list.entries[1].at(addInfoSubItem(3)) = "three";
    // Nine flags with only index 2 set. In the expected XML every item carries the Remarks and
    // AddInfo3 attribs, empty values included.
    std::array<bool, 9> copyable{};
    copyable[2] = true;
    const QStringList lines =
        schemixXmlLines(list.name, schemixItems(list, PartsListModel::defaultCaptions(), copyable));
    // x-stroke comes from ID1 for the first item ("ABC-32-100-XY" gives 100) and is absent for the
    // second, whose ID1 has no numeric third part. cust-part-no appears only where it is set.
    EXPECT_EQ(lines,
              QStringList({"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                           "<parts-list creator=\"Kestrix\" name=\"Line 1\">",
                           "<item quantity=\"2\" part-no=\"123\" type=\"AB&quot;C\"  x-stroke=\"100\" "
                           "id1=\"ABC-32-100-XY\">",
                           "<attrib name=\"Remarks\" value=\"\"/>", "<attrib name=\"AddInfo3\" value=\"\"/>",
                           "</item>",
                           "<item quantity=\"5\" part-no=\"1001\" type=\"KSC-10-F\"  id1=\"ABC-XY-12,5\" "
                           "id2=\"QY-1\" cust-part-no=\"C-9\">",
                           "<attrib name=\"Remarks\" value=\"r&<\"/>",
                           "<attrib name=\"AddInfo3\" value=\"three\"/>", "</item>",
                           "<item quantity=\"1\" part-no=\"12\" type=\"XYZ-18-200-A\"  x-stroke=\"200\" "
                           "id1=\"XYZ-18-200-A\">",
                           "<attrib name=\"Remarks\" value=\"\"/>", "<attrib name=\"AddInfo3\" value=\"\"/>",
                           "</item>", "</parts-list>"}));

    // The cases show the stroke taken from the third dash-separated part of ID1: "0050" loses its
    // leading zeros, while letters, fewer than three parts, empty text or a twenty-digit value
    // give an empty stroke.
    const struct
    {
        const char* id1;
        const char* stroke;
    } cases[] = {{"ABC-32-100-XY", "100"},        {"A-B-0050", "50"}, {"A-B-C", ""}, {"A-B", ""}, {"", ""},
                 {"A-B-99999999999999999999", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(schemixStroke(c.id1), QString(c.stroke)) << c.id1;
    }
}

TEST(TarvelImport, ReadsBetweenTwoAnd199LinesAndSkipsEmptyFirstFields)
{
    // The first line is a header. The empty line and the line with an empty first field are
    // dropped, and a bare LF also ends a line. Fields are part number, quantity, then ID1 and ID2
    // as fifth and sixth, so "7\t1" gets an empty ID1.
    const auto table = parseTarvelTable("head\r\n123\t2\tx\ty\tABC-32-100\tQ\r\n\r\n\tno part\r\n7\t1\n");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2);
    EXPECT_EQ(table->at(0).partNo, "123");
    EXPECT_EQ(table->at(0).quantity, "2");
    EXPECT_EQ(table->at(0).id1, "ABC-32-100");
    EXPECT_EQ(table->at(0).id2, "Q");
    EXPECT_EQ(table->at(1).partNo, "7");
    EXPECT_EQ(table->at(1).id1, "");

    // A header plus 198 data lines makes 199 lines, the most accepted; adding one more line makes
    // the result empty.
    QString lines199 = "head";
    for (int i = 1; i < 199; ++i) {
        lines199 += "\r\n" + QString::number(i) + "\t1";
    }
    EXPECT_EQ(parseTarvelTable(lines199)->size(), 198);
    EXPECT_FALSE(parseTarvelTable(lines199 + "\r\n200\t1"));
    // A header alone, or empty text, gives no table at all rather than an empty one.
    EXPECT_FALSE(parseTarvelTable("only a header\r\n"));
    EXPECT_FALSE(parseTarvelTable(""));
    // A NUL ends the text, as in a text box.
    EXPECT_FALSE(parseTarvelTable(QString("head") + QChar(0) + "\r\n1\t1"));

    // A four-part ID1 can give its fourth part ("DSBC-X-7-250" gives 250), while "DSBC-32-100-PPV"
    // gives its third part, 100. Non-numeric candidates and short IDs give nothing.
    const struct
    {
        const char* id1;
        const char* stroke;
    } strokes[] = {{"DSBC-32-100-PPV", "100"},
                   {"DSBC-X-7-250", "250"},
                   {"DSBC-32-ABC", ""},
                   {"DSBC-X-7-Y", ""},
                   {"A", ""},
                   {"", ""}};
    for (const auto& s : strokes) {
        EXPECT_EQ(tarvelStroke(s.id1), QString(s.stroke)) << s.id1;
    }
}

TEST(TarvelImport, EntriesOfKnownAndUnknownLines)
{
    ProductNodeData row;
    row.partNo = "12";
    row.typeCode = "XYZ-18-";
    row.description = "Rod";
    row.packingUnit = "4";
    row.kindCode = kind::LengthToGive;
    row.addInfo[0] = "one";
    row.addInfo[1] = "two";
    TarvelShown shown;
    shown.editX = "250";
    shown.editId2Visible = true;
    shown.editId2 = "Q";
    shown.deliveryDate = "3 days";
    shown.addInfo1Shown = true;
    shown.addInfoLabels[0] = "label three";
    const TarvelLine line{"12", "3", "XYZ-18-250", "Q"};

    // Quantity 3 comes from the line and the stroke from editX. With this kind no ID2 is kept
    // despite the visible edit. AddInfo1 is taken with addInfo1Shown set while AddInfo2 stays
    // empty, and the first label fills AddInfo3. The running number is the last argument plus one,
    // so 4 gives "5".
    PartsListEntry known = tarvelEntryFromRow(row, line, shown, 4);
    EXPECT_EQ(known.quantity, "3");
    EXPECT_EQ(known.at(sub::Stroke), "250");
    EXPECT_EQ(known.at(sub::Id2), "");
    EXPECT_EQ(known.at(sub::AddInfo1), "one");
    EXPECT_EQ(known.at(sub::AddInfo2), "");
    EXPECT_EQ(known.at(addInfoSubItem(3)), "label three");
    EXPECT_EQ(known.at(sub::DeliveryTime), "3 days");
    EXPECT_EQ(known.at(sub::PackingUnit), "4");
    EXPECT_EQ(known.at(sub::RunningNo), "5");
    EXPECT_EQ(known.links.color, rowcolour::LengthToGive);

    // Without the kind and with star code "B", the same ID2 edit is kept and the row turns
    // CoreRange. The non-numeric editX "abc" leaves the stroke empty.
    row.kindCode.clear();
    row.starCode = "B";
    shown.editX = "abc";
    known = tarvelEntryFromRow(row, line, shown, 0);
    EXPECT_EQ(known.at(sub::Id2), "Q");
    EXPECT_EQ(known.at(sub::Stroke), "");
    EXPECT_EQ(known.links.color, rowcolour::CoreRange);

    // A line with no matching row keeps its ID1 as type code and has no designation. It is marked
    // with useLink 1 and the unknown colour, and its running number is 0 + 1, giving "1".
    const PartsListEntry unknown = tarvelUnknownEntry(line, 0);
    EXPECT_EQ(unknown.at(sub::TypeCode), "XYZ-18-250");
    EXPECT_EQ(unknown.at(sub::Designation), "");
    EXPECT_EQ(unknown.links.useLink, 1);
    EXPECT_EQ(unknown.links.color, kTarvelUnknownColour);
    EXPECT_EQ(unknown.at(sub::RunningNo), "1");
}
