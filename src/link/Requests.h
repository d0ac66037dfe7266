#pragma once
// The requests of the user's logger operations, per family: what each sends
// (code, parameters, serial rule) and how the program then waits (reply
// code, timer, time-out, resends), with the texts the user sees meanwhile.
// Pure: the frame's own handlers send them through CMainFrame::SendRequest.

#include "link/FrameCodec.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct OperationRequest {
    LoggerRequest request;
    ReplyWait wait;
};

// A text by its key with its English default.
struct TextRef {
    const char* key;
    const char* defaultText;
};

// The whole frame a request becomes for a family and serial.
std::vector<uint8_t> RequestFrame(const OperationRequest& op, int family, std::string_view serial);

// Nothing resends for ever: a request meant to be resent until a reply
// arrives gives up once this long has passed.
inline constexpr int RESEND_LIMIT_MS = 30000;
// The resends of a request with this time-out that fit the limit.
int BoundedRetries(int timeoutMs);

// The three-byte guard the logger checks before it deletes its records.
using DeleteConfirmation = std::array<uint8_t, 3>;
// Six hex digits; nullopt for anything else.
std::optional<DeleteConfirmation> ParseDeleteConfirmValue(const QString& text);
// SysConfig.ini [Quenda] "DeleteConfirmValue"; "000000" when unset or invalid.
DeleteConfirmation DeleteConfirmValue();

// Download of the logged records ('W', 'Y', or the family-13 variant).
enum class DownloadReset {
    StateAndBuffers, // download state reset, download and receive buffers cleared
    State,           // download state reset only
    Packages,        // only the package counters
};
struct DownloadPlan {
    OperationRequest op;
    DownloadReset reset;
    TextRef progress; // the text of the modal message dialog
};
// A download plan: the request, its reply wait (download timer, resent
// twice) and what is reset and shown.
DownloadPlan MakeDownloadPlan(uint8_t code, SerialRule serial, std::optional<uint8_t> reply,
                              DownloadReset reset, TextRef progress, std::vector<uint8_t> params = {});
// The plan of a family (family 1 first asks for the download mode).
DownloadPlan DownloadRequest(int family, uint16_t deviceType);
bool DownloadAsksMode(int family);

// The download plans the family descriptors point to; a family without one
// gets DefaultDownload.
DownloadPlan DefaultDownload(uint16_t deviceType);
DownloadPlan PagedDownload(uint16_t deviceType);
DownloadPlan DmpDownload(uint16_t deviceType);
DownloadPlan GasDownload(uint16_t deviceType);
DownloadPlan StateDownload(uint16_t deviceType);
DownloadPlan PackageCountDownload(uint16_t deviceType);
DownloadPlan K617Download(uint16_t deviceType);

// Deleting the logged records.
enum class DeleteAsk {
    Confirm,    // Yes/No with the texts of kDeleteConfirm
    K792,       // Yes/No with the texts of kDeleteK792
    ModeDialog, // the delete-mode dialog (automatic or manual records)
};
struct DeletePlan {
    OperationRequest op;
    DeleteAsk ask;
    // The default delete clears the receive buffer and shows kDeleteProgress
    // in the progress window.
    bool showsProgress;
};
DeletePlan DeleteRequest(int family, uint16_t deviceType, const DeleteConfirmation& value);

// The delete plans the family descriptors point to; a family without one
// gets DefaultDelete.
DeletePlan DefaultDelete(uint16_t deviceType, const DeleteConfirmation& value);
DeletePlan StreamDelete(uint16_t deviceType, const DeleteConfirmation& value);
DeletePlan K792Delete(uint16_t deviceType, const DeleteConfirmation& value);
DeletePlan K468Delete(uint16_t deviceType, const DeleteConfirmation& value);
DeletePlan GasDelete(uint16_t deviceType, const DeleteConfirmation& value);
DeletePlan GuardedDelete(uint16_t deviceType, const DeleteConfirmation& value);

inline constexpr TextRef kDeleteConfirmText = {"51383", "Do you want to Delete all logs from memory?"};
inline constexpr TextRef kDeleteConfirmTitle = {"51384", "Confirm"};
inline constexpr TextRef kDeleteK792Text = {"51308", "Do you want to Delete all logs from memory?"};
inline constexpr TextRef kDeleteK792Title = {"51309", "Delete"};
inline constexpr TextRef kDeleteProgress = {"51310", "Delete Auto-logs, please wait..."};
inline constexpr TextRef kManualDownloadText = {"51337", "\r\nDownload Manu-logs..."};
inline constexpr TextRef kManualDeleteText = {"51336", "Delete Manu-logs..."};
inline constexpr TextRef kRealtimeText = {"51314", "Samping in realtime..."};
inline constexpr TextRef kPropertyReadText = {"51317", "Read properties..."};
inline constexpr TextRef kPropertyReadDone = {"51315", "Successful property acquisition"};
inline constexpr TextRef kDownloadingText = {"51380", "\r\nDownloading......"};
inline constexpr TextRef kBeginDownloadText = {"51363",
                                               "Begin to download logs from the logger. Please wait..."};

// The manual records: read ('[') and delete (']').
OperationRequest ManualLogsRequest();
OperationRequest DeleteManualRequest();
// Working mode: 1 start, 2 standby (also the K792 status read), 3 stop.
OperationRequest WorkModeRequest(uint8_t subCommand);
// One real-time sample request; the period of TIMER_REALTIME is the
// sampling interval (0 counts as 1 s).
OperationRequest RealtimeRequest(uint8_t sampleInterval);
OperationRequest PropertyReadRequest();
// The logger clock set to the given local time.
OperationRequest TimeSyncRequest(int year, int month, int day, int hour, int minute, int second);
// The next package stream of a paged download; the K375 twin always
// carries the serial.
OperationRequest NextPackageRequest();
OperationRequest NextPackageRequest_T21();
