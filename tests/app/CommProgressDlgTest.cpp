/*
 * Checks the progress dialog's bar, whose position starts at 1, rises by 2 a tick and goes back to
 * 1 after 31. The stepping rule is tried alone, then through Step, then through the dialog's own
 * timer, which needs a running event loop.
 */
#include "setup/CommProgressDlg.h"

#include "support/TempProgramFolder.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(CommProgressDlg, BarRunsThroughOddPositionsAndWraps) {
    int pos = 1;
    std::vector<int> seen;
    for (int i = 0; i < 16; ++i)
        seen.push_back(pos = NextProgressPosition(pos));
    // Entry i holds 3 + 2i until the wrap, so entry 7 is 17.
    EXPECT_EQ(seen[7], 17); // 8 ticks
    EXPECT_EQ(seen[14], 31);
    EXPECT_EQ(seen[15], 1); // 16 ticks: 8 seconds, then again
}

TEST(CommProgressDlg, StartsAtOneAndShowingDoesNotRestartTheBar) {
    TempProgramFolder home;
    CCommProgressDlg dlg("COMM!");
    EXPECT_EQ(dlg.Position(), 1);
    EXPECT_EQ(dlg.m_progress->minimum(), 0);
    EXPECT_EQ(dlg.m_progress->maximum(), 32);
    EXPECT_EQ(dlg.windowTitle(), "COMM!");
    EXPECT_FALSE(dlg.isEnabled());
    for (int i = 0; i < 3; ++i)
        dlg.Step();
    EXPECT_EQ(dlg.Position(), 7);
    dlg.SetText("Read K468-VA configuration...");
    dlg.show();
    dlg.hide();
    dlg.show();
    EXPECT_EQ(dlg.Position(), 7);
    EXPECT_EQ(dlg.m_progress->value(), 7);
    EXPECT_EQ(dlg.Text(), "Read K468-VA configuration...");
    EXPECT_TRUE(dlg.m_editText->isReadOnly());
}

TEST(CommProgressDlg, TimerStepsEveryHalfSecondWhileHidden) {
    TempProgramFolder home;
    CCommProgressDlg dlg("COMM!");
    EXPECT_FALSE(dlg.isVisible());
    QEventLoop loop;
    // 1150 ms leaves time for the ticks at 500 and 1000 ms but not for the one at 1500, so the
    // position is 1 + 2 + 2 = 5.
    QTimer::singleShot(1150, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(dlg.Position(), 5);
}

} // namespace
