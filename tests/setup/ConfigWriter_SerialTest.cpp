// An edited serial on its way to the logger: every writer's 'U' frame
// carries it in bytes 4 to 13 (the K931 family's zeros stay zeros), every
// other request keeps the logger's serial, and the serial becomes the
// logger's only once the logger acknowledged the write that carried it.
#include "base/TextLookup.h"
#include "link/Requests.h"
#include "panes/PendingEdits.h"
#include "replies/ReplyDecisions.h"
#include "setup/ConfigWriter.h"
#include "setup/ConfigWriter_GAS.h"
#include "support/WireFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

const QDateTime kPinned(QDate(2026, 12, 17), QTime(14, 30, 20));
const std::string kOld = "AB12345678";
const QString kNew = "NEWSERIAL1";

// Settings that pass every writer's checks.
DEVICE_SETTINGS Valid(int family, int deviceType) {
    DEVICE_SETTINGS s{};
    std::strcpy(s.m_deviceName, "Cold room 3");
    std::strcpy(s.m_deviceSN, kOld.c_str());
    std::strcpy(s.m_modelText, "MODEL-1");
    s.PROP_PANE_TYPE = family;
    s.m_deviceType = uint16_t(deviceType);
    s.m_sampleInterval = 10;
    s.m_logInterval = 600;
    s.m_tempUnit = 1;
    for (int ch = 0; ch < 8; ++ch) {
        s.m_chHigh[ch] = 40;
        s.m_chLow[ch] = 10;
        s.m_chHighF[ch] = 40;
        s.m_chLowF[ch] = 10;
        s.CHNAME[ch] = QStringLiteral("Inlet");
    }
    s.m_startOption = 0;
    s.m_fireRate = 50;
    s.m_uploadInterval = 600;
    return s;
}

struct WriterCase {
    const char* what;
    const ConfigWriter* writer;
    int family;
    int deviceType;
};

std::vector<WriterCase> EveryWriter() {
    std::vector<WriterCase> cases = {
        {"VR536", &kConfigWriter_VR536, LOGGER_VR536, 5},
        {"K617", &kConfigWriter_VR536, LOGGER_K617, 54},
        {"VR295", &kConfigWriter_VR295, LOGGER_VR295, 2},
        {"VR295-B", &kConfigWriter_VR295, LOGGER_VR295_B, 2},
        {"PDF logger on the serial link", &kConfigWriter_VR295, LOGGER_USB_DISK, 2},
        {"K468T2", &kConfigWriter_K468T2, LOGGER_K468T2, 39},
        {"K247 sub-code 10", &kConfigWriter_K247_10, LOGGER_K247, 2},
        {"K247 sub-code 20", &kConfigWriter_K247_20, LOGGER_K247, 13},
        {"K247 sub-code 40", &kConfigWriter_K247_40, LOGGER_K247, 13},
        {"K247 sub-code 50", &kConfigWriter_K247_50, LOGGER_K247, 2},
        {"K247-B", &kConfigWriter_K247, LOGGER_K247_B, 2},
        {"K468T8", &kConfigWriter_K468T8, LOGGER_K468T8, 50},
        {"K468T8 code 81", &kConfigWriter_K468T8_Dev81, LOGGER_K468T8, 81},
        {"K468T8 code 80", &kConfigWriter_K468T8_Dev80, LOGGER_K468T8, 80},
        {"VR263", &kConfigWriter_VR263, LOGGER_VR263, 22},
        {"VR6291", &kConfigWriter_VR6291, LOGGER_VR6291, 4},
        {"K375", &kConfigWriter_K375, LOGGER_K375, 55},
        {"K792", ConfigWriterOfFamily(LOGGER_K792), LOGGER_K792, 1},
        {"GAS", ConfigWriterOfFamily(LOGGER_GAS), LOGGER_GAS, 56},
        {"DMP_V5", ConfigWriterOfFamily(LOGGER_DMP_V5), LOGGER_DMP_V5, 98},
    };
    return cases;
}

Bytes SerialOf(const Bytes& frame) {
    return Bytes(frame.begin() + 4, frame.begin() + 14);
}

Bytes Ascii(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class SerialWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearLanguageFile();
        ClearPendingSerial();
    }
    void TearDown() override { ClearPendingSerial(); }
};

} // namespace

// Each writer sends the edited serial where it sends the stored one, and
// nothing else of the frame changes but the check byte.
TEST_F(SerialWriteTest, EveryWriterCarriesTheEditedSerialInBytes4To13) {
    for (const WriterCase& c : EveryWriter()) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.writer, nullptr);
        const DEVICE_SETTINGS s = Valid(c.family, c.deviceType);
        const ConfigWrite stored = PrepareConfigWrite(*c.writer, {s, kPinned, QString(), 2});
        const ConfigWrite edited = PrepareConfigWrite(*c.writer, {s, kPinned, kNew, 2});
        ASSERT_TRUE(edited.violations.empty()) << edited.violations.front().toStdString();
        ASSERT_TRUE(edited.stop.isEmpty()) << edited.stop.toStdString();
        const Bytes before = RequestFrame(stored.op, c.family, kOld);
        const Bytes after = RequestFrame(edited.op, c.family, kOld);
        EXPECT_EQ(after[14], 'U');
        EXPECT_EQ(SerialOf(before), Ascii(kOld));
        EXPECT_EQ(SerialOf(after), Ascii(kNew.toStdString()));
        // The whole frame as the wire format has it, around the same block.
        const Bytes params(after.begin() + 15, after.end() - 5);
        EXPECT_EQ(after, wire::Frame('U', kNew.toStdString(), params));
        EXPECT_EQ(Bytes(before.begin() + 15, before.end() - 5), params);
    }
}

// The K931 family's write carries zeros in place of the serial: no edit
// can travel there, so its pane shows the serial only.
TEST_F(SerialWriteTest, TheK931WriteCarriesNoSerial) {
    const DEVICE_SETTINGS s = Valid(LOGGER_K931, 98);
    const ConfigWrite w = PrepareConfigWrite(kConfigWriter_K931, {s, kPinned, kNew, 2});
    ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
    EXPECT_EQ(SerialOf(RequestFrame(w.op, LOGGER_K931, kOld)), Bytes(10, 0));
}

// Requests before the write (a Read) still address the logger by its old
// serial; a write the logger refused or did not answer leaves it too.
TEST_F(SerialWriteTest, TheSerialChangesOnlyOnTheLoggersAcknowledgement) {
    DEVICE_SETTINGS s = Valid(LOGGER_VR295, 2);
    SetPendingSerial(kNew);
    EXPECT_EQ(SerialOf(RequestFrame(PropertyReadRequest(), LOGGER_VR295, s.m_deviceSN)), Ascii(kOld));

    const ConfigWrite w = PrepareConfigWrite(kConfigWriter_VR295, {s, kPinned, PendingSerial(), 2});
    const Bytes sent = RequestFrame(w.op, LOGGER_VR295, s.m_deviceSN);
    EXPECT_EQ(std::string(s.m_deviceSN), kOld); // sending changes nothing
    EXPECT_EQ(PendingSerial(), kNew);

    // The acknowledgements: only a 21-byte 'V' with status 1 confirms.
    EXPECT_FALSE(ConfirmsConfigWrite({LOGGER_VR295, 'V', 21, 0}));
    EXPECT_FALSE(ConfirmsConfigWrite({LOGGER_VR295, 'V', 22, 1}));
    EXPECT_FALSE(ConfirmsConfigWrite({LOGGER_VR295, 'Z', 21, 1}));
    EXPECT_TRUE(ConfirmsConfigWrite({LOGGER_VR295, 'V', 21, 1}));

    // Another request sent since: its acknowledgement adopts nothing.
    const Bytes read = RequestFrame(PropertyReadRequest(), LOGGER_VR295, s.m_deviceSN);
    AdoptAcknowledgedSerial(s, read.data(), int(read.size()));
    EXPECT_EQ(std::string(s.m_deviceSN), kOld);
    EXPECT_EQ(PendingSerial(), kNew);

    AdoptAcknowledgedSerial(s, sent.data(), int(sent.size()));
    EXPECT_EQ(std::string(s.m_deviceSN), kNew.toStdString());
    EXPECT_TRUE(PendingSerial().isEmpty());
    // The next request goes to the logger under its new serial.
    EXPECT_EQ(SerialOf(RequestFrame(PropertyReadRequest(), LOGGER_VR295, s.m_deviceSN)),
              Ascii(kNew.toStdString()));

    // A write of zeros (K931) never clears the serial.
    DEVICE_SETTINGS k931 = Valid(LOGGER_K931, 98);
    const ConfigWrite zero = PrepareConfigWrite(kConfigWriter_K931, {k931, kPinned, QString(), 2});
    const Bytes zeros = RequestFrame(zero.op, LOGGER_K931, k931.m_deviceSN);
    EXPECT_FALSE(AdoptWrittenSerial(k931, zeros.data(), int(zeros.size())));
    EXPECT_EQ(std::string(k931.m_deviceSN), kOld);
}
