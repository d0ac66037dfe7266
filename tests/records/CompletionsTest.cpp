// The end of a download, decoded from buffer bytes laid out by hand:
// package streams per completion and logger, block streams, the family-16
// frame, bounds, and the result texts.

#include "records/Completions.h"
#include "RecordsFixtures.h"
#include "StreamFixtures.h"
#include "base/ChannelKinds.h"
#include "link/FrameCodec.h"
#include "records/DewPoint.h"
#include "records/PackageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

namespace {

// The clock word packs, from the top bit down, 6 bits of year after 2000, 4 of month, 5 of day, 5
// of hour, 6 of minute and 6 of second: 0x60CAA000 splits into 24, 3, 5, 10, 0, 0. Seconds sit
// lowest, so kT0 + n is n seconds later as long as n stays below 60.
constexpr uint32_t kT0 = 0x60CAA000; // 2024-03-05 10:00:00
constexpr uint32_t kT1 = 0x60CAA140; // 2024-03-05 10:05:00
const QByteArray kText0 = "20240305100000";
const QByteArray kText1 = "20240305100500";

void ExpectSlots(const OwnedTable& t, uint32_t row, const std::map<int, float>& want) {
    for (int s = 0; s < MAX_CHANNELS; ++s) {
        SCOPED_TRACE(s);
        auto it = want.find(s);
        if (it == want.end())
            EXPECT_EQ(t.values[row][s], 99.0f) << "slot the layout does not name";
        else
            EXPECT_NEAR(t.values[row][s], it->second, 1e-4 * std::max(1.0f, std::abs(it->second)));
    }
}

// One record layout: the fields are written into raw records, wrapped in packages and decoded for
// the given completion and logger, and the slots are compared with want.
struct LayoutRow {
    const char* name;
    Completion completion;
    CompletionContext logger;
    // Bytes of one record, the 4-byte time word at its start included. It may be longer than the
    // fields need, and the decoder has to step by the same length or the second record's time
    // comes out wrong.
    int length;
    // Offset from the start of the record, width in bytes, and the raw number stored there.
    // Offsets 0 to 3 belong to the time, so no field starts below 4.
    std::vector<Field> fields;
    // Slot number to decoded value. Slots left out are expected to hold 99.0.
    std::map<int, float> want;
};

// No record stores this value: the layouts that expect it hold only temperature and humidity, and
// the decoder has to derive the third slot from them.
const float kDp = DewPoint(21.5f, 45.6f);
// Shared by the 12-byte rows, so that only the logger's channel count and channel kinds decide
// what the same bytes become: the -12 at offset 10 is read as -1.2 in some rows and gives way to a
// computed dew point in others.
const std::vector<Field> kTH = {{4, 4, 215}, {8, 2, 456}, {10, 2, -12}};

// Most raw numbers are tenths, 215 being 21.5, but the scale and sign belong to the layout. Type
// 77 divides by 10000, so 234567 is 23.4567. Type 69 takes a signed 16-bit temperature out of 4
// bytes, so 65535 is -0.1 and 32767 is 3276.7, while its last channel is unsigned and 65000 is
// 6500.0. Types 71 and 72 differ only in where the gas value lies, offset 8 or 10, and both move
// it to slot 0. In Fahrenheit the dew point is computed in Celsius first and converted afterwards,
// as is 21.5 to 70.7.
const std::vector<LayoutRow> kLayouts = {
    {"T2 one channel", Completion::T2, Logger(1, 2, 1), 6, {{4, 2, 215}}, {{0, 21.5f}}},
    {"T2 two channels",
     Completion::T2,
     Logger(2, 2, 2),
     8,
     {{4, 2, 215}, {6, 2, 456}},
     {{0, 21.5f}, {1, 45.6f}, {2, kDp}}},
    {"T2 family 4", Completion::T2, Logger(20, 4, 1), 8, {{4, 2, -5}}, {{0, -0.5f}}},
    {"T2 family 4 two channels", Completion::T2, Logger(20, 4, 2), 8, {{4, 2, -5}, {6, 2, 9}}, {{0, -0.5f}}},
    {"T20",
     Completion::T20,
     Logger(133, 20, 3),
     16,
     {{4, 4, -2150}, {8, 2, 456}, {10, 2, -12}},
     {{0, -21.5f}, {1, 45.6f}, {2, -1.2f}}},
    {"T21",
     Completion::T21,
     Logger(21, 21, 3),
     12,
     {{4, 2, 215}, {8, 2, 456}, {10, 2, 1234}},
     {{0, 21.5f}, {1, 45.6f}, {2, 1234.0f}}},
    {"T18", Completion::T18, Logger(22, 18, 1), 10, {{4, 4, -123456}}, {{0, -12345.6f}}},
    {"K247_10 two channels",
     Completion::K247_10,
     Logger(1, 5, 2),
     10,
     {{4, 2, 215}, {6, 2, 456}},
     {{0, 21.5f}, {1, 45.6f}, {2, kDp}}},
    {"K247 one channel",
     Completion::K247,
     Logger(1, 5, 1),
     10,
     {{4, 2, 215}, {6, 2, 456}},
     {{0, 21.5f}, {1, 45.6f}}},
    {"K247_50",
     Completion::K247_50,
     Logger(1, 5, 3),
     8,
     {{4, 2, 215}, {6, 2, 456}},
     {{0, 21.5f}, {1, 45.6f}}},
    {"K792 102", Completion::T7, Logger(102, 19, 2), 8, {{4, 2, 215}, {6, 2, -52}}, {{0, 21.5f}, {1, -5.2f}}},
    {"K792 78 with dew point",
     Completion::T7,
     Logger(78, 7, 3, {0, 1, 7}),
     20,
     {{4, 4, 215}, {8, 2, 456}},
     {{0, 21.5f}, {1, 45.6f}, {2, kDp}}},
    {"K792 78 without",
     Completion::T7,
     Logger(78, 7, 3, {0, 1, 0}),
     20,
     {{4, 4, 215}, {8, 2, 456}},
     {{0, 21.5f}, {1, 45.6f}}},
    {"K792 77 keeps the fraction", Completion::T7, Logger(77, 7, 1), 20, {{4, 4, 234567}}, {{0, 23.4567f}}},
    {"K792 97",
     Completion::T7,
     Logger(97, 7, 8),
     32,
     {{4, 2, 1}, {6, 2, 2}, {16, 2, 3}, {18, 2, 4}, {20, 2, 5}, {22, 2, 6}, {24, 2, 7}, {26, 2, -8}},
     {{0, 0.1f}, {1, 0.2f}, {2, 0.3f}, {3, 0.4f}, {4, 0.5f}, {5, 0.6f}, {6, 0.7f}, {7, -0.8f}}},
    {"gas 70",
     Completion::T7,
     Logger(70, 19, 3),
     14,
     {{8, 2, 65000}, {10, 2, 1500}, {12, 2, 40000}},
     {{0, 65.0f}, {1, 1.5f}, {2, 40000.0f}}},
    {"gas 71",
     Completion::T7,
     Logger(71, 19, 3),
     14,
     {{4, 2, -15}, {6, 2, 456}, {8, 2, 40000}},
     {{0, 40.0f}, {1, -1.5f}, {2, 45.6f}}},
    {"gas 72",
     Completion::T7,
     Logger(72, 19, 3),
     14,
     {{4, 2, -15}, {6, 2, 456}, {10, 2, 40000}},
     {{0, 40.0f}, {1, -1.5f}, {2, 45.6f}}},
    {"gas 129",
     Completion::T7,
     Logger(129, 19, 4),
     20,
     {{4, 4, 215000}, {8, 4, -1}, {12, 4, 0}, {16, 4, 10000}},
     {{0, 21.5f}, {1, -0.0001f}, {2, 0.0f}, {3, 1.0f}}},
    {"gas 57",
     Completion::T7,
     Logger(57, 19, 4),
     20,
     {{4, 4, 10000}, {8, 4, 20000}, {12, 4, 30000}, {16, 4, 1}},
     {{0, 1.0f}, {1, 2.0f}, {2, 3.0f}, {3, 0.0001f}}},
    {"K792 69 four channels",
     Completion::T7,
     Logger(69, 7, 4),
     14,
     {{4, 4, 65535}, {8, 2, 456}, {10, 2, -12}, {12, 2, 65000}},
     {{0, -0.1f}, {1, 45.6f}, {2, -1.2f}, {3, 6500.0f}}},
    {"K792 69 positive",
     Completion::T7,
     Logger(69, 7, 4),
     14,
     {{4, 4, 32767}, {8, 2, 0}, {10, 2, 0}, {12, 2, 0}},
     {{0, 3276.7f}, {1, 0.0f}, {2, 0.0f}, {3, 0.0f}}},
    {"K792 96 coordinates",
     Completion::T7,
     Logger(96, 7, 4),
     20,
     {{4, 4, 215}, {8, 2, 456}, {12, 4, 311234560}, {16, 4, -12130000}},
     {{0, 21.5f}, {1, 45.6f}, {2, 31.20576f}, {3, -1.355f}}},
    {"three channels, pressure first",
     Completion::T7,
     Logger(79, 7, 3, {3, 0, 1}),
     12,
     kTH,
     {{0, 21.5f}, {1, 45.6f}, {2, -1.2f}}},
    {"three Celsius channels",
     Completion::T7,
     Logger(79, 7, 3, {0, 0, 0}),
     12,
     kTH,
     {{0, 21.5f}, {1, 45.6f}, {2, -1.2f}}},
    {"three channels, pressure last",
     Completion::T7,
     Logger(79, 7, 3, {0, 1, 3}),
     12,
     kTH,
     {{2, 21.5f}, {0, 45.6f}, {1, -1.2f}}},
    {"K792 146", Completion::T7, Logger(146, 7, 1), 12, kTH, {{0, 21.5f}, {1, 45.6f}}},
    {"K792 other with dew point",
     Completion::T7,
     Logger(79, 7, 3, {0, 1, 7}),
     12,
     kTH,
     {{0, 21.5f}, {1, 45.6f}, {2, kDp}}},
    {"K792 other in Fahrenheit",
     Completion::T7,
     Logger(79, 7, 3, {5, 1, 7}),
     12,
     kTH,
     {{0, 70.7f}, {1, 45.6f}, {2, kDp * 1.8f + 32}}},
    {"K792 other, two channels", Completion::T7, Logger(79, 7, 2, {0, 1}), 12, kTH, {{0, 21.5f}, {1, 45.6f}}},
};

// Runs each layout through two packages, with two records and then one, so that the decoder must
// carry its row index across a package border. The third record repeats the first one's bytes,
// which shows that equal records in packages of rising number are kept.
TEST(Completions, PackageStreamLayouts) {
    for (const LayoutRow& row : kLayouts) {
        SCOPED_TRACE(row.name);
        const QByteArray first = Record(kT0, row.length, row.fields);
        const QByteArray second = Record(kT1, row.length, row.fields);
        // The code byte of a package depends on the logger's family, so it is asked for here; a
        // package under another code would be taken for a different reply.
        const char code = char(StreamReplyCode(row.logger.family));
        // Package takes the total, this package's number, its record count, the record bytes and
        // the code. Total and numbers have to agree, or the decoder reports a missing package.
        const QByteArray stream = Package(2, 1, 2, first + second, code) + Package(2, 2, 1, first, code);

        OwnedTable table(8);
        const StreamDecodeResult r =
            DecodeDownloadStream(row.completion, Bytes(stream), row.logger, table.Ref());
        // The row checks below index the table up to 2, so a wrong count must stop here. ASSERT
        // leaves the whole test, and the layouts after this one are then not run.
        ASSERT_EQ(r.count, 3u);
        EXPECT_EQ(r.lastPackage, 2);
        EXPECT_FALSE(r.emptyPackage);
        EXPECT_EQ(r.invalidTimeBlocks, 0);
        EXPECT_EQ(table.Time(0), kText0);
        EXPECT_EQ(table.Time(1), kText1);
        EXPECT_EQ(table.Time(2), kText0);
        for (uint32_t i = 0; i < 3; ++i)
            ExpectSlots(table, i, row.want);

        // One byte short of the last record: only whole records are read.
        OwnedTable cut(8);
        // The stream ends with a check byte and a 4-byte tail. Cutting 5 + 1 bytes removes these
        // and the last byte of the third record, so two whole records remain.
        EXPECT_EQ(DecodeDownloadStream(row.completion, Bytes(stream.left(stream.size() - 5 - 1)), row.logger,
                                       cut.Ref())
                      .count,
                  2u);
    }
}

TEST(Completions, K792StreamOfTheWorkedExample) {
    // After the 4-byte head and 10 bytes of serial come the code 5E, which is '^', a byte 01, the
    // total 0100, the number 0100 and the record count 02. Each record is 12 bytes: time, 4-byte
    // temperature, 2-byte humidity and 2 bytes not used with two channels. C0 is the XOR of the
    // bytes from the serial up to the last record, and 297D7E04 is the tail.
    const QByteArray stream = QByteArray::fromHex("01167B284B423739303030303031"
                                                  "5E010100010002"
                                                  "00A0CA60FD000000C8010000"
                                                  "40A1CA60F4FFFFFFE6030000"
                                                  "C0297D7E04");
    OwnedTable table(4);
    const StreamDecodeResult r =
        DecodeDownloadStream(Completion::T7, Bytes(stream), Logger(79, 7, 2), table.Ref());
    ASSERT_EQ(r.count, 2u);
    EXPECT_EQ(table.Time(0), "20240305100000");
    EXPECT_EQ(table.Time(1), "20240305100500");
    // FD000000 is 253 with the low byte first, hence 25.3, and C801 is 456, hence 45.6.
    ExpectSlots(table, 0, {{0, 25.3f}, {1, 45.6f}});
    // F4FFFFFF is -12 as a signed 32-bit number, hence -1.2, and E603 is 998, hence 99.8.
    ExpectSlots(table, 1, {{0, -1.2f}, {1, 99.8f}});
}

// A coordinate is degrees and minutes run together, times 100000: 311234560 is 3112.3456, that is
// 31 degrees and 12.3456 minutes, and 12.3456 / 60 gives the 0.20576. The negative case must
// mirror the positive one, which holds only if the degrees are split off towards zero and not
// rounded down to -32.
TEST(Completions, CoordinateConversion) {
    EXPECT_NEAR(CoordinateDegrees(311234560), 31.20576, 1e-9);
    EXPECT_NEAR(CoordinateDegrees(-311234560), -31.20576, 1e-9);
    EXPECT_NEAR(CoordinateDegrees(12130000), 1.355, 1e-9); // 1 degree 21.3 minutes
    EXPECT_EQ(CoordinateDegrees(0), 0.0);
}

// Covers each way the walk over the packages can stop, and what the result then says about the
// last package seen.
TEST(Completions, PackageWalkEnds) {
    const QByteArray rec = Record(kT0, 12, kTH);
    const CompletionContext k792 = Logger(79, 7, 2);
    struct Case {
        const char* name;
        QByteArray stream;
        // Rows in the table. In "the table fills" it is 3 for four records: the third row comes
        // from package 2, so that package still counts as the last one although its second record
        // has no room.
        uint32_t capacity;
        uint32_t count;
        // Stays empty when no whole package head was read. An empty package does set it, so the
        // stream with nothing but an empty package 1 gives 1 and not nullopt.
        std::optional<int32_t> lastPackage;
        // Set by a package with a record count of 0. The walk ends there: in the first case
        // package 3 does hold a record, yet the count stays 2.
        bool emptyPackage;
    };
    const std::vector<Case> cases = {
        // The records before the empty package are kept.
        {"empty package ends the stream",
         Package(3, 1, 2, rec + rec, '^') + Package(3, 2, 0, {}, '^') + Package(3, 3, 1, rec, '^'), 8, 2, 2,
         true},
        {"only an empty package", Package(1, 1, 0, {}, '^'), 8, 0, 1, true},
        {"nothing", {}, 8, 0, std::nullopt, false},
        {"a head cut short", Package(1, 1, 1, rec, '^').left(20), 8, 0, std::nullopt, false},
        {"bytes that are no package", QByteArray(40, char(0x11)), 8, 0, std::nullopt, false},
        {"garbage after a package", Package(2, 1, 1, rec, '^') + QByteArray(40, char(0x11)), 8, 1, 1, false},
        {"the table fills", Package(2, 1, 2, rec + rec, '^') + Package(2, 2, 2, rec + rec, '^'), 3, 3, 2,
         false},
        // A number that does not increase starts the answer again.
        {"repeated package number", Package(2, 1, 1, rec, '^') + Package(2, 1, 1, rec, '^'), 8, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedTable table(c.capacity);
        const StreamDecodeResult r = DecodeDownloadStream(Completion::T7, Bytes(c.stream), k792, table.Ref());
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.lastPackage, c.lastPackage);
        EXPECT_EQ(r.emptyPackage, c.emptyPackage);
    }
}

// This completion gets its records in a single frame with no package numbers or record count, so
// the number of records follows from the frame's length alone.
TEST(Completions, PackedFrameRecords) {
    // Each record is 8 bytes: the time, then two signed 16-bit values at offsets 4 and 6.
    const QByteArray rec = Record(kT0, 8, {{4, 2, 215}, {6, 2, -52}});
    const CompletionContext t2 = Logger(39, 16, 2);
    // Records put into the frame and rows expected. A frame with none is a valid answer and gives
    // 0 rows.
    for (auto [records, count] : std::vector<std::pair<int, uint32_t>>{{0, 0}, {1, 1}, {3, 3}}) {
        SCOPED_TRACE(records);
        const QByteArray frame = PackedFrame(rec.repeated(records));
        OwnedTable table(8);
        const StreamDecodeResult r =
            DecodeDownloadStream(Completion::PackedFrame, Bytes(frame), t2, table.Ref());
        ASSERT_EQ(r.count, count);
        for (uint32_t i = 0; i < count; ++i) {
            EXPECT_EQ(table.Time(i), kText0);
            ExpectSlots(table, i, {{0, 21.5f}, {1, -5.2f}});
        }
    }
    // The 19 bytes of a logger without records, and a record cut short.
    OwnedTable table(8);
    EXPECT_EQ(
        DecodeDownloadStream(Completion::PackedFrame, Bytes(PackedFrame({}).left(19)), t2, table.Ref()).count,
        0u);
    // A whole frame whose bytes are no whole number of records lost some:
    // none of them is taken.
    const StreamDecodeResult ragged =
        DecodeDownloadStream(Completion::PackedFrame, Bytes(PackedFrame(rec + rec.left(7))), t2, table.Ref());
    EXPECT_EQ(ragged.count, 0u);
    EXPECT_TRUE(ragged.cutShort);
}

// One block stream and the records it must give. A block states one start time and an interval, so
// the time texts here are computed by the decoder and appear nowhere in the stream.
struct BlockRow {
    const char* name;
    Completion completion;
    CompletionContext logger;
    QByteArray stream;
    // Time text and slot values, in the order of the rows. Slots not named must read 99.0.
    std::vector<std::pair<QByteArray, std::map<int, float>>> records;
    // Blocks whose start time is no valid clock. Their records are still expected in the table,
    // with times counted from 2010-01-01 00:00:00.
    int invalidBlocks = 0;
};

// A well-formed date that lies before the years the decoder accepts. Used where a block must count
// as having an invalid clock.
const uint32_t k2009 = PackTime(2009, 6, 1, 12, 0, 0);

// Record i of a block, counted from 0, is logged at the start time plus (i + 1) intervals: a block
// starting at 10:00:00 with interval 60 has its first record at 10:01:00, and no record at the
// start time itself.
std::vector<BlockRow> BlockRows() {
    // One channel in family 4 means 2 bytes per record, so in the rows with this logger each
    // Int16s value is a record of its own.
    const CompletionContext vr6291 = Logger(23, 4, 1);
    const float dp = DewPoint(21.5f, 45.6f);
    // In the worked example 00A0CA60 is the start time, 3C000000 the interval 60, and D700, D800
    // and FBFF are 215, 216 and -5. The record size depends on the logger: one channel of family 3
    // takes 4 bytes, so each 999 is skipped, except for device type 4 with 2 bytes. T2 blocks get
    // a dew point with three channels, K247B blocks already with two. In Fahrenheit the values are
    // turned to Celsius for the dew point and the result back: 32.0 at 100 % gives 32.0. A block
    // that lost its tail gives nothing, but the frame after it is still found.
    return {
        {"the worked example",
         Completion::T2,
         vr6291,
         QByteArray::fromHex("01167B28565236323931303030315824"
                             "10A5A5000000A0CA603C000000D700D800FBFF58297D7E04"),
         {{"20240305100100", {{0, 21.5f}}},
          {"20240305100200", {{0, 21.6f}}},
          {"20240305100300", {{0, -0.5f}}}}},
        {"interval 60, three one-channel values",
         Completion::T2,
         vr6291,
         BlockFrame(Block(kT0, 60, Int16s({1, 2, 3}))),
         {{"20240305100100", {{0, 0.1f}}}, {"20240305100200", {{0, 0.2f}}}, {"20240305100300", {{0, 0.3f}}}}},
        {"year 2009 starts at 2010-01-01",
         Completion::T2,
         vr6291,
         BlockFrame(Block(k2009, 60, Int16s({5, 6}))),
         {{"20100101000100", {{0, 0.5f}}}, {"20100101000200", {{0, 0.6f}}}},
         1},
        {"year 2010 is no valid clock either",
         Completion::T2,
         vr6291,
         BlockFrame(Block(PackTime(2010, 6, 1, 0, 0, 0), 1, Int16s({5}))),
         {{"20100101000001", {{0, 0.5f}}}},
         1},
        {"hour 24",
         Completion::T2,
         vr6291,
         BlockFrame(Block(PackTime(2024, 1, 1, 24, 0, 0), 1, Int16s({5}))),
         {{"20100101000001", {{0, 0.5f}}}},
         1},
        {"two blocks, the first closed by the end mark, the second by the tail",
         Completion::T2,
         vr6291,
         BlockFrame(EndMarked(Block(kT0, 10, Int16s({1, 2}))) + Block(kT1, 20, Int16s({3}))),
         {{"20240305100010", {{0, 0.1f}}}, {"20240305100020", {{0, 0.2f}}}, {"20240305100520", {{0, 0.3f}}}}},
        {"a block opened right after another",
         Completion::T2,
         vr6291,
         BlockFrame(Block(kT0, 10, Int16s({1})) + Block(kT1, 10, Int16s({2}))),
         {{"20240305100010", {{0, 0.1f}}}, {"20240305100510", {{0, 0.2f}}}}},
        // The end mark and the tail close a frame; the next frame's head and
        // serial are never taken for a block.
        {"frames after an end-marked block",
         Completion::T2,
         vr6291,
         BlockFrame(EndMarked(Block(kT0, 10, Int16s({1})))) + BlockFrame(Block(kT1, 10, Int16s({2}))) +
             BlockFrame({}),
         {{"20240305100010", {{0, 0.1f}}}, {"20240305100510", {{0, 0.2f}}}}},
        {"a frame cut short before the next frame",
         Completion::T2,
         vr6291,
         BlockFrame(Block(kT0, 10, Int16s({1, 2, 3}))).left(33) + BlockFrame(Block(kT1, 10, Int16s({4}))),
         {{"20240305100510", {{0, 0.4f}}}}},
        {"a frame without blocks", Completion::T2, vr6291, BlockFrame(QByteArray(12, char(0x44))), {}},
        {"a block of the head only", Completion::T2, vr6291, BlockFrame(Block(kT0, 10, {})), {}},
        {"a block still open at the end",
         Completion::T2,
         vr6291,
         BlockFrame(Block(kT0, 10, Int16s({1}))).left(30),
         {}},
        // A byte lost or added on the way that the check byte does not
        // show (a zero): the frame's records are not trusted.
        {"a block of no whole number of records",
         Completion::T2,
         vr6291,
         BlockFrame(Block(kT0, 10, Int16s({1}) + char(7))),
         {}},
        {"T2 three channels with dew point",
         Completion::T2,
         Logger(23, 2, 3),
         BlockFrame(Block(kT0, 30, Int16s({215, 456}))),
         {{"20240305100030", {{0, 21.5f}, {1, 45.6f}, {2, dp}}}}},
        {"T2 two channels",
         Completion::T2,
         Logger(23, 2, 2),
         BlockFrame(Block(kT0, 30, Int16s({215, 456}))),
         {{"20240305100030", {{0, 21.5f}, {1, 45.6f}}}}},
        {"family 3, one channel in 4 bytes",
         Completion::PackedBlocks,
         Logger(37, 3, 1),
         BlockFrame(Block(kT0, 60, Int16s({215, 999, -5, 999}))),
         {{"20240305100100", {{0, 21.5f}}}, {"20240305100200", {{0, -0.5f}}}}},
        {"family 3, device type 4, one channel in 2 bytes",
         Completion::PackedBlocks,
         Logger(4, 3, 1),
         BlockFrame(Block(kT0, 60, Int16s({215, -5}))),
         {{"20240305100100", {{0, 21.5f}}}, {"20240305100200", {{0, -0.5f}}}}},
        {"family 3, three channels",
         Completion::PackedBlocks,
         Logger(38, 3, 3),
         BlockFrame(Block(kT0, 60, Int16s({215, 456}))),
         {{"20240305100100", {{0, 21.5f}, {1, 45.6f}, {2, dp}}}}},
        {"K247B one channel in 4 bytes",
         Completion::K247B,
         Logger(25, 6, 1),
         BlockFrame(Block(kT0, 60, Int16s({215, 999, -5, 999}))),
         {{"20240305100100", {{0, 21.5f}}}, {"20240305100200", {{0, -0.5f}}}}},
        {"K247B two channels with dew point",
         Completion::K247B,
         Logger(25, 6, 2),
         BlockFrame(Block(kT0, 60, Int16s({215, 456, -5, 0}))),
         {{"20240305100100", {{0, 21.5f}, {1, 45.6f}, {2, dp}}},
          {"20240305100200", {{0, -0.5f}, {1, 0.0f}, {2, DewPoint(-0.5f, 0.0f)}}}}},
        {"K247B Fahrenheit",
         Completion::K247B,
         Logger(25, 6, 2, {5, 1}),
         BlockFrame(Block(kT0, 60, Int16s({707, 456, 320, 1000}))),
         {{"20240305100100", {{0, 70.7f}, {1, 45.6f}, {2, dp * 1.8f + 32}}},
          {"20240305100200", {{0, 32.0f}, {1, 100.0f}, {2, 32.0f}}}}},
        {"K247B below 41 bytes",
         Completion::K247B,
         Logger(25, 6, 1),
         BlockFrame(Block(kT0, 60, Int16s({215, 999}))),
         {}},
    };
}

TEST(Completions, BlockStreams) {
    // The rows differ in completion and logger, and each gets a fresh table, so a slot left from
    // an earlier row cannot pass for a decoded one.
    for (const BlockRow& row : BlockRows()) {
        SCOPED_TRACE(row.name);
        OwnedTable table(8);
        const StreamDecodeResult r =
            DecodeDownloadStream(row.completion, Bytes(row.stream), row.logger, table.Ref());
        EXPECT_EQ(r.invalidTimeBlocks, row.invalidBlocks);
        // The loop below reads row.records up to r.count, so a count that is too high has to stop
        // the test before it reads past the vector's end.
        ASSERT_EQ(r.count, row.records.size());
        for (uint32_t i = 0; i < r.count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(table.Time(i), row.records[i].first);
            ExpectSlots(table, i, row.records[i].second);
        }
    }
}

// Four records are sent for a table of two rows: the decoder has to stop at the capacity, in the
// middle of a block, and report only the rows it wrote.
TEST(Completions, BlockStreamStopsAtTheTableEnd) {
    OwnedTable table(2);
    const QByteArray stream = BlockFrame(Block(kT0, 1, Int16s({1, 2, 3, 4})));
    EXPECT_EQ(DecodeDownloadStream(Completion::T2, Bytes(stream), Logger(23, 4, 1), table.Ref()).count, 2u);
}

TEST(Completions, EveryInvalidBlockIsCounted) {
    OwnedTable table(8);
    // Both blocks carry the same start time but different values, 1 and 2. The second frame is
    // therefore no repeat of the first, and both its record and its invalid clock have to count.
    const QByteArray stream =
        BlockFrame(Block(k2009, 1, Int16s({1}))) + BlockFrame(Block(k2009, 1, Int16s({2})));
    const StreamDecodeResult r =
        DecodeDownloadStream(Completion::PackedBlocks, Bytes(stream), Logger(4, 3, 1), table.Ref());
    EXPECT_EQ(r.count, 2u);
    EXPECT_EQ(r.invalidTimeBlocks, 2);
}

// The paged download's answer: head, serial, 'Z', status, check, tail.
QByteArray PagedAnswer() {
    // The serial, the code and the status are joined before the check byte is known. With check
    // and tail the frame is 4 + 10 + 1 + 1 + 1 + 4 = 21 bytes long.
    QByteArray f = QByteArray::fromHex("01167B28") + QByteArray("KB79000001") + 'Z' + char(1);
    char check = 0;
    // Starts at 4 because the check byte leaves out the 4-byte head. It is an XOR over the serial,
    // the code and the status.
    for (int i = 4; i < f.size(); ++i)
        check ^= f[i];
    return f + check + QByteArray::fromHex("297D7E04");
}

// The same records, row by row.
void ExpectSameRecords(const OwnedTable& got, const OwnedTable& want, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(got.Time(i), want.Time(i)) << i;
        // Compares whole rows bit by bit, the slots at 99.0 included. No tolerance is needed,
        // since both tables come from the same bytes through the same decoder.
        EXPECT_EQ(std::memcmp(got.values[i], want.values[i], sizeof want.values[i]), 0) << i;
    }
}

// A logger that answered the download request and its resend sent its
// answer twice, and a late acknowledgement of the paged download may lie
// before or after the packages: the records of one answer, once.
TEST(Completions, AnAnswerSentTwiceIsDecodedOnce) {
    const QByteArray rec = Record(kT0, 12, kTH);
    // Three records in two packages. Sent twice, the numbers run 1, 2, 1, 2, and the step from 2
    // back to 1 is what marks the second answer.
    const QByteArray packages = Package(2, 1, 2, rec + rec, '^') + Package(2, 2, 1, rec, '^');
    const QByteArray packed = PackedFrame(Record(kT0, 8, {{4, 2, 215}}).repeated(3));
    // Block frames have no numbers, so a second answer shows only in frames that repeat the
    // earlier ones.
    const QByteArray blocks =
        BlockFrame(Block(kT0, 60, Int16s({1, 2}))) + BlockFrame(Block(kT1, 60, Int16s({3})));
    // once and twice are decoded with the same completion and logger and must give the same rows,
    // count and flags.
    struct Row {
        const char* name;
        Completion completion;
        CompletionContext logger;
        QByteArray once;
        QByteArray twice;
    };
    // The cuts fall inside records on purpose. left(30) stops 9 bytes into the first record,
    // behind the 21-byte package head. chopped(12) takes the 5 bytes of check and tail and 7 of
    // the last record's 12, so 5 bytes of that record stand directly before the second answer's
    // head.
    const Row rows[] = {
        {"packages", Completion::T7, Logger(79, 7, 2), packages, packages + packages},
        {"packages, the second answer cut", Completion::T7, Logger(79, 7, 2), packages,
         packages + packages.left(30)},
        // Both answers cut inside the second package's record: no record
        // is made of the one's last bytes and the other's head.
        {"packages cut short, twice", Completion::T7, Logger(79, 7, 2), packages.chopped(12),
         packages.chopped(12) + packages.chopped(12)},
        {"acknowledgement first", Completion::T7, Logger(79, 7, 2), packages, PagedAnswer() + packages},
        {"acknowledgement last", Completion::T7, Logger(79, 7, 2), packages, packages + PagedAnswer()},
        {"one frame", Completion::PackedFrame, Logger(39, 16, 2), packed, packed + packed},
        {"block frames", Completion::T2, Logger(23, 4, 1), blocks, blocks + blocks},
        {"block frames of family 3", Completion::PackedBlocks, Logger(4, 3, 1), blocks, blocks + blocks},
        {"one block frame", Completion::K247B, Logger(1, 6, 2),
         BlockFrame(Block(kT0, 60, Int16s({1, 2, 3, 4}))),
         BlockFrame(Block(kT0, 60, Int16s({1, 2, 3, 4}))).repeated(2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // 16 rows hold even two full answers, so a decoder that kept both would show a doubled
        // count and not be hidden by the table's end.
        OwnedTable once(16);
        const StreamDecodeResult a =
            DecodeDownloadStream(row.completion, Bytes(row.once), row.logger, once.Ref());
        // Without a record in the first decode, the comparison below would hold for a decoder that
        // reads nothing.
        ASSERT_GT(a.count, 0u);
        OwnedTable twice(16);
        const StreamDecodeResult b =
            DecodeDownloadStream(row.completion, Bytes(row.twice), row.logger, twice.Ref());
        ASSERT_EQ(b.count, a.count);
        // A repeat that is cut must not mark a complete first answer as cut, and a first answer
        // that was cut must stay marked.
        EXPECT_EQ(b.cutShort, a.cutShort);
        EXPECT_EQ(b.lastPackage, a.lastPackage);
        ExpectSameRecords(twice, once, a.count);
    }
}

// A whole frame of another reply: head, serial, code, parameters, check
// byte, tail.
QByteArray OtherReply(char code, int length) {
    QByteArray f = QByteArray::fromHex("01167B28") + QByteArray("VR41000007") + code;
    // Neighbouring parameters differ by 7, modulo 256, so neither the head 01 16 7B 28 nor the
    // tail 29 7D 7E 04 can turn up among them and split the frame early.
    for (int i = 15; i < length - 5; ++i)
        f.append(char(i * 7));
    char check = 0;
    // Same rule as for the other frames: XOR from the serial on, without the head. With a wrong
    // check byte the frame would not be recognised as a reply.
    for (int i = 4; i < f.size(); ++i)
        check ^= f[i];
    f.append(check);
    return f + QByteArray::fromHex("297D7E04");
}

// A reply to another request that came while the stream was collected is
// left out wherever it lies between frames, and the records are those of
// the stream without it.
TEST(Completions, AnotherReplyAmongTheFramesIsLeftOut) {
    const QByteArray rec = Record(kT0, 12, kTH);
    // Five records in packages of 2, 2 and 1.
    const QByteArray k792 =
        Package(3, 1, 2, rec + rec, '^') + Package(3, 2, 2, rec + rec, '^') + Package(3, 3, 1, rec, '^');
    const QByteArray vr295 = Package(2, 1, 2, Record(kT0, 6, {{4, 2, 215}}).repeated(2)) +
                             Package(2, 2, 1, Record(kT1, 6, {{4, 2, 216}}));
    const QByteArray blocks =
        BlockFrame(Block(kT0, 60, Int16s({1, 2}))) + BlockFrame(Block(kT1, 60, Int16s({3})));
    const QByteArray packed = PackedFrame(Record(kT0, 8, {{4, 2, 215}}).repeated(3));
    struct Row {
        const char* name;
        Completion completion;
        CompletionContext logger;
        QByteArray stream;
        int between; // where frames of the stream meet
    };
    // Where the first frame ends.
    const auto between = [](const QByteArray& b) { return int(b.indexOf("\x29\x7D\x7E\x04") + 4); };
    // The package codes, the block completions and the single frame are searched for foreign
    // replies in turn, since each has its own way of finding where a frame ends.
    const Row rows[] = {
        {"package stream '^'", Completion::T7, Logger(79, 7, 2), k792, between(k792)},
        {"package stream 'X'", Completion::T2, Logger(2, 2, 1), vr295, between(vr295)},
        {"block frames", Completion::T2, Logger(23, 4, 1), blocks, between(blocks)},
        {"family 3", Completion::PackedBlocks, Logger(4, 3, 1), blocks, between(blocks)},
        {"one frame", Completion::PackedFrame, Logger(39, 16, 2), packed, between(packed)},
        {"K247 block frame", Completion::K247B, Logger(1, 6, 2), blocks, between(blocks)},
    };
    const QByteArray strays[] = {
        OtherReply('T', 76), // a late property reply
        OtherReply('Z', 21), // a late acknowledgement
        OtherReply('R', 51), // an identification
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OwnedTable clean(16);
        const StreamDecodeResult a =
            DecodeDownloadStream(row.completion, Bytes(row.stream), row.logger, clean.Ref());
        ASSERT_GT(a.count, 0u);
        // The stream's own frames must not be reported as foreign, or the single entry expected
        // below would prove nothing.
        EXPECT_TRUE(a.dropped.empty());
        for (const QByteArray& stray : strays)
            for (int at : {0, row.between, int(row.stream.size())}) {
                SCOPED_TRACE(stray[FRAME_CODE_OFFSET]);
                SCOPED_TRACE(at);
                QByteArray stream = row.stream;
                stream.insert(at, stray);
                OwnedTable table(16);
                const StreamDecodeResult b =
                    DecodeDownloadStream(row.completion, Bytes(stream), row.logger, table.Ref());
                ASSERT_EQ(b.count, a.count);
                EXPECT_EQ(b.cutShort, a.cutShort);
                // Taking the reply out must not look like a gap in the package numbers.
                EXPECT_FALSE(b.packageMissing);
                EXPECT_EQ(b.lastPackage, a.lastPackage);
                ASSERT_EQ(b.dropped.size(), 1u);
                // Offset and length refer to the stream as it was collected, before anything is
                // taken out, so a reply put in at a position is reported at that same position.
                EXPECT_EQ(b.dropped[0].offset, size_t(at));
                EXPECT_EQ(b.dropped[0].length, size_t(stray.size()));
                ExpectSameRecords(table, clean, a.count);
            }
    }
    // A logger that wrote the reply into the middle of a package: the
    // package is whole once it is taken out.
    for (const Row& row : {rows[0], rows[1]}) {
        SCOPED_TRACE(row.name);
        OwnedTable clean(16);
        const StreamDecodeResult a =
            DecodeDownloadStream(row.completion, Bytes(row.stream), row.logger, clean.Ref());
        // Directly behind the first head, 5 bytes further and so past the time word of the first
        // record, and one byte into the first record of the second package.
        for (int at : {kPackageHeadSize, kPackageHeadSize + 5, row.between + kPackageHeadSize + 1}) {
            SCOPED_TRACE(at);
            QByteArray stream = row.stream;
            stream.insert(at, strays[0]);
            OwnedTable table(16);
            const StreamDecodeResult b =
                DecodeDownloadStream(row.completion, Bytes(stream), row.logger, table.Ref());
            ASSERT_EQ(b.count, a.count);
            EXPECT_FALSE(b.cutShort);
            EXPECT_FALSE(b.packageMissing);
            ASSERT_EQ(b.dropped.size(), 1u);
            EXPECT_EQ(b.dropped[0].offset, size_t(at));
            ExpectSameRecords(table, clean, a.count);
        }
    }
    // A frame of the download's own code whose length is not a package's
    // (an acknowledgement under the stream code) is no package either.
    OwnedTable table(16);
    const StreamDecodeResult r = DecodeDownloadStream(Completion::T7, Bytes(OtherReply('^', 21) + k792),
                                                      Logger(79, 7, 2), table.Ref());
    EXPECT_EQ(r.count, 5u);
    EXPECT_EQ(r.dropped.size(), 1u);
    // Records that hold a tail, then a head, code and tail whose check
    // byte does not match, are records.
    QByteArray look = OtherReply('T', 24);
    // Byte 19 is the check byte: 15 bytes of head, serial and code and 4 parameters come before
    // it. Changing it is the only thing that keeps this from being a whole foreign reply.
    look[19] = char(look[19] ^ 0x55);
    QByteArray first = Record(kT0, 12, kTH);
    // Bytes 8 to 11 are the last of the record, so the tail lies directly before the head that
    // opens look, just as between two real frames.
    first.replace(8, 4, QByteArray::fromHex("297D7E04"));
    OwnedTable kept(16);
    // 12 + 24 bytes are the three records the package announces. Were look taken out, only one
    // would be left.
    const StreamDecodeResult k = DecodeDownloadStream(
        Completion::T7, Bytes(Package(1, 1, 3, first + look, '^')), Logger(79, 7, 2), kept.Ref());
    EXPECT_EQ(k.count, 3u);
    EXPECT_TRUE(k.dropped.empty());
    EXPECT_FALSE(k.cutShort);
}

// Packages are numbered 1 to their total: one that never came, first,
// between or last, loses records, and what came is kept in order.
TEST(Completions, AMissingPackageLosesRecords) {
    const CompletionContext k792 = Logger(79, 7, 2);
    // One record per package, logged at second number of 10:00, so the time texts tell which
    // packages were kept.
    const auto package = [](int number) {
        return Package(4, number, 1, Record(kT0 + uint32_t(number), 12, kTH), '^');
    };
    struct Case {
        const char* name;
        std::vector<int> numbers; // as they came
        bool lost;
        std::vector<int> kept; // whose records are kept, in order
    };
    // In "the first last" package 1 follows 4. A number that falls opens a second answer, so its
    // record is not moved to the front or appended, and the first answer still counts as one that
    // lost package 1. In "all, then again" the same rule drops the repeat, but nothing is lost.
    const Case cases[] = {
        {"all", {1, 2, 3, 4}, false, {1, 2, 3, 4}},
        {"the first missing", {2, 3, 4}, true, {2, 3, 4}},
        {"the first last", {2, 3, 4, 1}, true, {2, 3, 4}},
        {"one between missing", {1, 2, 4}, true, {1, 2, 4}},
        {"the last missing", {1, 2, 3}, true, {1, 2, 3}},
        {"all, then again", {1, 2, 3, 4, 1, 2}, false, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray stream;
        for (int n : c.numbers)
            stream += package(n);
        OwnedTable table(16);
        const StreamDecodeResult r = DecodeDownloadStream(Completion::T7, Bytes(stream), k792, table.Ref());
        // Either flag tells the caller of the loss; which of the two is raised depends on where
        // the gap lies and is left open here.
        EXPECT_EQ(r.cutShort || r.packageMissing, c.lost);
        ASSERT_EQ(r.count, c.kept.size());
        // Package n's record is logged at second n.
        for (size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(table.Time(uint32_t(i)),
                      kText0.left(12) + QByteArray::number(c.kept[i]).rightJustified(2, '0'))
                << i;
    }
}

TEST(Completions, ResultTexts) {
    // records is the text when logs were saved, none the text for a count of 0.
    struct Row {
        Completion c;
        QString records;
        QString none;
    };
    const std::vector<Row> rows = {
        {Completion::FinishDownload, "\r\nSuccess.", "No logs."},
        {Completion::T20, "\r\nSuccess.", "No logs."},
        {Completion::T7, "\r\nSuccess.", "No logs."},
        {Completion::T21, "\r\nSuccess.", "No logs."},
        {Completion::T2, "Succeeded to download all the logs.", "Communication timeout,no logs."},
        {Completion::PackedBlocks, "Succeeded to download all the logs.", "Communication timeout,no logs."},
        {Completion::PackedFrame, "Succeeded to download all the logs.", "Communication timeout,no logs."},
        {Completion::K247_10, "K247:Success.", "K247:No logs."},
        {Completion::K247_50, "K247:Success.", "K247:No logs."},
        {Completion::K247, "K247:Success.", "K247:No logs."},
        {Completion::K247B, "K247: Success.", "K247: No logs."},
        {Completion::T18, "VR263:Success.", "VR263:No logs."},
        {Completion::Incomplete, "Download incomplete. Logs saved: 7", "Download incomplete. Logs saved: 0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.records.toStdString());
        // Only the text for an incomplete download contains the number, so it gets 7, which must
        // show up in it; for the others 1 stands for any records at all.
        EXPECT_EQ(CompletionResultText(r.c, r.c == Completion::Incomplete ? 7 : 1), r.records);
        EXPECT_EQ(CompletionResultText(r.c, 0), r.none);
    }
    EXPECT_EQ(
        InvalidLogTimeText(Completion::T2),
        "Invalid log time. The log time has been set to 2010-01-01 00:00:00! The logger time may not be "
        "synchronized.");
}

// A first argument of 13 is enough whatever the serial. With 2 the serial decides: VR29 also
// counts behind another letter, as in XVR2900001, while VR6291001 has the 29 but not directly
// after VR.
TEST(Completions, CombinedDisplayRule) {
    EXPECT_TRUE(SuspendsCombinedTHByVR29Rule(13, "ABC"));
    EXPECT_TRUE(SuspendsCombinedTHByVR29Rule(2, "XVR2900001"));
    EXPECT_TRUE(SuspendsCombinedTHByVR29Rule(2, "VIREOS0001"));
    EXPECT_FALSE(SuspendsCombinedTHByVR29Rule(2, "VR6291001"));
}

} // namespace
