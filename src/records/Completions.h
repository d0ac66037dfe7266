#pragma once
// The end of a download: what was collected in the download buffer becomes
// records of a record table, and the download gets its result text. Pure
// functions over the buffer bytes; the main frame binds them to the shared
// model and the windows.
//
// Two kinds of stream reach the completions:
// - package streams: download packages one after the other (head, serial,
//   code, sub-code, uint16 total, uint16 number, uint8 count R, R records,
//   check byte, tail), each record starting with its PackedTime;
// - block streams: frames that carry blocks opened by 24 10 A5 A5, holding
//   two bytes, the PackedTime of the first interval's start, a uint32
//   interval in seconds and then value records without times.

#include "base/GlobalInfo.h"
#include "records/RecordTable.h"
#include "records/StreamFrames.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

enum class Completion {
    FinishDownload, // last package of a package-by-package download
    Incomplete,     // a package-by-package download that went quiet
    T2,             // families 2 and 4 (device type 23: block stream)
    PackedBlocks,   // family 3, block stream (FinishPackedDownload)
    PackedFrame,    // family 16, one frame of 8-byte records (CheckPackedDownloadEnd)
    T20,
    T7, // K792 family and the gas devices that stream like it
    T21,
    T18,
    K247_10,
    K247_50,
    K247,
    K247B, // family 6, block stream
};

// What the decoding reads of the connected logger.
struct CompletionContext {
    uint16_t deviceType = 0;
    int32_t family = 0;        // PROP_PANE_TYPE
    uint32_t channelCount = 0; // CHNUM
    std::array<uint8_t, MAX_CHANNELS> channelTypes{};
    // The records the logger said it holds: block streams say no count of
    // their own, so fewer than these is a stream cut short (0: not known).
    uint32_t announcedRecords = 0;
};

struct StreamDecodeResult {
    uint32_t count = 0;                 // records written from row 0
    std::optional<int32_t> lastPackage; // number of the last package met (PGECUL)
    bool emptyPackage = false;          // a package without records ended the walk
    // No answer came whole: a package or frame cut off or bytes lost, fewer
    // packages than their total, or fewer records than announced.
    bool cutShort = false;
    // A package number was skipped: a package between was lost.
    bool packageMissing = false;
    int invalidTimeBlocks = 0; // blocks whose start time was replaced
    // Whole frames of other replies among the download's own, left out.
    std::vector<StreamFrame> dropped;
};

// Decodes the stream of a completion into table from row 0, at most
// table.capacity records. Every record is one the logger sent, once, in its
// order: the stream is listed frame by frame (ListStreamFrames); whole
// frames of other replies (a late property reply or acknowledgement) and
// bytes that are no frame are left out; a frame gives records only from its
// own bytes, and only when it is whole, or is the stream's last, cut off
// (its whole records). A logger that began its answer again (a resent
// request) sent several answers: the first whole one is decoded, else the
// one holding the most records, which then is cut short. FinishDownload and
// Incomplete decode nothing (their records are in the table already).
StreamDecodeResult DecodeDownloadStream(Completion c, std::span<const uint8_t> stream,
                                        const CompletionContext& context, RecordTableRef table);

// The text that ends the download's message dialog.
QString CompletionResultText(Completion c, uint32_t records);

// Block streams carry no package count: their end is checked against the
// records the logger reported.
bool IsBlockStream(Completion c, uint16_t deviceType);

// How the download went beside its records.
struct DownloadOutcome {
    // Records were lost: the stream was cut, the link was lost midway, or
    // fewer records came than the logger reported.
    bool lost = false;
    // Blocks of the download arrived and were refused (a wrong check byte).
    bool refused = false;
};

// The text that ends the download: records lost are never a success, and
// no record is "No logs." (or the completion's own no-logs text), unless
// what arrived was refused, which is a failure.
QString DownloadResultText(Completion c, uint32_t records, DownloadOutcome outcome);

// The invalid block start time message (its own default in K247B).
QString InvalidLogTimeText(Completion c);

// Whether the completion puts the logger back to standby (m_opState 2) and
// ends the reply wait (m_expectedReply 0).
bool CompletionSetsStandby(Completion c);
bool CompletionEndsReplyWait(Completion c);

enum class CombinedTHRule {
    None,
    ByModel,    // SuspendCombinedTHForModel
    SerialVR29, // device type 13 or a serial holding "VR29" or "VIREOS"
};
CombinedTHRule CompletionCombinedTHRule(Completion c);
// The SerialVR29 rule itself.
bool SuspendsCombinedTHByVR29Rule(uint16_t deviceType, const std::string& serial);

// Decimal degrees of a coordinate sent as degrees * 100 + minutes, times
// 100000 (3112.3456 is 31 degrees 12.3456 minutes).
double CoordinateDegrees(int32_t raw);

// Start time of block streams whose own start time is impossible.
inline constexpr int kFallbackStartYear = 2010;
