/*
 * Judges the replies of the K792 loggers and builds the requests for their temperature unit.
 * K792Ack turns simple acknowledgements into complete decisions, while the configuration write,
 * working mode and paged download yield only a step or a yes or no for the handler to act on. The
 * device code decides whether a confirmed write must be followed by the unit, and TempUnitKinds
 * later maps that unit to channel kinds. Nothing is remembered between calls.
 */
#include "replies/ReplyDecisions_K792.h"

#include "base/ChannelKinds.h"
#include "link/ReplyCodes.h"
#include "replies/ReplyView.h"

#include <algorithm>

namespace {

// Unlike Ack in the common rules, this also clears the expected reply; cases that must keep it
// reset the flag afterwards.
AckDecision Ends(ReplyMessage message) {
    AckDecision d;
    d.handled = true;
    d.killReplyTimer = true;
    d.hideProgress = true;
    d.clearExpectedReply = true;
    d.message = message;
    return d;
}

ReplyMessage F(const char* key, const char* text) {
    return {ReplyShow::FrameBox, {key, text}};
}
ReplyMessage A(const char* key, const char* text) {
    return {ReplyShow::AppBox, {key, text}};
}

AckDecision Either(bool ok, ReplyMessage yes, ReplyMessage no) {
    return Ends(ok ? yes : no);
}

// ASCII up to the first zero byte, at most size bytes.
QString FieldText(const ReplyView& r, int offset, int size) {
    QByteArray text;
    // Has stops the loop at the end of the reply, so a field cut short gives the characters that
    // arrived instead of a read past the buffer.
    for (int i = 0; i < size && r.Has(offset + i, 1); ++i) {
        const uint8_t b = r.U8(offset + i);
        if (b == 0) break;
        text.append(char(b));
    }
    return QString::fromLatin1(text);
}

} // namespace

AckDecision K792DeleteAck(uint8_t status) {
    return Either(status == 1, F("51432", "Succeeded to delete old logs"),
                  A("51441", "Failed to delete recorder data, please try again"));
}

AckDecision K792Ack(const AckInput& in) {
    // For most codes the status alone decides. The factory reset and the unit set also require 21
    // bytes, and a clock reply of another length is left unhandled rather than reported as failed.
    const bool ok = in.status == 1;
    switch (in.code) {
    case REPLY_DELETE:
        return K792DeleteAck(in.status);
    case REPLY_GSM_WRITE:
        return Either(ok, F("51407", "Succeeded to setup mobile number."),
                      A("51408", "Communication errorr, code 12."));
    case REPLY_GPRS_PRINT_WRITE_1:
        return Either(ok, F("51410", "Succeeded to setup GPRS."),
                      A("51411", "Communication errorr, code 13."));
    case REPLY_GPRS_PRINT_WRITE_2:
    case REPLY_GPRS_PRINT_WRITE_3:
        return Either(ok, F("51442", "Succeeded to setup."), A("51405", "Communication errorr, code 13"));
    case REPLY_NET_WRITE:
        return Either(ok, F("51416", "Succeeded to setup GPRS."), A("51417", "Communication GPRS errorr"));
    case REPLY_FACTORY_RESET: {
        AckDecision d = Either(ok && in.n == 21, F("51438", "Successfully restore factory setting."),
                               A("51439", "Failed to restore factory settings, please try again"));
        d.clearExpectedReply = false;
        return d;
    }
    case REPLY_TEMP_UNIT_SET: {
        AckDecision d = Either(ok && in.n == 21, kK792SetupDone, kK792SetupFailed);
        d.clearExpectedReply = false;
        return d;
    }
    case REPLY_CLOCK:
        // The clock confirmed as the other families confirm it.
        if (!in.clockSetPending || in.n != 21) return {};
        return Either(ok, F("51426", "Success to setup time!"), A("51420", "COMM error ,code:04."));
    default:
        return {};
    }
}

K792WriteStep K792WriteAck(int n, uint8_t status, uint16_t deviceCode) {
    if (n != 21 || status != 1) return K792WriteStep::Refused;
    // A confirmed write is not yet the end for codes 145 to 147: the unit goes out next, and its
    // acknowledgement shows the same kK792SetupDone or kK792SetupFailed text.
    return K792KeepsUnitApart(deviceCode) ? K792WriteStep::SendUnit : K792WriteStep::Confirmed;
}

bool K792WorkModeConfirmed(int n, uint8_t status) {
    return n == 21 && status == 1;
}

ReplyText K792WorkModeText(uint8_t workMode) {
    if (workMode == 1) return {"52041", "LOG"};
    if (workMode == 3) return {"52042", "STOP"};
    // Every mode other than 1 and 3 reads as STANDBY, 0 included.
    return {"52043", "STANDBY"};
}

K792PagedStart ClassifyK792PagedReply(int n, uint8_t status) {
    // The length is checked before the status, so a reply of another size fails even when its
    // status byte is 0 or 1.
    if (n != 21) return K792PagedStart::Failed;
    if (status == 0) return K792PagedStart::NoLogs;
    if (status == 1) return K792PagedStart::Packages;
    return K792PagedStart::Failed;
}

bool K792KeepsUnitApart(uint16_t deviceCode) {
    return deviceCode >= 145 && deviceCode <= 147;
}

bool K792PropertySetsChannels(int n, uint16_t heldDeviceCode) {
    // Only the 98-byte reply depends on the device code: with code 73 held, 98 bytes give false
    // but 99 give true.
    if (n == 98) return heldDeviceCode != 73 && heldDeviceCode != 74 && heldDeviceCode != 77;
    return n == 99 || n == 100 || n == 104;
}

OperationRequest ReadTempUnitRequest() {
    return {{CMD_READ_TEMP_UNIT, SerialRule::Device, {}}, {TIMER_REPLY, 1300, std::nullopt, 2}};
}

OperationRequest SetTempUnitRequest(uint8_t unit) {
    return {{CMD_SET_TEMP_UNIT, SerialRule::Device, {unit}}, {TIMER_REPLY, 1300, std::nullopt, 2}};
}

bool ReadTempUnitReply(const uint8_t* reply, int n, uint8_t& unit) {
    const ReplyView r(reply, n);
    // The length test short-circuits the status read. On false, unit keeps the caller's value.
    if (n != 22 || r.U8(15) != 1) return false;
    unit = r.U8(16);
    return true;
}

std::vector<ChannelKindChange> TempUnitKinds(uint16_t deviceCode, uint8_t unit) {
    if (!K792KeepsUnitApart(deviceCode)) return {};
    const uint8_t kind = unit == 0 ? CHTYPE_TEMP_F : CHTYPE_TEMP_C;
    std::vector<ChannelKindChange> kinds = {{0, kind, false}};
    // Code 147 has two channels that follow the unit; 145 and 146 have only channel 0.
    if (deviceCode == 147) kinds.push_back({1, kind, false});
    return kinds;
}

NetInfoReply ParseNetInfoReply(const uint8_t* reply, int n, int portWidth) {
    const ReplyView r(reply, n);
    NetInfoReply net;
    net.layout85 = n == 85;
    net.server = FieldText(r, 16, 32);
    // The port width also fixes where the next field starts. The 85-byte layout ignores portWidth
    // and has the port at 48 to 51 and apn from 52; otherwise a width of 5 puts the port at 48 to
    // 52 and apn from 53. Clamping keeps a bad width from moving apn outside 48 to 53.
    const int width = net.layout85 ? 4 : std::clamp(portWidth, 0, 5);
    net.port = FieldText(r, 48, width);
    net.apn = FieldText(r, 48 + width, net.layout85 ? 28 : 32);
    return net;
}
