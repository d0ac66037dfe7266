/*
 * Edits up to three administrator numbers and the alarm interval. OnSyncConfig copies the numbers
 * to gInfo, checks that there is at least one, then checks the interval, and sends only when both
 * hold. OnReadConfig just asks for the settings; OnReplyMessage shows them from gInfo once
 * WM_GSM_INFO arrives. The same gInfo members serve both directions, so a later reply may replace
 * what a write stored there.
 */
#include "setup/GsmDlg.h"

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "panes/PropertyModel.h"
#include "replies/DialogReply.h"
#include "setup/ConfigWriter.h"
#include "setup/DialogRequests.h"
#include "setup/SetupDialogKit.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kFont = 8;
}

CGsmDlg::CGsmDlg(QWidget* parent) : CSetupDialog(gInfo.m_hGsmDlg, parent) {
    SetupFrame(this, "QuendaGsmDlg", QStringLiteral("Dialog"), kFont);
    m_btnExit = SetupButton(this, QStringLiteral("Exit"), IDCANCEL, {50, 14}, kFont);
    QGroupBox* phones = SetupGroup(this, QStringLiteral("Administrator Phone"));
    auto* phoneRows = new QGridLayout(phones);
    const char* captions[3] = {"Phone Number One:", "Phone Number Two:", "Phone Number Three:"};
    for (int i = 0; i < 3; ++i) {
        phoneRows->addWidget(SetupLabel(phones, QString::fromLatin1(captions[i])), i, 0);
        // The phone fields take ids 1019 to 1021, directly before the interval's 1022; a fourth
        // row would collide with it.
        m_edPhone[i] = SetupEdit(phones, 1019 + i, 138, kFont);
        phoneRows->addWidget(m_edPhone[i], i, 1);
    }
    phoneRows->setColumnStretch(1, 1);
    QGroupBox* alarm = SetupGroup(this, QStringLiteral("Alarm Interval"));
    auto* alarmRow = new QHBoxLayout(alarm);
    alarmRow->addWidget(SetupLabel(alarm, QStringLiteral("Interval(Minimum 60seconds):")));
    m_edInterval = SetupEdit(alarm, 1022, 42, kFont);
    alarmRow->addWidget(m_edInterval);
    alarmRow->addWidget(SetupLabel(alarm, QStringLiteral("seconds")));
    alarmRow->addStretch(1);
    m_btnRead = SetupButton(this, QStringLiteral("Read Configuration"), 1068, {95, 14}, kFont);
    m_btnWrite = SetupButton(this, QStringLiteral("SYNC Configuration"), 1069, {99, 14}, kFont);
    auto* box = new QVBoxLayout(this);
    box->addWidget(phones);
    box->addWidget(alarm);
    box->addLayout(SetupButtonRow({m_btnRead, m_btnWrite, m_btnExit}));
    SetupFixedLayout(box);
    connect(m_btnRead, &QPushButton::clicked, this, &CGsmDlg::OnReadConfig);
    connect(m_btnWrite, &QPushButton::clicked, this, &CGsmDlg::OnSyncConfig);
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void CGsmDlg::OnInitDialog() {
    SetupActionIcons(m_btnRead, m_btnWrite, m_btnExit);
    TranslateDialog(this, "QuendaGsmDlg");
}

void CGsmDlg::OnReadConfig() {
    if (FrameServices* frame = Frame()) frame->SendDialogRequest({{}, GsmReadRequest()});
}

void CGsmDlg::OnSyncConfig() {
    // The numbers are stored before the checks, so a refusal below leaves the new numbers and
    // count in gInfo while the interval there stays the old one.
    gInfo.m_nGsmPhoneCount = 0;
    for (int i = 0; i < 3; ++i)
        gInfo.m_strGsmPhone[i] = m_edPhone[i]->text();
    gInfo.m_nGsmPhoneCount = GsmPhoneCount(gInfo.m_strGsmPhone);
    // An interval without a number to call is not sent. This check comes first, so with both
    // inputs bad the user hears about the phone number only.
    if (gInfo.m_nGsmPhoneCount == 0) {
        GetPrompts().Message(this, GetMsgBoxText("51011", "Please input a mobile phone number first."),
                             QString(), Prompts::Icon::None);
        return;
    }
    // The interval is sent as typed or not at all: never wrapped or raised.
    const std::optional<uint16_t> interval = ParseGsmInterval(m_edInterval->text());
    if (!interval) {
        const QString field = GetMsgBoxText("59412", "Alarm interval");
        const QString typed = m_edInterval->text().trimmed();
        // ScaledDecimal only picks the wording: if it can read the text, the number was outside
        // what ParseGsmInterval takes, such as 70000, which a uint16_t cannot hold; otherwise the
        // text was no number.
        TellRefused(this,
                    {ScaledDecimal(typed, 0) ? OutOfRangeText(field, typed) : NotANumberText(field, typed)});
        return;
    }
    // Reached only with a parsed value, so the dereference is valid.
    gInfo.m_nGsmAlarmInterval = *interval;
    if (FrameServices* frame = Frame())
        frame->SendDialogRequest(
            GsmWriteRequest(gInfo.m_nGsmAlarmInterval, gInfo.m_nGsmPhoneCount, gInfo.m_strGsmPhone));
}

void CGsmDlg::OnReplyMessage(int message, int, int lParam) {
    // Other messages, and this one with another lParam, leave the typed texts alone.
    if (message != WM_GSM_INFO || lParam != 9) return;
    for (int i = 0; i < 3; ++i)
        m_edPhone[i]->setText(gInfo.m_strGsmPhone[i]);
    m_edInterval->setText(QString::number(gInfo.m_nGsmAlarmInterval));
}
