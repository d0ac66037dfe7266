// The paged-download families (gas 19, K931 20, K375 21, DMP V5 24),
// simulated, used as a user would: connect, download (the data file checked
// byte for byte), delete, sample in real time; and the setup dialogs'
// replies reaching an open dialog with the settings stored.
#include "ExpectedDataFiles.h"
#include "ReplyFixture.h"
#include "support/DialogSink.h"
#include "support/LoggerFrameFixture.h"

#include "replies/DialogReply.h"
#include "setup/CommProgressDlg.h"

#include <algorithm>

namespace {

using Raw = std::vector<int32_t>;
using Values = std::vector<float>;

// One row of the parameterized test. `raw` builds the stored record for an index and feeds both
// the simulated logger and the expected file, `values` turns that record into the numbers the data
// file should hold, and `sampleValues` does the same for a live sample reply. The two conversions
// are separate because stored records and samples can be scaled differently.
struct PagedCase {
    const char* name;
    int family;
    int code;
    std::string serial;
    int pane;
    std::function<Raw(int)> raw;
    std::function<Values(const Raw&)> values;
    // The sample's values as the program reads them from the sample reply.
    std::function<Values(const std::vector<uint8_t>&)> sampleValues;
};

// GoogleTest finds this function by its name and argument type and uses it to describe the row of
// a failing test; without it the struct would be printed as raw bytes.
void PrintTo(const PagedCase& c, std::ostream* os) {
    *os << c.name << " (family " << c.family << ", device code " << c.code << ")";
}

// Low byte first, and the cast back to 16 bits restores the sign: F1 FF becomes 0xFFF1, which is
// -15. There is no bounds check, so `at + 1` must lie within the reply.
int16_t I16(const std::vector<uint8_t>& b, size_t at) {
    return int16_t(b[at] | b[at + 1] << 8);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
// Both halves go through U16 so that a low half with its top bit set is not sign-extended over the
// high half: FF FF 00 00 reads as 65535, not -1.
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(U16(b, at)) | uint32_t(U16(b, at + 2)) << 16);
}

// Covers a negative, a zero and a growing channel. Record 6 has 60000 in the last one, more than a
// signed 16-bit value holds, and Div10000 turns it into 6.
Raw Gas4(int i) {
    return {123456 + i, -50000, 0, 10000 * i};
}
Values Div10000(const Raw& r) {
    return {Div(r[0], 10000), Div(r[1], 10000), Div(r[2], 10000), Div(r[3], 10000)};
}
// Three values as the paged gas models keep them: a gas reading in
// thousandths and two readings in tenths.
Raw Three(int i) {
    // The second value stays negative over the seven records used (-215 to -209), so a conversion
    // that drops or keeps the sign gives a visibly different result.
    return {4321 + i, -215 + i, 456};
}
// The 29-byte sample of families 19 and 24: u16 /100, i16 /10, i16 /10.
Values Sample29(const std::vector<uint8_t>& b) {
    // Bytes 18 and 19 are skipped here, while the VR407AT row reads them as the upper half of its
    // first value. E6 09 at 16 is 2534 and gives 25.34.
    return {Div(U16(b, 16), 100), Div(I16(b, 20), 10), Div(I16(b, 22), 10)};
}

std::vector<PagedCase> Cases() {
    // Fixes what the family 19 rows share (family, serial, pane and sample layout), so that a row
    // states only its device code, its record and its scaling.
    const auto gasCode = [](const char* name, int code, std::function<Values(const Raw&)> values,
                            std::function<Raw(int)> raw) {
        return PagedCase{name,    19, code, "QS00000001", IDP_SETUP_GAS, std::move(raw), std::move(values),
                         Sample29};
    };
    return {
        gasCode("GasPackages56", 56, Div10000, Gas4),
        gasCode("GasStream57", 57, Div10000, Gas4),
        gasCode(
            "GasPaged70", 70,
            [](const Raw& r) {
                // All three values are read as unsigned 16-bit here, so the stored -215 becomes
                // 65321 and is expected as 65.321; the third value is not scaled.
                return Values{Div(uint16_t(r[0]), 1000), Div(uint16_t(r[1]), 1000), float(uint16_t(r[2]))};
            },
            Three),
        gasCode(
            "GasPaged71", 71,
            [](const Raw& r) {
                // Only the first value is unsigned for this code; the second keeps its sign, so
                // -215 is expected as -21.5.
                return Values{Div(uint16_t(r[0]), 1000), Div(r[1], 10), Div(r[2], 10)};
            },
            Three),
        gasCode(
            "GasPaged72", 72,
            [](const Raw& r) {
                return Values{Div(uint16_t(r[0]), 1000), Div(r[1], 10), Div(r[2], 10)};
            },
            Three),
        {"K931", 20, 133, "QS00000001", IDP_SETUP_K931, Three,
         [](const Raw& r) {
             return Values{Div(r[0], 100), Div(r[1], 10), Div(r[2], 10)};
         },
         Sample29},
        // This model is addressed by its serial where the others of the
        // family get zeros, and samples its first value wider.
        {"K931VR407AT", 20, 133, "VR407AT123", IDP_SETUP_K931, Three,
         [](const Raw& r) {
             return Values{Div(r[0], 100), Div(r[1], 10), Div(r[2], 10)};
         },
         [](const std::vector<uint8_t>& b) {
             return Values{Div(I32(b, 16), 10), Div(I16(b, 20), 10), Div(I16(b, 22), 10)};
         }},
        {"K375", 21, 21, "QS00000001", IDP_SETUP_K375, Three,
         [](const Raw& r) {
             return Values{Div(r[0], 10), Div(r[1], 10), float(r[2])};
         },
         [](const std::vector<uint8_t>& b) {
             // The values sit one byte later than in Sample29, and the first is in tenths. The
             // third is divided by 10 here, although the stored record's third value is taken
             // unscaled.
             return Values{Div(I16(b, 17), 10), Div(I16(b, 21), 10), Div(I16(b, 23), 10)};
         }},
        {"DmpV5", 24, 98, "QS00000001", IDP_SETUP_DMP_V5, Gas4, Div10000, Sample29},
    };
}

// The program's channels: the values of a record beyond them are not kept.
Values Kept(Values v) {
    // The resize cuts as well as pads: with three channels a four-value record loses its last
    // value, with four channels a three-value sample gains a 0. The count is read at the time of
    // the call, and the test calls this only after connecting.
    v.resize(size_t(SharedDataFileSource().channelCount), 0.0f);
    return v;
}

class PagedFamilies : public LoggerFrameTest, public ::testing::WithParamInterface<PagedCase> {
  protected:
    // The record list and the log count come from the same number, so the simulated logger cannot
    // announce a count other than the one it holds.
    sim::SimProfile Profile(const PagedCase& c, int records) {
        sim::SimProfile p = LoggerProfile(c.family, c.code);
        p.serial = c.serial;
        p.records = Records(records, c.raw);
        p.logCount = uint32_t(records);
        return p;
    }
    // The message is evaluated only when the check fails, so `problems.front()` is not touched for
    // a valid request, whose list may be empty.
    void ExpectWellFormedRequests() {
        for (const sim::RecordedRequest& r : logger->Requests())
            EXPECT_TRUE(r.Valid()) << "request " << int(r.code) << ": " << r.problems.front();
    }
};

// The steps share one connection and their order matters: the download needs the records that the
// delete then erases, and sampling afterwards has to produce a data file of its own.
TEST_P(PagedFamilies, ConnectDownloadDeleteAndSample) {
    const PagedCase& c = GetParam();
    constexpr int kRecords = 7;
    sim::SimProfile profile = Profile(c, kRecords);
    // The samples include negatives, zero and 65535, the largest unsigned 16-bit value. The same
    // list is used at the end to work out the expected file, so its order must match the order of
    // sampling.
    profile.samples = {{2534, 456, -15}, {-1, 0, 300}, {65535, -999, 7}};
    std::vector<int> panesFilled;
    // Set before connecting, because the connection is what calls it. Collecting the panes in a
    // list lets the check below prove exactly one call, with the right pane.
    frame->m_fillProperties = [&](int pane, bool connected) {
        EXPECT_TRUE(connected);
        panesFilled.push_back(pane);
    };

    ASSERT_TRUE(Connect(profile));
    EXPECT_EQ(gInfo.PROP_PANE_TYPE, c.family);
    EXPECT_EQ(gInfo.m_deviceType, c.code);
    EXPECT_EQ(panesFilled, std::vector<int>({c.pane}));
    EXPECT_FALSE(frame->CommProgress()->isVisible());
    EXPECT_EQ(prompts.Take(), std::vector<QString>());

    // Download.
    QStringList before = DataFiles();
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    // Take hands over only the prompts since the previous Take, so each step below is checked
    // against its own prompts.
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:\r\nSuccess."}));
    std::vector<Expected> expected;
    for (int i = 0; i < kRecords; ++i)
        expected.push_back({TimeText(i), Kept(c.values(c.raw(i)))});
    // Stops the test on a wrong record count, before a long file comparison that could only fail
    // as well.
    ASSERT_EQ(gInfo.LOGNUM, uint32_t(kRecords));
    EXPECT_EQ(NewDataFile(before), ExpectedDataFile(expected));
    EXPECT_FALSE(frame->LinkTimer(TIMER_DOWNLOAD)->isActive());

    // Delete: the logger's 'Z' confirms it and starts no download.
    logger->ClearRequests();
    // The answer has to be queued before the command runs, since the command itself raises the
    // question.
    prompts.answers.push_back(QMessageBox::Yes);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DEL_AUTO));
    // Two prompts are due, the question and the result, so the wait ends only when two have been
    // added past the mark.
    ASSERT_TRUE(RunUntil([&] { return prompts.events.size() > prompts.mark + 1; }, 5000));
    // Gives a wrongly started download time to send something; the count of one request below
    // would otherwise be checked too early to prove anything.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(prompts.Take(),
              std::vector<QString>({"Q:Do you want to Delete all logs from memory?", "D:\r\nSuccess."}));
    EXPECT_EQ(logger->Requests().size(), 1u);
    // The simulated device has really dropped its records, not merely confirmed the command.
    EXPECT_TRUE(logger->Profile().records.empty());

    // Real-time sampling, stamped by a clock one second on per sample.
    const QDateTime t0(QDate(2025, 6, 1), QTime(12, 0, 0));
    // Listed again, since otherwise the file from the download would count as new too.
    before = DataFiles();
    ASSERT_TRUE(SampleInRealTime(t0, 3));
    ASSERT_TRUE(frame->RunCommand(ID_COMM_STOPREAL));
    const sim::FamilyBehaviour* f = sim::FindFamily(c.family);
    std::vector<Expected> sampled;
    // The expected values come from the simulator's own sample reply, decoded by the row's
    // `sampleValues`. The stamps run 12:00:00, 12:00:01 and 12:00:02.
    for (size_t k = 0; k < 3; ++k)
        sampled.push_back({RealtimeStamp(t0.addSecs(int(k))),
                           Kept(c.sampleValues(f->realtime(profile, profile.samples[k])))});
    EXPECT_EQ(NewDataFile(before), ExpectedDataFile(sampled));
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    ExpectWellFormedRequests();
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so a new row's
// name must keep to that.
INSTANTIATE_TEST_SUITE_P(EveryModel, PagedFamilies, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class PagedFrameTest : public LoggerFrameTest {
  protected:
    // Discards the prompts and requests of the connection, so a test's expectations cover only
    // what it does itself.
    bool ConnectTo(int family, int code) {
        if (!Connect(family, code)) return false;
        prompts.Take();
        logger->ClearRequests();
        return true;
    }
    // Sends a setup request as its dialog would and waits for the answer.
    bool Ask(uint8_t code, std::vector<uint8_t> params = {}, SerialRule serial = SerialRule::Device) {
        // True means only that the reply timer stopped in time, so callers still check what
        // arrived. A reply that leaves the timer running cannot be awaited with this.
        if (!frame->SendRequest({code, serial, std::move(params)}, {TIMER_REPLY, 1300, {}, 2})) return false;
        return RunUntil([&] { return !frame->LinkTimer(TIMER_REPLY)->isActive(); }, 5000);
    }
};

TEST_F(PagedFrameTest, AnEmptyLoggerAnswersThePagedDownloadWithNoLogs) {
    ASSERT_TRUE(ConnectTo(LOGGER_K375, 21));
    const QStringList before = DataFiles();
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:No logs."}));
    EXPECT_EQ(RequestCodes(), std::vector<uint8_t>({'Y'})); // no page is asked for
    EXPECT_EQ(gInfo.m_expectedReply, 0);
    // An empty logger must not leave an empty data file behind.
    EXPECT_EQ(DataFiles(), before);
}

TEST_F(PagedFrameTest, AZWithoutADownloadOrDeleteWaitingStartsNothing) {
    ASSERT_TRUE(ConnectTo(LOGGER_K931, 133));
    // Fed straight to the frame, past the simulator: 21 bytes with status 1, the very answer that
    // would ask for the next package if a download were waiting.
    Feed(ReplyFixture(21, 'Z', "QS00000001").U8(15, 1).Bytes());
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    // The wait is expected to run out, so a pass takes the whole 400.
    EXPECT_FALSE(RunUntil([&] { return !logger->Requests().empty(); }, 400));
}

TEST_F(PagedFrameTest, AFailedPagedAnswerEndsTheDownload) {
    ASSERT_TRUE(ConnectTo(LOGGER_GAS, 71));
    logger->SetFault(sim::Fault::NoReply);
    // Scheduled before the command because it must arrive while the command is still waiting. The
    // status is 1, but the length of 22 instead of 21 makes the answer a failure.
    QTimer::singleShot(100, frame, [&] { Feed(ReplyFixture(22, 'Z', "QS00000001").U8(15, 1).Bytes()); });
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:\r\nFailed."}));
    EXPECT_EQ(gInfo.m_expectedReply, 0);
    EXPECT_EQ(RequestCodes(), std::vector<uint8_t>({'Y'}));
}

TEST_F(PagedFrameTest, GsmAndGprsSettingsAreStoredAndReachTheirDialogs) {
    ASSERT_TRUE(ConnectTo(LOGGER_GAS, 56));
    DialogSink gsm, gprs, printer, co2;
    // The global information outlives this test and the sinks do not, so each pointer is set back
    // to null before the test ends.
    gInfo.m_hGsmDlg = &gsm;
    gInfo.m_hGprsDlg = &gprs;
    gInfo.m_hGprsPrintDlg = &printer;
    gInfo.m_hCo2CaliDlg = &co2;

    ASSERT_TRUE(Ask(CMD_GSM_READ));
    EXPECT_EQ(gsm.received, (std::vector<std::vector<int>>{{WM_GSM_INFO, 9, 9}}));
    EXPECT_EQ(gInfo.m_nGsmAlarmInterval, 300);
    EXPECT_EQ(gInfo.m_strGsmPhone[0], "13800138000");
    EXPECT_EQ(gInfo.m_strGsmPhone[1], "+8613900139000");
    EXPECT_EQ(gInfo.m_strGsmPhone[2], "");

    ASSERT_TRUE(Ask(CMD_NET_READ));
    EXPECT_EQ(gprs.received, (std::vector<std::vector<int>>{{WM_GPRS_INFO, 9, 9}}));
    EXPECT_EQ(frame->m_bNetLayout85, 1);
    EXPECT_EQ(gInfo.m_strGprsIp, "192.168.1.20");
    EXPECT_EQ(gInfo.m_strGprsPort, "9000");
    EXPECT_EQ(gInfo.m_strGprsApn, "cmnet");

    // Each printer group's reply reaches the dialog with its own code.
    ASSERT_TRUE(Ask(CMD_GPRS_PRINT_READ_1));
    ASSERT_TRUE(Ask(CMD_GPRS_PRINT_READ_2));
    ASSERT_TRUE(Ask(CMD_GPRS_PRINT_READ_3));
    EXPECT_EQ(printer.received, (std::vector<std::vector<int>>{{WM_GPRS_PRINT_REPLY, 0x85, 1},
                                                               {WM_GPRS_PRINT_REPLY, 0x89, 2},
                                                               {WM_GPRS_PRINT_REPLY, 0x95, 3}}));

    // The calibration replies leave the wait to its timer.
    frame->SendRequest({CMD_CALI_READ, SerialRule::Device, {}}, {TIMER_REPLY, 1300, {}, 2});
    ASSERT_TRUE(RunUntil([&] { return !co2.received.empty(); }, 5000));
    EXPECT_EQ(co2.received[0], (std::vector<int>{WM_CO2_CALI_REPLY, 0x0321, 0x11}));
    EXPECT_TRUE(frame->LinkTimer(TIMER_REPLY)->isActive());
    // Stopped by hand so that it cannot run out during the steps that follow.
    frame->KillTimer(TIMER_REPLY);
    Feed(ReplyFixture(21, 0x13, "QS00000001").U8(15, 0).Bytes());
    EXPECT_EQ(co2.received.back(), (std::vector<int>{WM_CO2_CALI_REPLY, 0, 0x13}));

    // The 64 zero bytes also overwrite the settings held by the simulated logger, which the later
    // read depends on.
    ASSERT_TRUE(Ask(CMD_GSM_WRITE, std::vector<uint8_t>(64, 0)));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"F:Succeeded to setup mobile number."}));
    EXPECT_EQ(gInfo.m_expectedReply, 0);

    // A closed dialog is told nothing; the settings are still stored.
    gInfo.m_hGsmDlg = nullptr;
    ASSERT_TRUE(Ask(CMD_GSM_READ));
    EXPECT_EQ(gsm.received.size(), 1u);
    // The number read earlier has been replaced by the blank one just written, which proves that
    // the reply was stored without a dialog.
    EXPECT_EQ(gInfo.m_strGsmPhone[1], "");
    gInfo.m_hGprsDlg = nullptr;
    gInfo.m_hGprsPrintDlg = nullptr;
    gInfo.m_hCo2CaliDlg = nullptr;
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
}

// Both dialogs are open, so the test shows which one takes precedence: the replies go to the first
// and the other hears nothing. Unlike in the test above, the read can be awaited with Ask.
TEST_F(PagedFrameTest, TheOpenCalibrationDialogTakesTheCalibrationReplies) {
    ASSERT_TRUE(ConnectTo(LOGGER_GAS, 64));
    DialogSink cali, co2;
    gInfo.m_hCaliDlg = &cali;
    gInfo.m_hCo2CaliDlg = &co2;
    ASSERT_TRUE(Ask(CMD_CALI_READ)); // its wait ends with the answer
    Feed(ReplyFixture(21, 0x13, "QS00000001").U8(15, 0).Bytes());
    EXPECT_EQ(cali.received, (std::vector<std::vector<int>>{{WM_CALI_INFO, 0x11, CALI_REPLY_SUCCESS},
                                                            {WM_CALI_INFO, 0x13, CALI_REPLY_FAILED}}));
    EXPECT_TRUE(co2.received.empty());
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    gInfo.m_hCaliDlg = nullptr;
    gInfo.m_hCo2CaliDlg = nullptr;
}

TEST_F(PagedFrameTest, WifiRepliesCarryTheirCodeAndLength) {
    ASSERT_TRUE(ConnectTo(LOGGER_K931, 133));
    DialogSink wifi;
    gInfo.m_hWifiDlg = &wifi;
    ASSERT_TRUE(Ask(CMD_NET_READ));
    ASSERT_TRUE(Ask(CMD_WIFI_SCAN, {}, SerialRule::Zero));
    // Each entry holds the message, the reply code and the reply's length in bytes.
    EXPECT_EQ(wifi.received,
              (std::vector<std::vector<int>>{{WM_WIFI_REPLY, 0x8F, 205}, {WM_WIFI_REPLY, 0x97, 189}}));
    // A read asked again and refused (an answer to the one answered before
    // would come late).
    logger->SetFault(sim::Fault::NoReply);
    ASSERT_TRUE(frame->SendRequest({CMD_NET_READ, SerialRule::Device, {}}, {TIMER_REPLY, 1300, {}, 2}));
    Feed(ReplyFixture(21, 0x8F, "QS00000001").U8(15, 0).Bytes());
    EXPECT_EQ(prompts.Take(),
              std::vector<QString>({"D:\r\nFailed to get WIFI setup information. Please try again!"}));
    gInfo.m_hWifiDlg = nullptr;
}

TEST_F(PagedFrameTest, K375ChannelSetupIsReadAfterItsPropertiesAndReachesItsDialog) {
    DialogSink channels;
    // Attached before connecting, because the channel setup is read as the last request of the
    // connection itself.
    gInfo.m_hChannelSetupDlg = &channels;
    sim::SimProfile p = sim::DefaultProfile(LOGGER_K375);
    ASSERT_TRUE(Connect(p));
    EXPECT_EQ(RequestCodes(), std::vector<uint8_t>({'Q', 'S', 'i'}));
    EXPECT_EQ(channels.received, (std::vector<std::vector<int>>{{WM_CS_INFO, 9, 9}}));
    EXPECT_EQ(gInfo.m_csCurrentLow[0], 4);
    EXPECT_EQ(gInfo.m_csCurrentHigh[1], 20);
    EXPECT_EQ(gInfo.m_csDisplayHigh[0], 1000);
    EXPECT_EQ(gInfo.m_csDisplayHigh[1], 1000);
    EXPECT_EQ(gInfo.m_csWorkMode, 0);
    // The trailing spaces belong to the unit: text is cut at a zero byte, not at a space.
    EXPECT_EQ(gInfo.m_strCsUnit[0], "C  ");
    EXPECT_EQ(gInfo.m_strCsUnit[2], "Hz ");
    EXPECT_FLOAT_EQ(gInfo.m_csMultiplier, 1.0f);
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    gInfo.m_hChannelSetupDlg = nullptr;
}

} // namespace
