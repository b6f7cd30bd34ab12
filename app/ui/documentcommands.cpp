/*
 * Connects the main window's document commands to their work: the detail panel's buttons, the
 * multi-selection toolbar, the key box's link item and the archive version menu items call methods
 * here. Those methods ask DocumentActions or the session's link builder for files and addresses,
 * then open, download or copy them. Every question to the user goes through the replaceable
 * DocumentPrompts, which the window implementation answers with message boxes and a save dialog.
 * DocumentActions is recreated when the temp folder changes and receives the current media source
 * each time it is created or the source is set, so setTempFolder and setMediaSource may come in
 * either order. Widgets are found by objectName at wiring time, and any that are absent then are
 * silently left unwired.
 */
#include "app/ui/documentcommands.h"

#include "app/archiveversions.h"
#include "app/detailsession.h"
#include "app/documentactions.h"
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/documentmenus.h"
#include "app/ui/mainwindow.h"
#include "base/busyindicator.h"
#include "base/images.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "base/ui/icons.h"
#include "integration/operatinginstructions.h"
#include "integration/ui/formopinstr.h"
#include "output/articledetails.h"
#include "output/clipboardservice.h"
#include "output/documentfiles.h"
#include "output/linkopening.h"
#include "output/ui/copycontroller.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "search/datafolderextensions.h"
#include "search/productlistmodel.h"
#include "search/productnodedata.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"
#include "services/filedownload.h"
#include "services/ui/downloadprogress.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace kx {

namespace {

// Message boxes and the file dialog of the window.
class WindowPrompts final : public DocumentPrompts
{
public:
    // The window pointer is not owned; it only serves as the parent of each box and dialog.
    explicit WindowPrompts(QWidget* window) : m_window(window) {}

    void message(Icon icon, const QString& title, const QString& text) override
    {
        // Any icon other than Warning is shown as Information.
        QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information, title, text,
                        QMessageBox::Ok, m_window);
        box.exec();
    }
    bool question(const QString& title, const QString& text) override
    {
        // Only an explicit Yes yields true; every other answer counts as refusal.
        return QMessageBox::question(m_window, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
    QString saveFileName(const QString& folder, const QString& suggested, const QString& filter) override
    {
        // The suggested name is joined to the folder so the dialog opens there with that name; a
        // cancelled dialog returns an empty string.
        return QFileDialog::getSaveFileName(m_window, QString(), QDir(folder).filePath(suggested), filter);
    }
    int runDialog(QDialog& dialog) override { return dialog.exec(); }

private:
    QWidget* m_window;
};

} // namespace

// Downloads start out in the session's export folder, and archive entries are extracted to the
// system temp folder until setTempFolder is called.
DocumentCommands::DocumentCommands(MainWindow& window, Session& session, ServiceClients& services,
                                   CopyController& copy)
    : QObject(&window), m_window(window), m_session(session), m_services(services), m_copy(copy),
      m_prompts(std::make_unique<WindowPrompts>(&window)),
      m_actions(std::make_unique<DocumentActions>(session, QDir::tempPath())),
      m_downloadsFolder(session.folders().exportFolder)
{
    // The network source is also stored in m_media so that a later setTempFolder can hand it to
    // the new DocumentActions.
    m_media = DocumentActions::networkMediaSource(services.transport(), services.config());
    m_actions->setMediaSource(m_media);
    wireButtons();
    // DocumentMenus is given this object, so it is created only after the buttons are wired.
    m_menus = new DocumentMenus(window, session, copy, *this);
    wireVersionItems();
}

DocumentCommands::~DocumentCommands() = default;

QMenu* DocumentCommands::menuOf(const QString& button) const
{
    return m_menus->menuOf(button);
}

void DocumentCommands::setPrompts(std::unique_ptr<DocumentPrompts> prompts)
{
    m_prompts = std::move(prompts);
}

void DocumentCommands::setTempFolder(const QString& folder)
{
    // The new instance fully replaces the old one; only the media source is carried over.
    auto actions = std::make_unique<DocumentActions>(m_session, folder);
    actions->setMediaSource(m_media);
    m_actions = std::move(actions);
}

void DocumentCommands::setMediaSource(
    std::function<std::vector<PdhMediaAsset>(const QString&, const QString&)> source)
{
    m_media = std::move(source);
    // The current actions get the source as well, so it takes effect immediately and not only
    // after a setTempFolder.
    m_actions->setMediaSource(m_media);
}

void DocumentCommands::wireButtons()
{
    DetailPanel* panel = m_window.detailPanel();
    // Buttons missing from the panel are skipped, leaving the rest wired.
    const auto wire = [&](const char* name, void (DocumentCommands::*click)()) {
        if (auto* button = panel->findChild<QToolButton*>(QLatin1String(name))) {
            connect(button, &QToolButton::clicked, this, click);
        }
    };
    wire("BtnDataSheet", &DocumentCommands::btnDataSheetClick);
    wire("BtnDocumentation", &DocumentCommands::btnDocumentationClick);
    wire("BtnAccessories", &DocumentCommands::btnAccessoriesClick);
    wire("BtnSpareParts", &DocumentCommands::btnSparePartsClick);
    wire("BtnCompareMulti", &DocumentCommands::btnCompareMultiClick);
    wire("BtnRelDataSheet", &DocumentCommands::btnRelDataSheetClick);
    wire("BtnUserManual", &DocumentCommands::btnUserClick);

    // The multi-selection panel compares the selected rows or shows them in the web shop.
    if (auto* multiBar = m_window.findChild<QToolBar*>(QStringLiteral("ToolBarMulitSelect"))) {
        // Only actions named BtnCompareMulti are connected to the comparison; the other actions of
        // the bar keep their own connections.
        for (QAction* action : multiBar->actions()) {
            if (action->objectName() == QLatin1String("BtnCompareMulti")) {
                connect(action, &QAction::triggered, this, &DocumentCommands::btnCompareMultiClick);
            }
        }
        // Each construction appends one show-online action to the bar.
        QAction* showOnline = multiBar->addAction(m_session.programString(strings::ShowOnline));
        showOnline->setObjectName(QStringLiteral("BtnShowOnline"));
        connect(showOnline, &QAction::triggered, this, &DocumentCommands::btnShowOnlineClick);
    }

    // The key box offers the chosen key's document link for the clipboard.
    QComboBox* keyBox = m_window.searchBar()->custNoBox();
    // With ActionsContextMenu, a right click on the key box lists its actions, which here is just
    // this one.
    auto* keyLink = new QAction(QStringLiteral("Copy Link"), keyBox);
    keyLink->setObjectName(QStringLiteral("Copy_AdditionalSearchLink"));
    keyBox->addAction(keyLink);
    keyBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(keyLink, &QAction::triggered, this, &DocumentCommands::copyAdditionalSearchLinkClick);

    // Where PDFs go; the item's picture says which.
    const auto pdfTarget = [this](bool inBrowser) {
        if (auto* settings = m_window.findChild<QAction*>(QStringLiteral("ShowPDFIn"))) {
            settings->setIcon(icons::of(inBrowser ? images::PdfInBrowser : images::Download));
        }
    };
    if (auto* browser = m_window.findChild<QAction*>(QStringLiteral("MNUShowPDFInBrowser"))) {
        connect(browser, &QAction::toggled, this, [pdfTarget](bool on) {
            if (on) {
                pdfTarget(true);
            }
        });
    }
    if (auto* downloads = m_window.findChild<QAction*>(QStringLiteral("MNUShowPDFInDownloadsFolder"))) {
        connect(downloads, &QAction::toggled, this, [pdfTarget](bool on) {
            if (on) {
                pdfTarget(false);
            }
        });
    }
}

void DocumentCommands::wireVersionItems()
{
    const std::pair<const char*, ArchiveKind> items[] = {
        {"MNUVersionPIC", ArchiveKind::Pictures},
        {"MNUVersionDAT", ArchiveKind::Datasheets},
        {"MNUVersionCAT", ArchiveKind::Catalogue},
        {"MNUVersionOPINST", ArchiveKind::OperatingInstructions}};
    for (const auto& [name, kind] : items) {
        // findChildren connects every action of that name, for example the same item placed in
        // several menus.
        for (QAction* item : m_window.findChildren<QAction*>(QLatin1String(name))) {
            // The structured binding is copied to a plain variable because, before C++20, a lambda
            // cannot capture a structured binding.
            const ArchiveKind k = kind;
            connect(item, &QAction::triggered, this, [this, k] { checkArchiveVersion(k); });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Buttons

LinkFields DocumentCommands::currentFields() const
{
    const DetailState& state = m_window.detailPanel()->state();
    // The state gives the fields from the last refresh, and the search bar values below replace
    // their parts of it.
    LinkFields fields = linkFieldsOf(state, m_session.settings().read(settings::Matchcode));
    // The fields as they stand now: the user may have typed since the last refresh.
    const SearchBar* search = m_window.searchBar();
    fields.id1 = search->editId1()->text();
    fields.id2 = search->editId2()->text();
    fields.id2Visible = search->secondLineVisible();
    fields.x = search->editX()->text();
    // The spin box value is passed as text, as the other fields are.
    fields.quantity = QString::number(search->quantity()->value());
    return fields;
}

QStringList DocumentCommands::selectedPartNos() const
{
    // The fast-type filter applies only while the session is in fast-type mode.
    const bool fastTypeMode = m_session.extensions().fastTypeMode();
    QStringList partNos;
    ProductListView* list = m_window.productList();
    // The selection model keeps the order in which the rows were selected.
    for (const QModelIndex& index : list->selectionModel()->selectedRows()) {
        const ProductRow* row = list->productModel()->rowAt(index);
        // Null rows and group headings are always skipped, and fast-type rows only in fast-type
        // mode.
        if (!row || row->data.isGroupHeading || (fastTypeMode && row->data.kindCode == kind::FastType)) {
            continue;
        }
        partNos << row->data.partNo;
    }
    // When the selection yields nothing, the current row stands in. For example, a selection
    // holding only a group heading gives the current row's part number, or an empty list if there
    // is no current row.
    if (partNos.isEmpty()) {
        if (const ProductRow* row = list->currentRow()) {
            partNos << row->data.partNo;
        }
    }
    return partNos;
}

bool DocumentCommands::openUrl(const QString& url)
{
    return m_window.linkOpener()->open(url);
}

bool DocumentCommands::openFile(const QString& path)
{
    return m_window.linkOpener()->openFile(path);
}

void DocumentCommands::btnDataSheetClick()
{
    // Without a current row the click does nothing.
    const ProductRow* row = m_window.productList()->currentRow();
    if (!row) {
        return;
    }
    // The busy scope lasts until the method returns, covering every file and URL opened. Files are
    // opened before URLs.
    const BusyScope busy;
    const DocumentPlan plan = m_actions->datasheet(row->data, m_window.detailPanel()->state());
    for (const QString& file : plan.files) {
        openFile(file);
    }
    for (const QString& url : plan.urls) {
        openUrl(url);
    }
}

void DocumentCommands::btnDocumentationClick()
{
    const ProductRow* row = m_window.productList()->currentRow();
    if (!row) {
        return;
    }
    DocumentPlan plan;
    {
        const BusyScope busy;
        plan = m_actions->documentation(row->data, m_window.detailPanel()->state());
    }
    // A notice is shown and the method goes on, while an error is shown and ends it.
    if (!plan.notice.isEmpty()) {
        m_prompts->message(DocumentPrompts::Icon::Warning, QStringLiteral("Kestrix"), plan.notice);
    }
    if (!plan.error.isEmpty()) {
        m_prompts->message(DocumentPrompts::Icon::Warning, QStringLiteral("Kestrix"), plan.error);
        return;
    }
    const BusyScope busy;
    for (const QString& file : plan.files) {
        openFile(file);
    }
    for (const QString& url : plan.urls) {
        openUrl(url);
    }
    const auto* inBrowser = m_window.findChild<QAction*>(QStringLiteral("MNUShowPDFInBrowser"));
    // A missing browser item counts as browser mode.
    const bool browser = !inBrowser || inBrowser->isChecked();
    int number = 0;
    // Assets are handled from last to first, and number counts in that order from 1. With three
    // unnamed assets for part A1, the last asset is saved as A1_1.pdf and the first as A1_3.pdf.
    for (auto asset = plan.mediaAssets.rbegin(); asset != plan.mediaAssets.rend(); ++asset) {
        ++number;
        if (browser) {
            openUrl(asset->url);
            continue;
        }
        // The server's file name becomes ours only when it is a plain PDF name: the file is
        // opened with whatever the desktop runs for its extension.
        QString name = sanitizeFileName(asset->fileName);
        if (!isPlainFileName(name) || !name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            name = row->data.partNo + QStringLiteral("_%1.pdf").arg(number);
        }
        const QString path = QDir(m_downloadsFolder).filePath(name);
        // A file is opened only when the download saved it; a failed download has already shown
        // its message.
        if (download(asset->url, path)) {
            openFile(path);
        }
    }
}

void DocumentCommands::btnAccessoriesClick()
{
    const BusyScope busy;
    openUrl(m_window.detailPanel()->linkTarget(QStringLiteral("LnkLabelAccessories")));
}

void DocumentCommands::btnSparePartsClick()
{
    const BusyScope busy;
    openUrl(documentLink(QStringLiteral("SpareParts")));
}

void DocumentCommands::btnCompareMultiClick()
{
    const BusyScope busy;
    // The comparison uses the selected part numbers in selection order, or the current row when
    // nothing usable is selected.
    openUrl(DetailSessionSource(m_session).linkBuilder().compareLink(selectedPartNos()));
}

void DocumentCommands::btnShowOnlineClick()
{
    const BusyScope busy;
    openUrl(DetailSessionSource(m_session).linkBuilder().showOnlineLink(selectedPartNos()));
}

void DocumentCommands::btnRelDataSheetClick()
{
    const ProductRow* row = m_window.productList()->currentRow();
    if (!row) {
        return;
    }
    const QString partNo = row->data.partNo;
    const QString id1 = m_window.searchBar()->editId1()->text();
    const QString link = DetailSessionSource(m_session).linkBuilder().relDatasheetLink(partNo, id1, false);
    // The family part number skips both checks below and goes straight to its link.
    if (partNo != QLatin1String(kReliabilityFamilyPartNo)) {
        const ReferenceType reference = referenceTypeFor(partNo, id1);
        // When a reference type exists, it is shown as information and the link is opened
        // afterwards as for any other part. When there is none and no link either, a warning ends
        // the click.
        if (!reference.isEmpty()) {
            m_prompts->message(DocumentPrompts::Icon::Information,
                               m_session.programString(strings::ReliabilityDatasheet),
                               QStringLiteral("Reference type: \r\n\r\n") + reference.typeCode +
                                   QStringLiteral("  ") + reference.description + QStringLiteral("\r\n\r\n") +
                                   QStringLiteral("for the configured type: ") + QStringLiteral("\r\n\r\n") +
                                   partNo + QStringLiteral("  ") + id1);
        } else if (link.isEmpty()) {
            m_prompts->message(DocumentPrompts::Icon::Warning, QStringLiteral("Please note"),
                               QStringLiteral("There is no reliability datasheet available for ") + id1);
            return;
        }
    }
    const BusyScope busy;
    openUrl(link);
}

void DocumentCommands::btnUserClick()
{
    // The local archive of operating instructions takes precedence over the online manual link.
    if (m_session.archives().operatingInstructionsAvailable()) {
        buttonOpInstrLocalClick();
        return;
    }
    const BusyScope busy;
    openUrl(m_window.detailPanel()->linkTarget(QStringLiteral("LnkLabelManual")));
}

void DocumentCommands::buttonOpInstrLocalClick()
{
    const LocalArchives& archives = m_session.archives();
    const OperatingInstructions instructions(archives.instructionDocIds(), archives.instructionFiles());
    const QStringList ids = instructions.documentIds(m_window.detailPanel()->shownPartNo());
    const QString online = m_window.detailPanel()->linkTarget(QStringLiteral("LnkLabelManual"));
    // With no local document ids for the shown part, the user is offered the online manual
    // instead.
    if (ids.isEmpty()) {
        if (m_prompts->question(QStringLiteral("Kestrix"),
                                QStringLiteral("No local PDF found. Try online?"))) {
            openUrl(online);
        }
        return;
    }
    // The dialog is on the stack, parented to the window; the busy indicator covers only its
    // filling.
    FormOpInstr dialog(&m_window);
    {
        const BusyScope busy;
        const auto* manualButton =
            m_window.detailPanel()->findChild<QToolButton*>(QStringLiteral("BtnUserManual"));
        // The caption is the manual button's tooltip up to its first carriage return, trimmed, or
        // empty if the button is missing.
        dialog.setCaptions(manualButton ? manualButton->toolTip().section(u'\r', 0, 0).trimmed() : QString(),
                           m_session.programString(strings::ShowPdf),
                           m_session.programString(strings::ShowOnline),
                           m_session.programString(strings::Close));
        dialog.fill(instructions, ids, m_session.languageValues().shopCountryPath);
    }
    dialog.setShowPdf([this](const QString& entry) {
        // An empty path means extraction produced nothing new.
        QString path = m_actions->extractInstruction(entry);
        if (path.isEmpty()) {
            // The viewer holds the earlier copy open: shown again through the desktop.
            const QString earlier = m_actions->extractedPath(entry, QString());
            if (!isPlainFileName(entry) || !QFileInfo::exists(earlier)) {
                return;
            }
            openFile(earlier);
            return;
        }
        const QString link = path;
        // The hidden label is created once as a child of the window, so later calls find it and
        // only replace its link with the newest extracted path.
        if (!m_window.findChild<LinkLabel*>(QStringLiteral("LnkLabelLocalFile"))) {
            auto* label = new LinkLabel(QStringLiteral("LnkLabelLocalFile"), &m_window);
            label->setOpener(m_window.linkOpener());
            label->hide();
        }
        LinkLabel* label = m_window.findChild<LinkLabel*>(QStringLiteral("LnkLabelLocalFile"));
        label->setLink(link);
        openFile(link);
    });
    dialog.setShowOnline([this, online] {
        const BusyScope busy;
        openUrl(online);
    });
    // The dialog runs through the prompts, so a replacement prompts object decides how it is
    // shown.
    m_prompts->runDialog(dialog);
}

void DocumentCommands::copyAdditionalSearchLinkClick()
{
    const DataFolderExtensions* dataFolder = m_session.dataFolderExtensions();
    const int index = m_window.searchBar()->custNoBox()->currentIndex();
    // currentIndex is -1 when nothing is chosen, and an index past the data folder's key list has
    // no link, so both cases do nothing; so does a session without data folder extensions.
    if (!dataFolder || index < 0 || index >= dataFolder->additionalSearchKeys().keys().size()) {
        return;
    }
    // The key's document link is expanded against the program folder before copying.
    const QString link = expandExeDir(dataFolder->additionalSearchKeys().keys().at(index).docLink,
                                      m_session.folders().exeFolder);
    // An empty expanded link is not copied.
    if (!link.isEmpty()) {
        m_copy.copyText(link, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Downloads

QString DocumentCommands::exportFolder() const
{
    // The stored export path falls back to the session's export folder when none has been saved.
    return m_session.settings().read(settings::ExportPath, m_session.folders().exportFolder);
}

void DocumentCommands::setExportFolder(const QString& chosenFile)
{
    // The folder of the chosen file is stored, so the next save dialog starts there.
    m_session.settings().write(settings::ExportPath, QFileInfo(chosenFile).absolutePath());
}

QString DocumentCommands::suggestedName(const QString& second) const
{
    const QString partNo = m_window.detailPanel()->state().partNo;
    const QString language = m_session.languageValues().shopLocale.left(2).toUpper();
    // The name is "<part number> <second> <ISO date> <language>.pdf", then sanitized. The language
    // is the first two letters of the shop locale in upper case, so "de_DE" gives "DE".
    return sanitizeFileName(partNo + u' ' + second + u' ' + QDate::currentDate().toString(Qt::ISODate) +
                            u' ' + language + QStringLiteral(".pdf"));
}

bool DocumentCommands::download(const QString& url, const QString& path)
{
    // The download timeout comes from the services configuration.
    FileDownload file(m_session.clientIdentity(), m_services.config().timeoutMs);
    const DownloadOutcome outcome =
        downloadWithProgress(&m_window, file, QFileInfo(path).fileName(), m_session.programString(strings::Cancel),
                             [&] { return file.toFile(url, path); });
    // Only a failure is reported; a cancelled download returns false without a message.
    if (outcome.status == DownloadOutcome::Status::Failed) {
        m_prompts->message(DocumentPrompts::Icon::Warning, QStringLiteral("Kestrix"), outcome.error);
    }
    return outcome.saved();
}

void DocumentCommands::downloadDatasheetClick()
{
    const ProductRow* row = m_window.productList()->currentRow();
    if (!row) {
        return;
    }
    // The id1 text forms the second part of the suggested name.
    const QString path =
        m_prompts->saveFileName(exportFolder(), suggestedName(m_window.searchBar()->editId1()->text()),
                                QStringLiteral("pdf (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    const QString partNo = row->data.partNo;
    const bool outdated = row->data.kindCode == kind::Outdated;
    const LinkBuilder links = DetailSessionSource(m_session).linkBuilder();
    // Outdated parts always download the outdated datasheet link, and the export folder is not
    // remembered on this route.
    if (outdated) {
        download(links.datasheetLink(partNo, true), path);
        return;
    }
    if (m_session.documentArchives().datasheetAvailable()) {
        const QString local = m_actions->localDatasheet(partNo);
        if (!local.isEmpty()) {
            const BusyScope busy;
            // The existing target is removed first because QFile::copy does not overwrite an
            // existing file. A failed copy is reported.
            QFile::remove(path);
            if (!QFile::copy(local, path)) {
                m_prompts->message(DocumentPrompts::Icon::Warning, QStringLiteral("Kestrix"),
                                   QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path));
            }
            return;
        }
    }
    // Additional products take the panel's datasheet link, and all other parts take a rebuilt
    // link.
    const QString link = row->data.kindCode == kind::AdditionalProduct
                             ? m_window.detailPanel()->linkTarget(QStringLiteral("LnkLabelDatasheet"))
                             : links.datasheetLink(partNo, false);
    if (download(link, path)) {
        // The export folder is remembered only after a successful download.
        setExportFolder(path);
    }
}

void DocumentCommands::downloadRelDatasheetClick()
{
    const ProductRow* row = m_window.productList()->currentRow();
    if (!row) {
        return;
    }
    const QString link = DetailSessionSource(m_session).linkBuilder().relDatasheetLink(
        row->data.partNo, m_window.searchBar()->editId1()->text(), true);
    // A missing reliability link is reported before any save dialog is shown.
    if (link.isEmpty()) {
        m_prompts->message(DocumentPrompts::Icon::Warning, QStringLiteral("Please note"),
                           QStringLiteral("There is no reliability datasheet available for ") +
                               m_window.searchBar()->editId1()->text());
        return;
    }
    // Here the row's type code, not the id1 text, forms the second part of the name.
    const QString path = m_prompts->saveFileName(exportFolder(), suggestedName(row->data.typeCode),
                                                 QStringLiteral("pdf (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    if (download(link, path)) {
        setExportFolder(path);
    }
}

// ---------------------------------------------------------------------------------------------
// Archive versions

void DocumentCommands::checkArchiveVersion(ArchiveKind kind)
{
    ArchiveVersionReport report;
    {
        const BusyScope busy;
        report = kx::checkArchiveVersion(m_session, m_services.transport(), kind);
    }
    m_prompts->message(report.warning ? DocumentPrompts::Icon::Warning : DocumentPrompts::Icon::Information,
                       report.title, report.message);
    // When the report names a server folder, it is opened as a URL and the program folder is
    // opened as a file.
    if (!report.serverFolderToOpen.isEmpty()) {
        openUrl(report.serverFolderToOpen);
        // The counterpart of showing the folder in the file explorer.
        openFile(report.programFolderToShow);
    }
}

QString DocumentCommands::documentLink(const QString& which) const
{
    const DetailPanel* panel = m_window.detailPanel();
    const ProductRow* row = m_window.productList()->currentRow();
    const LinkBuilder links = DetailSessionSource(m_session).linkBuilder();
    // The part number label as displayed feeds the spare parts and basket links.
    const QString displayed = panel->state().partNoLabel;
    if (which == QLatin1String("DataSheet")) {
        // Rebuilt: the language may have changed since the refresh.
        if (!row || row->data.kindCode == kind::AdditionalProduct) {
            return panel->linkTarget(QStringLiteral("LnkLabelDatasheet"));
        }
        return links.datasheetLink(row->data.partNo, row->data.kindCode == kind::Outdated);
    }
    if (which == QLatin1String("SpareParts")) {
        // Without a current row, the panel's stored link is used.
        return row ? links.sparePartsLink(displayed, currentFields())
                   : panel->linkTarget(QStringLiteral("LnkLabelSpareParts"));
    }
    if (which == QLatin1String("Add2Basket")) {
        return row ? links.add2BasketLink(displayed, currentFields())
                   : panel->linkTarget(QStringLiteral("LabelAdd2OnlineBasket"));
    }
    if (which == QLatin1String("ProductCompare")) {
        return links.compareLink(selectedPartNos());
    }
    // The remaining names map to link labels. An unknown name looks up an empty label name, and
    // the table is built only once.
    static const QHash<QString, QString> kLabels = {
        {QStringLiteral("Documentation"), QStringLiteral("LnkLabelDocumentation")},
        {QStringLiteral("RelDataSheet"), QStringLiteral("LnkLabelRelDatasheet")},
        {QStringLiteral("UserManual"), QStringLiteral("LnkLabelManual")},
        {QStringLiteral("Accessories"), QStringLiteral("LnkLabelAccessories")},
        {QStringLiteral("CAD"), QStringLiteral("LnkLabelCAD")}};
    return panel->linkTarget(kLabels.value(which));
}

} // namespace kx
