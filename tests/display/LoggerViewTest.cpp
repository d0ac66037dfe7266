/*
 * Feeds a bare chart view, without the program's frame, with hand-made mouse events and checks the
 * read-out texts, cursor line, zoom cut, channel dialog, titles and redraws. A test first fills
 * the record table in the global gInfo, then calls Draw, which renders the chart and keeps its
 * plot rectangle, and then aims the pointer by that rectangle. The view reads and changes the same
 * gInfo, so a zoom shows up there as a smaller LOGNUM. Since gInfo outlives each test, the fixture
 * puts the mode and state flags back before it shows the view.
 */
#include "ChartFixture.h"

#include "app/ShowChannelDlg.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "display/ChartTexts.h"
#include "display/LoggerView.h"
#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Mouse events as the window system delivers them to the view.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    // Qt reports the buttons still held after the event, so a release must not list the button
    // that has just gone up.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    // sendEvent delivers at once, so a test can check the view's state on the next line without
    // running the event loop.
    QApplication::sendEvent(w, &event);
}
void Move(QWidget* w, QPoint at, Qt::MouseButton held = Qt::NoButton) {
    // A move is not caused by a button: Qt expects NoButton as the cause, and a drag shows only in
    // the held buttons.
    QMouseEvent event(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
void Click(QWidget* w, QPoint at, Qt::MouseButton button) {
    Mouse(w, QEvent::MouseButtonPress, at, button);
    Mouse(w, QEvent::MouseButtonRelease, at, button);
}
// The move between press and release carries the held left button; without it this would be two
// clicks' halves at different places, not a drag.
void Drag(QWidget* w, QPoint from, QPoint to) {
    Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Move(w, to, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

class LoggerView : public ::testing::Test {
  protected:
    LoggerView() {
        gInfo.m_bRealtime = 0;
        // ClickWithoutMovementAndRealtimeDoNotZoom ends with this at 4, which would block the zoom
        // in a test run after it in the same process.
        gInfo.m_opState = 0;
        gInfo.m_bDownloading = 0;
        gInfo.m_bStatsPending = 0;
        gInfo.m_bChartBusy = 0;
        gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
        // Tests rely on this size: the resize test expects a picture 1000 pixels wide, and the
        // test without records reads the pixel at 500, 400.
        view.resize(1000, 700);
        view.show();
        QApplication::processEvents();
    }
    // A failed ASSERT leaves only this helper, not the calling test. The plot member is a copy
    // from the last Draw, so a test that needs newer edges has to call Draw again.
    void Draw() {
        view.DrawDiagram();
        plot = view.PlotRect();
        ASSERT_FALSE(plot.IsNull());
    }
    int Middle() const { return (plot.top + plot.bottom) / 2; }

    // Members are destroyed in reverse order, so the folder and the prompt recorder outlive the
    // view.
    TempProgramFolder home;
    PromptsRecorder prompts;
    CLoggerView view;
    ChartRect plot;
};

// Five temperature channels; channel 1 with two decimals.
void MakeFiveChannelChart() {
    MakeThreeChannelChart();
    // Each channel has its own band: record 50 of channel 1 holds 12 + 1 + 0.5 = 13.5.
    FillRecords(5, 100, 60, [](uint32_t r, int c) { return float(12 + c + r / 100.0); });
    for (int c = 0; c < 5; ++c)
        SetChannel(c, {0, "oC", "Temp(oC)", c == 1 ? 2 : 1});
    SetChannelStats();
}

} // namespace

TEST_F(LoggerView, ReadoutFollowsThePointer) {
    MakeThreeChannelChart();
    // Pane 2 holds the time and pane 3 + c the value of channel c, so this second decimal must
    // appear in pane 4 alone.
    gInfo.CHDECIMAL[1] = 2;
    Draw();
    // The right edge reads the last record, not one past it.
    Move(&view, QPoint(plot.right, Middle()));
    // At the right edge the division by the record width gives 100, one more than the last index,
    // so the index has to be held at 99.
    EXPECT_EQ(view.ReadoutText(2), StampText(gInfo.LOGTIME[99]));
    EXPECT_EQ(view.ReadoutText(3), QString::asprintf("%3.1f oC", gInfo.LOGDATA[99][0]));
    EXPECT_EQ(view.ReadoutText(4), QString::asprintf("%3.2f oC", gInfo.LOGDATA[99][1]));
    EXPECT_EQ(view.ReadoutText(5), QString::asprintf("%3.1f oC", gInfo.LOGDATA[99][2]));
    // Sixteen channel panes run from 3 to 18; those without a channel show dashes.
    for (int pane = 6; pane <= 18; ++pane)
        EXPECT_EQ(view.ReadoutText(pane), "---") << pane;
    EXPECT_EQ(view.CursorLine().x(), plot.right);
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);

    // The left edge reads the first record; x maps by whole records.
    Move(&view, QPoint(plot.left, Middle()));
    EXPECT_EQ(view.ReadoutText(2), "2024-03-01 10:00:00");
    const double perRecord = (plot.right - plot.left) / 100.0;
    // The extra pixel keeps int() from landing in the record before. With 8.5 pixels per record,
    // 37 * 8.5 = 314.5 would be cut to 314, still record 36, while 315 is in record 37.
    Move(&view, QPoint(plot.left + int(37 * perRecord + 1), Middle()));
    EXPECT_EQ(view.ReadoutText(2), StampText(gInfo.LOGTIME[37]));

    // Outside the plot: no line, no new read-out.
    Move(&view, QPoint(plot.left - 5, Middle()));
    // An x of 0 stands for no cursor line. The texts of the last record read stay, as the next
    // check shows.
    EXPECT_EQ(view.CursorLine().x(), 0);
    EXPECT_EQ(view.ReadoutText(2), StampText(gInfo.LOGTIME[37]));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LoggerView, SixteenChannelsFillEveryPaneAndNoMore) {
    MakeThreeChannelChart();
    // The value equals the channel number, so a text in the wrong pane shows at once. Channel 16,
    // the seventeenth, would fall on pane 19.
    FillRecords(17, 10, 60, [](uint32_t, int c) { return float(c); });
    for (int c = 0; c < 17; ++c)
        SetChannel(c, {0, "oC", "Temp(oC)", 1});
    Draw();
    Move(&view, QPoint(plot.left + 1, Middle()));
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(view.ReadoutText(3 + c), QString::asprintf("%3.1f oC", double(c)));
    EXPECT_TRUE(view.ReadoutText(19).isNull()); // the brand pane is never written
}

TEST_F(LoggerView, StripReadoutAndZoomGoByTime) {
    SetIdentity();
    // Two kinds; a two-hour gap after record 29.
    FillRecords(
        2, 60, 60, [](uint32_t r, int c) { return float(c == 0 ? 20 + r % 5 : 50 + r % 7); }, 29, 7200);
    SetChannel(0, {0, "oC", "Temp(oC)", 1});
    SetChannel(1, {1, "%RH", "Humi(%RH)", 1});
    SetChannelStats();
    gInfo.DIAGRAMMODE = 4;
    gInfo.CHAXISMAX[0] = 25, gInfo.CHAXISMIN[0] = 15, gInfo.CHAXISSTEP[0] = 2;
    gInfo.CHAXISMAX[1] = 60, gInfo.CHAXISMIN[1] = 40, gInfo.CHAXISSTEP[1] = 4;
    Draw();
    // Halfway across lies inside the gap: the record before it is read,
    // where an index mapping would name record 30.
    const int half = (plot.left + plot.right) / 2;
    Move(&view, QPoint(half, Middle()));
    EXPECT_EQ(view.ReadoutText(2), StampText(gInfo.LOGTIME[29]));

    // A drag from the middle of the gap to the right edge keeps the 30
    // records after the gap.
    Drag(&view, QPoint(half, Middle()), QPoint(plot.right, Middle()));
    // Records 30 to 59 remain, and the first of them becomes index 0.
    EXPECT_EQ(gInfo.LOGNUM, 30u);
    EXPECT_EQ(StampText(gInfo.LOGTIME[0]), "2024-03-01 12:30:00");
}

TEST_F(LoggerView, ZoomCutsTheTableToTheDraggedRecords) {
    MakeThreeChannelChart();
    Draw();
    const double perRecord = (plot.right - plot.left) / 100.0;
    // Kept before the drag, because the cut moves record 20 to index 0.
    const float record20 = gInfo.LOGDATA[20][1];
    const int x1 = plot.left + int(20 * perRecord + 1), x2 = plot.left + int(60 * perRecord + 1);
    // The band is dragged right to left: the ends are ordered.
    Drag(&view, QPoint(x2, Middle()), QPoint(x1, Middle() - 40));
    // The start record is kept and the end record is not: 60 - 20 = 40, records 20 to 59.
    EXPECT_EQ(gInfo.LOGNUM, 40u);
    EXPECT_EQ(gInfo.LOGDATA[0][1], record20);
    EXPECT_FALSE(view.Dragging());
    // The statistics follow the cut.
    EXPECT_LE(gInfo.CHMAX[1], 16.25f);
    EXPECT_EQ(view.PlotRect().right, plot.right);
}

TEST_F(LoggerView, ClickWithoutMovementAndRealtimeDoNotZoom) {
    MakeThreeChannelChart();
    Draw();
    Click(&view, QPoint(plot.left + 50, Middle()), Qt::LeftButton);
    // A band without width selects nothing, so all 100 records stay.
    EXPECT_EQ(gInfo.LOGNUM, 100u);
    // The next move draws the cursor line again.
    Move(&view, QPoint(plot.left + 60, Middle()));
    EXPECT_EQ(view.CursorLine().x(), plot.left + 60);

    gInfo.m_bRealtime = 1;
    Move(&view, QPoint(plot.left + 70, Middle()));
    EXPECT_EQ(view.CursorLine().x(), 0);
    Drag(&view, QPoint(plot.left + 10, Middle()), QPoint(plot.left + 300, Middle()));
    EXPECT_EQ(gInfo.LOGNUM, 100u);
    // Real time is switched off again so that the next drag is refused because of m_opState alone.
    gInfo.m_bRealtime = 0;
    gInfo.m_opState = 4;
    Drag(&view, QPoint(plot.left + 10, Middle()), QPoint(plot.left + 300, Middle()));
    EXPECT_EQ(gInfo.LOGNUM, 100u);
}

TEST_F(LoggerView, RightClickOutsideChoosesChannels) {
    MakeThreeChannelChart();
    Draw();
    // Three channels: nothing to choose.
    Click(&view, QPoint(5, 5), Qt::RightButton);
    EXPECT_TRUE(prompts.dialogsRun.empty());

    MakeFiveChannelChart();
    Draw();
    // The script plays the user: it works on the open dialog, and the value it returns is the
    // dialog's result.
    prompts.dialogScripts.push_back([](QDialog* dialog) {
        auto* dlg = static_cast<CShowChannelDlg*>(dialog);
        EXPECT_TRUE(dlg->ChannelBox(1)->isChecked());
        dlg->ChannelBox(1)->setChecked(false);
        return int(QDialog::Accepted);
    });
    Click(&view, QPoint(5, 5), Qt::RightButton);
    ASSERT_EQ(prompts.dialogsRun.size(), 1u);
    EXPECT_EQ(prompts.dialogsRun[0], "QuendaShowChannelDlg");
    EXPECT_EQ(gInfo.CHSHOW[1], 0);
    EXPECT_EQ(gInfo.CHSHOW[0], 1);
    EXPECT_TRUE(prompts.shown.empty());

    // Every box cleared: refused with the message, the choice stays.
    prompts.dialogScripts.push_back([](QDialog* dialog) {
        auto* dlg = static_cast<CShowChannelDlg*>(dialog);
        for (int i = 0; i < 8; ++i)
            dlg->ChannelBox(i)->setChecked(false);
        return int(QDialog::Accepted);
    });
    Click(&view, QPoint(5, 5), Qt::RightButton);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "The channels cannot be null.");
    // The choice of the first dialog is still in force: channel 0 shown, channel 1 hidden.
    EXPECT_EQ(gInfo.CHSHOW[0], 1);
    EXPECT_EQ(gInfo.CHSHOW[1], 0);

    // Cancel changes nothing; inside the plot no dialog opens.
    prompts.dialogScripts.push_back([](QDialog* dialog) {
        static_cast<CShowChannelDlg*>(dialog)->ChannelBox(0)->setChecked(false);
        return int(QDialog::Rejected);
    });
    Click(&view, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(gInfo.CHSHOW[0], 1);
    Click(&view, QPoint(plot.left + 10, Middle()), Qt::RightButton);
    // Three clicks outside the plot opened three dialogs; the click inside added none.
    EXPECT_EQ(prompts.dialogsRun.size(), 3u);
}

TEST_F(LoggerView, RedrawRequestsAndTitles) {
    MakeThreeChannelChart();
    gInfo.m_strFileName = "ABCDEFGHIJ_20240301_1139.qnda";
    // Code 30 gives the real-time title, while 20 and 25 below give the file name. The request
    // also draws, since the plot is there without a call to Draw.
    EXPECT_EQ(view.OnRedrawRequest(0, 30), 1);
    EXPECT_EQ(view.windowTitle(), "Realtime");
    EXPECT_FALSE(view.PlotRect().IsNull());
    EXPECT_EQ(view.OnRedrawRequest(0, 20), 1);
    EXPECT_EQ(view.windowTitle(), "ABCDEFGHIJ_20240301_1139.qnda");
    EXPECT_EQ(view.OnRedrawRequest(0, 25), 1);
    EXPECT_EQ(view.windowTitle(), "ABCDEFGHIJ_20240301_1139.qnda");
}

TEST_F(LoggerView, ResizesRedrawOnceWhenTheySettle) {
    MakeThreeChannelChart();
    gInfo.m_strFileName = "ABCDEFGHIJ_20240301_1139.qnda";
    Draw();
    for (int w = 1010; w <= 1050; w += 10) {
        view.resize(w, 700);
        QApplication::processEvents();
    }
    // Meanwhile the old picture stays.
    EXPECT_EQ(gInfo.m_bResizePending, 1);
    EXPECT_EQ(view.ChartImage().width(), 1000);
    // The delayed redraw needs a running event loop; a plain sleep would block it and leave the
    // pending flag set.
    QEventLoop wait;
    QTimer::singleShot(150, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(gInfo.m_bResizePending, 0);
    EXPECT_EQ(view.ChartImage().width(), 1050);
    EXPECT_EQ(view.windowTitle(), "ABCDEFGHIJ_20240301_1139.qnda");
}

TEST_F(LoggerView, NothingIsDrawnDuringADownload) {
    MakeThreeChannelChart();
    Draw();
    const QImage before = view.ChartImage();
    // A message handler is a plain function pointer, so its lambda cannot capture; a static list
    // can be used without a capture.
    static QStringList lines;
    lines.clear();
    EnableDiagnosticOutput(true);
    auto old = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; });
    gInfo.m_bDownloading = 1;
    // A changed value makes sure that a redraw, if one happened, would differ from the saved
    // picture.
    gInfo.LOGDATA[50][0] = 29;
    view.DrawDiagram();
    qInstallMessageHandler(old);
    EnableDiagnosticOutput(false);
    gInfo.m_bDownloading = 0;
    EXPECT_EQ(view.ChartImage(), before);
    EXPECT_TRUE(lines.contains("DrawDiagram: Downloading data!")) << lines.join('|').toStdString();
}

TEST_F(LoggerView, NoRecordsLeaveTheViewWhiteWithoutPlot) {
    MakeThreeChannelChart();
    Draw();
    // A chart was drawn first, so the test also proves that the old plot rectangle is dropped.
    gInfo.LOGNUM = 0;
    view.DrawDiagram();
    EXPECT_TRUE(view.PlotRect().IsNull());
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(500, 400), QColor(Qt::white));
    Move(&view, QPoint(500, 400));
    EXPECT_TRUE(view.ReadoutText(2).isNull());
}

TEST_F(LoggerView, PendingStatisticsAreComputedBeforeDrawing) {
    MakeThreeChannelChart();
    const float maximum = gInfo.CHMAX[0];
    // A maximum that no record has: it can only be put right by computing the statistics again.
    gInfo.CHMAX[0] = -99;
    gInfo.m_bStatsPending = 1;
    Draw();
    EXPECT_EQ(gInfo.m_bStatsPending, 0);
    EXPECT_FLOAT_EQ(gInfo.CHMAX[0], maximum);
}
