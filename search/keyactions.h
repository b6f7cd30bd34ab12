#pragma once

#include <QString>
#include <functional>
#include <vector>

// What the Return key and the function keys can run, and in which order: the choices and their
// rules, without the window that shows them or the commands that carry them out.

namespace kx {

// The window's commands that a key may run. The window carries each one out with the command
// its button or menu item runs.
enum class ArticleCommand
{
    // The shown article
    DeliveryDate,
    Search,
    Documentation,
    Cad,
    Accessories,
    Datasheet,
    AddToBasket,
    SpareParts,
    OperatingInstructions,
    AddToPartsList,
    LocalCad,
    Schemix,
    CheckConfiguration,
    // Copies of the shown article
    CopyPartNo,
    CopyPartNoType,
    CopyPartNoTypeDescription,
    CopyPartNoTypeDescriptionPu,
    CopyType,
    CopyDescription,
    CopyTypePartNo,
    CopyTypePartNoDescription,
    CopyDrawing,
    CopyPhoto,
    CopySymbol,
    CopyAllSilently,
    CopyTableLine,
    CopyWordTable,
    CopyOutlookTable,
    CopyOutlookReport,
    CopySap,
    // The current parts list
    DeleteAllEntries,
    CopyPartsList,
    PartsListCadBasket,
    PartsListDeliveryDates,
    PartsListMassDownload,
    QuickAddPartNumbers,
    QuickAddTypes,
    QuickAddPartNumbersAndTypes,
    PartsListToSpreadsheet,
    PartsListToBasket,
    PartsListToSchemix,
};

// Runs the window's commands. A command that fails reports as it always does; the caller goes on.
class ArticleCommands
{
public:
    virtual ~ArticleCommands() = default;
    virtual void run(ArticleCommand command) = 0;
};

// ---------------------------------------------------------------------------------------------
// Return key

// One item of PopupMenuActionOnReturn that runs something: its name (also its setting) and the
// command. The copy items form one radio group with RET_NoAction.
struct ReturnItem
{
    const char* name;
    ArticleCommand command;
    bool copyItem;
};

// The items in the order the return actions run them: the independent items, then the copies.
const std::vector<ReturnItem>& returnItemsInRunOrder();
// The items as the menu lists them (RET_Enabled, the independent items, the copy group ending
// with RET_NoAction come around them).
std::vector<const ReturnItem*> returnItemsInMenuOrder();
inline constexpr char kReturnNoAction[] = "RET_NoAction";

// Where the keyboard is when Return is pressed, and the master switch.
struct ReturnGuards
{
    bool enabled = true;             // RET_Enabled
    bool partsListEditing = false;   // a parts-list view edits a cell
    bool partsListFocused = false;   // a parts-list view has the focus
    bool productTreeFocused = false; // the product tree has the focus
};
bool returnActionsAllowed(const ReturnGuards& guards);

// RunReturnActions: the commands of the checked items, in their order; nothing when a guard
// forbids it. checked: whether the item of that name is checked.
std::vector<ArticleCommand> returnCommands(const ReturnGuards& guards,
                                           const std::function<bool(const QString& name)>& checked);

// ---------------------------------------------------------------------------------------------
// Function keys

inline constexpr int kFunctionKeyCount = 12;
// The stored code of "no action", and the tag of the no-action item in each key's menu.
inline constexpr int kFunctionKeyNoAction = 200;
inline constexpr int kFunctionKeyNoActionTag = 333;
inline constexpr int kFunctionKeyLanguageBase = 100;
inline constexpr int kFunctionKeyQuickStartBase = 300;
inline constexpr int kFunctionKeyBrowserBase = 500;
inline constexpr int kFunctionKeyWebShop = 512;
inline constexpr int kFunctionKeyCpq = 513;
inline constexpr int kQuickStartButtonCount = 20;

// What an action code of a function key does.
struct FunctionKeyAction
{
    enum class Kind
    {
        None,
        Command,      // command
        Language,     // index: the entry of the language box
        QuickStart,   // index: quick-start button 1 to 20
        Browser,      // index: the browser choice 1 (Firefox) to 4 (Edge)
        BasketTarget, // index: 0 the web shop, 1 the configure-price-quote cart
    };
    Kind kind = Kind::None;
    ArticleCommand command = ArticleCommand::Search;
    int index = 0;
};
// Any code that names nothing (and 200, 333) is no action. languages: the entries of the box.
FunctionKeyAction functionKeyAction(int code, int languages);

// The five groups of a key's menu before its settings group.
enum class FunctionKeyGroup
{
    Add,
    PartsList,
    Documents,
    Copy,
    QuickStart,
};
// The command codes of a group in menu order (the quick-start group is built from the buttons).
const std::vector<int>& functionKeyGroupCodes(FunctionKeyGroup group);
// The code of SAP copy, offered in internal mode only.
inline constexpr int kFunctionKeySapCopy = 94;

// Virtual key n of a Qt key: F1 to F12 give 1 to 12, anything else 0.
int functionKeyNumber(int qtKey);

// A key's caption after SetFMenuCaptions: the group's caption, " > ", the chosen item's caption;
// the no-action item outside every group gives its caption alone.
QString functionKeyCaption(const QString& groupCaption, const QString& itemCaption);

} // namespace kx
