// The simulator on its own: its request checks, and its answers over a
// pseudo-terminal read with plain termios.
#include "LoggerSimulator.h"

#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace sim;

namespace {

using wire::Frame;

// Each bad frame breaks one rule and must yield that one problem, so a check that also trips over
// a neighbouring fault fails here. The family matters as much as the bytes: the same property read
// with a zero serial is right for family 20 and wrong for family 19.
TEST(SimRequestCheck, Table) {
    const std::string sn = "QS00000001";
    Bytes identify = Frame('Q', "");
    // Spells out the frame once, so that the cases built with Frame rest on known bytes: four of
    // head, ten of serial, the code at 14, the check byte, four of tail. The check equals the code
    // here, 51, because the serial bytes are zero and the head isn't counted.
    ASSERT_EQ(Hex(identify), "01 16 7b 28 00 00 00 00 00 00 00 00 00 00 51 51 29 7d 7e 04");
    Bytes badHead = identify;
    // The check byte can stay as it is, since head and tail lie outside the XOR. This is why the
    // spoilt head and the spoilt tail each report a single problem.
    badHead[1] = 0x17;
    Bytes badTail = identify;
    badTail[19] = 0x05;
    Bytes badCheck = identify;
    badCheck[15] ^= 1;
    // The length in a problem text is the whole frame: set-time with 4 data bytes is 20 + 4 = 24,
    // where 8 data bytes are right. Real-time requests of family 7 carry the fixed check byte 5D,
    // so there the usual XOR is the wrong one.
    struct Case {
        const char* what;
        int family;
        Bytes frame;
        const char* problem; // nullptr: well-formed
    } cases[] = {
        {"identify", 19, identify, nullptr},
        {"head", 19, badHead, "bad head"},
        {"tail", 19, badTail, "bad tail"},
        {"check", 19, badCheck, "bad check byte"},
        {"short", 19, Bytes(identify.begin(), identify.begin() + 19), "shorter than 20 bytes"},
        {"identify with serial", 19, Frame('Q', sn), "serial field should be zero"},
        {"property read", 19, Frame('S', sn), nullptr},
        {"property read zero", 19, Frame('S', ""), "serial field should carry the logger's serial"},
        // A configuration write may carry the logger's new serial, never none.
        {"write with a new serial", 2, Frame('U', "NEWSERIAL1", Bytes(45, 0)), nullptr},
        {"write without a serial", 2, Frame('U', "", Bytes(45, 0)), "serial field should carry a serial"},
        {"K931 property read", 20, Frame('S', ""), nullptr},
        {"K931 property read with serial", 20, Frame('S', sn), "serial field should be zero"},
        {"K931 time set", 20, Frame('[', sn, {1, 0, 0, 0, 1, 1, 0x20, 0x25}), nullptr},
        {"K931 real-time", 20, Frame('g', ""), nullptr},
        {"K931 next package", 20, Frame(']', "", {1}), nullptr},
        {"K931 manual delete", 20, Frame(']', ""), nullptr},
        {"work mode", 7, Frame('W', sn, {2}), nullptr},
        {"K792 real-time 5D", 7, Frame('g', sn, {}, 0x5D), nullptr},
        {"K792 real-time xor", 7, Frame('g', sn), "bad check byte"},
        {"set-time length", 19, Frame('[', sn, {1, 2, 3, 4}), "length 24 wrong for its code"},
        {"unknown code", 19, Frame(0x40, sn), "length 20 wrong for its code"},
    };
    for (const Case& c : cases) {
        CheckedRequest r = CheckRequest(c.frame, c.family, sn);
        if (!c.problem) {
            EXPECT_TRUE(r.problems.empty()) << c.what << ": " << (r.problems.empty() ? "" : r.problems[0]);
        } else {
            // Has to be an ASSERT: with an empty list the next line would read past its end.
            ASSERT_EQ(r.problems.size(), 1u) << c.what;
            EXPECT_EQ(r.problems[0], c.problem) << c.what;
        }
    }
    // A VR407AT logger of family 20 is addressed with its serial in real-time requests.
    EXPECT_TRUE(CheckRequest(Frame('g', "VR407AT123"), 20, "VR407AT123").problems.empty());
    EXPECT_FALSE(CheckRequest(Frame('g', ""), 20, "VR407AT123").problems.empty());
}

// Goes through the default profile of each family and checks the places the replies share: the
// code at byte 14, the device code at 16 of an identify reply and at 40 of a property reply, and
// the check byte ahead of the tail.
TEST(SimReplies, IdentifyAndPropertyLayouts) {
    for (const FamilyBehaviour* f : Families()) {
        SimProfile p = DefaultProfile(f->family);
        Bytes r = IdentifyReply(p);
        ASSERT_EQ(int(r.size()), f->identifyLength) << f->name;
        EXPECT_EQ(r[14], 'R');
        EXPECT_EQ(r[15], 1);
        EXPECT_EQ(r[16], f->deviceCode);
        EXPECT_EQ(r[r.size() - 5], XorOf(r));
        Bytes t = f->propertyReply(p);
        EXPECT_EQ(t[14], 'T') << f->name;
        EXPECT_EQ(t[40], f->deviceCode) << f->name;
        EXPECT_EQ(t[t.size() - 5], XorOf(t)) << f->name;
        EXPECT_TRUE(std::equal(kTail, kTail + 4, t.end() - 4));
    }
    SimProfile vr295 = DefaultProfile(2);
    Bytes r = IdentifyReply(vr295);
    // The limit is a signed byte. On the wire it is F6, which would read as 246 without the cast.
    EXPECT_EQ(int8_t(r[43]), -10); // CH1 low of a 51-byte reply
}

// The program's end of the line, with nothing but termios.
class RawLine {
  public:
    // The rate set here is what the simulator sees as the request's baud. It belongs to the
    // terminal and not to this descriptor, so a second RawLine on the same path changes the rate
    // for the first as well.
    RawLine(const std::string& path, speed_t speed) {
        m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        tcgetattr(m_fd, &tio);
        cfmakeraw(&tio);
        cfsetispeed(&tio, speed);
        cfsetospeed(&tio, speed);
        tcsetattr(m_fd, TCSANOW, &tio);
    }
    ~RawLine() { ::close(m_fd); }
    // Returns void because a gtest ASSERT leaves the function with a plain return. It ends Write
    // alone; the calling test runs on and is marked as failed.
    void Write(const Bytes& b) { ASSERT_EQ(::write(m_fd, b.data(), b.size()), ssize_t(b.size())); }
    // Chunks as they arrive until quiet for quietMs.
    std::vector<Bytes> ReadChunks(int quietMs, short* revents = nullptr) {
        std::vector<Bytes> chunks;
        for (;;) {
            pollfd p{m_fd, POLLIN, 0};
            // The wait starts afresh after each chunk, so quietMs must be longer than the longest
            // pause inside an answer, or the rest of the answer is missed.
            if (poll(&p, 1, quietMs) <= 0) break;
            if (revents) *revents = p.revents;
            uint8_t buf[2048];
            ssize_t n = ::read(m_fd, buf, sizeof buf);
            // After a hang-up poll reports the line as ready but the read brings no data, so the
            // loop ends here. revents was stored before that, and the caller can still see
            // POLLHUP.
            if (n <= 0) break;
            chunks.emplace_back(buf, buf + n);
            // Bytes that arrive within these 20 ms join the next chunk. The tests that count
            // chunks rely on it: a longer pause made by the simulator gives a new chunk, while the
            // pieces of one write don't.
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // let a burst gather
        }
        return chunks;
    }
    Bytes ReadAll(int quietMs) {
        Bytes all;
        for (const Bytes& c : ReadChunks(quietMs))
            all.insert(all.end(), c.begin(), c.end());
        return all;
    }

  private:
    int m_fd = -1;
};

TEST(SimLine, AnswersAndRecordsTheRate) {
    LoggerSimulator logger(DefaultProfile(19));
    ASSERT_TRUE(logger.Start());
    RawLine line(logger.SlavePath(), B38400);
    line.Write(Frame('Q', ""));
    Bytes reply = line.ReadAll(300);
    EXPECT_EQ(reply, IdentifyReply(DefaultProfile(19)));
    line.Write(Frame('S', "QS00000001"));
    EXPECT_EQ(line.ReadAll(300).size(), 101u);
    line.Write(Frame('S', "")); // wrong serial rule: recorded, not answered
    EXPECT_TRUE(line.ReadAll(200).empty());
    // The unanswered request leaves no reply to wait for, so the test waits for the record itself
    // before it reads the list.
    ASSERT_TRUE(logger.WaitForRequests(3, 1000));
    auto requests = logger.Requests();
    EXPECT_EQ(requests[0].baud, 38400);
    EXPECT_TRUE(requests[0].answered && requests[1].answered);
    EXPECT_FALSE(requests[2].Valid());
    EXPECT_FALSE(requests[2].answered);
}

TEST(SimLine, FaultSwitches) {
    const Bytes identify = Frame('Q', "");
    {
        LoggerSimulator logger(DefaultProfile(7));
        ASSERT_TRUE(logger.Start());
        logger.SetOnlyBaud(9600);
        RawLine line(logger.SlavePath(), B19200);
        line.Write(identify);
        EXPECT_TRUE(line.ReadAll(200).empty()); // wrong rate: silence
        // Opened while line still exists; this sets the shared terminal to 9600, the one rate the
        // logger now answers at.
        RawLine slow(logger.SlavePath(), B9600);
        slow.Write(identify);
        EXPECT_EQ(slow.ReadAll(300).size(), 23u);

        logger.SetFault(Fault::NoReply);
        slow.Write(identify);
        EXPECT_TRUE(slow.ReadAll(200).empty());

        logger.SetFault(Fault::WrongCheck);
        slow.Write(identify);
        Bytes bad = slow.ReadAll(300);
        ASSERT_EQ(bad.size(), 23u);
        // The reply keeps its 23 bytes, and the check byte at 23 - 5 = 18 is the one that is off.
        EXPECT_NE(bad[18], XorOf(bad));

        logger.SetFault(Fault::SplitReply);
        slow.Write(identify);
        // The 400 ms of quiet must outlast the gap between the two parts, or the second part would
        // be missing and the count would be 1.
        auto chunks = slow.ReadChunks(400);
        ASSERT_EQ(chunks.size(), 2u);
        EXPECT_EQ(chunks[0].size() + chunks[1].size(), 23u);
    }
    {
        // A new logger for this fault, because a hang-up ends the line and nothing could be tested
        // on it afterwards.
        LoggerSimulator logger(DefaultProfile(19));
        ASSERT_TRUE(logger.Start());
        logger.SetFault(Fault::HangUp);
        RawLine line(logger.SlavePath(), B19200);
        line.Write(identify);
        short revents = 0;
        EXPECT_TRUE(line.ReadChunks(500, &revents).empty());
        EXPECT_TRUE(revents & POLLHUP);
    }
}

// A download answer held, then broken off by the resend of its request:
// on the line the first cutAt bytes of the answer, then the answer to the
// resend, whole or cut at the same byte; the block pauses stay.
TEST(SimLine, AnswerBreaksOffWhenTheRequestComesAgain) {
    // cutAt counts bytes of the joined answer, without regard to blocks or packages. resendWhole
    // tells whether the answer to the repeated request runs to its end or breaks off at the same
    // byte.
    struct Case {
        const char* what;
        int family;
        size_t cutAt;
        bool resendWhole;
    } cases[] = {
        {"stream", 2, 58, true},
        {"stream cut twice", 2, 58, false},
        {"packages", 1, 100, true},
        {"packages cut twice", 1, 100, false},
        {"beyond the answer", 1, 100000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimProfile p = DefaultProfile(c.family);
        for (int i = 0; i < 9; ++i)
            p.records.push_back({PackTime(2024, 3, 5, 10, i, 0), {2530 + i, -150 - i, 4560, 1}});
        // The expected bytes come straight from the family's own download function, so the test is
        // about where the answer is cut and not about what the packages contain.
        Bytes whole;
        for (const Bytes& b : FindFamily(c.family)->download(p))
            whole.insert(whole.end(), b.begin(), b.end());
        // Brings a cut beyond the end back to the answer's size; with 100000 the line carries the
        // whole answer twice.
        const size_t cut = std::min(c.cutAt, whole.size());
        LoggerSimulator logger(p);
        ASSERT_TRUE(logger.Start());
        // The delay makes the first answer a held one, which DelayedRepliesLeft counts. Although
        // it is 100 ms, the 400 ms of listening below must stay silent, since what releases the
        // answer is the repeated request and not the clock.
        logger.SetReplyDelay('W', 100);
        logger.SetAnswerBreaksOff(c.cutAt, c.resendWhole);
        RawLine line(logger.SlavePath(), B19200);
        const Bytes download = Frame('W', p.serial);
        line.Write(download);
        EXPECT_TRUE(line.ReadAll(400).empty()) << "held past its delay until the request comes again";
        EXPECT_EQ(logger.DelayedRepliesLeft(), 1);
        line.Write(download);
        const std::vector<Bytes> chunks = line.ReadChunks(600);
        Bytes got;
        for (const Bytes& chunk : chunks)
            got.insert(got.end(), chunk.begin(), chunk.end());
        // For the stream case this is bytes 0 to 57 followed by the answer again from byte 0. The
        // start comes twice, and nothing on the line marks where the first answer broke off.
        Bytes expected(whole.begin(), whole.begin() + long(cut));
        expected.insert(expected.end(), whole.begin(),
                        c.resendWhole ? whole.end() : whole.begin() + long(cut));
        EXPECT_EQ(Hex(got), Hex(expected));
        EXPECT_GT(chunks.size(), 2u) << "the blocks keep their pauses";
        EXPECT_EQ(logger.DelayedRepliesLeft(), 0);
        // A third request shows what state is left behind: after a whole resend the logger answers
        // normally again, after two cuts it stays silent but still records the request.
        line.Write(download);
        const Bytes third = line.ReadAll(600);
        EXPECT_EQ(third.empty(), !c.resendWhole) << "a logger that cut both answers goes quiet";
        ASSERT_TRUE(logger.WaitForRequests(3, 1000));
        EXPECT_EQ(logger.Requests()[2].answered, c.resendWhole);
    }
}

} // namespace

// A configuration write of the VR536 families, decoded by the logger's own
// table: taken writes come back in the next property reply, malformed ones
// are refused and change nothing.
TEST(SimConfigWrite, TakenWritesComeBackInPropertyReplies) {
    // Builds the 66 bytes of data of a configuration write: 8 that start with 01 and hold the
    // clock, 24 of name, the device code, the sampling interval, three int32 values and ten int16
    // values. The three arguments are the fields the refused cases spoil.
    auto params = [](uint8_t sample, uint8_t second, uint8_t code) {
        Bytes p = {0x01, second, 0x59, 0x23, 0x31, 0x12, 0x20, 0x26};
        const std::string name = "Renamed";
        // The name field has a fixed width, so "Renamed" is followed by 17 zero bytes. A shorter
        // field would shift all that comes after it.
        for (int i = 0; i < 24; ++i)
            p.push_back(i < int(name.size()) ? uint8_t(name[size_t(i)]) : 0);
        p.push_back(code);
        p.push_back(sample);
        for (uint32_t v : {120u, 555u, uint32_t(-55)}) // log interval, CH1 high, CH1 low (int32)
            for (int i = 0; i < 4; ++i)
                p.push_back(uint8_t(v >> (8 * i)));
        // Low byte first, so -20 goes out as EC FF. The two pushes are joined by a comma because
        // the loop body is a single statement.
        for (int16_t v :
             {int16_t(800), int16_t(-20), int16_t(0), int16_t(0), int16_t(0), int16_t(0), // CH2..CH4
              int16_t(12), int16_t(-34), int16_t(0), int16_t(0)})                         // offsets
            p.push_back(uint8_t(v)), p.push_back(uint8_t(uint16_t(v) >> 8));
        return p;
    };
    const std::string sn = "QS00000001";
    struct Case {
        const char* what;
        int family;
        Bytes frame;
        bool taken;
    } cases[] = {
        {"family 1", 1, Frame('U', sn, params(10, 0x58, 5)), true},
        {"family 9", 9, Frame('U', sn, params(10, 0x58, 41)), true},
        {"family 13", 13, Frame('U', sn, params(10, 0x58, 54)), true},
        {"sampling 0", 1, Frame('U', sn, params(0, 0x58, 5)), false},
        {"second 0x60", 1, Frame('U', sn, params(10, 0x60, 5)), false},
        {"another logger's code", 1, Frame('U', sn, params(10, 0x58, 6)), false},
        {"short", 1, Frame('U', sn, {0x01, 0x58}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimProfile p = DefaultProfile(c.family);
        // Respond writes into p, so the state before the request has to be copied first to show
        // that a refused write changed nothing.
        const SimProfile before = p;
        SimReply r = Respond(p, c.frame);
        ASSERT_EQ(r.blocks.size(), 1u);
        // A refused write is answered as well, with the same 'V' reply and status 0. The short
        // frame shows that even a wrong length gets this reply and not silence.
        EXPECT_EQ(Hex(r.blocks[0]), Hex(ReplyFrame(21, 'V', sn).U8(15, c.taken ? 1 : 0).Finish()));
        EXPECT_EQ(p.configWrites, c.taken ? 1 : 0);
        if (!c.taken) {
            EXPECT_EQ(p.deviceName, before.deviceName);
            // The write carries 800 as CH2 high, so an unchanged value shows that a refused write
            // isn't taken over in part.
            EXPECT_EQ(p.chHigh[1], before.chHigh[1]);
            continue;
        }
        EXPECT_EQ(p.deviceName, "Renamed");
        EXPECT_EQ(p.sampleInterval, 10);
        EXPECT_EQ(p.logInterval, 120u);
        EXPECT_EQ(p.offsets[1], -34);
        // Asks for the properties through the same profile, which proves that the write reached
        // the state later replies are built from.
        const Bytes t = Respond(p, Frame('S', sn)).blocks.at(0);
        EXPECT_EQ(std::string(t.begin() + 16, t.begin() + 23), "Renamed");
        // These byte positions belong to the property layout of family 1, so the other families
        // are checked by name alone. The int16_t cast restores the sign: the bytes DE FF join to
        // 65502, which is -34.
        if (c.family == 1) {
            EXPECT_EQ(t[66] | t[67] << 8, 555);          // CH1 high
            EXPECT_EQ(int16_t(t[74] | t[75] << 8), 800); // CH2 high
            EXPECT_EQ(int16_t(t[88] | t[89] << 8), -34); // CH2 offset
        }
    }
}
