// The chart view in the started program: the read-out in the frame's status
// bar, the frame's title, the zoom through the frame and the date
// modification saving through the frame.

#include "ChartFixture.h"

#include "LoggerSimulator.h"
#include "app/DateModifyDlg.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/StatusBar.h"
#include "display/ChartRenderer.h"
#include "display/ChartTexts.h"
#include "display/LoggerView.h"
#include "support/EventLoopWait.h"
#include "support/OpenPortSampling.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

class ViewInFrame : public ::testing::Test {
  protected:
    ViewInFrame() {
        UseTestProgramFolder(home);
        started = theApp.InitInstance({"quenda"});
        frame = MainFrame();
        view = new CLoggerView(frame);
        frame->SetCentralView(view);
        QApplication::processEvents();
    }
    ~ViewInFrame() override { StopProgram(); }

    TempProgramFolder home;
    PromptsRecorder prompts;
    bool started = false;
    CMainFrame* frame = nullptr;
    CLoggerView* view = nullptr;
};

} // namespace

TEST_F(ViewInFrame, ReadoutTitleAndZoom) {
    ASSERT_TRUE(started);
    MakeThreeChannelChart();
    gInfo.m_strFileName = "ABCDEFGHIJ_20240301_1139.qnda";
    view->OnRedrawRequest(0, 20);
    EXPECT_EQ(frame->windowTitle(), "ABCDEFGHIJ_20240301_1139.qnda - Quenda");
    view->OnRedrawRequest(0, 30);
    EXPECT_EQ(frame->windowTitle(), "Realtime - Quenda");

    const ChartRect plot = view->PlotRect();
    const int y = (plot.top + plot.bottom) / 2;
    Send(view, QEvent::MouseMove, QPoint(plot.right, y), Qt::NoButton, Qt::NoButton);
    CFrameStatusBar* bar = frame->StatusBarPanes();
    EXPECT_EQ(bar->PaneText(STATUS_PANE_CURSOR_TIME), "2024-03-01 11:39:00");
    EXPECT_EQ(bar->PaneText(STATUS_PANE_CH1), QString::asprintf("%3.1f oC", gInfo.LOGDATA[99][0]));
    EXPECT_EQ(bar->PaneText(STATUS_PANE_CH1 + 3), "---");
    EXPECT_EQ(bar->PaneText(STATUS_PANE_CH1 + 15), "---");

    // The zoom goes through the frame's cut.
    const int middle = (plot.left + plot.right) / 2;
    Send(view, QEvent::MouseButtonPress, QPoint(plot.left, y), Qt::LeftButton, Qt::LeftButton);
    Send(view, QEvent::MouseMove, QPoint(middle, y), Qt::NoButton, Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, QPoint(middle, y), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(gInfo.LOGNUM, uint32_t((middle - plot.left) / ((plot.right - plot.left) / 100.0)));
    EXPECT_EQ(StampText(gInfo.LOGTIME[0]), "2024-03-01 10:00:00");
}

// What the user reads in the status bar: every pane shows its whole text,
// the cursor time stays in its own pane, each channel has the colour of its
// curve, and a changed view takes the stale read-out and cursor line away.
TEST_F(ViewInFrame, StatusBarReadoutFitsMatchesTheChartAndFollowsTheView) {
    ASSERT_TRUE(started);
    MakeThreeChannelChart();
    gInfo.m_strFileName = "ABCDEFGHIJ_20240301_1139.qnda";
    frame->showNormal();
    frame->resize(1600, 900); // narrower than all panes at their widths
    // The window is laid out and the redraw that follows its resize has run.
    RunFor(100);
    ASSERT_TRUE(RunUntil([] { return gInfo.m_bResizePending == 0; }, 5000));
    RunFor(100);
    const ChartRect plot = view->PlotRect();
    const int y = (plot.top + plot.bottom) / 2;
    Send(view, QEvent::MouseMove, QPoint((plot.left + plot.right) / 2, y), Qt::NoButton, Qt::NoButton);
    QApplication::processEvents();

    CFrameStatusBar* bar = frame->StatusBarPanes();
    for (int pane : {STATUS_PANE_MESSAGE, STATUS_PANE_CURSOR_TIME, STATUS_PANE_CH1}) {
        QLabel* label = bar->Pane(pane);
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
    }
    EXPECT_EQ(bar->PaneText(STATUS_PANE_MESSAGE), "Ready");
    EXPECT_LE(bar->Pane(STATUS_PANE_CURSOR_TIME)->geometry().right(),
              bar->Pane(STATUS_PANE_CH1)->geometry().left());
    for (int c = 0; c < 16; ++c) {
        QColor curve = CurveColor(c);
        curve.setAlpha(255);
        EXPECT_EQ(bar->PaneTextColor(STATUS_PANE_CH1 + c), curve) << c;
    }
    const QString shot = QStringLiteral(QUENDA_TEST_OUTPUT_DIR "/status-bar.png");
    EXPECT_TRUE(bar->grab().save(shot, "PNG"));
    EXPECT_GT(view->CursorLine().x(), 0);

    // A zoom: the read-out and the line go with the old picture.
    const int middle = (plot.left + plot.right) / 2;
    Send(view, QEvent::MouseButtonPress, QPoint(plot.left, y), Qt::LeftButton, Qt::LeftButton);
    Send(view, QEvent::MouseMove, QPoint(middle, y), Qt::NoButton, Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, QPoint(middle, y), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(bar->PaneText(STATUS_PANE_CURSOR_TIME), "");
    EXPECT_EQ(bar->PaneText(STATUS_PANE_CH1), "");
    EXPECT_EQ(view->CursorLine().x(), 0);

    // Any redraw of other data (a query, another file) does the same.
    Send(view, QEvent::MouseMove, QPoint(middle, y), Qt::NoButton, Qt::NoButton);
    EXPECT_NE(bar->PaneText(STATUS_PANE_CH1), "");
    frame->RedrawChart();
    EXPECT_EQ(bar->PaneText(STATUS_PANE_CH1), "");
    EXPECT_EQ(view->CursorLine().x(), 0);
}

TEST_F(ViewInFrame, DateModifySavesAndReopensThroughTheFrame) {
    ASSERT_TRUE(started);
    MakeThreeChannelChart();
    gInfo.m_strBaseDir = home.Path();
    gInfo.m_queryFrom = MakeLocalTime(2024, 6, 1, 12, 0, 0);
    gInfo.m_queryTo = MakeLocalTime(2024, 6, 1, 14, 0, 0);
    gInfo.m_nModifyInterval = 3; // 10 minutes
    prompts.dialogScripts.push_back([](QDialog* dialog) {
        static_cast<CDateModifyDlg*>(dialog)->m_btnModify->click();
        return int(QDialog::Accepted);
    });
    CDateModifyDlg dlg(frame);
    dlg.DoModal();
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "Modification completed");
    EXPECT_EQ(gInfo.LOGNUM, 12u);
    EXPECT_EQ(gInfo.m_strFileName, "ABCDEFGHIJ_20240601_1350.qnda");
    EXPECT_EQ(frame->windowTitle(), "ABCDEFGHIJ_20240601_1350.qnda - Quenda");
    // The chart shows the reopened table.
    EXPECT_FALSE(view->PlotRect().IsNull());
    EXPECT_EQ(view->ChartImage().size(), view->size());
}

TEST_F(ViewInFrame, FileDrawnWhileSamplingEndsTheConnectionProperly) {
    ASSERT_TRUE(started);
    // A logger connected and sampling in real time on an open port.
    sim::LoggerSimulator logger(sim::DefaultProfile(LOGGER_GAS));
    ASSERT_NO_FATAL_FAILURE(SampleOnOpenPort(frame, logger));

    // A data file loaded through the document: its first drawing closes the
    // link, the sampling included, before the connected flag goes.
    MakeThreeChannelChart();
    gInfo.m_bStatsPending = 1;
    view->DrawDiagram();
    EXPECT_EQ(gInfo.m_bStatsPending, 0);
    EXPECT_EQ(frame->m_bConnected, 0);
    EXPECT_FALSE(frame->m_serialPort.IsOpen());
    EXPECT_EQ(gInfo.m_bRealtime, 0);
    EXPECT_FALSE(frame->LinkTimer(TIMER_REALTIME)->isActive());
    qunsetenv("QUENDA_EXTRA_PORTS");
}
