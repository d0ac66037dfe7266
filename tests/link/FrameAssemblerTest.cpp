// Reads as the line hands them over become one block per frame: merged
// frames are parted, a frame spread over reads is joined, bytes that are no
// frame pass as they came, and nothing is lost on the way.
#include "link/FrameAssembler.h"

#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

QByteArray Q(const Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes Part(const Bytes& b, size_t from, size_t to) {
    return Bytes(b.begin() + long(from), b.begin() + long(std::min(to, b.size())));
}

// A package-sized reply: count bytes of parameters, none of them a tail.
Bytes Reply(uint8_t code, size_t count) {
    Bytes params(count);
    for (size_t i = 0; i < count; ++i)
        params[i] = uint8_t(i % 200);
    return wire::Frame(code, "QS00000001", params);
}

const Bytes a = Reply('X', 60);
const Bytes b = Reply('X', 1000);
const Bytes c = Reply('X', 1000);
// A tail inside the parameters that closes no frame (its check byte is wrong).
const Bytes d = wire::Frame('X', "QS00000001", {1, 2, 0x29, 0x7D, 0x7E, 0x04, 7, 8, 9});
const Bytes e = wire::Frame('T', "QS00000001", {1, 2, 3}, 0x99);

struct Case {
    const char* name;
    std::vector<Bytes> reads;
    std::vector<Bytes> blocks; // handed on, in order
    Bytes held;                // still waiting for its rest
};

std::vector<Case> Cases() {
    const Bytes bc = Cat({b, c});
    const Bytes noise = {0x55, 0x66, 0x77};
    return {
        {"one frame", {a}, {a}, {}},
        {"two frames in one read", {Cat({a, b})}, {a, b}, {}},
        {"a frame over three reads", {Part(b, 0, 3), Part(b, 3, 500), Part(b, 500, b.size())}, {b}, {}},
        // The 1452-byte read limit cuts the second of two frames.
        {"two frames past the read limit", {Part(bc, 0, 1452), Part(bc, 1452, bc.size())}, {b, c}, {}},
        {"a frame and the start of the next", {Cat({a, Part(b, 0, 40)})}, {a}, Part(b, 0, 40)},
        {"a tail inside the parameters", {Part(d, 0, 21), Part(d, 21, d.size())}, {d}, {}},
        // A wrong check byte: the frame ends when the next one starts, or
        // waits for its time to run out.
        {"a wrong check byte before a frame", {Cat({e, a})}, {e, a}, {}},
        {"a wrong check byte alone", {e}, {}, e},
        {"no frame at all", {noise, {0x42}}, {noise, {0x42}}, {}},
        {"noise before a frame", {Cat({noise, a})}, {noise, a}, {}},
        {"noise after a frame", {Cat({a, noise})}, {a, noise}, {}},
        // The rest never came: the next reply's head shows it.
        {"a frame cut off by the next", {Part(b, 0, 300), a}, {Part(b, 0, 300), a}, {}},
        // A logger that broke its answer off and began it again: the frame
        // begun again is whole on its own, never the rest of the cut one.
        {"an answer begun again in the same read", {Cat({Part(b, 0, 300), b})}, {Part(b, 0, 300), b}, {}},
        {"an answer begun again within its head", {Cat({Part(a, 0, 10), a, c})}, {Part(a, 0, 10), a, c}, {}},
        {"an answer begun again over reads",
         {Cat({Part(b, 0, 300), Part(b, 0, 500)}), Part(b, 500, b.size())},
         {Part(b, 0, 300), b},
         {}},
    };
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FrameAssemblerCases : public ::testing::TestWithParam<Case> {};

TEST_P(FrameAssemblerCases, HandOnEveryByteOnePerFrame) {
    const Case& t = GetParam();
    FrameAssembler assembler;
    std::vector<QByteArray> blocks;
    for (const Bytes& read : t.reads)
        for (const QByteArray& block : assembler.Push(Q(read)))
            blocks.push_back(block);
    ASSERT_EQ(blocks.size(), t.blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i], Q(t.blocks[i])) << i;
    EXPECT_EQ(assembler.Holding(), !t.held.empty());
    EXPECT_EQ(assembler.Flush(), Q(t.held));
    EXPECT_FALSE(assembler.Holding());
}

INSTANTIATE_TEST_SUITE_P(Reads, FrameAssemblerCases, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(FrameAssembler, DownloadStreamPassesAsItCame) {
    FrameAssembler assembler;
    EXPECT_TRUE(assembler.Push(Q(Part(b, 0, 30))).empty());
    // The stream starts: what was held goes first, then every read alone.
    const auto blocks = assembler.Push(Q(Cat({Part(b, 30, 40), a})), true);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], Q(Part(b, 0, 30)));
    EXPECT_EQ(blocks[1], Q(Cat({Part(b, 30, 40), a})));
    EXPECT_FALSE(assembler.Holding());
}

TEST(FrameAssembler, BytesBeyondTheReplyBufferGoInPiecesThatFit) {
    // A head and then no frame end: nothing is held beyond the buffer.
    Bytes endless = Part(a, 0, 4);
    endless.resize(FrameAssembler::kMaxHeld + 700, 0x33);
    FrameAssembler assembler;
    std::vector<QByteArray> blocks;
    for (size_t at = 0; at < endless.size(); at += 1452)
        for (const QByteArray& block : assembler.Push(Q(Part(endless, at, at + 1452))))
            blocks.push_back(block);
    QByteArray all;
    for (const QByteArray& block : blocks) {
        EXPECT_LE(block.size(), FrameAssembler::kMaxHeld);
        all += block;
    }
    all += assembler.Flush();
    EXPECT_EQ(all, Q(endless));
}

TEST(FrameAssembler, AFrameLongerThanOneReadIsOneBlock) {
    const Bytes big = Reply('X', 3000);
    FrameAssembler assembler;
    std::vector<QByteArray> blocks;
    for (size_t at = 0; at < big.size(); at += 1452)
        for (const QByteArray& block : assembler.Push(Q(Part(big, at, at + 1452))))
            blocks.push_back(block);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], Q(big));
}

} // namespace
