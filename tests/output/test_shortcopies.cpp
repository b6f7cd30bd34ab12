/*
 * Tests the pure functions behind the copy commands. shortCopy turns a DisplayedArticle into
 * tab-separated clipboard text for each ShortCopy mode and says whether the copy is marked as the
 * program's own. shortCopyPreview builds the menu caption for the same mode. Further helpers clean
 * codes into short and match codes, split codes into fixed-width form lines, format quick-data
 * lines and captions, pick alternative part numbers, build picture addresses and choose which
 * details-popup items show. Most copy modes are checked twice, once with a single visible ID field
 * and once with two.
 */
#include "output/shortcopies.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

// In one-field mode editId1 is longer than the type code, so it is the code that gets shown. In
// two-field mode the two short IDs are shown instead.
DisplayedArticle article(bool twoFields)
{
    DisplayedArticle a;
    a.hasRow = true;
    a.partNo = QStringLiteral("543210");
    a.typeCode = QStringLiteral("ABC-32-100-XY");
    a.description = QStringLiteral("Standard cylinder");
    a.packingUnit = QStringLiteral("10");
    a.editId1 = twoFields ? QStringLiteral("VT-1") : QStringLiteral("ABC-32-100-XY-Z");
    a.editId2 = twoFields ? QStringLiteral("M5") : QString();
    a.id2Visible = twoFields;
    return a;
}

} // namespace

TEST(ShortCopies, FieldsOrderAndOwnMarkerInBothModes)
{
    struct Case
    {
        // In the table below, every one-field copy is marked own. In two-field mode each copy that
        // contains the description is not marked own, and the others are.
        ShortCopy which;
        const char* oneField;
        bool ownOne;
        const char* twoFields;
        bool ownTwo;
    };
    // One field: EditID1 is longer than the type code and wins.
    const Case cases[] = {
        {ShortCopy::PartNo, "543210", true, "543210", true},
        {ShortCopy::PartNoAndType, "543210\tABC-32-100-XY-Z", true, "543210\tVT-1\tM5", true},
        {ShortCopy::PartNoAndTypeAndRest, "543210\tABC-32-100-XY-Z\tStandard cylinder", true,
         "543210\tVT-1\tM5\tStandard cylinder", false},
        {ShortCopy::PartNoAndTypeAndRestAndPU, "543210\tABC-32-100-XY-Z\tStandard cylinder\t10", true,
         "543210\tVT-1\tM5\tStandard cylinder\t10", false},
        {ShortCopy::TypeCode, "ABC-32-100-XY-Z", true, "VT-1\tM5", true},
        {ShortCopy::TypeAndPartNo, "ABC-32-100-XY-Z\t543210", true, "VT-1\tM5\t543210", true},
        {ShortCopy::TypeAndPartNoAndRest, "ABC-32-100-XY-Z\t543210\tStandard cylinder", true,
         "VT-1\tM5\t543210\tStandard cylinder", false},
        {ShortCopy::TypeCodeShort, "ABC32100XY", true, "ABC32100XY", true},
        {ShortCopy::DescrAndPartNoAndType, "Standard cylinder\t543210\tABC-32-100-XY-Z", true,
         "Standard cylinder\t543210\tVT-1\tM5", false},
        {ShortCopy::DescrAndTypeAndPartNo, "Standard cylinder\tABC-32-100-XY-Z\t543210", true,
         "Standard cylinder\tVT-1\tM5\t543210", false},
        {ShortCopy::Id1Code, "ABC-32-100-XY-Z", true, "VT-1\tM5", true},
        {ShortCopy::Id1MatchCode, "ABC32100XYZ", true, "VT1|M5", true},
    };
    // Each mode is tried on both article variants. shortCopy must return a value for all of them,
    // because each mode here has a row.
    for (const Case& c : cases) {
        const auto one = shortCopy(c.which, article(false));
        ASSERT_TRUE(one);
        EXPECT_EQ(one->text, QString::fromUtf8(c.oneField)) << int(c.which);
        EXPECT_EQ(one->markOwn, c.ownOne) << int(c.which);
        const auto two = shortCopy(c.which, article(true));
        ASSERT_TRUE(two);
        EXPECT_EQ(two->text, QString::fromUtf8(c.twoFields)) << int(c.which);
        EXPECT_EQ(two->markOwn, c.ownTwo) << int(c.which);
    }
}

TEST(ShortCopies, ShorterSearchTextKeepsTheDisplayedTypeCode)
{
    // "ABC" is shorter than the type code, so the type code stays the displayed code.
    DisplayedArticle a = article(false);
    a.editId1 = QStringLiteral("ABC");
    EXPECT_EQ(shortCopy(ShortCopy::TypeCode, a)->text, "ABC-32-100-XY");
}

TEST(ShortCopies, CodeCleaningRules)
{
    // The short type code drops '-', '.' and '/'. The match code drops '-', '+' and ','. For
    // example, "ABC-L14+M5,2" becomes "ABCL14M52".
    EXPECT_EQ(shortTypeCode(QStringLiteral("ABC-32-100-X.Y/Z")), "ABC32100XYZ");
    EXPECT_EQ(idMatchCode(QStringLiteral("ABC-L14+M5,2")), "ABCL14M52");
    DisplayedArticle a = article(false);
    a.editId1 = QStringLiteral("ABC-L14+M5,2");
    EXPECT_EQ(shortCopy(ShortCopy::Id1MatchCode, a)->text, "ABCL14M52");
    a.id2Visible = true; // an empty second code is left out of ID1CopyCode
    // With an empty second code only ID1 is copied, with no trailing tab.
    EXPECT_EQ(shortCopy(ShortCopy::Id1Code, a)->text, "ABC-L14+M5,2");
}

TEST(ShortCopies, WithoutARowThePackingUnitCopyDoesNothing)
{
    DisplayedArticle a = article(false);
    a.hasRow = false;
    // The packing-unit mode needs a row, so it returns an empty optional. The same copy without
    // the packing unit still works.
    EXPECT_FALSE(shortCopy(ShortCopy::PartNoAndTypeAndRestAndPU, a));
    EXPECT_TRUE(shortCopy(ShortCopy::PartNoAndTypeAndRest, a));
}

TEST(ShortCopies, DescriptionPartsAndTheirMenuItems)
{
    DisplayedArticle a = article(false);
    // The description is split on '|', and the third argument picks a part counted from 1. Part 3
    // does not exist and gives empty text.
    a.description = QStringLiteral("Valve|Coil");
    EXPECT_EQ(shortCopy(ShortCopy::Description, a, 1)->text, "Valve");
    EXPECT_EQ(shortCopy(ShortCopy::Description, a, 2)->text, "Coil");
    EXPECT_EQ(shortCopy(ShortCopy::Description, a, 3)->text, "");
    // For a description with several parts the caption uses a fixed product label in place of the
    // given "Copy" word. A part that does not exist gets an empty caption, which hides the item.
    EXPECT_EQ(shortCopyPreview(ShortCopy::Description, a, QStringLiteral("Copy"), 1),
              "Show Norvane Product: 'Valve'");
    EXPECT_EQ(shortCopyPreview(ShortCopy::Description, a, QStringLiteral("Copy"), 2),
              "Show Norvane Product: 'Coil'");
    EXPECT_TRUE(shortCopyPreview(ShortCopy::Description, a, QStringLiteral("Copy"), 3).isEmpty()) << "hidden";
    a.description = QStringLiteral("Valve");
    // A description with one part gives the usual "Copy: '...'" caption, and part 2 is hidden.
    EXPECT_EQ(shortCopy(ShortCopy::Description, a, 1)->text, "Valve");
    EXPECT_EQ(shortCopyPreview(ShortCopy::Description, a, QStringLiteral("Copy"), 1), "Copy: 'Valve'");
    EXPECT_TRUE(shortCopyPreview(ShortCopy::Description, a, QStringLiteral("Copy"), 2).isEmpty());
}

TEST(ShortCopies, MenuPreviews)
{
    const QString copy = QStringLiteral("Copy");
    DisplayedArticle a = article(false);
    // In the preview the tabs become spaces. Codes are separated by one space, and the description
    // by two spaces.
    EXPECT_EQ(shortCopyPreview(ShortCopy::PartNoAndTypeAndRest, a, copy),
              "Copy: '543210 ABC-32-100-XY-Z  Standard cylinder'");
    EXPECT_EQ(shortCopyPreview(ShortCopy::DescrAndTypeAndPartNo, a, copy),
              "Copy: 'Standard cylinder  ABC-32-100-XY-Z 543210'");
    EXPECT_EQ(shortCopyPreview(ShortCopy::TypeCodeShort, a, copy), "Copy: 'ABC32100XY'");
    // Slot index 2 is asked for as 3, because the argument counts from 1. The caption and the
    // value are joined with one space.
    a.addInfo[2] = {true, QStringLiteral("Stock:"), QStringLiteral("12"), true, {}};
    EXPECT_EQ(shortCopyPreview(ShortCopy::AddInfo, a, copy, 3), "Copy: 'Stock: 12'");
    EXPECT_EQ(shortCopy(ShortCopy::AddInfo, a, 3)->text, "Stock: 12");
    const DisplayedArticle two = article(true);
    // Both visible IDs are shown in the preview, separated by spaces.
    EXPECT_EQ(shortCopyPreview(ShortCopy::TypeAndPartNo, two, copy), "Copy: 'VT-1 M5 543210'");
    // The match-code preview shows the raw IDs joined by '|', while the copied text above is the
    // cleaned "VT1|M5".
    EXPECT_EQ(shortCopyPreview(ShortCopy::Id1MatchCode, two, copy), "Copy: 'VT-1|M5'");
    a.appquayCaption = QStringLiteral("Appquay");
    // A non-empty appquayCaption takes the place of the type code in this preview.
    EXPECT_EQ(shortCopyPreview(ShortCopy::PartNoAndType, a, copy), "Copy: '543210 Appquay'");
}

TEST(SapForm, SevenLinesOf120CharactersPerCode)
{
    DisplayedArticle a = article(false);
    // Each code fills seven lines of at most 120 characters, each ending in CRLF. The 130
    // characters here become a line of 120 'A', a line of 10 'B' and five empty lines.
    a.editId1 = QString(120, u'A') + QString(10, u'B');
    const QString one = sapLines(a);
    EXPECT_EQ(one, QString(120, u'A') + "\r\n" + QString(10, u'B') + "\r\n" + QString("\r\n").repeated(5));
    a.id2Visible = true;
    a.editId2 = QStringLiteral("M5");
    const QStringList lines = sapLines(a).split(QStringLiteral("\r\n"));
    // With ID2 visible, its seven lines follow ID1's, so "M5" is at index 7.
    ASSERT_EQ(lines.size(), 15); // 14 lines and the empty rest after the last break
    EXPECT_EQ(lines.at(7), "M5");
    EXPECT_EQ(lines.at(13), "");
}

TEST(QuickDataCopies, LinesAndMenuCaptions)
{
    const QList<QuickDataPair> rows{{QStringLiteral("Stroke"), QStringLiteral("10 mm")},
                                    {QStringLiteral("Port"), QStringLiteral("G1/8\r\nM5")}};
    EXPECT_EQ(quickDataLine(rows, 2), "Port : G1/8\r\nM5");
    EXPECT_EQ(quickDataLine(rows, 3), "");
    // Copying all rows ends every line with CRLF, including the last.
    EXPECT_EQ(quickDataAll(rows), "Stroke : 10 mm\r\nPort : G1/8\r\nM5\r\n");
    EXPECT_EQ(quickDataCaptions(rows, QStringLiteral("Copy")),
              QStringList({"Copy 1: 'Stroke : 10 mm'", "Copy 2: 'Port : G1/8\r\nM5'"}));
    // The "copy all" caption names the range 1..N. It is empty for a single row, which hides it.
    EXPECT_EQ(quickDataAllCaption(rows, QStringLiteral("Copy")), "Copy 1..2");
    EXPECT_TRUE(quickDataAllCaption(rows.mid(0, 1), QStringLiteral("Copy")).isEmpty());
    QList<QuickDataPair> seven(7, rows.first());
    // Seven rows give only five captions.
    EXPECT_EQ(quickDataCaptions(seven, QStringLiteral("Copy")).size(), 5);
}

TEST(Alternatives, PartNumbersAreTheOddFields)
{
    // Fields are separated by ';' and every other field, starting with the first, is a part
    // number. The empty fields at positions 4 and 5 are skipped, so "444" follows "222".
    EXPECT_EQ(alternativePartNumbers(QStringLiteral("111;ALT-1;222;ALT-2;;;444;ALT-4")),
              QStringList({"111", "222", "444"}));
    EXPECT_TRUE(alternativePartNumbers(QString()).isEmpty());
}

TEST(PictureAddresses, SymbolJpegAndDxf)
{
    // The large symbol picture is the shop base URL, then media/catalog/, then the symbol name,
    // then _378x283-j.jpg.
    EXPECT_EQ(largeSymbolAddress(QStringLiteral("https://shop.test/"), QStringLiteral("sym1")),
              "https://shop.test/media/catalog/sym1_378x283-j.jpg");
    EXPECT_EQ(symbolDxfAddress(QStringLiteral("https://dl.test"), QStringLiteral("S-1")),
              "https://dl.test/Public/ZERUREVUR/SOFTWARE_SERVICE/Pictures/DXF/S-1.dxf");
}

// The limit is 100 selected rows. At 99 the bulk items stay, and at 100 drawing, basket, compare
// and parts lists are hidden while copy and eplan stay.
TEST(DetailsPopup, HundredSelectedRowsHideTheBulkItems)
{
    DetailsPopupState s;
    s.drawingEnabled = s.basketEnabled = s.copyAllEnabled = s.toolBarMainVisible = s.multiCadVisible = true;
    s.selectedRows = 99;
    DetailsPopupItems items = detailsPopupItems(s);
    EXPECT_TRUE(items.addToDrawing && items.addToBasket && items.compare && items.addToPartsLists &&
                items.eplan);
    // The CAD basket item shows only while the main toolbar is hidden.
    EXPECT_FALSE(items.cadBasket) << "only while the main toolbar is hidden";
    s.selectedRows = 100;
    items = detailsPopupItems(s);
    EXPECT_FALSE(items.addToDrawing || items.addToBasket || items.compare || items.addToPartsLists);
    EXPECT_TRUE(items.copy && items.eplan);
    s.selectedRows = 1;
    // In the dealer edition basket, eplan and compare are hidden for a single row too.
    s.dealerEdition = true;
    s.toolBarMainVisible = false;
    items = detailsPopupItems(s);
    EXPECT_FALSE(items.addToBasket || items.eplan || items.compare);
    EXPECT_TRUE(items.cadBasket);
}
