/*
 * Tests the offline configuration path: reading the offline configurator's JSON answer, building
 * and updating the call XML from its embedded template, and loading the configurator and
 * material-information components as plug-ins from a folder. The fixture installs test components
 * of both kinds, and each must be initialised before it is called. Failures arrive as ServiceError
 * or PluginLoadError, which message() turns into text so tests can compare them.
 */
#include "integration/offlinecallxml.h"
#include "integration/offlinecomponents.h"
#include "services/materialinfo.h"
#include "services/orderid.h"
#include "testcomponents.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kx;
using ::testing::HasSubstr;

namespace {

// Passes no previous call and no head material number, with country gb and language en. Note that
// the second code comes before the first in buildOfflineCallXml's arguments.
QString callFor(const QString& code1, const QString& code2 = {})
{
    return buildOfflineCallXml({}, {}, code2, code1, QStringLiteral("gb/en"));
}

// Returns the ServiceError text, the PluginLoadError text prefixed with "load: ", or "no error"
// when nothing is thrown. Other exceptions pass through.
std::string message(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ServiceError& e) {
        return e.message().toStdString();
    } catch (const PluginLoadError& e) {
        return "load: " + e.message().toStdString();
    }
    return "no error";
}

// The offline path never touches the network.
struct NoNetwork final : HttpTransport
{
    // Any send throws, so a query that reached the network would end in an error instead of an
    // answer.
    HttpResponse send(const HttpRequest&) override { throw ServiceError(QStringLiteral("network used")); }
};

struct InstalledComponents : ::testing::Test
{
    // A failed install stops the test before any component is loaded.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(test::installTestConfigurator(folder.path()));
        ASSERT_TRUE(test::installTestMis(folder.path()));
    }
    QTemporaryDir folder;
};

} // namespace

TEST(OfflineAnswer, ReadsStatusMessageItemsAndErrors)
{
    // A null itemsXml reads as empty, and an empty message with no errors gives empty text.
    const OfflineAnswer empty =
        parseOfflineAnswer(R"({"status":0,"message":"","itemsXml":null,"errors":[]})");
    EXPECT_EQ(empty.status, 0);
    EXPECT_TRUE(empty.itemsXml.isEmpty());
    EXPECT_TRUE(empty.messageText.isEmpty());

    const OfflineAnswer failed =
        parseOfflineAnswer(R"({"status":2,"message":"M","itemsXml":"<I/>","errors":["E1","E2"]})");
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.itemsXml, QStringLiteral("<I/>"));
    // The text is the message, then "Errors: " and each error, every part followed by CRLF.
    EXPECT_EQ(failed.messageText, QStringLiteral("M\r\nErrors: E1\r\nE2\r\n"));
}

TEST(OfflineAnswer, UnreadableAnswersNameTheAnswer)
{
    // Every field must have its exact JSON type. A string or fractional status, a non-string
    // message, a numeric itemsXml, a non-string error or a missing errors key is refused, like
    // text that is not a JSON object. The error quotes the raw answer.
    for (const char* answer :
         {"", "not json", "[1]", R"({"status":"0","message":"","itemsXml":null,"errors":[]})",
          R"({"status":1.5,"message":"","itemsXml":null,"errors":[]})",
          R"({"status":0,"message":3,"itemsXml":null,"errors":[]})",
          R"({"status":0,"message":"","itemsXml":5,"errors":[]})",
          R"({"status":0,"message":"","itemsXml":null,"errors":[7]})",
          R"({"status":0,"message":"","itemsXml":null})"}) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(message([&] { parseOfflineAnswer(QString::fromUtf8(answer)); }),
                  std::string("Error processing configuration result: ") + answer);
    }
}

TEST(OfflineCallXml, FillsTheEmbeddedTemplateAndRemovesEmptyElements)
{
    // "ae/en" is split into country ae and GUI language en.
    const QString xml = buildOfflineCallXml({}, QStringLiteral("8800101"), QString(),
                                            QStringLiteral("QX-40-100-A"), QStringLiteral("ae/en"));
    EXPECT_THAT(xml.toStdString(), HasSubstr("<CALLERID>KXP_OFF</CALLERID>"));
    EXPECT_THAT(xml.toStdString(), HasSubstr("<COUNTRY>ae</COUNTRY>"));
    EXPECT_THAT(xml.toStdString(), HasSubstr("<LANGUAGE_GUI>en</LANGUAGE_GUI>"));
    EXPECT_THAT(xml.toStdString(), HasSubstr("<TYPEFINDING>Y</TYPEFINDING>"));
    EXPECT_THAT(xml.toStdString(), HasSubstr("<HEADMATNO>8800101</HEADMATNO>"));
    EXPECT_THAT(xml.toStdString(), HasSubstr("<ORDERCODE_01>QX-40-100-A</ORDERCODE_01>"));
    // Empty values remove their elements; the empty control block stays.
    EXPECT_FALSE(xml.contains(QLatin1String("ORDERCODE_02")));
    EXPECT_FALSE(xml.contains(QLatin1String("KNOWLEDGEBASE")));
    EXPECT_FALSE(xml.contains(QLatin1String("<VIEW")));
    // No XML declaration is written.
    EXPECT_FALSE(xml.contains(QLatin1String("<?xml")));
    // Values are escaped, never taken as markup.
    const QString odd = callFor(QStringLiteral("A<B&C"));
    EXPECT_THAT(odd.toStdString(), HasSubstr("A&lt;B&amp;C"));
}

TEST(OfflineCallXml, TheNextCallBuildsOnThePreviousOne)
{
    const QString first = buildOfflineCallXml({}, {}, {}, QStringLiteral("QX-1"), QStringLiteral("gb/en"));
    // The second call starts from the first call's output, from which ORDERCODE_02 had already
    // been removed.
    const QString second = buildOfflineCallXml(first, {}, QStringLiteral("QY-2"), QStringLiteral("QX-1"),
                                               QStringLiteral("gb/en"));
    // ORDERCODE_02 was removed by the first call and comes back as the last child of SD_ITEM.
    const qsizetype control = second.indexOf(QLatin1String("<CONFIG_CONTROL"));
    const qsizetype code2 = second.indexOf(QLatin1String("<ORDERCODE_02>QY-2</ORDERCODE_02>"));
    ASSERT_GE(control, 0);
    ASSERT_GE(code2, 0);
    EXPECT_GT(code2, control);
    EXPECT_LT(code2, second.indexOf(QLatin1String("</SD_ITEM>")));
}

TEST(OfflineCallXml, ReplacesTheValveTerminalCodeAndRejectsBrokenTemplates)
{
    // Only the exact code "YVTEM-MP-C" is replaced by "YVTEM-MP"; "YVTEM-MP-CX" stays as it is.
    EXPECT_THAT(callFor(QStringLiteral("YVTEM-MP-C")).toStdString(),
                HasSubstr("<ORDERCODE_01>YVTEM-MP</ORDERCODE_01>"));
    EXPECT_THAT(callFor(QStringLiteral("YVTEM-MP-CX")).toStdString(),
                HasSubstr("<ORDERCODE_01>YVTEM-MP-CX<"));
    // Text that is not well-formed fails with one message. A well-formed document with another
    // root fails with the "cannot update" message.
    EXPECT_EQ(message([] { buildOfflineCallXml(QStringLiteral("<broken"), {}, {}, {}, {}); }),
              "Invalid call XML");
    EXPECT_EQ(message([] { buildOfflineCallXml(QStringLiteral("<Other/>"), {}, {}, {}, {}); }),
              "Invalid call XML, cannot update");
}

TEST_F(InstalledComponents, ConfigureAnswersConfiguredOrCancelled)
{
    OfflineComponents components(folder.path());
    EXPECT_TRUE(components.configuratorInstalled());
    components.initOfflineConfigurator();
    QString items;
    // Configuring returns true and fills items. The lower-case codes come back upper-case, with
    // material number 8800102.
    ASSERT_TRUE(components.runOfflineConfigurator(
        callFor(QStringLiteral("qy-40-250-a"), QStringLiteral("qy-2")), items));
    const ItemsXmlArticle article = readItemsXml(items);
    EXPECT_EQ(article.matNo, QStringLiteral("8800102"));
    EXPECT_EQ(article.orderCode1, QStringLiteral("QY-40-250-A"));
    EXPECT_EQ(article.orderCode2, QStringLiteral("QY-2"));

    QString unchanged = QStringLiteral("<Items/>");
    // A cancelled configuration returns false and leaves items untouched.
    EXPECT_FALSE(components.runOfflineConfigurator(callFor(QStringLiteral("QX-CANCEL")), unchanged));
    EXPECT_EQ(unchanged, QStringLiteral("<Items/>"));
}

TEST_F(InstalledComponents, CheckAnswersConsistentCorrectedOrNotConsistent)
{
    OfflineComponents components(folder.path());
    components.initOfflineConfigurator();
    struct Case
    {
        const char* code;
        bool consistent;
        const char* corrected;
        const char* matNo;
    };
    // A valid code is consistent and unchanged. A lower-case code is consistent once corrected to
    // upper case. "QX-?-100-A" is not consistent, yet its corrected code QX-0-100-A is still
    // written into items.
    for (const Case& c : {Case{"QX-40-100-A", true, "QX-40-100-A", "8800101"},
                          Case{"qy-40-100-a", true, "QY-40-100-A", "8800102"},
                          Case{"QX-?-100-A", false, "QX-0-100-A", "8800101"}}) {
        SCOPED_TRACE(c.code);
        QString items;
        EXPECT_EQ(components.checkOfflineConfiguration(callFor(QString::fromLatin1(c.code)), items, false,
                                                       false, false),
                  c.consistent);
        EXPECT_EQ(readItemsXml(items).orderCode1, QLatin1String(c.corrected));
        EXPECT_EQ(readItemsXml(items).matNo, QLatin1String(c.matNo));
    }
}

TEST_F(InstalledComponents, FailingAnswersRaiseTheirMessages)
{
    OfflineComponents components(folder.path());
    components.initOfflineConfigurator();
    QString items;
    const auto configure = [&](const char* code) {
        return message([&] { components.runOfflineConfigurator(callFor(QString::fromLatin1(code)), items); });
    };
    const auto check = [&](const char* code) {
        return message([&] {
            components.checkOfflineConfiguration(callFor(QString::fromLatin1(code)), items, true, true, true);
        });
    };
    // An error status yields the answer's message text, errors included.
    EXPECT_EQ(configure("QX-FAIL"), "Unexpected error during configuration: Knowledge base not available\r\n"
                                    "Errors: E1 knowledge base missing\r\nE2 licence expired\r\n");
    // An unknown status is quoted by number.
    EXPECT_EQ(configure("QX-STATUS7"), "Unexpected status during configuration: 7");
    // An answer that cannot be read is quoted raw.
    EXPECT_EQ(configure("QX-GARBAGE"),
              "Error processing configuration result: <html>Configurator busy</html>");
    // An exception inside the component becomes this ServiceError.
    EXPECT_EQ(configure("QX-CRASH"),
              "The offline configurator failed: access violation inside the configurator");
    // A cancelled check and a "not consistent" configure are statuses the other call never gives.
    EXPECT_EQ(check("QX-CANCEL"), "Unexpected status during configuration: 1");
    // rfind with position 0 checks only that the message starts with this prefix.
    EXPECT_EQ(check("QX-FAIL").rfind("Unexpected error during configuration: ", 0), 0u);
    // After a failing call the component still answers.
    EXPECT_TRUE(components.runOfflineConfigurator(callFor(QStringLiteral("QX-1")), items));
}

TEST_F(InstalledComponents, MaterialInformationIsActivatedOnEveryInit)
{
    OfflineComponents components(folder.path());
    // Querying before initOfflineMis fails with this message.
    EXPECT_EQ(message([&] { components.queryOfflineMis(QStringLiteral("<Envelope/>")); }),
              "MisOffline not initialized");
    components.initOfflineMis();
    NoNetwork network;
    const QString answer =
        queryMaterialInfo(network, ServiceConfig{}, QString(), QStringLiteral("qy-40-100-a"), QString(), true,
                          [&](const QString& request) { return components.queryOfflineMis(request); });
    EXPECT_THAT(answer.toStdString(), HasSubstr("<Optimal>000008800102</Optimal>"));
    EXPECT_THAT(answer.toStdString(), HasSubstr("<Part1>QY-40-100-A</Part1>"));
    // A component that throws makes the answer ERROR, as every offline failure does.
    EXPECT_EQ(queryMaterialInfo(network, ServiceConfig{}, QString(), QStringLiteral("QX-CRASH"), QString(),
                                true,
                                [&](const QString& request) { return components.queryOfflineMis(request); }),
              QStringLiteral("ERROR"));
}

TEST_F(InstalledComponents, MissingOrForeignLibrariesAreReported)
{
    QTemporaryDir empty;
    // A folder without the component reports it as not installed. Loading it throws
    // PluginLoadError.
    OfflineComponents missing(empty.path());
    EXPECT_FALSE(missing.configuratorInstalled());
    EXPECT_THAT(message([&] { missing.initOfflineConfigurator(); }), HasSubstr("load: The component "));
    EXPECT_EQ(message([&] {
                  QString items;
                  missing.runOfflineConfigurator(callFor(QStringLiteral("QX-1")), items);
              }),
              "CppOffline not initialized");

    // The material information's library where the configurator belongs: a plug-in of another kind.
    QTemporaryDir wrong;
    // Each component's place receives the other component's plug-in. Loading succeeds but the
    // interface does not match, so each init leaves its component uninitialised instead of raising
    // a load error.
    ASSERT_TRUE(test::installTestComponent(
        wrong.path(), QStringLiteral("OfflineMis"), QStringLiteral("NorvaneOfflineMisApi"),
        QStringLiteral("OfflineConfigurationStarter"), QStringLiteral("NorvaneOfflineConfigStarter")));
    ASSERT_TRUE(test::installTestComponent(wrong.path(), QStringLiteral("OfflineConfigurationStarter"),
                                           QStringLiteral("NorvaneOfflineConfigStarter"),
                                           QStringLiteral("OfflineMis"),
                                           QStringLiteral("NorvaneOfflineMisApi")));
    OfflineComponents foreign(wrong.path());
    EXPECT_EQ(message([&] { foreign.initOfflineConfigurator(); }), "CppOffline not initialized");
    EXPECT_EQ(message([&] { foreign.initOfflineMis(); }), "MisOffline not initialized");

    // A file that is no library at all.
    QTemporaryDir broken;
    QDir(broken.path()).mkpath(QStringLiteral("OfflineConfigurationStarter"));
    // A file with the expected library name counts as installed even though loading it fails.
    QFile file(broken.path() + QStringLiteral("/OfflineConfigurationStarter/NorvaneOfflineConfigStarter.so"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    OfflineComponents notLibrary(broken.path());
    EXPECT_TRUE(notLibrary.configuratorInstalled());
    EXPECT_THAT(message([&] { notLibrary.initOfflineConfigurator(); }), HasSubstr("load: "));
}
