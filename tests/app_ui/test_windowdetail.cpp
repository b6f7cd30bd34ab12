/*
 * Tests the detail area and tool bars of the real main window. They cover the delivery-date button
 * against a local gateway server, quick-start buttons and web links, the new-products link, the
 * language switch, zoom, Ctrl key names and tooltip timing. The helpers write settings before the
 * fixture starts, record links instead of opening them, pick a priced article and check whether a
 * tool bar offers a button. Most tests use their own temporary folder and fixture. The translator
 * test and the hint timing change application-wide state.
 */
#include "app/session.h"
#include "app/ui/hinttiming.h"
#include "app/ui/mainwindow.h"
#include "app/ui/shortcuttexts.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "gatewayserver.h"
#include "mainwindowfixture.h"
#include "output/articledetails.h"
#include "output/ui/detailpanel.h"
#include "output/ui/linklabel.h"
#include "partslist/partslistmodel.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "sampledata.h"
#include "search/productlist.h"
#include "search/ui/listfilterheader.h"
#include "search/ui/productlistview.h"
#include "search/ui/producttreeview.h"
#include "search/ui/searchbar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QHelpEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

using namespace kx;

namespace {

// Everything the window opens, as the user's desktop or browser would receive it.
struct RecordingOpener : BrowserLauncher
{
    // desktop collects targets passed to the desktop opener; browser collects each URL with the
    // browser number the window asked for.
    QStringList desktop;
    QList<QPair<QString, int>> browser;

    // Reports success so the window takes the link as opened.
    bool openInBrowser(const QString& url, int browserTarget) override
    {
        browser.append({url, browserTarget});
        return true;
    }
    // The desktop lambda captures this, so the recorder must stay alive while the window can still
    // open links.
    void attachTo(LinkOpener* opener)
    {
        opener->setBrowserLauncher(this);
        opener->setDesktopOpener([this](const QString& target) {
            desktop << target;
            return true;
        });
    }
};

// A failed QVERIFY returns only from this function; the calling test is marked failed and goes on.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Settings as a site would have written them before the start.
void writeSettings(const QString& folder, const std::function<void(SettingsStore&)>& write)
{
    // Written and synced before the fixture starts, so the window reads these values from its
    // first moment.
    SettingsStore store(folder + "/settings.ini");
    write(store);
    QVERIFY(store.sync());
}

// An ordinary article whose price and delivery date the local gateway knows (part numbers
// ending in 0 have no price, in 9 no date).
QString pricedArticle(const Session& session)
{
    // Takes the first row with no kind code that is not a group heading, whose part number does
    // not end in 0 or 9 and does not start with '-'. Returns an empty string when no row
    // qualifies.
    for (const auto& row : session.productList().rows()) {
        const ProductNodeData& d = row->data;
        if (d.kindCode.isEmpty() && !d.isGroupHeading && !d.partNo.endsWith(u'0') && !d.partNo.endsWith(u'9') &&
            !d.partNo.startsWith(u'-')) {
            return d.partNo;
        }
    }
    return {};
}

SessionEnvironment internalUser(const QString& computerName)
{
    // Only the computer name varies between tests; the other three fields are fixed.
    return SessionEnvironment{QStringLiteral("NORVANE"), QStringLiteral("tester"), QStringLiteral("ENG"),
                              computerName};
}

// A tool bar hides the widgets it has no room for in its overflow menu; whether the window
// offers a button there is the visibility of its action.
bool offered(QToolButton* button)
{
    // Walks up from the button to any enclosing tool bar and reports the visibility of the action
    // that holds it. Outside a tool bar it falls back to isHidden, which does not depend on the
    // window being shown.
    for (QWidget* parent = button->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* bar = qobject_cast<QToolBar*>(parent)) {
            for (QAction* action : bar->actions()) {
                if (bar->widgetForAction(action) == button) {
                    return action->isVisible();
                }
            }
        }
    }
    return !button->isHidden();
}

// Closes every message box the window opens while a test runs.
void dismissMessageBoxes(QObject* owner)
{
    // The timer belongs to owner, so it keeps firing every 20 ms until the owner is destroyed,
    // through any later tests too.
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [] {
        // Closes whatever modal widget is active, not only message boxes.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    timer->start(20);
}

} // namespace

class WindowDetailTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Columns: the computer name, the administrator list written to the settings, and whether the
    // customer box and the country edit are expected. The administrator row lists "Tester" while
    // the environment's user is "tester", and the country edit is still expected to show.
    void deliveryDateButtonShowsThePriceOnlyToEntitledInternalUsers_data()
    {
        QTest::addColumn<QString>("computerName");
        QTest::addColumn<QString>("administrators");
        QTest::addColumn<bool>("customerBox");
        QTest::addColumn<bool>("countryShown");
        // Characters 2 and 3 of the computer name are the country; "PL" entitles to prices.
        QTest::newRow("internal user in Poland") << "XPL0042" << "" << true << false;
        QTest::newRow("administrator in Poland") << "XPL0042" << "admin, Tester" << true << true;
        QTest::newRow("internal user in Germany") << "XDE0042" << "" << false << false;
    }

    void deliveryDateButtonShowsThePriceOnlyToEntitledInternalUsers()
    {
        QFETCH(QString, computerName);
        QFETCH(QString, administrators);
        QFETCH(bool, customerBox);
        QFETCH(bool, countryShown);
        gateway::GatewayOptions options;
        options.key = QStringLiteral("KEY");
        gateway::GatewayServer server(options);
        // Port 0 lets the server pick a free port; the port it returns goes into the gateway
        // address.
        const int port = server.start(0);
        QVERIFY(port > 0);

        QTemporaryDir dir;
        writeSettings(dir.path(), [&](SettingsStore& store) {
            store.write(settings::ApiGatewayUrl, QStringLiteral("http://127.0.0.1:%1").arg(port));
            store.write(settings::ApiGatewayKey, QStringLiteral("KEY"));
            store.write(settings::ServiceTimeoutSeconds, 10);
            store.write(settings::CountryAdministrators, administrators);
        });
        auto fixture = test::MainWindowFixture::start(dir.path(), true, {}, nullptr, internalUser(computerName));
        MainWindow* window = fixture->window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        auto* country = window->findChild<QLineEdit*>("EditCountry");
        QVERIFY(country);
        // For "XPL0042", mid(1, 2) gives "PL".
        QCOMPARE(country->text(), computerName.mid(1, 2));
        QCOMPARE(country->isVisible(), countryShown);
        auto* box = window->findChild<QComboBox*>("CBCustNo");
        QCOMPARE(box != nullptr, customerBox);
        // The customer box exists only for entitled users; a customer number is needed before the
        // price is asked for.
        if (box) {
            QVERIFY(box->isVisible());
            box->setEditText(QStringLiteral("12345678"));
        }

        const QString partNo = pricedArticle(fixture->session);
        QVERIFY(window->selectArticle(partNo));
        auto* button = window->findChild<QToolButton*>("BtnDeliveryDate");
        QVERIFY(button && offered(button));
        button->click();
        // Poland's sales organisation is 0500.
        const gateway::SamplePrice price = gateway::samplePrice(partNo, QStringLiteral("0500"));
        const QString caption = button->text();
        QVERIFY2(!caption.isEmpty(), qPrintable(caption));
        // The currency appears exactly when the customer box exists.
        QCOMPARE(caption.contains(price.currency), customerBox);
        // The date is there in both cases.
        QVERIFY2(caption.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(caption));
    }

    // The key file links ACME-7 to the article. Quick start 1 fills its placeholders and keeps the
    // window open because CloseOnStart1=0. Quick start 2 names a tool that cannot start, and the
    // window still closes.
    void quickStartsFillCustomerAndKeyOpenWebLinksInTheChosenBrowserAndCloseEvenAfterAFailure()
    {
        QTemporaryDir dir;
        const QString partNo = QStringLiteral("543210");
        writeFile(dir.path() + "/AdditionalSearchkey_Acme.txt",
                  "[Settings]\nAdditionalSearchDescription=Acme numbers\n[Additional_SearchKey]\nACME-7=" +
                      partNo.toUtf8() + ";;;;;\n");
        writeFile(dir.path() + "/AdditionalSettings.txt",
                  "[Settings]\n"
                  "QuickStart1=https://erp.example/item?c=%customerno%&k=%additionalsearchkey%&p=%partno%\n"
                  "QuickStart1Description=ERP\nCloseOnStart1=0\n"
                  "QuickStart2=RovarAvezOzev-missing-tool %partno%\nQuickStart2Description=Tool\n");
        // Each quick start gets a picture file beside the settings.
        QImage(16, 16, QImage::Format_RGB32).save(dir.path() + "/QuickStart1.bmp");
        QImage(16, 16, QImage::Format_RGB32).save(dir.path() + "/QuickStart2.bmp");
        writeSettings(dir.path(), [](SettingsStore& store) { store.write(settings::Browser, 2); });
        auto fixture = test::MainWindowFixture::start(dir.path(), true, {}, nullptr, internalUser("XPL0042"));
        MainWindow* window = fixture->window.get();
        RecordingOpener opener;
        opener.attachTo(window->linkOpener());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        window->findChild<QComboBox*>("CBCustNo")->setEditText(QStringLiteral("Acme Ltd PL 4711"));
        QVERIFY(window->selectArticle(partNo));
        // The row of the key selects the key in the key box.
        auto* keyBox = window->findChild<QComboBox*>("CustNoCB");
        QVERIFY(keyBox->isVisible());
        QCOMPARE(keyBox->currentIndex(), 0);
        QCOMPARE(keyBox->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xCE));

        // The parts lists name the customer's numbers as the key file does, in every language.
        auto* box = window->findChild<QComboBox*>("LanguageCB");
        // Both language indices must give the key file's description as column 11 and the
        // localized program string as column 1.
        for (const int language : {4, 10}) {
            box->setCurrentIndex(language);
            const PartsListModel* list = window->partsList()->window()->model(1);
            QCOMPARE(list->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Acme numbers"));
            QCOMPARE(list->headerData(1, Qt::Horizontal).toString(), fixture->session.programString(14));
        }
        // Selected again after the language changes, so the quick start acts on the shown article.
        QVERIFY(window->selectArticle(partNo));

        window->findChild<QToolButton*>("SpeedButtonAdd1")->click();
        QCOMPARE(opener.browser.size(), 1);
        // Worked example: from "Acme Ltd PL 4711" the customer number becomes 4711, the key ACME-7
        // comes from the key file, and the part number is appended last.
        QCOMPARE(opener.browser.front().first,
                 QStringLiteral("https://erp.example/item?c=4711&k=ACME-7&p=") + partNo);
        QCOMPARE(opener.browser.front().second, 3); // Chrome
        QVERIFY(window->isVisible());

        // The failing start may open a message box; closing it lets the window close, which
        // QTRY_VERIFY waits for.
        dismissMessageBoxes(this);
        window->findChild<QToolButton*>("SpeedButtonAdd2")->click();
        QTRY_VERIFY(!window->isVisible());
    }

    // The window is never shown; triggering the action is enough to record the link.
    void newProductsOpensTheShopPageTitledWithTheVersion()
    {
        QTemporaryDir dir;
        writeSettings(dir.path(), [](SettingsStore& store) { store.write(settings::Browser, 1); });
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        RecordingOpener opener;
        opener.attachTo(window->linkOpener());

        auto* item = window->findChild<QAction*>("ButtonNewProducts");
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("&New products"));
        item->trigger();
        QCOMPARE(opener.browser.size(), 1);
        const QString link = opener.browser.front().first;
        QCOMPARE(opener.browser.front().second, 2); // Firefox
        QString title;
        // Every UTF-8 byte becomes %XX in upper-case hex, letters included; "New " becomes
        // %4E%65%77%20, as the last check confirms.
        for (const char byte : (QStringLiteral("New products ") + Session::programVersion()).toUtf8()) {
            title += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
        }
        QCOMPARE(link, QStringLiteral("https://www.norvane.com/gb/en/search/specific/?product=%7E%3AnorvaneSortOrder"
                                      "%7E%3AY02_MKZ_C_FP_GLOBAL%7E%3AY02_MKZ.CHA99&title=") +
                           title + fixture->session.campaign().param());
        QVERIFY(link.contains(QStringLiteral("&title=%4E%65%77%20")));
    }

    // The default language uses the English quick-availability wording without a link. Index 17
    // switches to the stopwatch wording with a link, and index 4 renames the basket button.
    // Indices 26 and 35 hide the basket button even after a new row is selected, and index 10
    // offers it again.
    void languageSwitchCarriesCoreRangeWordingAndTheBasketButton()
    {
        QTemporaryDir dir;
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        RecordingOpener opener;
        opener.attachTo(window->linkOpener());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* box = window->findChild<QComboBox*>("LanguageCB");
        auto* star = window->findChild<LinkLabel*>("LabelStar");
        auto* star3 = window->findChild<QLabel*>("LabelStar3");
        auto* filter = window->findChild<QToolButton*>("BtnFilterCoreRange");
        auto* basket = window->findChild<QToolButton*>("BtnAdd2Basket");
        QVERIFY(star && star3 && filter && basket);

        const QString quicklyAvailable = QStringLiteral("Quickly available and ready to ship");
        QCOMPARE(star3->text(), QStringLiteral("⏱ ") + quicklyAvailable);
        QCOMPARE(star->toolTip(), quicklyAvailable);
        QCOMPARE(filter->toolTip(), star3->text());
        QVERIFY(star->link().isEmpty());
        QCOMPARE(basket->text(), QStringLiteral("Add to Online Basket"));
        QVERIFY(offered(basket));

        box->setCurrentIndex(17); // the United States advertise the stopwatch range, with a link
        const QString stopwatch = QStringLiteral("⏱ ") + fixture->session.programString(138);
        QCOMPARE(star3->text(), stopwatch);
        QCOMPARE(filter->toolTip(), stopwatch);
        // The star's tooltip adds a second line to the stopwatch wording, separated by CRLF.
        QCOMPARE(star->toolTip(), stopwatch + QStringLiteral("\r\n") + fixture->session.programString(277));
        QCOMPARE(star->link(), QStringLiteral("https://www.norvane.com/fast"));
        // The link goes through the desktop opener, not the browser launcher.
        star->openLink();
        QCOMPARE(opener.desktop, QStringList{QStringLiteral("https://www.norvane.com/fast")});

        box->setCurrentIndex(4);
        QCOMPARE(basket->text(), fixture->session.programString(25));
        QVERIFY(basket->text() != QStringLiteral("Add to Online Basket"));
        QVERIFY(star->link().isEmpty());

        for (const int rightToLeft : {26, 35}) {
            box->setCurrentIndex(rightToLeft);
            QVERIFY2(!offered(basket), qPrintable(QString::number(rightToLeft)));
            // A new row keeps it hidden.
            window->selectArticle(QStringLiteral("543210"));
            QVERIFY(!offered(basket));
        }
        box->setCurrentIndex(10);
        QVERIFY(offered(basket));
    }

    void zoomReachesTreeFontRowHeightsFilterBoxesAndThumbnailColumn()
    {
        QTemporaryDir dir;
        // The thumbnail column shows with the pictures archive.
        QVERIFY(QFile::copy(QStringLiteral(KESTRIX_ARCHIVE_DIR "/Pictures.PIC"), dir.path() + "/Pictures.PIC"));
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        // One step up from the starting zoom reads 108%; setZoom(18) reads 150%.
        window->findChild<QToolButton*>("ButtonZoomPlus")->click();
        auto* slider = window->findChild<QWidget*>("TrackBarZoom");
        QVERIFY(slider);
        QCOMPARE(window->findChild<QLabel*>("LabelZoom")->text(), QStringLiteral("108%"));
        window->detailPanel()->setZoom(18);
        QCOMPARE(window->findChild<QLabel*>("LabelZoom")->text(), QStringLiteral("150%"));

        ProductTreeView* tree = window->productTree()->treeView();
        // At this zoom the tree font is one point smaller than the list font.
        QCOMPARE(tree->font().pointSize(), 17);
        QCOMPARE(window->productList()->font().pointSize(), 18);
        // List rows, tree rows, the thumbnail column width and the core-range button all share
        // this height, which is larger than the delegate's default.
        const int rowHeight = zoomRowHeight(QFontMetrics(tree->font()).height());
        QVERIFY(rowHeight > ProductListDelegate::RowHeight);
        const QModelIndex listRow = window->productList()->model()->index(0, 1);
        QCOMPARE(window->productList()->visualRect(listRow).height(), rowHeight);
        QCOMPARE(tree->visualRect(tree->model()->index(0, 0)).height(), rowHeight);
        QCOMPARE(window->productList()->columnWidth(14), rowHeight);
        QCOMPARE(window->filterHeader()->typeEdit()->font().pointSize(), 18);
        QCOMPARE(window->filterHeader()->coreRangeButton()->height(), rowHeight);

        // Zooming down shrinks the tree font to 5 points, and the thumbnail column follows the new
        // row height.
        window->detailPanel()->setZoom(6);
        QCOMPARE(tree->font().pointSize(), 5);
        QCOMPARE(window->productList()->columnWidth(14),
                 zoomRowHeight(QFontMetrics(tree->font()).height()));
    }

    // Only some locales get their own Ctrl key name. The translator changes native key texts for
    // the whole application while installed, so it is removed before the test ends.
    void shortCutTextsNameTheCtrlKeyAsTheKeyboardDoes()
    {
        QCOMPARE(ctrlKeyName(QLocale(QLocale::German, QLocale::Austria)), QStringLiteral("Strg"));
        QVERIFY(ctrlKeyName(QLocale(QLocale::English, QLocale::UnitedKingdom)).isEmpty());
        const QKeySequence copy(Qt::CTRL | Qt::Key_C);
        QCOMPARE(copy.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+C"));
        ShortcutKeyNames names(QStringLiteral("Strg"));
        QCoreApplication::installTranslator(&names);
        QCOMPARE(copy.toString(QKeySequence::NativeText), QStringLiteral("Strg+C"));
        QCOMPARE(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V).toString(QKeySequence::NativeText),
                 QStringLiteral("Strg+Shift+V"));
        QCoreApplication::removeTranslator(&names);
        QCOMPARE(copy.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+C"));
    }

    // applyHintTiming sets the tooltip wake-up delay to 0 for the whole application. A synthetic
    // ToolTip event then shows the hint at once. It must still be visible 1.5 s before the display
    // time ends and gone within 4 s after that.
    void hintsShowAtOnceForFiveSeconds()
    {
        QTemporaryDir dir;
        applyHintTiming();
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 0);
        auto fixture = test::MainWindowFixture::start(dir.path());
        MainWindow* window = fixture->window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* basket = window->findChild<QToolButton*>("BtnAdd2Basket");
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), basket->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(basket, &help);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), basket->toolTip());
        // Gone after the display time, not before.
        QTest::qWait(kHintDisplayMs - 1500);
        QVERIFY(QToolTip::isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 4000);
    }
};

KESTRIX_QTEST_MAIN(WindowDetailTest)
#include "test_windowdetail.moc"
