#include "app/GraphSetupDlg.h"

#include "app/DialogUnits.h"
#include "app/FrameServices.h"
#include "app/ResourceIds.h"
#include "app/GraphSetupRules.h"
#include "app/Log.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextCodec.h"
#include "base/TextLookup.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Check box ids in the order of m_nOption.
constexpr int kOptionIds[5] = {1043, 1044, 1045, 1046, 1079};

} // namespace

CGraphSetupDlg::CGraphSetupDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CGraphSetupDlg"));
    setWindowTitle(QStringLiteral("System"));
    setFont(ShellDlgFont(10));
    setFixedSize(DluRect(0, 0, 263, 150, 10).size());

    auto* options = new QGroupBox(QStringLiteral("Option"), this);
    options->setGeometry(DluRect(7, 7, 139, 78, 10));
    const struct {
        int id;
        int y;
        const char* text;
    } boxes[] = {{1079, 16, "Show Excel Comma"},
                 {1043, 30, "Show Dew Point"},
                 {1044, 44, "Show TH in combined mode"},
                 {1045, 58, "Show high&&low lines"},
                 {1046, 72, "Show Delete dialogue after SYNC"}};
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(QString::fromLatin1(b.text), this);
        SetControlId(box, b.id);
        box->setGeometry(DluRect(17, b.y, 127, 10, 10));
        for (int i = 0; i < 5; ++i)
            if (kOptionIds[i] == b.id) m_chkOption[i] = box;
    }

    auto* yAxis = new QGroupBox(QStringLiteral("Y-axis"), this);
    yAxis->setGeometry(DluRect(150, 7, 106, 78, 10));
    m_chkYAxisUse = new QCheckBox(QStringLiteral("Use"), this);
    SetControlId(m_chkYAxisUse, 1109);
    m_chkYAxisUse->setGeometry(DluRect(157, 18, 28, 10, 10));
    (new QLabel(QStringLiteral("Y-Upper:"), this))->setGeometry(DluRect(157, 37, 30, 8, 10));
    m_edYUpper = new QLineEdit(this);
    SetControlId(m_edYUpper, 1019);
    m_edYUpper->setGeometry(DluRect(190, 35, 52, 14, 10));
    (new QLabel(QStringLiteral("Y-Low:"), this))->setGeometry(DluRect(157, 58, 24, 8, 10));
    m_edYLower = new QLineEdit(this);
    SetControlId(m_edYLower, 1020);
    m_edYLower->setGeometry(DluRect(190, 56, 52, 14, 10));

    // The management password for this run: masked, never shown again.
    auto* passwordLabel = new QLabel(GetMsgBoxText("59254", "Management password:"), this);
    passwordLabel->setGeometry(DluRect(9, 95, 80, 8, 10));
    m_edPassword = new QLineEdit(this);
    m_edPassword->setObjectName(QStringLiteral("ManagementPassword"));
    m_edPassword->setEchoMode(QLineEdit::Password);
    m_edPassword->setGeometry(DluRect(90, 93, 80, 14, 10));
    m_btnBrowse = new QPushButton(GetMsgBoxText("59255", "Data folder..."), this);
    SetControlId(m_btnBrowse, 1000);
    m_btnBrowse->setIcon(QIcon(QStringLiteral(":/icons/open.svg")));
    m_btnBrowse->setGeometry(DluRect(178, 91, 78, 18, 10));
    connect(m_btnBrowse, &QPushButton::clicked, this, &CGraphSetupDlg::OnBrowseFolder);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, IDOK);
    ok->setDefault(true);
    ok->setIcon(QIcon(QStringLiteral(":/icons/ok.svg")));
    ok->setGeometry(DluRect(75, 122, 50, 19, 10));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetControlId(cancel, IDCANCEL);
    cancel->setIcon(QIcon(QStringLiteral(":/icons/cancel.svg")));
    cancel->setGeometry(DluRect(137, 122, 50, 19, 10));
    connect(ok, &QPushButton::clicked, this, &CGraphSetupDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* CGraphSetupDlg::Box(int id) const {
    for (int i = 0; i < 5; ++i)
        if (kOptionIds[i] == id) return m_chkOption[i];
    return nullptr;
}

void CGraphSetupDlg::OnInitDialog() {
    for (int i = 0; i < 5; ++i)
        m_chkOption[i]->setChecked(m_nOption[i] != 0);
    if (!gInfo.m_strBaseDir.isEmpty()) m_strFolder = gInfo.m_strBaseDir + QStringLiteral("Logfiles");
    m_btnBrowse->setToolTip(QDir::toNativeSeparators(m_strFolder));
    FrameServices* frame = Frame();
    const bool connected = frame && frame->Connected();
    const QString serial = DecodeFixedField(gInfo.m_deviceSN, 10);
    Box(1043)->setEnabled(DewPointOptionChangeable(connected, serial, gInfo.m_deviceType));
    if (!DisplayOptionsChangeable(serial, gInfo.m_deviceType))
        for (QCheckBox* box : m_chkOption)
            box->setEnabled(false);
    m_chkYAxisUse->setChecked(m_bYAxisUse != 0);
    m_edYUpper->setText(QString::number(double(m_fYAxisUpper)));
    m_edYLower->setText(QString::number(double(m_fYAxisLower)));
    m_edPassword->clear();
    TranslateDialog(this, "QuendaGraphSetupDlg");
}

void CGraphSetupDlg::OnOK() {
    float upper = m_fYAxisUpper, lower = m_fYAxisLower;
    const bool limitsRead = ParseYAxisLimits(m_edYUpper->text(), m_edYLower->text(), upper, lower);
    // Limits matter only for a fixed axis; then they must make one.
    if (m_chkYAxisUse->isChecked() && !limitsRead) {
        GetPrompts().Warning(
            this, GetMsgBoxText("59256", "The Y-axis upper value must be a number above the lower value."));
        return;
    }
    for (int i = 0; i < 5; ++i)
        m_nOption[i] = m_chkOption[i]->isChecked() ? 1 : 0;
    m_bYAxisUse = m_chkYAxisUse->isChecked() ? 1 : 0;
    if (limitsRead) {
        m_fYAxisUpper = upper;
        m_fYAxisLower = lower;
    }
    m_strPassword = m_edPassword->text();
    m_edPassword->clear();
    accept();
}

int CGraphSetupDlg::DoModal() {
    OnInitDialog();
    const int result = GetPrompts().RunDialog(this);
    m_edPassword->clear();
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CGraphSetupDlg::OnBrowseFolder() {
    const QString chosen =
        GetPrompts().ExistingDirectory(this, QStringLiteral("Select folder"), gInfo.m_strBaseDir);
    if (chosen.isEmpty()) return;
    QString base = QDir::cleanPath(chosen);
    if (!base.endsWith('/')) base += '/';
    // The folder is kept only when it can hold the data files.
    if (!QDir().mkpath(base + QStringLiteral("Logfiles"))) {
        GetPrompts().Warning(
            this, GetMsgBoxText("59257", "The folder \"Logfiles\" cannot be made in the chosen folder.") +
                      "\n" + QDir::toNativeSeparators(base));
        return;
    }
    gInfo.m_strBaseDir = base;
    m_strFolder = base + QStringLiteral("Logfiles");
    m_btnBrowse->setToolTip(QDir::toNativeSeparators(m_strFolder));
    if (FrameServices* frame = Frame()) {
        frame->ShowFileList();
        // The logo lives in the data folder too.
        frame->ReloadLogo();
    }
}
