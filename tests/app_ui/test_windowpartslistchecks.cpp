// The parts-list window's checks and comparisons through the real main window: the alternatives
// walk with its dialog, the configuration check online and offline, delivery dates, the
// comparison links and the customer-portal hand-over, each started by its button's name.

#include "app/ui/configurationcontroller.h"
#include "app/ui/mainwindow.h"
#include "app/ui/toolscontroller.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/builddata.h"
#include "catalogue/catalogue.h"
#include "mainwindowfixture.h"
#include "output/clipboardservice.h"
#include "output/ui/linklabel.h"
#include "partslist/partslistchecks.h"
#include "partslist/partslistmodel.h"
#include "partslist/ui/alternativeform.h"
#include "partslist/ui/partslistcheckcommands.h"
#include "partslist/ui/partslistcommands.h"
#include "partslist/ui/partslistview.h"
#include "partslist/ui/partslistwindow.h"
#include "qtestmain.h"
#include "search/productlist.h"
#include "testcomponents.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace kx;

namespace {

// Answers the configuration check and the order simulation as the test says; counts the calls.
class ScriptedServices final : public HttpTransport
{
public:
    // Each is given the code or material read from the request. A null function answers 500.
    std::function<HttpResponse(const QString& code1)> check;
    std::function<HttpResponse(const QString& material)> delivery;
    int checks = 0;
    int deliveries = 0;

    // Routes by a substring of the URL. Each route counts its call before answering, and any other
    // URL gets 404.
    HttpResponse send(const HttpRequest& request) override
    {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (request.url.contains(QLatin1String("CheckConsistency"))) {
            ++checks;
            const QString call = body.value(QStringLiteral("callXml")).toString();
            // The text after the first <ORDERCODE_01>, up to the next '<'. For example,
            // "<ORDERCODE_01>MOVE</ORDERCODE_01>" gives MOVE.
            const QString code = call.section(QStringLiteral("<ORDERCODE_01>"), 1).section(u'<', 0, 0);
            return check ? check(code) : HttpResponse{500, QStringLiteral("Error"), {}};
        }
        if (request.url.contains(QLatin1String("order_simulate"))) {
            ++deliveries;
            // Read from the raw body between "MATERIAL": " and the next quote, so it relies on the
            // body spelling the key with exactly that spacing.
            const QString material = QString::fromUtf8(request.body)
                                         .section(QStringLiteral("\"MATERIAL\": \""), 1)
                                         .section(u'"', 0, 0);
            return delivery ? delivery(material) : HttpResponse{500, QStringLiteral("Error"), {}};
        }
        return {404, QStringLiteral("Not Found"), {}};
    }
};

// Status 200 with the text as the body, whether or not it is valid JSON. Tests use it for bad
// answers too.
HttpResponse json(const QString& text)
{
    return {200, QStringLiteral("OK"), text.toUtf8()};
}

// A one-item answer holding a part number and two order codes.
QString itemsXml(const QString& matNo, const QString& code1, const QString& code2)
{
    return QStringLiteral("<Items><Item_Norvane><MatNo>%1</MatNo><SAP_Configuration><OrderCode_01>%2"
                          "</OrderCode_01><OrderCode_02>%3</OrderCode_02></SAP_Configuration></Item_Norvane>"
                          "</Items>")
        .arg(matNo, code1, code2);
}

// A consistent answer has status as the string "true", with the items XML beside it.
HttpResponse consistent(const QString& xml)
{
    QJsonObject answer{{QStringLiteral("status"), QStringLiteral("true")}, {QStringLiteral("itemsXML"), xml}};
    return {200, QStringLiteral("OK"), QJsonDocument(answer).toJson(QJsonDocument::Compact)};
}

// Whether a tool bar offers the button (its action is visible).
bool offered(QWidget* button)
{
    auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
    for (QAction* action : bar->actions()) {
        if (bar->widgetForAction(action) == button) {
            return action->isVisible();
        }
    }
    return false;
}

} // namespace

class PartsListChecksTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<test::MainWindowFixture> fixture;
    // Owned by the fixture, which receives the transport in start. It is valid only while fixture
    // lives.
    ScriptedServices* services = nullptr;
    QStringList opened;
    QList<QPair<QString, QString>> messages;

    MainWindow* window() const { return fixture->window.get(); }
    PartsListWindow* parts() const { return window()->partsList()->window(); }
    PartsListCheckCommands* checks() const { return parts()->findChild<PartsListCheckCommands*>(); }
    // The list numbered 1, which setEntries fills and makes current.
    PartsList& list() const { return parts()->book().list(1); }
    QToolButton* tool(const char* name) const
    {
        return parts()->findChild<QToolButton*>(QLatin1String(name));
    }

    // Writes into the test folder before start, so the window reads these files at start-up.
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void start(const std::function<void(SettingsStore&)>& settings = {}, bool components = false)
    {
        if (components) {
            // Installs the test configurator into the folder when a test needs the offline
            // component.
            QVERIFY(test::installTestConfigurator(dir->path()));
        }
        {
            SettingsStore store(dir->filePath(QStringLiteral("settings.ini")));
            // Every link check below expects this shop prefix.
            store.write(settings::ShopBaseUrl, QStringLiteral("https://shop.example/"));
            if (settings) {
                settings(store);
            }
            store.sync();
        }
        // The transport is moved into the fixture. services keeps a raw pointer so tests can set
        // answers and read counts.
        auto transport = std::make_unique<ScriptedServices>();
        services = transport.get();
        fixture = test::MainWindowFixture::start(dir->path(), true, {}, std::move(transport));
        window()->resize(1200, 800);
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // A settle time of 0 lets the clipboard copy be read right after the trigger.
        window()->clipboardService()->setSettleMilliseconds(0);
        window()->linkOpener()->setDesktopOpener([this](const QString& target) {
            opened << target;
            return true;
        });
        // The check commands and the tools share one message list, in call order.
        checks()->setMessageSink([this](const QString& title, const QString& text) {
            messages.append({title, text});
        });
        window()->tools()->setMessageSink([this](const QString& title, const QString& text) {
            messages.append({title, text});
        });
    }

    // Ordinary catalogue articles (or configurable ones) with a plain type code. Before the
    // window starts, a window of its own is started to read them.
    QList<ProductNodeData> articles(int count, const QString& kind = {}) const
    {
        // Tests call this before start as well. In that case a window of its own, on its own
        // temporary folder, is opened just to read the catalogue.
        std::unique_ptr<test::MainWindowFixture> own;
        QTemporaryDir ownDir;
        if (!fixture) {
            own = test::MainWindowFixture::start(ownDir.path());
        }
        const test::MainWindowFixture& f = fixture ? *fixture : *own;
        // The list holds copies, so the rows stay usable after the window of its own closes at
        // return.
        QList<ProductNodeData> found;
        for (const auto& row : f.session.productList().rows()) {
            const ProductNodeData& d = row->data;
            // Exact kind match, a type code without '|', and not the default article.
            if (!d.isGroupHeading && d.kindCode == kind && !d.typeCode.isEmpty() &&
                !d.typeCode.contains(u'|') && d.partNo != QLatin1String(builddata::kDefaultArticlePartNo)) {
                found.append(d);
                if (found.size() == count) {
                    break;
                }
            }
        }
        return found;
    }

    // Replaces list 1's entries, reloads its model so the view shows them, makes list 1 current,
    // then selects the given rows.
    void setEntries(std::vector<PartsListEntry> entries, const std::vector<int>& selected = {})
    {
        list().entries = std::move(entries);
        parts()->model(1)->reload();
        parts()->setCurrentList(1);
        parts()->currentView()->selectEntries(selected);
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets a fresh folder. Tests that write files do so after init and before start.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        opened.clear();
        messages.clear();
    }

    void cleanup()
    {
        fixture.reset();
        dir.reset();
    }

    void alternativesWalkReplacesInsertsAllAndGoesOnAfterTheInsertedEntries()
    {
        const auto a = articles(8);
        QCOMPARE(a.size(), 8);
        // a[0] and a[4] have alternatives; a[1..3] are those of a[0], a[5] and a[6] those of a[4].
        const QByteArray alternatives =
            "[Settings]\r\nAdditionalInformationDescription=Alt\r\nShowAlternatives=1\r\n"
            "[Additional_Information]\r\n" +
            (a[0].partNo + '=' + a[1].partNo + ';' + a[1].typeCode + ';' + a[2].partNo + ';' + a[2].typeCode +
             ';' + a[3].partNo + ';' + a[3].typeCode + "\r\n" + a[4].partNo + '=' + a[5].partNo + ';' +
             a[5].typeCode + ';' + a[6].partNo + ';' + a[6].typeCode + "\r\n")
                .toUtf8();
        // File 4 maps a part number to triples in the form partNo;typeCode, repeated. File 5 adds
        // a difference text for a[0], which appears under its third alternative.
        write(QStringLiteral("AdditionalInformation4.txt"), alternatives);
        write(QStringLiteral("AdditionalInformation5.txt"),
              "[Settings]\r\nAdditionalInformationDescription=Diff\r\nShowAlternatives=1\r\n"
              "[Additional_Information]\r\n" +
                  (a[0].partNo + QStringLiteral("=shorter stroke\r\n")).toUtf8());
        start();
        QToolButton* button = tool("BtnPartsListAlternatives");
        QVERIFY(offered(button));
        // The button text is the arrow sign followed by file 4's description.
        QCOMPARE(button->text(), QStringLiteral("\u2194  Alt"));

        // Entries 1 and 3 hold a[0], entry 4 a[4]; entry 2 (not selected) a[7].
        setEntries({test::entryOfArticle(a[7], "1"), test::entryOfArticle(a[0], "7"),
                    test::entryOfArticle(a[7], "2"), test::entryOfArticle(a[0], "3"),
                    test::entryOfArticle(a[4], "5")},
                   {1, 3, 4});
        int calls = 0;
        // Called once for each selected entry that has alternatives, in list order. Call 1 is
        // entry 1 (a[0], quantity 7), call 2 is entry 3 (a[0], quantity 3), and call 3 is entry 4
        // (a[4]).
        checks()->setDialogRunner([&](AlternativeForm& form) {
            ++calls;
            const auto label = [&form](const char* name) {
                return form.findChild<QLabel*>(QLatin1String(name))->text();
            };
            const auto edit = [&form](const char* name) {
                return form.findChild<QLineEdit*>(QLatin1String(name));
            };
            if (calls == 1) {
                // Run as an immediately called lambda. A failing QCOMPARE then only returns from
                // it, and the choice below still ends the dialog.
                [&] {
                    QCOMPARE(form.windowTitle(), a[0].typeCode + QStringLiteral(" \u2194  Alt"));
                    QCOMPARE(form.findChild<QPushButton*>("ButtonSkip")->text().left(2),
                             QStringLiteral("\u2BC8 "));
                    QCOMPARE(label("LabelPartNo"), a[0].partNo);
                    QCOMPARE(form.findChild<QGroupBox*>("GroupBoxAlternative2")->title(),
                             QStringLiteral("Alt 2"));
                    QCOMPARE(edit("EditQuantity")->text(), QStringLiteral("7"));
                    QCOMPARE(label("LabelAlternative1PartNo"), a[1].partNo);
                    QCOMPARE(label("LabelAlternative2Type"), a[2].typeCode);
                    QCOMPARE(label("LabelAlternative3Decription"), a[3].description);
                    QVERIFY(label("LabelAlternative2PU").endsWith(u'=' + a[2].packingUnit));
                    // Proposed from the entry's quantity 7 and a[2]'s packing unit.
                    QCOMPARE(edit("EditAlternative2Quantity")->text(),
                             proposedAlternativeQuantity(QStringLiteral("7"), a[2].packingUnit));
                    QCOMPARE(label("LabelAlternative3Difference"), QStringLiteral("shorter stroke"));
                    // The remark combines the quantity, the part number, the type code and the
                    // difference text in brackets.
                    QCOMPARE(edit("EditAlternativeRemark")->text(), QStringLiteral("7x ") + a[0].partNo +
                                                                        u' ' + a[0].typeCode +
                                                                        QStringLiteral(" (shorter stroke)"));
                    QVERIFY(form.alternativeShown(3));
                    QVERIFY(!form.findChild<QPushButton*>("BtnAlternativeALLInsertBelow")->isHidden());
                    // The dialog's comparison of the entry with its alternatives.
                    form.findChild<QPushButton*>("AlternativeDatasheetCompare")->click();
                    QCOMPARE(opened.size(), 1);
                    QVERIFY2(opened.first().contains(QStringLiteral("/article-comparison/?articles=") +
                                                     a[0].partNo + u',' + a[1].partNo + u',' + a[2].partNo +
                                                     u',' + a[3].partNo),
                             qPrintable(opened.first()));
                    // Its 3-D comparison goes to the part-data manager, which this machine lacks.
                    form.findChild<QPushButton*>("CADCompareAlternative1")->click();
                    QCOMPARE(messages.size(), 1);
                    QVERIFY(
                        messages.first().second.startsWith(QStringLiteral("Couldn't start pdatamgr.exe")));
                    messages.clear();
                    edit("EditAlternative2Quantity")->setText(QStringLiteral("8"));
                }();
                form.findChild<QPushButton*>("BtnAlternative2Replace")->click();
            } else if (calls == 2) {
                form.findChild<QPushButton*>("BtnAlternativeALLInsertBelow")->click();
            } else {
                [&] {
                    // a[4] has two alternatives: the third group and its neighbours stay hidden.
                    QCOMPARE(label("LabelAlternative1PartNo"), a[5].partNo);
                    QVERIFY(form.alternativeShown(2));
                    QVERIFY(!form.alternativeShown(3));
                    QCOMPARE(label("LabelAlternative1Difference"), QString());
                }();
                form.findChild<QPushButton*>("ButtonSkipAll")->click();
            }
            // The dialog's result tells the walk which choice was made.
            return form.result();
        });
        button->click();
        QCOMPARE(calls, 3);
        const std::vector<PartsListEntry>& e = list().entries;
        // Five entries plus three inserted alternatives.
        QCOMPARE(e.size(), size_t(8));
        // Replaced: the alternative's article, the remark field as remark, the quantity typed.
        QCOMPARE(e[1].at(sub::PartNo), a[2].partNo);
        QCOMPARE(e[1].at(sub::Remarks), QStringLiteral("\u2194  7x ") + a[0].partNo + u' ' + a[0].typeCode +
                                            QStringLiteral(" (shorter stroke)"));
        // The quantity typed in the dialog (8) replaces the proposed one.
        QCOMPARE(e[1].quantity, QStringLiteral("8"));
        // All three inserted below entry 3, in order; the walk went on with a[4] after them.
        QCOMPARE(e[3].at(sub::PartNo), a[0].partNo);
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(e[size_t(3 + k)].at(sub::PartNo), a[k].partNo);
            QCOMPARE(e[size_t(3 + k)].at(sub::Remarks),
                     QStringLiteral("\u21B3  Alt ") + a[0].partNo + QStringLiteral(" (shorter stroke)"));
            QCOMPARE(e[size_t(3 + k)].quantity,
                     proposedAlternativeQuantity(QStringLiteral("3"),
                                                 alternativePackingUnit(a[k].packingUnit, k == 1)));
        }
        // a[4] now sits at index 7. After skip-all it keeps an empty remark.
        QCOMPARE(e[7].at(sub::PartNo), a[4].partNo);
        QCOMPARE(e[7].at(sub::Remarks), QString());
        QVERIFY(messages.isEmpty());
    }

    void alternativesDialogEndsWithTheResultOfEachChoice()
    {
        const struct
        {
            const char* control;
            int result;
        } cases[] = {{"ButtonSkip", 2},
                     {"ButtonSkipAll", 14},
                     {"BtnAlternativeALLInsertBelow", 3},
                     {"BtnAlternative1Replace", 6},
                     {"BtnAlternative2Replace", 7},
                     {"BtnAlternative3Replace", 12},
                     {"BtnAlternative1InsertBelow", 13},
                     {"BtnAlternative2InsertBelow", 4},
                     {"BtnAlternative3InsertBelow", 5},
                     // A click on the group or on one of its texts replaces as well.
                     {"GroupBoxAlternative1", 6},
                     {"LabelAlternative2PartNo", 7},
                     {"LabelAlternative3Difference", 12},
                     {"ImageAlternative3", 12}};
        // One view serves all three slots, so each slot's buttons, labels and images exist for the
        // clicks below.
        AlternativeForm form;
        AlternativeArticleView view;
        for (int k = 1; k <= 3; ++k) {
            form.setAlternative(k, &view);
        }
        for (const auto& c : cases) {
            // Reset before each case, so a result left from the previous click cannot pass the
            // check.
            form.setResult(0);
            QWidget* control = form.findChild<QWidget*>(QLatin1String(c.control));
            QVERIFY2(control, c.control);
            if (auto* button = qobject_cast<QPushButton*>(control)) {
                button->click();
            } else {
                // Labels, groups and images are not buttons. They get a mouse click at (2, 2)
                // inside their area.
                QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
            }
            QVERIFY2(form.result() == c.result, c.control);
        }
    }

    void alternativesWalkWarnsWithoutSelectionOrAlternatives()
    {
        write(QStringLiteral("AdditionalInformation4.txt"),
              "[Settings]\r\nAdditionalInformationDescription=Alt\r\nShowAlternatives=1\r\n"
              "[Additional_Information]\r\n");
        start();
        const auto a = articles(2);
        // A call would end the run with qFatal, so the dialog must never open in this test.
        checks()->setDialogRunner([](AlternativeForm&) {
            qFatal("no entry has alternatives");
            return 0;
        });
        // Nothing is selected, so the first click only warns that no line is selected.
        setEntries({test::entryOfArticle(a[0], "1"), test::entryOfArticle(a[1], "1")});
        tool("BtnPartsListAlternatives")->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).first, QStringLiteral("\u2194  Alt"));
        QVERIFY(messages.at(0).second.startsWith(QStringLiteral("No line selected")));
        // With both lines selected, the message reports the count and that no alternative exists.
        parts()->currentView()->selectEntries({0, 1});
        tool("BtnPartsListAlternatives")->click();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).second, QStringLiteral("2 line(s) selected.\n\nNo alternative found"));
    }

    void alternativesButtonIsHiddenWithoutTheAlternativesColumn()
    {
        start();
        // Neither alternatives file is written, so the button's action stays hidden.
        QVERIFY(!offered(tool("BtnPartsListAlternatives")));
    }

    void configurationCheckWritesEachEntrysRemarkAndCorrections()
    {
        start();
        const auto f = articles(2, QStringLiteral("F"));
        const auto plain = articles(1);
        QCOMPARE(f.size(), 2);
        // Answers by the order code the request carries. Any code not listed, such as DOWN, gets
        // 500.
        services->check = [&](const QString& code) -> HttpResponse {
            if (code == QLatin1String("SAME"))
                return consistent(itemsXml(f[0].partNo, QStringLiteral("SAME"), QStringLiteral("Y")));
            if (code == QLatin1String("MOVE"))
                return consistent(itemsXml(f[1].partNo, QStringLiteral("MOVE"), QStringLiteral("Z")));
            if (code == QLatin1String("FIX"))
                return consistent(itemsXml(f[1].partNo, QStringLiteral("FIXED"), QStringLiteral("Z")));
            if (code == QLatin1String("BAD"))
                return json(QStringLiteral(R"({"status":"false","errors":[{"message":"no"}]})"));
            if (code == QLatin1String("HTML"))
                return json(QStringLiteral("<html><body>Maintenance</body></html>"));
            if (code == QLatin1String("ENTITY"))
                return consistent(QStringLiteral("<!DOCTYPE Items [<!ENTITY m \"999\">]><Items><Item_Norvane>"
                                                 "<MatNo>&m;</MatNo></Item_Norvane></Items>"));
            if (code == QLatin1String("BIG"))
                return json(QString(1024 * 1024, u'x'));
            return {500, QStringLiteral("Internal Server Error"), {}};
        };
        std::vector<PartsListEntry> entries;
        // Eight entries of f[0], each with its own code and Id2 Y. The ninth entry is plain.
        for (const char* code : {"SAME", "MOVE", "FIX", "BAD", "HTML", "ENTITY", "BIG", "DOWN"}) {
            entries.push_back(test::entryOfArticle(f[0], "1", QLatin1String(code), QStringLiteral("Y")));
        }
        // The plain entry is not sent to the service, so there are 8 checks. Its old remark is
        // still expected to be empty afterwards.
        entries.push_back(test::entryOfArticle(plain[0], "1"));
        entries.back().at(sub::Remarks) = QStringLiteral("old remark");
        setEntries(entries);
        tool("ButtonICCheck")->click();
        QCOMPARE(services->checks, 8);
        const std::vector<PartsListEntry>& e = list().entries;
        // One expected remark per entry, in order. The SAME entry's text ends with a space.
        const QStringList remarks{QStringLiteral("Config. OK "),
                                  QStringLiteral("Config. OK - new Part no./Type ") + f[1].partNo +
                                      QStringLiteral(" / MOVE"),
                                  QStringLiteral("Config. OK - new Code: FIXED"),
                                  QStringLiteral("Config. NOT OK"),
                                  QStringLiteral("Server Error"),
                                  QStringLiteral("Server Error"),
                                  QStringLiteral("Server Error"),
                                  QStringLiteral("Server Error"),
                                  QString()};
        for (size_t i = 0; i < e.size(); ++i) {
            QCOMPARE(e[i].at(sub::Remarks), remarks.at(qsizetype(i)));
        }
        // The MOVE entry takes f[1]'s part number while Id2 stays Y. The "FIX" entry takes the new
        // code FIXED and Id2 Z.
        QCOMPARE(e[1].at(sub::PartNo), f[1].partNo);
        QCOMPARE(e[1].at(sub::Id2), QStringLiteral("Y"));
        QCOMPARE(e[2].at(sub::Id1), QStringLiteral("FIXED"));
        QCOMPARE(e[2].at(sub::Id2), QStringLiteral("Z"));
        QCOMPARE(e[5].at(sub::PartNo), f[0].partNo);
        // What the user sees: the remarks column of the list.
        PartsListModel* model = parts()->model(1);
        // The model's column is the sub index plus 1.
        QCOMPARE(model->data(model->index(3, sub::Remarks + 1)).toString(), QStringLiteral("Config. NOT OK"));
        QVERIFY(!parts()->findChild<QWidget*>("PanelQuickAddInProgress")->isVisible());
    }

    void configurationCheckUsesTheOfflineComponentWhenOfflineIsDown()
    {
        // The offline setting is on and the test configurator is installed, so the check is
        // answered locally.
        start([](SettingsStore& store) { store.write(settings::UseOfflineConfigurator, true); }, true);
        QVERIFY(window()->configuration()->offline());
        const auto f = articles(1, QStringLiteral("F"));
        // A lower-case code comes back upper-cased, Id2 included. A code with '?' is not OK.
        setEntries({test::entryOfArticle(f[0], "1", QStringLiteral("qx-40-100-a"), QStringLiteral("qy-1")),
                    test::entryOfArticle(f[0], "1", QStringLiteral("QX-?-100-A"))});
        tool("ButtonICCheck")->click();
        // No request may reach the online service.
        QCOMPARE(services->checks, 0);
        const std::vector<PartsListEntry>& e = list().entries;
        QVERIFY2(e[0].at(sub::Remarks).startsWith(QStringLiteral("Config. OK - new Code: QX-40-100-A")),
                 qPrintable(e[0].at(sub::Remarks)));
        QCOMPARE(e[0].at(sub::Id2), QStringLiteral("QY-1"));
        QCOMPARE(e[1].at(sub::Remarks), QStringLiteral("Config. NOT OK"));
    }

    void deliveryDatesFillEveryEntryAndCancelStopsTheWalk()
    {
        start();
        const auto a = articles(4);
        // a[2]'s answer is not JSON, so its date cannot be read.
        services->delivery = [&](const QString& material) -> HttpResponse {
            if (material == a[2].partNo) {
                return json(QStringLiteral("not json"));
            }
            return json(
                QStringLiteral(R"({"ITEMS":[{"MATERIAL":"%1","IDENTCODE1":"","IDENTCODE2":"",)"
                               R"("XLENGTH":"0","REQ_QTY":1,"SAP_DLV_DATE":"2030-05-17","SAP_DLV_PLANT":"P",)"
                               R"("SAP_MESSAGE":"","SAP_RETCODE":0}],"SAP_RETURN_MESSAGES":[]})")
                    .arg(material));
        };
        setEntries({test::entryOfArticle(a[0], "2"), test::entryOfArticle(a[1], "3"),
                    test::entryOfArticle(a[2], "1"), test::entryOfArticle(a[3], "4")});
        // Stale text on every entry shows whether each one is overwritten or cleared.
        for (PartsListEntry& entry : list().entries) {
            entry.at(sub::DeliveryTime) = QStringLiteral("stale");
        }
        QToolButton* button = tool("ButtonDeliveryDatePartsList");
        QVERIFY(!button->toolTip().isEmpty());
        button->click();
        const std::vector<PartsListEntry>& e = list().entries;
        // The expected text is the answer's date in the locale's short format, followed by a
        // space.
        const QString date = QLocale().toString(QDate(2030, 5, 17), QLocale::ShortFormat);
        // Zero queries means no customer was found, so the test is skipped.
        if (services->deliveries == 0) {
            // A language without a default customer asks nobody: the on-request text for all.
            QVERIFY(!e[0].at(sub::DeliveryTime).isEmpty());
            QSKIP("the interface language has no default customer");
        }
        QCOMPARE(services->deliveries, 4);
        QCOMPARE(e[0].at(sub::DeliveryTime), date + u' ');
        QCOMPARE(e[1].at(sub::DeliveryTime), date + u' ');
        // The answer that cannot be read leaves its entry empty and is reported once at the end.
        QCOMPARE(e[2].at(sub::DeliveryTime), QString());
        QCOMPARE(e[3].at(sub::DeliveryTime), date + u' ');
        QCOMPARE(messages.size(), 1);
        QVERIFY2(
            messages.at(0).second.startsWith(QStringLiteral("1 of 4 delivery dates could not be fetched")),
            qPrintable(messages.at(0).second));
        // The button is enabled again, and the delivery column's width matches deliveryColumnWidth
        // for the current zoom value.
        QVERIFY(button->isEnabled());
        QCOMPARE(parts()->currentView()->header()->sectionSize(sub::DeliveryTime + 1),
                 deliveryColumnWidth(window()->findChild<QWidget*>("TrackBarZoom")->property("value").toInt(),
                                     false));

        // Cancel during the second query: the rest keeps no text, the panel goes.
        auto* cancel = parts()->findChild<QPushButton*>("ButtonCancelQuickAdd");
        // A copy of the first answer function, called by the new one, which also clicks cancel.
        const auto answer = services->delivery;
        services->delivery = [&](const QString& material) {
            // Cancel is clicked inside the second query. That query's answer still fills entry 1,
            // while entries 2 and 3 end empty.
            if (material == a[1].partNo) {
                cancel->click();
            }
            return answer(material);
        };
        services->deliveries = 0;
        button->click();
        QCOMPARE(services->deliveries, 2);
        QCOMPARE(e[1].at(sub::DeliveryTime), date + u' ');
        QCOMPARE(e[2].at(sub::DeliveryTime), QString());
        QCOMPARE(e[3].at(sub::DeliveryTime), QString());
        QVERIFY(!parts()->findChild<QWidget*>("PanelQuickAddInProgress")->isVisible());
        QVERIFY(button->isEnabled());
    }

    void comparisonLinksOpenCopyAndHintWithoutNumbers()
    {
        start();
        const auto a = articles(3);
        // An entry with a text part number. It is left out of the link, which names a[0] and a[1]
        // only.
        PartsListEntry text = test::entryOfArticle(a[2], "1");
        text.at(sub::PartNo) = QStringLiteral("CUSTOM-1");
        setEntries({test::entryOfArticle(a[0], "1"), text, test::entryOfArticle(a[1], "1")}, {0, 1, 2});
        tool("BtnPartslistCompare")->click();
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened.first().startsWith(QStringLiteral("https://shop.example/")) &&
                     opened.first().contains(QStringLiteral("/article-comparison/?articles=") + a[0].partNo +
                                             u',' + a[1].partNo + QStringLiteral("&fwacid=")),
                 qPrintable(opened.first()));
        auto* menu = parts()->findChild<QMenu*>("PopupMenu_ProductCompare");
        QVERIFY(menu);
        menu->findChild<QAction*>("CopyProductCompareLink")->trigger();
        // The copy action puts the same link on the clipboard.
        QCOMPARE(QApplication::clipboard()->text().trimmed(), opened.first());

        // One article still opens; only text part numbers give the hint.
        parts()->currentView()->selectEntries({2});
        parts()->findChild<QAction*>("PartsListCompare")->trigger();
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened.last().contains(QStringLiteral("articles=") + a[1].partNo + QStringLiteral("&")));
        parts()->currentView()->selectEntries({1});
        tool("BtnPartslistCompare")->click();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).second,
                 QStringLiteral("Please select multiple lines with CTRL click or SHIFT click."));
    }

    void sparePartsComparisonShowsForTwoIdentificationCodeArticles()
    {
        start();
        // The part numbers of catalogue list PARTNOIDCODETOOL. The first two are used.
        const QStringList tool =
            fixture->session.catalogue().list(QStringLiteral("PARTNOIDCODETOOL")).lines();
        QVERIFY(tool.size() >= 2);
        const ProductRow* first = fixture->session.productList().findArticleNode(tool.at(0));
        const ProductRow* second = fixture->session.productList().findArticleNode(tool.at(1));
        QVERIFY(first && second);
        const auto plain = articles(1);
        // Rows 0 and 1 carry those articles with codes "AB-1 X" and "CD/2". With rows 0 and 2
        // selected the button is hidden; with rows 0 and 1 it is offered.
        setEntries({test::entryOfArticle(first->data, "1", QStringLiteral("AB-1 X")),
                    test::entryOfArticle(second->data, "1", QStringLiteral("CD/2")),
                    test::entryOfArticle(plain[0], "1")},
                   {0, 2});
        QToolButton* spc = this->tool("BtnSPCCompare");
        QVERIFY(!offered(spc));
        parts()->currentView()->selectEntries({0, 1});
        QVERIFY(offered(spc));
        // The 3-D comparison needs the part-data manager's compare tool.
        QVERIFY(!offered(this->tool("BtnCADComparePL")));
        // The space in the code appears percent-encoded as %20.
        QVERIFY2(spc->toolTip().startsWith(QStringLiteral("<br>Target Product: AB-1%20X    <br>")),
                 qPrintable(spc->toolTip()));
        spc->click();
        QCOMPARE(opened.size(), 1);
        // The codes are joined with '|' and percent-encoded, so the slash becomes %2F.
        QVERIFY2(opened.first().startsWith(QStringLiteral("https://shop.example/spc/")) &&
                     opened.first().contains(
                         QStringLiteral("/SparePartsCatalogue/?search=AB-1%20X||CD%2F2|&fwacid=")),
                 qPrintable(opened.first()));
    }

    void portalHandOverOpensTheEncodedList()
    {
        start();
        const auto a = articles(2);
        setEntries({test::entryOfArticle(a[0], "2"), test::entryOfArticle(a[1], "2")});
        tool("BtnAdd2MyProjects")->click();
        QCOMPARE(opened.size(), 1);
        const QString prefix = QStringLiteral("https://shop.example/my-account/kestrix-import/");
        QVERIFY2(opened.first().startsWith(prefix), qPrintable(opened.first()));
        const QString encoded = opened.first().mid(prefix.size());
        // The encoded part contains none of '=', '+' and '/', so it sits in the path as it is.
        QVERIFY(!encoded.contains(u'=') && !encoded.contains(u'+') && !encoded.contains(u'/'));
        // The expected text is the two entries as JSON objects joined by a comma, with no
        // enclosing brackets.
        const QString expected = QStringLiteral(R"({"quantity":"2","partNumber":"%1","orderCode1":"%2"},)"
                                                R"({"quantity":"2","partNumber":"%3","orderCode1":"%4"})")
                                     .arg(a[0].partNo, a[0].typeCode, a[1].partNo, a[1].typeCode);
        QCOMPARE(QString::fromUtf8(portalDecode(encoded)), expected);
    }
};

KESTRIX_QTEST_MAIN(PartsListChecksTest)
#include "test_windowpartslistchecks.moc"
