#include "link/DownloadEnd.h"

#include "base/GlobalInfo.h"
#include "base/TextLookup.h"

namespace {

DownloadEndStep NoLogs() {
    DownloadEndStep s;
    s.noLogs = true;
    return s;
}

DownloadEndStep Run(DownloadCompletion completion, bool receivedText = false) {
    DownloadEndStep s;
    s.receivedText = receivedText;
    s.update = true;
    s.completion = completion;
    return s;
}

bool StreamsLikeK792(int deviceType) {
    for (int code : {57, 70, 71, 72, 77, 129})
        if (deviceType == code) return true;
    return false;
}

} // namespace

DownloadEndStep SelectDownloadEnd(int family, int deviceType, int len, int k247SubType) {
    using C = DownloadCompletion;
    if (family == LOGGER_VR295 || family == LOGGER_VR6291)
        return len <= 21 ? NoLogs() : Run(C::EndDownload_T2, true);
    if (family == LOGGER_VR295_B) return len < 1 ? NoLogs() : Run(C::FinishPackedDownload, true);
    // Nothing at all is no download either: the completion would make a
    // record out of nothing.
    if (family == LOGGER_K468T2)
        return len == 19 || len < 1 ? NoLogs() : Run(C::CheckPackedDownloadEnd, true);
    if (family == LOGGER_K375) return len <= 21 ? NoLogs() : Run(C::EndDownload_T21);
    if (family == LOGGER_K792 || StreamsLikeK792(deviceType))
        return len <= 21 ? NoLogs() : Run(C::EndDownload_T7);
    if (family == LOGGER_K931) return len <= 21 ? NoLogs() : Run(C::EndDownload_T20);
    if (family == LOGGER_K247 || family == LOGGER_K247_B) {
        if (k247SubType == 10) return Run(C::EndDownload_K247_10);
        if (k247SubType == 50) return Run(C::EndDownload_K247_50);
        return Run(C::EndDownload_K247);
    }
    if (family == LOGGER_VR263) return Run(C::EndDownload_T18);
    // Every other download ends too: what arrived is saved.
    DownloadEndStep s;
    s.completion = C::FinishIncompleteDownload;
    return s;
}

QString ReceivedTotalDataText(int downloadLen) {
    return GetMsgBoxText("51325", "Received total data") + QStringLiteral(": ") +
           QString::number(downloadLen) + QStringLiteral(" ") + GetMsgBoxText("51326", "bytes") +
           QStringLiteral("!");
}

QString NoLogsText() {
    return GetMsgBoxText("51324", "No logs.");
}
