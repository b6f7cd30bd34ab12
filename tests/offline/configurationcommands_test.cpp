// The configuration commands' own rules, with a host standing in for the window: the status
// look, the caption, and what the check sends for the two kinds of configurable article.

#include "../services/fakehttp.h"
#include "integration/configurationcommands.h"
#include "integration/offlinecomponents.h"
#include "search/productnodedata.h"
#include "services/json.h"
#include "services/serviceconfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

namespace {

// Stands in for the window. It records each status shown and each query selected, and holds the
// edit fields that setEditIds rewrites. The shown part number and type come from the row, and
// offline() reports false, so checks go through the transport.
struct FakeHost final : ConfigurationHost
{
    ProductNodeData row;
    QString id1, id2, length;
    bool id2Visible = true;
    QList<int> statuses;
    QStringList selected;

    const ProductNodeData* focusedRow() const override { return &row; }
    QString editId1() const override { return id1; }
    QString editId2() const override { return id2; }
    bool editId2Visible() const override { return id2Visible; }
    QString lengthText() const override { return length; }
    void setEditIds(const QString& a, const QString& b) override
    {
        id1 = a;
        id2 = b;
    }
    QString shownPartNo() const override { return row.partNo; }
    QString shownTypeCode() const override { return row.typeCode; }
    // Selection reports failure, yet the check still writes the corrected codes, as the second
    // check test shows.
    bool selectProductByQuery(const QString& query, bool) override
    {
        selected << query;
        return false;
    }
    bool orderingCodeSearch(const QString&) override { return false; }
    void showArticleDetails() override {}
    void showConfigurationStatus(int state) override { statuses << state; }
    void updateConfigureCaption() override {}
    void showOrderIdOnAppquay(const QString&) override {}
    bool selectSearchKeyWithCode(const QString&) override { return false; }
    void showInformation(const QString&, const QString&) override {}
    void showWarning(const QString&, const QString&) override {}
    bool offline() const override { return false; }
    QString columnHeader(int) const override { return {}; }
    ConfigurationLanguage language() const override { return {}; }
};

// The call document a consistency request carries.
QString sentCall(const HttpRequest& request)
{
    // The request body is JSON whose callXml field holds the call document. A missing field reads
    // as empty.
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("callXml")).toString();
}

} // namespace

// Only states 0, 1 and 2 have a look, each with its own font colour and image index. Anything
// else, including 3 and -1, yields nothing.
TEST(ConfigurationStatus, ColoursAndImagesOfTheThreeStates)
{
    struct Case
    {
        int state;
        QRgb colour;
        int image;
    };
    for (const Case& c : {Case{0, qRgb(0xFF, 0x96, 0x00), 9}, Case{1, qRgb(0x00, 0x96, 0x3C), 11},
                          Case{2, qRgb(0xD0, 0x00, 0x19), 10}}) {
        const auto look = configurationStatusLook(c.state);
        ASSERT_TRUE(look.has_value()) << c.state;
        EXPECT_EQ(look->fontColour, c.colour);
        EXPECT_EQ(look->imageIndex, c.image);
    }
    EXPECT_FALSE(configurationStatusLook(3).has_value());
    EXPECT_FALSE(configurationStatusLook(-1).has_value());
}

TEST(ConfigurationStatus, CaptionShowsTheCodeToConfigure)
{
    const QString prefix = QStringLiteral(" Configure");
    // The caption is the prefix, then the first code, then "|" and the second code when that line
    // is visible and not empty.
    EXPECT_EQ(configureCaption(prefix, "QX-1", true, "QY-2", "TYPE"), QStringLiteral(" Configure QX-1|QY-2"));
    // A hidden second line counts as empty.
    EXPECT_EQ(configureCaption(prefix, "QX-1", false, "QY-2", "TYPE"), QStringLiteral(" Configure QX-1"));
    EXPECT_EQ(configureCaption(prefix, "QX-1", true, "", "TYPE"), QStringLiteral(" Configure QX-1"));
    // A part number in the search field: the type code says more.
    EXPECT_EQ(configureCaption(prefix, "8800101", true, "", "QX-TYPE"), QStringLiteral(" Configure QX-TYPE"));
}

TEST(ConfigurationCheck, LengthArticlesSendTheirTypeCodeWithTheLength)
{
    FakeHost host;
    host.row.partNo = QStringLiteral("777001");
    host.row.kindCode = QStringLiteral("X");
    // The blank run in the type code is where the length goes: "QXL-32-    -A" with 250 becomes
    // "QXL-32-250-A".
    host.row.typeCode = QStringLiteral("QXL-32-    -A");
    host.length = QStringLiteral("250");
    host.id1 = QStringLiteral("ignored");
    host.id2 = QStringLiteral("ignored too");
    test::FakeTransport transport;
    // The service answers 400 with status false.
    transport.answer("{\"status\":\"false\"}", 400, QStringLiteral("Bad Request"));
    ServiceConfig config;
    QTemporaryDir folder;
    OfflineComponents components(folder.path());
    ConfigurationCommands commands(host, transport, config, components);
    commands.checkCurrentConfiguration();
    ASSERT_EQ(transport.requests.size(), 1u);
    const QString call = sentCall(transport.requests.at(0));
    EXPECT_TRUE(call.contains(QLatin1String("<ORDERCODE_01>QXL-32-250-A</ORDERCODE_01>")))
        << call.toStdString();
    EXPECT_FALSE(call.contains(QLatin1String("ORDERCODE_02"))) << call.toStdString();
    // A length article sends only that one code, with no second code and no head material number,
    // and its edit fields are ignored.
    EXPECT_FALSE(call.contains(QLatin1String("HEADMATNO")));
    // The service refused (400): red, codes as they were.
    EXPECT_EQ(host.statuses, QList<int>{2});
    EXPECT_EQ(host.id1, QStringLiteral("ignored"));

    // Ordinary articles are no matter for the check.
    host.row.kindCode.clear();
    commands.checkCurrentConfiguration();
    EXPECT_EQ(transport.requests.size(), 1u);
}

TEST(ConfigurationCheck, ConfigurableArticlesSendTheirTrimmedCodes)
{
    FakeHost host;
    host.row.partNo = QStringLiteral("8800101");
    host.row.kindCode = QStringLiteral("F");
    host.id1 = QStringLiteral(" QX-40-100-A ");
    host.id2 = QStringLiteral(" QY-1");
    test::FakeTransport transport;
    // Status "TRUE" in capitals counts as consistent. The answer names another material number,
    // 8800102, with new codes.
    transport.answer(
        "{\"status\":\"TRUE\",\"itemsXML\":\"<Items><Item_Norvane><MatNo>8800102</MatNo>"
        "<SAP_Configuration><OrderCode_01>QX-40-100-B</OrderCode_01><OrderCode_02>QY-2</OrderCode_02>"
        "</SAP_Configuration></Item_Norvane></Items>\"}");
    ServiceConfig config;
    QTemporaryDir folder;
    OfflineComponents components(folder.path());
    ConfigurationCommands commands(host, transport, config, components);
    commands.checkCurrentConfiguration();
    const QString call = sentCall(transport.requests.at(0));
    EXPECT_TRUE(call.contains(QLatin1String("<ORDERCODE_01>QX-40-100-A</ORDERCODE_01>")))
        << call.toStdString();
    EXPECT_TRUE(call.contains(QLatin1String("<ORDERCODE_02>QY-1</ORDERCODE_02>")));
    // The call is built with caller id KXP, while the offline call uses KXP_OFF.
    EXPECT_TRUE(call.contains(QLatin1String("<CALLERID>KXP</CALLERID>")));
    // Consistent as another article: that article is selected and takes the corrected codes.
    EXPECT_EQ(host.selected, QStringList{QStringLiteral("8800102")});
    EXPECT_EQ(host.id1, QStringLiteral("QX-40-100-B"));
    EXPECT_EQ(host.id2, QStringLiteral("QY-2"));
    EXPECT_EQ(host.statuses, QList<int>{1});
}
