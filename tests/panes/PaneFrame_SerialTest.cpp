// A new serial typed into a pane, in the real main frame offscreen against
// simulated loggers: it stays pending (a Read still goes to the old serial
// and brings the old one back), Write sends it, and once the logger took
// the write the program and the logger both answer to the new serial: the
// next property read and a new identification.
#include "base/Secrets.h"
#include "support/LoggerFrameFixture.h"

#include <algorithm>

namespace {

const std::string kOld = "QS00000001";
const QString kNew = "NEWSERIAL1";

struct SerialCase {
    const char* what;
    int family, code, identifyLength, propertyLength;
    int pane;
    bool gated; // editable only behind the management password
    // The alarm limits of a 51-byte identify reply and where the write
    // sends them (0: the logger reports none).
    std::vector<int> limits = {};
    int limitsAt = 0;
};

class SerialPaneFrameTest : public PaneFrameFixture {
  protected:
    void SetUp() override {
        PaneFrameFixture::SetUp();
        prompts.okDialogs = 1; // the question; a later "delete the old logs?" is declined
        ASSERT_TRUE(Secrets::Store(Secrets::kManagement, "open sesame"));
    }
    void TearDown() override {
        Secrets::Store(Secrets::kManagement, "");
        PaneFrameFixture::TearDown();
    }

    static std::string SerialOf(const sim::RecordedRequest& r) {
        return std::string(r.bytes.begin() + 4, r.bytes.begin() + 14);
    }

    // The serial of the last request of this code the logger received.
    std::string LastSerial(uint8_t code) const {
        std::string serial;
        for (const sim::RecordedRequest& r : logger->Requests())
            if (r.code == code) serial = SerialOf(r);
        return serial;
    }

    void Run(const SerialCase& c) {
        SCOPED_TRACE(c.what);
        Secrets::SetTypedManagementPassword(c.gated ? "open sesame" : "");
        sim::SimProfile p = LoggerProfile(c.family, c.code, c.identifyLength);
        p.propertyLength = c.propertyLength;
        for (size_t i = 0; i < c.limits.size(); ++i)
            p.identifyLimits[i] = c.limits[i];
        ConnectQuiet(p);
        CPropertiesPane* pane = FamilyPane(c.family, c.pane);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(Shown(pane, 109), QString::fromStdString(kOld));
        ExpectLimits(c);

        // Typed, then a Read: it goes to the old serial and shows it again.
        TypeIntoGrid(pane->Grid(), {109, kNew, kNew});
        logger->ClearRequests();
        ReadBack(pane, {{109, kNew, QString::fromStdString(kOld)}});
        EXPECT_EQ(LastSerial(CMD_READ_CONFIG), kOld);
        EXPECT_EQ(std::string(gInfo.m_deviceSN), kOld);

        // Typed again and written: the write carries it, the logger takes it.
        TypeIntoGrid(pane->Grid(), {109, kNew, kNew});
        prompts.Clear();
        pane->WriteButton()->click();
        ASSERT_TRUE(RunUntil([&] { return logger->Profile().serial == kNew.toStdString(); }, 5000));
        Quiet();
        EXPECT_EQ(LastSerial(CMD_WRITE_CONFIG), kNew.toStdString());
        EXPECT_EQ(std::string(gInfo.m_deviceSN), kNew.toStdString());
        if (c.limitsAt) {
            sim::Bytes sent;
            for (const sim::RecordedRequest& r : logger->Requests())
                if (r.code == CMD_WRITE_CONFIG) sent = r.bytes;
            std::vector<int> bytes(sent.begin() + c.limitsAt, sent.begin() + c.limitsAt + 4);
            std::vector<int> low(c.limits.size());
            std::transform(c.limits.begin(), c.limits.end(), low.begin(), [](int v) { return v & 0xFF; });
            EXPECT_EQ(bytes, low); // each limit as its low byte
        }
        for (const QString& m : prompts.Said())
            EXPECT_FALSE(m.contains("error", Qt::CaseInsensitive) || m.contains("fail", Qt::CaseInsensitive))
                << m.toStdString();
        for (const sim::RecordedRequest& r : logger->Requests())
            EXPECT_TRUE(r.Valid()) << sim::Hex(r.bytes);

        // The next property read goes to the new serial, and its reply shows it.
        logger->ClearRequests();
        ReadBack(pane, {{109, kNew, kNew}});
        EXPECT_EQ(LastSerial(CMD_READ_CONFIG), kNew.toStdString());

        // A new identification hears the new serial from the logger.
        frame->RunCommand(ID_LOG_DISCONNECT);
        std::memset(gInfo.m_deviceSN, 0, sizeof gInfo.m_deviceSN);
        ASSERT_TRUE(frame->RunCommand(ID_LOG_CONNECT));
        ASSERT_TRUE(RunUntil([&] { return frame->m_bConnected != 0; }, 5000));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(std::string(gInfo.m_deviceSN), kNew.toStdString());
        EXPECT_EQ(Shown(pane, 109), kNew);
        // The limits came back as they were sent.
        ExpectLimits(c);
        Disconnect();
    }

    static void ExpectLimits(const SerialCase& c) {
        if (c.limits.empty()) return;
        EXPECT_EQ(
            (std::vector<int>{gInfo.m_chHigh[0], gInfo.m_chLow[0], gInfo.m_chHigh[1], gInfo.m_chLow[1]}),
            c.limits);
    }
};

} // namespace

TEST_F(SerialPaneFrameTest, VR295WritesTheNewSerialBehindTheGate) {
    Run({"VR295", LOGGER_VR295, 2, 51, 0, IDP_SETUP_VR295, true, {199, -50, 90, 10}, 51});
}

TEST_F(SerialPaneFrameTest, K468T2WritesTheNewSerialBehindTheGate) {
    // Its 51-byte identify reply reports the alarm limits the write sends back.
    Run({"K468T2", LOGGER_K468T2, 39, 51, 0, IDP_SETUP_K468T2, true, {199, -50, 150, 127}, 65});
}

TEST_F(SerialPaneFrameTest, K247WritesTheNewSerialBehindTheGate) {
    Run({"K247 sub-code 10", LOGGER_K247, 2, 47, 72, IDP_SETUP_K247, true});
}

TEST_F(SerialPaneFrameTest, VR263WritesTheNewSerialForAnyone) {
    Run({"VR263", LOGGER_VR263, 22, 22, 71, IDP_SETUP_VR263, false});
}

// With the gate closed the serial of the gated panes cannot be typed into;
// the VR263 pane takes it from anyone.
TEST_F(SerialPaneFrameTest, TheGateDecidesWhoMayTypeASerial) {
    const struct {
        int family, code, identifyLength, propertyLength, pane;
        bool editable;
    } panes[] = {{LOGGER_VR295, 2, 51, 0, IDP_SETUP_VR295, false},
                 {LOGGER_K468T2, 39, 22, 0, IDP_SETUP_K468T2, false},
                 {LOGGER_K247, 2, 47, 72, IDP_SETUP_K247, false},
                 {LOGGER_VR263, 22, 22, 71, IDP_SETUP_VR263, true}};
    Secrets::SetTypedManagementPassword("");
    for (const auto& c : panes) {
        SCOPED_TRACE(c.family);
        sim::SimProfile p = LoggerProfile(c.family, c.code, c.identifyLength);
        p.propertyLength = c.propertyLength;
        ConnectQuiet(p);
        CPropertiesPane* pane = FamilyPane(c.family, c.pane);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(bool(pane->Grid()->Row(109)->flags() & Qt::ItemIsEditable), c.editable);
        Disconnect();
    }
}

// A write the logger refuses adopts nothing: the failure is shown, the
// logger keeps its serial, and the program still addresses it by that one.
TEST_F(SerialPaneFrameTest, ARefusedWriteKeepsTheOldSerial) {
    Secrets::SetTypedManagementPassword("open sesame");
    sim::SimProfile p = LoggerProfile(LOGGER_VR295, 2, 51);
    p.refuseConfigWrites = true;
    ConnectQuiet(p);
    CPropertiesPane* pane = FamilyPane(LOGGER_VR295, IDP_SETUP_VR295);
    ASSERT_NE(pane, nullptr);
    TypeIntoGrid(pane->Grid(), {109, kNew, kNew});
    logger->ClearRequests();
    prompts.Clear();
    pane->WriteButton()->click();
    ASSERT_TRUE(RunUntil([&] { return !LastSerial(CMD_WRITE_CONFIG).empty(); }, 5000));
    Quiet();
    EXPECT_EQ(LastSerial(CMD_WRITE_CONFIG), kNew.toStdString());
    EXPECT_EQ(logger->Profile().serial, kOld);
    EXPECT_EQ(std::string(gInfo.m_deviceSN), kOld);
    const std::vector<QString> said = prompts.Said();
    EXPECT_NE(std::find(said.begin(), said.end(), "COMM error!"), said.end());

    logger->ClearRequests();
    ReadBack(pane, {{109, kNew, QString::fromStdString(kOld)}});
    EXPECT_EQ(LastSerial(CMD_READ_CONFIG), kOld);
    for (const sim::RecordedRequest& r : logger->Requests())
        EXPECT_TRUE(r.Valid()) << sim::Hex(r.bytes);
    Disconnect();
}
