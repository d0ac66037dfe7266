// The COM port dialog offscreen: its rows, the stored port, a change of
// choice, and the message when there is no port.
#include "setup/DSLCom.h"
#include "base/GlobalInfo.h"
#include "app/MsgDlg.h"
#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The numbers have gaps and the test stores the middle one, so neither a row index taken for a
// port number nor a default to the first or last row can pass unnoticed: COM17 sits in row 1.
std::vector<PortEntry> Ports() {
    return {{1, "/dev/ttyUSB0"}, {17, "/dev/ttyACM0"}, {49, "/dev/pts/7"}};
}

QStringList Rows(const CDSLCom& dlg) {
    QStringList rows;
    for (int i = 0; i < dlg.m_comboPort->count(); ++i)
        rows << dlg.m_comboPort->itemText(i);
    return rows;
}

TEST(DSLCom, ListsThePortsWithTheirDevicesAndSelectsTheStoredOne) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    gInfo.m_comPort = 17;
    CDSLCom dlg;
    dlg.m_portSource = Ports;
    // Read inside the script, because the same script moves the selection to row 2 before DoModal
    // returns.
    int selectedWhileOpen = -1;
    prompts.dialogScripts.push_back([&](QDialog*) {
        selectedWhileOpen = dlg.m_comboPort->currentIndex();
        dlg.m_comboPort->setCurrentIndex(2); // the user picks COM49
        return int(QDialog::Rejected);       // and leaves with Exit
    });
    dlg.DoModal();
    EXPECT_EQ(Rows(dlg), QStringList({"COM1  /dev/ttyUSB0", "COM17  /dev/ttyACM0", "COM49  /dev/pts/7"}));
    EXPECT_EQ(dlg.m_portNumbers, std::vector<int>({1, 17, 49}));
    EXPECT_EQ(selectedWhileOpen, 1);
    EXPECT_EQ(gInfo.m_comPort, 49); // stored as soon as it was chosen
    EXPECT_EQ(dlg.windowTitle(), "USB COMM Port");
    EXPECT_EQ(dlg.m_btnOk->text(), "OK");
    EXPECT_EQ(dlg.m_btnExit->text(), "Exit");
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST(DSLCom, StoredPortMissingSelectsTheLastPort) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    gInfo.m_comPort = 3;
    CDSLCom dlg;
    dlg.m_portSource = Ports;
    // Scanning is called directly, without running the dialog, so no script is needed.
    dlg.ScanPorts();
    // Port 3 matches none of 1, 17 and 49, so the selection falls to row 2 and the stored port is
    // replaced by 49.
    EXPECT_EQ(dlg.m_comboPort->currentIndex(), 2);
    EXPECT_EQ(gInfo.m_comPort, 49);
}

TEST(DSLCom, NoPortIsToldAndChangesNothing) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    QString told;
    // The cast is unchecked and relies on the message being the first dialog run; the single
    // script answers it, and the port dialog after it runs without one.
    prompts.dialogScripts.push_back([&](QDialog* d) {
        told = static_cast<CMsgDlg*>(d)->m_strMsg;
        return int(QDialog::Accepted);
    });
    gInfo.m_comPort = 5;
    CDSLCom dlg;
    dlg.m_portSource = [] { return std::vector<PortEntry>{}; };
    dlg.DoModal();
    EXPECT_EQ(told,
              "Did not find any devices connected to a USB port. \r\nPlease check all the connections and "
              "cables, and try again. \r\nIf a logger is connected, you may have to restart Quenda software "
              "or your computer for the device to be recognized.");
    ASSERT_EQ(prompts.dialogsRun.size(), 2u); // the message, then the empty port dialog
    EXPECT_EQ(prompts.dialogsRun[1], "CDSLCom");
    EXPECT_EQ(dlg.m_comboPort->count(), 0);
    // With no row to select, the fallback to the last port must not touch the stored 5.
    EXPECT_EQ(gInfo.m_comPort, 5);
}

} // namespace
