/*
 * Turns each ArticleCommand into a call on one of the main window's controllers: copy, documents,
 * tools, search, exchange or parts-list output. Most commands call a controller method directly. A
 * few reach a control only through its object name, found with findChild below the detail panel or
 * the parts-list window and then triggered or clicked. The same name table drives both run and
 * available, so the two agree on which commands depend on a named control. Any command without a
 * name in that table is always reported as available.
 */
#include "app/ui/windowcommands.h"

#include "app/ui/documentcommands.h"
#include "app/ui/mainwindow.h"
#include "app/ui/mainwindowexchange.h"
#include "app/ui/toolscontroller.h"
#include "output/ui/copycontroller.h"
#include "output/ui/detailpanel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistexchange.h"
#include "partslist/ui/partslistoutput.h"
#include "partslist/ui/partslistwindow.h"
#include "search/ui/searchcontroller.h"

#include <QAbstractButton>
#include <QAction>

namespace kx {

namespace {

// The parts-list commands that other parts of the window add to the parts-list window: the
// key runs them by the name of their control.
const char* partsListControl(ArticleCommand command)
{
    // Any command not listed gets nullptr, which marks it as not tied to a named control.
    switch (command) {
    case ArticleCommand::PartsListCadBasket:
        return "MenuItemCADMultiPL";
    case ArticleCommand::PartsListDeliveryDates:
        return "ButtonDeliveryDatePartsList";
    case ArticleCommand::PartsListMassDownload:
        // A key names no set of documents; the datasheets are the first the menu offers.
        return "MassDownloadDataSheet";
    default:
        return nullptr;
    }
}

// Clicks a button or triggers an action of that name below root; false when there is none.
bool triggerNamed(QObject* root, const char* name)
{
    // A missing root or name counts as no control found.
    if (!root || !name) {
        return false;
    }
    const QString objectName = QLatin1String(name);
    // The search covers all descendants. An action is tried before a button, so an action wins
    // when both share the name.
    if (auto* action = root->findChild<QAction*>(objectName)) {
        action->trigger();
        return true;
    }
    if (auto* button = root->findChild<QAbstractButton*>(objectName)) {
        button->click();
        return true;
    }
    return false;
}

bool hasNamed(QObject* root, const char* name)
{
    if (!root || !name) {
        return false;
    }
    const QString objectName = QLatin1String(name);
    // Uses the same action-then-button lookup as triggerNamed, but nothing is activated.
    return root->findChild<QAction*>(objectName) || root->findChild<QAbstractButton*>(objectName);
}

} // namespace

bool WindowArticleCommands::available(ArticleCommand command) const
{
    const char* control = partsListControl(command);
    if (!control) {
        return true;
    }
    // Returns true only while the parts-list window actually contains an action or button with
    // that name.
    return hasNamed(m_window.partsList()->window(), control);
}

void WindowArticleCommands::run(ArticleCommand command)
{
    using C = ArticleCommand;
    // The window's controllers are dereferenced without checks, so each accessor must return an
    // object before run is called.
    CopyController& copy = *m_window.copyController();
    DocumentCommands& documents = *m_window.documentCommands();
    ToolsController& tools = *m_window.tools();
    PartsListOutput& output = *m_window.partsListOutput();
    switch (command) {
    case C::DeliveryDate:
        // The result of triggerNamed is ignored, so a missing button makes the command do nothing.
        triggerNamed(m_window.detailPanel(), "BtnDeliveryDate");
        return;
    case C::Search:
        m_window.searchController()->runLiveSearch();
        return;
    case C::Documentation:
        documents.btnDocumentationClick();
        return;
    case C::Cad:
        tools.btnCadClick();
        return;
    case C::Accessories:
        documents.btnAccessoriesClick();
        return;
    case C::Datasheet:
        documents.btnDataSheetClick();
        return;
    case C::AddToBasket:
        m_window.exchange()->btnAdd2BasketClick();
        return;
    case C::SpareParts:
        documents.btnSparePartsClick();
        return;
    case C::OperatingInstructions:
        documents.btnUserClick();
        return;
    case C::AddToPartsList:
        m_window.partsList()->add2PartslistClick();
        return;
    case C::LocalCad:
        // The automatic variant is used here rather than btnLocalCadClick.
        tools.localCadAutomatic();
        return;
    case C::Schemix:
        // false selects the single-row Schemix command, not the multi-selection one.
        tools.buttonAdd2SchemixClick(false);
        return;
    case C::CheckConfiguration:
        triggerNamed(m_window.detailPanel(), "BtnCheckConfiguration");
        return;
    case C::CopyPartNo:
        copy.copyShort(ShortCopy::PartNo);
        return;
    case C::CopyPartNoType:
        copy.copyShort(ShortCopy::PartNoAndType);
        return;
    case C::CopyPartNoTypeDescription:
        copy.copyShort(ShortCopy::PartNoAndTypeAndRest);
        return;
    case C::CopyPartNoTypeDescriptionPu:
        copy.copyShort(ShortCopy::PartNoAndTypeAndRestAndPU);
        return;
    case C::CopyType:
        copy.copyShort(ShortCopy::TypeCode);
        return;
    case C::CopyDescription:
        copy.copyShort(ShortCopy::Description);
        return;
    case C::CopyTypePartNo:
        copy.copyShort(ShortCopy::TypeAndPartNo);
        return;
    case C::CopyTypePartNoDescription:
        copy.copyShort(ShortCopy::TypeAndPartNoAndRest);
        return;
    case C::CopyDrawing:
        copy.copyPicture(CopyPicture::Drawing);
        return;
    case C::CopyPhoto:
        copy.copyPicture(CopyPicture::Photo);
        return;
    case C::CopySymbol:
        copy.copyPicture(CopyPicture::Symbol);
        return;
    case C::CopyAllSilently:
        // Both report copies go through copyArticlesReport, differing only in the arguments
        // passed.
        copy.copyArticlesReport(1, true);
        return;
    case C::CopyTableLine:
        copy.copyTableLineClick();
        return;
    case C::CopyWordTable:
        copy.copyArticlesReport(2, false);
        return;
    case C::CopyOutlookTable:
        copy.copyOutlookTableLineClick();
        return;
    case C::CopyOutlookReport:
        copy.outlookCopyAllClick();
        return;
    case C::CopySap:
        copy.copySap();
        return;
    case C::DeleteAllEntries:
        // Deleting all entries calls the parts-list window itself, not the parts-list output.
        m_window.partsList()->window()->delAllClick();
        return;
    case C::CopyPartsList:
        output.partsListCopyAllClick();
        return;
    case C::PartsListCadBasket:
    case C::PartsListDeliveryDates:
    case C::PartsListMassDownload:
        // The control name comes from the same table that available checks.
        triggerNamed(m_window.partsList()->window(), partsListControl(command));
        return;
    case C::QuickAddPartNumbers:
        // The first flag selects part numbers and the second selects types, as the three quick-add
        // cases show.
        output.quickAddPreset(true, false);
        return;
    case C::QuickAddTypes:
        output.quickAddPreset(false, true);
        return;
    case C::QuickAddPartNumbersAndTypes:
        output.quickAddPreset(true, true);
        return;
    case C::PartsListToSpreadsheet:
        output.excelRunClick();
        return;
    case C::PartsListToBasket:
        // Parts-list transfers to the online basket and to Schemix go through the exchange's
        // parts-list part, while the single-article basket command calls the exchange directly.
        m_window.exchange()->partsListExchange()->btnAddPartslistToOnlineBasketClick();
        return;
    case C::PartsListToSchemix:
        m_window.exchange()->partsListExchange()->add2SchemixClick();
        return;
    }
}

} // namespace kx
