// The download request of each family.
#include "link/Requests.h"

namespace {

constexpr TextRef kBeginDownload = {"51363", "Begin to download logs from the logger. Please wait..."};
constexpr TextRef kDownloadingData = {"51307", "Downloading data, please wait..."};

bool IsPagedGas(uint16_t code) {
    return (code >= 70 && code <= 72) || code == 133 || code == 134;
}

DownloadPlan Plan(uint8_t code, SerialRule serial, std::optional<uint8_t> reply, DownloadReset reset,
                  TextRef progress, std::vector<uint8_t> params = {}) {
    return {{{code, serial, std::move(params)}, {TIMER_DOWNLOAD, DOWNLOAD_TIMEOUT_MS, reply, 2}},
            reset,
            progress};
}

} // namespace

DownloadPlan DownloadRequest(int family, uint16_t deviceType) {
    switch (family) {
    case LOGGER_K375:
    case LOGGER_K792:
    case LOGGER_K792_B:
    case LOGGER_K792_C:
    case LOGGER_K792_D:
        return Plan(CMD_DOWNLOAD_PAGED, SerialRule::ZeroForK931, REPLY_PAGED, DownloadReset::StateAndBuffers,
                    kDownloadingText);
    case LOGGER_DMP_V5:
        return Plan(CMD_DOWNLOAD, SerialRule::ZeroForK931, REPLY_PAGED, DownloadReset::StateAndBuffers,
                    kDownloadingText);
    case LOGGER_GAS: {
        const uint8_t code = IsPagedGas(deviceType) ? CMD_DOWNLOAD_PAGED : CMD_DOWNLOAD;
        uint8_t reply = REPLY_STATE;
        if (deviceType == 57 || deviceType == 129)
            reply = REPLY_STREAM;
        else if (IsPagedGas(deviceType))
            reply = REPLY_PAGED;
        return Plan(code, SerialRule::ZeroForK931, reply, DownloadReset::State, kBeginDownload);
    }
    case LOGGER_K931:
        // The K931 download carries the serial, unlike its other requests.
        return Plan(CMD_DOWNLOAD_PAGED, SerialRule::Device, REPLY_PAGED, DownloadReset::State,
                    kBeginDownload);
    case LOGGER_VR295:
    case LOGGER_VR295_B:
    case LOGGER_VR6291:
    case LOGGER_K468VA:
    case LOGGER_K468T2:
    case LOGGER_K468T8:
        return Plan(CMD_DOWNLOAD, SerialRule::ZeroForK931, REPLY_STATE, DownloadReset::State, kBeginDownload);
    case LOGGER_K247:
    case LOGGER_K247_B:
    case LOGGER_VR263:
        return Plan(CMD_DOWNLOAD, SerialRule::ZeroForK931, REPLY_STATE, DownloadReset::Packages,
                    kDownloadingData);
    case LOGGER_K617:
        if (deviceType == 57)
            return Plan(CMD_MANUAL_LOGS, SerialRule::ZeroForK931, REPLY_CLOCK, DownloadReset::State,
                        kDownloadingText, {0x01, 0x01, 0x00});
        return Plan(CMD_DOWNLOAD, SerialRule::ZeroForK931, REPLY_CLOCK, DownloadReset::State,
                    kDownloadingText);
    default:
        // Family 1 after its mode dialog chose the automatic records, and
        // every family without a download of its own.
        return Plan(CMD_DOWNLOAD, SerialRule::ZeroForK931, std::nullopt, DownloadReset::StateAndBuffers,
                    kDownloadingData);
    }
}
