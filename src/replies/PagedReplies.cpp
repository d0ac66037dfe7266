/*
 * Turns replies into plain values: an AckDecision for an acknowledgement, an enum for a paged
 * answer, and small structs for settings. PagedFamilyAck is the entry for acknowledgements; it
 * settles the write, delete and stream codes itself, passes the clock code to PackageFamilyAck and
 * leaves the setup dialogs' codes to SetupDialogAck. The decision carries the message, a possible
 * follow-up and whether the expected reply is cleared, for the caller to carry out. The Parse
 * functions read fixed offsets through a ReplyView, and their text fields pass through FieldText.
 */
#include "replies/PagedReplies.h"

#include "base/GlobalInfo.h"
#include "base/TextCodec.h"
#include "link/ReplyCodes.h"
#include "replies/ReplyView.h"

namespace {

constexpr const char* kFailed = "Failed, please try again.";

// A setup request's answer: the request's wait ends with it.
AckDecision Answered(ReplyMessage message) {
    AckDecision d = AckAndShow(message);
    d.clearExpectedReply = true;
    return d;
}

AckDecision ConfigWritten(const AckInput& in) {
    // Success needs both the 21-byte length and status 1. The family then decides only which box
    // is shown and whether deleting is offered, which K375 does not do.
    if (in.n != 21 || in.status != 1)
        return AckAndShow(ReplyMessage{ReplyShow::MsgDlg, {"51394", "ERROR004: Failed, please try again."}});
    constexpr const char* key = "51393";
    constexpr const char* text = "Synchronization set successfully";
    switch (in.family) {
    case LOGGER_K375:
        return AckAndShow(ReplyMessage{ReplyShow::MsgDlg, {key, text}});
    case LOGGER_K931:
        return AckAndShow(ReplyMessage{ReplyShow::MsgDlg, {key, text}}, ReplyFollowUp::OfferDelete);
    default:
        return AckAndShow(ReplyMessage{ReplyShow::AppBox, {key, text}}, ReplyFollowUp::OfferDelete);
    }
}

AckDecision SetupDialogAck(const AckInput& in) {
    const bool ok = in.status == 1;
    switch (in.code) {
    case REPLY_GSM_WRITE:
        return Answered(ok ? ReplyMessage{ReplyShow::FrameBox, {"51407", "Succeeded to setup mobile number."}}
                           : ReplyMessage{ReplyShow::AppBox, {"51408", "Communication errorr, code 12."}});
    case REPLY_GPRS_PRINT_WRITE:
        return Answered(ok ? ReplyMessage{ReplyShow::FrameBox, {"51410", "Succeeded to setup GPRS."}}
                           : ReplyMessage{ReplyShow::AppBox, {"51411", "Communication errorr, code 13."}});
    case REPLY_NET_WRITE:
        // The connection kind changes only the wording; the boxes and the end of the wait are the
        // same for WIFI and GPRS.
        if (NetworkIsWifi(in.family, in.deviceType))
            return Answered(
                ok ? ReplyMessage{ReplyShow::FrameBox, {"51412", "Succeeded Config WIFI information."}}
                   : ReplyMessage{ReplyShow::AppBox, {"51413", "Conffig WIFI information failed."}});
        return Answered(ok ? ReplyMessage{ReplyShow::FrameBox, {"51416", "Succeeded to setup GPRS."}}
                           : ReplyMessage{ReplyShow::AppBox, {"51417", "Communication GPRS errorr"}});
    default:
        // An empty decision stands for a code that is not handled here, and PagedFamilyAck returns
        // it unchanged.
        return {};
    }
}

QString FieldText(const ReplyView& r, int offset, int width) {
    // The buffer starts as zeros, so bytes that CopyBytes does not fill reach the decoder as zeros
    // rather than as leftover memory.
    QByteArray bytes(width, '\0');
    r.CopyBytes(offset, width, bytes.data());
    return DecodeFixedField(bytes.constData(), width);
}

} // namespace

bool NetworkIsWifi(int family, int deviceType) {
    return family == LOGGER_K931 || deviceType == 133 || deviceType == 134;
}

AckDecision PagedFamilyAck(const AckInput& in) {
    const bool ack21 = in.n == 21;
    switch (in.code) {
    case REPLY_WRITE_CONFIG:
        return ConfigWritten(in);
    case REPLY_PAGED: {
        // The decision starts with an empty message, and the expected reply is cleared whatever
        // the length. A reply that is not 21 bytes long therefore ends the wait without a text of
        // its own.
        AckDecision d = AckAndShow({});
        d.clearExpectedReply = true;
        if (ack21)
            d.message = in.status == 1 ? ReplyMessage{ReplyShow::MsgDlg, {"51395", "\r\nSuccess."}}
                                       : ReplyMessage{ReplyShow::MsgDlg, {"51396", kFailed, "\r\n004: "}};
        return d;
    }
    case REPLY_DELETE: {
        AckDecision d = AckAndShow(in.status == 1 ? ReplyMessage{ReplyShow::MsgDlg, {"51402", "Success."}}
                                                  : ReplyMessage{ReplyShow::MsgDlg, {"51396", kFailed}});
        d.clearExpectedReply = true;
        return d;
    }
    case REPLY_STREAM:
        // The suffix tells the two failures apart: 007 for a wrong length, 006 for a 21-byte reply
        // whose status is not 1.
        if (!ack21) return AckAndShow(ReplyMessage{ReplyShow::MsgDlg, {"51396", kFailed, "\r\n007: "}});
        return AckAndShow(in.status == 1 ? ReplyMessage{ReplyShow::MsgDlg, {"51398", "\r\nSuccess."}}
                                         : ReplyMessage{ReplyShow::MsgDlg, {"51396", kFailed, "\r\n006: "}});
    case REPLY_CLOCK:
        // Only the clock's acknowledgement; the manual records are no
        // acknowledgement.
        return PackageFamilyAck(in);
    case REPLY_CHSETUP_WRITE:
        if (in.family != LOGGER_K375) return {};
        return Answered(
            in.status == 1
                ? ReplyMessage{ReplyShow::FrameBox, {"51404", "Succeeded to setup k375 channels setup."}}
                : ReplyMessage{ReplyShow::AppBox, {"51405", "Communication errorr, code 13"}});
    default:
        // K375 stops here, so the GSM, GPRS and network codes give it an empty decision. Its own
        // channel setup code is handled above and is refused for the other families.
        if (in.family == LOGGER_K375) return {};
        return SetupDialogAck(in);
    }
}

PagedAnswer ClassifyPagedAnswer(int n, uint8_t status) {
    // The length is tested before the status, so a status of 0 means "no logs" only in a 21-byte
    // answer. With 21 bytes, status 2 gives Failed.
    if (n != 21) return PagedAnswer::Failed;
    if (status == 1) return PagedAnswer::NextPackage;
    return status == 0 ? PagedAnswer::NoLogs : PagedAnswer::Failed;
}

GsmReply ParseGsmReply(const uint8_t* frame, int n) {
    const ReplyView r(frame, n);
    GsmReply g;
    g.alarmInterval = r.U16(16);
    // Three fields of 20 bytes follow each other from offsets 19, 39 and 59, ending before 79.
    for (int i = 0; i < 3; ++i)
        g.phone[i] = FieldText(r, 19 + 20 * i, 20);
    return g;
}

NetReply ParseNetReply(const uint8_t* frame, int n) {
    const ReplyView r(frame, n);
    NetReply net;
    // The length alone picks the layout, and every length but 85 gets the shorter one. At 85 bytes
    // the fields start at 16, 48 and 52; otherwise they start at 16, 31 and 35, because the
    // address takes 15 bytes instead of 32.
    net.layout85 = n == 85;
    if (net.layout85) {
        net.ip = FieldText(r, 16, 32);
        net.port = FieldText(r, 48, 4);
        net.apn = FieldText(r, 52, 28);
    } else {
        net.ip = FieldText(r, 16, 15);
        net.port = FieldText(r, 31, 4);
        net.apn = FieldText(r, 35, 32);
    }
    return net;
}

ChannelSetupReply ParseChannelSetupReply(const uint8_t* frame, int n) {
    const ReplyView r(frame, n);
    ChannelSetupReply c;
    for (int ch = 0; ch < 2; ++ch) {
        // Each channel has a block of ten bytes, at 16 and 26, so the second one ends where the
        // work mode stands at 36.
        const int at = 16 + 10 * ch;
        c.currentLow[ch] = r.U8(at);
        c.currentHigh[ch] = r.U8(at + 1);
        c.displayLow[ch] = r.I16(at + 2);
        c.displayHigh[ch] = r.I16(at + 6);
    }
    c.workMode = r.U8(36);
    for (int i = 0; i < 3; ++i)
        c.unit[i] = FieldText(r, 37 + 3 * i, 3);
    // The multiplier travels as a whole number of ten-thousandths: 12500 becomes 1.25. Dividing by
    // a double keeps the fraction.
    c.multiplier = float(r.I32(46) / 10000.0);
    return c;
}

uint16_t CaliReadValue(const uint8_t* frame, int n) {
    return ReplyView(frame, n).U16(31);
}
