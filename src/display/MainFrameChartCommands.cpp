// Commands of the chart view that the frame's table carries: the
// show-channel commands CH1 to CH4.

#include "base/GlobalInfo.h"
#include "app/MainFrame.h"
#include "records/LoggerDoc.h"

void CMainFrame::RegisterChartCommands() {
    for (int id = ID_DISPLAY_CH1; id <= ID_DISPLAY_CH4; ++id)
        m_commands.Add(id, QStringLiteral("ID_DISPLAY_CH%1").arg(id - ID_DISPLAY_CH1 + 1), [this] {
            // The chart again from the shown records, under the file's title.
            RedrawChart();
            GetActiveDocument()->SetTitle(gInfo.m_strFileName);
        });
}
