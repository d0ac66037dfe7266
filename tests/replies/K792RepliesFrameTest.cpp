// The K792 loggers in the started program: connected through the simulator
// by device code (working mode, properties, the unit some models keep
// apart), downloaded to a data file checked byte for byte, deleted and
// sampled in real time; and the handler's answers fed in directly: refused
// working modes, acknowledgements, and the replies for the setup dialogs.
#include "ExpectedDataFiles.h"
#include "ReplyFixture.h"
#include "support/DialogSink.h"
#include "support/LoggerFrameFixture.h"

#include "app/StatusBar.h"
#include "base/ChannelKinds.h"
#include "panes/PropertiesPane.h"
#include "panes/PropertyGridView.h"
#include "records/DataFileFormat.h"
#include "records/DewPoint.h"
#include "records/SharedRecords.h"
#include "replies/DialogReply.h"
#include "setup/CommProgressDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Exercises these loggers in two ways on one pane fixture: whole conversations with the simulator,
// and single replies built as bytes and fed straight in. The table test takes one device code per
// case and changes frame->m_linkTimeScale between stages, so its order matters: connect, write and
// read back, download, delete, sample. Tenths and the lambdas around it turn raw values into
// expected channels, with r[0] taken whole and later values narrowed to 16 bits. gInfo is global
// and carries family, state and expected reply from step to step, so tests set the fields they
// depend on.
std::vector<float> Tenths(const std::vector<int32_t>& r, size_t count) {
    std::vector<float> v;
    for (size_t i = 0; i < count; ++i)
        v.push_back(Div(i == 0 ? r[i] : int16_t(r[i]), 10));
    return v;
}

// The values function must return as many numbers as channels says: ExpectedDataFile compares its
// size with the program's channel count, and the test compares CHNUM with channels.
struct CodeCase {
    int code;
    uint32_t channels;
    std::function<std::vector<int32_t>(int)> raw;
    // What a record and a sample become.
    std::function<std::vector<float>(const std::vector<int32_t>&)> values;
    // Null for a code without sampling, 97 here; the test checks it twice, once to give the
    // profile samples and once to end before the sampling stage.
    std::function<std::vector<float>(const std::vector<int32_t>&)> sampleValues;
    bool dewPoint = false;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << "device code " << c.code;
}

std::vector<CodeCase> Cases() {
    // Gives four values whatever the code, and narrower codes use the leading ones. The third runs
    // from -12 to -6 over the seven records, so the sign is exercised: -1.2 to -0.6.
    const auto th = [](int i) { return std::vector<int32_t>{253 + i, 456 - i, -12 + i, 77}; };
    const auto tenths = [](size_t n) { return [n](const std::vector<int32_t>& r) { return Tenths(r, n); }; };
    const auto withDew = [](const std::vector<int32_t>& r) {
        // The third raw value is dropped and the dew point of the two floats takes its place,
        // which is why code 1 sets dewPoint and still counts three channels.
        const float t = Div(r[0], 10), h = Div(int16_t(r[1]), 10);
        return std::vector<float>{t, h, DewPoint(t, h)};
    };
    const auto eight = [](int i) { return std::vector<int32_t>{215 + i, 456, -5, 6, 7, 8, 9, 10}; };
    return {
        {1, 3, th, withDew, withDew, true}, {8, 3, th, tenths(3), tenths(3)},
        {66, 3, th, tenths(3), tenths(3)},  {69, 4, th, tenths(4), tenths(4)},
        {76, 2, th, tenths(2), tenths(2)},  {79, 2, th, tenths(2), tenths(2)},
        {97, 8, eight, tenths(8), nullptr}, {107, 2, th, tenths(2), tenths(2)},
        {144, 2, th, tenths(2), tenths(2)}, {146, 1, th, tenths(1), tenths(1)},
    };
}

const std::vector<std::vector<int32_t>> kSamples = {{253, 456, 120, 7}, {-15, 400, 0, 1}, {300, 500, 99, -2}};

std::vector<GridEdit> EditsFor(int code) {
    // Each entry is a grid row, the text typed and the text shown afterwards. They differ where
    // the pane rounds to one decimal: 0.74 becomes 0.7, which WriteAndReadBack later finds in the
    // logger as offset 7, in tenths.
    std::vector<GridEdit> e = {{106, "Edited logger", "Edited logger"},
                               {113, "1", "1"},
                               {114, "300", "300"},
                               {120, "60", "60"},
                               {126, "450", "450"},
                               {127, "-25", "-25"},
                               {151, "0.74", "0.7"}};
    if (code == 76) e.push_back({248, "45", "45"});
    if (code == 97) e.push_back({172, "-1.25", "-1.3"});
    if (code == 66 || code == 8) e.push_back({148, "123", "123"});
    return e;
}

class K792PaneFixture : public LoggerFrameTest {
  protected:
    void SetUp() override {
        LoggerFrameTest::SetUp();
        // The real reply times: a loaded machine must not make requests resend.
        frame->m_linkTimeScale = 1.0;
    }
    // The pane's device-type choice lasts the run: later tests of the same
    // program start without it.
    void TearDown() override {
        gInfo.m_nK792DeviceIndex = 0;
        LoggerFrameTest::TearDown();
    }
    // The requests without the resends of one.
    std::vector<uint8_t> DistinctCodes() const {
        // Folds neighbouring repeats only: Q, W, W, S becomes Q, W, S, while a code that returns
        // after another one stays. A resend on a slow machine therefore passes, but a wrong order
        // does not.
        std::vector<uint8_t> codes = RequestCodes();
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        return codes;
    }
    // Hides the base method of the same name, so the base has to be named in the call. Null is
    // possible until the pane exists, so tests check for it first.
    CPropertiesPane* Pane() { return LoggerFrameTest::Pane(IDP_SETUP_K792); }
    // Reads column 1, the value. Neither the pane nor the row is checked, so both must exist
    // before this is called.
    QString Shown(int id) { return Pane()->Grid()->Row(id)->text(1); }
    void Type(int id, const QString& text, const QString& shown) {
        TypeIntoGrid(Pane()->Grid(), id, text, shown);
    }
    // Picks an option of a list item in its drop-down; moving on commits it.
    void Pick(int id, const QString& option) {
        QTreeWidget* tree = Pane()->Grid()->Tree();
        QTreeWidgetItem* row = Pane()->Grid()->Row(id);
        ASSERT_NE(row, nullptr) << id;
        tree->setCurrentItem(row, 1);
        tree->editItem(row, 1);
        auto* combo = qobject_cast<QComboBox*>(tree->indexWidget(tree->currentIndex()));
        ASSERT_NE(combo, nullptr) << "no list for " << id;
        // An option that is not in the list makes findText return -1, which clears the choice; the
        // row then does not take the asked text and the wait at the end reports it.
        combo->setCurrentIndex(combo->findText(option));
        tree->setCurrentItem(Pane()->Grid()->Row(106), 1);
        EXPECT_TRUE(RunUntil([&] { return row->text(1) == option; }, 3000)) << row->text(1).toStdString();
    }
    // Types the edits, writes them and reads them back.
    void WriteAndReadBack(int code) {
        const std::vector<GridEdit> edits = EditsFor(code);
        for (const GridEdit& e : edits)
            Type(e.id, e.typed, e.shown);
        // Clears what typing may have said, so the wait below counts two new events from here: the
        // confirmation, answered through okAnswers, and the result.
        prompts.Take();
        prompts.okAnswers = 1;
        Pane()->WriteButton()->click();
        ASSERT_TRUE(RunUntil([&] { return prompts.events.size() >= prompts.mark + 2; }, 30000));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(prompts.Take(),
                  std::vector<QString>({"D:\r\nAre you sure to synchronize the configuration to the logger?",
                                        "F:Successfully setup the logger."}));
        const sim::SimProfile written = logger->Profile();
        // A resent write would count as a second one, which is why the table test stretches the
        // reply times before coming here.
        EXPECT_EQ(written.configWrites, 1);
        EXPECT_EQ(written.deviceName, "Edited logger");
        EXPECT_EQ(written.sampleInterval, 1);
        EXPECT_EQ(written.logInterval, 300u);
        EXPECT_EQ(written.chHigh[0], 450);
        EXPECT_EQ(written.chLow[0], -25);
        EXPECT_EQ(written.offsets[0], 7);
        ReadBack(Pane(), edits);
        EXPECT_EQ(prompts.Take(), std::vector<QString>());
    }
};

class K792Loggers : public K792PaneFixture, public ::testing::WithParamInterface<CodeCase> {
  protected:
    // Every request here is answered and its answer ends the wait, so a
    // long reply time costs nothing; on a loaded machine a late answer is
    // then neither resent (a second write, a second acknowledgement) nor
    // given up (the delete is sent once). The download ends by its quiet
    // time and sampling runs at its period: those run at real time.
    static constexpr double kPatientLink = 4.0;
};

TEST_P(K792Loggers, ConnectDownloadDeleteAndSample) {
    const CodeCase& c = GetParam();
    sim::SimProfile profile = sim::DefaultProfile(LOGGER_K792);
    profile.deviceCode = c.code;
    profile.records = Records(7, c.raw);
    profile.logCount = 7;
    if (c.sampleValues) profile.samples = kSamples;
    gInfo.m_bShowDewPoint = c.dewPoint;

    // Connect: the working mode first, then the properties into the pane.
    frame->m_linkTimeScale = kPatientLink;
    ASSERT_TRUE(Connect(profile));
    const std::vector<uint8_t> unitRead = {'Q', 'W', 'S', '`'};
    // Drops the last code for the devices other than 146: those end at Q, W, S, and 146 goes on to
    // '`'.
    const std::vector<uint8_t> conversation(unitRead.begin(), unitRead.end() - (c.code == 146 ? 0 : 1));
    // Done when its last request is answered.
    ASSERT_TRUE(RunUntil(
        [&] {
            // Waits for the outcome and not just the sending: the last code of the conversation is
            // out and answered, the link is idle and the name row is filled. Empty is tested
            // before back(), and the pane before Shown, which needs it.
            const auto sent = logger->Requests();
            return !sent.empty() && sent.back().code == conversation.back() && sent.back().answered &&
                   Idle() && Pane() && !Shown(106).isEmpty();
        },
        30000));
    EXPECT_EQ(DistinctCodes(), conversation);
    const auto requests = logger->Requests();
    const auto mode =
        std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.code == 'W'; });
    ASSERT_NE(mode, requests.end());
    EXPECT_EQ(mode->bytes[15], 2); // asked, not set: standby
    EXPECT_EQ(gInfo.PROP_PANE_TYPE, LOGGER_K792);
    EXPECT_EQ(gInfo.CHNUM, c.channels);
    EXPECT_EQ(gInfo.m_opState, 2);
    EXPECT_EQ(frame->StatusBarPanes()->PaneText(4), "STANDBY");
    ASSERT_NE(Pane(), nullptr);
    EXPECT_TRUE(frame->PaneManager().IsVisible(IDP_SETUP_K792));
    EXPECT_EQ(Shown(106), "Simulated logger");
    EXPECT_EQ(Shown(109), QString::fromStdString(profile.serial));
    EXPECT_EQ(gInfo.m_sampleInterval, profile.sampleInterval);
    EXPECT_EQ(uint32_t(gInfo.m_logInterval), profile.logInterval);
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    WriteAndReadBack(c.code);

    // Download: 'Y', 'Z', then the package stream.
    frame->m_linkTimeScale = 1.0;
    logger->ClearRequests();
    QStringList before = DataFiles();
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:\r\nSuccess."}));
    EXPECT_EQ(DistinctCodes(), std::vector<uint8_t>({'Y', ']'}));
    std::vector<Expected> expected;
    for (int i = 0; i < 7; ++i)
        expected.push_back({QString::asprintf("2024030510%02d00", i).toLatin1(), c.values(c.raw(i))});
    ASSERT_EQ(gInfo.LOGNUM, 7u);
    EXPECT_EQ(NewDataFile(before), ExpectedDataFile(expected));
    EXPECT_FALSE(frame->LinkTimer(TIMER_DOWNLOAD)->isActive());
    EXPECT_EQ(gInfo.m_expectedReply, 0);

    // Delete, guarded by the confirmation value.
    frame->m_linkTimeScale = kPatientLink;
    prompts.answers.push_back(QMessageBox::Yes);
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DEL_AUTO));
    ASSERT_TRUE(RunUntil([&] { return prompts.events.size() >= prompts.mark + 2; }, 30000));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"Q:Do you want to Delete all logs from memory?",
                                                    "F:Succeeded to delete old logs"}));
    EXPECT_TRUE(logger->Profile().records.empty());
    EXPECT_EQ(gInfo.m_expectedReply, 0);

    if (!c.sampleValues) return;
    frame->m_linkTimeScale = 1.0;
    const QDateTime t0(QDate(2025, 6, 1), QTime(12, 0, 0));
    int stamps = 0;
    // Each call moves the clock on by one second, so the file matches only if the program asks for
    // the time exactly once per stored sample, in order.
    frame->m_realtimeClock = [&] { return t0.addSecs(stamps++); };
    before = DataFiles();
    ASSERT_TRUE(frame->RunCommand(ID_COMM_REALTIME));
    ASSERT_TRUE(RunUntil([&] { return gInfo.LOGNUM >= 3; }, 10000));
    // Counted while sampling still runs, as more than three may be in by now. With five stored,
    // entries 3 and 4 are expected to equal the third sample.
    const int stored = int(gInfo.LOGNUM); // the last sample repeats
    ASSERT_TRUE(frame->RunCommand(ID_COMM_STOPREAL));
    std::vector<Expected> sampled;
    for (int k = 0; k < stored; ++k)
        sampled.push_back({t0.addSecs(k).toString("yyyyMMddhhmmss").toLatin1(),
                           c.sampleValues(kSamples[std::min<size_t>(size_t(k), 2)])});
    EXPECT_EQ(NewDataFile(before), ExpectedDataFile(sampled));
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
}

INSTANTIATE_TEST_SUITE_P(ByDeviceCode, K792Loggers, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::to_string(info.param.code); });

class K792Replies : public K792PaneFixture {
  protected:
    // An acknowledgement as the handler sees it: n bytes with the code set and the status at byte
    // 15. The length is a parameter because the printer replies below come as 120 bytes.
    std::vector<uint8_t> Ack(uint8_t code, uint8_t status, int n = 21) {
        return ReplyFixture(n, code).U8(15, status).Bytes();
    }
};

// The profile is given no records here, so the opening 'Y' must lead to the message and not to the
// ']' that follows it in a full download.
TEST_F(K792Replies, ATwentyOneByteZWithStatusZeroEndsWithNoLogsAndSendsNothingMore) {
    sim::SimProfile profile = sim::DefaultProfile(LOGGER_K792);
    ASSERT_TRUE(Connect(profile));
    ASSERT_TRUE(Settled());
    logger->ClearRequests();
    const QStringList before = DataFiles();
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:No logs."}));
    RunUntil([] { return false; }, 1500); // time for any request that should not come
    EXPECT_EQ(DistinctCodes(), std::vector<uint8_t>({'Y'}));
    EXPECT_EQ(DataFiles(), before);
    EXPECT_FALSE(frame->LinkTimer(TIMER_DOWNLOAD)->isActive());
    EXPECT_EQ(gInfo.m_expectedReply, 0);
}

TEST_F(K792Replies, TheUnitModelsReadTheirUnitAfterThePropertiesAndSendItAfterAWrite) {
    sim::SimProfile profile = sim::DefaultProfile(LOGGER_K792);
    profile.deviceCode = 147;
    profile.tempUnit = 0;
    ASSERT_TRUE(Connect(profile));
    ASSERT_TRUE(RunUntil([&] { return RequestCodes().size() >= 4; }, 5000));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(DistinctCodes(), std::vector<uint8_t>({'Q', 'W', 'S', '`'}));
    EXPECT_EQ(gInfo.m_tempUnit, 0);
    EXPECT_EQ(gInfo.CHTYPES[0], CHTYPE_TEMP_F);
    EXPECT_EQ(gInfo.CHTYPES[1], CHTYPE_TEMP_F);
    EXPECT_EQ(gInfo.CHUNIT[1], ChannelTextsForType(CHTYPE_TEMP_F).unit);
    // The configuration write's acknowledgement sends the unit; its own
    // acknowledgement ends the write.
    logger->ClearRequests();
    // Set before the acknowledgement is fed, because the 'V' makes the program send 'b' with this
    // value in byte 15. No configuration write was sent in this test: the reply alone starts the
    // step.
    gInfo.m_tempUnit = 1;
    Feed(Ack('V', 1));
    ASSERT_TRUE(RunUntil([&] { return !prompts.events.empty(); }, 5000));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"F:Successfully setup the logger."}));
    EXPECT_EQ(DistinctCodes(), std::vector<uint8_t>({'b'}));
    EXPECT_EQ(logger->Requests()[0].bytes[15], 1);
    EXPECT_EQ(logger->Profile().tempUnit, 1);
}

TEST_F(K792Replies, ARefusedWorkingModeIsSaidAndNotTaken) {
    Pretend(LOGGER_K792, 1, 2);
    // State and pane text are given known values first, so that a refusal can be seen to leave
    // them as they were.
    gInfo.m_opState = 2;
    frame->StatusBarPanes()->SetPaneText(4, "STANDBY");
    frame->SendStateCommand(1); // a start is asked
    // Status 0 refuses: the message appears, the wait ends and the asked state 1 is not taken
    // over. With status 1, further down, the same reply sets the state and the text LOG.
    Feed(Ack('X', 0));
    EXPECT_EQ(prompts.Take(),
              std::vector<QString>({"A:Failed to set recorder working mode, please try again! code 10."}));
    EXPECT_EQ(gInfo.m_opState, 2);
    EXPECT_EQ(frame->StatusBarPanes()->PaneText(4), "STANDBY");
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    // Asked again: an answer to the start already refused would come late.
    frame->SendStateCommand(1);
    Feed(Ack('X', 1));
    EXPECT_EQ(gInfo.m_opState, 1);
    EXPECT_EQ(frame->StatusBarPanes()->PaneText(4), "LOG");
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
}

TEST_F(K792Replies, ALateModeReplyLeavesTheNextRequestWaiting) {
    Pretend(LOGGER_K792, 1, 2);
    gInfo.m_workMode = 2;
    ASSERT_TRUE(frame->SendRequest(PropertyReadRequest().request, PropertyReadRequest().wait));
    // An 'X' arrives while the property read waits for 'T'. It must neither stop the reply timer
    // nor clear the expected code, or the property reply would have nothing waiting for it.
    Feed(Ack('X', 1));
    EXPECT_TRUE(frame->LinkTimer(TIMER_REPLY)->isActive());
    EXPECT_EQ(gInfo.m_expectedReply, 'T');
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
}

TEST_F(K792Replies, EveryFamilyOfThePaneTakesTheAcknowledgements) {
    for (int family : {LOGGER_K792, LOGGER_K792_C, LOGGER_K792_D}) {
        SCOPED_TRACE(family);
        Pretend(family, 1, 2);
        gInfo.m_expectedReply = 's';
        Feed(Ack('s', 2));
        EXPECT_EQ(prompts.Take(),
                  std::vector<QString>({"A:Failed to delete recorder data, please try again"}));
        EXPECT_EQ(gInfo.m_expectedReply, 0);
        // Four replies go in before one Take, so the comparison also fixes their order. The last
        // one carries the property reply's code, 'T', but has 150 bytes, and gives code 08.
        Feed(Ack('V', 1));
        Feed(Ack('V', 0));
        Feed(Ack(0x9A, 1));
        Feed(ReplyFixture(150, 'T').Bytes()); // a length no layout has
        EXPECT_EQ(prompts.Take(),
                  std::vector<QString>(
                      {"F:Successfully setup the logger.", "A:Communication errorr, code 09.",
                       "F:Successfully restore factory setting.", "A:Communication errorr, code 08."}));
    }
}

TEST_F(K792Replies, AZWhileADeleteWaitsConfirmsTheDeleteAndStartsNoDownload) {
    Pretend(LOGGER_K792_C, 1, 2);
    // Leaves a request waiting that a 'Z' answers. In this state the reply has to be read as the
    // delete's confirmation, not as a download's answer that leads to asking for packages.
    ASSERT_TRUE(frame->SendRequest({CMD_DOWNLOAD_PAGED, SerialRule::Device, {}},
                                   {TIMER_REPLY, 1300, std::nullopt, 2}));
    Feed(Ack('Z', 1));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"F:Succeeded to delete old logs"}));
    EXPECT_NE(gInfo.m_txFrame[FRAME_CODE_OFFSET], CMD_NEXT_PACKAGE);
    EXPECT_NE(gInfo.m_expectedReply, '^');
    // Nothing waits: a stray 'Z' does nothing.
    Feed(Ack('Z', 1));
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    EXPECT_NE(gInfo.m_txFrame[FRAME_CODE_OFFSET], CMD_NEXT_PACKAGE);
}

// A code-69 logger of the four-channel kinds the user names: the choice
// sets the channel kinds, and the write lays out all four channels.
TEST_F(K792PaneFixture, TheDeviceTypeChoiceSelectsTheLayoutOfCode69) {
    sim::SimProfile profile = sim::DefaultProfile(LOGGER_K792);
    profile.deviceCode = 69;
    profile.areas["k792.narrow"] = {};
    ASSERT_TRUE(Connect(profile));
    ASSERT_TRUE(RunUntil([&] { return RequestCodes().size() >= 3; }, 5000));
    ASSERT_TRUE(Settled());
    ASSERT_NE(Pane(), nullptr);
    // The text's leading 7 is the index expected in gInfo. The choice alone changes channel 1 to
    // Celsius, before anything is read again.
    Pick(32913, "7.K792-ET4-TTTT");
    EXPECT_EQ(gInfo.m_nK792DeviceIndex, 7);
    EXPECT_EQ(gInfo.CHTYPES[1], CHTYPE_TEMP_C);
    EXPECT_EQ(gInfo.CHUNIT[1], ChannelTextsForType(CHTYPE_TEMP_C).unit);
    // Read again with the choice: the four channels' limits and offsets.
    Pane()->ReadButton()->click();
    ASSERT_TRUE(RunUntil([&] { return logger->Requests().size() >= 4; }, 5000));
    ASSERT_TRUE(Settled());
    // Row 149 belongs to the fourth channel, index 3, so its showing that channel's limit proves
    // that the four-channel layout was read.
    EXPECT_EQ(Shown(149), QString::number(profile.chHigh[3]));
    Type(149, "77", "77");
    Type(154, "-0.3", "-0.3");
    prompts.Take();
    prompts.okAnswers = 1;
    Pane()->WriteButton()->click();
    ASSERT_TRUE(RunUntil([&] { return prompts.events.size() >= prompts.mark + 2; }, 5000));
    EXPECT_EQ(prompts.Take().back(), "F:Successfully setup the logger.");
    EXPECT_EQ(logger->Profile().chHigh[3], 77);
    EXPECT_EQ(logger->Profile().offsets[3], -3);
    EXPECT_EQ(logger->Requests().back().bytes.size(), 96u);
    EXPECT_EQ(Shown(32913), "7.K792-ET4-TTTT"); // kept across refreshes
}

// A logger that refuses the working mode: the user is told, the state is
// not taken and no property read follows.
TEST_F(K792PaneFixture, ARefusedModeAtConnectingIsSaid) {
    sim::SimProfile profile = sim::DefaultProfile(LOGGER_K792);
    profile.areas["k792.refuseMode"] = {};
    ASSERT_TRUE(Connect(profile));
    ASSERT_TRUE(RunUntil([&] { return !prompts.events.empty(); }, 5000));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(prompts.Take(),
              std::vector<QString>({"A:Failed to set recorder working mode, please try again! code 10."}));
    // No 'S' follows 'W', which shows that the property read depends on the mode being accepted.
    EXPECT_EQ(DistinctCodes(), std::vector<uint8_t>({'Q', 'W'}));
    EXPECT_NE(frame->StatusBarPanes()->PaneText(4), "STANDBY");
}

TEST_F(K792Replies, SetupRepliesFillTheFieldsAndReachTheOpenDialogs) {
    Pretend(LOGGER_K792, 1, 2);
    DialogSink gsm, gprs, printer;
    // Replies reach the dialogs through these gInfo fields. The sinks live on this test's stack,
    // so the fields are set back to null at the end.
    gInfo.m_hGsmDlg = &gsm;
    gInfo.m_hGprsDlg = &gprs;
    gInfo.m_hGprsPrintDlg = &printer;
    gInfo.m_nGprsPortWidth = 5;

    gInfo.m_expectedReply = 0x8B;
    // The phone numbers sit in 20-byte fields from byte 19, so at 19, 39 and 59. The middle one is
    // left unset and must come out empty, with the third still in its own place.
    Feed(ReplyFixture(84, 0x8B)
             .U8(15, 1)
             .U16(16, 1800)
             .Text(19, 20, "13912345678")
             .Text(59, 20, "110")
             .Bytes());
    EXPECT_EQ(gInfo.m_nGsmAlarmInterval, 1800);
    EXPECT_EQ(gInfo.m_strGsmPhone[0], "13912345678");
    EXPECT_EQ(gInfo.m_strGsmPhone[1], "");
    EXPECT_EQ(gInfo.m_strGsmPhone[2], "110");
    EXPECT_EQ(gInfo.m_expectedReply, 0);

    // In the 89-byte form the port has five bytes, 48 to 52, and the APN starts at 53.
    Feed(ReplyFixture(89, 0x8F)
             .U8(15, 1)
             .Text(16, 32, "gprs.example.org")
             .Text(48, 5, "50000")
             .Text(53, 31, "cmnet")
             .Bytes());
    EXPECT_EQ(gInfo.m_strGprsIp, "gprs.example.org");
    EXPECT_EQ(gInfo.m_strGprsPort, "50000");
    EXPECT_EQ(gInfo.m_strGprsApn, "cmnet");
    EXPECT_EQ(frame->m_bNetLayout85, 0);
    // The 85-byte form has a four-byte port, 48 to 51, so the APN starts at 52; m_bNetLayout85
    // records which of the two forms came last.
    Feed(ReplyFixture(85, 0x8F).U8(15, 1).Text(16, 32, "a").Text(48, 4, "8080").Text(52, 28, "b").Bytes());
    EXPECT_EQ(gInfo.m_strGprsPort, "8080");
    EXPECT_EQ(frame->m_bNetLayout85, 1);

    for (uint8_t code : {0x85, 0x89, 0x95})
        Feed(Ack(code, 1, 120));
    EXPECT_EQ(prompts.Take(), std::vector<QString>());

    // A refused read tells the user and nothing to the dialog.
    Feed(Ack(0x8B, 0));
    // Here 0x89 has 21 bytes and status 0 and is reported as a failed GPRS read; the 120-byte one
    // above went to the printer dialog.
    Feed(Ack(0x89, 0));
    Feed(Ack(0x8F, 0));
    EXPECT_EQ(prompts.Take(),
              std::vector<QString>({"D:\r\nFailed to get GSM setup information. Please try again!",
                                    "D:\r\nFailed to get GPRS setup information. Please try again!",
                                    "D:\r\nFailed to get GPRS setup information. Please try again!"}));

    // Checked after the refused replies as well, so the single entry shows that the refusal did
    // not reach the dialog.
    EXPECT_EQ(gsm.received, (std::vector<std::vector<int>>{{WM_GSM_INFO, 9, 9}}));
    EXPECT_EQ(gprs.received, (std::vector<std::vector<int>>{{WM_GPRS_INFO, 9, 9}, {WM_GPRS_INFO, 9, 9}}));
    EXPECT_EQ(printer.received, (std::vector<std::vector<int>>{
                                    {WM_GPRS_PRINT_REPLY, 0x85, 1},
                                    {WM_GPRS_PRINT_REPLY, 0x89, 2},
                                    {WM_GPRS_PRINT_REPLY, 0x95, 3},
                                }));
    gInfo.m_hGsmDlg = nullptr;
    gInfo.m_hGprsDlg = nullptr;
    gInfo.m_hGprsPrintDlg = nullptr;
}

} // namespace
