/*
 * Checks ClipboardService through the application clipboard: plain text copies, line blocks, and
 * the HTML-plus-text put with its settle wait. The tests watch two markers. copyInProgress is set
 * while the clipboard signals a change. The own-change flag can be read by consumeOwnChange only
 * once, so a clipboard monitor can tell the service's own writes from other programs' writes.
 */
#include "output/clipboardservice.h"
#include "qtprinters.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kx;

TEST(ClipboardService, PlainCopyEndsWithALineBreakAndSetsTheMarkers)
{
    ClipboardService service;
    bool inProgressDuringCopy = false;
    // copyInProgress is sampled when dataChanged fires, the only moment the in-progress marker can
    // be seen set; with the service as context object, the connection ends with the service.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &service,
                     [&] { inProgressDuringCopy = service.copyInProgress(); });
    service.copyText(QStringLiteral("543210"), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "543210\r\n");
    EXPECT_TRUE(inProgressDuringCopy) << "the monitor sees the copy as running";
    EXPECT_FALSE(service.copyInProgress()) << "cleared after the copy";
    EXPECT_TRUE(service.ownChangePending());
    EXPECT_TRUE(service.consumeOwnChange());
    EXPECT_FALSE(service.consumeOwnChange()) << "consumed once";

    // Preset to true so that a false afterwards proves the handler ran and saw no copy in progress
    // for a copy made with false.
    inProgressDuringCopy = true;
    service.copyText(QStringLiteral("link"), false);
    EXPECT_FALSE(inProgressDuringCopy);
    EXPECT_FALSE(service.ownChangePending()) << "a copy left to the monitor";
}

TEST(ClipboardService, SapLinesAreCopiedAtOnceWithBothMarkers)
{
    ClipboardService service;
    service.copyLines(QStringLiteral("A\r\n\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "A\r\n\r\n");
    EXPECT_TRUE(service.consumeOwnChange());
}

TEST(ClipboardService, BothFormatsAndAWaitThatKeepsDispatching)
{
    ClipboardService service;
    // A 200 ms settle against a 20 ms timer: elapsed of at least 190 allows timer slack, and
    // timerRan shows the wait runs the event loop rather than sleeping.
    service.setSettleMilliseconds(200);
    bool timerRan = false;
    QTimer::singleShot(20, [&] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    service.putHtmlAndText(QStringLiteral("text\r\n"), QByteArray("<b>Zyl\xC3\xA4nder</b>"));
    EXPECT_GE(clock.elapsed(), 190);
    EXPECT_TRUE(timerRan) << "events are dispatched during the wait";
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->data(QStringLiteral("text/html")), QByteArray("<b>Zyl\xC3\xA4nder</b>"));
    EXPECT_EQ(mime->text(), "text\r\n");
    EXPECT_TRUE(service.consumeOwnChange());
    // A fresh service settles for 1500 ms by default.
    EXPECT_EQ(ClipboardService().settleMilliseconds(), 1500);

    // A zero settle keeps this second put from waiting.
    service.setSettleMilliseconds(0);
    service.putHtmlAndText(QStringLiteral("only text"), QByteArray());
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasHtml())
        << "an empty HTML buffer is not offered";
}
