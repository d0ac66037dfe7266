// The K375 and K931 panes, the WIFI dialog and the channel setup pane in
// the real main frame, offscreen, against simulated loggers: filled from
// the logger, edited, written, and read back the same.
#include "setup/K375CSDlg.h"
#include "setup/K931WIFIDlg.h"
#include "support/LoggerFrameFixture.h"

#include "families/StoredSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every diagnostic line while a test runs.
std::vector<QString>* g_diagnostics = nullptr;
// A Qt message handler is a plain function and cannot capture, hence the global list. With no list
// set, the line is dropped, as this handler does not pass it on.
void KeepDiagnostic(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (g_diagnostics) g_diagnostics->push_back(text);
}

// The question and the success message, in the order the write shows them.
const std::vector<QString> kWritten = {"\r\nAre you sure to synchronize the configuration to the logger?",
                                       "Synchronization set successfully"};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PaneFrameK375K931Test : public PaneFrameFixture {};

} // namespace

TEST_F(PaneFrameK375K931Test, K375PaneWritesAndReadsBack) {
    ConnectQuiet(LOGGER_K375, 21);
    CPropertiesPane* pane = Pane(IDP_SETUP_K375);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Shown(pane, 106), QString::fromStdString(logger->Profile().deviceName));
    // The last text of each row is what the grid shows: "0.74" is cut to one decimal as "0.7".
    WriteAndReadBack(pane,
                     {{106, "Line 2 counter", "Line 2 counter"},
                      {113, "5", "5"},
                      {114, "300", "300"},
                      {118, "Delay to Start", "Delay to Start"},
                      {120, "600", "600"},
                      {126, "450", "450"},
                      {130, "-25", "-25"},
                      {151, "0.74", "0.7"}},
                     kWritten);
    // Read from the simulator itself, so the scale is checked apart from the pane: the limit 450
    // is kept as a whole number, the offset 0.7 in tenths as 7.
    const sim::SimProfile p = logger->Profile();
    EXPECT_EQ(p.chHigh[0], 450);
    EXPECT_EQ(p.offsets[0], 7);
}

TEST_F(PaneFrameK375K931Test, K931PaneWritesAndReadsBack) {
    ConnectQuiet(LOGGER_K931, 133);
    CPropertiesPane* pane = Pane(IDP_SETUP_K931);
    ASSERT_NE(pane, nullptr);
    // This pane shows limits with two decimals, which is why "25.3" below is expected back as
    // "25.30".
    EXPECT_EQ(Shown(pane, 126), "40.00");
    WriteAndReadBack(pane,
                     {{106, "Freezer WIFI", "Freezer WIFI"},
                      {165, "F", "F"},
                      {114, "300", "300"},
                      {272, "900", "900"},
                      {126, "25.3", "25.30"},
                      {127, "-10.05", "-10.05"},
                      {151, "1.5", "1.50"}},
                     kWritten);
}

TEST_F(PaneFrameK375K931Test, WifiDialogListsChoosesWritesAndReadsBack) {
    ConnectQuiet(LOGGER_K931, 133);
    CPropertiesPane* pane = Pane(IDP_SETUP_K931);
    ASSERT_NE(pane, nullptr);
    // Taken from the simulator's own network list, so the expected text follows it if that list
    // changes.
    const QString chinese = QString::fromStdString(sim::K931Networks()[1].ssid);
    QStringList listed;
    QString readBack;
    // The script runs later, while the button click below has the dialog open, and returns the
    // dialog's result. It writes to listed and readBack by reference. An early Rejected leaves
    // them empty, so the comparisons at the end fail instead of the test hanging.
    prompts.dialogScripts.push_back([&](QDialog* d) {
        auto* dlg = qobject_cast<CK931WIFIDlg*>(d);
        if (!dlg) return int(QDialog::Rejected);
        dlg->m_btnRead->click();
        // Set becoming enabled marks the end of the first Read; the search starts after that.
        if (!RunUntil([&] { return dlg->m_btnSet->isEnabled(); }, 5000)) return int(QDialog::Rejected);
        dlg->m_btnSearch->click();
        QTreeWidget* list = dlg->m_listDlg->m_list;
        // All four rows must be there before they are indexed, as topLevelItem gives null for a
        // missing one.
        if (!RunUntil([&] { return list->topLevelItemCount() == 4; }, 10000)) return int(QDialog::Rejected);
        for (int i = 0; i < 4; ++i)
            listed << list->topLevelItem(i)->text(0);
        // No SSID is typed in this test: the name that comes back at the end got in by choosing
        // this row.
        list->setCurrentItem(list->topLevelItem(1));
        dlg->m_edKey->setText("lab secret");
        dlg->m_btnSet->click();
        // The result of this wait and the next is not checked here; a timeout shows up as a wrong
        // readBack.
        RunUntil([&] { return Idle(); }, 5000);
        // Emptied so that the next wait ends on text brought by the Read and not on what was there
        // before.
        dlg->m_edSsid->clear();
        dlg->m_btnRead->click();
        RunUntil([&] { return Idle() && !dlg->m_edSsid->text().isEmpty(); }, 5000);
        readBack = dlg->m_edSsid->text() + "|" + dlg->m_edKey->text() + "|" + dlg->m_cbMode->currentText();
        return int(QDialog::Accepted);
    });
    // Diagnostics are collected for the time of the click alone. The handler is put back first and
    // the pointer cleared next, since it refers to a local that ends with the test.
    std::vector<QString> diagnostics;
    g_diagnostics = &diagnostics;
    const QtMessageHandler before = qInstallMessageHandler(KeepDiagnostic);
    pane->ExtraButton()->click();
    qInstallMessageHandler(before);
    g_diagnostics = nullptr;
    // "lab secret" travels to the logger but never into the diagnostics.
    for (const QString& line : diagnostics) {
        // The same ten characters as hex bytes with spaces between, the form they would have in a
        // byte dump of the request.
        EXPECT_FALSE(line.contains("6c 61 62 20 73 65 63 72 65 74", Qt::CaseInsensitive))
            << line.toStdString();
        EXPECT_FALSE(line.contains("lab secret")) << line.toStdString();
    }
    EXPECT_EQ(listed, (QStringList{"Office-2.4G", chinese, "Guest",
                                   QString::fromStdString(sim::K931Networks()[3].ssid)}));
    // One string joins name, key and mode, so a single comparison covers all three.
    EXPECT_EQ(readBack, chinese + "|lab secret|WPA/WPA2");
    EXPECT_TRUE(gInfo.m_hWifiDlg.isNull());
    EXPECT_EQ(gInfo.PROP_PANE_TYPE, LOGGER_K931);
}

// Text longer than its field, typed with a logger on the line: Set names
// the field, nothing goes to the logger, and the text stays as typed.
TEST_F(PaneFrameK375K931Test, WifiSetRefusesAnOverLongFieldByName) {
    ConnectQuiet(LOGGER_K931, 133);
    CPropertiesPane* pane = Pane(IDP_SETUP_K931);
    ASSERT_NE(pane, nullptr);
    const QString ssid = QString(33, QLatin1Char('N')); // one byte more than the field
    QString kept;
    // Starts as true so that a script that gives up early fails the check below instead of passing
    // it untouched.
    bool waiting = true;
    prompts.dialogScripts.push_back([&](QDialog* d) {
        auto* dlg = qobject_cast<CK931WIFIDlg*>(d);
        if (!dlg) return int(QDialog::Rejected);
        dlg->m_btnRead->click();
        // Idle is needed besides the enabled button: the Read must be over before the request list
        // is cleared, or its traffic could be taken for a request from Set.
        if (!RunUntil([&] { return dlg->m_btnSet->isEnabled() && Idle(); }, 5000))
            return int(QDialog::Rejected);
        // From here the request list and the prompts hold just what Set causes.
        logger->ClearRequests();
        prompts.Clear();
        dlg->m_edSsid->setText(ssid);
        dlg->m_btnSet->click();
        // Taken directly after the click, before the event loop runs again, so a request on its
        // way could not yet have been answered.
        waiting = !Idle(); // a sent request would wait for its reply
        kept = dlg->m_edSsid->text();
        return int(QDialog::Accepted);
    });
    pane->ExtraButton()->click();
    EXPECT_EQ(prompts.Said(), std::vector<QString>{"Configuration is invalid.\r\n1. SSID: the text is too "
                                                   "long, the logger takes at most 32 bytes."});
    EXPECT_EQ(kept, ssid);
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(logger->Requests().empty());
}

TEST_F(PaneFrameK375K931Test, ChannelSetupRoundTrips) {
    ConnectQuiet(LOGGER_K375, 21);
    ASSERT_TRUE(frame->RunCommand(ID_CHANNELS_SETUP));
    // This window belongs to the pane manager, so the test drives it directly and needs no dialog
    // script.
    auto* dlg = qobject_cast<CK375_CSDlg*>(frame->PaneManager().Window(IDP_CHANNELS_SETUP));
    ASSERT_NE(dlg, nullptr);
    dlg->m_btnGet->click();
    // "20" is what the logger holds for this field at the start. Waiting for it shows that the
    // first Get has filled the fields before they are overwritten; the value typed next is 19.
    ASSERT_TRUE(RunUntil([&] { return Idle() && dlg->m_edChannel[0][1]->text() == "20"; }, 5000));
    // One row per channel, with the symbol as the fifth text. The two rows differ in each column,
    // so swapped channels would be noticed.
    const char* typed[2][5] = {{"2", "19", "-100", "900", "C"}, {"0", "10", "0", "500", "mA"}};
    for (int ch = 0; ch < 2; ++ch)
        for (int f = 0; f < 5; ++f)
            dlg->m_edChannel[ch][f]->setText(typed[ch][f]);
    dlg->m_edUnit3->setText("rpm");
    dlg->m_cbWorkMode->setCurrentIndex(1);
    dlg->m_edMultiplier->setText("1.2345");
    // Drops earlier prompts, so the first one found after the wait is the answer to this write.
    prompts.Clear();
    dlg->m_btnSys->click();
    ASSERT_TRUE(RunUntil([&] { return Idle() && !prompts.Said().empty(); }, 5000));
    EXPECT_EQ(prompts.Said().front(), "Succeeded to setup k375 channels setup.");
    // With the fields empty, text in the first of them tells the wait below that the second Get
    // has arrived.
    for (int ch = 0; ch < 2; ++ch)
        for (int f = 0; f < 5; ++f)
            dlg->m_edChannel[ch][f]->clear();
    dlg->m_btnGet->click();
    ASSERT_TRUE(RunUntil([&] { return Idle() && !dlg->m_edChannel[0][0]->text().isEmpty(); }, 5000));
    // Stops before the symbol, which need not come back as typed: "mA" gains a blank, while "rpm"
    // fills its three bytes exactly.
    for (int ch = 0; ch < 2; ++ch)
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(dlg->m_edChannel[ch][f]->text(), typed[ch][f]);
    // The logger keeps the symbols in three bytes each, blank-padded.
    EXPECT_EQ(dlg->m_edChannel[1][4]->text(), "mA ");
    EXPECT_EQ(dlg->m_edUnit3->text(), "rpm");
    EXPECT_EQ(dlg->m_cbWorkMode->currentIndex(), 1);
    EXPECT_EQ(dlg->m_edMultiplier->text(), "1.2345");
}
