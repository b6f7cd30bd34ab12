/*
 * Tests the parts list editing functions. addRows turns selected product rows into entries, taking
 * position, quantity, codes, colours and customer keys from an AddContext. The other functions
 * tested are fillLengthTemplate, exchangeEntry, delete, move, sort, quantity rounding,
 * consolidation and copying on a PartsList, and findProductRow over a ProductList built from a
 * small loaded catalogue. Lists are edited in place, and several functions return the indices to
 * select afterwards. The tests compare those indices and the new order of part numbers read by
 * partNos. numberedList names entries "E0", "E1" and so on with running numbers from 1, so every
 * order change can be read off directly.
 */
#include "catalogue/catalogue.h"
#include "minicatalogue.h"
#include "partslist/findproductrow.h"
#include "partslist/partslistedit.h"
#include "qtprinters.h"
#include "search/productlist.h"
#include "search/productlistcolours.h"
#include "search/productlistextensions.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

// Product row data with description "D"+part number and additional info "a1" to "a9". Star code
// "W" and packing unit "1" are the defaults.
ProductNodeData row(const QString& partNo, const QString& typeCode, const QString& kindCode = {},
                    const QString& starCode = QStringLiteral("W"),
                    const QString& packingUnit = QStringLiteral("1"))
{
    ProductNodeData d;
    d.partNo = partNo;
    d.typeCode = typeCode;
    d.kindCode = kindCode;
    d.starCode = starCode;
    d.packingUnit = packingUnit;
    d.description = "D" + partNo;
    for (int i = 0; i < 9; ++i) {
        d.addInfo[size_t(i)] = QStringLiteral("a%1").arg(i + 1);
    }
    return d;
}

// Entries with quantity 1, part numbers "E0" up to "E<count-1>" and 1-based running numbers.
PartsList numberedList(int count)
{
    PartsList list;
    for (int i = 0; i < count; ++i) {
        PartsListEntry e;
        e.quantity = "1";
        e.at(sub::PartNo) = QStringLiteral("E%1").arg(i);
        e.at(sub::RunningNo) = QString::number(i + 1);
        list.entries.push_back(e);
    }
    return list;
}

QStringList partNos(const PartsList& list)
{
    QStringList result;
    for (const PartsListEntry& e : list.entries) {
        result << e.at(sub::PartNo);
    }
    return result;
}

// Quantity 7 serves a single added row. The identifier edits are padded with spaces to show where
// trimming happens. editX is the length filled into templates, and addInfoLoaded marks info
// columns 1, 3 and 9 as loaded.
AddContext context()
{
    AddContext c;
    c.quantity = "7";
    c.editId1 = " XYZ-ID1 ";
    c.editId2 = " ID2 ";
    c.editX = "250";
    c.deliveryDate = "in 3 days";
    c.addInfoLoaded = {true, false, true, false, false, false, false, false, true};
    return c;
}

} // namespace

TEST(PartsListAdd, InsertBeforeReversesAndInsertAfterKeepsOrder)
{
    const ProductNodeData a = row("1", "A"), b = row("2", "B"), c = row("3", "C");
    PartsList before = numberedList(8);
    // Inserting before index 5 places each row at 5 in turn, so the last row ends up first: E4, 3,
    // 2, 1, E5, and all returned positions are 5. Inserting after index 5 places the rows at 6, 7
    // and 8 in selection order.
    EXPECT_EQ(addRows(before, {&a, &b, &c}, 5, true, false, context()), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(partNos(before).mid(4, 5), (QStringList{"E4", "3", "2", "1", "E5"}));

    PartsList after = numberedList(8);
    EXPECT_EQ(addRows(after, {&a, &b, &c}, 5, false, true, context()), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(partNos(after).mid(5, 5), (QStringList{"E5", "1", "2", "3", "E6"}));
    // Entry 7 is row "2", and its running number is 8, one more than its index.
    EXPECT_EQ(after.entries[7].at(sub::RunningNo), "8") << "the position it was made at";

    // Nothing selected: "before" appends, "after" inserts from the top in selection order.
    PartsList none = numberedList(3);
    // A selected index of -1 means nothing is selected.
    addRows(none, {&a, &b}, -1, true, false, context());
    EXPECT_EQ(partNos(none), (QStringList{"E0", "E1", "E2", "1", "2"}));
    PartsList top = numberedList(3);
    addRows(top, {&a, &b}, -1, false, true, context());
    EXPECT_EQ(partNos(top), (QStringList{"1", "2", "E0", "E1", "E2"}));
}

TEST(PartsListAdd, QuantityFromFieldForOneRowFromPackingUnitForSeveral)
{
    const ProductNodeData a = row("1", "A", {}, "W", "10"), b = row("2", "B", {}, "W", "25");
    PartsList list;
    // A single row takes the quantity field (7). Several rows each take their own packing unit (10
    // and 25). Adding the same product again appends a new entry.
    addRows(list, {&a}, -1, false, false, context());
    addRows(list, {&a, &b}, -1, false, false, context());
    addRows(list, {&a}, -1, false, false, context());
    ASSERT_EQ(list.count(), 4) << "adding never merges";
    EXPECT_EQ(list.entries[0].quantity, "7");
    EXPECT_EQ(list.entries[1].quantity, "10");
    EXPECT_EQ(list.entries[2].quantity, "25");
    EXPECT_EQ(list.entries[3].quantity, "7");
}

TEST(PartsListAdd, CodesAndColoursByKind)
{
    // An additional product has a negative part number and kind "A". Its type "ADD | X2" splits
    // into Id1 "ADD" and Id2 "X2".
    ProductNodeData additional = row("-5", "ADD | X2", "A");
    additional.docLink = "https://example.invalid/add";
    struct Case
    {
        const char* what;
        ProductNodeData data;
        bool first;
        QString id1, id2, stroke;
        OnlineLinks links;
    };
    const quint32 outdated = toColorValue(colours::OutdatedBackground);
    // The type code splits at '|' into Id1 and Id2. Only on the first row does kind "X" fill editX
    // into the length template and set Stroke, and kind "F" take the trimmed edit fields as its
    // codes; later rows keep the codes from the type. Star "A" gives the core range colour, and
    // kind "O" with star "Y" gives the outdated background.
    const Case cases[] = {
        {"ordinary", row("1", "KSC | P2 "), true, "KSC ", "P2", "", {"", 0, rowcolour::White}},
        {"core range", row("1", "KSC", {}, "A"), true, "KSC", "", "", {"", 0, rowcolour::CoreRange}},
        {"length, first",
         row("12", "XYZ-18-    -A", "X"),
         true,
         "XYZ-18-250-A",
         "",
         "250",
         {"", 0, rowcolour::LengthToGive}},
        {"length, later",
         row("12", "XYZ-18-    -A|L2 ", "X"),
         false,
         "XYZ-18-    -A",
         "L2",
         "",
         {"", 0, rowcolour::LengthToGive}},
        {"configurable, first",
         row("1001", "KSC-F", "F"),
         true,
         "XYZ-ID1",
         "ID2",
         "",
         {"", 0, rowcolour::Configurable}},
        {"configurable, later",
         row("1001", " KSC-F | Q ", "F"),
         false,
         "KSC-F",
         "Q",
         "",
         {"", 0, rowcolour::Configurable}},
        {"outdated", row("9001", "OLD-1", "O", "Y"), true, "OLD-1", "", "", {"", 0, outdated}},
        {"additional product",
         additional,
         false,
         "ADD",
         "X2",
         "",
         {"https://example.invalid/add", 1, 0x00030201}},
    };
    AddContext c = context();
    // The additional product gets its colour from this callback. The expectation shows QColor(1,
    // 2, 3) stored as 0x00030201.
    c.additionalProductColour = [](const ProductNodeData&) {
        return QColor(1, 2, 3);
    };
    for (const Case& test : cases) {
        // The heading row adds no entry but still takes the first position, so the row after it
        // counts as a later row.
        const ProductNodeData heading = [] {
            ProductNodeData h = row("", "");
            h.isGroupHeading = true;
            return h;
        }();
        PartsList list;
        // A later row is the second one; the skipped heading still counts.
        std::vector<const ProductNodeData*> rows{&test.data};
        if (!test.first) {
            rows.insert(rows.begin(), &heading);
        }
        addRows(list, rows, -1, false, false, c);
        ASSERT_EQ(list.count(), 1) << test.what;
        const PartsListEntry& e = list.entries[0];
        EXPECT_EQ(e.at(sub::Id1), test.id1) << test.what;
        EXPECT_EQ(e.at(sub::Id2), test.id2) << test.what;
        EXPECT_EQ(e.at(sub::Stroke), test.stroke) << test.what;
        EXPECT_EQ(e.links, test.links) << test.what;
        // The delivery date is copied, additional info is copied only for loaded columns, and
        // remarks start empty.
        EXPECT_EQ(e.at(sub::DeliveryTime), "in 3 days");
        EXPECT_EQ(e.at(sub::AddInfo1), "a1") << "loaded";
        EXPECT_EQ(e.at(sub::AddInfo2), "") << "not loaded";
        EXPECT_EQ(e.at(addInfoSubItem(9)), "a9");
        EXPECT_EQ(e.at(sub::Remarks), "");
    }
}

TEST(PartsListAdd, TypedInputAndCustomerKeys)
{
    PartsList list = numberedList(2);
    // With no rows, addRows adds one typed entry from the untrimmed edit fields, using the Id1
    // text as both part number and type. It is inserted after index 1 and marked as using its own
    // link.
    addRows(list, {}, 1, false, true, context());
    const PartsListEntry& typed = list.entries.back();
    EXPECT_EQ(typed.at(sub::PartNo), " XYZ-ID1 ");
    EXPECT_EQ(typed.at(sub::TypeCode), " XYZ-ID1 ");
    EXPECT_EQ(typed.at(sub::Id2), " ID2 ");
    EXPECT_EQ(typed.at(sub::RunningNo), "2");
    EXPECT_EQ(typed.links, (OnlineLinks{"", 1, rowcolour::White}));

    // With fast type on and the search key panel visible, a row matching a key's part number and
    // Id1 shows the customer key as its part number. It takes customerNumberColour, here stored as
    // 0x00302010. The first row's customer part number comes from chosenCustPartNo. The second row
    // matches by part number only, gets its key, and keeps the white colour.
    AddContext c = context();
    c.searchKeyPanelVisible = true;
    c.fastType = true;
    c.customerNumberColour = QColor(0x10, 0x20, 0x30);
    c.chosenCustPartNo = "CHOSEN";
    SearchKeyRef byType;
    byType.key = "CUST-A";
    byType.partNo = "1";
    byType.id1 = "KSC";
    SearchKeyRef byPartNo;
    byPartNo.key = "CUST-B";
    byPartNo.partNo = "2";
    c.searchKeys = {byType, byPartNo};
    const ProductNodeData a = row("1", "KSC"), b = row("2", "OTHER");
    PartsList keyed;
    addRows(keyed, {&a, &b}, -1, false, false, c);
    EXPECT_EQ(keyed.entries[0].at(sub::PartNo), "CUST-A") << "fast type shows the customer's number";
    EXPECT_EQ(keyed.entries[0].links, (OnlineLinks{"", 1, 0x00302010}));
    EXPECT_EQ(keyed.entries[0].at(sub::CustPartNo), "CHOSEN") << "the first row takes the chosen key";
    EXPECT_EQ(keyed.entries[1].at(sub::CustPartNo), "CUST-B");
    EXPECT_EQ(keyed.entries[1].links.color, rowcolour::White);
}

TEST(PartsListAdd, FillLengthTemplate)
{
    struct Case
    {
        const char* type;
        const char* length;
        const char* result;
    };
    // The placeholder between dashes can be a run of spaces, a single space or an ellipsis, and it
    // is replaced. A template ending in '-' gets the length appended, and "ABC-X" gets it appended
    // directly. A type without a dash, an empty length, or a length with a decimal comma leaves
    // the type unchanged, while a decimal point is accepted.
    const Case cases[] = {
        {"XYZ-18-    -A", "250", "XYZ-18-250-A"},
        {"ABC- -P", "40", "ABC-40-P"},
        {"ABC-…-P", "40", "ABC-40-P"},
        {"ABC-", "12.5", "ABC-12.5"},
        {"ABC-X", "3", "ABC-X3"},
        {"ABC", "3", "ABC"},
        {"XYZ-18-    -A", "", "XYZ-18-    -A"},
        {"XYZ-18-    -A", "1,5", "XYZ-18-    -A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fillLengthTemplate(QString::fromUtf8(c.type), c.length), QString::fromUtf8(c.result))
            << c.type;
    }
}

TEST(PartsListExchange, ReplacesTheArticleAndNotesTheOldCodes)
{
    PartsListEntry e;
    e.quantity = "4";
    e.at(sub::Id1) = "OLD";
    e.at(sub::Id2) = "O2";
    e.at(sub::RunningNo) = "9";
    ExchangeContext c;
    c.partNo = "1001";
    c.typeCode = "KSC-F";
    c.designation = "Valve";
    c.editId1 = "NEW";
    c.editId2 = "N2";
    c.editId2Visible = true;
    c.editX = "";
    c.custNo = "K1";
    // The remarks record the old Id1|Id2, a marker, and then the new Id1|Id2. Quantity and running
    // number are kept. Here star code "B" gives the core range colour.
    exchangeEntry(e, row("1001", "KSC-F", "", "B"), c);
    EXPECT_EQ(e.at(sub::Remarks), "OLD|O2➡NEW|N2");
    EXPECT_EQ(e.at(sub::PartNo), "1001");
    EXPECT_EQ(e.at(sub::Id2), "N2");
    EXPECT_EQ(e.quantity, "4");
    EXPECT_EQ(e.at(sub::RunningNo), "9");
    EXPECT_EQ(e.links, (OnlineLinks{"", 0, rowcolour::CoreRange})) << "star code B counts as core range here";
    e.at(sub::Id2).clear();
    c.editId2Visible = false;
    // With Id2 cleared and its edit hidden, neither side of the remark has a '|' part. The
    // outdated row sets useLink to 1.
    exchangeEntry(e, row("9001", "OLD-1", "O", "Y"), c);
    EXPECT_EQ(e.at(sub::Remarks), "NEW➡NEW");
    EXPECT_EQ(e.at(sub::Id2), "");
    EXPECT_EQ(e.links.useLink, 1);
    // A row of kind "A" cannot be used as an exchange target.
    EXPECT_FALSE(canExchangeWith(row("5", "A", "A")));
}

TEST(PartsListEdit, DeleteSelectsTheNextOrPrevious)
{
    PartsList list = numberedList(5);
    // After deleting 1 and 3, the returned index 1 points at E2, the entry that followed the first
    // one deleted. Deleting the last index returns the one before it, and emptying the list
    // returns -1.
    EXPECT_EQ(deleteEntries(list, {3, 1}), 1);
    EXPECT_EQ(partNos(list), (QStringList{"E0", "E2", "E4"}));
    EXPECT_EQ(deleteEntries(list, {2}), 1) << "past the end: the one before";
    EXPECT_EQ(deleteEntries(list, {0, 1}), -1);
    EXPECT_EQ(list.count(), 0);
}

TEST(PartsListEdit, Moves)
{
    PartsList list = numberedList(5);
    // The returned indices are where the selected entries sit after the move.
    EXPECT_EQ(moveUp(list, {0}), (std::vector<int>{0}));
    EXPECT_EQ(partNos(list), (QStringList{"E0", "E1", "E2", "E3", "E4"})) << "the first entry cannot go up";
    EXPECT_EQ(moveUp(list, {1, 2}), (std::vector<int>{0, 1}));
    EXPECT_EQ(partNos(list), (QStringList{"E1", "E2", "E0", "E3", "E4"})) << "a block inside moves whole";
    EXPECT_EQ(moveDown(list, {0}), (std::vector<int>{1}));
    EXPECT_EQ(partNos(list), (QStringList{"E2", "E1", "E0", "E3", "E4"}));
}

// Each selected entry moves on its own, from the top down (up) or from the bottom up (down):
// an entry at the edge stays and the next selected one still passes it.
TEST(PartsListEdit, ABlockAtTheEdgeMovesEntryByEntry)
{
    const struct
    {
        bool up;
        std::vector<int> selected;
        QStringList order;
        std::vector<int> after;
    } cases[] = {
        {true, {0, 1}, {"E1", "E0", "E2", "E3", "E4"}, {0, 1}},
        {true, {0, 1, 3}, {"E1", "E0", "E3", "E2", "E4"}, {0, 1, 2}},
        {true, {0, 1, 2}, {"E1", "E2", "E0", "E3", "E4"}, {0, 1, 2}},
        {false, {3, 4}, {"E0", "E1", "E2", "E4", "E3"}, {3, 4}},
        {false, {1, 3, 4}, {"E0", "E2", "E1", "E4", "E3"}, {2, 3, 4}},
    };
    // For example, up with {0, 1, 3}: E0 stays, E1 passes it, and E3 moves up to index 2.
    for (const auto& c : cases) {
        PartsList list = numberedList(5);
        EXPECT_EQ(c.up ? moveUp(list, c.selected) : moveDown(list, c.selected), c.after);
        EXPECT_EQ(partNos(list), c.order);
    }
}

TEST(PartsListEdit, FirstAndLastKeepTheSelectedOrder)
{
    PartsList first = numberedList(5);
    // Selected entries go to the top (or bottom) in their original order, and the returned indices
    // cover that block.
    EXPECT_EQ(moveFirst(first, {1, 3}), (std::vector<int>{0, 1}));
    EXPECT_EQ(partNos(first), (QStringList{"E1", "E3", "E0", "E2", "E4"}));
    PartsList last = numberedList(5);
    EXPECT_EQ(moveLast(last, {0, 2}), (std::vector<int>{3, 4}));
    EXPECT_EQ(partNos(last), (QStringList{"E1", "E3", "E4", "E0", "E2"}));
}

TEST(PartsListEdit, SortNumbersByValueTextWithoutCase)
{
    PartsList list = numberedList(4);
    const char* quantities[] = {"10", "9", "abc", "100"};
    const char* types[] = {"b", "A", "C", "a"};
    for (int i = 0; i < 4; ++i) {
        list.entries[size_t(i)].quantity = quantities[i];
        list.entries[size_t(i)].at(sub::TypeCode) = types[i];
    }
    // Column 0 sorts quantities by numeric value (9, 10, 100), with the non-number last when
    // ascending and first when descending.
    sortList(list, 0, true);
    EXPECT_EQ(partNos(list), (QStringList{"E1", "E0", "E3", "E2"}));
    sortList(list, 0, false);
    EXPECT_EQ(partNos(list), (QStringList{"E2", "E3", "E0", "E1"}));
    // Column 2 compares type codes without regard to case: "a" (E3), "A" (E1), "b", "C".
    sortList(list, 2, true);
    EXPECT_EQ(partNos(list), (QStringList{"E3", "E1", "E0", "E2"})) << "equal texts keep their order";
    sortList(list, 20, true);
    EXPECT_EQ(partNos(list), (QStringList{"E0", "E1", "E2", "E3"}))
        << "the running number restores creation order";
}

TEST(PartsListEdit, Quantities)
{
    struct Case
    {
        const char* quantity;
        const char* unit;
        const char* rounded;
    };
    // 7 by 5 rounds to 10 and 1 by 100 to 100. A zero, empty or negative unit, or a non-number
    // quantity, is left unchanged.
    const Case cases[] = {{"7", "5", "10"}, {"7", "0", "7"},     {"10", "5", "10"}, {"x", "5", "x"},
                          {"7", "", "7"},   {"1", "100", "100"}, {"7", "-5", "7"}};
    PartsList list = numberedList(int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        list.entries[i].quantity = cases[i].quantity;
        list.entries[i].at(sub::PackingUnit) = cases[i].unit;
    }
    roundUpToPackingUnits(list);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(list.entries[i].quantity, cases[i].rounded) << cases[i].quantity << " by " << cases[i].unit;
    }
    // Entry 0 was rounded to 10 above, so multiplying by 3 gives 30.
    multiplyQuantities(list, {0, 3}, 3);
    EXPECT_EQ(list.entries[0].quantity, "30");
    EXPECT_EQ(list.entries[3].quantity, "x") << "not a number: left alone";
    EXPECT_EQ(list.entries[1].quantity, "7") << "not selected";

    // Anything that is not a positive whole number becomes "1".
    for (const char* bad : {"0", "-3", "abc", "", "1.5"}) {
        EXPECT_EQ(validatedQuantity(bad), "1") << bad;
    }
    EXPECT_EQ(validatedQuantity("12"), "12");
}

TEST(PartsListEdit, ConsolidateMergesEqualCodes)
{
    PartsList list = numberedList(6);
    // Entries whose Id1 and Id2 are equal without regard to case are merged and their quantities
    // added: E0+E1 gives 1+2=3 and E4+E5 gives 5+6=11. The return value is the number of merges,
    // here 2.
    const char* ids[][3] = {{"KSC", "", "1"}, {"ksc", "", "1"},  {"", "", "1"},
                            {"", "", "1"},    {"ABC", "x", "5"}, {"abc", "X", "5"}};
    for (size_t i = 0; i < 6; ++i) {
        list.entries[i].quantity = QString::number(i + 1);
        list.entries[i].at(sub::Id1) = ids[i][0];
        list.entries[i].at(sub::Id2) = ids[i][1];
        list.entries[i].at(sub::PackingUnit) = ids[i][2];
    }
    PartsList onlyUnits = list;
    EXPECT_EQ(consolidate(list, false), 2);
    EXPECT_EQ(partNos(list), (QStringList{"E0", "E2", "E3", "E4"})) << "empty ID1 never merges";
    EXPECT_EQ(list.entries[0].quantity, "3");
    EXPECT_EQ(list.entries[3].quantity, "11");
    EXPECT_EQ(consolidate(onlyUnits, true), 1) << "packing unit 1 is left alone with the box ticked";
    EXPECT_EQ(onlyUnits.entries[0].quantity, "1");
}

TEST(PartsListEdit, CopyToTheSameListAppendsDuplicates)
{
    PartsList list = numberedList(3);
    list.entries[1].links = {"L", 1, 0x123456};
    // Copying into the same list appends the copies at the end, links included.
    copyEntries(list, {1, 2}, list);
    EXPECT_EQ(partNos(list), (QStringList{"E0", "E1", "E2", "E1", "E2"}));
    EXPECT_EQ(list.entries[3].links, list.entries[1].links);

    list.entries[0].links.useLink = 0;
    list.entries[1].links.useLink = 1;
    // Designations are refilled from the callback only for entries with useLink 0. Entries with
    // their own link keep theirs, which is empty here.
    refreshDesignations(list, [](const QString& p) { return "new " + p; });
    EXPECT_EQ(list.entries[0].at(sub::Designation), "new E0");
    EXPECT_EQ(list.entries[1].at(sub::Designation), "") << "entries with their own link keep theirs";
}

TEST(PartsListLookup, FindProductRow)
{
    // The list is built from the small test catalogue, sorted by column 2, and has every pending
    // row expanded so that child rows can be found.
    const test::LoadedMiniCatalogue mini;
    const Catalogue& catalogue = *mini.catalogue;
    ProductList list;
    ProductListExtensions extensions;
    ProductListOptions options;
    list.build(catalogue, options, extensions);
    list.sort(2, Qt::AscendingOrder);
    for (const auto& r : list.rows()) {
        if (r->childrenPending) {
            list.expand(r.get(), extensions);
        }
    }
    struct Case
    {
        const char* text;
        const char* partNo; // nullptr: not found
    };
    // The shown cases accept the leading marks ', - and " in that order: "'-\"12" is found but
    // "\"-100" is not. Type codes match without regard to case. Partial codes and empty text give
    // nullptr, and "acc-1" finds the non-accessory row 200.
    const Case cases[] = {
        {"100", "100"},   {"'100", "100"},   {"-100", "100"},      {"\"1001", "1001"},
        {"'-\"12", "12"}, {"ksc-10", "100"}, {"KSC-10-F", "1001"}, {"KSC", nullptr},
        {"", nullptr},    {"10", nullptr},   {"\"-100", nullptr},  {"acc-1", "200"},
    };
    for (const Case& c : cases) {
        const ProductRow* found = findProductRow(list, QString::fromUtf8(c.text));
        if (!c.partNo) {
            EXPECT_EQ(found, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.text;
        EXPECT_EQ(found->data.partNo, c.partNo) << c.text;
        EXPECT_FALSE(found->data.isAccessory) << c.text;
    }
}
