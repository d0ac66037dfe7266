// The download requests the families use.
#include "link/Requests.h"

#include "families/FamilyTraits.h"

namespace {

constexpr TextRef kDownloadingData = {"51307", "Downloading data, please wait..."};

// Decides both the request code and the reply code in GasDownload, so the two stay matched for
// these types.
bool IsPagedGas(uint16_t code) {
    return (code >= 70 && code <= 72) || code == 133 || code == 134;
}

} // namespace

// The common form of the download plans below: each runs on TIMER_DOWNLOAD with
// DOWNLOAD_TIMEOUT_MS and two resends. The reset and the progress text are only recorded in the
// plan; nothing is cleared or shown here.
DownloadPlan MakeDownloadPlan(uint8_t code, SerialRule serial, std::optional<uint8_t> reply,
                              DownloadReset reset, TextRef progress, std::vector<uint8_t> params) {
    return {{{code, serial, std::move(params)}, {TIMER_DOWNLOAD, DOWNLOAD_TIMEOUT_MS, reply, 2}},
            reset,
            progress};
}

// A family without a download plan in its traits has a null pointer there and gets
// DefaultDownload.
DownloadPlan DownloadRequest(int family, uint16_t deviceType) {
    const DownloadPlanFn plan = TraitsOf(family).downloadPlan;
    return plan ? plan(deviceType) : DefaultDownload(deviceType);
}

bool DownloadAsksMode(int family) {
    return TraitsOf(family).downloadAsksMode;
}

DownloadPlan PagedDownload(uint16_t) {
    return MakeDownloadPlan(CMD_DOWNLOAD_PAGED, SerialRule::ZeroForK931, REPLY_PAGED,
                            DownloadReset::StateAndBuffers, kDownloadingText);
}

// Differs from PagedDownload only in the request code; the reply code, reset and text are the
// same.
DownloadPlan DmpDownload(uint16_t) {
    return MakeDownloadPlan(CMD_DOWNLOAD, SerialRule::ZeroForK931, REPLY_PAGED,
                            DownloadReset::StateAndBuffers, kDownloadingText);
}

// Type 71 sends CMD_DOWNLOAD_PAGED and waits for REPLY_PAGED. Types 57 and 129 send CMD_DOWNLOAD
// and wait for REPLY_STREAM, and the remaining types send CMD_DOWNLOAD and wait for REPLY_STATE.
DownloadPlan GasDownload(uint16_t deviceType) {
    const uint8_t code = IsPagedGas(deviceType) ? CMD_DOWNLOAD_PAGED : CMD_DOWNLOAD;
    uint8_t reply = REPLY_STATE;
    if (deviceType == 57 || deviceType == 129)
        reply = REPLY_STREAM;
    else if (IsPagedGas(deviceType))
        reply = REPLY_PAGED;
    return MakeDownloadPlan(code, SerialRule::ZeroForK931, reply, DownloadReset::State, kBeginDownloadText);
}

DownloadPlan StateDownload(uint16_t) {
    return MakeDownloadPlan(CMD_DOWNLOAD, SerialRule::ZeroForK931, REPLY_STATE, DownloadReset::State,
                            kBeginDownloadText);
}

// Sends and waits like StateDownload, but asks for only the package counters to be reset and shows
// another text.
DownloadPlan PackageCountDownload(uint16_t) {
    return MakeDownloadPlan(CMD_DOWNLOAD, SerialRule::ZeroForK931, REPLY_STATE, DownloadReset::Packages,
                            kDownloadingData);
}

DownloadPlan K617Download(uint16_t deviceType) {
    // Type 57 is read through the manual-records code, here with three parameters, whereas
    // ManualLogsRequest sends that code with none.
    if (deviceType == 57)
        return MakeDownloadPlan(CMD_MANUAL_LOGS, SerialRule::ZeroForK931, REPLY_CLOCK, DownloadReset::State,
                                kDownloadingText, {0x01, 0x01, 0x00});
    return MakeDownloadPlan(CMD_DOWNLOAD, SerialRule::ZeroForK931, REPLY_CLOCK, DownloadReset::State,
                            kDownloadingText);
}

DownloadPlan DefaultDownload(uint16_t) {
    // Family 1 after its mode dialog chose the automatic records, and
    // every family without a download of its own.
    return MakeDownloadPlan(CMD_DOWNLOAD, SerialRule::ZeroForK931, std::nullopt,
                            DownloadReset::StateAndBuffers, kDownloadingData);
}
