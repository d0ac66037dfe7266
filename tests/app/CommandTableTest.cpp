// The command table: one refresh sets the actions and records the states
// that the voice-command thread reads without menus.

#include "app/CommandTable.h"
#include "base/GlobalInfo.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Five commands cover the combinations of handler, update rule and map key. The rules share
// `records`, captured by reference, so flipping it between two refreshes changes their answers
// without touching the table.
TEST(CommandTable, RefreshSetsActionsAndRecordsStatesUnderTheirKeys) {
    LockedFlagMap map;
    CommandTable table(map);
    bool records = false;
    int runs = 0;
    table.Add(
        32782, "ID_LOG_DATALIST", [&] { ++runs; }, [&] { return records; }, "ID_LOG_DATALIST");
    // The last argument is the map key and may differ from the name: this state is read back under
    // ID_FILE_PRINT.
    table.Add(
        57609, "ID_FILE_PRINT_PREVIEW", [] {}, [&] { return records; }, "ID_FILE_PRINT");
    table.Add(32798, "ID_OPTIONS", [] {});       // no update rule: enabled, not recorded
    table.SetUpdate(32838, [] { return true; }); // update rule but nothing to do
    table.Action(32771);                         // neither: disabled

    table.Refresh();
    EXPECT_FALSE(table.Action(32782)->isEnabled());
    EXPECT_TRUE(map.Contains("ID_LOG_DATALIST"));
    EXPECT_FALSE(map.Get("ID_LOG_DATALIST"));
    EXPECT_TRUE(table.IsEnabled(32798));
    EXPECT_FALSE(map.Contains("ID_OPTIONS"));
    EXPECT_TRUE(table.IsEnabled(32838));
    EXPECT_FALSE(table.IsEnabled(32771));
    // Run answers false for an id that was only looked up through Action and has no handler.
    EXPECT_FALSE(table.Run(32771));

    records = true;
    table.Refresh();
    EXPECT_TRUE(table.Action(32782)->isEnabled());
    EXPECT_TRUE(map.Get("ID_LOG_DATALIST"));
    EXPECT_TRUE(map.Get("ID_FILE_PRINT"));
    // Two of the five ids were given a key, so the map holds two entries; the others leave no
    // trace in it.
    EXPECT_EQ(map.Snapshot().size(), 2u);
}

TEST(CommandTable, RunChecksTheRuleAtThatMomentAndRefreshesAfterwards) {
    LockedFlagMap map;
    CommandTable table(map);
    bool connected = true;
    int resets = 0;
    // The handler changes what its own rule reads. Run must therefore ask the rule first, while
    // connected is still true, and ask again in the refresh after the handler.
    table.Add(
        32903, "ID_RESET",
        [&] {
            ++resets;
            connected = false; // the command changes the state
        },
        [&] { return connected; }, "ID_RESET");
    table.Refresh();
    ASSERT_TRUE(table.IsEnabled(32903));
    EXPECT_TRUE(table.Run(32903));
    EXPECT_EQ(resets, 1);
    // The table was refreshed after the command.
    EXPECT_FALSE(table.IsEnabled(32903));
    EXPECT_FALSE(map.Get("ID_RESET"));
    // A stale click (the action triggered directly) does not run it either.
    table.Action(32903)->setEnabled(true);
    // The action was enabled by force while connected is still false, so the trigger has to
    // consult the rule itself; resets stays at 1.
    table.Action(32903)->trigger();
    EXPECT_EQ(resets, 1);
}

TEST(CommandTable, CheckedCommandsRecordTheirCheckMark) {
    LockedFlagMap map;
    CommandTable table(map);
    bool traceOn = false;
    // With an empty rule the command stays enabled, and its key then holds the check mark instead
    // of the enabled state.
    table.Add(
        32888, "ID_SERIAL_TRACE", [&] { traceOn = !traceOn; }, {}, "ID_SERIAL_TRACE");
    table.SetChecked(32888, [&] { return traceOn; });
    table.Refresh();
    EXPECT_TRUE(table.IsEnabled(32888));
    EXPECT_FALSE(table.Action(32888)->isChecked());
    EXPECT_FALSE(map.Get("ID_SERIAL_TRACE"));
    table.Run(32888);
    EXPECT_TRUE(table.Action(32888)->isChecked());
    EXPECT_TRUE(map.Get("ID_SERIAL_TRACE"));
}

TEST(CommandTable, MenuOpeningAndTimerRefresh) {
    LockedFlagMap map;
    CommandTable table(map);
    bool on = false;
    table.Add(
        32827, "ID_VIEW_ACTUALSIZE", [] {}, [&] { return on; }, "ID_VIEW_ACTUALSIZE");
    QMenu menu;
    QMenu* sub = menu.addMenu("View");
    sub->addAction(table.Action(32827));
    // The watch is set on the outer menu, but the signal below comes from the submenu, so submenus
    // must be watched too.
    table.WatchMenu(&menu);
    on = true;
    emit sub->aboutToShow();
    EXPECT_TRUE(map.Get("ID_VIEW_ACTUALSIZE"));

    on = false;
    table.StartRefreshTimer(10);
    QEventLoop loop;
    // The refresh timer ticks only while an event loop runs; 60 ms leaves room for several 10 ms
    // ticks.
    QTimer::singleShot(60, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(map.Get("ID_VIEW_ACTUALSIZE"));
    EXPECT_FALSE(table.IsEnabled(32827));
}

} // namespace
