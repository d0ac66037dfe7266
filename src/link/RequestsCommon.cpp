/*
 * Turns a request into its frame, reads the delete guard from the configuration, and builds the
 * requests that do not vary by family. Each builder only returns a description, pairing what is
 * sent (code, serial rule, parameters) with how the reply is awaited (timer, time-out, reply code,
 * resends).
 */
#include "link/Requests.h"

#include "base/Diagnostics.h"
#include "base/TextLookup.h"

#include <algorithm>
#include <cctype>

// The buffer gets its final size from the parameter count before BuildLoggerFrame fills it.
std::vector<uint8_t> RequestFrame(const OperationRequest& op, int family, std::string_view serial) {
    std::vector<uint8_t> frame(size_t(FrameLength(int(op.request.params.size()))));
    BuildLoggerFrame(op.request, family, serial, frame);
    return frame;
}

// Rounds the limit up to whole ticks and takes off the one that gives up. With 1300 ms, tick 24 at
// 31200 ms is the first past 30000, so 23 resends remain. A time-out of zero or less gives none
// and avoids the division by zero.
int BoundedRetries(int timeoutMs) {
    if (timeoutMs <= 0) return 0;
    // The first tick at or after the limit gives up.
    return (RESEND_LIMIT_MS + timeoutMs - 1) / timeoutMs - 1;
}

std::optional<DeleteConfirmation> ParseDeleteConfirmValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 6) return std::nullopt;
    // QByteArray::fromHex skips characters that are not hex digits, so this check is what
    // guarantees the three bytes read below. "1A2B3C" gives 0x1A, 0x2B, 0x3C.
    for (QChar c : t)
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1()))) return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(t.toLatin1());
    return DeleteConfirmation{uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2])};
}

DeleteConfirmation DeleteConfirmValue() {
    const QString text = ReadSysConfig(QStringLiteral("Quenda"), QStringLiteral("DeleteConfirmValue"));
    // An unset value falls back silently; only a malformed one is logged.
    if (text.trimmed().isEmpty()) return {0, 0, 0};
    if (std::optional<DeleteConfirmation> value = ParseDeleteConfirmValue(text)) return *value;
    QDIAG << "SysConfig.ini DeleteConfirmValue" << text << "is not six hex digits; 000000 is used";
    return {0, 0, 0};
}

OperationRequest ManualLogsRequest() {
    return {{CMD_MANUAL_LOGS, SerialRule::Device, {}}, {TIMER_REPLY, 1300, std::nullopt, 2}};
}

OperationRequest DeleteManualRequest() {
    return {{CMD_DELETE_MANUAL, SerialRule::ZeroForK931, {}}, {TIMER_REPLY, 1300, std::nullopt, 2}};
}

OperationRequest WorkModeRequest(uint8_t subCommand) {
    return {{CMD_WORK_MODE, SerialRule::ZeroForK931, {subCommand}}, {TIMER_REPLY, 1300, REPLY_STATE, 2}};
}

OperationRequest RealtimeRequest(uint8_t sampleInterval) {
    // Seconds to milliseconds: 0 and 1 both give 1000, and 255 gives 255000.
    const int periodMs = std::max<int>(sampleInterval, 1) * 1000;
    return {{CMD_REALTIME, SerialRule::ZeroForK931UnlessVR407AT, {}},
            {TIMER_REALTIME, periodMs, std::nullopt, std::nullopt}};
}

OperationRequest PropertyReadRequest() {
    return {{CMD_READ_CONFIG, SerialRule::ZeroForK931, {}}, {TIMER_REPLY, 2600, REPLY_CONFIG, 2}};
}

OperationRequest TimeSyncRequest(int year, int month, int day, int hour, int minute, int second) {
    const std::array<uint8_t, 7> bcd = ClockBcd(year, month, day, hour, minute, second);
    // The sub-command 0x01 has to precede the seven clock bytes, making eight parameters.
    std::vector<uint8_t> params = {0x01};
    params.insert(params.end(), bcd.begin(), bcd.end());
    return {{CMD_SET_TIME, SerialRule::Device, std::move(params)}, {TIMER_REPLY, 1300, uint8_t(0), 2}};
}

OperationRequest NextPackageRequest() {
    return {{CMD_NEXT_PACKAGE, SerialRule::ZeroForK931UnlessVR407AT, {0x01}},
            {TIMER_DOWNLOAD, DOWNLOAD_TIMEOUT_MS, REPLY_STREAM, std::nullopt}};
}

// Differs from NextPackageRequest in the serial rule alone, so a change to the wait belongs in
// both.
OperationRequest NextPackageRequest_T21() {
    return {{CMD_NEXT_PACKAGE, SerialRule::Device, {0x01}},
            {TIMER_DOWNLOAD, DOWNLOAD_TIMEOUT_MS, REPLY_STREAM, std::nullopt}};
}
