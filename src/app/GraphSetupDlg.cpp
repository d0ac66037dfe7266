/*
 * Builds and runs the modal options dialog. The constructor makes the controls once; each DoModal
 * fills them from the public members and gInfo, and OnOK copies them back only when the input is
 * accepted, so a cancelled run leaves the option, axis and password members as the caller set
 * them. The data folder takes another path: OnBrowseFolder writes it to gInfo at once and has the
 * frame refresh what depends on it. The rules for locked options and valid limits come from
 * GraphSetupRules.
 */
#include "app/GraphSetupDlg.h"

#include "app/DialogUnits.h"
#include "app/FrameServices.h"
#include "app/GraphSetupRules.h"
#include "app/Log.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/ResourceIds.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextCodec.h"
#include "base/TextLookup.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Check box ids in the order of m_nOption.
constexpr int kOptionIds[5] = {1043, 1044, 1045, 1046, 1079};

// A tooltip guesses markup and has no plain format: the folder, as the
// user named it, goes in escaped.
QString FolderTip(const QString& folder) {
    return Qt::convertFromPlainText(QDir::toNativeSeparators(folder), Qt::WhiteSpaceNormal);
}

} // namespace

CGraphSetupDlg::CGraphSetupDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CGraphSetupDlg"));
    setWindowTitle(QStringLiteral("System"));
    setFont(ShellDlgFont(10));
    // Laid out, not placed: every text fits at any scale and in either
    // language, and the dialog takes the size its contents need.
    auto* layout = new QVBoxLayout(this);
    // With SetFixedSize the dialog follows the layout's size hint, so texts changed later by
    // TranslateDialog resize it and the user cannot.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* options = new QGroupBox(GetMsgBoxText("59295", "Option"), this);
    auto* optionRows = new QVBoxLayout(options);
    // This is the order on screen, not that of m_nOption: 1079 is shown first but stored last. The
    // doubled ampersand shows as a single one, since Qt takes a lone one as a shortcut mark.
    const struct {
        int id;
        const char* text;
    } boxes[] = {{1079, "Show Excel Comma"},
                 {1043, "Show Dew Point"},
                 {1044, "Show TH in combined mode"},
                 {1045, "Show high&&low lines"},
                 {1046, "Show Delete dialogue after SYNC"}};
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(QString::fromLatin1(b.text), options);
        SetControlId(box, b.id);
        optionRows->addWidget(box);
        // Finds the slot by id, so 1079 lands in m_chkOption[4]. Each id in kOptionIds needs a row
        // in boxes, or its slot stays null and OnInitDialog and OnOK dereference it.
        for (int i = 0; i < 5; ++i)
            if (kOptionIds[i] == b.id) m_chkOption[i] = box;
    }

    auto* yAxis = new QGroupBox(GetMsgBoxText("59296", "Y-axis"), this);
    auto* yRows = new QGridLayout(yAxis);
    m_chkYAxisUse = new QCheckBox(QStringLiteral("Use"), yAxis);
    SetControlId(m_chkYAxisUse, 1109);
    yRows->addWidget(m_chkYAxisUse, 0, 0, 1, 2);
    yRows->addWidget(new QLabel(QStringLiteral("Y-Upper:"), yAxis), 1, 0);
    m_edYUpper = new QLineEdit(yAxis);
    SetControlId(m_edYUpper, 1019);
    yRows->addWidget(m_edYUpper, 1, 1);
    yRows->addWidget(new QLabel(QStringLiteral("Y-Low:"), yAxis), 2, 0);
    m_edYLower = new QLineEdit(yAxis);
    SetControlId(m_edYLower, 1020);
    yRows->addWidget(m_edYLower, 2, 1);
    // The empty row 3 takes the spare height, which keeps the axis fields at the top beside the
    // taller options group.
    yRows->setRowStretch(3, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(yAxis);
    layout->addLayout(groups);

    // The management password for this run: masked, never shown again.
    auto* passwordRow = new QHBoxLayout;
    auto* passwordLabel = new QLabel(GetMsgBoxText("59254", "Management password:"), this);
    passwordRow->addWidget(passwordLabel);
    m_edPassword = new QLineEdit(this);
    m_edPassword->setObjectName(QStringLiteral("ManagementPassword"));
    m_edPassword->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(m_edPassword);
    passwordRow->addWidget(m_edPassword, 1);
    m_btnBrowse = new QPushButton(GetMsgBoxText("59255", "Data folder..."), this);
    SetControlId(m_btnBrowse, 1000);
    m_btnBrowse->setIcon(QIcon(QStringLiteral(":/icons/open.svg")));
    passwordRow->addWidget(m_btnBrowse);
    layout->addLayout(passwordRow);
    connect(m_btnBrowse, &QPushButton::clicked, this, &CGraphSetupDlg::OnBrowseFolder);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(ok, IDOK);
    ok->setDefault(true);
    ok->setIcon(QIcon(QStringLiteral(":/icons/ok.svg")));
    buttons->addWidget(ok);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetControlId(cancel, IDCANCEL);
    cancel->setIcon(QIcon(QStringLiteral(":/icons/cancel.svg")));
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CGraphSetupDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns null for an id outside kOptionIds; OnInitDialog uses the result unchecked, which holds
// because 1043 is in the table.
QCheckBox* CGraphSetupDlg::Box(int id) const {
    for (int i = 0; i < 5; ++i)
        if (kOptionIds[i] == id) return m_chkOption[i];
    return nullptr;
}

void CGraphSetupDlg::OnInitDialog() {
    for (int i = 0; i < 5; ++i)
        m_chkOption[i]->setChecked(m_nOption[i] != 0);
    // The base folder must already end in a slash, as OnBrowseFolder leaves it: "/data/" gives
    // "/data/Logfiles". With an empty base the caller's m_strFolder is kept.
    if (!gInfo.m_strBaseDir.isEmpty()) m_strFolder = gInfo.m_strBaseDir + QStringLiteral("Logfiles");
    m_btnBrowse->setToolTip(FolderTip(m_strFolder));
    FrameServices* frame = Frame();
    // No frame counts as not connected.
    const bool connected = frame && frame->Connected();
    const QString serial = DecodeFixedField(gInfo.m_deviceSN, 10);
    Box(1043)->setEnabled(DewPointOptionChangeable(connected, serial, gInfo.m_deviceType));
    // Runs after the dew-point line because it overrides it: for a model with a fixed display all
    // five boxes are locked, connected or not.
    if (!DisplayOptionsChangeable(serial, gInfo.m_deviceType))
        for (QCheckBox* box : m_chkOption)
            box->setEnabled(false);
    m_chkYAxisUse->setChecked(m_bYAxisUse != 0);
    // QString::number writes a decimal point in every locale, a form ParseYAxisLimits reads back.
    m_edYUpper->setText(QString::number(double(m_fYAxisUpper)));
    m_edYLower->setText(QString::number(double(m_fYAxisLower)));
    m_edPassword->clear();
    TranslateDialog(this, "QuendaGraphSetupDlg");
    // The section's key of id 1000 is the first label's: the button keeps
    // its own text.
    m_btnBrowse->setText(GetMsgBoxText("59255", "Data folder..."));
}

// Checks first and stores afterwards: a refused axis returns before any member is written, and the
// dialog stays open with the typed text in place.
void CGraphSetupDlg::OnOK() {
    float upper = m_fYAxisUpper, lower = m_fYAxisLower;
    // Parsed even when the fixed axis is off, so that good limits are remembered for later use.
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
    // Reached with limitsRead false only when the fixed axis is off. With 10 typed as upper and 20
    // as lower, the old limits stay while the other settings are still taken.
    if (limitsRead) {
        m_fYAxisUpper = upper;
        m_fYAxisLower = lower;
    }
    // The text has to be copied before the field is cleared; from here on the caller holds it in
    // m_strPassword.
    m_strPassword = m_edPassword->text();
    m_edPassword->clear();
    accept();
}

int CGraphSetupDlg::DoModal() {
    OnInitDialog();
    const int result = GetPrompts().RunDialog(this);
    // OnOK has already cleared the field; this covers Cancel and every other way of closing, so no
    // typed password stays in the control between runs.
    m_edPassword->clear();
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CGraphSetupDlg::OnBrowseFolder() {
    const QString chosen =
        GetPrompts().ExistingDirectory(this, QStringLiteral("Select folder"), gInfo.m_strBaseDir);
    // An empty path means the chooser was cancelled, and nothing changes.
    if (chosen.isEmpty()) return;
    // cleanPath drops a trailing slash except on a root, so the test adds one only where needed:
    // "/home/data/" becomes "/home/data" and then "/home/data/", while "/" stays as it is.
    QString base = QDir::cleanPath(chosen);
    if (!base.endsWith('/')) base += '/';
    // The folder is kept only when it can hold the data files.
    if (!QDir().mkpath(base + QStringLiteral("Logfiles"))) {
        GetPrompts().Warning(
            this, GetMsgBoxText("59257", "The folder \"Logfiles\" cannot be made in the chosen folder.") +
                      "\n" + QDir::toNativeSeparators(base));
        return;
    }
    // gInfo is changed only after mkpath succeeded, which it also does for an existing folder, and
    // before the frame is called, so that the refresh works with the new folder.
    gInfo.m_strBaseDir = base;
    m_strFolder = base + QStringLiteral("Logfiles");
    m_btnBrowse->setToolTip(FolderTip(m_strFolder));
    if (FrameServices* frame = Frame()) {
        frame->ShowFileList();
        // The logo lives in the data folder too.
        frame->ReloadLogo();
    }
}
