// A real-time sample becomes one record of the shared table, stamped with
// the computer's clock; at a change of day the day's records become a data
// file and a new table begins; a full table ends sampling.

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "app/StatusBar.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "display/LoggerView.h"
#include "records/ChannelStatistics.h"
#include "replies/RealtimeSample.h"

#include <algorithm>
#include <cstring>

namespace {

RealtimeContext CurrentRealtimeContext() {
    RealtimeContext c;
    c.family = gInfo.PROP_PANE_TYPE;
    c.deviceType = gInfo.m_deviceType;
    c.channelCount = gInfo.CHNUM;
    std::copy(std::begin(gInfo.CHTYPES), std::end(gInfo.CHTYPES), c.channelTypes.begin());
    c.serial = std::string_view(gInfo.m_deviceSN, strnlen(gInfo.m_deviceSN, sizeof gInfo.m_deviceSN));
    return c;
}

} // namespace

void CMainFrame::StoreRealtimeSample(int nBytes) {
    const RealtimeContext context = CurrentRealtimeContext();
    const std::optional<RealtimeSlots> sample = DecodeRealtimeSample(gInfo.m_rxFrame, nBytes, context);
    if (!sample) return;
    if (context.family == LOGGER_K931) {
        QString raw;
        for (int i = 0; i < 3; ++i)
            raw += QString::number(double((*sample)[size_t(i)])) + QLatin1Char(' ');
        QDIAG << "K931 real-time values:" << raw << "reply:" << FrameHexText(gInfo.m_rxFrame, nBytes);
    }
    if (StartsRealtimeByItself(context.family, nBytes)) {
        if (!gInfo.m_bRealtime) gInfo.LOGNUM = 0;
        gInfo.m_bRealtime = 1;
        gInfo.m_opState = 4;
    }
    // A sample answered after sampling stopped would reach the list and
    // the chart but never the file that was saved at the stop.
    if (!gInfo.m_bRealtime) {
        QDIAG << "real-time sample after the stop dropped";
        return;
    }
    if (gInfo.LOGNUM == 0 || (context.family == LOGGER_GAS && nBytes == 37)) HideCommProgress();

    if (gInfo.LOGNUM >= uint32_t(MAX_LOGS)) {
        // The table is full: sampling ends as the stop command ends it.
        KillTimer(TIMER_REALTIME);
        gInfo.m_bRealtime = 0;
        gInfo.m_opState = 2;
        const bool saved = SaveLogsToFile();
        ShowFileListAfterOperation();
        if (saved)
            GetPrompts().Message(this,
                                 GetMsgBoxText("59092", "The record table is full. Real-time sampling has "
                                                        "stopped and the logs were saved."),
                                 QString(), Prompts::Icon::Information);
        return;
    }

    const QDateTime now = m_realtimeClock ? m_realtimeClock() : QDateTime::currentDateTime();
    const int today = now.date().day();
    const RealtimeDayStep day = DecideRealtimeDay(gInfo.LOGNUM, gInfo.m_nRealtimeDay, today);
    gInfo.m_nRealtimeDay = day.realtimeDay;
    if (day.saveAndRestart) {
        if (SaveLogsToFile()) {
            gInfo.LOGNUM = 0;
            if (m_fillRecordList) m_fillRecordList();
        } else {
            // The day's records stay in the table until a save succeeds.
            gInfo.m_nRealtimeDay = today;
        }
    }

    const uint32_t row = gInfo.LOGNUM;
    std::copy(sample->begin(), sample->end(), gInfo.LOGDATA[row]);

    if (context.family == LOGGER_K468T8) {
        const Family17Readout readout =
            MakeFamily17Readout(now, *sample, gInfo.CHNUM, gInfo.CHUNIT, gInfo.CHDECIMAL);
        if (CFrameStatusBar* bar = StatusBarPanes()) {
            bar->SetPaneText(2, readout.timeText);
            for (size_t i = 0; i < readout.channel.size() && i < 16; ++i)
                bar->SetPaneText(3 + int(i), readout.channel[i]);
        }
        if (readout.comparison == m_strLastSampleText) {
            QDIAG << readout.diagnostic + QStringLiteral(";Duplicate packet, discard. ");
            return;
        }
        m_strLastSampleText = readout.comparison;
        QDIAG << readout.diagnostic;
    }

    const QByteArray time = RealtimeTimeText(now).toLatin1();
    std::memcpy(gInfo.LOGTIME[row], time.constData(), std::min<size_t>(size_t(time.size()), 14));
    gInfo.LOGNUM = row + 1;
    ComputeChannelStatistics();
    if (auto* view = qobject_cast<CLoggerView*>(centralWidget())) view->OnRedrawRequest(0, REDRAW_REALTIME);
}
