// The WIFI and K375 channel-setup requests byte for byte, the replies the
// WIFI dialog reads, and texts held to the byte widths of their fields.
#include "base/TextLookup.h"
#include "base/Utf8Fields.h"
#include "link/RequestsChannelSetup.h"
#include "link/RequestsWifi.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;
const std::string kSerial = "AB12345678";

// Appends a field of fixed width, counted in bytes and not in characters. A shorter text is filled
// up with zeros ("8080" in 5 bytes ends in one zero), and a text of full width has no closing
// zero.
void Text(Bytes& b, const std::string& utf8, size_t width) {
    for (size_t i = 0; i < width; ++i)
        b.push_back(i < utf8.size() ? uint8_t(utf8[i]) : 0);
}

using wire::Le;

// The values that vary between the cases; FillWifi sets the addresses, server and port to the same
// texts each time.
struct WifiCase {
    std::string ssid, key;
    int mode, dhcp;
};

void FillWifi(DEVICE_SETTINGS& s, const WifiCase& c) {
    s.m_strWifiSsid = QString::fromStdString(c.ssid);
    s.m_strWifiKey = QString::fromStdString(c.key);
    s.m_nWifiSecurity = c.mode;
    s.m_nWifiDhcp = c.dhcp;
    // These fixed texts appear again in the expected payload of the write test and have to be
    // changed in both places.
    s.m_strWifiIp = "192.168.1.50";
    s.m_strWifiNetmask = "255.255.255.0";
    s.m_strWifiGateway = "192.168.1.1";
    s.m_strWifiServer = "logs.example.org";
    s.m_strWifiPort = "8080";
}

class RequestsWifiChannelTest : public ::testing::Test {
  protected:
    // The refusal tests compare messages word for word in their default wording, which a loaded
    // language file could replace.
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

// The payload is 2 + 32 + 64 + 1 + 2 + 1 + 3 x 15 + 32 + 5 = 184 bytes, and the 20 bytes of the
// frame make 204. Since each text is padded to its width, the length does not depend on what was
// typed.
TEST_F(RequestsWifiChannelTest, WifiWriteIs204BytesWhateverTheTexts) {
    // The second SSID has 5 characters but 15 bytes in UTF-8, so padding counted in characters
    // would shift the fields after it.
    const WifiCase cases[] = {
        {"Lab-5G", "secret key 123", 2, 1},
        {"实验室网络", "", 0, 0},
        {"0123456789abcdef0123456789ABCDEF", std::string(64, 'k'), 1, 1}, // fields filled to the byte
    };
    for (const WifiCase& c : cases) {
        SCOPED_TRACE(c.ssid);
        DEVICE_SETTINGS s{};
        s.PROP_PANE_TYPE = LOGGER_K931;
        FillWifi(s, c);
        const WifiSetupWrite w = WifiSetupRequest(s);
        // Stops the test here, since comparing the frame of a refused write would say nothing
        // useful.
        ASSERT_TRUE(w.refused.empty());
        Bytes p = {0x00, 0x00};
        Text(p, c.ssid, 32);
        Text(p, c.key, 64);
        p.push_back(uint8_t(c.mode));
        // Two fixed bytes stand between the mode and the DHCP flag.
        p.insert(p.end(), {0x01, 0x00});
        p.push_back(uint8_t(c.dhcp));
        Text(p, "192.168.1.50", 15);
        Text(p, "255.255.255.0", 15);
        Text(p, "192.168.1.1", 15);
        Text(p, "logs.example.org", 32);
        Text(p, "8080", 5);
        // For this family the serial passed in is left out of the frame, as the empty serial in
        // the expected one shows.
        const Bytes frame = RequestFrame(w.op, LOGGER_K931, kSerial);
        EXPECT_EQ(frame, wire::Frame(0x8C, "", p));
        EXPECT_EQ(frame.size(), 204u);
        EXPECT_EQ(w.op.wait.expectedReply, std::optional<uint8_t>(0x8F));
        EXPECT_EQ(w.op.wait.timeoutMs, 1300);
        EXPECT_EQ(w.op.wait.retries, 2);
        // Another family's logger is addressed by its serial.
        EXPECT_EQ(RequestFrame(w.op, LOGGER_GAS, kSerial), wire::Frame(0x8C, kSerial, p));
    }
}

TEST_F(RequestsWifiChannelTest, WifiWriteRefusesWhatItsFieldsCannotCarry) {
    DEVICE_SETTINGS s{};
    // 11 characters of 3 bytes each, one byte over the field. A limit counted in characters would
    // let this text through.
    FillWifi(s, {"实验室网络实验室网络中", "k", -1, 0}); // 33 bytes, no mode chosen
    s.m_strWifiPort = "123456";
    const WifiSetupWrite w = WifiSetupRequest(s);
    // The whole list is compared: each bad field is reported, not just the first, in the order of
    // the fields in the frame, and the valid key and addresses add nothing.
    EXPECT_EQ(w.refused,
              (std::vector<QString>{"SSID: the text is too long, the logger takes at most 32 bytes.",
                                    "Mode: the value -1 cannot be sent to the logger.",
                                    "Port: the text is too long, the logger takes at most 5 bytes."}));
}

TEST_F(RequestsWifiChannelTest, ReadAndScanCarryNoSerial) {
    const OperationRequest read = WifiReadRequest();
    const OperationRequest scan = WifiScanRequest();
    // LOGGER_GAS matters most here: its write request carries the serial, while read and scan
    // leave it out for that family too.
    for (int family : {LOGGER_GAS, LOGGER_K931, LOGGER_DMP_V5}) {
        EXPECT_EQ(RequestFrame(read, family, kSerial), wire::Frame(0x8E, ""));
        EXPECT_EQ(RequestFrame(scan, family, kSerial), wire::Frame(0x96, ""));
    }
    EXPECT_EQ(read.wait.expectedReply, std::optional<uint8_t>(0x8F));
    EXPECT_EQ(read.wait.timeoutMs, 1300);
    EXPECT_EQ(scan.wait.expectedReply, std::optional<uint8_t>(0x97));
    // A scan is given five times the 1300 ms of a plain read.
    EXPECT_EQ(scan.wait.timeoutMs, 6500);
    EXPECT_EQ(scan.wait.retries, 2);
}

// The reply has the layout of the write with one more byte in front, so it is 205 bytes long.
// Fields that are full have no zero byte, and the parser has to stop at their width to keep the
// next field out of the text.
TEST_F(RequestsWifiChannelTest, SettingsReplyFieldsStopAtTheirWidth) {
    Bytes p = {1, 0, 0};
    Text(p, "0123456789abcdef0123456789ABCDEF", 32); // no zero byte
    Text(p, std::string(64, 'q'), 64);
    // Security, two bytes the test does not check, then DHCP.
    p.insert(p.end(), {2, 0, 0, 1});
    Text(p, "10.0.0.9", 15);
    Text(p, "255.0.0.0", 15);
    Text(p, "10.0.0.1", 15);
    // 17 bytes for 11 characters: the field has to be decoded as UTF-8, not byte by byte.
    Text(p, "服务器.example", 32);
    Text(p, "502", 5);
    const Bytes reply = wire::Frame(0x8F, "", p);
    // The parser is given this length, and the short case below cuts the same buffer, so a wrong
    // size would make both meaningless.
    ASSERT_EQ(reply.size(), 205u);
    const WifiSettingsReply r = ParseWifiSettingsReply(reply.data(), int(reply.size()));
    EXPECT_EQ(r.ssid, "0123456789abcdef0123456789ABCDEF");
    EXPECT_EQ(r.key, QString(64, 'q'));
    EXPECT_EQ(r.security, 2);
    EXPECT_EQ(r.dhcp, 1);
    EXPECT_EQ(r.ip, "10.0.0.9");
    EXPECT_EQ(r.netmask, "255.0.0.0");
    EXPECT_EQ(r.gateway, "10.0.0.1");
    EXPECT_EQ(r.server, QString::fromUtf8("服务器.example"));
    EXPECT_EQ(r.port, "502");
    // A short reply leaves the fields beyond it empty.
    const WifiSettingsReply shortOne = ParseWifiSettingsReply(reply.data(), 60);
    // The parameters start at byte 15, so the SSID takes bytes 18 to 49 and the key 50 to 113. A
    // reply of 60 bytes ends inside the key, and the security at byte 114 stays 0 although the
    // buffer holds a 2 there.
    EXPECT_TRUE(shortOne.port.isEmpty());
    EXPECT_EQ(shortOne.security, 0);
}

TEST_F(RequestsWifiChannelTest, ScanReplyListsWholeEntries) {
    // One network takes 32 + 6 + 4 = 42 bytes: SSID, BSSID, signal, two bytes the test does not
    // check, and security.
    auto entry = [](const std::string& ssid, std::array<uint8_t, 6> bssid, int8_t rssi, uint8_t security) {
        Bytes e;
        Text(e, ssid, 32);
        e.insert(e.end(), bssid.begin(), bssid.end());
        // The signal travels as a signed byte: -45 is sent as 211 and has to be read back as -45.
        e.insert(e.end(), {uint8_t(rssi), 3, 0, security});
        return e;
    };
    // One byte stands before the first entry.
    Bytes p = {1};
    for (const Bytes& e : {entry("Office", {0xA0, 0x0B, 0xC1, 0xD2, 0xE3, 0xF4}, -45, 2),
                           entry("实验室", {1, 2, 3, 4, 5, 6}, -80, 0), entry("x", {}, 0, 7)})
        p.insert(p.end(), e.begin(), e.end());
    Bytes reply = wire::Frame(0x97, "", p);
    std::vector<WifiNetwork> list = ParseWifiScanReply(reply.data(), int(reply.size()));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].ssid, "Office");
    // Two upper-case hex digits for each byte, so 0x0B keeps its leading zero.
    EXPECT_EQ(list[0].bssid, "A0:0B:C1:D2:E3:F4");
    EXPECT_EQ(list[0].rssi, "-45dbm");
    EXPECT_EQ(list[0].encryption, "WPA/WPA2");
    EXPECT_EQ(list[1].ssid, QString::fromUtf8("实验室"));
    EXPECT_EQ(list[1].encryption, "OPEN");
    // Security 7 has no name. The entry stays in the list with an empty text instead of being
    // dropped.
    EXPECT_EQ(list[2].encryption, "");
    // 105 bytes hold two whole entries; 21 bytes none.
    EXPECT_EQ(ParseWifiScanReply(reply.data(), 105).size(), 2u);
    // Entries start at byte 16 and five bytes close the frame: 16 + 2 x 42 + 5 = 105 holds two,
    // and 16 + 5 = 21 holds none.
    EXPECT_TRUE(ParseWifiScanReply(reply.data(), 21).empty());
    // The index is looked up by name, so a number given as text is unknown and gives -1, the value
    // that the write request refuses as a mode.
    EXPECT_EQ(WifiSecurityIndex("WEP"), 1);
    EXPECT_EQ(WifiSecurityIndex("3"), -1);
}

TEST(Utf8FieldsTest, CutsAndReadsNeverSplitACharacter) {
    // Each character has 3 bytes. 8 bytes would end inside the third, so the cut goes back to 6.
    EXPECT_EQ(CutToUtf8Bytes(QString::fromUtf8("温度计"), 8), QString::fromUtf8("温度"));
    // The emoji takes 4 bytes in UTF-8 and two units in a QString. With 5 bytes it has to go as a
    // whole; with 6 it just fits.
    EXPECT_EQ(CutToUtf8Bytes(QString::fromUtf8("ab😀c"), 5), "ab");
    EXPECT_EQ(CutToUtf8Bytes(QString::fromUtf8("ab😀c"), 6), QString::fromUtf8("ab😀"));
    const std::string ten = "实验室网络实验室网络"; // 30 bytes
    Bytes field(ten.begin(), ten.end());
    field.push_back(0xE4); // the first two bytes of another character
    field.push_back(0xB8);
    // The incomplete last character is left out, with no replacement character in its place.
    EXPECT_EQ(DecodeUtf8Field(field.data(), 32), QString::fromUtf8(ten.c_str()));
    const Bytes ascii = {'a', 'b', 0, 'c'};
    // A zero byte ends the text even when more bytes follow within the width.
    EXPECT_EQ(DecodeUtf8Field(ascii.data(), 4), "ab");
}

TEST_F(RequestsWifiChannelTest, SegmentPatterns) {
    // A pattern has one digit for each of the 14 segments of a character. 'D' and 'O' look the
    // same on the display, and characters without a pattern stay dark like the blank.
    struct Case {
        char c;
        const char* pattern;
    } cases[] = {{'%', "00100111011101"}, {'D', "11111100000000"}, {'O', "11111100000000"},
                 {'z', "10010000001001"}, {' ', "00000000000000"}, {'{', "00000000000000"},
                 {'$', "00000000000000"}, {'#', "00000000000000"}};
    for (const Case& c : cases)
        EXPECT_STREQ(LcdSegmentPattern(c.c), c.pattern) << c.c;
    // Every one of the 84 segments has its own bit: all lit, 4 bits stay 0.
    const char all[6] = {'8', '8', '8', '8', '8', '8'};
    int bits = 0;
    for (uint8_t b : PackSegmentBits(all))
        bits += __builtin_popcount(b);
    // Two lit segments sharing a bit would bring the total below 48.
    EXPECT_EQ(bits, 6 * 8); // '8' lights eight segments
}

// The payload is 1 + 11 + 2 x 10 + 1 + 9 + 4 = 46 bytes, 66 with the frame. The 11 bytes of
// segment bits offer 88 bits for 6 x 14 = 84 segments.
TEST_F(RequestsWifiChannelTest, ChannelSetupWriteByteForByte) {
    DEVICE_SETTINGS s{};
    s.PROP_PANE_TYPE = LOGGER_K375;
    const int32_t low[2] = {4, 0}, high[2] = {20, 255};
    // Held in 16 bits but sent in four bytes. The negative limits check that the sign survives the
    // widening.
    const int16_t dlow[2] = {-100, 0}, dhigh[2] = {1000, -25536};
    for (int ch = 0; ch < 2; ++ch) {
        s.m_csCurrentLow[ch] = low[ch];
        s.m_csCurrentHigh[ch] = high[ch];
        s.m_csDisplayLow[ch] = dlow[ch];
        s.m_csDisplayHigh[ch] = dhigh[ch];
    }
    s.m_csWorkMode = 1;
    s.m_strCsUnit[0] = "C";
    s.m_strCsUnit[1] = "mA";
    s.m_strCsUnit[2] = "Hz";
    s.m_csMultiplier = 1.2345f;
    struct Case {
        const char* units;
        std::array<uint8_t, 11> bits;
    } cases[] = {
        // C, blank, blank, m, A, blank: characters 3 and 6 light nothing.
        {"C  mA ", {0x19, 0x08, 0, 0, 0, 0xC0, 0x28, 0x5D, 0xB0, 0, 0}},
        {"      ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const ChannelSetupWrite w = ChannelSetupWriteRequest(s, QString::fromLatin1(c.units));
        ASSERT_TRUE(w.refused.empty());
        Bytes p = {0x01};
        p.insert(p.end(), c.bits.begin(), c.bits.end());
        for (int ch = 0; ch < 2; ++ch) {
            p.push_back(uint8_t(low[ch]));
            p.push_back(uint8_t(high[ch]));
            Le(p, dlow[ch], 4);
            Le(p, dhigh[ch], 4);
        }
        p.push_back(1);
        // Units are padded with blanks to three bytes, unlike the WIFI texts, which are padded
        // with zeros.
        for (const char* unit : {"C  ", "mA ", "Hz "})
            p.insert(p.end(), unit, unit + 3);
        Le(p, 12345, 4); // 1.2345 rounds to 12345, not 12344
        const Bytes frame = RequestFrame(w.op, LOGGER_K375, kSerial);
        EXPECT_EQ(frame, wire::Frame(0x6D, kSerial, p));
        EXPECT_EQ(frame.size(), 66u);
        EXPECT_EQ(w.op.wait.timeoutMs, 2600);
        EXPECT_FALSE(w.op.wait.expectedReply.has_value());
    }
    // The read request is a bare frame that carries the serial.
    EXPECT_EQ(RequestFrame(ChannelSetupReadRequest(), LOGGER_K375, kSerial), wire::Frame(0x69, kSerial));
}

TEST_F(RequestsWifiChannelTest, ChannelSetupWriteRefusesWhatItCannotCarry) {
    DEVICE_SETTINGS s{};
    s.m_csCurrentHigh[1] = 300; // one byte on the wire
    // Three characters but four bytes, because the degree sign takes two in UTF-8.
    s.m_strCsUnit[2] = QString::fromUtf8("°C1");
    EXPECT_EQ(
        ChannelSetupWriteRequest(s, "C  mA ").refused,
        (std::vector<QString>{"Channels Two Current(mA):High: the value 300 cannot be sent to the logger.",
                              "Uint  Symbol:: the text is too long, the logger takes at most 3 bytes."}));
    // The display text needs its six characters, blanks included. Four are refused although the
    // other settings are zero.
    EXPECT_FALSE(ChannelSetupWriteRequest(DEVICE_SETTINGS{}, "C mA").refused.empty());
}
