/*
 * Qt Test suite for the copy UI. CopyController runs the copy commands against a CopySource and
 * shows the ExportFormMulit options dialog through an injectable runner. It writes results to the
 * clipboard through ClipboardService, or to mail drafts and HTML documents through MailOrWord.
 * CopyMenus builds the context menus whose captions preview each copy. FakeSource supplies fixed
 * article, row and site values and records quick-data requests and browser calls. init builds a
 * fresh window, clipboard service and controller before every test and swaps the dialog, message
 * and opener steps for lambdas that record what happened. consumeOwnChange then shows whether the
 * last clipboard write was marked as the program's own.
 */
#include "output/clipboardservice.h"
#include "output/mailorword.h"
#include "output/ui/copycontroller.h"
#include "output/ui/copymenus.h"
#include "output/ui/exportformmulit.h"
#include "qtestmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kx;

namespace {

// The window's side of the copy commands, over plain values.
class FakeSource : public CopySource
{
public:
    DisplayedArticle article;
    QList<TableRow> rows;
    // Counts calls, so a test can prove that quick data is gathered only when its option is on.
    int quickDataRequests = 0;
    // Returned by idSelections. When it is non-empty, a single-row copy takes only this text.
    QPair<QString, QString> selections;
    QList<QPair<int, QString>> browserCalls;
    // When false, openInBrowser fails and writes a message, so the failure path can be tested.
    bool browserWorks = true;
    QImage drawing;
    // When empty, symbolDxfName returns nothing, so no DXF address can be built.
    std::optional<QString> dxfName;

    DisplayedArticle displayedArticle() const override { return article; }
    QList<QuickDataPair> quickData() override
    {
        ++quickDataRequests;
        return {{QStringLiteral("Stroke"), QStringLiteral("10 mm")}};
    }
    int selectedCount() const override { return int(rows.size()); }
    QList<TableRow> selectedRows(bool) override { return rows; }
    ReportWords words() const override { return ReportWords::english(); }
    ReportSite site() const override
    {
        ReportSite s;
        s.shopBaseUrl = QStringLiteral("https://shop.test/");
        s.shopCountryPath = QStringLiteral("gb/en");
        s.downloadServer = QStringLiteral("https://dl.test");
        return s;
    }
    TableContext tableContext() const override { return {}; }
    bool trsCopy() const override { return false; }
    QString languageText() const override { return QStringLiteral("EN – English GB"); }
    QPair<QString, QString> idSelections() const override { return selections; }
    // Only the drawing can be served. Every other picture kind is null.
    QImage picture(CopyPicture which) override { return which == CopyPicture::Drawing ? drawing : QImage(); }
    std::optional<QString> symbolDxfName(const QString&) override { return dxfName; }
    bool openInBrowser(int target, const QString& url, QString* message) override
    {
        browserCalls << qMakePair(target, url);
        if (!browserWorks) {
            *message = QStringLiteral("Firefox not found");
        }
        return browserWorks;
    }
};

// The type code is built from the part number, so table output can be matched per row.
TableRow row(const QString& partNo, const QString& kind = QString())
{
    TableRow r;
    r.partNo = partNo;
    r.typeCode = QStringLiteral("T-") + partNo;
    r.kind = kind;
    return r;
}

} // namespace

class CopyUiTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    FakeSource m_source;
    ClipboardService* m_clipboard = nullptr;
    QWidget* m_window = nullptr;
    CopyController* m_controller = nullptr;
    QStringList m_messages;
    QList<QUrl> m_opened;
    // Returned by the dialog runner in place of a real exec, so each test picks the button without
    // any user input.
    int m_dialogResult = ExportFormMulit::Clipboard;
    int m_dialogRuns = 0;

private Q_SLOTS:
    void init()
    {
        // The test object lives across all test functions, so the source is reset to defaults
        // before each one.
        m_source = FakeSource();
        m_source.article.hasRow = true;
        m_source.article.partNo = QStringLiteral("100");
        m_source.article.typeCode = QStringLiteral("KSC-10");
        m_source.article.description = QStringLiteral("Cylinder");
        m_source.article.editId1 = QStringLiteral("KSC-10");
        m_source.rows = {row(QStringLiteral("100"))};
        m_window = new QWidget;
        // The window is the parent of the clipboard service and the controller, so deleting it in
        // cleanup frees them both.
        m_clipboard = new ClipboardService(nullptr, m_window);
        // A settle time of zero means the clipboard checks below do not depend on a delay between
        // a write and its read-back.
        m_clipboard->setSettleMilliseconds(0);
        m_controller = new CopyController(m_source, *m_clipboard, m_window);
        m_messages.clear();
        m_opened.clear();
        m_dialogRuns = 0;
        m_dialogResult = ExportFormMulit::Clipboard;
        // Messages are collected instead of shown, so a test can compare the exact text.
        m_controller->setMessageSink([this](const QString& text) { m_messages << text; });
        // The runner counts runs and returns the chosen result without showing the dialog.
        m_controller->setDialogRunner([this](ExportFormMulit&) {
            ++m_dialogRuns;
            return m_dialogResult;
        });
        // The opener records each URL and reports success. Files are written to the temporary
        // folder.
        m_controller->setMailOrWord(std::make_unique<MailOrWord>(
            [this](const QUrl& url, QString*) {
                m_opened << url;
                return true;
            },
            m_dir.path()));
    }
    void cleanup() { delete m_window; }

    void labelsToggleTheirBoxes()
    {
        ExportFormMulit dialog;
        QVERIFY(!dialog.starBox()->isChecked());
        QTest::mouseClick(dialog.findChild<QLabel*>(QStringLiteral("LabelStar")), Qt::LeftButton);
        QVERIFY(dialog.starBox()->isChecked());
        for (const char* name : {"LabelGreen", "LabelOrange", "LabelRed"}) {
            const bool before = dialog.colourCodesBox()->isChecked();
            QTest::mouseClick(dialog.findChild<QLabel*>(QString::fromLatin1(name)), Qt::LeftButton);
            QCOMPARE(dialog.colourCodesBox()->isChecked(), !before);
        }
    }

    void buttonsGiveTheirResults()
    {
        // Each button name is paired with the result exec should return for it.
        const QList<QPair<const char*, int>> buttons{{"ButtonOK", 1}, {"Button2", 4}, {"Button1", 12}};
        for (const auto& [name, result] : buttons) {
            ExportFormMulit dialog;
            // exec blocks, so the click is queued to run once the dialog's event loop has started.
            QTimer::singleShot(0, &dialog, [&dialog, name = name] {
                dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
            });
            QCOMPARE(dialog.exec(), result);
        }
    }

    void pictureOptionsOnlyBelow101Rows()
    {
        ExportFormMulit dialog;
        CopyOptions all;
        all.checked.fill(true);
        dialog.setOptions(all);
        // At 100 rows the picture-related options stay enabled and checked.
        dialog.applySelectionLimit(100);
        QVERIFY(dialog.option(CopyOption::Drawing)->isEnabled());
        QVERIFY(dialog.option(CopyOption::QuickData)->isChecked());
        // At 101 rows Drawing, Symbol and QuickData are disabled and unchecked, while the other
        // options keep their state, as PartNo shows.
        dialog.applySelectionLimit(101);
        for (CopyOption o : {CopyOption::Drawing, CopyOption::Symbol, CopyOption::QuickData}) {
            QVERIFY(!dialog.option(o)->isEnabled());
            QVERIFY(!dialog.option(o)->isChecked());
        }
        QVERIFY(dialog.option(CopyOption::PartNo)->isChecked());
    }

    void captionsFollowTheSlots()
    {
        ExportFormMulit dialog;
        // Slot index 1 feeds the second add-info box, CB_AddInfo2Mulit. Slot 0 is not shown, so
        // its box is hidden.
        std::array<AddInfoSlot, 9> slots;
        slots[1] = {true, QStringLiteral("Stock"), {}, true, {}};
        dialog.setCaptions(ReportWords::english(), slots);
        // The dialog must be shown, or isVisible would be false for every box.
        dialog.show();
        QCOMPARE(dialog.option(CopyOption::Cad)->text(), QStringLiteral("CAD/Eplan"));
        QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("CB_AddInfo1Mulit"))->isVisible());
        QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("CB_AddInfo2Mulit"))->text(),
                 QStringLiteral("Stock"));
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("CB_AddInfo2Mulit"))->isVisible());
    }

    void singleRowPutsTheReportOnTheClipboard()
    {
        // Type is unchecked first, so the check after the copy shows that the single-row report
        // turns it back on.
        m_controller->dialog()->option(CopyOption::Type)->setChecked(false);
        m_controller->copyAllClick();
        QCOMPARE(m_dialogRuns, 1);
        // The line-numbers box is hidden for a single-row report.
        QVERIFY(!m_controller->dialog()->lineNumbersBox()->isVisibleTo(m_controller->dialog()));
        QVERIFY(m_controller->dialog()->option(CopyOption::Type)->isChecked());
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime->data(QStringLiteral("text/html")).startsWith("<body><br><table border=\"0\">"));
        QVERIFY(mime->text().contains(QStringLiteral("Cylinder KSC-10\r\n")));
        // The report is written to the clipboard as both HTML and plain text and is marked as the
        // program's own change. Nothing is opened.
        QVERIFY(m_clipboard->consumeOwnChange());
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_source.quickDataRequests, 0); // quick data only when its option is on
    }

    void singleRowWithSelectedSearchTextCopiesOnlyThat()
    {
        // With a search-text selection the two parts are joined and copied at once, with no
        // dialog.
        m_source.selections = {QStringLiteral("KSC"), QStringLiteral("-2")};
        m_controller->copyAllClick();
        QCOMPARE(m_dialogRuns, 0);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("KSC-2\r\n"));
    }

    void outdatedAndOwnProductsGiveNoReport()
    {
        // Articles of kind "A" or "O" give no report, so the clipboard keeps its previous text.
        for (const char* kind : {"A", "O"}) {
            QApplication::clipboard()->setText(QStringLiteral("before"));
            m_source.article.kind = QString::fromLatin1(kind);
            m_controller->copyAllClick();
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        }
    }

    void outlookAndWordGetTheReport()
    {
        // The Outlook result writes an .eml draft. Its subject is the description, type code and
        // part number, each followed by a space.
        m_dialogResult = ExportFormMulit::Outlook;
        m_controller->copyAllClick();
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().toLocalFile().endsWith(QStringLiteral(".eml")));
        QFile eml(m_opened.first().toLocalFile());
        QVERIFY(eml.open(QIODevice::ReadOnly));
        QVERIFY(eml.readAll().contains("Subject: Cylinder KSC-10 100 \r\n"));

        // The Word result writes an .html document and opens it.
        m_dialogResult = ExportFormMulit::Word;
        m_controller->copyAllClick();
        QCOMPARE(m_opened.size(), 2);
        QVERIFY(m_opened.last().toLocalFile().endsWith(QStringLiteral(".html")));
    }

    void cancelCopiesNothing()
    {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // Cancel copies nothing, whether there is one selected row or two.
        m_dialogResult = ExportFormMulit::Cancelled;
        m_controller->copyAllClick();
        m_source.rows << row(QStringLiteral("200"));
        m_controller->copyAllClick();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void tableModes()
    {
        m_source.rows << row(QStringLiteral("200"), QStringLiteral("F"));
        // Mode 0 runs with no dialog and writes tab-separated part number and type code per row.
        // The line-numbers box is shown for tables.
        m_controller->copyTableLineClick();
        QCOMPARE(m_dialogRuns, 0); // mode 0 runs without the dialog
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("200\tT-200\t")));
        QVERIFY(m_controller->dialog()->lineNumbersBox()->isVisibleTo(m_controller->dialog()));
        // The table sent as mail gets an empty subject.
        m_controller->copyOutlookTableLineClick();
        QCOMPARE(m_opened.size(), 1);
        QFile eml(m_opened.first().toLocalFile());
        QVERIFY(eml.open(QIODevice::ReadOnly));
        QVERIFY(eml.readAll().contains("Subject: \r\n")); // the table goes without subject
        // Mode 2 writes the report as an HTML document.
        m_controller->copyArticlesReport(2, false);
        QVERIFY(m_opened.last().toLocalFile().endsWith(QStringLiteral(".html")));
        // A single row in mode 0 is a table line too.
        m_source.rows = {row(QStringLiteral("300"))};
        // A single row in mode 0 is written as a table too, not as the single-article report.
        m_controller->copyTableLineClick();
        QVERIFY(QApplication::clipboard()
                    ->mimeData()
                    ->data(QStringLiteral("text/html"))
                    .startsWith("<table role="));
    }

    void failingMailHandlerShowsTheFixedText()
    {
        // The failing opener's reason is appended to the fixed failure text after CRLF, and the
        // whole text goes to the message sink.
        m_controller->setMailOrWord(std::make_unique<MailOrWord>(
            [](const QUrl&, QString* reason) {
                *reason = QStringLiteral("xdg-open failed");
                return false;
            },
            m_dir.path()));
        m_controller->outlookCopyAllClick();
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("Could not start Outlook or Word Task\r\nxdg-open failed")});
    }

    void sendLinkTargets()
    {
        const QString url = QStringLiteral("https://ds.test/100");
        // Target 0 copies "caption --> url" to the clipboard.
        m_controller->sendLink(QStringLiteral("Data sheet"), url, false, 0);
        QVERIFY(
            QApplication::clipboard()->text().contains(QStringLiteral("Data sheet --> https://ds.test/100")));
        // Target 1 writes a mail draft whose subject begins with the caption and a colon.
        m_controller->sendLink(QStringLiteral("Data sheet"), url, false, 1);
        QCOMPARE(m_opened.size(), 1);
        QFile eml(m_opened.first().toLocalFile());
        QVERIFY(eml.open(QIODevice::ReadOnly));
        QVERIFY(eml.readAll().contains("Subject: Data sheet: Cylinder KSC-10 100 \r\n"));
        // Target 8 copies the bare URL with CRLF and marks it as the program's own.
        m_controller->sendLink(QStringLiteral("Data sheet"), url, false, 8);
        QCOMPARE(QApplication::clipboard()->text(), url + QStringLiteral("\r\n"));
        QVERIFY(m_clipboard->consumeOwnChange());
        // Targets 2, 3, 4 and 7 are handed on to openInBrowser with the target number unchanged.
        for (int target : {2, 3, 4, 7}) {
            m_controller->sendLink(QStringLiteral("Data sheet"), url, false, target);
        }
        QCOMPARE(m_source.browserCalls.size(), 4);
        QCOMPARE(m_source.browserCalls.last(), qMakePair(7, url));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        m_source.browserWorks = false;
        // When the browser fails, its message is shown and nothing is copied.
        m_controller->sendLink(QStringLiteral("Data sheet"), url, false, 2);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Firefox not found")});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before")); // copies nothing
    }

    void pictureCopies()
    {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // A null drawing leaves the clipboard as it was. A real image is copied at its own size
        // and marked own.
        m_controller->copyPicture(CopyPicture::Drawing);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before")); // nothing without a picture
        m_source.drawing = QImage(4, 3, QImage::Format_RGB32);
        m_source.drawing.fill(Qt::red);
        m_controller->copyPicture(CopyPicture::Drawing);
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(4, 3));
        QVERIFY(m_clipboard->consumeOwnChange());

        m_source.article.symbolName = QStringLiteral("sym1");
        // The symbol picture address is built from the site's shop base URL and is not marked own.
        m_controller->copySymbolPhotoAddress();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("https://shop.test/media/catalog/sym1_378x283-j.jpg\r\n"));
        QVERIFY(!m_clipboard->consumeOwnChange()); // addresses are left to the monitor
        // With no DXF name nothing is copied, so the previous address stays.
        m_controller->copySymbolDxfAddress();
        QCOMPARE(
            QApplication::clipboard()->text(),
            QStringLiteral("https://shop.test/media/catalog/sym1_378x283-j.jpg\r\n")); // no name, no copy
        m_source.dxfName = QStringLiteral("S-1");
        // With a name, the address is built from the site's download server.
        m_controller->copySymbolDxfAddress();
        QCOMPARE(
            QApplication::clipboard()->text(),
            QStringLiteral("https://dl.test/Public/ZERUREVUR/SOFTWARE_SERVICE/Pictures/DXF/S-1.dxf\r\n"));
        QVERIFY(!m_clipboard->consumeOwnChange());
    }

    void menuCaptionsPreviewTheCopies()
    {
        // Menus are refreshed before they are read, so the captions and visibility follow the
        // current article.
        CopyMenus menus(*m_controller, m_source, m_window);
        m_source.article.description = QStringLiteral("Valve|Coil");
        menus.refresh(menus.descriptionMenu());
        const auto item = [&](QMenu* menu, const char* name) {
            return menu->findChild<QAction*>(QString::fromLatin1(name));
        };
        QCOMPARE(item(menus.descriptionMenu(), "CopyDescriptionToClipboard")->text(),
                 QStringLiteral("Show Norvane Product: 'Valve'"));
        // The description has two parts, so the second item shows and the third is hidden.
        QVERIFY(item(menus.descriptionMenu(), "CopySMC2")->isVisible());
        QVERIFY(!item(menus.descriptionMenu(), "CopySMC3")->isVisible());
        menus.refresh(menus.typeCodeMenu());
        // The match-code item shows only after internal mode is on and the menu is refreshed
        // again.
        QVERIFY(!item(menus.typeCodeMenu(), "CopyID1MatchCode")->isVisible()); // internal mode only
        menus.setInternalMode(true);
        menus.refresh(menus.typeCodeMenu());
        QVERIFY(item(menus.typeCodeMenu(), "CopyID1MatchCode")->isVisible());
        item(menus.typeCodeMenu(), "CopyTypeCodeShortToClipboard")->trigger();
        // The short type code drops the '-' and is marked as the program's own.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("KSC10\r\n"));
        QVERIFY(m_clipboard->consumeOwnChange());

        m_source.article.quickData = {{QStringLiteral("Stroke"), QStringLiteral("10 mm")},
                                      {QStringLiteral("Bore"), QStringLiteral("32")}};
        // Quick-data items come from the article's quickData, one per row. Item 3 is hidden and
        // the "copy all" caption covers 1..2.
        menus.refresh(menus.quickDataMenu());
        QCOMPARE(item(menus.quickDataMenu(), "CopyQuickDataSheet2")->text(),
                 QStringLiteral("Copy 2: 'Bore : 32'"));
        QVERIFY(!item(menus.quickDataMenu(), "CopyQuickDataSheet3")->isVisible());
        QCOMPARE(item(menus.quickDataMenu(), "CopyQuickDataSheetAll")->text(), QStringLiteral("Copy 1..2"));

        // Slot index 3 belongs to add-info menu 4. Its value is the alternatives list, and there
        // is one item for each alternative.
        m_source.article.addInfo[3] = {
            true, QStringLiteral("Alt"), QStringLiteral("111;ALT-1;222;ALT-2"), true, {}};
        m_source.article.alternatives = true;
        m_source.article.alternativesDescription = QStringLiteral("Alt");
        menus.refresh(menus.addInfoMenu(4));
        QVERIFY(item(menus.addInfoMenu(4), "MenuItemCopyAlternative2")->isVisible());
        QVERIFY(!item(menus.addInfoMenu(4), "MenuItemCopyAlternative3")->isVisible());
        // Alternative item 2 copies the second alternative code, ALT-2, which is not marked own.
        item(menus.addInfoMenu(4), "MenuItemCopyAlternative2")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ALT-2\r\n"));
        QVERIFY(!m_clipboard->consumeOwnChange());
        QStringList selected;
        menus.setSelectAlternatives([&](const QStringList& partNos) { selected = partNos; });
        // CopyA4 passes the part numbers, every other field from the first, to the callback
        // instead of copying them.
        item(menus.addInfoMenu(4), "CopyA4")->trigger();
        QCOMPARE(selected, QStringList({QStringLiteral("111"), QStringLiteral("222")}));
    }

    void quickDataWithTheReportWhenChecked()
    {
        // With QuickData checked, quick data is requested exactly once and its lines are added to
        // the report text.
        m_controller->dialog()->option(CopyOption::QuickData)->setChecked(true);
        m_controller->copyAllClick();
        QCOMPARE(m_source.quickDataRequests, 1);
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Stroke : 10 mm\r\n")));
    }
};

// Builds the test runner for CopyUiTest. The moc output included next provides the Q_OBJECT code
// for this class, which is declared in a .cpp file.
KESTRIX_QTEST_MAIN(CopyUiTest)
#include "test_copyui.moc"
