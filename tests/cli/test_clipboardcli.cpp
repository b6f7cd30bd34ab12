// kestrix-cli clipboard: the row the clipboard monitor shows for a copied text.

#include "cli/runner.h"
#include "clitestbase.h"
#include "qtprinters.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace kx;

class ClipboardCliTest : public test::CliTestBase
{
};

TEST_F(ClipboardCliTest, PrintsTheRowTheMonitorShows)
{
    struct Case
    {
        QString copied;
        const char* row; // nullptr: not found
    };
    const Case cases[] = {
        {"0000100", "100\tKSC-10\tCylinder\t1\t\tA\n"},    // leading zeros removed
        {"2\t100\r\n", "100\tKSC-10\tCylinder\t1\t\tA\n"}, // a running number before the TAB
        {"12345\t100", nullptr},                           // TAB at position 6: "12345100"
        {"ksc 10", "100\tKSC-10\tCylinder\t1\t\tA\n"},
        {"(KSC-10-F)", "1001\tKSC-10-F\tValve (Size of pack:24)\t1\tF\tF\n"},
        {"*YZ-18-250-A", "12\tXYZ-18-    -A\tSensor\t1\tX\tX\n"}, // "*" read as "X"
        {QString(398, u'1'), nullptr},                            // read, but no such article
        {QString(399, u'1'), nullptr},                            // 800 bytes: not read
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const int code = run({"clipboard", c.copied});
        if (c.row) {
            ASSERT_EQ(code, CliOk) << c.copied.toStdString() << errors.toStdString();
            EXPECT_EQ(output, c.row) << c.copied.toStdString();
        } else {
            EXPECT_EQ(code, CliNotFound) << c.copied.toStdString();
            EXPECT_EQ(errors, "not found\n");
        }
    }
    EXPECT_EQ(run({"clipboard"}), CliBadInput);
}

TEST_F(ClipboardCliTest, OrderIdentifierWithoutGatewayIsNotFound)
{
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(run({"clipboard", "C12345-250", "--gateway", "http://127.0.0.1:9", "--key", "K"}), CliNotFound);
    EXPECT_EQ(errors, "not found\n");
    EXPECT_LT(timer.elapsed(), 10000);
}
