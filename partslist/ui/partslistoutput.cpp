/*
 * Builds the parts list's output commands: the Excel workbook export, the rich copy of a list to
 * the clipboard (optionally handed on to mail or Word), and the quick add of pasted lines. The
 * constructor adds their buttons to the parts-list tool bar ahead of ButtonSavePL, entries to the
 * pop-up menu, and window-wide Ctrl+E and Ctrl+C short-cuts. Both exports share one ExportForm.
 * prepareExportForm fills its captions and its stored options, run shows it, and storeOptions
 * writes the choices back. Dialogs and messages go through the m_runDialog and m_message hooks
 * when these are set, else through exec and QMessageBox.
 */
#include "partslist/ui/partslistoutput.h"

#include "base/busyindicator.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "output/clipboardservice.h"
#include "partslist/partslistmodel.h"
#include "partslist/richcopy.h"
#include "partslist/ui/exportform.h"
#include "partslist/ui/partslisthost.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "partslist/ui/quickaddform.h"
#include "partslist/workbookexport.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QToolBar>

namespace kx {

namespace {

// Falls back to the built-in English text when the current language has no string, so a caption is
// never blank.
QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// The dialogs open over the parts-list window: centred across it, 80 pixels below its top.
void placeOver(QWidget& dialog, const QWidget& window)
{
    // Example: a window frame at left 100 and 800 wide with a 400-wide dialog gives x = 100 + (800
    // - 400) / 2 = 300. A dialog wider than the window lands left of the window's edge.
    const QRect frame = window.frameGeometry();
    dialog.move(frame.left() + (frame.width() - dialog.width()) / 2, frame.top() + 80);
}

} // namespace

PartsListOutput::PartsListOutput(PartsListWindow& window, PartsListSession& session,
                                 PartsListOutputHost& host)
    : QObject(&window), m_window(window), m_session(session), m_host(host)
{
    m_exportForm = new ExportForm(&window);
    // The quick-add form reads interface strings through s(), so it always gets the current
    // language.
    m_quickAddForm = new QuickAddForm([this](int n) { return s(n); }, &window);

    // Without this tool bar no buttons are added, but the menu entries and short-cuts below still
    // reach the same handlers.
    if (auto* toolBar = window.findChild<QToolBar*>(QStringLiteral("ToolBarPartsList"))) {
        // When ButtonSavePL is absent, before stays null and insertAction appends the buttons at
        // the end of the tool bar.
        QAction* before = nullptr;
        for (QAction* action : toolBar->actions()) {
            if (action->objectName() == QLatin1String("ButtonSavePL")) {
                before = action;
                break;
            }
        }
        const auto add = [&](const char* name, const QString& text, const QString& hint, auto handler) {
            auto* action = new QAction(text, toolBar);
            action->setObjectName(QLatin1String(name));
            action->setToolTip(hint);
            toolBar->insertAction(before, action);
            // The button carries the name too, so that other commands find it (the copy menu).
            if (QWidget* button = toolBar->widgetForAction(action)) {
                button->setObjectName(QLatin1String(name));
            }
            connect(action, &QAction::triggered, this, handler);
        };
        add("QuickAddButton", orDefault(s(strings::QuickAdd), "Quick add.."),
            orDefault(s(strings::QuickAdd), "Quick add.."), [this] { quickAddButtonClick(); });
        add("ExcelRun", QStringLiteral("Excel"), QStringLiteral("Export to Excel"),
            [this] { excelRunClick(); });
        add("Copy_Image", QStringLiteral("⧉"), m_host.copyAllText(), [this] { partsListCopyAllClick(); });
        // The separator goes between the three new buttons and ButtonSavePL, or at the end when
        // that button is missing.
        toolBar->insertSeparator(before);
    }
    if (auto* popup = window.findChild<QMenu*>(QStringLiteral("PopupMenuPartsList"))) {
        popup->addSeparator();
        QAction* excel = popup->addAction(QStringLiteral("Export to Excel"));
        excel->setObjectName(QStringLiteral("PartsListExporttoExcel"));
        excel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        connect(excel, &QAction::triggered, this, [this] { excelRunClick(); });
        QAction* copyAll = popup->addAction(m_host.copyAllText());
        copyAll->setObjectName(QStringLiteral("PartsListCopyAll"));
        copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
        connect(copyAll, &QAction::triggered, this, [this] { partsListCopyAllClick(); });
    }
    // The short-cuts work in every list of the window, not only from the menu.
    const auto shortcut = [&](QKeySequence keys, auto handler) {
        auto* action = new QAction(&window);
        action->setShortcut(keys);
        // The short-cut fires while the focus is anywhere inside the window, including its child
        // widgets.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, handler);
        window.addAction(action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { excelRunClick(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { partsListCopyAllClick(); });
}

PartsListOutput::~PartsListOutput() = default;

QString PartsListOutput::s(int n) const
{
    return m_session.programString(n);
}

int PartsListOutput::run(QDialog& dialog)
{
    // The hook lets a dialog be run without a modal exec loop. Either way its result code decides
    // what the caller does next.
    return m_runDialog ? m_runDialog(dialog) : dialog.exec();
}

void PartsListOutput::message(const QString& title, const QString& text)
{
    if (m_message) {
        m_message(title, text);
    } else {
        QMessageBox::information(&m_window, title, text);
    }
}

std::array<QString, 20> PartsListOutput::itemCaptions(const ExportCaptions& captions) const
{
    // The information columns without a file, and the customer's numbers without theirs, have
    // nothing to export: their items stay empty and cannot be ticked.
    const ProductListExtensions& extensions = m_session.extensions();
    std::array<QString, 20> items = captions.columns;
    const auto clearUnless = [&](int column, const QString& description) {
        if (description.isEmpty()) {
            items[size_t(column)].clear();
        }
    };
    clearUnless(9, extensions.addInfoDescription(1));
    clearUnless(10, extensions.addInfoDescription(2));
    clearUnless(11, extensions.searchKeyDescription());
    for (int i = 3; i <= 9; ++i) {
        clearUnless(10 + i, extensions.addInfoDescription(i));
    }
    // Columns 4 and 5 always read ID1 and ID2, whatever caption the source gave them.
    items[4] = QStringLiteral("ID1");
    items[5] = QStringLiteral("ID2");
    return items;
}

void PartsListOutput::prepareExportForm(ExportSource& source)
{
    const ExportCaptions captions = source.captions();
    const std::array<QString, 20> items = itemCaptions(captions);
    m_exportForm->setCaptions(captions, items);
    std::array<bool, ExportOptions::ColumnCount> enabled{};
    for (size_t i = 0; i < enabled.size(); ++i) {
        // An empty item disables its column. readExportOptions receives these flags together with
        // the stored settings.
        enabled[i] = !items[i].isEmpty();
    }
    m_exportForm->setOptions(readExportOptions(m_session.settings(), enabled));
}

void PartsListOutput::storeOptions()
{
    writeExportOptions(m_session.settings(), m_exportForm->options());
}

// Returns the written workbook's path. The result is empty when the form is cancelled, the
// progress is cancelled, or writing fails.
QString PartsListOutput::excelRunClick()
{
    std::unique_ptr<ExportSource> source = m_host.exportSource();
    prepareExportForm(*source);
    QStringList tabs;
    for (int n = 1; n <= PartsListBook::ListCount; ++n) {
        tabs << m_window.book().caption(n);
    }
    // The form lists the caption of every list in the book, with the current list's number passed
    // in as well.
    m_exportForm->prepareForWorkbook(tabs, m_window.book().currentNumber(),
                                     QStringLiteral("Export to Excel"));
    placeOver(*m_exportForm, m_window);
    if (run(*m_exportForm) != ExportForm::Ok) {
        return {};
    }
    storeOptions();
    const ExportOptions options = m_exportForm->options();

    std::vector<WorkbookList> lists;
    for (const int n : m_exportForm->tickedLists()) {
        const PartsList& list = m_window.book().list(n);
        lists.push_back({list.name, n, &list.entries});
    }
    QString folder = m_session.exportFolder();
    // A missing or empty export folder falls back to the system temp folder, so the write never
    // targets a non-existent path.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::tempPath();
    }
    // The name carries a timestamp down to the second, so two exports started in the same second
    // share a path.
    const QString path = QDir(folder).filePath(
        QStringLiteral("Kestrix %1.xlsx")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hhmmss"))));

    int total = 0;
    for (const WorkbookList& list : lists) {
        // Datasheets double each entry's work. Example: three lists of 10 entries with datasheet
        // on give 60 progress steps.
        total += int(list.entries->size()) * ((options.datasheet || options.datasheetCell) ? 2 : 1);
    }
    WorkbookExport workbook(options, *source);
    // Forwards the done count to the window's progress step and passes its answer back to the
    // writer.
    workbook.setProgress([this](int done, int) { return m_window.progressStep(done); });
    m_window.beginProgress(QStringLiteral("Excel"), total);
    WorkbookResult result;
    {
        // The busy indicator covers only the write. The progress display is closed after the scope
        // ends.
        const BusyScope busy;
        result = workbook.write(path, lists);
    }
    m_window.endProgress();
    // A cancelled write ends silently, with no message.
    if (result.cancelled) {
        return {};
    }
    if (!result.written) {
        message(QStringLiteral("Excel export"), result.error);
        return {};
    }
    // Entries left out are reported, but the partial workbook is still opened and its path
    // returned.
    if (result.entriesLeftOut > 0) {
        message(QStringLiteral("Excel export"),
                QStringLiteral("%1 entries did not fit into the workbook's rows and were left out.")
                    .arg(result.entriesLeftOut));
    }
    // The file stays written even when no program opens it; the message gives its path instead.
    if (!m_host.openFile(path)) {
        message(
            QStringLiteral("Excel export"),
            QStringLiteral("The workbook was written to \"%1\", but no program on this computer opens it.")
                .arg(QDir::toNativeSeparators(path)));
    }
    return path;
}

void PartsListOutput::partsListCopyAllClick()
{
    const PartsList& list = m_window.book().current();
    // An empty current list does nothing: no form is shown.
    if (list.entries.empty()) {
        return;
    }
    std::unique_ptr<ExportSource> source = m_host.exportSource();
    prepareExportForm(*source);
    const std::vector<int> selected = m_window.currentView()->selectedEntries();
    const QString selection = orDefault(s(strings::CurrentSelection), "Current selection..");
    m_exportForm->prepareForRichCopy(m_host.copyAllText(), selection, int(selected.size()), list.count());
    placeOver(*m_exportForm, m_window);
    const int result = run(*m_exportForm);
    // Ok, Outlook and Word all put the copy on the clipboard. Only the last two also send it on.
    if (result != ExportForm::Ok && result != ExportForm::Outlook && result != ExportForm::Word) {
        return;
    }
    storeOptions();
    const ExportOptions options = m_exportForm->options();
    // Without "selected only" the index list is empty; buildRichCopy receives it alongside the
    // whole entry list.
    const std::vector<int> indexes = options.selectedOnly ? selected : std::vector<int>();
    RichCopy copy;
    {
        const BusyScope busy;
        copy = buildRichCopy(list.entries, indexes, options, *source);
    }
    // One UTF-8 encoding of the HTML serves both the clipboard and the mail or Word hand-over.
    const QByteArray html = copy.html.toUtf8();
    m_host.clipboard().putHtmlAndText(copy.text, html);
    if (result == ExportForm::Ok) {
        return;
    }
    // Example: three selected entries give "Current selection.. [3]". Otherwise the subject is the
    // current tab's caption.
    const QString subject = options.selectedOnly ? selection + QStringLiteral(" [%1]").arg(indexes.size())
                                                 : m_window.book().caption(m_window.book().currentNumber());
    const QString failure = m_host.sendToMailOrWord(subject, html, result == ExportForm::Word);
    // A non-empty return is the failure text to show. Even then the clipboard already holds the
    // copy.
    if (!failure.isEmpty()) {
        message(QStringLiteral("Kestrix"), failure);
    }
}

void PartsListOutput::quickAddButtonClick()
{
    PartsListModel* model = m_window.model(m_window.book().currentNumber());
    const auto caption = [model](int column) {
        return model->headerData(column, Qt::Horizontal).toString();
    };
    // Captions come from header columns 0, 1, 2 and 7 of the current list's model.
    m_quickAddForm->setColumnCaptions(caption(0), caption(1), caption(2), caption(7));
    const ProductListExtensions& extensions = m_session.extensions();
    // The customer-number option shows only when search keys are shown and fast-type mode is off.
    m_quickAddForm->setCustomerNumbers(extensions.searchKeysShown() && !extensions.fastTypeMode(),
                                       extensions.searchKeyDescription(), extensions.searchKeyColour());
    // Samples from the catalogue: the first four ordinary articles with a type code.
    QStringList partNos;
    QStringList types;
    for (const auto& row : m_session.productList().rows()) {
        const ProductNodeData& d = row->data;
        // Group headings, articles with a kind code, and type codes containing '|' are skipped. A
        // small catalogue yields fewer than four samples.
        if (!d.isGroupHeading && d.kindCode.isEmpty() && !d.typeCode.isEmpty() &&
            !d.typeCode.contains(u'|')) {
            partNos << d.partNo;
            types << d.typeCode;
            if (partNos.size() == 4) {
                break;
            }
        }
    }
    m_quickAddForm->setSamples(partNos, types, QString());
    SettingsStore& store = m_session.settings();
    m_quickAddForm->setSeparatorTab(store.read(settings::FieldSeparatorTab));
    m_quickAddForm->setLayoutOne(store.read(settings::QuickAddRb1));
    // Unlike placeOver, the form sits half its own width right of the window's left edge.
    m_quickAddForm->move(m_window.frameGeometry().left() + m_quickAddForm->width() / 2,
                         m_window.frameGeometry().top() + 80);
    m_quickAddForm->rbChange();
    m_quickAddForm->setText(QString());
    // Clipboard text, when present, is preloaded so pasted lines can be added at once.
    const QString pasted = QApplication::clipboard()->text();
    if (!pasted.isEmpty()) {
        m_quickAddForm->setText(pasted);
    }
    if (run(*m_quickAddForm) != QDialog::Accepted) {
        return;
    }
    // The separator and layout choices are stored only when the dialog is accepted.
    store.write(settings::FieldSeparatorTab, m_quickAddForm->separatorTab());
    store.write(settings::QuickAddRb1, m_quickAddForm->layoutOne());
    runQuickAdd(m_quickAddForm->text(), m_quickAddForm->options());
}

void PartsListOutput::quickAddPreset(bool partNumbers, bool codes)
{
    // Presets the columns, then opens the same dialog as the button.
    m_quickAddForm->presetColumns(partNumbers, codes);
    quickAddButtonClick();
}

// Returns how many lines were handed to the reader. Blank and unread lines do not count.
int PartsListOutput::runQuickAdd(const QString& text, const QuickAddOptions& options)
{
    QList<QStringView> lines = QStringView(text).split(u'\n');
    // A block that ends with a line break has no line after it, as the memo counts its lines.
    if (lines.size() > 1 && lines.last().isEmpty()) {
        lines.removeLast();
    }
    const int n = int(lines.size());
    const int listNumber = m_window.book().currentNumber();
    PartsList& list = m_window.book().list(listNumber);
    m_window.beginProgress(orDefault(s(strings::QuickAdd), "Quick add.."), n);
    // The notice only informs. The add goes on after it.
    if (n > kQuickAddNotice) {
        // A written workbook takes lists of any length, so only the size itself is worth a word.
        message(QStringLiteral("Kestrix"),
                QStringLiteral("You are about to add %1 items to the parts list.").arg(n));
    }
    ClipboardService& clipboard = m_host.clipboard();
    // The previous flag value is restored on both exits, so an outer copy that was already in
    // progress keeps its flag set.
    const bool wasPaused = clipboard.copyInProgress();
    clipboard.setCopyInProgress(true);
    int read = 0;
    {
        const BusyScope busy;
        QuickAddReader reader(m_host.quickAddContext(), m_host.quickAddServices());
        try {
            for (int i = 0; i < n; ++i) {
                QStringView line = lines.at(i);
                // Lines ending in CR LF lose the CR here, so both line-ending styles read alike.
                if (line.endsWith(u'\r')) {
                    line.chop(1);
                }
                if (line.isEmpty()) {
                    continue;
                }
                // The step uses the line's position, blank lines included. A false answer stops
                // the add, and the entries added so far stay in the list.
                if (!m_window.progressStep(i + 1)) {
                    break;
                }
                // The reader adds straight into the list. The model learns of the additions only
                // through the reload after the loop.
                reader.addLine(list, line, options);
                ++read;
            }
        } catch (const std::exception& e) {
            // On a failure the lines already added remain. Progress, flag, model and change notice
            // are all settled before the error is shown, and the partial count is returned.
            m_window.endProgress();
            clipboard.setCopyInProgress(wasPaused);
            m_window.model(listNumber)->reload();
            m_window.listChanged(listNumber);
            message(QStringLiteral("Kestrix"), QString::fromUtf8(e.what()));
            return read;
        }
    }
    m_window.endProgress();
    clipboard.setCopyInProgress(wasPaused);
    // Reloading the model and signalling the change let the view and anything watching the list
    // pick up the new entries.
    m_window.model(listNumber)->reload();
    m_window.listChanged(listNumber);
    return read;
}

} // namespace kx
