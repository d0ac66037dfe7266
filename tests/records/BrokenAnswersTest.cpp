// A download answer as the line may carry it when the logger breaks it off
// and begins again, loses bytes on the way or the line adds a noise byte,
// tried at every byte: every record decoded is one the logger sent, once,
// in its order; all of them, and no loss told, wherever a whole answer
// came; records lost told otherwise.

#include "StreamFixtures.h"
#include "link/FrameCodec.h"
#include "records/PackageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr uint32_t kT0 = 0x60CAA000; // 2024-03-05 10:00:00

constexpr uint32_t kCapacity = 64;

struct Decoded {
    OwnedTable table{kCapacity};
    uint32_t count = 0;
    bool lost = false; // the decoder said records were lost
};

// One kind of download: the logger's whole answer of five records, in
// three frames, and how it is decoded.
struct Kind {
    std::string name;
    QByteArray answer;
    std::function<void(const QByteArray&, Decoded&)> decode;
};

std::function<void(const QByteArray&, Decoded&)> Stream(Completion c, CompletionContext logger) {
    return [c, logger](const QByteArray& bytes, Decoded& d) {
        const StreamDecodeResult r = DecodeDownloadStream(c, Bytes(bytes), logger, d.table.Ref());
        d.count = r.count;
        d.lost = r.cutShort || r.packageMissing;
    };
}

// A family whose packages come one reply at a time: its last package ends
// the download, else the line going quiet ends it incomplete.
void ByPackage(const QByteArray& bytes, Decoded& d) {
    PackageProgress progress;
    DecodePackages(PackageDecoder::LogRecords, Bytes(bytes), {6, false}, progress, d.table.Ref(), d.count);
    d.lost = progress.missing || progress.current == 0 || progress.current != progress.total;
}

// Three packages of 2, 2 and 1 records; record i from its time and value.
QByteArray FivePackages(char code, const std::function<QByteArray(int)>& record) {
    return Package(3, 1, 2, record(1) + record(2), code) + Package(3, 2, 2, record(3) + record(4), code) +
           Package(3, 3, 1, record(5), code);
}

// Three block frames of 2, 2 and 1 records.
QByteArray FiveInBlocks(int wordsPerRecord) {
    const auto values = [wordsPerRecord](std::initializer_list<int> ids) {
        QByteArray b;
        for (int id : ids)
            for (int w = 0; w < wordsPerRecord; ++w)
                PutLE(b, uint64_t(id * 10 + w), 2);
        return b;
    };
    return BlockFrame(Block(kT0, 60, values({1, 2}))) + BlockFrame(Block(kT0 + 0x1000, 60, values({3, 4}))) +
           BlockFrame(Block(kT0 + 0x2000, 60, values({5})));
}

std::vector<Kind> Kinds() {
    const auto k792 = [](int i) { return Record(kT0 + uint32_t(i), 12, {{4, 4, i * 10}, {8, 2, i}}); };
    const auto vr295 = [](int i) { return Record(kT0 + uint32_t(i), 6, {{4, 2, i * 10}}); };
    const auto vr536 = [](int i) { return Record(kT0 + uint32_t(i), 14, {{4, 4, i * 10}}); };
    CompletionContext blocks = Logger(23, 4, 1);
    blocks.announcedRecords = 5;
    CompletionContext family3 = Logger(37, 3, 1);
    family3.announcedRecords = 5;
    CompletionContext k247b = Logger(1, 6, 2);
    k247b.announcedRecords = 5;
    QByteArray packed;
    for (int i = 1; i <= 5; ++i)
        packed += Record(kT0 + uint32_t(i), 8, {{4, 2, i * 10}});
    return {
        {"K792 packages", FivePackages('^', k792), Stream(Completion::T7, Logger(79, 7, 2))},
        {"VR295 packages", FivePackages('X', vr295), Stream(Completion::T2, Logger(2, 2, 1))},
        {"block frames", FiveInBlocks(1), Stream(Completion::T2, blocks)},
        {"family 3 block frames", FiveInBlocks(2), Stream(Completion::PackedBlocks, family3)},
        {"K247B block frames", FiveInBlocks(2), Stream(Completion::K247B, k247b)},
        {"family 16 frame", PackedFrame(packed), Stream(Completion::PackedFrame, Logger(39, 16, 2))},
        {"package by package", FivePackages('X', vr536), ByPackage},
    };
}

bool SameRecord(const Decoded& a, uint32_t i, const Decoded& b, uint32_t j) {
    return a.table.Time(i) == b.table.Time(j) &&
           std::memcmp(a.table.values[i], b.table.values[j], sizeof a.table.values[i]) == 0;
}

// Every record decoded is one of the logger's, in its order, none twice;
// returns the index in the logger's records of each.
std::vector<uint32_t> LoggersRecords(const Decoded& got, const Decoded& logger, const std::string& what) {
    std::vector<uint32_t> at;
    uint32_t next = 0;
    for (uint32_t i = 0; i < got.count; ++i) {
        while (next < logger.count && !SameRecord(got, i, logger, next))
            ++next;
        if (next == logger.count) {
            ADD_FAILURE() << what << ": record " << i << " is none of the logger's, or out of order";
            return at;
        }
        at.push_back(next++);
    }
    return at;
}

bool IsPrefix(const std::vector<uint32_t>& at) {
    for (size_t i = 0; i < at.size(); ++i)
        if (at[i] != i) return false;
    return true;
}

// Where the frames of an answer end.
std::vector<int> FrameEnds(const QByteArray& answer) {
    std::vector<int> ends;
    for (int at = 0; (at = int(answer.indexOf("\x29\x7D\x7E\x04", at))) >= 0; at += 4)
        ends.push_back(at + 4);
    return ends;
}

TEST(BrokenAnswers, EveryRecordIsTheLoggersAtEveryByte) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Decoded logger;
        kind.decode(kind.answer, logger);
        ASSERT_EQ(logger.count, 5u);
        ASSERT_FALSE(logger.lost);
        const int size = int(kind.answer.size());
        int failures = 0;
        // Whole: all the logger's records, no loss told. Not whole: the
        // loss told, and only the logger's records.
        const auto check = [&](const QByteArray& bytes, bool wholeCame, const std::string& what) {
            auto d = std::make_unique<Decoded>();
            kind.decode(bytes, *d);
            const std::vector<uint32_t> at = LoggersRecords(*d, logger, what);
            const bool ok = at.size() == d->count && (wholeCame ? d->count == 5 && !d->lost : d->lost);
            if (!ok && ++failures <= 5)
                ADD_FAILURE() << what << ": " << d->count << " records, loss "
                              << (d->lost ? "told" : "not told");
            return d;
        };
        for (int cut = 1; cut < size; ++cut) {
            const QByteArray part = kind.answer.left(cut);
            const std::string at = " at " + std::to_string(cut);
            const auto alone = check(part, false, "cut alone" + at);
            // What was cut off is the logger's first records.
            EXPECT_TRUE(IsPrefix(LoggersRecords(*alone, logger, "cut alone" + at))) << cut;
            check(part + kind.answer, true, "cut, then the whole answer" + at);
            check(kind.answer + part, true, "the whole answer, then a cut one" + at);
            // Of two cut answers, the one holding the most.
            const auto twice = check(part + part, false, "cut twice" + at);
            EXPECT_EQ(twice->count, alone->count) << "cut twice" << at;
            EXPECT_TRUE(IsPrefix(LoggersRecords(*twice, logger, "cut twice" + at))) << cut;
        }
        for (int k : {1, 5, kPackageHeadSize})
            for (int from = 1; from + k < size; ++from) {
                QByteArray lost = kind.answer;
                lost.remove(from, k);
                check(lost, false, std::to_string(k) + " bytes lost at " + std::to_string(from));
            }
        std::vector<int> boundaries = FrameEnds(kind.answer);
        boundaries.insert(boundaries.begin(), 0);
        for (int at : boundaries)
            for (char noise : {'\x00', '\xFF', '\x01'}) {
                QByteArray noisy = kind.answer;
                noisy.insert(at, noise);
                check(noisy, true, "noise " + std::to_string(uint8_t(noise)) + " at " + std::to_string(at));
            }
        EXPECT_EQ(failures, 0);
    }
}

} // namespace
