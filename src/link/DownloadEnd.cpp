/*
 * Decides how a download that has gone quiet ends. SelectDownloadEnd weighs the device code
 * against the family's traits, and the small functions below build the step it returns. A step
 * only describes the ending; nothing here runs a completion.
 */
#include "link/DownloadEnd.h"

#include "base/TextLookup.h"
#include "families/FamilyTraits.h"

bool StreamsLikeK792(int deviceType) {
    for (int code : {57, 70, 71, 72, 77, 129})
        if (deviceType == code) return true;
    return false;
}

DownloadEndStep SelectDownloadEnd(int family, int deviceType, int len, int k247SubType) {
    const FamilyTraits& t = TraitsOf(family);
    // With code 57, a family without downloadEndFirst gets the K792 end; one with it goes on to
    // its own.
    if (!t.downloadEndFirst && StreamsLikeK792(deviceType)) return EndLikeK792(deviceType, len, k247SubType);
    if (t.downloadEnd) return t.downloadEnd(deviceType, len, k247SubType);
    // Every other download ends too: what arrived is saved.
    DownloadEndStep s;
    // Unlike CompletionStep, this leaves update false.
    s.completion = DownloadCompletion::FinishIncompleteDownload;
    return s;
}

DownloadEndStep NoLogsStep() {
    DownloadEndStep s;
    s.noLogs = true;
    return s;
}

DownloadEndStep CompletionStep(DownloadCompletion completion, bool receivedText) {
    DownloadEndStep s;
    s.receivedText = receivedText;
    s.update = true;
    s.completion = completion;
    return s;
}

// A length of 21 gives "No logs."; 22 gives the completion.
DownloadEndStep AfterHeader(int len, DownloadCompletion completion, bool receivedText) {
    return len <= 21 ? NoLogsStep() : CompletionStep(completion, receivedText);
}

DownloadEndStep EndLikeK792(int, int len, int) {
    return AfterHeader(len, DownloadCompletion::EndDownload_T7);
}

// Differs from EndLikeK792 in its completion and in asking for the received-bytes text.
DownloadEndStep EndLikeVR295(int, int len, int) {
    return AfterHeader(len, DownloadCompletion::EndDownload_T2, true);
}

QString ReceivedTotalDataText(int downloadLen) {
    return GetMsgBoxText("51325", "Received total data") + QStringLiteral(": ") +
           QString::number(downloadLen) + QStringLiteral(" ") + GetMsgBoxText("51326", "bytes") +
           QStringLiteral("!");
}

QString NoLogsText() {
    return GetMsgBoxText("51324", "No logs.");
}
