// The setup dialogs in the real main frame, offscreen, against simulated
// loggers: the command opens the dialog, Read fills it, an edit is written
// (the simulator checks the layout and keeps it), and a second Read shows
// it; a logger that stays silent ends with the no-reply text.
#include "base/Secrets.h"
#include "setup/CaliDlg.h"
#include "setup/CalibrateCO2.h"
#include "setup/GprsDlg.h"
#include "setup/GprsPrintDlg.h"
#include "setup/GsmDlg.h"
#include "setup/K468VASetupDlg.h"
#include "support/LoggerFrameFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the dialogs through the frame's own commands and compares what the user is shown with the
// bytes the simulated logger recorded. A test connects first, then RunDialog queues a script and
// runs the command; the script clicks buttons and reads fields while the dialog is open, and the
// recorded requests are examined once it has closed. Press waits for a message, while ClickUntil
// waits for a condition on the dialog's fields. The global gInfo carries the connection and
// calibration state from one dialog to the next, so it is reset where a test depends on it.
const QString kNoReply = "E:The logger did not reply. Please check the connection and try again.";

class SetupDialogsFrameTest : public LoggerFrameTest {
  protected:
    // gInfo is global and outlives a test. If a password counted as accepted were left over from
    // an earlier test, no password dialog would open, and a script queued by TypePassword would be
    // run by some later dialog instead.
    void SetUp() override {
        LoggerFrameTest::SetUp();
        gInfo.m_bCaliReadOk = 0;
        gInfo.m_bCaliSyncOk = 0;
    }

    // Leaves the logger idle and the recorder emptied, so what a test sees next comes from its own
    // dialog. False means that the connection failed or that the test already has a fatal failure.
    bool ConnectTo(int family, int code) {
        if (!Connect(family, code)) return false;
        // On a loaded machine a resent read's late answer would stop the
        // reply timer of the dialog's request under test.
        Quiet();
        // A failed ASSERT inside a helper returns from that helper only, so it has to be asked for
        // here. It also reports an ASSERT that failed earlier in the same test, which makes the
        // next connection of a loop return false.
        if (HasFatalFailure()) return false;
        gInfo.m_opState = 2; // the logger is in standby
        // The result is dropped on purpose: the call is there to take away what connecting had
        // shown.
        prompts.Take();
        return true;
    }

    // Runs test connected afresh to each logger with the GSM, GPRS and
    // printer settings.
    void ForEachNetworkLogger(const std::function<void()>& test) {
        // Family and device code. The three differ in how they confirm writes, which the printer
        // test for groups 2 and 3 relies on.
        const std::pair<int, int> loggers[] = {{LOGGER_K792, 1}, {LOGGER_GAS, 56}, {LOGGER_DMP_V5, 98}};
        for (const auto& [family, code] : loggers) {
            SCOPED_TRACE(family);
            Disconnect();
            if (!ConnectTo(family, code)) {
                // Ends the loop, so the loggers after this one are not tried. A fatal failure in
                // an earlier pass arrives here too, because ConnectTo then returns false.
                ADD_FAILURE() << "no connection";
                return;
            }
            test();
        }
    }

    // Runs the dialog of command id; script runs while it is open.
    template <class Dlg> void RunDialog(int id, std::function<void(Dlg&)> script) {
        // Shows that a dialog really came up. Without it, a command that opened nothing would skip
        // the script and its checks, and the test would pass.
        bool ran = false;
        // Must be queued before the command runs, because the command returns only after the
        // dialog has closed. For the same reason the lambda may capture the locals by reference.
        prompts.dialogScripts.push_back([&](QDialog* d) {
            auto* dlg = qobject_cast<Dlg*>(d);
            EXPECT_NE(dlg, nullptr);
            if (dlg) script(*dlg);
            ran = true;
            return int(QDialog::Rejected);
        });
        // A failure here leaves RunDialog only; the calling test goes on with its next statement.
        ASSERT_TRUE(frame->RunCommand(id)) << id;
        EXPECT_TRUE(ran);
    }

    // Clicks the button and waits for the next thing the user is shown.
    QString Press(QPushButton* button, int timeoutMs = 5000) {
        // Counted before the click, because a refused value can be reported while click() is still
        // running.
        const size_t before = prompts.events.size();
        button->click();
        // A timeout gives a null string, which matches none of the expected texts, so silence
        // fails the caller's comparison.
        if (!RunUntil([&] { return prompts.events.size() > before; }, timeoutMs)) return QString();
        // The first new event, even if more have followed. A scripted password dialog is not among
        // the events, so the message after it is what comes back.
        return prompts.events[before];
    }

    // Every request the logger received was well formed.
    void ExpectWellFormed() {
        for (const sim::RecordedRequest& r : logger->Requests())
            EXPECT_TRUE(r.Valid()) << sim::Hex(r.bytes) << ": " << (r.problems.empty() ? "" : r.problems[0]);
    }

    // The bytes of the last request of code; empty for none.
    std::vector<uint8_t> Last(uint8_t code) {
        // Overwritten by each match, so the newest request wins when a test writes more than once.
        std::vector<uint8_t> found;
        for (const sim::RecordedRequest& r : logger->Requests())
            if (r.code == code) found = r.bytes;
        return found;
    }

    // The password dialog answered with text.
    void TypePassword(const QString& text) {
        // The text is captured by value because the script runs after this function has returned.
        // Called while another dialog's script is running, it serves the next dialog to open, so
        // it must come right before the click that asks for the password.
        prompts.dialogScripts.push_back([text](QDialog* d) {
            // The first line edit found is taken as the password field.
            d->findChild<QLineEdit*>()->setText(text);
            return int(QDialog::Accepted);
        });
    }
};

// Input 1 is edited and input 2 left alone, so the second Read shows both that the edit was kept
// and that writing the inputs did not disturb the neighbour.
TEST_F(SetupDialogsFrameTest, VaReadWriteAndReadAgain) {
    ASSERT_TRUE(ConnectTo(LOGGER_K468VA, 51));
    RunDialog<CK468VASetupDlg>(ID_CMD_K468VA, [&](CK468VASetupDlg& dlg) {
        EXPECT_EQ(Press(dlg.m_btnRead), "I:Read Success");
        CK468VASetupDlg::Input& in = dlg.m_inputs[0];
        EXPECT_EQ(in.measureHigh->text(), "10");
        EXPECT_EQ(in.unit->text(), "V");
        EXPECT_EQ(dlg.m_inputs[1].measureLow->text(), "4");
        EXPECT_EQ(dlg.m_inputs[1].displayHigh->text(), "50");
        // The numbers are sent times 1000, low byte first: 12.5 becomes 12500 (D4 30), -20 becomes
        // -20000 in two bytes (E0 B1), and 250.125 becomes 250125 in four bytes (0D D1 03 00).
        in.measureHigh->setText("12.5");
        in.displayLow->setText("-20");
        in.displayHigh->setText("250.125");
        in.unit->setText("kPa");
        EXPECT_EQ(Press(dlg.m_btnSync), "I:Synchronization set successfully");
        EXPECT_EQ(gInfo.CHUNIT[0], "kPa");
        // Emptied so that the texts compared below can only come from the second Read.
        in.measureHigh->clear();
        in.unit->clear();
        EXPECT_EQ(Press(dlg.m_btnRead), "I:Read Success");
        EXPECT_EQ(in.measureHigh->text(), "12.5");
        EXPECT_EQ(in.displayLow->text(), "-20");
        EXPECT_EQ(in.displayHigh->text(), "250.125");
        EXPECT_EQ(in.unit->text(), "kPa");
        EXPECT_EQ(dlg.m_inputs[1].measureHigh->text(), "20");
    });
    const std::vector<uint8_t> write = Last(0xA4);
    // Fatal on a wrong size, since the iterators below reach up to byte 40.
    ASSERT_EQ(write.size(), 81u);
    // The units come first, three bytes for each input. Four of them fill bytes 16 to 27, so the
    // record of input 1 starts at byte 28.
    EXPECT_EQ(std::vector<uint8_t>(write.begin() + 16, write.begin() + 19),
              (std::vector<uint8_t>{'k', 'P', 'a'}));
    // Input 1: type 1, thermocouple K, 0 .. 12500, -20000, 250125.
    EXPECT_EQ(std::vector<uint8_t>(write.begin() + 28, write.begin() + 40),
              (std::vector<uint8_t>{1, 0, 0, 0, 0xD4, 0x30, 0xE0, 0xB1, 0x0D, 0xD1, 0x03, 0x00}));
    ExpectWellFormed();
}

// Two different passwords are stored, so accepting one where the other is asked for would show.
TEST_F(SetupDialogsFrameTest, CalibrationAsksEachPasswordOnceAndSendsEveryChannel) {
    ASSERT_TRUE(Secrets::Store(Secrets::kManagement, "open sesame"));
    ASSERT_TRUE(Secrets::Store(Secrets::kCalibration, "tune in"));
    ASSERT_TRUE(ConnectTo(LOGGER_VR536, 5));
    const uint32_t channels = gInfo.CHNUM;
    // The test types into the second channel, whose edits start at index 5.
    ASSERT_GE(channels, 2u);
    RunDialog<CCaliDlg>(ID_CALIBRATE, [&](CCaliDlg& dlg) {
        // The dialog handles at most four channels, however many the logger has.
        EXPECT_EQ(dlg.m_edChannels->text(), QString::number(std::min(channels, 4u)));
        TypePassword("wrong");
        EXPECT_EQ(Press(dlg.m_btnRead), "?:Invalid management password");
        TypePassword("open sesame");
        EXPECT_EQ(Press(dlg.m_btnRead), "I:Success!");

        dlg.m_cmbPoints->setCurrentIndex(1); // 3 points
        // Values are rounded to one decimal and sent as tenths: 25.37 becomes 25.4 and then 254
        // (FE 00), and 25.1 becomes 251 (FB 00). The -0.05 below rounds away from zero to -0.1,
        // sent as -1 (FF FF).
        dlg.m_edStd[0]->setText("25.37");
        dlg.m_edMeter[0]->setText("25.1");
        dlg.m_edStd[5]->setText("-0.05");
        dlg.m_edMeter[5]->setText("0");
        TypePassword("open sesame"); // not the calibration password
        EXPECT_EQ(Press(dlg.m_btnSync), "?:Invalid calibration password");
        TypePassword("tune in");
        EXPECT_EQ(Press(dlg.m_btnSync), "I:Success!");
        // Both passwords were accepted: no dialog is asked for again.
        EXPECT_EQ(Press(dlg.m_btnRead), "I:Success!");
        EXPECT_EQ(Press(dlg.m_btnSync), "I:Success!");
    });
    // An empty queue means that each typed password was asked for exactly where expected; a dialog
    // that did not open would have left its script behind.
    EXPECT_TRUE(prompts.dialogScripts.empty());
    const std::vector<uint8_t> w = Last(0x12);
    // Each channel takes 20 bytes, five points with two 2-byte values, even though only 3 points
    // are chosen. With two channels that makes 23 + 40 = 63 bytes, and the second channel starts
    // at 18 + 20 = 38.
    ASSERT_EQ(w.size(), 23u + 20u * std::min(channels, 4u));
    EXPECT_EQ(w[16], std::min(channels, 4u));
    EXPECT_EQ(w[17], 3);
    EXPECT_EQ(std::vector<uint8_t>(w.begin() + 18, w.begin() + 22),
              (std::vector<uint8_t>{0xFE, 0x00, 0xFB, 0x00}));
    EXPECT_EQ(std::vector<uint8_t>(w.begin() + 38, w.begin() + 42),
              (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(gInfo.m_nCaliChannels, std::min(channels, 4u));
    // The rounded value is kept, not the 25.37 that was typed.
    EXPECT_FLOAT_EQ(gInfo.m_fCaliStd[0], 25.4f);
    ExpectWellFormed();
}

// A silent logger: each dialog's request is resent, then given up with
// the no-reply text; the logger stays connected.
TEST_F(SetupDialogsFrameTest, ASilentLoggerEndsEveryDialogsRequestWithTheNoReplyText) {
    ASSERT_TRUE(Secrets::Store(Secrets::kManagement, "open sesame"));
    // One row for each dialog: the logger to connect, the command, the button to click and the
    // code of the request which that click has to send. Some rows read and others write, so both
    // kinds meet the silence.
    struct Case {
        int family, code, command;
        std::function<QPushButton*(QDialog*)> button;
        uint8_t request;
    };
    const Case cases[] = {
        {LOGGER_GAS, 56, ID_GSM_ALARMSETUP, [](QDialog* d) { return qobject_cast<CGsmDlg*>(d)->m_btnRead; },
         0x8A},
        {LOGGER_GAS, 56, ID_GPRS_SETUP, [](QDialog* d) { return qobject_cast<CGprsDlg*>(d)->m_btnRead; },
         0x8E},
        {LOGGER_DMP_V5, 98, ID_GPRS_PRINT,
         [](QDialog* d) { return qobject_cast<CGprsPrintDlg*>(d)->m_btnRead3; }, 0x94},
        {LOGGER_GAS, 64, ID_CO2DATA, [](QDialog* d) { return qobject_cast<CCalibrateCO2*>(d)->m_btnSyns; },
         0x12},
        {LOGGER_VR536, 5, ID_CALIBRATE, [](QDialog* d) { return qobject_cast<CCaliDlg*>(d)->m_btnRead; },
         0x10},
        {LOGGER_K468VA, 51, ID_CMD_K468VA,
         [](QDialog* d) { return qobject_cast<CK468VASetupDlg*>(d)->m_btnSync; }, 0xA4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Disconnect();
        ASSERT_TRUE(ConnectTo(c.family, c.code));
        // Set only after connecting, because the connection itself needs the logger's replies.
        logger->SetFault(sim::Fault::NoReply);
        frame->m_linkTimeScale = 0.1;
        // Requests from before this point, such as those of connecting, stay out of the count.
        const size_t before = logger->Requests().size();
        prompts.dialogScripts.push_back([&](QDialog* d) {
            // Only the calibration dialog asks for a password before it sends. The script is
            // queued from inside the open dialog, so the password dialog is the next one to take
            // it.
            if (c.command == ID_CALIBRATE) TypePassword("open sesame");
            // Waits longer than Press does by default, since the message comes only after the
            // resends have gone unanswered too.
            EXPECT_EQ(Press(c.button(d), 8000), kNoReply);
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(frame->RunCommand(c.command));
        EXPECT_TRUE(frame->m_bConnected);
        size_t sent = 0;
        for (size_t i = before; i < logger->Requests().size(); ++i)
            if (logger->Requests()[i].code == c.request) ++sent;
        EXPECT_EQ(sent, 3u); // the request and its two resends
        // The password accepted in the calibration row is forgotten, so that another calibration
        // row would ask again and use up its queued script.
        gInfo.m_bCaliReadOk = 0;
    }
}

// Clicks the button and runs the event loop until done() holds.
template <class Done> bool ClickUntil(QPushButton* button, Done done, int timeoutMs = 5000) {
    // The condition must be false before the click, or text already in the field would pass for
    // the reply. That is why callers empty the watched field or put a marker in it.
    button->click();
    return RunUntil(done, timeoutMs);
}

TEST_F(SetupDialogsFrameTest, GsmReadWriteAndReadAgain) {
    ForEachNetworkLogger([&] {
        RunDialog<CGsmDlg>(ID_GSM_ALARMSETUP, [&](CGsmDlg& dlg) {
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead, [&] { return !dlg.m_edPhone[0]->text().isEmpty(); }));
            EXPECT_EQ(dlg.m_edPhone[0]->text(), "13800138000");
            EXPECT_EQ(dlg.m_edInterval->text(), "300");
            // Leaves a gap between the first and third numbers. The write counts two numbers, and
            // the reading back shows that each kept its own position instead of moving up.
            dlg.m_edPhone[1]->clear();
            dlg.m_edPhone[2]->setText("+8613912345678");
            dlg.m_edInterval->setText("900");
            EXPECT_TRUE(Press(dlg.m_btnWrite).contains("Succeeded to setup mobile number."));
            for (QLineEdit* e : dlg.m_edPhone)
                e->clear();
            dlg.m_edInterval->clear();
            // Watches the third number, which the loop above has just cleared.
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead, [&] { return !dlg.m_edPhone[2]->text().isEmpty(); }));
            EXPECT_EQ(dlg.m_edPhone[0]->text(), "13800138000");
            EXPECT_EQ(dlg.m_edPhone[1]->text(), "");
            EXPECT_EQ(dlg.m_edPhone[2]->text(), "+8613912345678");
            EXPECT_EQ(dlg.m_edInterval->text(), "900");
        });
        const std::vector<uint8_t> write = Last(0x80);
        ASSERT_EQ(write.size(), 84u);
        EXPECT_EQ(write[18], 2); // two numbers
        ExpectWellFormed();
    });
}

TEST_F(SetupDialogsFrameTest, GprsReadWriteAndReadAgain) {
    ForEachNetworkLogger([&] {
        RunDialog<CGprsDlg>(ID_GPRS_SETUP, [&](CGprsDlg& dlg) {
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead, [&] { return !dlg.m_edIp->text().isEmpty(); }));
            // While the box is ticked the port may take four bytes at most, which the refusal
            // below depends on.
            EXPECT_TRUE(dlg.m_chk4Bit->isChecked());
            EXPECT_FALSE(dlg.m_edPort->text().isEmpty());
            dlg.m_edIp->setText("203.0.113.7");
            dlg.m_edPort->setText("10001"); // five digits with "4Bit": refused, not cut
            dlg.m_edApn->setText("cmnet");
            // The value is refused before a request is made; the same button succeeds once the
            // port has four digits.
            EXPECT_EQ(Press(dlg.m_btnWrite),
                      "?:Remote Port: the text is too long, the logger takes at most 4 bytes.");
            dlg.m_edPort->setText("9100");
            EXPECT_TRUE(Press(dlg.m_btnWrite).contains("Succeeded to setup GPRS."));
            dlg.m_edIp->clear();
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead, [&] { return !dlg.m_edIp->text().isEmpty(); }));
            EXPECT_EQ(dlg.m_edIp->text(), "203.0.113.7");
            EXPECT_EQ(dlg.m_edPort->text(), "9100");
            EXPECT_EQ(dlg.m_edApn->text(), "cmnet");
        });
        ExpectWellFormed();
    });
}

TEST_F(SetupDialogsFrameTest, GprsPrinterReadWriteAndReadAgain) {
    ForEachNetworkLogger([&] {
        RunDialog<CGprsPrintDlg>(ID_GPRS_PRINT, [&](CGprsPrintDlg& dlg) {
            // A marker instead of an empty field: the logger's first text may itself be empty, so
            // the reply is recognised by the marker going away.
            dlg.m_edGroup1[0]->setText("x");
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead1, [&] { return dlg.m_edGroup1[0]->text() != "x"; }));
            dlg.m_edGroup1[0]->setText("Cold store 3");
            dlg.m_edGroup1[1]->setText("Shift report");
            dlg.m_edGroup1[2]->setText("A4");
            dlg.m_chkGroup1->setChecked(true);
            EXPECT_TRUE(Press(dlg.m_btnWrite1).contains("Succeeded to setup GPRS."));
            dlg.m_edGroup1[0]->clear();
            // Turned off so that the tick checked below has to come from the reply.
            dlg.m_chkGroup1->setChecked(false);
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead1, [&] { return !dlg.m_edGroup1[0]->text().isEmpty(); }));
            EXPECT_EQ(dlg.m_edGroup1[0]->text(), "Cold store 3");
            EXPECT_EQ(dlg.m_edGroup1[1]->text(), "Shift report");
            EXPECT_EQ(dlg.m_edGroup1[2]->text(), "A4");
            EXPECT_TRUE(dlg.m_chkGroup1->isChecked());
        });
        const std::vector<uint8_t> write = Last(0x82);
        // A frame adds 21 bytes to its data. Here the data is one flag byte and fields of 50, 50
        // and 20 bytes, 121 in all.
        ASSERT_EQ(write.size(), 142u);
        EXPECT_EQ(write[16], 0); // a ticked box is written as 0
        ExpectWellFormed();
    });
}

// Groups 2 and 3 are answered with their own codes and layouts; each read
// fills its own group's fields and leaves the other groups as they were.
TEST_F(SetupDialogsFrameTest, GprsPrinterGroupsFillFromTheirOwnReplies) {
    // Lays texts out one after another in zero-padded fields of fixed width. A text must not be
    // longer than its width, because the copy does not check it: "9100" in a field of 20 gives 4
    // characters and 16 zeros.
    auto texts = [](std::vector<std::pair<std::string, int>> fields) {
        sim::Bytes b;
        for (const auto& [text, width] : fields) {
            sim::Bytes field(size_t(width), 0);
            std::copy(text.begin(), text.end(), field.begin());
            b.insert(b.end(), field.begin(), field.end());
        }
        return b;
    };
    ForEachNetworkLogger([&] {
        // Done inside the loop, after connecting, so that each logger in turn holds these texts.
        logger->UpdateProfile([&](sim::SimProfile& p) {
            p.areas["print2"] = texts({{"Night shift", 50}});
            p.areas["print3"] = texts({{"10.0.0.7", 50}, {"9100", 20}, {"Letter", 20}});
        });
        RunDialog<CGprsPrintDlg>(ID_GPRS_PRINT, [&](CGprsPrintDlg& dlg) {
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead2, [&] { return !dlg.m_edGroup2->text().isEmpty(); }));
            EXPECT_EQ(dlg.m_edGroup2->text(), "Night shift");
            // Group 3 is still empty, so the reply for group 2 did not spill over into it.
            EXPECT_EQ(dlg.m_edGroup3[0]->text(), "");
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead3, [&] { return !dlg.m_edGroup3[0]->text().isEmpty(); }));
            EXPECT_EQ(dlg.m_edGroup3[0]->text(), "10.0.0.7");
            EXPECT_EQ(dlg.m_edGroup3[1]->text(), "9100");
            EXPECT_EQ(dlg.m_edGroup3[2]->text(), "Letter");
            EXPECT_EQ(dlg.m_edGroup2->text(), "Night shift");
            EXPECT_EQ(dlg.m_edGroup1[0]->text(), "");
        });
        // Each group was asked for with its own request code.
        EXPECT_FALSE(Last(0x88).empty());
        EXPECT_FALSE(Last(0x94).empty());
        ExpectWellFormed();
    });
}

// Groups 2 and 3 written and read back: the K792 loggers confirm each
// group's write with its own code (0x87, 0x93) and its own text, families
// 19 and 24 confirm all three with 0x83.
TEST_F(SetupDialogsFrameTest, GprsPrinterGroupsTwoAndThreeWriteAndReadBack) {
    ForEachNetworkLogger([&] {
        // The helper does not pass the family on, so it is taken from the connected logger's
        // properties.
        const bool k792 = gInfo.PROP_PANE_TYPE == LOGGER_K792;
        // Neither text contains the other, because "setup" is followed by a full stop in one and a
        // space in the other. A confirmation of the wrong kind therefore fails.
        const QString done = k792 ? "Succeeded to setup." : "Succeeded to setup GPRS.";
        RunDialog<CGprsPrintDlg>(ID_GPRS_PRINT, [&](CGprsPrintDlg& dlg) {
            dlg.m_edGroup2->setText("Night shift");
            EXPECT_TRUE(Press(dlg.m_btnWrite2).contains(done));
            dlg.m_edGroup3[0]->setText("10.0.0.7");
            dlg.m_edGroup3[1]->setText("9100");
            dlg.m_edGroup3[2]->setText("Letter");
            EXPECT_TRUE(Press(dlg.m_btnWrite3).contains(done));
            dlg.m_edGroup2->clear();
            for (QLineEdit* edit : dlg.m_edGroup3)
                edit->clear();
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead2, [&] { return !dlg.m_edGroup2->text().isEmpty(); }));
            ASSERT_TRUE(ClickUntil(dlg.m_btnRead3, [&] { return !dlg.m_edGroup3[0]->text().isEmpty(); }));
            EXPECT_EQ(dlg.m_edGroup2->text(), "Night shift");
            EXPECT_EQ(dlg.m_edGroup3[0]->text(), "10.0.0.7");
            EXPECT_EQ(dlg.m_edGroup3[1]->text(), "9100");
            EXPECT_EQ(dlg.m_edGroup3[2]->text(), "Letter");
        });
        // One field of 50 bytes plus the 21 of the frame. Group 3 has 50 + 20 + 20 = 90 bytes of
        // data, which makes 111.
        EXPECT_EQ(Last(0x86).size(), 71u);
        EXPECT_EQ(Last(0x92).size(), 111u);
        ExpectWellFormed();
    });
}

TEST_F(SetupDialogsFrameTest, Co2ReadWriteAndReadAgain) {
    ASSERT_TRUE(ConnectTo(LOGGER_GAS, 64));
    RunDialog<CCalibrateCO2>(ID_CO2DATA, [&](CCalibrateCO2& dlg) {
        EXPECT_EQ(Press(dlg.m_btnRead), "I:read success!");
        // Makes sure the logger does not hold 1000 already, or the final read would prove nothing
        // about the write.
        EXPECT_NE(dlg.m_edValue->text(), "1000");
        dlg.m_edValue->setText("1000");
        EXPECT_EQ(Press(dlg.m_btnSyns), "I:syns success!");
        dlg.m_edValue->clear();
        EXPECT_EQ(Press(dlg.m_btnRead), "I:read success!");
        EXPECT_EQ(dlg.m_edValue->text(), "1000");
    });
    const std::vector<uint8_t> write = Last(0x12);
    ASSERT_EQ(write.size(), 39u);
    // The value is in bytes 31 and 32, low byte first: 1000 is 0x03E8, sent as E8 03.
    EXPECT_EQ(std::vector<uint8_t>(write.begin() + 30, write.begin() + 34),
              (std::vector<uint8_t>{0x01, 0xE8, 0x03, 0x00}));
    ExpectWellFormed();
}

} // namespace
