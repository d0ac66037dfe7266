// Every property reply layout: a reply written from the layout's byte table
// turns into the expected settings fields. Each reply is also parsed cut
// short at every length (in a buffer of exactly that size, so the sanitizer
// sees any read beyond it): a field the shorter reply no longer carries
// reads as zero, never as the value it held.
#include "ReplyFixture.h"
#include "replies/PropertyDispatch.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using Getter = std::function<double(const DEVICE_SETTINGS&)>;
// Reads one settings member as a double, which holds 32-bit integers and floats exactly. The
// lambda captures nothing, so an index taken from a loop variable does not work here; such fields
// write their own lambda with the index captured by value.
#define F(expr) [](const DEVICE_SETTINGS& s) { return double(s.expr); }

// One value in the reply and the settings field it must turn into. Several entries may share an
// offset when a layout uses the same bytes more than once, as long as they give the same raw
// value, since each entry is written to the reply in turn.
struct Field {
    // It also serves for a field the layout must leave as it was prefilled. Such an entry is
    // expected unchanged in every cut reply too.
    int offset; // -1: not taken from the reply (a constant the layout sets)
    int size;
    // Wide enough for both signed values and unsigned bit patterns: -100 and 0xFFFF can each be
    // given as they are most readable.
    int64_t raw;
    Getter get;
    // The value after scaling. For a float member it is written as float(x), because -123.9 stored
    // as a float and widened again is not the double -123.9.
    double expected;
};

// A layout with its inputs and everything it must produce. The model starts at byte 41, so its
// length moves what follows: six characters put the next field at 47, eight at 49.
struct LayoutCase {
    const char* what;
    PropertyLayout layout;
    int n;
    int family;
    uint16_t held; // the device code before the reply
    uint8_t code;  // byte 40
    int model;     // model characters
    int firmware;  // firmware offset, -1 for none
    std::vector<Field> fields;
    // Compared as a whole and in order, so the empty default demands that the parser reports no
    // channel kind at all.
    std::vector<ChannelKindChange> kinds = {};
    uint32_t chnum = 0;
    // Runs before the family, held code and K247 flag are set, so it cannot be used to change
    // those three.
    std::function<void(DEVICE_SETTINGS&)> prefill = nullptr;
};

const char kName[] = "Cold room 3";
// Exactly eight characters, the longest model here; layouts with a six-character model read
// "MODEL-".
const char kModel[] = "MODEL-8X";
const char kFirmware[] = "V2.13";

std::vector<uint8_t> BuildReply(const LayoutCase& c) {
    ReplyFixture r(c.n, 'T');
    // The name fills bytes 16 to 39 and ends right before the device code.
    r.Text(16, 24, kName).U8(40, c.code).Text(41, c.model, kModel);
    if (c.firmware >= 0) r.Text(c.firmware, 5, kFirmware);
    for (const Field& f : c.fields)
        if (f.offset >= 0) r.Put(f.offset, f.size, f.raw);
    return r.Bytes();
}

// Resets the inputs that a parse may itself change: it adopts the reply's code, and K247 in family
// 6 sets the flag. Without this, a cut reply would be parsed as if the full one had already
// arrived, for instance with code 133 held instead of 56.
void PrepareInputs(const LayoutCase& c, DEVICE_SETTINGS& s) {
    s.PROP_PANE_TYPE = c.family;
    s.m_deviceType = c.held;
    s.m_bK247Reply72 = 0;
}

void RunCases(const std::vector<LayoutCase>& cases) {
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> full = BuildReply(c);
        DEVICE_SETTINGS s{};
        // Fifteen letters and the terminator. A six-character model must give "MODEL-ghijklmno",
        // which shows that the parser copies only the model's own characters.
        std::memcpy(s.m_modelText, "abcdefghijklmno", 16);
        if (c.prefill) c.prefill(s);
        PrepareInputs(c, s);
        // Kinds collect in the context, so every parse gets a new one.
        PropertyParseContext ctx;
        ctx.chnum = c.chnum;
        ParserOf(c.layout)(ReplyView(full.data(), int(full.size())), s, ctx);

        EXPECT_STREQ(s.m_deviceSN, "QT20250107");
        EXPECT_STREQ(s.m_deviceName, kName);
        EXPECT_EQ(s.m_deviceType, c.code);
        // The model field keeps what it held beyond the model's characters.
        EXPECT_EQ(std::string(s.m_modelText),
                  std::string(kModel, size_t(c.model)) + &"abcdefghijklmno"[c.model]);
        if (c.firmware >= 0) {
            // Compared by count, so the check does not depend on a terminator after the fifth
            // character.
            EXPECT_EQ(std::string(s.m_firmware, 5), kFirmware);
        }
        for (const Field& f : c.fields)
            EXPECT_DOUBLE_EQ(f.get(s), f.expected) << "field at " << f.offset;
        EXPECT_EQ(ctx.kinds, c.kinds);

        // Cut short: start from the full result, so a stale value would show.
        for (int m = c.n - 1; m >= 0; --m) {
            std::vector<uint8_t> cut(full.begin(), full.begin() + m);
            // Every field begins with its expected full value, so one that the parser merely skips
            // keeps it and fails the zero check.
            DEVICE_SETTINGS t = s;
            PrepareInputs(c, t);
            PropertyParseContext ctx2;
            ctx2.chnum = c.chnum;
            // The parse runs for every length down to an empty reply, even where the fields are
            // not compared afterwards, because reads beyond the buffer matter at each of them.
            ParserOf(c.layout)(ReplyView(cut.data(), m), t, ctx2);
            // Below the device code the layout's variant itself is unknown.
            if (m - 5 <= 41) continue;
            for (const Field& f : c.fields) {
                // The last five bytes of any reply, cut or not, do not count as data. A four-byte
                // interval at 53 ends at 57 and so needs at least 62 bytes; with 61 it must read
                // as zero, not as the part that is there.
                const bool carried = f.offset < 0 || f.offset + f.size <= m - 5;
                EXPECT_DOUBLE_EQ(f.get(t), carried ? f.expected : 0.0)
                    << "field at " << f.offset << " in a reply of " << m << " bytes";
            }
        }
    }
}

// Fields that most layouts share, at their offsets.
Field Sample(int at) {
    return {at, 1, 7, F(m_sampleInterval), 7};
}
Field Interval(int at) {
    return {at, 4, 3600, F(m_logInterval), 3600};
}
Field Count(int at) {
    return {at, 4, 12345, F(m_logCount), 12345};
}

TEST(PropertyLayouts, VR536_99) {
    auto vr536 = [](int f) {
        // The fields up to CH1's high limit sit at the same place in both families; those after it
        // depend on the family.
        std::vector<Field> v = {Sample(52),
                                Interval(53),
                                Count(57),
                                {65, 1, 3, F(m_manualCount), 3},
                                {66, 2, 455, F(m_chHigh[0]), 455}};
        // Family 1 divides the memory size by 14 and skips 68-69 and 72-73.
        v.push_back({61, 4, -1413, F(m_logCapacity), f == 1 ? -100.0 : -1413.0});
        // Family 1's two gaps of two bytes add up to four: its offsets start at 86 instead of 82
        // and end at 94, exactly where the data of a 99-byte reply ends. Capacity is cut toward
        // zero, so -1413 / 14 gives -100.
        const int low = f == 1 ? 70 : 68, limits = f == 1 ? 74 : 70, offsets = f == 1 ? 86 : 82;
        v.push_back({low, 2, -105, F(m_chLow[0]), -105});
        v.push_back({limits, 2, 801, F(m_chHigh[1]), 801});
        v.push_back({limits + 2, 2, -201, F(m_chLow[1]), -201});
        v.push_back({limits + 4, 2, 302, F(m_chHigh[2]), 302});
        v.push_back({limits + 6, 2, -303, F(m_chLow[2]), -303});
        v.push_back({limits + 8, 2, 404, F(m_chHigh[3]), 404});
        v.push_back({limits + 10, 2, -405, F(m_chLow[3]), -405});
        // Offsets arrive in tenths here: 15 becomes 1.5.
        v.push_back({offsets, 2, 15, F(m_chOffset[0]), 1.5});
        v.push_back({offsets + 2, 2, -25, F(m_chOffset[1]), -2.5});
        v.push_back({offsets + 4, 2, 35, F(m_chOffset[2]), 3.5});
        v.push_back({offsets + 6, 2, -45, F(m_chOffset[3]), -4.5});
        return v;
    };
    RunCases({
        {"family 1", PropertyLayout::VR536_99, 99, 1, 5, 5, 6, 47, vr536(1)},
        {"family 9", PropertyLayout::VR536_99, 99, 9, 41, 41, 6, 47, vr536(9)},
    });
}

TEST(PropertyLayouts, VR536_101) {
    auto fields = [](int code, int64_t memory, double capacity, double divisor) {
        // Code 50 has its offsets four bytes earlier. From 88, the four offsets end at 96, the
        // last data byte of a 101-byte reply being 95.
        const int at = code == 50 ? 84 : 88;
        return std::vector<Field>{Sample(54),
                                  Interval(55),
                                  Count(59),
                                  {63, 4, memory, F(m_logCapacity), capacity},
                                  {67, 1, 4, F(m_manualCount), 4},
                                  {at, 2, -1234, F(m_chOffset[0]), -1234 / divisor},
                                  {at + 2, 2, 12, F(m_chOffset[1]), 12 / divisor},
                                  {at + 4, 2, 567, F(m_chOffset[2]), 567 / divisor},
                                  {at + 6, 2, -8, F(m_chOffset[3]), -8 / divisor}};
    };
    // The code also picks the capacity divisor: 14 for code 5 (28000 gives 2000), 16 for 51 and 53
    // (32000 gives 2000, -33 gives -2), and none for 50 and 54. Code 54 alone among these has its
    // offsets in hundredths, so -1234 becomes -12.34.
    RunCases({
        {"any other code", PropertyLayout::VR536_101, 101, 1, 5, 5, 8, 49, fields(5, -29, -2, 10)},
        {"121 bytes", PropertyLayout::VR536_101, 121, 1, 5, 5, 8, 49, fields(5, 28000, 2000, 10)},
        {"code 51", PropertyLayout::VR536_101, 101, 12, 51, 51, 8, 49, fields(51, -33, -2, 10)},
        {"code 53", PropertyLayout::VR536_101, 101, 12, 53, 53, 8, 49, fields(53, 32000, 2000, 10)},
        {"code 50", PropertyLayout::VR536_101, 101, 9, 50, 50, 8, 49, fields(50, -33, -33, 10)},
        {"code 54", PropertyLayout::VR536_101, 101, 12, 54, 54, 8, 49, fields(54, 32000, 32000, 100)},
    });
}

TEST(PropertyLayouts, K617) {
    // The memory size is taken undivided as a signed 32-bit number, so the pattern 0x80000000
    // comes out as the lowest int32 value.
    RunCases({{"K617",
               PropertyLayout::K617,
               100,
               13,
               54,
               54,
               8,
               49,
               {Sample(54),
                Interval(55),
                Count(59),
                {63, 4, 0x80000000LL, F(m_logCapacity), double(INT32_MIN)},
                {87, 2, 11, F(m_chOffset[0]), 1.1},
                {89, 2, -22, F(m_chOffset[1]), -2.2},
                {91, 2, 33, F(m_chOffset[2]), 3.3},
                {93, 2, -44, F(m_chOffset[3]), -4.4}}}});
}

TEST(PropertyLayouts, K375) {
    // Offsets are whole numbers in this layout, not tenths. CH1's limits take four bytes and CH2's
    // two. The memory size of -25 ends as -2, because integer division drops the fraction toward
    // zero.
    RunCases({{"K375",
               PropertyLayout::K375,
               98,
               21,
               21,
               21,
               6,
               47,
               {{52, 1, 2, F(m_workMode), 2},
                {53, 1, 3, F(m_battery), 3},
                {54, 1, 5, F(m_sampleInterval), 5},
                Interval(55),
                {59, 1, 4, F(m_downMode), 4},
                {60, 1, 6, F(m_startMode), 6},
                {61, 1, 8, F(m_stopMode), 8},
                {62, 4, 86400, F(m_delayTime), 86400},
                Count(66),
                {70, 4, -25, F(m_logCapacity), -2},
                {74, 1, 9, F(m_soundAlarm), 9},
                {75, 1, 10, F(m_displayMode), 10},
                {76, 1, 11, F(m_powerMode), 11},
                {77, 4, -70000, F(m_chHigh[0]), -70000},
                {81, 4, 90000, F(m_chLow[0]), 90000},
                {85, 2, 650, F(m_chHigh[1]), 650},
                {87, 2, -50, F(m_chLow[1]), -50},
                {89, 2, -7, F(m_chOffset[0]), -7},
                {91, 2, 12, F(m_chOffset[1]), 12}}}});
}

// The K792 block from the operating state to the power mode, with base b.
std::vector<Field> K792Head(int b) {
    // Bytes 52 to 59 are fixed and everything after them hangs on b: 60 normally, 61 for codes
    // that put a unit byte at 60. Capacity is the memory size divided by 12, so 120013 gives 10001
    // with the rest dropped.
    return {{52, 1, 2, F(m_opState), 2},
            {53, 1, 3, F(m_battery), 3},
            {54, 1, 4, F(m_sampleInterval), 4},
            Interval(55),
            {59, 1, 5, F(m_downMode), 5},
            {b, 1, 6, F(m_startMode), 6},
            {b + 1, 1, 7, F(m_stopMode), 7},
            {b + 2, 4, 600, F(m_delayTime), 600},
            Count(b + 6),
            {b + 10, 4, 120013, F(m_logCapacity), 10001},
            {b + 14, 1, 8, F(m_soundAlarm), 8},
            {b + 15, 1, 9, F(m_displayMode), 9},
            {b + 16, 1, 10, F(m_powerMode), 10}};
}

// Joins field lists so that a case can be put together from a head, a limit row and extras. The
// left list is taken by value, which leaves shared lists such as code69 unchanged.
std::vector<Field> operator+(std::vector<Field> a, const std::vector<Field>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// CH1 as int32 and CH2 as int16 from b+17.
std::vector<Field> K792Ch12(int b) {
    // The first limit pair is twice as wide as the second, so CH2 starts at b+25 and whatever
    // follows the pairs starts at b+29, which is 89 for base 60.
    return {{b + 17, 4, -300, F(m_chHigh[0]), -300},
            {b + 21, 4, 70000, F(m_chLow[0]), 70000},
            {b + 25, 2, 700, F(m_chHigh[1]), 700},
            {b + 27, 2, -800, F(m_chLow[1]), -800}};
}

// The last row of the limit table: two offsets, CH3 cleared.
std::vector<Field> K792OtherRow(int b) {
    // CH3 is expected as zero although no byte of the reply says so; the parser has to clear it.
    // Together with PrefillCh3 this fails if old values stay.
    return K792Ch12(b) + std::vector<Field>{{b + 29, 2, -11, F(m_chOffset[0]), -11},
                                            {b + 31, 2, 22, F(m_chOffset[1]), 22},
                                            {-1, 0, 0, F(m_chHigh[2]), 0},
                                            {-1, 0, 0, F(m_chLow[2]), 0},
                                            {-1, 0, 0, F(m_chOffset[2]), 0}};
}

// Nonzero values for CH3 make clearing visible. The alarm delay of 55 is for the layout that must
// not touch it.
void PrefillCh3(DEVICE_SETTINGS& s) {
    s.m_chHigh[2] = 51;
    s.m_chLow[2] = 52;
    s.m_chOffset[2] = 5.3;
    s.m_alarmDelay = 55;
}

// After the common head, the device code picks one of several limit tables. Code 8 also looks at
// the channel count: with three channels bytes 89 to 92 are CH3's limits, with two they are the
// offsets of CH1 and CH2.
TEST(PropertyLayouts, K792) {
    // Offsets of CH1 and CH2 come first, then the limits of CH3 and CH4, then their offsets. The
    // last one ends at 105, the end of the data in 110 bytes.
    const std::vector<Field> code69 = {
        {89, 2, 31, F(m_chOffset[0]), 31},  {91, 2, -32, F(m_chOffset[1]), -32},
        {93, 2, 330, F(m_chHigh[2]), 330},  {95, 2, -330, F(m_chLow[2]), -330},
        {97, 2, 440, F(m_chHigh[3]), 440},  {99, 2, -440, F(m_chLow[3]), -440},
        {101, 2, 33, F(m_chOffset[2]), 33}, {103, 2, -34, F(m_chOffset[3]), -34}};
    // Here CH3's limits come before the three offsets, the reverse of code 69.
    const std::vector<Field> code66 = {{89, 2, 330, F(m_chHigh[2]), 330},
                                       {91, 2, -330, F(m_chLow[2]), -330},
                                       {93, 2, 1, F(m_chOffset[0]), 1},
                                       {95, 2, -2, F(m_chOffset[1]), -2},
                                       {97, 2, 3, F(m_chOffset[2]), 3}};
    const std::vector<Field> code8 = {{89, 2, 330, F(m_chHigh[2]), 330}, {91, 2, -330, F(m_chLow[2]), -330}};
    // All limits are two bytes wide and signed, so 0xFFFF is -1 and 0x8000 is -32768. The offsets
    // are single unsigned bytes: 200 and 250 must stay positive.
    const std::vector<Field> code48 = {
        {77, 2, 0xFFFF, F(m_chHigh[0]), -1}, {79, 2, 0x8000, F(m_chLow[0]), -32768},
        {81, 2, 700, F(m_chHigh[1]), 700},   {83, 2, -800, F(m_chLow[1]), -800},
        {85, 2, 330, F(m_chHigh[2]), 330},   {87, 2, -330, F(m_chLow[2]), -330},
        {89, 1, 200, F(m_chOffset[0]), 200}, {90, 1, 5, F(m_chOffset[1]), 5},
        {91, 1, 250, F(m_chOffset[2]), 250}};
    const std::vector<Field> unitF = {{60, 1, 0, F(m_tempUnit), 0}};
    const std::vector<Field> unitC = {{60, 1, 1, F(m_tempUnit), 1}};
    // Codes 107 and 144 report kinds without the texts flag: unit 0 on code 107 gives kind 5 for
    // channel 0, and unit 1 on code 144 gives kind 0 for channels 0 and 1. The other codes have no
    // unit byte here and report nothing.
    RunCases({
        {"code 1",
         PropertyLayout::K792,
         99,
         7,
         1,
         1,
         6,
         47,
         K792Head(60) + K792OtherRow(60),
         {},
         3,
         PrefillCh3},
        {"code 76 alarm delay", PropertyLayout::K792, 100, 7, 76, 76, 6, 47,
         K792Head(60) + K792OtherRow(60) + std::vector<Field>{{93, 2, -9, F(m_alarmDelay), -9}}},
        {"code 107, unit 0",
         PropertyLayout::K792,
         100,
         7,
         107,
         107,
         6,
         47,
         unitF + K792Head(61) + K792OtherRow(61),
         {{0, 5, false}}},
        {"code 144, unit 1",
         PropertyLayout::K792,
         100,
         7,
         144,
         144,
         6,
         47,
         unitC + K792Head(61) + K792OtherRow(61),
         {{0, 0, false}, {1, 0, false}}},
        {"code 69", PropertyLayout::K792, 110, 7, 69, 69, 6, 47, K792Head(60) + K792Ch12(60) + code69},
        {"code 66", PropertyLayout::K792, 104, 7, 66, 66, 6, 47, K792Head(60) + K792Ch12(60) + code66},
        {"code 8, three channels",
         PropertyLayout::K792,
         99,
         7,
         8,
         8,
         6,
         47,
         K792Head(60) + K792Ch12(60) + code8,
         {},
         3},
        {"code 8, two channels",
         PropertyLayout::K792,
         99,
         7,
         8,
         8,
         6,
         47,
         K792Head(60) + K792OtherRow(60),
         {},
         2,
         PrefillCh3},
        {"code 48", PropertyLayout::K792, 99, 7, 48, 48, 6, 47, K792Head(60) + code48},
    });
}

TEST(PropertyLayouts, K792_110) {
    // Eight offsets in a row from 89, with values 3, -6, 9 and so on to -24, so that swapped
    // channels or a lost sign show. The plain K792 layout reads the middle of these same bytes as
    // limits of CH3 and CH4 for code 69.
    std::vector<Field> offsets;
    for (int i = 0; i < 8; ++i)
        offsets.push_back({89 + 2 * i, 2, (i % 2 ? -1 : 1) * (i + 1) * 3,
                           [i](const DEVICE_SETTINGS& s) { return s.m_chOffset[i]; },
                           double((i % 2 ? -1 : 1) * (i + 1) * 3)});
    RunCases({{"K792-110", PropertyLayout::K792_110, 110, 7, 69, 69, 6, 47,
               K792Head(60) + K792Ch12(60) + offsets}});
}

// The last row ends at 93, which is also where the data of a 98-byte reply ends, so nothing fits
// behind the second offset.
TEST(PropertyLayouts, K792_98) {
    // Code 8 falls into the last row here whatever the channel count, and
    // code 76 has no alarm delay.
    RunCases({
        {"code 73",
         PropertyLayout::K792_98,
         98,
         7,
         73,
         73,
         6,
         47,
         K792Head(60) + K792OtherRow(60),
         {},
         3,
         PrefillCh3},
        {"code 8",
         PropertyLayout::K792_98,
         98,
         7,
         73,
         8,
         6,
         47,
         K792Head(60) + K792OtherRow(60),
         {},
         3,
         PrefillCh3},
        {"code 76",
         PropertyLayout::K792_98,
         98,
         7,
         73,
         76,
         6,
         47,
         K792Head(60) + K792OtherRow(60) + std::vector<Field>{{-1, 0, 0, F(m_alarmDelay), 55}},
         {},
         0,
         PrefillCh3},
    });
}

// The code held before the reply decides how the name is read: 74, 75 and 77 as UTF-16 turned into
// UTF-8, 73 as plain bytes. For 73 the text "AB" arrives as 41 00 42 00 in hex, and reading stops
// at the first zero after "A".
TEST(PropertyLayouts, K792_98_Utf16Name) {
    struct Case {
        uint16_t held;
        std::u16string name;
        QString expected;
    } cases[] = {
        {74, u"温度记录A", QStringLiteral("温度记录A")},
        {77, u"Room 12", QStringLiteral("Room 12")},
        // Twelve characters: UTF-8 keeps the eight that fit in 24 bytes.
        {75, u"一二三四五六七八九十百千", QStringLiteral("一二三四五六七八")},
        // Code 73 sends its name as plain bytes.
        {73, u"AB", QStringLiteral("A")},
    };
    for (const Case& c : cases) {
        ReplyFixture r(98, 'T');
        // Two bytes per character, so twelve characters fill the 24-byte name field. In UTF-8 each
        // of these Chinese characters takes three bytes, which leaves room for eight.
        for (size_t i = 0; i < c.name.size(); ++i)
            r.U16(16 + int(2 * i), c.name[i]);
        // The same in every row, so the name format can only have come from the held code, while
        // the settings must still end up with 74.
        r.U8(40, 74);
        const std::vector<uint8_t> bytes = r.Bytes();
        DEVICE_SETTINGS s{};
        // Filled with letters so that a name without a terminator would run on visibly; byte 24
        // has to be zero even when the name uses all 24 bytes before it.
        std::memset(s.m_deviceName, 'x', 24);
        s.m_deviceType = c.held;
        PropertyParseContext ctx;
        ParseConfigReply_K792_98(ReplyView(bytes.data(), 98), s, ctx);
        EXPECT_EQ(QString::fromUtf8(s.m_deviceName), c.expected) << c.held;
        EXPECT_EQ(s.m_deviceName[24], 0);
        EXPECT_EQ(s.m_deviceType, 74);
    }
}

TEST(PropertyLayouts, GAS) {
    // A value no reply produces here, to tell offsets that are left alone from offsets set to
    // zero.
    auto prefillOffsets = [](DEVICE_SETTINGS& s) {
        for (double& o : s.m_chOffset)
            o = 9.5;
    };
    auto offsetsKept = [](std::initializer_list<int> channels) {
        std::vector<Field> v;
        for (int ch : channels)
            v.push_back({-1, 0, 0, [ch](const DEVICE_SETTINGS& s) { return s.m_chOffset[ch]; }, 9.5});
        return v;
    };
    // Code 71 has its own table, one byte earlier than the others. CH1's and CH2's limits are in
    // tenths. The four bytes at 71 are used five times: 25000 is 2500 as CH1's low limit, and 25
    // in each limit of CH3 and CH4.
    const std::vector<Field> low = {
        Sample(53),
        Interval(54),
        Count(58),
        {62, 4, 0xFFFFFFFFLL, F(m_logCapacity), -1},
        {66, 1, 2, F(m_manualCount), 2},
        {67, 4, -1239, F(m_chHighF[0]), float(-123.9)},
        {71, 4, 25000, F(m_chLowF[0]), 2500},
        {71, 4, 25000, F(m_chHighF[2]), 25},
        {71, 4, 25000, F(m_chLowF[2]), 25},
        {71, 4, 25000, F(m_chHighF[3]), 25},
        {71, 4, 25000, F(m_chLowF[3]), 25},
        {75, 2, -55, F(m_chHighF[1]), float(-5.5)},
        {77, 2, 66, F(m_chLowF[1]), float(6.6)},
        {91, 2, -15, F(m_chOffset[0]), -1.5},
        {93, 2, 25, F(m_chOffset[1]), 2.5},
        // 95 to 100 hold the frame's check byte and tail: no offsets there.
        {95, 2, 0, F(m_chOffset[2]), 0},
        {97, 2, 0, F(m_chOffset[3]), 0},
        {99, 2, 0, F(m_chOffset[4]), 0},
    };
    // The table for the remaining codes in this test, with all limits as whole numbers. It ends at
    // 88, where the offsets begin for codes that have them.
    const std::vector<Field> other = {
        Sample(54),
        Interval(55),
        Count(59),
        {63, 4, 500000, F(m_logCapacity), 500000},
        {67, 1, 2, F(m_manualCount), 2},
        {68, 4, 20000, F(m_chHighF[0]), 20000},
        {72, 4, -100, F(m_chLowF[0]), -100},
        {76, 2, 400, F(m_chHighF[1]), 400},
        {78, 2, -401, F(m_chLowF[1]), -401},
        {80, 2, 900, F(m_chHighF[2]), 900},
        {82, 2, -901, F(m_chLowF[2]), -901},
        {84, 2, 1000, F(m_chHighF[3]), 1000},
        {86, 2, -1001, F(m_chLowF[3]), -1001},
    };
    // Only CH1's offset changes its unit with the code; the others stay in tenths. For code 65 the
    // raw -1234 becomes -12.34 in CH1, while CH2's -1233 becomes -123.3.
    auto offsets = [](int count, double first) {
        std::vector<Field> v;
        for (int i = 0; i < count; ++i)
            v.push_back({88 + 2 * i, 2, -1234 + i, [i](const DEVICE_SETTINGS& s) { return s.m_chOffset[i]; },
                         (-1234 + i) / (i == 0 ? first : 10.0)});
        return v;
    };
    // Code 52 takes two offsets and leaves CH3's and CH4's at their old values; code 60 takes
    // none. Code 71, in contrast, sets CH3 to CH5 to zero.
    RunCases({
        {"code 71", PropertyLayout::GAS, 101, 19, 71, 71, 6, 47, low, {}, 0, prefillOffsets},
        {"code 56", PropertyLayout::GAS, 101, 19, 56, 56, 8, 49, other + offsets(4, 10)},
        {"code 52",
         PropertyLayout::GAS,
         101,
         19,
         52,
         52,
         8,
         49,
         other + offsets(2, 10) + offsetsKept({2, 3}),
         {},
         0,
         prefillOffsets},
        {"code 65", PropertyLayout::GAS, 101, 19, 65, 65, 8, 49, other + offsets(4, 100)},
        {"code 66", PropertyLayout::GAS, 101, 19, 66, 66, 8, 49, other + offsets(4, 1000)},
        {"code 60",
         PropertyLayout::GAS,
         101,
         19,
         60,
         60,
         8,
         49,
         other + offsetsKept({0, 1, 2, 3}),
         {},
         0,
         prefillOffsets},
    });
}

TEST(PropertyLayouts, GAS_T) {
    auto fields = [](int unit) {
        // The alarm and unit bytes at 59 and 60 push the log count to 61. The fourth offset ends
        // at 97, the end of the data in 102 bytes.
        return std::vector<Field>{Sample(54),
                                  Interval(55),
                                  {59, 1, 1, F(m_soundAlarm), 1},
                                  {60, 1, unit, F(m_tempUnit), double(unit)},
                                  Count(61),
                                  {65, 4, 64000, F(m_logCapacity), 64000},
                                  {69, 4, -70000, F(m_chHigh[0]), -70000},
                                  {73, 4, 80000, F(m_chLow[0]), 80000},
                                  {77, 2, 200, F(m_chHigh[1]), 200},
                                  {79, 2, -201, F(m_chLow[1]), -201},
                                  {81, 2, 300, F(m_chHigh[2]), 300},
                                  {83, 2, -301, F(m_chLow[2]), -301},
                                  {85, 2, 400, F(m_chHigh[3]), 400},
                                  {87, 2, -401, F(m_chLow[3]), -401},
                                  {89, 2, 11, F(m_chOffset[0]), 1.1},
                                  {91, 2, -22, F(m_chOffset[1]), -2.2},
                                  {93, 2, 33, F(m_chOffset[2]), 3.3},
                                  {95, 2, -44, F(m_chOffset[3]), -4.4}};
    };
    // Both units are reported, Celsius as kind 0 and Fahrenheit as kind 5, each without the texts
    // flag. Code 116 reports two channels and code 114 one.
    RunCases({
        {"code 116, Fahrenheit",
         PropertyLayout::GAS_T,
         102,
         19,
         116,
         116,
         8,
         49,
         fields(0),
         {{0, 5, false}, {1, 5, false}}},
        {"code 114, Celsius", PropertyLayout::GAS_T, 102, 19, 114, 114, 8, 49, fields(1), {{0, 0, false}}},
    });
}

TEST(PropertyLayouts, GAS_100) {
    // With a flags byte at 59 the block starts at 60 and the reply has 101 bytes; without it
    // everything moves down by one, to 59 and 100 bytes. Either way the last offset ends right at
    // the end of the data.
    auto fields = [](int b, double divisor) {
        return std::vector<Field>{Sample(54),
                                  Interval(55),
                                  Count(b),
                                  {b + 4, 4, 64000, F(m_logCapacity), 64000},
                                  {b + 8, 4, -70000, F(m_chHigh[0]), -70000},
                                  {b + 12, 4, 80000, F(m_chLow[0]), 80000},
                                  {b + 16, 2, 200, F(m_chHigh[1]), 200},
                                  {b + 18, 2, -201, F(m_chLow[1]), -201},
                                  {b + 20, 2, 300, F(m_chHigh[2]), 300},
                                  {b + 22, 2, -301, F(m_chLow[2]), -301},
                                  {b + 24, 2, 400, F(m_chHigh[3]), 400},
                                  {b + 26, 2, -401, F(m_chLow[3]), -401},
                                  {b + 28, 2, 123, F(m_chOffset[0]), 123 / divisor},
                                  {b + 30, 2, -45, F(m_chOffset[1]), -45 / divisor},
                                  {b + 32, 2, 6, F(m_chOffset[2]), 6 / divisor},
                                  {b + 34, 2, -7890, F(m_chOffset[3]), -7890 / divisor}};
    };
    // One byte holds four settings, and each keeps the value of its bit rather than 0 or 1: 0x0F
    // splits into 1, 2, 4 and 8.
    const std::vector<Field> flags = {{59, 1, 0x0F, F(m_soundAlarm), 1},
                                      {59, 1, 0x0F, F(m_startupMode), 2},
                                      {59, 1, 0x0F, F(m_lcdMode), 4},
                                      {59, 1, 0x0F, F(m_stopMode), 8}};
    // Without a flags byte, 59 is already part of the log count, so the old values of 9 must
    // survive.
    const std::vector<Field> flagsKept = {{-1, 0, 0, F(m_soundAlarm), 9}, {-1, 0, 0, F(m_stopMode), 9}};
    auto prefill = [](DEVICE_SETTINGS& s) { s.m_soundAlarm = s.m_stopMode = 9; };
    // Code 98 has its offsets in hundredths, so 123 becomes 1.23; the other codes here use tenths.
    RunCases({
        {"code 102 with flags", PropertyLayout::GAS_100, 101, 19, 102, 102, 8, 49, flags + fields(60, 10)},
        {"code 103 with flags", PropertyLayout::GAS_100, 101, 21, 103, 103, 8, 49, flags + fields(60, 10)},
        {"code 98",
         PropertyLayout::GAS_100,
         100,
         24,
         98,
         98,
         8,
         49,
         flagsKept + fields(59, 100),
         {},
         0,
         prefill},
        {"code 57", PropertyLayout::GAS_100, 100, 19, 57, 57, 8, 49, fields(59, 10)},
    });
}

// Loggers 133 and 134 keep CH1's limits in hundredths and CH2's and CH3's
// in tenths, in either gas layout; CH4 stays whole.
TEST(PropertyLayouts, GasCode133LimitUnits) {
    // The argument is the place of CH1's low limit, with the high one four bytes before it: 72 in
    // GAS, 71 in GAS-100 without flags.
    auto limits = [](int at) {
        return std::vector<Field>{{at, 4, -4060, F(m_chLowF[0]), float(-40.6)},
                                  {at - 4, 4, 2537, F(m_chHighF[0]), float(25.37)},
                                  {at + 4, 2, 855, F(m_chHighF[1]), float(85.5)},
                                  {at + 6, 2, -55, F(m_chLowF[1]), float(-5.5)},
                                  {at + 8, 2, 1001, F(m_chHighF[2]), float(100.1)},
                                  {at + 10, 2, -3, F(m_chLowF[2]), float(-0.3)},
                                  {at + 12, 2, 40, F(m_chHighF[3]), 40}};
    };
    // The held codes differ from byte 40 on purpose. Code 56 on its own would leave the limits
    // whole, so the scaling has to follow the code that the reply brings.
    RunCases({
        {"GAS 133", PropertyLayout::GAS, 101, 19, 56, 133, 8, 49, limits(72)},
        {"GAS 134", PropertyLayout::GAS, 101, 19, 56, 134, 8, 49, limits(72)},
        {"GAS-100 133", PropertyLayout::GAS_100, 100, 24, 98, 133, 8, 49, limits(71)},
        {"GAS-100 134", PropertyLayout::GAS_100, 100, 21, 21, 134, 8, 49, limits(71)},
    });
}

TEST(PropertyLayouts, K931) {
    // CH1 is in hundredths and CH2 and CH3 in tenths, for limits and offsets alike: -125 gives
    // -1.25 in CH1, 5 gives 0.5 in CH2. The unit byte is 0, yet no kind is expected, unlike with
    // VR295.
    RunCases({{"K931",
               PropertyLayout::K931,
               100,
               20,
               133,
               133,
               6,
               47,
               {{52, 1, 0, F(m_tempUnit), 0},
                Interval(53),
                {57, 4, 300, F(m_uploadInterval), 300},
                {61, 1, 1, F(m_stopMode), 1},
                Count(62),
                {66, 4, -13, F(m_logCapacity), -2},
                {70, 1, 1, F(m_soundAlarm), 1},
                {71, 1, 4, F(m_lcdMode), 4},
                {72, 1, 20, F(m_chargeThreshold), 20},
                {73, 4, -150, F(m_chHighF[0]), float(-1.5)},
                {77, 4, 2575, F(m_chLowF[0]), float(25.75)},
                {81, 2, 905, F(m_chHighF[1]), float(90.5)},
                {83, 2, -105, F(m_chLowF[1]), float(-10.5)},
                {85, 2, 1234, F(m_chHighF[2]), float(123.4)},
                {87, 2, -1, F(m_chLowF[2]), float(-0.1)},
                {89, 2, -125, F(m_chOffset[0]), -1.25},
                {91, 2, 5, F(m_chOffset[1]), 0.5},
                {93, 2, -5, F(m_chOffset[2]), -0.5}}}});
}

// A negative unit place means that the layout has no unit byte. Interval, count and memory size
// follow the sampling byte directly, while the offsets have a place of their own.
std::vector<Field> K468T8Fields(int unit, int sample, int offsets) {
    std::vector<Field> v = {Sample(sample),
                            Interval(sample + 1),
                            Count(sample + 5),
                            {sample + 9, 4, 140000, F(m_logCapacity), 140000}};
    if (unit >= 0) v.push_back({unit, 1, 0, F(m_tempUnit), 0});
    // Raw values -1, -11 and so on to -71, read as tenths, give each of the eight channels a
    // different offset.
    for (int i = 0; i < 8; ++i)
        v.push_back({offsets + 2 * i, 2, -10 * i - 1,
                     [i](const DEVICE_SETTINGS& s) { return s.m_chOffset[i]; }, (-10 * i - 1) / 10.0});
    return v;
}

TEST(PropertyLayouts, K468T8) {
    // Unit 0 in the 218-byte layout is reported once for each of the eight channels, with texts.
    // The two shorter layouts have no unit byte and report nothing.
    std::vector<ChannelKindChange> fahrenheit;
    for (int ch = 0; ch < 8; ++ch)
        fahrenheit.push_back({ch, 5, true});
    // The unit byte at 54 is the one byte by which 218 exceeds 217, and it moves sampling to 55
    // and the offsets to 69.
    RunCases({
        {"121 bytes", PropertyLayout::K468T8_121, 121, 17, 50, 50, 8, 49, K468T8Fields(-1, 54, 100)},
        {"217 bytes", PropertyLayout::K468T8_217, 217, 17, 50, 50, 8, 49, K468T8Fields(-1, 54, 68)},
        {"218 bytes", PropertyLayout::K468T8_218, 218, 17, 50, 50, 8, 49, K468T8Fields(54, 55, 69),
         fahrenheit, 8},
    });
}

TEST(PropertyLayouts, K468T8ChannelNames) {
    struct Case {
        PropertyLayout layout;
        int n;
        int names;
        // In 212 bytes the data ends at 207 and the eighth name starts at 85 + 7 * 16 = 197, which
        // leaves ten characters.
        int lastLength; // characters of the eighth name the reply carries
    } cases[] = {
        {PropertyLayout::K468T8_217, 217, 84, 16},
        {PropertyLayout::K468T8_218, 218, 85, 16},
        // A 212-byte reply ends inside the eighth name.
        {PropertyLayout::K468T8_218, 212, 85, 10},
    };
    for (const Case& c : cases) {
        ReplyFixture r(c.n, 'T');
        for (int ch = 0; ch < 8; ++ch) {
            const int at = c.names + 16 * ch;
            // The limit keeps the text inside the buffer: at 197 in 212 bytes there is room for 15
            // characters, and the parser may still take only the ten before the last five bytes.
            // "Freezer" checks a name shorter than its 16-byte slot.
            r.Text(at, std::min(16, c.n - at), ch == 1 ? "Freezer" : std::string(16, char('A' + ch)));
        }
        const std::vector<uint8_t> bytes = r.Bytes();
        DEVICE_SETTINGS s{};
        // An old name, to show that the parsed one replaces it instead of being left out.
        s.CHNAME[7] = QStringLiteral("old");
        PropertyParseContext ctx;
        ParserOf(c.layout)(ReplyView(bytes.data(), c.n), s, ctx);
        EXPECT_EQ(s.CHNAME[0], QString(16, QChar('A'))) << c.n;
        EXPECT_EQ(s.CHNAME[1], QStringLiteral("Freezer"));
        EXPECT_EQ(s.CHNAME[7], QString(c.lastLength, QChar('H'))) << c.n;
    }
}

TEST(PropertyLayouts, K468T2) {
    // There is no firmware text, so sampling follows the eight-character model directly at 49. The
    // memory size is divided by ten toward zero: -105 gives -10.
    RunCases({{"K468T2",
               PropertyLayout::K468T2,
               115,
               16,
               39,
               39,
               8,
               -1,
               {Sample(49),
                Interval(50),
                Count(54),
                {58, 4, -105, F(m_logCapacity), -10},
                {62, 2, 11, F(m_chOffset[0]), 1.1},
                {64, 2, -22, F(m_chOffset[1]), -2.2},
                {66, 2, 33, F(m_chOffset[2]), 3.3},
                {68, 1, 0, F(m_tempUnit), 0},
                {69, 1, 2, F(m_startOption), 2},
                {70, 4, 170000, F(m_startValue), 170000}}}});

    ReplyFixture r(115, 'T');
    // The second name has exactly 16 characters and so no terminator in its slot; it ends at 110,
    // the end of the data in 115 bytes.
    r.Text(78, 16, "Inlet").Text(94, 16, "Outlet air temp.");
    const std::vector<uint8_t> bytes = r.Bytes();
    DEVICE_SETTINGS s{};
    PropertyParseContext ctx;
    ParseConfigReply_K468T2(ReplyView(bytes.data(), 115), s, ctx);
    EXPECT_EQ(s.CHNAME[0], QStringLiteral("Inlet"));
    EXPECT_EQ(s.CHNAME[1], QStringLiteral("Outlet air temp."));
    // The K468T2 layout stores its unit byte but reports no channel kind.
    EXPECT_TRUE(ctx.kinds.empty());
}

TEST(PropertyLayouts, VR295) {
    // This layout has neither a sampling byte nor a firmware text, so the interval comes right
    // after the six-character model.
    auto fields = [](int64_t memory, double capacity, int unit) {
        return std::vector<Field>{Interval(47),
                                  Count(51),
                                  {55, 4, memory, F(m_logCapacity), capacity},
                                  {59, 2, 11, F(m_chOffset[0]), 1.1},
                                  {61, 2, -22, F(m_chOffset[1]), -2.2},
                                  {63, 2, 33, F(m_chOffset[2]), 3.3},
                                  {65, 1, unit, F(m_tempUnit), double(unit)},
                                  {66, 1, 2, F(m_startOption), 2},
                                  {67, 4, 170000, F(m_startValue), 170000}};
    };
    // Code 13 divides the memory size by 8, so 1000 gives 125. Code 2 uses a smaller divisor: -13
    // gives -2, where 8 would give -1. Only Fahrenheit is reported as a kind; unit 1 adds nothing
    // to the list.
    RunCases({
        {"code 2, Fahrenheit", PropertyLayout::VR295, 76, 2, 2, 2, 6, -1, fields(-13, -2, 0), {{0, 5, true}}},
        {"code 13", PropertyLayout::VR295, 76, 3, 13, 13, 6, -1, fields(1000, 125, 1)},
    });
}

TEST(PropertyLayouts, VR6291) {
    // With d = 2 the start value takes bytes 72 to 75, but the data of a 79-byte reply ends at 74,
    // so even the uncut reply must give zero. With d = 0 it ends exactly at 74 and is read.
    auto fields = [](int d, double startValue) {
        return std::vector<Field>{Sample(52 + d),
                                  Interval(53 + d),
                                  Count(57 + d),
                                  {61 + d, 4, 32000, F(m_logCapacity), 32000},
                                  {65 + d, 2, -15, F(m_chOffset[0]), -1.5},
                                  {67 + d, 1, 3, F(m_fireRate), 3},
                                  {68 + d, 1, 1, F(m_tempUnit), 1},
                                  {69 + d, 1, 1, F(m_startOption), 1},
                                  {70 + d, 4, 900, F(m_startValue), startValue}};
    };
    RunCases({
        {"family 4", PropertyLayout::VR6291, 79, 4, 23, 23, 6, 47, fields(0, 900)},
        // Eight model characters move everything up by two; the start value
        // then runs into the check byte and is not taken.
        {"family 3", PropertyLayout::VR6291, 79, 3, 37, 37, 8, 49, fields(2, 0)},
    });
}

TEST(PropertyLayouts, VR263) {
    // A single offset, signed and in tenths: 0xFFFF is -1 and becomes -0.1.
    RunCases({{"VR263",
               PropertyLayout::VR263,
               71,
               18,
               22,
               22,
               6,
               -1,
               {Interval(47),
                Count(51),
                {55, 4, -105, F(m_logCapacity), -10},
                {59, 2, 0xFFFF, F(m_chOffset[0]), -0.1}}}});
}

std::vector<Field> K247Block(int b) {
    // The part that the K247 layouts other than the 64-byte one share, 19 bytes from the interval
    // to the unit. They differ in where it starts and in what stands around it.
    return {Interval(b),
            Count(b + 4),
            {b + 8, 4, -105, F(m_logCapacity), -10},
            {b + 12, 2, 11, F(m_chOffset[0]), 1.1},
            {b + 14, 2, -22, F(m_chOffset[1]), -2.2},
            {b + 16, 2, 33, F(m_chOffset[2]), 3.3},
            {b + 18, 1, 0, F(m_tempUnit), 0}};
}

std::vector<Field> K247StartAndAdjust(int start, int adjust) {
    // A start option and its four-byte value, then twelve signed adjustments. The raw values from
    // 0xFFF0 up must come out as -16 to -5, unscaled.
    std::vector<Field> v = {{start, 1, 1, F(m_startOption), 1}, {start + 1, 4, 3600, F(m_startValue), 3600}};
    for (int i = 0; i < 12; ++i)
        v.push_back({adjust + 2 * i, 2, 0xFFF0 + i,
                     [i](const DEVICE_SETTINGS& s) { return s.m_k247Adjust[i]; }, double(i - 16)});
    return v;
}

TEST(PropertyLayouts, K247) {
    const std::vector<ChannelKindChange> fahrenheit = {{0, 5, true}};
    // The flag is cleared before each parse, so the 1 must be set by the parser itself, in family
    // 6, and for cut replies as well.
    const std::vector<Field> flagSet = {{-1, 0, 0, F(m_bK247Reply72), 1}};
    // A sampling byte in front moves the block from 47 to 48, and family 6's eight-character model
    // moves it to 50. The 64-byte reply ends after the memory size: it has no unit byte, the
    // layout sets unit 1 itself, and no kind is reported.
    RunCases({
        {"K247-30", PropertyLayout::K247_30, 71, 5, 13, 13, 6, -1, K247Block(47), fahrenheit},
        {"K247-10", PropertyLayout::K247_10, 72, 5, 2, 2, 6, -1,
         std::vector<Field>{Sample(47)} + K247Block(48), fahrenheit},
        {"K247, family 5", PropertyLayout::K247, 71, 5, 1, 1, 6, -1, K247Block(47), fahrenheit},
        {"K247, family 6", PropertyLayout::K247, 74, 6, 25, 25, 8, -1,
         flagSet + std::vector<Field>{Sample(49)} + K247Block(50), fahrenheit},
        {"K247-40", PropertyLayout::K247_40, 101, 5, 13, 13, 6, -1,
         std::vector<Field>{Sample(47)} + K247Block(48) + K247StartAndAdjust(67, 72), fahrenheit},
        {"K247-20", PropertyLayout::K247_20, 100, 5, 13, 13, 6, -1,
         K247Block(47) + K247StartAndAdjust(66, 71), fahrenheit},
        {"64 bytes",
         PropertyLayout::K247_64,
         64,
         5,
         2,
         2,
         6,
         -1,
         {Interval(47), Count(51), {55, 4, -17, F(m_logCapacity), -2}, {-1, 0, 0, F(m_tempUnit), 1}}},
    });

    // With the sampling-byte flag already set, family 5 reads the byte too.
    DEVICE_SETTINGS s{};
    s.PROP_PANE_TYPE = 5;
    // Done outside RunCases, which would clear this flag before parsing.
    s.m_bK247Reply72 = 1;
    ReplyFixture r(72, 'T');
    // With the sampling byte at 47 the block starts at 48, which puts the unit at 48 + 18 = 66.
    // Unit 1 must leave the list of kinds empty.
    r.U8(47, 9).U32(48, 120).U8(66, 1);
    const std::vector<uint8_t> bytes = r.Bytes();
    PropertyParseContext ctx;
    ParseConfigReply_K247(ReplyView(bytes.data(), 72), s, ctx);
    EXPECT_EQ(s.m_sampleInterval, 9);
    EXPECT_EQ(s.m_logInterval, 120);
    EXPECT_EQ(s.m_tempUnit, 1);
    EXPECT_TRUE(ctx.kinds.empty());
}

} // namespace
