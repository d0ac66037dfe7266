// The simulator against the program's own ends: every property layout it
// sends reads back through the program's dispatch, and every operation
// request the program builds passes the simulator's checks and gets the
// acknowledgement the request waits for.
#include "Acknowledgements.h"
#include "LoggerSimulator.h"
#include "PropertyLayouts.h"

#include "link/Requests.h"
#include "replies/PropertyDispatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace sim;

namespace {

// Fills the profile with values the tests look for again after a round trip, so a change here must
// be matched in the expectations below. A length of 0 leaves the property reply at the size the
// simulator picks for the family and code, for example 99 bytes for family 1, code 5.
SimProfile Profile(int family, int code, int length = 0, int ident = 22) {
    SimProfile p = DefaultProfile(family);
    p.deviceCode = code;
    p.propertyLength = length;
    p.identifyLength = ident;
    p.deviceName = "Lab 4";
    p.model = "QM-1234X";
    p.logInterval = 3600;
    p.logCount = 12;
    p.sampleInterval = 9;
    return p;
}

// Each row goes the whole way round: the simulator builds a property reply from the profile, the
// program's dispatch parses it into a DEVICE_SETTINGS, and the fields must equal what the profile
// held. The layouts taken are compared too, so a reply that happens to parse under the wrong
// layout still fails.
TEST(SimPropertyLayouts, EveryLayoutReadsBackThroughTheProgram) {
    using L = PropertyLayout;
    // n is the reply size the simulator must produce, also where the profile asks for no size.
    // layouts lists what the dispatch applies, in order; family 5, code 13 with 71 bytes goes
    // through two of them, K247_30 and then K247.
    struct Case {
        SimProfile p;
        int n;
        std::vector<L> layouts;
        bool sample; // the layout carries the sampling interval
        // Handed to the dispatch as k792DeviceIndex. Two rows of family 7 set it, codes 69 and 97;
        // the others pass 0.
        int index = 0;
    } cases[] = {
        {Profile(1, 5), 99, {L::VR536_99}, true},
        {Profile(1, 5, 101), 101, {L::VR536_101}, true},
        {Profile(1, 5, 121), 121, {L::VR536_101}, true},
        {Profile(9, 41), 99, {L::VR536_99}, true},
        {Profile(9, 41, 101), 101, {L::VR536_101}, true},
        {Profile(12, 51), 101, {L::VR536_101}, true},
        {Profile(2, 2, 0, 51), 76, {L::VR295}, false},
        {Profile(3, 37, 0, 51), 76, {L::VR295}, false},
        {Profile(4, 23), 79, {L::VR6291}, true},
        {Profile(5, 2, 0, 47), 72, {L::K247_10}, true},
        {Profile(5, 5, 72, 51), 72, {L::K247}, true},
        {Profile(5, 13, 71, 47), 71, {L::K247_30, L::K247}, false},
        {Profile(5, 13, 100, 47), 100, {L::K247_20}, false},
        {Profile(5, 13, 101, 47), 101, {L::K247_40}, true},
        {Profile(5, 2, 64, 22), 64, {L::K247_64}, false},
        {Profile(6, 25, 0, 47), 74, {L::K247}, true},
        {Profile(13, 54), 100, {L::K617}, true},
        {Profile(13, 54, 98), 98, {L::K792}, true},
        {Profile(16, 39), 115, {L::K468T2}, true},
        {Profile(17, 50), 121, {L::K468T8_121}, true},
        {Profile(17, 50, 217), 217, {L::K468T8_217}, true},
        {Profile(17, 50, 218), 218, {L::K468T8_218}, true},
        {Profile(17, 50, 212), 212, {L::K468T8_218}, true},
        {Profile(18, 22), 71, {L::VR263}, false},
        {Profile(7, 1, 0, 23), 99, {L::K792}, true},
        {Profile(7, 107, 0, 23), 100, {L::K792}, true},
        {Profile(7, 76, 0, 23), 100, {L::K792}, true},
        {Profile(7, 66, 0, 23), 104, {L::K792}, true},
        {Profile(7, 48, 0, 23), 99, {L::K792}, true},
        {Profile(7, 69, 0, 23), 110, {L::K792}, true, 6},
        {Profile(7, 97, 110, 23), 110, {L::K792_110}, true, 1},
        {Profile(7, 74, 98, 23), 98, {L::K792_98}, true},
        {Profile(7, 73, 98, 23), 98, {L::K792_98}, true},
        {Profile(21, 21), 98, {L::K375}, true},
        {Profile(21, 103, 100), 100, {L::GAS_100}, true},
        {Profile(20, 133), 100, {L::K931}, false},
        {Profile(24, 98), 100, {L::GAS_100}, true},
        {Profile(19, 56), 101, {L::GAS}, true},
        {Profile(19, 71), 101, {L::GAS}, true},
        {Profile(19, 56, 100), 100, {L::GAS_100}, true},
        {Profile(19, 102), 101, {L::GAS_100}, true},
        {Profile(19, 114), 102, {L::GAS_T}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "family " << c.p.family << ", code " << c.p.deviceCode << ", " << c.n << " bytes");
        // A bare property read with a zero serial field and a zero check byte. CheckRequest would
        // object to it, yet a reply is expected: Answer goes by the request code and leaves the
        // checking to its caller.
        const std::optional<Bytes> reply = Answer(
            c.p, Bytes{0x01, 0x16, 0x7B, 0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 0, 0x29, 0x7D, 0x7E, 0x04});
        ASSERT_TRUE(reply.has_value());
        ASSERT_EQ(int(reply->size()), c.n);
        // The check byte sits just before the four tail bytes, so it is the fifth from the end:
        // index 96 in a reply of 101 bytes.
        EXPECT_EQ((*reply)[reply->size() - 5], XorOf(*reply));

        // The dispatch chooses a layout from the family and device code already in the settings,
        // together with the reply length and the input below, so these are set before the call.
        // The rest starts at zero, and a field the parser misses shows up as a mismatch.
        DEVICE_SETTINGS s{};
        s.PROP_PANE_TYPE = c.p.family;
        s.m_deviceType = uint16_t(c.p.deviceCode);
        PropertyReplyInput in;
        in.identifyLength = c.p.identifyLength;
        in.k792DeviceIndex = c.index;
        in.chnum = 8;
        const PropertyDispatchResult r = DispatchPropertyReply(reply->data(), c.n, s, in);
        EXPECT_EQ(r.outcome, PropertyOutcome::Parsed);
        EXPECT_EQ(r.layouts, c.layouts);
        EXPECT_STREQ(s.m_deviceSN, c.p.serial.c_str());
        EXPECT_STREQ(s.m_deviceName, "Lab 4");
        EXPECT_EQ(s.m_deviceType, c.p.deviceCode);
        // Six characters are compared, not the whole "QM-1234X", so the check doesn't depend on
        // how much of the model text a layout has room for.
        EXPECT_EQ(std::string(s.m_modelText).substr(0, 6), "QM-123");
        EXPECT_EQ(s.m_logInterval, 3600);
        EXPECT_EQ(s.m_logCount, 12);
        if (c.sample) {
            EXPECT_EQ(s.m_sampleInterval, 9);
        }
    }
}

// A property read as the program sends it, for Answer().
Bytes PropertyRead(const SimProfile& p) {
    return RequestFrame(PropertyReadRequest(), p.family, p.serial);
}

// Runs the request builders for each family in Families(), then adds single cases for refusals and
// special serials. Each frame must pass CheckRequest without a problem before its answer is looked
// at, so a request that is answered but badly formed still fails.
TEST(SimAcknowledgements, EveryOperationRequestIsWellFormedAndAnswered) {
    const DeleteConfirmation guard = {0x12, 0x34, 0x56};
    struct Case {
        // replyCode is compared with byte 14 of the reply and status with byte 15. A property
        // reply has data at byte 15, not a status, hence its status of -1. The default length of
        // 21 is that of a plain acknowledgement.
        std::string what;
        SimProfile p;
        OperationRequest op;
        int replyCode; // -1: no answer
        int status;    // -1: not an acknowledgement
        int length = 21;
    };
    std::vector<Case> cases;
    for (const FamilyBehaviour* f : Families()) {
        SimProfile p = Profile(f->family, f->deviceCode, 0, f->identifyLength);
        // The same guard goes into the profile and into the delete request, so that the delete is
        // accepted with status 1. The wrong-guard cases further down leave this copy out and
        // expect 0.
        std::copy(guard.begin(), guard.end(), p.deleteConfirm);
        // A paged download is acknowledged with 'Z' and status 1 as long as the logger holds
        // records; other families answer 'X' with status 0. Family 13 gives no acknowledgement at
        // all, so its download is listed with -1.
        const bool paged = PagedDownload(p);
        const DownloadPlan down = DownloadRequest(f->family, uint16_t(f->deviceCode));
        if (f->family == 13)
            cases.push_back({"download", p, down.op, -1, -1});
        else
            cases.push_back({"download", p, down.op, paged ? 'Z' : 'X', paged ? 1 : 0});
        const DeletePlan del = DeleteRequest(f->family, uint16_t(f->deviceCode), guard);
        // The expected answer is derived from the request the program built, which ties the
        // simulator to what the program waits for. A 'Y' delete gives 'Z' even if no reply code is
        // set in wait; otherwise 's' or an unset code gives 's', and another code gives 'Z'.
        const bool sReply = del.op.wait.expectedReply == 's' || !del.op.wait.expectedReply;
        const bool yDelete = del.op.request.code == 'Y';
        // The K617 answers its delete with 's'.
        const int deleteReply = f->family == 13 ? 's' : (yDelete ? 'Z' : (sReply ? 's' : 'Z'));
        cases.push_back({"delete", p, del.op, deleteReply, 1});
        cases.push_back({"start", p, WorkModeRequest(1), 'X', 1});
        cases.push_back({"standby", p, WorkModeRequest(2), 'X', 1});
        cases.push_back({"stop", p, WorkModeRequest(3), 'X', 1});
        cases.push_back({"manual logs", p, ManualLogsRequest(), '\\', 1, 26});
        cases.push_back({"manual delete", p, DeleteManualRequest(), '^', 1});
        cases.push_back({"clock", p, TimeSyncRequest(2025, 1, 7, 8, 5, 9), '\\', 1});
        // Month 13 still makes a well-formed frame, so CheckRequest finds nothing. The refusal
        // comes from the clock digits and shows as status 0 in an ordinary acknowledgement.
        cases.push_back({"bad clock", p, TimeSyncRequest(2025, 13, 7, 8, 5, 9), '\\', 0});
        // The expected length comes from the simulator itself, so this case proves the code, check
        // byte and serial but not the size; the layout test above pins the sizes. The optional is
        // dereferenced unchecked, so a family added to Families() must answer a property read.
        cases.push_back(
            {"property read", p, PropertyReadRequest(), 'T', -1, int(Answer(p, PropertyRead(p))->size())});
        cases.push_back({"real-time", p, RealtimeRequest(1), -1, -1});
        cases.push_back({"next package", p, NextPackageRequest(), -1, -1});
    }
    // A guard that does not match refuses the delete.
    SimProfile k792 = Profile(7, 1, 0, 23);
    // The profile keeps its default confirmation value, which differs from guard. The refusal uses
    // the same reply code as an accepted delete of that family, 's' here and 'Z' for family 20, so
    // the status byte alone tells them apart.
    cases.push_back({"delete, wrong guard", k792, DeleteRequest(7, 1, guard).op, 's', 0});
    SimProfile k931 = Profile(20, 133);
    cases.push_back({"delete, wrong guard", k931, DeleteRequest(20, 133, guard).op, 'Z', 0});
    // A paged download of an empty logger: 'Z' 0 (no records).
    SimProfile empty = Profile(7, 1, 0, 23);
    empty.logCount = 0;
    cases.push_back({"download, empty", empty, DownloadRequest(7, 1).op, 'Z', 0});
    SimProfile gas70 = Profile(19, 70);
    cases.push_back({"download", gas70, DownloadRequest(19, 70).op, 'Z', 1});
    SimProfile vr407 = Profile(20, 133);
    // With this serial a family 20 logger expects its serial in real-time requests, where the
    // family's other loggers expect zeros. RequestFrame gets the serial and has to make that
    // choice.
    vr407.serial = "VR407AT123";
    cases.push_back({"real-time", vr407, RealtimeRequest(1), -1, -1});
    cases.push_back({"next package", vr407, NextPackageRequest(), -1, -1});
    cases.push_back({"next package K375", Profile(21, 21), NextPackageRequest_T21(), -1, -1});
    cases.push_back({"K617 download", Profile(13, 57), DownloadRequest(13, 57).op, -1, -1});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + ", family " + std::to_string(c.p.family) + ", code " +
                     std::to_string(c.p.deviceCode));
        const Bytes frame = RequestFrame(c.op, c.p.family, c.p.serial);
        const CheckedRequest checked = CheckRequest(frame, c.p.family, c.p.serial);
        EXPECT_TRUE(checked.problems.empty())
            << Hex(frame) << ": " << (checked.problems.empty() ? "" : checked.problems[0]);
        const std::optional<Bytes> reply = Answer(c.p, frame);
        // Silence is a result to be checked here: the request was well formed, and still no reply
        // may come.
        if (c.replyCode < 0) {
            EXPECT_FALSE(reply.has_value());
            continue;
        }
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(int(reply->size()), c.length);
        EXPECT_EQ((*reply)[14], c.replyCode);
        if (c.status >= 0) {
            EXPECT_EQ((*reply)[15], c.status);
        }
        EXPECT_EQ((*reply)[reply->size() - 5], XorOf(*reply));
        // Replies carry the logger's serial, also to requests without it.
        EXPECT_EQ(std::string(reply->begin() + 4, reply->begin() + 14), c.p.serial.substr(0, 10));
    }
}

// Respond changes the profile it is given: the delete clears p.records, and the same download
// frame then gets a 21-byte acknowledgement instead of packages. The steps therefore depend on
// their order.
TEST(SimLogger, HandsOverItsRecordsThenADeleteEmptiesIt) {
    SimProfile p = Profile(17, 50);
    // Seven records with the values 215 to 221 make packages of 3, 3 and 1. The second package
    // starts with record 3, whose value is 215 + 3 = 218.
    for (int i = 0; i < 7; ++i)
        p.records.push_back({PackTime(2024, 3, 5, 10, i, 0), {215 + i}});
    // Stops the answer after two packages while the package header still announces three, as the
    // total read from bytes 16 and 17 shows.
    p.stopAfterPackages = 2;
    const Bytes download = RequestFrame(DownloadRequest(17, 50).op, 17, p.serial);
    const SimReply packages = Respond(p, download);
    EXPECT_EQ(packages.gapMs, kSimPackageGapMs);
    ASSERT_EQ(packages.blocks.size(), 2u); // of 3: the logger went quiet
    const Bytes& second = packages.blocks[1];
    // Records begin at byte 21, and the check byte and tail take 5 more, which makes 26 bytes
    // around the records. With three records of 20 bytes the package has 86.
    EXPECT_EQ(second.size(), 26u + 3 * 20);
    EXPECT_EQ(second[14], 'X');
    EXPECT_EQ(second[16] | second[17] << 8, 3); // total
    EXPECT_EQ(second[18] | second[19] << 8, 2); // number
    EXPECT_EQ(second[20], 3);                   // records
    EXPECT_EQ(second[21 + 4] | second[21 + 5] << 8, 218);
    EXPECT_EQ(second[second.size() - 5], XorOf(second));

    const SimReply deleted = Respond(p, RequestFrame(DeleteRequest(17, 50, {0, 0, 0}).op, 17, p.serial));
    ASSERT_EQ(deleted.blocks.size(), 1u);
    EXPECT_EQ(deleted.blocks[0][14], 's');
    EXPECT_TRUE(p.records.empty());
    // An empty logger: the download answers that it holds nothing.
    const SimReply none = Respond(p, download);
    ASSERT_EQ(none.blocks.size(), 1u);
    EXPECT_EQ(none.blocks[0].size(), 21u);
}

// The blocks of a stream pay no heed to package borders. The first one of 5 bytes ends inside the
// first package's 21-byte header, and with the next 17 the line has carried 22 bytes, one byte
// into the first record. A reader has to join blocks before it parses them.
TEST(SimLogger, StreamsComeInBlocksOfAnyLength) {
    SimProfile p = Profile(2, 2, 0, 51);
    for (int i = 0; i < 8; ++i)
        p.records.push_back({PackTime(2024, 3, 5, 10, i, 0), {253}});
    const SimReply stream = Respond(p, RequestFrame(DownloadRequest(2, 2).op, 2, p.serial));
    ASSERT_GE(stream.blocks.size(), 3u);
    EXPECT_EQ(stream.blocks[0].size(), 5u);
    EXPECT_EQ(stream.blocks[1].size(), 17u);
    Bytes whole;
    for (const Bytes& b : stream.blocks)
        whole.insert(whole.end(), b.begin(), b.end());
    // Three packages of 6-byte records, one after the other.
    EXPECT_EQ(whole.size(), 2 * (26u + 3 * 6) + (26u + 2 * 6));
}

// Respond moves on by one sample per real-time request and stays on the last one. Two samples
// asked for three times give 253, -15, -15 on the first channel.
TEST(SimLogger, SamplesGoInOrderAndTheLastRepeats) {
    SimProfile p = Profile(1, 5);
    const Bytes sample = RequestFrame(RealtimeRequest(1), 1, p.serial);
    EXPECT_TRUE(Respond(p, sample).blocks.empty()); // no samples: no answer
    p.samples = {{253, 456}, {-15, 400}};
    std::vector<int> first;
    for (int k = 0; k < 3; ++k) {
        const SimReply r = Respond(p, sample);
        ASSERT_EQ(r.blocks.size(), 1u);
        ASSERT_EQ(r.blocks[0].size(), 31u);
        // Puts together a little-endian int32 from bytes 16 to 19; -15 arrives as F1 FF FF FF. The
        // top byte is widened to uint32_t first, because shifting it by 24 as an int would run
        // into the sign bit.
        first.push_back(int32_t(r.blocks[0][16] | r.blocks[0][17] << 8 | r.blocks[0][18] << 16 |
                                uint32_t(r.blocks[0][19]) << 24));
    }
    EXPECT_EQ(first, std::vector<int>({253, -15, -15}));
}

TEST(SimAcknowledgements, ClockDigits) {
    // The digits run from second to year, two per byte: 09 05 08 07 01 20 25 is 2025-01-07
    // 08:05:09. Each invalid row spoils one field of that clock: second 60, hour 24, day 0, month
    // 13, century 19, and 0A, which is no pair of decimal digits.
    struct Case {
        Bytes bcd;
        bool valid;
    } cases[] = {
        {{0x09, 0x05, 0x08, 0x07, 0x01, 0x20, 0x25}, true},
        {{0x59, 0x59, 0x23, 0x31, 0x12, 0x20, 0x99}, true},
        {{0x60, 0x05, 0x08, 0x07, 0x01, 0x20, 0x25}, false},
        {{0x09, 0x05, 0x24, 0x07, 0x01, 0x20, 0x25}, false},
        {{0x09, 0x05, 0x08, 0x00, 0x01, 0x20, 0x25}, false},
        {{0x09, 0x05, 0x08, 0x07, 0x13, 0x20, 0x25}, false},
        {{0x09, 0x05, 0x08, 0x07, 0x01, 0x19, 0x25}, false},
        {{0x0A, 0x05, 0x08, 0x07, 0x01, 0x20, 0x25}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidClock(c.bcd.data()), c.valid) << Hex(c.bcd);
}

TEST(SimAcknowledgements, DeleteConfirmSettingFromSysConfig) {
    // An array rather than a string literal, because mkstemp writes the chosen name over the X's.
    // The descriptor is closed straight away, as the lambda below opens the file again by name for
    // each text.
    char path[] = "/tmp/simsysconfigXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    auto read = [&](const char* text) {
        FILE* f = std::fopen(path, "w");
        std::fputs(text, f);
        std::fclose(f);
        // Filled with 7s beforehand so that a failed read can be seen to leave the output alone.
        // SimMain counts on this to keep the default value.
        uint8_t out[3] = {7, 7, 7};
        const bool ok = ReadDeleteConfirmSetting(path, out);
        return std::make_pair(ok, Bytes(out, out + 3));
    };
    // Accepted in spite of an earlier section, spaces around the equals sign, mixed-case hex
    // digits and CRLF line ends. The texts after it each fail for one reason: five digits, a G
    // among them, or the key in another section.
    EXPECT_EQ(read("[SystemSet]\nLanguage=1\n[Quenda]\r\nDeleteConfirmValue = 0a0B0c\r\n"),
              std::make_pair(true, Bytes{0x0A, 0x0B, 0x0C}));
    EXPECT_EQ(read("[Quenda]\nDeleteConfirmValue=12345\n"), std::make_pair(false, Bytes{7, 7, 7}));
    EXPECT_EQ(read("[Quenda]\nDeleteConfirmValue=12G456\n"), std::make_pair(false, Bytes{7, 7, 7}));
    EXPECT_EQ(read("[Other]\nDeleteConfirmValue=123456\n"), std::make_pair(false, Bytes{7, 7, 7}));
    ::unlink(path);
    uint8_t out[3] = {7, 7, 7};
    EXPECT_FALSE(ReadDeleteConfirmSetting(path, out));
}

TEST(SimAcknowledgements, RecordsEveryRequestOnTheLine) {
    SimProfile p = Profile(7, 1, 0, 23);
    p.deleteConfirm[0] = 0xA1;
    LoggerSimulator logger(p);
    ASSERT_TRUE(logger.Start());
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. O_NONBLOCK
    // keeps a read from hanging once the poll loop has emptied the line.
    const int fd = ::open(logger.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios tio{};
    tcgetattr(fd, &tio);
    // Without raw mode the terminal would edit the binary traffic: 0x04 counts as end of file,
    // carriage returns are translated, and replies are echoed back to the logger as if they were
    // requests.
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    const std::vector<Bytes> sent = {
        RequestFrame(WorkModeRequest(2), 7, p.serial),
        RequestFrame(DeleteRequest(7, 1, {0xA1, 0, 0}).op, 7, p.serial),
        RequestFrame(RealtimeRequest(1), 7, p.serial),
    };
    std::vector<Bytes> replies;
    for (const Bytes& frame : sent) {
        ASSERT_EQ(::write(fd, frame.data(), frame.size()), ssize_t(frame.size()));
        Bytes got;
        pollfd pf{fd, POLLIN, 0};
        // A reply may arrive in pieces, so reading goes on until the line has been quiet for 300
        // ms. That is also how the third request, which gets no answer, ends up with an empty
        // entry in replies.
        while (poll(&pf, 1, 300) > 0) {
            uint8_t buf[256];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            got.insert(got.end(), buf, buf + n);
        }
        replies.push_back(got);
    }
    ::close(fd);
    ASSERT_TRUE(logger.WaitForRequests(3, 1000));
    const std::vector<RecordedRequest> recorded = logger.Requests();
    ASSERT_EQ(recorded.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(recorded[i].bytes, sent[i]);
        EXPECT_TRUE(recorded[i].Valid());
    }
    EXPECT_EQ(replies[0], ReplyFrame(21, 'X', p.serial).U8(15, 1).Finish());
    EXPECT_EQ(replies[1], ReplyFrame(21, 's', p.serial).U8(15, 1).Finish());
    // This logger has no samples, so the real-time request stays unanswered. It is still recorded
    // and valid, which separates "nothing to say" from "malformed".
    EXPECT_TRUE(replies[2].empty());
    EXPECT_FALSE(recorded[2].answered);
}

} // namespace
