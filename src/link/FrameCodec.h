#pragma once
// The logger frame: head, the logger's serial, a code, parameters, an XOR
// check byte and the tail. Everything here is pure: builders write into a
// caller's buffer, checks read a caller's bytes.

#include "base/GlobalInfo.h"
#include "link/ReplyCodes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QString;

inline constexpr uint8_t FRAME_HEAD[4] = {0x01, 0x16, 0x7B, 0x28};
inline constexpr uint8_t FRAME_TAIL[4] = {0x29, 0x7D, 0x7E, 0x04};
inline constexpr int FRAME_SERIAL_OFFSET = 4;
inline constexpr int FRAME_SERIAL_SIZE = 10;
inline constexpr int FRAME_CODE_OFFSET = 14;
inline constexpr int FRAME_PARAM_OFFSET = 15;
inline constexpr int FRAME_MIN_SIZE = 20; // a frame without parameters

inline constexpr int RX_BLOCK_SIZE = FRAME_BUFFER_SIZE;                // 1452
inline constexpr int SERIAL_SEND_BUFFER_SIZE = PORT_WRITE_BUFFER_SIZE; // 512

// Replies longer than this pass the check without their check byte.
inline constexpr int UNCHECKED_REPLY_LENGTH = 200;

// The family-7 real-time request carries this constant instead of the XOR.
inline constexpr uint8_t K792_REALTIME_CHECK = 0x5D;

// Request codes. Several share a value and differ by their parameters.
inline constexpr uint8_t CMD_IDENTIFY = 0x51;
inline constexpr uint8_t CMD_READ_CONFIG = 0x53;
inline constexpr uint8_t CMD_WRITE_CONFIG = 0x55;
inline constexpr uint8_t CMD_DOWNLOAD = 0x57;
inline constexpr uint8_t CMD_WORK_MODE = 0x57;
inline constexpr uint8_t CMD_DOWNLOAD_PAGED = 0x59;
inline constexpr uint8_t CMD_MANUAL_LOGS = 0x5B;
inline constexpr uint8_t CMD_SET_TIME = 0x5B;
inline constexpr uint8_t CMD_DELETE_MANUAL = 0x5D;
inline constexpr uint8_t CMD_NEXT_PACKAGE = 0x5D;
inline constexpr uint8_t CMD_SET_INTERVAL = 0x5D;
inline constexpr uint8_t CMD_READ_INTERVAL = 0x5F;
inline constexpr uint8_t CMD_READ_TEMP_UNIT = 0x60;
inline constexpr uint8_t CMD_SET_TEMP_UNIT = 0x62;
inline constexpr uint8_t CMD_REALTIME = 0x67;
inline constexpr uint8_t CMD_CHSETUP_READ = 0x69;
inline constexpr uint8_t CMD_CHSETUP_WRITE = 0x6D;
inline constexpr uint8_t CMD_DELETE_LOGS = 0x72;
inline constexpr uint8_t CMD_GSM_WRITE = 0x80;
inline constexpr uint8_t CMD_GPRS_PRINT_WRITE_1 = 0x82;
inline constexpr uint8_t CMD_GPRS_PRINT_READ_1 = 0x84;
inline constexpr uint8_t CMD_GPRS_PRINT_WRITE_2 = 0x86;
inline constexpr uint8_t CMD_GPRS_PRINT_READ_2 = 0x88;
inline constexpr uint8_t CMD_GSM_READ = 0x8A;
inline constexpr uint8_t CMD_NET_WRITE = 0x8C;
inline constexpr uint8_t CMD_NET_READ = 0x8E;
inline constexpr uint8_t CMD_GPRS_PRINT_WRITE_3 = 0x92;
inline constexpr uint8_t CMD_GPRS_PRINT_READ_3 = 0x94;
inline constexpr uint8_t CMD_WIFI_SCAN = 0x96;
inline constexpr uint8_t CMD_FACTORY_RESET = 0x99;
inline constexpr uint8_t CMD_VA_WRITE = 0xA4;
inline constexpr uint8_t CMD_VA_READ = 0xA6;
inline constexpr uint8_t CMD_CALI_READ = 0x10;
inline constexpr uint8_t CMD_CALI_WRITE = 0x12;

// Link timers of the main frame.
inline constexpr int TIMER_DOWNLOAD = 1;
inline constexpr int TIMER_REPLY = 2;
inline constexpr int TIMER_REALTIME = 3;
inline constexpr int DOWNLOAD_TIMEOUT_MS = 2600;

// What a request puts into its serial field.
enum class SerialRule {
    Device,                   // the logger's serial
    Zero,                     // ten zero bytes (identify, factory reset, WIFI scan)
    ZeroForK931,              // zeros when the family is 20
    ZeroForK931UnlessVR407AT, // zeros for family 20 unless the serial starts "VR407AT"
};

struct LoggerRequest {
    uint8_t code = 0;
    SerialRule serial = SerialRule::Device;
    std::vector<uint8_t> params;
    // Sent in place of the logger's serial where the rule sends one (an
    // edited serial on its way to the logger); empty: the logger's.
    std::string newSerial = {};
};

// The wait state a request sets once it is sent. An empty optional leaves
// the field as it is.
struct ReplyWait {
    int timerId = 0; // TIMER_REPLY, TIMER_DOWNLOAD, or 0 for no timer
    int timeoutMs = 0;
    std::optional<uint8_t> expectedReply;
    std::optional<int> retries;
};

// The ten bytes of the serial field for a rule, family and serial text.
std::array<uint8_t, FRAME_SERIAL_SIZE> SerialField(SerialRule rule, int family, std::string_view serial);

// Total length of a frame with paramCount parameter bytes.
constexpr int FrameLength(int paramCount) {
    return FRAME_MIN_SIZE + paramCount;
}

// Writes the whole frame into out and returns its length. When the frame
// does not fit, nothing is written and the needed length is returned.
int BuildLoggerFrame(const LoggerRequest& request, int family, std::string_view serial,
                     std::span<uint8_t> out);

// XOR of bytes 4 .. n-6: the serial, the code and the parameters.
uint8_t FrameCheckByte(const uint8_t* frame, int n);

// Shorter than 20 bytes: invalid. A matching check byte: valid. A wrong
// check byte is still accepted above 200 bytes (long download blocks).
bool IsReplyChecksumValid(const uint8_t* frame, int n);
// The same on gInfo's m_rxFrame and m_rxLen.
bool IsReplyChecksumValid();

// Seven BCD bytes: second, minute, hour, day, month, century, year of century.
std::array<uint8_t, 7> ClockBcd(int year, int month, int day, int hour, int minute, int second);

// The reply code a family's download stream arrives under ('^' or 'X'), or
// 0 for families that download package by package.
uint8_t StreamReplyCode(int family);

// True while the pending request waits for the family's stream code: every
// block then belongs to the stream, however short.
bool IsStreamCollecting(int family, uint8_t expectedReply);

// Whether a reply of this code answers a request of that code: the reply
// code follows the request code, except for the downloads and deletes
// answered with 'Z' or '^' and the printer and network groups that share
// one reply code.
bool ReplyAnswersRequest(uint8_t requestCode, uint8_t replyCode);

// The same told by the family's replies, on the request frame as sent and
// the reply's code and length: a '\' answers the clock (28 bytes) as its
// acknowledgement; in a family with manual records, 26 bytes or more
// answer their read ('[', 20 bytes) instead, and '^' answers their delete
// (']', 20 bytes); in a family whose packages come under '\', any but the
// 21-byte acknowledgement answers a download ('W', 20 bytes; '[', 23).
bool ReplyAnswersRequest(int family, const uint8_t* request, int requestLength, uint8_t replyCode,
                         int replyLength);
// Shortest reply to the manual records' read: the one that holds none.
inline constexpr int MANUAL_LOGS_REPLY_MIN = 26;

// The requests whose reply wait has ended (answered, replaced by another,
// or a download ended) since the last request that waits for no reply: a
// reply that answers one of them while nothing waits comes late. A request
// sent again waits again, and one given up was never answered: both are
// forgotten.
class EndedRequests {
  public:
    void Ended(const uint8_t* request, int length);
    void Forget(const uint8_t* request, int length);
    void Clear() { m_count = 0; }
    bool Answered(int family, uint8_t replyCode, int replyLength) const;

  private:
    struct Request {
        std::array<uint8_t, FRAME_PARAM_OFFSET + 1> head{}; // up to the first parameter
        int length = 0;
        bool Same(const uint8_t* request, int length) const;
    };
    static constexpr int kKept = 8;
    std::array<Request, kKept> m_requests{};
    int m_count = 0;
};

// Bytes as "%02x " each, for diagnostic lines.
QString FrameHexText(const uint8_t* bytes, int n);

// The same, but the parameters of frames that carry network settings (the
// GPRS and WIFI writes and their replies) are shown as "**".
QString MaskedFrameHexText(const uint8_t* bytes, int n);
