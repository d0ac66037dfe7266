// The simulator takes the VR295 (families 2, 3) and K468T2 (16) writes by
// its own reading of their blocks, refuses malformed ones, and a property
// read returns what was written.
#include "BlockFields.h"
#include "SimFamilies.h"

#include "support/WireFrame.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

Bytes Zeros(size_t n) {
    return Bytes(n, 0);
}

// 0x01, then the block: 44 bytes (VR295) or 85 (K468T2).
Bytes Block(size_t size, std::initializer_list<std::pair<int, Bytes>> fields) {
    Bytes b = Zeros(size + 1);
    b[0] = 0x01;
    for (const auto& [at, bytes] : fields)
        std::copy(bytes.begin(), bytes.end(), b.begin() + (at - 15));
    return b;
}

const std::string kSn = "QS00000001";

TEST(SimConfigWrites, VR295BlocksByLayout) {
    const Bytes name = {'R', 'o', 'o', 'm'};
    const Bytes good = Block(44, {{16, name},
                                  {40, {0x2C, 0x01, 0, 0}}, // 300 s
                                  {44, {0x07, 0x00, 0xF1, 0xFF}},
                                  {50, {1, 45, 0xFB, 90, 10, 2, 0x10, 0x98, 0x02, 0x00}}});
    Bytes badLog = good;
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
        EXPECT_EQ(p.identifyLimits[1], -5);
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
    const Bytes good = Block(85, {{16, {'T', '2'}},
                                  {24, {'L', 'a', 'b'}},
                                  {48, {5, 0x2C, 0x01, 0, 0}},
                                  {59, {1, 1, 0x58, 0x02, 0, 0}},
                                  {69, {'I', 'n'}},
                                  {85, {'O', 'u', 't'}}});
    Bytes longName = good;
    std::fill(longName.begin() + (69 - 15), longName.begin() + (85 - 15), uint8_t('x')); // no zero byte
    Bytes sampleAboveLog = good;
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

} // namespace
} // namespace sim
