#pragma once
// What the download timer does when a download stream has gone quiet: the
// family's descriptor decides between "No logs." and the family's completion.

#include <QString>

enum class DownloadCompletion {
    None,
    EndDownload_T2,
    FinishPackedDownload,
    CheckPackedDownloadEnd,
    EndDownload_T21,
    EndDownload_T7,
    EndDownload_T20,
    EndDownload_K247_10,
    EndDownload_K247_50,
    EndDownload_K247,
    EndDownload_T18,
    // Package-by-package families: the packages stopped before the last one.
    FinishIncompleteDownload,
};

struct DownloadEndStep {
    bool noLogs = false;       // "No logs." ends the dialog; no completion runs
    bool receivedText = false; // "Received total data: N bytes!" before the update
    bool update = false;       // the dialog's waiting state ends before the completion
    DownloadCompletion completion = DownloadCompletion::None;
    bool operator==(const DownloadEndStep&) const = default;
};

// Loggers of these device codes stream as the K792 does, whatever their
// family, unless the family's own end comes first (FamilyTraits).
bool StreamsLikeK792(int deviceType);

// The step for the family: the K792 codes' end where it applies, else the
// family descriptor's downloadEnd, else FinishIncompleteDownload.
DownloadEndStep SelectDownloadEnd(int family, int deviceType, int downloadLen, int k247SubType);

// The pieces the descriptors' ends are made of.
DownloadEndStep NoLogsStep();
DownloadEndStep CompletionStep(DownloadCompletion completion, bool receivedText = false);
// "No logs." while no more than the 21-byte header arrived.
DownloadEndStep AfterHeader(int downloadLen, DownloadCompletion completion, bool receivedText = false);

// Ends shared by several families.
DownloadEndStep EndLikeK792(int deviceType, int downloadLen, int k247SubType);
DownloadEndStep EndLikeVR295(int deviceType, int downloadLen, int k247SubType);

// "Received total data: N bytes!"
QString ReceivedTotalDataText(int downloadLen);
// "No logs."
QString NoLogsText();
