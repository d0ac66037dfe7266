/*
 * Builds the calibration form, sends its read and write requests and shows what comes back. OnRead
 * and OnSync each pass a password gate, clear the receive buffer and send through the frame
 * services; the outcome arrives later in OnReplyMessage. The calibration values travel through
 * gInfo: OnSync stores what it sends there, and a read reply is shown from there. The 20 edits of
 * each kind are addressed as 5 per channel throughout.
 */
#include "setup/CaliDlg.h"

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/PasswordDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/Secrets.h"
#include "base/TextLookup.h"
#include "replies/DialogReply.h"
#include "setup/DialogRequests.h"
#include "setup/SetupDialogKit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstring>

namespace {

constexpr int kFont = 10;

// Edit ids of the template: STD and Meter of point k, per channel.
constexpr int kStdIds[4][5] = {{1021, 1023, 1025, 1027, 1029},
                               {1048, 1033, 1035, 1037, 1039},
                               {1041, 1043, 1045, 1049, 1051},
                               {1054, 1056, 1058, 1060, 1062}};
constexpr int kMeterIds[4][5] = {{1022, 1024, 1026, 1028, 1030},
                                 {1032, 1034, 1036, 1038, 1040},
                                 {1042, 1044, 1046, 1050, 1052},
                                 {1055, 1057, 1059, 1061, 1063}};

} // namespace

CCaliDlg::CCaliDlg(QWidget* parent) : CSetupDialog(gInfo.m_hCaliDlg, parent) {
    SetupFrame(this, "QuendaCalibrationDlg", QStringLiteral("Calibration"), kFont);
    auto* top = new QHBoxLayout;
    top->addWidget(SetupLabel(this, QStringLiteral("Channels:")));
    m_edChannels = SetupEdit(this, 1019, 40, kFont);
    m_edChannels->setEnabled(false);
    top->addWidget(m_edChannels);
    top->addSpacing(SetupSize({20, 0}, kFont).width());
    top->addWidget(SetupLabel(this, QStringLiteral("Points:")));
    m_cmbPoints = SetupCombo(this, 1047, 60, kFont);
    m_cmbPoints->addItems({"2", "3", "4", "5", "Undefined"});
    // No choice is preselected; until one is made, OnSync works out a point count of 1.
    m_cmbPoints->setCurrentIndex(-1);
    top->addWidget(m_cmbPoints);
    top->addStretch(1);
    auto* channels = new QGridLayout;
    for (int c = 0; c < 4; ++c) {
        QGroupBox* group = SetupGroup(this, QStringLiteral("Channel 0%1").arg(c + 1));
        auto* points = new QGridLayout(group);
        points->addWidget(SetupLabel(group, QStringLiteral("STD")), 0, 1);
        points->addWidget(SetupLabel(group, QStringLiteral("Meter")), 0, 2);
        for (int k = 0; k < 5; ++k) {
            points->addWidget(SetupLabel(group, QStringLiteral("Point %1").arg(k + 1)), k + 1, 0);
            m_edStd[5 * c + k] = SetupEdit(group, kStdIds[c][k], 50, kFont);
            m_edMeter[5 * c + k] = SetupEdit(group, kMeterIds[c][k], 50, kFont);
            points->addWidget(m_edStd[5 * c + k], k + 1, 1);
            points->addWidget(m_edMeter[5 * c + k], k + 1, 2);
        }
        // Two groups to a row: channel index 2 lands in row 1, column 0.
        channels->addWidget(group, c / 2, c % 2);
    }
    m_btnRead = SetupButton(this, QStringLiteral("Read"), 4, {60, 16}, kFont);
    m_btnSync = SetupButton(this, QStringLiteral("Sync"), 1064, {60, 16}, kFont);
    m_btnExit = SetupButton(this, QStringLiteral("Exit"), IDCANCEL, {60, 16}, kFont);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addLayout(channels);
    box->addLayout(SetupButtonRow({m_btnRead, m_btnSync, m_btnExit}));
    SetupFixedLayout(box);
    connect(m_btnRead, &QPushButton::clicked, this, &CCaliDlg::OnRead);
    connect(m_btnSync, &QPushButton::clicked, this, &CCaliDlg::OnSync);
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void CCaliDlg::OnInitDialog() {
    SetupActionIcons(m_btnRead, m_btnSync, m_btnExit);
    // Sync carries every channel of the logger, up to four: the others
    // cannot be edited.
    const int channels = CaliChannelCount(gInfo.CHNUM);
    m_edChannels->setText(QString::number(channels));
    for (int i = 0; i < 20; ++i) {
        // Five edits belong to a channel, so with 2 channels indexes 0 to 9 are enabled and 10 to
        // 19 are not.
        m_edStd[i]->setEnabled(i / 5 < channels);
        m_edMeter[i]->setEnabled(i / 5 < channels);
    }
    TranslateDialog(this, "QuendaCalibrationDlg");
}

// Makes one attempt per call. A wrong password shows refusedText and leaves flag at zero, so the
// next click asks again; cancelling returns false without a message.
bool CCaliDlg::PasswordGate(int32_t& flag, const char* secret, const QString& refusedText) {
    if (flag) return true;
    CPasswordDlg dlg(this);
    if (dlg.DoModal() != IDOK) return false;
    const bool ok = Secrets::Matches(QString::fromLatin1(secret), dlg.m_strPassword);
    // dlg stays alive through the message below, so its text is blanked as soon as the comparison
    // is done.
    dlg.m_strPassword.fill(QChar(0));
    if (!ok) {
        GetPrompts().Message(this, refusedText, QString(), Prompts::Icon::Warning);
        return false;
    }
    flag = 1;
    return true;
}

void CCaliDlg::OnRead() {
    if (!PasswordGate(gInfo.m_bCaliReadOk, Secrets::kManagement,
                      GetMsgBoxText("51002", "Invalid management password")))
        return;
    // Cleared before the request goes out, so that bytes of an earlier reply do not linger behind
    // the new one.
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    if (FrameServices* frame = Frame()) frame->SendDialogRequest({{}, CaliReadRequest()});
}

void CCaliDlg::OnSync() {
    if (!PasswordGate(gInfo.m_bCaliSyncOk, Secrets::kCalibration,
                      GetMsgBoxText("59201", "Invalid calibration password")))
        return;
    // The list starts at 2 points: index 0 gives 2, index 3 gives 5, and "Undefined" at index 4
    // gives 6.
    const int points = m_cmbPoints->currentIndex() + 2;
    const int channels = CaliChannelCount(gInfo.CHNUM);
    CaliTexts texts;
    for (int i = 0; i < 20; ++i) {
        texts.std[i] = m_edStd[i]->text();
        texts.meter[i] = m_edMeter[i]->text();
    }
    const DialogRequest request = CaliWriteRequest(channels, points, texts);
    // Refused input ends the sync here, before gInfo or the receive buffer is changed.
    if (TellRefused(this, request.refused)) return;
    gInfo.m_nCaliChannels = uint8_t(channels);
    gInfo.m_nCaliPoints = uint8_t(points);
    for (int i = 0; i < 20; ++i) {
        // ScaledDecimal yields tenths, so 123 is stored as 12.3, and a text it gives no value for
        // is stored as 0. All 20 pairs are stored, also those of channels the logger lacks.
        gInfo.m_fCaliStd[i] = float(ScaledDecimal(texts.std[i], 1).value_or(0)) / 10.0f;
        gInfo.m_fCaliMeter[i] = float(ScaledDecimal(texts.meter[i], 1).value_or(0)) / 10.0f;
    }
    std::memset(gInfo.m_rxFrame, 0, sizeof gInfo.m_rxFrame);
    if (FrameServices* frame = Frame()) frame->SendDialogRequest(request);
}

void CCaliDlg::OnReplyMessage(int message, int, int lParam) {
    if (message != WM_CALI_INFO) return;
    switch (lParam) {
    case 9: {
        m_edChannels->setText(QString::number(gInfo.m_nCaliChannels));
        // A count outside 2 to 5 becomes 6 in gInfo itself, so that subtracting 2 selects index 4,
        // "Undefined", the same pairing OnSync uses.
        if (gInfo.m_nCaliPoints < 2 || gInfo.m_nCaliPoints > 5) gInfo.m_nCaliPoints = 6;
        m_cmbPoints->setCurrentIndex(gInfo.m_nCaliPoints - 2);
        for (int i = 0; i < 20; ++i) {
            // One decimal matches the tenths in which OnSync takes the text back.
            m_edStd[i]->setText(QString::asprintf("%3.1f", double(gInfo.m_fCaliStd[i])));
            m_edMeter[i]->setText(QString::asprintf("%3.1f", double(gInfo.m_fCaliMeter[i])));
        }
        m_btnSync->setEnabled(true);
        break;
    }
    case 10:
        TellResult(this, GetMsgBoxText("51003", "Success!"), true);
        break;
    case 11:
        TellResult(this, GetMsgBoxText("51004", "Failed!"), false);
        break;
    default:
        break;
    }
}
