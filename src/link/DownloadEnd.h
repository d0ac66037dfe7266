#pragma once
// What the download timer does when a download stream has gone quiet: the
// family's row decides between "No logs." and the family's completion.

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

// The row of the family, tested in the table's order; deviceType picks the
// family-7 row for some gas loggers, k247SubType the K247 completion.
DownloadEndStep SelectDownloadEnd(int family, int deviceType, int downloadLen, int k247SubType);

// "Received total data: N bytes!"
QString ReceivedTotalDataText(int downloadLen);
// "No logs."
QString NoLogsText();
