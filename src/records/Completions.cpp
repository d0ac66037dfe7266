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

namespace {

// The one frame of family 16: head, serial, code and status before the records.
constexpr size_t kPackedFrameHeadSize = 16;

void DecodeRecord(const StreamLayoutChoice& choice, const CompletionContext& context, const uint8_t* record,
                  RecordTableRef table, uint32_t row) {
    PackedTime::FromBytes(record).ToText(table.times[row]);
    DecodeStreamValues(choice.layout, context, record, table.values[row]);
}

// Packages one after the other. A package without records or bytes that
// are no package end the walk; what was decoded before stays. A package
// that does not end where its count says was cut short: its whole records
// up to the next frame head are kept (the answer again, when the logger
// answered the request and its resend, or the next package), never bytes
// beyond. A package that does not follow the one before starts the answer
// again: the rest is the same records again. Packages are numbered 1 to
// their total: a number skipped is a package lost on the way.
void WalkPackages(Completion c, std::span<const uint8_t> stream, const CompletionContext& context,
                  RecordTableRef table, StreamDecodeResult& result) {
    const StreamLayoutChoice choice = ChooseStreamLayout(c, context);
    const size_t length = size_t(choice.length);
    const size_t size = stream.size();
    size_t offset = 0;
    int total = 0;
    while (offset < size) {
        if (size - offset < size_t(kPackageHeadSize)) {
            result.cutShort = true;
            return;
        }
        const uint8_t* head = stream.data() + offset;
        if (std::memcmp(head, FRAME_HEAD, 4) != 0) break;
        const int32_t number = qFromLittleEndian<uint16_t>(head + 18);
        if (result.lastPackage && number <= *result.lastPackage) break;
        if (number != result.lastPackage.value_or(0) + 1) result.packageMissing = true;
        total = qFromLittleEndian<uint16_t>(head + 16);
        result.lastPackage = number;
        const int records = head[20];
        if (records == 0) {
            result.emptyPackage = true;
            return;
        }
        const size_t first = offset + size_t(kPackageHeadSize);
        const size_t end = first + size_t(records) * length + size_t(kPackageTrailerSize);
        const bool whole = end <= size && std::memcmp(stream.data() + end - 4, FRAME_TAIL, 4) == 0;
        const size_t recordsEnd = whole ? end - size_t(kPackageTrailerSize) : NextFrameHead(stream, first);
        for (size_t at = first; at + length <= recordsEnd; at += length) {
            if (result.count >= table.capacity) return;
            DecodeRecord(choice, context, stream.data() + at, table, result.count);
            ++result.count;
        }
        if (!whole) result.cutShort = true;
        offset = whole ? end : recordsEnd;
    }
    if (result.lastPackage && *result.lastPackage < total) result.cutShort = true;
}

// The length a package at offset says it has.
size_t PackageLength(std::span<const uint8_t> stream, size_t offset, size_t recordLength) {
    if (stream.size() - offset < size_t(kPackageHeadSize)) return 0;
    return size_t(kPackageHeadSize) + stream[offset + 20] * recordLength + size_t(kPackageTrailerSize);
}

// Whether the frame at offset is a whole package: its tail where its
// record count says.
bool PackageAt(std::span<const uint8_t> stream, size_t offset, size_t recordLength) {
    const size_t length = PackageLength(stream, offset, recordLength);
    return length && length <= stream.size() - offset &&
           std::memcmp(stream.data() + offset + length - 4, FRAME_TAIL, 4) == 0;
}

bool IsPackageStream(Completion c, const CompletionContext& context) {
    return c != Completion::PackedFrame && !IsBlockStream(c, context.deviceType);
}

// The stream without the frames of other replies: among packages, a frame
// is the download's own when it ends where its record count says; block
// frames and the family-16 frame say no length.
OwnStream OwnFrames(Completion c, std::span<const uint8_t> stream, const CompletionContext& context,
                    uint8_t code) {
    if (!IsPackageStream(c, context)) return DropStrayFrames(stream, code, [](auto, size_t) { return true; });
    const size_t length = size_t(ChooseStreamLayout(c, context).length);
    return DropStrayFrames(
        stream, code, [length](auto s, size_t at) { return PackageAt(s, at, length); },
        [length](auto s, size_t at) { return PackageLength(s, at, length); });
}

// A frame stream whose last frame has no tail was cut off.
bool EndsWithFrameTail(std::span<const uint8_t> stream) {
    return stream.size() >= 4 && std::memcmp(stream.data() + stream.size() - 4, FRAME_TAIL, 4) == 0;
}

// The block scan of the first answer; cut off when that answer lacks its
// tail.
void ScanBlocks(Completion c, std::span<const uint8_t> stream, const CompletionContext& context,
                RecordTableRef table, StreamDecodeResult& result) {
    const std::span<const uint8_t> first = FirstAnswer(stream, BlockStreamHeadLength(stream));
    result.invalidTimeBlocks = ScanBlockStream(c, first, context, table, result.count);
    result.cutShort = !EndsWithFrameTail(first);
}

// Whole 8-byte records between the frame's head and its check byte and tail.
void WalkPackedFrame(std::span<const uint8_t> stream, const CompletionContext& context, RecordTableRef table,
                     StreamDecodeResult& result) {
    stream = FirstAnswer(stream, kPackedFrameHeadSize);
    const StreamLayoutChoice choice = ChooseStreamLayout(Completion::PackedFrame, context);
    const size_t length = size_t(choice.length);
    if (stream.size() < kPackedFrameHeadSize + size_t(kPackageTrailerSize)) return;
    // A frame cut off keeps the whole records that arrived.
    result.cutShort = !EndsWithFrameTail(stream);
    const size_t end = stream.size() - (result.cutShort ? 0 : size_t(kPackageTrailerSize));
    for (size_t offset = kPackedFrameHeadSize; offset + length <= end; offset += length) {
        if (result.count >= table.capacity) return;
        DecodeRecord(choice, context, stream.data() + offset, table, result.count);
        ++result.count;
    }
}

// K247B needs at least a frame around a block with one record.
constexpr size_t kK247BlockStreamMinimum = 41;

QString SuccessOrNoLogs(uint32_t records, const char* success) {
    return records ? GetMsgBoxText("51019", QString::fromLatin1(success))
                   : GetMsgBoxText("51324", "No logs.");
}

} // namespace

StreamDecodeResult DecodeDownloadStream(Completion c, std::span<const uint8_t> collected,
                                        const CompletionContext& context, RecordTableRef table) {
    StreamDecodeResult result;
    if (c == Completion::FinishDownload || c == Completion::Incomplete) return result;
    // Frames of other replies are left out before anything is decoded (a
    // logger's code unknown here leaves the stream as it came).
    OwnStream own;
    std::span<const uint8_t> stream = collected;
    if (const uint8_t code = StreamReplyCode(context.family)) {
        own = OwnFrames(c, collected, context, code);
        result.dropped = std::move(own.dropped);
        stream = own.bytes;
    }
    switch (c) {
    case Completion::FinishDownload:
    case Completion::Incomplete:
        break;
    case Completion::T2:
        if (context.deviceType == 23)
            ScanBlocks(c, stream, context, table, result);
        else
            WalkPackages(c, stream, context, table, result);
        break;
    case Completion::K247B:
        if (stream.size() < kK247BlockStreamMinimum) break;
        ScanBlocks(c, stream, context, table, result);
        break;
    case Completion::PackedBlocks:
        ScanBlocks(c, stream, context, table, result);
        break;
    case Completion::PackedFrame:
        WalkPackedFrame(stream, context, table, result);
        break;
    default:
        WalkPackages(c, stream, context, table, result);
        break;
    }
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

std::span<const uint8_t> FirstAnswer(std::span<const uint8_t> stream, size_t headLength) {
    if (stream.size() < headLength || std::memcmp(stream.data(), FRAME_HEAD, 4) != 0) return stream;
    const auto head = stream.first(headLength);
    const auto again = std::search(stream.begin() + 1, stream.end(), head.begin(), head.end());
    return stream.first(size_t(again - stream.begin()));
}
