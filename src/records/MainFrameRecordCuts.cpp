// The main frame's cuts of the record table: the zoom of the chart view and
// the date query of the query pane.

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "display/ZoomRecords.h"
#include "records/LoggerDoc.h"
#include "records/QueryRange.h"

#include <algorithm>

void CMainFrame::ZoomToRecords(uint32_t first, uint32_t last) {
    ::ZoomToRecords(first, last);
}

void CMainFrame::QueryLogsByDate(int fromDate, int fromTime, int toDate, int toTime) {
    // The query runs over the whole data, not over an earlier cut.
    if (gInfo.m_nLoggType == PROGRAM_MODE_PAGED) {
        gInfo.DIAGRAMMODE = 4;
        gInfo.m_bZoomed = 0;
        if (m_openSpreadsheetDataFile) m_openSpreadsheetDataFile();
    } else {
        OpenDataFile();
    }
    const uint32_t n = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    const std::optional<QueryRange> range =
        FindQueryRange(gInfo.LOGTIME, n, fromDate, fromTime, toDate, toTime);
    if (!range) {
        GetPrompts().Warning(this, GetMsgBoxText("51335", "No matched logs."));
        return;
    }
    ZoomToRecords(range->first, range->end);
    RedrawChart();
    GetActiveDocument()->SetTitle(gInfo.m_strFileName);
}
