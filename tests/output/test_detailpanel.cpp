/*
 * Qt Test checks of DetailPanel: the delayed quick datasheet lookup, hidden link labels and
 * opening their targets through LinkOpener, the zoom buttons with their widening signal, and a
 * full MainWindow run over the embedded catalogue. Panel state is built by computeArticleDetails
 * and handed to applyState. FakeDatasheet records each part number it is asked for, so a test can
 * see how many lookups the delay timer and the online check let through.
 */
#include "app/serviceclients.h"
#include "app/session.h"
#include "app/ui/mainwindow.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/resourcesource.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "search/ui/productlistview.h"
#include "search/ui/searchbar.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kx;

namespace {
// Returns the same two rows for any part number and appends each request to asked, so tests can
// count lookups.
class FakeDatasheet : public QuickDatasheetSource
{
public:
    QStringList asked;
    std::vector<QuickDatasheetRow> fetch(const QString& partNo) override
    {
        asked << partNo;
        // Stroke carries two values, which the panel later shows joined by CRLF in one cell.
        return {{"Stroke", {"10 mm", "20 mm"}}, {"Material", {"Steel"}}};
    }
};
} // namespace

class DetailPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quickDatasheetWaitsForTheFocusToStay()
    {
        DetailPanel panel;
        FakeDatasheet source;
        panel.setQuickDatasheetSource(&source);
        ProductNodeData first;
        first.partNo = "100";
        ProductNodeData second;
        second.partNo = "200";
        DetailInput in;
        LinkBuilder links({}, {});
        in.row = &first;
        panel.applyState(computeArticleDetails(in, links), &first, {});
        in.row = &second;
        // A second applyState before the timer fires restarts it, so only part 200 reaches the
        // source.
        panel.applyState(computeArticleDetails(in, links), &second, {});
        // The lookup is 50 ms away and nothing has been fetched yet; QTRY_COMPARE spins the event
        // loop until the timer fires.
        QCOMPARE(panel.quickDatasheetTimer()->interval(), 50);
        QVERIFY(source.asked.isEmpty());
        QTRY_COMPARE(source.asked, QStringList{"200"});
        auto* grid = panel.findChild<QTableWidget*>("QuickDatasheet");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 1)->text(), QString("10 mm\r\n20 mm"));

        bool online = false;
        // With the online check returning false, fillQuickDatasheet does not call the source, so
        // the count stays at one.
        panel.setOnlineCheck([&online] { return online; });
        panel.fillQuickDatasheet("300");
        QCOMPARE(source.asked.size(), 1);
    }

    void hiddenLabelsHoldTheTargetsAndOpenThem()
    {
        DetailPanel panel;
        ProductNodeData row;
        row.partNo = "100";
        LinkContext context;
        context.shopBaseUrl = "https://shop/";
        context.shopLocale = "de_de";
        DetailInput in;
        in.row = &row;
        panel.applyState(computeArticleDetails(in, LinkBuilder(context, {})), &row, {});
        LinkLabel* documentation = panel.linkLabel("LnkLabelDocumentation");
        QVERIFY(documentation && documentation->isHidden());
        QCOMPARE(documentation->link(), QString("https://shop/de/de/a/100/?autoShowCatPDF=true&fwacid="));
        QCOMPARE(panel.findChild<QLabel*>("LabelPartNo")->text(), QString("100"));

        // With "/opt/kx/" as program folder, "%exedir%/x.pdf" becomes "/opt/kx/x.pdf", without a
        // doubled separator.
        LinkOpener opener("/opt/kx/");
        QStringList opened;
        QStringList notices;
        opener.setDesktopOpener([&opened](const QString& target) {
            opened << target;
            return true;
        });
        opener.setNotice([&notices](const QString& text) { notices << text; });
        panel.setLinkOpener(&opener);
        QVERIFY(documentation->openLink());
        opener.setBrowserChoice(2);
        QVERIFY(opener.open("%exedir%/x.pdf"));
        QVERIFY(opener.open("https://a"));
        // The label link and both explicit targets all reach the injected desktop opener, in call
        // order; exactly one of these opens also posts a notice.
        QCOMPARE(opened, QStringList({documentation->link(), "/opt/kx/x.pdf", "https://a"}));
        QCOMPARE(notices.size(), 1);
    }

    void zoomLabelAndWidening()
    {
        DetailPanel panel;
        QList<int> widenings;
        connect(&panel, &DetailPanel::zoomChanged, this, [&widenings](int, int w) { widenings << w; });
        panel.setZoom(12);
        panel.setZoom(13);
        panel.findChild<QToolButton*>("ButtonZoomMinus")->click();
        // The first setZoom(12) reports no widening, 12 to 13 widens by 9, and the minus button
        // back to 12 narrows by 9.
        QCOMPARE(widenings, QList<int>({0, 9, -9}));
        panel.setZoom(6);
        // The label shows zoom relative to 12: 6 reads 50%, and 30 is clamped to 18, which reads
        // 150%.
        QCOMPARE(panel.findChild<QLabel*>("LabelZoom")->text(), QString("50%"));
        panel.setZoom(30);
        QCOMPARE(panel.zoom(), 18);
        QCOMPARE(panel.findChild<QLabel*>("LabelZoom")->text(), QString("150%"));
    }

    // The main window on the embedded catalogue, one row of each kind and none; with
    // KESTRIX_RENDER_DIR set, each state is written there as a PNG.
    void mainWindowShowsEveryKind()
    {
        // The temporary folder holds the settings file and all session folders, so the run touches
        // nothing outside it.
        QTemporaryDir dir;
        // With KESTRIX_ARCHIVE_DIR the pictures archive of that folder lies beside the program.
        const QString archives = qEnvironmentVariable("KESTRIX_ARCHIVE_DIR");
        if (!archives.isEmpty()) {
            QFile::copy(archives + "/Pictures.PIC", dir.path() + "/Pictures.PIC");
        }
        SettingsStore settings(dir.path() + "/settings.ini");
        // Pictures from a server that refuses at once.
        settings.writeString(settings::ShopBaseUrl.name, "http://127.0.0.1:9/");
        settings.writeBool("OutdatedProducts", true);
        Session session(EmbeddedResources::instance(), settings,
                        SessionFolders{dir.path() + '/', dir.path() + "/local/", dir.path()});
        session.create({}, SessionEnvironment{"", "tester", "ENG"});
        session.setOutdatedProducts(true);
        const std::unique_ptr<ServiceClients> services = ServiceClients::forSession(session);
        MainWindow window(session, *services);
        window.resize(1100, 720);
        window.formActivate();
        window.show();
        const QString renderDir = qEnvironmentVariable("KESTRIX_RENDER_DIR");
        // The empty code stands for ordinary rows; every other code must also have at least one
        // non-heading row in the catalogue.
        QStringList kinds{"", "F", "X", "HGO", "O"};
        for (const QString& kindCode : kinds) {
            const ProductRow* found = nullptr;
            // Prefer a row whose photo the archive holds, so the picture shows too.
            for (const auto& row : session.productList().rows()) {
                if (row->data.kindCode == kindCode && !row->data.isGroupHeading) {
                    if (!found) {
                        found = row.get();
                    }
                    if (session.archives().localPicture(row->data.partNo, PictureKind::Photo)) {
                        found = row.get();
                        break;
                    }
                }
            }
            QVERIFY2(found, qPrintable("no row of kind " + kindCode));
            QVERIFY(window.selectArticle(found->data.partNo));
            window.searchBar()->editId1()->setText(found->data.typeCode);
            window.showArticleDetails(true);
            DetailPanel* panel = window.detailPanel();
            QCOMPARE(panel->state().kind, kindCode);
            QCOMPARE(panel->findChild<QLabel*>("LabelTypeCode")->text().isEmpty(), false);
            QVERIFY(!panel->linkTarget("LnkLabelDocumentation").isEmpty());
            QCOMPARE(window.windowTitle().startsWith(found->data.partNo), true);
            if (!renderDir.isEmpty()) {
                // The short wait lets pending events run before the window is grabbed for the PNG.
                QTest::qWait(100);
                window.grab().save(renderDir + "/detail-" + (kindCode.isEmpty() ? "ordinary" : kindCode) +
                                   ".png");
            }
        }
        // With no current row the panel shows its empty state: blank part number, documentation
        // disabled, the other buttons hidden.
        window.productList()->setCurrentIndex({});
        window.showArticleDetails();
        QVERIFY(window.detailPanel()->findChild<QLabel*>("LabelPartNo")->text().isEmpty());
        QVERIFY(!window.detailPanel()->findChild<QToolButton*>("BtnDocumentation")->isEnabled());
        QVERIFY(!window.detailPanel()->findChild<QToolButton*>("BtnDeliveryDate")->isVisible());
        QVERIFY(!window.detailPanel()->findChild<QToolButton*>("BtnFiori")->isVisible());
        if (!renderDir.isEmpty()) {
            window.grab().save(renderDir + "/detail-norow.png");
        }
    }
};

KESTRIX_QTEST_MAIN(DetailPanelTest)
#include "test_detailpanel.moc"
