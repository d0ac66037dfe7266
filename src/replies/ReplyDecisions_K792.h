#pragma once
// What the K792 loggers (families 7, 25, 32) answer besides properties and
// records: their acknowledgements, the working mode, the temperature unit
// kept in the logger (device codes 145 to 147), and the network settings
// read for the setup dialog (the GSM settings read as for every family:
// ParseGsmReply). Pure: the frame's handler acts.

#include "link/Requests.h"
#include "replies/PropertyParsers.h"
#include "replies/ReplyDecisions.h"

#include <QString>

#include <cstdint>
#include <vector>

// Replies that only the K792 loggers send (each is its request's code + 1);
// the GSM and network replies are in link/ReplyCodes.h.
inline constexpr uint8_t REPLY_TEMP_UNIT_READ = 0x61; // 'a'
inline constexpr uint8_t REPLY_TEMP_UNIT_SET = 0x63;  // 'c'
inline constexpr uint8_t REPLY_GPRS_PRINT_WRITE_1 = 0x83;
inline constexpr uint8_t REPLY_GPRS_PRINT_READ_1 = 0x85;
inline constexpr uint8_t REPLY_GPRS_PRINT_WRITE_2 = 0x87;
inline constexpr uint8_t REPLY_GPRS_PRINT_READ_2 = 0x89;
inline constexpr uint8_t REPLY_GPRS_PRINT_WRITE_3 = 0x93;
inline constexpr uint8_t REPLY_GPRS_PRINT_READ_3 = 0x95;
// The printer group (1 to 3) a read reply answers; 0 for another code.
constexpr int GprsPrintGroup(uint8_t code) {
    return code == REPLY_GPRS_PRINT_READ_1   ? 1
           : code == REPLY_GPRS_PRINT_READ_2 ? 2
           : code == REPLY_GPRS_PRINT_READ_3 ? 3
                                             : 0;
}

// Deletes, the GSM, printer and network writes, the factory reset, the
// unit set and the clock; the configuration write and the paged download
// are the handler's own (they send or end a download).
AckDecision K792Ack(const AckInput& in);

// The delete confirmed or refused (by 's', or by 'Z' while a delete waits).
AckDecision K792DeleteAck(uint8_t status);

// The configuration write ('V'): refused, confirmed, or confirmed with the
// temperature unit still to be sent (device codes 145 to 147).
enum class K792WriteStep { Refused, Confirmed, SendUnit };
K792WriteStep K792WriteAck(int n, uint8_t status, uint16_t deviceCode);
inline constexpr ReplyMessage kK792SetupDone = {ReplyShow::FrameBox,
                                                {"51436", "Successfully setup the logger."}};
inline constexpr ReplyMessage kK792SetupFailed = {ReplyShow::AppBox,
                                                  {"51437", "Communication errorr, code 09."}};
inline constexpr ReplyMessage kK792PropertyFailed = {ReplyShow::AppBox,
                                                     {"51435", "Communication errorr, code 08."}};

// The working mode ('X'): only a 21-byte reply with status 1 confirms it.
bool K792WorkModeConfirmed(int n, uint8_t status);
inline constexpr ReplyMessage kK792WorkModeFailed = {
    ReplyShow::AppBox, {"51440", "Failed to set recorder working mode, please try again! code 10."}};
// "LOG", "STOP" or "STANDBY" for status bar pane 4.
ReplyText K792WorkModeText(uint8_t workMode);
inline constexpr int K792_WORK_MODE_STATUS_PANE = 4;

// The paged download's 'Z': no records, records follow, or failed.
enum class K792PagedStart { NoLogs, Packages, Failed };
K792PagedStart ClassifyK792PagedReply(int n, uint8_t status);

// Device codes whose temperature unit is read and set by codes of its own.
bool K792KeepsUnitApart(uint16_t deviceCode);
// Whether a property reply of n bytes (device code held before it) goes
// on to set the channel kinds and, for the codes above, read the unit.
bool K792PropertySetsChannels(int n, uint16_t heldDeviceCode);
OperationRequest ReadTempUnitRequest();
OperationRequest SetTempUnitRequest(uint8_t unit);
// The unit read ('a'): false when the reply does not confirm a unit.
bool ReadTempUnitReply(const uint8_t* reply, int n, uint8_t& unit);
// The channels whose kind follows the unit (0 Fahrenheit, else Celsius).
std::vector<ChannelKindChange> TempUnitKinds(uint16_t deviceCode, uint8_t unit);

// The network settings of a 0x8F reply: the 85-byte layout, or the port
// as wide as the dialog says (4 or 5 digits).
struct NetInfoReply {
    QString server;
    QString port;
    QString apn;
    bool layout85 = false;
};
NetInfoReply ParseNetInfoReply(const uint8_t* reply, int n, int portWidth);
