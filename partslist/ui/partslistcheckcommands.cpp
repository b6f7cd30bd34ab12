/*
 * Adds the parts-list window's check and comparison tools and runs them: the alternatives walk,
 * the configuration check, delivery dates, product and spare-parts comparisons, CAD comparison and
 * the portal link. The constructor creates the AlternativeForm and the toolbar buttons. refresh
 * and selectionChanged keep captions and the visibility of the two-line tools in step with the
 * language, additional-info file 4 and the selection. The configuration and delivery commands
 * share m_running, step through the list with the window's progress panel, and re-check the list
 * size each step, since events are processed between entries. Everything outside the window goes
 * through m_checks and m_host.
 */
#include "partslist/ui/partslistcheckcommands.h"

#include "base/stringnumbers.h"
#include "catalogue/additionalinformation.h"
#include "output/links.h"
#include "partslist/findproductrow.h"
#include "partslist/partslistmodel.h"
#include "partslist/ui/alternativeform.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslisthost.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"
#include "services/configcheck.h"
#include "services/serviceerrors.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>

namespace kx {

namespace {

// Interface strings of the alternatives walk.
constexpr int kSkip = 271;
constexpr int kSkipAll = 272;
constexpr int kNoAlternativeFound = 273;
constexpr int kLinesSelected = 274;
constexpr int kNoLineSelected = 275;

// List column of the delivery time (sub-item 8).
constexpr int kDeliveryColumn = sub::DeliveryTime + 1;
// An error message that carries a whole service answer is cut to this for the message box.
constexpr int kShownErrorLength = 300;

// Shown by compareSelection whenever comparablePartNumbers returns nothing.
const QString kCompareHint = QStringLiteral("Please select multiple lines with CTRL click or SHIFT click.");

// The targets of the compare menus, in menu order: name, caption, SendLink target (-1: copy the link).
struct ShareItem
{
    const char* name;
    const char* caption;
    // A negative target copies the link through copyText; any other value is passed unchanged to
    // sendLink.
    int target;
};
// Both tables hold the same captions and targets; only the object names tell the two menus'
// actions apart.
constexpr ShareItem kProductCompareItems[] = {{"CopyProductCompareLink", "Link", -1},
                                              {"MenuItemProductCompare", "&Copy", 0},
                                              {"OutlookProductCompare", "Outlook", 1},
                                              {"FFProductCompare", "FF", 2},
                                              {"CHProductCompare", "CH", 3},
                                              {"IEProductCompare", "IE", 4},
                                              {"EDProductCompare", "ED", 7}};
constexpr ShareItem kSpcCompareItems[] = {
    {"CopyLinkSPCCompare", "Link", -1}, {"SPCCompare", "&Copy", 0}, {"OutlookSPCCompare", "Outlook", 1},
    {"FFSPCCompare", "FF", 2},          {"CHSPCCompare", "CH", 3},  {"IESPCCompare", "IE", 4},
    {"EDSPCCompare", "ED", 7}};

// Example: a 450-character service answer becomes its first 300 characters plus an ellipsis; 300
// characters or fewer pass unchanged.
QString shortened(const QString& text)
{
    return text.size() > kShownErrorLength ? text.left(kShownErrorLength) + QStringLiteral("…") : text;
}

} // namespace

PartsListCheckCommands::PartsListCheckCommands(PartsListWindow& window, PartsListSession& session,
                                               PartsListHost& host, PartsListCommands& commands,
                                               PartsListChecksHost& checksHost)
    : QObject(&window), m_window(window), m_session(session), m_host(host), m_commands(commands),
      m_checks(checksHost)
{
    // The form has no Qt parent; the unique_ptr owns it, so it is deleted with this controller.
    m_form = std::make_unique<AlternativeForm>();
    // Uses the part number and alternatives stored by the running walk, so the form's compare
    // buttons only make sense while btnPartsListAlternativesClick has set m_walkPartNo and
    // m_walkAlternatives. Only alternatives the form shows join the walked part in the link.
    connect(m_form.get(), &AlternativeForm::compareRequested, this, [this] {
        QStringList partNos{m_walkPartNo};
        for (int k = 1; k <= 3; ++k) {
            if (m_form->alternativeShown(k)) {
                partNos << m_walkAlternatives[size_t(k - 1)].partNo;
            }
        }
        m_checks.openLink(articleComparisonLink(m_checks.linkContext(), partNos));
    });
    connect(m_form.get(), &AlternativeForm::cadCompareRequested, this, [this](int k) {
        // The form's k is 1-based, so alternative k sits at index k - 1.
        m_checks.runCadCompare(m_walkPartNo, m_walkAlternatives[size_t(k - 1)].partNo);
    });
    buildTools();
    connect(&m_window, &PartsListWindow::selectionChanged, this, [this] { selectionChanged(); });
    connect(&m_window, &PartsListWindow::captionsRefreshed, this, [this] { refresh(); });
    // One call at construction sets captions and tool visibility before the first signal arrives.
    refresh();
}

PartsListCheckCommands::~PartsListCheckCommands() = default;

// Program string n, or the fallback when the session's text is empty.
QString PartsListCheckCommands::s(int n, const char* fallback) const
{
    const QString text = m_session.programString(n);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// Goes to the test sink when set; otherwise always a warning box, whatever the title.
void PartsListCheckCommands::message(const QString& title, const QString& text)
{
    if (m_message) {
        m_message(title, text);
    } else {
        QMessageBox::warning(&m_window, title, text);
    }
}

// Returns the form's exec result, which the walk decodes through alternativeresult; a test can set
// m_runDialog to answer instead. Example placement: a frame at x 100 and 800 wide with a 400-wide
// form puts the form at x 300, 80 pixels below the frame's top.
int PartsListCheckCommands::runDialog()
{
    if (m_runDialog) {
        return m_runDialog(*m_form);
    }
    // Over the parts-list window, as its other dialogs open.
    m_form->adjustSize();
    const QRect frame = m_window.frameGeometry();
    m_form->move(frame.left() + (frame.width() - m_form->width()) / 2, frame.top() + 80);
    return m_form->exec();
}

// The button goes onto the toolbar through addWidget, and its action is named after the button
// plus "Action". refresh and selectionChanged find that action by name to show or hide the button.
// The window must already own a ToolBarPartsList toolbar, since the findChild result is used
// directly.
QToolButton* PartsListCheckCommands::addTool(const char* name, const QString& text, const QString& hint)
{
    auto* toolBar = m_window.findChild<QToolBar*>(QStringLiteral("ToolBarPartsList"));
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* action = toolBar->addWidget(button);
    action->setObjectName(QLatin1String(name) + QStringLiteral("Action"));
    return button;
}

// Buttons appear on the toolbar in the order they are added here.
void PartsListCheckCommands::buildTools()
{
    auto* toolBar = m_window.findChild<QToolBar*>(QStringLiteral("ToolBarPartsList"));
    toolBar->addSeparator();
    m_alternatives = addTool("BtnPartsListAlternatives", QStringLiteral("\u2194  "), QString());
    connect(m_alternatives, &QToolButton::clicked, this,
            &PartsListCheckCommands::btnPartsListAlternativesClick);
    m_icCheck = addTool("ButtonICCheck", QStringLiteral("IC Check"), QStringLiteral("IC Check"));
    connect(m_icCheck, &QToolButton::clicked, this, &PartsListCheckCommands::buttonICCheckClick);
    m_deliveryDates = addTool("ButtonDeliveryDatePartsList", QStringLiteral("Shipping date"), QString());
    connect(m_deliveryDates, &QToolButton::clicked, this,
            &PartsListCheckCommands::buttonDeliveryDatePartsListClick);

    // Builds a menu from a ShareItem table and gives it to the button in MenuButtonPopup mode, so
    // the button face still runs its clicked handler while the arrow opens the menu. handler is a
    // member-function pointer, called with each item's target.
    const auto shareMenu = [this](QToolButton* button, const char* menuName, const auto& items,
                                  auto handler) {
        auto* menu = new QMenu(button);
        menu->setObjectName(QLatin1String(menuName));
        for (const ShareItem& item : items) {
            QAction* action = menu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QLatin1String(item.name));
            const int target = item.target;
            connect(action, &QAction::triggered, this, [this, handler, target] { (this->*handler)(target); });
        }
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    };
    // Caption and tooltip both start from the CompareProducts string; refresh re-reads them when
    // the language changes.
    m_compare = addTool("BtnPartslistCompare", s(strings::CompareProducts, "Compare"),
                        s(strings::CompareProducts, "Compare"));
    connect(m_compare, &QToolButton::clicked, this, &PartsListCheckCommands::btnPartslistCompareClick);
    shareMenu(m_compare, "PopupMenu_ProductCompare", kProductCompareItems,
              &PartsListCheckCommands::productCompareMenuClick);
    m_spcCompare = addTool("BtnSPCCompare", QStringLiteral("Target Product"), QString());
    connect(m_spcCompare, &QToolButton::clicked, this, &PartsListCheckCommands::btnSPCCompareClick);
    shareMenu(m_spcCompare, "PopupMenu_SPCCompare", kSpcCompareItems,
              &PartsListCheckCommands::spcCompareMenuClick);
    m_cadCompare = addTool("BtnCADComparePL", QStringLiteral("3D \u21C4"), QStringLiteral("CAD compare"));
    connect(m_cadCompare, &QToolButton::clicked, this, &PartsListCheckCommands::btnCADComparePLClick);
    m_portal = addTool("BtnAdd2MyProjects", QStringLiteral("MyNorvane Projects"),
                       QStringLiteral("MyNorvane Projects"));
    connect(m_portal, &QToolButton::clicked, this, &PartsListCheckCommands::btnAdd2MyProjectsClick);

    // The compare entry of the pop-up menu.
    if (auto* popup = m_window.findChild<QMenu*>(QStringLiteral("PopupMenuPartsList"))) {
        popup->addSeparator();
        QAction* compare = popup->addAction(QStringLiteral("Compare selected"));
        compare->setObjectName(QStringLiteral("PartsListCompare"));
        connect(compare, &QAction::triggered, this, &PartsListCheckCommands::btnPartslistCompareClick);
    }
}

void PartsListCheckCommands::refresh()
{
    // The alternatives tool is shown only when additional-info file 4 exists and enables
    // alternatives; its description then joins the button caption and the form title.
    const AdditionalInfoFile* file = m_session.extensions().addInfoFile(4);
    const bool alternatives = file && file->showAlternatives;
    m_window.findChild<QToolBar*>(QStringLiteral("ToolBarPartsList"))
        ->findChild<QAction*>(QStringLiteral("BtnPartsListAlternativesAction"))
        ->setVisible(alternatives);
    if (alternatives) {
        m_alternatives->setText(QStringLiteral("\u2194  ") + file->description);
        m_form->setAlternativeTitle(file->description);
    }
    // Captions follow the interface language.
    m_compare->setText(s(strings::CompareProducts, "Compare"));
    m_compare->setToolTip(m_compare->text());
    const DeliveryContext delivery = m_checks.deliveryContext();
    // An empty shipping-date text in the delivery context falls back to the English caption.
    m_deliveryDates->setText(delivery.shippingDateText.isEmpty() ? QStringLiteral("Shipping date")
                                                                 : delivery.shippingDateText);
    m_deliveryDates->setToolTip(deliveryIdleCaption(delivery));
    // Run last, so the spare-parts tooltip is rebuilt with the captions set above.
    selectionChanged();
}

// Maps the view's selected row indices to entries of the current list and drops indices outside
// it. The pointers stay valid only until the list's entries vector changes.
std::vector<const PartsListEntry*> PartsListCheckCommands::selectedEntries() const
{
    std::vector<const PartsListEntry*> entries;
    const PartsList& list = m_window.book().current();
    for (int i : m_window.currentView()->selectedEntries()) {
        if (i >= 0 && size_t(i) < list.entries.size()) {
            entries.push_back(&list.entries[size_t(i)]);
        }
    }
    return entries;
}

// Both two-line tools show only when exactly two entries are selected. The spare-parts compare
// also needs both part numbers in the spare-parts list, and the CAD compare needs the host to
// offer it.
void PartsListCheckCommands::selectionChanged()
{
    const std::vector<const PartsListEntry*> selected = selectedEntries();
    const bool two = selected.size() == 2;
    const auto toolAction = [this](const char* name) {
        return m_window.findChild<QToolBar*>(QStringLiteral("ToolBarPartsList"))
            ->findChild<QAction*>(QLatin1String(name) + QStringLiteral("Action"));
    };
    // two is tested first, so selected[0] and selected[1] are read only when both exist.
    const bool spc = two && m_checks.inSparePartsList(selected[0]->at(sub::PartNo)) &&
                     m_checks.inSparePartsList(selected[1]->at(sub::PartNo));
    toolAction("BtnSPCCompare")->setVisible(spc);
    if (spc) {
        // The tooltip is refreshed only while the tool is visible; spcCompareMenuClick later sends
        // it as the link's caption.
        m_spcCompare->setToolTip(spcComparison().text);
    }
    toolAction("BtnCADComparePL")->setVisible(two && m_checks.cadCompareAvailable());
}

// ---- Alternatives ---------------------------------------------------------------------------

void PartsListCheckCommands::showAlternativesDialog(const PartsListEntry& entry,
                                                    const std::array<WalkAlternative, 3>& alternatives,
                                                    const QString& difference)
{
    // Field captions come from the model's header, so the form's labels match the list's columns;
    // header column is sub-item + 1.
    const ProductList& products = m_session.productList();
    PartsListModel* model = m_window.model(m_window.book().currentNumber());
    const QString unitCaption = model->headerData(sub::PackingUnit + 1, Qt::Horizontal).toString();
    const QString remarksCaption = model->headerData(sub::Remarks + 1, Qt::Horizontal).toString();

    AlternativeArticleView own;
    own.picture = m_checks.articlePicture(entry.at(sub::PartNo));
    own.partNo = entry.at(sub::PartNo);
    own.type = entry.at(sub::TypeCode);
    own.description = entry.at(sub::Designation);
    own.packingUnitText = unitCaption + u'=' + entry.at(sub::PackingUnit);
    own.quantity = entry.quantity;
    m_form->setOriginal(own, remarksCaption);
    m_form->setWindowTitle(entry.at(sub::TypeCode) + u' ' + m_alternatives->text());

    for (int k = 1; k <= 3; ++k) {
        const WalkAlternative& alternative = alternatives[size_t(k - 1)];
        // The first alternative is always passed to the form; alternatives 2 and 3 are cleared
        // when their type is empty.
        if (k > 1 && alternative.type.isEmpty()) {
            m_form->setAlternative(k, nullptr);
            continue;
        }
        // A part number missing from the catalogue still shows, with an empty description and a
        // packing unit worked out from an empty string.
        const ProductRow* row = products.findArticleNode(alternative.partNo);
        AlternativeArticleView view;
        view.picture = m_checks.articlePicture(alternative.partNo);
        view.partNo = alternative.partNo;
        view.type = alternative.type;
        view.description = row ? row->data.description : QString();
        // Only the first alternative is passed true for the flag.
        const QString unit = alternativePackingUnit(row ? row->data.packingUnit : QString(), k == 1);
        view.packingUnitText = unitCaption + u'=' + unit;
        // The proposed quantity is derived from the walked entry's quantity and this alternative's
        // packing unit.
        view.quantity = proposedAlternativeQuantity(entry.quantity, unit);
        view.difference = difference;
        // Example: entry 123 ABC and alternative 456 DEF give "123 ABC → 456 DEF"; the replace
        // hint prefixes it with ↔, the insert hint with ↳.
        const QString both = entry.at(sub::PartNo) + u' ' + entry.at(sub::TypeCode) +
                             QStringLiteral(" \u2192 ") + alternative.partNo + u' ' + alternative.type;
        view.replaceHint = QStringLiteral("\u2194 ") + both;
        view.insertHint = QStringLiteral("\u21B3 ") + both;
        m_form->setAlternative(k, &view);
    }
    m_form->setRemark(
        alternativeRemarkField(entry.quantity, entry.at(sub::PartNo), entry.at(sub::TypeCode), difference));
}

// Walks the entries selected at the start, in list order, and offers each one that has
// alternatives in the form. An answer can skip it, stop the walk, replace the entry, insert one
// alternative or insert all shown ones. applyAlternative returns the index of the entry it last
// touched, and the walk continues after it.
void PartsListCheckCommands::btnPartsListAlternativesClick()
{
    // Captions are set before the selection check, so the form always shows the current language.
    m_form->prepare(s(kSkip, "Skip"), s(kSkipAll, "Skip All"), s(strings::Remarks, "Remarks"));
    const int listNumber = m_window.book().currentNumber();
    const std::vector<int> selected = m_window.currentView()->selectedEntries();
    if (selected.empty()) {
        message(
            m_alternatives->text(),
            s(kNoLineSelected, "No line selected. Select multiple lines with CTRL-click or SHIFT-click."));
        return;
    }
    PartsList& list = m_window.book().list(listNumber);
    // The entries selected at the start; inserted alternatives are never walked themselves.
    std::vector<bool> marked(list.entries.size(), false);
    // A negative index converts to a huge size_t and is dropped by the same check.
    for (int i : selected) {
        if (size_t(i) < marked.size()) {
            marked[size_t(i)] = true;
        }
    }
    const ProductListExtensions& extensions = m_session.extensions();
    const AdditionalInfoFile* file4 = extensions.addInfoFile(4);
    const AdditionalInfoFile* file5 = extensions.addInfoFile(5);
    bool offered = false;
    // Both bounds are checked because the list grows as alternatives are inserted, and marked is
    // widened to match at the end of each pass.
    for (int i = 0; i < int(list.entries.size()) && size_t(i) < marked.size(); ++i) {
        if (!marked[size_t(i)]) {
            continue;
        }
        // A copy, because applying an alternative may change or grow the list and invalidate
        // references into it.
        const PartsListEntry entry = list.entries[size_t(i)];
        const ProductRow* row = findProductRow(m_session.productList(), entry.at(sub::PartNo));
        // Skipped when the part is not in the catalogue, when file 4 is missing or disables
        // alternatives, or when the row's addInfo[3] equals file 4's empty value.
        if (!row || !file4 || !file4->showAlternatives || row->data.addInfo[3] == file4->emptyValue) {
            continue;
        }
        const std::array<WalkAlternative, 3> alternatives = walkAlternatives(row->data.addInfo[3]);
        // An empty first part number means walkAlternatives found nothing to offer.
        if (alternatives[0].partNo.isEmpty()) {
            continue;
        }
        offered = true;
        // The difference text is taken from addInfo[4] only when file 5 enables it and holds more
        // than its empty value; otherwise it is empty.
        const QString difference =
            file5 && file5->showAlternatives && row->data.addInfo[4] != file5->emptyValue
                ? row->data.addInfo[4]
                : QString();
        // Stored for the form's compare lambdas connected in the constructor.
        m_walkPartNo = entry.at(sub::PartNo);
        m_walkAlternatives = alternatives;
        showAlternativesDialog(entry, alternatives, difference);
        const int result = runDialog();
        // SkipAll ends the walk; any answer that matches none of the branches below leaves the
        // entry as it is.
        if (result == alternativeresult::SkipAll) {
            break;
        }
        // After a replace the list row holds the alternative, so the remarks use this copy of the
        // walked part number.
        const QString former = entry.at(sub::PartNo);
        const int next = i;
        // A replace takes the remark typed in the form; an insert takes the difference text
        // instead.
        if (const int k = alternativeresult::replacedAlternative(result)) {
            i = applyAlternative(listNumber, i, alternatives[size_t(k - 1)], m_form->alternativeQuantity(k),
                                 true, m_form->remark(), former);
        } else if (const int k = alternativeresult::insertedAlternative(result)) {
            i = applyAlternative(listNumber, i, alternatives[size_t(k - 1)], m_form->alternativeQuantity(k),
                                 false, difference, former);
        } else if (result == alternativeresult::InsertAll) {
            // Each shown alternative is applied in turn, and each call receives the index the
            // previous one returned.
            for (int k = 1; k <= 3; ++k) {
                if (m_form->alternativeShown(k)) {
                    i = applyAlternative(listNumber, i, alternatives[size_t(k - 1)],
                                         m_form->alternativeQuantity(k), false, difference, former);
                }
            }
        }
        // Inserted entries are not part of the walk.
        if (i > next) {
            // Example: walked entry at 2 and two inserts leave i at 4; two false marks go in at 3
            // and 4, so the later selected entries keep their marks.
            marked.insert(marked.begin() + next + 1, size_t(i - next), false);
        }
    }
    if (!offered) {
        // Example: three selected lines give "3 line(s) selected.", a blank line, then "No
        // alternative found".
        message(m_alternatives->text(), QString::number(selected.size()) + u' ' +
                                            s(kLinesSelected, "line(s) selected.") + QStringLiteral("\n\n") +
                                            s(kNoAlternativeFound, "No alternative found"));
    }
}

// Returns the index of the entry it changed or added, or the unchanged i when the alternative
// cannot be taken: not selectable, no row, index out of range, not exchangeable, or nothing added.
// It first selects the article in the host's product list and shows its fields, so the row taken
// is the one that selection resolves to.
int PartsListCheckCommands::applyAlternative(int listNumber, int i, const WalkAlternative& alternative,
                                             const QString& quantity, bool replace, const QString& remark,
                                             const QString& formerPartNo)
{
    m_host.clearProductListSelection();
    if (!m_host.selectArticle(alternative.partNo)) {
        // An alternative the catalogue does not hold cannot be shown, so it is not taken.
        return i;
    }
    const PartsListSearchFields fields = m_host.searchFields();
    m_host.showEntryFields(alternative.type, fields.id2, fields.x);
    const std::vector<const ProductRow*> shown = m_host.selectedRows();
    // Exactly one shown row is used as is; otherwise the catalogue is searched by part number.
    const ProductRow* row =
        shown.size() == 1 ? shown.front() : m_session.productList().findArticleNode(alternative.partNo);
    if (!row) {
        return i;
    }
    PartsList& list = m_window.book().list(listNumber);
    // The dialog let events run, so the index is re-checked against the list.
    if (size_t(i) >= list.entries.size()) {
        return i;
    }
    if (replace) {
        // A replacement keeps the entry in place and then overwrites its remarks.
        if (!canExchangeWith(row->data)) {
            return i;
        }
        exchangeEntry(list.entries[size_t(i)], row->data, m_commands.currentExchangeContext(row->data));
        list.entries[size_t(i)].at(sub::Remarks) = replacedRemarks(remark);
    } else {
        // The new entry is added at i; the first index it reports becomes the result.
        const std::vector<int> made = m_window.add2PartsListNew(listNumber, i, false, true, {&row->data},
                                                                m_commands.currentAddContext());
        if (made.empty()) {
            return i;
        }
        i = made.front();
        const AdditionalInfoFile* file4 = m_session.extensions().addInfoFile(4);
        // Example: description "Alt" and former part 123 give "Alt 123"; without file 4 the marker
        // " 123" trims to "123".
        const QString marker = (file4 ? file4->description : QString()) + u' ' + formerPartNo;
        list.entries[size_t(i)].at(sub::Remarks) = insertedRemarks(marker.trimmed(), remark);
    }
    // The quantity field may hold "error" or the user's typing: only a whole number is taken.
    if (wholeNumber(quantity).value_or(0) > 0) {
        list.entries[size_t(i)].quantity = quantity;
    }
    // The model is reloaded before listChanged, so listeners see the updated rows.
    m_window.model(listNumber)->reload();
    m_window.listChanged(listNumber);
    return i;
}

// ---- Configuration check --------------------------------------------------------------------

void PartsListCheckCommands::buttonICCheckClick()
{
    // Clears every remark, then checks each entry that entryNeedsConfigCheck accepts. Checks run
    // offline through the host or online through the consistency service. Each result is written
    // back with a dataChanged signal for that row.
    const int listNumber = m_window.book().currentNumber();
    PartsList& list = m_window.book().list(listNumber);
    // m_running is shared with the delivery-date run, so neither starts while the other is in
    // progress.
    if (list.entries.empty() || m_running) {
        return;
    }
    m_running = true;
    const int count = int(list.entries.size());
    m_window.beginProgress(m_icCheck->text(), count);
    m_window.progressStep(1);
    for (PartsListEntry& entry : list.entries) {
        entry.at(sub::Remarks).clear();
    }
    PartsListModel* model = m_window.model(listNumber);
    model->reload();
    const bool offline = m_checks.offline();
    const ServiceConfig config = m_checks.serviceConfig();
    // config is captured by reference; it outlives the checker because both live until this method
    // returns.
    const EntryConfigChecker checker = [this, offline, &config](const QString& partNo, const QString& id1,
                                                                const QString& id2) {
        if (offline) {
            return m_checks.offlineCheck(partNo, id1, id2);
        }
        ConsistencyRequest request;
        request.headMatNo = partNo;
        request.orderCode1 = id1;
        request.orderCode2 = id2;
        const ConsistencyResult result =
            checkConsistency(m_checks.transport(), gatewayUrl(config, GatewayService::ConsistencyCheck),
                             config.apiKey, config.userAgent, request);
        return EntryCheckAnswer{result.consistent, result.itemsXml};
    };
    for (int i = 0; i < count; ++i) {
        // The user may change the list while the window processes messages between entries.
        if (!m_window.progressStep(i + 1) || size_t(i) >= list.entries.size()) {
            break;
        }
        PartsListEntry& entry = list.entries[size_t(i)];
        if (!entryNeedsConfigCheck(m_session.productList(), entry)) {
            continue;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The check works on a copy, which is written back only if index i still exists after the
        // events the check allowed.
        PartsListEntry checked = entry;
        checkEntryConfiguration(checked, checker);
        QApplication::restoreOverrideCursor();
        if (size_t(i) < list.entries.size()) {
            list.entries[size_t(i)] = checked;
            Q_EMIT model->dataChanged(model->index(i, 0), model->index(i, model->columnCount() - 1));
        }
    }
    m_window.endProgress();
    m_window.listChanged(listNumber);
    m_running = false;
}

// ---- Delivery dates -------------------------------------------------------------------------

void PartsListCheckCommands::buttonDeliveryDatePartsListClick()
{
    // Clears every delivery time, sizes the column, then fetches one date per entry. A failing
    // entry is counted and skipped, and afterwards one message reports the count with the first
    // error's text. The button stays disabled during the run.
    const int listNumber = m_window.book().currentNumber();
    PartsList& list = m_window.book().list(listNumber);
    if (list.entries.empty() || m_running) {
        return;
    }
    m_running = true;
    m_deliveryDates->setEnabled(false);
    const int count = int(list.entries.size());
    // The hint follows the customer box, as the main window's idle caption does.
    const DeliveryContext context = m_checks.deliveryContext();
    m_deliveryDates->setToolTip(deliveryIdleCaption(context));
    m_window.beginProgress(m_deliveryDates->toolTip(), count);
    const bool countryVisible = m_checks.countryFieldVisible();
    m_window.view(listNumber)
        ->setColumnWidth(kDeliveryColumn,
                         deliveryColumnWidth(m_checks.zoomPosition(), context.customerBoxVisible));
    for (PartsListEntry& entry : list.entries) {
        entry.at(sub::DeliveryTime).clear();
    }
    PartsListModel* model = m_window.model(listNumber);
    model->reload();
    const ServiceConfig config = m_checks.serviceConfig();
    int failed = 0;
    QString firstError;
    for (int i = 0; i < count; ++i) {
        if (!m_window.progressStep(i + 1) || size_t(i) >= list.entries.size()) {
            break;
        }
        // A copy, because the network call may process events that change the list.
        const PartsListEntry entry = list.entries[size_t(i)];
        QString text;
        try {
            text = queryDeliveryDateText(
                m_checks.transport(), config, context, entry.quantity, entry.at(sub::PartNo),
                deliveryPriceSuppressed(i, countryVisible, context.customerBoxVisible), entry.at(sub::Stroke),
                entry.at(sub::Id2), entry.at(sub::Id1));
        } catch (const std::exception& e) {
            // One entry the service cannot answer does not stop the others.
            ++failed;
            if (firstError.isEmpty()) {
                // A ServiceError's own message is preferred; other exceptions give what().
                const auto* service = dynamic_cast<const ServiceError*>(&e);
                firstError = service ? service->message() : QString::fromUtf8(e.what());
            }
            continue;
        }
        if (size_t(i) < list.entries.size()) {
            list.entries[size_t(i)].at(sub::DeliveryTime) = text;
            Q_EMIT model->dataChanged(model->index(i, 0), model->index(i, model->columnCount() - 1));
        }
    }
    m_window.endProgress();
    m_deliveryDates->setEnabled(true);
    m_window.listChanged(listNumber);
    m_running = false;
    // m_running and the button are reset before the message box opens. Example: two failures out
    // of ten read "2 of 10 delivery dates could not be fetched:" followed by the shortened first
    // error.
    if (failed > 0) {
        message(m_deliveryDates->toolTip(),
                QStringLiteral("%1 of %2 delivery dates could not be fetched:\n").arg(failed).arg(count) +
                    shortened(firstError));
    }
}

// ---- Comparisons ----------------------------------------------------------------------------

QStringList PartsListCheckCommands::compareSelection()
{
    // An empty result also shows the selection hint, so callers only need to test for emptiness.
    const QStringList partNos = comparablePartNumbers(selectedEntries());
    if (partNos.isEmpty()) {
        message(QStringLiteral("Hint"), kCompareHint);
    }
    return partNos;
}

void PartsListCheckCommands::btnPartslistCompareClick()
{
    const QStringList partNos = compareSelection();
    if (!partNos.isEmpty()) {
        m_checks.openLink(articleComparisonLink(m_checks.linkContext(), partNos));
    }
}

void PartsListCheckCommands::productCompareMenuClick(int target)
{
    const QStringList partNos = compareSelection();
    if (partNos.isEmpty()) {
        return;
    }
    const QString link = articleComparisonLink(m_checks.linkContext(), partNos);
    // A negative target copies the link; any other target sends it with a caption such as "Compare
    // selected 123,456".
    if (target < 0) {
        m_checks.copyText(link);
        return;
    }
    const QString caption = QStringLiteral("Compare selected").remove(u'&') + u' ' + partNos.join(u',');
    m_checks.sendLink(caption, link, target);
}

// Returns an empty comparison unless exactly two entries are selected; callers test the link for
// emptiness.
SparePartsComparison PartsListCheckCommands::spcComparison() const
{
    const std::vector<const PartsListEntry*> selected = selectedEntries();
    if (selected.size() != 2) {
        return {};
    }
    return sparePartsComparison(m_checks.linkContext(), *selected[0], *selected[1], m_spcCompare->text(),
                                m_checks.schemixToolCaption());
}

void PartsListCheckCommands::btnSPCCompareClick()
{
    const SparePartsComparison spc = spcComparison();
    if (!spc.link.isEmpty()) {
        m_checks.openLink(spc.link);
    }
}

void PartsListCheckCommands::spcCompareMenuClick(int target)
{
    const SparePartsComparison spc = spcComparison();
    if (spc.link.isEmpty()) {
        return;
    }
    if (target < 0) {
        m_checks.copyText(spc.link);
    } else {
        // The caption sent is the tooltip that selectionChanged set from spcComparison's text.
        m_checks.sendLink(m_spcCompare->toolTip(), spc.link, target);
    }
}

void PartsListCheckCommands::btnCADComparePLClick()
{
    const CadComparisonPair pair = cadComparisonPair(selectedEntries());
    if (!pair.valid()) {
        return;
    }
    const ProductList& products = m_session.productList();
    const auto kindOf = [&products](const QString& partNo) {
        const ProductRow* row = products.findArticleNode(partNo);
        return row ? row->data.kindCode : QString();
    };
    const QString first = kindOf(pair.first);
    const QString second = kindOf(pair.second);
    // Kind "F" on either side stops with the host's notice; kind "X" only shows a note, and the
    // comparison still runs.
    if (first == QLatin1String("F") || second == QLatin1String("F")) {
        m_checks.showConfigurableCompareNotice();
        return;
    }
    if (first == QLatin1String("X") || second == QLatin1String("X")) {
        message(QStringLiteral("Please note"),
                QStringLiteral("Please edit stroke in PARTdataManager for \r\n") + pair.first + u'/' +
                    pair.second);
    }
    m_checks.runCadCompare(pair.first, pair.second);
}

// ---- Customer portal ------------------------------------------------------------------------

void PartsListCheckCommands::btnAdd2MyProjectsClick()
{
    const PartsList& list = m_window.book().current();
    // The link covers every entry of the current list, not only the selected ones.
    m_checks.openLink(portalLink(m_checks.linkContext().shopBaseUrl, list.entries));
}

} // namespace kx
