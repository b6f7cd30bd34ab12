/*
 * Adds the exchange commands to the parts-list window: the shop CSV and SAP files, quick copies to
 * the clipboard, transfer to and from the Tarvel basket, handing the list to a Schemix edition,
 * and filling the online basket. The constructor hangs tool-bar buttons and pop-up entries onto
 * widgets the window must already own, then reads the Schemix and Tarvel paths from the settings.
 * refresh runs again on every caption refresh of the window; it shows or hides commands by host
 * mode and names the pop-up entries after the current tab. The export commands work on the book's
 * current list and do nothing when it is empty. Clipboard, product lookups and basket delivery go
 * through PartsListExchangeHost.
 */
#include "partslist/ui/partslistexchange.h"

#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "base/ui/icons.h"
#include "partslist/exchangeformats.h"
#include "partslist/partslistmodel.h"
#include "partslist/schemixhandover.h"
#include "partslist/ui/partslisthost.h"
#include "partslist/ui/partslistwindow.h"
#include "search/productlistextensions.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kx {

namespace {

// Program strings may come back empty; the given English text is used then.
QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// Reads the column titles as the model shows them, kPartsListColumns of them, for the exporters
// below.
ListCaptions captionsOf(const PartsListModel* model)
{
    ListCaptions captions;
    for (int column = 0; column < kPartsListColumns; ++column) {
        captions << model->headerData(column, Qt::Horizontal).toString();
    }
    return captions;
}

} // namespace

// Shows a bold heading over steps numbered from 1: steps {"Select", "Copy"} give labels "1.
// Select" and "2. Copy", named LabelStep1 and LabelStep2. The only button is OK.
TarvelImportExportDialog::TarvelImportExportDialog(const QString& caption, const QString& heading,
                                                   const QStringList& steps, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TarvelImportExport"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QLabel(heading, this);
    head->setObjectName(QStringLiteral("LabelHeading"));
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    layout->addWidget(head);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        auto* step = new QLabel(QString::number(i + 1) + QStringLiteral(". ") + steps.at(i), this);
        step->setObjectName(QStringLiteral("LabelStep%1").arg(i + 1));
        layout->addWidget(step);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// The order is needed: setSchemixEditions uses the edition menu made by buildTools, and refresh
// uses the buttons and entries of both build steps. The Tarvel commands are offered only when the
// stored server path names an existing file.
PartsListExchange::PartsListExchange(PartsListWindow& window, PartsListSession& session,
                                     PartsListExchangeHost& host)
    : QObject(&window), m_window(window), m_session(session), m_host(host)
{
    buildTools();
    buildMenuEntries();
    const SettingsStore& store = session.settings();
    setSchemixEditions(store.read(settings::SchemixStarterPath),
                       store.read(settings::SchemixProfessionalPath));
    const QString suite = store.read(settings::TarvelServerPath);
    setEngineeringSuiteInstalled(!suite.isEmpty() && QFileInfo(suite).isFile());
    connect(&window, &PartsListWindow::captionsRefreshed, this, &PartsListExchange::refresh);
    icons::decorate(&window);
    refresh();
}

QString PartsListExchange::s(int n) const
{
    return m_session.programString(n);
}

// The window must own a tool bar named ToolBarPartsList. The new action is appended there and runs
// handler on this object.
QAction* PartsListExchange::addTool(const char* name, const QString& text, const QString& hint,
                                    void (PartsListExchange::*handler)())
{
    auto* toolBar = m_window.findChild<QToolBar*>(QStringLiteral("ToolBarPartsList"));
    QAction* action = toolBar->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void PartsListExchange::buildTools()
{
    auto* toolBar = m_window.findChild<QToolBar*>(QStringLiteral("ToolBarPartsList"));
    toolBar->addSeparator();
    addTool("ButtonSaveNorvaneFormat", QStringLiteral("Norvane Format"),
            QStringLiteral("Save parts list in Norvane csv file format for import in Online Shop"),
            &PartsListExchange::buttonSaveNorvaneFormatClick);
    m_sapButton =
        addTool("SAPXLS_Export", QStringLiteral("SAP"), QStringLiteral("Norvane SAP Export - PS Module"),
                &PartsListExchange::sapXlsExportClick);

    // The copy button's pop-up carries the quick lists; the rich copy may own the button already.
    auto* copyButton = toolBar->findChild<QToolButton*>(QStringLiteral("Copy_Image"));
    if (!copyButton) {
        if (QAction* copyAction = toolBar->findChild<QAction*>(QStringLiteral("Copy_Image"))) {
            copyButton = qobject_cast<QToolButton*>(toolBar->widgetForAction(copyAction));
        }
    }
    // An existing button, found directly or through its action's widget, keeps its own click and
    // carries the list menu on its arrow. A newly made button has no action of its own, so any
    // click opens the menu.
    if (!copyButton) {
        copyButton = new QToolButton(toolBar);
        copyButton->setObjectName(QStringLiteral("Copy_Image"));
        copyButton->setText(QStringLiteral("Copy"));
        copyButton->setPopupMode(QToolButton::InstantPopup);
        toolBar->addWidget(copyButton);
    } else {
        copyButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // A menu already on the button is extended rather than replaced.
    QMenu* copyMenu = copyButton->menu();
    if (!copyMenu) {
        copyMenu = new QMenu(copyButton);
        copyMenu->setObjectName(QStringLiteral("PopupMenuCopy"));
        copyButton->setMenu(copyMenu);
    }
    const struct
    {
        const char* name;
        const char* text;
        QuickList kind;
    } quick[] = {{"PartListCopyForSAP", "SAP", QuickList::Sap},
                 {"PartListCopyForOSP", "OSP", QuickList::Osp}};
    for (const auto& q : quick) {
        QAction* action = copyMenu->addAction(QLatin1String(q.text));
        action->setObjectName(QLatin1String(q.name));
        // kind is copied into each lambda, so every entry copies its own quick list.
        const QuickList kind = q.kind;
        connect(action, &QAction::triggered, this, [this, kind] { partListCopyQuickClick(kind); });
    }
    QAction* star = copyMenu->addAction(QStringLiteral("SAP (configured articles as \"=*\")"));
    star->setObjectName(QStringLiteral("PartListCopyForSAPStar"));
    connect(star, &QAction::triggered, this, &PartsListExchange::partListCopyForSapStarClick);

    // The separator and both Tarvel tools are kept in members so that refresh can show them only
    // while the engineering suite is present.
    m_suiteSeparator = toolBar->addSeparator();
    m_suiteSeparator->setObjectName(QStringLiteral("ToolButton4"));
    m_toTarvel = addTool("Export_To_Tarvel", QStringLiteral("→ Tarvel"),
                         orDefault(s(strings::TarvelExport), "Transfer parts list to Tarvel basket"),
                         &PartsListExchange::exportToTarvelClick);
    m_fromTarvel = addTool("Import_From_Tarvel", QStringLiteral("Tarvel →"),
                           orDefault(s(strings::TarvelImport), "Insert items from Tarvel basket"),
                           &PartsListExchange::importFromTarvelClick);

    // The Schemix button has no action of its own. Its entries pick the edition's path and then
    // export.
    auto* schemix = new QToolButton(toolBar);
    schemix->setObjectName(QStringLiteral("Add2Schemix"));
    schemix->setText(QStringLiteral("Schemix"));
    schemix->setToolTip(orDefault(s(strings::InsertInSchemix), "Insert in Schemix"));
    m_schemixEditions = new QMenu(schemix);
    m_schemixEditions->setObjectName(QStringLiteral("PopupMenuSchemix"));
    QAction* starter = m_schemixEditions->addAction(QStringLiteral("Schemix Starter"));
    starter->setObjectName(QStringLiteral("Schemix5Starter1"));
    connect(starter, &QAction::triggered, this, [this] { schemixEditionClick(false); });
    QAction* professional = m_schemixEditions->addAction(QStringLiteral("Schemix Professional"));
    professional->setObjectName(QStringLiteral("Schemix5Professional1"));
    connect(professional, &QAction::triggered, this, [this] { schemixEditionClick(true); });
    // PopupMenuSchemixClick: the button opens the edition menu where the mouse is.
    connect(schemix, &QToolButton::clicked, this, [this] { m_schemixEditions->popup(QCursor::pos()); });
    toolBar->addWidget(schemix);

    // The basket tool starts without a tooltip and gets the host's text in refresh. It is built
    // last, and refresh does nothing while it is still missing.
    m_basketButton = addTool("BtnAddPartslistToOnlineBasket", QStringLiteral("Basket"), QString(),
                             &PartsListExchange::btnAddPartslistToOnlineBasketClick);
}

// The window must own a pop-up menu named PopupMenuPartsList.
void PartsListExchange::buildMenuEntries()
{
    auto* popup = m_window.findChild<QMenu*>(QStringLiteral("PopupMenuPartsList"));
    // After the list commands, before the move entries at the end.
    QAction* before = nullptr;
    const QList<QAction*> actions = popup->actions();
    // If several entries are named First, the last one counts. A separator directly before it
    // becomes the insertion point, so the new entries sit above that separator. With no First,
    // before stays null and the entries are appended at the end.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions.at(i)->objectName() == QLatin1String("First")) {
            before = i > 0 && actions.at(i - 1)->isSeparator() ? actions.at(i - 1) : actions.at(i);
        }
    }
    const auto entry = [&](const char* name, const QKeySequence& key, void (PartsListExchange::*handler)()) {
        auto* action = new QAction(QLatin1String(name), popup);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, handler);
        popup->insertAction(before, action);
        // The short-cuts work in the lists, also while the menu is closed.
        m_window.addAction(action);
        return action;
    };
    m_sapMenu = entry("PartsListExportToSap", QKeySequence(Qt::CTRL | Qt::Key_S),
                      &PartsListExchange::sapXlsExportClick);
    m_schemixMenu = entry("PartsListAddToSchemix", QKeySequence(Qt::CTRL | Qt::Key_F),
                          &PartsListExchange::add2SchemixClick);
    m_basketMenu = entry("PartsListAdd2Basket", QKeySequence(Qt::CTRL | Qt::Key_B),
                         &PartsListExchange::btnAddPartslistToOnlineBasketClick);
}

// The professional path is the default when both are set: starter "a" and professional "b" give
// "b", and a starter path alone gives "a". An edition entry stays disabled while its path is
// empty.
void PartsListExchange::setSchemixEditions(const QString& starter, const QString& professional)
{
    m_schemixStarter = starter;
    m_schemixProfessional = professional;
    m_schemixPath = !professional.isEmpty() ? professional : starter;
    m_schemixEditions->findChild<QAction*>(QStringLiteral("Schemix5Starter1"))
        ->setEnabled(!starter.isEmpty());
    m_schemixEditions->findChild<QAction*>(QStringLiteral("Schemix5Professional1"))
        ->setEnabled(!professional.isEmpty());
}

// The visibility is applied again at once.
void PartsListExchange::setEngineeringSuiteInstalled(bool installed)
{
    m_suiteInstalled = installed;
    refresh();
}

// Runs at construction, on setEngineeringSuiteInstalled and on each captionsRefreshed, so the
// entry texts follow the current tab: with tab caption "List 2" the Schemix entry reads "List 2 >
// Schemix".
void PartsListExchange::refresh()
{
    if (!m_basketButton) {
        return;
    }
    m_suiteSeparator->setVisible(m_suiteInstalled);
    m_toTarvel->setVisible(m_suiteInstalled);
    m_fromTarvel->setVisible(m_suiteInstalled);
    const bool internal = m_host.internalMode();
    // The SAP entry is disabled as well as hidden outside internal mode, so Ctrl+S cannot start it
    // either. The basket entry and Ctrl+B follow the host's basket visibility in the same way.
    m_sapButton->setVisible(internal);
    m_sapMenu->setVisible(internal);
    m_sapMenu->setEnabled(internal);
    const bool basket = m_host.basketButtonVisible();
    m_basketButton->setVisible(basket);
    m_basketMenu->setVisible(basket);
    m_basketMenu->setEnabled(basket);
    const QString basketText = m_host.add2BasketText();
    m_basketButton->setToolTip(basketText);
    const PartsListBook& book = m_window.book();
    const QString tab = book.caption(book.currentNumber());
    m_sapMenu->setText(tab + QStringLiteral(" > Norvane SAP Export - PS Module"));
    m_basketMenu->setText(tab + QStringLiteral(" > ") + basketText);
    m_schemixMenu->setText(tab + QStringLiteral(" > Schemix"));
}

// Opens in the stored export folder, or in the session's export folder when none is stored, and
// proposes the current list's name. The default suffix is added when the user types none, and a
// cancel returns an empty path.
QString PartsListExchange::askSavePath(const QString& suffix, const QString& filter)
{
    SettingsStore& store = m_session.settings();
    const PartsList& list = m_window.book().current();
    QFileDialog dialog(&m_window);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(filter);
    dialog.setDirectory(store.read(settings::ExportPath, m_session.exportFolder()));
    dialog.selectFile(list.name);
    QString path;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        path = dialog.selectedFiles().constFirst();
    }
    // The folder of the dialog's file name, also after a cancel (then empty: the proposed name
    // has no folder). Harmless: the next dialog simply starts in the working folder.
    store.write(settings::ExportPath, path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
    return path;
}

// Any failing step, a short write included, shows a warning that names the path, and the function
// returns false so the caller stops.
bool PartsListExchange::writeFile(const QString& path, const QByteArray& bytes)
{
    // Through a temporary beside the target: a failed write leaves an older file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QMessageBox::warning(
            &m_window, QStringLiteral("Kestrix"),
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    return true;
}

// The bytes are made before the dialog opens, so a cancel simply discards them.
void PartsListExchange::buttonSaveNorvaneFormatClick()
{
    const PartsList& list = m_window.book().current();
    if (list.count() == 0) {
        return;
    }
    const QByteArray bytes =
        utf8WithMark(shopCsvLines(list, captionsOf(m_window.model(m_window.book().currentNumber()))));
    const QString path = askSavePath(QStringLiteral("csv"), QStringLiteral("Norvane List Format (*.csv)"));
    if (!path.isEmpty()) {
        writeFile(path, bytes);
    }
}

// Internal mode is checked again because Ctrl+S reaches this handler too. Characters that
// Windows-1252 cannot hold are counted, and the count is reported only after a successful write.
void PartsListExchange::sapXlsExportClick()
{
    const PartsList& list = m_window.book().current();
    if (list.count() == 0 || !m_host.internalMode()) {
        return;
    }
    const AnsiText text = windows1252Text(sapFileLines(list));
    const QString path =
        askSavePath(QStringLiteral("xls"), QStringLiteral("Norvane SAP Import File (*.xls)"));
    if (path.isEmpty() || !writeFile(path, text.bytes)) {
        return;
    }
    if (text.replaced > 0) {
        QMessageBox box(
            QMessageBox::Information, QStringLiteral("Norvane SAP Export - PS Module"),
            QStringLiteral("%1 characters cannot be written in the ANSI code page (Windows-1252) and "
                           "were written as \"?\".")
                .arg(text.replaced),
            QMessageBox::Ok, &m_window);
        box.setObjectName(QStringLiteral("MessageAnsiReplaced"));
        box.exec();
    }
}

// Copies only a list that has entries, and does so through the host.
void PartsListExchange::partListCopyQuickClick(QuickList kind)
{
    const PartsList& list = m_window.book().current();
    if (list.count() > 0) {
        m_host.copyLines(clipboardText(quickListLines(list, kind)));
    }
}

void PartsListExchange::partListCopyForSapStarClick()
{
    const PartsList& list = m_window.book().current();
    if (list.count() > 0) {
        // The star lines use the host's part-number caption and quantity hint.
        m_host.copyLines(clipboardText(sapStarLines(list, m_host.partNoCaption(), m_host.quantityHint())));
    }
}

void PartsListExchange::exportToTarvelClick()
{
    const PartsList& list = m_window.book().current();
    if (list.count() == 0) {
        return;
    }
    // The lines are on the clipboard before the instructions show, so the user can paste in Tarvel
    // while the dialog is still open.
    m_host.copyLines(clipboardText(tarvelExportLines(list)));
    TarvelImportExportDialog dialog(
        orDefault(s(strings::TarvelExport), "Transfer parts list to Tarvel basket"),
        orDefault(s(strings::TarvelInstruction), "Please do the following in your Tarvel basket:"),
        {orDefault(s(strings::TarvelChooseAction), "Open menu: Choose action..."),
         orDefault(s(strings::TarvelPaste), "and choose: Paste from clipboard [Ctrl+V]")},
        &m_window);
    // adjustSize runs first so that the dialog's final width is known when the move places it half
    // that width right of the window's left edge and 80 pixels below its top.
    dialog.adjustSize();
    const QPoint origin = m_window.mapToGlobal(QPoint(0, 0));
    dialog.move(origin.x() + dialog.width() / 2, origin.y() + 80);
    dialog.exec();
}

void PartsListExchange::importFromTarvelClick()
{
    // Here the dialog comes first: the clipboard, filled meanwhile by the user in Tarvel, is read
    // only after OK.
    TarvelImportExportDialog dialog(
        orDefault(s(strings::TarvelImport), "Insert items from Tarvel basket"),
        orDefault(s(strings::TarvelInstruction), "Please do the following in your Tarvel basket:"),
        {orDefault(s(strings::TarvelSelectItems), "Select the items"),
         orDefault(s(strings::TarvelChooseAction), "Open menu: Choose action..."),
         orDefault(s(strings::TarvelCopy),
                   "and choose: Copy selected items and place on clipboard [Ctrl+C]")},
        &m_window);
    dialog.adjustSize();
    const QPoint origin = m_window.mapToGlobal(QPoint(0, 0));
    dialog.move(origin.x() + dialog.width() / 2, origin.y() + 80);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::optional<QList<TarvelLine>> lines = parseTarvelTable(QApplication::clipboard()->text());
    // A clipboard that does not parse as a Tarvel table ends the import with no message.
    if (!lines) {
        return;
    }
    // The list number is fixed before the loop, so every line lands in the list that was current
    // at the start.
    const int n = m_window.book().currentNumber();
    PartsList& list = m_window.book().list(n);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (const TarvelLine& line : *lines) {
            // Each entry's index is the list's size before it is added: three lines appended to a
            // list of 5 get 5, 6 and 7.
            const int index = list.count();
            const ProductNodeData* row =
                m_host.selectForImport(line.partNo, tarvelStroke(line.id1), line.id1, line.id2);
            // A line the host matches to a product row becomes a normal entry; an unmatched line
            // is still added, through tarvelUnknownEntry.
            if (row) {
                list.entries.push_back(tarvelEntryFromRow(*row, line, m_host.showArticleForImport(), index));
            } else {
                list.entries.push_back(tarvelUnknownEntry(line, index));
            }
        }
    } catch (const std::exception&) {
        // Any error ends the import; what was added until then stays.
    }
    // The cursor reset, model reload and change notice also run when the loop ended on an
    // exception, so a partial import shows.
    QApplication::restoreOverrideCursor();
    m_window.model(n)->reload();
    m_window.listChanged(n);
}

void PartsListExchange::schemixEditionClick(bool professional)
{
    // The chosen edition's path stays the one used later by Ctrl+F.
    m_schemixPath = professional ? m_schemixProfessional : m_schemixStarter;
    add2SchemixClick();
}

void PartsListExchange::add2SchemixClick()
{
    const int n = m_window.book().currentNumber();
    const PartsList& list = m_window.book().list(n);
    if (list.count() == 0) {
        return;
    }
    const ProductListExtensions& extensions = m_session.extensions();
    std::array<bool, 9> copyable{};
    // Additional info i, from 1 to 9, lands at copyable[i - 1].
    for (int i = 1; i <= 9; ++i) {
        copyable[size_t(i - 1)] = extensions.addInfoCopyable(i);
    }
    const QByteArray document = schemixXmlBytes(
        schemixXmlLines(list.name, schemixItems(list, captionsOf(m_window.model(n)), copyable)));
    // The document is handed over through the temp folder; only a failed start is reported.
    if (!startSchemix(m_schemixPath, document, QDir::tempPath()).started) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Error"),
                        QStringLiteral("Couldn't start Schemix"), QMessageBox::Ok, &m_window);
        box.setObjectName(QStringLiteral("MessageSchemixNotStarted"));
        box.exec();
    }
}

void PartsListExchange::btnAddPartslistToOnlineBasketClick()
{
    const PartsListBook& book = m_window.book();
    const PartsList& list = book.current();
    // Returns at once for an empty list or while the host hides the basket, which also covers
    // Ctrl+B.
    if (list.count() == 0 || !m_host.basketButtonVisible()) {
        return;
    }
    const BasketMode mode = m_host.basketMode();
    const BasketSite site = m_host.basketSite();
    bool roundUp = false;
    // Only CPQ mode asks first, showing the position count and the site's user name; the check box
    // decides rounding up to packing units. Other modes send at once without rounding.
    if (mode == BasketMode::Cpq) {
        QMessageBox box(QMessageBox::NoIcon, m_host.add2BasketText(),
                        QStringLiteral("Transfer %1 positions to %2 basket of %3")
                            .arg(list.count())
                            .arg(QLatin1String(kCpqCaption), site.userName),
                        QMessageBox::Ok, &m_window);
        box.setObjectName(QStringLiteral("TaskDialogBasket"));
        box.setInformativeText(
            QStringLiteral("Check below to round up the quantity to fit the packaging unit"));
        // Captioned like the pop-up menu's entry.
        auto* check = new QCheckBox(QStringLiteral("Roundup Quantity to Packaging Unit"), &box);
        check->setObjectName(QStringLiteral("CheckRoundUp"));
        box.setCheckBox(check);
        // Leaving the box in any way other than OK cancels the transfer.
        if (box.exec() != QMessageBox::Ok) {
            return;
        }
        roundUp = check->isChecked();
    }
    BasketDocument document(mode, site);
    document.setRoundUpToPackingUnit(roundUp);
    // The document is filled with the current tab's caption and the list's lines, and the host
    // delivers it along with the position count.
    fillBasket(document, book.caption(book.currentNumber()), basketLinesOfList(list));
    m_host.deliverBasket(document, list.count());
}

} // namespace kx
