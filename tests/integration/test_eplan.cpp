/*
 * Tests the portal helpers: spotting which client executable sits under a program folder, building
 * the child-process request so the access token reaches the client only through its environment,
 * and rejecting tokens that could break a line or run too long. Each test works on plain values or
 * a temporary folder, so no client is ever started.
 */
#include "integration/eplanportal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx {
namespace {

// The former client is created first, so the kind reads Former after one pass; once the current
// client exists beside it, the kind reads Current.
TEST(EplanPortal, TheCurrentClientWinsOverTheFormerOne)
{
    QTemporaryDir dir;
    // The folder path ends in a slash because the client names are appended to it directly.
    const QString exe = dir.path() + u'/';
    EXPECT_EQ(eplanClientIn(exe), EplanClientKind::None);
    QDir().mkpath(exe + QStringLiteral("EplanDataPortal"));
    for (const char* client : {eplan::kFormerClient, eplan::kClient}) {
        QFile file(exe + QLatin1String(client));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_EQ(eplanClientIn(exe),
                  client == eplan::kClient ? EplanClientKind::Current : EplanClientKind::Former);
    }
}

TEST(EplanPortal, TheTokenTravelsOnlyInTheChildsEnvironment)
{
    // Quotes, a semicolon and a $(...) make any copy of the token in the argument list easy to
    // spot.
    const QString token = QStringLiteral("pat-\"quoted\";$(secret)");
    const ProcessStarter::Request request =
        eplanClientRequest(QStringLiteral("/opt/kx/"), token, QStringLiteral("AddToBasket"),
                           eplanPartsText({QStringLiteral("A"), QStringLiteral("B\"1")}));
    EXPECT_EQ(request.program, QStringLiteral("/opt/kx/EplanDataPortal/EplanDataPortalAPI"));
    // Every part is followed by a semicolon, so "A" and "B\"1" become "-A;B\"1;" with the quote
    // passed through unchanged.
    EXPECT_EQ(request.arguments, (QStringList{QStringLiteral("/Methode"), QStringLiteral("-AddToBasket"),
                                              QStringLiteral("/Parts"), QStringLiteral("-A;B\"1;")}));
    for (const QString& argument : request.arguments) {
        EXPECT_FALSE(argument.contains(QStringLiteral("pat-")));
    }
    EXPECT_EQ(request.environment.value(QLatin1String(eplan::kTokenVariable)), token);
    // An empty part list yields an empty string, not a lone separator.
    EXPECT_EQ(eplanPartsText({}), QString());
}

TEST(EplanPortal, TokensThatCannotBeAnAccessToken)
{
    // An empty token reports no problem, like an ordinary one.
    EXPECT_EQ(eplanTokenProblem(QStringLiteral("abc123")), QString());
    EXPECT_EQ(eplanTokenProblem(QString()), QString());
    // Newline and carriage return are rejected, so a token can never add a line to what it is
    // written into.
    EXPECT_FALSE(eplanTokenProblem(QStringLiteral("abc\n--evil")).isEmpty());
    EXPECT_FALSE(eplanTokenProblem(QStringLiteral("abc\r")).isEmpty());
    // The length limit is inclusive: a token of exactly kMaxTokenLength passes, while 10000
    // characters is reported.
    EXPECT_FALSE(eplanTokenProblem(QString(10000, u'x')).isEmpty());
    EXPECT_EQ(eplanTokenProblem(QString(eplan::kMaxTokenLength, u'x')), QString());
}

} // namespace
} // namespace kx
