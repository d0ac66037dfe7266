// Reply handling in the started program: the family-2 time-sync chain, a
// download that stops midway, real-time samples at a change of day and at
// the table's capacity, family 17's repeats, replies that arrive while a
// handler's dialog is open, and the K468 VA dialog messages.
#include "ReplyFixture.h"
#include "support/DialogSink.h"
#include "support/LoggerFrameFixture.h"

#include "app/StatusBar.h"
#include "replies/DialogReply.h"
#include "setup/CommProgressDlg.h"

#include <cstring>

namespace {

// The tests set up gInfo by hand, feed finished replies to the frame and then look at the record
// table, the prompts and the saved files.
class RepliesFrameTest : public LoggerFrameTest {
  protected:
    // Puts the program into the sampling state without sending a request. These are the values a
    // family-12 sample sets when it starts sampling by itself. The stored day is not touched.
    void StartSampling() {
        gInfo.m_bRealtime = 1;
        gInfo.m_opState = 4;
        gInfo.LOGNUM = 0;
    }
    // The family-1 sample of 31 bytes.
    std::vector<uint8_t> Sample(int t) { return ReplyFixture(31, 'h').U32(16, t).U16(20, 456).Bytes(); }

    QDateTime now;
    void UseClock() {
        // The lambda reads the member at each call, so a test moves the time on by assigning to
        // now. It must be set before the first sample is fed.
        frame->m_realtimeClock = [this] { return now; };
    }
};

TEST_F(RepliesFrameTest, Family2ConfigurationWriteGoesOnToIntervalAndClock) {
    sim::SimProfile p = sim::DefaultProfile(LOGGER_VR295);
    // The logger's own interval differs from the 9 set below, so the request shows which of the
    // two was sent.
    p.sampleInterval = 7;
    ASSERT_TRUE(Connect(p));
    prompts.Take();
    // Drops the requests made while connecting, so that the list checked below starts with the
    // write.
    logger->ClearRequests();
    gInfo.m_sampleInterval = 9; // the refresh interval the pane holds
    // A block the logger takes: logging interval 60 s, everything else zero.
    std::vector<uint8_t> block(45, 0);
    block[0] = 0x01;
    // Offset 40 counts from the start of the frame, and the block begins at byte 15 of it, hence
    // index 25.
    block[40 - 15] = 60;
    ASSERT_TRUE(frame->SendRequest({CMD_WRITE_CONFIG, SerialRule::Device, block},
                                   {TIMER_REPLY, 2600, REPLY_WRITE_CONFIG, 2}));
    ASSERT_TRUE(RunUntil([&] { return !prompts.events.empty(); }, 8000));
    EXPECT_EQ(prompts.Take(),
              std::vector<QString>({"I:Success to synchronize all the configuration (including time)!"}));
    const auto requests = logger->Requests();
    // Only the first request is sent by the test. The reply to 'U' sets off the interval request
    // ']', and its reply the clock request '['.
    ASSERT_EQ(RequestCodes(), std::vector<uint8_t>({'U', ']', '['}));
    // After the serial QS00000001 and the code 5d come 01 and then the interval 9 as four bytes,
    // low byte first.
    EXPECT_EQ(sim::Hex(requests[1].bytes), "01 16 7b 28 51 53 30 30 30 30 30 30 30 31 5d 01 09 00 00 00 "
                                           "56 29 7d 7e 04");
    // For the clock request only the length and the validity are checked, not the time it carries.
    EXPECT_EQ(requests[2].bytes.size(), 28u);
    EXPECT_TRUE(requests[2].Valid());
    // At the end of the chain no reply may be awaited, no timer may run and the progress window
    // must be gone.
    EXPECT_EQ(gInfo.m_expectedReply, 0);
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    EXPECT_FALSE(frame->CommProgress()->isVisible());
}

TEST_F(RepliesFrameTest, Family2IntervalRefusedEndsTheChainVisibly) {
    Pretend(LOGGER_VR295, 2, 1);
    frame->SendSetConfigAfterTimeSync();
    EXPECT_EQ(frame->CommProgress()->Text(), "Begin to set new configuration to the logger...");
    // A reply's code is the request's plus one: ']' is answered by '^', as 'U' is by 'V' and '['
    // by '\\'.
    EXPECT_EQ(gInfo.m_expectedReply, '^');
    ASSERT_TRUE(frame->LinkTimer(TIMER_REPLY)->isActive());
    // Byte 15 is the result, and 0 means refused. The clock request must not follow, and the timer
    // and window must not stay behind.
    Feed(ReplyFixture(21, '^').U8(15, 0).Bytes());
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"E:COMM error!"}));
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    EXPECT_FALSE(frame->CommProgress()->isVisible());
    // An interval read of 24 bytes changes nothing.
    gInfo.m_sampleInterval = 3;
    Feed(ReplyFixture(24, 0x60).U8(15, 1).U8(16, 30).Bytes());
    EXPECT_EQ(gInfo.m_sampleInterval, 3);
}

TEST_F(RepliesFrameTest, PackagesThatStopComingEndTheDownloadWithWhatArrived) {
    sim::SimProfile p = sim::DefaultProfile(LOGGER_VR536_B);
    // Nine records a minute apart, in hundredths: 25.30 at 10:00 up to 25.38 at 10:08. Three go
    // into a package, so two packages bring six, the last of them at 10:05.
    for (int i = 0; i < 9; ++i)
        p.records.push_back({sim::PackTime(2024, 3, 5, 10, i, 0), {2530 + i, 0, 0, 0}});
    p.stopAfterPackages = 2; // of 3
    ASSERT_TRUE(Connect(p));
    prompts.Take();
    // Taken before the download so that NewDataFile can tell the new file from those already
    // there.
    const QStringList before = DataFiles();
    ASSERT_TRUE(frame->RunCommand(ID_LOG_DOWN_AUTO));
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"P:Download incomplete. Logs saved: 6"}));
    EXPECT_EQ(gInfo.LOGNUM, 6u);
    const QByteArray file = NewDataFile(before);
    ASSERT_FALSE(file.isEmpty());
    // The records close the file: the last is 10:05 with 25.35.
    const qsizetype record = 14 + 4 * 4;
    // A saved record is 14 digits of time followed by one 4-byte float per channel, here 14 + 4 *
    // 4 = 30 bytes.
    EXPECT_EQ(file.mid(file.size() - record, 14), "20240305100500");
    float last = 0;
    // Copied byte by byte, because the float need not be aligned within the file's data.
    std::memcpy(&last, file.constData() + file.size() - record + 14, 4);
    EXPECT_FLOAT_EQ(last, 25.35f);
    EXPECT_FALSE(frame->LinkTimer(TIMER_DOWNLOAD)->isActive());
    EXPECT_EQ(RequestCodes().back(), 'W'); // asked once: the packages came
}

TEST_F(RepliesFrameTest, ASampleOfANewDaySavesThePreviousDaysTable) {
    Pretend(LOGGER_VR536, 5, 2);
    StartSampling();
    UseClock();
    now = QDateTime(QDate(2025, 3, 4), QTime(23, 59, 58));
    Feed(Sample(100));
    EXPECT_EQ(frame->windowTitle(), "Realtime - Quenda"); // the chart redrawn as real-time data
    now = now.addSecs(1);
    Feed(Sample(101));
    EXPECT_EQ(gInfo.m_nRealtimeDay, 4);
    EXPECT_TRUE(DataFiles().isEmpty());
    now = QDateTime(QDate(2025, 3, 5), QTime(0, 0, 5));
    // The order matters: the old table is saved and emptied first, and only then is this sample
    // stored, so it becomes row 0 and is not in the file.
    Feed(Sample(102));
    // The date and the minutes in the name come from the last record saved, not from the sample
    // that caused the save.
    ASSERT_EQ(DataFiles(), QStringList({"QT20250107_20250304_2359.qnda"}));
    const QByteArray saved = home.Read("Logfiles/" + DataFiles()[0]);
    // The record count is a 32-bit number at byte 29, low byte first.
    EXPECT_EQ(saved.mid(29, 4), QByteArray("\x02\x00\x00\x00", 4)); // two records
    // With two channels a record takes 14 + 2 * 4 = 22 bytes, so the last 44 bytes hold both
    // records and start with the first.
    EXPECT_EQ(saved.right(2 * 22).left(14), "20250304235958");
    EXPECT_EQ(gInfo.LOGNUM, 1u);
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[0], 14), "20250305000005");
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[0][0], 10.2f);
    EXPECT_EQ(gInfo.m_nRealtimeDay, 0); // set again by the next sample
    now = now.addSecs(1);
    Feed(Sample(103));
    // With the stored day at 0 this sample saves nothing and only notes day 5, although a record
    // is already in the table.
    EXPECT_EQ(gInfo.m_nRealtimeDay, 5);
    EXPECT_EQ(gInfo.LOGNUM, 2u);
    // A save at the change of day happens without any message.
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
}

TEST_F(RepliesFrameTest, ADayWhoseSaveFailsStaysInTheTable) {
    home.Write("blocked", "a file where the data folder should be");
    // The base folder is the name of a plain file, so no data file can be created below it.
    gInfo.m_strBaseDir = home.File("blocked/");
    Pretend(LOGGER_VR536, 5, 2);
    StartSampling();
    UseClock();
    now = QDateTime(QDate(2025, 3, 4), QTime(23, 59, 59));
    Feed(Sample(100));
    now = QDateTime(QDate(2025, 3, 5), QTime(0, 0, 1));
    Feed(Sample(101));
    // The failed save must not cost any data: the old row stays and the new sample goes in behind
    // it, so the table now spans two days.
    EXPECT_EQ(gInfo.LOGNUM, 2u);
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[0], 14), "20250304235959");
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[1], 14), "20250305000001");
    ASSERT_EQ(prompts.events.size(), 1u);
    EXPECT_TRUE(prompts.events[0].startsWith("D:\r\n Save Failed.")) << prompts.events[0].toStdString();
    // Told once: the next sample of the same day does not try again.
    now = now.addSecs(1);
    Feed(Sample(102));
    // A stored day still at 4 would make DecideRealtimeDay ask for a save again at each sample,
    // with a message each time.
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    EXPECT_EQ(prompts.events.size(), 1u);
}

TEST_F(RepliesFrameTest, AFullTableEndsSamplingAndIsSaved) {
    Pretend(LOGGER_VR536, 5, 2);
    StartSampling();
    UseClock();
    now = QDateTime(QDate(2025, 3, 4), QTime(10, 0, 0));
    // Started only so that the test can see sampling stop it.
    frame->SetTimer(TIMER_REALTIME, 1000);
    // The stored day equals the clock's, which keeps the change of day from saving the table
    // first.
    gInfo.m_nRealtimeDay = 4;
    for (uint32_t r = 0; r < uint32_t(MAX_LOGS) - 1; ++r) {
        std::memcpy(gInfo.LOGTIME[r], "20250304090000", 14);
        gInfo.LOGDATA[r][0] = 1.0f;
        gInfo.LOGDATA[r][1] = 2.0f;
    }
    // One row is left free. The next sample fills it, and the one after that finds no room.
    gInfo.LOGNUM = uint32_t(MAX_LOGS) - 1;
    Feed(Sample(250)); // the last row
    EXPECT_EQ(gInfo.LOGNUM, uint32_t(MAX_LOGS));
    // Filling the last row does not save yet; the table is saved by the first sample that no
    // longer fits.
    EXPECT_TRUE(DataFiles().isEmpty());
    now = now.addSecs(1);
    Feed(Sample(251));
    // The sample that found no room is dropped. The count must not pass MAX_LOGS, the size of the
    // table.
    EXPECT_EQ(gInfo.LOGNUM, uint32_t(MAX_LOGS));
    EXPECT_EQ(gInfo.m_bRealtime, 0);
    EXPECT_EQ(gInfo.m_opState, 2);
    EXPECT_FALSE(frame->LinkTimer(TIMER_REALTIME)->isActive());
    ASSERT_EQ(DataFiles(), QStringList({"QT20250107_20250304_1000.qnda"}));
    const QByteArray saved = home.Read("Logfiles/" + DataFiles()[0]);
    int32_t count = 0;
    std::memcpy(&count, saved.constData() + 29, 4);
    EXPECT_EQ(count, MAX_LOGS);
    // The last saved record is the one from 10:00:00, not the dropped one a second later.
    EXPECT_EQ(saved.right(22).left(14), "20250304100000");
    EXPECT_EQ(prompts.Take(),
              std::vector<QString>({"I:The record table is full. Real-time sampling has stopped and "
                                    "the logs were saved."}));
}

TEST_F(RepliesFrameTest, Family17StoresOneOfTwoEqualSamplesInASecond) {
    Pretend(LOGGER_K468T8, 50, 2);
    // Two decimals make the second channel show 123.40 for the stored 1234 tenths; the first
    // channel keeps one decimal.
    gInfo.CHDECIMAL[1] = 2;
    StartSampling();
    UseClock();
    now = QDateTime(QDate(2025, 3, 4), QTime(10, 0, 0));
    const auto sample = ReplyFixture(37, 'h').U16(16, 60001).U16(18, 1234).Bytes();
    Feed(sample);
    // The second sample gives the same time and the same readings as text, so it is taken for a
    // repeat and not stored.
    Feed(sample);
    EXPECT_EQ(gInfo.LOGNUM, 1u);
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[0][0], -553.5f);
    EXPECT_EQ(frame->StatusBarPanes()->PaneText(2), "2025-03-04 10:00:00");
    EXPECT_EQ(frame->StatusBarPanes()->PaneText(3), "-553.5 C");
    EXPECT_EQ(frame->StatusBarPanes()->PaneText(4), "123.40 C");
    now = now.addSecs(1);
    Feed(sample);
    EXPECT_EQ(gInfo.LOGNUM, 2u);
    // The text kept for the comparison begins with the time, which is why equal readings a second
    // later count as a new sample.
    EXPECT_EQ(frame->m_strLastSampleText, "2025-03-04 10:00:01-553.5 C123.40 C");
}

TEST_F(RepliesFrameTest, AK468VALongSampleStartsSamplingByItself) {
    Pretend(LOGGER_K468VA, 51, 4);
    // Five old records and a state other than sampling: the sample must clear the table before it
    // is stored, which leaves a count of 1 and not 6.
    gInfo.LOGNUM = 5;
    gInfo.m_opState = 2;
    UseClock();
    now = QDateTime(QDate(2025, 3, 4), QTime(10, 0, 0));
    // 37 bytes is the length at which family 12 starts by itself. The value is in ten-thousandths,
    // so 12345 reads as 1.2345.
    Feed(ReplyFixture(37, 'h').U32(16, 12345).Bytes());
    EXPECT_EQ(gInfo.LOGNUM, 1u);
    EXPECT_EQ(gInfo.m_bRealtime, 1);
    EXPECT_EQ(gInfo.m_opState, 4);
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[0][0], 1.2345f);
    // A family without real-time replies ignores the same reply.
    Pretend(LOGGER_K468T2, 39, 2);
    Feed(ReplyFixture(37, 'h').U32(16, 12345).Bytes());
    EXPECT_EQ(gInfo.LOGNUM, 1u);
}

TEST_F(RepliesFrameTest, RepliesDuringAHandlersDialogWaitUntilItReturns) {
    Pretend(LOGGER_VR295_B, 37, 2);
    prompts.okAnswers = 0; // Cancel: nothing is deleted
    size_t eventsWhileOpen = 0;
    // The question after the configuration write is open while the
    // logger's clock and delete replies arrive.
    prompts.onMessageDialog = [&] {
        // These replies arrive while the handler of the 'V' reply is still waiting for its dialog.
        // Handled at once, they would put their own messages on top of the open question.
        Feed(ReplyFixture(21, '\\').U8(15, 1).Bytes());
        Feed(ReplyFixture(21, 'Z').U8(15, 0).Bytes());
        eventsWhileOpen = prompts.events.size();
        prompts.onMessageDialog = nullptr;
    };
    Feed(ReplyFixture(21, 'V').U8(15, 1).Bytes());
    EXPECT_EQ(eventsWhileOpen, 1u); // only the question
    // The waiting replies are handled in the order they came, after the question: the clock's
    // success first, then the refused delete.
    EXPECT_EQ(prompts.Take(),
              std::vector<QString>({"D:Successfully to set new configuration to the logger.\r\nWould "
                                    "you like to delete all the logs from the logger?",
                                    "F:Success to setup time!", "A:COMM error ,code:03."}));
    // Nothing may be left in the queue and the busy mark must be off, or later replies would be
    // held back.
    EXPECT_EQ(frame->m_replyDelivery.Waiting(), 0u);
    EXPECT_FALSE(frame->m_replyDelivery.Busy());
}

TEST_F(RepliesFrameTest, ManualRecordsOfFamily1AreOnePackage) {
    Pretend(LOGGER_VR536, 5, 2);
    gInfo.LOGNUM = 0;
    gInfo.PGECUL = 0;
    Feed(ReplyFixture(25, '\\').U8(15, 1).Bytes()); // too short: passed over
    EXPECT_NE(gInfo.m_strProgressText, "\r\nNo MANU logs.");
    // 26 bytes is the length of a package without records, the shortest one that is accepted.
    Feed(ReplyFixture(26, '\\').U8(15, 1).U16(16, 1).U16(18, 1).Bytes());
    EXPECT_EQ(gInfo.m_strProgressText, "\r\nNo MANU logs.");
    EXPECT_TRUE(DataFiles().isEmpty());

    // Each record takes 15 bytes from byte 21 on: the time at its start, the first value 4 bytes
    // in and the second 8 bytes in. So the second record begins at 21 + 15 = 36. Byte 20 holds the
    // number of records.
    auto package = ReplyFixture(26 + 2 * 15, '\\').U8(15, 1).U16(16, 1).U16(18, 1).U8(20, 2);
    package.U32(21, sim::PackTime(2024, 3, 5, 10, 0, 0)).U32(25, -15).U16(29, 456);
    package.U32(36, sim::PackTime(2024, 3, 5, 10, 1, 0)).U32(40, 253).U16(44, 400);
    Feed(package.Bytes());
    EXPECT_EQ(gInfo.LOGNUM, 2u);
    EXPECT_EQ(gInfo.m_strProgressText, "\r\nSuccess.");
    // The name carries 10:01, the time of the second and last record.
    ASSERT_EQ(DataFiles(), QStringList({"QT20250107_20240305_1001.qnda"}));
    const QByteArray saved = home.Read("Logfiles/" + DataFiles()[0]);
    float values[2] = {};
    // The last 8 bytes of the file are the two floats of the last record, 253 and 400 tenths.
    std::memcpy(values, saved.constData() + saved.size() - 8, 8);
    EXPECT_FLOAT_EQ(values[0], 25.3f);
    EXPECT_FLOAT_EQ(values[1], 40.0f);
}

TEST_F(RepliesFrameTest, K468VARepliesReachTheOpenSetupDialog) {
    Pretend(LOGGER_K468VA, 51, 4);
    DialogSink dialog;
    // gInfo holds a bare pointer to a local object, so it has to be cleared before the test ends.
    gInfo.m_hVaSetupDlg = &dialog;
    frame->ReadVaConfig();
    ASSERT_TRUE(frame->LinkTimer(TIMER_REPLY)->isActive());
    // The high end of the range is in thousandths, so 2500 becomes 2.5. The unit is also taken as
    // the channel's title.
    Feed(ReplyFixture(81, 0xA7).Text(16, 3, "V").U16(38, 2500).Bytes());
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
    EXPECT_FALSE(frame->CommProgress()->isVisible());
    EXPECT_EQ(gInfo.CHUNIT[0], "V");
    EXPECT_EQ(gInfo.CHTITLE[0], "V");
    EXPECT_DOUBLE_EQ(gInfo.m_vaMeasureHigh[0], 2.5);
    Feed(ReplyFixture(21, 0xA5).U8(15, 0).Bytes());
    // The dialog gets a code of its own for each outcome, given twice: 0xB1 for the configuration
    // read and 0xB3 for the reply with result 0.
    EXPECT_EQ(dialog.received,
              (std::vector<std::vector<int>>{{WM_VA_REPLY, 0xB1, 0xB1}, {WM_VA_REPLY, 0xB3, 0xB3}}));
    gInfo.m_hVaSetupDlg = nullptr;
    Feed(ReplyFixture(21, 0xA5).U8(15, 1).Bytes()); // no dialog open: nobody is told
    EXPECT_EQ(dialog.received.size(), 2u);
}

TEST_F(RepliesFrameTest, SyncOffersTheDeleteWhenTheOptionIsOn) {
    Pretend(LOGGER_VR536, 5, 2);
    gInfo.m_bShowDeleteDialog = 1;
    Feed(ReplyFixture(21, 'V').U8(15, 1).Bytes());
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"D:Synchronization set successfully!"}));
    // The question comes after the success message, so it is the last dialog run.
    EXPECT_EQ(prompts.dialogsRun.back(), "QuendaDeleteModeDlg"); // the delete's own question
    gInfo.m_bShowDeleteDialog = 0;
    const size_t dialogs = prompts.dialogsRun.size();
    Feed(ReplyFixture(21, 'V').U8(15, 0).Bytes());
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"D:ERROR004: Failed, please try again."}));
    // The one additional dialog is the error message itself; no delete question follows it.
    EXPECT_EQ(prompts.dialogsRun.size(), dialogs + 1);
}

TEST_F(RepliesFrameTest, AClockReplyCountsOnlyWhileTheClockIsSet) {
    Pretend(LOGGER_K468T8, 50, 2);
    // Without a clock request under way this reply is passed over in silence. In family 1 the same
    // code carries the manual records instead.
    Feed(ReplyFixture(21, '\\').U8(15, 1).Bytes());
    EXPECT_EQ(prompts.Take(), std::vector<QString>());
    // Marks the clock as being set, so the same reply now counts and also stops the reply timer.
    frame->SendTimeSync();
    Feed(ReplyFixture(21, '\\').U8(15, 1).Bytes());
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"F:Success to setup time!"}));
    EXPECT_FALSE(frame->LinkTimer(TIMER_REPLY)->isActive());
}

TEST_F(RepliesFrameTest, AK247ReplyLeavesNoLayoutVariantOfAnEarlierLogger) {
    Pretend(LOGGER_K247_B, 25, 1);
    // Stands for a variant left behind by a logger that was connected before.
    gInfo.m_nK247SubType = 10;
    Feed(ReplyFixture(76, 'T').Bytes()); // passed over
    EXPECT_EQ(gInfo.m_nK247SubType, 10);
    // A reply of 74 bytes is accepted. Byte 40 holds 25, the device type given to Pretend, and the
    // variant goes back to 0.
    Feed(ReplyFixture(74, 'T').U8(40, 25).Bytes());
    EXPECT_EQ(gInfo.m_nK247SubType, 0);
    EXPECT_EQ(gInfo.PROP_PANE_TYPE, LOGGER_K247_B);
    Feed(ReplyFixture(64, 'T').Bytes()); // refused: the variant stays
    EXPECT_EQ(prompts.Take(), std::vector<QString>({"A:COMM error,code 05."}));
}

} // namespace
