// The simulated K375 and K931 loggers: configuration writes checked by
// their layouts and returned by property reads, the WIFI settings and scan
// list, and the K375 channel setup.
#include "SimFamilies.h"
#include "families/StoredSettings.h"

#include "support/WireFrame.h"

#include <gtest/gtest.h>

using namespace sim;

namespace {

// Drives the simulated K375 (family 21) and K931 (family 20) through Respond and checks that what
// a write stored is what the next read returns. ConfigWrite builds the part of a configuration
// write the two families share, and each test appends the body its layout needs. Every test keeps
// its settings in a SimProfile, so the order of requests matters: reads before a write show the
// defaults, reads after it the stored values. K931 requests go out with an empty serial, K375 ones
// with the profile's.
const uint8_t kClock[7] = {0x58, 0x59, 0x23, 0x31, 0x12, 0x20, 0x26};

// A configuration write of the given length: clock, name "Sim", code,
// then body bytes from 48.
Bytes ConfigWrite(const SimProfile& p, int length, const Bytes& body, const std::string& serial) {
    // Parameters start at frame offset 15: the 0x01 there, the clock at 16..22, the name at 23..46
    // and the device code at 47, which puts the body at 48.
    Bytes params = {0x01};
    params.insert(params.end(), kClock, kClock + 7);
    for (int i = 0; i < 24; ++i)
        params.push_back(i < 3 ? uint8_t("Sim"[i]) : 0);
    params.push_back(uint8_t(p.deviceCode));
    params.insert(params.end(), body.begin(), body.end());
    // 20 bytes are head, serial, code, check and tail. A short body is filled with zeros to the
    // wanted length, a longer one would be cut.
    params.resize(size_t(length - 20), 0);
    return wire::Frame('U', serial, params);
}

using wire::Le;

uint8_t Status(const SimReply& r) {
    // 0xFF stands for no answer, apart from the 0 of a refusal and the 1 of a taken write.
    return r.blocks.empty() ? 0xFF : r.blocks[0][15];
}

} // namespace

TEST(SimK375, ConfigWritesFollowTheDeviceCodesLayout) {
    struct Case {
        int code, length;
        bool taken;
    } cases[] = {{21, 84, true}, {21, 90, false}, {66, 90, true},
                 {8, 90, true},  {69, 96, true},  {48, 84, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.length);
        SimProfile p = DefaultProfile(21);
        p.deviceCode = c.code;
        Bytes body = {5};
        Le(body, 60, 4);
        body.insert(body.end(), {1, 1, 1});
        Le(body, 120, 4);
        body.insert(body.end(), {1, 1, 1});
        // Code 48 keeps this limit in two bytes, though its write is 84 bytes long like that of
        // code 21. With four bytes, the upper two would land in the fields behind it.
        Le(body, 300, c.code == 48 ? 2 : 4);
        const SimReply r = Respond(p, ConfigWrite(p, c.length, body, p.serial));
        EXPECT_EQ(Status(r), c.taken ? 1 : 0);
        EXPECT_EQ(p.configWrites, c.taken ? 1 : 0);
        if (c.taken) {
            // The profile starts with 400, so 300 can only come from the write.
            EXPECT_EQ(p.chHigh[0], 300);
        }
    }
    // What the default layout took comes back in the property reply.
    SimProfile p = DefaultProfile(21);
    // This body has 31 bytes, 48 to 78, and so fills the 84-byte write exactly, with the check
    // byte at 79.
    Bytes body = {7};
    Le(body, 90, 4);
    body.insert(body.end(), {1, 1, 0});
    Le(body, 600, 4);
    body.insert(body.end(), {0, 1, 1});
    for (auto [v, size] :
         std::vector<std::pair<int, int>>{{300, 4}, {-50, 4}, {1000, 2}, {0, 2}, {15, 2}, {-15, 2}})
        Le(body, v, size);
    ASSERT_EQ(Status(Respond(p, ConfigWrite(p, 84, body, p.serial))), 1);
    const Bytes t = Respond(p, wire::Frame('S', p.serial)).blocks.at(0);
    ASSERT_EQ(t.size(), 98u);
    EXPECT_EQ(t[54], 7);
    EXPECT_EQ(t[59], 1);                         // download mode
    EXPECT_EQ(t[60], 1);                         // start mode
    EXPECT_EQ(t[62] | t[63] << 8, 600);          // delay
    EXPECT_EQ(t[74], 0);                         // sound
    // The bytes are F1 FF; without the cast to int16_t they would read as 65521. This is the last
    // field before the check byte at 93.
    EXPECT_EQ(int16_t(t[91] | t[92] << 8), -15); // CH2 offset
}

TEST(SimK375, ChannelSetupWriteIsReadBack) {
    SimProfile p = DefaultProfile(21);
    // Read before any write, so it shows the settings the simulator starts with.
    const Bytes j0 = Respond(p, wire::Frame('i', p.serial)).blocks.at(0);
    ASSERT_EQ(j0[14], 'j');
    EXPECT_EQ(j0[17], 20); // 4-20 mA when nothing was written
    // 46 parameters make the 66 bytes CheckRequest demands of an 'm' request. Those checked below
    // come back four places further on: params[12] at j[16], params[32] at j[36].
    Bytes params(46, 0);
    params[0] = 0x01;
    params[12] = 2;    // CH1 low, mA
    params[13] = 19;   // CH1 high
    params[14] = 0x9C; // CH1 display low -100
    // With the three 0xFF after it this is 0xFFFFFF9C, -100 in 32 bits.
    params[15] = params[16] = params[17] = 0xFF;
    params[32] = 1; // RATE
    for (int i = 0; i < 9; ++i)
        params[size_t(33 + i)] = uint8_t("mA Hz rpm"[i]);
    const SimReply n = Respond(p, wire::Frame('m', p.serial, params));
    ASSERT_EQ(n.blocks.at(0)[14], 'n');
    EXPECT_EQ(Status(n), 1);
    const Bytes j = Respond(p, wire::Frame('i', p.serial)).blocks.at(0);
    EXPECT_EQ(j[16], 2);
    EXPECT_EQ(j[17], 19);
    EXPECT_EQ(int16_t(j[18] | j[19] << 8), -100);
    EXPECT_EQ(j[36], 1);
    EXPECT_EQ(std::string(j.begin() + 37, j.begin() + 46), "mA Hz rpm");
}

TEST(SimK931, WifiSettingsAndScanList) {
    SimProfile p = DefaultProfile(20);
    const Bytes first = Respond(p, wire::Frame(0x8E, "")).blocks.at(0);
    ASSERT_EQ(first.size(), 205u);
    EXPECT_EQ(std::string(first.begin() + 18, first.begin() + 28), "Factory-AP");

    // The reply puts an accept byte at 15 and the settings behind it, so params[k] returns at 16 +
    // k: the name at 18, the mode at 114, the address choice at 117. That is why it has 205 bytes
    // and the write 204.
    Bytes params(184, 0);
    const std::string ssid = "实验室无线网络";
    std::copy(ssid.begin(), ssid.end(), params.begin() + 2);
    params[98] = 2;  // mode
    params[99] = 1;  // always 1
    params[101] = 1; // static address
    const Bytes write = wire::Frame(0x8C, "", params);
    ASSERT_EQ(write.size(), 204u);
    const Bytes settings = Respond(p, write).blocks.at(0);
    EXPECT_EQ(settings[15], 1);
    EXPECT_EQ(std::string(settings.begin() + 18, settings.begin() + 18 + long(ssid.size())), ssid);
    EXPECT_EQ(settings[114], 2);
    EXPECT_EQ(settings[117], 1);
    // The write is answered with the settings themselves, so a later read must give the very same
    // frame.
    EXPECT_EQ(Respond(p, wire::Frame(0x8E, "")).blocks.at(0), settings);

    const Bytes scan = Respond(p, wire::Frame(0x96, "")).blocks.at(0);
    EXPECT_EQ(scan[14], 0x97);
    // 21 bytes are the empty frame and the byte at 15; each network then takes 42 bytes from 16
    // on.
    EXPECT_EQ((scan.size() - 21) / 42, K931Networks().size());
    // Looks at the second network. Its name has seven characters of three UTF-8 bytes each, hence
    // 21.
    EXPECT_EQ(std::string(scan.begin() + 16 + 42, scan.begin() + 16 + 42 + 21), "实验室无线网络");
}

TEST(SimK931, ConfigWriteIsCheckedAndReadBack) {
    SimProfile p = DefaultProfile(20);
    // The same profile is used for the refused and the taken write. Both have an empty serial
    // field, so the logger keeps its own serial.
    Bytes body = {0};
    Le(body, 900, 4);
    Le(body, 9, 4); // uploading every 9 s is refused
    EXPECT_EQ(Status(Respond(p, ConfigWrite(p, 88, body, ""))), 0);
    body = {0};
    Le(body, 900, 4);
    Le(body, 1800, 4);
    body.insert(body.end(), {1, 1, 0, 30});
    Le(body, 2530, 4);
    Le(body, -1000, 4);
    EXPECT_EQ(Status(Respond(p, ConfigWrite(p, 88, body, ""))), 1);
    const Bytes t = Respond(p, wire::Frame('S', "")).blocks.at(0);
    EXPECT_EQ(t[52], 0);
    // The upload interval, written at 53 as four bytes; 1800 fits in the lower two, 08 07.
    EXPECT_EQ(t[57] | t[58] << 8, 1800);
    EXPECT_EQ(t[71], 0);
    EXPECT_EQ(t[72], 30);
    EXPECT_EQ(t[73] | t[74] << 8, 2530);
    EXPECT_EQ(std::string(t.begin() + 16, t.begin() + 19), "Sim");
}
