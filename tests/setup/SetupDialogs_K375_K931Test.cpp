// The K375 channel setup and the WIFI dialogs on their own: filled from
// gInfo and from replies handed to OnReplyMessage, what Sys and Set store,
// and the values they refuse.
#include "app/MsgDlg.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/RequestsWifi.h"
#include "replies/DialogReply.h"
#include "setup/K375CSDlg.h"
#include "setup/K931WIFIDlg.h"
#include "support/PromptsRecorder.h"
#include "support/WireFrame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The message dialogs' texts, in order.
struct Messages : PromptsRecorder {
    // Kept apart from what the base recorder collects, and emptied by a test that runs several
    // cases.
    std::vector<QString> texts;
    // Copies the text while the dialog exists, then leaves the running of it to the base class.
    // Dialogs of other types are passed on without a note.
    int RunDialog(QDialog* d) override {
        if (auto* msg = qobject_cast<CMsgDlg*>(d)) texts.push_back(msg->m_strMsg);
        return PromptsRecorder::RunDialog(d);
    }
};

// The known starting point for the channel tests. The channels get different numbers, for example
// a display high of 1000 and of 2000, so that swapped channels would be noticed.
void FillChannels() {
    const int32_t low[2] = {4, 0}, high[2] = {20, 10};
    for (int ch = 0; ch < 2; ++ch) {
        gInfo.m_csCurrentLow[ch] = low[ch];
        gInfo.m_csCurrentHigh[ch] = high[ch];
        gInfo.m_csDisplayLow[ch] = int16_t(-100 * (ch + 1));
        gInfo.m_csDisplayHigh[ch] = int16_t(1000 * (ch + 1));
    }
    gInfo.m_csWorkMode = 1;
    gInfo.m_strCsUnit[0] = "C";
    gInfo.m_strCsUnit[1] = "mA";
    gInfo.m_strCsUnit[2] = "Hz";
    gInfo.m_csMultiplier = 1.5f;
}

// Puts a reply into the receive buffer as the link would.
int Receive(const std::vector<uint8_t>& reply) {
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    std::memcpy(gInfo.m_rxFrame, reply.data(), reply.size());
    gInfo.m_rxLen = int32_t(reply.size());
    // The length is returned because the WIFI message carries it as its last argument.
    return gInfo.m_rxLen;
}

// Appends exactly width bytes, padding with zeros and cutting at the byte, not at the character.
// The seven Chinese characters of the network name take 21 bytes and so fit a field of 32.
void Text(std::vector<uint8_t>& b, const std::string& utf8, size_t width) {
    for (size_t i = 0; i < width; ++i)
        b.push_back(i < utf8.size() ? uint8_t(utf8[i]) : 0);
}

class SetupDialogsTest : public ::testing::Test {
  protected:
    // The expected messages are the English ones used when no language file is loaded.
    void SetUp() override { ClearLanguageFile(); }
    Messages prompts;
};

} // namespace

TEST_F(SetupDialogsTest, ChannelSetupShowsWhatTheReplyHandlerStored) {
    // Must come before the dialog is made, since its constructor shows what gInfo holds.
    FillChannels();
    {
        CK375_CSDlg dlg;
        EXPECT_EQ(gInfo.m_hChannelSetupDlg.data(), &dlg);
        // The first index is the channel, the second the column: 0 and 1 are the current, 3 is the
        // high display value and 4 the unit. Here 1000 * (1 + 1) is shown.
        EXPECT_EQ(dlg.m_edChannel[1][3]->text(), "2000");
        EXPECT_EQ(dlg.m_edChannel[0][4]->text(), "C");
        EXPECT_EQ(dlg.m_cbWorkMode->currentText(), "RATE");
        EXPECT_EQ(dlg.m_edMultiplier->text(), "1.5000");

        // Changed behind the open dialog, so the old 20 stays visible until a message with 9
        // arrives.
        gInfo.m_csCurrentHigh[0] = 19;
        gInfo.m_strCsUnit[2] = "rpm";
        EXPECT_TRUE(SendDialogReply(gInfo.m_hChannelSetupDlg, WM_CS_INFO, 9, 3)); // changes nothing
        EXPECT_EQ(dlg.m_edChannel[0][1]->text(), "20");
        EXPECT_TRUE(SendDialogReply(gInfo.m_hChannelSetupDlg, WM_CS_INFO, 9, 9));
        EXPECT_EQ(dlg.m_edChannel[0][1]->text(), "19");
        EXPECT_EQ(dlg.m_edUnit3->text(), "rpm");
    }
    // Destroying the dialog at the end of the block emptied the pointer, so a late reply finds no
    // target.
    EXPECT_TRUE(gInfo.m_hChannelSetupDlg.isNull());
}

TEST_F(SetupDialogsTest, ChannelSetupSysStoresOrRefusesByName) {
    // Each row spoils or changes one field and names the text expected for it. The limits come
    // from the widths sent: 40000 is above 32767, the top of a signed 16-bit value, and 300 is
    // above 255.
    struct Case {
        const char* what;
        int ch, field;
        const char* typed;
        QString shown; // empty: stored
    } cases[] = {
        {"unit of four characters", 1, 4, "rpmX",
         "Error: The UNIT SYMBOL must be no more than 3 characters."},
        {"display beyond 16 bits", 0, 3, "40000",
         "Channels One Display value:High: the value 40000 cannot be sent to the logger."},
        {"current beyond one byte", 1, 0, "300",
         "Channels Two Current(mA):Low: the value 300 cannot be sent to the logger."},
        {"not a number", 0, 0, "four", "Channels One Current(mA):Low: \"four\" is not a number."},
        {"unit of three bytes", 0, 4, "°C", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings back the multiplier of 1.5 and the units that an earlier row may have replaced.
        FillChannels();
        prompts.texts.clear();
        CK375_CSDlg dlg;
        dlg.m_edChannel[c.ch][c.field]->setText(QString::fromUtf8(c.typed));
        // Valid in each row, so it tells whether Sys stored anything: it must stay out of gInfo
        // when another field is refused.
        dlg.m_edMultiplier->setText("1.2345");
        dlg.OnSys();
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(prompts.texts.empty());
            // Two characters but three bytes in UTF-8 (C2 B0 43), which is just within the limit.
            EXPECT_EQ(gInfo.m_strCsUnit[0], QString::fromUtf8("°C"));
            EXPECT_FLOAT_EQ(gInfo.m_csMultiplier, 1.2345f);
        } else {
            EXPECT_EQ(prompts.texts, std::vector<QString>{c.shown});
            EXPECT_FLOAT_EQ(gInfo.m_csMultiplier, 1.5f); // nothing stored
        }
    }
}

TEST_F(SetupDialogsTest, WifiDialogShowsTheSettingsReply) {
    CK931WIFIDlg dlg;
    EXPECT_EQ(gInfo.m_hWifiDlg.data(), &dlg);
    // Set and Search are locked until the logger's settings have been shown once.
    EXPECT_FALSE(dlg.m_btnSet->isEnabled());
    EXPECT_FALSE(dlg.m_btnSearch->isEnabled());

    // The reply is built by position: the text fields have fixed widths and follow each other
    // without separators, so one wrong width would shift those behind it.
    std::vector<uint8_t> p = {1, 0, 0};
    Text(p, "实验室无线网络", 32);
    Text(p, "pass word", 64);
    p.insert(p.end(), {2, 1, 0, 1});
    Text(p, "10.0.0.9", 15);
    Text(p, "255.0.0.0", 15);
    Text(p, "10.0.0.1", 15);
    Text(p, "logs.example.org", 32);
    Text(p, "8080", 5);
    const int n = Receive(wire::Frame(0x8F, "", p));
    EXPECT_TRUE(SendDialogReply(gInfo.m_hWifiDlg, WM_WIFI_REPLY, 0x8F, n));
    EXPECT_EQ(dlg.m_edSsid->text(), QString::fromUtf8("实验室无线网络"));
    EXPECT_EQ(dlg.m_edKey->text(), "pass word");
    EXPECT_EQ(dlg.m_cbMode->currentText(), "WPA/WPA2");
    EXPECT_EQ(dlg.m_cbDhcp->currentText(), "STATIC");
    // The address can be edited only with STATIC; choosing the first entry further down locks it
    // again.
    EXPECT_TRUE(dlg.m_edIp->isEnabled());
    EXPECT_EQ(dlg.m_edGateway->text(), "10.0.0.1");
    EXPECT_EQ(dlg.m_edPort->text(), "8080");
    EXPECT_TRUE(dlg.m_btnSet->isEnabled());
    EXPECT_TRUE(dlg.m_btnSearch->isEnabled());

    // Set stores what the dialog shows, blanks of server and port removed.
    dlg.m_edServer->setText("logs. example .org");
    dlg.m_edPort->setText("80 80");
    dlg.m_cbDhcp->setCurrentIndex(0);
    EXPECT_FALSE(dlg.m_edIp->isEnabled());
    dlg.OnSet();
    EXPECT_EQ(gInfo.m_strWifiSsid, QString::fromUtf8("实验室无线网络"));
    EXPECT_EQ(gInfo.m_strWifiKey, "pass word");
    EXPECT_EQ(gInfo.m_nWifiSecurity, 2);
    EXPECT_EQ(gInfo.m_nWifiDhcp, 0);
    EXPECT_EQ(gInfo.m_strWifiServer, "logs.example.org");
    EXPECT_EQ(gInfo.m_strWifiPort, "8080");
    // The cleaned text is put back into the edit as well, so the dialog shows what was stored.
    EXPECT_EQ(dlg.m_edPort->text(), "8080");
    // Closing withdraws the pointer while the object still exists.
    dlg.reject();
    EXPECT_TRUE(gInfo.m_hWifiDlg.isNull());
}

TEST_F(SetupDialogsTest, WifiScanListPicksANetwork) {
    CK931WIFIDlg dlg;
    // A status byte, then 42 bytes for each network: 32 for the name, 6 for the address, the
    // signal as a signed byte, two more bytes and the security. Three networks make 1 + 3 * 42 =
    // 127 bytes.
    std::vector<uint8_t> p = {1};
    const std::pair<std::string, uint8_t> nets[] = {{"Office", 2}, {"冷库监控", 1}, {"Odd", 3}};
    for (const auto& [ssid, security] : nets) {
        Text(p, ssid, 32);
        p.insert(p.end(), {0xA0, 0x0B, 0xC1, 0xD2, 0xE3, 0xF4, uint8_t(-67), 1, 0, security});
    }
    const int n = Receive(wire::Frame(0x97, "", p));
    dlg.m_edKey->setText("typed key");
    EXPECT_TRUE(SendDialogReply(gInfo.m_hWifiDlg, WM_WIFI_REPLY, 0x97, n));
    QTreeWidget* list = dlg.m_listDlg->m_list;
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(dlg.m_listDlg->m_nScanCount, 3);
    const QStringList row{list->topLevelItem(1)->text(0), list->topLevelItem(1)->text(1),
                          list->topLevelItem(1)->text(2), list->topLevelItem(1)->text(3)};
    EXPECT_EQ(row, (QStringList{QString::fromUtf8("冷库监控"), "-67dbm", "A0:0B:C1:D2:E3:F4", "WEP"}));

    // Selecting a row is enough to copy its name and security into the parent dialog.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(dlg.m_listDlg->m_nScanSel, 1);
    EXPECT_EQ(dlg.m_edSsid->text(), QString::fromUtf8("冷库监控"));
    EXPECT_EQ(dlg.m_cbMode->currentIndex(), 1);
    EXPECT_EQ(dlg.m_edKey->text(), "typed key"); // what the user typed stays
    list->setCurrentItem(list->topLevelItem(2));
    // Security 3 has no entry in the list, so nothing is selected and the earlier choice does not
    // linger.
    EXPECT_EQ(dlg.m_cbMode->currentIndex(), -1);
}

// Text longer than its field stays as typed (or pasted): Set refuses it,
// naming the field, and sends nothing; nothing is cut unseen.
TEST_F(SetupDialogsTest, WifiEditsRefuseWhatTheirFieldsCannotTake) {
    CK931WIFIDlg dlg;
    const QString ssid = QString::fromUtf8("实验室无线网络实验室无线网络"); // 42 bytes
    dlg.m_edSsid->setText(ssid);
    EXPECT_EQ(dlg.m_edSsid->text(), ssid);
    dlg.m_edPort->setText("123456");
    EXPECT_EQ(dlg.m_edPort->text(), "123456");
    dlg.m_cbMode->setCurrentIndex(0);
    // No settings reply has come in this test, and a click on a disabled button would do nothing.
    dlg.m_btnSet->setEnabled(true);
    dlg.m_btnSet->click(); // without a window nothing goes out
    EXPECT_EQ(gInfo.m_strWifiSsid, ssid);
    // The request is built straight from gInfo, where the click stored the texts uncut. It reports
    // both bad fields together instead of stopping at the first.
    const WifiSetupWrite w = WifiSetupRequest(gInfo);
    EXPECT_EQ(w.refused,
              (std::vector<QString>{"SSID: the text is too long, the logger takes at most 32 bytes.",
                                    "Port: the text is too long, the logger takes at most 5 bytes."}));
    dlg.m_edSsid->setText(QString::fromUtf8("实验室无线网络实验")); // 27 bytes
    dlg.m_edPort->setText("12345");
    dlg.m_btnSet->click();
    // Both texts now fit, 9 characters of 3 bytes in a field of 32 and 5 digits in a field of 5,
    // so the list of refusals is empty.
    EXPECT_EQ(WifiSetupRequest(gInfo).refused, std::vector<QString>());
}
