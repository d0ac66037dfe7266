// The VR295, K468T2 and USB-disk panes in the real main frame, offscreen:
// filled from the logger, edited in the grid, written, read back the same.
// The serial loggers are the simulator behind a pseudo-terminal, the
// USB-disk logger the fake disk.
#include "link/UsbDiskFrame.h"
#include "support/FakeUsbDisk.h"
#include "support/LoggerFrameFixture.h"

#include "BlockFields.h"

namespace {

class BasicPaneFrame : public LoggerFrameTest {
  protected:
    // Typing valid values must raise no prompt. The first Take drops older ones, so the check at
    // the end sees those from these edits alone.
    void TypeAll(CPropertiesPane* pane, const std::vector<GridEdit>& edits) {
        prompts.Take();
        for (const GridEdit& e : edits)
            TypeIntoGrid(pane->Grid(), e);
        EXPECT_EQ(prompts.Take(), std::vector<QString>{});
    }

    // Write, with OK to the question.
    std::vector<QString> Write(CPropertiesPane* pane, const std::function<bool()>& done) {
        prompts.Take();
        // Two are allowed so that a further question after the first does not stop the write.
        prompts.okAnswers = 2;
        pane->WriteButton()->click();
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one. After a timeout the caller still gets the prompts so far.
        EXPECT_TRUE(RunUntil(done, 8000));
        EXPECT_TRUE(Settled());
        return prompts.Take();
    }
};

// Kept without the "D:" that the recorded prompts carry in front; the comparisons add it.
const QString kQuestion = "Are you sure to set new configuration to the logger?";

TEST_F(BasicPaneFrame, VR295FilledEditedWrittenReadBack) {
    // Both families use the same pane, and each pass starts with a fresh profile and ends with a
    // disconnect.
    for (int family : {LOGGER_VR295, LOGGER_VR295_B}) {
        SCOPED_TRACE(family);
        sim::SimProfile p = sim::DefaultProfile(family);
        p.deviceName = "Walk-in 2";
        ASSERT_TRUE(Connect(p));
        CPropertiesPane* pane = Pane(IDP_SETUP_VR295);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(frame->PaneManager().IsVisible(IDP_SETUP_VR295));
        EXPECT_EQ(Shown(pane, 106), "Walk-in 2");
        EXPECT_EQ(Shown(pane, 126), "40"); // from the identify reply
        EXPECT_EQ(Shown(pane, 118), "No delay");
        // Row 120 holds the delay and is hidden while row 118 says "No delay"; the end of the test
        // checks that it has appeared.
        EXPECT_TRUE(pane->Grid()->Row(120)->isHidden());

        // Row 118 comes before row 120, so that the delay is typed after the start option it
        // belongs to has been chosen.
        const std::vector<GridEdit> edits = {
            {106, "Edited 295", "Edited 295"},
            {114, "300", "300"},
            {126, "45", "45"},
            {127, "-5", "-5"},
            {151, "0.74", "0.7"},
            {118, "Delay to Start", "Delay to Start"},
            {120, "900", "900"},
        };
        TypeAll(pane, edits);
        const std::vector<QString> shown = Write(pane, [&] { return logger->Profile().configWrites == 1; });
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0], "D:" + kQuestion);
        // Further prompts after the question are not fixed here; they must just not speak of an
        // error.
        for (const QString& m : shown)
            EXPECT_FALSE(m.contains("error", Qt::CaseInsensitive)) << m.toStdString();

        const sim::SimProfile written = logger->Profile();
        EXPECT_EQ(written.deviceName, "Edited 295");
        EXPECT_EQ(written.logInterval, 300u);
        // "0.74" is shown as 0.7 and kept in tenths as 7.
        EXPECT_EQ(written.offsets[0], 7);
        EXPECT_EQ(written.identifyLimits[0], 45);
        EXPECT_EQ(written.identifyLimits[1], -5);
        // The start option, then the delay with its low byte first: 0x84 + 0x03 * 256 = 132 + 768
        // = 900, the seconds typed into row 120.
        EXPECT_EQ(written.areas.at("start"), (sim::Bytes{1, 0x84, 0x03, 0, 0}));

        ReadBack(pane, edits);
        EXPECT_FALSE(pane->Grid()->Row(120)->isHidden());
        Disconnect();
    }
}

// A violation lists under its heading and nothing is sent.
TEST_F(BasicPaneFrame, VR295ViolationsSendNothing) {
    ASSERT_TRUE(Connect(sim::DefaultProfile(LOGGER_VR295)));
    CPropertiesPane* pane = Pane(IDP_SETUP_VR295);
    ASSERT_NE(pane, nullptr);
    // The default profile has a high limit of 40, so a low limit of 60 breaks the order of the
    // two. The grid accepts the text, and the rule is applied at Write.
    TypeIntoGrid(pane->Grid(), 127, "60", "60");
    // Connecting has already sent requests, so the test compares with this count instead of
    // expecting an empty list.
    const size_t before = logger->Requests().size();
    // The question comes first even for invalid values; the violation follows once it is answered
    // with OK.
    const std::vector<QString> shown = Write(pane, [&] { return prompts.events.size() - prompts.mark >= 2; });
    EXPECT_EQ(shown,
              (std::vector<QString>{"D:" + kQuestion, "D:Configuration is invalid.\r\n1. Temperature Low "
                                                      "Limit need Less than Temperature High Limit."}));
    // Keeps the event loop running a while longer, so that a request sent late would still be
    // counted.
    RunFor(300);
    EXPECT_EQ(logger->Requests().size(), before);
    EXPECT_EQ(logger->Profile().configWrites, 0);
}

TEST_F(BasicPaneFrame, K468T2FilledEditedWrittenReadBack) {
    sim::SimProfile p = sim::DefaultProfile(LOGGER_K468T2);
    p.model = "K468-T2A";
    ASSERT_TRUE(Connect(p));
    CPropertiesPane* pane = Pane(IDP_SETUP_K468T2);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Shown(pane, 108), "K468-T2A");
    EXPECT_EQ(Shown(pane, 107), "2 channel temp.");
    EXPECT_EQ(Shown(pane, 176), "Inlet");
    // Column 0 is the row's label, column 1 its value. Here the label is checked.
    EXPECT_EQ(pane->Grid()->Row(177)->text(0), "Name2");
    ASSERT_NE(pane->ExtraButton(), nullptr);

    // "-0.26" becomes "-0.3", rounded to the nearest tenth and not cut to -0.2, and is kept as -3
    // below. The second channel name has 15 characters, one less than the name refused at the end.
    const std::vector<GridEdit> edits = {
        {106, "Edited T2", "Edited T2"},
        {108, "T2-NEW", "T2-NEW"},
        {113, "5", "5"},
        {114, "300", "300"},
        {151, "-0.26", "-0.3"},
        {118, "Timing to Start", "Timing to Start"},
        {120, "170000", "170000"},
        {176, "Cold in", "Cold in"},
        {177, "Fifteen chars!!", "Fifteen chars!!"},
    };
    TypeAll(pane, edits);
    EXPECT_EQ(Write(pane, [&] { return logger->Profile().configWrites == 1; }),
              (std::vector<QString>{"D:" + kQuestion, "F:Synchronization set successfully"}));
    const sim::SimProfile written = logger->Profile();
    EXPECT_EQ(written.model, "T2-NEW");
    EXPECT_EQ(written.offsets[0], -3);
    // Each channel name has a slot of 16 bytes, so the second one starts at byte 16.
    EXPECT_EQ(sim::TextAt(written.areas.at("names"), 16, 16), "Fifteen chars!!");

    ReadBack(pane, edits);

    // A name the logger cannot hold is refused at Write, numbered by its channel.
    TypeIntoGrid(pane->Grid(), 177, "Sixteen chars!!!", "Sixteen chars!!!");
    EXPECT_EQ(
        Write(pane, [&] { return prompts.events.size() - prompts.mark >= 2; }),
        (std::vector<QString>{"D:" + kQuestion, "D:channel-2. Invalid configuration.The channel name  is "
                                                "invalid, and it must be in [1,16] Byte"}));
    // Still 1 from the first write: the refused one never reached the logger.
    EXPECT_EQ(logger->Profile().configWrites, 1);
}

// The logger's settings message as the protocol lays it out, kept by the
// fake disk as the logger would keep it.
void KeepSettings(FakeUsbDisk& disk, const std::vector<uint8_t>& m) {
    // Guards the fixed positions read below, the last of which ends at byte 47. A failed ASSERT
    // leaves this function alone; the calling test goes on.
    ASSERT_EQ(m.size(), 50u);
    ASSERT_EQ(m[2], 0x12);
    // Reads two bytes with their sign, which negative limits and offsets need, and narrows the
    // result to the type of the lists below.
    auto i16 = [&](int at) { return int16_t(sim::SignedAt(m, at, 2)); };
    disk.info.name = sim::TextAt(m, 3, 10);
    disk.info.sampleInterval = m[19];
    disk.info.logInterval = uint16_t(sim::SignedAt(m, 20, 2));
    disk.info.tempUnit = m[29];
    disk.info.repeatStart = m[30];
    disk.info.startOption = m[31];
    // The information answer carries the start parameter as the message did.
    disk.info.startValue = sim::SignedAt(m, 32, 4);
    // The message goes channel by channel, high then low: 36 and 38 for the first, 40 and 42 for
    // the second. The disk keeps highs and lows in separate lists, so the positions are picked
    // crosswise.
    disk.info.highTenths = {i16(36), i16(40)};
    disk.info.lowTenths = {i16(38), i16(42)};
    disk.info.offsetTenths = {i16(44), i16(46)};
}

TEST_F(BasicPaneFrame, UsbDiskFilledEditedWrittenReadBack) {
    auto disk = std::make_shared<FakeUsbDisk>();
    // Limits and offsets are in tenths, so the offset -12 appears as "-1.2" in row 152. With start
    // option 1, the start value 600 is the delay shown in row 120.
    disk->info = {.serial = "HT20250777",
                  .name = "Freezer 9",
                  .deviceType = 31,
                  .model = {'V', '1', '.', '0', '3'},
                  .sampleInterval = 10,
                  .logInterval = 60,
                  .tempUnit = 1,
                  .workState = 1,
                  .startOption = 1,
                  .startValue = 600,
                  .highTenths = {305, 800},
                  .lowTenths = {-100, 200},
                  .offsetTenths = {5, -12}};
    // The disk has to be in place before the connect command, which then finds it without a serial
    // line.
    frame->SetUsbDiskTransport(disk);
    frame->RunCommand(ID_LOG_CONNECT);
    ASSERT_EQ(gInfo.m_bUsbDiskPresent, 1);
    CPropertiesPane* pane = Pane(IDP_SETUP_PDFDATA);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(frame->PaneManager().IsVisible(IDP_SETUP_PDFDATA));
    EXPECT_EQ(Shown(pane, 106), "Freezer 9");
    EXPECT_EQ(Shown(pane, 267), "Standby");
    EXPECT_EQ(Shown(pane, 118), "Delay to Start");
    EXPECT_EQ(Shown(pane, 120), "600");
    EXPECT_EQ(Shown(pane, 152), "-1.2");

    // The start option in row 118 is chosen before its temperatures go into row 266. That one row
    // holds both, parted by a semicolon, and each is shown with one decimal: "2.5;8" becomes
    // "2.5;8.0".
    const std::vector<GridEdit> edits = {
        {106, "Lab 7", "Lab 7"},
        {113, "5", "5"},
        {32912, "120", "120"},
        {268, "Repeat Start And Stop", "Repeat Start And Stop"},
        {118, "Temp Between Start", "Temp Between Start"},
        {266, "2.5;8", "2.5;8.0"},
        {126, "35", "35"},
        {151, "0.74", "0.7"},
    };
    TypeAll(pane, edits);
    EXPECT_EQ(Write(pane, [&] { return prompts.events.size() - prompts.mark >= 2; }),
              (std::vector<QString>{"D:Are you sure to set new configuration to the logger,will delete data?",
                                    "F:Successful synchronous configuration"}));
    // The check for an empty list protects back(), which picks the last message sent.
    const std::vector<std::vector<uint8_t>> written = disk->Written();
    ASSERT_FALSE(written.empty());
    const std::vector<uint8_t>& m = written.back();
    EXPECT_EQ(m[31], 5);
    // In tenths, 8.0 is 80 and 2.5 is 25. Together the two values take the four bytes that hold a
    // single number for other start options, and KeepSettings copies them as one.
    EXPECT_EQ(sim::SignedAt(m, 32, 2), 80); // the second temperature first
    EXPECT_EQ(sim::SignedAt(m, 34, 2), 25);
    EXPECT_EQ(sim::SignedAt(m, 36, 2), 350);
    EXPECT_EQ(sim::SignedAt(m, 44, 2), 7);
    // Moves the written settings into the disk's information, so that the following read has the
    // new values to answer with.
    KeepSettings(*disk, m);

    // The extra condition waits for a prompt, as this read announces its success; the next line
    // takes that message and checks that it is the only one.
    ReadBack(pane, edits, [&] { return prompts.events.size() > prompts.mark; });
    EXPECT_EQ(prompts.Take(), std::vector<QString>{"F:Successful property acquisition"});
    EXPECT_FALSE(pane->Grid()->Row(266)->isHidden());
}

} // namespace
