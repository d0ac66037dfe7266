#pragma once
// What a family's reply handler does with a block: take it as stream data,
// drop it, or act on its reply code; and for the acknowledgements, which
// timer ends, what the user is shown and which request follows. Pure: the
// frame handlers carry the decisions out.

#include "link/Requests.h"

#include <QString>

#include <cstdint>

// ---- Blocks ---------------------------------------------------------------

enum class BlockRoute {
    Stream,      // raw download data: appended to the download buffer
    Drop,        // too short to be a reply
    CheckAndAct, // a reply: check the frame, then act on its code
};
// Blocks below this length are dropped outside a stream: 20 for the
// families that stream under 'X' and the K792 family, 10 for the others.
int MinimumReplyLength(int family);
BlockRoute RouteReplyBlock(int family, int n, uint8_t expectedReply);
// A block whose check byte does not match that is a download package cut
// short (code 'X', longer than a package without records, not ending as a
// frame ends): the package walk keeps its whole records.
bool IsCutPackage(const uint8_t* block, int n);

// ---- Texts ------------------------------------------------------------------

// A text by key and English default, with a fixed prefix before it (the
// numbered failure texts "\r\n004: ...").
struct ReplyText {
    const char* key = nullptr;
    const char* defaultText = nullptr;
    const char* prefix = "";
    bool operator==(const ReplyText& o) const;
};
QString LookUp(const ReplyText& t);

// How a result is shown.
enum class ReplyShow {
    None,
    MsgDlg,   // the modal message dialog (OK and Cancel)
    AppBox,   // the application's message box without an icon
    AppError, // ... with the error icon
    AppInfo,  // ... with the information icon
    FrameBox, // a message box of the main frame, OK only, no caption
};
struct ReplyMessage {
    ReplyShow show = ReplyShow::None;
    ReplyText text;
    bool operator==(const ReplyMessage&) const = default;
};

// ---- Acknowledgements -----------------------------------------------------

enum class ReplyFollowUp {
    None,
    OfferDelete,     // after the message: OnLogDelAuto when "Show Delete dialogue after SYNC" is on
    DeleteOnOk,      // the message asks; OK: RequestDeleteLogs
    SendTimeSync,    // the logger clock
    SendSetInterval, // family 2: the refresh interval, then the clock
};

struct AckInput {
    int family = 0;
    uint8_t code = 0;
    int n = 0;
    uint8_t status = 0; // byte 15
    // The clock request is the pending one (its reply timer runs).
    bool clockSetPending = false;
    int deviceType = 0; // the connected logger's device code
};

struct AckDecision {
    bool handled = false; // false: the code is no acknowledgement of the family
    bool killReplyTimer = false;
    bool hideProgress = false;
    bool clearExpectedReply = false;
    ReplyText progressText; // into the progress window's line when set
    ReplyMessage message;
    ReplyFollowUp followUp = ReplyFollowUp::None;
};

// The usual acknowledgement: the reply timer ends, the progress window
// hides, then the message shows and the follow-up runs.
AckDecision AckAndShow(ReplyMessage message, ReplyFollowUp followUp = ReplyFollowUp::None);

// Configuration write ('V'), deletes ('Z', 's'), manual delete ('^' of
// family 1), clock ('\'), the family-2 interval set ('^') and the K247
// adjustment (0x13).
AckDecision DecideAcknowledgement(const AckInput& in);

// The logger took a configuration write: a 21-byte 'V' with status 1.
bool ConfirmsConfigWrite(const AckInput& in);
// The logger says it deleted its logs: 'Z' or 's' with status 1.
bool ConfirmsDelete(const AckInput& in);

// The acknowledgement rules the family descriptors point to: the package
// families, family 2, and the stream families.
AckDecision PackageFamilyAck(const AckInput& in);
AckDecision Family2Ack(const AckInput& in);
AckDecision VR295BAck(const AckInput& in);
AckDecision VR6291Ack(const AckInput& in);
AckDecision K468T2Ack(const AckInput& in);
AckDecision K247Ack(const AckInput& in);
AckDecision OtherStreamAck(const AckInput& in); // VR263

// The clock request is what the logger answers: the last frame sent is
// CMD_SET_TIME.
bool IsClockRequest(const uint8_t* txFrame, int txLen);

// ---- Package downloads ----------------------------------------------------

enum class PackageReply {
    Ignore,  // too short: the download's timer goes on
    NoLogs,  // the logger holds no records
    Package, // one package of records
};
// emptyLength: the length of the "nothing" reply (21, or 26 for the
// manual records of family 1).
PackageReply ClassifyPackageReply(int n, int emptyLength);

// "\r\nDownloading package 3 packets,total 9 packages..." (family 12 words
// it its own way).
QString PackageProgressText(int family, int current, int total);
// "Downloading data: 1234 bytes ..."
QString StreamProgressText(int downloadLen);
// Told once when a stream outgrows the download buffer.
QString StreamBufferFullText();

// Whether a package ends the download: the last package, seen for the
// first time (a repeated last package saves nothing twice).
bool PackageEndsDownload(int currentBefore, int currentAfter, int total);

// ---- Family 2 ---------------------------------------------------------------

// The refresh interval read ('_') after each property reply.
OperationRequest ReadIntervalRequest();
// The refresh interval set (']' 01, the interval, 3 zero bytes), 25 bytes.
OperationRequest SetIntervalRequest(uint8_t sampleInterval);
inline constexpr ReplyText kSetIntervalProgress = {"51356",
                                                   "Begin to set new configuration to the logger..."};
