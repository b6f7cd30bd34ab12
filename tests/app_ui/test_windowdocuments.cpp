/*
 * GUI tests that drive a MainWindow on the sample catalogue against a local gateway server, which
 * acts as shop, download server and API. Every address or file the window opens and every message,
 * question or save dialog it shows is recorded rather than shown. DocumentWindow::start wires this
 * up in a fixed order: server, archives, settings, session, window, then the recording opener and
 * prompts and the temp and Downloads folders. Each test selects an article and clicks detail-panel
 * buttons or menu items. It then compares the recorded opens and messages with the panel's link
 * targets, the archives' index files or fixed texts. Server faults are switched on between steps
 * to check the error text and that no file is left behind.
 */
#include "app/session.h"
#include "app/ui/documentcommands.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/ziparchive.h"
#include "gatewayserver.h"
#include "integration/ui/formopinstr.h"
#include "mainwindowfixture.h"
#include "output/articledetails.h"
#include "output/clipboardservice.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"
#include "search/productlistmodel.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace kx;

namespace {

// Everything the window opens, as the desktop or a browser would receive it.
struct RecordingOpener : BrowserLauncher
{
    // Kept in call order; tests compare whole lists, so the order of opens matters as much as the
    // addresses.
    QStringList opened;
    // The int argument is ignored, and returning true reports every launch as successful.
    bool openInBrowser(const QString& url, int) override
    {
        opened << url;
        return true;
    }
    // Sends both browser launches and desktop opens (extracted PDFs, folders) into the one list,
    // so a test sees URLs and local paths interleaved in the order the window issued them.
    void attachTo(LinkOpener* opener)
    {
        opener->setBrowserLauncher(this);
        // The lambda captures this, so the recorded list is the one on this RecordingOpener
        // object.
        opener->setDesktopOpener([this](const QString& target) {
            opened << target;
            return true;
        });
    }
};

// The person in front of the window: records every message, answers questions and the save
// dialog as told, and drives the operating-instructions dialog.
struct RecordingPrompts : DocumentPrompts
{
    // One entry per message, question or save dialog, appended in the order they were raised.
    struct Shown
    {
        Icon icon;
        QString title;
        QString text;
    };
    // Points at a list owned by DocumentWindow, so the log stays readable after ownership of the
    // prompts moves into the document commands.
    QList<Shown>* shown;
    // Answer given to every question; false by default, so a question-then-online flow stops
    // unless a test sets it.
    bool answerYes = false;
    // Path the save dialog returns, set by the download tests before they trigger a download.
    QString saveAs;
    std::function<int(QDialog&)> dialog;

    explicit RecordingPrompts(QList<Shown>* log) : shown(log) {}
    void message(Icon icon, const QString& title, const QString& text) override
    {
        shown->append({icon, title, text});
    }
    bool question(const QString& title, const QString& text) override
    {
        // Questions are logged with the Information icon, so tests tell them apart from messages
        // only by title and text.
        shown->append({Icon::Information, title, text});
        return answerYes;
    }
    QString saveFileName(const QString&, const QString& suggested, const QString&) override
    {
        // The save dialog is logged with title "save" and the suggested name as text. A download
        // therefore always leaves this entry before any error, which is why failed downloads
        // expect two entries.
        shown->append({Icon::Information, QStringLiteral("save"), suggested});
        return saveAs;
    }
    // Without a callback the dialog is never shown and 0 is returned; with one, the test drives
    // the dialog's widgets itself and returns its result.
    int runDialog(QDialog& d) override { return dialog ? dialog(d) : 0; }
};

// A data folder that adds one product of a site's own with its own document links.
class OwnProductExtensions : public ProductListExtensions
{
public:
    // One extra row whose three link fields hold full addresses; the online-documents test expects
    // the datasheet link to be exactly docLink.
    std::vector<ProductNodeData> additionalProducts() const override
    {
        ProductNodeData row;
        row.partNo = QStringLiteral("ACME-1");
        row.typeCode = QStringLiteral("ACME-1");
        row.kindCode = kind::AdditionalProduct;
        row.description = QStringLiteral("Own product");
        row.pictureName = QStringLiteral("https://acme.example/docs/ACME-1");
        row.docLink = QStringLiteral("https://acme.example/datasheets/ACME-1.pdf");
        row.symbolName = QStringLiteral("https://acme.example/manuals/ACME-1.pdf");
        return {row};
    }
};

// The caller writes its keys, then sync must succeed. QVERIFY in a helper returns only from the
// helper, so the calling test keeps running after a failure, marked as failed.
void writeSettings(const QString& folder, const std::function<void(SettingsStore&)>& write)
{
    SettingsStore store(folder + "/settings.ini");
    write(store);
    QVERIFY(store.sync());
}

// Removed first because QFile::copy does not overwrite an existing file; the archive name is the
// failure message.
void copyArchive(const QString& folder, const QString& name)
{
    QFile::remove(folder + u'/' + name);
    QVERIFY2(QFile::copy(QStringLiteral(KESTRIX_ARCHIVE_DIR "/") + name, folder + u'/' + name),
             qPrintable(name));
}

// The first ordinary article of a kind (empty: ordinary) that a test can rely on.
QString articleOfKind(const Session& session, const QString& kindCode)
{
    // Rows are scanned in list order, and the first match wins. The kind code must match exactly,
    // and headings and part numbers starting with '-' are skipped. No match gives an empty string,
    // which callers reject with QVERIFY.
    for (const auto& row : session.productList().rows()) {
        const ProductNodeData& d = row->data;
        if (d.kindCode == kindCode && !d.isGroupHeading && !d.partNo.startsWith(u'-')) {
            return d.partNo;
        }
    }
    return {};
}

// A null archive or a missing entry both give an empty list. Otherwise BOM characters are removed
// and the text is split on CRLF with empty lines dropped, so a file with bare LF endings comes
// back as one line.
QStringList archiveLines(const ZipArchive* archive, const QString& entry)
{
    if (!archive) {
        return {};
    }
    const std::optional<QByteArray> bytes = archive->read(entry);
    QString text = bytes ? QString::fromUtf8(*bytes) : QString();
    text.remove(QChar(0xFEFF));
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Searches only inside the detail panel by object name and gives null when absent; callers
// dereference the result directly.
QToolButton* button(MainWindow* window, const char* name)
{
    return window->detailPanel()->findChild<QToolButton*>(QLatin1String(name));
}

QAction* menuItem(MainWindow* window, const char* button, const QString& item)
{
    QMenu* menu = window->documentCommands()->menuOf(QLatin1String(button));
    if (!menu) {
        return nullptr;
    }
    // The captions follow the moment the menu opens.
    Q_EMIT menu->aboutToShow();
    // findChild searches recursively, so actions inside submenus are found too.
    return menu->findChild<QAction*>(item);
}

// A window on the sample catalogue with the local gateway as shop, download server and API.
struct DocumentWindow
{
    // Removed with its contents when the test ends; it holds settings.ini, the copied archives,
    // tmp and downloads.
    QTemporaryDir dir;
    std::unique_ptr<gateway::GatewayServer> server;
    // Zero until start; the port is chosen by the server because start is given 0.
    int port = 0;
    std::unique_ptr<test::MainWindowFixture> fixture;
    RecordingOpener opener;
    QList<RecordingPrompts::Shown> shown;
    // Non-owning; the document commands own the prompts after start.
    RecordingPrompts* prompts = nullptr;
    QString temp;
    QString downloads;
    // Read only inside start, where it is written into the settings, so tests must change it
    // before calling start; 1 makes a silent server fail within about a second.
    int timeoutSeconds = 5;

    MainWindow* window() const { return fixture->window.get(); }
    // Has no trailing slash; the shop URL gets one appended, while the download server and API
    // URLs are stored without it.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

    // QVERIFY failures here return only from start, so callers must not assume the window exists
    // after a failed start.
    void start(const QStringList& archives, gateway::GatewayOptions options = {},
               std::unique_ptr<ProductListExtensions> extensions = nullptr, bool outdated = false)
    {
        // The same key is given to the server and written to the settings, so the window's
        // requests carry the key the server expects.
        options.key = QStringLiteral("KEY");
        server = std::make_unique<gateway::GatewayServer>(options);
        // The server picks the port; the test requires a positive port before going on.
        port = server->start(0);
        QVERIFY(port > 0);
        for (const QString& archive : archives) {
            copyArchive(dir.path(), archive);
        }
        // Written before the fixture is built on this folder, so the session created below starts
        // with the gateway addresses and time-out in place.
        writeSettings(dir.path(), [&](SettingsStore& store) {
            store.write(settings::ApiGatewayUrl, base());
            store.write(settings::ApiGatewayKey, QStringLiteral("KEY"));
            store.write(settings::ShopBaseUrl, base() + u'/');
            store.write(settings::DownloadServer, base());
            store.write(settings::ServiceTimeoutSeconds, timeoutSeconds);
        });
        // Built as the fixture builds it, with the data folder's products in place before the
        // window's list model takes the extensions.
        fixture = std::make_unique<test::MainWindowFixture>(dir.path());
        fixture->session.create({}, test::MainWindowFixture::defaultEnvironment());
        if (extensions) {
            fixture->session.setExtensions(std::move(extensions));
        }
        // Set before the window is built, like the extensions, so outdated rows are part of the
        // list the window shows.
        fixture->session.setOutdatedProducts(outdated);
        // Service clients are made from the finished session, and the window is then built on
        // both.
        fixture->services = ServiceClients::forSession(fixture->session);
        fixture->window = std::make_unique<MainWindow>(fixture->session, *fixture->services);
        window()->formActivate();
        // Attached after the window exists, so every later open goes to the recording lists
        // instead of a real browser or desktop.
        opener.attachTo(window()->linkOpener());
        // Ownership moves to the document commands; the raw pointer lets tests set answerYes,
        // saveAs and dialog afterwards.
        auto recording = std::make_unique<RecordingPrompts>(&shown);
        prompts = recording.get();
        window()->documentCommands()->setPrompts(std::move(recording));
        // Both folders are created before being handed over. Archive extracts land in temp, and
        // online saves land in downloads when the viewer setting asks for it.
        temp = dir.path() + QStringLiteral("/tmp");
        downloads = dir.path() + QStringLiteral("/downloads");
        QDir().mkpath(temp);
        QDir().mkpath(downloads);
        window()->documentCommands()->setTempFolder(temp);
        window()->documentCommands()->setDownloadsFolder(downloads);
    }

    bool select(const QString& partNo)
    {
        // Clears the recorded opens and messages first, so each step sees only what its own
        // selection and clicks produced.
        opener.opened.clear();
        shown.clear();
        return window()->selectArticle(partNo);
    }
};

// The window's download progress while it is up.
QProgressDialog* shownDownloadProgress()
{
    // Only a visible dialog named "DownloadProgress" counts; null otherwise, so polling timers do
    // nothing until the dialog is up.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<QProgressDialog*>(top);
            progress && progress->objectName() == QLatin1String("DownloadProgress") && progress->isVisible()) {
            return progress;
        }
    }
    return nullptr;
}

// False for a missing or unreadable file as well as for content that does not start with "%PDF-".
bool isPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

} // namespace

// Each slot builds its own DocumentWindow, so no server, folder or recorded state is shared
// between tests.
class WindowDocumentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per kind; the empty string for ordinary rows matches articleOfKind's empty kind
    // code.
    void onlineDocumentButtonsOpenTheRowsAddressesForEveryRowKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ordinary") << QString();
        QTest::newRow("configurable") << kind::Configurable;
        QTest::newRow("length to give") << kind::LengthToGive;
        QTest::newRow("outdated") << kind::Outdated;
        QTest::newRow("site's own product") << kind::AdditionalProduct;
    }
    void onlineDocumentButtonsOpenTheRowsAddressesForEveryRowKind()
    {
        QFETCH(QString, kind);
        DocumentWindow w;
        // Both the extensions and the outdated flag are on, so every kind in the data table has a
        // row to pick.
        w.start({}, {}, std::make_unique<OwnProductExtensions>(), true);
        const QString partNo = articleOfKind(w.fixture->session, kind);
        QVERIFY2(!partNo.isEmpty(), qPrintable(kind));
        QVERIFY(w.select(partNo));
        const DetailPanel* panel = w.window()->detailPanel();

        // Every button the refresh offers opens the address it built for the row; datasheet and
        // documentation are offered for every kind.
        QVERIFY(button(w.window(), "BtnDataSheet")->isEnabled());
        QVERIFY(button(w.window(), "BtnDocumentation")->isEnabled());
        int clicked = 0;
        // Each enabled button must open exactly its label's link target. Disabled buttons are
        // skipped, and clicked >= 2 requires the datasheet plus at least one of the other three.
        for (const auto& [name, label] : {std::pair{"BtnDataSheet", "LnkLabelDatasheet"},
                                          std::pair{"BtnAccessories", "LnkLabelAccessories"},
                                          std::pair{"BtnUserManual", "LnkLabelManual"},
                                          std::pair{"BtnSpareParts", "LnkLabelSpareParts"}}) {
            if (!button(w.window(), name)->isEnabled()) {
                continue;
            }
            ++clicked;
            // Cleared before every click, so the comparison sees one click's opens only.
            w.opener.opened.clear();
            button(w.window(), name)->click();
            QCOMPARE(w.opener.opened, QStringList{panel->linkTarget(QLatin1String(label))});
            QVERIFY2(!w.opener.opened.first().isEmpty(), name);
        }
        QVERIFY(clicked >= 2);
        if (kind == kind::Outdated) {
            // An outdated article's datasheet goes through the service path ending in its own part
            // number.
            QVERIFY2(panel->linkTarget("LnkLabelDatasheet").contains("/SOFTWARE_SERVICE/DataSheet/" + partNo),
                     qPrintable(panel->linkTarget("LnkLabelDatasheet")));
        }
        if (kind == kind::AdditionalProduct) {
            QCOMPARE(panel->linkTarget("LnkLabelDatasheet"),
                     QStringLiteral("https://acme.example/datasheets/ACME-1.pdf"));
        }

        // Documentation: a site's product and an outdated one have their own page; every other
        // row asks the documents service and opens its PDFs, the last first.
        w.opener.opened.clear();
        button(w.window(), "BtnDocumentation")->click();
        QVERIFY2(!w.opener.opened.isEmpty(), qPrintable(partNo));
        // The site's own and outdated rows open exactly the documentation label's target. Every
        // other row opens addresses under base/media/partNo, the first containing
        // "_instructions_".
        if (kind == kind::AdditionalProduct || kind == kind::Outdated) {
            QCOMPARE(w.opener.opened, QStringList{panel->linkTarget("LnkLabelDocumentation")});
        } else {
            for (const QString& url : w.opener.opened) {
                QVERIFY2(url.startsWith(w.base() + "/media/" + partNo), qPrintable(url));
            }
            QVERIFY2(w.opener.opened.first().contains("_instructions_"), qPrintable(w.opener.opened.first()));
        }
        // None of these rows raises a message.
        QVERIFY(w.shown.isEmpty());
    }

    void localArchivesServeDatasheetDocumentationAndTheirMissingArticlesGoOnline()
    {
        DocumentWindow w;
        // Only these two archives are copied, so the datasheet and catalogue routes are local
        // while other documents stay online.
        w.start({QStringLiteral("Datasheets.EN.DAT"), QStringLiteral("Catalog.EN.CAT")});
        const Session& session = w.fixture->session;
        // Part numbers listed in the datasheet archive's PARTNO_.TXT, one per line.
        const QStringList datasheets = archiveLines(session.documentArchives().datasheet(), "PARTNO_.TXT");
        QVERIFY(!datasheets.isEmpty());

        // The datasheet comes out of the archive with the language code before ".pdf".
        QVERIFY(w.select(datasheets.first()));
        button(w.window(), "BtnDataSheet")->click();
        // The language code follows the part number with no separator: a first line "ABC" gives
        // temp/ABCEN.pdf.
        const QString extracted = w.temp + u'/' + datasheets.first() + QStringLiteral("EN.pdf");
        QCOMPARE(w.opener.opened, QStringList{extracted});
        QVERIFY(isPdf(extracted));

        // An article neither archive lists gets the web datasheet.
        const QStringList partNos = archiveLines(session.documentArchives().catalogue(), "PARTNO_.TXT");
        // The first ordinary row listed in neither archive, so both of its documents must go
        // online.
        QString ordinary;
        for (const auto& row : session.productList().rows()) {
            if (!row->data.isGroupHeading && row->data.kindCode.isEmpty() &&
                !datasheets.contains(row->data.partNo) && !partNos.contains(row->data.partNo)) {
                ordinary = row->data.partNo;
                break;
            }
        }
        QVERIFY(!ordinary.isEmpty());
        QVERIFY(w.select(ordinary));
        button(w.window(), "BtnDataSheet")->click();
        QCOMPARE(w.opener.opened, QStringList{w.window()->detailPanel()->linkTarget("LnkLabelDatasheet")});

        // Catalogue chapters: one or two PDFs per article; both are opened in turn.
        const QStringList pdfs = archiveLines(session.documentArchives().catalogue(), "PDF.TXT");
        // Finds the first PDF.TXT line holding a ';', which is an article with two chapters. The
        // test takes the article from the same position in the catalogue's PARTNO_.TXT, so the two
        // index files are read as aligned by line.
        const qsizetype two = pdfs.indexOf(QRegularExpression(".*;.*"));
        QVERIFY(two >= 0);
        QVERIFY(w.select(partNos.at(two)));
        button(w.window(), "BtnDocumentation")->click();
        // A line "A; B" opens temp/A.pdf and then temp/B.pdf; the second name is trimmed so the
        // space after ';' does not enter the file name.
        const QStringList chapters = pdfs.at(two).split(u';');
        QCOMPARE(w.opener.opened, (QStringList{w.temp + u'/' + chapters.at(0) + ".pdf",
                                               w.temp + u'/' + chapters.at(1).trimmed() + ".pdf"}));
        QVERIFY(isPdf(w.opener.opened.at(1)));
        QVERIFY(w.shown.isEmpty());

        // Not in the index: the warning, then the online route saves the PDFs to the Downloads
        // folder and opens them there when the viewer setting says so.
        w.window()->findChild<QAction*>("MNUShowPDFInDownloadsFolder")->setChecked(true);
        QVERIFY(w.select(ordinary));
        button(w.window(), "BtnDocumentation")->click();
        // Exactly one warning, and the online route follows without a question, unlike the manual
        // button.
        QCOMPARE(w.shown.size(), 1);
        QCOMPARE(w.shown.first().text, QStringLiteral("No local PDF found. Lets try online"));
        QCOMPARE(w.shown.first().icon, DocumentPrompts::Icon::Warning);
        QVERIFY(!w.opener.opened.isEmpty());
        for (const QString& path : w.opener.opened) {
            // Every saved file starts with the downloads folder and the part number, and each must
            // be a real PDF.
            QVERIFY2(path.startsWith(w.downloads + u'/' + ordinary), qPrintable(path));
            QVERIFY2(isPdf(path), qPrintable(path));
        }
    }

    void manualButtonShowsTheLocalDocumentsByLanguageAndExtractsTheChosenOne()
    {
        DocumentWindow w;
        w.start({QStringLiteral("OperatingInstructions.CAT")});
        const Session& session = w.fixture->session;
        // Each OPINSTRDOCIDS.TXT line starts with a part number followed by ';'.
        const QStringList docIds =
            archiveLines(session.archives().operatingInstructions(), "OPINSTRDOCIDS.TXT");
        QVERIFY(!docIds.isEmpty());
        const QString partNo = docIds.first().section(u';', 0, 0);
        QVERIFY(w.select(partNo));

        QStringList languages;
        QStringList rows;
        // Runs inside the button click. It records the languages, the preselected one and the
        // listed rows, then extracts one PDF. It then switches to German, opens the manual online
        // and closes the dialog, giving two opens in that order.
        w.prompts->dialog = [&](QDialog& dialog) {
            auto* box = dialog.findChild<QComboBox*>("ComboBoxLanguage");
            auto* list = dialog.findChild<QListWidget*>("ListBoxDescriptions");
            for (int i = 0; i < box->count(); ++i) {
                languages << box->itemText(i);
            }
            // English is the shop's language and comes preselected.
            rows << box->currentText();
            for (int i = 0; i < list->count(); ++i) {
                rows << list->item(i)->text();
            }
            // Extracting the selected entry gives the first open: an English PDF in temp whose
            // name ends in "_en.pdf".
            dialog.findChild<QPushButton*>("ButtonShowPDF")->click();
            // Another language refills the list.
            box->setCurrentIndex(languages.indexOf(QRegularExpression("^Deutsch.*")));
            rows << list->item(0)->text();
            // The online route gives the second open, the manual label's link target.
            dialog.findChild<QPushButton*>("ButtonShowOnline")->click();
            dialog.findChild<QPushButton*>("ButtonClose")->click();
            return dialog.result();
        };
        button(w.window(), "BtnUserManual")->click();
        // German heads the combo box while English is preselected, so list order and selection are
        // checked separately.
        QVERIFY2(languages.size() >= 2, qPrintable(languages.join(" | ")));
        QVERIFY2(languages.first().startsWith("Deutsch ["), qPrintable(languages.first()));
        QVERIFY2(rows.first().startsWith("English ["), qPrintable(rows.join(" | ")));
        // List rows end in a tab followed by the document description; German rows end in
        // Betriebsanleitung after the switch.
        QVERIFY2(rows.at(1).endsWith("\tOperating instructions"), qPrintable(rows.at(1)));
        QVERIFY2(rows.last().endsWith("\tBetriebsanleitung"), qPrintable(rows.last()));
        QCOMPARE(w.opener.opened.size(), 2);
        QVERIFY2(w.opener.opened.first().startsWith(w.temp + u'/'), qPrintable(w.opener.opened.first()));
        QVERIFY(w.opener.opened.first().endsWith("_en.pdf"));
        QVERIFY(isPdf(w.opener.opened.first()));
        QCOMPARE(w.opener.opened.at(1), w.window()->detailPanel()->linkTarget("LnkLabelManual"));

        // An article without local documents asks first and goes online only on Yes.
        QString without;
        // Finds the first non-heading row whose part number begins no OPINSTRDOCIDS line as
        // "partNo;". Escaping keeps regex characters in part numbers literal.
        for (const auto& row : session.productList().rows()) {
            if (!row->data.isGroupHeading &&
                !docIds.filter(QRegularExpression("^" + QRegularExpression::escape(row->data.partNo) + ";"))
                     .size()) {
                without = row->data.partNo;
                break;
            }
        }
        QVERIFY(w.select(without));
        // With answerYes still false, the question is logged and nothing opens; the second click
        // below answers Yes and opens the manual link.
        button(w.window(), "BtnUserManual")->click();
        QCOMPARE(w.shown.size(), 1);
        QCOMPARE(w.shown.first().text, QStringLiteral("No local PDF found. Try online?"));
        QVERIFY(w.opener.opened.isEmpty());
        w.prompts->answerYes = true;
        button(w.window(), "BtnUserManual")->click();
        QCOMPARE(w.opener.opened, QStringList{w.window()->detailPanel()->linkTarget("LnkLabelManual")});
    }

    void reliabilityDatasheetExplainsTheReferenceTypeOrSaysThereIsNone()
    {
        DocumentWindow w;
        w.start({});
        const Session& session = w.fixture->session;
        // Lines are trimmed before lookup, and only a configurable article from this list serves
        // as the selected row.
        const QStringList reliable = session.catalogue().list(QStringLiteral("RELDATASHEET")).lines();
        QString configurable;
        for (const QString& partNo : reliable) {
            const ProductRow* row = session.productList().findArticleNode(partNo.trimmed());
            if (row && row->data.kindCode == kind::Configurable) {
                configurable = row->data.partNo;
                break;
            }
        }
        QVERIFY2(!configurable.isEmpty(), "a configurable article with a reliability datasheet");
        QVERIFY(w.select(configurable));
        QLineEdit* id1 = w.window()->searchBar()->editId1();
        {
            // The blocker keeps the edit's signals from firing, so the typed code sits in the
            // field while the selected article stays as it was.
            const QSignalBlocker blocker(id1);
            id1->setText(QStringLiteral("CLAM-10-4-CPX-8"));
        }
        button(w.window(), "BtnRelDataSheet")->click();
        QCOMPARE(w.shown.size(), 1);
        // The message starts with the reference-type heading and the reference type, and ends with
        // the selected part number and the typed code.
        QVERIFY2(w.shown.first().text.startsWith("Reference type: \r\n\r\nCLAM-10-REF-CPX  "),
                 qPrintable(w.shown.first().text));
        QVERIFY(w.shown.first().text.endsWith(configurable + "  CLAM-10-4-CPX-8"));
        QCOMPARE(w.opener.opened.size(), 1);
        // The single open is the reliability datasheet of the reference type, not of the typed
        // code.
        QVERIFY2(w.opener.opened.first().contains("/x/reliability-datasheet/CLAM-10-REF-CPX"),
                 qPrintable(w.opener.opened.first()));

        w.shown.clear();
        w.opener.opened.clear();
        {
            const QSignalBlocker blocker(id1);
            // A code with no reliability datasheet gives a "Please note" message and opens
            // nothing.
            id1->setText(QStringLiteral("NOPE-1"));
        }
        button(w.window(), "BtnRelDataSheet")->click();
        QCOMPARE(w.shown.size(), 1);
        QCOMPARE(w.shown.first().title, QStringLiteral("Please note"));
        QCOMPARE(w.shown.first().text,
                 QStringLiteral("There is no reliability datasheet available for NOPE-1"));
        QVERIFY(w.opener.opened.isEmpty());
    }

    void compareAndShowOnlineListTheSelectedArticles()
    {
        DocumentWindow w;
        w.start({});
        ProductListView* list = w.window()->productList();
        QStringList partNos;
        for (const auto& row : w.fixture->session.productList().rows()) {
            // The first three ordinary rows are selected. ClearAndSelect on the first drops any
            // earlier selection, Select adds the other two, and Rows selects whole rows.
            if (!row->data.isGroupHeading && row->data.kindCode.isEmpty() && partNos.size() < 3) {
                list->selectionModel()->select(
                    list->productModel()->indexOf(row.get()),
                    (partNos.isEmpty() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                        QItemSelectionModel::Rows);
                partNos << row->data.partNo;
            }
        }
        QCOMPARE(partNos.size(), 3);
        w.opener.opened.clear();
        button(w.window(), "BtnCompareMulti")->click();
        QCOMPARE(w.opener.opened.size(), 1);
        // Part numbers appear in selection order, comma-joined, followed by the fwacid parameter.
        QVERIFY2(w.opener.opened.first().contains("/article-comparison/?articles=" + partNos.join(u',') +
                                                  "&fwacid="),
                 qPrintable(w.opener.opened.first()));
        auto* showOnline = w.window()->findChild<QAction*>("BtnShowOnline");
        QVERIFY(showOnline);
        // The list is not cleared, so the show-online address is the second entry.
        showOnline->trigger();
        QVERIFY2(
            w.opener.opened.at(1).contains("/search/specific/?article=" + partNos.join(u',') + "&fwacid="),
            qPrintable(w.opener.opened.at(1)));
    }

    void documentMenusCopyTheLinkSendItAndDrawItsQrCode()
    {
        DocumentWindow w;
        w.start({});
        const QString partNo = articleOfKind(w.fixture->session, QString());
        QVERIFY(w.select(partNo));
        const DetailPanel* panel = w.window()->detailPanel();

        // Opening the menu fills the captions, so an empty text would mean the caption lookup
        // failed.
        QAction* link = menuItem(w.window(), "BtnAccessories", "CopyLinkAccessories");
        QVERIFY(link);
        QVERIFY2(!link->text().isEmpty(), "the caption table names the item");
        link->trigger();
        // A copied address is a memo line, as every text copy of the program.
        QCOMPARE(QApplication::clipboard()->text(), panel->linkTarget("LnkLabelAccessories") + "\r\n");

        // The datasheet's link is rebuilt for the article.
        menuItem(w.window(), "BtnDataSheet", "CopyLinkDataSheet")->trigger();
        QVERIFY2(QApplication::clipboard()->text().contains("/a/download-document/datasheet/" + partNo + "/"),
                 qPrintable(QApplication::clipboard()->text()));

        // Copy sends the link with its caption word.
        menuItem(w.window(), "BtnSpareParts", "CopySpareParts")->trigger();
        QVERIFY2(QApplication::clipboard()->text().contains("SparePartsCatalogue/?search="),
                 qPrintable(QApplication::clipboard()->text()));

        // A browser item opens the link in that browser.
        w.opener.opened.clear();
        // The browser item opens the accessories link through the browser launcher, recorded like
        // any other open.
        menuItem(w.window(), "BtnAccessories", "FFAccessories")->trigger();
        QCOMPARE(w.opener.opened, QStringList{panel->linkTarget("LnkLabelAccessories")});

        // The QR code is drawn at its own size and copied as a picture.
        QMenu* qr = w.window()
                        ->documentCommands()
                        ->menuOf("BtnDocumentation")
                        ->findChild<QMenu*>("QRCodeDocumentation");
        QVERIFY(qr);
        // The QR picture is drawn when the menu is about to show, so the signal must come before
        // the label is read.
        Q_EMIT qr->aboutToShow();
        auto* image = qr->findChild<QLabel*>("QRImageDocumentation");
        QVERIFY(image && !image->pixmap().isNull());
        // The label keeps a 4-pixel margin on each side: a 120×120 pixmap gives a 128×128 label.
        QCOMPARE(image->size(), image->pixmap().size() + QSize(8, 8));
        qr->findChild<QAction*>("QRCopyDocumentation")->trigger();
        // The copied picture is the pixmap itself, without the label's margin.
        QCOMPARE(QApplication::clipboard()->image().size(), image->pixmap().size());

        // The documentation menu carries the PDF viewer settings; choosing changes the item's picture.
        QMenu* docs = w.window()->documentCommands()->menuOf("BtnDocumentation");
        // The documentation menu contains the PDF viewer settings item.
        QVERIFY(docs->actions().contains(w.window()->findChild<QAction*>("ShowPDFIn")));
    }

    // The product finder lists the shop's categories in the interface language and opens the
    // chosen category's page in the shop of that language.
    void productFinderOpensTheCategoryPageOfTheLanguage()
    {
        DocumentWindow w;
        w.start({});
        auto* finder = w.window()->findChild<QToolButton*>("PF_DropDown");
        QVERIFY(finder && finder->menu());
        QCOMPARE(finder->menu()->objectName(), QStringLiteral("PopupMenuPF"));
        // The button text is the program string with a leading '&' for the keyboard mnemonic.
        QCOMPARE(finder->text(), u'&' + w.fixture->session.programString(99));
        const QList<QAction*> items = finder->menu()->actions();
        QCOMPARE(items.size(), 16);
        QAction* tubes = finder->menu()->findChild<QAction*>("PFTubes");
        QVERIFY(tubes);
        QCOMPARE(tubes->text(), w.fixture->session.programString(118));
        QSet<QString> tags;
        for (const QAction* item : items) {
            QVERIFY2(!item->text().isEmpty(), qPrintable(item->objectName()));
            tags.insert(item->data().toString());
        }
        // Every item carries a distinct category id in its data.
        QCOMPARE(tags.size(), items.size());

        // After each language change the language values are read again, so the expected address
        // follows the chosen language: base/shopCountryPath/c/-id_pim followed by the item's id.
        for (int language : {0, 4}) {
            w.window()->findChild<QComboBox*>("LanguageCB")->setCurrentIndex(language);
            w.opener.opened.clear();
            tubes->trigger();
            const LanguageValues& values = w.fixture->session.languageValues();
            QCOMPARE(w.opener.opened, QStringList{w.base() + u'/' + values.shopCountryPath + "/c/-id_pim" +
                                                  tubes->data().toString()});
        }
    }

    // A site changes the shop ids it names and hides an item by naming it without one; the
    // other items keep their built-in ids.
    void productFinderTakesTheSitesCategoryIds()
    {
        DocumentWindow w;
        // Entries are separated by ';' as name=id. " 987654 " is trimmed and "PFSensors=" hides
        // that item. "junk" and "=1" change nothing, which leaves 15 items.
        writeSettings(w.dir.path(), [](SettingsStore& store) {
            store.write(settings::ProductFinderCategories, QStringLiteral("PFTubes= 987654 ;PFSensors=;junk;=1"));
        });
        w.start({});
        QMenu* menu = w.window()->findChild<QToolButton*>("PF_DropDown")->menu();
        QCOMPARE(menu->actions().size(), 15);
        QVERIFY(!menu->findChild<QAction*>("PFSensors"));
        menu->findChild<QAction*>("PFTubes")->trigger();
        menu->findChild<QAction*>("PFFittings")->trigger();
        const QString page = w.base() + u'/' + w.fixture->session.languageValues().shopCountryPath + "/c/-id_pim";
        // Opens follow trigger order: the site's id for PFTubes, then PFFittings' built-in id.
        QCOMPARE(w.opener.opened, (QStringList{page + "987654", page + "150912"}));
    }

    void keyBoxCopiesTheChosenKeysDocumentLinkWithTheProgramFolder()
    {
        DocumentWindow w;
        // Written before start so the window loads it. The key line's fourth field is the document
        // link with the %exedir% placeholder.
        QFile keys(w.dir.path() + "/AdditionalSearchkey_Acme.txt");
        QVERIFY(keys.open(QIODevice::WriteOnly));
        keys.write("[Settings]\nAdditionalSearchDescription=Acme numbers\n[Additional_SearchKey]\n"
                   "ACME-7=543210;;;%exedir%/docs/acme7.pdf;;\n");
        keys.close();
        w.start({});
        QComboBox* box = w.window()->searchBar()->custNoBox();
        QVERIFY(box->count() > 0);
        box->setCurrentIndex(0);
        auto* item = box->findChild<QAction*>("Copy_AdditionalSearchLink");
        QVERIFY(item && box->actions().contains(item));
        // Counts searches the window starts while the copy runs.
        test::MonitorSearches searches(*w.window());
        item->trigger();
        // %exedir% is replaced by the test folder, and the copy ends in CRLF like every text copy.
        QCOMPARE(QApplication::clipboard()->text(), w.dir.path() + "/docs/acme7.pdf\r\n");
        // The program's own copy: the clipboard monitor leaves it alone.
        QCOMPARE(searches.count, 0);
    }

    void datasheetDownloadSavesTheDocumentAndAFailedOneLeavesNoFile()
    {
        DocumentWindow w;
        w.start({});
        const QString partNo = articleOfKind(w.fixture->session, QString());
        QVERIFY(w.select(partNo));
        const QString target = w.downloads + QStringLiteral("/sheet.pdf");
        w.prompts->saveAs = target;
        // The save dialog entry comes first, and its suggested name starts with the part number
        // and ends with " EN.pdf".
        menuItem(w.window(), "BtnDataSheet", "DownloadDatasheet")->trigger();
        // The suggested name has no characters a file name cannot take.
        QVERIFY(!w.shown.isEmpty());
        QVERIFY2(w.shown.first().text.startsWith(partNo + u' ') && w.shown.first().text.endsWith(" EN.pdf") &&
                     !w.shown.first().text.contains(u':'),
                 qPrintable(w.shown.first().text));
        QVERIFY(isPdf(target));
        // The export path remembers the folder of the chosen file.
        QCOMPARE(w.fixture->settings.read(settings::ExportPath, QString()), w.downloads);

        // The server fails: the error is reported and the existing file stays as it was.
        QFile::remove(target);
        // An empty file stands at the target. After the failed download it must still be empty and
        // the only file in downloads, so no partial or temporary file survives.
        QVERIFY(QFile(target).open(QIODevice::WriteOnly));
        w.server->setFault(gateway::Fault::Status500, 0);
        w.shown.clear();
        menuItem(w.window(), "BtnDataSheet", "DownloadDatasheet")->trigger();
        // Two entries: the save dialog, then the HTTP 500 error.
        QCOMPARE(w.shown.size(), 2);
        QVERIFY2(w.shown.at(1).text.startsWith("HTTP 500"), qPrintable(w.shown.at(1).text));
        QCOMPARE(QFileInfo(target).size(), 0);
        QCOMPARE(QDir(w.downloads).entryList(QDir::Files), QStringList{"sheet.pdf"});
    }

    void documentsOfAHostileAnswerAreNeitherOpenedAsFilesNorSavedAsPrograms()
    {
        DocumentWindow w;
        w.start({});
        const QString base = w.base();
        w.window()->documentCommands()->setMediaSource([base](const QString&, const QString&) {
            return std::vector<PdhMediaAsset>{
                {"DATA_SHEET", "EN", "passwd.pdf", "file:///etc/passwd", "local file"},
                {"MANUAL", "EN", "../../evil.pdf", base + "/media/a.pdf", "climbs"},
                {"OPERATING_INSTRUCTIONS", "EN", "setup.exe", base + "/media/b.pdf", "a program"},
            };
        });
        w.window()->findChild<QAction*>("MNUShowPDFInDownloadsFolder")->setChecked(true);
        const QString partNo = articleOfKind(w.fixture->session, QString());
        QVERIFY(w.select(partNo));
        button(w.window(), "BtnDocumentation")->click();
        // The last first; the file address is dropped, the other names are replaced by our own.
        QCOMPARE(w.opener.opened, (QStringList{w.downloads + u'/' + partNo + "_1.pdf",
                                               w.downloads + u'/' + partNo + "_2.pdf"}));
        QCOMPARE(QDir(w.downloads).entryList(QDir::Files),
                 (QStringList{partNo + "_1.pdf", partNo + "_2.pdf"}));
        // No evil.pdf is written into the test folder above downloads.
        QVERIFY(!QFile::exists(w.dir.path() + "/evil.pdf"));
    }

    void aLargeDownloadShowsItsProgressAndCancelLeavesNoFile()
    {
        DocumentWindow w;
        w.start({});
        // The server keeps sending, so only Cancel can end the download.
        w.server->setFault(gateway::Fault::Endless, 0);
        const QString partNo = articleOfKind(w.fixture->session, QString());
        QVERIFY(w.select(partNo));
        const QString target = w.downloads + QStringLiteral("/endless.pdf");
        w.prompts->saveAs = target;
        bool progressShown = false;
        QTimer cancel;
        // Polls every 50 ms and cancels the first visible progress dialog. The timer can fire only
        // while trigger is still running, so progressShown proves the download shows progress and
        // processes events.
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (QProgressDialog* progress = shownDownloadProgress()) {
                progressShown = true;
                progress->cancel();
            }
        });
        cancel.start(50);
        QElapsedTimer timer;
        timer.start();
        menuItem(w.window(), "BtnDataSheet", "DownloadDatasheet")->trigger();
        QVERIFY(progressShown);
        // However busy the machine, Cancel ends a download that would never end by itself.
        QVERIFY(timer.elapsed() < 60000);
        // Hidden files count too, so a hidden partial file would also fail the check.
        QVERIFY(QDir(w.downloads).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // Cancelled by the user: nothing to report beyond the save dialog.
        QCOMPARE(w.shown.size(), 1);
    }

    // The pictures archive is large: it downloads behind a progress window whose Cancel ends a
    // server that never stops sending, and a failed download says why and leaves no file.
    void picturesArchiveDownloadShowsItsProgressAndLeavesNoFileWhenItFails()
    {
        DocumentWindow w;
        // Set before start, where it goes into the settings, so a silent server gives up after one
        // second.
        w.timeoutSeconds = 1;
        w.start({});
        auto* button = w.window()->findChild<QToolButton*>(QStringLiteral("ButtonGetLocalPIC"));
        QVERIFY(button);
        // Waits for the button to be shown.
        QTRY_VERIFY(!button->isHidden());
        const QString folder = w.fixture->session.folders().localDataFolder;
        QStringList messages;
        bool progressShown = false;
        bool cancelProgress = true;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // Skips a dialog already cancelled, so a dialog is cancelled only once.
            if (QProgressDialog* progress = shownDownloadProgress(); progress && !progress->wasCanceled()) {
                progressShown = true;
                if (cancelProgress) {
                    progress->cancel();
                }
            }
            // Message boxes are logged as "title|text" and closed, so the run continues without a
            // real click.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    messages << box->windowTitle() + u'|' + box->text();
                    box->close();
                }
            }
        });
        watcher.start(50);

        w.server->setFault(gateway::Fault::Endless, 0);
        QElapsedTimer timer;
        timer.start();
        button->click();
        QVERIFY(progressShown);
        QVERIFY(timer.elapsed() < 60000);
        // Cancelled by the user: nothing to report.
        QCOMPARE(messages, QStringList());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());

        // Without Cancel each failure ends by itself, the silent server by the time-out.
        cancelProgress = false;
        // Each fault with the start of the one message box it must produce.
        const struct
        {
            gateway::Fault fault;
            const char* message;
        } failures[] = {
            {gateway::Fault::Status500, "Kestrix|HTTP 500"},
            {gateway::Fault::Malformed, "Kestrix|Not a complete archive: "},
            {gateway::Fault::Silent, "Kestrix|No answer within 1 s"},
        };
        for (const auto& failure : failures) {
            messages.clear();
            w.server->setFault(failure.fault, 0);
            button->click();
            // Waits for the single message, since the click may return before the failure is
            // reported.
            QTRY_COMPARE(messages.size(), 1);
            QVERIFY2(messages.first().startsWith(QLatin1String(failure.message)), qPrintable(messages.first()));
            // The gateway key written to the settings never shows up in the message.
            QVERIFY2(!messages.first().contains(QLatin1String("KEY")), qPrintable(messages.first()));
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
            // The button stays visible after a failure, so the download can be tried again.
            QVERIFY(!button->isHidden());
        }
    }

    void aDownloadServerThatNeverAnswersEndsWithTheTimeOut()
    {
        DocumentWindow w;
        w.timeoutSeconds = 1;
        w.start({QStringLiteral("Pictures.PIC")});
        // With a one-second time-out, the check must be over within four seconds.
        w.server->setFault(gateway::Fault::Silent, 0);
        QElapsedTimer timer;
        timer.start();
        w.window()->documentCommands()->checkArchiveVersion(ArchiveKind::Pictures);
        QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(w.shown.size(), 1);
        // The message ends with status 0 and the time-out reason.
        QVERIFY2(w.shown.first().text.startsWith("Cannot access page: ") &&
                     w.shown.first().text.endsWith(" 0 (No answer within 1 s)"),
                 qPrintable(w.shown.first().text));
        QVERIFY(w.opener.opened.isEmpty());
    }

    void archiveVersionItemsCompareWithTheDownloadServersListing()
    {
        gateway::GatewayOptions options;
        // The listing gives PIC a later date and DAT an earlier one than the copied archives, as
        // the two branches below expect.
        options.listingDates.insert(QStringLiteral("PIC"), QDate(2030, 1, 31));
        options.listingDates.insert(QStringLiteral("DAT"), QDate(2020, 1, 1));
        DocumentWindow w;
        w.start({QStringLiteral("Pictures.PIC"), QStringLiteral("Datasheets.EN.DAT")}, options);

        // Newer on the server: the dates, then the server folder and the program folder open.
        // The archives' version items are filled in just after the first article shows.
        QAction* pictures = w.window()->findChild<QAction*>("MNUVersionPIC");
        QVERIFY(pictures);
        // Waits for the version items to appear after the first article shows.
        QTRY_VERIFY(pictures->isVisible());
        w.opener.opened.clear();
        pictures->trigger();
        QCOMPARE(w.shown.size(), 1);
        QCOMPARE(w.shown.first().title, QStringLiteral("There is a new version available Pictures.PIC"));
        // The online date is written month/day/year without leading zeros.
        QVERIFY2(w.shown.first().text.contains("Online version date: 1/31/2030"),
                 qPrintable(w.shown.first().text));
        QVERIFY(w.shown.first().text.contains(QString(46, u'-')));
        // Two opens: the server's archive folder with fwacid, then the program folder.
        QCOMPARE(w.opener.opened.size(), 2);
        QVERIFY2(w.opener.opened.first().startsWith(
                     w.base() + "/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/PIC/?fwacid="),
                 qPrintable(w.opener.opened.first()));
        QCOMPARE(w.opener.opened.at(1), w.fixture->session.folders().exeFolder);

        // Older on the server: the latest-version message, nothing opened.
        w.shown.clear();
        w.opener.opened.clear();
        w.window()->findChild<QAction*>("MNUVersionDAT")->trigger();
        QCOMPARE(w.shown.size(), 1);
        QCOMPARE(w.shown.first().text,
                 QStringLiteral("You are already running the latest version\r\n\r\nDatasheets.EN.DAT"));
        QVERIFY(w.opener.opened.isEmpty());

        // The same check from the datasheet menu.
        w.shown.clear();
        QAction* fromMenu = menuItem(w.window(), "BtnDataSheet", "VersionDataSheet");
        // The datasheet menu carries the same version check, visible because the datasheet archive
        // is present.
        QVERIFY(fromMenu && fromMenu->isVisible());
        fromMenu->trigger();
        QCOMPARE(w.shown.size(), 1);

        // No archive: where to get it and where to put it.
        w.shown.clear();
        // OperatingInstructions.CAT was never copied. The text joins the program folder and the
        // file name directly, so the folder ends with its separator.
        w.window()->documentCommands()->checkArchiveVersion(ArchiveKind::OperatingInstructions);
        QCOMPARE(w.shown.first().title, QStringLiteral("Please download OperatingInstructions.CAT"));
        QVERIFY(w.shown.first().text.contains("and copy to\r\n" + w.fixture->session.folders().exeFolder +
                                              "OperatingInstructions.CAT"));

        // A listing that is an HTML page without the file: the Part's message, as a warning.
        w.server->setFault(gateway::Fault::WrongType, 0);
        // A listing of the wrong type gives a warning; a 500 gives the access error naming the
        // page and ending in the status.
        w.shown.clear();
        pictures->trigger();
        QCOMPARE(w.shown.first().icon, DocumentPrompts::Icon::Warning);
        QVERIFY(w.shown.first().text.startsWith("Sorry, unable to check for new version online: \r\n"));
        w.server->setFault(gateway::Fault::Status500, 0);
        w.shown.clear();
        pictures->trigger();
        QVERIFY2(w.shown.first().text.startsWith("Cannot access page: " + w.base()),
                 qPrintable(w.shown.first().text));
        QVERIFY(w.shown.first().text.endsWith(" 500"));
    }
};

// Runs WindowDocumentsTest through the project's own test main.
KESTRIX_QTEST_MAIN(WindowDocumentsTest)
#include "test_windowdocuments.moc"
