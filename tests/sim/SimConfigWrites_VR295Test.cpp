// The simulator takes the VR295 (families 2, 3) and K468T2 (16) writes by
// its own reading of their blocks, refuses malformed ones, and a property
// read returns what was written.
#include "BlockFields.h"
#include "SimFamilies.h"

#include "support/WireFrame.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

// Sends configuration blocks to a simulated logger and checks the answer, the profile left behind
// and the bytes that later reads return. Block lays fields into a zeroed buffer by frame offset,
// so the numbers in the tests are positions in the whole request. Each loop pass starts from its
// own DefaultProfile and hands it by reference to Respond, which stores accepted settings there
// for the property and identify replies that follow.
Bytes Zeros(size_t n) {
    return Bytes(n, 0);
}

// 0x01, then the block: 44 bytes (VR295) or 85 (K468T2).
Bytes Block(size_t size, std::initializer_list<std::pair<int, Bytes>> fields) {
    Bytes b = Zeros(size + 1);
    b[0] = 0x01;
    // A field's key is its offset in the whole frame, where parameters begin at 15, so key 40
    // lands at b[25]. The field must end inside the buffer, as std::copy does not check.
    for (const auto& [at, bytes] : fields)
        std::copy(bytes.begin(), bytes.end(), b.begin() + (at - 15));
    return b;
}

// Equal to SimProfile's default serial, so a taken write that carries it leaves the profile's
// serial unchanged.
const std::string kSn = "QS00000001";

TEST(SimConfigWrites, VR295BlocksByLayout) {
    const Bytes name = {'R', 'o', 'o', 'm'};
    // The field at 50 runs to the end of the block: 45, 0xFB, 90 and 10 at 51..54 are the limits,
    // 2 at 55 is the start mode, and 10 98 02 00 is 0x00029810 = 170000.
    const Bytes good = Block(44, {{16, name},
                                  {40, {0x2C, 0x01, 0, 0}}, // 300 s
                                  {44, {0x07, 0x00, 0xF1, 0xFF}},
                                  {50, {1, 45, 0xFB, 90, 10, 2, 0x10, 0x98, 0x02, 0x00}}});
    Bytes badLog = good;
    // 300 is 0x012C, so both bytes have to change; replacing only the first would leave 0x0101,
    // 257 s.
    badLog[40 - 15] = 1; // 1 s
    badLog[41 - 15] = 0;
    struct Case {
        const char* what;
        int family;
        Bytes params;
        bool taken;
    } cases[] = {
        {"family 2", 2, good, true},
        {"family 3", 3, good, true},
        {"logging 1 s", 2, badLog, false},
        {"short", 2, Bytes(good.begin(), good.end() - 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimProfile p = DefaultProfile(c.family);
        const SimReply r = Respond(p, wire::Frame('U', kSn, c.params));
        ASSERT_EQ(r.blocks.size(), 1u);
        EXPECT_EQ(r.blocks[0], WriteAnswer(p, c.taken));
        EXPECT_EQ(p.configWrites, c.taken ? 1 : 0);
        if (!c.taken) continue;
        // Byte 52 was 0xFB = 251, and 251 - 256 gives -5.
        EXPECT_EQ(p.identifyLimits[1], -5);
        // The reply places the fields differently from the write: the interval moves from 40 to
        // 47, the offsets from 44 and 46 to 59 and 61, the start mode from 55 to 66.
        const Bytes t = Respond(p, wire::Frame('S', kSn)).blocks.at(0);
        EXPECT_EQ(TextAt(t, 16, 24), "Room");
        EXPECT_EQ(SignedAt(t, 47, 4), 300);
        EXPECT_EQ(SignedAt(t, 59, 2), 7);
        EXPECT_EQ(SignedAt(t, 61, 2), -15);
        EXPECT_EQ(t[66], 2);                   // timing start
        EXPECT_EQ(SignedAt(t, 67, 4), 170000); // at 17:00:00
    }
}

TEST(SimConfigWrites, K468T2BlocksByLayout) {
    // The write has the model at 16 and the device name at 24, while the reply has the name at 16
    // and the model at 41. The channel names at 69 and 85 take 16 bytes each, the second ending on
    // the block's last byte, 100.
    const Bytes good = Block(85, {{16, {'T', '2'}},
                                  {24, {'L', 'a', 'b'}},
                                  {48, {5, 0x2C, 0x01, 0, 0}},
                                  {59, {1, 1, 0x58, 0x02, 0, 0}},
                                  {69, {'I', 'n'}},
                                  {85, {'O', 'u', 't'}}});
    Bytes longName = good;
    std::fill(longName.begin() + (69 - 15), longName.begin() + (85 - 15), uint8_t('x')); // no zero byte
    Bytes sampleAboveLog = good;
    // Sampling becomes 200 s and logging 100 s. The interval's second byte must be cleared too, or
    // 0x0164 would mean 356 s and sampling would no longer be above it.
    sampleAboveLog[48 - 15] = 200;
    sampleAboveLog[49 - 15] = 100;
    sampleAboveLog[50 - 15] = 0;
    for (const auto& [what, params, taken] :
         {std::tuple{"taken", good, true}, std::tuple{"name without its zero", longName, false},
          std::tuple{"sampling above logging", sampleAboveLog, false}}) {
        SCOPED_TRACE(what);
        SimProfile p = DefaultProfile(16);
        EXPECT_EQ(Respond(p, wire::Frame('U', kSn, params)).blocks.at(0), WriteAnswer(p, taken));
        if (!taken) continue;
        const Bytes t = Respond(p, wire::Frame('S', kSn)).blocks.at(0);
        EXPECT_EQ(t.size(), 115u);
        EXPECT_EQ(TextAt(t, 41, 8), "T2");
        EXPECT_EQ(TextAt(t, 16, 24), "Lab");
        EXPECT_EQ(t[49], 5);
        EXPECT_EQ(t[69], 1);
        EXPECT_EQ(SignedAt(t, 70, 4), 600);
        EXPECT_EQ(TextAt(t, 78, 16), "In");
        EXPECT_EQ(TextAt(t, 94, 16), "Out");
    }
}

// The alarm limits travel as limit bytes: -50 to 199, bytes from 200 up
// standing for b - 256; the 51-byte identify reply hands them back as
// written. A write the logger takes gives it the serial in the write's
// serial field; a refused one leaves the serial as it was.
TEST(SimConfigWrites, LimitBytesAndTheWrittenSerialAreKept) {
    // Both blocks carry the same limit bytes, at 51..54 here and at 65..68 for the K468T2, so one
    // set of checks serves both. 0xC7 is 199, the highest value, and 0xCE is 206 - 256 = -50, the
    // lowest.
    const Bytes vr295 = Block(44, {{40, {0x2C, 0x01, 0, 0}}, {50, {1, 0xC7, 0xCE, 0x96, 0x7F}}});
    const Bytes k468t2 = Block(85, {{48, {5, 0x2C, 0x01, 0, 0}},
                                    {59, {1}},
                                    {65, {0xC7, 0xCE, 0x96, 0x7F}},
                                    {69, {'I', 'n'}},
                                    {85, {'O', 'u', 't'}}});
    for (const auto& [family, params] : {std::pair{2, vr295}, std::pair{16, k468t2}}) {
        SCOPED_TRACE(family);
        SimProfile p = DefaultProfile(family);
        // IdentifyReply includes the limits only at this length.
        p.identifyLength = 51;
        Bytes refused = params;
        // One byte short is enough for a refusal. It is sent first, so the old serial can still be
        // seen on the same profile.
        refused.pop_back();
        EXPECT_EQ(Respond(p, wire::Frame('U', "NEWSERIAL1", refused)).blocks.at(0), WriteAnswer(p, false));
        EXPECT_EQ(p.serial, kSn);
        EXPECT_EQ(Respond(p, wire::Frame('U', "NEWSERIAL1", params)).blocks.at(0), WriteAnswer(p, true));
        EXPECT_EQ(p.serial, "NEWSERIAL1");
        EXPECT_EQ(std::vector<int>(p.identifyLimits, p.identifyLimits + 4),
                  (std::vector<int>{199, -50, 150, 127}));
        const Bytes id = IdentifyReply(p);
        EXPECT_EQ(Bytes(id.begin() + 42, id.begin() + 46), (Bytes{0xC7, 0xCE, 0x96, 0x7F}));
        EXPECT_EQ(TextAt(id, 4, 10), "NEWSERIAL1");
        EXPECT_EQ(TextAt(Respond(p, wire::Frame('S', "NEWSERIAL1")).blocks.at(0), 4, 10), "NEWSERIAL1");
    }
}

} // namespace
} // namespace sim
