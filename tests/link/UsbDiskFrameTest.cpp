// The USB-disk logger in the started program, through the fake disk:
// connect, download to a data file, faults, unplugging, settings and probe.

#include "link/UsbDiskFrame.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "base/GlobalInfo.h"
#include "link/UsbDiskDevice.h"
#include "records/DataFileFormat.h"
#include "support/EventLoopWait.h"
#include "support/FakeUsbDisk.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Starts the whole program for each test in a temporary folder, with a fake disk as its transport.
// Tests give commands to the main frame, then look at gInfo, the recorded prompts, the files in
// Logfiles and the bytes in disk->Written(). The disk is shared with the frame, so a fault or an
// unplugging set by a test acts on the running program.
class UsbDiskFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed time zone keeps local times the same on every machine. tzset makes the C library
        // take up the changed variable, and both come before the program starts.
        setenv("TZ", "UTC", 1);
        tzset();
        UseTestProgramFolder(home);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(theApp.InitInstance({"quenda"}));
        disk->info.serial = "HT20250001";
        disk->info.name = "Freezer 3";
        disk->info.deviceType = 31;
        disk->info.model = {'V', '1', '.', '0', '2'};
        disk->info.sampleInterval = 10;
        disk->info.logInterval = 60;
        disk->info.tempUnit = 1;
        disk->info.startOption = 1;
        disk->info.startValue = 600;
        // Limits and offsets are in tenths: 305 stands for 30.5 and -100 for -10.0.
        disk->info.highTenths = {305, 800};
        disk->info.lowTenths = {-100, 200};
        disk->info.offsetTenths = {5, -12};
        // 14 records travel as packages of 6, 6 and 2, so losing the third leaves 12. Channel 1
        // runs from -2.5 to 6.6 and so covers both signs.
        for (int k = 0; k < 14; ++k) {
            UsbDiskRecord r;
            r.time = PackedTime::FromWord(PackUsbTime(2025, 12, 15, 8, k, 30));
            r.ch1Tenths = int16_t(-25 + 7 * k);
            r.ch2Tenths = int16_t(455 + k);
            disk->records.push_back(r);
        }
        Frame()->SetUsbDiskTransport(disk);
    }
    void TearDown() override { StopProgram(); }

    CMainFrame* Frame() const { return MainFrame(); }

    // Runs the download as the menu does and keeps the dialog's last text.
    void Download() {
        // The script is queued first because the dialog comes up inside OnLogDownAuto. A dialog of
        // another class is rejected and leaves ended and shownText as they were.
        prompts.dialogScripts.push_back([this](QDialog* d) {
            auto* dlg = qobject_cast<CMsgDlg*>(d);
            if (!dlg) return int(QDialog::Rejected);
            // The OK button is enabled once the download is over, whether it went well or not. The
            // wait runs for up to 10 seconds; on a timeout ended is false and the tests stop
            // there.
            ended = RunUntil([dlg] { return dlg->m_btnOK->isEnabled(); }, 10000);
            shownText = gInfo.m_strProgressText; // the dialog shows it with plain line ends
            return int(QDialog::Accepted);
        });
        Frame()->OnLogDownAuto();
    }

    // Sorted by name. The fault test takes the last entry as the file just written, so names have
    // to sort in the order of writing.
    QStringList DataFiles() const {
        return QDir(home.File("Logfiles")).entryList({"*.qnda"}, QDir::Files, QDir::Name);
    }

    // The data file the first n records of the disk make.
    QByteArray ExpectedFile(uint32_t n) const {
        // Both arrays have 14 entries, so n may not be larger. The first n are filled anew on each
        // call, and recordCount passes the same n on.
        static RecordTime times[14];
        static RecordValues values[14];
        for (uint32_t i = 0; i < n; ++i) {
            const UsbDiskRecord& r = disk->records[i];
            r.time.ToText(times[i]);
            values[i][0] = float(r.ch1Tenths) / 10.0f;
            values[i][1] = float(r.ch2Tenths) / 10.0f;
        }
        DataFileSource s;
        // The name is filled with zero bytes to 24: nine characters and 15 zeros.
        s.head.deviceName = QByteArray("Freezer 3").leftJustified(24, '\0');
        s.head.firmware = "V1.02";
        s.head.diagramMode = 4; // temperature and humidity: one strip each
        s.head.deviceType = 31;
        s.head.serial = "HT20250001";
        s.channelCount = 2;
        // Names and units are read from gInfo at the time of the call, so this has to run while
        // the program that set them is up.
        s.channels[0] = {0, gInfo.CHNAME[0], gInfo.CHUNIT[0], 1};
        s.channels[1] = {1, gInfo.CHNAME[1], gInfo.CHUNIT[1], 1};
        s.times = times;
        s.values = values;
        s.recordCount = n;
        return EncodeDataFile(s, DataFileLayout::Marked);
    }

    // Declared first and therefore destroyed last, so the folder outlives the recorder and this
    // fixture's hold on the disk.
    TempProgramFolder home;
    PromptsRecorder prompts;
    std::shared_ptr<FakeUsbDisk> disk = std::make_shared<FakeUsbDisk>();
    QString shownText;
    bool ended = false;
};

TEST_F(UsbDiskFrame, ConnectReadsTheLoggerAndDownloadWritesTheDataFile) {
    Frame()->RunCommand(ID_LOG_CONNECT);
    ASSERT_EQ(gInfo.m_bUsbDiskPresent, 1);
    EXPECT_EQ(prompts.Texts().back(), "Connect USB Success");
    EXPECT_EQ(Frame()->m_bConnected, 1);
    EXPECT_EQ(gInfo.PROP_PANE_TYPE, LOGGER_USB_DISK);
    EXPECT_EQ(gInfo.CHNUM, 2u);
    EXPECT_STREQ(gInfo.m_deviceName, "Freezer 3");
    // The same 305 tenths end up twice: as the whole number 30 here and with the fraction in
    // m_chHighF.
    EXPECT_EQ(gInfo.m_chHigh[0], 30);
    EXPECT_FLOAT_EQ(gInfo.m_chHighF[0], 30.5f);

    Download();
    ASSERT_TRUE(ended);
    EXPECT_EQ(shownText, "\r\nSuccess.");
    ASSERT_EQ(DataFiles().size(), 1u);
    EXPECT_EQ(home.Read("Logfiles/" + DataFiles()[0]), ExpectedFile(14));
    EXPECT_EQ(gInfo.LOGNUM, 14u);
    EXPECT_EQ(gInfo.m_bDownloading, 0);
}

// One fault, the exact text the dialog must end with, and how many records reach the data file.
// With saved at 0 no file may appear. The setter is a plain function pointer, so its lambda can't
// capture.
struct FrameFault {
    const char* name;
    void (*set)(FakeUsbDisk::Faults&);
    const char* text;
    uint32_t saved;
};

TEST_F(UsbDiskFrame, FaultsEndWithTheirTextAndKeepWhatArrived) {
    // In the first two cases packages 1 and 2 arrive, which gives 2 * 6 = 12 records, and a second
    // line with that count follows the error. In the third nothing arrives, so that line is
    // absent.
    const FrameFault cases[] = {
        {"last package always bad CRC",
         [](FakeUsbDisk::Faults& f) { f.badCrcPackage = 3, f.badCrcTimes = 99; },
         "\r\n data packet download exception...\r\nDownload incomplete. Logs saved: 12", 12},
        {"disk gone mid-download", [](FakeUsbDisk::Faults& f) { f.goneAfterOpens = 2; },
         "\r\n USB communication anomaly...\r\nDownload incomplete. Logs saved: 12", 12},
        {"first package refused", [](FakeUsbDisk::Faults& f) { f.notDeliveredPackage = 1; },
         "\r\n no data...", 0},
    };
    Frame()->RunCommand(ID_LOG_CONNECT);
    ASSERT_EQ(gInfo.m_bUsbDiskPresent, 1);
    int files = 0;
    for (const FrameFault& c : cases) {
        disk->faults = {};
        c.set(disk->faults);
        // The connect read took one open; the download's opens count from here.
        if (disk->faults.goneAfterOpens > 0) disk->faults.goneAfterOpens += disk->Opens();
        Download();
        ASSERT_TRUE(ended) << c.name;
        EXPECT_EQ(shownText, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(shownText.contains("Success"), false) << c.name;
        // The cases share one folder, so files add up: 1 after the first case, 2 after the second,
        // still 2 after the third.
        if (c.saved > 0) ++files;
        EXPECT_EQ(DataFiles().size(), size_t(files)) << c.name;
        if (c.saved > 0) {
            EXPECT_EQ(home.Read("Logfiles/" + DataFiles().back()), ExpectedFile(c.saved)) << c.name;
        }
        disk->faults = {};
    }
}

TEST_F(UsbDiskFrame, InformationWithBadCrcIsNotTaken) {
    UseOnlyTestPorts(Frame());
    disk->faults.badInfoCrc = true;
    gInfo.PROP_PANE_TYPE = LOGGER_NONE; // the record outlives earlier tests
    Frame()->RunCommand(ID_LOG_CONNECT);
    EXPECT_EQ(gInfo.m_bUsbDiskPresent, -2);
    ASSERT_FALSE(prompts.Texts().empty());
    // The first prompt is checked, not the last, because the connect command may go on and show
    // others.
    EXPECT_EQ(prompts.Texts().front(), "\n CRC error");
    EXPECT_NE(gInfo.PROP_PANE_TYPE, LOGGER_USB_DISK);
}

TEST_F(UsbDiskFrame, DownloadWithoutTheDiskSaysSo) {
    Frame()->RunCommand(ID_LOG_CONNECT);
    disk->attached = false;
    // Called directly instead of through Download(), since the failure is expected as a prompt
    // before any progress dialog.
    Frame()->OnLogDownAuto();
    EXPECT_EQ(prompts.Texts().back(), "Failed to open datalog device!");
    EXPECT_TRUE(DataFiles().isEmpty());
}

TEST_F(UsbDiskFrame, UnpluggingDisconnects) {
    Frame()->RunCommand(ID_LOG_CONNECT);
    ASSERT_EQ(Frame()->m_bConnected, 1);
    disk->attached = false;
    // No command is given here: the program has to notice the loss while its event loop runs, and
    // RunUntil keeps that loop going for up to 5 seconds.
    EXPECT_TRUE(
        RunUntil([this] { return Frame()->m_bConnected == 0 && gInfo.m_bUsbDiskPresent == 0; }, 5000));
}

TEST_F(UsbDiskFrame, SettingsAreCheckedThenWritten) {
    Frame()->RunCommand(ID_LOG_CONNECT);
    QString invalidText;
    prompts.dialogScripts.push_back([&](QDialog* d) {
        invalidText = qobject_cast<CMsgDlg*>(d)->m_strMsg;
        return int(QDialog::Accepted);
    });
    // 60 equals the log interval, which has to be larger, so the check refuses it. The count of
    // writes taken next proves that refused settings send nothing.
    gInfo.m_sampleInterval = 60;
    const size_t writesBefore = disk->Written().size();
    Frame()->WriteUsbDiskSettings();
    EXPECT_EQ(invalidText,
              "Configuration is invalid.\r\n1.  Log interval must be more than Sampling interval.");
    EXPECT_EQ(disk->Written().size(), writesBefore);

    gInfo.m_sampleInterval = 10;
    Frame()->WriteUsbDiskSettings();
    EXPECT_EQ(prompts.Texts().back(), "Successful synchronous configuration");
    const std::vector<uint8_t> sent = disk->Written().back();
    UsbDiskSettings expected = UsbDiskSettingsFromDevice();
    std::vector<uint8_t> built = BuildUsbDiskSettingsRecord(expected, QDateTime::currentDateTime());
    // 48 bytes of content and two of CRC, for start option 1 with its four-byte start value.
    ASSERT_EQ(sent.size(), 50u);
    // Everything but the clock and the CRC; the limits keep their tenths.
    EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + 22, built.begin()));
    // Bytes 22 to 28 hold the clock, which can differ between the two builds, and the last two
    // hold the CRC, which depends on it. The CRC is therefore checked on its own below.
    EXPECT_TRUE(std::equal(sent.begin() + 29, sent.end() - 2, built.begin() + 29));
    // 305 is 0x0131 and goes out low byte first, so 0x31 comes at 36 and 0x01 after it. Whole
    // degrees would have given 300, or 0x2C.
    EXPECT_EQ(sent[36], 0x31); // 30.5 as 305
    EXPECT_EQ(sent[14], 'V');
    EXPECT_TRUE(UsbDiskFrameCrcValid(sent));

    disk->faults.refuseWrites = true;
    Frame()->WriteUsbDiskSettings();
    EXPECT_EQ(prompts.Texts().back(), "Failed to write setting information");
}

TEST_F(UsbDiskFrame, ProbeCommandWritesTheProbeCode) {
    Frame()->RunCommand(ID_LOG_CONNECT);
    Frame()->RunCommand(ID_USBDISK_PROBE);
    EXPECT_EQ(prompts.Texts().back(), "Successful synchronous configuration");
    // The probe record carries the model of the connected logger, here V1.02.
    EXPECT_EQ(disk->Written().back(), BuildUsbDiskProbeRecord({'V', '1', '.', '0', '2'}));
    disk->attached = false;
    Frame()->RunCommand(ID_USBDISK_PROBE);
    EXPECT_EQ(prompts.Texts().back(), "Failed to open datalog device!");
}

} // namespace
