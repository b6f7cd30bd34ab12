/*
 * Describes the Return key and the function keys as plain data. A static list of Return items in
 * run order feeds a menu-order view built by name, the guard check and the commands of checked
 * items. A code table plus numeric ranges turns a function key's stored code into a command,
 * language, quick-start button, browser or basket target. Group code lists give the menu order.
 * The only state is function-local statics, built on first use.
 */
#include "search/keyactions.h"

#include <Qt>

namespace kx {

using C = ArticleCommand;

// Static, so the pointers handed out by returnItemsInMenuOrder stay valid for the whole run. The
// items with copyItem false come first, then the copy group.
const std::vector<ReturnItem>& returnItemsInRunOrder()
{
    static const std::vector<ReturnItem> items = {
        {"RET_ShippingDate", C::DeliveryDate, false},
        {"RET_Search", C::Search, false},
        {"RET_PDF", C::Documentation, false},
        {"RET_CAD", C::Cad, false},
        {"RET_Accessories", C::Accessories, false},
        {"RET_Datasheet", C::Datasheet, false},
        {"RET_Add2Basket", C::AddToBasket, false},
        {"RET_SPC", C::SpareParts, false},
        {"RET_UserManual", C::OperatingInstructions, false},
        {"RET_PL", C::AddToPartsList, false},
        {"RET_PDM", C::LocalCad, false},
        {"RET_Schemix", C::Schemix, false},
        {"RET_PartNo", C::CopyPartNo, true},
        {"RET_PartNoType", C::CopyPartNoType, true},
        {"RET_PartNoTypeDes", C::CopyPartNoTypeDescription, true},
        {"RET_PartNoTypeDesPU", C::CopyPartNoTypeDescriptionPu, true},
        {"RET_Type", C::CopyType, true},
        {"RET_Des", C::CopyDescription, true},
        {"RET_Photo", C::CopyPhoto, true},
        {"RET_LineDrawing", C::CopyDrawing, true},
        {"RET_Symbol", C::CopySymbol, true},
        {"RET_OutlookComplete", C::CopyOutlookReport, true},
        {"RET_Complete", C::CopyAllSilently, true},
        {"RET_CompleteTableline", C::CopyTableLine, true},
        {"RET_WordComplete", C::CopyWordTable, true},
        {"RET_OutlookTableLine", C::CopyOutlookTable, true},
    };
    return items;
}

// Each name is found by a linear scan of the run-order list, and its address is collected. Every
// name here occurs exactly once there, so all 26 items come back, each once. The result vector is
// rebuilt on each call.
std::vector<const ReturnItem*> returnItemsInMenuOrder()
{
    static const char* const order[] = {
        "RET_Search",
        "RET_ShippingDate",
        "RET_PDF",
        "RET_CAD",
        "RET_PDM",
        "RET_Accessories",
        "RET_Datasheet",
        "RET_SPC",
        "RET_UserManual",
        "RET_Add2Basket",
        "RET_PL",
        "RET_Schemix",
        "RET_PartNo",
        "RET_PartNoType",
        "RET_PartNoTypeDes",
        "RET_PartNoTypeDesPU",
        "RET_Type",
        "RET_Des",
        "RET_LineDrawing",
        "RET_Photo",
        "RET_Symbol",
        "RET_Complete",
        "RET_CompleteTableline",
        "RET_WordComplete",
        "RET_OutlookComplete",
        "RET_OutlookTableLine",
    };
    std::vector<const ReturnItem*> items;
    for (const char* name : order) {
        for (const ReturnItem& item : returnItemsInRunOrder()) {
            if (qstrcmp(item.name, name) == 0) {
                items.push_back(&item);
            }
        }
    }
    return items;
}

// All four guards must allow it: the master switch on, and no parts-list view or product tree
// holding the keyboard.
bool returnActionsAllowed(const ReturnGuards& guards)
{
    return guards.enabled && !guards.partsListEditing && !guards.partsListFocused &&
           !guards.productTreeFocused;
}

// Commands follow run order, not menu order. With both checked, the delivery date runs before the
// search although the menu lists the search first. checked is called once per item with its
// setting name.
std::vector<ArticleCommand> returnCommands(const ReturnGuards& guards,
                                           const std::function<bool(const QString& name)>& checked)
{
    std::vector<ArticleCommand> commands;
    if (!returnActionsAllowed(guards)) {
        return commands;
    }
    for (const ReturnItem& item : returnItemsInRunOrder()) {
        if (checked(QLatin1String(item.name))) {
            commands.push_back(item.command);
        }
    }
    return commands;
}

namespace {

struct CodeCommand
{
    int code;
    ArticleCommand command;
};

// Codes missing from this table, such as 4 to 10, fall through to the numeric ranges in
// functionKeyAction or to no action.
const CodeCommand kCodeCommands[] = {
    {1, C::AddToPartsList},
    {2, C::AddToBasket},
    {3, C::Schemix},
    {11, C::DeleteAllEntries},
    {13, C::CopyPartsList},
    {14, C::PartsListCadBasket},
    {15, C::PartsListDeliveryDates},
    {16, C::PartsListMassDownload},
    {18, C::QuickAddPartNumbers},
    {19, C::QuickAddTypes},
    {20, C::QuickAddPartNumbersAndTypes},
    {22, C::PartsListToSpreadsheet},
    {23, C::PartsListToBasket},
    {24, C::PartsListToSchemix},
    {51, C::DeliveryDate},
    {52, C::Documentation},
    {53, C::Accessories},
    {54, C::Datasheet},
    {55, C::SpareParts},
    {56, C::LocalCad},
    {81, C::CopyPartNo},
    {82, C::CopyPartNoType},
    {83, C::CopyPartNoTypeDescription},
    {84, C::CopyDescription},
    {85, C::CopyType},
    {86, C::CopyDrawing},
    {87, C::CopyPhoto},
    {88, C::CopySymbol},
    {89, C::CopyAllSilently},
    {90, C::CopyTableLine},
    {91, C::CopyWordTable},
    {92, C::CopyOutlookTable},
    {93, C::CopyOutlookReport},
    {94, C::CopySap},
    {95, C::CheckConfiguration},
    {96, C::OperatingInstructions},
    {97, C::CopyTypePartNo},
    {98, C::CopyTypePartNoDescription},
    {99, C::CopyPartNoTypeDescriptionPu},
};

} // namespace

// The table is tried first; all its codes lie below 100, so none of them reaches the ranges. The
// language codes run from 100 to 100 + languages - 1, with index code - 100, so 103 gives entry 3
// when there are at least 4 entries. Code 200 never counts as a language. Codes 301 to 320 give
// buttons 1 to 20, 501 to 504 give browsers 1 to 4, and 512 and 513 give basket targets 0 and 1.
// Anything else, 333 included, gives the default None.
FunctionKeyAction functionKeyAction(int code, int languages)
{
    using Kind = FunctionKeyAction::Kind;
    for (const CodeCommand& entry : kCodeCommands) {
        if (entry.code == code) {
            return {Kind::Command, entry.command, 0};
        }
    }
    if (code >= kFunctionKeyLanguageBase && code < kFunctionKeyLanguageBase + languages &&
        code != kFunctionKeyNoAction) {
        return {Kind::Language, C::Search, code - kFunctionKeyLanguageBase};
    }
    if (code > kFunctionKeyQuickStartBase && code <= kFunctionKeyQuickStartBase + kQuickStartButtonCount) {
        return {Kind::QuickStart, C::Search, code - kFunctionKeyQuickStartBase};
    }
    if (code > kFunctionKeyBrowserBase && code <= kFunctionKeyBrowserBase + 4) {
        return {Kind::Browser, C::Search, code - kFunctionKeyBrowserBase};
    }
    if (code == kFunctionKeyWebShop || code == kFunctionKeyCpq) {
        return {Kind::BasketTarget, C::Search, code - kFunctionKeyWebShop};
    }
    return {};
}

// The copy group follows menu order, not numeric order: 99 comes after 83, 97 and 98 after 85, and
// 94 before 89. The returned references point at statics. The final return covers values outside
// the enum.
const std::vector<int>& functionKeyGroupCodes(FunctionKeyGroup group)
{
    static const std::vector<int> add = {1, 2, 3, 95};
    static const std::vector<int> partsList = {11, 13, 14, 15, 16, 18, 19, 20, 22, 23, 24};
    static const std::vector<int> documents = {51, 52, 53, 54, 55, 56, 96};
    static const std::vector<int> copy = {81, 82, 83, 99, 84, 85, 97, 98, 86, 87, 88, 94, 89, 90, 91, 92, 93};
    static const std::vector<int> none;
    switch (group) {
    case FunctionKeyGroup::Add:
        return add;
    case FunctionKeyGroup::PartsList:
        return partsList;
    case FunctionKeyGroup::Documents:
        return documents;
    case FunctionKeyGroup::Copy:
        return copy;
    case FunctionKeyGroup::QuickStart:
        return none;
    }
    return none;
}

// The Qt function-key codes are consecutive, so F1 gives 1 and F12 gives 12; F13 and any other key
// give 0.
int functionKeyNumber(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return qtKey - Qt::Key_F1 + 1;
    }
    return 0;
}

// With group "Copy" and item "Type", the caption is "Copy > Type"; an empty group caption returns
// the item caption alone.
QString functionKeyCaption(const QString& groupCaption, const QString& itemCaption)
{
    if (groupCaption.isEmpty()) {
        return itemCaption;
    }
    return groupCaption + QStringLiteral(" > ") + itemCaption;
}

} // namespace kx
