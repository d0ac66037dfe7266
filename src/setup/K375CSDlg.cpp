/*
 * Edits the setup of two current channels and a third channel with a work mode, unit and
 * multiplier. The widget enters itself in gInfo.m_hChannelSetupDlg while it lives. FillControls
 * shows what gInfo holds, at construction and again when WM_CS_INFO brings lParam 9 after OnGet.
 * OnSys goes the other way: it checks every field, stores all of them in gInfo and builds the
 * write request from there.
 */
#include "setup/K375CSDlg.h"

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/RequestsChannelSetup.h"
#include "panes/PropertyModel.h"
#include "replies/DialogReply.h"
#include "setup/ConfigWriter.h"
#include "setup/DialogRequests.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int kChannelIds[2][5] = {{1019, 1020, 1021, 1022, 1023}, {1024, 1025, 1026, 1027, 1028}};
// The index into this table is the field number used throughout: 0 and 1 are currents, 2 and 3
// display values, 4 the unit. kChannelIds, FillControls and OnSys depend on this order.
const char* const kLabels[5] = {"Current(mA):Low", "Current(mA):High", "Display value:Low",
                                "Display value:High", "Uint  Symbol:"};

// The edit is made without a parent; the form's group box becomes its owner when the row is added.
QLineEdit* AddEdit(QFormLayout* form, const char* label, int id) {
    auto* edit = new QLineEdit;
    SetControlId(edit, id);
    form->addRow(QString::fromLatin1(label), edit);
    return edit;
}

std::optional<long long> WholeNumber(const QLineEdit* edit) {
    bool ok = false;
    // Empty text, 12.5 and numbers too large for long long all fail here, so the caller reports
    // each of them as not a number.
    const long long v = edit->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(v) : std::nullopt;
}

// Joins group and label, so channel 1, field 2 reads "Channels Two Display value:Low".
QString FieldName(int ch, int field) {
    return QString::fromLatin1(ch == 0 ? "Channels One " : "Channels Two ") +
           QString::fromLatin1(kLabels[field]);
}

} // namespace

CK375_CSDlg::CK375_CSDlg(QWidget* parent) : QWidget(parent) {
    auto* top = new QVBoxLayout(this);
    m_btnGet = new QPushButton(QStringLiteral("Get"));
    m_btnSys = new QPushButton(QStringLiteral("Sys"));
    SetControlId(m_btnGet, 1000);
    SetControlId(m_btnSys, 1076);
    const char* groups[2] = {"Channels One", "Channels Two"};
    for (int ch = 0; ch < 2; ++ch) {
        auto* box = new QGroupBox(QString::fromLatin1(groups[ch]));
        auto* form = new QFormLayout(box);
        for (int f = 0; f < 5; ++f)
            m_edChannel[ch][f] = AddEdit(form, kLabels[f], kChannelIds[ch][f]);
        top->addWidget(box);
    }
    auto* three = new QGroupBox(QStringLiteral("Channels Three"));
    auto* form = new QFormLayout(three);
    m_cbWorkMode = new QComboBox;
    SetControlId(m_cbWorkMode, 1091);
    form->addRow(QStringLiteral("Work Mode:"), m_cbWorkMode);
    m_edUnit3 = AddEdit(form, "Uint  Symbol:", 1035);
    m_edMultiplier = AddEdit(form, "Multiplier Factor:", 1036);
    top->addWidget(three);
    top->addWidget(m_btnGet);
    top->addWidget(m_btnSys);
    top->addStretch();
    connect(m_btnGet, &QPushButton::clicked, this, &CK375_CSDlg::OnGet);
    connect(m_btnSys, &QPushButton::clicked, this, &CK375_CSDlg::OnSys);

    gInfo.m_hChannelSetupDlg = this;
    // The item order is the stored value: 0 for COUNT, 1 for RATE. Both must be added before
    // FillControls, which compares the stored mode with the item count and would otherwise select
    // nothing.
    m_cbWorkMode->addItem(GetMsgBoxText("54201", "COUNT"));
    m_cbWorkMode->addItem(GetMsgBoxText("54202", "RATE"));
    FillControls();
    TranslateDialog(this, "QuendaK375CSDlg");
}

CK375_CSDlg::~CK375_CSDlg() {
    // Clears the entry only if it is still this widget's, so that a successor that has already
    // entered itself stays reachable.
    if (gInfo.m_hChannelSetupDlg == this) gInfo.m_hChannelSetupDlg = nullptr;
}

void CK375_CSDlg::FillControls() {
    for (int ch = 0; ch < 2; ++ch) {
        m_edChannel[ch][0]->setText(QString::number(gInfo.m_csCurrentLow[ch]));
        m_edChannel[ch][1]->setText(QString::number(gInfo.m_csCurrentHigh[ch]));
        m_edChannel[ch][2]->setText(QString::number(gInfo.m_csDisplayLow[ch]));
        m_edChannel[ch][3]->setText(QString::number(gInfo.m_csDisplayHigh[ch]));
        m_edChannel[ch][4]->setText(gInfo.m_strCsUnit[ch]);
    }
    m_edUnit3->setText(gInfo.m_strCsUnit[2]);
    // A mode with no item, such as the 0xFF that OnSys stores for an empty selection, shows as no
    // selection.
    m_cbWorkMode->setCurrentIndex(gInfo.m_csWorkMode < m_cbWorkMode->count() ? gInfo.m_csWorkMode : -1);
    m_edMultiplier->setText(QString::asprintf("%4.4f", double(gInfo.m_csMultiplier)));
}

void CK375_CSDlg::OnGet() {
    if (FrameServices* frame = Frame()) frame->SendConnectedRequest(this, {{}, ChannelSetupReadRequest()});
}

int CK375_CSDlg::OnChannelInfo(int, int lParam) {
    // Replaces everything typed but not yet sent; other lParam values leave the fields alone.
    if (lParam == 9) FillControls();
    return 1;
}

void CK375_CSDlg::OnReplyMessage(int message, int wParam, int lParam) {
    if (message == WM_CS_INFO) OnChannelInfo(wParam, lParam);
}

// Every value is checked before any is stored: a value the logger cannot
// take is named, never cut, and nothing is sent.
void CK375_CSDlg::OnSys() {
    // Returns void, which lets the checks below show the message and leave OnSys in one statement.
    auto refuse = [this](const QString& text) {
        CMsgDlg msg(this);
        msg.SetMsgText(text);
        msg.DoModal();
    };
    long long numbers[2][4] = {};
    for (int ch = 0; ch < 2; ++ch)
        for (int f = 0; f < 4; ++f) {
            const std::optional<long long> v = WholeNumber(m_edChannel[ch][f]);
            if (!v) return refuse(NotANumberText(FieldName(ch, f), m_edChannel[ch][f]->text()));
            const bool current = f < 2;
            // Currents must lie in 0 to 255 and display values in -32768 to 32767; both ends are
            // allowed.
            const long long lo = current ? 0 : std::numeric_limits<int16_t>::min();
            const long long hi = current ? 255 : std::numeric_limits<int16_t>::max();
            if (*v < lo || *v > hi)
                return refuse(OutOfRangeText(FieldName(ch, f), m_edChannel[ch][f]->text()));
            numbers[ch][f] = *v;
        }
    bool ok = false;
    const double multiplier = m_edMultiplier->text().trimmed().toDouble(&ok);
    const QString multiplierName = QStringLiteral("Multiplier Factor:");
    // This has to come before the range test, because a comparison with NaN is false and would let
    // it through.
    if (!ok || !std::isfinite(multiplier))
        return refuse(NotANumberText(multiplierName, m_edMultiplier->text()));
    // The multiplier times 10000 must fit in 32 bits, so the limit is about 214748.36; 214749
    // gives 2147490000 and is refused.
    if (std::fabs(multiplier * 10000.0) > double(std::numeric_limits<int32_t>::max()))
        return refuse(OutOfRangeText(multiplierName, m_edMultiplier->text()));
    const QString units[3] = {m_edChannel[0][4]->text(), m_edChannel[1][4]->text(), m_edUnit3->text()};
    for (const QString& unit : units) {
        if (unit.size() > CHANNEL_UNIT_BYTES)
            return refuse(QStringLiteral("Error: The UNIT SYMBOL must be no more than 3 characters."));
        // The test above counts characters, this one UTF-8 bytes: "°C%" has 3 characters but takes
        // 4 bytes.
        if (unit.toUtf8().size() > CHANNEL_UNIT_BYTES)
            return refuse(TooLongText(QString::fromLatin1(kLabels[4]), CHANNEL_UNIT_BYTES));
    }

    // Storing comes before building the request, since ChannelSetupWriteRequest is given gInfo and
    // not the local values.
    for (int ch = 0; ch < 2; ++ch) {
        gInfo.m_csCurrentLow[ch] = int32_t(numbers[ch][0]);
        gInfo.m_csCurrentHigh[ch] = int32_t(numbers[ch][1]);
        gInfo.m_csDisplayLow[ch] = int16_t(numbers[ch][2]);
        gInfo.m_csDisplayHigh[ch] = int16_t(numbers[ch][3]);
    }
    // No selection has index -1 and is stored as 0xFF, which FillControls turns back into no
    // selection.
    gInfo.m_csWorkMode = m_cbWorkMode->currentIndex() < 0 ? 0xFF : uint8_t(m_cbWorkMode->currentIndex());
    gInfo.m_csMultiplier = float(multiplier);
    for (int i = 0; i < 3; ++i)
        gInfo.m_strCsUnit[i] = units[i];
    // Each unit fills three places, so mA and V give "mA V  " and the second always starts at
    // position 3. The third unit is not part of this text and is handed over only in gInfo.
    const QString padded = units[0].leftJustified(3, ' ') + units[1].leftJustified(3, ' ');
    const ChannelSetupWrite w = ChannelSetupWriteRequest(gInfo, padded);
    // Any refusals from the request builder travel with the request to the frame.
    if (FrameServices* frame = Frame()) frame->SendConnectedRequest(this, {w.refused, w.op});
}
