// The rules of the Return key and the function keys, without a window: which commands run in
// which order, what the guards stop, and what each stored action code means.
#include "search/keyactions.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace kx;
using C = ArticleCommand;

namespace {

// Records what it is asked to run, as the window's commands would receive it.
class RecordingCommands final : public ArticleCommands
{
public:
    // Holds the commands in the order run was called, so a test can compare whole sequences and
    // not only membership.
    std::vector<ArticleCommand> ran;
    void run(ArticleCommand command) override { ran.push_back(command); }
};

// Passes each command on in list order, so the recorder ends up in exactly the order that
// returnCommands produced.
void runAll(ArticleCommands& commands, const std::vector<ArticleCommand>& list)
{
    for (ArticleCommand command : list) {
        commands.run(command);
    }
}

} // namespace

TEST(ReturnActions, EveryCheckedItemRunsInTheFixedOrderWhateverTheMenuOrder)
{
    // Everything checked: the independent items first, then the copy items.
    RecordingCommands recorder;
    // Empty guards and a predicate that accepts every item name switch on all 26 Return items: 12
    // independent ones followed by 14 copy items.
    runAll(recorder, returnCommands({}, [](const QString&) { return true; }));
    const std::vector<ArticleCommand> expected = {
        C::DeliveryDate,
        C::Search,
        C::Documentation,
        C::Cad,
        C::Accessories,
        C::Datasheet,
        C::AddToBasket,
        C::SpareParts,
        C::OperatingInstructions,
        C::AddToPartsList,
        C::LocalCad,
        C::Schemix,
        C::CopyPartNo,
        C::CopyPartNoType,
        C::CopyPartNoTypeDescription,
        C::CopyPartNoTypeDescriptionPu,
        C::CopyType,
        C::CopyDescription,
        C::CopyPhoto,
        C::CopyDrawing,
        C::CopySymbol,
        C::CopyOutlookReport,
        C::CopyAllSilently,
        C::CopyTableLine,
        C::CopyWordTable,
        C::CopyOutlookTable,
    };
    EXPECT_EQ(recorder.ran, expected);

    // A few items, checked in menu order: they still run in the run order.
    const QSet<QString> checked = {"RET_PartNo", "RET_PL", "RET_Search", "RET_PDM", "RET_ShippingDate"};
    RecordingCommands some;
    // Five checked names, listed in no particular order, still come out in the fixed run order:
    // the delivery date first and the part-number copy last.
    runAll(some, returnCommands({}, [&](const QString& name) { return checked.contains(name); }));
    EXPECT_EQ(some.ran, (std::vector<ArticleCommand>{C::DeliveryDate, C::Search, C::AddToPartsList,
                                                     C::LocalCad, C::CopyPartNo}));
}

TEST(ReturnActions, AnyGuardStopsTheWholeRun)
{
    struct Case
    {
        const char* what;
        // Four flags. The first switches the Return key on; each of the other three, when set
        // together with it, names a situation that blocks the run.
        ReturnGuards guards;
    };
    const Case cases[] = {
        {"switched off", {false, false, false, false}},
        {"a parts-list cell is edited", {true, true, false, false}},
        {"a parts list has the focus", {true, false, true, false}},
        {"the product tree has the focus", {true, false, false, true}},
    };
    for (const Case& c : cases) {
        // Any single blocking condition, or the switch being off, leaves the command list empty
        // rather than cutting it short.
        EXPECT_TRUE(returnCommands(c.guards, [](const QString&) { return true; }).empty()) << c.what;
    }
    // {} takes the struct's own defaults. These cannot be all false, because this run is not empty
    // while the explicit all-false case is.
    EXPECT_FALSE(returnCommands({}, [](const QString&) { return true; }).empty());
}

TEST(ReturnActions, MenuListsEveryItemOnceWithTheCopiesLast)
{
    const std::vector<const ReturnItem*> menu = returnItemsInMenuOrder();
    // The menu and the run order must list the same items; only their order differs.
    ASSERT_EQ(menu.size(), returnItemsInRunOrder().size());
    EXPECT_STREQ(menu.front()->name, "RET_Search");
    bool copies = false;
    QSet<QString> names;
    for (const ReturnItem* item : menu) {
        // Once a copy item has appeared, a non-copy item may no longer follow. This keeps the
        // copies together at the end of the menu.
        EXPECT_FALSE(copies && !item->copyItem) << item->name << " stands among the copy items";
        copies = copies || item->copyItem;
        names.insert(QLatin1String(item->name));
    }
    // Duplicate names would collapse in the set, so equal sizes prove that each item appears only
    // once.
    EXPECT_EQ(names.size(), int(menu.size()));
}

TEST(FunctionKeys, EveryCodeOfTheTableAndNothingElseNamesAnAction)
{
    using Kind = FunctionKeyAction::Kind;
    struct Case
    {
        int code;
        Kind kind;
        C command;
        int index;
    };
    // With 67 languages the language codes run from 100 to 166, which are indices 0 to 66; 167 is
    // expected to name nothing.
    const int languages = 67;
    const Case cases[] = {
        {1, Kind::Command, C::AddToPartsList, 0},
        {2, Kind::Command, C::AddToBasket, 0},
        {3, Kind::Command, C::Schemix, 0},
        {11, Kind::Command, C::DeleteAllEntries, 0},
        {13, Kind::Command, C::CopyPartsList, 0},
        {14, Kind::Command, C::PartsListCadBasket, 0},
        {15, Kind::Command, C::PartsListDeliveryDates, 0},
        {16, Kind::Command, C::PartsListMassDownload, 0},
        {18, Kind::Command, C::QuickAddPartNumbers, 0},
        {19, Kind::Command, C::QuickAddTypes, 0},
        {20, Kind::Command, C::QuickAddPartNumbersAndTypes, 0},
        {22, Kind::Command, C::PartsListToSpreadsheet, 0},
        {23, Kind::Command, C::PartsListToBasket, 0},
        {24, Kind::Command, C::PartsListToSchemix, 0},
        {51, Kind::Command, C::DeliveryDate, 0},
        {52, Kind::Command, C::Documentation, 0},
        {53, Kind::Command, C::Accessories, 0},
        {54, Kind::Command, C::Datasheet, 0},
        {55, Kind::Command, C::SpareParts, 0},
        {56, Kind::Command, C::LocalCad, 0},
        {81, Kind::Command, C::CopyPartNo, 0},
        {82, Kind::Command, C::CopyPartNoType, 0},
        {83, Kind::Command, C::CopyPartNoTypeDescription, 0},
        {99, Kind::Command, C::CopyPartNoTypeDescriptionPu, 0},
        {84, Kind::Command, C::CopyDescription, 0},
        {85, Kind::Command, C::CopyType, 0},
        {97, Kind::Command, C::CopyTypePartNo, 0},
        {98, Kind::Command, C::CopyTypePartNoDescription, 0},
        {86, Kind::Command, C::CopyDrawing, 0},
        {87, Kind::Command, C::CopyPhoto, 0},
        {88, Kind::Command, C::CopySymbol, 0},
        {89, Kind::Command, C::CopyAllSilently, 0},
        {90, Kind::Command, C::CopyTableLine, 0},
        {91, Kind::Command, C::CopyWordTable, 0},
        {92, Kind::Command, C::CopyOutlookTable, 0},
        {93, Kind::Command, C::CopyOutlookReport, 0},
        {94, Kind::Command, C::CopySap, 0},
        {95, Kind::Command, C::CheckConfiguration, 0},
        {96, Kind::Command, C::OperatingInstructions, 0},
        {100, Kind::Language, C::Search, 0},
        {166, Kind::Language, C::Search, 66},
        {301, Kind::QuickStart, C::Search, 1},
        {320, Kind::QuickStart, C::Search, 20},
        {501, Kind::Browser, C::Search, 1},
        {504, Kind::Browser, C::Search, 4},
        {512, Kind::BasketTarget, C::Search, 0},
        {513, Kind::BasketTarget, C::Search, 1},
    };
    for (const Case& c : cases) {
        // The language count is passed in because it bounds the language range. The other ranges
        // are fixed: quick starts are 301 to 320 with index code minus 300, browsers are 501 to
        // 504 with index code minus 500, and basket targets are 512 and 513 with index code minus
        // 512.
        const FunctionKeyAction action = functionKeyAction(c.code, languages);
        EXPECT_EQ(action.kind, c.kind) << c.code;
        // Command codes are checked by command and the other kinds only by index, since the
        // command field is not meaningful for them.
        if (c.kind == Kind::Command) {
            EXPECT_EQ(action.command, c.command) << c.code;
        } else {
            EXPECT_EQ(action.index, c.index) << c.code;
        }
    }
    // Stored garbage, the edges of each range and the two no-action codes name nothing.
    for (const int code :
         {-5, 0, 4, 12, 17, 21, 57, 80, 167, 199, 200, 300, 321, 333, 500, 505, 511, 514, 99999}) {
        // The list probes just outside every range (for example 300 and 321 around the quick
        // starts) and gaps between command codes such as 12, 17 and 21.
        EXPECT_EQ(functionKeyAction(code, languages).kind, Kind::None) << code;
    }
    // A language entry beyond the box is no action either.
    EXPECT_EQ(functionKeyAction(105, 5).kind, Kind::None);
}

TEST(FunctionKeys, GroupsHoldEveryCommandCodeOnce)
{
    QSet<int> seen;
    for (const FunctionKeyGroup group : {FunctionKeyGroup::Add, FunctionKeyGroup::PartsList,
                                         FunctionKeyGroup::Documents, FunctionKeyGroup::Copy}) {
        for (const int code : functionKeyGroupCodes(group)) {
            EXPECT_FALSE(seen.contains(code)) << code;
            seen.insert(code);
            // A language count of 0 is passed to show that command codes do not depend on it.
            EXPECT_EQ(functionKeyAction(code, 0).kind, FunctionKeyAction::Kind::Command) << code;
        }
    }
    // 39 equals the number of Command rows in the table above, so together the four groups cover
    // every command code.
    EXPECT_EQ(seen.size(), 39);
}

TEST(FunctionKeys, KeyNumbersAndCaptions)
{
    EXPECT_EQ(functionKeyNumber(Qt::Key_F1), 1);
    EXPECT_EQ(functionKeyNumber(Qt::Key_F12), 12);
    // Only F1 to F12 map to a number; F13 and any other key map to 0.
    EXPECT_EQ(functionKeyNumber(Qt::Key_F13), 0);
    EXPECT_EQ(functionKeyNumber(Qt::Key_Return), 0);
    // The group caption and the item are joined with " > "; an empty group yields the item alone.
    EXPECT_EQ(functionKeyCaption("Copy to clipboard..", "Part no."), "Copy to clipboard.. > Part no.");
    EXPECT_EQ(functionKeyCaption(QString(), "[No action]"), "[No action]");
}
