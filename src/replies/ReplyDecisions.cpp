/*
 * Decides what becomes of a block from a logger and what follows it, and leaves the acting to the
 * caller. RouteReplyBlock sorts stream data from short blocks and replies. DecideAcknowledgement
 * fetches the family's rule function from its traits, and that function fills an AckDecision from
 * the reply code, length and status byte. Small builders shared by the rules keep the timer,
 * progress and message settings alike across families. No state is kept between calls except
 * constant text tables, so the caller passes in what it remembers, such as a pending clock request
 * or the previous package number.
 */
#include "replies/ReplyDecisions.h"

#include "records/PackageDecoder.h"
#include "records/StreamFrames.h"

#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "families/FamilyTraits.h"

#include <cstring>

namespace {

bool Same(const char* a, const char* b) {
    // Null equals only null, and strcmp is never given one. Contents are compared rather than
    // addresses, because equal literals need not share one address.
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

// Acknowledgement outcomes of the tables, read as: kill the reply timer,
// hide the progress window, then show.
AckDecision Ack(ReplyMessage message, ReplyFollowUp followUp = ReplyFollowUp::None) {
    // The expected reply stays as it was; ClearingAck is the variant that clears it. An empty
    // message, as in Ack({}), keeps ReplyShow::None, so the wait ends with nothing shown.
    AckDecision d;
    d.handled = true;
    d.killReplyTimer = true;
    d.hideProgress = true;
    d.message = message;
    d.followUp = followUp;
    return d;
}

// The short builders differ only in the kind of box. Texts followed by DeleteOnOk use this one,
// since the question needs a dialog that can be cancelled.
ReplyMessage D(const char* key, const char* text, const char* prefix = "") {
    return {ReplyShow::MsgDlg, {key, text, prefix}};
}
ReplyMessage A(const char* key, const char* text) {
    return {ReplyShow::AppBox, {key, text}};
}
ReplyMessage AErr(const char* key, const char* text) {
    return {ReplyShow::AppError, {key, text}};
}
ReplyMessage AInf(const char* key, const char* text) {
    return {ReplyShow::AppInfo, {key, text}};
}
ReplyMessage F(const char* key, const char* text) {
    return {ReplyShow::FrameBox, {key, text}};
}

// Shared default of key 51396. The prefix is kept outside the looked-up text, so the number that
// tells the failures apart survives translation.
constexpr const char* kFailed = "Failed, please try again.";

// The clock confirmed as family 3 confirms it; the other families of the
// common pattern have no clock reply of their own.
AckDecision ClockAsFamily3(uint8_t status) {
    AckDecision d =
        Ack(status == 1 ? F("51426", "Success to setup time!") : A("51420", "COMM error ,code:04."));
    d.clearExpectedReply = true;
    return d;
}

AckDecision ClearingAck(ReplyMessage message) {
    AckDecision d = Ack(message);
    d.clearExpectedReply = true;
    return d;
}

} // namespace

AckDecision PackageFamilyAck(const AckInput& in) {
    const bool ack21 = in.n == 21;
    // Status 1 counts only in a 21-byte answer: a 'V' of 22 bytes with status 1 still reports
    // ERROR004.
    const bool ok = ack21 && in.status == 1;
    const int f = in.family;
    switch (in.code) {
    case 'V':
        if (!ok) return Ack(D("51394", "ERROR004: Failed, please try again."));
        if (f == LOGGER_VR536)
            return Ack(D("51393", "Synchronization set successfully!"), ReplyFollowUp::OfferDelete);
        return Ack(D("51393", "Synchronization set successfully"),
                   f == LOGGER_K617 ? ReplyFollowUp::None : ReplyFollowUp::OfferDelete);
    case 'Z':
        if (f == LOGGER_K617) return {};
        if (!ack21) return Ack({});
        return Ack(in.status == 1 ? D("51395", "\r\nSuccess.") : D("51396", kFailed, "\r\n004: "));
    case '^':
        if (f != LOGGER_VR536) return {};
        if (!ack21) return Ack(D("51396", kFailed, "\r\n007: "));
        return Ack(in.status == 1 ? D("51398", "\r\nSuccess.") : D("51396", kFailed, "\r\n006: "));
    case 's': {
        // Only a 21-byte answer confirms or refuses the delete; another one
        // only ends the wait, as 'Z' does.
        AckDecision d = Ack({});
        if (f == LOGGER_K617) {
            if (ack21)
                d.message = in.status == 1 ? D("51395", "\r\nSuccess.") : D("51396", kFailed, "\r\n004: ");
            return d;
        }
        d.clearExpectedReply = true;
        if (!ack21) return d;
        if (f == LOGGER_VR536)
            d.message = in.status == 1 ? D("51395", "\r\nSuccess.") : D("51396", kFailed);
        else
            d.message = in.status == 1 ? D("51402", "Success.") : D("51396", kFailed);
        return d;
    }
    case '\\':
        // Unless the clock request is the pending one, the reply stays unhandled, so it cannot end
        // the timer of some other request.
        if (in.clockSetPending && ack21) return ClockAsFamily3(in.status);
        return {};
    default:
        return {};
    }
}

// A configuration write runs here as a chain: a confirmed 'V' asks for the interval set, a
// confirmed '^' asks for the clock, and '\' shows the final result and clears the expected reply.
// A refusal in either of the first two leaves followUp at None, which stops the chain. '\' and 'Z'
// are judged by status alone, whatever their length.
AckDecision Family2Ack(const AckInput& in) {
    const bool ok = in.n == 21 && in.status == 1;
    switch (in.code) {
    case 'V': {
        AckDecision d;
        d.handled = true;
        d.killReplyTimer = true; // the progress window stays for the next step
        if (ok) {
            d.progressText = {"51419", "Success to synchronize. Now start to synchronize the time interval."};
            d.followUp = ReplyFollowUp::SendSetInterval;
        } else {
            d.message = AErr("51420", "COMM error!");
        }
        return d;
    }
    case '^': {
        if (!ok) {
            // A refused interval ends the chain where the user can see it.
            return Ack(AErr("51420", "COMM error!"));
        }
        // Not built with Ack, which would hide the progress window this text is written into.
        AckDecision d;
        d.handled = true;
        d.progressText = {"51425", "Success to setup refresh interval! Begin to setup time ......"};
        d.followUp = ReplyFollowUp::SendTimeSync;
        return d;
    }
    case '\\':
        return ClearingAck(
            in.status == 1 ? AInf("51423", "Success to synchronize all the configuration (including time)!")
                           : AErr("51424", "Failed to set time"));
    case 'Z':
        return ClearingAck(in.status == 1 ? AInf("51421", "Successfully deleted!")
                                          : AErr("51422", "Deletion failed"));
    default:
        return {};
    }
}

namespace {

// What a stream family answers its configuration write, delete and clock
// acknowledgements with.
struct StreamAckTexts {
    // The tables below fill these fields by position. Most share one type, so moving or inserting
    // a field can still compile while putting a text under the wrong outcome.
    ReplyMessage written;
    ReplyFollowUp afterWrite = ReplyFollowUp::None;
    ReplyMessage writeFailed;
    ReplyMessage deleted;
    ReplyMessage deleteFailed;
    ReplyMessage clockSet;
    ReplyMessage clockFailed;
    bool adjusts = false; // the K247 adjustment (0x13) is acknowledged
};

AckDecision StreamAck(const StreamAckTexts& t, const AckInput& in) {
    const bool ok = in.n == 21 && in.status == 1;
    // Only the configuration write insists on 21 bytes; the other codes go by status alone. With
    // 22 bytes and status 1, 'V' is refused while 'Z' reports the logs deleted.
    const bool yes = in.status == 1;
    switch (in.code) {
    case 'V':
        return ok ? Ack(t.written, t.afterWrite) : Ack(t.writeFailed);
    case 'Z':
        return ClearingAck(yes ? t.deleted : t.deleteFailed);
    case '\\':
        return ClearingAck(yes ? t.clockSet : t.clockFailed);
    case REPLY_VA_ADJUST:
        if (!t.adjusts) return {};
        return ClearingAck(yes ? F("51434", "Succeeded adjust k247") : A("51420", "COMM error,code 07."));
    default:
        return {};
    }
}

// One set of texts for two rule functions, which differ only in whether the adjustment reply is
// handled.
StreamAckTexts OtherStreamTexts(bool adjusts) {
    return {D("51431", "Succeeded to setup the logger. Would you like to delete all the old logs?"),
            ReplyFollowUp::DeleteOnOk,
            A("51420", "COMM error,code 06."),
            F("51432", "Succeeded to delete old logs"),
            A("51420", "COMM error,code 07."),
            F("51426", "Success to setup time!"),
            A("51433", "Failed to synchronize time to the logger."),
            adjusts};
}

} // namespace

AckDecision VR295BAck(const AckInput& in) {
    // Built on the first call and then reused; the entries point to string literals, which live as
    // long as the program. The flag adjusts is left out and so is false, which keeps
    // REPLY_VA_ADJUST unhandled here.
    static const StreamAckTexts texts = {
        D("51427", "Successfully to set new configuration to the logger.\r\nWould you like "
                   "to delete all the logs from the logger?"),
        ReplyFollowUp::DeleteOnOk,
        A("51420", "COMM error, code 02."),
        F("51428", "Successfully to delete all the logs from the logger."),
        A("51420", "COMM error ,code:03."),
        F("51426", "Success to setup time!"),
        A("51420", "COMM error ,code:04."),
    };
    return StreamAck(texts, in);
}

AckDecision VR6291Ack(const AckInput& in) {
    static const StreamAckTexts texts = {
        {},
        ReplyFollowUp::SendTimeSync,
        A("51430", "Failed to set new configuration to the logger. Please try it again."),
        F("51402", "Success."),
        A("51422", "Deletion failed"),
        F("51426", "Success to setup time!"),
        A("51424", "Failed to set time"),
    };
    return StreamAck(texts, in);
}

AckDecision K468T2Ack(const AckInput& in) {
    static const StreamAckTexts texts = {
        F("51393", "Synchronization set successfully"),
        ReplyFollowUp::None,
        AErr("51420", "COMM error!"),
        AInf("51421", "Successfully deleted!"),
        AErr("51422", "Deletion failed"),
        AInf("51426", "Success to setup time!"),
        AErr("51424", "Failed to set time"),
    };
    return StreamAck(texts, in);
}

AckDecision OtherStreamAck(const AckInput& in) {
    static const StreamAckTexts texts = OtherStreamTexts(false);
    return StreamAck(texts, in);
}

AckDecision K247Ack(const AckInput& in) {
    static const StreamAckTexts texts = OtherStreamTexts(true);
    return StreamAck(texts, in);
}

bool ConfirmsConfigWrite(const AckInput& in) {
    return in.code == REPLY_WRITE_CONFIG && in.n == 21 && in.status == 1;
}

bool ConfirmsDelete(const AckInput& in) {
    return (in.code == REPLY_PAGED || in.code == REPLY_DELETE) && in.status == 1;
}

AckDecision AckAndShow(ReplyMessage message, ReplyFollowUp followUp) {
    return Ack(message, followUp);
}

bool ReplyText::operator==(const ReplyText& o) const {
    return Same(key, o.key) && Same(defaultText, o.defaultText) && Same(prefix, o.prefix);
}

QString LookUp(const ReplyText& t) {
    // A default ReplyText has no key and gives an empty string, so an unset progress text or
    // message can be looked up too.
    if (!t.key) return {};
    return QString::fromUtf8(t.prefix ? t.prefix : "") +
           GetMsgBoxText(t.key, QString::fromUtf8(t.defaultText));
}

int MinimumReplyLength(int family) {
    return TraitsOf(family).minimumReplyLength;
}

bool IsCutPackage(const uint8_t* block, int n) {
    constexpr int kEmptyPackage = kPackageHeadSize + kPackageTrailerSize;
    // The length test comes first: it guards the read of the code byte and keeps a negative n from
    // becoming a huge span size. A package of exactly the empty size holds no record to save and
    // is not treated as cut.
    if (n <= kEmptyPackage || block[FRAME_CODE_OFFSET] != REPLY_STATE) return false;
    const std::span<const uint8_t> bytes(block, size_t(n));
    return std::equal(std::begin(FRAME_HEAD), std::end(FRAME_HEAD), block) && !HoldsAFrameEnd(bytes);
}

BlockRoute RouteReplyBlock(int family, int n, uint8_t expectedReply) {
    // Stream data is tested before the minimum length, because a download may arrive in pieces of
    // any size and a short piece dropped here would leave a gap in the buffer.
    if (n > 0 && IsStreamCollecting(family, expectedReply)) return BlockRoute::Stream;
    if (n < MinimumReplyLength(family)) return BlockRoute::Drop;
    return BlockRoute::CheckAndAct;
}

AckDecision DecideAcknowledgement(const AckInput& in) {
    const AckRules rules = TraitsOf(in.family).acknowledge;
    // A family without a rule function gets the default decision, which is unhandled.
    return rules ? rules(in) : AckDecision{};
}

bool IsClockRequest(const uint8_t* txFrame, int txLen) {
    // The null and length tests run before any byte is read. The parameter byte must match as well
    // as the command code.
    return txFrame && txLen == FrameLength(8) && txFrame[FRAME_CODE_OFFSET] == CMD_SET_TIME &&
           txFrame[FRAME_PARAM_OFFSET] == 0x01;
}

PackageReply ClassifyPackageReply(int n, int emptyLength) {
    // With emptyLength 21, 20 bytes are ignored, 21 mean no logs and 22 are a package. With 26, a
    // 21-byte reply is ignored.
    if (n < emptyLength) return PackageReply::Ignore;
    return n == emptyLength ? PackageReply::NoLogs : PackageReply::Package;
}

// Looked-up texts are joined, never used as or put through a template: a
// "%1" in a translation must show as written.
QString PackageProgressText(int family, int current, int total) {
    const QString downloading = GetMsgBoxText("51311", "Downloading package");
    // Only the first phrase is looked up in this wording; the rest is fixed English, as in
    // "Downloading package 3 packages, total 9 packages...".
    if (TraitsOf(family).packageProgressCounts)
        return QStringLiteral("\r\n") + downloading + ' ' + QString::number(current) +
               QStringLiteral(" packages, total ") + QString::number(total) + QStringLiteral(" packages...");
    return QStringLiteral("\r\n") + downloading + ' ' + QString::number(current) + ' ' +
           GetMsgBoxText("51312", "packets,total") + ' ' + QString::number(total) + ' ' +
           GetMsgBoxText("51313", "packages...");
}

QString StreamProgressText(int downloadLen) {
    return GetMsgBoxText("51399", "Downloading data") + QStringLiteral(": ") + QString::number(downloadLen) +
           ' ' + GetMsgBoxText("51400", "bytes") + QStringLiteral(" ...");
}

QString StreamBufferFullText() {
    return GetMsgBoxText("59091", "The download buffer is full; data beyond it are not kept.");
}

bool PackageEndsDownload(int currentBefore, int currentAfter, int total) {
    // With 9 packages, going from 8 to 9 ends the download; a repeat of package 9 compares 9 with
    // 9 and does not.
    return currentAfter > currentBefore && currentAfter == total;
}

OperationRequest ReadIntervalRequest() {
    return {{CMD_READ_INTERVAL, SerialRule::Device, {}}, {TIMER_REPLY, 1300, std::nullopt, 2}};
}

OperationRequest SetIntervalRequest(uint8_t sampleInterval) {
    // The interval is a single byte, so it ranges from 0 to 255; an interval of 10 gives the
    // parameters 01 0A 00 00 00.
    return {{CMD_SET_INTERVAL, SerialRule::Device, {0x01, sampleInterval, 0, 0, 0}},
            {TIMER_REPLY, 1300, REPLY_STREAM, 2}};
}
