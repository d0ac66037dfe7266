/*
 * Checks how logger packages become rows of a record table. One test runs through a table of
 * layouts: for each layout and device type it builds two records, wraps them in a package, decodes
 * it and compares every value slot with the expected value or the untouched marker. Other tests
 * cover packed time words, dew points, the walk over several packages in one buffer (repeats,
 * gaps, cut data, a full table) and decoding into the program's shared table. Apart from that last
 * test, every decode has its own table, progress and count.
 */
#include "records/PackageDecoder.h"
#include "RecordsFixtures.h"
#include "records/DewPoint.h"
#include "records/PackedTime.h"
#include "records/SharedRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// Bit fields from the low end: second at bit 0, minute at 6, hour at 12, day at 17, month at 22,
// years since 2000 at 26. So 24<<26 | 3<<22 | 5<<17 | 10<<12 gives this word.
constexpr uint32_t kTime = 0x60CAA000; // 2024-03-05 10:00:00

// A raw integer to place in a record. The offset counts from the start of the record, whose bytes
// 0 to 3 are the time word, so fields begin at 4.
struct IntField {
    int offset;
    int size; // 2 or 4
    int64_t value;
};

// One layout together with the device types that share it; each type is decoded on its own with
// the same bytes. The length includes the four time bytes.
struct LayoutRow {
    const char* name;
    PackageDecoder decoder;
    std::vector<uint16_t> types;
    bool dewPoint;
    int length;
    std::vector<IntField> ints;
    std::vector<std::pair<int, float>> floats; // offset, value
    std::map<int, float> expected;             // slot, value; other slots untouched
};

// Lays down the time and filler first, then overwrites the named fields. Each replacement is as
// long as the bytes it replaces, so the record keeps exactly row.length bytes; a length of 4
// leaves the time alone.
QByteArray Record(const LayoutRow& row) {
    QByteArray r;
    PutLE(r, kTime, 4);
    // The filler makes a wrongly read gap visible: two such bytes form 0x7777 = 30583, or 3058.3
    // in tenths, which no row expects.
    r.append(row.length - 4, char(0x77)); // bytes no field names
    for (const IntField& f : row.ints) {
        QByteArray v;
        // The cast keeps the two's complement bits and PutLE takes the low bytes, so -52 with size
        // 2 becomes CC FF.
        PutLE(v, uint64_t(f.value), f.size);
        r.replace(f.offset, f.size, v);
    }
    for (auto [offset, value] : row.floats) {
        QByteArray v;
        PutFloat(v, value);
        r.replace(offset, 4, v);
    }
    return r;
}

// Both dew points must be defined before kRows, which copies them: objects in one source file are
// initialized in the order of their definition.
const float kDp1 = DewPoint(-1.0f, 60.0f);
const float kDp2 = DewPoint(20.0f, 30.0f);

// Tenths: -1.0 and 60.0, then 20.0 and 30.0. With the dew point on, a computed value follows each
// pair, which moves the second pair from slots 2 and 3 to slots 3 and 4.
const std::vector<IntField> kTempHumidity = {{4, 4, -10}, {8, 2, 600}, {10, 2, 200}, {12, 2, 300}};
// Ten-thousandths: 215000 becomes 21.5, -52500 becomes -5.25 and 1 becomes 0.0001.
const std::vector<IntField> kFourInt32 = {{4, 4, 215000}, {8, 4, -52500}, {12, 4, 1}, {16, 4, 123456789}};
const std::map<int, float> kFourInt32Values = {{0, 21.5f}, {1, -5.25f}, {2, 0.0001f}, {3, 12345.6789f}};

// The same device type can have another layout under another decoder: type 6 has 14-byte records
// with values under LogRecords, but only the time under LogRecords2. An empty expected map means
// that every slot must keep its marker.
const std::vector<LayoutRow> kRows = {
    {"two channels",
     PackageDecoder::LogRecords,
     {2},
     false,
     14,
     {{4, 2, 215}, {8, 2, -52}},
     {},
     {{0, 21.5f}, {1, -5.2f}}},
    {"four channels",
     PackageDecoder::LogRecords,
     {4},
     false,
     14,
     {{4, 2, 215}, {8, 2, -52}, {10, 2, 600}, {12, 2, 1234}},
     {},
     {{0, 21.5f}, {1, -5.2f}, {2, 60.0f}, {3, 123.4f}}},
    {"int32 hundredths",
     PackageDecoder::LogRecords,
     {40, 41},
     false,
     20,
     {{4, 4, 2150}, {8, 4, -525}, {12, 4, 10000}, {16, 4, 1}},
     {},
     {{0, 21.5f}, {1, -5.25f}, {2, 100.0f}, {3, 0.01f}}},
    {"int32 ten-thousandths",
     PackageDecoder::LogRecords,
     {51, 53, 54, 57},
     false,
     20,
     kFourInt32,
     {},
     kFourInt32Values},
    {"eight channels",
     PackageDecoder::LogRecords,
     {50, 80, 81},
     true,
     20,
     {{4, 2, 10},
      {6, 2, -20},
      {8, 2, 30},
      {10, 2, -40},
      {12, 2, 50},
      {14, 2, -60},
      {16, 2, 70},
      {18, 2, -80}},
     {},
     {{0, 1.0f}, {1, -2.0f}, {2, 3.0f}, {3, -4.0f}, {4, 5.0f}, {5, -6.0f}, {6, 7.0f}, {7, -8.0f}}},
    {"swapped pair",
     PackageDecoder::LogRecords,
     {112},
     false,
     20,
     {{4, 2, 215}, {6, 2, -52}},
     {},
     {{0, -5.2f}, {1, 21.5f}}},
    {"temperature/humidity, dew point on",
     PackageDecoder::LogRecords,
     {6, 1, 99},
     true,
     14,
     kTempHumidity,
     {},
     {{0, -1.0f}, {1, 60.0f}, {2, kDp1}, {3, 20.0f}, {4, 30.0f}, {5, kDp2}}},
    {"temperature/humidity, dew point off",
     PackageDecoder::LogRecords,
     {6, 1, 99},
     false,
     14,
     kTempHumidity,
     {},
     {{0, -1.0f}, {1, 60.0f}, {2, 20.0f}, {3, 30.0f}}},

    {"gas floats",
     PackageDecoder::LogRecords2,
     {104},
     false,
     20,
     {},
     {{4, 1.5f}, {8, -2.25f}, {12, 1e6f}},
     {{0, 1.5f}, {1, -2.25f}, {2, 1e6f}}},
    {"dmp floats",
     PackageDecoder::DmpV5,
     {104},
     false,
     20,
     {},
     {{4, 1.5f}, {8, -2.25f}, {12, 1e6f}},
     {{0, 1.5f}, {1, -2.25f}, {2, 1e6f}}},
    {"gas four int32",
     PackageDecoder::LogRecords2,
     {57, 98, 101, 129, 52, 55, 56},
     false,
     20,
     kFourInt32,
     {},
     kFourInt32Values},
    {"dmp four int32",
     PackageDecoder::DmpV5,
     {57, 98, 101, 129},
     false,
     20,
     kFourInt32,
     {},
     kFourInt32Values},
    {"dmp time only for gas-only types", PackageDecoder::DmpV5, {52, 55, 56}, false, 4, {}, {}, {}},
    {"gas three int32",
     PackageDecoder::LogRecords2,
     {64, 65, 66, 128},
     false,
     20,
     {{4, 4, 215000}, {8, 4, -52500}, {12, 4, 1}},
     {},
     {{0, 21.5f}, {1, -5.25f}, {2, 0.0001f}}},
    {"dmp three int32",
     PackageDecoder::DmpV5,
     {64, 65, 66, 128},
     false,
     20,
     {{4, 4, 215000}, {8, 4, -52500}, {12, 4, 1}},
     {},
     {{0, 21.5f}, {1, -5.25f}, {2, 0.0001f}}},
    {"gas int16 pair",
     PackageDecoder::LogRecords2,
     {102, 103},
     false,
     8,
     {{4, 2, 215}, {6, 2, -52}},
     {},
     {{0, 21.5f}, {1, -5.2f}}},
    {"dmp int16 pair",
     PackageDecoder::DmpV5,
     {102, 103},
     false,
     8,
     {{4, 2, 215}, {6, 2, -52}},
     {},
     {{0, 21.5f}, {1, -5.2f}}},
    {"gas with hundredths",
     PackageDecoder::LogRecords2,
     {114, 115, 116},
     false,
     18,
     {{4, 2, 215}, {6, 2, -52}, {8, 2, 1234}},
     {},
     {{0, 21.5f}, {1, -5.2f}, {2, 12.34f}}},
    {"dmp with hundredths",
     PackageDecoder::DmpV5,
     {114, 115, 116},
     false,
     18,
     {{4, 2, 215}, {6, 2, -52}, {8, 2, 1234}},
     {},
     {{0, 21.5f}, {1, -5.2f}, {2, 12.34f}}},
    {"gas time only", PackageDecoder::LogRecords2, {0, 6, 200}, true, 4, {}, {}, {}},

    {"manual two channels",
     PackageDecoder::ManualLogs,
     {2},
     false,
     15,
     {{4, 2, 215}, {8, 2, -52}},
     {},
     {{0, 21.5f}, {1, -5.2f}}},
    {"manual four channels",
     PackageDecoder::ManualLogs,
     {4},
     false,
     15,
     {{4, 2, 215}, {8, 2, -52}, {10, 2, 600}, {12, 2, 1234}},
     {},
     {{0, 21.5f}, {1, -5.2f}, {2, 60.0f}, {3, 123.4f}}},
    {"manual, dew point on",
     PackageDecoder::ManualLogs,
     {6, 41},
     true,
     15,
     kTempHumidity,
     {},
     {{0, -1.0f}, {1, 60.0f}, {2, kDp1}, {3, 20.0f}, {4, 30.0f}, {5, kDp2}}},
    {"manual, dew point off",
     PackageDecoder::ManualLogs,
     {6, 41},
     false,
     15,
     kTempHumidity,
     {},
     {{0, -1.0f}, {1, 60.0f}, {2, 20.0f}, {3, 30.0f}}},
};

// Two records in one package: a wrong record length shows in the second.
TEST(PackageDecoder, EveryLayoutRow) {
    for (const LayoutRow& row : kRows) {
        for (uint16_t type : row.types) {
            // Rows and types share the checks below, so a failure needs both names to be traced to
            // its case.
            SCOPED_TRACE(std::string(row.name) + ", device type " + std::to_string(type));
            EXPECT_EQ(PackageRecordLength(row.decoder, type), row.length);
            const QByteArray record = Record(row);
            const QByteArray package = Package(1, 1, 2, record + record);
            // Two rows more than the package fills, so a write past the second record shows in row
            // 2.
            OwnedTable table(4);
            PackageProgress progress;
            uint32_t count = 0;
            DecodePackages(row.decoder,
                           {reinterpret_cast<const uint8_t*>(package.constData()), size_t(package.size())},
                           {type, row.dewPoint}, progress, table.Ref(), count);
            // A wrong count ends the whole test here, because the rows read below would not have
            // been written; later layouts are then not tried.
            ASSERT_EQ(count, 2u);
            for (uint32_t r = 0; r < 2; ++r) {
                EXPECT_EQ(table.Time(r), "20240305100000");
                for (int slot = 0; slot < MAX_CHANNELS; ++slot) {
                    auto it = row.expected.find(slot);
                    EXPECT_FLOAT_EQ(table.values[r][slot], it == row.expected.end() ? 99.0f : it->second)
                        << "record " << r << " slot " << slot;
                }
            }
            EXPECT_EQ(table.values[2][0], 99.0f);
        }
    }
}

// The layout rows take their expected dew points from DewPoint itself, so they only show in which
// slot a dew point lands. The literals here pin down the values.
TEST(PackageDecoder, DewPointOfTheSpecifiedRecord) {
    EXPECT_NEAR(kDp1, -7.794f, 0.001f);
    EXPECT_NEAR(kDp2, 1.882f, 0.001f);
    // A humidity of 0 (or a sensor's negative error value) uses 0.0001 %.
    EXPECT_FLOAT_EQ(DewPoint(20.0f, 0.0f), DewPoint(20.0f, 0.0001f));
    EXPECT_FLOAT_EQ(DewPoint(20.0f, -5.0f), DewPoint(20.0f, 0.0001f));
    // Two equal infinities would also pass the float comparison, so finiteness is checked
    // separately.
    EXPECT_TRUE(std::isfinite(DewPoint(20.0f, 0.0f)));
}

// The month has four bits and can hold up to 15, so 14 comes through FromBytes unchanged.
// LogRecords writes it as it is; the other three decoders write month 01.
TEST(PackedTime, FieldsAndMonthFourteenInBothDecoderKinds) {
    const QByteArray bytes = QByteArray::fromHex("216B8A5F");
    PackedTime t = PackedTime::FromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()));
    EXPECT_EQ(t.second, 33);
    EXPECT_EQ(t.minute, 44);
    EXPECT_EQ(t.hour, 6);
    EXPECT_EQ(t.day, 5);
    EXPECT_EQ(t.month, 14);
    EXPECT_EQ(t.year, 2023);

    const std::pair<PackageDecoder, const char*> cases[] = {
        {PackageDecoder::LogRecords, "20231405064433"},
        {PackageDecoder::LogRecords2, "20230105064433"},
        {PackageDecoder::DmpV5, "20230105064433"},
        {PackageDecoder::ManualLogs, "20230105064433"},
    };
    for (auto [decoder, text] : cases) {
        QByteArray record = bytes;
        // Zeros fill the record up to the decoder's own length for device type 2, since only whole
        // records are decoded.
        record.append(PackageRecordLength(decoder, 2) - 4, '\0');
        const QByteArray package = Package(1, 1, 1, record);
        OwnedTable table(1);
        PackageProgress progress;
        uint32_t count = 0;
        DecodePackages(decoder,
                       {reinterpret_cast<const uint8_t*>(package.constData()), size_t(package.size())},
                       {2, false}, progress, table.Ref(), count);
        ASSERT_EQ(count, 1u);
        EXPECT_EQ(table.Time(0), text);
    }
}

// Each field is corrected by itself, without a carry: hour 25 becomes 00 on the same day, and
// minute 60 becomes 00 while the hour stays 10. The last case uses the largest year that six bits
// can hold, 2000 + 63.
TEST(PackedTime, Corrections) {
    struct Case {
        uint32_t word;
        const char* corrected;
    };
    const Case cases[] = {
        {PackTime(2024, 0, 5, 10, 0, 0), "20240105100000"},   // month 0
        {PackTime(2024, 13, 5, 10, 0, 0), "20240105100000"},  // month above 12
        {PackTime(2024, 3, 0, 10, 0, 0), "20240301100000"},   // day 0
        {PackTime(2024, 3, 5, 24, 0, 0), "20240305240000"},   // hour 24 stays
        {PackTime(2024, 3, 5, 25, 0, 0), "20240305000000"},   // hour above 24
        {PackTime(2024, 3, 5, 10, 60, 63), "20240305100000"}, // minute and second above 59
        {PackTime(2063, 12, 31, 23, 59, 59), "20631231235959"},
    };
    for (const Case& c : cases) {
        PackedTime t = PackedTime::FromWord(c.word);
        t.Correct();
        char text[14];
        t.ToText(text);
        // The 14 digits fill the buffer with no room for a terminator, so the length is passed
        // along.
        EXPECT_EQ(QByteArray(text, 14), c.corrected);
    }
}

// Decodes bytes with the temperature/humidity layout into a fresh table.
struct Walk {
    explicit Walk(const QByteArray& bytes, uint32_t startCount = 0,
                  PackageDecoder d = PackageDecoder::LogRecords)
        : table(8) {
        // The count goes in as the row to continue from and comes out as the new total. It is set
        // here because the member's own initializer has already made it 0.
        count = startCount;
        DecodePackages(d, {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())},
                       {6, false}, progress, table.Ref(), count);
    }
    OwnedTable table;
    PackageProgress progress;
    uint32_t count = 0;
};

// A 14-byte record for device type 6 under LogRecords. The number is stored in tenths, so
// NumberedRecord(2) stores 20 and slot 0 reads 2.0. Manual records are one byte longer, so their
// callers append a zero.
QByteArray NumberedRecord(int value) {
    QByteArray r;
    PutLE(r, kTime, 4);
    PutLE(r, uint32_t(value * 10), 4);
    r.append(6, '\0');
    return r;
}

TEST(PackageDecoder, RepeatedPackageEndsTheBuffer) {
    const QByteArray bytes = Package(3, 1, 1, NumberedRecord(1)) + Package(3, 2, 1, NumberedRecord(2)) +
                             Package(3, 2, 1, NumberedRecord(20)) + Package(3, 3, 1, NumberedRecord(3));
    // Package 3 is intact but stands behind the repeat, so it is not reached. The repeat carries
    // 20 instead of 2 to show which copy was kept.
    Walk w(bytes);
    EXPECT_EQ(w.count, 2u);
    EXPECT_EQ(w.progress.current, 2);
    EXPECT_EQ(w.progress.total, 3);
    EXPECT_FLOAT_EQ(w.table.values[0][0], 1.0f);
    EXPECT_FLOAT_EQ(w.table.values[1][0], 2.0f);
    EXPECT_FLOAT_EQ(w.table.values[2][0], 99.0f);

    // Only the first package of a manual-records reply counts.
    Walk manual(Package(1, 1, 1, NumberedRecord(1) + '\0') + Package(1, 2, 1, NumberedRecord(2) + '\0'), 0,
                PackageDecoder::ManualLogs);
    EXPECT_EQ(manual.count, 1u);
}

TEST(PackageDecoder, PackageWithoutRecordsEndsWithoutChangingTheCount) {
    // The header still counts: progress moves to package 1 of 2 although nothing is decoded, and
    // the record of package 2 is not reached. Starting at 5 tells an unchanged count from one
    // reset to 0.
    Walk w(Package(2, 1, 0, {}) + Package(2, 2, 1, NumberedRecord(5)), 5);
    EXPECT_EQ(w.count, 5u);
    EXPECT_EQ(w.progress.current, 1);
    EXPECT_EQ(w.progress.total, 2);
}

TEST(PackageDecoder, OnlyWholeRecordsWithinTheBytes) {
    const QByteArray full = Package(1, 1, 3, NumberedRecord(1) + NumberedRecord(2) + NumberedRecord(3));
    // The records start at byte 21, after head, serial, code, sub-code, total, number and count.
    // The cut leaves 21 + 28 + 7 = 56 bytes: two whole records and half of the third.
    Walk cut(full.left(21 + 14 * 2 + 7));
    EXPECT_EQ(cut.count, 2u);
    // One byte short of the count field, so the header is incomplete and progress does not move
    // either.
    Walk head(full.left(20));
    EXPECT_EQ(head.count, 0u);
    EXPECT_EQ(head.progress.current, 0);
}

// Records lost on the way are told apart from packages that simply came
// together in one block.
TEST(PackageDecoder, MissingOnlyForASkippedNumberOrAShortPackage) {
    const QByteArray p1 = Package(4, 1, 1, NumberedRecord(1));
    const QByteArray p2 = Package(4, 2, 2, NumberedRecord(2) + NumberedRecord(3));
    const QByteArray p3 = Package(4, 3, 1, NumberedRecord(4));
    struct Case {
        const char* what;
        QByteArray bytes;
        int32_t before; // PGECUL when the block arrives
        bool missing;
        uint32_t count;
    } cases[] = {
        {"one package", p1, 0, false, 1},
        {"three packages in one block", p1 + p2 + p3, 0, false, 4},
        {"the next two packages", p2 + p3, 1, false, 3},
        {"a package repeated", p1 + p2 + p2, 0, false, 3},
        {"package 2 skipped", p1 + p3, 0, true, 2},
        {"package 1 never came", p2, 0, true, 2},
        {"a jump after the block before", p3, 1, true, 1},
        {"a package cut short", p2.left(21 + 14 + 3), 1, true, 1},
    };
    // A block should go on with the number after "before": package 3 after 1 is a gap, package 2
    // after 1 is not, and a repeat is no gap. The short package announces two records but holds 14
    // + 3 bytes of them, so one is kept and the loss is flagged.
    for (const Case& c : cases) {
        OwnedTable table(8);
        PackageProgress progress{c.before, 4, false, std::nullopt};
        uint32_t count = 0;
        DecodePackages(PackageDecoder::LogRecords,
                       {reinterpret_cast<const uint8_t*>(c.bytes.constData()), size_t(c.bytes.size())},
                       {6, false}, progress, table.Ref(), count);
        EXPECT_EQ(progress.missing, c.missing) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
    }
    // A full table is no loss on the way.
    OwnedTable small(2);
    PackageProgress progress;
    uint32_t count = 0;
    const QByteArray all = p1 + p2 + p3;
    DecodePackages(PackageDecoder::LogRecords,
                   {reinterpret_cast<const uint8_t*>(all.constData()), size_t(all.size())}, {6, false},
                   progress, small.Ref(), count);
    // Four records arrive and two fit; the table fills in the middle of package 2.
    EXPECT_EQ(count, 2u);
    EXPECT_FALSE(progress.missing);
}

// The package of a device type 41 logger as it arrives on the wire.
TEST(PackageDecoder, WirePackageOfDeviceType41) {
    // Written out byte by byte instead of built with Package(), so a mistake in that helper cannot
    // hide one in the decoder.
    const QByteArray bytes = QByteArray::fromHex(
        "01167B28565234313030303030375801010001000200A0CA6066080000F3FDFFFF1027000000000000"
        "40A0CA6070080000F8FDFFFF0627000001000000"
        "17297D7E04");
    OwnedTable table(4);
    PackageProgress progress;
    uint32_t count = 0;
    DecodePackages(PackageDecoder::LogRecords,
                   {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())}, {41, false},
                   progress, table.Ref(), count);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(table.Time(0), "20240305100000");
    EXPECT_EQ(table.Time(1), "20240305100100");
    // Type 41 stores hundredths as int32, as in the layout rows above.
    const float expected[2][4] = {{21.5f, -5.25f, 100.0f, 0.0f}, {21.6f, -5.2f, 99.9f, 0.01f}};
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 4; ++s)
            EXPECT_FLOAT_EQ(table.values[r][s], expected[r][s]);
}

// The shared table: decoding stops at MAX_LOGS records.
TEST(PackageDecoder, SharedTableStopsAtMaxLogs) {
    // Three rows are left for the five records of package 1, so two of them find no place.
    const QByteArray bytes =
        Package(2, 1, 5, NumberedRecord(1).repeated(5)) + Package(2, 2, 1, NumberedRecord(2));
    // DecodeDownloadBuffer is given only the decoder, the byte count and the progress; the bytes,
    // the device type, the dew point switch and the starting row come from gInfo and must be set
    // before the call.
    std::memcpy(gInfo.m_downloadBuf, bytes.constData(), size_t(bytes.size()));
    gInfo.m_deviceType = 6;
    gInfo.m_bShowDewPoint = 0;
    gInfo.PGECUL = 0;
    gInfo.PGETOTAL = 0;
    gInfo.LOGNUM = MAX_LOGS - 3;
    PackageProgress first;
    EXPECT_EQ(DecodeDownloadBuffer(PackageDecoder::LogRecords, int(bytes.size()), first), 1);
    EXPECT_EQ(gInfo.LOGNUM, uint32_t(MAX_LOGS));
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[MAX_LOGS - 1][0], 1.0f);
    // The table is full within package 1, so package 2 is not reached and the current number stays
    // 1 of 2.
    EXPECT_EQ(gInfo.PGECUL, 1);
    EXPECT_EQ(gInfo.PGETOTAL, 2);

    // A byte count beyond the buffer is cut to it; the zeros after the
    // packages end the walk.
    gInfo.LOGNUM = 0;
    PackageProgress second;
    EXPECT_EQ(DecodeDownloadBuffer(PackageDecoder::LogRecords, DOWNLOAD_BUFFER_SIZE + 100, second), 1);
    // All of both packages this time: 5 + 1 records.
    EXPECT_EQ(gInfo.LOGNUM, 6u);
    gInfo.LOGNUM = 0;
    gInfo.PGECUL = 0;
    PackageProgress third;
    // No bytes at all still returns 1 and leaves the count and the package number alone.
    EXPECT_EQ(DecodeDownloadBuffer(PackageDecoder::ManualLogs, 0, third), 1);
    EXPECT_EQ(gInfo.LOGNUM, 0u);
    EXPECT_EQ(gInfo.PGECUL, 0);
}

} // namespace
