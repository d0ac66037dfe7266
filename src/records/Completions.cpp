#include "records/Completions.h"

#include "base/TextLookup.h"
#include "link/FrameCodec.h"
#include "records/CompletionsInternal.h"
#include "records/PackageDecoder.h"
#include "records/PackedTime.h"
#include "records/StreamFrames.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// The one frame of family 16: head, serial, code and status before the records.
constexpr size_t kPackedFrameHeadSize = 16;

void DecodeRecord(const StreamLayoutChoice& choice, const CompletionContext& context, const uint8_t* record,
                  RecordTableRef table, uint32_t row) {
    PackedTime::FromBytes(record).ToText(table.times[row]);
    DecodeStreamValues(choice.layout, context, record, table.values[row]);
}

// One answer of the logger: its frames in order, what they give and
// whether all of it came.
struct Answer {
    struct Piece {
        size_t frame;  // in the listed frames
        size_t length; // its bytes that give records
    };
    std::vector<Piece> pieces;
    uint32_t records = 0;
    bool broken = false;         // one of its frames is not whole
    bool packageMissing = false; // a package number skipped
    bool emptyPackage = false;
    std::optional<int32_t> lastPackage;
    std::optional<int32_t> lastWhole; // the number of its last whole package
    int32_t total = 0;
    size_t first = 0;         // its first frame
    bool firstBroken = false; // and it lost bytes
    size_t bytes = 0;         // of its frames
};

// The bytes of a frame as the answers read them.
struct FrameView {
    std::span<const uint8_t> bytes;
    std::vector<uint8_t> joined; // a frame with a stray inside, without it
};

FrameView ViewOf(std::span<const uint8_t> stream, const StreamFrame& f) {
    FrameView v;
    if (f.holeLength) {
        v.joined = FrameBytes(stream, f);
        v.bytes = v.joined;
    } else {
        v.bytes = stream.subspan(f.offset, f.length);
    }
    return v;
}

// The answers of the logger in a stream, and whether any frame of the
// download's own came at all.
struct Answers {
    std::vector<Answer> list;
    bool ownFrames = false;
};

bool IsOwn(const StreamFrame& f) {
    return f.kind == FrameKind::Whole || f.kind == FrameKind::Broken;
}

// The index of the download's own last frame (the list's size when none):
// a frame cut off there is the stream's end, not bytes lost between frames.
size_t LastOwnFrame(const std::vector<StreamFrame>& frames) {
    for (size_t j = frames.size(); j-- > 0;)
        if (IsOwn(frames[j])) return j;
    return frames.size();
}

// Bytes that are no frame but hold a frame tail: the rest of a frame whose
// head was lost on the way.
bool LostFrame(std::span<const uint8_t> stream, const StreamFrame& f) {
    if (f.kind != FrameKind::Noise) return false;
    const auto bytes = stream.subspan(f.offset, f.length);
    return std::search(bytes.begin(), bytes.end(), std::begin(FRAME_TAIL), std::end(FRAME_TAIL)) !=
           bytes.end();
}

// Whether the frame is one of the download's own. The rest of a frame
// whose head was lost tells that frames came, though not of which answer
// (packages show the gap by their numbers, block streams by their count).
bool TakeOwn(std::span<const uint8_t> stream, const StreamFrame& f, Answers& answers) {
    if (LostFrame(stream, f) || IsOwn(f)) answers.ownFrames = true;
    return IsOwn(f);
}

// A frame the stream ends in, cut short, keeps its whole records; one that
// was followed by more, or that ends as a frame ends although its check byte
// does not match, lost bytes: none of its records can be trusted.
bool CutAtTheEnd(bool last, std::span<const uint8_t> bytes) {
    return last && !HoldsAFrameEnd(bytes);
}

// A package that does not follow the one before starts the answer again;
// packages are numbered 1 to their total, a number skipped is one lost.
Answers PackageAnswers(std::span<const uint8_t> stream, const std::vector<StreamFrame>& frames,
                       size_t recordLength) {
    Answers out;
    Answer cur;
    bool any = false;
    const size_t last = LastOwnFrame(frames);
    for (size_t i = 0; i < frames.size(); ++i) {
        const StreamFrame& f = frames[i];
        if (!TakeOwn(stream, f, out)) continue;
        const FrameView view = ViewOf(stream, f);
        const std::span<const uint8_t> b = view.bytes;
        if (b.size() < size_t(kPackageHeadSize)) continue; // its head cut: nothing to go by
        const int32_t number = qFromLittleEndian<uint16_t>(b.data() + 18);
        const size_t count = b[20];
        // Package 1 begins the answer again, as does a number that does not
        // follow a whole package's; a broken frame's number may be bytes of
        // something else.
        const bool trusted = f.kind == FrameKind::Whole;
        if (any && (number == 1 || (trusted && cur.lastWhole && number <= *cur.lastWhole))) {
            out.list.push_back(std::move(cur));
            cur = Answer{};
        }
        if (trusted) cur.lastWhole = number;
        any = true;
        if (number != cur.lastPackage.value_or(0) + 1) cur.packageMissing = true;
        cur.lastPackage = number;
        cur.total = qFromLittleEndian<uint16_t>(b.data() + 16);
        if (f.kind == FrameKind::Whole) {
            if (count == 0) {
                // The logger's package without records ends the download.
                cur.emptyPackage = true;
                break;
            }
            cur.pieces.push_back({i, b.size()});
            cur.records += uint32_t(count);
            continue;
        }
        cur.broken = true;
        if (!CutAtTheEnd(i == last, b)) continue;
        const size_t whole = std::min(count, (b.size() - size_t(kPackageHeadSize)) / recordLength);
        if (whole == 0) continue;
        cur.pieces.push_back({i, b.size()});
        cur.records += uint32_t(whole);
    }
    if (any) out.list.push_back(std::move(cur));
    return out;
}

// A whole answer, else the one holding the most records; of several, the
// first that holds the most (frames without numbers can look whole when the
// logger began again right after one of them).
const Answer* ChooseAnswer(const Answers& answers, const std::function<bool(const Answer&)>& whole) {
    const Answer* best = nullptr;
    bool bestWhole = false;
    for (const Answer& a : answers.list) {
        const bool w = whole(a);
        if (!best || (w && !bestWhole) || (w == bestWhole && a.records > best->records)) {
            best = &a;
            bestWhole = w;
        }
    }
    return best;
}

void DecodePackagePieces(Completion c, std::span<const uint8_t> stream,
                         const std::vector<StreamFrame>& frames, const Answer& answer,
                         const CompletionContext& context, RecordTableRef table, StreamDecodeResult& result) {
    const StreamLayoutChoice choice = ChooseStreamLayout(c, context);
    const size_t length = size_t(choice.length);
    for (const Answer::Piece& p : answer.pieces) {
        const FrameView view = ViewOf(stream, frames[p.frame]);
        const std::span<const uint8_t> b = view.bytes.first(p.length);
        const size_t count = std::min(size_t(b[20]), (b.size() - size_t(kPackageHeadSize)) / length);
        for (size_t r = 0; r < count; ++r) {
            if (result.count >= table.capacity) return;
            DecodeRecord(choice, context, b.data() + kPackageHeadSize + r * length, table, result.count);
            ++result.count;
        }
    }
}

// Block frames and the one frame of family 16 say no number: the logger
// began its answer again where its first frame comes again. A frame too
// short to be told (its head cut) gives nothing.
Answers FrameAnswers(Completion c, std::span<const uint8_t> stream, const std::vector<StreamFrame>& frames,
                     const CompletionContext& context) {
    Answers out;
    Answer cur;
    bool any = false;
    const bool blocks = c != Completion::PackedFrame;
    const size_t shortest = blocks ? kFrameIdentityLength + 1 : kPackedFrameHeadSize;
    const size_t recordLength = size_t(ChooseStreamLayout(c, context).length);
    const size_t last = LastOwnFrame(frames);
    for (size_t i = 0; i < frames.size(); ++i) {
        const StreamFrame& f = frames[i];
        if (!TakeOwn(stream, f, out)) continue;
        const std::span<const uint8_t> b = stream.subspan(f.offset, f.length);
        if (b.size() < shortest) continue;
        // A broken frame too short to hold a record tells nothing of its
        // answer (noise after a cut may follow its first bytes).
        if (f.kind == FrameKind::Broken &&
            b.size() < (blocks ? BlockStreamHeadLength(b) : kPackedFrameHeadSize + recordLength))
            continue;
        bool again = any && !blocks;
        if (any && blocks) {
            const std::span<const uint8_t> first =
                stream.subspan(frames[cur.first].offset, frames[cur.first].length);
            const size_t compared = std::min({BlockStreamHeadLength(first), first.size(), b.size()});
            again = compared > kFrameIdentityLength &&
                    std::equal(b.begin(), b.begin() + long(compared), first.begin());
            // A first frame that lost bytes cannot be compared: the next
            // whole frame may begin the answer again. What follows it is
            // then judged by the records announced.
            again = again || (cur.firstBroken && f.kind == FrameKind::Whole);
        }
        if (again) {
            out.list.push_back(std::move(cur));
            cur = Answer{};
        }
        if (!any || again) cur.first = i;
        any = true;
        cur.bytes += b.size();
        size_t usable = b.size();
        if (f.kind == FrameKind::Broken) {
            cur.broken = true;
            cur.firstBroken = cur.firstBroken || cur.first == i;
            if (!CutAtTheEnd(i == last, b)) continue;
            usable = CutFrameBodyLength(b);
        }
        const std::span<const uint8_t> body = b.first(usable);
        uint32_t records = 0;
        if (blocks) {
            const BlockScan scan =
                ScanBlockStream(c, body, context, RecordTableRef{nullptr, nullptr, UINT32_MAX}, records);
            // A frame whose check byte matches may still have lost a byte
            // that changes no check (a zero): its blocks then hold no whole
            // number of records.
            if (scan.ragged && f.kind == FrameKind::Whole) {
                cur.broken = true;
                cur.firstBroken = cur.firstBroken || cur.first == i;
                continue;
            }
        } else {
            // A frame of whole records only: one that is not lost bytes.
            const size_t end = f.kind == FrameKind::Whole ? usable - size_t(kPackageTrailerSize) : usable;
            const size_t values = end > kPackedFrameHeadSize ? end - kPackedFrameHeadSize : 0;
            if (f.kind == FrameKind::Whole && values % recordLength != 0) {
                cur.broken = true;
                cur.firstBroken = cur.firstBroken || cur.first == i;
                continue;
            }
            records = uint32_t(values / recordLength);
        }
        cur.pieces.push_back({i, usable});
        cur.records += records;
    }
    if (any) out.list.push_back(std::move(cur));
    return out;
}

void DecodeFramePieces(Completion c, std::span<const uint8_t> stream, const std::vector<StreamFrame>& frames,
                       const Answer& answer, const CompletionContext& context, RecordTableRef table,
                       StreamDecodeResult& result) {
    const StreamLayoutChoice choice = ChooseStreamLayout(c, context);
    const size_t length = size_t(choice.length);
    for (const Answer::Piece& p : answer.pieces) {
        const StreamFrame& f = frames[p.frame];
        const std::span<const uint8_t> body = stream.subspan(f.offset, p.length);
        if (c != Completion::PackedFrame) {
            result.invalidTimeBlocks +=
                ScanBlockStream(c, body, context, table, result.count).invalidTimeBlocks;
            continue;
        }
        const size_t end =
            f.kind == FrameKind::Whole ? body.size() - size_t(kPackageTrailerSize) : body.size();
        for (size_t at = kPackedFrameHeadSize; at + length <= end; at += length) {
            if (result.count >= table.capacity) return;
            DecodeRecord(choice, context, body.data() + at, table, result.count);
            ++result.count;
        }
    }
}

bool IsPackageStream(Completion c, const CompletionContext& context) {
    return c != Completion::PackedFrame && !IsBlockStream(c, context.deviceType);
}

// K247B needs at least a frame around a block with one record.
constexpr size_t kK247BlockStreamMinimum = 41;

QString SuccessOrNoLogs(uint32_t records, const char* success) {
    return records ? GetMsgBoxText("51019", QString::fromLatin1(success))
                   : GetMsgBoxText("51324", "No logs.");
}

} // namespace

StreamDecodeResult DecodeDownloadStream(Completion c, std::span<const uint8_t> stream,
                                        const CompletionContext& context, RecordTableRef table) {
    StreamDecodeResult result;
    if (c == Completion::FinishDownload || c == Completion::Incomplete) return result;
    const bool packages = IsPackageStream(c, context);
    const size_t recordLength = packages ? size_t(ChooseStreamLayout(c, context).length) : 0;
    const std::vector<StreamFrame> frames =
        ListStreamFrames(stream, {StreamReplyCode(context.family), recordLength});
    for (const StreamFrame& f : frames)
        if (f.kind == FrameKind::Stray) result.dropped.push_back(f);
    Answers answers =
        packages ? PackageAnswers(stream, frames, recordLength) : FrameAnswers(c, stream, frames, context);
    // K247B: an answer shorter than a frame around a block with one record
    // holds none.
    if (c == Completion::K247B)
        for (Answer& a : answers.list)
            if (a.bytes < kK247BlockStreamMinimum) {
                a.pieces.clear();
                a.records = 0;
            }
    const auto whole = [&](const Answer& a) {
        if (a.broken || a.packageMissing) return false;
        if (packages) return a.emptyPackage || (a.lastPackage && *a.lastPackage == a.total);
        return !IsBlockStream(c, context.deviceType) || a.records >= context.announcedRecords;
    };
    const Answer* chosen = ChooseAnswer(answers, whole);
    if (!chosen) {
        // Frames of the download came, none of them whole enough to tell.
        result.cutShort = answers.ownFrames;
        return result;
    }
    if (packages)
        DecodePackagePieces(c, stream, frames, *chosen, context, table, result);
    else
        DecodeFramePieces(c, stream, frames, *chosen, context, table, result);
    result.lastPackage = chosen->lastPackage;
    result.emptyPackage = chosen->emptyPackage;
    result.packageMissing = chosen->packageMissing;
    result.cutShort = !whole(*chosen) && !chosen->packageMissing;
    return result;
}

QString CompletionResultText(Completion c, uint32_t records) {
    switch (c) {
    case Completion::FinishDownload:
    case Completion::T20:
    case Completion::T7:
    case Completion::T21:
        return SuccessOrNoLogs(records, "\r\nSuccess.");
    case Completion::Incomplete:
        return GetMsgBoxText("59002", "Download incomplete. Logs saved:") + ' ' + QString::number(records);
    case Completion::T2:
    case Completion::PackedBlocks:
    case Completion::PackedFrame:
        return records ? GetMsgBoxText("51366", "Succeeded to download all the logs.")
                       : GetMsgBoxText("51365", "Communication timeout,no logs.");
    case Completion::K247_10:
    case Completion::K247_50:
    case Completion::K247:
        return QStringLiteral("K247:") + SuccessOrNoLogs(records, "Success.");
    case Completion::K247B:
        return QStringLiteral("K247: ") + SuccessOrNoLogs(records, "Success.");
    case Completion::T18:
        return QStringLiteral("VR263:") + SuccessOrNoLogs(records, "Success.");
    }
    return {};
}

bool IsBlockStream(Completion c, uint16_t deviceType) {
    return c == Completion::PackedBlocks || c == Completion::K247B ||
           (c == Completion::T2 && deviceType == 23);
}

QString DownloadResultText(Completion c, uint32_t records, DownloadOutcome outcome) {
    if (records > 0) return CompletionResultText(outcome.lost ? Completion::Incomplete : c, records);
    if (outcome.refused) return CompletionResultText(Completion::Incomplete, 0);
    if (c == Completion::Incomplete) return GetMsgBoxText("51324", "No logs.");
    return CompletionResultText(c, 0);
}

QString InvalidLogTimeText(Completion c) {
    static const QString text =
        QStringLiteral("Invalid log time. The log time has been set to 2010-01-01 00:00:00! "
                       "The logger time may not be synchronized.");
    return c == Completion::K247B ? text : GetMsgBoxText("51364", text);
}

bool CompletionSetsStandby(Completion c) {
    switch (c) {
    case Completion::FinishDownload:
    case Completion::Incomplete:
    case Completion::T2:
    case Completion::PackedBlocks:
    case Completion::PackedFrame:
        return false;
    default:
        return true;
    }
}

bool CompletionEndsReplyWait(Completion c) {
    return c != Completion::FinishDownload;
}

CombinedTHRule CompletionCombinedTHRule(Completion c) {
    switch (c) {
    case Completion::T7:
    case Completion::K247_10:
    case Completion::K247:
    case Completion::K247B:
        return CombinedTHRule::ByModel;
    case Completion::T2:
    case Completion::PackedBlocks:
        return CombinedTHRule::SerialVR29;
    default:
        return CombinedTHRule::None;
    }
}

bool SuspendsCombinedTHByVR29Rule(uint16_t deviceType, const std::string& serial) {
    return deviceType == 13 || serial.find("VR29") != std::string::npos ||
           serial.find("VIREOS") != std::string::npos;
}
