/*
 * Edits a logger's wireless, server and address settings and lists the networks it reports.
 * Requests leave through Send, and replies come back through OnReplyMessage to OnWifiReply: a
 * settings reply fills the fields, a scan reply fills the list dialog. The list dialog is made
 * once as a child of the settings dialog, is shown and hidden rather than rebuilt, and returns a
 * picked row through ApplyScanPick. gInfo holds the receive buffer both replies are parsed from,
 * the values Set writes, and the pointer that publishes the open dialog.
 */
#include "setup/K931WIFIDlg.h"

#include "app/FrameServices.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "link/RequestsWifi.h"
#include "replies/DialogReply.h"
#include "setup/DialogRequests.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Typed or pasted text stays as it is: Set refuses what its field cannot
// take, naming the field, rather than cut it unseen.
QLineEdit* FieldEdit(int id) {
    auto* edit = new QLineEdit;
    SetControlId(edit, id);
    return edit;
}

QString WithoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

// The column headings, looked up once.
const QStringList& ListHeadings() {
    static const QStringList headings = {GetMsgBoxText("51901", "SSID"), GetMsgBoxText("51902", "RSSI"),
                                         GetMsgBoxText("51903", "BSSID"),
                                         GetMsgBoxText("51906", "Encryption")};
    return headings;
}

} // namespace

// The settings dialog is the Qt parent and deletes this one, so m_settings stays valid for as long
// as the list can be used.
CK931WIFIListDlg::CK931WIFIListDlg(CK931WIFIDlg* settings) : QDialog(settings), m_settings(settings) {
    setWindowTitle(QStringLiteral("WIFI Search"));
    m_list = new QTreeWidget;
    SetControlId(m_list, 1123);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels(ListHeadings());
    const int widths[4] = {160, 150, 90, 100};
    for (int c = 0; c < 4; ++c)
        m_list->setColumnWidth(c, widths[c]);
    QFont font = m_list->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    m_list->setFont(font);
    m_btnFlush = new QPushButton(QStringLiteral("Flush"));
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"));
    SetControlId(m_btnFlush, 1124);
    SetControlId(m_btnCancel, 2);
    m_btnFlush->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnFlush);
    buttons->addWidget(m_btnCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(m_list);
    top->addLayout(buttons);
    resize(560, 300);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CK931WIFIListDlg::OnItemChanged);
    connect(m_btnFlush, &QPushButton::clicked, this, &CK931WIFIListDlg::OnFlush);
    // Hides only: the object and its rows stay until the next Search clears them.
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::hide);
    TranslateDialog(this, "QuendaK931WIFIListDlg");
}

// Adds the networks without clearing the list first; OnSearch and OnFlush do that before they ask
// for a scan. The old pick's row number is dropped because the rows move.
int CK931WIFIListDlg::FillList(const uint8_t* frame, int n) {
    const std::vector<WifiNetwork> networks = ParseWifiScanReply(frame, n);
    m_nScanCount = int32_t(networks.size());
    m_nScanSel = -1;
    // Row k goes before the rows still listed, as the logger numbers them.
    for (size_t k = 0; k < networks.size(); ++k) {
        const WifiNetwork& w = networks[k];
        auto* row = new QTreeWidgetItem(QStringList{w.ssid, w.rssi, w.bssid, w.encryption});
        // With A and B still listed, a reply naming C and D gives C, D, A, B, so the first
        // m_nScanCount rows are those of the latest reply.
        m_list->insertTopLevelItem(int(k), row);
    }
    return m_nScanCount;
}

// Looks for the selected row among those of the latest reply and hands its name and encryption
// text to the settings dialog. When nothing is selected there, the last pick stays.
void CK931WIFIListDlg::OnItemChanged() {
    // Clearing the list doesn't reset m_nScanCount, and topLevelItem returns null past the end, so
    // the loop is also limited to the rows present.
    const int rows = std::min(m_nScanCount, int32_t(m_list->topLevelItemCount()));
    for (int row = 0; row < rows; ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        if (!item->isSelected()) continue;
        m_nScanSel = row;
        m_strPickSsid = item->text(0);
        m_strPickSecurity = item->text(3);
        m_settings->ApplyScanPick(m_strPickSsid, m_strPickSecurity);
        return;
    }
}

void CK931WIFIListDlg::OnFlush() {
    m_list->clear();
    m_settings->SendScan();
}

CK931WIFIDlg::CK931WIFIDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("K931 WIFI Config"));
    m_cbMode = new QComboBox;
    // The position is the security value: OnSet stores it in gInfo and a settings reply selects by
    // it. Keep the order in step with what WifiSecurityIndex returns.
    m_cbMode->addItems({QStringLiteral("OPEN"), QStringLiteral("WEP"), QStringLiteral("WPA/WPA2")});
    SetControlId(m_cbMode, 1105);
    m_cbDhcp = new QComboBox;
    // STATIC has to stay at position 1, which OnDhcpModeChange tests for.
    m_cbDhcp->addItems({QStringLiteral("DHCP"), QStringLiteral("STATIC")});
    SetControlId(m_cbDhcp, 1115);
    m_edSsid = FieldEdit(1111);
    m_edKey = FieldEdit(1112);
    // The key is readable while it is being typed and masked otherwise.
    m_edKey->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    m_edServer = FieldEdit(1113);
    m_edPort = FieldEdit(1114);
    m_edIp = FieldEdit(1116);
    m_edNetmask = FieldEdit(1117);
    m_edGateway = FieldEdit(1118);

    auto* wifi = new QGroupBox(QStringLiteral("WIFI Connect Config"));
    auto* w = new QGridLayout(wifi);
    w->addWidget(new QLabel(QStringLiteral("Mode")), 0, 0);
    w->addWidget(m_cbMode, 0, 1);
    w->addWidget(new QLabel(QStringLiteral("SSID")), 1, 0);
    w->addWidget(m_edSsid, 1, 1);
    w->addWidget(new QLabel(QStringLiteral("Key")), 2, 0);
    w->addWidget(m_edKey, 2, 1);
    auto* server = new QGroupBox(QStringLiteral("Server Config"));
    SetControlId(server, 1129);
    auto* s = new QGridLayout(server);
    s->addWidget(new QLabel(QStringLiteral("Server")), 0, 0);
    s->addWidget(m_edServer, 0, 1);
    s->addWidget(new QLabel(QStringLiteral("Port")), 1, 0);
    s->addWidget(m_edPort, 1, 1);
    auto* local = new QGroupBox(QStringLiteral("Local "));
    SetControlId(local, 1127);
    auto* l = new QGridLayout(local);
    const char* labels[4] = {"DHCP Mode", "IP Address", "Netmask", "Gateway IP"};
    QWidget* fields[4] = {m_cbDhcp, m_edIp, m_edNetmask, m_edGateway};
    for (int i = 0; i < 4; ++i) {
        l->addWidget(new QLabel(QString::fromLatin1(labels[i])), i, 0);
        l->addWidget(fields[i], i, 1);
    }
    m_btnRead = new QPushButton(QStringLiteral("Read"));
    m_btnSet = new QPushButton(QStringLiteral("Set"));
    m_btnSearch = new QPushButton(QStringLiteral("Search"));
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"));
    SetControlId(m_btnRead, 1119);
    SetControlId(m_btnSet, 1120);
    SetControlId(m_btnSearch, 1121);
    SetControlId(m_btnCancel, 2);
    m_btnSet->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_btnRead, m_btnSet, m_btnSearch, m_btnCancel})
        buttons->addWidget(b);
    auto* grid = new QGridLayout(this);
    grid->addWidget(wifi, 0, 0);
    // Spans rows 0 and 1, beside both the wireless and the server group.
    grid->addWidget(local, 0, 1, 2, 1);
    grid->addWidget(server, 1, 0);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(m_btnRead, &QPushButton::clicked, this, &CK931WIFIDlg::OnRead);
    connect(m_btnSet, &QPushButton::clicked, this, &CK931WIFIDlg::OnSet);
    connect(m_btnSearch, &QPushButton::clicked, this, &CK931WIFIDlg::OnSearch);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cbDhcp, &QComboBox::currentIndexChanged, this, &CK931WIFIDlg::OnDhcpModeChange);

    // Set and Search wait for the logger's settings.
    m_btnSet->setEnabled(false);
    m_btnSearch->setEnabled(false);
    // The list was filled before its signal was connected, so the first state of the address
    // fields has to be set by hand.
    OnDhcpModeChange();
    gInfo.m_hWifiDlg = this;
    m_listDlg = new CK931WIFIListDlg(this);
    m_listDlg->hide();
    TranslateDialog(this, "QuendaK931WIFIDlg");
}

// Compares before clearing, so that a pointer meanwhile set to another dialog is left alone.
CK931WIFIDlg::~CK931WIFIDlg() {
    if (gInfo.m_hWifiDlg == this) gInfo.m_hWifiDlg = nullptr;
}

// Accepting, rejecting and closing all end here. The pointer is cleared at once, since the object
// may outlive its closing and only the constructor sets it; the list is hidden along with its
// owner.
void CK931WIFIDlg::done(int result) {
    if (gInfo.m_hWifiDlg == this) gInfo.m_hWifiDlg = nullptr;
    m_listDlg->hide();
    QDialog::done(result);
}

// The family of the connected logger stays as it is: its reply handler
// hands the settings reply on to this dialog.
void CK931WIFIDlg::OnRead() {
    Send({{}, WifiReadRequest()});
}

// WifiSetupRequest is given nothing but gInfo, so all the fields have to be stored there before it
// is called. Its refusal text, if there is one, travels with the request to the frame.
void CK931WIFIDlg::OnSet() {
    gInfo.m_strWifiSsid = m_edSsid->text();
    gInfo.m_strWifiKey = m_edKey->text();
    gInfo.m_nWifiSecurity = m_cbMode->currentIndex();
    // The cleaned text goes back into the edits, so the user sees what is sent. The SSID and key
    // keep their spaces, which can be a real part of them.
    m_edServer->setText(WithoutBlanks(m_edServer->text()));
    m_edPort->setText(WithoutBlanks(m_edPort->text()));
    gInfo.m_strWifiServer = m_edServer->text();
    gInfo.m_strWifiPort = m_edPort->text();
    gInfo.m_nWifiDhcp = m_cbDhcp->currentIndex();
    gInfo.m_strWifiIp = m_edIp->text();
    gInfo.m_strWifiNetmask = m_edNetmask->text();
    gInfo.m_strWifiGateway = m_edGateway->text();
    // The frame carries the network key: it never goes to the diagnostics.
    const WifiSetupWrite w = WifiSetupRequest(gInfo);
    Send({w.refused, w.op});
}

void CK931WIFIDlg::OnSearch() {
    m_listDlg->m_list->clear();
    // Calling show on a visible window has no effect, so hiding it first makes a list that is
    // already open appear anew.
    m_listDlg->hide();
    m_listDlg->show();
    SendScan();
}

void CK931WIFIDlg::SendScan() {
    Send({{}, WifiScanRequest()});
}

// The one way out for all of this dialog's requests. Without a frame the request is dropped
// without a message.
void CK931WIFIDlg::Send(const DialogRequest& request) {
    if (FrameServices* frame = Frame()) frame->SendConnectedRequest(this, request);
}

// Only STATIC opens the address fields; DHCP and an empty selection (-1) both lock them. Their
// texts are kept.
void CK931WIFIDlg::OnDhcpModeChange() {
    const bool fixed = m_cbDhcp->currentIndex() == 1;
    for (QLineEdit* e : {m_edIp, m_edNetmask, m_edGateway})
        e->setEnabled(fixed);
}

// The length is cut to the receive buffer before any parsing: -1 becomes 0, and a value above the
// buffer's size becomes that size. Codes other than the two below are ignored.
int CK931WIFIDlg::OnWifiReply(int wParam, int lParam) {
    const int n = std::clamp(lParam, 0, int(sizeof gInfo.m_rxFrame));
    if (wParam == REPLY_WIFI_SETTINGS) {
        const WifiSettingsReply r = ParseWifiSettingsReply(gInfo.m_rxFrame, n);
        m_edSsid->setText(r.ssid);
        m_edKey->setText(r.key);
        // A security value without an entry empties the box: with three modes, 3 gives -1.
        m_cbMode->setCurrentIndex(r.security < m_cbMode->count() ? r.security : -1);
        m_cbDhcp->setCurrentIndex(r.dhcp < m_cbDhcp->count() ? r.dhcp : -1);
        // Setting the index a box already has sends no signal, so the address fields are updated
        // here in any case.
        OnDhcpModeChange();
        m_edIp->setText(r.ip);
        m_edNetmask->setText(r.netmask);
        m_edGateway->setText(r.gateway);
        m_edServer->setText(r.server);
        m_edPort->setText(r.port);
        // Only a settings reply gets here, so Set can't write the fields before they have been
        // filled from the logger once.
        m_btnSet->setEnabled(true);
        m_btnSearch->setEnabled(true);
    } else if (wParam == REPLY_WIFI_SCAN) {
        m_listDlg->FillList(gInfo.m_rxFrame, n);
    }
    return 1;
}

void CK931WIFIDlg::OnReplyMessage(int message, int wParam, int lParam) {
    if (message == WM_WIFI_REPLY) OnWifiReply(wParam, lParam);
}

// Only the name and the mode change: what else the user typed stays.
void CK931WIFIDlg::ApplyScanPick(const QString& ssid, const QString& security) {
    m_edSsid->setText(ssid);
    // The list gives the encryption as text, which is turned into a position in m_cbMode here.
    m_cbMode->setCurrentIndex(WifiSecurityIndex(security));
}
