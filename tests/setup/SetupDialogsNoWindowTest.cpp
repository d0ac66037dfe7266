// The setup dialogs and the VR295 pane without a main window, as in tests
// that open them alone: each button that would reach the window does
// nothing, shows nothing and sends nothing.
#include "base/GlobalInfo.h"
#include "panes/PropertiesPane_VR295.h"
#include "setup/CalibrateCO2.h"
#include "setup/GprsDlg.h"
#include "setup/GprsPrintDlg.h"
#include "setup/GsmDlg.h"
#include "setup/K375CSDlg.h"
#include "setup/K468VASetupDlg.h"
#include "setup/K931WIFIDlg.h"
#include "support/PromptsRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs a table of button presses and checks after each that no text was shown, no dialog was run
// and no bytes were left to send. Each entry builds its own dialog or pane, fills what the button
// needs and clicks. The entries share gInfo, so the test sets the fields they depend on before
// each press and uses a new recorder for each.
struct Case {
    const char* name;
    std::function<void()> press;
};

// A temporary dialog lives until the end of its full expression, so it still exists during the
// click.
const Case kCases[] = {
    {"GSM read", [] { CGsmDlg().m_btnRead->click(); }},
    {"GSM write",
     [] {
         // The values are ones the dialog accepts. A refused value would show a text and end the
         // press before it got as far as the window.
         CGsmDlg dlg;
         dlg.m_edPhone[0]->setText("13800138000");
         dlg.m_edInterval->setText("600");
         dlg.m_btnWrite->click();
     }},
    {"GPRS read", [] { CGprsDlg().m_btnRead->click(); }},
    {"GPRS write",
     [] {
         CGprsDlg dlg;
         dlg.m_edIp->setText("203.0.113.7");
         dlg.m_edPort->setText("9100");
         dlg.m_btnWrite->click();
     }},
    {"printer read", [] { CGprsPrintDlg().m_btnRead3->click(); }},
    {"printer write",
     [] {
         CGprsPrintDlg dlg;
         dlg.m_edGroup2->setText("Title");
         dlg.m_btnWrite2->click();
     }},
    {"CO2 read", [] { CCalibrateCO2().m_btnRead->click(); }},
    {"CO2 write",
     [] {
         CCalibrateCO2 dlg;
         dlg.m_edValue->setText("1000");
         dlg.m_btnSyns->click();
     }},
    {"VA read", [] { CK468VASetupDlg().m_btnRead->click(); }},
    {"WIFI read, set and search",
     [] {
         CK931WIFIDlg dlg;
         dlg.m_btnRead->click();
         // Called directly because the Set and Search buttons stay disabled until a settings reply
         // has arrived.
         dlg.OnSet();
         dlg.OnSearch();
         dlg.m_listDlg->m_btnFlush->click();
     }},
    {"channel setup get and sys",
     [] {
         CK375_CSDlg pane;
         pane.m_btnGet->click();
         pane.m_btnSys->click();
     }},
    {"VR295 write, serial and USB disk",
     [] {
         CPropertiesPane_VR295 pane;
         // Takes the write down both of its ways, then puts the flag back for later tests.
         for (int present : {0, 1}) {
             gInfo.m_bUsbDiskPresent = present;
             pane.WriteButton()->click();
         }
         gInfo.m_bUsbDiskPresent = 0;
     }},
};

TEST(SetupDialogsNoWindow, ButtonsThatReachTheWindowDoNothing) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PromptsRecorder prompts;
        gInfo.PROP_PANE_TYPE = LOGGER_K792;
        gInfo.m_bRealtime = 0;
        // Starts at zero, so any other length afterwards comes from the press.
        gInfo.m_txLen = 0;
        c.press();
        EXPECT_EQ(prompts.Texts(), std::vector<QString>{});
        EXPECT_EQ(prompts.dialogsRun, std::vector<QString>{});
        EXPECT_EQ(gInfo.m_txLen, 0);
    }
}

} // namespace
