// The setup dialogs as the reply handlers reach them: gInfo filled as a
// handler fills it (and the reply left in m_rxFrame), then the message
// through the pointer the dialog published. No main frame runs here, so
// nothing is sent.
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "replies/DialogReply.h"
#include "replies/VaConfigReply.h"
#include "setup/CaliDlg.h"
#include "setup/CalibrateCO2.h"
#include "setup/GprsDlg.h"
#include "setup/GprsPrintDlg.h"
#include "setup/GsmDlg.h"
#include "setup/K468VASetupDlg.h"
#include "support/PromptsRecorder.h"
#include "support/WireFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Plays the part of the reply handlers for dialogs that have no frame behind them. WhileOpen
// queues the test body as the script of the next dialog and runs the dialog; the body fills gInfo
// or the receive buffer, sends the message through the published pointer and looks at the
// controls. The data must be in place before the message goes out, because the dialog takes it
// from there on arrival. Texts shown on the way collect in the fixture's recorder and are compared
// in order at the end.
void PutReply(const std::vector<uint8_t>& frame) {
    // Clears the rest of a longer earlier reply, which would otherwise remain behind the new one.
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    std::memcpy(gInfo.m_rxFrame, frame.data(), frame.size());
    gInfo.m_rxLen = int(frame.size());
}

// A reply with a single status byte: 1 means the logger accepted the request, 0 that it refused.
std::vector<uint8_t> Ack(uint8_t code, uint8_t status) {
    return wire::Frame(code, "QS00000001", {status});
}

// Opens a dialog as its command does and runs body while it is open.
template <class Dlg, class Body> void WhileOpen(Dlg& dlg, PromptsRecorder& prompts, Body body) {
    // Queued before DoModal, which returns only after the script has run, so capturing body by
    // reference is sound. A failed ASSERT in body leaves body only, and the dialog still closes.
    prompts.dialogScripts.push_back([&](QDialog*) {
        body();
        return int(QDialog::Rejected);
    });
    dlg.DoModal();
}

class SetupDialogsTest : public ::testing::Test {
  protected:
    // gInfo is shared by the whole program, so the family left by another test is replaced.
    void SetUp() override { gInfo.PROP_PANE_TYPE = LOGGER_K792; }
    PromptsRecorder prompts;
};

TEST_F(SetupDialogsTest, GsmInfoFillsTheEditsOnlyForItsParameter) {
    CGsmDlg dlg;
    WhileOpen(dlg, prompts, [&] {
        ASSERT_EQ(gInfo.m_hGsmDlg.data(), &dlg);
        gInfo.m_strGsmPhone[0] = "13800138000";
        gInfo.m_strGsmPhone[2] = "110";
        gInfo.m_nGsmAlarmInterval = 600;
        // The last argument decides: 8 leaves the edits empty, and 9 copies the values from gInfo.
        SendDialogReply(gInfo.m_hGsmDlg, WM_GSM_INFO, 9, 8);
        EXPECT_EQ(dlg.m_edPhone[0]->text(), "");
        SendDialogReply(gInfo.m_hGsmDlg, WM_GSM_INFO, 9, 9);
        EXPECT_EQ(dlg.m_edPhone[0]->text(), "13800138000");
        EXPECT_EQ(dlg.m_edPhone[2]->text(), "110");
        EXPECT_EQ(dlg.m_edInterval->text(), "600");

        // SYNC without a number, and with an interval it cannot send.
        for (QLineEdit* e : dlg.m_edPhone)
            e->clear();
        dlg.m_btnWrite->click();
        // A number is needed here, or the click would stop at the missing number again and not
        // reach the interval.
        dlg.m_edPhone[2]->setText("110");
        dlg.m_edInterval->setText("45");
        dlg.m_btnWrite->click();
        dlg.m_edInterval->setText("x");
        dlg.m_btnWrite->click();
    });
    // The dialog object still exists here, so it is the closing, not the destructor, that
    // withdraws the pointer.
    EXPECT_EQ(gInfo.m_hGsmDlg.data(), nullptr);
    ASSERT_EQ(prompts.Texts().size(), 3u);
    EXPECT_EQ(prompts.Texts()[0], "Please input a mobile phone number first.");
    EXPECT_EQ(prompts.Texts()[1], "Alarm interval: the value 45 cannot be sent to the logger.");
    EXPECT_EQ(prompts.Texts()[2], "Alarm interval: \"x\" is not a number.");
    // The one number was counted although the write was refused for its interval, so the count is
    // stored before the interval is checked.
    EXPECT_EQ(gInfo.m_nGsmPhoneCount, 1);
}

TEST_F(SetupDialogsTest, GprsInfoFillsTheEditsAndTheBoxSetsThePortWidth) {
    CGprsDlg dlg;
    WhileOpen(dlg, prompts, [&] {
        ASSERT_EQ(gInfo.m_hGprsDlg.data(), &dlg);
        gInfo.m_strGprsIp = "203.0.113.7";
        gInfo.m_strGprsPort = "8080";
        gInfo.m_strGprsApn = "cmnet";
        // As with GSM, a last argument other than 9 leaves the edits alone.
        SendDialogReply(gInfo.m_hGprsDlg, WM_GPRS_INFO, 9, 1);
        EXPECT_EQ(dlg.m_edIp->text(), "");
        SendDialogReply(gInfo.m_hGprsDlg, WM_GPRS_INFO, 9, 9);
        EXPECT_EQ(dlg.m_edIp->text(), "203.0.113.7");
        EXPECT_EQ(dlg.m_edPort->text(), "8080");
        EXPECT_EQ(dlg.m_edApn->text(), "cmnet");
        // Starts from 5, so that the first click shows as a change to 4 and the second as the way
        // back.
        gInfo.m_nGprsPortWidth = 5;
        dlg.m_chk4Bit->click();
        EXPECT_EQ(gInfo.m_nGprsPortWidth, 4);
        dlg.m_chk4Bit->click();
        EXPECT_EQ(gInfo.m_nGprsPortWidth, 5);
    });
    EXPECT_EQ(gInfo.m_hGprsDlg.data(), nullptr);
}

TEST_F(SetupDialogsTest, GprsPrintRepliesFillTheirGroupAndRewriteEveryControl) {
    CGprsPrintDlg dlg;
    WhileOpen(dlg, prompts, [&] {
        ASSERT_EQ(gInfo.m_hGprsPrintDlg.data(), &dlg);
        // Status 1 for success, then the flag of the box, where 0 means ticked.
        std::vector<uint8_t> p = {0x01, 0x00};
        for (const char* t : {"Head", "Line"}) {
            std::vector<uint8_t> field(50, 0);
            std::memcpy(field.data(), t, std::strlen(t));
            p.insert(p.end(), field.begin(), field.end());
        }
        // The third field, 20 bytes wide, is left empty, which brings the data to 2 + 50 + 50 + 20
        // = 122 bytes.
        p.resize(p.size() + 20, 0);
        PutReply(wire::Frame(0x85, "QS00000001", p));
        // Text in another group's edit, to show that a reply for group 1 rewrites the controls of
        // group 2 as well.
        dlg.m_edGroup2->setText("typed, not sent");
        SendDialogReply(gInfo.m_hGprsPrintDlg, WM_GPRS_PRINT_REPLY, 0x85, 1);
        EXPECT_EQ(dlg.m_edGroup1[0]->text(), "Head");
        EXPECT_EQ(dlg.m_edGroup1[1]->text(), "Line");
        EXPECT_TRUE(dlg.m_chkGroup1->isChecked()); // flag byte 0
        EXPECT_EQ(dlg.m_edGroup2->text(), "");     // the members win

        // Forwarded without its code: the reply left in m_rxFrame names it.
        std::vector<uint8_t> g2 = {0x01, 'T', 'i', 't', 'l', 'e'};
        // The status byte and one field of 50 bytes.
        g2.resize(51, 0);
        PutReply(wire::Frame(0x89, "QS00000001", g2));
        SendDialogReply(gInfo.m_hGprsPrintDlg, WM_GPRS_PRINT_REPLY, 9, 9);
        EXPECT_EQ(dlg.m_edGroup2->text(), "Title");
        // The earlier reply is still shown after the controls were rewritten, so the texts of
        // group 1 had been kept in the dialog.
        EXPECT_EQ(dlg.m_edGroup1[0]->text(), "Head");
    });
}

TEST_F(SetupDialogsTest, CalibrationTellsTheLoggersAnswerAndFillsFromGInfo) {
    // Set before the dialog opens, as the number of enabled edits follows from it.
    gInfo.CHNUM = 2;
    CCaliDlg dlg;
    WhileOpen(dlg, prompts, [&] {
        ASSERT_EQ(gInfo.m_hCaliDlg.data(), &dlg);
        EXPECT_EQ(dlg.m_edChannels->text(), "2");
        // Each channel has five edits, so two channels use indexes 0 to 9.
        EXPECT_TRUE(dlg.m_edStd[9]->isEnabled());
        EXPECT_FALSE(dlg.m_edStd[10]->isEnabled()); // channel 3 is not sent
        // Of the three answers, 10 is told as success and 11 as failure, while 12 shows nothing.
        // Hence only two texts are expected at the end.
        SendDialogReply(gInfo.m_hCaliDlg, WM_CALI_INFO, 0x13, 10);
        SendDialogReply(gInfo.m_hCaliDlg, WM_CALI_INFO, 0x13, 11);
        SendDialogReply(gInfo.m_hCaliDlg, WM_CALI_INFO, 0x13, 12);
        gInfo.m_nCaliChannels = 1;
        // Not one of the choices in the list, so the box falls back to "Undefined" instead of
        // showing a wrong count.
        gInfo.m_nCaliPoints = 9;
        gInfo.m_fCaliStd[0] = 25.3f;
        // Index 4 is the fifth point of the first channel.
        gInfo.m_fCaliMeter[4] = -1.5f;
        SendDialogReply(gInfo.m_hCaliDlg, WM_CALI_INFO, 0, 9);
        EXPECT_EQ(dlg.m_cmbPoints->currentText(), "Undefined");
        EXPECT_EQ(dlg.m_edStd[0]->text(), "25.3");
        EXPECT_EQ(dlg.m_edMeter[4]->text(), "-1.5");
    });
    EXPECT_EQ(gInfo.m_hCaliDlg.data(), nullptr);
    EXPECT_EQ(prompts.Texts(), (std::vector<QString>{"Success!", "Failed!"}));
}

TEST_F(SetupDialogsTest, Co2ReadShowsTheValueAndAWriteSucceedsOnlyOnTheLoggersWord) {
    CCalibrateCO2 dlg;
    WhileOpen(dlg, prompts, [&] {
        ASSERT_EQ(gInfo.m_hCo2CaliDlg.data(), &dlg);
        std::vector<uint8_t> p(18, 0);
        // Status 1. The data starts at byte 15 of the frame, so index 16 is byte 31, and E8 03
        // reads as 0x03E8, which is 1000.
        p[0] = 1;
        p[16] = 0xE8; // bytes 31 and 32
        p[17] = 0x03;
        PutReply(wire::Frame(0x11, "QS00000001", p));
        SendDialogReply(gInfo.m_hCo2CaliDlg, WM_CO2_CALI_REPLY, 1000, 0x11);
        EXPECT_EQ(dlg.m_edValue->text(), "1000");
        p[0] = 0; // the logger failed the read
        PutReply(wire::Frame(0x11, "QS00000001", p));
        SendDialogReply(gInfo.m_hCo2CaliDlg, WM_CO2_CALI_REPLY, 0, 0x11);
        // A failed read leaves the last good value in place, although the message carried 0.
        EXPECT_EQ(dlg.m_edValue->text(), "1000");
        PutReply(Ack(0x13, 1));
        SendDialogReply(gInfo.m_hCo2CaliDlg, WM_CO2_CALI_REPLY, 1, 0x13);
        PutReply(Ack(0x13, 0));
        SendDialogReply(gInfo.m_hCo2CaliDlg, WM_CO2_CALI_REPLY, 0, 0x13);
        // The value has two bytes on the wire, so 65535 is the most it could hold.
        dlg.m_edValue->setText("70000");
        dlg.m_btnSyns->click();
    });
    EXPECT_EQ(prompts.Texts(),
              (std::vector<QString>{"read success!", "COMM error!", "syns success!", "COMM error!",
                                    "Calibrate value: the value 70000 cannot be sent to the logger."}));
}

TEST_F(SetupDialogsTest, VaReadFillsEveryInputAndAFailedWriteChangesNothing) {
    for (int i = 0; i < 4; ++i) {
        // A different type for each input, so that a mix-up of inputs would show.
        gInfo.m_vaInputType[i] = uint8_t(i);
        gInfo.m_vaTcType[i] = 2;
        gInfo.m_vaMeasureLow[i] = 4;
        gInfo.m_vaMeasureHigh[i] = 20;
        gInfo.m_vaDisplayLow[i] = -0.5;
        gInfo.m_vaDisplayHigh[i] = 100.25;
        gInfo.CHUNIT[i] = "mA";
    }
    gInfo.m_vaInputType[3] = 9; // beyond the list: nothing selected
    CK468VASetupDlg dlg;
    WhileOpen(dlg, prompts, [&] {
        ASSERT_EQ(gInfo.m_hVaSetupDlg.data(), &dlg);
        // An argument that is neither of the two reply kinds fills nothing.
        SendDialogReply(gInfo.m_hVaSetupDlg, WM_VA_REPLY, 0xB2, 0xB2);
        EXPECT_EQ(dlg.m_inputs[0].measureHigh->text(), "");
        SendDialogReply(gInfo.m_hVaSetupDlg, WM_VA_REPLY, VA_REPLY_READ, VA_REPLY_READ);
        EXPECT_EQ(dlg.m_inputs[1].type->currentIndex(), 1);
        EXPECT_EQ(dlg.m_inputs[3].type->currentIndex(), -1);
        // Index 2, as stored above, stands for type E.
        EXPECT_EQ(dlg.m_inputs[0].thermo->currentText(), "E");
        EXPECT_EQ(dlg.m_inputs[0].measureHigh->text(), "20");
        EXPECT_EQ(dlg.m_inputs[0].displayLow->text(), "-0.5");
        EXPECT_EQ(dlg.m_inputs[2].displayHigh->text(), "100.25");
        EXPECT_EQ(dlg.m_inputs[2].unit->text(), "mA");
        // A refusal of the logger: the units stay as they were.
        dlg.m_inputs[0].unit->setText("V");
        PutReply(Ack(0xA5, 0));
        SendDialogReply(gInfo.m_hVaSetupDlg, WM_VA_REPLY, VA_REPLY_WRITTEN, VA_REPLY_WRITTEN);
        // Four bytes, one more than the logger takes, so this write ends before anything is sent.
        dlg.m_inputs[0].unit->setText("kPa1");
        dlg.m_btnSync->click();
    });
    // Neither the unit the logger refused nor the one that was too long reached gInfo.
    EXPECT_EQ(gInfo.CHUNIT[0], "mA");
    EXPECT_EQ(prompts.Texts(),
              (std::vector<QString>{"Read Success", "COMM error!",
                                    "1st input, unit symbol: the text is too long, the logger "
                                    "takes at most 3 bytes."}));
}

} // namespace
