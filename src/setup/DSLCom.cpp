/*
 * Shows a modal list of serial ports and keeps the chosen number in the shared gInfo.m_comPort.
 * ScanPorts fills the combo box and m_portNumbers side by side, so a row index leads straight to
 * its port number. A later change of row goes through OnSelChangePort into gInfo at once, which
 * leaves the buttons nothing to commit or undo.
 */
#include "setup/DSLCom.h"

#include "app/DialogUnits.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "app/Resources.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "link/ConnectTexts.h"
#include "setup/SetupDialogKit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

// Only builds the window. The ports are not read until DoModal, so a caller can still set
// m_portSource after construction.
CDSLCom::CDSLCom(QWidget* parent) : QDialog(parent) {
    InitQuendaResources();
    setObjectName(QStringLiteral("CDSLCom"));
    setWindowTitle(QStringLiteral("USB COMM Port"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFont(ShellDlgFont(8));

    auto* label = new QLabel(QStringLiteral("COM Port:"), this);
    m_comboPort = new QComboBox(this);
    SetControlId(m_comboPort, 1002);
    // Wide enough for the device path beside the port name.
    m_comboPort->setMinimumWidth(DluRect(0, 0, 110, 0, 8).width());
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(m_btnOk, IDOK);
    m_btnOk->setDefault(true);
    m_btnOk->setIcon(QIcon(QStringLiteral(":/icons/ok.svg")));
    m_btnOk->setIconSize(QSize(24, 24));
    m_btnOk->setMinimumSize(DluRect(0, 0, 51, 19, 8).size());
    m_btnExit = new QPushButton(QStringLiteral("Exit"), this);
    SetControlId(m_btnExit, IDCANCEL);
    m_btnExit->setIcon(QIcon(QStringLiteral(":/icons/cancel.svg")));
    m_btnExit->setIconSize(QSize(24, 24));
    m_btnExit->setMinimumSize(DluRect(0, 0, 51, 19, 8).size());
    auto* port = new QHBoxLayout;
    port->addWidget(label);
    port->addWidget(m_comboPort, 1);
    QHBoxLayout* buttons = SpreadButtonRow({m_btnOk, m_btnExit});
    auto* box = new QVBoxLayout(this);
    const QSize margin = DluRect(0, 0, 16, 10, 8).size();
    box->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
    box->addLayout(port);
    box->addSpacing(DluRect(0, 0, 0, 12, 8).height());
    box->addLayout(buttons);
    // Ties the window to its size hint, so it grows with translated texts and cannot be resized by
    // hand.
    box->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_comboPort, &QComboBox::currentIndexChanged, this, &CDSLCom::OnSelChangePort);
}

// The scan runs before the dialog opens, so a missing port is reported first and the dialog then
// appears with an empty list.
int CDSLCom::DoModal() {
    TranslateDialog(this, "QuendaDSLComDlg");
    ScanPorts();
    return GetPrompts().RunDialog(this);
}

void CDSLCom::ScanPorts() {
    const std::vector<PortEntry> ports = m_portSource ? m_portSource() : ScanPortCatalog();
    // Filling the list is no choice of the user's.
    const QSignalBlocker quiet(m_comboPort);
    m_comboPort->clear();
    m_portNumbers.clear();
    for (const PortEntry& port : ports) {
        // Ports past the limit are dropped, and a stored port among them counts as not listed.
        if (int(m_portNumbers.size()) == kMaxPorts) break;
        m_comboPort->addItem(QStringLiteral("COM%1  %2").arg(port.number).arg(port.path));
        m_portNumbers.push_back(port.number);
    }
    if (m_portNumbers.empty()) {
        CMsgDlg dlg(this);
        dlg.SetMsgText(NoDeviceText());
        dlg.DoModal();
        return;
    }
    // With ports 3, 5 and 8 listed and 4 stored, the search fails and the last row, 2, is taken,
    // so port 8 becomes the stored one.
    auto stored = std::find(m_portNumbers.begin(), m_portNumbers.end(), gInfo.m_comPort);
    const int row =
        stored != m_portNumbers.end() ? int(stored - m_portNumbers.begin()) : int(m_portNumbers.size()) - 1;
    m_comboPort->setCurrentIndex(row);
    // The combo box's signals are still blocked here, so OnSelChangePort does not run and the
    // number has to be stored directly.
    gInfo.m_comPort = m_portNumbers[size_t(row)];
}

// Row -1, which Qt reports for no selection, leaves the stored port as it was.
void CDSLCom::OnSelChangePort(int row) {
    if (row >= 0 && row < int(m_portNumbers.size())) gInfo.m_comPort = m_portNumbers[size_t(row)];
}
