/*
 * Tests how the delivery-date button's controller turns the focused row into an order simulation
 * and shows the answer on the button. Each test builds a session over the six-article catalogue in
 * a temporary folder. It then connects a DeliveryDateController to a plain QToolButton through a
 * Sources input callback and sets a ScriptedTransport, so no request leaves the process. The first
 * test checks that nothing is sent without a default customer and that a heading row keeps the
 * idle caption. The second gives the language entry a customer and checks the request body and the
 * date caption.
 */
#include "app/deliverysource.h"
#include "app/session.h"
#include "base/settingsstore.h"
#include "minicatalogue.h"
#include "output/ui/deliverydatecontroller.h"
#include "qtestmain.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kx;

namespace {
// Answers every call with one scripted order simulation and remembers what was asked.
class ScriptedTransport : public HttpTransport
{
public:
    // Each request is recorded before the answer is returned, so tests can count calls and look at
    // bodies. The reply is the same order-simulation JSON every time, with one item for part 1001.
    HttpResponse send(const HttpRequest& request) override
    {
        requests << request;
        return {200, QStringLiteral("OK"),
                R"({"ITEMS":[{"MATERIAL":"1001","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"0","REQ_QTY":5,)"
                R"("SAP_DLV_DATE":"2026-12-24","SAP_DLV_PLANT":"DE01","SAP_MESSAGE":"","SAP_RETCODE":0}],)"
                R"("SAP_RETURN_MESSAGES":[]})"};
    }
    // Every request in the order it was sent; a size of 0 shows that the controller sent nothing.
    QList<HttpRequest> requests;
};
} // namespace

// The delivery-date button on the six-article catalogue with a scripted order simulation.
class DeliveryButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAFocusedArticleAndIgnoresHeadings()
    {
        QTemporaryDir dir;
        MapResources resources = test::miniCatalogue();
        SettingsStore settings(dir.filePath("s.ini"));
        Session session(resources, settings, SessionFolders{dir.path() + '/', dir.path() + "/local/", {}});
        session.create({}, SessionEnvironment{"", "tester", "ENG"});
        session.activate();

        QToolButton button;
        DeliveryButtonInput input;
        input.hasFocusedRow = true;
        input.partNo = "1001";
        input.kindCode = "F";
        input.editId1 = "KSC-10-F";
        input.quantityText = "5";
        DeliveryDateController::Sources sources;
        // The lambda captures input by reference, so a later change such as isHeading is seen on
        // the next click without building a new controller.
        sources.input = [&input] { return input; };
        DeliveryDateController controller(std::make_unique<SessionDeliverySource>(session), &button, sources);
        ScriptedTransport transport;
        controller.setTransport(&transport);

        controller.showIdleCaption();
        // Idle: the shipping-date word and the country of the language entry (strings 117, 202).
        QCOMPARE(button.text(), QStringLiteral("S117 [S202]"));
        QVERIFY(!button.font().bold());

        // The mini catalogue's entries have no default customer, so nothing may be sent.
        button.click();
        QCOMPARE(transport.requests.size(), 0);
        // After a refused send the caption becomes string 116 in bold, which differs from the idle
        // caption in both text and weight.
        QCOMPARE(button.text(), QStringLiteral("S116"));
        QVERIFY(button.font().bold());

        input.isHeading = true;
        // The idle caption is set again before the click, so the comparison below shows that the
        // click left the caption idle and did not repeat the refusal text.
        controller.showIdleCaption();
        button.click();
        // A heading row does nothing.
        QCOMPARE(button.text(), QStringLiteral("S117 [S202]"));
    }

    void asksTheServiceWhenTheLanguageHasACustomer()
    {
        QTemporaryDir dir;
        MapResources resources = test::miniCatalogue();
        QStringList strings = test::miniCatalogue().read("PROGRAMSTRINGS").has_value()
                                  ? QString::fromUtf8(resources.read("PROGRAMSTRINGS")->mid(3)).split("\r\n")
                                  : QStringList();
        // When the text ends with a line break, split yields an empty last element; it is removed
        // before the list is written back.
        strings.removeLast();
        strings[10 * 279 + 6] = "4711"; // default customer of entry 10
        resources.set("PROGRAMSTRINGS", test::utf8Resource(strings));
        SettingsStore settings(dir.filePath("s.ini"));
        Session session(resources, settings, SessionFolders{dir.path() + '/', dir.path() + "/local/", {}});
        session.create({}, SessionEnvironment{"", "tester", "ENG"});
        session.activate();

        QToolButton button;
        DeliveryDateController::Sources sources;
        sources.input = [] {
            DeliveryButtonInput input;
            input.hasFocusedRow = true;
            input.partNo = "1001";
            input.kindCode = "F";
            input.editId1 = "KSC-10-F";
            input.quantityText = "5";
            return input;
        };
        QString error;
        // Keeps any error the controller reports, so the test can require that there is none.
        sources.showError = [&error](const QString& message) { error = message; };
        DeliveryDateController controller(std::make_unique<SessionDeliverySource>(session), &button, sources);
        ScriptedTransport transport;
        controller.setTransport(&transport);
        button.click();
        QCOMPARE(error, QString());
        QCOMPARE(transport.requests.size(), 1);
        // Both the customer set above and the row's edit id must reach the request body.
        QVERIFY(transport.requests.first().body.contains("4711"));
        QVERIFY(transport.requests.first().body.contains("KSC-10-F"));
        // Date, a blank, then the price, which this user does not see.
        QCOMPARE(button.text(), QLocale().toString(QDate(2026, 12, 24), QLocale::ShortFormat) + " ");
        QVERIFY(button.font().bold());
    }
};

KESTRIX_QTEST_MAIN(DeliveryButtonTest)
#include "test_deliverybutton.moc"
